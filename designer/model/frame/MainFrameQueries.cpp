// Questions asked of a frame about its sizes, shape, openings and bars.
#include "designer/geometry/FloatFault.h"
#include "designer/geometry/Lines.h"
#include "designer/geometry/Points.h"
#include "designer/model/bar/Impost.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/opening/Plane.h"
#include "designer/model/wood/WImpost.h"
#include "platform/text/Numbers.h"

#include <algorithm>

namespace {

// Width and height (drawing units) of the first outer opening by its glass size without
// deduction; false without outer opening.
bool OuterSize(const TMainFrame &frame, double &width, double &height)
{
    width = height = 0;
    const TPlane *outer = frame.OuterPlanes.value(0);
    if (!outer)
        return false;
    const FloatFlagsHold heldFlags;
    outer->GlassSize(width, height, 0);
    return true;
}

// The glass of an opening of the frame that the order glass id was given to, when no sash fills
// the opening and its bead is not excluded; none otherwise.
TGlassDescr *OrderGlassOf(const TMainFrame &frame, const TPlane &plane, int32_t glassId)
{
    if (plane.IsBeadExcluded() || plane.Vertices.isEmpty())
        return nullptr;
    for (const TMainFrame *sash : frame.Sashes)
        if (sash->OwnPlane && sash->OwnPlane->SharesVertices(&plane))
            return nullptr;
    TGlassDescr *glass = frame.GetPlaneGlass(plane.Vertices.first().Corner);
    return glass && glass->Trans == glassId ? glass : nullptr;
}

} // namespace

double TMainFrame::GetArea() const
{
    double width, height;
    return OuterSize(*this, width, height) ? width * height * 1e-6 : 0;
}

int32_t TMainFrame::GetOuterWidth() const
{
    double width, height;
    return OuterSize(*this, width, height) ? static_cast<int32_t>(vh::text::roundHalfEven(width)) : 0;
}

int32_t TMainFrame::GetOuterHeight() const
{
    double width, height;
    return OuterSize(*this, width, height) ? static_cast<int32_t>(vh::text::roundHalfEven(height)) : 0;
}

void TMainFrame::FillShapeInfo(TShapeInfo &info) const
{
    info = {};
    const TPlane *outer = OuterPlanes.value(0);
    if (ParentFrame || !outer)
        return;
    info.OpeningType = static_cast<int32_t>(OpeningType);
    const uint8_t kind = outer->ShapeKind();
    info.ShapeKind = kind == 0 || kind > 2 ? 3 : kind;
    info.BottomLength = static_cast<double>(outer->BottomLength(4, nullptr, nullptr)) / 1000;
    info.OtherLength = static_cast<double>(outer->Perimeter()) / 1000 - info.BottomLength;
    info.BoxArea = static_cast<double>(outer->BoxArea());
    info.One = 1.0;
    info.Price = Price;
}

bool TMainFrame::HasOverlappingPlanes() const
{
    std::vector<vh::gdi::Region> regions;
    for (const TPlane *plane : Planes)
        regions.push_back(plane->GetRegion());
    for (size_t i = 0; i < regions.size(); ++i)
        for (size_t j = i + 1; j < regions.size(); ++j)
            if (!regions[i].intersected(regions[j]).isEmpty())
                return true;
    return false;
}

TPlane *TMainFrame::FindPlaneByGlassId(int32_t glassId, TGlassDescr *&glass, double &width, double &height,
                                       bool &commonGlass) const
{
    for (TPlane *plane : Planes) {
        TGlassDescr *found = OrderGlassOf(*this, *plane, glassId);
        if (!found)
            continue;
        plane->GetSize(width, height);
        width = width * Scale - 10;
        height = height * Scale - 10;
        glass = found;
        const TMainFrame *root = GetRootFrame(this);
        commonGlass = TGlassDescr::Equals(CommonGlass, ParentFrame ? root->CommonGlass : *found);
        return plane;
    }
    for (const TMainFrame *sash : Sashes)
        if (TPlane *plane = sash->FindPlaneByGlassId(glassId, glass, width, height, commonGlass))
            return plane;
    return nullptr;
}

bool TMainFrame::HasLineOnlyAttachedBar() const
{
    return std::any_of(Bars.begin(), Bars.end(), [](const TImpost *bar) {
        return bar->Kind != TBarKind::Impost && !bar->ParentBars.isEmpty() && bar->ParentBars.first()->LineOnly;
    });
}

bool TMainFrame::IsStulpSash() const { return IsStulpKind(KindCode); }

void TMainFrame::ClearBarCutMarks()
{
    for (TImpost *bar : Bars)
        for (TGlassDescr *glass : {&bar->GlassB1, &bar->GlassB2, &bar->GlassE1, &bar->GlassE2})
            glass->Trans = 0;
    for (TMainFrame *sash : Sashes)
        sash->ClearBarCutMarks();
}

bool TMainFrame::GetBarWidthAcross(TImpost *bar, double &width, double &second) const
{
    const TImpost *measured = bar;
    // A bar laid along another is measured at the last attached bar of its chain; the steps are
    // bounded by the bar count, so a looped chain ends.
    for (qsizetype step = 0; step < Bars.size(); ++step) {
        const TWImpost *wooden = AsWooden(measured);
        if (!wooden || !wooden->Added || !wooden->LinkedBar || !wooden->LinkedBar->Added)
            break;
        measured = wooden->LinkedBar;
    }
    while (measured->Kind == TBarKind::SashBar) {
        if (measured->ParentBars.isEmpty())
            return false;
        measured = measured->ParentBars.first();
        if (measured->Kind == TBarKind::Impost)
            return false;
    }
    const TGeoPoint n = VecTurnedCw(UnitVector(measured->b, measured->e));
    const TGeoPoint across = PntAdd(measured->Mid, n);
    TGeoPoint k1, k2;
    LinesCross(LineByPoints(measured->b2, measured->e1), LineByPoints(measured->Mid, across), k1);
    LinesCross(LineByPoints(measured->b1, measured->e2), LineByPoints(measured->Mid, across), k2);
    width = static_cast<double>(PntDistance(k1, k2) * Scale);
    second = 0;
    return true;
}

bool AreNotMutualNeighbours(const TImpost *a, const TImpost *b)
{
    const bool bOfA = a->Links.NeighbourB == b || a->Links.NeighbourE == b;
    const bool aOfB = b->Links.NeighbourB == a || b->Links.NeighbourE == a;
    return !(bOfA && aOfB);
}

namespace {

// x lies along y: listed among y's abutting bars without being one of y's end neighbours.
bool IsAttachedTo(const TImpost *x, const TImpost *y)
{
    return y->Links.Abutting.contains(const_cast<TImpost *>(x)) && y->Links.NeighbourB != x && y->Links.NeighbourE != x;
}

// The end of the bar on the other side of the splitting bar from p.
TGeoPoint EndAcross(const TImpost *bar, TGeoPoint p, const TImpost *splitter)
{
    return splitter->SideOfAxis(bar->b) == splitter->SideOfAxis(p) ? bar->e : bar->b;
}

} // namespace

void SplitReferencePoints(TImpost *a, TGeoPoint &pa, TImpost *b, TGeoPoint &pb, const TImpost *splitter)
{
    pa = a->Mid;
    pb = b->Mid;
    if (IsAttachedTo(a, b))
        pb = EndAcross(b, pa, splitter);
    else if (IsAttachedTo(b, a))
        pa = EndAcross(a, pb, splitter);
}
