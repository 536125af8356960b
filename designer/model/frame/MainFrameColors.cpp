// Colours of a frame tree: bead style and colour, sandwich panels in the frame colour, the
// new-window dialog's colour settings and the paint text of the bars.
#include "designer/core/ColorLookup.h"
#include "designer/model/HardwareLookup.h"
#include "designer/model/bar/Impost.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/opening/Plane.h"
#include "designer/model/wood/WAFrame.h"
#include "designer/model/wood/WFrame.h"
#include "designer/util/MessageUtils.h"
#include "platform/ui/MessageBox.h"

#include <algorithm>

// Pushes colour choices down the frame tree. SetColor and SetProfileSetting visit the sashes
// recursively, while ApplyWindowParams stores the dialog's values in the called frame and ends by
// handing the paint text to SetProfileSetting. ApplyFillingColors reads that stored PaintText,
// together with the frame's profile system and colour, when it picks sandwich panels, so these
// must be set before it runs.
void TMainFrame::SetColor(int32_t beadColor, int32_t beadStyle, int32_t sashColor)
{
    BeadStyleId = beadStyle;
    for (TPlane *plane : Planes)
        plane->SetGlassColor(beadColor);
    for (TMainFrame *sash : Sashes) {
        // With sashColor 0 a sash takes the colour of its first bar, or 0 if it has no bars.
        int32_t color = sashColor != 0 || sash->Bars.isEmpty() ? sashColor : sash->Bars[0]->ProfColor;
        if (ColorDM) {
            int32_t inner = 0, sides = 0, body = 0, outer = 0;
            ColorDM->GetColorParts(color, inner, sides, body, outer);
            color = ColorDM->GetSameSidesColor(inner);
        }
        // The original sashColor is passed on, not the derived colour, so with 0 each deeper sash
        // again looks at its own first bar.
        sash->SetColor(color, beadStyle, sashColor);
    }
}

void TMainFrame::ApplyFillingColors(bool force, bool second)
{
    if ((!force && !second) || !FurDM)
        return;
    const char material = GetMaterialCode();
    const TWoodColors colors = GetWoodColors();
    for (TPlane *plane : Planes) {
        const TGlassDescr *glass = IsPlaneOccupied(plane) ? nullptr : plane->GetGlassDescr();
        // Without force, panels whose IdGlass is -2 are left as they are.
        if (!glass || !glass->IsSandwich() || (!force && glass->IdGlass == -2))
            continue;
        // The selection writes into a copy, so a failed one leaves the plane's glass unchanged.
        TGlassDescr chosen = *glass;
        QString msg;
        if (FurDM->SelectSandwich(ProfSysId, FrameColorId, msg, chosen.GlsSz[0], chosen.GlsTp[2], chosen.GlsTp[1],
                                  chosen.FlrTp[0], chosen.GlsTp[0], material, colors, glass->GlsSz[0], PaintText)) {
            plane->SetGlassDescr(chosen);
            if (!msg.isEmpty())
                ShowMsg(msg, vh::ui::MbIconInformation);
        } else {
            ShowMsg(msg, vh::ui::MbIconError);
        }
    }
    for (TMainFrame *sash : Sashes)
        sash->ApplyFillingColors(force, second);
}

void TMainFrame::ApplyWindowParams(const TNewWindowParams *dialog, const int32_t (&paintIds)[4])
{
    if (!dialog)
        return;
    Color2Id = dialog->Color2;
    ExtraColorId = dialog->ColDop;
    ColorsTaken = 1;
    PaintedSides = dialog->Sides;
    if (WoodKind() != TWoodKind::None) {
        if (TWFrame *wood = AsWoodenFrame(this))
            wood->SetWoodColors(dialog->WoodColors);
        std::copy(std::begin(paintIds), std::end(paintIds), std::begin(PaintIds));
        if (TWAFrame *alu = AsWoodAluFrame(this))
            alu->SetOverlayColor(dialog->OverlayColor);
    } else {
        // Only the last paint id is written here; the other three keep their values.
        PaintIds[3] = dialog->StoredProfileFrame;
        ExtraPriceFlag = dialog->ProfileFrameFlag;
    }
    SetProfileSetting(dialog->KrasColors, dialog->PaintFlags);
}

void TMainFrame::SetProfileSetting(const QString &text, int32_t value)
{
    PaintText = text;
    PaintParam = value;
    for (TImpost *bar : Bars)
        bar->ApplyParamString(text, value);
    for (TMainFrame *sash : Sashes)
        sash->SetProfileSetting(text, value);
}
