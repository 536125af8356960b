#include "designer/model/tests/CutRecordTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

TCutBar FillAlt(TImpost *bar)
{
    TCutBar out;
    bar->FillCutRecordAlt(out);
    return out;
}

} // namespace

TEST(ImpostCutRecordAlt, AngleAtEFirstWhileEndTypesAndConnectorsFollowBThenE)
{
    // Top runs right to left, bottom left to right; each gets a square cut at e and keeps its
    // mitre at b, and a connector of its own at b.
    struct Case {
        const char *name;
        std::function<TImpost *(CutFixture &)> bar;
        TGeoPoint e1, e2;
        int32_t connectorE;
    } cases[] = {
        {"top, e on the left", [](CutFixture &f) { return f.Top; }, {30, 60}, {30, 0}, 801},
        {"bottom, e on the right", [](CutFixture &f) { return f.Bottom; }, {970, 540}, {970, 600}, 803},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CutFixture f;
        TImpost *bar = c.bar(f);
        bar->e1 = c.e1;
        bar->e2 = c.e2;
        bar->Ends.JointB.ConnectorId = 777;
        const TCutBar out = FillAlt(bar);
        EXPECT_NEAR(out.Angle1, 90, 1e-9);  // e
        EXPECT_NEAR(out.Angle2, 135, 1e-9); // b
        EXPECT_EQ(out.Record.Flags & 3, 2); // b mitred (bit 0 clear), e square (bit 1)
        EXPECT_EQ(out.Record.ConnectorB, 777);
        EXPECT_EQ(out.Record.ConnectorE, c.connectorE);
        EXPECT_EQ(out.Record.FirstPass, 0);
    }
}

TEST(ImpostCutRecordAlt, ASlantedBarGetsBit10AndEveryHoleMeasuredFromB)
{
    CutFixture f;
    f.Mullion->PosFlags = 0; // the first pass refuses it
    TCutBar refused;
    ASSERT_FALSE(f.Mullion->FillCutRecord(refused));
    const TCutBar out = FillAlt(f.Mullion);
    const TCutRecord &r = out.Record;
    EXPECT_EQ(r.Flags, 1 | 2 | 128 | 1024); // square ends; no position flag and an impost; slanted
    EXPECT_EQ(r.Length, 600);
    EXPECT_EQ(r.IronLength, 480 - 6 - 5);
    EXPECT_EQ(r.ConnectorB, 601);
    EXPECT_EQ(r.ConnectorE, 602);
    EXPECT_EQ(r.LockElemId, 0); // not looked up by this pass
    EXPECT_EQ(r.SashBarMeasure, 0);
    EXPECT_TRUE(r.Valves.isEmpty());
    EXPECT_EQ(r.ProfBegin1, 0);
    // From P1, 30 above the top bar's axis: the top bar (negated), the transom, the bottom bar,
    // each with the connector allowance 2 of an impost's connector at b.
    ASSERT_EQ(r.Holes.size(), 3);
    const struct {
        double pos, width;
        int32_t connector;
        double angle;
    } holes[] = {{-30 + 2, 80 + 10, 801, 135}, {300 + 2, 80 + 2 * 10, 802, 90}, {570 + 2, 80 + 10, 803, 135}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(r.Holes[i].Pos, holes[i].pos, 1e-9);
        EXPECT_NEAR(r.Holes[i].Width, holes[i].width, 1e-9);
        EXPECT_EQ(r.Holes[i].Connector, holes[i].connector);
        EXPECT_NEAR(r.Holes[i].Angle, holes[i].angle, 1e-9);
    }
    EXPECT_EQ(r.Holes[0].Sides, 0);
    EXPECT_EQ(r.Holes[1].Sides & 4, 4); // the transom runs to the negative side of the axis
    // The fixed handle of the door sash, measured from P1 with a1 = 2.
    EXPECT_EQ(out.Handles.Values, QVector<double>({250 + 2}));
    EXPECT_EQ(out.Handles.Ptrs, QVector<int32_t>({1}));
}

TEST(ImpostCutRecordAlt, AnArcBarGetsItsHeadArcAndAnglesOnly)
{
    CutFixture f;
    ASSERT_TRUE(MakeArc(*f.Top, {970, 30}, {30, 30}, {500, -100}));
    const TGeoPoint centre = f.Top->be->Centre;
    const Extended radiusAxis = f.Top->be->Radius;
    f.Top->b1e2 = ArcOf(centre, radiusAxis + 30, f.Top->b1, f.Top->e2);
    f.Top->e1b2 = ArcOf(centre, radiusAxis - 30, f.Top->e1, f.Top->b2);
    f.AddMarker(*f.Top, TFittings::ModeFixed, {500, -100});
    const TCutBar out = FillAlt(f.Top);
    const TCutRecord &r = out.Record;
    EXPECT_TRUE(r.IsArc());
    EXPECT_EQ(r.Flags & 1024, 0);
    EXPECT_EQ(r.Flags & (8 | 64 | 128), 8 | 64 | 128);
    EXPECT_TRUE(r.Holes.isEmpty());
    EXPECT_EQ(r.Flags & 32, 0); // its handle is not looked at
    EXPECT_EQ(r.HandleOffset, 0);
    EXPECT_EQ(r.IronLength, 0);
    EXPECT_EQ(out.Handles.Count(), 0);
    EXPECT_EQ(out.Sashes.Count(), 0);
    double radius = 0, height = 0, chord = 0;
    f.Top->GetArcParams(radius, height, chord);
    EXPECT_GT(radius, 0);
    EXPECT_EQ(out.Arc.Radius, radius);
    EXPECT_EQ(out.Arc.Chord, chord);
    EXPECT_NE(out.Angle1, 0);
    EXPECT_NE(out.Angle2, 0);
}

TEST(ImpostCutRecordAlt, FreeHandleSashesOnBothSidesAreKeptWithTheSideOfTheAxis)
{
    CutFixture f;
    f.AddSashBar(f.AddSash(f.LeftTop, TOpeningType::WindowSash), f.Mullion, TFittings::ModeFree, {460, 200}, {460, 60},
                 {460, 500}, {460, 100});
    f.AddSashBar(f.Sash, f.Mullion, TFittings::ModeMiddle, {540, 200}, {540, 60}, {540, 120}, {540, 400});
    const TCutBar out = FillAlt(f.Mullion);
    const TCutRecord &r = out.Record;
    EXPECT_EQ(r.Flags & 16, 16);
    ASSERT_EQ(r.FreeHandles.size(), 2);
    // The fixture's sash right of the mullion comes first, then the left one.
    const int left = f.Mullion->SideOfAxis({460, 60}) < 0 ? 1 : 0;
    EXPECT_EQ(r.FreeHandles[0].SashSide, 1 - left);
    EXPECT_EQ(r.FreeHandles[1].SashSide, left);
    EXPECT_NEAR(r.FreeHandles[0].NearLimit, 120 + 2, 1e-9);
    EXPECT_NEAR(r.FreeHandles[0].FarLimit, 400 + 2, 1e-9);
    EXPECT_NEAR(r.FreeHandles[1].NearLimit, 100 + 2, 1e-9);
    EXPECT_NEAR(r.FreeHandles[1].FarLimit, 500 + 2, 1e-9);
    EXPECT_EQ(out.Sashes.Ptrs.size(), 2);
}
