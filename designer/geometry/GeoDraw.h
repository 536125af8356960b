#pragma once
#include "designer/geometry/GeoTypes.h"
#include "platform/gdi/DeviceContext.h"

// Drawing of geometry on a device context. Extended coordinates become pixels rounded to the
// nearest integer, halves to even, held to the 32-bit range. A coordinate that is not finite
// draws nothing: the call returns false (a segment with such an end is left out).

bool MoveToInt(vh::gdi::DeviceContext &dc, int x, int y, vh::gdi::TPoint *previous = nullptr);
bool LineToInt(vh::gdi::DeviceContext &dc, int x, int y);
bool GeoMoveTo(vh::gdi::DeviceContext &dc, Extended x, Extended y, vh::gdi::TPoint *previous = nullptr);
bool GeoLineTo(vh::gdi::DeviceContext &dc, Extended x, Extended y);
void DrawLineInt(vh::gdi::DeviceContext &dc, int x1, int y1, int x2, int y2);
void GeoDrawSegment(vh::gdi::DeviceContext &dc, TGeoPoint p1, TGeoPoint p2);

// Normalises the rectangle (left <= right, top <= bottom), then widens it to hold the point;
// a coordinate taken from the point is truncated toward zero (held to the 32-bit range).
void ExtendRectToPoint(vh::gdi::TRect &r, Extended x, Extended y);
