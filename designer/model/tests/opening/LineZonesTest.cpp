/*
 * Checks the zone helpers on single intervals first, then on lists of them. Each table-driven test
 * runs one helper over literal inputs and compares the whole result, so the order of zones in a
 * list counts as much as their values. The list helpers edit their first argument in place, and an
 * empty list there means no restriction yet: adding or combining fills it instead of leaving it
 * empty.
 */
#include "designer/model/opening/LineZones.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

// Stays outside the unnamed namespace so that GoogleTest finds it by argument-dependent lookup and
// prints the ends of a zone when a comparison fails.
void PrintTo(const TLineZone &z, std::ostream *os) { *os << "(" << z.From << ", " << z.To << ")"; }

namespace {

TEST(LineZone, IntersectIsStrictAndContainsIsClosed)
{
    const struct {
        TLineZone z;
        float a, b;
        // Holds the stretch common to both, from the larger start to the smaller end; 0..10 with
        // 5..20 gives 5..10. It is empty when that stretch would have no length.
        std::optional<TLineZone> overlap;
        bool contains;
    } cases[] = {
        {{0, 10}, 10, 20, std::nullopt, false}, // touching: no overlap
        {{0, 10}, -5, 0, std::nullopt, false},
        {{0, 10}, 0, 10, TLineZone{0, 10}, true}, // ends count for containment
        {{0, 10}, 5, 20, TLineZone{5, 10}, false},
        {{0, 10}, -5, 3, TLineZone{0, 3}, false},
        {{0, 10}, 2, 3, TLineZone{2, 3}, true},
        {{0, 10}, 0, 10.5f, TLineZone{0, 10}, false},
        {{0, 10}, 11, 12, std::nullopt, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.z.From << ", " << c.z.To << ") with (" << c.a << ", " << c.b
                                        << ")");
        EXPECT_EQ(LineZoneIntersect(c.z, c.a, c.b), c.overlap);
        EXPECT_EQ(LineZoneContains(c.z, c.a, c.b), c.contains);
    }
}

TEST(LineZone, NormaliseSwapsBackwardEndsAndClearEmpties)
{
    TLineZone z{5, 2};
    LineZoneNormalize(z);
    EXPECT_EQ(z, (TLineZone{2, 5}));
    // A zone already in order must come through a second pass unchanged.
    LineZoneNormalize(z);
    EXPECT_EQ(z, (TLineZone{2, 5}));
    LineZoneClear(z);
    EXPECT_EQ(z, (TLineZone{0, 0}));
}

TEST(LineZones, AddAppendsOrRestrictsTheList)
{
    const struct {
        const char *name;
        TLineZones list;
        TLineZone z;
        // When set, the new zone clips the zones already listed instead of joining them: 7..2
        // becomes 2..7, which cuts 1..3 to 2..3 and 6..8 to 6..7.
        bool restricted;
        TLineZones expected;
    } cases[] = {
        {"backward zone stored normalised", {}, {5, 2}, false, {{2, 5}}},
        {"restrict to an empty list appends", {}, {0, 4}, true, {{0, 4}}},
        {"restrict keeps the overlaps only", {{1, 3}, {6, 8}}, {0, 4}, true, {{1, 3}}},
        {"restrict normalises first, keeps the list's order", {{1, 3}, {6, 8}}, {7, 2}, true, {{2, 3}, {6, 7}}},
        {"restrict by a touching zone leaves nothing", {{1, 3}}, {3, 6}, true, {}},
        {"no restrict appends without merging", {{1, 3}, {6, 8}}, {0, 4}, false, {{1, 3}, {6, 8}, {0, 4}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The cases are const and the call changes its list, so it works on a copy.
        TLineZones list = c.list;
        LineZonesAdd(list, c.z, c.restricted);
        EXPECT_EQ(list, c.expected);
    }
}

TEST(LineZones, CombineIntersectsPairwiseAndAnEmptyListCopies)
{
    const struct {
        const char *name;
        TLineZones a, b, expected;
    } cases[] = {
        {"empty list copies", {}, {{0, 5}, {7, 9}}, {{0, 5}, {7, 9}}},
        {"pairwise overlaps", {{0, 5}, {7, 9}}, {{4, 8}}, {{4, 5}, {7, 8}}},
        {"nothing overlaps", {{0, 1}}, {{2, 3}}, {}},
        {"in the first list's order", {{0, 10}, {20, 30}}, {{25, 26}, {5, 6}}, {{5, 6}, {25, 26}}},
        {"overlapping results are not merged", {{0, 10}}, {{1, 4}, {3, 6}}, {{1, 4}, {3, 6}}},
        {"combining with an empty list leaves nothing", {{0, 10}}, {}, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TLineZones a = c.a;
        // The two sides are not symmetric: an empty first list takes over the second, while an
        // empty second list clears the first.
        LineZonesCombine(a, c.b);
        EXPECT_EQ(a, c.expected);
    }

    // A combine that left nothing is followed by a copy, not by more nothing.
    TLineZones a{{0, 1}};
    LineZonesCombine(a, {{2, 3}});
    EXPECT_TRUE(a.empty());
    LineZonesCombine(a, {{5, 6}});
    EXPECT_EQ(a, (TLineZones{{5, 6}}));
}

TEST(LineZones, ContainNeedsOneZoneCoveringTheWholeStretch)
{
    const TLineZones touching{{0, 5}, {5, 10}};
    EXPECT_FALSE(LineZonesContain(touching, 4, 6)); // covered only by the two together
    EXPECT_TRUE(LineZonesContain(touching, 5, 10));
    EXPECT_TRUE(LineZonesContain(touching, 0, 5));
    // Even a stretch of zero length needs a zone to lie in.
    EXPECT_FALSE(LineZonesContain({}, 0, 0));
}

} // namespace
