// Checking and switching the profile system and colour of a frame tree.
#include "designer/core/ProfileLookup.h"
#include "designer/model/HardwareLookup.h"
#include "designer/model/bar/Impost.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/opening/Plane.h"
#include "designer/util/MessageUtils.h"

#include <algorithm>
#include <vector>

namespace {

const QString NoCompatList = QStringLiteral("Нет списка совместимости для ");
const QString OfChosenSystem = QStringLiteral(" выбранной системы профиля");

// The default bead style of the system: the first of its styles, 0 when it has none.
int32_t DefaultBeadStyle(THardwareLookup &hardware, int32_t profSys, std::vector<int32_t> *styles = nullptr)
{
    std::vector<int32_t> found = hardware.GetShtapStyles(profSys);
    const int32_t first = found.empty() ? 0 : found.front();
    if (styles)
        *styles = std::move(found);
    return first;
}

// What the switch sets on a frame before its bars, kept to be put back when a later frame or
// bar of the tree refuses.
struct TSwitchedFields {
    TMainFrame *Frame;
    int32_t BeadStyleId;
    uint8_t WindowType;
    int32_t ProfSysId;
    TProfileRecord FrameProf;
    int32_t FrameColorId;

    explicit TSwitchedFields(TMainFrame &frame)
        : Frame(&frame), BeadStyleId(frame.BeadStyleId), WindowType(frame.WindowType), ProfSysId(frame.ProfSysId),
          FrameProf(frame.FrameProf), FrameColorId(frame.FrameColorId)
    {}
    void Restore() const
    {
        Frame->BeadStyleId = BeadStyleId;
        Frame->WindowType = WindowType;
        Frame->ProfSysId = ProfSysId;
        Frame->FrameProf = FrameProf;
        Frame->FrameColorId = FrameColorId;
    }
};

// The frame's bead style, window type, system and profile in the new system: the frame profile
// from the compatibility list, a sash's profile of its section letter in its parent's colour.
// False, after the message, when the system has none.
bool SwitchFrameProfile(TMainFrame &frame, int32_t profSys, int32_t colorId, uint8_t windowType, int32_t beadStyle)
{
    if (!frame.OVBase)
        return false;
    if (beadStyle != 0)
        frame.BeadStyleId = beadStyle;
    frame.WindowType = windowType;
    frame.ProfSysId = profSys;
    TProfileLookup &lookup = *frame.OVBase;
    const int32_t openingType = static_cast<int32_t>(frame.OpeningType);
    const char zt = frame.FrameProf.ZT;
    TProfileRecord record = frame.FrameProf;
    bool found;
    if (!frame.ParentFrame) {
        found = lookup.OpenCompatProfiles(profSys, windowType, false, false, 0, colorId, openingType);
        if (found)
            lookup.GetProfileParamsShort(record);
    } else {
        const int32_t parentColor = frame.ParentFrame->FrameColorId;
        if (frame.WoodKind() != TWoodKind::None)
            found = lookup.OpenCompatProfiles(profSys, windowType, false, false, 0, -1, openingType);
        else
            found = lookup.CheckProfileCompat(profSys, windowType, false, zt == 'T', parentColor, openingType);
        // A list without the sash's section letter in that colour has no profile for it either.
        found = found && lookup.GetProfileParams(record, zt, true, parentColor);
    }
    if (!found) {
        ShowMsg(NoCompatList + (frame.ParentFrame ? QStringLiteral("створок") : QStringLiteral("коробки")) +
                    OfChosenSystem,
                0);
        return false;
    }
    frame.FrameProf = record;
    frame.FrameColorId = record.COLOR_ID;
    frame.FrameProf.GABAR -= (record.ZT == 'L' ? 1 : 2) * record.W2;
    return true;
}

void ShowNoBarProfile() { ShowMsg(NoCompatList + QStringLiteral("импостов/перемычек") + OfChosenSystem, 0); }

// Looks up, frame by frame down the tree, the profiles the switch will give: the frames' fields
// are set on the way (a sash's profile depends on its parent's colour) and kept in kept; the
// bars stay as they are. False after the message of the first refusal.
bool CheckSwitch(TMainFrame &frame, int32_t profSys, int32_t colorId, uint8_t windowType, int32_t beadStyle,
                 std::vector<TSwitchedFields> &kept)
{
    kept.emplace_back(frame);
    if (!SwitchFrameProfile(frame, profSys, colorId, windowType, beadStyle))
        return false;
    for (TImpost *bar : frame.Bars)
        if (!bar->CanReplaceProfile(profSys, bar->ProfType)) {
            ShowNoBarProfile();
            return false;
        }
    for (TMainFrame *sash : frame.Sashes)
        if (!CheckSwitch(*sash, profSys, colorId, sash->WindowType, frame.BeadStyleId, kept))
            return false;
    return true;
}

// The sash's kit in the new profile: settings, first handle and overlay colour.
void SwitchSashKit(TMainFrame &sash)
{
    if (!sash.FurDM)
        return;
    sash.ApplyKitDescription();
    sash.OverlayColorId = sash.FurDM->GetOverlayColor(&sash.SettingsBlock, sash.FrameColorId, sash.GetMaterialCode(),
                                                      sash.GetWoodColors(), sash.FrameProf.ZT, sash.PaintText);
}

// The switch itself, once every profile it needs is known to exist.
void ApplySwitch(TMainFrame &frame, int32_t profSys, int32_t colorId, uint8_t windowType, int32_t beadStyle)
{
    if (!SwitchFrameProfile(frame, profSys, colorId, windowType, beadStyle))
        return;
    for (TImpost *bar : frame.Bars)
        if (!bar->ReplaceProfile(profSys, colorId, bar->ProfType, false)) {
            ShowNoBarProfile();
            return;
        }
    for (TImpost *bar : frame.Bars)
        bar->ExtendToNeighbours();
    for (TImpost *bar : frame.Bars)
        bar->SetAxis(bar->b, bar->e);
    for (TImpost *bar : frame.Bars)
        if (bar->ProfType == 4 || bar->IsCoverStrip())
            bar->MoveTo(bar->Mid, true, false);
    for (TImpost *bar : frame.Bars)
        bar->SetAxis(bar->b, bar->e);

    if (frame.FurDM) {
        std::vector<int32_t> styles;
        const int32_t fallback = DefaultBeadStyle(*frame.FurDM, profSys, &styles);
        if (std::find(styles.begin(), styles.end(), frame.BeadStyleId) == styles.end())
            frame.BeadStyleId = fallback;
    }
    if (frame.ParentFrame)
        SwitchSashKit(frame);

    for (TMainFrame *sash : frame.Sashes) {
        ApplySwitch(*sash, profSys, colorId, sash->WindowType, frame.BeadStyleId);
        sash->FitSashToPlane();
        sash->ReselectBeads();
    }
    if (!frame.ParentFrame) {
        frame.RebuildPlanes();
        frame.ReselectBeads();
    }
}

} // namespace

bool TMainFrame::ApplyProfileColor(int32_t profSysId, int32_t colorId, int32_t beadStyle)
{
    PendingColorId = colorId;
    if (!OVBase)
        return false;
    const int32_t openingType = static_cast<int32_t>(OpeningType);
    bool compatible;
    if (!ParentFrame) {
        compatible = OVBase->OpenCompatProfiles(profSysId, WindowType, true, false, FrameProf.ID, colorId, openingType);
    } else if (WoodKind() != TWoodKind::None) {
        PendingColorId = colorId = -1;
        compatible = OVBase->OpenCompatProfiles(profSysId, WindowType, true, false, FrameProf.ID, -1, openingType);
    } else {
        const int32_t parentColor = ParentFrame->PendingColorId;
        TProfileRecord probe = FrameProf;
        compatible =
            OVBase->CheckProfileCompat(profSysId, WindowType, false, FrameProf.ZT == 'T', parentColor, openingType) &&
            OVBase->GetProfileParams(probe, FrameProf.ZT, true, parentColor);
    }
    if (!compatible) {
        const QString what = !ParentFrame ? QStringLiteral("коробки")
                                          : QStringLiteral("створок %1 %2 %3 %4 %5")
                                                .arg(PendingColorId)
                                                .arg(profSysId)
                                                .arg(WindowType)
                                                .arg(openingType)
                                                .arg(FrameProf.ID);
        ShowMsg(NoCompatList + what + OfChosenSystem, 0);
        return false;
    }
    if (FurDM) {
        if (beadStyle == 0 || beadStyle == -1)
            beadStyle = DefaultBeadStyle(*FurDM, profSysId);
        const bool notWooden = WoodKind() == TWoodKind::None;
        for (TPlane *plane : Planes) {
            if (IsPlaneOccupied(plane))
                continue;
            const TGlassDescr *glass = plane->GetGlassDescr();
            const int32_t thickness = SumPartSizes(glass);
            if (thickness > 0 && !FurDM->SelectShtapik(thickness, beadStyle, notWooden, profSysId, glass->IdShtpClr)) {
                ShowMsg(QStringLiteral("Нет штапика для выбранного размера стеклопакета.\n"
                                       "Выберите другую формулу стеклопакета."),
                        0);
                return false;
            }
        }
    }
    for (TMainFrame *sash : Sashes)
        if (!sash->ApplyProfileColor(profSysId, colorId, beadStyle))
            return false;
    return true;
}

void TMainFrame::ChangeProfileSystem(int32_t profSysId, int32_t colorId, uint8_t windowType, int32_t beadStyle)
{
    std::vector<TSwitchedFields> kept;
    const bool possible = CheckSwitch(*this, profSysId, colorId, windowType, beadStyle, kept);
    for (auto it = kept.rbegin(); it != kept.rend(); ++it)
        it->Restore();
    if (possible)
        ApplySwitch(*this, profSysId, colorId, windowType, beadStyle);
}
