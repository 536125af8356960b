#include "designer/model/bar/Impost.h"

void TImpost::ShiftCoordinate(uint8_t flags, const TGeoPoint *p, Extended v)
{
    // A frame bar without position flags is slanted or arched: the typed size has moved its edge
    // point, and its axis follows its contour. Sash and door-frame bars follow their frames.
    if (Kind == TBarKind::FrameBar && PosFlags == 0) {
        AxisFromContour();
        return;
    }
    if (Kind != TBarKind::Impost && Kind != TBarKind::FrameBar)
        return;
    TGeoPoint *end = EndOfDimPnt(p);
    const TGeoPoint at = *p;
    if (flags & 1)
        end->X += v - at.X;
    if (flags & 2)
        end->Y += v - at.Y;
}
