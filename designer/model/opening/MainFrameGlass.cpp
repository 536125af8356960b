// The glass of a frame's openings: it lives on the bars, one descriptor per outline corner, and
// an opening reads and writes it through the corners of its vertices.
#include "designer/model/bar/Impost.h"
#include "designer/model/frame/MainFrame.h"

TGlassDescr *TMainFrame::GetPlaneGlass(const TGeoPoint *point) const
{
    for (TImpost *bar : Bars)
        if (TGlassDescr *glass = bar->GlassDescrAtCorner(point))
            return glass;
    return nullptr;
}

void TMainFrame::SetGlassOnBars(const TGeoPoint *point, const TGlassDescr &descr)
{
    for (TImpost *bar : Bars) {
        if (TGlassDescr *glass = bar->GlassDescrAtCorner(point)) {
            glass->Assign(descr);
            glass->IsSet = 1;
        }
    }
}
