#pragma once
#include "designer/geometry/GeoTypes.h"

class TMainFrame;

// The top-left corner of the construction's outer contour, drawing units.
TGeoPoint FrameTopLeft(const TMainFrame &frame);
// The corner of the outer opening nearest to the point: the frame point a block places; none
// without an outer opening.
TGeoPoint *FrameOriginPoint(const TMainFrame &frame, TGeoPoint point);
