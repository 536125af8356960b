#include "designer/model/dimension/SizeLineLayout.h"

#include "designer/model/dimension/SizeLineDekor.h"

#include <QtAlgorithms>
#include <gtest/gtest.h>

#include <deque>

namespace {

// Dimension points the test owns, at 1 mm per drawing unit unless the layout is told otherwise.
struct Points {
    std::deque<TGeoPoint> storage;
    std::vector<TSizeRef> refs;
    void Add(Extended x, Extended y, int32_t kind = 0)
    {
        storage.push_back({x, y});
        refs.push_back({&storage.back(), nullptr, kind});
    }
};

struct LineList {
    TSizeLineList list;
};

// A line as (start, end, level, flags).
struct Seen {
    double x1, x2, offset;
    int flags;
    friend bool operator==(const Seen &, const Seen &) = default;
    friend std::ostream &operator<<(std::ostream &os, const Seen &s)
    {
        return os << "(" << s.x1 << ", " << s.x2 << " at " << s.offset << ", flags " << s.flags << ")";
    }
};

std::vector<Seen> Describe(const TSizeLineList &lines)
{
    std::vector<Seen> out;
    for (const TSizeLine *l : lines)
        out.push_back({l->X1, l->X2, l->Offset, l->Flags});
    return out;
}

// One row through points sorted along x.
std::vector<Seen> Row(Points &p, const TSizeRow &row, double scale = 1)
{
    LineList lines;
    TSizeLineTarget target{lines.list, 0, scale};
    BuildSizeLinesAlong(p.refs, target, row);
    EXPECT_EQ(target.LineIndex, lines.list.size());
    return Describe(lines.list);
}

TEST(SizeLineLayout, RectangleGivesOneChainedAndOneOverallLinePerRow)
{
    Points p;
    p.Add(0, 0);
    p.Add(1000, 0);
    p.Add(1000, 600);
    p.Add(0, 600);
    std::vector<TSizeRef> byX = p.refs, byY = p.refs;
    LineList lines;
    TSizeLineTarget target{lines.list, 0, 1};
    BuildSizeLinesBoth(byX, byY, target, 20, 20, 0, false, 0, false, false);
    // Below the points along x, left of them along y; the overall line one spacing further out.
    EXPECT_EQ(Describe(lines.list), (std::vector<Seen>{{0, 1000, 620, 1},
                                                       {0, 1000, 640, 5},
                                                       {0, 600, -20, 2},
                                                       {0, 600, -40, 6}}));
    for (const TSizeLine *line : lines.list)
        EXPECT_EQ(line->Refs.size(), 2u) << "both points at the line's end";
}

TEST(SizeLineLayout, PointWithinAMillimetreJoinsTheLineOfThatEnd)
{
    Points p;
    p.Add(0, 0);
    p.Add(0.5, 0); // half a millimetre from the start
    p.Add(400, 0);
    p.Add(999.5, 0);
    p.Add(1000, 0);
    const auto lines = Row(p, TSizeRow{0, 0, 20, 20, 0, false, true});
    EXPECT_EQ(lines, (std::vector<Seen>{{0, 400, 20, 1}, {400, 1000, 20, 1}, {0, 1000, 40, 5}}));
}

TEST(SizeLineLayout, MillimetresCountAtTheScale)
{
    // At 2 mm per unit 0.6 units are 1.2 mm: apart.
    Points p;
    p.Add(0, 0);
    p.Add(0.6, 0);
    EXPECT_EQ(Row(p, TSizeRow{0, 0, 20, 20, 0, false, true}, 2).size(), 2u);
    EXPECT_EQ(Row(p, TSizeRow{0, 0, 20, 20, 0, false, true}, 1).size(), 1u) << "only the overall line";
}

TEST(SizeLineLayout, CumulativeRowStartsEveryLineAtItsFirstPoint)
{
    Points p;
    p.Add(0, 0);
    p.Add(300, 0);
    p.Add(700, 0);
    p.Add(1000, 0);
    // The far point gets no line of its own: the overall line measures it.
    EXPECT_EQ(Row(p, TSizeRow{50, 0, 20, 20, 1, false, true}),
              (std::vector<Seen>{{0, 300, 70, 1}, {0, 700, 90, 1}, {0, 1000, 110, 5}}));
    // Reversed, the lines measure from the far end.
    EXPECT_EQ(Row(p, TSizeRow{50, 0, 20, 20, 1, true, true}),
              (std::vector<Seen>{{1000, 700, 70, 1}, {1000, 300, 90, 1}, {0, 1000, 110, 5}}));
}

TEST(SizeLineLayout, VerticalRowGoesLeftOfItsLevel)
{
    Points p;
    p.Add(0, 0);
    p.Add(0, 250);
    p.Add(0, 600);
    EXPECT_EQ(Row(p, TSizeRow{100, 0, 20, 30, 0, false, false}),
              (std::vector<Seen>{{0, 250, 80, 2}, {250, 600, 80, 2}, {0, 600, 50, 6}}));
}

TEST(SizeLineLayout, FixedPointAtTheStartMakesTheFirstLineReadOnly)
{
    Points p;
    p.Add(0, 0, 3);
    p.Add(400, 0);
    p.Add(1000, 0);
    LineList lines;
    TSizeLineTarget target{lines.list, 0, 1};
    BuildSizeLinesAlong(p.refs, target, TSizeRow{0, 0, 20, 20, 0, false, true});
    ASSERT_EQ(lines.list.size(), 3u);
    EXPECT_EQ(lines.list[0]->Editable, 0);
    EXPECT_EQ(lines.list[0]->Refs.size(), 1u) << "the start point is not copied";
    EXPECT_EQ(lines.list[1]->Editable, 1);
}

TEST(SizeLineLayout, MarkedPointsGetARowOfTheirOwn)
{
    Points p;
    p.Add(0, 0, 1);
    p.Add(300, 0);
    p.Add(600, 0, 1);
    p.Add(1000, 0, 1);
    // A horizontal row: the marked row at the level, the others above the second level.
    EXPECT_EQ(Row(p, TSizeRow{500, -100, 20, 20, 0, false, true}),
              (std::vector<Seen>{{0, 600, 520, 1},
                                 {600, 1000, 520, 1},
                                 {0, 300, -120, 1},
                                 {0, 1000, -140, 5}}));
}

TEST(SizeLineLayout, SplitRowMeasuresFromBothEndsWhenWideEnough)
{
    Points p;
    p.Add(0, 0);
    p.Add(100, 0);
    p.Add(250, 0);
    p.Add(900, 0);
    p.Add(1000, 0);
    EXPECT_EQ(Row(p, TSizeRow{0, 0, 20, 20, 0, false, true, false, 500}),
              (std::vector<Seen>{{0, 100, 20, 1}, {0, 250, 40, 1}, {1000, 900, 20, 1}, {0, 1000, 60, 5}}));
    // The ends no further apart than the gap: the chained layout.
    EXPECT_EQ(Row(p, TSizeRow{0, 0, 20, 20, 0, false, true, false, 1000}).size(), 5u);
    // The gap is in millimetres: at 2 mm per unit the same points are 2000 mm apart.
    EXPECT_EQ(Row(p, TSizeRow{0, 0, 20, 20, 0, false, true, false, 1000}, 2).size(), 4u);
}

TEST(SizeLineLayout, FromArrayGivesValuesAndMergesDuplicates)
{
    Points p;
    p.Add(0, 0);
    p.Add(400, 0);
    p.Add(1000, 0);
    TSizeLineList lines;
    BuildSizeLinesFromArray(p.refs, 2, 0, false, lines, 20, 20);
    // The vertical row has no height: its overall line of 0 mm is dropped.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]->HasValue, 1);
    EXPECT_DOUBLE_EQ(lines[0]->Value, 800);
    EXPECT_DOUBLE_EQ(lines[1]->Value, 1200);
    EXPECT_DOUBLE_EQ(lines[2]->Value, 2000);
    lines.clear();

    // A single part equals the overall line: the two merge into one overall line.
    Points q;
    q.Add(0, 0);
    q.Add(1000, 0);
    BuildSizeLinesFromArray(q.refs, 1, 0, false, lines, 20, 20);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0]->IsOverall());
    EXPECT_EQ(lines[0]->Offset, 20);
}

TEST(SizeLineLayout, LinesAreReusedFromTheTargetIndexAndNewOnesComeFromItsMaker)
{
    struct Case {
        const char *name;
        TSizeLineMaker maker;
        bool dekor;
    } cases[] = {{"frame lines", MakeSizeLine, false}, {"decorative-bar lines", MakeDekorSizeLine, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        LineList lines;
        lines.list.append(std::make_unique<TSizeLine>(5, 5, TSizeLine::Vertical, 1, nullptr, nullptr));
        TSizeLine *reused = lines.list.first();
        reused->Reset();
        Points p;
        p.Add(0, 0);
        p.Add(1000, 0);
        TSizeLineTarget target{lines.list, 0, 1, nullptr, nullptr, c.maker};
        BuildSizeLinesAlong(p.refs, target, TSizeRow{0, 0, 20, 20, 0, false, true});
        ASSERT_EQ(lines.list.size(), 2u);
        EXPECT_EQ(lines.list.first(), reused);
        EXPECT_EQ(dynamic_cast<TSizeLineDekor *>(lines.list[1]) != nullptr, c.dekor);
        EXPECT_EQ(Describe(lines.list), (std::vector<Seen>{{0, 1000, 20, 1}, {0, 1000, 40, 5}}));
    }
}

} // namespace
