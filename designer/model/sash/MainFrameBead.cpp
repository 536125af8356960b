// The glazing bead a frame chooses for a glass: by its thickness, the frame's bead style and
// profile system, in a colour of the same inside and outside.
#include "designer/core/ColorLookup.h"
#include "designer/model/HardwareLookup.h"
#include "designer/model/frame/MainFrame.h"

bool TMainFrame::SelectBeadForGlass(TGlassDescr &glass, bool useBeadColor)
{
    if (!FurDM)
        return false;
    int32_t color = useBeadColor ? glass.IdShtpClr : FrameColorId;
    if (ColorDM) {
        int32_t inner = 0, sides = 0, body = 0, outer = 0;
        ColorDM->GetColorParts(color, inner, sides, body, outer);
        color = ColorDM->GetSameSidesColor(inner);
    }
    const std::optional<TBeadChoice> bead =
        FurDM->SelectShtapik(glass.GetThickness(), BeadStyleId, WoodKind() == TWoodKind::None, ProfSysId, color);
    if (!bead)
        return false;
    glass.IdShtp = bead->ShtapId;
    glass.IdShtpRes = bead->RezId;
    glass.IdShtpClr = color;
    return true;
}
