/*
 * Drives the alignment commands of TForm2 on a built construction and measures where the bars end
 * up. The fixture makes a window with one rectangular frame; a test adds imposts, rebuilds the
 * openings, fills the selection and calls the click handler directly. N23 aligns by axis, N24,
 * N25, N31 and N32 by the left, right, top and bottom edge, and N26 evens out the light of the
 * selected openings. Results are read from axes, outline points, corner boxes and Modified. A
 * refusal shows a message box, whose scripted answer must be queued before the command runs.
 */
#include "designer/geometry/Lines.h"
#include "designer/model/edit/BarAlignment.h"
#include "designer/model/bar/Impost.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/opening/Plane.h"
#include "designer/model/tests/ModelTestSupport.h"
#include "designer/model/tests/ReferenceConstruction.h"
#include "designer/ui/design/Form2.h"
#include "designer/ui/design/block/BlockManager.h"
#include "designer/ui/design/tests/DesignTestSupport.h"
#include "platform/ui/testing/ScriptedUi.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Compared with the shown message letter for letter, so a change of wording in the window has to
// be repeated here.
const QString RefusalText = QStringLiteral("Выбранные области не могут быть выравненны по свету!");
constexpr double Near = 1e-6;

// Starts inside out, so the first point added sets the four borders. A box that got no points
// keeps Left above Right, and the strict comparisons in PlaneAt then match nothing.
struct Box {
    Extended Left = 1e9, Top = 1e9, Right = -1e9, Bottom = -1e9;
    Extended Width() const { return Right - Left; }
    Extended Height() const { return Bottom - Top; }
};

// Spans the corner points alone: where a side between two corners is an arc, its bulge lies
// outside the box.
Box CornerBox(const TPlane *plane)
{
    Box box;
    for (const TPlaneVertex &v : plane->Vertices) {
        box.Left = std::min(box.Left, v.Corner->X);
        box.Right = std::max(box.Right, v.Corner->X);
        box.Top = std::min(box.Top, v.Corner->Y);
        box.Bottom = std::max(box.Bottom, v.Corner->Y);
    }
    return box;
}

// Takes the smallest of the four outline points, so the result does not depend on which way the
// bar runs or on how its ends are cut. The three functions below do the same for their sides.
Extended LeftEdge(const TImpost *bar)
{
    return std::min({bar->b1.X, bar->b2.X, bar->e1.X, bar->e2.X});
}

Extended RightEdge(const TImpost *bar)
{
    return std::max({bar->b1.X, bar->b2.X, bar->e1.X, bar->e2.X});
}

Extended TopEdge(const TImpost *bar)
{
    return std::min({bar->b1.Y, bar->b2.Y, bar->e1.Y, bar->e2.Y});
}

Extended BottomEdge(const TImpost *bar)
{
    return std::max({bar->b1.Y, bar->b2.Y, bar->e1.Y, bar->e2.Y});
}

// A position window with one rectangular frame of plain profiles (overall width 60 + 2·W2 and
// W2 as given, so the inner width is 60) at 1 mm per drawing unit; the tests add imposts,
// sashes and the selection.
struct AlignTest : testing::Test {
    // May be called repeatedly in one test: the new window replaces the old one, and bars or
    // openings fetched before the call must not be used afterwards. With W2 = 10 the profile is 80
    // wide and 60 remain between the two margins.
    void Build(double w2, double width = 1200, double height = 1000)
    {
        Lookup.CompatRows = {Profile(101, 60 + 2 * w2, w2, 'T')};
        GlobalDataModules.OVBase = &Lookup;
        GlobalDataModules.FurDM = &Hardware;
        TDesignParams params;
        params.Mat = 1;
        Window = std::make_unique<TForm2>(nullptr, params);
        auto frame = TMainFrame::CreateFromContour(width, height, 1, 0, 0, 1, nullptr, 1, 0, TGlassDescr{}, 1);
        // The plain pointer is taken before the frame is moved into the block manager; from then
        // on the fixture merely borrows it.
        Frame = frame.get();
        Window->BlockManager->AddFrame(std::move(frame));
        const FrameSides sides = SidesOf(*Frame);
        Top = sides.Top;
        Bottom = sides.Bottom;
        Left = sides.Left;
        Right = sides.Right;
    }
    ~AlignTest() override
    {
        // The window goes while the global pointers still lead to the lookups. They are cleared
        // next, because the lookups are members and die with the fixture.
        Window.reset();
        GlobalDataModules.OVBase = nullptr;
        GlobalDataModules.FurDM = nullptr;
    }
    // Runs from the axis of one horizontal bar to the axis of another at constant x. The height is
    // read from the begin point of each, so both have to be level. The openings are not rebuilt
    // here; the caller does that once its bars are in place.
    TImpost *Mullion(TImpost *from, TImpost *to, Extended x)
    {
        return AddImpostBetween(*Frame, from, to, {x, from->b.Y}, {x, to->b.Y});
    }
    // The same for a level bar between two upright ones, whose x is read from their begin points.
    TImpost *Transom(TImpost *from, TImpost *to, Extended y)
    {
        return AddImpostBetween(*Frame, from, to, {from->b.X, y}, {to->b.X, y});
    }
    struct Staggered {
        TImpost *Transom, *Upper, *Lower;
    };
    // Build(10) with a transom at y = 500, a mullion above it at x = 400 and one below at 430.
    Staggered BuildStaggered()
    {
        Build(10);
        TImpost *transom = Transom(Left, Right, 500);
        TImpost *upper = Mullion(Top, transom, 400);
        TImpost *lower = Mullion(transom, Bottom, 430);
        // One rebuild after the last bar is enough, and it has to come before an opening is looked
        // up.
        Frame->RebuildPlanes();
        return {transom, upper, lower};
    }
    // The opening of the frame (or of a sash) that holds the point.
    TPlane *PlaneAt(TMainFrame *frame, Extended x, Extended y) const
    {
        // Tests the corner box, not the true outline, and the first match wins. A point on a
        // border belongs to no opening, and a point on a bar gives null.
        for (TPlane *plane : frame->Planes) {
            const Box box = CornerBox(plane);
            if (box.Left < x && x < box.Right && box.Top < y && y < box.Bottom)
                return plane;
        }
        return nullptr;
    }
    // Keeps the order given. For the alignment commands the first element is the reference and the
    // others move to it.
    void Select(std::initializer_list<TForm2::TSelectedElement> elements)
    {
        Window->Selection.clear();
        for (const TForm2::TSelectedElement &element : elements)
            Window->Selection.append(element);
    }

    DesignMainWindow Main;
    FakeProfileLookup Lookup;
    FakeHardwareLookup Hardware;
    std::unique_ptr<TForm2> Window;
    // Borrowed from the window and renewed by Build.
    TMainFrame *Frame = nullptr;
    TImpost *Top = nullptr, *Bottom = nullptr, *Left = nullptr, *Right = nullptr;
};

} // namespace

// The lower mullion starts 30 to the right of the upper one and has to come to x = 400 at both
// ends, so it stays upright. With half the inner width being 30, its left edge is then at 370.
TEST_F(AlignTest, OnTheAxisTheFurtherImpostTakesTheFirstOnesAxisLine)
{
    const auto [transom, upper, lower] = BuildStaggered();
    Select({upper, lower});

    Window->N23Click();

    EXPECT_NEAR(double(lower->b.X), 400, Near);
    EXPECT_NEAR(double(lower->e.X), 400, Near);
    // Its ends still lie on the transom's and the bottom bar's axes.
    EXPECT_NEAR(double(lower->b.Y), double(transom->b.Y), Near);
    EXPECT_NEAR(double(lower->e.Y), double(Bottom->b.Y), Near);
    EXPECT_NEAR(double(upper->b.X), 400, Near);
    EXPECT_NEAR(double(LeftEdge(lower)), 400 - 30, Near);
    EXPECT_EQ(Window->Modified, 1);
}

// For "left" the reference edge is at 400 - 30 = 370 and the target 20 further out, at 350. A bar
// that started at 560 thus ends with its axis at 380, and so does one that started at 250: the
// target does not depend on the side it comes from.
TEST_F(AlignTest, OnASideTheFurtherEdgeEndsW2BeyondTheReferenceEdgeFromEitherSide)
{
    // The outline edges lie half the inner width, 30, from the axis; the reference's W2 is 20.
    struct Case {
        const char *name;
        void (TForm2::*command)();
        bool vertical;
        Extended start;    // the further bar's axis
        Extended expected; // its edge on the side of the command
    } cases[] = {
        {"left, started right", &TForm2::N24Click, true, 560, 400 - 30 - 20},
        {"left, started left", &TForm2::N24Click, true, 250, 400 - 30 - 20},
        {"left, already in place", &TForm2::N24Click, true, 380, 400 - 30 - 20},
        {"right, started left", &TForm2::N25Click, true, 250, 400 + 30 + 20},
        {"right, started right", &TForm2::N25Click, true, 560, 400 + 30 + 20},
        {"top, started below", &TForm2::N31Click, false, 660, 500 - 30 - 20},
        {"bottom, started above", &TForm2::N32Click, false, 330, 500 + 30 + 20},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh construction per case, since the command of the case before has moved its bars.
        Build(20, 1200, 1200);
        TImpost *reference, *further;
        if (c.vertical) {
            // The crossing bar splits the frame, so that reference and further bar lie in
            // different halves and can pass each other's position without meeting.
            TImpost *transom = Transom(Left, Right, 600);
            reference = Mullion(Top, transom, 400);
            further = Mullion(transom, Bottom, c.start);
        } else {
            TImpost *mullion = Mullion(Top, Bottom, 600);
            reference = Transom(Left, mullion, 500);
            further = Transom(mullion, Right, c.start);
        }
        Frame->RebuildPlanes();
        // Copied by value: the bars themselves may be changed by the command.
        const TGeoPoint refB = reference->b;
        const TGeoPoint oldB = further->b;
        Select({reference, further});

        (Window.get()->*c.command)();

        // The edge measured has to be the one on the side of the command; it is picked by
        // comparing the member function pointers.
        const Extended edge = c.command == &TForm2::N24Click   ? LeftEdge(further)
                              : c.command == &TForm2::N25Click ? RightEdge(further)
                              : c.command == &TForm2::N31Click ? TopEdge(further)
                                                               : BottomEdge(further);
        EXPECT_NEAR(double(edge), double(c.expected), Near);
        EXPECT_NEAR(double(reference->b.X), double(refB.X), Near);
        EXPECT_NEAR(double(reference->b.Y), double(refB.Y), Near);
        if (c.start == 380) {
            // A bar starting at 380 already has its left edge at 350. It is compared exactly,
            // because a zero shift must not leave even a rounding trace.
            EXPECT_EQ(further->b.X, oldB.X);
        }
        EXPECT_EQ(Window->Modified, 1);
    }
}

TEST_F(AlignTest, AFrameSideNeverMovesButServesAsTheReference)
{
    Build(10);
    TImpost *mullion = Mullion(Top, Bottom, 500);
    Frame->RebuildPlanes();
    const TGeoPoint leftB = Left->b, leftE = Left->e;

    // Here the frame side is the further bar, the one a command would normally move, while the
    // mullion as the reference keeps its 500.
    Select({mullion, Left});
    Window->N23Click();
    Window->N24Click();
    EXPECT_EQ(Left->b.X, leftB.X);
    EXPECT_EQ(Left->e.X, leftE.X);
    EXPECT_NEAR(double(mullion->b.X), 500, Near);

    // As the reference its edge on the side of the command, moved out by its W2 of 10, is the
    // line the further bars go to; it stays itself.
    const std::optional<TGeoLine> line = BarSideLine(*Left, {1, 0}, Left->W2);
    ASSERT_TRUE(line);
    // A value of 0 means that the point lies on the line. The point is 10, the W2 of Build(10), to
    // the right of the side's right edge.
    EXPECT_NEAR(double(LineValueAt({RightEdge(Left) + 10, 500}, *line)), 0, Near);
    Select({Left, mullion});
    Window->N25Click();
    EXPECT_EQ(Left->b.X, leftB.X);
    EXPECT_EQ(Left->e.X, leftE.X);
    EXPECT_EQ(Window->Modified, 1);
}

TEST_F(AlignTest, OnTheAxisInTheDecorLayoutRebuildsNoOpenings)
{
    const auto [transom, upper, lower] = BuildStaggered();
    // Openings are compared by address: DecorPlane points at one of them, and a rebuild that
    // replaced them would leave it pointing at nothing.
    const std::vector<TPlane *> before(Frame->Planes.begin(), Frame->Planes.end());
    Window->EditMode = TEditMode::DecorLayout;
    Window->DecorPlane = before.front();
    Select({upper, lower});

    Window->N23Click();

    EXPECT_NEAR(double(lower->b.X), 400, Near);
    EXPECT_EQ(std::vector<TPlane *>(Frame->Planes.begin(), Frame->Planes.end()), before);
    EXPECT_EQ(Window->DecorPlane, before.front());
}

TEST_F(AlignTest, OnTheAxisInTheDecorLayoutLaysTheDecorLinesOutAgain)
{
    const auto [transom, upper, lower] = BuildStaggered();
    // The decor layout of an opening as its editing leaves it, with the two mullions as the
    // bars its lines run to.
    TPlane *plane = Frame->Planes.first();
    plane->DecorBars.emplace(QList<TImpost *>{upper, lower});
    plane->DecorLines.emplace();
    // Lays the lines out once with the lower mullion still at 430, which gives the summary below a
    // state to differ from.
    ASSERT_TRUE(plane->DecorSizeLines());
    Window->EditMode = TEditMode::DecorLayout;
    Window->DecorPlane = plane;
    const QString before = plane->DecorStateSummary();
    Select({upper, lower});

    Window->N23Click();

    EXPECT_NEAR(double(lower->b.X), 400, Near);
    ASSERT_EQ(Window->DecorPlane, plane);
    const QString after = plane->DecorStateSummary();
    // The bar moved by 30, so an unchanged summary would mean that the lines were left at its old
    // place.
    EXPECT_NE(after.toStdString(), before.toStdString());
    // The lines are those of the bars where they are now.
    plane->DecorSizeLines();
    // Laying the lines out once more must change nothing, which shows that the command used the
    // new bar positions and not some passing state.
    EXPECT_EQ(plane->DecorStateSummary().toStdString(), after.toStdString());
}

// One bar has nothing to align to it, and an opening in first place gives no reference even when
// two bars follow. Both selections can share one construction because neither may change it.
TEST_F(AlignTest, TooSmallASelectionOrOneNotStartingWithABarDoesNothing)
{
    const auto [transom, upper, lower] = BuildStaggered();
    TPlane *plane = Frame->Planes[0];
    for (const auto &selection : {QList<TForm2::TSelectedElement>{upper},
                                  QList<TForm2::TSelectedElement>{plane, upper, lower}}) {
        Window->Selection = selection;
        Window->N23Click();
        Window->N24Click();
        EXPECT_NEAR(double(lower->b.X), 430, Near);
        EXPECT_EQ(Window->Modified, 0);
    }
}

// ---- Equal light widths.

TEST_F(AlignTest, TwoOpeningsBesideAMullionGetEqualLightWhateverItsW2)
{
    // The inner span is fixed at 1060 while W2 varies, so the expected widths are the same in the
    // three runs: (1060 - 60) / 2 = 500.
    for (const double w2 : {0.0, 10.0, 20.0}) {
        SCOPED_TRACE(w2);
        // The frame's inner span is 1060: openings of 400 and 600 beside the mullion.
        Build(w2);
        // The first Build serves to measure how wide a frame bar is drawn for this W2. The second
        // makes the frame wider by two such bars, which leaves exactly 1060 between them. Only the
        // number is carried over; the bars are new.
        const Extended frameBar = RightEdge(Left) - LeftEdge(Left);
        Build(w2, double(1060 + 2 * frameBar), 1000);
        ASSERT_NEAR(double(LeftEdge(Right) - RightEdge(Left)), 1060, Near);
        // The axis is half a bar, 30, beyond the left light of 400. The right light is then 1060 -
        // 400 - 60 = 600.
        TImpost *mullion = Mullion(Top, Bottom, RightEdge(Left) + 400 + 30);
        Frame->RebuildPlanes();
        TPlane *left = PlaneAt(Frame, RightEdge(Left) + 10, 500);
        TPlane *right = PlaneAt(Frame, LeftEdge(Right) - 10, 500);
        ASSERT_TRUE(left && right);
        ASSERT_NEAR(double(CornerBox(left).Width()), 400, Near);
        ASSERT_NEAR(double(CornerBox(right).Width()), 600, Near);
        const Extended outerLeft = CornerBox(left).Left, outerRight = CornerBox(right).Right;
        Select({left, right});

        Window->N26Click();

        // Looked up afresh, as the command may have rebuilt the openings. The probe points lie 10
        // inside the frame bars and so hit the same two openings before and after the move.
        left = PlaneAt(Frame, RightEdge(Left) + 10, 500);
        right = PlaneAt(Frame, LeftEdge(Right) - 10, 500);
        ASSERT_TRUE(left && right);
        EXPECT_NEAR(double(CornerBox(left).Width()), 500, Near);
        EXPECT_NEAR(double(CornerBox(right).Width()), 500, Near);
        // The outer borders stay where they were: the light is evened out by moving the mullion,
        // not the frame.
        EXPECT_NEAR(double(CornerBox(left).Left), double(outerLeft), Near);
        EXPECT_NEAR(double(CornerBox(right).Right), double(outerRight), Near);
        EXPECT_NEAR(double(mullion->b.X), double(mullion->e.X), Near);
        EXPECT_EQ(Window->Modified, 1);
    }
}

TEST_F(AlignTest, StackedOpeningsArePlacedFromTheSmallestY)
{
    Build(10);
    TImpost *upper = Transom(Left, Right, 300);
    TImpost *lower = Transom(Left, Right, 450);
    Frame->RebuildPlanes();
    TPlane *top = PlaneAt(Frame, 600, 200);
    TPlane *middle = PlaneAt(Frame, 600, 400);
    TPlane *bottom = PlaneAt(Frame, 600, 800);
    ASSERT_TRUE(top && middle && bottom);
    const Extended from = CornerBox(top).Top, to = CornerBox(bottom).Bottom;
    // Clicked out of order: the transoms are still placed from the top.
    Select({bottom, top, middle});

    Window->N26Click();

    // The two transoms take 60 each from the span, and the rest is shared by three lights. For a
    // span of 870 a light is (870 - 120) / 3 = 250, and the axes lie 280 and 590 below the upper
    // border.
    const Extended light = (to - from - 2 * 60) / 3;
    EXPECT_NEAR(double(upper->b.Y), double(from + light + 30), Near);
    EXPECT_NEAR(double(lower->b.Y), double(from + 2 * light + 60 + 30), Near);
    EXPECT_NEAR(double(upper->b.Y), double(upper->e.Y), Near);
}

TEST_F(AlignTest, ALightBesideASashIsMeasuredToTheSashSidesEdge)
{
    Build(10);
    TImpost *mullion = Mullion(Top, Bottom, 450);
    Frame->RebuildPlanes();
    TPlane *sashPlane = PlaneAt(Frame, 800, 500);
    ASSERT_TRUE(sashPlane);
    Frame->DeselectPlanesExcept(nullptr);
    // The sash is put into the opening marked as selected, so the other marks are cleared first
    // and this one is taken back afterwards.
    sashPlane->Selected = 1;
    TMainFrame *sash = Frame->AddSash(TFrameKind::TurnL, TOpeningType::WindowSash, QString(), 0);
    ASSERT_TRUE(sash && !sash->Planes.isEmpty());
    sashPlane->Selected = 0;
    QList<TImpost *> sides;
    // Exactly one sash side runs along the mullion. The expected light is measured from that side
    // and not from the mullion.
    Frame->CollectSashSideBars(mullion, sides);
    ASSERT_EQ(sides.size(), 1);
    // The right-hand element is the opening inside the sash, which belongs to the sash's own list
    // and not to the frame's.
    Select({PlaneAt(Frame, 200, 500), sash->Planes[0]});

    Window->N26Click();

    TPlane *left = PlaneAt(Frame, 200, 500);
    ASSERT_TRUE(left);
    const TImpost *side = sides.front();
    const Extended sideEdge = std::max(side->b1.X, side->e2.X);
    const Box inSash = CornerBox(sash->Planes[0]);
    EXPECT_NEAR(double(CornerBox(left).Width()), double(inSash.Right - sideEdge), 1e-4);
}

// The transom borders both openings from below but does not lie between them, so it has to stay.
// The mullion alone moves, and equal lights on both sides put its axis in the middle of the span.
TEST_F(AlignTest, ATransomUnderBothOpeningsIsNoSeparator)
{
    Build(10);
    TImpost *transom = Transom(Left, Right, 600);
    TImpost *mullion = Mullion(Top, transom, 400);
    Frame->RebuildPlanes();
    const TGeoPoint transomB = transom->b;
    TPlane *left = PlaneAt(Frame, 200, 300);
    TPlane *right = PlaneAt(Frame, 800, 300);
    const Extended from = CornerBox(left).Left, to = CornerBox(right).Right;
    Select({left, right});

    Window->N26Click();

    EXPECT_NEAR(double(transom->b.Y), double(transomB.Y), Near);
    EXPECT_NEAR(double(mullion->b.X), double((from + to) / 2), Near);
}

// The openings left of 400 and right of 700 have a third one between them, so no single bar
// separates them. One opening alone has no separator at all. Both get the same message, yet the
// table expects Modified to differ.
TEST_F(AlignTest, OpeningsThatAreNoRowAreRefused)
{
    Build(10);
    TImpost *first = Mullion(Top, Bottom, 400);
    TImpost *second = Mullion(Top, Bottom, 700);
    Frame->RebuildPlanes();
    TPlane *left = PlaneAt(Frame, 200, 500);
    TPlane *right = PlaneAt(Frame, 900, 500);

    struct Case {
        const char *name;
        QList<TForm2::TSelectedElement> selection;
        uint8_t modified;
    } cases[] = {
        {"not neighbours", {left, right}, 0},
        {"a single opening", {left}, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one window, so the flag of the case before is cleared.
        Window->Modified = 0;
        Window->Selection = c.selection;
        vh::ui::ScriptedUi ui;
        ui.answer(vh::ui::IdOk);
        Window->N26Click();
        ASSERT_EQ(ui.messages().size(), 1);
        EXPECT_EQ(ui.messages()[0].text, RefusalText);
        EXPECT_EQ(ui.messages()[0].icon(), vh::ui::Icon::None);
        // Exact comparison: after a refusal the imposts may not have been touched at all.
        EXPECT_EQ(first->b.X, 400);
        EXPECT_EQ(second->b.X, 700);
        EXPECT_EQ(Window->Modified, c.modified);
    }
}

TEST_F(AlignTest, ASeparatorCarryingMoreThanTwoSashSidesIsRefused)
{
    Build(10);
    TImpost *mullion = Mullion(Top, Bottom, 450);
    Frame->RebuildPlanes();
    TImpost *transom = AddImpostBetween(*Frame, mullion, Right, {450, 500}, {Right->b.X, 500});
    Frame->RebuildPlanes();
    // The points lie in the opening left of the mullion, above the transom and below it. Sashes
    // are added in that order, so Sashes[0] is the left one and Sashes[1] the upper right one.
    for (const auto &[x, y] : {std::pair{200, 500}, std::pair{800, 300}, std::pair{800, 800}}) {
        TPlane *plane = PlaneAt(Frame, x, y);
        ASSERT_TRUE(plane);
        Frame->DeselectPlanesExcept(nullptr);
        plane->Selected = 1;
        ASSERT_TRUE(Frame->AddSash(TFrameKind::TurnL, TOpeningType::WindowSash, QString(), 0));
        plane->Selected = 0;
    }
    QList<TImpost *> sides;
    Frame->CollectSashSideBars(mullion, sides);
    // One sash side from the left and two from the right lean on the mullion, one more than a
    // separator may carry.
    ASSERT_EQ(sides.size(), 3);
    const TGeoPoint mullionB = mullion->b;
    const TGeoPoint transomB = transom->b;
    Select({Frame->Sashes[0]->Planes[0], Frame->Sashes[1]->Planes[0]});
    vh::ui::ScriptedUi ui;
    ui.answer(vh::ui::IdOk);

    Window->N26Click();

    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages()[0].text, RefusalText);
    EXPECT_EQ(mullion->b.X, mullionB.X);
    EXPECT_EQ(transom->b.Y, transomB.Y);
    EXPECT_EQ(Window->Modified, 0);
}

// A difference of 5e-9 counts as equal, while 2e-8 already gives -1.
TEST(BarComparisons, BeginsWithin1e8AreEqual)
{
    GlobalProfiles profiles;
    const auto p = TImpost::CreateByProfile(nullptr, 4, 1, 0);
    const auto q = TImpost::CreateByProfile(nullptr, 4, 1, 0);
    struct Case {
        Extended a, b;
        int expected;
    } cases[] = {{100, 100, 0}, {100, 100 + 5e-9, 0}, {100, 100 + 2e-8, -1}, {101, 100, 1}};
    for (const Case &c : cases) {
        // The coordinates are swapped between the two bars. Comparing p with q by X and q with p
        // by Y therefore both set a against b, and one expected value serves the two functions.
        p->b = {c.a, c.b};
        q->b = {c.b, c.a};
        EXPECT_EQ(CompareBarsByBeginX(p.get(), q.get()), c.expected);
        EXPECT_EQ(CompareBarsByBeginY(q.get(), p.get()), c.expected);
    }
}

TEST_F(AlignTest, AnArchedOpeningCountsOnlyItsCorners)
{
    Build(10);
    TImpost *transom = Transom(Left, Right, 600);
    // The crown is 150 above the axis of the top bar, while the corners stay where they were.
    Top->ArcMid = {600, Top->b.Y - 150};
    Top->SetArcMode(1);
    ASSERT_EQ(Top->Shape, TBarShape::Arc);
    Frame->RebuildPlanes();
    TPlane *upper = PlaneAt(Frame, 600, 300);
    TPlane *lower = PlaneAt(Frame, 600, 800);
    ASSERT_TRUE(upper && lower);
    const Extended from = CornerBox(upper).Top, to = CornerBox(lower).Bottom;
    Select({upper, lower});

    Window->N26Click();

    // The upper light starts at the corners. Were the crown counted, the span would grow by 150
    // upwards and the transom would end about 75 higher.
    const Extended light = (to - from - 60) / 2;
    EXPECT_NEAR(double(transom->b.Y), double(from + light + 30), Near);
}
