#include "designer/core/CutRecord.h"
#include "designer/model/opening/Plane.h"
#include "designer/model/joint/PointPair.h"
#include "designer/model/opening/VentValve.h"
#include "designer/model/tests/JointTestSupport.h"

#include <gtest/gtest.h>

namespace {

// The rectangle with a transom left of the mullion at y = 300 and the openings left and right
// of the mullion (the left one as one opening, corners on the left bar and the mullion).
struct SideFrame : PlainRectangle {
    TImpost *Transom = nullptr;
    TPlane *LeftOpening = nullptr;
    TPlane *RightOpening = nullptr;

    SideFrame()
    {
        Transom = AddTransom(300, true);
        LeftOpening = AddOpening({&Left->b2, &Mullion->b1, &Mullion->e2, &Left->e1});
        RightOpening = AddOpening({&Mullion->b2, &Right->e1, &Right->b2, &Mullion->e1});
    }
};

} // namespace

TEST(ImpostHoleSides, MarkSetsTheSideOfAnOpeningAndClearsItWhenASashFillsIt)
{
    struct Case {
        const char *name;
        bool leftCorner; // the mullion's b1 (left opening), else its b2 (right opening)
        bool sashLeft;
        uint8_t before, after;
    } cases[] = {
        {"left opening without a sash: second mark set", true, false, 0, 2},
        {"left opening with a sash: second mark cleared", true, true, 3, 1},
        {"right opening without a sash: first mark set", false, false, 0, 1},
        {"a sash in another opening leaves it set", false, true, 0, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SideFrame f;
        if (c.sashLeft)
            f.FillWithSash(f.LeftOpening);
        TCutHole hole;
        hole.Sides = c.before;
        const TGeoPoint q = c.leftCorner ? f.Mullion->b1 : f.Mullion->b2;
        EXPECT_EQ(f.Mullion->MarkHoleSideV(q, hole), c.leftCorner ? f.LeftOpening : f.RightOpening);
        EXPECT_EQ(hole.Sides, c.after);
    }
}

TEST(ImpostHoleSides, NoOpeningAtTheCornerMarksNothingAndRefinesNothing)
{
    SideFrame f;
    const std::vector<TPointPair> pieces = {{&f.Mullion->b1, &f.Mullion->e2}};
    for (uint8_t before : {0, 1, 2, 3}) {
        TCutHole hole;
        hole.Sides = before;
        TPlane *none = f.Mullion->MarkHoleSideV({250, 250}, hole);
        EXPECT_EQ(none, nullptr);
        f.Mullion->RefineHoleSideV(none, {470, 250}, hole, pieces, true);
        f.Top->RefineHoleSideH(f.Top->MarkHoleSideH({250, 250}, hole, true), {250, 60}, hole, pieces);
        EXPECT_EQ(hole.Sides, before);
    }
}

TEST(ImpostHoleSides, RefineClearsTowardTheOuterContourAndSetsOtherwise)
{
    SideFrame f;
    f.Frame.HingeSign = 1;
    // The outer opening has a corner where the piece starts: the mark is cleared.
    auto outer = std::make_unique<TPlane>(&f.Frame, TProfileRecord{});
    TGeoPoint outerCorner{470, 100};
    outer->AddVertex(&outerCorner, nullptr);
    f.Frame.OuterPlanes.append(std::move(outer));
    TGeoPoint start{470, 100}, end{470, 400}, elsewhere{470, 420}, end2{470, 500};
    std::vector<TPointPair> pieces = {{&start, &end}};
    TCutHole hole;
    hole.Sides = 3;
    f.Mullion->RefineHoleSideV(f.LeftOpening, {470, 250}, hole, pieces, true);
    EXPECT_EQ(hole.Sides, 2); // left of the mullion running down, with the flag: the first mark
    // A piece that starts nowhere special sets the mark.
    pieces = {{&elsewhere, &end2}};
    hole.Sides = 0;
    f.Mullion->RefineHoleSideV(f.LeftOpening, {470, 450}, hole, pieces, true);
    EXPECT_EQ(hole.Sides, 1);
    // A piece that does not hold q changes nothing.
    hole.Sides = 0;
    f.Mullion->RefineHoleSideV(f.LeftOpening, {470, 50}, hole, pieces, true);
    EXPECT_EQ(hole.Sides, 0);
}

TEST(ImpostHoleSides, PieceAtThePointOrACornerNeighbourClearsOneMark)
{
    SideFrame f;
    TGeoPoint p{470, 300}, q{470, 320};
    const std::vector<TPointPair> degenerate = {{&q, &q}, {&p, &p}};
    const std::vector<TPointPair> longPiece = {{&f.Mullion->b1, &f.Mullion->e2}};
    uint8_t sides = 3;
    TPlane *plane = nullptr;
    // Vertical mullion running down, mode 0: left of it the first mark goes.
    EXPECT_TRUE(f.Mullion->HoleSideAtPiece(degenerate, p, sides, plane, 0, f.Transom));
    EXPECT_EQ(sides, 2);
    sides = 3;
    EXPECT_FALSE(f.Mullion->HoleSideAtPiece(degenerate, {530, 300}, sides, plane, 0, f.Transom));
    EXPECT_EQ(sides, 3);
    EXPECT_FALSE(f.Mullion->HoleSideAtPiece(longPiece, p, sides, plane, 0, f.Transom));
    EXPECT_EQ(sides, 3);
    EXPECT_FALSE(f.Mullion->HoleSideAtPiece({}, p, sides, plane, 0, f.Transom));
    // A corner neighbour of the abutting bar matches whatever the pieces hold; the opening at the
    // point is handed out.
    f.Transom->Links.NeighbourE1 = f.Mullion;
    EXPECT_TRUE(f.Mullion->HoleSideAtPiece(longPiece, f.Mullion->b2, sides, plane, 0, f.Transom));
    EXPECT_EQ(sides, 1); // right of the mullion: the second mark
    EXPECT_EQ(plane, f.RightOpening);
}

TEST(ImpostHoleSides, ConnectorAtJointIsChosenOnceAndThenRead)
{
    SideFrame f;
    f.Transom->Ends.JointE = {77, JointFlag::ConnectorChosen};
    EXPECT_EQ(f.Mullion->ConnectorAtJoint(f.Transom), 77);
    // Not chosen yet: the transom's connectors are chosen first and its end's id is answered.
    f.Transom->Ends.JointKindE = TJointKind::Mechanical;
    f.Transom->Ends.JointE = {0, JointFlag::ConnectorWanted};
    f.Lookup.Irons[{f.Transom->ProfId, QStringLiteral("FERB"), QString()}] = 700;
    const int32_t id = f.Mullion->ConnectorAtJoint(f.Transom);
    EXPECT_NE(f.Transom->Ends.JointE.Flags & JointFlag::ConnectorChosen, 0);
    EXPECT_EQ(id, f.Transom->Ends.JointE.ConnectorId);
}

TEST(ImpostHoleSides, EndCutAngleAtAWeldAndAtAButtJoint)
{
    struct Case {
        const char *name;
        bool mechanical;
        double expected;
    } cases[] = {
        {"welded: the mitre corner", false, 45},
        {"butt: where the cut line crosses the axis", true, 90},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SideFrame f;
        f.Mullion->Ends.JointKindB = c.mechanical ? TJointKind::Mechanical : TJointKind::Welded;
        EXPECT_NEAR(TImpost::EndCutAngle(*f.Mullion, f.Top), c.expected, 1e-9);
    }
    SideFrame f;
    // The top bar meets the mullion with neither end: its e end (the left corner) is taken.
    EXPECT_NEAR(TImpost::EndCutAngle(*f.Top, f.Mullion), 135, 1e-9);
    // A butt-joint cut line along the axis leaves the angle 0.
    f.Mullion->Ends.JointKindB = TJointKind::Mechanical;
    f.Mullion->b1 = {500, 10};
    f.Mullion->b2 = {500, 50};
    EXPECT_EQ(TImpost::EndCutAngle(*f.Mullion, f.Top), 0);
}

TEST(ImpostHoleSides, VentValveOffsetAlongItsBar)
{
    SideFrame f;
    TVentValve valve(f.Top, vh::gdi::TRect{});
    valve.Corners[0] = {100, 20};
    valve.Corners[2] = {140, 40};
    valve.Scale = 2;
    EXPECT_NEAR(TImpost::VentValveOffset(valve, {30, 30}, 3), 90 * 2 + 3, 1e-9);
    // A bar without length gives no crossing: measured to the origin.
    f.Top->e = f.Top->b = {30, 40};
    EXPECT_NEAR(TImpost::VentValveOffset(valve, {30, 40}, 3), 50 * 2 + 3, 1e-9);
}

TEST(ImpostHoleSides, StulpLeafBarFindsItsCoverStrip)
{
    SideFrame f;
    TMainFrame sash;
    auto strip = f.AddBar(TBarKind::Impost);
    strip->ProfType = 6;
    TImpost *sashBar = f.Left;
    sashBar->Owner = &sash;
    sashBar->ParentBars = {f.Bottom, strip};
    for (TFrameKind kind : {TFrameKind::StulpR, TFrameKind::StulpL}) {
        sash.KindCode = kind;
        EXPECT_EQ(sashBar->StulpCoverStrip(), strip);
    }
    sash.KindCode = TFrameKind::TurnL;
    EXPECT_EQ(sashBar->StulpCoverStrip(), nullptr);
    sashBar->Owner = &f.Frame;
}
