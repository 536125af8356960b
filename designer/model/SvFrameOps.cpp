/*
 * Changes a stored frame record in place and recurses through its nested sashes, so one call on
 * the root reaches the whole tree.
 */
#include "designer/model/SvFrameOps.h"

#include "libs/designreader/SvFrame.h"

namespace {

// The member pointer picks the axis. The divisor must not be 0, and repeated calls compound: 1500
// divided by 2 twice gives 375.
void ScaleBarPoints(TSaveFrame &frame, Extended TGeoPoint::*coordinate, Extended divisor)
{
    for (TSaveImpost &bar : frame.Imposts)
        for (TGeoPoint &p : bar.Points)
            p.*coordinate /= divisor;
    for (TSaveFrame &sash : frame.Sashes)
        ScaleBarPoints(sash, coordinate, divisor);
}

} // namespace

void ScaleSvFrameX(TSaveFrame &frame, Extended divisor) { ScaleBarPoints(frame, &TGeoPoint::X, divisor); }

void ScaleSvFrameY(TSaveFrame &frame, Extended divisor) { ScaleBarPoints(frame, &TGeoPoint::Y, divisor); }

void ClearPlaneGlassProv(TSaveFrame &frame)
{
    for (TSavePlane &plane : frame.Planes)
        if (!plane.Vertices.empty())
            plane.Vertices.front().Glass.IdProv = 0;
    for (TSaveFrame &sash : frame.Sashes)
        ClearPlaneGlassProv(sash);
}
