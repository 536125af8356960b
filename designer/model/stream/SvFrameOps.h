#pragma once
#include "designer/core/GlassDescr.h"
#include "designer/geometry/GeoTypes.h"

#include <vector>

struct TSaveFrame;
class TProfileLookup;

// Operations on whole snapshot trees.

// Divides the x (or y) of the twelve points of every bar record by the divisor, in the snapshot
// and all its sashes. Arcs, plane vertices and muntin layouts keep their values.
void ScaleSvFrameX(TSaveFrame &frame, Extended divisor);
void ScaleSvFrameY(TSaveFrame &frame, Extended divisor);

// Forgets the glass supplier of every opening, in the snapshot and all its sashes: the supplier
// id of each plane's first vertex becomes 0; a plane without vertices is left alone.
void ClearPlaneGlassProv(TSaveFrame &frame);

// Collects the distinct glass of the snapshot tree: of every plane whose first vertex names a
// glass, the stored descriptor while a commercial offer is open, else the glass loaded by its id
// (from the given reference data, or the global one). A descriptor that equals none in `glasses`
// is appended there and, when given, to `added`.
void GetGlassFromSvFrame(const TSaveFrame &frame, std::vector<TGlassDescr> &glasses, TProfileLookup *lookup,
                         std::vector<TGlassDescr> *added);
