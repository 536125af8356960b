/*
 * Checks what a bar reports about its outline: the region it covers, the side of its axis on which
 * a point or another bar lies, and the segments into which abutting bars divide its long sides.
 * GetSideSegments gives the stretches with neighbours and corner codes, GetSideSegmentsSimple
 * gives stretches without them, and SideEndPoint settles a single end of one segment. Results are
 * mostly compared by the address of a corner, because corners of different bars can share a place.
 * The side from b1 to e2 is listed before the one from b2 to e1.
 */
#include "designer/geometry/Arcs.h"
#include "designer/model/tests/ModelTestSupport.h"
#include "platform/gdi/RecordingDeviceContext.h"

#include <gtest/gtest.h>

namespace {

// Points and bars are held as pointers and compared by identity, so an equal position on another
// bar does not pass. A side opens with the bar itself as neighbour and the code of its own corner,
// and closes with a null neighbour and code 0.
struct Expected {
    const TGeoPoint *start, *end;
    const TImpost *nbStart, *nbEnd;
    int32_t codeStart, codeEnd;
};

// Suits only lists in which the bar keeps both ends of each segment, since BarStart and BarEnd
// must be the bar itself. Ends handed over to a neighbour are checked directly in the later tests.
void ExpectSegments(const std::vector<TSideSeg> &segs, const TImpost *bar, std::initializer_list<Expected> expected)
{
    // Must come before the loop, which indexes segs by the number of expected entries and would
    // run past a shorter list.
    ASSERT_EQ(segs.size(), expected.size());
    size_t i = 0;
    for (const Expected &x : expected) {
        SCOPED_TRACE(testing::Message() << "segment " << i);
        const TSideSeg &seg = segs[i++];
        EXPECT_EQ(seg.PStart, x.start);
        EXPECT_EQ(seg.PEnd, x.end);
        EXPECT_EQ(seg.NbStart, x.nbStart);
        EXPECT_EQ(seg.NbEnd, x.nbEnd);
        EXPECT_EQ(seg.CodeStart, x.codeStart);
        EXPECT_EQ(seg.CodeEnd, x.codeEnd);
        EXPECT_EQ(seg.Bar, bar);
        EXPECT_EQ(seg.BarStart, bar);
        EXPECT_EQ(seg.BarEnd, bar);
    }
}

// An arc bar whose axis runs from (0, 100) over (100, 0) to (200, 100), centre (100, 100).
void MakeArcAxis(TImpost &bar)
{
    // Replaces the axis and its arc but leaves the corners and the outline arcs alone, so a test
    // that needs b1e2 or e1b2 has to set them itself.
    bar.Shape = TBarShape::Arc;
    bar.b = {0, 100};
    bar.e = {200, 100};
    bar.be = std::make_unique<TGeoArc>();
    ASSERT_TRUE(ArcBy3Points(&bar.b, &bar.e, {100, 0}, *bar.be));
}

} // namespace

// The left and upper edges belong to the region and the right one does not: x = 470 is inside, x =
// 530 is outside, although the bounding box names both.
TEST(ImpostRegion, StraightBarRegionIsItsOutline)
{
    RectangleFrame r;
    const TImpost &m = *r.Mullion;
    EXPECT_EQ(m.OutlinePolygon().size(), 4u);
    const vh::gdi::Region region = m.GetRegion();
    EXPECT_TRUE(region.contains(500, 300));
    EXPECT_TRUE(region.contains(470, 60));
    EXPECT_FALSE(region.contains(469, 300));
    EXPECT_FALSE(region.contains(530, 300));
    EXPECT_EQ(region.boundingBox(), (vh::gdi::TRect{470, 60, 530, 540}));
}

// Each of the two arcs gives 101 points, 202 together. Both are copies of the axis arc here, so
// the count also shows that coinciding points are not dropped.
TEST(ImpostRegion, ArcBarRegionTakesBothPolylinesWhole)
{
    RectangleFrame r;
    TImpost &m = *r.Mullion;
    MakeArcAxis(m);
    m.b1e2 = std::make_unique<TGeoArc>(*m.be);
    m.e1b2 = std::make_unique<TGeoArc>(*m.be); // both outline arcs on one line
    EXPECT_EQ(m.OutlinePolygon().size(), 202u);
    // One arc alone encloses nothing to fill, so either missing arc yields an empty optional.
    EXPECT_FALSE(TImpost::RegionOfArcs(m.b1e2.get(), nullptr).has_value());
    EXPECT_FALSE(TImpost::RegionOfArcs(nullptr, m.e1b2.get()).has_value());

    // A band between two concentric arcs.
    TGeoArc outer;
    TGeoArc inner;
    // The inner arc runs from right to left, against the outer one, so that its points continue
    // the outline back to the start, as e1b2 does after b1e2. The radii are 110 and 90 about (100,
    // 100): (100, 0) at distance 100 lies in the band, (100, 50) at distance 50 does not.
    const TGeoPoint o1{-10, 100}, o2{210, 100}, i1{190, 100}, i2{10, 100};
    ASSERT_TRUE(ArcBy3Points(&o1, &o2, {100, -10}, outer));
    ASSERT_TRUE(ArcBy3Points(&i1, &i2, {100, 10}, inner));
    const auto band = TImpost::RegionOfArcs(&outer, &inner);
    ASSERT_TRUE(band.has_value());
    EXPECT_TRUE(band->contains(100, 0));
    EXPECT_FALSE(band->contains(100, 50));
}

// Halves round to the even neighbour: 20.5 becomes 20 while 21.5 becomes 22. Other values go to
// the nearest whole number, 10.4 to 10 and 30.6 to 31.
TEST(ImpostRegion, DrawSegmentDrawsOneRoundedLine)
{
    RectangleFrame r;
    vh::gdi::RecordingDeviceContext dc;
    r.Mullion->DrawSegment(dc, 10.4, 20.5, 30.6, 21.5);
    EXPECT_EQ(dc.callTexts(), (QStringList{QStringLiteral("MoveTo(10, 20)"), QStringLiteral("LineTo(31, 22)")}));
    EXPECT_FALSE(r.Mullion->PointHook(true, {1, 2}, 3, 4));
}

TEST(ImpostSides, SideOfAxisOfStraightAndArcBars)
{
    RectangleFrame r;
    TImpost &m = *r.Mullion;
    // The sign for a straight bar is not fixed by the test; the later checks only ask whether a
    // point gets the same sign as this one or the opposite.
    const int left = m.SideOfAxis({400, 300});
    EXPECT_NE(left, 0);
    EXPECT_EQ(m.SideOfAxis({600, 300}), -left);
    EXPECT_EQ(m.SideOfAxis(m.b1), left);
    EXPECT_EQ(m.SideOfAxisEnd({400, 300}, false), left);
    EXPECT_EQ(m.SignedSideOfAxisLine({400, 300}), -m.SignedSideOfAxisLine({600, 300}));
    // The axis counts as an endless line here: the point is far beyond the bar's end and still
    // gets 0.
    EXPECT_EQ(m.SignedSideOfAxisLine({500, 2000}), 0);

    MakeArcAxis(m);
    EXPECT_EQ(m.SideOfAxis({100, -10}), -1); // outside the axis circle
    EXPECT_EQ(m.SideOfAxis({100, 50}), 1);   // inside
    // Near its begin the arc runs upwards: the first chord decides there.
    EXPECT_EQ(m.SideOfAxisEnd({-10, 90}, true), -m.SideOfAxisEnd({10, 90}, true));
    // At the other end the two points lie about 90.6 and 110.5 from the centre, one on each side
    // of the radius of 100, so the signs must differ.
    EXPECT_EQ(m.SideOfAxisEnd({190, 90}, false), -m.SideOfAxisEnd({210, 90}, false));
}

// A transom that abuts with its e has its far end at b, and the other way round. The result must
// equal the side of a point at the far left or far right.
TEST(ImpostSides, SideOfBarEndTakesTheFarEnd)
{
    RectangleFrame r;
    TImpost *leftTransom = r.AddTransom(200, true);   // abuts the mullion with its e
    TImpost *rightTransom = r.AddTransom(400, false); // with its b
    TImpost &m = *r.Mullion;
    EXPECT_EQ(m.SideOfBarEnd(leftTransom), m.SideOfAxis({0, 0}));
    EXPECT_EQ(m.SideOfBarEnd(rightTransom), m.SideOfAxis({1000, 0}));

    // Against an arc bar the crossed chord of its axis arc decides.
    MakeArcAxis(m);
    // The link is set by hand, so the post begins on the arc's highest point. Its far end is first
    // 200 from the centre, outside the circle, and then 40, inside it, which turns the sign.
    TImpost &post = *r.AddBar(TBarKind::Impost);
    post.Links.NeighbourB = &m;
    post.b = {100, 0};
    post.e = {100, -100};
    const int outside = m.SideOfBarEnd(&post);
    post.e = {100, 60};
    EXPECT_EQ(m.SideOfBarEnd(&post), -outside);
}

TEST(ImpostSides, NearestEndCornerAndCornerCodeSteps)
{
    RectangleFrame r;
    TImpost *m = r.Mullion;
    EXPECT_EQ(TImpost::NearestEndCorner(m, true, {480, 60}), &m->b1);
    // The point is 30 from either corner. Ties go to b2 at the begin and, as the next check shows,
    // to e2 at the end.
    EXPECT_EQ(TImpost::NearestEndCorner(m, true, {500, 60}), &m->b2); // a tie
    EXPECT_EQ(TImpost::NearestEndCorner(m, false, {500, 900}), &m->e2);

    // Codes 1 to 4 stand for b1, e2, b2 and e1. A step along stays on the same long side, from b1
    // to e2; a step across reaches the far end of the other side, from b1 to e1. Codes outside
    // that range give a null point and code 0.
    struct Case {
        int32_t code;
        TGeoPoint *along;
        int32_t alongCode;
        TGeoPoint *across;
        int32_t acrossCode;
    } cases[] = {
        {1, &m->e2, 2, &m->e1, 4}, {2, &m->b1, 1, &m->b2, 3}, {3, &m->e1, 4, &m->e2, 2},
        {4, &m->b2, 3, &m->b1, 1}, {0, nullptr, 0, nullptr, 0}, {5, nullptr, 0, nullptr, 0},
    };
    for (const Case &c : cases) {
        // The outputs start with values no row expects, so a call that leaves one of them
        // unwritten is noticed, also for the codes 0 and 5.
        TGeoPoint *along = &m->Mid;
        TGeoPoint *across = &m->Mid;
        int32_t alongCode = -1;
        int32_t acrossCode = -1;
        m->CornerCodeStep(c.code, along, alongCode, across, acrossCode);
        EXPECT_EQ(along, c.along) << c.code;
        EXPECT_EQ(alongCode, c.alongCode) << c.code;
        EXPECT_EQ(across, c.across) << c.code;
        EXPECT_EQ(acrossCode, c.acrossCode) << c.code;
    }
}

TEST(ImpostSegments, BarWithoutAbuttingBarsHasOneSegmentPerSide)
{
    RectangleFrame r;
    TImpost *m = r.Mullion;
    ExpectSegments(m->GetSideSegments(), m,
                   {{&m->b1, &m->e2, m, nullptr, 1, 0}, {&m->b2, &m->e1, m, nullptr, 3, 0}});

    // An impost that runs through at an end shows its end face there.
    m->Ends.JointB.Flags = 1;
    // The end face is appended after the two long sides and runs from b1 to b2.
    const auto segs = m->GetSideSegments();
    ASSERT_EQ(segs.size(), 3u);
    EXPECT_EQ(segs[2].PStart, &m->b1);
    EXPECT_EQ(segs[2].PEnd, &m->b2);
    EXPECT_EQ(segs[2].BarEnd, m);
    EXPECT_EQ(m->GetSideSegmentsSimple().size(), 3u);
    m->Ends.JointB.Flags = 1 | 4; // the flags must be exactly 1
    EXPECT_EQ(m->GetSideSegments().size(), 2u);
}

// The conditions are added one after the other. The joint flag alone gives no face, nor does it
// together with ProfType 2 and system 8; the third segment appears once the lookup holds 1 for
// that system.
TEST(ImpostSegments, EndFacesOfFrameBarsOnlyForAdditionalProfilesOfVariantOne)
{
    RectangleFrame r;
    TImpost *left = r.Left;
    left->Ends.JointE.Flags = 1;
    EXPECT_EQ(left->GetSideSegments().size(), 2u);
    left->ProfType = 2;
    left->ProfSys = 8;
    EXPECT_EQ(left->GetSideSegments().size(), 2u);
    r.Lookup.SysConstruct[8] = 1;
    const auto segs = left->GetSideSegments();
    ASSERT_EQ(segs.size(), 3u);
    EXPECT_EQ(segs[2].PStart, &left->e1);
    EXPECT_EQ(segs[2].PEnd, &left->e2);
}

// The top bar runs from right to left, so its inner side from b2 meets the mullion's b2 first and
// continues behind it at the mullion's b1. The stretch between these two corners is covered by the
// mullion and belongs to no segment.
TEST(ImpostSegments, OneAbuttingBarSplitsTheSideItAbutsOn)
{
    RectangleFrame r;
    TImpost *top = r.Top;
    TImpost *m = r.Mullion;
    ExpectSegments(top->GetSideSegments(), top,
                   {{&top->b1, &top->e2, top, nullptr, 1, 0},
                    {&top->b2, &m->b2, top, m, 3, 3},
                    {&m->b1, &top->e1, m, nullptr, 1, 0}});

    const auto simple = top->GetSideSegmentsSimple();
    ASSERT_EQ(simple.size(), 3u);
    EXPECT_EQ(simple[1].PEnd, &m->b2);
    EXPECT_EQ(simple[2].PStart, &m->b1);
    // The simple form finds the same places but leaves the neighbour null and the code 0.
    EXPECT_EQ(simple[1].NbEnd, nullptr);
    EXPECT_EQ(simple[2].CodeStart, 0);
}

// A transom that abuts with its e closes the stretch before it at e1, code 4, and opens the next
// one at e2, code 2. The order along the mullion decides, not the order of adding.
TEST(ImpostSegments, TwoAbuttingBarsOnOneSide)
{
    RectangleFrame r;
    TImpost *m = r.Mullion;
    TImpost *lower = r.AddTransom(400, true);
    TImpost *upper = r.AddTransom(200, true); // added last, lies first along the mullion
    ExpectSegments(m->GetSideSegments(), m,
                   {{&m->b1, &upper->e1, m, upper, 1, 4},
                    {&upper->e2, &lower->e1, upper, lower, 2, 4},
                    {&lower->e2, &m->e2, lower, nullptr, 2, 0},
                    {&m->b2, &m->e1, m, nullptr, 3, 0}});
    EXPECT_EQ(m->Links.Abutting.front(), upper); // sorted along the bar

    const auto simple = m->GetSideSegmentsSimple();
    ASSERT_EQ(simple.size(), 4u);
    EXPECT_EQ(simple[0].PEnd, &upper->e1);
    EXPECT_EQ(simple[1].PStart, &upper->e2);
    EXPECT_EQ(simple[1].PEnd, &lower->e1);
    EXPECT_EQ(simple[2].PStart, &lower->e2);
}

// Each transom splits just the side it stands on. The right one abuts with its b, so the corners
// met are b2 and then b1, with the codes 3 and 1.
TEST(ImpostSegments, AbuttingBarsOnBothSides)
{
    RectangleFrame r;
    TImpost *m = r.Mullion;
    TImpost *left = r.AddTransom(300, true);
    TImpost *right = r.AddTransom(200, false);
    ExpectSegments(m->GetSideSegments(), m,
                   {{&m->b1, &left->e1, m, left, 1, 4},
                    {&left->e2, &m->e2, left, nullptr, 2, 0},
                    {&m->b2, &right->b2, m, right, 3, 3},
                    {&right->b1, &m->e1, right, nullptr, 1, 0}});
}

TEST(ImpostSegments, ImpostSideEndsAtAnAbuttingFrameBar)
{
    RectangleFrame r;
    TImpost *m = r.Mullion;
    TImpost *upper = r.AddTransom(200, true);
    TImpost *frameBar = r.AddTransom(400, true);
    // Turning the lower transom into a frame bar removes the stretch from its e2 to the mullion's
    // e2; with two imposts the same layout gives four segments instead of three.
    frameBar->Kind = TBarKind::FrameBar;
    ExpectSegments(m->GetSideSegments(), m,
                   {{&m->b1, &upper->e1, m, upper, 1, 4},
                    {&upper->e2, &frameBar->e1, upper, frameBar, 2, 4},
                    {&m->b2, &m->e1, m, nullptr, 3, 0}});
    const auto simple = m->GetSideSegmentsSimple();
    ASSERT_EQ(simple.size(), 3u);
    EXPECT_EQ(simple[1].PEnd, &frameBar->e1);
    EXPECT_EQ(simple[2].PStart, &m->b2);
}

TEST(ImpostSegments, DecorativeBarsHaveNoSegmentsButAreCut)
{
    RectangleFrame r;
    TImpost *m = r.Mullion;
    TImpost *decor = r.AddTransom(300, true);
    decor->IsDecor = 1;
    // The two forms differ here: the full one passes over a decorative bar, the simple one still
    // cuts the side at it. For a mullion that is decorative itself the full form is empty and the
    // simple one unchanged.
    EXPECT_EQ(m->GetSideSegments().size(), 2u); // the decorative bar does not split the side
    EXPECT_EQ(m->GetSideSegmentsSimple().size(), 3u);
    m->IsDecor = 1;
    EXPECT_TRUE(m->GetSideSegments().empty());
    EXPECT_EQ(m->GetSideSegmentsSimple().size(), 3u);
}

TEST(ImpostSegments, EndEntriesOrderedAlongTheBar)
{
    RectangleFrame r;
    TImpost *m = r.Mullion;
    TImpost *lower = r.AddTransom(400, true);
    TImpost *right = r.AddTransom(100, false);
    TImpost *upper = r.AddTransom(250, true);
    std::vector<TEndEntry> entries;
    m->CollectEndEntries(entries, true);
    // Two entries are the mullion's own ends and three come from the transoms, ordered by y = 100,
    // 250 and 400 whatever side they stand on.
    ASSERT_EQ(entries.size(), 5u);
    EXPECT_EQ(entries[0].Point, &m->b);
    EXPECT_EQ(entries[1].Point, &right->b);
    EXPECT_EQ(entries[1].AtBegin, 1);
    EXPECT_EQ(entries[2].Point, &upper->e);
    EXPECT_EQ(entries[2].AtBegin, 0);
    EXPECT_EQ(entries[3].Point, &lower->e);
    EXPECT_EQ(entries[4].Point, &m->e);
    EXPECT_TRUE(m->HasEntryOnSide(entries, {200, 250}));
    EXPECT_FALSE(m->HasEntryOnSide(entries, {200, 260}));
}

TEST(ImpostSegments, EndAtACrossedBarStartsAtTheCutCorner)
{
    RectangleFrame r;
    TImpost *top = r.Top;
    TImpost *m = r.Mullion;
    // The mullion's begin corners rest on the top bar's axis line, and it cuts the top bar's e1.
    m->b1 = {400, 30};
    m->b2 = {460, 30};
    top->Mid = {480, 30};
    top->Links.NeighbourE1 = m;
    TSideSeg seg;
    // The flags are combined from three choices: the end of the bar, the end of the segment to be
    // filled, and the corner, where Corner1 means b1 or e1 and Corner2 means b2 or e2.
    m->SideEndPoint(seg, TImpost::AtB | TImpost::SetStart | TImpost::Corner1);
    EXPECT_EQ(seg.Bar, m);
    EXPECT_EQ(seg.PStart, &top->e1);
    EXPECT_EQ(seg.BarStart, top);
}

TEST(ImpostSegments, MechanicalEndOfBarsInOneLineKeepsItsCorner)
{
    RectangleFrame r;
    TImpost *a = r.AddBar(TBarKind::FrameBar);
    TImpost *b = r.AddBar(TBarKind::FrameBar);
    // In one line, e1 of the first bar and b2 of the second both lie at (100, -30). Only the
    // address tells that the bar kept its own corner.
    SetStraight(*a, {0, 0}, {100, 0}, {0, 30}, {0, -30}, {100, -30}, {100, 30});
    SetStraight(*b, {100, 0}, {200, 0}, {100, 30}, {100, -30}, {200, -30}, {200, 30});
    a->Links.NeighbourE = b;
    b->Links.NeighbourB = a;
    a->Ends.JointKindE = TJointKind::Mechanical;
    a->Ends.JointE.Flags = 1;
    TSideSeg seg;
    a->SideEndPoint(seg, TImpost::AtE | TImpost::SetEnd | TImpost::Corner1);
    EXPECT_EQ(seg.PEnd, &a->e1);
    EXPECT_EQ(seg.BarEnd, nullptr);

    // Bent, the running-through end hands the stretch to the neighbour; its corner on the side
    // away from the neighbour stays.
    SetStraight(*b, {100, 0}, {100, 200}, {130, 0}, {70, 0}, {70, 200}, {130, 200});
    a->SideEndPoint(seg, TImpost::AtE | TImpost::SetEnd | TImpost::Corner1);
    EXPECT_EQ(seg.PEnd, &a->e1);
    EXPECT_EQ(seg.BarEnd, b);
}

// The axes bound the area, not the outer edge, so a point at x = 10 is already outside. A frame
// without bars contains nothing.
TEST(ImpostSegments, FrameContainsPointsInsideTheAxesOfItsFrameBars)
{
    RectangleFrame r;
    EXPECT_TRUE(r.Frame.ContainsPoint({500, 300}));
    EXPECT_TRUE(r.Frame.ContainsPoint({940, 60}));
    EXPECT_FALSE(r.Frame.ContainsPoint({1000, 0}));
    EXPECT_FALSE(r.Frame.ContainsPoint({10, 300}));
    EXPECT_EQ(r.Frame.CollectOuterPoints().Count(), 4);

    TMainFrame empty;
    EXPECT_FALSE(empty.ContainsPoint({0, 0}));
}

// The top bar begins at the right, where the right bar's e1 is the corner inside the frame. Both
// corners name the right bar as BarStart, but only the inner one takes its point from there.
TEST(ImpostSegments, RunningThroughEndHandsItsInnerCornerToTheNeighbour)
{
    RectangleFrame r;
    TImpost *top = r.Top;
    top->Ends.JointKindB = TJointKind::Mechanical;
    top->Ends.JointB.Flags = 1 | 4;
    TSideSeg inner;
    top->SideEndPoint(inner, TImpost::AtB | TImpost::SetStart | TImpost::Corner2);
    EXPECT_EQ(inner.PStart, &r.Right->e1); // the neighbour's corner inside the frame
    EXPECT_EQ(inner.BarStart, r.Right);
    TSideSeg outer;
    top->SideEndPoint(outer, TImpost::AtB | TImpost::SetStart | TImpost::Corner1);
    EXPECT_EQ(outer.PStart, &top->b1); // away from the neighbour the own corner stays
    EXPECT_EQ(outer.BarStart, r.Right);

    const auto segs = top->GetSideSegments();
    // One outer side and two inner stretches, left and right of the mullion; no end face is added.
    ASSERT_EQ(segs.size(), 3u);
    EXPECT_EQ(segs[1].PStart, &r.Right->e1);
    EXPECT_EQ(segs[1].CodeStart, TImpost::CodeB2); // the same place as the top bar's b2
}

// The reverse of a running-through end: with flag 2 the outer corner comes from the neighbour and
// the inner one stays with the bar.
TEST(ImpostSegments, AbuttingEndOutsideTheFrameTakesTheNeighboursCorner)
{
    RectangleFrame r;
    TImpost *top = r.Top;
    top->Ends.JointKindB = TJointKind::Mechanical;
    top->Ends.JointB.Flags = 2;
    TSideSeg outer;
    top->SideEndPoint(outer, TImpost::AtB | TImpost::SetStart | TImpost::Corner1);
    EXPECT_EQ(outer.PStart, &r.Right->e2);
    EXPECT_EQ(outer.BarStart, r.Right);

    TSideSeg inner;
    inner.BarStart = top;
    top->SideEndPoint(inner, TImpost::AtB | TImpost::SetStart | TImpost::Corner2);
    EXPECT_EQ(inner.PStart, &top->b2); // inside the frame: the own corner
    EXPECT_EQ(inner.BarStart, top);

    // An impost neighbour leaves the own corner.
    r.Right->Kind = TBarKind::Impost;
    // The same call gave the right bar's e2 while that bar was a frame bar; only its Kind has
    // changed since.
    TSideSeg atImpost;
    top->SideEndPoint(atImpost, TImpost::AtB | TImpost::SetStart | TImpost::Corner1);
    EXPECT_EQ(atImpost.PStart, &top->b1);
}
