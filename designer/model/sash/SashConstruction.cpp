// The sash construction builder: a prepared sash made a window sash, a balcony door or a door as the
// sash dialog chose, with the threshold under a door and the new leaf with its lower filling.
#include "designer/model/sash/SashConstruction.h"

#include "designer/core/ProfileLookup.h"
#include "designer/core/SystemParams.h"
#include "designer/geometry/Points.h"
#include "designer/model/DesignWindow.h"
#include "designer/model/HardwareLookup.h"
#include "designer/model/bar/Impost.h"
#include "designer/model/dimension/Fittings.h"
#include "designer/model/opening/Plane.h"
#include "designer/util/MessageUtils.h"
#include "platform/ui/MessageBox.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

namespace {

// Turns a prepared sash into the window sash, balcony door or door chosen in the dialog. Build
// runs Check before it changes the sash or its frame, then settles the opening type and handle
// mode, picks the hardware kit and refits the parent's profile and threshold. FKit and FExtents
// are filled on the way and read by later steps, so the order counts. A window sash gets its
// hardware in place, while for a door or balcony door a new leaf is added to the parent and taken
// over into FLeaf.
bool IsDoorKind(uint8_t kind) { return kind >= 2 && kind <= 4; }

// The sash's height in millimetres, from the outline of its bars.
double SashHeightMm(const TMainFrame &sash)
{
    // A height of 0 makes Check refuse any lower filling for a sash without bars.
    if (sash.Bars.isEmpty())
        return 0;
    // Y grows downwards, so the top is the smallest Y and the difference comes out positive.
    Extended top = sash.Bars.first()->b1.Y, bottom = top;
    for (const TImpost *bar : sash.Bars)
        for (const TGeoPoint &p : {bar->b1, bar->b2, bar->e1, bar->e2}) {
            top = std::min(top, p.Y);
            bottom = std::max(bottom, p.Y);
        }
    return static_cast<double>((bottom - top) * sash.Scale);
}

} // namespace

// Takes a comma or a point as the decimal mark: " 12,5 " gives 12.5, but "1.234,5" becomes
// "1.234.5" and is NotNumber. Zero and negative values are NotPositive. The gap is written in
// every case, so it counts only after Ok.
TGapCheck CheckGapText(const QString &text, double &gap)
{
    bool ok = false;
    QString plain = text.trimmed();
    plain.replace(QLatin1Char(','), QLatin1Char('.'));
    gap = QLocale::c().toDouble(plain, &ok);
    if (!ok || !std::isfinite(gap))
        return TGapCheck::NotNumber;
    return gap > 0 ? TGapCheck::Ok : TGapCheck::NotPositive;
}

// A null sash leaves the parent null too, and Build then refuses to run.
TSashConstructionBuilder::TSashConstructionBuilder(const TSashBuildTarget &target)
    : FTarget(target), FParent(target.Sash ? target.Sash->ParentFrame : nullptr)
{}

// Worked out from the choice alone, because FTarget.ProductKind still holds the earlier kind while
// Check runs.
uint8_t TSashConstructionBuilder::FinalKind(const TSashBuildChoice &choice) const
{
    switch (choice.Page) {
    case TSashPage::Window:
        return 1;
    case TSashPage::Balcony:
        return 2;
    case TSashPage::Door:
        break;
    }
    return choice.EntranceDoor ? 4 : 3;
}

// Needs a sash and a parent, which Build tests first. A window sash passes at once. For the other
// kinds, checked carries the gap, the outward colour and the threshold profile on to the later
// steps.
bool TSashConstructionBuilder::Check(const TSashBuildChoice &choice, TChecked &checked)
{
    TMainFrame &sash = *FTarget.Sash;
    const uint8_t kind = FinalKind(choice);
    if (!IsDoorKind(kind))
        return true;
    if (choice.Threshold == TThresholdChoice::Gap) {
        const TGapCheck gap = CheckGapText(choice.GapText, checked.Gap);
        if (gap == TGapCheck::NotNumber) {
            ShowMsg(QStringLiteral("Значение высоты порога должно быть цифровым!!!"), vh::ui::MbOk);
            return false;
        }
        if (gap == TGapCheck::NotPositive) {
            ShowMsg(QStringLiteral("Расстояние между фальцем двери и срезом рамы не должно быть меньшим или равным "
                                   "нулю!"),
                    vh::ui::MbOk);
            return false;
        }
    }
    // The filling must be strictly lower than the sash: at 2000 mm, a height of 1999 passes and
    // 2000 is refused.
    if (choice.FillOn && (choice.FillHeight <= 0 || choice.FillHeight >= SashHeightMm(sash))) {
        ShowMsg(QStringLiteral("Высота заполнения должна быть больше нуля и меньше высоты проема!"),
                vh::ui::MbOk | vh::ui::MbIconWarning);
        return false;
    }
    TProfileLookup *lookup = FParent->OVBase;
    if (FTarget.IsNew && lookup) {
        // A balcony door never counts as opening outwards here, whatever Inward says.
        const bool outward = kind != 2 && !choice.Inward;
        if (!lookup->CheckProfileCompat(FParent->ProfSysId, 3, true, outward, FParent->FrameColorId, kind))
            return false;
        if (outward) {
            TProfileRecord row;
            // This call names no profile, so it depends on the state the compatibility check left
            // in the lookup; keep the two together.
            lookup->GetProfileParamsShort(row);
            checked.OutwardColor = row.COLOR_ID;
        }
    }
    if ((choice.Threshold == TThresholdChoice::Low || choice.Threshold == TThresholdChoice::High) && lookup) {
        if (!lookup->OpenCompatProfiles(FParent->ProfSysId, 2, true, false, -1, -1, kind))
            return false;
        TProfileRecord row;
        if (!lookup->GetProfileParams(row, choice.Threshold == TThresholdChoice::Low ? 'L' : 'T', false, -1)) {
            ShowMsg(QStringLiteral("Отсутствуют настройки совместимости ПОРОГОВОГО профиля для системы профиля №%1")
                        .arg(FParent->ProfSysId),
                    vh::ui::MbOk);
            return false;
        }
        checked.ThresholdProfile = row.ID;
    }
    return true;
}

bool TSashConstructionBuilder::Build(const TSashBuildChoice &choice)
{
    if (!FTarget.Sash || !FParent)
        return false;
    // A leaf from an earlier call is dropped before the checks, so a refusal leaves FLeaf empty.
    FLeaf.reset();
    TChecked checked;
    if (!Check(choice, checked))
        return false;
    TMainFrame &sash = *FTarget.Sash;
    TakeHardware(sash, choice.Hardware);

    THardwareLookup *hardware = sash.FurDM;
    switch (choice.Page) {
    case TSashPage::Window:
        sash.OpeningType = TOpeningType::WindowSash;
        // A balcony handle mode does not carry over to a window sash: the system's default
        // replaces it, or 0 if there is none. Other modes stay.
        if (FTarget.HandleMode == TFittings::ModeBalcony) {
            const int32_t byDefault = hardware ? hardware->GetDefaultHandle(sash.FurSysId) : -1;
            sash.HandleMode = static_cast<uint8_t>(byDefault == -1 ? 0 : byDefault);
        }
        break;
    case TSashPage::Balcony:
        // A sash that already was a balcony door keeps its handle mode. Otherwise it gets the
        // default, with ModeBalcony standing in for -1.
        if (FTarget.ProductKind != 2) {
            const int32_t byDefault = hardware ? hardware->GetDefaultBalconyHandle(sash.FurSysId) : -1;
            sash.HandleMode = static_cast<uint8_t>(byDefault == -1 ? TFittings::ModeBalcony : byDefault);
        }
        sash.OpeningType = TOpeningType::BalconyDoor;
        break;
    case TSashPage::Door:
        sash.OpeningType = choice.EntranceDoor ? TOpeningType::EntranceDoor : TOpeningType::LightDoor;
        break;
    }
    // Must be set before KitDescription, which passes the product kind and the handle mode to the
    // hardware lookup.
    FTarget.ProductKind = static_cast<uint8_t>(sash.OpeningType);
    // For a door the target keeps the mode it came with, and MakeLeaf later gives that mode to the
    // new leaf.
    if (choice.Page != TSashPage::Door)
        FTarget.HandleMode = sash.HandleMode;
    FKit = KitDescription(sash);
    sash.SetSettingsBlock(FKit);
    if (choice.Page != TSashPage::Door)
        sash.GetExtents(FExtents, 0);
    if (choice.Page == TSashPage::Balcony) {
        // The cast drops the fraction, so a handle height of 0.9 counts as 0. The message does not
        // stop the build.
        if (!IsStulpKind(FTarget.Kind) && static_cast<int32_t>(FExtents.HandleHeight) == 0)
            ShowMsg(QStringLiteral("Балконная дверь не устанавливается в проем данных размеров!"), vh::ui::MbOk);
        PlaceHandleMarkers(sash, static_cast<int32_t>(FExtents.HandleHeight));
    }
    if (FTarget.Kind == TFrameKind::Transom) {
        // A transom has its roles turned by a quarter: a bottom of 800 and a handle side of 500
        // reach the hardware request as 500 and 800. The handle height is not affected.
        std::swap(FExtents.Bottom, FExtents.HandleSide);
        std::swap(FExtents.Top, FExtents.HingeSide);
    }
    if (FTarget.ProductKind == 1)
        BuildWindowHardware(sash);
    ReprofileParent();
    FParent->FindSashPlane(&sash);
    if (IsDoorKind(FTarget.ProductKind))
        FitThresholdChoice(choice, checked);
    if (IsDoorKind(FTarget.ProductKind) && !MakeLeaf(choice, checked))
        return false;
    // With the target cleared, a second call to Build returns false instead of working on the same
    // sash again.
    FTarget.Sash = nullptr;
    return true;
}

// Serves both the prepared sash and the new leaf, so that they carry the same kit. The overlay
// colour is not copied here; MakeLeaf sets it on the leaf.
void TSashConstructionBuilder::TakeHardware(TMainFrame &sash, const TSashHardwareChoice &hardware)
{
    sash.KitName = hardware.Kit;
    sash.KitText = hardware.SubKits;
    sash.FurSysId = hardware.FurSystem;
    sash.HandleId = hardware.Handle;
    sash.ReverseHandle = hardware.RevHandle;
}

// Call it after TakeHardware, because it reads the kit, the sub-kits, the handle and the hardware
// system from the sash. The handle type is added to the sub-kits after a space. Without a hardware
// lookup the result is null, and BuildWindowHardware then does nothing.
const TFurGrpHE *TSashConstructionBuilder::KitDescription(TMainFrame &sash) const
{
    THardwareLookup *hardware = sash.FurDM;
    if (!hardware)
        return nullptr;
    const QString subKits = sash.KitText + QLatin1Char(' ') + hardware->GetHandleType(sash.HandleId);
    return hardware->GetSashFurGroups(sash.FurSysId, FTarget.Shape, FTarget.ProductKind,
                                      GetFrameKindGroup(FTarget.Kind), sash.KitName, FTarget.HandleMode, subKits,
                                      sash.GetRebateLength(), sash.GetMinRebateLength());
}

void TSashConstructionBuilder::BuildWindowHardware(TMainFrame &sash)
{
    THardwareLookup *hardware = sash.FurDM;
    if (!hardware || !FKit)
        return;
    TSashHardwareRequest request;
    request.Group = FKit;
    // Lengths are cut, not rounded: 1199.9 is sent as 1199.
    request.BottomLength = static_cast<int32_t>(FExtents.Bottom);
    request.HandleSideLength = static_cast<int32_t>(FExtents.HandleSide);
    request.TopLength = static_cast<int32_t>(FExtents.Top);
    request.HingeSideLength = static_cast<int32_t>(FExtents.HingeSide);
    request.HandleHeight = static_cast<int32_t>(FExtents.HandleHeight);
    request.HandleMode = FTarget.HandleMode;
    request.Sides = GetFrameKindSides(FTarget.Kind);
    request.ProfileId = sash.FrameProf.ID;
    // These extents are doubles used as flags, set only at exactly 1.0. The names do not line up:
    // Stulp goes into Spare, and CoverStrip into Stulp.
    request.Spare = FExtents.Stulp == 1.0 ? 1 : 0;
    request.Stulp = FExtents.CoverStrip == 1.0 ? 1 : 0;
    request.Link = sash.StulpStrip ? sash.StulpStrip->StulpId : 0;
    request.SpareValue = sash.ExtraColorId;
    request.Color = sash.OverlayColorId;
    request.HandleListProfile = sash.FrameProf.ID;
    request.HandleId = sash.HandleId;
    request.Material = sash.GetMaterialCode();
    request.Backset = sash.GetSashBackset();
    TSashHardwareResult result;
    // If the calculation fails, the sash gets no hardware here, but Build still goes on to the
    // parent frame.
    if (!hardware->CalcSashFurnitura(request, result)) {
        ShowMsg(result.Message, vh::ui::MbOk);
        return;
    }
    sash.BuildFurniture(true, true, result.HandleHeight, true);
    // The fixed handle marks are lifted only if the calculation kept the requested height; a
    // changed height leaves them as they are.
    if (result.HandleHeight == request.HandleHeight)
        for (TImpost *bar : sash.Bars)
            bar->HandleHFixed = 0;
    sash.SetSettingsBlock(FKit);
}

void TSashConstructionBuilder::ReprofileParent()
{
    TMainFrame &parent = *FParent;
    parent.OpeningType = static_cast<TOpeningType>(FTarget.ProductKind);
    TProfileLookup *lookup = parent.OVBase;
    if (!lookup ||
        !lookup->OpenCompatProfiles(parent.ProfSysId, 1, true, true, -1, parent.FrameColorId, FTarget.ProductKind))
        return;
    TProfileRecord first;
    lookup->GetProfileParamsShort(first);
    const auto frameBar = std::find_if(parent.Bars.begin(), parent.Bars.end(), [](const TImpost *bar) {
        return bar->Kind == TBarKind::FrameBar || bar->Kind == TBarKind::DoorFrameBar;
    });
    // Only the first frame bar is compared with the first compatible profile. If they agree, the
    // costly change of the whole system and its size lines is passed over.
    if (frameBar != parent.Bars.end() && (*frameBar)->ProfId != first.ID) {
        parent.ChangeProfileSystem(parent.ProfSysId, parent.FrameColorId, 1, 0);
        parent.BuildSizeLines(0);
    }
    // Written again so that the type holds whatever the profile change above did to it.
    parent.OpeningType = static_cast<TOpeningType>(FTarget.ProductKind);
}

void TSashConstructionBuilder::FitThresholdChoice(const TSashBuildChoice &choice, const TChecked &checked)
{
    TMainFrame &parent = *FParent;
    TImpost *side1 = nullptr, *side2 = nullptr, *bottom = nullptr;
    // Works on the parent's first selected plane. If one of the three sides is not found, the
    // threshold stays as it is, without a message.
    parent.GetSelectedPlaneSides(side1, side2, bottom);
    if (!side1 || !side2 || !bottom)
        return;
    const bool isThreshold = bottom->ProfType == 2;
    const bool isGap = bottom->DrawAsLineOnly();
    // A bar that is already a threshold or a gap is changed in place; an ordinary frame bar has to
    // be fitted anew between the side bars. The profile is passed as -1, since a gap has none to
    // name.
    const auto gapOf = [&](double height) {
        if (isThreshold || isGap)
            bottom->UpdateSettings(true, height, -1);
        else
            parent.FitThreshold(side1, side2, bottom, true, height, -1, FTarget.Kind);
    };
    switch (choice.Threshold) {
    case TThresholdChoice::Other:
        gapOf(choice.OtherHeight);
        break;
    case TThresholdChoice::Gap:
        gapOf(checked.Gap);
        break;
    case TThresholdChoice::Low:
    case TThresholdChoice::High:
        // A threshold that already has the checked profile matches neither branch and is left
        // alone.
        if ((isThreshold && bottom->ProfId != checked.ThresholdProfile) || isGap)
            bottom->UpdateSettings(false, 0, checked.ThresholdProfile);
        else if (!isThreshold)
            parent.FitThreshold(side1, side2, bottom, false, 0, checked.ThresholdProfile, FTarget.Kind);
        break;
    case TThresholdChoice::Frame: {
        if (!isThreshold && !isGap)
            break;
        // The same split by variant as in RemoveSash, except that the cover strip is looked for
        // among the two side bars.
        const int32_t variant = parent.OVBase ? parent.OVBase->GetSysConstruct(parent.ProfSysId) : 0;
        if (variant == 0) {
            if (side1->IsCoverStrip() || side2->IsCoverStrip())
                parent.SplitBarAtCoverStrip(FTarget.Sash, bottom);
            else
                parent.RebuildAroundImpost(bottom);
        } else if (variant == 1)
            isGap ? parent.RebuildAroundImpost(bottom) : parent.ReleaseImpostJoints(bottom);
        break;
    }
    }
}

// Returns true without a leaf when AddSash makes none. It returns false only when AskOutwardColors
// fails, and the leaf is then dropped.
bool TSashConstructionBuilder::MakeLeaf(const TSashBuildChoice &choice, const TChecked &checked)
{
    TMainFrame &parent = *FParent;
    parent.FindSashPlane(FTarget.Sash);
    const bool balcony = FTarget.ProductKind == 2;
    // A balcony door passes no letter; a door passes Z when it opens inwards and T when outwards.
    const QString letter = balcony ? QString() : QString(choice.Inward ? QLatin1Char('Z') : QLatin1Char('T'));
    TMainFrame *made = parent.AddSash(FTarget.Kind, static_cast<TOpeningType>(FTarget.ProductKind), letter, 1);
    if (!made)
        return true;
    // AddSash leaves the new sash in the parent's list, so it is taken out at once and FLeaf
    // becomes its owner.
    FLeaf = parent.Sashes.take(made);
    TMainFrame &leaf = *FLeaf;
    TakeHardware(leaf, choice.Hardware);
    leaf.SetSettingsBlock(FKit);
    leaf.OverlayColorId = choice.Hardware.OverlayColor;
    leaf.HandleMode = static_cast<uint8_t>(FTarget.HandleMode);
    if (balcony)
        PlaceHandleMarkers(leaf, static_cast<int32_t>(FExtents.HandleHeight));
    leaf.BuildFurniture(true, false, 0, false);

    if (!balcony && checked.OutwardColor != -1 && DOORBOX_RV == 1 && !AskOutwardColors(checked.OutwardColor)) {
        FLeaf.reset();
        return false;
    }
    if (choice.FillOn) {
        // The sides are read again because FitThresholdChoice may have changed the bottom bar
        // since. The filling's impost is placed relative to that bar.
        TImpost *side1 = nullptr, *side2 = nullptr, *bottom = nullptr;
        parent.GetSelectedPlaneSides(side1, side2, bottom);
        leaf.AddSashImpost(bottom, choice.FillHeight, choice.Fill);
    }
    return true;
}

// Returns false only when a profile colour cannot be applied. A "no" from the user, a missing
// window or colours that already fit all return true, and the build goes on with the colours
// unchanged.
bool TSashConstructionBuilder::AskOutwardColors(int32_t outwardColor)
{
    TDesignWindow *window = FLeaf->GetOwnerForm();
    TPositionColors *colors = window ? window->PositionColors() : nullptr;
    if (!colors)
        return true;
    TPositionColorState state = colors->ReadColors();
    if (state.ColorId == outwardColor && state.PaintFlags == 0)
        return true;
    const bool colorsDiffer = state.ColorId != outwardColor;
    QString text;
    if (colorsDiffer) {
        int32_t rgb = 0;
        QString name;
        if (TProfileLookup *lookup = FParent->OVBase)
            try {
                // A failed lookup leaves the name empty, and the question is still asked.
                name = lookup->GetColorDescr(state.ColorId, rgb);
            } catch (const std::runtime_error &) {
            }
        text = QStringLiteral("Выбрана дверь наружу. Инвертировать цвета, чтобы цвет створки был ") + name;
    } else
        text = QStringLiteral("Выбрана дверь наружу. Инвертировать цвет покраски/ламинации, чтобы цвет створки был ") +
               state.PaintText;
    if (ShowMsg(text, vh::ui::MbYesNo | vh::ui::MbIconQuestion) != vh::ui::IdYes)
        return true;
    if (colorsDiffer) {
        // Both colours must be accepted before either profile system is changed.
        if (!FParent->ApplyProfileColor(FParent->ProfSysId, outwardColor, state.BeadStyle) ||
            !FLeaf->ApplyProfileColor(FLeaf->ProfSysId, state.ColorId, state.BeadStyle))
            return false;
        // The colours cross over: with position colour 5 and outward colour 8, the frame gets 8,
        // the leaf gets 5, and 8 is written back as the position's colour.
        FParent->ChangeProfileSystem(FParent->ProfSysId, outwardColor, 1, state.BeadStyle);
        FLeaf->ChangeProfileSystem(FLeaf->ProfSysId, state.ColorId, FLeaf->WindowType, state.BeadStyle);
        state.ColorId = outwardColor;
    }
    SwapPaintSides(state.PaintText, state.PaintFlags);
    if (state.Material != 1)
        state.WoodColors.SwapOutInColors();
    colors->WriteColors(state);
    colors->OpenGeneralSettings();
    return true;
}

void TSashConstructionBuilder::PlaceHandleMarkers(TMainFrame &sash, double heightMm)
{
    // A zero scale would make the division below meaningless.
    if (sash.Scale == 0)
        return;
    // The handle height is kept in drawing units, as the handle drag and the hardware keep it.
    const double height = heightMm / sash.Scale;
    for (TImpost *bar : sash.Bars) {
        // Only bars whose first fitting is a fixed marker take the handle; the rest are passed
        // over.
        TFittings *marker = bar->Fittings.value(0);
        if (!marker || marker->PosMode != TFittings::ModeFixed)
            continue;
        // The end with the larger Y is the lower one, and dir points down towards it.
        const TGeoPoint lower = bar->e.Y > bar->b.Y ? bar->e : bar->b;
        const TGeoPoint dir = UnitVector(PntMidpoint(bar->b, bar->e), lower);
        // Measured upwards from the lower end: with that end at Y 200, height 100, Width 6 and W2
        // 4 on a vertical bar, the handle sits 100 - 3 - 4 = 93 above it, at Y 107.
        bar->HandlePnt = PntSub(lower, PntScale(dir, height - bar->Width / 2 - bar->W2));
        bar->HandleH = height;
        bar->HandleMode = static_cast<uint8_t>(sash.HandleMode);
        marker->PosMode = TFittings::ModeFixed;
        marker->Setup(TFittings::Handle, PntNeg(dir), &bar->HandlePnt, 32, sash.Scale);
        bar->SetAxis(bar->b, bar->e);
    }
}
