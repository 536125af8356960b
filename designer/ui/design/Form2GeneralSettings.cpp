// The general settings of a position: the dialog "Настройка профиля" and its choice applied to
// the constructions of the window, to the windows of a block's components and to the block
// window of a component.
#include "designer/core/LocalSettings.h"
#include "designer/core/ProfileLookup.h"
#include "designer/core/SystemParams.h"
#include "designer/model/DataModules.h"
#include "designer/model/MainWindowLink.h"
#include "designer/model/frame/ConstructionCheck.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/sash/SashConstruction.h"
#include "designer/model/wood/WAFrame.h"
#include "designer/model/wood/WFrame.h"
#include "designer/ui/design/Form2.h"
#include "designer/ui/design/block/BlockManager.h"
#include "designer/util/MessageUtils.h"
#include "platform/ui/MessageBox.h"

#include <QCheckBox>

namespace {

const QString ThresholdRefusal = QStringLiteral(
    "Смена систем профилей имеющих разные конструктивные исполнения не возможна!\n"
    "Причина - различный конструктив порога!\n"
    "При необходимости смены профиля приведите конструкцию к конструкции не имеющей порогов.");

// The design window of a construction's own position, when it is another window than this one.
TForm2 *OwnWindowOf(const TMainFrame *frame, const TForm2 *window)
{
    // Null also when the owner form is no design window at all, so callers need a single test.
    auto *own = dynamic_cast<TForm2 *>(frame->OwnerForm);
    return own != window ? own : nullptr;
}

// The values of a block's windows that must agree for the block window to follow them.
bool SameGeneralSettings(const TForm2 &a, const TForm2 &b)
{
    // Wood colours are compared by their ids alone, and the description texts not at all.
    return a.IdProfSys == b.IdProfSys && a.IdClr == b.IdClr && a.IdShtpStyle == b.IdShtpStyle &&
           a.IdFurSys == b.IdFurSys && a.Sides == b.Sides && a.PrmKras == b.PrmKras &&
           a.WoodColors.Inside.ColorId == b.WoodColors.Inside.ColorId &&
           a.WoodColors.Outside.ColorId == b.WoodColors.Outside.ColorId;
}

} // namespace

// A snapshot of the window's own fields for the dialog to start from. The seal default is passed
// in because the window has no such field; it comes from the construction.
TGeneralSettings TForm2::CurrentGeneralSettings(uint8_t sealDefault) const
{
    TGeneralSettings values;
    values.Mat = Mat;
    values.IdProfSys = IdProfSys;
    values.IdClr = IdClr;
    values.Sides = Sides;
    values.IdShtpStyle = IdShtpStyle;
    values.IdFurSys = IdFurSys;
    values.IdSubFur = IdSubFur;
    values.IdClrDop = IdClrDop;
    values.AllKras = AllKras;
    values.PrmKras = PrmKras;
    values.WoodColors = WoodColors;
    values.ColDopUplt = ColDopUplt;
    values.SealDefault = sealDefault;
    values.WnkColor = WnkColor;
    values.DescrProfSys = DescrProfSys;
    values.DecsrClr = DecsrClr;
    values.DescrFurSys = DescrFurSys;
    values.DescrShtpStyle = DescrShtpStyle;
    return values;
}

// A null sender means "apply again without asking": the dialog, if there is one, is set up and its
// values are taken without being run. WriteColors followed by OpenGeneralSettings uses this to
// push changed colours into the constructions. With a real sender, cancelling leaves the settings
// unapplied.
void TForm2::Button7Click(QObject *sender)
{
    // Released on every way out.
    const std::unique_ptr<TGeneralSettingsDialog> dialog = Dialogs ? Dialogs->CreateGeneralSettings(this) : nullptr;
    const QList<TMainFrame *> frames = BlockFrames();
    uint8_t sealDefault = 1;
    // A single construction can differ from the window's fields, so its wood colours or its price
    // flag are read first, before the snapshot is made. With several frames no one of them can
    // speak for all, and the default of 1 stays.
    if (frames.size() == 1) {
        TMainFrame *only = frames.first();
        if (only->WoodKind() != TWoodKind::None)
            WoodColors = only->GetWoodColors();
        else
            sealDefault = only->ExtraPriceFlag;
    }
    TGeneralSettings values = CurrentGeneralSettings(sealDefault);
    if (dialog) {
        dialog->Setup(frames.isEmpty() ? nullptr : frames.first(), values);
        if (sender && !dialog->Execute())
            return;
        values = dialog->Values();
    } else if (sender) {
        return; // no dialog answers as cancelled
    }
    if (!TakeSettingsForAll(values))
        return;
    // Reached only when the settings were accepted. Prices entered by hand must not be overwritten
    // by a recalculation.
    if (MainWindow && !(LocalSettings && LocalSettings->GetHandPrice()))
        MainWindow->RecalcPrices();
}

// Applies the values to the window, then to each construction, and returns false with nothing
// changed if any construction refuses the profile system. The order matters: the check covers all
// frames before the first is touched, and the window goes before the frames because they take its
// wood colours and the profileChanged flag.
bool TForm2::TakeSettingsForAll(const TGeneralSettings &values)
{
    if (!AcceptsProfileSystem(values.IdProfSys))
        return false;
    const QList<TMainFrame *> frames = BlockFrames();
    bool profileChanged = false;
    bool colorChanged = false;
    TakeGeneralSettings(values, profileChanged, colorChanged);
    for (TMainFrame *frame : frames)
        ApplyGeneralSettings(frame, values, profileChanged);
    // A separate pass, so that every frame has its new profile system before overlay colours are
    // set.
    for (TMainFrame *frame : frames)
        if (TWAFrame *alu = AsWoodAluFrame(frame))
            alu->SetOverlayColor(WnkColor);
    if (!frames.isEmpty())
        frames.first()->ApplyFillingColors(profileChanged, colorChanged);
    if (Mat == 1) {
        if (!AllKras.isEmpty() && AllKras != QStringLiteral("@@") && NSTND_KRS == 1)
            CB_un_stand->setChecked(true);
        // In a block position each component's own window reapplies its sub-profile; otherwise
        // this window does it for itself.
        if (BlockPosition) {
            for (TMainFrame *frame : frames)
                if (TForm2 *own = OwnWindowOf(frame, this))
                    own->ReapplySubProfile();
        } else {
            ReapplySubProfile();
        }
    }
    // Comes after the frames because it compares the component windows, which must already hold
    // the new values.
    if (IsBlockComponent())
        SyncBlockWindowSettings(values);

    SetModified(true);
    if (QWidget *focused = focusWidget())
        focused->clearFocus();
    RedrawConstruction();
    UpdateGeometryButtons();
    return true;
}

// Tests every construction against the new system and stops at the first refusal. Only
// constructions with a threshold have to stay within the same construction variant. Without
// ChkConds the second test is skipped and counts as passed.
bool TForm2::AcceptsProfileSystem(int32_t profSys)
{
    for (TMainFrame *frame : BlockFrames()) {
        // A threshold is built differently in systems of another construction variant.
        if (frame->HasNoOverlapBar() && !frame->HasLineOnlyAttachedBar() && frame->OVBase &&
            frame->OVBase->GetSysConstruct(frame->ProfSysId) != frame->OVBase->GetSysConstruct(profSys)) {
            ShowMsg(ThresholdRefusal, vh::ui::MbOk | vh::ui::MbIconError);
            return false;
        }
        if (ChkConds && !ChkConds->Get(profSys).CheckConstruction(frame))
            return false;
    }
    return true;
}

// Copies the values into the window's fields and reports through the two flags what differed. It
// changes no construction; ApplyGeneralSettings does that.
void TForm2::TakeGeneralSettings(const TGeneralSettings &values, bool &profileChanged, bool &colorChanged)
{
    // The old ids are kept because WoodColors is overwritten before they are compared.
    const int32_t insideId = WoodColors.Inside.ColorId;
    const int32_t outsideId = WoodColors.Outside.ColorId;
    SetProfSysDescr(values.DescrProfSys);
    SetColorDescr(values.DecsrClr);
    SetFurSysDescr(values.DescrFurSys);
    SetShtpStyleDescr(values.DescrShtpStyle);
    // Both flags must be worked out before the assignments below. With IdProfSys 5 and a chosen 7
    // the flag is true here, but after the assignment the two would be equal.
    profileChanged = values.IdProfSys != IdProfSys;
    colorChanged = values.IdClr != IdClr || values.AllKras != AllKras;
    IdProfSys = values.IdProfSys;
    IdClr = values.IdClr;
    IdShtpStyle = values.IdShtpStyle;
    IdFurSys = values.IdFurSys;
    Sides = values.Sides;
    AllKras = values.AllKras;
    PrmKras = values.PrmKras;
    WnkColor = values.WnkColor;
    WoodColors = values.WoodColors;
    // For material 1 the extra colour comes from the values. For others the four companion colours
    // are looked up again, but only when the inside or outside colour changed, so an unchanged
    // choice keeps colours set by other means.
    if (Mat == 1) {
        ColDopUplt = values.ColDopUplt;
    } else if (WoodColors.Inside.ColorId != insideId || WoodColors.Outside.ColorId != outsideId) {
        if (GlobalDataModules.WoodDM)
            GlobalDataModules.WoodDM->GetColorCompanions(WoodColors.Inside.ColorId, WoodColors.Outside.ColorId,
                                                         ColDopWOTL, ColDopWOTLRal, ColDopWOTLZagl, ColDopUplt);
        colorChanged = true;
    }
    UpdateColorLabels();
}

// TakeGeneralSettings must have run on this window first: the wood colours come from the window's
// field, not from the values.
void TForm2::ApplyGeneralSettings(TMainFrame *frame, const TGeneralSettings &values, bool profileChanged)
{
    frame->FrameColorId = values.IdClr;
    frame->Color2Id = values.Reserved;
    frame->ExtraColorId = values.IdClrDop;
    frame->BeadStyleId = values.IdShtpStyle;
    frame->FurSysId = values.IdFurSys;
    frame->PaintedSides = values.Sides;
    if (frame->SetFurnitureSystem(frame->FurSysId))
        frame->ClearSashOptionBlock();
    frame->ColorsTaken = 1;
    frame->ExtraPriceFlag = values.SealDefault;
    if (TWFrame *wood = AsWoodenFrame(frame))
        wood->SetWoodColors(WoodColors);
    frame->SetProfileSetting(values.AllKras, values.PrmKras);
    frame->SetColor(values.ShtpColor, values.IdShtpStyle, values.IdClr);
    // A purely wooden construction changes its system only if the system really differs. The other
    // kinds go through the change every time, since it also carries the colour and bead style.
    if (frame->WoodKind() != TWoodKind::Wood || profileChanged)
        frame->ChangeProfileSystem(values.IdProfSys, values.IdClr, 1, values.IdShtpStyle);
    // A component with its own design window gets the same values there, or that window would go
    // on showing the old ones. Its change flags are not needed, as the frame is already dealt
    // with.
    if (TForm2 *own = OwnWindowOf(frame, this)) {
        bool ownProfile = false;
        bool ownColor = false;
        own->TakeGeneralSettings(values, ownProfile, ownColor);
        own->SetModified(true);
    }
    frame->SetModified(true);
}

// Lets the block window follow its components once they all agree. If two components have colour 4
// and a third 7, or one has no design window, the block keeps its settings. BlockFrames() must
// hold at least one frame here.
void TForm2::SyncBlockWindowSettings(const TGeneralSettings &values)
{
    auto *block = dynamic_cast<TForm2 *>(BlockFrames().first()->OwnerWindow);
    if (!block || !block->BlockManager)
        return;
    const QList<TMainFrame *> &components = block->BlockManager->Frames();
    if (components.isEmpty())
        return;
    const TForm2 *reference = dynamic_cast<TForm2 *>(components.first()->OwnerForm);
    if (!reference)
        return;
    for (const TMainFrame *frame : components) {
        const TForm2 *window = dynamic_cast<TForm2 *>(frame->OwnerForm);
        if (!window || !SameGeneralSettings(*window, *reference))
            return;
    }
    // A block that already matches is left alone, so it is not marked as modified for nothing.
    if (SameGeneralSettings(*block, *reference))
        return;
    bool profileChanged = false;
    bool colorChanged = false;
    block->TakeGeneralSettings(values, profileChanged, colorChanged);
    block->SetModified(true);
}

// A check box signals only a real change of state, so it is switched off and on again to run its
// handlers. The modified mark is saved around this, because the round trip itself is no edit.
void TForm2::ReapplySubProfile()
{
    if (!UsePodstav->isChecked())
        return;
    const uint8_t modified = Modified;
    UsePodstav->setChecked(false);
    UsePodstav->setChecked(true);
    Modified = modified;
}

namespace {

// Gives other code access to the window's colours through an interface. It holds a plain
// reference, so the window must outlive it.
class TWindowPositionColors final : public TPositionColors {
public:
    explicit TWindowPositionColors(TForm2 &window) : FWindow(window) {}
    TPositionColorState ReadColors() const override
    {
        TPositionColorState state;
        state.ColorId = FWindow.IdClr;
        state.PaintFlags = FWindow.PrmKras;
        state.PaintText = FWindow.AllKras;
        state.Material = FWindow.Mat;
        state.BeadStyle = FWindow.IdShtpStyle;
        state.WoodColors = FWindow.WoodColors;
        return state;
    }
    // Material and bead style are reported by ReadColors but not taken back; only the colour
    // fields are written.
    void WriteColors(const TPositionColorState &state) override
    {
        FWindow.IdClr = state.ColorId;
        FWindow.PrmKras = state.PaintFlags;
        FWindow.AllKras = state.PaintText;
        FWindow.WoodColors = state.WoodColors;
    }
    void OpenGeneralSettings() override { FWindow.Button7Click(nullptr); }

private:
    TForm2 &FWindow;
};

} // namespace

std::unique_ptr<TPositionColors> TForm2::NewPositionColors(TForm2 &window)
{
    return std::make_unique<TWindowPositionColors>(window);
}
