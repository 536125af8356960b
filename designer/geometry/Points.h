#pragma once
#include "designer/geometry/GeoTypes.h"
#include "platform/gdi/Types.h"

// Point arithmetic of the geometry kernel, in extended precision. No function of the kernel
// returns an infinity or a NaN: a floating-point fault, or an input that is not finite, gives
// the function's fallback (for this file: (0, 0) for a point, 0 for a number).

Extended GeoAbs(Extended x);
TGeoPoint PntNeg(TGeoPoint a);
// a - b and a + b; a floating-point fault gives (0, 0).
TGeoPoint PntSub(TGeoPoint a, TGeoPoint b);
TGeoPoint PntAdd(TGeoPoint a, TGeoPoint b);
// The assigning forms store the fallback (0, 0) too.
TGeoPoint PntSubAssign(TGeoPoint &a, TGeoPoint b);
TGeoPoint PntAddAssign(TGeoPoint &a, TGeoPoint b);
TGeoPoint PntScale(TGeoPoint a, Extended s);
TGeoPoint PntScaleAssign(TGeoPoint &a, Extended s);
// Division by exactly 0 leaves the point unchanged; a fault gives (0, 0).
TGeoPoint PntDiv(TGeoPoint a, Extended s);
Extended PntDot(TGeoPoint a, TGeoPoint b);
Extended PntLength(TGeoPoint a);
// (b - a) / |b - a|; (0, 0) for equal points or on a floating-point fault.
TGeoPoint UnitVector(TGeoPoint a, TGeoPoint b);
// |a - b| and (a + b) / 2.
Extended PntDistance(TGeoPoint a, TGeoPoint b);
TGeoPoint PntMidpoint(TGeoPoint a, TGeoPoint b);
// A point taken as a vector: its length, and the vector divided by that length rounded to
// double. A vector whose length rounds to 0 stays as it is; (0, 0) on a floating-point fault.
inline Extended VectLength(const TGeoPoint &v) { return PntLength(v); }
TGeoPoint VectNormalize(const TGeoPoint &v);

// Exact comparisons.
bool PntCompare(TGeoPoint a, TGeoPoint b);
bool PntDiffers(TGeoPoint a, TGeoPoint b);
bool LineCompare(const TGeoLine &l1, const TGeoLine &l2);
// Equal within 1e-5 and near within 0.01 in both coordinates; false for a null pointer or a
// point that is not finite.
bool PntEqual(const TGeoPoint *a, const TGeoPoint *b);
bool PntNear(const TGeoPoint *a, const TGeoPoint *b);
// Coordinates below 1e-7 in magnitude become 0.
void PntSnapSmall(TGeoPoint &a);

TGeoPoint PntFromInts(int x, int y);
TGeoPoint PntFromInts2(int x, int y);
// Truncated toward zero and held to the 32-bit range; (0, 0) for a point that is not finite.
vh::gdi::TPoint PntToTPoint(TGeoPoint a);
// Truncated toward zero and held to the 32-bit range; 0 for no number.
std::int32_t TruncToInt(Extended v);
// The offset from the origin rounded half up, so that points drawn from one origin keep
// their integer spacing.
vh::gdi::TPoint PntToTPointFrom(TGeoPoint origin, TGeoPoint a);
