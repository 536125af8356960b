/*
 * Checks undo in the design window by one common course: dump the construction as text, push an
 * entry with SaveUndoState, change the construction, call Undo and compare the new dump with the
 * first. A successful undo puts new construction objects into the window, so the tests fetch the
 * construction again afterwards and keep older pointers to compare addresses. The fixture supplies
 * the registry file and the profile and hardware lookups, and has to do so before the first window
 * is made. Further cases cover a block fed by two windows, rebuilds that fail halfway and an undo
 * that a refused insertion starts by itself.
 */
#include "designer/ui/design/UndoCls.h"
#include "designer/model/frame/ConstructionCheck.h"
#include "designer/model/edit/EditToolDialogs.h"
#include "designer/model/MouseButton.h"
#include "designer/model/opening/Plane.h"
#include "designer/model/stream/SnapshotKeys.h"
#include "designer/model/tests/ChkCondTestSupport.h"
#include "designer/model/tests/ModelTestSupport.h"
#include "designer/model/tests/ReferenceConstruction.h"
#include "designer/ui/design/Form2.h"
#include "designer/ui/design/block/BlockManager.h"
#include "designer/ui/design/tests/DesignTestSupport.h"
#include "designer/util/BufData.h"
#include "platform/ui/testing/ScriptedUi.h"
#include "platform/win/Registry.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QToolBar>
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <typeinfo>
#include <utility>

namespace {

using vh::ui::ScriptedUi;

// Position 0 gives the plain window of one construction; BlockOfTwo passes 1 for the window that
// gathers the constructions of others.
TDesignParams WindowParams(uint8_t blockPosition = 0)
{
    TDesignParams p = PvcParams(1, 1);
    p.BlockPosition = blockPosition;
    return p;
}

// The geometry of a construction tree, bar by bar: kind, profile and the axis and outline points,
// then the sashes; what an undo must bring back exactly.
QString Shape(const TMainFrame &frame)
{
    // Six decimals set the precision of the comparison: 10 and 10.0000001 both read 10.000000 and
    // count as equal. Addresses stay out of the text, so that a rebuilt construction can equal the
    // one it replaces.
    const auto point = [](const TGeoPoint &p) {
        return QStringLiteral("(%1,%2)").arg(double(p.X), 0, 'f', 6).arg(double(p.Y), 0, 'f', 6);
    };
    QString text;
    for (const TImpost *bar : frame.Bars)
        text += QStringLiteral("%1/%2 ").arg(int(bar->Kind)).arg(bar->Prof.ID) + point(bar->b) + point(bar->e) +
                point(bar->b1) + point(bar->b2) + point(bar->e1) + point(bar->e2) + QLatin1Char('\n');
    // Planes enter by their number alone; a plane that differs in anything else does not show in
    // the text.
    text += QStringLiteral("planes %1\n").arg(frame.Planes.size());
    for (const TMainFrame *sash : frame.Sashes)
        text += QStringLiteral("sash\n") + Shape(*sash);
    return text;
}

// A vertical impost through the middle of the construction, from its top bar to its bottom bar.
TImpost *AddMullion(TMainFrame &frame)
{
    // Y grows downward, so the smallest middle belongs to the top bar. The frame needs at least
    // one bar, as the iterators are dereferenced unchecked.
    const auto byY = [](const TImpost *a, const TImpost *b) { return a->Mid.Y < b->Mid.Y; };
    TImpost *top = *std::min_element(frame.Bars.begin(), frame.Bars.end(), byY);
    TImpost *bottom = *std::max_element(frame.Bars.begin(), frame.Bars.end(), byY);
    // Both ends take this x, which keeps the impost upright: a top bar from 0 to 1000 gives 500
    // above and below.
    const Extended x = (top->b.X + top->e.X) / 2;
    TImpost *bar = AddImpostBetween(frame, top, bottom, {x, top->b.Y}, {x, bottom->b.Y});
    frame.RebuildPlanes();
    return bar;
}

// Each test reads its own registry file, so that the depth setting is the test's.
struct UndoTest : testing::Test {
    QTemporaryDir Dir;
    DesignMainWindow Main;
    GlobalProfiles Profiles;
    FakeHardwareLookup Hardware;

    // Runs before the test body and so before any window exists, because a window takes its undo
    // depth from the registry file named here.
    void SetUp() override
    {
        qputenv("ORV_REGISTRY_FILE", Dir.filePath("registry.ini").toLocal8Bit());
        GlobalDataModules.FurDM = &Hardware;
        // A white profile without milling, known by id to the rebuild.
        TProfileRecord profile = Profile(101, 80, 10, 'T', 1);
        profile.NotMilled = 1;
        Profiles.Lookup.CompatRows = {profile};
        Profiles.Lookup.Profiles[101] = profile;
        Profiles.Lookup.Colors[1] = {QStringLiteral("Белый"), 0};
    }
    void TearDown() override
    {
        // The global points to a member of the fixture, so it is cleared before that member is
        // destroyed.
        GlobalDataModules.FurDM = nullptr;
        qunsetenv("ORV_REGISTRY_FILE");
    }
    // The reference names the construction of the moment. An undo puts another object in its
    // place, so callers have to ask again afterwards.
    static TMainFrame &First(const TForm2 &window) { return *window.BlockFrames().first(); }
};

// The arc dialog of the to-arc tool, which the test cancels.
class CancelledArcDialog final : public QObject, public TSetArcDialog {
public:
    void Prepare(TImpost &) override {}
    QObject *Form() override { return this; }
    TGeoPoint ArcPoint() const override { return {}; }
    bool ByHeight() const override { return false; }
    bool ByRadius() const override { return false; }
    bool KeepSizes() const override { return false; }
};

} // namespace

TEST_F(UndoTest, APushFollowedByACancelledDialogLeavesTheStackAsBefore)
{
    TForm2 window(nullptr, WindowParams());
    TMainFrame &frame = First(window);
    const QString before = Shape(frame);
    window.SaveUndoState();
    frame.Move({100, 0});
    frame.RecalcBars();

    // Factory and answer are in place before the click, because the dialog opens and closes inside
    // HandleEditClick.
    SetSetArcDialogFactory([] { return std::make_unique<CancelledArcDialog>(); });
    ScriptedUi ui;
    ui.answerModal(vh::ui::mrCancel);
    frame.SetEditMode(TToolMode::ToArc);
    const TImpost *bar = frame.Bars.first();
    EXPECT_TRUE(frame.HandleEditClick(int(bar->Mid.X), int(bar->Mid.Y), MouseButton::Left, {}));
    SetSetArcDialogFactory({});
    // Proves that the dialog did appear; a click that missed the bar would also leave one entry
    // and pass the next check.
    EXPECT_EQ(ui.forms().size(), 1);
    ASSERT_EQ(window.UndoStack->Entries.size(), 1u) << "the push of the cancelled dialog is gone again";

    // What is left is the entry pushed before: the undo goes back past the move.
    window.Undo();
    EXPECT_EQ(Shape(First(window)), before);
    EXPECT_TRUE(window.UndoStack->Entries.empty());
}

TEST_F(UndoTest, TwoUndosRestoreTheTwoNewestEntriesInTurn)
{
    TForm2 window(nullptr, WindowParams());
    const QString a = Shape(First(window));
    window.SaveUndoState();
    First(window).Move({100, 0});
    const QString b = Shape(First(window));
    // The older entry holds the unmoved construction, this one the moved construction still
    // without its mullion. Undo takes the newest first, so b comes back before a.
    window.SaveUndoState();
    AddMullion(First(window));
    ASSERT_NE(Shape(First(window)), b);
    // Cleared so that the 1 expected below comes from the undo and not from the changes before it.
    window.Modified = 0;

    TMainFrame *old = &First(window);
    window.Undo();
    TMainFrame &restored = First(window);
    EXPECT_NE(&restored, old);
    EXPECT_EQ(Shape(restored), b);
    EXPECT_EQ(typeid(restored), typeid(TMainFrame)) << "a PVC snapshot is rebuilt as a plain construction";
    EXPECT_EQ(window.BlockFrames().size(), 1);
    EXPECT_EQ(window.CurrentFrame, &restored);
    EXPECT_EQ(restored.GetOwnerForm(), &window);
    EXPECT_EQ(window.Modified, 1);
    EXPECT_EQ(Main.ProgressClosed, 1);

    window.Undo();
    EXPECT_EQ(Shape(First(window)), a);
    EXPECT_TRUE(window.UndoStack->Entries.empty());
    TMainFrame *last = &First(window);
    window.Undo();
    EXPECT_EQ(&First(window), last) << "an empty stack does nothing";
}

TEST_F(UndoTest, TheDecorAndMeasuringModesKeepTheEntryUntilTheMainMode)
{
    for (const TEditMode mode : {TEditMode::DecorLayout, TEditMode::Measuring, TEditMode::DistanceMeasuring}) {
        SCOPED_TRACE(int(mode));
        TForm2 window(nullptr, WindowParams());
        const QString before = Shape(First(window));
        window.SaveUndoState();
        First(window).Move({50, 50});
        const QString moved = Shape(First(window));
        TMainFrame *frame = &First(window);

        // In these modes Undo has to return before it restores or removes anything, so the object,
        // its shape and the number of entries stay.
        window.EditMode = mode;
        window.Undo();
        EXPECT_EQ(&First(window), frame);
        EXPECT_EQ(Shape(First(window)), moved);
        EXPECT_EQ(window.UndoStack->Entries.size(), 1u);

        window.EditMode = TEditMode::Main;
        window.Undo();
        EXPECT_EQ(Shape(First(window)), before);
        EXPECT_TRUE(window.UndoStack->Entries.empty());
    }
}

TEST_F(UndoTest, TheDepthSettingBoundsTheStack)
{
    // A positive number is taken as it is; a missing value, zero, a negative number or text that
    // is no number gives the default of 50.
    const struct {
        const char *what;
        std::optional<QString> value;
        int32_t depth;
    } cases[] = {
        {"missing", std::nullopt, 50},
        {"three", QStringLiteral("3"), 3},
        {"zero", QStringLiteral("0"), 50},
        {"negative", QStringLiteral("-4"), 50},
        {"not a number", QStringLiteral("много"), 50},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Removing the file lets each case start without a setting, so the value of one case
        // cannot show through in the next.
        QFile::remove(vh::win::Registry::FilePath());
        if (c.value) {
            vh::win::Registry reg;
            reg.OpenKey(QStringLiteral("\\SOFTWARE\\Orvell\\Dealer"), true);
            reg.WriteString(QStringLiteral("UndoDepth"), *c.value);
        }
        EXPECT_EQ(TUndoCls::ReadDepth(), c.depth);
    }

    // With a depth of 3 five pushes keep the three newest.
    vh::win::Registry reg;
    reg.OpenKey(QStringLiteral("\\SOFTWARE\\Orvell\\Dealer"), true);
    // Written as an integer here but as text in the cases above; both forms have to read as 3.
    reg.WriteInteger(QStringLiteral("UndoDepth"), 3);
    TForm2 window(nullptr, WindowParams());
    ASSERT_EQ(window.UndoStack->Depth, 3);
    QStringList states;
    // Push i comes before move i, so states[i] is the construction shifted by 10 * i. The fourth
    // and fifth push drop entries 0 and 1, which leaves 2, 3 and 4.
    for (int i = 0; i < 5; ++i) {
        states.append(Shape(First(window)));
        window.SaveUndoState();
        First(window).Move({10, 0});
    }
    ASSERT_EQ(window.UndoStack->Entries.size(), 3u);
    // From a shift of 50 the undos lead to 40, 30 and 20; the start at 0 can no longer be reached.
    for (int i = 4; i >= 2; --i) {
        window.Undo();
        EXPECT_EQ(Shape(First(window)), states[i]) << i;
    }
    EXPECT_TRUE(window.UndoStack->Entries.empty());
}

// A block window of two constructions, each owned by its position window and placed in the
// block, with a dimension line over each.
struct BlockOfTwo {
    // Members are destroyed in reverse order, so Block goes before Left and Right, which own the
    // constructions it shows.
    TForm2 Left{nullptr, WindowParams()};
    TForm2 Right{nullptr, WindowParams()};
    TForm2 Block{nullptr, WindowParams(1)};
    TImpost *Mullion = nullptr;

    BlockOfTwo()
    {
        // Only the right construction gets a mullion, so the two shapes differ and a mix-up of
        // their order would be noticed.
        Mullion = AddMullion(*Right.BlockFrames().first());
        TBlockManager &block = *Block.BlockManager;
        double x = 0;
        for (TForm2 *position : {&Left, &Right}) {
            TMainFrame *frame = position->BlockFrames().first();
            block.LinkFrame(frame);
            frame->OwnerWindow = &Block;
            frame->ShownInOwnerWindow = 1;
            // The first point anchors the construction, at x = 0 for the left one and x = 1200 for
            // the right one. The pointer leads into this very object, so an undo has to find the
            // matching point in the new construction.
            TGeoPoint *base = PointsOf(*frame).front().Pnt;
            block.Placements.append(std::make_unique<TBasePntDescr>(TBasePntDescr{base, {x, 0}, {}, frame}));
            x += 1200;
        }
        block.RestorePlacements();
        block.SizeLines.clear(); // the lines of this test only, not the layout's overall ones
        for (TMainFrame *frame : block.Frames()) {
            const std::vector<TSizeRef> points = PointsOf(*frame);
            // The line spans the construction from its leftmost to its rightmost point; only X
            // decides, and the list must not be empty.
            const auto [low, high] = std::minmax_element(
                points.begin(), points.end(), [](const TSizeRef &p, const TSizeRef &q) { return p.Pnt->X < q.Pnt->X; });
            auto line =
                std::make_unique<TBlockSizeLine>(double(low->Pnt->X), -50, TBlockSizeLine::AlongX, block.Scale, &block);
            line->End = double(high->Pnt->X);
            line->Value = 1000;
            block.SizeLines.append(std::move(line));
        }
        block.Arrange();
    }
};

TEST_F(UndoTest, ABlockOfTwoConstructionsComesBackWholeAfterOneUndo)
{
    BlockOfTwo f;
    TBlockManager &block = *f.Block.BlockManager;
    // What the undo must bring back is kept as values and text beforehand; after the undo the
    // pointers in old serve only to compare addresses.
    const QList<TMainFrame *> old = block.Frames();
    const QStringList shapes{Shape(*old[0]), Shape(*old[1])};
    const std::vector<TGeoPoint> placements{block.Placements[0]->Placement, block.Placements[1]->Placement};
    const QByteArray lines = block.SaveSizeLines();
    const size_t indexed = block.XIndex.size();
    const qsizetype linked0 = block.SizeLines[0]->LinkedPoints.size();
    const qsizetype linked1 = block.SizeLines[1]->LinkedPoints.size();
    // Without this the comparison of link counts at the end could pass as 0 against 0.
    ASSERT_GT(linked0, 0);
    f.Right.SaveUndoState(); // the position window's own entry follows its construction

    f.Block.SaveUndoState();
    // Three kinds of state are changed before the undo: the position of the block, a bar inside
    // the right construction and the value of a line.
    block.MoveBlock(30, -20);
    f.Mullion->SetAxis({f.Mullion->b.X + 40, f.Mullion->b.Y}, {f.Mullion->e.X + 40, f.Mullion->e.Y});
    f.Mullion->Move();
    old[1]->RebuildPlanes();
    block.SizeLines[0]->Value = 1234;
    ASSERT_NE(Shape(*old[1]), shapes[1]);

    f.Block.Undo();
    const QList<TMainFrame *> now = block.Frames();
    ASSERT_EQ(now.size(), 2);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NE(now[i], old[i]);
        EXPECT_EQ(Shape(*now[i]), shapes[i]);
        // Placements keep the order of the frames, so entry i must name the new construction i and
        // one of its own points, not a point of the replaced object.
        const TBasePntDescr *place = block.Placements[i];
        EXPECT_EQ(place->Frame, now[i]);
        EXPECT_NEAR(double(place->Placement.X), double(placements[size_t(i)].X), 1e-6);
        EXPECT_NEAR(double(place->Placement.Y), double(placements[size_t(i)].Y), 1e-6);
        ASSERT_NE(place->BasePoint, nullptr);
        EXPECT_EQ(place->BasePoint, PointsOf(*now[i]).front().Pnt);
        EXPECT_EQ(now[i]->OwnerWindow, &f.Block);
        EXPECT_EQ(now[i]->ShownInOwnerWindow, 1);
    }
    // Each stays its own position window's construction.
    EXPECT_EQ(f.Left.BlockFrames(), QList<TMainFrame *>{now[0]});
    EXPECT_EQ(f.Right.BlockFrames(), QList<TMainFrame *>{now[1]});
    EXPECT_EQ(now[1]->GetOwnerForm(), &f.Right);
    // This entry was pushed for the old construction. It has to name the new one by now, or a
    // later undo in that window would look for an object already replaced.
    EXPECT_EQ(f.Right.UndoStack->Entries.back().Frames.front().Frame, now[1]);
    // The lines as they were, linked again to the points of the new constructions.
    EXPECT_EQ(block.SaveSizeLines(), lines);
    EXPECT_EQ(block.XIndex.size(), indexed);
    for (const TBlockPointEntry &e : block.XIndex)
        EXPECT_TRUE(now.contains(GetRootFrame(e.Bar->Owner)));
    EXPECT_EQ(block.SizeLines[0]->LinkedPoints.size(), linked0);
    EXPECT_EQ(block.SizeLines[1]->LinkedPoints.size(), linked1);
    for (const TBlockSizeLine *line : block.SizeLines)
        for (const TBlockPointEntry &e : line->LinkedPoints)
            EXPECT_TRUE(now.contains(GetRootFrame(e.Bar->Owner)));
    EXPECT_EQ(f.Block.CurrentFrame, now[0]);
    EXPECT_TRUE(f.Block.UndoStack->Entries.empty());
}

// A position window whose rebuild of a construction raises an exception when told to.
class FailingWindow final : public TForm2 {
public:
    using TForm2::TForm2;
    // The short circuit skips the increment while FailAt is zero, so calls are counted only once a
    // failure is asked for. With FailAt = 2 the first call returns normally and the second throws.
    void TakeFramePaint(const QString &, int32_t) override
    {
        if (FailAt > 0 && ++Rebuilt == FailAt)
            throw std::runtime_error("rebuild failed");
    }
    int FailAt = 0;
    int Rebuilt = 0;
};

TEST_F(UndoTest, ASnapshotThatCannotBeRebuiltLeavesTheBlockAndTheStackAsTheyWere)
{
    const struct {
        const char *what;
        bool damaged; // else the second construction's rebuild throws
    } cases[] = {{"damaged extras", true}, {"exception while building", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        FailingWindow window(nullptr, WindowParams());
        // A second construction in the same window lets a failure strike after the first one has
        // been dealt with.
        window.BlockManager->AddFrame(
            TMainFrame::CreateFromContour(1000, 800, -1.0, 3000, 100, 1, &window, 1, 1, TGlassDescr{}, 1));
        const QString before = Shape(First(window));
        window.SaveUndoState();
        window.BlockFrames()[0]->Move({100, 0});
        window.BlockFrames()[1]->Move({0, 100});
        const QList<TMainFrame *> frames = window.BlockFrames();
        const QStringList shapes{Shape(*frames[0]), Shape(*frames[1])};
        TUndoCls::TEntry &entry = window.UndoStack->Entries.back();
        const QByteArray extras = entry.Frames[1].Snapshot.Extras;

        ScriptedUi ui;
        if (c.damaged) {
            TBufData damaged(extras);
            // Three bytes go under one key and the extras are serialized again, so the damage sits
            // in that value and not in the container around it.
            damaged.SetBlob(KeyBeadExcludedGlass, QByteArray("xyz"));
            entry.Frames[1].Snapshot.Extras = damaged.Serialize();
            ui.answer(vh::ui::IdOk); // the integrity message
            window.Undo();
        } else {
            // The first construction is rebuilt before the second throws, so the undo has to give
            // up finished work too and still pass the exception on.
            window.FailAt = 2;
            EXPECT_THROW(window.Undo(), std::runtime_error);
        }
        // The lists are compared by address: the very objects from before must remain, not equal
        // copies.
        EXPECT_EQ(window.BlockFrames(), frames);
        EXPECT_EQ(Shape(*frames[0]), shapes[0]);
        EXPECT_EQ(Shape(*frames[1]), shapes[1]);
        ASSERT_EQ(window.UndoStack->Entries.size(), 1u);
        EXPECT_EQ(window.UndoStack->Entries.back().Frames[0].Frame, frames[0]);

        // Mended, the same entry restores the block.
        window.UndoStack->Entries.back().Frames[1].Snapshot.Extras = extras;
        window.FailAt = 0;
        window.Undo();
        EXPECT_EQ(Shape(First(window)), before);
        EXPECT_TRUE(window.UndoStack->Entries.empty());
    }
}

TEST_F(UndoTest, TheWindowShowsTheParametersOfTheRestoredConstruction)
{
    // The profile system is found by material letter and id, the bead style by profile system and
    // style, so {7, 10} fits the ids saved below.
    Profiles.Lookup.ProfSysNames[{QStringLiteral("P"), 7}] = QStringLiteral("Система 7");
    Profiles.Lookup.Colors[8] = {QStringLiteral("Белый"), 0};
    Hardware.FurSystemNames[9] = QStringLiteral("Фурнитура 9");
    Hardware.ShtapStyleNames[{7, 10}] = QStringLiteral("Штапик 10");
    TForm2 window(nullptr, WindowParams());
    TMainFrame &frame = First(window);
    frame.ProfSysId = 7;
    frame.FrameColorId = 8;
    frame.FurSysId = 9;
    frame.BeadStyleId = 10;
    window.SaveUndoState();
    frame.ProfSysId = 17;
    frame.FrameColorId = 18;
    // The window's own ids change too; an undo that restored the construction alone would leave 17
    // to 20 here.
    window.IdProfSys = 17;
    window.IdClr = 18;
    window.IdFurSys = 19;
    window.IdShtpStyle = 20;

    window.Undo();
    EXPECT_EQ(window.IdProfSys, 7);
    EXPECT_EQ(window.IdClr, 8);
    EXPECT_EQ(window.IdFurSys, 9);
    EXPECT_EQ(window.IdShtpStyle, 10);
    EXPECT_EQ(window.Label19->text(), QStringLiteral("Система 7"));
    // Only the beginning is checked, which leaves room for more text after the colour name.
    EXPECT_TRUE(window.Label20->text().startsWith(QStringLiteral("Белый"))) << window.Label20->text().toStdString();
    EXPECT_EQ(window.Label15->text(), QStringLiteral("Фурнитура 9"));
    EXPECT_EQ(window.Label18->text(), QStringLiteral("Штапик 10"));
}

// A window whose workshop list is the test's; the filters it was asked with.
class WorkshopWindow final : public TForm2 {
public:
    using TForm2::TForm2;
    // Notes each request before answering; the method is const, hence the mutable list.
    TIdTextList WorkshopList(int32_t mill, QChar material) const override
    {
        Asked.append({mill, material});
        return Shops;
    }
    TIdTextList Shops;
    mutable QList<std::pair<int32_t, QChar>> Asked;
};

TEST_F(UndoTest, ANonStandardMarkSetByHandSurvivesWithItsWorkshopWhileTheListHoldsIt)
{
    const TIdTextList withShop{{QStringLiteral("Цех 1"), 4}, {QStringLiteral("Цех 2"), 5}};
    const TIdTextList withoutShop{{QStringLiteral("Цех 1"), 4}};
    // Workshop 5 is set after the push, so the snapshot does not hold it. It reaches the restored
    // construction only by being carried over, which takes both a mark set by hand and a list with
    // id 5; otherwise the result is 0.
    const struct {
        const char *what;
        bool byHand;
        TIdTextList shops;
        int32_t workshop; // of the restored construction
        QString shown;    // WShop's current text
    } cases[] = {
        {"the list still holds the workshop", true, withShop, 5, QStringLiteral("Цех 2")},
        {"the list lost it", true, withoutShop, 0, QString()},
        {"set by the construction, not by hand", false, withShop, 0, QString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        WorkshopWindow window(nullptr, WindowParams());
        window.Shops = c.shops;
        window.SaveUndoState();
        First(window).Workshop = 5;
        window.CB_un_stand->setChecked(true);
        // Written after the box is checked, so that the case decides the value whatever the toggle
        // did to it.
        window.ManualNonStandard = c.byHand ? 1 : 0;
        ASSERT_TRUE(window.CB_un_stand->isEnabled());

        window.Undo();
        EXPECT_EQ(First(window).Workshop, c.workshop);
        EXPECT_EQ(window.WShop->currentText(), c.shown);
        // Any other count would mean that a suppression begun during the undo was not ended.
        EXPECT_EQ(window.HandlersSuppressed, 0);
        if (c.byHand) {
            EXPECT_TRUE(window.CB_un_stand->isChecked());
            ASSERT_EQ(window.Asked.size(), 1);
            EXPECT_EQ(window.Asked[0].first, 0) << "the mill filter of a set mark";
            EXPECT_EQ(window.Asked[0].second, QLatin1Char('P'));
        } else {
            EXPECT_TRUE(window.Asked.isEmpty());
        }
    }
}

TEST_F(UndoTest, AnImpostPlacementTheRootRefusesComesBackBarForBar)
{
    FakeProfSysParams params;
    TChkConds conds(&params);
    // The global points to a local object during the insertion; the previous one is put back
    // before the results are compared.
    TChkConds *previous = std::exchange(ChkConds, &conds);
    TForm2 window(nullptr, WindowParams());
    TMainFrame &frame = First(window);
    AddMullion(frame);
    params.Set(frame.ProfSysId, QStringLiteral("PROF_SZ_IMPOST"), {100.0}, QStringLiteral("импост"));
    const QString before = Shape(frame);
    const qsizetype bars = frame.Bars.size();

    ScriptedUi ui;
    ui.answer(vh::ui::IdOk); // the check's refusal
    // Deselecting everything first leaves the first plane as the only one selected for the
    // insertion.
    frame.DeselectPlanesExcept(nullptr);
    frame.Planes.first()->Selected = 1;
    ASSERT_TRUE(frame.BeginImpostInsert(&window, true));
    // The test neither pushes nor undoes by itself: the insertion makes the entry and its refusal
    // uses it up. From here on, frame names a replaced object.
    frame.FinishImpostInsert();
    ChkConds = previous;

    TMainFrame &restored = First(window);
    EXPECT_NE(&restored, &frame);
    EXPECT_EQ(restored.Bars.size(), bars);
    EXPECT_EQ(Shape(restored), before);
    EXPECT_EQ(restored.InsertedBar, nullptr);
    EXPECT_TRUE(window.UndoStack->Entries.empty());
    EXPECT_EQ(window.CurrentFrame, &restored);
}

TEST_F(UndoTest, TheUndoButtonsRunTheMainWindowsUndoAndEndTheDecorEditing)
{
    TForm2 window(nullptr, WindowParams());
    EXPECT_EQ(window.UndoButt->toolTip(), QStringLiteral("Отмена последнего действия"));
    EXPECT_EQ(window.PanUnd->actions(), (QList<QAction *>{window.UndoButt, window.ToolButton14}));
    window.UndoButt->trigger();
    EXPECT_EQ(Main.UndoClicks, 1);

    TPlane *plane = First(window).Planes.first();
    // The plane is set in both cases, yet only the decor mode clears it and returns to Main; in
    // Main the button leaves it alone.
    const struct {
        TEditMode mode;
        bool ended;
    } cases[] = {{TEditMode::Main, false}, {TEditMode::DecorLayout, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.mode));
        window.EditMode = c.mode;
        window.DecorPlane = plane;
        window.ToolButton14->trigger();
        EXPECT_EQ(window.DecorPlane, c.ended ? nullptr : plane);
        EXPECT_EQ(window.EditMode, c.ended ? TEditMode::Main : c.mode);
    }
}
