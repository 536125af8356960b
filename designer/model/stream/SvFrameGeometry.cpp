// Measuring stored frame records.
#include "designer/model/stream/SvFrameGeometry.h"
#include "designer/model/bar/BarKinds.h"
#include "libs/designreader/SvFrame.h"

#include <algorithm>

TGeoPoint GetFrameBounds(const TSaveFrame &frame, Extended &width, Extended &height, int pointCount, bool ignoreZero)
{
    // With no bar counted these seeds survive, giving the corner (1e8, 1e8) and width and height
    // of -1e8. Bars lying wholly below 0 are measured up to 0.
    TGeoPoint min{1e8, 1e8}, max{0, 0};
    const int count = std::clamp(pointCount, 0, 12);
    for (const TSaveImpost &bar : frame.Imposts) {
        if (bar.Kind == static_cast<int32_t>(TBarKind::Impost))
            continue;
        for (int i = 0; i < count; ++i) {
            const TGeoPoint &p = bar.Points[i];
            // A zero is skipped per coordinate: (0, 40) still lowers min.Y to 40.
            if (p.X != 0 || !ignoreZero)
                min.X = std::min(min.X, p.X);
            if (p.Y != 0 || !ignoreZero)
                min.Y = std::min(min.Y, p.Y);
            max.X = std::max(max.X, p.X);
            max.Y = std::max(max.Y, p.Y);
        }
    }
    width = max.X - min.X;
    height = max.Y - min.Y;
    return min;
}

void ShiftSvFrameBars(TSaveFrame &frame, TGeoPoint offset)
{
    for (TSaveImpost &bar : frame.Imposts)
        for (TGeoPoint &p : bar.Points) {
            // Passing the corner from GetFrameBounds moves it to (0, 0); a point at (0, 0) then
            // turns negative.
            p.X -= offset.X;
            p.Y -= offset.Y;
        }
}

TGeoPoint ScalePointAbout(TGeoPoint point, TGeoPoint centre, Extended f, Extended g)
{
    // g must not be 0. Example: x 30 about 10 with f 3 and g 2 gives 10 + 20 * 3 / 2 = 40.
    return {centre.X + (point.X - centre.X) * f / g, centre.Y + (point.Y - centre.Y) * f / g};
}
