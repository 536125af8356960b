// The dimension points of a frame tree, counted or collected for the dimension lines and the
// block arrangement.
#include "designer/model/DrawParams.h"
#include "designer/model/bar/BarEnd.h"
#include "designer/model/bar/Impost.h"
#include "designer/model/dimension/SizeLineLayout.h"
#include "designer/model/frame/MainFrame.h"

namespace {

using TDimPointCollect = TMainFrame::TDimPointCollect;

// An outline picture shows the outer frame only.
constexpr int32_t OutlinePicture = 2;

bool WithSashBars(TDimPointCollect type)
{
    return type == TDimPointCollect::CountWithSashBars || type == TDimPointCollect::FillWithSashBars;
}

void Append(std::vector<TSizeRef> &points, int32_t &count, TGeoPoint *point, TImpost *bar, int32_t kind)
{
    if (!point)
        return;
    points.push_back({point, bar, kind});
    ++count;
}

// The bar's own points; a T or Z frame bar adds the ends of the strip its profile reaches beyond
// its dimension line, which no typed value may change, and an arched frame bar its bulge.
void FillBarPoints(TImpost &bar, std::vector<TSizeRef> &points, int32_t &count)
{
    TGeoPoint *atB = nullptr, *atE = nullptr;
    bar.DimensionPoints(atB, atE);
    Append(points, count, atB, &bar, TSizeRef::Ordinary);
    Append(points, count, atE, &bar, TSizeRef::Ordinary);
    if (bar.Kind != TBarKind::FrameBar)
        return;
    if (!bar.IsArc()) {
        if (bar.ZT == 'T' || bar.ZT == 'Z') {
            Append(points, count, &bar.OverlapB2, &bar, TSizeRef::Fixed);
            Append(points, count, &bar.OverlapE1, &bar, TSizeRef::Fixed);
        }
        return;
    }
    TGeoPoint *o1 = nullptr, *o2 = nullptr, *o3 = nullptr;
    bar.ArcDimPoints(o1, o2, o3);
    Append(points, count, o1, &bar, TSizeRef::ArcPoint);
    Append(points, count, o2, &bar, TSizeRef::Fixed);
    Append(points, count, o3, &bar, TSizeRef::Fixed);
}

// A frame bar's end that runs through its frame-bar neighbour (a wooden lug) is dimensioned at its
// own corner, past the neighbour's edge by the neighbour's profile. In the row along which the two
// bars' points there lie apart, that strip is one no typed value may change.
int32_t EndPointKind(TImpost &bar, const TGeoPoint *point, double scale)
{
    const bool atB = point == &bar.DimPntB;
    if (!atB && point != &bar.DimPntE)
        return TSizeRef::Ordinary;
    const TBarEnd end = EndOf(bar, atB);
    const TImpost *nb = end.Neighbour;
    if (end.Kind != TJointKind::Mechanical || (end.Joint.Flags & 3) != 1 || !nb || nb->Kind != TBarKind::FrameBar)
        return TSizeRef::Ordinary;
    const TGeoPoint &theirs = atB ? nb->DimPntE : nb->DimPntB;
    const bool alongX = SizeCoordsApart(point->X, theirs.X, scale);
    const bool alongY = SizeCoordsApart(point->Y, theirs.Y, scale);
    if (alongX && alongY)
        return TSizeRef::Fixed;
    return alongX ? TSizeRef::FixedAlongX : alongY ? TSizeRef::FixedAlongY : TSizeRef::Ordinary;
}

} // namespace

void TMainFrame::CountElements(std::vector<TSizeRef> &points, int32_t &count, TDimPointCollect type)
{
    const bool sashBars = WithSashBars(type);
    const bool counting = type == TDimPointCollect::Count || type == TDimPointCollect::CountWithSashBars;
    const size_t own = points.size();
    for (TImpost *bar : Bars) {
        if (counting) {
            count += bar->DimPointCount(sashBars ? 11 : 1);
            continue;
        }
        // Extension bars have dimension lines of their own.
        if (bar->ExtensionBar || (bar->Kind == TBarKind::SashBar && !sashBars))
            continue;
        FillBarPoints(*bar, points, count);
    }
    // With every bar's points computed, the frame bars' ends are compared with their neighbours'.
    for (size_t i = own; i < points.size(); ++i)
        if (points[i].Kind == TSizeRef::Ordinary && points[i].Bar->Kind == TBarKind::FrameBar)
            points[i].Kind = EndPointKind(*points[i].Bar, points[i].Pnt, Scale);
    if (DrawParams && DrawParams->Mode == OutlinePicture)
        return;
    for (TMainFrame *sash : Sashes)
        sash->CountElements(points, count, type);
}
