#include "designer/geometry/GeoDraw.h"

#include "platform/text/Numbers.h"

namespace {
int pixel(Extended v) { return static_cast<int>(vh::text::roundHalfEven(static_cast<double>(v))); }
} // namespace

bool MoveToInt(vh::gdi::DeviceContext &dc, int x, int y, vh::gdi::TPoint *previous)
{
    return dc.MoveTo(x, y, previous);
}

bool LineToInt(vh::gdi::DeviceContext &dc, int x, int y) { return dc.LineTo(x, y); }

bool GeoMoveTo(vh::gdi::DeviceContext &dc, Extended x, Extended y, vh::gdi::TPoint *previous)
{
    return dc.MoveTo(pixel(x), pixel(y), previous);
}

bool GeoLineTo(vh::gdi::DeviceContext &dc, Extended x, Extended y) { return dc.LineTo(pixel(x), pixel(y)); }

void DrawLineInt(vh::gdi::DeviceContext &dc, int x1, int y1, int x2, int y2)
{
    dc.MoveTo(x1, y1);
    dc.LineTo(x2, y2);
}

void GeoDrawSegment(vh::gdi::DeviceContext &dc, TGeoPoint p1, TGeoPoint p2)
{
    GeoMoveTo(dc, p1.X, p1.Y);
    GeoLineTo(dc, p2.X, p2.Y);
}
