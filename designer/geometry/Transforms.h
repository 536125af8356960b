#pragma once
#include "designer/geometry/GeoTypes.h"

// Rotations into and out of the frame of a direction.

// p in the frame whose x axis is d.
TGeoPoint PntToDirFrame(TGeoPoint d, TGeoPoint p);
