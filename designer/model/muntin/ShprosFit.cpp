// Refitting a muntin layout after the contours of its opening changed: bars outside the glass
// go, loose ends are run out to the contour, and bars that met outside are cut back to it.
#include "designer/model/muntin/Shpros.h"

#include "designer/geometry/Points.h"

#include <algorithm>
#include <cmath>

namespace {

// One end of a segment at a junction outside the glass.
struct TEndAt {
    int32_t Seg;
    bool AtBegin;
    bool Horizontal;
};

} // namespace

void TShpros::FitToContour()
{
    // In whole millimetres, as the glass region in millimetres is made.
    const auto inGlass = [this](int32_t j) {
        const TGeoPoint p = Juncs->Items[size_t(j)].Pos;
        return Glass.RegionMm.contains(PntToTPoint({std::nearbyint(p.X * Scale), std::nearbyint(p.Y * Scale)}));
    };
    // The contour crossing nearer to p along a horizontal or vertical line through it.
    const auto runOut = [this](TGeoPoint p, bool horizontal, TGeoPoint &to) {
        const TGeoPoint a = horizontal ? TGeoPoint{p.X - 1, p.Y} : TGeoPoint{p.X, p.Y - 1};
        const TGeoPoint b = horizontal ? TGeoPoint{p.X + 1, p.Y} : TGeoPoint{p.X, p.Y + 1};
        TGeoPoint first, second;
        int s1 = 0, s2 = 0;
        if (!FindContourHits(a, b, p, true, first, second, s1, s2))
            return false;
        const auto along = [horizontal, p](TGeoPoint q) { return std::fabs(horizontal ? q.X - p.X : q.Y - p.Y); };
        to = along(first) <= along(second) ? first : second;
        return true;
    };

    for (int32_t i = Segms->Count() - 1; i >= 0; --i) {
        const TShSegment &s = Segms->Items[size_t(i)];
        if (!Juncs->IsOnContour(s.BeginJunc) && !Juncs->IsOnContour(s.EndJunc) && !inGlass(s.BeginJunc) &&
            !inGlass(s.EndJunc))
            Segms->Delete(i);
    }

    for (int32_t r = Juncs->Count() - 1; r >= 0; r = std::min(r - 1, Juncs->Count() - 1)) {
        if (Juncs->IsOnContour(r))
            continue;
        if (Juncs->Items[size_t(r)].BarCount == 1) {
            const int32_t seg = FindSegmentAt(r);
            TGeoPoint to;
            if (seg >= 0 && runOut(Juncs->Items[size_t(r)].Pos, Segms->IsHorizontal(seg), to))
                Juncs->Items[size_t(r)].Pos = to;
            continue;
        }
        if (inGlass(r))
            continue;
        // The bars that met here are cut back to the contour, each along its own direction.
        std::vector<TEndAt> ends;
        for (int32_t i = 0; i < Segms->Count(); ++i) {
            const TShSegment &s = Segms->Items[size_t(i)];
            if (s.BeginJunc == r)
                ends.push_back({i, true, Segms->IsHorizontal(i)});
            if (s.EndJunc == r)
                ends.push_back({i, false, Segms->IsHorizontal(i)});
        }
        const TGeoPoint old = Juncs->Items[size_t(r)].Pos;
        // Marked so that the renumbering of the deletion leaves them alone.
        for (const TEndAt &e : ends) {
            TShSegment &s = Segms->Items[size_t(e.Seg)];
            (e.AtBegin ? s.BeginJunc : s.EndJunc) = -1;
        }
        Juncs->Delete(r);
        for (const TEndAt &e : ends) {
            TGeoPoint to;
            if (runOut(old, e.Horizontal, to)) {
                TShSegment &s = Segms->Items[size_t(e.Seg)];
                (e.AtBegin ? s.BeginJunc : s.EndJunc) = Juncs->FindOrAdd(to);
            }
        }
        // An end that found no contour has nothing to rest on: its bar goes.
        for (int32_t i = Segms->Count() - 1; i >= 0; --i) {
            const TShSegment &s = Segms->Items[size_t(i)];
            if (s.BeginJunc >= 0 && s.EndJunc >= 0)
                continue;
            if (s.BeginJunc >= 0)
                Juncs->Release(s.BeginJunc);
            else if (s.EndJunc >= 0)
                Juncs->Release(s.EndJunc);
            Segms->Remove(i);
        }
    }
    Normalize();
}
