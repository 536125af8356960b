#pragma once
#include "designer/geometry/GeoTypes.h"

struct TSaveFrame;

// Operations on whole snapshot trees.

// Divides the x (or y) of the twelve points of every bar record by the divisor, in the snapshot
// and all its sashes. Arcs, plane vertices and muntin layouts keep their values.
void ScaleSvFrameX(TSaveFrame &frame, Extended divisor);
void ScaleSvFrameY(TSaveFrame &frame, Extended divisor);

// Forgets the glass supplier of every opening, in the snapshot and all its sashes: the supplier
// id of each plane's first vertex becomes 0; a plane without vertices is left alone.
void ClearPlaneGlassProv(TSaveFrame &frame);
