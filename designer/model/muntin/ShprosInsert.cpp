// New muntins: a bar run through a point, a straight or arc bar between two points. Every bar
// the new one crosses is split at a junction there, and the new bar is made of the pieces
// between its crossings, left selected.
#include "designer/model/muntin/Shpros.h"

#include "designer/geometry/CircleCross.h"
#include "designer/geometry/LineCircle.h"
#include "designer/geometry/Lines.h"
#include "designer/geometry/Points.h"

#include <algorithm>

struct TShpros::TCrossing {
    int32_t Seg = -1; // the crossed segment; -1 for an end of the new bar
    TGeoPoint Point;
    int32_t Junc = -1;
};

void TShpros::AddLine(Extended x, Extended y, TShLineMode mode)
{
    const TGeoPoint p{x, y};
    if (!Glass.Region.contains(PntToTPoint(p)))
        return;
    bool vertical = false, toBars = false;
    switch (mode) {
    case TShLineMode::Horizontal:
        break;
    case TShLineMode::HorizontalToBars:
        toBars = true;
        break;
    case TShLineMode::Vertical:
        vertical = true;
        break;
    case TShLineMode::VerticalToBars:
        vertical = toBars = true;
        break;
    default:
        return;
    }
    TGeoPoint a, b;
    // A run without a crossing pair has no ends to add.
    if (RunAndSnap(p, vertical, toBars, a, b))
        InsertPiece(a, b, TInsertKind::Line, nullptr);
}

void TShpros::InsertLine(TGeoPoint start, TGeoPoint end) { InsertPiece(start, end, TInsertKind::Straight, nullptr); }

void TShpros::InsertArc(TGeoPoint start, TGeoPoint end, const TGeoArc *arc)
{
    if (arc)
        InsertPiece(start, end, TInsertKind::Arc, arc);
}

void TShpros::InsertPiece(TGeoPoint start, TGeoPoint end, TInsertKind kind, const TGeoArc *arc)
{
    ClearSelection();
    const auto addWhole = [&] {
        if (kind == TInsertKind::Arc)
            Segms->AddArcAt(start, end, arc->Radius, arc->Centre, arc->Middle);
        else
            Segms->AddStraightAt(start, end);
    };
    if (Segms->Count() == 0) {
        addWhole();
        return;
    }

    std::vector<TCrossing> found;
    for (int32_t i = 0; i < Segms->Count(); ++i) {
        const TShSegment &s = Segms->Items[size_t(i)];
        const TGeoPoint j1 = Juncs->Items[size_t(s.BeginJunc)].Pos, j2 = Juncs->Items[size_t(s.EndJunc)].Pos;
        TGeoPoint x, y;
        if (kind == TInsertKind::Arc) {
            if (s.Kind == 1) {
                TGeoPoint c[2];
                if (CirclesCross(arc->Centre, arc->Radius, s.Centre, s.Radius, c[0], c[1]))
                    for (const TGeoPoint &p : c)
                        if (Glass.Region.contains(PntToTPoint(p)))
                            found.push_back({i, p});
            } else if (LineArcCross(j1, j2, arc, x)) {
                found.push_back({i, x});
            }
        } else if (kind == TInsertKind::Straight && s.Kind == 1) {
            // The first crossing of the arc that lies on the new bar.
            const std::unique_ptr<TGeoArc[]> band = Segms->GetArcBand(i);
            TGeoPoint c[2];
            int count = 0;
            if (band && LineArcCrossAll(start, end, &band[0], c, nullptr, count))
                for (int k = 0; k < count; ++k)
                    if (PntOnSegment(c[k], start, end)) {
                        found.push_back({i, c[k]});
                        break;
                    }
        } else if (SegCrossLineByPoints(start, end, j1, j2, x) && SegCrossLineByPoints(j1, j2, start, end, y)) {
            found.push_back({i, x});
        }
    }
    if (found.empty()) {
        addWhole();
        return;
    }

    for (TCrossing &c : found) {
        const TShSegment &s = Segms->Items[size_t(c.Seg)];
        // A crossing at an end of the bar leaves nothing to cut off: the new bar joins there.
        const int32_t at = Juncs->Find(c.Point);
        if (at >= 0 && (at == s.BeginJunc || at == s.EndJunc)) {
            c.Junc = at;
            continue;
        }
        const bool refitArc = kind == TInsertKind::Straight && s.Kind == 1;
        const std::unique_ptr<TGeoArc[]> band = refitArc ? Segms->GetArcBand(c.Seg) : nullptr;
        const int32_t u = s.EndJunc;
        Juncs->RemoveBar(u);
        const int32_t v = Juncs->FindOrAdd(c.Point);
        c.Junc = v;
        Segms->Items[size_t(c.Seg)].EndJunc = v;
        if (band) {
            Segms->FitArcMiddle(c.Seg, band[0]);
            Segms->AddArc(v, u, band[0]);
        } else {
            Segms->AddStraight(u, v);
        }
    }
    ClearSelection();

    for (const TGeoPoint &p : {start, end}) {
        int32_t j = Juncs->Find(p);
        if (j < 0) {
            j = Juncs->FindOrAdd(p);
            Juncs->RemoveBar(j); // the pieces below count their ends
        }
        if (std::none_of(found.begin(), found.end(), [j](const TCrossing &c) { return c.Junc == j; }))
            found.push_back({-1, p, j});
    }
    std::stable_sort(found.begin(), found.end(), [start](const TCrossing &a, const TCrossing &b) {
        return PntDistance(start, a.Point) < PntDistance(start, b.Point);
    });
    for (size_t k = 1; k < found.size(); ++k)
        if (found[k - 1].Junc != found[k].Junc)
            Segms->AddStraight(found[k - 1].Junc, found[k].Junc);
}
