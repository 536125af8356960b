// The open order's window counters, its characteristics records and the ordered-count checks of
// new positions.
#include "designer/model/frame/MainFrame.h"
#include "designer/orders/office/Product.h"
#include "designer/ui/ListFrm.h"
#include "designer/ui/design/block/BlockManager.h"
#include "designer/ui/tests/MainWindowFixture.h"
#include "libs/designreader/SvFrame.h"
#include "platform/ui/testing/ScriptedUi.h"

#include <QLabel>
#include <gtest/gtest.h>

namespace {

using vh::ui::ScriptedUi;

// One row of a record as text: name, material letter (or '-'), workshop, value.
QString RowText(const TOrdDescr &record, int32_t i)
{
    const TOrdDescrRow &row = record.rows[i];
    const double value = row.Val;
    const int32_t workshop = row.WS;
    return QStringLiteral("%1 %2 %3 %4")
        .arg(OrdDescrRowName(row))
        .arg(row.Mat ? QChar(QLatin1Char(row.Mat)) : QChar(u'-'))
        .arg(workshop)
        .arg(value);
}

// The value of the first matching row, or -1 when the record has none. The expected values here
// are never negative, so a missing row cannot pass for one that holds 0.
double Value(const TOrdDescr &record, char material, const char *name)
{
    const int32_t index = FindOrdDescrRow(record, material, QLatin1String(name));
    return index < 0 ? -1 : record.rows[index].Val;
}

// Builds positions directly in the main window's list, so the counters can be tested without
// opening an order. Tests add windows with position() and ordered counts with stage(), then call
// the form's counting methods.
class CountersTest : public MainWindowFixture {
protected:
    struct Frame {
        // 0 makes the construction standard; the tests use 1 and 2 as non-standard.
        int32_t nonStd = 0;
        // 0 is plain, 1 and 2 count as painted, 4 as laminated.
        int32_t paint = 0;
        int32_t workshop = 0;
        int32_t doorSashes = 0; // sashes of opening type 2
    };

    // A listed position window of that material and item count with these constructions.
    TForm2 *position(int32_t number, int32_t mat, int32_t count, std::initializer_list<Frame> frames,
                     bool blockLayout = false)
    {
        TForm2 *w = window(number);
        // Material 1 is counted under 'P'; 2 and 3 both come under 'W'.
        w->Mat = mat;
        // Counters work in items, not windows: one window with a count of 2 adds 2.
        w->PositionButton->SetItemCount(count);
        for (const Frame &f : frames) {
            auto frame = std::make_unique<TMainFrame>();
            frame->OwnerForm = w;
            frame->NonStdFlags = f.nonStd;
            frame->PaintParam = f.paint;
            frame->Workshop = f.workshop;
            for (int i = 0; i < f.doorSashes; ++i) {
                // append() hands back a plain pointer to the sash it has taken over, which is used
                // to fill the sash in place.
                TMainFrame *sash = frame->Sashes.append(std::make_unique<TMainFrame>());
                sash->ParentFrame = frame.get();
                sash->OpeningType = TOpeningType::BalconyDoor;
            }
            // The construction passes to the block manager here, so everything in it has to be set
            // before this line.
            w->BlockManager->AddFrame(std::move(frame));
        }
        if (blockLayout)
            w->EditMode = TEditMode::BlockLayout;
        form->ListFrm->Add(w);
        owned.emplace_back(w);
        return w;
    }

    // Each row holds a material letter, the ordered total and how many of that total are
    // non-standard: {"P", 5, 1} means 4 standard and 1 non-standard.
    void stage(std::vector<TMaterialWindows> rows) { form->OrderHead.StageWindows = std::move(rows); }

    // The order matters. The list lets go of its windows first, without deleting them. The windows
    // are deleted next, while the main window they are children of still exists; a parent
    // destroyed earlier would delete them itself and leave dangling pointers in owned.
    void TearDown() override
    {
        form->ListFrm->Clear();
        owned.clear();
        MainWindowFixture::TearDown();
    }

    std::vector<std::unique_ptr<TForm2>> owned;
};

TEST_F(CountersTest, AnOrderWithoutPositionsCountsNothingAndDefaultsItsMaterialsAndWorkshops)
{
    // '\0' asks for the windows of every material together.
    for (const char m : {'P', 'W', 'V', '\0'})
        EXPECT_EQ(form->GetNumWin(m), 0);
    EXPECT_EQ(form->GetNumWinGeo('P', -1, 1), 0);
    EXPECT_EQ(form->GetNumKrasWin('P', -1), 0);
    EXPECT_EQ(form->GetNumPack('P', -1), 0);
    // Both containers start with contents, which shows that the call replaces what it is given
    // instead of appending to it.
    std::vector<int32_t> workshops{7};
    QByteArray materials("X");
    form->CollectMaterialsAndWorkshops(workshops, materials);
    EXPECT_EQ(materials, QByteArray("PWA"));
    EXPECT_EQ(workshops, std::vector<int32_t>{0});
}

// Each item of a single construction counts once per copy; a block layout or a second
// construction keeps the window out of every counter but the window count.
TEST_F(CountersTest, OnlySingleConstructionWindowsCountBeyondTheWindowCount)
{
    // Every window has 3 items, so each expected count is either 3 or 0. The door case has one
    // door sash, which gives 1 * 3 = 3 doors.
    struct Case {
        const char *name;
        int32_t mat;
        std::vector<Frame> frames;
        bool blockLayout;
        int numWin, standard, nonStandard, otherFlag, painted, laminated, doors;
    } cases[] = {
        {"standard PVC", 1, {{0, 0, 0, 0}}, false, 3, 3, 0, 0, 0, 0, 0},
        {"non-standard PVC with a door", 1, {{2, 0, 0, 1}}, false, 3, 0, 3, 0, 0, 0, 3},
        {"painted", 1, {{0, 1, 0, 0}}, false, 3, 3, 0, 0, 3, 0, 0},
        {"laminated", 1, {{0, 4, 0, 0}}, false, 3, 3, 0, 0, 0, 3, 0},
        {"two constructions", 1, {{0, 1, 0, 1}, {0, 1, 0, 1}}, false, 3, 0, 0, 0, 0, 0, 0},
        {"block layout", 1, {{0, 1, 0, 1}}, true, 3, 0, 0, 0, 0, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TForm2 *w = window(1);
        w->Mat = c.mat;
        w->PositionButton->SetItemCount(3);
        for (const Frame &f : c.frames) {
            auto frame = std::make_unique<TMainFrame>();
            frame->OwnerForm = w;
            frame->NonStdFlags = f.nonStd;
            frame->PaintParam = f.paint;
            for (int i = 0; i < f.doorSashes; ++i) {
                TMainFrame *sash = frame->Sashes.append(std::make_unique<TMainFrame>());
                sash->ParentFrame = frame.get();
                sash->OpeningType = TOpeningType::BalconyDoor;
            }
            w->BlockManager->AddFrame(std::move(frame));
        }
        if (c.blockLayout)
            w->EditMode = TEditMode::BlockLayout;
        form->ListFrm->Add(w);
        EXPECT_EQ(form->GetNumWin('P'), c.numWin);
        EXPECT_EQ(form->GetNumWin(0), c.numWin);
        EXPECT_EQ(form->GetNumWin('W'), 0);
        EXPECT_EQ(form->GetNumWinGeo('P', -1, 1), c.standard);
        EXPECT_EQ(form->GetNumWinGeo('P', -1, 0), c.nonStandard);
        // The last argument selects standard with 1 and non-standard with 0; 2 is expected to
        // match nothing, even for the construction whose NonStdFlags is 2.
        EXPECT_EQ(form->GetNumWinGeo('P', -1, 2), c.otherFlag);
        EXPECT_EQ(form->GetNumKrasWin('P', -1), c.painted);
        EXPECT_EQ(form->GetNumLaminWin('P', -1), c.laminated);
        EXPECT_EQ(form->GetNumDoor('P', -1, 2), c.doors);
        // The constructions are in workshop 0, so asking for workshop 5 finds none of them, while
        // -1 above did count them.
        EXPECT_EQ(form->GetNumWinGeo('P', 5, 1), 0) << "another workshop";
        // The window leaves the list before it is deleted, and the next case starts from an empty
        // list.
        form->ListFrm->Clear();
        delete w;
    }
}

// Without workshops: the order rows, then each name for 'P' and 'W', the item rows, then the
// stage's ordered counts folded into "stand" and "nstand" (a missing one added at the end).
TEST_F(CountersTest, TheOrderRecordListsItsRowsInOrderAndTakesTheStagesCounts)
{
    // With the stage below, "stand P" becomes 2 designed + (5 - 1) ordered = 6 and "nstand P" 0 +
    // 1 = 1. "win_all" stays at the 2 + 1 = 3 designed items.
    position(1, 1, 2, {{0, 0, 0, 0}});
    position(2, 3, 1, {{0, 0, 0, 0}}); // wood-aluminium: a wooden window of the record
    stage({{QStringLiteral("P"), 5, 1}, {QStringLiteral("A"), 2, 0}});
    form->State.PlannedWindows = 4;
    TOrdDescrPtr record = form->BuildOrderCharacteristics(false);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->Size, OrdDescrHeaderSize);
    EXPECT_EQ(record->SizeRow, OrdDescrRowSize);
    QStringList head;
    // Twelve rows cover the 8 order rows and the first two names. Without workshops the materials
    // alternate within each name: "stand P", "stand W", then "nstand P", "nstand W".
    for (int32_t i = 0; i < 12; ++i)
        head << RowText(*record, i);
    EXPECT_EQ(head, (QStringList{"ord_all - 0 1", "win_all - 0 3", "ord_area - 0 0", "win_area - 0 0", "ord_self - 0 0",
                                 "win_self - 0 0", "ord_chrg - 0 0", "win_chrg - 0 0", "stand P 0 6", "stand W 0 1",
                                 "nstand P 0 1", "nstand W 0 0"}));
    // The 30 rows skipped are 15 names for each of two materials. The four item rows follow at 38
    // to 41, "pdk" first and "otks" last.
    EXPECT_EQ(RowText(*record, 8 + 30), QStringLiteral("pdk - 0 0"));
    EXPECT_EQ(RowText(*record, 8 + 30 + 3), QStringLiteral("otks - 0 0"));
    // "A" has no row of its own: both are added with the ordered counts.
    EXPECT_EQ(RowText(*record, 8 + 30 + 4), QStringLiteral("stand A 0 2"));
    EXPECT_EQ(RowText(*record, 8 + 30 + 5), QStringLiteral("nstand A 0 0"));
    // 8 + 30 + 4 = 42 regular rows plus the two added for "A" make 44.
    EXPECT_EQ(record->CntRows, 8 + 30 + 4 + 2);
}

TEST_F(CountersTest, TheDetailedRecordHasTheRowsOfEachMaterialAndWorkshop)
{
    // The two positions differ in material and in workshop, so only two of the four combinations
    // hold counts; the other two must still get their rows, filled with 0.
    position(1, 1, 2, {{0, 1, 4, 0}});
    position(2, 2, 1, {{0, 2, 9, 0}});
    TOrdDescrPtr record = form->BuildOrderCharacteristics(true);
    ASSERT_TRUE(record);
    // 8 order rows, 4 blocks of 15 and 4 item rows make 72. No stage is set, so nothing is added
    // at the end.
    ASSERT_EQ(record->CntRows, 8 + 2 * 2 * 15 + 4) << "P and W, workshops 4 and 9";
    QStringList firstOfEach;
    for (int32_t block = 0; block < 4; ++block)
        firstOfEach << RowText(*record, 8 + block * 15);
    // Unlike the record without workshops, all 15 names of one material and workshop stand
    // together. The blocks start at rows 8, 23, 38 and 53, with the workshop changing faster than
    // the material.
    EXPECT_EQ(firstOfEach, (QStringList{"stand P 4 2", "stand P 9 0", "stand W 4 0", "stand W 9 1"}));
    EXPECT_EQ(RowText(*record, 8 + 13), QStringLiteral("kras P 4 2"));
    // "kras" is the fourteenth name of a block, so this is row 8 + 45 + 13 = 66.
    EXPECT_EQ(RowText(*record, 8 + 3 * 15 + 13), QStringLiteral("kras W 9 1")) << "painted inside";
}

// The remaining record: a stage without a row for a material leaves it 0 (ordered 0 less the
// designed, raised to 0); the aluminium rows are 0 without an 'A' row.
TEST_F(CountersTest, TheRemainingRecordHoldsWhatIsOrderedButNotDesigned)
{
    // Designed are 2 standard 'P' items and 1 non-standard 'W' item. In the first case 'P' has (6
    // - 1) - 2 = 3 standard and 1 - 0 = 1 non-standard left, and 'W' has (4 - 2) - 0 = 2 and 2 - 1
    // = 1.
    position(1, 1, 2, {{0, 0, 0, 0}});
    position(2, 2, 1, {{1, 0, 0, 0}});
    struct Case {
        const char *name;
        std::vector<TMaterialWindows> rows;
        int32_t planned;
        double winAll, standP, nstandP, standW, nstandW, standA;
    } cases[] = {
        {"P and W rows", {{"P", 6, 1}, {"W", 4, 2}}, 10, 7, 3, 1, 2, 1, 0},
        {"no P row", {{"W", 4, 2}}, 4, 1, 0, 0, 2, 1, 0},
        {"an A row", {{"P", 2, 0}, {"A", 3, 1}}, 2, 2, 0, 0, 0, 0, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        stage(c.rows);
        form->State.PlannedWindows = c.planned;
        TOrdDescrPtr record = form->BuildRemainingCharacteristics();
        EXPECT_EQ(Value(*record, 0, "ord_all"), 0);
        // In the last case the expected 2 matches the rows' total of 2 + 3 less the 3 designed
        // items; the planned 2 less 3 would fall below zero.
        EXPECT_EQ(Value(*record, 0, "win_all"), c.winAll);
        EXPECT_EQ(Value(*record, 'P', "stand"), c.standP);
        EXPECT_EQ(Value(*record, 'P', "nstand"), c.nstandP);
        EXPECT_EQ(Value(*record, 'W', "stand"), c.standW);
        EXPECT_EQ(Value(*record, 'W', "nstand"), c.nstandW);
        EXPECT_EQ(Value(*record, 'A', "stand"), c.standA);
        // Also proves that the row exists, since Value would give -1 for a missing one.
        EXPECT_EQ(Value(*record, 'A', "lamin"), 0);
    }
}

// New items are held against the stage's row of their material; a material without a row is
// not checked, and an offer is never refused.
TEST_F(CountersTest, NewItemsAreHeldAgainstTheOrderedCountOfTheirMaterial)
{
    // These items are already designed and are added to the new ones before comparing: 3 + 2 = 5
    // exceeds 4, while 3 + 1 = 4 just fits. The window of material 3 counts as wooden, so 1 + 2 =
    // 3 exceeds 2.
    position(1, 1, 3, {{0, 0, 0, 0}});
    position(2, 3, 1, {{0, 0, 0, 0}});
    struct Case {
        const char *name;
        std::vector<TMaterialWindows> rows;
        int32_t pvc, wood;
        bool offer;
        bool allowed;
        QString message;
    } cases[] = {
        {"PVC over its row",
         {{"P", 4, 0}},
         2,
         0,
         false,
         false,
         "Количество ПВХ окон (5) превысило количество заказанных (4)!"},
        {"PVC up to its row", {{"P", 4, 1}}, 1, 0, false, true, {}},
        {"no wooden row", {{"P", 4, 0}}, 0, 50, false, true, {}},
        {"wood with wood-aluminium",
         {{"W", 2, 0}},
         0,
         2,
         false,
         false,
         "Количество деревянных окон (3) превысило количество заказанных (2)!"},
        {"an offer", {{"P", 1, 0}}, 9, 0, true, true, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The whole ordered total is the limit; its non-standard share plays no part, as the
        // second case shows with {"P", 4, 1}.
        stage(c.rows);
        // The offer case would have 3 + 9 = 12 items against 1 ordered, so only this flag lets it
        // through.
        form->State.OfferOpen = c.offer;
        ScriptedUi ui;
        if (!c.allowed)
            ui.answer(vh::ui::IdOk);
        EXPECT_EQ(form->CheckOrderedCounts(c.pvc, c.wood, 0), c.allowed);
        if (!c.allowed) {
            ASSERT_EQ(ui.messages().size(), 1);
            EXPECT_EQ(ui.messages()[0].text, c.message);
        }
    }
}

// The designed count is the visible buttons' items; a new button takes what room is left, and
// every window shows both counts.
TEST_F(CountersTest, ANewButtonIsCutToTheRoomTheOrderLeaves)
{
    form->State.PlannedWindows = 8;
    TForm2 *shown = position(1, 1, 1, {});
    // Replaces the window's button with one of 6 items, which leaves room for 8 - 6 = 2.
    shown->PositionButton.reset(new TSpeedPos(form->Panel1, 0, false, 1, 6, -1, shown));
    auto *hidden = new TSpeedPos(form->Panel1, 0, false, 2, 4, -1, nullptr);
    // Were the hidden button's 4 items counted, 6 + 4 = 10 would already exceed the planned 8 and
    // no case would have room.
    hidden->hide();
    struct Case {
        int32_t count;
        bool fitted;
        int32_t kept;
    } cases[] = {{5, false, 2}, {2, true, 2}, {1, true, 1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.count);
        // The button lives for one case only, so each case again starts from the 6 visible items.
        auto button = std::make_unique<TSpeedPos>(form->Panel1, 0, false, 3, c.count, -1, nullptr);
        // The result tells whether the count fitted as it was: 5 is cut to 2 and gives false,
        // while 2 and 1 stay and give true.
        EXPECT_EQ(form->FitPositionCount(button.get()), c.fitted);
        EXPECT_EQ(button->ItemCount(), c.kept);
        EXPECT_EQ(form->State.DesignedWindows, 6 + c.kept);
        EXPECT_EQ(shown->findChild<QLabel *>(QStringLiteral("Label12"))->text(), QString::number(6 + c.kept));
        EXPECT_EQ(shown->findChild<QLabel *>(QStringLiteral("Label14"))->text(), QStringLiteral("8"));
    }
    // Without a button the call still recounts: the last case left 6 + 1 = 7 designed, and with
    // its button gone the total returns to 6.
    EXPECT_TRUE(form->FitPositionCount(nullptr));
    EXPECT_EQ(form->State.DesignedWindows, 6);
}

// A copy's snapshot forgets the stored glass unit of every opening, in the sashes too.
TEST(CopySnapshotTest, EveryOpeningOfTheTreeForgetsItsStoredGlassUnit)
{
    // The id is stored twice, in the vertex and in its glass unit, and both copies have to be
    // cleared. The size of 4 marks data that must survive.
    const auto vertex = [](int32_t id) {
        TSavePlane::TInfPnt v;
        v.IdGlass = id;
        v.HasGlass = 1;
        v.Glass.IdGlass = id;
        v.Glass.GlsSz[0] = 4;
        return v;
    };
    TSaveFrame frame;
    frame.Planes.push_back({{vertex(11), vertex(12)}});
    TSaveFrame sash;
    sash.Planes.push_back({{vertex(21)}});
    TSaveFrame inner;
    inner.Planes.push_back({{vertex(31)}});
    // push_back copies, so each level is completed before it goes into its parent; a later change
    // to sash would not reach frame.
    sash.Sashes.push_back(inner);
    frame.Sashes.push_back(sash);
    TForm1::ClearSnapshotGlassIds(frame);
    QList<int32_t> ids;
    QList<int32_t> sizes;
    // Declared as std::function because the lambda calls itself by name, which an auto variable
    // would not allow in its own initializer.
    const std::function<void(const TSaveFrame &)> walk = [&](const TSaveFrame &f) {
        for (const TSavePlane &plane : f.Planes)
            for (const TSavePlane::TInfPnt &v : plane.Vertices) {
                ids << v.IdGlass << v.Glass.IdGlass;
                sizes << v.Glass.GlsSz[0];
            }
        for (const TSaveFrame &s : f.Sashes)
            walk(s);
    };
    walk(frame);
    // Four openings with two ids each give eight zeros; the list length also shows that no opening
    // was lost.
    EXPECT_EQ(ids, QList<int32_t>(8, 0));
    EXPECT_EQ(sizes, QList<int32_t>(4, 4)) << "the unit itself stays";
}

// A product preset reaches the frame and every sash record of a snapshot; the rest stays.
TEST(CopySnapshotTest, AProductPresetReachesEveryFrameRecord)
{
    TSaveFrame frame;
    frame.ProfSys = 3;
    // Nesting a sash within a sash gives three levels, so a preset applied to the frame and its
    // direct sashes alone would fail.
    TSaveFrame sash;
    sash.Sashes.push_back(TSaveFrame{});
    frame.Sashes.push_back(sash);
    TProduct product;
    // Four different values reveal any mix-up of fields, as the names differ between the two
    // types: UplColor goes to PaintId4, ShtapikStyle to BeadStyle and ColorDop to ColorIdExtra.
    product.UplColor = 41;
    product.FurSys = 42;
    product.ShtapikStyle = 43;
    product.ColorDop = 44;
    TForm1::ApplyProductToSnapshot(frame, product);
    for (const TSaveFrame *record : {&frame, &frame.Sashes[0], &frame.Sashes[0].Sashes[0]}) {
        EXPECT_EQ(record->PaintId4, 41);
        EXPECT_EQ(record->FurSys, 42);
        EXPECT_EQ(record->BeadStyle, 43);
        EXPECT_EQ(record->ColorIdExtra, 44);
    }
    EXPECT_EQ(frame.ProfSys, 3);
}

} // namespace
