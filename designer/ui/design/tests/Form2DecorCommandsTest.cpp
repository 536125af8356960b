/*
 * Drives a position window's commands on decorative bars, glazing bars, the construction's side
 * and the glass clipboard copy, and checks what they leave behind. A test prepares the
 * construction through the fixture, sets the mode, list or menu tag that the command reads, queues
 * an answer where a question is due, calls the handler and looks at the results. Table-driven
 * tests reuse one window, so state that matters to a row is put back around it. The GlassCopyBlock
 * tests work on the bytes alone, without a window.
 */
#include "designer/model/muntin/DImpost.h"
#include "designer/model/opening/GlassCopy.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/muntin/Shpros.h"
#include "designer/model/tests/ModelTestSupport.h"
#include "designer/model/opening/Plane.h"
#include "designer/ui/design/ActionMenu.h"
#include "designer/ui/design/Form2.h"
#include "designer/ui/design/block/BlockManager.h"
#include "designer/ui/design/tests/DesignTestSupport.h"
#include "platform/ui/testing/ScriptedUi.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QtEndian>
#include <cstring>
#include <gtest/gtest.h>

namespace {

const QString ColoursQuestion = QStringLiteral("Инвертировать установленные цвета покраски/ламинации?");

// A PVC position window with one rectangular construction.
struct DecorCommandsTest : testing::Test {
    // The profile row goes into Lookup before the window and its rectangle are built. Both marks
    // are set to 0 last, so a nonzero mark in a test comes from what the test did.
    DecorCommandsTest()
    {
        Lookup.CompatRows = {Profile(101, 80, 10, 'T', 1)};
        Window = std::make_unique<TForm2>(nullptr, PvcParams(1, 0), &Dialogs);
        Frame = AddRectangle(*Window);
        Frame->Modified = 0;
        Window->Modified = 0;
    }
    // A decorative bar of the construction with the position flags and shape given.
    void AddDecor(uint8_t posFlags, TBarShape shape)
    {
        auto bar = TDImpost::Create(Frame, TDImpost::DecorRole, 1, 0, TDecorSide::Both);
        bar->PosFlags = posFlags;
        bar->Shape = shape;
        Frame->Bars.append(std::move(bar));
    }
    // A glazing-bar set of one selected bar from a to b, straight or arched.
    TShpros *AddMuntin(TGeoPoint a, TGeoPoint b, bool arc)
    {
        auto set = std::make_unique<TShpros>();
        set->Scale = 1;
        // For an arc from (100, 400) to (900, 400) the last two points are (500, 0) and (500,
        // 380). The formula uses a.Y alone, so it expects both ends on one level.
        if (arc)
            set->Segms->AddArcAt(a, b, 500, {(a.X + b.X) / 2, 0}, {(a.X + b.X) / 2, a.Y - 20});
        else
            set->Segms->AddStraightAt(a, b);
        Frame->Shpros.append(std::move(set));
        return Frame->Shpros[Frame->Shpros.size() - 1];
    }

    // Members are destroyed in reverse order: Window goes first, while the dialogs it was given by
    // address and the lookups behind Globals still exist. Keep it declared after them. Frame is a
    // borrowed pointer and is not deleted here.
    DesignMainWindow Main;
    FakeProfileLookup Lookup;
    FakeHardwareLookup Hardware;
    GlobalModules Globals{Lookup, Hardware};
    TDesignDialogs Dialogs;
    std::unique_ptr<TForm2> Window;
    TMainFrame *Frame = nullptr;
};


// IsSet 1, unit 501, panes of 4 and 4 mm, a 16 mm spacer, pack type 1, Trans 3.
const QByteArray GoldenDescriptor = QByteArray::fromHex(
    "01f50100000000000000000000000000000000000004000000040000000000000000000000000000001000000000000000010000000000"
    "000000000000000000000000000000000000000000000000000003000000");

TGlassDescr GoldenGlass()
{
    TGlassDescr glass;
    glass.IsSet = 1;
    glass.IdGlass = 501;
    glass.GlsSz[0] = glass.GlsSz[1] = 4;
    glass.FlrSz[0] = 16;
    glass.PckTp = 1;
    glass.Trans = 3;
    return glass;
}

QByteArray ClipboardBlock()
{
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    return data ? data->data(QString::fromLatin1(GlassCopyMimeType)) : QByteArray();
}

int32_t Int32At(const QByteArray &block, qsizetype offset)
{
    return qFromLittleEndian<int32_t>(block.constData() + offset);
}

double DoubleAt(const QByteArray &block, qsizetype offset)
{
    // The offset follows a contour of arbitrary length and need not be a multiple of 8, hence a
    // byte copy and not a cast pointer.
    double v;
    std::memcpy(&v, block.constData() + offset, 8);
    return v;
}

// A copy with glazing bars: four junctions, a contour of 10 bytes.
TGlassCopy WithMuntins()
{
    // The sizes are binary fractions that a double holds exactly, so EXPECT_EQ can compare them
    // after the trip. The 0 among the ids must come back in its place.
    TGlassCopy copy;
    copy.HasMuntins = true;
    copy.Glass = GoldenGlass();
    copy.Contour = QByteArray("0123456789");
    copy.Width = 812.5;
    copy.Height = 604.25;
    copy.ShapeKind = 1;
    copy.Muntins = {.System = 41, .Profile = 420, .Chamber = 2, .Material = 'W', .Length = 1642.5,
                    .JunctionIds = {7, 0, 9, 11}};
    return copy;
}

// The same window, its opening glazed with the golden unit and the clipboard empty.
struct GlassCopyTest : DecorCommandsTest {
    GlassCopyTest()
    {
        // The base constructor has already built Frame, so its first opening can be taken here.
        // The clipboard is shared by the whole application and may still hold a block of an
        // earlier test, hence the clearing.
        Plane = Frame->Planes[0];
        Plane->SetGlassDescr(GoldenGlass());
        QGuiApplication::clipboard()->clear();
    }

    TPlane *Plane = nullptr;
};

} // namespace

// A straight bar flagged vertical or horizontal doesn't count for HasDecor. The last row carries
// the same 0x10 as the first and still counts, because its shape is an arc.
TEST_F(DecorCommandsTest, OnlyBentOrSlantedDecorCountsAsDecor)
{
    const struct {
        const char *name;
        uint8_t flags;
        TBarShape shape;
        bool counts;
    } cases[] = {
        {"vertical", 0x10, TBarShape::Straight, false},
        {"horizontal", 0x20, TBarShape::Straight, false},
        {"slanted", 0, TBarShape::Straight, true},
        {"arched vertical", 0x10, TBarShape::Arc, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        AddDecor(c.flags, c.shape);
        EXPECT_EQ(Window->HasDecor(), c.counts);
        Frame->Bars.removeAt(Frame->Bars.size() - 1);
    }
}

// Here the direction comes from the end points and not from flags: X 300 at both ends is vertical,
// Y 400 at both ends horizontal. The arched row has the same ends as the horizontal one, so the
// curve alone makes it count.
TEST_F(DecorCommandsTest, OnlyBentOrSlantedGlazingBarsCountAsMuntins)
{
    const struct {
        const char *name;
        TGeoPoint a, b;
        bool arc;
        bool counts;
    } cases[] = {
        {"vertical", {300, 100}, {300, 700}, false, false},
        {"horizontal", {100, 400}, {900, 400}, false, false},
        {"slanted", {100, 100}, {900, 700}, false, true},
        {"arched", {100, 400}, {900, 400}, true, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        AddMuntin(c.a, c.b, c.arc);
        EXPECT_EQ(Window->HasMuntins(), c.counts);
        Frame->Shpros.removeAt(Frame->Shpros.size() - 1);
    }
}

TEST_F(DecorCommandsTest, RemovingAllGlazingBarsActsOnlyInTheMainMode)
{
    for (const TEditMode mode : {TEditMode::Main, TEditMode::DecorLayout, TEditMode::MuntinEditing}) {
        SCOPED_TRACE(int(mode));
        Frame->Shpros.clear();
        AddMuntin({100, 100}, {900, 700}, false);
        Frame->Modified = 0;
        Window->EditMode = mode;
        Window->RemoveAllMuntins();
        Window->RemoveAllDecor();
        EXPECT_EQ(Frame->Shpros.isEmpty(), mode == TEditMode::Main);
        EXPECT_EQ(Frame->Modified != 0, mode == TEditMode::Main);
    }
    Window->EditMode = TEditMode::Main;
}

// The colour text is split at @: the first two parts change places and the third stays, so a lone
// first part ends up between two separators. In the flags 1 swaps with 2 and 4 with 8, while 16
// and 64 stay: 5 = 1 + 4 turns into 2 + 8 = 10. Answering No keeps text and flags, but the side
// turns and the marks are set all the same.
TEST_F(DecorCommandsTest, InvertingTheSideSwapsPaintedSidesOnRequestAndMarksTheChange)
{
    const struct {
        const char *name;
        QString text;
        int32_t flags;
        int answer;
        QString newText;
        int32_t newFlags;
    } cases[] = {
        {"outside paint", QStringLiteral("Белый@Дуб@Рама"), 1, vh::ui::IdYes, QStringLiteral("Дуб@Белый@Рама"), 2},
        {"paint and lamination outside", QStringLiteral("Белый"), 5, vh::ui::IdYes, QStringLiteral("@Белый@"), 10},
        {"inside both", QStringLiteral("@Дуб"), 10, vh::ui::IdYes, QStringLiteral("Дуб@@"), 5},
        {"rebate stays", QStringLiteral("@@Рама"), 16 | 64, vh::ui::IdYes, QStringLiteral("@@Рама"), 16 | 64},
        {"no colours", QString(), 2, vh::ui::IdYes, QString(), 1},
        {"declined", QStringLiteral("Белый@Дуб"), 1, vh::ui::IdNo, QStringLiteral("Белый@Дуб"), 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Frame->SetProfileSetting(c.text, c.flags);
        // The side isn't reset between rows, so a row starts from the side the previous one left
        // and the turn is tried in both directions.
        const uint8_t side = Frame->SideFlag;
        Frame->Modified = 0;
        Window->Modified = 0;
        vh::ui::ScriptedUi ui;
        ui.answer(c.answer);

        Window->N64Click();

        ASSERT_EQ(ui.messages().size(), 1) << "the glass question only for turnable glass";
        EXPECT_EQ(ui.messages()[0].text, ColoursQuestion);
        EXPECT_TRUE(ui.messages()[0].caption.isEmpty());
        EXPECT_EQ(Frame->SideFlag, side == 1 ? 0 : 1) << "turned whatever the answer";
        EXPECT_EQ(Frame->PaintText, c.newText);
        EXPECT_EQ(Frame->PaintParam, c.newFlags);
        EXPECT_EQ(Window->AllKras, c.newText);
        EXPECT_EQ(Window->PrmKras, c.newFlags);
        EXPECT_NE(Frame->Modified, 0);
        EXPECT_NE(Window->Modified, 0);
    }
}

TEST_F(DecorCommandsTest, InvertingTheSideNeedsASingleConstruction)
{
    // The second construction stops the command before the question and the turn. The window's
    // mark isn't cleared after this setup, so the last check also relies on the setup leaving it
    // at 0.
    AddRectangle(*Window, 600, 800, 1500);
    Frame->SetProfileSetting(QStringLiteral("Белый"), 1);
    const uint8_t side = Frame->SideFlag;
    vh::ui::ScriptedUi ui;

    Window->N64Click();

    EXPECT_TRUE(ui.messages().isEmpty());
    EXPECT_EQ(Frame->SideFlag, side);
    EXPECT_EQ(Frame->PaintParam, 1);
    EXPECT_EQ(Window->Modified, 0);
}

// The command wants at least two listed sets, and the selected bars of the first set on one level
// or one vertical line. Levels 300 and 500 differ, a level and a vertical line share no direction,
// and a slanted bar is neither, so these rows end in the second message.
TEST_F(DecorCommandsTest, GlazingBarAlignmentRefusesWithoutTwoSetsOrWithAMixedFirstSelection)
{
    const QString fewSets = QStringLiteral("Не выделены шпросы в нескольких проемах.");
    const QString mixed = QStringLiteral("Первый выделенный шпрос содержит множественное выделение.");
    const struct {
        const char *name;
        std::vector<std::pair<TGeoPoint, TGeoPoint>> first; // the reference set's selected bars
        bool second;                                          // a second set is listed
        QString text;
    } cases[] = {
        {"no set", {}, false, fewSets},
        {"one set", {{{100, 400}, {900, 400}}}, false, fewSets},
        {"two levels", {{{100, 300}, {900, 300}}, {{100, 500}, {900, 500}}}, true, mixed},
        {"level and line", {{{100, 300}, {900, 300}}, {{500, 100}, {500, 700}}}, true, mixed},
        {"slanted", {{{100, 100}, {900, 700}}}, true, mixed},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Frame->Shpros.clear();
        Window->ShprosSets.clear();
        if (!c.first.empty()) {
            TShpros *reference = AddMuntin(c.first[0].first, c.first[0].second, false);
            for (size_t i = 1; i < c.first.size(); ++i)
                reference->Segms->AddStraightAt(c.first[i].first, c.first[i].second);
            Window->ShprosSets.append(reference);
        }
        if (c.second)
            Window->ShprosSets.append(AddMuntin({200, 100}, {200, 700}, false));
        const qsizetype listed = Window->ShprosSets.size();
        Window->Modified = 0;
        vh::ui::ScriptedUi ui;
        ui.answer(vh::ui::IdOk);

        Window->miShprosViravClick();

        ASSERT_EQ(ui.messages().size(), 1);
        EXPECT_EQ(ui.messages()[0].text, c.text);
        EXPECT_EQ(ui.messages()[0].flags, vh::ui::MbOk | vh::ui::MbIconError);
        EXPECT_EQ(Window->ShprosSets.size(), listed) << "the list is kept";
        if (listed) {
            EXPECT_EQ(Window->ShprosSets.first()->SelectedCount(), int32_t(c.first.size()));
        }
        EXPECT_EQ(Window->Modified, 0);
    }
    Window->ShprosSets.clear();
}

TEST_F(DecorCommandsTest, RemovingTheMenuOpeningsGlazingBarsMarksTheConstruction)
{
    TPlane *plane = Frame->Planes[0];
    const struct {
        const char *name;
        bool withSet;
        bool changed;
    } cases[] = {{"set", true, true}, {"none", false, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Frame->Shpros.clear();
        if (c.withSet)
            AddMuntin({300, 100}, {300, 700}, false);
        Frame->Modified = 0;
        Window->Modified = 0;
        // The command takes the opening to work on from the menu's Tag, so this has to come before
        // the call.
        Window->FPopupMenu1->Tag = plane;

        Window->miShprosDelClick();

        EXPECT_TRUE(Frame->Shpros.isEmpty());
        EXPECT_EQ(Frame->Modified != 0, c.changed);
        EXPECT_EQ(Window->Modified != 0, c.changed);
    }
}

TEST_F(DecorCommandsTest, DeletingSelectedGlazingBarsActsInTheirModeAndMarksTheConstruction)
{
    for (const TEditMode mode : {TEditMode::MuntinEditing, TEditMode::Main}) {
        SCOPED_TRACE(int(mode));
        Frame->Shpros.clear();
        TShpros *set = AddMuntin({300, 100}, {300, 700}, false);
        set->Segms->AddStraightAt({100, 400}, {900, 400});
        // Both bars start selected. With the first one deselected, deletion takes the second alone
        // and leaves 1 of 2; in the main mode both stay.
        set->Segms->Items[0].Selected = 0;
        set->Plane = Frame->Planes[0];
        Window->EditMode = mode;
        Window->EditedShpros = set;
        Frame->Modified = 0;
        Window->Modified = 0;

        Window->ShDelClick();

        const bool acts = mode == TEditMode::MuntinEditing;
        EXPECT_EQ(set->Segms->Count(), acts ? 1 : 2);
        EXPECT_EQ(Frame->Modified != 0, acts);
        EXPECT_EQ(Window->Modified != 0, acts);
        // The next row empties Frame->Shpros and with it this set, so the window must let go of
        // the pointer first.
        Window->EditedShpros = nullptr;
        Window->EditMode = TEditMode::Main;
    }
}

TEST_F(GlassCopyTest, AnOpeningWithoutGlazingBarsGoesToTheClipboardFieldByField)
{
    Window->FPopupMenu1->Tag = Plane;
    Window->N63Click();

    const QByteArray block = ClipboardBlock();
    const QByteArray contour = Plane->WriteGlassContourPlain();
    ASSERT_FALSE(contour.isEmpty());
    // The block holds 1 flag byte, 85 bytes of descriptor, L of contour, two doubles, a 4-byte
    // shape, a 29-byte glazing-bar summary and a 4-byte junction count: 1 + 85 + 16 + 4 + 29 + 4 =
    // 139, plus L. That leaves no field for the contour's length, so the offsets after it depend
    // on L.
    const qsizetype L = contour.size();
    ASSERT_EQ(block.size(), 139 + L);
    EXPECT_EQ(block.at(0), 'N');
    EXPECT_EQ(block.mid(1, 85).toHex(), GoldenDescriptor.toHex());
    EXPECT_EQ(block.mid(86, L), contour);
    double width = 0, height = 0;
    ASSERT_TRUE(Plane->GlassSizeByDelta(width, height));
    EXPECT_EQ(DoubleAt(block, 86 + L), width);
    EXPECT_EQ(DoubleAt(block, 94 + L), height);
    EXPECT_EQ(Int32At(block, 102 + L), Plane->ShapeKind());
    EXPECT_EQ(block.mid(106 + L, 29), QByteArray(29, '\0')) << "no glazing-bar summary";
    EXPECT_EQ(Int32At(block, 135 + L), 0) << "no junction ids";

    const std::optional<TGlassCopy> read = TGlassCopy::Read(block);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Contour, contour);
}

// Each row breaks one condition alone: the first has an opening but also a selection, the second
// has no selection but an empty tag.
TEST_F(GlassCopyTest, NothingIsCopiedWhileElementsAreSelectedOrWithoutAnOpening)
{
    const struct {
        const char *name;
        bool selected;
        bool tagged;
    } cases[] = {{"selection", true, true}, {"no opening", false, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QGuiApplication::clipboard()->clear();
        Window->Selection.clear();
        if (c.selected)
            Window->Selection.append(Plane);
        Window->FPopupMenu1->Tag = c.tagged ? TMenuTag(Plane) : TMenuTag();
        Window->N63Click();
        EXPECT_TRUE(ClipboardBlock().isEmpty());
    }
    Window->Selection.clear();
}

TEST(GlassCopyBlock, AUnitWithGlazingBarsReadsBackThroughTheClipboard)
{
    const TGlassCopy copy = WithMuntins();
    // The clipboard takes ownership of the object in setMimeData, so it is not deleted here.
    auto *data = new QMimeData;
    data->setData(QString::fromLatin1(GlassCopyMimeType), copy.Write());
    QGuiApplication::clipboard()->setMimeData(data);

    const QByteArray block = ClipboardBlock();
    // 139 fixed bytes, 10 of contour and four ids of 4 bytes make 165. The ids stand at 145 to
    // 160, between the summary and the final count, so the count is found from the end of the
    // block, at 161.
    ASSERT_EQ(block.size(), 139 + 10 + 4 * 4);
    // The junction count is held twice, in the summary at 116 + 21 = 137 and in the last 4 bytes;
    // a block where the two differ is refused.
    EXPECT_EQ(Int32At(block, 106 + 10 + 21), 4) << "junction count in the summary";
    EXPECT_EQ(Int32At(block, 106 + 10 + 25), 0) << "no reference into the process";
    EXPECT_EQ(Int32At(block, block.size() - 4), 4);

    const std::optional<TGlassCopy> read = TGlassCopy::Read(block);
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->HasMuntins);
    EXPECT_TRUE(TGlassDescr::Equals(read->Glass, copy.Glass));
    EXPECT_EQ(read->Glass.IsSet, 1);
    EXPECT_EQ(read->Glass.IdGlass, 501);
    EXPECT_EQ(read->Glass.Trans, 3);
    EXPECT_EQ(read->Contour, copy.Contour);
    EXPECT_EQ(read->Width, 812.5);
    EXPECT_EQ(read->Height, 604.25);
    EXPECT_EQ(read->ShapeKind, 1);
    EXPECT_EQ(read->Muntins.System, 41);
    EXPECT_EQ(read->Muntins.Profile, 420);
    EXPECT_EQ(read->Muntins.Chamber, 2);
    EXPECT_EQ(read->Muntins.Material, 'W');
    EXPECT_EQ(read->Muntins.Length, 1642.5);
    EXPECT_EQ(read->Muntins.JunctionIds, (std::vector<int32_t>{7, 0, 9, 11}));
}

TEST(GlassCopyBlock, TruncatedOrInconsistentBlocksAreRefusedWhole)
{
    const QByteArray good = WithMuntins().Write();
    const qsizetype summary = 106 + 10;
    const auto withInt = [&](qsizetype offset, int32_t value) {
        QByteArray b = good;
        qToLittleEndian(value, b.data() + offset);
        return b;
    };
    // 138 bytes are one short of the fixed part. Cutting the last id leaves 161 bytes whose two
    // counts still say 4, so it is the length that doesn't fit. A count of 1000 would need 4000
    // bytes of ids in a block of 165, and 3 in the summary contradicts the 4 at the end.
    const struct {
        const char *name;
        QByteArray block;
    } cases[] = {
        {"empty", QByteArray()},
        {"shorter than the fixed part", good.left(138)},
        {"last id cut off", good.left(good.size() - 8) + good.right(4)},
        {"negative count", withInt(good.size() - 4, -1)},
        {"count beyond the block", withInt(good.size() - 4, 1000)},
        {"count against the summary", withInt(summary + 21, 3)},
        {"flag neither Y nor N", QByteArray("X") + good.mid(1)},
    };
    ASSERT_TRUE(TGlassCopy::Read(good));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(TGlassCopy::Read(c.block));
    }
}

TEST_F(DecorCommandsTest, DeletingTheDecorLayoutAsksInItsModeAndMarksTheConstruction)
{
    const struct {
        const char *name;
        TEditMode mode;
        int answer; // 0: no question
        bool changed;
    } cases[] = {
        {"confirmed", TEditMode::DecorLayout, vh::ui::IdYes, true},
        {"declined", TEditMode::DecorLayout, vh::ui::IdNo, false},
        {"main mode", TEditMode::Main, 0, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // No decorative bar is laid in this test: the question and the marks follow from the mode
        // and the answer, not from bars found.
        Window->EditMode = c.mode;
        // The opening is taken from the construction again for each row, so the test doesn't rely
        // on the pointer outliving a deletion.
        Window->DecorPlane = Frame->Planes[0];
        Frame->Modified = 0;
        Window->Modified = 0;
        vh::ui::ScriptedUi ui;
        if (c.answer)
            ui.answer(c.answer);

        Window->ToolButton2Click();

        ASSERT_EQ(ui.messages().size(), c.answer ? 1 : 0);
        if (c.answer) {
            EXPECT_EQ(ui.messages()[0].text, QStringLiteral("Существующая раскладка будет удалена. Удалить?"));
            EXPECT_TRUE(ui.messages()[0].caption.isEmpty());
        }
        EXPECT_EQ(Frame->Modified != 0, c.changed);
        EXPECT_EQ(Window->Modified != 0, c.changed);
    }
    Window->DecorPlane = nullptr;
    Window->EditMode = TEditMode::Main;
}

TEST_F(DecorCommandsTest, DeletingTheMenuOpeningsDecorMarksTheSingleConstruction)
{
    // No decor is laid here either, and the command still sets both marks, unlike the removal of
    // an opening's glazing bars, which leaves them at 0 when there is nothing to remove.
    Window->FPopupMenu1->Tag = Frame->Planes[0];
    Window->N61Click();
    EXPECT_NE(Frame->Modified, 0);
    EXPECT_NE(Window->Modified, 0);
}
