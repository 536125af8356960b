// The bar along a segment of an opening's side.
#include "designer/model/bar/Impost.h"
#include "designer/model/frame/MainFrame.h"

TImpost *TMainFrame::FindBarBySegment(TGeoPoint p1, TGeoPoint p2) const
{
    for (TImpost *bar : Bars)
        if (bar->ContainsBoth(p1, p2))
            return bar;
    return nullptr;
}

TImpost *TMainFrame::FindImpost(TGeoPoint p1, TGeoPoint p2) const
{
    for (TImpost *bar : Bars)
        if (bar->TouchesBar(p1, p2, bar))
            return bar;
    return nullptr;
}
