/*
 * Checks the functions that work on a whole list of size lines: merging duplicates, counting the
 * levels the lines lie on and reducing a list to its overall lines. Pruning and reducing change
 * the list in place, so their tests compare the offsets that remain, in list order, with the
 * returned value. Horizontal lines lie further out at a smaller offset and vertical ones at a
 * larger offset, which explains most of the expected numbers.
 */
#include "designer/model/dimension/SizeLine.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// A list that owns its lines, as the frame's list does.
struct Lines {
    TSizeLineList List;
    // The references made by Add hold the address of this one point, so the struct must stay in
    // place once it has lines.
    TGeoPoint Point{0, 0};

    TSizeLine *Add(uint8_t flags, double x1, double x2, double offset, double value, int32_t refKind = 0)
    {
        auto *line = new TSizeLine(x1, offset, flags, 1, nullptr, nullptr);
        const TSizeRef ref{&Point, nullptr, refKind};
        line->AddRefPoint(&ref, false);
        // Set after AddRefPoint, which moves X2 to the point's coordinate, here 0.
        line->X2 = x2;
        line->Value = value;
        List.append(std::unique_ptr<TSizeLine>(line));
        return line;
    }
    std::vector<double> Offsets() const
    {
        std::vector<double> offsets;
        for (const TSizeLine *line : List)
            offsets.push_back(line->Offset);
        return offsets;
    }
};

TEST(SizeLineList, PruneMergesDuplicatesIntoTheOuterOffset)
{
    struct Case {
        const char *name;
        std::function<void(Lines &)> build;
        // With byKind the last two choose the side an ordinary duplicate takes: true the smaller
        // offset, false the larger.
        bool byKind, horizontalSmaller, verticalSmaller;
        std::vector<double> offsets;
        // Bit 1 is set when exactly one horizontal line is left, bit 2 when exactly one vertical
        // line is; two horizontal lines give 0.
        uint8_t result;
    } cases[] = {
        {"horizontal duplicates keep the smaller offset",
         [](Lines &l) {
             l.Add(1, 0, 400, 40, 400);
             l.Add(1, 0, 400, 25, 400);
         },
         false, false, false, {25}, 1},
        {"vertical duplicates keep the larger offset",
         [](Lines &l) {
             l.Add(2, 0, 600, 1040, 600);
             l.Add(2, 0, 600, 1060, 600);
         },
         false, false, false, {1060}, 2},
        {"ends matched crosswise and within half a unit",
         [](Lines &l) {
             l.Add(1, 0, 400, 40, 400);
             // The ends are swapped and each is 0.4 off, as is the value; all of that still counts
             // as equal.
             l.Add(1, 400.4, 0.4, 30, 400.4);
         },
         false, false, false, {30}, 1},
        {"ends half a unit apart are different lines",
         [](Lines &l) {
             l.Add(1, 0, 400, 40, 400);
             // A difference of exactly 0.5 is already too much.
             l.Add(1, 0.5, 400.5, 30, 400);
         },
         false, false, false, {40, 30}, 0},
        {"other orientation, other value or other ends stay",
         [](Lines &l) {
             l.Add(1, 0, 400, 40, 400);
             l.Add(2, 0, 400, 40, 400);
             l.Add(1, 0, 400, 30, 399.5);
             l.Add(1, 100, 500, 20, 400);
         },
         false, false, false, {40, 40, 30, 20}, 2},
        {"values under half a millimetre are dropped",
         [](Lines &l) {
             l.Add(1, 0, 0.4, 40, 0.4);
             l.Add(1, 0, 400, 40, 400);
             // The limit itself stays: 0.5 is kept, 0.4 is dropped.
             l.Add(2, 0, 0.5, 50, 0.5);
             l.Add(2, 0, 0.4, 60, 0.4);
         },
         false, false, false, {40, 50}, 3},
        {"kind-1 rows are counted apart",
         [](Lines &l) {
             // With byKind these lines leave bits 1 and 2 alone, although the single vertical line
             // would otherwise set 2.
             l.Add(1, 0, 400, 40, 400, 1);
             l.Add(1, 400, 800, 40, 400, 1);
             l.Add(2, 0, 600, 1040, 600, 1);
         },
         true, false, false, {40, 40, 1040}, 4 | 8},
        {"without byKind kind-1 lines are ordinary",
         [](Lines &l) {
             l.Add(1, 0, 400, 40, 400, 1);
             l.Add(1, 400, 800, 40, 400, 1);
             l.Add(2, 0, 600, 1040, 600, 1);
         },
         false, false, false, {40, 40, 1040}, 2},
        {"byKind: an ordinary duplicate takes the chosen side",
         [](Lines &l) {
             l.Add(1, 0, 400, 25, 400);
             l.Add(1, 0, 400, 40, 400);
             l.Add(2, 0, 600, 1060, 600);
             l.Add(2, 0, 600, 1040, 600);
         },
         true, false, true, {40, 1040}, 3},
        {"byKind: a kind-1 duplicate keeps the outer side",
         [](Lines &l) {
             l.Add(1, 0, 400, 40, 400);
             l.Add(1, 0, 400, 25, 400, 1);
         },
         true, false, true, {25}, 1},
    };
    for (const Case &c : cases) {
        Lines l;
        c.build(l);
        EXPECT_EQ(PruneSizeLines(l.List, c.byKind, c.horizontalSmaller, c.verticalSmaller), c.result) << c.name;
        EXPECT_EQ(l.Offsets(), c.offsets) << c.name;
    }
}

TEST(SizeLineList, AMergedLineTakesTheGreaterFlags)
{
    Lines l;
    TSizeLine *kept = l.Add(1, 0, 400, 40, 400);
    l.Add(5, 400, 0, 30, 400);
    PruneSizeLines(l.List, false, false, false);
    ASSERT_EQ(l.List.size(), 1);
    // The earlier line survives, and pointers to it stay valid; it becomes overall because 5 is
    // greater than 1.
    EXPECT_EQ(l.List[0], kept);
    EXPECT_EQ(kept->Flags, 5);
}

TEST(SizeLineList, LevelsAreOffsetsHalfAUnitApart)
{
    Lines l;
    l.Add(1, 0, 1, 10, 1);
    l.Add(1, 0, 1, 10.3, 1);
    l.Add(1, 0, 1, 11, 1);
    l.Add(2, 0, 1, 10, 1);
    // Flags 3 carry both orientations, so this line adds a level to each count.
    l.Add(3, 0, 1, 500, 1, 1);
    int32_t counts[2] = {1, 2};
    CollectSizeLevels(l.List, counts);
    // The levels are added to what the array holds: 10 and 10.3 share one, 11 and 500 are the
    // others.
    EXPECT_EQ(counts[0], 1 + 3);
    EXPECT_EQ(counts[1], 2 + 2);

    int32_t ordinary[2] = {0, 0};
    int32_t kind1[2] = {5, 0};
    CollectSizeLevelsByKind(l.List, ordinary, kind1);
    EXPECT_EQ(ordinary[0], 2);
    EXPECT_EQ(ordinary[1], 1);
    EXPECT_EQ(kind1[0], 5 + 1);
    EXPECT_EQ(kind1[1], 1);
}

TEST(SizeLineList, KeepFixedLinesLeavesTheOverallLinesOnTheOuterOffsets)
{
    Lines l;
    TSizeLine *h1 = l.Add(5, 0, 1000, 30, 1000);
    l.Add(1, 0, 400, 50, 400);
    TSizeLine *h2 = l.Add(5, 0, 1000, 10, 1000);
    TSizeLine *v1 = l.Add(6, 0, 600, 1040, 600);
    l.Add(2, 0, 300, 1080, 300);
    EXPECT_EQ(KeepFixedSizeLines(l.List), 3);
    EXPECT_EQ(QList<TSizeLine *>(l.List.begin(), l.List.end()), (QList<TSizeLine *>{h1, h2, v1}));
    // The outermost offset is taken over the removed lines too: 1080 comes from the partial
    // vertical line, while both horizontal lines move to 10.
    EXPECT_EQ(l.Offsets(), (std::vector<double>{10, 10, 1080}));
}

TEST(SizeLineList, KeepFixedLinesOfAnEmptyList)
{
    TSizeLineList none;
    EXPECT_EQ(KeepFixedSizeLines(none), 0);
}

} // namespace
