/*
 * Checks the geometry of the lines between linked panels: LinkPoints() gives a line's four points,
 * and LinkAtPoint() finds which line, if any, lies under a point.
 */
#include "catalog/exchange/QueryBuilderLinks.h"

#include <gtest/gtest.h>

using vh::gdi::TPoint;

TEST(QueryBuilderLinks, TheLineLeavesTowardsTheOtherPanel)
{
    // Each end is left edge, right edge and height. From edge 130 the line starts at 132 and runs
    // level to 152; where the panels overlap sideways, both ends use the right edge.
    const TLinkEnd left{0, 130, 50}, right{300, 430, 80}, overlapping{100, 230, 120};
    struct Case {
        const char *what;
        TLinkEnd origin, other;
        std::array<TPoint, 4> points;
    };
    const Case cases[] = {
        {"dragged rightwards", left, right, {{{132, 50}, {152, 50}, {278, 80}, {298, 80}}}},
        {"dragged leftwards", right, left, {{{132, 50}, {152, 50}, {278, 80}, {298, 80}}}},
        {"overlapping panels", left, overlapping, {{{132, 50}, {152, 50}, {252, 120}, {232, 120}}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(LinkPoints(c.origin, c.other), c.points);
    }
}

TEST(QueryBuilderLinks, ALinkIsFoundInsideItsBandOnly)
{
    const std::vector<std::array<TPoint, 4>> links{
        LinkPoints({0, 130, 50}, {300, 430, 80}),
        LinkPoints({0, 130, 50}, {300, 430, 200}),
    };
    struct Case {
        const char *what;
        TPoint point;
        std::optional<size_t> link;
    };
    // The band lies below the line: at height 50, 54 hits but 49 and 58 miss. The second link
    // passes (215, 125), so 129 hits it. On a shared run the lower index wins.
    const Case cases[] = {
        {"on the first run, both links share it", {140, 54}, 0}, {"on the second link's slope", {215, 129}, 1},
        {"just above the run", {140, 49}, std::nullopt},         {"just below the band", {140, 58}, std::nullopt},
        {"left of the line", {131, 54}, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(LinkAtPoint(links, c.point), c.link);
    }
}
