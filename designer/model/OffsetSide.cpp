/*
 * Derives an offset contour's turning sense from its first two sides alone.
 */
#include "designer/model/OffsetSide.h"

#include "designer/geometry/Lines.h"

int ContourTurnSide(std::span<const TOffsetSide> sides)
{
    if (sides.size() >= 3)
        return SideOfLine(sides[0].Start, sides[0].End, sides[1].End);
    if (sides.size() < 2)
        return 0;
    // Two closed sides share both ends, so only an arc's middle shows the turn.
    if (sides[0].Arc)
        return SideOfLine(sides[1].Start, sides[1].End, sides[0].Middle);
    if (sides[1].Arc)
        return SideOfLine(sides[0].Start, sides[0].End, sides[1].Middle);
    return 0;
}
