// The export records of dimension lines: one four-point record per line, the overall lines
// first, and the dimension records of an opening's contour.
#include "designer/model/dimension/SegmentRecords.h"
#include "designer/model/tests/PlaneTestSupport.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

using Points = std::vector<TGeoPoint>;

TSizeLine *AddLine(TSizeLineList &lines, uint8_t flags, double x1, double x2, double offset)
{
    TSizeLine *line = lines.append(std::make_unique<TSizeLine>(x1, offset, flags, 1, nullptr, nullptr));
    line->X2 = x2;
    return line;
}

// The four points as expected, and nothing set but them and the tag.
void ExpectDimensionRecord(const TPrimInf &r, const Points &expected)
{
    const TGeoPoint points[] = {r.Start, r.End, r.SideStart, r.SideEnd};
    ASSERT_EQ(expected.size(), 4u);
    for (size_t k = 0; k < 4; ++k) {
        EXPECT_NEAR(double(points[k].X), double(expected[k].X), 1e-6) << "point " << k;
        EXPECT_NEAR(double(points[k].Y), double(expected[k].Y), 1e-6) << "point " << k;
    }
    EXPECT_EQ(r.Tag, DimensionRecordTag);
    EXPECT_EQ(r.Kind, 0);
    EXPECT_EQ(r.Radius, 0);
    for (const TGeoPoint &p : {r.Centre, r.Middle}) {
        EXPECT_EQ(p.X, 0);
        EXPECT_EQ(p.Y, 0);
    }
    EXPECT_EQ(r.Bar, nullptr);
}

TPrimInf Straight(TGeoPoint start) { return TPrimInf{.Start = start}; }

} // namespace

TEST(PlaneExportRecords, OneRecordPerLineOverallFirst)
{
    constexpr uint8_t H = TSizeLine::Horizontal, V = TSizeLine::Vertical, O = TSizeLine::Overall;
    struct Case {
        const char *Name;
        std::vector<std::tuple<uint8_t, double, double, double>> Lines; // flags, x1, x2, offset
        std::vector<Points> Records;
    };
    const Case cases[] = {
        {"a horizontal line", {{H, 0, 700, -40}}, {{{0, -40}, {700, -40}, {0, -60}, {700, -60}}}},
        {"a vertical line", {{V, 100, 300, -40}}, {{{-40, 100}, {-40, 300}, {-20, 100}, {-20, 300}}}},
        {"overall lines go first, horizontal before vertical",
         {{H, 0, 300, 540}, {V, 0, 200, -40}, {V | O, 0, 500, -80}, {H, 300, 1000, 540}, {H | O, 0, 1000, 580}},
         {{{0, 580}, {1000, 580}, {0, 560}, {1000, 560}},
          {{-80, 0}, {-80, 500}, {-60, 0}, {-60, 500}},
          {{0, 540}, {300, 540}, {0, 520}, {300, 520}},
          {{300, 540}, {1000, 540}, {300, 520}, {1000, 520}},
          {{-40, 0}, {-40, 200}, {-20, 0}, {-20, 200}}}},
        // The count is what is written: the first overall horizontal line is replaced by the
        // second and neither written nor counted.
        {"two overall horizontal lines",
         {{H | O, 0, 900, 580}, {V, 0, 500, -40}, {H | O, 0, 1000, 620}},
         {{{0, 620}, {1000, 620}, {0, 600}, {1000, 600}}, {{-40, 0}, {-40, 500}, {-20, 0}, {-20, 500}}}},
        {"no lines", {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        TSizeLineList lines;
        for (const auto &[flags, x1, x2, offset] : c.Lines)
            AddLine(lines, flags, x1, x2, offset);
        const std::vector<TPrimInf> records = DimensionLinesToRecords(lines);
        ASSERT_EQ(records.size(), c.Records.size());
        for (size_t i = 0; i < records.size(); ++i) {
            SCOPED_TRACE(i);
            ExpectDimensionRecord(records[i], c.Records[i]);
        }
    }
}

// The rows through the contour's starts and box: below it and left of it, 40 out.
TEST(PlaneExportRecords, ContourDimensionRecords)
{
    OpeningFixture f;
    TPlane *plane = Shapes::Rectangle(f);
    // The samples nearest the apex lie half a step of 49 to either side of it.
    const double ArcTop = 725 * (1 - std::cos(std::asin(500.0 / 725) / 49));
    const struct {
        const char *Name;
        std::vector<TPrimInf> Contour;
        std::vector<Points> Records;
    } cases[] = {
        {"1000 x 500",
         {Straight({0, 0}), Straight({1000, 0}), Straight({1000, 500}), Straight({0, 500})},
         {{{0, 540}, {1000, 540}, {0, 520}, {1000, 520}}, {{-40, 0}, {-40, 500}, {-20, 0}, {-20, 500}}}},
        // The arc rises to y 0 between its ends at y 200: the box reaches its highest sample
        // of 50, so the vertical row measures it too.
        {"an arched top",
         {TPrimInf{.Start = {0, 200}, .Kind = 1, .Radius = 725, .Centre = {500, 725}, .Middle = {500, 0}},
          Straight({1000, 200}), Straight({1000, 500}), Straight({0, 500})},
         {{{0, 540}, {1000, 540}, {0, 520}, {1000, 520}},
          {{-80, ArcTop}, {-80, 500}, {-60, ArcTop}, {-60, 500}},
          {{-40, ArcTop}, {-40, 200}, {-20, ArcTop}, {-20, 200}},
          {{-40, 200}, {-40, 500}, {-20, 200}, {-20, 500}}}},
        {"no contour", {}, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        const std::vector<TPrimInf> records = plane->ContourDimensionRecords(c.Contour);
        ASSERT_EQ(records.size(), c.Records.size());
        for (size_t i = 0; i < records.size(); ++i) {
            SCOPED_TRACE(i);
            ExpectDimensionRecord(records[i], c.Records[i]);
        }
    }
    plane->Owner = nullptr;
    EXPECT_TRUE(plane->ContourDimensionRecords(cases[0].Contour).empty());
}

TEST(PlaneExportRecords, AppendSegmentRecordsMakesTheHolderAndKeepsTheOrder)
{
    std::optional<SegmentRecordHolder> holder;
    AppendSegmentRecords({}, holder);
    ASSERT_TRUE(holder.has_value());
    EXPECT_TRUE(holder->Records.empty());

    const TPrimInf a = MakeDimensionRecord({0, 0}, {1, 0}, {0, -20}, {1, -20});
    const TPrimInf b = Straight({5, 5});
    const TPrimInf c = Straight({6, 6});
    AppendSegmentRecords({a, b}, holder);
    AppendSegmentRecords({c}, holder);
    ASSERT_EQ(holder->Records.size(), 3u);
    EXPECT_EQ(holder->Records[0].Tag, DimensionRecordTag);
    EXPECT_EQ(holder->Records[1].Start.X, 5);
    EXPECT_EQ(holder->Records[2].Start.X, 6);
}
