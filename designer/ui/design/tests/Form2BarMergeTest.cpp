#include "designer/geometry/Points.h"
#include "designer/model/bar/Impost.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/opening/Plane.h"
#include "designer/model/opening/VentValve.h"
#include "designer/model/tests/ModelTestSupport.h"
#include "designer/model/tests/ReferenceConstruction.h"
#include "designer/model/tests/WoodFakes.h"
#include "designer/model/wood/WFrame.h"
#include "designer/model/wood/WImpost.h"
#include "designer/model/wood/WSepImpost.h"
#include "designer/ui/design/ActionMenu.h"
#include "designer/ui/design/Form2.h"
#include "designer/ui/design/UndoCls.h"
#include "designer/ui/design/block/BlockManager.h"
#include "designer/ui/design/tests/DesignTestSupport.h"
#include "platform/ui/testing/ScriptedUi.h"

#include <QAction>
#include <QTimer>
#include <algorithm>
#include <gtest/gtest.h>
#include <set>
#include <vector>

namespace {

const QString MergeValveText = QStringLiteral("Невозможно объединить импосты, т.к. присутствует вентиляционный клапан");
const QString SplitValveText = QStringLiteral("Невозможно разделить пополам т.к. присутствует вентиляционный клапан");
const QString InnerBarsText =
    QStringLiteral("Выделенные элементы не могут быть объединены!Сначала необходимо удалить все внутренние элементы");
constexpr double PointTolerance = 1e-6;

void ExpectAt(const TGeoPoint &p, Extended x, Extended y)
{
    EXPECT_NEAR(double(p.X), double(x), PointTolerance);
    EXPECT_NEAR(double(p.Y), double(y), PointTolerance);
}

// Every bar of the tree, the sashes' too.
void CollectBars(const TMainFrame &frame, std::set<const TImpost *> &bars)
{
    bars.insert(frame.Bars.begin(), frame.Bars.end());
    for (const TMainFrame *sash : frame.Sashes)
        CollectBars(*sash, bars);
}

bool IsCornerOfLiveBar(const TGeoPoint *corner, const std::set<const TImpost *> &live)
{
    return std::any_of(live.begin(), live.end(),
                       [corner](const TImpost *bar) { return bar->IndexOfPoint(corner) >= 0; });
}

// Every link of every bar, and every corner of every opening, names a bar of the tree (or one of
// its points); every impost and frame side has both end neighbours.
void ExpectOnlyLiveLinks(const TMainFrame &root)
{
    std::set<const TImpost *> live;
    CollectBars(root, live);
    const auto check = [&live](const TMainFrame &frame, const auto &self) -> void {
        for (const TImpost *bar : frame.Bars) {
            const TBarLinks &l = bar->Links;
            if (bar->Kind != TBarKind::SashBar) {
                EXPECT_TRUE(l.NeighbourB && l.NeighbourE) << "a bar lost an end neighbour";
            }
            for (const TImpost *x :
                 {l.NeighbourB, l.NeighbourE, l.NeighbourB1, l.NeighbourB2, l.NeighbourE1, l.NeighbourE2})
                EXPECT_TRUE(!x || live.contains(x));
            for (const QList<TImpost *> *list : {&l.Abutting, &bar->SashBars, &bar->ParentBars})
                for (const TImpost *x : *list)
                    EXPECT_TRUE(live.contains(x)) << "a list names a bar that is gone";
        }
        for (const TPlane *plane : frame.Planes)
            for (const TPlaneVertex &v : plane->Vertices)
                EXPECT_TRUE(IsCornerOfLiveBar(v.Corner, live));
        if (frame.OwnPlane) {
            for (const TPlaneVertex &v : frame.OwnPlane->Vertices)
                EXPECT_TRUE(IsCornerOfLiveBar(v.Corner, live)) << "a sash's opening names a corner that is gone";
        }
        for (const TMainFrame *sash : frame.Sashes)
            self(*sash, self);
    };
    check(root, check);
}

// The wooden bars' property dialogs, each call recorded with its bar.
struct WoodenBarDialogs final : TDesignDialogs {
    QList<const TImpost *> Split, Wooden;
    void EditSplitImpost(QWidget *, TWSepImpost &bar) override { Split.append(&bar); }
    void EditWoodenBar(QWidget *, TWImpost &bar) override { Wooden.append(&bar); }
};

// The command showed the one message of the text with the icon, or none for an empty text.
void ExpectMessage(const vh::ui::ScriptedUi &ui, const QString &text, vh::ui::Icon icon)
{
    if (text.isEmpty()) {
        EXPECT_TRUE(ui.messages().isEmpty());
        return;
    }
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages()[0].text, text);
    EXPECT_EQ(ui.messages()[0].icon(), icon);
}

// A position window with one 1200 × 1000 frame of plain 80 mm profiles at 1 mm per drawing
// unit; the tests add imposts, sashes, valves and the selection.
struct BarMergeTest : testing::Test {
    BarMergeTest()
    {
        // A white profile, known by id and colour to the rebuild of an undo.
        TProfileRecord profile = Profile(101, 80, 10, 'T', 1);
        Profiles.Lookup.CompatRows = {profile};
        Profiles.Lookup.Profiles[101] = profile;
        Profiles.Lookup.Colors[1] = {QStringLiteral("Белый"), 0};
        GlobalDataModules.FurDM = &Hardware;
        Build();
    }
    // A new window with the bare frame, plastic or wooden.
    void Build(bool wooden = false, TDesignDialogs *dialogs = nullptr)
    {
        Window.reset();
        TDesignParams params = PvcParams();
        params.Mat = wooden ? 2 : 1;
        Window = std::make_unique<TForm2>(nullptr, params, dialogs);
        Window->BlockManager->AddFrame(
            wooden ? TWFrame::CreateFromContour(1200, 1000, 1, 0, 0, 1, nullptr, 1, 1, TGlassDescr{}, 1)
                   : TMainFrame::CreateFromContour(1200, 1000, 1, 0, 0, 1, nullptr, 1, 1, TGlassDescr{}, 1));
        FindSides();
    }
    ~BarMergeTest() override
    {
        Window.reset();
        GlobalDataModules.FurDM = nullptr;
        GlobalDataModules.WoodDM = nullptr;
    }
    void FindSides()
    {
        Frame = Window->BlockFrames().first();
        const auto by = [](auto key) { return [key](const TImpost *a, const TImpost *b) { return key(a) < key(b); }; };
        const auto midX = [](const TImpost *bar) { return bar->Mid.X; };
        const auto midY = [](const TImpost *bar) { return bar->Mid.Y; };
        Top = *std::min_element(Frame->Bars.begin(), Frame->Bars.begin() + 4, by(midY));
        Bottom = *std::max_element(Frame->Bars.begin(), Frame->Bars.begin() + 4, by(midY));
        Left = *std::min_element(Frame->Bars.begin(), Frame->Bars.begin() + 4, by(midX));
        Right = *std::max_element(Frame->Bars.begin(), Frame->Bars.begin() + 4, by(midX));
    }
    TImpost *Mullion(TImpost *from, TImpost *to, Extended x, Extended fromY = -1)
    {
        return AddImpostBetween(*Frame, from, to, {x, fromY < 0 ? from->b.Y : fromY}, {x, to->b.Y});
    }
    TImpost *Transom(TImpost *from, TImpost *to, Extended y)
    {
        return AddImpostBetween(*Frame, from, to, {from->b.X, y}, {to->b.X, y});
    }
    // The opening of the frame (or of a sash) that holds the point.
    static TPlane *PlaneAt(const TMainFrame *frame, int x, int y)
    {
        const auto holds = [x, y](const TPlane *plane) { return plane->GetVertexRegion().contains(x, y); };
        const auto found = std::find_if(frame->Planes.begin(), frame->Planes.end(), holds);
        return found == frame->Planes.end() ? nullptr : *found;
    }
    void Select(std::initializer_list<TForm2::TSelectedElement> elements) { Window->Selection = elements; }
    void Tag(TImpost *bar) { Window->PopupMenu1().Tag = bar; }
    // A turn sash in the frame's opening that holds the point.
    TMainFrame *SashAt(int x, int y)
    {
        TPlane *plane = PlaneAt(Frame, x, y);
        Frame->DeselectPlanesExcept(nullptr);
        plane->Selected = 1;
        TMainFrame *sash = Frame->AddSash(TFrameKind::TurnL, TOpeningType::WindowSash, QString(), 0);
        // A wooden frame rebuilds its openings for the sash: the one selected may be gone.
        Frame->DeselectPlanesExcept(nullptr);
        return sash;
    }
    // Runs a command that is to change nothing, answering the message it may show, and checks
    // that message (none for an empty text) and the window left unmodified.
    void RunRefused(void (TForm2::*command)(), const QString &message, vh::ui::Icon icon)
    {
        ClearModified();
        vh::ui::ScriptedUi ui;
        if (!message.isEmpty())
            ui.answer(vh::ui::IdOk);
        (Window.get()->*command)();
        ExpectMessage(ui, message, icon);
        EXPECT_EQ(Window->Modified, 0);
    }
    void ClearModified()
    {
        Frame->Modified = 0;
        Frame->RecalcTimer->stop();
        Window->Modified = 0;
    }
    // The construction was marked modified, with its recalculation started, and so was the window.
    void ExpectModified() const
    {
        EXPECT_EQ(Frame->Modified, 1);
        EXPECT_TRUE(Frame->RecalcTimer->isActive());
        EXPECT_EQ(Window->Modified, 1);
    }
    // The bar of the frame that runs between the two points, either way round.
    TImpost *BarBetween(TGeoPoint p, TGeoPoint q) const
    {
        for (TImpost *bar : Frame->Bars)
            if ((PntDistance(bar->b, p) < PointTolerance && PntDistance(bar->e, q) < PointTolerance) ||
                (PntDistance(bar->b, q) < PointTolerance && PntDistance(bar->e, p) < PointTolerance))
                return bar;
        return nullptr;
    }
    // A mullion at x 600 from the top to the bottom, and a transom at y 400 on either side of it.
    struct TCross {
        TImpost *Mullion, *Left, *Right;
    };
    TCross Cross()
    {
        TImpost *mullion = Mullion(Top, Bottom, 600);
        TCross cross{mullion, Transom(Left, mullion, 400), Transom(mullion, Right, 400)};
        Frame->RebuildPlanes();
        return cross;
    }
    void AddValve(TImpost *bar) { Frame->VentValves.append(std::make_unique<TVentValve>(bar, vh::gdi::TRect{})); }

    DesignMainWindow Main;
    GlobalProfiles Profiles;
    FakeHardwareLookup Hardware;
    FakeWoodLookup Wood;
    std::unique_ptr<TForm2> Window;
    TMainFrame *Frame = nullptr;
    TImpost *Top = nullptr, *Bottom = nullptr, *Left = nullptr, *Right = nullptr;
};

TGlassDescr GlassOf(int32_t provider)
{
    TGlassDescr glass;
    glass.IsSet = 1;
    glass.IdProv = provider;
    return glass;
}

} // namespace

// The commands are reached from the window's context menu, not only by name.
TEST_F(BarMergeTest, TheContextMenuItemRunsTheMerge)
{
    const auto [mullion, left, right] = Cross();
    Select({left, right});
    Frame->HighlightedElement = right;
    QAction *merge = Window->FPopupMenu1->Item(QStringLiteral("N22"));
    ASSERT_TRUE(merge);
    merge->trigger();
    EXPECT_EQ(Frame->Bars.size(), 4 + 3);
    for (const char *name : {"N53", "N54", "N56", "N26", "N21", "N23", "N24", "N25", "N31", "N32"})
        EXPECT_TRUE(Window->FPopupMenu1->Item(QLatin1String(name))) << name;
}

TEST_F(BarMergeTest, TwoTransomsAcrossAMullionBecomeOneThatCutsTheMullion)
{
    const auto [mullion, left, right] = Cross();
    const struct {
        int x, y;
        int32_t provider;
    } openings[] = {{300, 200, 1}, {900, 200, 2}, {300, 700, 3}, {900, 700, 4}};
    for (const auto &o : openings)
        PlaneAt(Frame, o.x, o.y)->SetGlassDescr(GlassOf(o.provider));
    const TGeoPoint outerLeft = left->b, outerRight = right->e, top = mullion->b, bottom = mullion->e;
    Select({left, right});
    Frame->HighlightedElement = right; // the last one picked
    ClearModified();

    Window->N22Click();

    ASSERT_EQ(Frame->Bars.size(), 4 + 3);
    // The later selected bar gives the template and the begin.
    TImpost *merged = BarBetween(outerRight, outerLeft);
    ASSERT_TRUE(merged);
    ExpectAt(merged->b, outerRight.X, outerRight.Y);
    EXPECT_EQ(merged->Links.NeighbourB, Right);
    EXPECT_EQ(merged->Links.NeighbourE, Left);
    const TGeoPoint crossing{600, 400};
    TImpost *upper = BarBetween(top, crossing);
    TImpost *lower = BarBetween(crossing, bottom);
    ASSERT_TRUE(upper && lower);
    EXPECT_EQ(upper, mullion) << "the cut bar keeps its upper piece";
    EXPECT_EQ(upper->Links.NeighbourE, merged);
    EXPECT_EQ(lower->Links.NeighbourB, merged);
    EXPECT_EQ(lower->Links.NeighbourE, Bottom);
    EXPECT_TRUE(merged->Links.Abutting.contains(upper) && merged->Links.Abutting.contains(lower));
    ASSERT_EQ(Frame->Planes.size(), 4);
    for (const auto &o : openings) {
        SCOPED_TRACE(o.provider);
        const TPlane *plane = PlaneAt(Frame, o.x, o.y);
        ASSERT_TRUE(plane && plane->GetGlassDescr());
        EXPECT_EQ(plane->GetGlassDescr()->IdProv, o.provider);
    }
    EXPECT_TRUE(Window->Selection.isEmpty());
    EXPECT_TRUE(std::holds_alternative<std::monostate>(Frame->HighlightedElement));
    ExpectModified();
    ExpectOnlyLiveLinks(*Frame);
}

TEST_F(BarMergeTest, BothHalvesOfAnOpeningTheNewImpostCutsKeepItsGlass)
{
    TImpost *post1 = Mullion(Top, Bottom, 400);
    TImpost *post2 = Mullion(Top, Bottom, 800);
    TImpost *left = Transom(Left, post1, 400);
    TImpost *right = Transom(post2, Right, 400);
    Frame->RebuildPlanes();
    PlaneAt(Frame, 600, 500)->SetGlassDescr(GlassOf(5));
    Select({left, right});

    Window->N22Click();

    for (const int y : {200, 700}) {
        SCOPED_TRACE(y);
        const TPlane *half = PlaneAt(Frame, 600, y);
        ASSERT_TRUE(half && half->GetGlassDescr());
        EXPECT_EQ(half->GetGlassDescr()->IdProv, 5);
    }
}

TEST_F(BarMergeTest, ABarWhoseEndTheNewImpostMeetsStaysWhole)
{
    // A post from the left transom down to the bottom, its top on the transoms' line or a
    // little above it: the new impost meets it at its end and takes it over, while it cuts the
    // mullion it crosses.
    const struct {
        const char *name;
        Extended above;
    } cases[] = {{"on the line", 0}, {"within reach", 0.00005}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Build();
        const auto [mullion, left, right] = Cross();
        TImpost *post = Mullion(left, Bottom, 300, 400 - c.above);
        Frame->RebuildPlanes();
        Select({left, right});

        Window->N22Click();

        TImpost *merged = Frame->Bars.last();
        ASSERT_TRUE(Frame->Bars.contains(post));
        EXPECT_EQ(Frame->Bars.size(), 4 + 2 + 1 + 1) << "only the mullion is cut";
        EXPECT_NEAR(double(post->b.Y), 400, 1e-4);
        ExpectAt(post->e, 300, Bottom->b.Y);
        EXPECT_EQ(post->Links.NeighbourB, merged) << "the post rested on a merged bar";
        EXPECT_EQ(post->Links.NeighbourE, Bottom);
        EXPECT_TRUE(merged->Links.Abutting.contains(post));
        ExpectOnlyLiveLinks(*Frame);
    }
}

TEST_F(BarMergeTest, TheFirstOfTheFarthestEndPairsDecides)
{
    // With two transoms the later selected one is the template: the new impost begins at its far
    // end. Two transoms lying on one another the other way round have two farthest pairs, the
    // begin of the later with the begin of the earlier, found first, and the ends of both.
    const struct {
        const char *name;
        bool overlapping;
        bool leftFirst;
        bool beginsRight; // the new impost
    } cases[] = {
        {"left then right", false, true, true},
        {"right then left", false, false, false},
        {"on one another, left to right first", true, true, true},
        {"on one another, right to left first", true, false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Build();
        TImpost *mullion = c.overlapping ? nullptr : Mullion(Top, Bottom, 600);
        TImpost *left = c.overlapping ? Transom(Left, Right, 400) : Transom(Left, mullion, 400);
        TImpost *right = c.overlapping ? Transom(Right, Left, 400) : Transom(mullion, Right, 400);
        Frame->RebuildPlanes();
        if (c.leftFirst)
            Select({left, right});
        else
            Select({right, left});

        Window->N22Click();

        TImpost *merged = Frame->Bars.last();
        ASSERT_FALSE(Frame->Bars.contains(left) || Frame->Bars.contains(right));
        TImpost *first = c.beginsRight ? Right : Left;
        TImpost *last = c.beginsRight ? Left : Right;
        ExpectAt(merged->b, first->b.X, 400);
        ExpectAt(merged->e, last->b.X, 400);
        EXPECT_EQ(merged->Links.NeighbourB, first);
        EXPECT_EQ(merged->Links.NeighbourE, last);
        ExpectOnlyLiveLinks(*Frame);
    }
}

TEST_F(BarMergeTest, AMergeIsRefusedWhenTheConstructionHasAValveOrTheSelectionIsNoSetOfBars)
{
    const auto [mullion, left, right] = Cross();
    const struct {
        const char *name;
        bool valve;
        QList<TForm2::TSelectedElement> selection;
    } cases[] = {
        {"a valve on the bottom", true, {left, right}},
        {"one bar", false, {left}},
        {"an opening besides", false, {left, right, PlaneAt(Frame, 300, 200)}},
        {"an opening first", false, {PlaneAt(Frame, 300, 200), left, right}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Frame->VentValves.clear();
        if (c.valve)
            AddValve(Bottom);
        Window->Selection = c.selection;

        RunRefused(&TForm2::N22Click, c.valve ? MergeValveText : QString(), vh::ui::Icon::Information);

        EXPECT_EQ(Frame->Bars.size(), 4 + 3);
        EXPECT_EQ(Window->Selection, c.selection);
    }
}

TEST_F(BarMergeTest, AMergeOfBarsOfTwoConstructionsIsRefused)
{
    Window->BlockManager->AddFrame(
        TMainFrame::CreateFromContour(1200, 1000, 1, 2000, 0, 1, nullptr, 1, 1, TGlassDescr{}, 1));
    TMainFrame *other = Window->BlockFrames().last();
    ASSERT_NE(other, Frame);
    TImpost *left = Transom(Left, Right, 400);
    Select({left, other->Bars[0]});

    Window->N22Click();

    EXPECT_TRUE(Frame->Bars.contains(left));
    EXPECT_EQ(Window->Selection.size(), 2);
}

TEST_F(BarMergeTest, ASashInAMergedOpeningIsFittedToTheNewOpening)
{
    // Two transoms either side of a tall middle opening that holds a sash: the new impost cuts
    // both posts and the sash goes into the upper half of the middle.
    TImpost *post1 = Mullion(Top, Bottom, 400);
    TImpost *post2 = Mullion(Top, Bottom, 800);
    TImpost *left = Transom(Left, post1, 400);
    TImpost *right = Transom(post2, Right, 400);
    Frame->RebuildPlanes();
    TMainFrame *sash = SashAt(600, 500);
    ASSERT_TRUE(sash);
    const auto lowest = [](const TMainFrame *f) {
        Extended y = -1e9;
        for (const TImpost *bar : f->Bars)
            y = std::max({y, bar->b.Y, bar->e.Y});
        return y;
    };
    ASSERT_GT(double(lowest(sash)), 800);
    Select({left, right});

    Window->N22Click();

    ASSERT_EQ(Frame->Bars.size(), 4 + 2 * 2 + 1);
    const TPlane *upperMiddle = PlaneAt(Frame, 600, 200);
    ASSERT_TRUE(upperMiddle && sash->OwnPlane);
    EXPECT_TRUE(TPlane::SameVertexSet(*sash->OwnPlane, *upperMiddle));
    EXPECT_LT(double(lowest(sash)), 400);
    ExpectOnlyLiveLinks(*Frame);
}

TEST_F(BarMergeTest, SplittingCutsAFrameSideAtItsMiddleAndIsUndone)
{
    const TGeoPoint from = Bottom->b, to = Bottom->e;
    Tag(Bottom);
    ClearModified();

    Window->N53Click();

    ASSERT_EQ(Frame->Bars.size(), 5);
    const TGeoPoint middle = PntMidpoint(from, to);
    TImpost *piece = Frame->Bars[Frame->Bars.indexOf(Bottom) + 1];
    ExpectAt(Bottom->e, middle.X, middle.Y);
    ExpectAt(piece->b, middle.X, middle.Y);
    ExpectAt(piece->e, to.X, to.Y);
    TImpost *end = piece->Links.NeighbourE;
    ASSERT_TRUE(end);
    EXPECT_EQ(Bottom->Links.NeighbourE, piece);
    EXPECT_EQ(piece->Links.NeighbourB, Bottom);
    EXPECT_TRUE(end->Links.NeighbourB == piece || end->Links.NeighbourE == piece);
    EXPECT_TRUE(end->Links.Abutting.contains(piece) && !end->Links.Abutting.contains(Bottom));
    EXPECT_TRUE(piece->Links.Abutting.contains(Bottom) && Bottom->Links.Abutting.contains(piece));
    EXPECT_FALSE(Bottom->Links.Abutting.contains(end));
    EXPECT_FALSE(piece->Links.Abutting.contains(Bottom->Links.NeighbourB));
    EXPECT_EQ(Frame->Planes.size(), 1);
    ExpectModified();
    ExpectOnlyLiveLinks(*Frame);
    ASSERT_EQ(Window->UndoStack->Entries.size(), 1u);

    Window->Undo();

    ASSERT_EQ(Window->BlockFrames().size(), 1);
    const TMainFrame *restored = Window->BlockFrames().first();
    ASSERT_EQ(restored->Bars.size(), 4);
    EXPECT_TRUE(std::any_of(restored->Bars.begin(), restored->Bars.end(), [&](const TImpost *bar) {
        return PntDistance(bar->b, from) < PointTolerance && PntDistance(bar->e, to) < PointTolerance;
    }));
}

// A wooden side splits into two wooden pieces that meet with a pin on the old piece and a lug on
// the new one; wooden imposts merge into a wooden impost with no question about a vent valve.
TEST_F(BarMergeTest, WoodenSidesSplitIntoPinAndLugAndWoodenImpostsMergeDespiteAValve)
{
    GlobalDataModules.WoodDM = &Wood;
    Build(true);
    ASSERT_NE(AsWoodenFrame(Frame), nullptr);
    const uint8_t endKind = Bottom->Ends.JointE.Flags;
    Tag(Bottom);
    Window->N53Click();
    ASSERT_EQ(Frame->Bars.size(), 5);
    TImpost *piece = Frame->Bars[Frame->Bars.indexOf(Bottom) + 1];
    ASSERT_NE(AsWooden(piece), nullptr);
    EXPECT_EQ(Bottom->Ends.JointE.Flags, WoodJoint::Pin);
    EXPECT_EQ(piece->Ends.JointB.Flags, WoodJoint::Lug);
    EXPECT_EQ(piece->Ends.JointE.Flags, endKind);

    Build(true);
    const auto [mullion, left, right] = Cross();
    ASSERT_NE(AsWooden(left), nullptr);
    AddValve(Bottom);
    Select({left, right});
    vh::ui::ScriptedUi ui; // no question expected
    Window->N22Click();
    EXPECT_TRUE(ui.messages().isEmpty());
    ASSERT_EQ(Frame->Bars.size(), 4 + 3);
    for (const TImpost *bar : Frame->Bars)
        EXPECT_NE(AsWooden(bar), nullptr);
}

TEST_F(BarMergeTest, SplittingAnythingButAFreeFrameSideDoesNothing)
{
    TImpost *mullion = Mullion(Top, Bottom, 600);
    Frame->RebuildPlanes();
    TMainFrame *sash = SashAt(900, 500);
    ASSERT_TRUE(sash);
    const struct {
        const char *name;
        TImpost *bar;
        bool valve;
    } cases[] = {
        {"an impost", mullion, false},
        {"a sash side", sash->Bars[0], false},
        {"a side with an impost on it", Top, false},
        {"a side with a valve", Left, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Frame->VentValves.clear();
        if (c.valve)
            AddValve(c.bar);
        Tag(c.bar);

        RunRefused(&TForm2::N53Click, c.valve ? SplitValveText : QString(), vh::ui::Icon::Information);

        EXPECT_EQ(Frame->Bars.size(), 5);
        EXPECT_EQ(sash->Bars.size(), 4);
        EXPECT_TRUE(Window->UndoStack->Entries.empty());
    }
}

TEST_F(BarMergeTest, JoiningASplitSideGivesTheSideBack)
{
    // Either order of selection: the piece that the other runs on to stays.
    for (const bool pieceFirst : {false, true}) {
        SCOPED_TRACE(pieceFirst);
        Build();
        const TGeoPoint from = Bottom->b, to = Bottom->e;
        const TEndJoint endJoint{7, 3};
        Tag(Bottom);
        Window->N53Click();
        TImpost *piece = Frame->Bars[Frame->Bars.indexOf(Bottom) + 1];
        piece->Ends.JointE = endJoint;
        TImpost *end = piece->Links.NeighbourE;
        if (pieceFirst)
            Select({piece, Bottom, Top});
        else
            Select({Bottom, piece, Top});
        ClearModified();

        Window->N54Click();

        ASSERT_EQ(Frame->Bars.size(), 4);
        ASSERT_TRUE(Frame->Bars.contains(Bottom));
        ExpectAt(Bottom->b, from.X, from.Y);
        ExpectAt(Bottom->e, to.X, to.Y);
        EXPECT_EQ(Bottom->Links.NeighbourE, end);
        EXPECT_TRUE(end->Links.NeighbourB == Bottom || end->Links.NeighbourE == Bottom);
        EXPECT_TRUE(end->Links.Abutting.contains(Bottom) && Bottom->Links.Abutting.contains(end));
        EXPECT_EQ(Bottom->Ends.JointE.ConnectorId, endJoint.ConnectorId);
        EXPECT_EQ(Bottom->Links.Abutting.size(), 2);
        EXPECT_EQ(Frame->Planes.size(), 1);
        EXPECT_EQ(Window->Selection.size(), 2) << "only the side that went leaves the selection";
        ExpectModified();
        ExpectOnlyLiveLinks(*Frame);
    }
}

TEST_F(BarMergeTest, JoiningIsRefusedForSidesWithInnerBarsOrNoPairOfNeighbouringSides)
{
    TImpost *mullion = Mullion(Top, Bottom, 600);
    Frame->RebuildPlanes();
    const struct {
        const char *name;
        QList<TForm2::TSelectedElement> selection;
        bool message;
    } cases[] = {
        {"a side with an impost on it", {Top, Right}, true},
        {"two sides apart", {Left, Right}, false},
        {"one side", {Left}, false},
        {"a side and an impost", {Left, mullion}, false},
        {"a side and an opening", {Left, PlaneAt(Frame, 300, 500)}, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Window->Selection = c.selection;

        RunRefused(&TForm2::N54Click, c.message ? InnerBarsText : QString(), vh::ui::Icon::None);

        EXPECT_EQ(Frame->Bars.size(), 5);
    }
}

// "Разделить по импосту" puts a split impost in the wooden mullion's place, with the transoms
// ending on it and the sash resting on it; "Убрать разделение" puts a wooden bar back the same
// way. Neither touches a transom that ends on another impost.
TEST_F(BarMergeTest, AWoodenMullionIsSplitAndJoinedInItsPlace)
{
    GlobalDataModules.WoodDM = &Wood;
    Build(true);
    const auto [mullion, left, right] = Cross();
    TMainFrame *sash = SashAt(900, 700);
    ASSERT_TRUE(sash);
    const qsizetype place = Frame->Bars.indexOf(mullion);
    const qsizetype planes = Frame->Planes.size();
    const auto restsOn = [sash](const TImpost *bar) {
        return std::any_of(sash->Bars.begin(), sash->Bars.end(),
                           [bar](const TImpost *s) { return s->ParentBars.contains(bar); });
    };
    ASSERT_TRUE(restsOn(mullion));

    Tag(left);
    RunRefused(&TForm2::N2Click, QString(), vh::ui::Icon::None);
    Tag(mullion);
    Select({mullion});
    ClearModified();
    Window->N2Click();
    TImpost *split = Frame->Bars[place];
    ASSERT_NE(AsSplit(split), nullptr);
    ExpectModified();
    EXPECT_TRUE(Window->Selection.isEmpty());
    EXPECT_EQ(std::get<TImpost *>(Window->PopupMenu1().Tag), split);
    EXPECT_EQ(Frame->Planes.size(), planes);
    EXPECT_EQ(left->Links.NeighbourE, split);
    EXPECT_EQ(right->Links.NeighbourB, split);
    EXPECT_TRUE(restsOn(split));
    ExpectOnlyLiveLinks(*Frame);

    ClearModified();
    Window->N70Click();
    TImpost *joined = Frame->Bars[place];
    EXPECT_EQ(AsSplit(joined), nullptr);
    ASSERT_NE(AsWooden(joined), nullptr);
    ExpectModified();
    EXPECT_EQ(left->Links.NeighbourE, joined);
    EXPECT_TRUE(restsOn(joined));
    ExpectOnlyLiveLinks(*Frame);
}

// "Разделить по импосту" opens the split impost's properties on the new bar; "Свойства" opens them
// for a split impost and the wooden bar's form for another wooden bar; "Убрать разделение" opens
// nothing. The element menu offers "Свойства" on a split impost.
TEST_F(BarMergeTest, PropertiesOfWoodenBarsAndSplitImposts)
{
    GlobalDataModules.WoodDM = &Wood;
    WoodenBarDialogs dialogs;
    Build(true, &dialogs);
    const auto [mullion, left, right] = Cross();
    const qsizetype place = Frame->Bars.indexOf(mullion);
    Tag(mullion);
    Window->N2Click();
    TImpost *split = Frame->Bars[place];
    ASSERT_NE(AsSplit(split), nullptr);
    EXPECT_EQ(dialogs.Split, QList<const TImpost *>{split});
    EXPECT_TRUE(dialogs.Wooden.isEmpty());

    Window->PopupMenu1().Tag = std::monostate{};
    Window->PopupMenu1().Item(QStringLiteral("N66"))->setVisible(false);
    EXPECT_TRUE(split->AdjustElementMenu(Window->PopupMenu1(), 0, 0));
    EXPECT_TRUE(Window->PopupMenu1().Item(QStringLiteral("N66"))->isVisible());
    EXPECT_EQ(std::get<TImpost *>(Window->PopupMenu1().Tag), split);
    Window->N66Click();
    EXPECT_EQ(dialogs.Split.size(), 2);

    Tag(left);
    Window->N66Click();
    EXPECT_EQ(dialogs.Wooden, QList<const TImpost *>{left});

    Tag(split);
    Window->N70Click();
    EXPECT_EQ(dialogs.Split.size(), 2);
    EXPECT_EQ(dialogs.Wooden.size(), 1);
    EXPECT_EQ(AsSplit(Frame->Bars[place]), nullptr);
    Window.reset(); // before the dialogs it was given
}
