#pragma once
#include "designer/sketch/DCircle.h"

// An arc of a circle: the part from FBegin to FEnd through FHeightPoint, which every change puts
// back at the middle of that part. Its sense (+1 for increasing polar angle, clockwise on the
// screen) follows from the three points.
class TDArc : public TDCircle {
public:
    // The empty arc a tool starts from.
    explicit TDArc(TVHDrawing *Drawing);
    // A complete arc; Height may be any point of the wanted part of the circle.
    TDArc(TVHDrawing *Drawing, TGeoPoint Begin, TGeoPoint End, TGeoPoint Height, TGeoPoint Center, double Radius);

    bool Draw(vh::gdi::DeviceContext &DC) override;
    bool DrawHot(vh::gdi::DeviceContext &DC) override;
    bool DrawSelected(vh::gdi::DeviceContext &DC) override;
    bool MouseMove(Qt::KeyboardModifiers Shift, int X, int Y) override;
    std::vector<TGeoPoint> OwnSnapPoints() override;
    // Within 3 pixels of the circle line and strictly inside the sweep.
    bool HitTest(int X, int Y) override;
    // The end of the clicked half moves to the edge of the piece of the full circle, between its
    // crossings, that holds the click; an arc that closes becomes a circle.
    bool Extend(int X, int Y) override;
    // The clicked piece between crossings goes.
    bool Trim(int X, int Y) override;
    vh::gdi::TRect GetBounds() override;
    void EnterPoint(TGeoPoint P) override;
    // Begin, end, centre, height point and radius: undo brings back the side of the circle too.
    TDrawingItemState SaveState() override;
    TDrawingItem *RestoreState(TDrawingItemState S) override;
    std::unique_ptr<TiXmlElement> ToXml() override;

    // Puts the height point at the middle of the arc, on the side that the arc from RefBegin to
    // RefEnd through the present height point had.
    void UpdateHeightPoint(TGeoPoint RefBegin, TGeoPoint RefEnd);
    // The arc and the centre cross with the current pen; sets the context's arc direction.
    void DrawArc(vh::gdi::DeviceContext &DC) const;
    // P lies strictly inside the sweep.
    bool InSweep(TGeoPoint P) const;
    // +1 when the arc runs from begin to end in the sense of increasing angle, else -1.
    int Sense() const;

    TGeoPoint Begin() const { return FBegin; }
    TGeoPoint End() const { return FEnd; }
    TGeoPoint HeightPoint() const { return FHeightPoint; }

private:
    // Points sorted by their angle from the begin in the arc's sense.
    void SortFromBegin(std::vector<TGeoPoint> &Points, int S) const;
    // The first piece (A, B) between neighbours of the chain that holds the click, pieces shorter
    // than 1e-5 left out; Cyclic adds the piece from the last point to the first.
    bool ClickedPiece(const std::vector<TGeoPoint> &Chain, bool Cyclic, int S, TGeoPoint Click, TGeoPoint &A,
                      TGeoPoint &B) const;
    // The middle of the piece from A to B in sense S.
    TGeoPoint PieceMiddle(TGeoPoint A, TGeoPoint B, int S) const;

protected:
    TGeoPoint FBegin;
    TGeoPoint FEnd;
    TGeoPoint FHeightPoint;
};
