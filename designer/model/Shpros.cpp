/*
 * Builds a layout whose two empty lists point back to it, and tests junction points, not bars,
 * against a region.
 */
#include "designer/model/Shpros.h"

#include "designer/geometry/Points.h"

TShpros::TShpros() : Juncs(std::make_unique<TJuncs>(this)), Segms(std::make_unique<TSegms>(this)) {}

bool TShpros::HasJunctionIn(const vh::gdi::Region &region) const
{
    for (const TShJunction &j : Juncs->Items)
        if (region.contains(PntToTPoint(j.Pos)))
            return true;
    return false;
}
