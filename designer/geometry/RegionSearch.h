#pragma once
#include "designer/geometry/GeoTypes.h"
#include "platform/gdi/Region.h"

// Points of lines inside regions, crossings of lines with rectangles, touching rectangles.

// A point of the segment A–B inside the region, by halving toward the inside; false once the
// half segment is shorter than 10, and false for an end that is not finite.
bool FindPntInRegion(const vh::gdi::Region &region, TGeoPoint A, TGeoPoint B, TGeoPoint &out);
// A point of l inside the region, searched between l's crossings with the rectangle's top and
// bottom, or else its left and right sides; false for a line that is not finite.
bool LineRectRegionPoint(const vh::gdi::Region &region, int left, int top, int right, int bottom, const TGeoLine &l,
                         TGeoPoint &out);
// True when exactly two crossings of l with the sides of the rectangle P1–P2 (top, right,
// bottom, left) lie within 1 of it; out holds the crossings found, in that order. False for
// corners or a line that are not finite.
bool LineRectCrossings(const TGeoLine &l, TGeoPoint P1, TGeoPoint P2, TGeoPoint (&out)[2]);
// The rectangles overlap, or a side of one lies within a side of the other.
bool RectsTouch(const vh::gdi::TRect &A, const vh::gdi::TRect &B);
