#include "designer/geometry/Transforms.h"

#include "designer/geometry/Points.h"

TGeoPoint PntToDirFrame(TGeoPoint d, TGeoPoint p)
{
    const Extended len = PntLength(d);
    const Extended c = d.X / len;
    const Extended s = d.Y / len;
    return {p.X * c + p.Y * s, p.Y * c - p.X * s};
}
