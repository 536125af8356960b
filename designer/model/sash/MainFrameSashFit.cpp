// A sash fitted again to the opening of its parent after the parent's bars moved: its contour
// bars follow the opening's offset contour side by side, its imposts follow them.
#include "designer/geometry/Arcs.h"
#include "designer/geometry/Points.h"
#include "designer/model/bar/Impost.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/opening/Plane.h"

#include <algorithm>

namespace {

// The opening's vertex at the point; the bars keep the vertices their sides come from.
TGeoPoint *VertexAt(const TPlane &plane, TGeoPoint p)
{
    const int i = plane.IndexOfVertexPoint(p);
    return i < 0 ? nullptr : plane.Vertices[i].Corner;
}

// The side runs between the bar's source vertices, in either direction.
bool FromSameVertices(const TImpost &bar, const TOffsetSide &side, const TPlane &plane)
{
    const TGeoPoint *from = VertexAt(plane, side.SourceStart);
    const TGeoPoint *to = VertexAt(plane, side.SourceEnd);
    const TGeoPoint *linkB = bar.Links.LinkB, *linkE = bar.Links.LinkE;
    return from && to && ((from == linkB && to == linkE) || (from == linkE && to == linkB));
}

// Turns the sides so that the first bar that finds its side again gets it back.
void AlignSides(std::vector<TOffsetSide> &sides, const TMainFrame &sash)
{
    const auto n = static_cast<qsizetype>(sides.size());
    for (qsizetype j = 0; j < sash.Bars.size(); ++j) {
        const TImpost *bar = sash.Bars[j];
        if (bar->Kind != TBarKind::SashBar)
            continue;
        for (qsizetype i = 0; i < n; ++i) {
            if (!FromSameVertices(*bar, sides[size_t(i)], *sash.OwnPlane))
                continue;
            if (i != j) {
                std::vector<TOffsetSide> turned(sides.size());
                for (qsizetype k = 0; k < n; ++k)
                    turned[size_t(((k + j - i) % n + n) % n)] = sides[size_t(k)];
                sides = std::move(turned);
            }
            return;
        }
    }
}

} // namespace

void TMainFrame::FitSashToPlane()
{
    if (!OwnPlane)
        return;
    int32_t orientation = 0;
    std::vector<TOffsetSide> sides = BuildOffsetContour(OwnPlane.get(), orientation);
    if (orientation == 1)
        std::reverse(sides.begin(), sides.end());
    AlignSides(sides, *this);
    if (ContourTurnSide(sides) == 1)
        std::reverse(sides.begin(), sides.end());

    const qsizetype count = std::min(Bars.size(), static_cast<qsizetype>(sides.size()));
    for (qsizetype k = 0; k < count; ++k) {
        TImpost *bar = Bars[k];
        const TOffsetSide &side = sides[size_t(k)];
        bar->b = side.Start;
        bar->e = side.End;
        bar->Links.LinkB = VertexAt(*OwnPlane, side.SourceStart);
        bar->Links.LinkE = VertexAt(*OwnPlane, side.SourceEnd);
        bar->Shape = TBarShape::Straight;
        bar->be.reset();
        bar->b1e2.reset();
        bar->e1b2.reset();
        if (side.Arc) {
            auto arc = std::make_unique<TGeoArc>();
            if (ArcBy3Points(&bar->b, &bar->e, side.Middle, *arc)) {
                bar->be = std::move(arc);
                bar->Shape = TBarShape::Arc;
                bar->ArcMid = side.Middle;
            }
        }
    }
    for (TImpost *bar : Bars)
        if (bar->Kind != TBarKind::Impost)
            bar->SetAxis(bar->b, bar->e);
    for (TImpost *bar : Bars)
        if (bar->Kind == TBarKind::Impost && !bar->Added)
            bar->ExtendToNeighbours();
    for (TImpost *bar : Bars)
        if (bar->Kind == TBarKind::Impost)
            bar->SetAxis(bar->b, bar->e);
    RebuildPlanes();
    BuildFurniture(true);
    for (TMainFrame *sash : Sashes)
        sash->FitSashToPlane();
}
