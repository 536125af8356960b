// The running numbers of the openings stamped on the decorative bars inside them, so that their
// cutting lines name the same opening as its glass and beads.
#include "designer/model/muntin/DImpost.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/opening/Plane.h"

void TMainFrame::NumberInnerBars(int32_t &counter) const
{
    for (const TPlane *plane : Planes) {
        if (IsPlaneOccupied(plane))
            continue;
        ++counter;
        QList<TImpost *> inner;
        plane->CollectInnerBars(nullptr, inner);
        for (TImpost *bar : inner)
            if (auto *decor = dynamic_cast<TDImpost *>(bar))
                decor->GlassField = counter;
    }
    for (const TMainFrame *sash : Sashes)
        sash->NumberInnerBars(counter);
}
