// The areas and lengths of an opening in square metres and millimetres.
#include "designer/core/ProfileLookup.h"
#include "designer/geometry/Arcs.h"
#include "designer/geometry/Measure.h"
#include "designer/geometry/Points.h"
#include "designer/model/bar/Impost.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/opening/Plane.h"
#include "platform/text/Numbers.h"

#include <algorithm>

namespace {

// Computes areas in square metres and lengths in millimetres from an opening's corners, and finds
// the side lying on a given bar. Corners are in drawing units, so lengths are multiplied by a
// Scale, the owner's or the bar's. Glass sizes and bottom lengths are rounded to whole millimetres
// before they are combined; the box area and perimeter are not.
constexpr long double SquareMetresPerMm2 = 1e-6L;
constexpr int32_t BottomSide = 4;

// Ties go to the even number: 2.5 becomes 2 and 3.5 becomes 4.
long double WholeMm(long double mm) { return static_cast<long double>(vh::text::roundHalfEven(mm)); }

} // namespace

long double TPlane::BoxArea() const
{
    if (!Owner)
        return 0;
    double w = 0, h = 0;
    GetSize(w, h);
    const long double s = Owner->Scale;
    // Scale applies to both dimensions, hence twice: 600 by 400 units at scale 2 is 1200 by 800
    // mm, or 0.96.
    return static_cast<long double>(w) * h * s * s * SquareMetresPerMm2;
}

long double TPlane::GlassArea() const
{
    if (!Owner || !Owner->OVBase || Owner->Scale == 0)
        return 0;
    const double delta = Owner->OVBase->GetGlassDelta(Owner->ProfSysId, SideProfile());
    double w = 0, h = 0;
    GlassSize(w, h, -delta / Owner->Scale);
    // Each dimension is rounded first: 1200.4 by 799.6 counts as 1200 by 800. No Scale is applied
    // here, as the sizes are already in millimetres.
    return WholeMm(w) * WholeMm(h) * SquareMetresPerMm2;
}

long double TPlane::BottomLength(int32_t sideCode, TGeoPoint *first, TGeoPoint *last) const
{
    // Bits 16 and 32 are masked out, so 4, 20, 36 and 52 are accepted.
    if ((sideCode & ~(16 | 32)) != BottomSide || !Owner)
        return 0;
    const qsizetype n = Vertices.size();
    Extended lowest = 0;
    // Y grows downwards, so the lowest corner has the largest Y.
    for (qsizetype i = 0; i < n; ++i)
        lowest = std::max(lowest, CornerAt(i).Y);
    long double length = 0;
    bool running = false;
    for (qsizetype j = 0; j < n; ++j) {
        const TGeoPoint p = CornerAt(j);
        const TGeoPoint q = CornerAt(j + 1);
        // A run is straight and starts at a corner reached from above: an arc side between two
        // level corners (a half circle over its chord) comes down to it too.
        if (IsArcSide(j) || GeoAbs(p.Y - q.Y) >= 1e-7L || GeoAbs(lowest - p.Y) >= 1e-7L ||
            !(running || CornerAt(j - 1).Y < p.Y || IsArcSide(j - 1)))
            continue;
        if (!running && first)
            *first = p;
        // Never reset, so first keeps the start of the first counted side while last moves on to
        // the end of the latest one.
        running = true;
        if (last)
            *last = q;
        // Sides are rounded one by one: two of 300.4 mm add up to 600, not 601.
        length += WholeMm(PntDistance(p, q) * Owner->Scale);
    }
    return length;
}

long double TPlane::Perimeter() const
{
    long double length = 0;
    for (qsizetype i = 0; i < Vertices.size(); ++i) {
        const TImpost *bar = BarAt(i);
        // A side without a bar adds nothing to the sum.
        if (!bar)
            continue;
        if (bar->Shape == TBarShape::Straight)
            length += PntDistance(CornerAt(i), CornerAt(i + 1)) * bar->Scale;
        else if (bar->IsArc() && bar->b1e2)
            length += ArcLength(*bar->b1e2) * bar->Scale;
    }
    return length;
}

qsizetype TPlane::SideIndexOnBar(TImpost *bar) const
{
    if (!bar)
        return -1;
    // Both ends must lie on the bar; the first such side is returned.
    for (qsizetype i = 0; i < Vertices.size(); ++i)
        if (bar->ContainsPoint(CornerAt(i)) && bar->ContainsPoint(CornerAt(i + 1)))
            return i;
    return -1;
}

bool TPlane::SideOnBar(TImpost *bar, TGeoPoint &first, TGeoPoint &second) const
{
    const qsizetype i = SideIndexOnBar(bar);
    if (i < 0)
        return false;
    // The corners are handed out against the contour's order: first is the side's end.
    first = CornerAt(i + 1);
    second = CornerAt(i);
    return true;
}

bool TPlane::EdgeLengthOnBar(TImpost *bar, double &length) const
{
    const qsizetype i = SideIndexOnBar(bar);
    if (i < 0)
        return false;
    // The straight distance between the corners, even where the bar is an arc.
    length = static_cast<double>(PntDistance(CornerAt(i), CornerAt(i + 1)) * bar->Scale);
    return true;
}

bool TPlane::EdgeOnBar(TImpost *bar, TGeoPoint &a, TGeoPoint &b) const
{
    const qsizetype i = SideIndexOnBar(bar);
    if (i < 0)
        return false;
    a = CornerAt(i + 1);
    b = CornerAt(i);
    return true;
}

// The largest distance of the other corners from the line through corners i and j, in drawing
// units. In a 10 by 6 rectangle a long side has depth 6. Indices out of range give 0.
double TPlane::EdgeDepth(int i, int j) const
{
    const qsizetype n = Vertices.size();
    if (i < 0 || j < 0 || i >= n || j >= n)
        return 0;
    Extended depth = 0;
    for (qsizetype k = 0; k < n; ++k)
        if (k != i && k != j)
            depth = std::max(depth, GeoAbs(DistToLineSigned(CornerAt(k), CornerAt(i), CornerAt(j))));
    return static_cast<double>(depth);
}
