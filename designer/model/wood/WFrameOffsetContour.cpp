// How far a wooden sash reaches in from the sides of its opening: by the widths of the frame bar
// under each side and of the sash's own bar on it, and from a cover strip's axis.
#include "designer/geometry/Points.h"
#include "designer/model/bar/Impost.h"
#include "designer/model/opening/Plane.h"
#include "designer/model/wood/WFrame.h"
#include "designer/model/wood/WImpost.h"

namespace {

// The parent frame's bar along side i of the opening, or none.
const TImpost *ParentBarOnSide(const TMainFrame &frame, const TPlane &plane, qsizetype i)
{
    return frame.ParentFrame ? frame.ParentFrame->FindImpost(plane.CornerAt(i), plane.CornerAt(i + 1)) : nullptr;
}

} // namespace

Extended TWFrame::ArcSideOffset(const TPlane &plane, qsizetype i, const TImpost &sideBar) const
{
    const TImpost *parentBar = ParentBarOnSide(*this, plane, i);
    const TImpost *own = Bars.value(i);
    if (parentBar && own)
        return parentBar->Width * 0.5 + parentBar->W1 + own->Width * 0.5;
    if (own)
        return sideBar.Width * 0.5 + sideBar.W1 + own->Width * 0.5;
    return sideBar.Width * 0.5 + SashReach();
}

TGeoPoint TWFrame::StraightSideBase(const TPlane &plane, qsizetype i, TGeoPoint mid, TGeoPoint normal) const
{
    const TImpost *parentBar = ParentBarOnSide(*this, plane, i);
    if (parentBar && parentBar->IsCoverStrip())
        if (const TWImpost *marked = FindCoverStripSashBar()) {
            const double d = marked->Prof.GABAR * 0.5 + marked->MillSide2.DepthImpost;
            return PntAdd(PntMidpoint(parentBar->b, parentBar->e), PntScale(normal, d / Scale));
        }
    if (parentBar && parentBar->DrawAsLineOnly())
        return PntAdd(mid, PntScale(normal, parentBar->Prof.GABAR * 0.5 / Scale));
    const TImpost *own = Bars.value(i);
    const Extended d = parentBar && own ? (own->Prof.GABAR * 0.5 + parentBar->Prof.W1) / Scale : SashReach();
    return PntAdd(mid, PntScale(normal, d));
}
