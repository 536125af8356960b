// The debug dump of a frame tree.
#include "designer/model/bar/Impost.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/opening/Plane.h"

void TMainFrame::DumpDebug() const
{
    for (const TImpost *bar : Bars)
        bar->DumpDebug();
    for (const TPlane *plane : Planes)
        plane->DumpDebug();
    for (const TMainFrame *sash : Sashes)
        sash->DumpDebug();
}
