// The inner length of a bar: its inner side between the inner sides of its neighbours.
#include "designer/geometry/Lines.h"
#include "designer/geometry/Points.h"
#include "designer/model/bar/Impost.h"

double TImpost::InnerLength() const
{
    const TImpost *nbB = Links.NeighbourB, *nbE = Links.NeighbourE;
    if (!nbB || !nbE)
        return 0;
    const TGeoLine inner = LineByPoints(b2, e1);
    TGeoPoint x1, x2;
    if (!LinesCross(inner, LineByPoints(nbB->b2, nbB->e1), x1) ||
        !LinesCross(inner, LineByPoints(nbE->b2, nbE->e1), x2))
        return 0;
    return static_cast<double>(PntDistance(x1, x2) * Scale);
}
