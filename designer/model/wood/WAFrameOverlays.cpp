// The overlay passes of a wood-aluminium frame's recalculation: every bar's overlay chosen, then
// every overlay's length.
#include "designer/model/DesignWindow.h"
#include "designer/model/wood/WAFrame.h"
#include "designer/model/wood/WAImpost.h"

#include <algorithm>

void TWAFrame::SelectOverlays()
{
    QList<TWAImpost *> bars;
    for (TImpost *bar : Bars)
        if (TWAImpost *wa = AsWoodAlu(bar))
            bars.append(wa);
    // An impost limits its overlay by its neighbours': frame and sash bars first, then the
    // imposts that others end on.
    std::stable_sort(bars.begin(), bars.end(),
                     [](const TWAImpost *a, const TWAImpost *b) { return CompareBarsByJoinRank(a, b) < 0; });
    for (TWAImpost *bar : bars)
        bar->SelectOverlay();
    for (TMainFrame *sash : Sashes)
        if (TWAFrame *wa = AsWoodAluFrame(sash))
            wa->SelectOverlays();
}

void TWAFrame::CalcOverlayLengths()
{
    for (TImpost *bar : Bars)
        if (TWAImpost *wa = AsWoodAlu(bar))
            wa->CalcOverlayLength();
    for (TMainFrame *sash : Sashes)
        if (TWAFrame *wa = AsWoodAluFrame(sash))
            wa->CalcOverlayLengths();
}

void TWAFrame::TimerDefinePrice()
{
    TWFrame::TimerDefinePrice();
    SelectOverlays();
    CalcOverlayLengths();
    if (TDesignWindow *window = GetActiveForm())
        window->RedrawConstruction();
}
