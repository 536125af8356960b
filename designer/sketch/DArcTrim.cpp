/*
 * Lengthens an arc or cuts a piece out of it at a clicked point. Both operations collect the
 * crossings with other items, order them by angle from the begin in the arc's own sense and look
 * for the stretch between two neighbours that holds the click. The arc then takes a neighbour as
 * its new begin or end, and its height point is updated within an undo step. An arc that closes is
 * replaced by a circle, and one cut in its middle becomes two arcs.
 */
#include "designer/geometry/Angles.h"
#include "designer/geometry/ArcParts.h"
#include "designer/geometry/Points.h"
#include "designer/sketch/DArc.h"
#include "designer/sketch/DUndo.h"
#include "designer/sketch/VHDrawing.h"

#include <algorithm>

void TDArc::SortFromBegin(std::vector<TGeoPoint> &Points, int S) const
{
    const TGeoPoint from = PntSub(FBegin, FCenter);
    std::stable_sort(Points.begin(), Points.end(), [this, from, S](const TGeoPoint &a, const TGeoPoint &b) {
        return RelAngle(PntSub(a, FCenter), from, S) < RelAngle(PntSub(b, FCenter), from, S);
    });
}

bool TDArc::ClickedPiece(const std::vector<TGeoPoint> &Chain, bool Cyclic, int S, TGeoPoint Click, TGeoPoint &A,
                         TGeoPoint &B) const
{
    // A cyclic chain of 3 points has 3 pieces, the last from point 2 back to point 0; an open one
    // has 2. The size test in the loop rejects chains of fewer than two points, including an empty
    // one, for which the unsigned size minus 1 wraps round.
    const std::size_t pieces = Cyclic ? Chain.size() : Chain.size() - 1;
    for (std::size_t i = 0; i < pieces && Chain.size() > 1; ++i) {
        const TGeoPoint a = Chain[i], b = Chain[(i + 1) % Chain.size()];
        if (PntDistance(a, b) < 1e-5L)
            continue;
        if (PntInArcSweep(a, PieceMiddle(a, b, S), b, FCenter, Click)) {
            A = a;
            B = b;
            return true;
        }
    }
    return false;
}

bool TDArc::Extend(int X, int Y)
{
    if (!HitTest(X, Y))
        return false;
    const TGeoPoint click = FDrawing->PixelToModel(X, Y);
    const int s = Sense();
    // The crossings of the whole circle with every other item; no item keeps a trace of the search.
    TCrossShape circle;
    circle.Kind = TCrossShape::TKind::Circle;
    circle.Centre = FCenter;
    circle.Radius = FRadius;
    std::vector<TGeoPoint> points;
    for (TDrawingItem *item : FDrawing->Items())
        if (item != this)
            AppendCrossings(circle, FDrawing->CrossShapeOf(*item), points);
    if (points.empty())
        return false;
    SortFromBegin(points, s);
    TGeoPoint a, b;
    if (!ClickedPiece(points, true, s, click, a, b))
        return false;

    TDUndoNode *step = FDrawing->Undo()->NewStep();
    step->AddItem(this, TUndoKind::ukChanged);
    const TGeoPoint from = PntSub(FBegin, FCenter);
    const Extended t = RelAngle(PntSub(click, FCenter), from, s);
    const Extended whole = RelAngle(PntSub(FEnd, FCenter), from, s);
    // The half of the arc that was clicked chooses the end that moves. On a sweep of 90 degrees a
    // click at 60 moves the end to b, while one at 45 or less moves the begin to a.
    if (t > whole / 2) {
        const TGeoPoint oldEnd = FEnd;
        FEnd = b;
        UpdateHeightPoint(FBegin, oldEnd);
    } else {
        const TGeoPoint oldBegin = FBegin;
        FBegin = a;
        UpdateHeightPoint(oldBegin, FEnd);
    }
    step->AddItem(this, TUndoKind::ukChanged);
    if (PntDistance(FBegin, FEnd) < 1e-6L) {
        // The arc has closed.
        TDrawingItem *full = FDrawing->AddItem(std::make_unique<TDCircle>(FDrawing, FCenter, FRadius), false);
        FDrawing->RemoveItem(this, false);
        step->AddItem(this, TUndoKind::ukRemoved);
        step->AddItem(full, TUndoKind::ukAdded);
    }
    return true;
}

bool TDArc::Trim(int X, int Y)
{
    if (!HitTest(X, Y))
        return false;
    const TGeoPoint click = FDrawing->PixelToModel(X, Y);
    const int s = Sense();
    std::vector<TGeoPoint> chain = EveryCrossing();
    if (chain.empty())
        return false;
    SortFromBegin(chain, s);
    chain.insert(chain.begin(), FBegin);
    chain.push_back(FEnd);
    TGeoPoint a, b;
    if (!ClickedPiece(chain, false, s, click, a, b))
        return false;

    // The ends are compared by distance because a crossing may lie on the begin or end itself.
    // ClickedPiece skips the tiny piece between the two, so a or b can be that crossing and not
    // the end point.
    const bool fromBegin = PntDistance(a, FBegin) < 1e-5L, toEnd = PntDistance(b, FEnd) < 1e-5L;
    if (fromBegin && toEnd) {
        FDrawing->RemoveItem(this, true);
        return true;
    }
    TDUndoNode *step = FDrawing->Undo()->NewStep();
    step->AddItem(this, TUndoKind::ukChanged);
    if (fromBegin) {
        const TGeoPoint oldBegin = FBegin;
        FBegin = b;
        UpdateHeightPoint(oldBegin, FEnd);
        step->AddItem(this, TUndoKind::ukChanged);
    } else if (toEnd) {
        const TGeoPoint oldEnd = FEnd;
        FEnd = a;
        UpdateHeightPoint(FBegin, oldEnd);
        step->AddItem(this, TUndoKind::ukChanged);
    } else {
        // With crossings at 30 and 60 degrees of a 90 degree arc and a click at 45, this arc keeps
        // 0 to 30 and a new one takes 60 to 90. The old end is saved first because the new arc
        // needs it.
        const TGeoPoint e0 = FEnd;
        FEnd = a;
        UpdateHeightPoint(FBegin, e0);
        step->AddItem(this, TUndoKind::ukChanged);
        auto rest = std::make_unique<TDArc>(FDrawing, b, e0, PieceMiddle(b, e0, s), FCenter, FRadius);
        step->AddItem(FDrawing->AddItem(std::move(rest), false), TUndoKind::ukAdded);
    }
    return true;
}
