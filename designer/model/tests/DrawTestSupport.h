#pragma once
#include "designer/geometry/Arcs.h"
#include "designer/model/bar/Impost.h"

#include <gtest/gtest.h>

#include <memory>

// Makes the bar an arc frame bar about (1500, 1500) at 1 mm per unit: its ends on the horizontal
// through the centre, its outline arcs of the given radii (b1e2 the outer one), bulging up or down.
inline void MakeArcFrameBar(TImpost &bar, Extended inner, Extended outer, bool bulgeUp)
{
    const TGeoPoint c{1500, 1500};
    const int dir = bulgeUp ? -1 : 1;
    auto arc = [&](Extended radius) {
        auto a = std::make_unique<TGeoArc>();
        const TGeoPoint s{c.X - radius, c.Y}, f{c.X + radius, c.Y}, m{c.X, c.Y + dir * radius};
        EXPECT_TRUE(ArcBy3Points(&s, &f, m, *a));
        return a;
    };
    const Extended axis = (inner + outer) / 2;
    bar.Shape = TBarShape::Arc;
    bar.Kind = TBarKind::FrameBar;
    bar.Scale = 1;
    bar.b = {c.X - axis, c.Y};
    bar.e = {c.X + axis, c.Y};
    bar.b1 = {c.X - outer, c.Y};
    bar.b2 = {c.X - inner, c.Y};
    bar.e1 = {c.X + inner, c.Y};
    bar.e2 = {c.X + outer, c.Y};
    bar.be = arc(axis);
    bar.b1e2 = arc(outer);
    bar.e1b2 = arc(inner);
}
