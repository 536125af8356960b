/*
 * Drives bars with the pointer, from hover to drag to release. DragTo has two roles: on a bar that
 * is not grabbed it answers which grip of the current tool lies under the pointer, and on a
 * grabbed one it carries out the step chosen by GrabPart. ReleaseGrab ends the hold and, for the
 * end grips 5 and 6, asks for an angle and turns the bar. PlacedFixture puts the bars into a frame
 * that counts re-attachments, so the tests can tell a real change from a refused or empty step.
 * InsertFixture adds an impost that is still being placed, and AngleFixture scripts the angle
 * dialog.
 */
#include "designer/model/tests/PointerToolSupport.h"
#include "platform/text/Numbers.h"
#include "platform/ui/testing/ScriptedUi.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <numbers>

namespace {


TEST(ImpostHover, TheAnswerOfEachToolAtItsGrips)
{
    enum Target { Mullion, Arc, FrameBar, SashBar };
    // The codes are not the grip numbers of a press: the rotate grip on the b side answers 3 here
    // but is taken as grip 2, and the e side the other way round. Codes 5 and 6 serve both the arc
    // tools and the angle tool, so they have a meaning only together with the tool.
    struct Case {
        const char *name;
        TToolMode tool;
        Target target;
        int x, y;
        uint8_t code;
    } cases[] = {
        {"move: 5 across and 20 along", TToolMode::Move, Mullion, 495, 280, 1},
        {"move: the right edge", TToolMode::Move, Mullion, 505, 300, 0},
        {"move: the bottom edge", TToolMode::Move, Mullion, 500, 320, 0},
        {"move: narrower than the press", TToolMode::Move, Mullion, 494, 300, 0},
        {"rotate: the grip on the b side", TToolMode::Rotate, Mullion, 500, 290, 3},
        {"rotate: the grip on the e side", TToolMode::Rotate, Mullion, 500, 310, 2},
        {"rotate: between the grips", TToolMode::Rotate, Mullion, 500, 300, 0},
        {"rotate: an arc's b side", TToolMode::Rotate, Arc, 190, 200, 3},
        {"rotate: an arc's e side", TToolMode::Rotate, Arc, 210, 200, 2},
        {"move: an arc's middle", TToolMode::Move, Arc, 200, 200, 1},
        {"arc to straight: an arc", TToolMode::ToStraight, Arc, 250, 250, 5},
        {"arc to straight: a straight bar", TToolMode::ToStraight, Mullion, 500, 400, 0},
        {"straight to arc: a straight bar", TToolMode::ToArc, Mullion, 500, 400, 6},
        {"straight to arc: outside", TToolMode::ToArc, Mullion, 600, 400, 0},
        {"straight to arc: an arc", TToolMode::ToArc, Arc, 250, 250, 0},
        {"angle: the grip near b", TToolMode::RotateByAngle, Mullion, 500, 80, 6},
        {"angle: the grip near e", TToolMode::RotateByAngle, Mullion, 500, 520, 5},
        {"angle: a frame bar", TToolMode::RotateByAngle, FrameBar, 30, 80, 0},
        {"angle: a sash bar", TToolMode::RotateByAngle, SashBar, 100, 150, 0},
        {"angle: an arc", TToolMode::RotateByAngle, Arc, 135, 264, 0},
        {"no tool", TToolMode::None, Mullion, 500, 300, 0},
    };
    for (const Case &c : cases) {
        ToolFixture f;
        f.SetTool(c.tool);
        TImpost *bar = c.target == Mullion ? f.Rf.Mullion
                       : c.target == Arc   ? f.AddArcBar()
                       : c.target == FrameBar
                           ? f.Rf.Left
                           : ToolFixture::AddBar(f.AddSash(), TBarKind::SashBar, {100, 100}, {100, 500});
        // A leftover grip; hovering has to reset it to 0 whether or not it finds something.
        bar->Pointer.GrabPart = 3;
        EXPECT_EQ(bar->DragTo(c.x, c.y), c.code) << c.name;
        EXPECT_EQ(bar->Pointer.GrabPart, 0) << c.name;
    }
}

TEST(ImpostHover, TheMoveGripIsTheSameRectangleWhateverTheDirection)
{
    // The rectangle is 10 wide and 40 high around the middle, 95 to 105 and 180 to 220 for (100,
    // 200), with the right and bottom edges excluded. It does not turn with the bar, so upright,
    // slanting and level bars answer alike. The fraction of 100.7 is dropped; rounding to 101
    // would give 96 to 106 and reverse the answers at 95 and 105.
    struct Case {
        TGeoPoint b, e;
        int x, y;
        uint8_t code;
    } cases[] = {
        {{100, 150}, {100, 250}, 95, 180, 1},  {{60, 160}, {140, 240}, 95, 180, 1},
        {{50, 200}, {150, 200}, 95, 180, 1},   {{100, 150}, {100, 250}, 105, 200, 0},
        {{60, 160}, {140, 240}, 105, 200, 0},  {{100, 150}, {100, 250}, 100, 220, 0},
        {{50, 200}, {150, 200}, 100, 220, 0},
        // The middle at (100.7, 200): the rectangle still runs from 95 to 105.
        {{100.7L, 150}, {100.7L, 250}, 105, 200, 0}, {{100.7L, 150}, {100.7L, 250}, 95, 200, 1},
        {{100.7L, 150}, {100.7L, 250}, 104, 219, 1},
    };
    for (const Case &c : cases) {
        ToolFixture f;
        f.SetTool(TToolMode::Move);
        TImpost *bar = ToolFixture::AddBar(&f.Rf.Frame, TBarKind::Impost, c.b, c.e);
        EXPECT_EQ(bar->DragTo(c.x, c.y), c.code)
            << double(c.b.X) << "," << double(c.b.Y) << " at " << c.x << "," << c.y;
    }
}

TEST(ImpostHover, AHandleUnderThePointerAnswersOne)
{
    ToolFixture f;
    TImpost *bar = f.Rf.Mullion;
    bar->HandlePnt = {500, 300};
    TFittings *handle = bar->Fittings.append(std::make_unique<TFittings>(bar));
    handle->Setup(TFittings::Handle, {0, -1}, &bar->HandlePnt, TFittings::AtCentre, 1);
    // x = 505 is the excluded right edge of the move grip, so this answer can come only from the
    // handle.
    EXPECT_EQ(bar->DragTo(505, 305), 1);
    EXPECT_EQ(bar->DragTo(600, 305), 0);
}

// A frame that counts how often its glazing bars are attached again.
class ShprosFrame : public TMainFrame {
public:
    // Counts without calling the base, so no glazing bar is really attached anew in these tests.
    void ReattachShpros() override { ++Reattached; }
    int Reattached = 0;
};

// The plain rectangle as a placed construction in a design window: its bars belong to a frame
// that counts the re-attachments, are placed (Bound 1) and have their outlines and end regions.
struct PlacedFixture {
    // Window and Rf stand before Frame so that they are destroyed after it; Frame keeps pointers
    // to the window and to the lookup inside Rf.
    FakeDesignWindow Window;
    PlainRectangle Rf;
    ShprosFrame Frame;
    // Taken before the swap and still good after it, because the bars change frames without being
    // copied. They belong to Frame from then on.
    TImpost *Mullion = Rf.Mullion;
    TImpost *Left = Rf.Left;

    PlacedFixture()
    {
        Frame.Scale = 1;
        Frame.OVBase = &Rf.Lookup;
        Frame.OwnerForm = &Window;
        // Leaves Rf.Frame without these bars, while Rf.Top, Rf.Bottom and the other pointers of Rf
        // keep naming them.
        Frame.Bars.swap(Rf.Frame.Bars);
        for (TImpost *bar : Frame.Bars) {
            bar->Owner = &Frame;
            bar->Bound = 1;
        }
        // A second loop, so that no axis is set while some bar still has the old frame as its
        // owner.
        for (TImpost *bar : Frame.Bars)
            bar->SetAxis(bar->b, bar->e);
        // Cleared last, so that marks left by the preparation cannot be taken for the effect of a
        // step.
        Frame.Modified = 0;
        Window.Modified = false;
    }
    // The bar held by the grip, as a press would leave it.
    void Hold(TImpost *bar, uint8_t grip, vh::gdi::TPoint at = {})
    {
        // The grip decides what the next step does: 1 moves the whole bar, 2 and 3 turn it about
        // the other end, 5 and 6 wait for the release.
        bar->Pointer.GrabPart = grip;
        bar->Pointer.MousePos = at;
        bar->Pointer.SetGrabbed(true);
    }
    // Reads the window's flag, not Frame.Modified; the two part ways when the frame was already
    // marked before the step.
    bool Marked() const { return Window.Modified; }
};

// Compares b with b and e with e, so a bar whose ends were exchanged fails even though it covers
// the same line.
void ExpectAxis(const TImpost *bar, TGeoPoint b, TGeoPoint e, const char *what = "")
{
    EXPECT_NEAR(double(bar->b.X), double(b.X), 1e-6) << what;
    EXPECT_NEAR(double(bar->b.Y), double(b.Y), 1e-6) << what;
    EXPECT_NEAR(double(bar->e.X), double(e.X), 1e-6) << what;
    EXPECT_NEAR(double(bar->e.Y), double(e.Y), 1e-6) << what;
}

TEST(ImpostDrag, TheWholeBarFollowsThePointer)
{
    PlacedFixture f;
    f.Hold(f.Mullion, 1);
    // Only the movement across the bar counts: x goes from 500 to 600, while the pointer's y of
    // 250 leaves the ends at 30 and 570.
    EXPECT_EQ(f.Mullion->DragTo(600, 250), 1);
    ExpectAxis(f.Mullion, {600, 30}, {600, 570});
    EXPECT_EQ(f.Mullion->Pointer.MousePos, (vh::gdi::TPoint{600, 250}));
    EXPECT_EQ(f.Frame.Reattached, 1);
    EXPECT_TRUE(f.Marked());

    // A frame bar keeps its neighbours.
    f.Hold(f.Left, 1);
    EXPECT_EQ(f.Left->DragTo(100, 300), 1);
    ExpectAxis(f.Left, {100, 30}, {100, 570});
    EXPECT_EQ(f.Left->Links.NeighbourB, f.Rf.Top);
    EXPECT_EQ(f.Left->Links.NeighbourE, f.Rf.Bottom);
}

TEST(ImpostDrag, TheTurningGripsTurnAboutTheOtherEnd)
{
    {
        PlacedFixture f;
        f.Hold(f.Mullion, 2);
        // The pointer is level with the middle, 270 of the 540 units away from e, and 50 off the
        // axis. The far end therefore moves twice as much, 50 * 540 / 270 = 100, and b lands at
        // 600.
        EXPECT_EQ(f.Mullion->DragTo(550, 300), 2);
        ExpectAxis(f.Mullion, {600, 30}, {500, 570}, "about e");
        EXPECT_TRUE(f.Marked());
    }
    {
        PlacedFixture f;
        f.Hold(f.Mullion, 3);
        EXPECT_EQ(f.Mullion->DragTo(550, 300), 3);
        ExpectAxis(f.Mullion, {500, 30}, {600, 570}, "about b");
    }
}

TEST(ImpostDrag, BarsThatTheToolsDoNotMove)
{
    // The answer repeats the grip although nothing moves, so the drag is not broken off as it is
    // after a refused step, which answers 0.
    struct Case {
        const char *name;
        uint8_t kind, grip;
        bool inBlockWindow;
        uint8_t answer;
    } cases[] = {
        {"a frame bar in the block window", 3, 1, true, 1},
        {"a sash bar by its middle", 1, 1, false, 1},
        {"a sash bar by its b side grip", 1, 2, false, 2},
        {"a sash bar by its e side grip", 1, 3, false, 3},
        {"a door-frame bar by its middle", 2, 1, false, 1},
        {"an end grip acts on release", 0, 5, false, 5},
        {"the other end grip", 0, 6, false, 6},
        {"nothing held", 0, 0, false, 0},
    };
    for (const Case &c : cases) {
        PlacedFixture f;
        FakeDesignWindow block;
        if (c.inBlockWindow)
            f.Frame.OwnerWindow = &block;
        // The mullion poses as each kind in turn; its geometry stays the same, so any movement
        // would show against one expected axis.
        f.Mullion->Kind = static_cast<TBarKind>(c.kind);
        f.Hold(f.Mullion, c.grip);
        EXPECT_EQ(f.Mullion->DragTo(600, 250), c.answer) << c.name;
        ExpectAxis(f.Mullion, {500, 30}, {500, 570}, c.name);
        EXPECT_EQ(f.Mullion->Pointer.GrabPart, c.grip) << c.name;
        EXPECT_FALSE(f.Marked()) << c.name;
        EXPECT_EQ(f.Frame.Reattached, 0) << c.name;
        if (c.grip >= 5) {
            // While dragged, an end grip just records the pointer; the turn itself belongs to
            // ReleaseGrab.
            EXPECT_EQ(f.Mullion->Pointer.MousePos, (vh::gdi::TPoint{600, 250})) << c.name;
        }
    }
}

TEST(ImpostDrag, ARefusedStepStopsTheDrag)
{
    PlacedFixture f;
    f.Hold(f.Mullion, 1);
    // The right side bar stands at x = 970, so 2000 is far outside.
    EXPECT_EQ(f.Mullion->DragTo(2000, 300), 0) << "the mullion would leave the frame";
    ExpectAxis(f.Mullion, {500, 30}, {500, 570});
    // The grip is dropped but the grab stays. The bar is still held until the release, yet further
    // steps find no grip to act on.
    EXPECT_EQ(f.Mullion->Pointer.GrabPart, 0);
    EXPECT_TRUE(f.Mullion->Pointer.IsGrabbed());
    EXPECT_EQ(f.Frame.Reattached, 0);
    // 600 is a position that a fresh drag accepts; it is refused here because the grip is already
    // gone.
    EXPECT_EQ(f.Mullion->DragTo(600, 300), 0);
    ExpectAxis(f.Mullion, {500, 30}, {500, 570}, "later steps move nothing");
}

TEST(ImpostDrag, AStepThatWouldTakeAnEndOffTheFrameIsRefusedWithoutMarkingIt)
{
    // For grip 3 the shift at half height is doubled at e: x = 550 puts e at 600, while x = 2000
    // would put it at 3500, far past the end of the bottom bar.
    struct Case {
        const char *name;
        uint8_t grip;
        int x, y;
        uint8_t answer;
        TGeoPoint b, e;
    } cases[] = {
        {"a move inside", 1, 600, 250, 1, {600, 30}, {600, 570}},
        {"a move far right", 1, 2000, 300, 0, {500, 30}, {500, 570}},
        {"a turn inside", 3, 550, 300, 3, {500, 30}, {600, 570}},
        {"a turn past the bottom bar", 3, 2000, 300, 0, {500, 30}, {500, 570}},
    };
    for (const Case &c : cases) {
        PlacedFixture f;
        f.Hold(f.Mullion, c.grip);
        EXPECT_EQ(f.Mullion->DragTo(c.x, c.y), c.answer) << c.name;
        ExpectAxis(f.Mullion, c.b, c.e, c.name);
        // The frame and the window are marked together, and only for an accepted step.
        EXPECT_EQ(f.Marked(), c.answer != 0) << c.name;
        EXPECT_EQ(f.Frame.Modified, c.answer != 0 ? 1 : 0) << c.name;
        // Holds after a refusal too: the attempted position must not leave the bar tied to other
        // neighbours.
        EXPECT_EQ(f.Mullion->Links.NeighbourB, f.Rf.Top) << c.name;
        EXPECT_EQ(f.Mullion->Links.NeighbourE, f.Rf.Bottom) << c.name;
    }
}

TEST(ImpostDrag, AStepMarksTheConstructionOnlyWhenAnEndMovedMoreThanAThousandth)
{
    struct Case {
        Extended offset;
        bool marked;
    } cases[] = {{0, false}, {0.0009L, false}, {0.002L, true}};
    for (const Case &c : cases) {
        PlacedFixture f;
        // The points are shifted directly, without SetAxis, so that the step to x = 500 moves the
        // bar by exactly the offset. 0.0009 stays under the threshold of 0.001 and 0.002 exceeds
        // it.
        for (TGeoPoint *p : {&f.Mullion->b, &f.Mullion->e, &f.Mullion->Mid})
            p->X -= c.offset;
        f.Hold(f.Mullion, 1);
        EXPECT_EQ(f.Mullion->DragTo(500, 300), 1);
        EXPECT_EQ(f.Marked(), c.marked) << double(c.offset);
        EXPECT_EQ(f.Frame.Reattached, c.marked ? 1 : 0) << double(c.offset);
    }

    // A construction already marked is not marked again.
    PlacedFixture f;
    // The frame is marked while the window's flag is still off, so a second marking would show in
    // Marked(). The glazing bars must follow all the same.
    f.Frame.Modified = 1;
    f.Hold(f.Mullion, 1);
    EXPECT_EQ(f.Mullion->DragTo(600, 300), 1);
    EXPECT_FALSE(f.Marked());
    EXPECT_EQ(f.Frame.Reattached, 1);
}

TEST(ImpostDrag, ASashBarMarksItsRootFrame)
{
    PlacedFixture f;
    ShprosFrame sash;
    sash.ParentFrame = &f.Frame;
    // Only the owner is exchanged; the mullion stays in the bar list of f.Frame.
    f.Mullion->Owner = &sash;
    f.Hold(f.Mullion, 1);
    EXPECT_EQ(f.Mullion->DragTo(600, 300), 1);
    // The owner is put back before the checks because sash is destroyed before f, and the bar must
    // not be left pointing to it.
    f.Mullion->Owner = &f.Frame;
    EXPECT_EQ(f.Frame.Modified, 1);
    EXPECT_TRUE(f.Marked());
    EXPECT_EQ(sash.Reattached, 1) << "the glazing bars of the bar's own frame follow";
}

// A new vertical impost being inserted right of the mullion, held by its middle at x = 700.
struct InsertFixture : PlacedFixture {
    // Created after the base constructor has run, so it does not get the Bound 1 of the placed
    // bars. It starts as a stub 2 units long around y = 300.
    TImpost *Impost = ToolFixture::AddBar(&Frame, TBarKind::Impost, {700, 299}, {700, 301});

    InsertFixture()
    {
        // The flag makes it a vertical impost, which decides the guides it obeys.
        Impost->PosFlags = PosFlag::Vertical;
        Hold(Impost, 1, {700, 300});
    }
    void Guides(std::vector<TGuideLine> guides) { Frame.GuideLines = std::move(guides); }
};

TEST(ImpostInsert, TheNewImpostFollowsThePointerAcrossTheOpening)
{
    InsertFixture f;
    // The first step also stretches the stub over the opening, from the top axis at 30 to the
    // bottom axis at 570.
    EXPECT_EQ(f.Impost->DragTo(650, 250), 1);
    ExpectAxis(f.Impost, {650, 30}, {650, 570});
    EXPECT_EQ(f.Impost->Pointer.MousePos, (vh::gdi::TPoint{650, 250}));
    EXPECT_FALSE(f.Marked()) << "the insertion marks the construction when it places the bar";
    EXPECT_EQ(f.Frame.Reattached, 0);
}

TEST(ImpostInsert, GuidesCatchThePointerStrictlyInsideTheirBand)
{
    // The numbers are the two bounds of the band and then the position to snap to: a pointer
    // between 690 and 710 is drawn to 700.
    const TGuideLine vertical{PosFlag::Vertical, 690, 710, 700};
    // Its band contains the pointer's y of 250, so it is the direction of the guide that keeps it
    // from catching.
    const TGuideLine horizontal{PosFlag::Horizontal, 240, 260, 250};
    // Guides are tried in order and a later catch replaces an earlier one. At 697 the first gives
    // 700, the second, 685 to 705, gives 695, and the horizontal one changes nothing. At 709 only
    // the band up to 710 catches, so the axis goes to 700.
    struct Case {
        const char *name;
        std::vector<TGuideLine> guides;
        int x;
        Extended axisX;
    } cases[] = {
        {"inside the band", {vertical}, 695, 700},
        {"on the lower bound", {vertical}, 690, 690},
        {"on the upper bound", {vertical}, 710, 710},
        {"a guide across the bar is ignored", {horizontal}, 695, 695},
        {"the last guide that catches decides", {vertical, {PosFlag::Vertical, 685, 705, 695}, horizontal}, 697, 695},
        {"a later guide that does not catch", {{PosFlag::Vertical, 685, 705, 695}, vertical}, 709, 700},
    };
    for (const Case &c : cases) {
        InsertFixture f;
        f.Guides(c.guides);
        EXPECT_EQ(f.Impost->DragTo(c.x, 250), 1) << c.name;
        ExpectAxis(f.Impost, {c.axisX, 30}, {c.axisX, 570}, c.name);
    }
}

TEST(ImpostInsert, AnEndGripMovesThatEndBySteps)
{
    InsertFixture f;
    // Stretches the bar to its full length and leaves the pointer at x = 700, from which the next
    // step is measured.
    f.Impost->DragTo(700, 300);
    f.Impost->Pointer.GrabPart = 2;
    // The end moves by the pointer's own step since the last position, 720 - 700 = 20, without the
    // doubling that a placed bar shows.
    EXPECT_EQ(f.Impost->DragTo(720, 300), 2);
    ExpectAxis(f.Impost, {720, 30}, {700, 570});
    f.Impost->Pointer.GrabPart = 3;
    // Measured from 720, the previous position, not from the start of the drag: 710 - 720 = -10
    // takes e from 700 to 690.
    EXPECT_EQ(f.Impost->DragTo(710, 300), 3);
    ExpectAxis(f.Impost, {720, 30}, {690, 570});
    f.Impost->Pointer.GrabPart = 5;
    EXPECT_EQ(f.Impost->DragTo(100, 100), 5);
    ExpectAxis(f.Impost, {720, 30}, {690, 570});
    EXPECT_EQ(f.Impost->Pointer.MousePos, (vh::gdi::TPoint{100, 100}));
    EXPECT_FALSE(f.Marked());
}

// The decimal separator of the user's settings for one test.
struct CommaSeparator {
    // Read before the constructor body changes the setting. The separator is shared by the whole
    // program, so it has to be restored for the tests that follow.
    QChar Previous = vh::text::decimalSeparator();
    CommaSeparator() { vh::text::setDecimalSeparator(QLatin1Char(',')); }
    ~CommaSeparator() { vh::text::setDecimalSeparator(Previous); }
};

TEST(ImpostRelease, ABarNotHeldIsNotTaken)
{
    PlacedFixture f;
    EXPECT_FALSE(f.Mullion->ReleaseGrab(500, 300));

    f.Hold(f.Mullion, 1);
    EXPECT_TRUE(f.Mullion->ReleaseGrab(500, 300));
    EXPECT_FALSE(f.Mullion->Pointer.IsGrabbed());
    EXPECT_EQ(f.Mullion->Pointer.GrabPart, 1) << "the frame clears the grip";
}

TEST(ImpostRelease, ADraggedHandleIsReleasedFirst)
{
    PlacedFixture f;
    // A fitting that is not being dragged comes first in the list, so the search has to go past
    // it.
    f.Mullion->Fittings.append(std::make_unique<TFittings>(f.Mullion))->MarkerKind = TFittings::Hinge1;
    TFittings *handle = f.Mullion->Fittings.append(std::make_unique<TFittings>(f.Mullion));
    handle->Dragging = true;
    // With grip 5, a release at x = 520 would ask for an angle if the bar handled it; the dragged
    // handle uses up the release instead.
    f.Hold(f.Mullion, 5);
    EXPECT_TRUE(f.Mullion->ReleaseGrab(520, 300));
    EXPECT_FALSE(handle->Dragging);
    EXPECT_TRUE(f.Mullion->Pointer.IsGrabbed()) << "the bar itself stays held";
}

// The mullion held by an end grip, 540 long: the far end moves across by 540 tan(a).
struct AngleFixture : PlacedFixture {
    // The typed angles and the expected default text use a comma, so the separator is set for the
    // life of the fixture.
    CommaSeparator Separator;
    vh::ui::ScriptedUi Ui;

    // Releases the end grip (5 at e, 6 at b) at (x, 300).
    bool Release(uint8_t grip, int x)
    {
        Hold(Mullion, grip);
        const bool taken = Mullion->ReleaseGrab(x, 300);
        // The hold ends whatever the dialog brings, including a cancelled or refused angle.
        EXPECT_FALSE(Mullion->Pointer.IsGrabbed());
        return taken;
    }
};

Extended Across(Extended degrees)
{
    // 540 is the height between the ends, 570 - 30. For 10 degrees the shift is about 95.2, so e
    // goes from 500 to about 595.2.
    return 540 * std::tan(degrees * std::numbers::pi_v<Extended> / 180);
}

TEST(ImpostRelease, TheEndGripsTurnTheBarByTheTypedAngle)
{
    // The side of the release gives the direction of a positive angle, and a minus sign reverses
    // it: 10 released at 480 and -10 released at 520 both take e to about 404.8.
    struct Case {
        const char *name;
        uint8_t grip;
        int x;
        const char *angle;
        TGeoPoint b, e;
    } cases[] = {
        {"e toward the release point", 5, 520, "10", {500, 30}, {500 + Across(10), 570}},
        {"the other side turns the other way", 5, 480, "10", {500, 30}, {500 - Across(10), 570}},
        {"a negative angle turns away", 5, 520, "-10", {500, 30}, {500 - Across(10), 570}},
        {"b toward the release point", 6, 520, "12,5", {500 + Across(12.5L), 30}, {500, 570}},
    };
    for (const Case &c : cases) {
        AngleFixture f;
        f.Ui.answerInput(QString::fromLatin1(c.angle));
        EXPECT_TRUE(f.Release(c.grip, c.x)) << c.name;
        ExpectAxis(f.Mullion, c.b, c.e, c.name);
        EXPECT_TRUE(f.Marked()) << c.name;
        EXPECT_EQ(f.Frame.Reattached, 1) << c.name;
        // Stops the case here if no dialog was shown, since the next lines read the first entry.
        ASSERT_EQ(f.Ui.inputs().size(), 1) << c.name;
        EXPECT_EQ(f.Ui.inputs()[0].caption, QStringLiteral("Поворот"));
        EXPECT_EQ(f.Ui.inputs()[0].prompt, QStringLiteral("Угол"));
        EXPECT_EQ(f.Ui.inputs()[0].value, QStringLiteral("0,00"));
    }
}

TEST(ImpostRelease, AnswersThatLeaveTheBarAsItWas)
{
    // Zero and cancel end quietly, while the rest bring a message. An odd multiple of 90 degrees
    // would lay the bar level, where it never reaches the opposite bar.
    struct Case {
        const char *name;
        std::function<void(vh::ui::ScriptedUi &)> answer;
        bool refused;
    } cases[] = {
        {"zero", [](vh::ui::ScriptedUi &ui) { ui.answerInput(QStringLiteral("0,00")); }, false},
        {"cancelled", [](vh::ui::ScriptedUi &ui) { ui.cancelInput(); }, false},
        {"not a number", [](vh::ui::ScriptedUi &ui) { ui.answerInput(QStringLiteral("abc")); }, true},
        {"a point instead of the comma", [](vh::ui::ScriptedUi &ui) { ui.answerInput(QStringLiteral("1.5")); }, true},
        {"a right angle", [](vh::ui::ScriptedUi &ui) { ui.answerInput(QStringLiteral("90")); }, true},
        {"minus a right angle", [](vh::ui::ScriptedUi &ui) { ui.answerInput(QStringLiteral("-90")); }, true},
        {"three right angles", [](vh::ui::ScriptedUi &ui) { ui.answerInput(QStringLiteral("270,00")); }, true},
    };
    for (const Case &c : cases) {
        AngleFixture f;
        c.answer(f.Ui);
        // An answer is queued only where a message is due; the count below confirms that the other
        // cases show none.
        if (c.refused)
            f.Ui.answer(vh::ui::IdOk);
        // The release counts as taken even when the angle is refused.
        EXPECT_TRUE(f.Release(5, 520)) << c.name;
        ExpectAxis(f.Mullion, {500, 30}, {500, 570}, c.name);
        EXPECT_FALSE(f.Marked()) << c.name;
        EXPECT_EQ(f.Frame.Reattached, 0) << c.name;
        ASSERT_EQ(f.Ui.messages().size(), c.refused ? 1 : 0) << c.name;
        if (c.refused) {
            EXPECT_EQ(f.Ui.messages()[0].text, QStringLiteral("Недопустимый угол поворота")) << c.name;
        }
    }
}

// 470 from the mullion to either side bar: the turned end lands there, 470 cot(a) from the pivot's
// height.
Extended Down(Extended degrees) { return 470 / std::tan(degrees * std::numbers::pi_v<Extended> / 180); }

TEST(ImpostRelease, ATurnPastTheCornerLandsOnTheSideBar)
{
    // Beyond 45 degrees the line of the turned bar meets a side bar before the top or bottom bar;
    // the refit first finds that crossing for the pivot's end, and the bar is laid again from the
    // pivot to there.
    for (const Extended degrees : {50.0L, 60.0L, 70.0L, 80.0L}) {
        // At 50 degrees about b the axis would reach the bottom bar about 644 across, near x =
        // 1144, but the right bar stands at 970. It is met 470 / tan(50), about 394, below the
        // pivot, so e lands near (970, 424).
        struct Case {
            const char *name;
            uint8_t grip;
            Extended sign; // of the angle typed; released right of the mullion
            TGeoPoint b, e;
        } cases[] = {
            {"about b, right", 5, 1, {500, 30}, {970, 30 + Down(degrees)}},
            {"about b, left", 5, -1, {500, 30}, {30, 30 + Down(degrees)}},
            {"about e, right", 6, 1, {970, 570 - Down(degrees)}, {500, 570}},
            {"about e, left", 6, -1, {30, 570 - Down(degrees)}, {500, 570}},
        };
        for (const Case &c : cases) {
            SCOPED_TRACE(testing::Message() << double(degrees) * c.sign << " " << c.name);
            AngleFixture f;
            // Formatted after the fixture has set the comma, because a text with a point would be
            // refused as an angle.
            f.Ui.answerInput(vh::text::formatFloat(QStringLiteral("0.00"), degrees * c.sign));
            EXPECT_TRUE(f.Release(c.grip, 520));
            ExpectAxis(f.Mullion, c.b, c.e);
            EXPECT_TRUE(f.Ui.messages().isEmpty());
            EXPECT_TRUE(f.Marked());
            // The landed end has x = 30 on the left bar and x = 970 on the right one; the pivot
            // stays at 500.
            TImpost *side = c.b.X == 30 || c.e.X == 30 ? f.Rf.Left : f.Rf.Right;
            TImpost *pivotBar = c.grip == 5 ? f.Rf.Top : f.Rf.Bottom;
            // The link is kept on both sides: the side bar lists the mullion, and the mullion
            // names the side bar as its neighbour.
            EXPECT_TRUE(side->Links.Abutting.contains(f.Mullion));
            EXPECT_TRUE(pivotBar->Links.Abutting.contains(f.Mullion));
            const std::pair<TImpost *, TImpost *> neighbours{f.Mullion->Links.NeighbourB, f.Mullion->Links.NeighbourE};
            // Grip 5 turns about b, so the pivot's bar is the neighbour at b; grip 6 turns about e
            // and reverses the pair.
            EXPECT_EQ(neighbours, c.grip == 5 ? std::pair(pivotBar, side) : std::pair(side, pivotBar));
        }
    }
}

TEST(ImpostRelease, AnAngleWhoseTurnTakesAnEndOffTheFrameIsRefused)
{
    // The turned end is refitted onto the bars the new axis crosses. At 85 degrees the axis meets
    // the inner edge of the top bar on the way to the right bar, so the refit brings the end back
    // to the pivot; nearer a right angle the far end runs so far out that no bar is found for it.
    struct Case {
        // At 45 degrees the end lies 470 / tan(45) = 470 from the pivot's height, giving 30 + 470
        // = 500 about b and 570 - 470 = 100 about e. At 85 the drop is only about 41. At 89,9 the
        // far end would be more than 300000 units across, and 270,1 gives an axis just as close to
        // level.
        const char *angle;
        uint8_t grip;
        bool turned;
        TGeoPoint b, e;
    } cases[] = {
        {"45", 5, true, {500, 30}, {970, 500}},      {"45", 6, true, {970, 100}, {500, 570}},
        {"85", 5, false, {500, 30}, {500, 570}},     {"-85", 6, false, {500, 30}, {500, 570}},
        {"89,9", 5, false, {500, 30}, {500, 570}},   {"90,05", 5, false, {500, 30}, {500, 570}},
        {"-89,95", 5, false, {500, 30}, {500, 570}}, {"270,1", 6, false, {500, 30}, {500, 570}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.angle << " grip " << int(c.grip));
        AngleFixture f;
        f.Ui.answerInput(QString::fromLatin1(c.angle));
        if (!c.turned)
            f.Ui.answer(vh::ui::IdOk);
        EXPECT_TRUE(f.Release(c.grip, 520));
        ExpectAxis(f.Mullion, c.b, c.e);
        EXPECT_EQ(f.Marked(), c.turned);
        EXPECT_EQ(f.Frame.Modified, c.turned ? 1 : 0);
        EXPECT_EQ(f.Frame.Reattached, c.turned ? 1 : 0);
        ASSERT_EQ(f.Ui.messages().size(), c.turned ? 0 : 1);
        if (!c.turned) {
            EXPECT_EQ(f.Ui.messages()[0].text, QStringLiteral("Недопустимый угол поворота"));
            // A refused turn has to restore the links as well as the axis: the old neighbours are
            // named again, both still list the mullion, and the right bar keeps no trace of the
            // attempt.
            EXPECT_EQ(f.Mullion->Links.NeighbourB, f.Rf.Top);
            EXPECT_EQ(f.Mullion->Links.NeighbourE, f.Rf.Bottom);
            EXPECT_TRUE(f.Rf.Top->Links.Abutting.contains(f.Mullion));
            EXPECT_TRUE(f.Rf.Bottom->Links.Abutting.contains(f.Mullion));
            EXPECT_FALSE(f.Rf.Right->Links.Abutting.contains(f.Mullion));
        }
    }
}

TEST(ImpostRelease, AReleaseOnTheAxisLineAsksNothing)
{
    AngleFixture f;
    // x = 500 is on the axis, so the release points to neither side and gives the angle no
    // direction. The bar is let go without a dialog, for which no answer is queued here.
    EXPECT_TRUE(f.Release(5, 500));
    EXPECT_TRUE(f.Ui.inputs().isEmpty());
    ExpectAxis(f.Mullion, {500, 30}, {500, 570});
    EXPECT_FALSE(f.Marked());
}

} // namespace
