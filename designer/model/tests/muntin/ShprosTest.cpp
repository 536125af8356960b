/*
 * Exercises the muntin layout itself: bars and junctions as they are added, merged, scaled, moved,
 * mirrored, given profiles and connectors, and exported to binary records. Geometry tests use
 * Layout, which sets the scale directly and needs no opening. Tests that depend on glass size or
 * reference data use BoundLayout, which attaches a layout to a rectangle in a frame with a fake
 * lookup. Junctions are shared by index between bars, so many tests check that those indices and
 * the bar counts still agree after an edit.
 */
#include "designer/model/muntin/Shpros.h"

#include "designer/model/muntin/ShPropsForm.h"
#include "designer/model/tests/ModelTestSupport.h"
#include "designer/model/tests/PlaneTestSupport.h"
#include "designer/model/tests/ShprosTestSupport.h"
#include "platform/binary/BinaryIO.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// Sets the scale that Attach would otherwise take from the frame; it is NaN in a new layout, and
// any length worked out with it would be NaN too.
struct Layout : TShpros {
    explicit Layout(double scale = 1) { Scale = scale; }
    TGeoPoint Pos(int32_t junction) const { return Juncs->Items[size_t(junction)].Pos; }
};

} // namespace

TEST(Shpros, NewLayoutWaitsForItsScaleAndOrigin)
{
    const TShpros layout;
    // NaN is unequal to itself, so an equality check could not be used here.
    EXPECT_TRUE(std::isnan(layout.Scale));
    EXPECT_TRUE(std::isnan(layout.Origin.X) && std::isnan(layout.Origin.Y));
    EXPECT_EQ(layout.ProfileWidth, 10);
    EXPECT_TRUE(layout.IsEmpty());
}

TEST(Shpros, NormalizeMergesCloseJunctionsAndJoinsCollinearBars)
{
    struct Case {
        const char *Name;
        std::vector<std::pair<TGeoPoint, TGeoPoint>> Bars;
        // Counts expected after Normalize.
        int32_t Juncs, Segms;
        TGeoPoint MovedJunction{}; // (100, 50) is moved to (100, 0.5) when set
    };
    // In the first case six junctions become five and five bars become four. The bars to (0, 0)
    // and (200, 0) lie in one line there but stay apart, since the junction between them has four
    // bars; only a junction with just two bars in line is dissolved.
    const Case cases[] = {
        // Two three-bar junctions 0.5 mm apart: one four-bar junction, the short bar gone.
        {"close junctions",
         {{{0, 0}, {100, 0}},
          {{100, 0}, {100, 50}},
          {{100, 0}, {200, 0}},
          {{100, 50}, {100, 100}},
          {{100, 50}, {0, 100}}},
         5,
         4,
         {100, 0.5}},
        {"straight continuation", {{{0, 0}, {50, 0}}, {{50, 0}, {100, 0}}}, 2, 1},
        {"three-bar junction", {{{0, 0}, {50, 0}}, {{50, 0}, {100, 0}}, {{50, 0}, {50, 50}}}, 4, 3},
        {"bent corner", {{{0, 0}, {50, 0}}, {{50, 0}, {50, 50}}}, 3, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        // Half a millimetre is two units at 0.25 mm per unit: close by the scale, not the units.
        Layout layout(0.25);
        for (const auto &[a, b] : c.Bars)
            layout.Segms->AddStraightAt({a.X * 4, a.Y * 4}, {b.X * 4, b.Y * 4});
        // No case has a closed loop, so there is one junction more than bars. This proves that
        // bars meeting at a point share one junction before Normalize runs.
        ASSERT_EQ(layout.Juncs->Count(), int32_t(c.Bars.size()) + 1);
        // An X of 0 means no move. The junction is moved once the bars are in, so two separate
        // junctions half a millimetre apart are sure to exist.
        if (c.MovedJunction.X != 0)
            layout.Juncs->Items[size_t(layout.Juncs->Find({400, 200}))].Pos = {c.MovedJunction.X * 4,
                                                                               c.MovedJunction.Y * 4};
        layout.Normalize();
        EXPECT_EQ(layout.Juncs->Count(), c.Juncs);
        EXPECT_EQ(layout.Segms->Count(), c.Segms);
        ExpectConsistent(layout);
    }
}

TEST(Shpros, NormalizeKeepsTheMergedJunctionsBars)
{
    Layout layout;
    layout.Segms->AddStraightAt({0, 0}, {100, 0});
    layout.Segms->AddStraightAt({100, 0}, {100, 50});
    layout.Segms->AddStraightAt({100, 0}, {200, 0});
    layout.Segms->AddStraightAt({100, 50}, {100, 100});
    layout.Segms->AddStraightAt({100, 50}, {0, 100});
    // Junctions are numbered as the bars bring them in: 0 at (0, 0), 1 at (100, 0), 2 at (100,
    // 50). Moving number 2 leaves it 0.5 from number 1.
    layout.Juncs->Items[2].Pos = {100, 0.5};
    layout.Normalize();
    // Looked up by position, because merging may renumber the junctions.
    const int32_t centre = layout.Juncs->Find({100, 0});
    ASSERT_GE(centre, 0);
    // Three bars at each of the two junctions, less both ends of the short bar that vanished: 3 +
    // 3 - 2 = 4.
    EXPECT_EQ(layout.Juncs->Items[size_t(centre)].BarCount, 4);
    EXPECT_EQ(layout.Pos(layout.Segms->Items[0].EndJunc).X, 100);
}

TEST(Shpros, ProfileAndColourComeFromTheFirstSegmentThatHasThem)
{
    Layout layout;
    for (int i = 0; i < 4; ++i)
        layout.Segms->AddStraightAt({0, i * 10.0}, {100, i * 10.0});
    // Segment 2 comes before segment 3, so 77 wins over 88. The colour sits on another segment,
    // which shows that profile and colour are searched for separately. An id of 0 counts as none.
    layout.Segms->Items[2].ProfileId = 77;
    layout.Segms->Items[3].ProfileId = 88;
    layout.Segms->Items[1].ColorId = 5;
    EXPECT_EQ(layout.GetProfile(), 77);
    EXPECT_EQ(layout.ProfileId, 77);
    // A fresh search would now find 88; the answer 77 comes from the layout's stored ProfileId.
    layout.Segms->Items[2].ProfileId = 0;
    EXPECT_EQ(layout.GetProfile(), 77) << "kept once found";
    EXPECT_EQ(layout.GetColour(), 5);
}

// A layout in the rectangle (0, 0)-(1000, 500) of a frame at scale 1 with fake reference data.
struct BoundLayout {
    BoundLayout()
    {
        // Must be set before Attach, which reads the glass allowance through it.
        f.Frame.OVBase = &Lookup;
        Plane = Shapes::Rectangle(f);
        Layout.Attach(Plane);
    }
    // The cross through the glass box's centre, in four bars.
    void AddCross()
    {
        const TGeoPoint c{(Layout.GlassMin.X + Layout.GlassMax.X) / 2, (Layout.GlassMin.Y + Layout.GlassMax.Y) / 2};
        // Fixes the numbering the tests rely on: junction 0 is the centre, 1 the left end, 2 the
        // right, 3 the end at GlassMin.Y and 4 the end at GlassMax.Y.
        for (TGeoPoint end : {TGeoPoint{Layout.GlassMin.X, c.Y}, TGeoPoint{Layout.GlassMax.X, c.Y},
                              TGeoPoint{c.X, Layout.GlassMin.Y}, TGeoPoint{c.X, Layout.GlassMax.Y}})
            Layout.Segms->AddStraightAt(c, end);
    }
    // Declared ahead of the frame and the layout, so it is destroyed after them; the frame keeps a
    // pointer to it.
    FakeProfileLookup Lookup;
    OpeningFixture f;
    TPlane *Plane = nullptr;
    TShpros Layout;
};

TEST(Shpros, AttachTakesTheOpeningsScaleContoursAndBoxes)
{
    BoundLayout b;
    EXPECT_EQ(b.Layout.Plane, b.Plane);
    EXPECT_EQ(b.Layout.Scale, 1);
    EXPECT_EQ(b.Layout.Glass.Count(), 4);
    EXPECT_EQ(b.Layout.Light.Count(), 4);
    EXPECT_GT(b.Layout.GlassWidth, 0);
    EXPECT_EQ(b.Layout.GlassWidth, double(b.Layout.GlassMax.X - b.Layout.GlassMin.X));
    EXPECT_EQ(b.Layout.GlassHeight, double(b.Layout.GlassMax.Y - b.Layout.GlassMin.Y));
    EXPECT_FALSE(b.Layout.Glass.Region.isEmpty());
    EXPECT_EQ(TShpros::ContourPointCount(b.Layout.Glass.Segs), 4);

    // The glass allowance of the side profile widens the glass contour.
    const double width = b.Layout.GlassWidth;
    // The allowance is keyed by profile system and side profile. It takes effect only with the
    // next Attach.
    b.Lookup.GlassDeltas[{b.f.Frame.ProfSysId, b.Plane->SideProfile()}] = 10;
    b.Layout.Attach(b.Plane);
    EXPECT_EQ(b.Layout.GlassOffset, -10);
    // An allowance of 10 on both the left and the right side changes the width by 20.
    EXPECT_NEAR(std::fabs(b.Layout.GlassWidth - width), 20, 1e-9);

    // A layout that has an origin follows its frame's rescale. The cross's centre is watched: its
    // loose ends, drawn in, are run out to the unchanged contour again.
    b.AddCross();
    // A copy, since Attach is about to move the junction.
    const TGeoPoint centre = b.Layout.Juncs->Items[0].Pos;
    b.Layout.Origin = b.Layout.Juncs->Items[1].Pos;
    // Going from scale 1 to 2 halves distances in units. The centre therefore lands midway between
    // its old X and the origin's X, and its Y stays because the origin, the cross's left end, lies
    // at the same height.
    b.f.Frame.Scale = 2;
    b.Layout.Attach(b.Plane);
    EXPECT_EQ(b.Layout.Scale, 2);
    // Found by position, not by its old index, which Attach need not keep.
    const int32_t moved = b.Layout.Juncs->Find({(centre.X + b.Layout.Origin.X) / 2, centre.Y});
    ASSERT_GE(moved, 0);
    EXPECT_NEAR(double(b.Layout.Juncs->Items[size_t(moved)].Pos.X - b.Layout.Origin.X),
                double(centre.X - b.Layout.Origin.X) / 2, 1e-9);
}

TEST(Shpros, AttachBindsTheWindowsPropertiesForm)
{
    // Attach clears a form that is in size line mode once and leaves one in horizontal mode alone.
    const struct {
        TShPropsMode Mode;
        int Cleared;
    } cases[] = {{TShPropsMode::Horizontal, 0}, {TShPropsMode::SizeLine, 1}};
    for (const auto &c : cases) {
        BoundLayout b;
        FakeShPropsForm form;
        form.Mode = c.Mode;
        MuntinWindow window;
        window.Form = &form;
        b.f.Frame.OwnerForm = &window;
        b.Layout.Attach(b.Plane);
        EXPECT_EQ(b.Layout.Editor, &form);
        // The form receives the size of the glass box.
        EXPECT_EQ(form.Glass.X, b.Layout.GlassWidth);
        EXPECT_EQ(form.Glass.Y, b.Layout.GlassHeight);
        EXPECT_EQ(form.Cleared, c.Cleared);

        // The layout must drop its pointer to the form when the window goes. Here the form is also
        // destroyed before b, being declared after it.
        b.f.Frame.OwnerForm = nullptr;
        b.Layout.Attach(b.Plane);
        EXPECT_EQ(b.Layout.Editor, nullptr) << "a frame without a window";
    }
}

TEST(Shpros, CrossCountsOneConnectorAndNoneOnTheGlassEdge)
{
    BoundLayout b;
    b.AddCross();
    double length = 0;
    int32_t junctions = 0;
    EXPECT_EQ(b.Layout.GetLengthAndJunctions(length, junctions), 4);
    // The four ends lie on the glass edge and need no connector, which leaves the centre.
    EXPECT_EQ(junctions, 1);
    // Two half widths and two half heights add up to one width and one height.
    EXPECT_NEAR(length, b.Layout.GlassWidth + b.Layout.GlassHeight, 1e-9);
    ASSERT_EQ(b.Layout.Juncs->Items[0].BarCount, 4);

    // An end short of the glass edge needs a connector.
    b.Layout.Juncs->Items[1].Pos.X += 5;
    // The left end has moved 5 units inward, off the edge. The outputs are set anew on each call:
    // adding to the earlier 1 would give 3, not 2.
    b.Layout.GetLengthAndJunctions(length, junctions);
    EXPECT_EQ(junctions, 2);
}

TEST(Shpros, ConnectorOfTheLayoutsColourWinsOverAColourlessOne)
{
    struct Case {
        const char *Name;
        // A row holds the connector id, its colour and the number of bars it joins.
        std::vector<TShConnectorRow> Rows;
        // The layout's colour, then the connector and connector colour expected at the centre.
        int32_t Colour, Connector, ConnColour;
    };
    // Among rows for four bars, the layout's colour comes first, then colour 0, then the first row
    // of the right count. In the third case connector 510 has the wanted colour 9 but joins three
    // bars, so 503 is taken. With no row for four bars the connector becomes 0 and the junction
    // keeps its old colour, 44.
    const Case cases[] = {
        {"own colour", {{501, 0, 4}, {502, 7, 4}, {503, 8, 4}}, 7, 502, 7},
        {"colourless", {{503, 8, 4}, {501, 0, 4}, {502, 7, 4}}, 9, 501, 0},
        {"any of the count", {{503, 8, 4}, {502, 7, 4}, {510, 9, 3}}, 9, 503, 8},
        {"none of the count", {{510, 9, 3}}, 9, 0, 44},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        BoundLayout b;
        b.AddCross();
        b.Lookup.ShprosConnectorRows[12] = c.Rows;
        // The rows are filed under system 12, so the layout has to carry the same system to find
        // them.
        b.Layout.SystemId = 12;
        b.Layout.ColorId = c.Colour;
        // Old values that a new choice must replace; the last case shows that the id is reset
        // while the colour stays.
        b.Layout.Juncs->Items[0].ConnectorId = 1;
        b.Layout.Juncs->Items[0].ConnColorId = 44;
        b.Layout.CountJuncs();
        EXPECT_EQ(b.Layout.Juncs->Items[0].ConnectorId, c.Connector);
        EXPECT_EQ(b.Layout.Juncs->Items[0].ConnColorId, c.ConnColour);
        EXPECT_EQ(b.Layout.Juncs->Items[1].ConnectorId, 0) << "no one-bar connector";
    }
}

TEST(Shpros, SetProfileReadsTheReferenceRows)
{
    BoundLayout b;
    b.AddCross();
    // The fields are the id, system 4, colour 6 and width 26.5. GetWidthOf returns a whole number,
    // 26, whereas SetProfile takes over the exact 26.5.
    b.Lookup.ShprosProfiles[31] = {31, 4, 6, 26.5};
    EXPECT_EQ(b.Layout.GetSystemOf(31), 4);
    EXPECT_EQ(b.Layout.GetWidthOf(31), 26);
    // A profile without a row gives 0 for both system and width.
    EXPECT_EQ(b.Layout.GetSystemOf(32), 0);
    EXPECT_EQ(b.Layout.GetWidthOf(32), 0);

    b.Layout.SetProfile(31);
    EXPECT_EQ(b.Layout.ProfileId, 31);
    EXPECT_EQ(b.Layout.ColorId, 6);
    EXPECT_EQ(b.Layout.ProfileWidth, 26.5);
    EXPECT_EQ(b.Layout.SystemId, 0) << "the system stays";
    for (const TShSegment &s : b.Layout.Segms->Items)
        EXPECT_TRUE(s.ProfileId == 31 && s.ColorId == 6);

    // An unknown profile is still set on the layout. Its colour becomes 0, but the width of the
    // previous profile remains.
    b.Layout.SetProfile(32);
    EXPECT_EQ(b.Layout.ProfileId, 32);
    EXPECT_EQ(b.Layout.ColorId, 0);
    EXPECT_EQ(b.Layout.ProfileWidth, 26.5);
}

TEST(Shpros, SetOriginWithoutRebuildScalesAboutTheFixedPoint)
{
    Layout layout(2);
    // The layout has a grid, yet with false as the last argument the drawn bars are scaled as they
    // are.
    layout.GridCols = 2;
    layout.GridRows = 2;
    layout.Segms->AddStraightAt({10, 0}, {30, 40});
    layout.Segms->AddArcAt({30, 40}, {50, 60}, 8, {30, 60}, {20, 50});
    layout.SetOrigin({10, 0}, 4, false);
    EXPECT_EQ(layout.Pos(0).X, 10);
    EXPECT_EQ(layout.Pos(0).Y, 0) << "the fixed point stays";
    // The factor is 2 / 4 = 0.5 about (10, 0), so (30, 40) becomes (10 + 20 * 0.5, 40 * 0.5) =
    // (20, 20). Both bars share this junction and it must be scaled once: a second time would give
    // (15, 10).
    EXPECT_EQ(layout.Pos(1).X, 20);
    EXPECT_EQ(layout.Pos(1).Y, 20);
    EXPECT_EQ(layout.Pos(2).X, 30);
    EXPECT_EQ(layout.Pos(2).Y, 30);
    const TShSegment &arc = layout.Segms->Items[1];
    // An arc's centre and middle are kept in the segment, not among the junctions, and must be
    // scaled along with them. The radius shrinks by the same factor, from 8 to 4.
    EXPECT_EQ(arc.Centre.X, 20);
    EXPECT_EQ(arc.Centre.Y, 30);
    EXPECT_EQ(arc.Middle.X, 15);
    EXPECT_EQ(arc.Middle.Y, 25);
    EXPECT_EQ(arc.Radius, 4);
    EXPECT_EQ(layout.Scale, 4);
    EXPECT_EQ(layout.Origin.X, 10);
    EXPECT_EQ(layout.Origin.Y, 0);
}

TEST(Shpros, MoveAndMirrorCarryArcs)
{
    Layout layout;
    layout.Segms->AddStraightAt({0, 0}, {10, 0});
    layout.Segms->AddArcAt({10, 0}, {30, 0}, 10, {20, 0}, {20, 10});
    layout.Move({5, 1});
    EXPECT_EQ(layout.Pos(2).X, 35);
    EXPECT_EQ(layout.Segms->Items[1].Middle.Y, 11);
    // The move by (5, 1) must leave this field at zero on a straight bar.
    EXPECT_EQ(layout.Segms->Items[0].Middle.X, 0) << "a straight bar has no middle";
    // Mirror in the vertical line x = 100 along x.
    layout.Mirror({1, 0}, {1, 0, -100});
    // The line's coefficients mean 1 * x + 0 * y - 100 = 0, so x becomes 200 - x. After the move
    // the first junction is at 5 and goes to 195; the arc's centre is at 25 and goes to 175.
    EXPECT_NEAR(double(layout.Pos(0).X), 195, 1e-9);
    EXPECT_NEAR(double(layout.Segms->Items[1].Centre.X), 175, 1e-9);
    EXPECT_EQ(layout.Segms->Items[1].Radius, 10);
}

TEST(Shpros, ArcBandOutlinesTheBar)
{
    Layout layout(0.5);
    layout.ProfileWidth = 20; // half width 20 units
    layout.Segms->AddArcAt({0, 0}, {200, 0}, 100, {100, 0}, {100, -100});
    layout.Segms->AddStraightAt({0, 0}, {0, 50});
    const std::unique_ptr<TGeoArc[]> band = layout.Segms->GetArcBand(0);
    ASSERT_TRUE(band);
    // Arc 0 is the centre line, 1 the outer edge and 2 the inner edge, the radii being 100, 100 +
    // 20 and 100 - 20.
    EXPECT_NEAR(double(band[0].Radius), 100, 1e-9);
    EXPECT_NEAR(double(band[1].Radius), 120, 1e-9);
    EXPECT_NEAR(double(band[2].Radius), 80, 1e-9);
    // The outer edge starts at the bar's beginning, 100 - 120 = -20. The inner one starts at the
    // bar's far end, 100 + 80 = 180, so that the two can be joined into one outline.
    EXPECT_NEAR(double(band[1].Points[0].X), -20, 1e-9);
    EXPECT_NEAR(double(band[2].Points[0].X), 180, 1e-9) << "the inner edge runs back";
    // A straight bar has no band, and the caller gets a null pointer.
    EXPECT_FALSE(layout.Segms->GetArcBand(1));
    // Begin, middle and end now all have y = 0, and no circle passes through three points in a
    // line.
    layout.Segms->Items[0].Middle = {100, 0};
    EXPECT_FALSE(layout.Segms->GetArcBand(0)) << "collinear points";
}

TEST(Shpros, HalfWidthIsWholeUnitsAndAtLeastOne)
{
    // Half the width divided by the scale: 25 / 2 / 2 = 6.25 gives 6, while 1 / 2 / 1 = 0.5 is
    // raised to the minimum of 1.
    const struct {
        double Width, Scale;
        int32_t Half;
    } cases[] = {{10, 1, 5}, {25, 2, 6}, {1, 1, 1}, {10, 0.5, 10}};
    for (const auto &c : cases) {
        Layout layout(c.Scale);
        layout.ProfileWidth = c.Width;
        EXPECT_EQ(layout.HalfWidth(), c.Half) << c.Width << " / " << c.Scale;
    }
}

TEST(Shpros, SortJunctionsByRoundedRowsThenColumns)
{
    Layout layout;
    // The junctions start as (50, 10.4), (10, 10) and (5, 30), and the first two change places.
    layout.Segms->AddStraightAt({50, 10.4}, {10, 10});
    layout.Segms->AddStraightAt({10, 10}, {5, 30});
    layout.SortJunctions();
    EXPECT_EQ(layout.Pos(0).X, 10);
    EXPECT_EQ(layout.Pos(1).X, 50) << "10.4 rounds to the same row";
    EXPECT_EQ(layout.Pos(2).X, 5);
    // Sorting renumbers junctions, so the bars' indices must be rewritten with them. The first bar
    // began at junction 0 and now has to name junction 1 to begin at the same point.
    EXPECT_EQ(layout.Pos(layout.Segms->Items[0].BeginJunc).X, 50);
    EXPECT_EQ(layout.Pos(layout.Segms->Items[1].EndJunc).X, 5);
    ExpectConsistent(layout);
}

namespace {

struct ReadJunction {
    int32_t Connector, ConnColour;
    double X, Y;
    int32_t Bars;
    double Angles[7];
};

std::string Hex(const QByteArray &record) { return record.toHex().toStdString(); }

ReadJunction ReadJunctionRecord(const QByteArray &record)
{
    // Reads the fields in record order: 8 bytes of ids, two 10-byte coordinates and a 4-byte bar
    // count make 32, and seven 8-byte angles bring the record to 88.
    vh::bin::BinaryReader r(record);
    ReadJunction j{};
    j.Connector = r.i32();
    j.ConnColour = r.i32();
    j.X = double(r.extended());
    j.Y = double(r.extended());
    j.Bars = r.i32();
    for (double &a : j.Angles)
        a = r.f64();
    return j;
}

} // namespace

TEST(ShprosExport, JunctionPositionsGrowUpwardFromTheGlassBox)
{
    BoundLayout b;
    b.AddCross();
    int32_t juncs = 0, segs = 0;
    std::vector<QByteArray> jr, sr;
    // The vectors go in empty; Export makes a record for each junction and each bar.
    b.Layout.Export(juncs, segs, jr, sr);
    ASSERT_EQ(juncs, 5);
    ASSERT_EQ(segs, 4);
    // Record numbers follow the junction numbers set by AddCross. Y grows downward in the layout
    // but upward in the record, so the end at GlassMin.Y gets the full glass height.
    const ReadJunction top = ReadJunctionRecord(jr[3]);    // at the glass box's upper edge
    const ReadJunction bottom = ReadJunctionRecord(jr[4]); // at its lower edge
    const ReadJunction left = ReadJunctionRecord(jr[1]);
    EXPECT_NEAR(top.Y, b.Layout.GlassHeight, 1e-9);
    EXPECT_NEAR(bottom.Y, 0, 1e-9);
    EXPECT_NEAR(left.X, 0, 1e-9);
    EXPECT_NEAR(left.Y, b.Layout.GlassHeight / 2, 1e-9);
}

TEST(ShprosExport, AnglesFillAtMostSevenSlots)
{
    struct Case {
        int32_t Bars;
        std::vector<double> Angles; // the written slots; the rest keep the caller's bytes
    };
    // Each slot but the last holds 90 and the last takes what is left of 360: 360 - 90 = 270 for
    // two bars, 360 - 6 * 90 = -180 for seven. An eighth bar has no slot, so the seventh still
    // takes the rest. A single bar gets 0, not 360.
    const Case cases[] = {
        {1, {0}},
        {2, {90, 270}},
        {4, {90, 90, 90, 90}},
        {7, {90, 90, 90, 90, 90, 90, -180}},
        {8, {90, 90, 90, 90, 90, 90, -180}},
        {0, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Bars);
        Layout layout;
        // The junction is made without any bars, so the record must follow BarCount itself and not
        // a count of segments.
        layout.Juncs->Items = {{.Pos = {1, 2}, .BarCount = c.Bars}};
        int32_t juncs = 0, segs = 0;
        // The filler byte makes it visible which bytes Export leaves untouched in a record that
        // already has the right size.
        std::vector<QByteArray> jr{QByteArray(ShJunctionRecordSize, char(0x7f))}, sr;
        layout.Export(juncs, segs, jr, sr);
        ASSERT_EQ(jr[0].size(), ShJunctionRecordSize);
        const ReadJunction j = ReadJunctionRecord(jr[0]);
        EXPECT_EQ(j.Bars, c.Bars);
        for (size_t k = 0; k < c.Angles.size(); ++k)
            EXPECT_EQ(j.Angles[k], c.Angles[k]) << k;
        // Angles start at byte 32. With two bars 32 + 16 = 48 bytes are written and the other 40
        // keep the filler.
        const int kept = 32 + int(c.Angles.size()) * 8;
        EXPECT_EQ(jr[0].mid(kept), QByteArray(ShJunctionRecordSize - kept, char(0x7f)));
    }
}

TEST(ShprosExport, GoldenBytesOfACross)
{
    // The glass box is in millimetres, the junctions in units of 2 mm. The centre (5, 35) gives x
    // = 5 * 2 - 10 = 0 and y = 100 - (35 * 2 - 20) = 50.
    Layout layout(2);
    layout.GlassMin = {10, 20};
    layout.GlassHeight = 100;
    // All four bars start at the same point, so it becomes junction 0 and the ends become 1 to 4
    // in the order added.
    layout.Segms->AddStraightAt({5, 35}, {5, 10});
    layout.Segms->AddStraightAt({5, 35}, {30, 35});
    layout.Segms->AddStraightAt({5, 35}, {5, 60});
    layout.Segms->AddStraightAt({5, 35}, {-20, 35});
    layout.SetProfileAndColour(31, 6);
    layout.Juncs->Items[0].ConnectorId = 501;
    layout.Juncs->Items[0].ConnColorId = 7;
    int32_t juncs = 0, segs = 0;
    // Records that Export creates itself start out zeroed, so the unused angle slots are part of
    // the expected bytes.
    std::vector<QByteArray> jr, sr;
    layout.Export(juncs, segs, jr, sr);
    ASSERT_EQ(juncs, 5);
    ASSERT_EQ(segs, 4);
    // The centre at (0, 50) mm from the box corner, four right angles; the rest zero.
    EXPECT_EQ(Hex(jr[0]), "f501000007000000"
                          "00000000000000000000"
                          "00000000000000c80440"
                          "04000000"
                          "0000000000805640000000000080564000000000008056400000000000805640"
                          "000000000000000000000000000000000000000000000000");
    // An end: (0, 100) mm, one bar with the angle 0.
    EXPECT_EQ(Hex(jr[1]),
              "0000000000000000"
              "00000000000000000000"
              "00000000000000c80540"
              "01000000"
              "0000000000000000"
              "000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000");
    // A straight bar: profile, colour, junctions 0 → 4, no arc data.
    EXPECT_EQ(Hex(sr[3]), "1f000000060000000000000004000000"
                          "00000000"
                          "00000000000000000000"
                          "0000000000000000000000000000000000000000"
                          "0000000000000000000000000000000000000000");
}

TEST(ShprosExport, GoldenBytesOfAnArc)
{
    // At 0.5 mm per unit the radius 100 is written as 50. The middle's y of -100 becomes -50 and
    // keeps its sign.
    Layout layout(0.5);
    layout.Segms->AddArcAt({0, 0}, {200, 0}, 100, {100, 0}, {100, -100});
    layout.Segms->Items[0].ProfileId = 31;
    int32_t juncs = 0, segs = 0;
    std::vector<QByteArray> jr, sr;
    layout.Export(juncs, segs, jr, sr);
    ASSERT_EQ(segs, 1);
    ASSERT_EQ(sr[0].size(), ShSegmentRecordSize);
    // Radius 50, centre (50, 0), middle (50, -50) in millimetres, as 10-byte extended values.
    EXPECT_EQ(Hex(sr[0]), "1f000000000000000000000001000000"
                          "01000000"
                          "00000000000000c80440"
                          "00000000000000c80440"
                          "00000000000000000000"
                          "00000000000000c80440"
                          "00000000000000c804c0");
}

TEST(Shpros, RandomEditsKeepBarCountsAndIndices)
{
    std::mt19937 random(55);
    // Only 25 different points, so ends often coincide, and a bar may even begin and end at the
    // same one.
    const auto coord = [&random] { return TGeoPoint{double(random() % 5) * 10, double(random() % 5) * 10}; };
    for (int round = 0; round < 20; ++round) {
        Layout layout;
        for (int step = 0; step < 60; ++step) {
            const int32_t segs = layout.Segms->Count(), juncs = layout.Juncs->Count();
            switch (random() % 7) {
            case 0:
            case 1:
                layout.Segms->AddStraightAt(coord(), coord());
                break;
            case 2:
                // The check above keeps the remainder from dividing by zero. Both indices may turn
                // out equal.
                if (juncs > 0)
                    layout.Segms->AddStraight(int32_t(random() % juncs), int32_t(random() % juncs));
                break;
            case 3:
                // Radius, centre and middle need not form a real arc; the step tests the
                // bookkeeping of junctions, not geometry.
                layout.Segms->AddArcAt(coord(), coord(), 30, coord(), coord());
                break;
            case 4:
                if (segs > 0)
                    layout.Segms->Delete(int32_t(random() % segs));
                break;
            case 5:
                // New bars arrive selected, so the selection is cleared first and at most one bar
                // is deleted.
                layout.Segms->ClearSelection();
                if (segs > 0)
                    layout.Segms->Items[random() % segs].Selected = 1;
                layout.Segms->DeleteSelected();
                break;
            default:
                layout.Normalize();
            }
            SCOPED_TRACE(testing::Message() << "round " << round << " step " << step);
            ExpectConsistent(layout);
            // Stops at the first broken state, since further edits would build on it and bury the
            // step that caused it.
            if (testing::Test::HasFailure())
                return;
        }
    }
}
