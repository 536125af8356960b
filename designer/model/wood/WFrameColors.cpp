// The colour set of a wooden construction, shared by the frame and its sashes.
#include "designer/model/wood/WFrame.h"

void TWFrame::SetWoodColors(TWoodColors colors)
{
    if (!WoodColorsDiffer(colors, WoodColors))
        return;
    for (TMainFrame *sash : Sashes)
        if (TWFrame *wood = AsWoodenFrame(sash))
            wood->SetWoodColors(colors);
    WoodColors = colors;
    PaintText = colors.Description.text();
}
