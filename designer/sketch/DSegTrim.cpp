/*
 * Trims or lengthens a finished segment where it crosses other sketch items. Both edits need a
 * click that hits the segment, turn its pixel into a model point and let the crossings from
 * EveryCrossing decide where an end goes. An end that moves is recorded in one undo step before
 * and after the move, so the AddItem calls have to stay on both sides of the assignment.
 */
#include "designer/geometry/Lines.h"
#include "designer/geometry/Measure.h"
#include "designer/geometry/Points.h"
#include "designer/sketch/DSeg.h"
#include "designer/sketch/DUndo.h"
#include "designer/sketch/VHDrawing.h"

#include <algorithm>

bool TDSeg::Extend(int X, int Y)
{
    if (!HitTest(X, Y))
        return false;
    const TGeoPoint w = FDrawing->PixelToModel(X, Y);
    // The clicked end K, a tie taking the end; N the other one.
    TGeoPoint &k = PntDistance(w, FBegin) < PntDistance(w, FEnd) ? FBegin : FEnd;
    const TGeoPoint &n = &k == &FBegin ? FEnd : FBegin;
    // Copies, because k and n refer to the fields themselves and the next assignment to k moves an
    // end.
    const TGeoPoint k0 = k, begin = FBegin, end = FEnd;
    const TGeoPoint d = UnitVector(n, k);
    // The end goes 1e8 units out for the search, so that the crossings are those of the lengthened
    // segment.
    k = PntAdd(n, PntScale(d, 1e8L));
    std::vector<TGeoPoint> crossings = EveryCrossing();
    // The nearest crossing ahead of the end, more than 2 units away.
    const TGeoPoint *best = nullptr;
    Extended bestDistance = 1e10L;
    for (const TGeoPoint &p : crossings) {
        const Extended distance = PntDistance(k0, p);
        // The limit of 2 keeps a crossing the end already sits on from winning: with crossings 0,
        // 1.5, 5 and 20 units ahead, the one at 5 is taken.
        if (VecsNotOpposite(UnitVector(k0, p), d) && distance > 2 && distance < bestDistance) {
            bestDistance = distance;
            best = &p;
        }
    }
    if (!best) {
        k = k0;
        return false;
    }
    TDUndoNode *step = FDrawing->Undo()->NewStep();
    // The old ends return first, since AddItem saves the geometry of the moment.
    FBegin = begin;
    FEnd = end;
    step->AddItem(this, TUndoKind::ukChanged);
    k = *best;
    step->AddItem(this, TUndoKind::ukChanged);
    return true;
}

bool TDSeg::Trim(int X, int Y)
{
    if (!HitTest(X, Y))
        return false;
    const TGeoPoint w = FDrawing->PixelToModel(X, Y);
    std::vector<TGeoPoint> chain = EveryCrossing();
    if (chain.empty())
        return false;
    // Distance from the begin point orders the crossings along the segment, so neighbours in the
    // chain bound one piece.
    std::stable_sort(chain.begin(), chain.end(), [this](const TGeoPoint &a, const TGeoPoint &b) {
        return PntDistance(FBegin, a) < PntDistance(FBegin, b);
    });
    chain.insert(chain.begin(), FBegin);
    chain.push_back(FEnd);
    std::size_t piece = 0;
    while (piece + 1 < chain.size() && !PntNearSegment(w, chain[piece], chain[piece + 1]))
        ++piece;
    if (piece + 1 == chain.size())
        return false;
    const TGeoPoint a = chain[piece], c = chain[piece + 1];
    // Points are compared, not chain positions, so a crossing that falls on an end still counts as
    // that end.
    const bool fromBegin = PntCompare(a, FBegin), toEnd = PntCompare(c, FEnd);
    if (fromBegin && toEnd) {
        FDrawing->RemoveItem(this, true);
        return true;
    }
    TDUndoNode *step = FDrawing->Undo()->NewStep();
    step->AddItem(this, TUndoKind::ukChanged);
    if (fromBegin) {
        FBegin = c;
        step->AddItem(this, TUndoKind::ukChanged);
    } else if (toEnd) {
        FEnd = a;
        step->AddItem(this, TUndoKind::ukChanged);
    } else {
        // With ends 0 and 10, crossings 3 and 7 and a click at 5, this segment keeps 0 to 3 and a
        // new one takes 7 to 10. The old end is kept for it before FEnd is overwritten.
        const TGeoPoint f = FEnd;
        FEnd = a;
        step->AddItem(this, TUndoKind::ukChanged);
        TDrawingItem *rest = FDrawing->AddItem(std::make_unique<TDSeg>(FDrawing, c, f), false);
        step->AddItem(rest, TUndoKind::ukAdded);
    }
    return true;
}
