/*
 * Walks a frame's parts for the property panel: the marker value goes down through sashes at every
 * depth, while the door test looks at direct sashes only.
 */
#include "designer/model/edit/MainFramePanelOps.h"

#include "designer/model/dimension/Fittings.h"
#include "designer/model/bar/Impost.h"
#include "designer/model/frame/MainFrame.h"

void SetMarkerMode(TMainFrame &frame, int32_t value)
{
    for (TImpost *bar : frame.Bars)
        for (TFittings *marker : bar->Fittings)
            marker->MarkerValue = value;
    for (TMainFrame *sash : frame.Sashes)
        SetMarkerMode(*sash, value);
}

bool HasType3Or4Sash(const TMainFrame &frame)
{
    for (const TMainFrame *sash : frame.Sashes)
        if (IsDoorOpening(sash->OpeningType))
            return true;
    return false;
}
