#include "designer/model/Impost.h"

void TImpost::ShiftCoordinate(uint8_t flags, const TGeoPoint *p, Extended v)
{
    // A frame bar without position flags is slanted: its ends follow from its neighbours when the
    // frame recomputes its bars. Sash and door-frame bars follow their frames.
    if (Kind != TBarKind::Impost && !(Kind == TBarKind::FrameBar && PosFlags != 0))
        return;
    TGeoPoint *end = EndOfDimPnt(p);
    const TGeoPoint at = *p;
    if (flags & 1)
        end->X += v - at.X;
    if (flags & 2)
        end->Y += v - at.Y;
}
