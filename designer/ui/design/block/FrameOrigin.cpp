/*
 * Finds a construction's reference points from its first outer plane; only the top-left search
 * falls back on the bar ends.
 */
#include "designer/ui/design/block/FrameOrigin.h"

#include "designer/geometry/Points.h"
#include "designer/model/bar/Impost.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/opening/Plane.h"

#include <algorithm>
#include <limits>

TGeoPoint FrameTopLeft(const TMainFrame &frame)
{
    if (!frame.OuterPlanes.isEmpty()) {
        TGeoPoint minX{1e8, 1e8}, maxX{0, 0}, minY{1e8, 1e8}, maxY{0, 0};
        frame.OuterPlanes.first()->GetBoundsEx(minX, maxX, minY, maxY);
        // X and Y come from different extreme points, so the result need not be a real corner.
        return {minX.X, minY.Y};
    }
    // Without bars either, both coordinates stay at the largest double.
    TGeoPoint corner{std::numeric_limits<double>::max(), std::numeric_limits<double>::max()};
    for (const TImpost *bar : frame.Bars)
        for (const TGeoPoint p : {bar->b, bar->e})
            corner = {std::min(corner.X, p.X), std::min(corner.Y, p.Y)};
    return corner;
}

TGeoPoint *FrameOriginPoint(const TMainFrame &frame, TGeoPoint point)
{
    TGeoPoint *origin = nullptr;
    Extended best = 0;
    if (!frame.OuterPlanes.isEmpty())
        for (const TPlaneVertex &vertex : frame.OuterPlanes.first()->Vertices) {
            const Extended d = vertex.Corner ? PntDistance(*vertex.Corner, point) : 0;
            // The strict comparison keeps the first of equally near corners; the pointer returned
            // is the vertex's own corner, not a copy.
            if (vertex.Corner && (!origin || d < best)) {
                origin = vertex.Corner;
                best = d;
            }
        }
    return origin;
}
