/*
 * Maps between pixels and model coordinates, zooms and fits the view, and finds the snap point
 * near the mouse. The whole mapping rests on FOrigin, the pixel where model zero lies, and FScale,
 * the model units per pixel, so a larger scale shows more of the sketch. RebuildSnapPoints gathers
 * and sorts the snap points, and UpdateSnap relies on that order for its search. Zooming and
 * fitting change origin and scale together and then ask the window for a full redraw.
 */
#include "designer/geometry/Points.h"
#include "designer/sketch/DrawingWindow.h"
#include "designer/sketch/VHDrawing.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

using namespace vh::gdi;

namespace {

// Points of the sketch closer than this are one snap point.
constexpr Extended SamePoint = 1e-10L;
// A click this many pixels from a snap point jumps to it.
constexpr int SnapPixels = 3;

} // namespace

// Large scales move in steps of 1, small ones by a factor: 3 goes up to 4 or down to 2, while 1
// goes up to about 1.11 or down to 0.9. Subtracting only above 2 keeps the result above 1, so the
// scale never steps to zero or below.
double WheelScale(double Scale, int WheelDelta)
{
    if (WheelDelta > 0)
        return Scale > 1 ? Scale + 1 : Scale * 1.1111111111111112;
    return Scale > 2 ? Scale - 1 : Scale * 0.9;
}

void SortSnapPoints(std::vector<TGeoPoint> &Points)
{
    // A point that is not finite has no place in the order.
    std::erase_if(Points, [](const TGeoPoint &p) { return !std::isfinite(p.X) || !std::isfinite(p.Y); });
    // Sorted by keys rounded to double: the order and the search in UpdateSnap use the same keys.
    struct TKey {
        double X, Y;
        std::uint32_t Index;
    };
    std::vector<TKey> keys(Points.size());
    for (std::size_t i = 0; i < Points.size(); ++i)
        keys[i] = {double(Points[i].X), double(Points[i].Y), std::uint32_t(i)};
    // A merge sort: the crossings of many lines through one place defeat the quick sort's pivots.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const TKey &a, const TKey &b) { return a.X < b.X || (a.X == b.X && a.Y < b.Y); });
    std::vector<TGeoPoint> sorted;
    sorted.reserve(Points.size());
    // The index leads back to the unrounded point. Each point is compared with the last one kept,
    // not the last one dropped: of 0, 0.5e-10 and 1.2e-10 on one line, the second goes and the
    // third stays.
    for (const TKey &k : keys) {
        const TGeoPoint &p = Points[k.Index];
        // Near points are neighbours in this order.
        if (sorted.empty() || !(GeoAbs(p.X - sorted.back().X) < SamePoint &&
                                GeoAbs(p.Y - sorted.back().Y) < SamePoint && PntDistance(p, sorted.back()) < SamePoint))
            sorted.push_back(p);
    }
    Points = std::move(sorted);
}

// With the origin at pixel (100, 50) and a scale of 0.5, pixel (120, 50) is model point (10, 0);
// ModelToPixelF is the exact inverse formula. Y is not flipped, so it grows downwards in the model
// too.
TGeoPoint TVHDrawing::PixelToModel(int X, int Y) const { return {(X - FOrigin.X) * FScale, (Y - FOrigin.Y) * FScale}; }

TPoint TVHDrawing::ModelToPixel(TGeoPoint P) const { return PntToTPoint(ModelToPixelF(P)); }

TGeoPoint TVHDrawing::ModelToPixelF(TGeoPoint P) const { return {P.X / FScale + FOrigin.X, P.Y / FScale + FOrigin.Y}; }

Extended TVHDrawing::ModelToPixelLen(double L) const { return L / FScale; }

void TVHDrawing::RebuildSnapPoints()
{
    const std::size_t before = FSnapPoints.size();
    FSnapPoints.clear();
    FSnapPoints.reserve(before);
    std::vector<TCrossBox> boxes;
    boxes.reserve(FItems.size());
    for (TDrawingItem *item : FItems) {
        const std::vector<TGeoPoint> points = item->OwnSnapPoints();
        FSnapPoints.insert(FSnapPoints.end(), points.begin(), points.end());
        // An item whose shape yields no box adds its own snap points but takes no part in the
        // crossings.
        if (std::optional<TCrossBox> box = CrossBoxOf(CrossShapeOf(*item)))
            boxes.push_back(*box);
    }
    AppendEveryCrossing(boxes, FSnapPoints);
    SortSnapPoints(FSnapPoints);
}

TCrossShape TVHDrawing::CrossShapeOf(const TDrawingItem &Item) const
{
    TCrossShape shape;
    if (FKinds.CrossShape)
        shape = FKinds.CrossShape(Item);
    PrepareCrossShape(shape);
    return shape;
}

bool TVHDrawing::UpdateSnap(int X, int Y)
{
    const bool had = FSnap.has_value();
    FSnap.reset();
    // The nearest snap point within reach: the sorted points are searched by x, then measured.
    const TGeoPoint at = PixelToModel(X, Y);
    // The reach is fixed in pixels, so it grows with the scale: at 2 units per pixel it is 6 model
    // units. A point at exactly that distance does not snap, because the comparison below is
    // strict.
    const Extended reach = SnapPixels * Extended(FScale);
    Extended best = reach;
    const TGeoPoint *found = nullptr;
    auto p = std::partition_point(FSnapPoints.begin(), FSnapPoints.end(),
                                  [left = double(at.X - reach)](const TGeoPoint &q) { return double(q.X) < left; });
    for (const double right = double(at.X + reach); p != FSnapPoints.end() && double(p->X) <= right; ++p) {
        const Extended d = PntDistance(*p, at);
        if (d < best) {
            best = d;
            found = &*p;
        }
    }
    if (found) {
        FSnap = TBindPoint{ModelToPixel(*found), *found};
        FMouse = FSnap->Pixel;
    }
    // Also true when a snap has just been lost, so the caller learns that the old marker has to
    // go.
    return had || FSnap;
}

void TVHDrawing::MouseWheel(Qt::KeyboardModifiers, int WheelDelta, TPoint MousePos, bool &Handled)
{
    const double old = FScale;
    FScale = WheelScale(FScale, WheelDelta);
    // The model point under the cursor stays where it is.
    const TGeoPoint mouse{Extended(MousePos.X), Extended(MousePos.Y)};
    // The origin moves along its line to the mouse. If it is 100 pixels away and the scale goes
    // from 2 to 3, it ends up 66.7 pixels away, and the cursor is still 200 model units from model
    // zero.
    const Extended distance = PntLength(PntSub(FOrigin, mouse)) * old / FScale;
    FOrigin = PntAdd(mouse, PntScale(UnitVector(mouse, FOrigin), distance));
    if (FForm)
        FForm->Redraw(true);
    Handled = true;
}

bool TVHDrawing::GetExtent(TRect &R) const
{
    R = {};
    if (FItems.empty())
        return false;
    for (TDrawingItem *item : FItems)
        R = UnionRect(R, item->GetBounds());
    // The extent is stretched to take in model zero: items spanning 50 to 200 give 0 to 200.
    if (!PtInRect(R, {0, 0})) {
        R.Left = std::min(R.Left, 0);
        R.Right = std::max(R.Right, 0);
        R.Top = std::min(R.Top, 0);
        R.Bottom = std::max(R.Bottom, 0);
    }
    return true;
}

// Since the extent includes model zero, a small sketch lying far away from it counts as absurd
// too. An empty sketch does not.
bool TVHDrawing::ExtentIsAbsurd() const
{
    constexpr int reach = 1000000; // mm
    TRect e;
    return GetExtent(e) && (e.Left < -reach || e.Top < -reach || e.Right > reach || e.Bottom > reach);
}

void TVHDrawing::ShowAll()
{
    TRect e;
    if (!GetExtent(e))
        return;
    TPoint topLeft, bottomRight;
    GetDrawArea(topLeft, bottomRight);
    const long long aw = (long long)bottomRight.X - topLeft.X, ah = (long long)bottomRight.Y - topLeft.Y;
    const long long ew = (long long)e.Right - e.Left, eh = (long long)e.Bottom - e.Top;
    // Nothing to fit into, or nothing to fit.
    if (aw <= 0 || ah <= 0 || ew <= 0 || eh <= 0)
        return;
    // The larger of the two ratios wins, so that both directions fit; the products compare them
    // without dividing. An extent of 400 x 100 from model zero in an area of 200 x 100 gives scale
    // 2 and origin (0, 25), which fills the width and centres the height.
    FScale = double(ew) * double(ah) >= double(aw) * double(eh) ? double(ew) / double(aw) : double(eh) / double(ah);
    FOrigin.X = Extended(aw / 2) - Extended(ew / 2) / FScale - Extended(e.Left) / FScale;
    FOrigin.Y = Extended(ah / 2) - Extended(eh / 2) / FScale - Extended(e.Top) / FScale;
    if (FForm)
        FForm->Redraw(true);
}

// The rectangle is in model units like the bounds, and its corners must be in order. An item that
// only touches an edge is not listed.
void TVHDrawing::ItemsInRect(std::vector<TDrawingItem *> &List, int Left, int Top, int Right, int Bottom) const
{
    List.clear();
    for (TDrawingItem *item : FItems) {
        const TRect b = item->GetBounds();
        if (Left < b.Left && b.Right < Right && Top < b.Top && b.Bottom < Bottom)
            List.push_back(item);
    }
}
