// The glazing bead of every opening chosen again: among the beads compatible with the frame's
// profile (the material pass), or by the glass thickness (a change of profile system).
#include "designer/model/HardwareLookup.h"
#include "designer/model/bar/Impost.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/opening/Plane.h"
#include "designer/util/MessageUtils.h"
#include "platform/ui/MessageBox.h"

namespace {

// The profile types the compatibility list knows a bead's frame by.
constexpr int32_t OuterFrameBeads = 24;
constexpr int32_t SashBeads = 25;

// The bar along the first side of the opening that has one; the closing side is not tried.
TImpost *FirstSideBar(const TMainFrame &frame, const TPlane &plane)
{
    for (qsizetype i = 0; i + 1 < plane.Vertices.size(); ++i)
        if (TImpost *bar = frame.FindBarBySegment(plane.CornerAt(i), plane.CornerAt(i + 1)))
            return bar;
    return nullptr;
}

void TakeBead(TGlassDescr &glass, const TBeadChoice &bead)
{
    glass.IdShtp = bead.ShtapId;
    glass.IdShtpRes = bead.RezId;
}

} // namespace

void TMainFrame::ReselectBeadsByCompatibility()
{
    if (!FurDM)
        return;
    for (TPlane *plane : Planes) {
        if (plane->HasSash() && plane->Vertices.size() < 2)
            continue;
        TGlassDescr *glass = plane->GetGlassDescr();
        const TImpost *side = glass ? FirstSideBar(*this, *plane) : nullptr;
        if (!side)
            continue;
        const std::optional<TBeadChoice> bead =
            FurDM->SelectShtapikCompat(glass->GetThickness(), BeadStyleId, side->ProfColor, ProfSysId,
                                       static_cast<int32_t>(OpeningType), ParentFrame ? SashBeads : OuterFrameBeads);
        if (bead)
            TakeBead(*glass, *bead);
        else
            ShowMsg(QStringLiteral("Не правильно выбран штапик!"), 0);
    }
}

bool TMainFrame::ReselectBeads()
{
    if (!FurDM)
        return true;
    bool allFound = true;
    for (TPlane *plane : Planes) {
        TGlassDescr *glass = plane->GetGlassDescr();
        if (!glass)
            continue;
        const int32_t thickness = SumPartSizes(glass);
        const std::optional<TBeadChoice> bead =
            FurDM->SelectShtapik(thickness, BeadStyleId, WoodKind() == TWoodKind::None, ProfSysId, glass->IdShtpClr);
        if (bead) {
            TakeBead(*glass, *bead);
        } else if (thickness > 0) {
            ShowMsg(QStringLiteral("Нет штапика для размера стеклопакета - ") + QString::number(thickness) +
                        QStringLiteral(".\nВыберите другую формулу стеклопакета."),
                    vh::ui::MbIconError);
            allFound = false;
        }
    }
    return allFound;
}
