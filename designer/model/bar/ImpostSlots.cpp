// The bar's slot that hands out copies of its axis ends and outline corners.
#include "designer/model/bar/Impost.h"

void TImpost::GetPoints(TGeoPoint &pb, TGeoPoint &pe, TGeoPoint &pb1, TGeoPoint &pb2, TGeoPoint &pe1,
                        TGeoPoint &pe2)
{
    pb = b;
    pe = e;
    pb1 = b1;
    pb2 = b2;
    pe1 = e1;
    pe2 = e2;
}
