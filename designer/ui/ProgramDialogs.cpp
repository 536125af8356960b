/*
 * Opens dialogs of several subsystems for the design windows and hands their results back as plain
 * values. The usual path is to check the global data modules the form needs, build the form on the
 * stack, fill it, run it modally and copy the answer out only after OK, so a cancelled dialog
 * leaves the caller's output arguments as they were. The constructor also registers callbacks in
 * global hooks, which other windows call later, and the destructor empties them again. The glass
 * dialog is different: it is a long-lived adapter over one shared form, and it keeps no pointer to
 * that form.
 */
#include "designer/ui/ProgramDialogs.h"

#include "designer/data/ColorDM.h"
#include "designer/data/OVBase.h"
#include "designer/data/UserDM.h"
#include "designer/hardware/FurDM.h"
#include "designer/hardware/WoodDM.h"
#include "designer/hardware/forms/FurnituraSelect.h"
#include "designer/hardware/forms/HandleSelect.h"
#include "designer/hardware/forms/SetFurChoice.h"
#include "designer/model/forms/SelTrnsImpWidthFrm.h"
#include "designer/model/forms/SelVarGluxFrm.h"
#include "designer/model/wood/SashChoice.h"
#include "designer/model/wood/WFrame.h"
#include "designer/orders/forms/MesMngr.h"
#include "designer/sketch/forms/DrawingForm.h"
#include "designer/ui/SetUnitFrm.h"
#include "designer/ui/design/SetProfSettings.h"
#include "designer/ui/design/panel/WorkElems.h"
#include "designer/ui/dialogs/ColorsDop.h"
#include "designer/ui/dialogs/Form4.h"
#include "designer/ui/dialogs/NodeFrm.h"
#include "designer/ui/dialogs/SetArcFrm.h"
#include "designer/ui/dialogs/SetDbrFrm.h"
#include "designer/ui/dialogs/SetMNetFrm.h"
#include "designer/ui/dialogs/SetManualOperation.h"
#include "designer/ui/dialogs/SetShtpClrFrm.h"
#include "designer/ui/dialogs/ShowPict.h"
#include "designer/ui/dialogs/TemplateProf.h"
#include "designer/ui/dialogs/TstImgFrm.h"
#include "designer/ui/dialogs/VKDlgForm.h"
#include "designer/ui/dialogs/buttons/SetTemplDekorFrm.h"
#include "designer/ui/dialogs/glass/GlassChoiceForms.h"
#include "designer/ui/dialogs/glass/GlassFrm.h"
#include "designer/ui/dialogs/glass/SetGlassFrm.h"
#include "designer/ui/dialogs/glass/SetGluxFrm.h"
#include "designer/ui/dialogs/glass/UnprojGlass.h"
#include "designer/ui/dialogs/unproj/UnprojImp.h"
#include "designer/util/FileUtils.h"
#include "platform/ui/UiHandler.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <stdexcept>

namespace {

// The glass command's dialog: the program's glass dialog with its frame.
class TProgramGlassDialog final : public TGlassChoiceDialog {
public:
    // The single colour id fills both colour arguments of the frame. The argument order differs
    // from this signature: mat goes before paint there, and the wood colours go last.
    void Prepare(int32_t style, int32_t profSys, const TWoodColors &colors, int32_t colorId, const QString &paint,
                 int32_t mat) override
    {
        Frame().SetGlassDescr(style, profSys, colorId, mat, paint, colorId, colors);
    }
    void LoadGlassDescr(const TGlassDescr &descr) override { Frame().ShowSupplier(descr); }
    bool Execute() override { return vh::ui::showModal(SetGlassFrm) == vh::ui::mrOk; }
    void GetGlassDescr(TGlassDescr &descr) override { Frame().GetGlassDescr(descr); }

private:
    // Looked up on each call and not stored, so the adapter can be built before SetGlassFrm
    // exists. It dereferences the global without a check; GlassDialog() does that check before
    // handing the adapter out.
    static TGlassFrm &Frame() { return *SetGlassFrm->GlassFrm1; }
};

// "Конструкция" of the glazing-variant strip: prepared for the frame and opening, placed under
// the button and run modally; whether the construction changed.
bool RunFixedGlazingDialog(TMainFrame *frame, TPlane *plane, vh::gdi::TPoint topLeft)
{
    if (!OVBase || !FurDM)
        return false;
    TSetGluxFrm dialog(*OVBase, *FurDM, SetGlassFrm, QApplication::activeWindow());
    if (!dialog.Prepare(frame, plane))
        return false;
    // The position is set before the modal loop starts, so the dialog first appears under the
    // button.
    dialog.move(topLeft.X, topLeft.Y);
    // OK alone is not enough: a dialog confirmed without a change also returns false, so the
    // caller sees true only when the construction differs.
    return vh::ui::showModal(&dialog) == vh::ui::mrOk && dialog.Changed;
}

// The decor or glazing-bar template choice of the glazing-variant strip, under its button: a
// template that applies closes it with OK. The choice walks the plug-in table itself.
bool RunDecorTemplateChoice(int32_t kind, const QList<const TDekPlugin *> & /*plugins*/,
                            const std::function<bool(const TDekPlugin &)> &apply, vh::gdi::TPoint topLeft)
{
    TSetTemplDekorFrm form(QApplication::activeWindow());
    // The callback holds form and apply by reference. That works because both outlive the modal
    // loop below, which ends before this function returns.
    form.Prepare(
        [&form, &apply](QToolButton *sender) {
            // If the button has no decor or apply refuses the template, the form stays open and
            // the user can pick another one.
            const TDekPlugin *plugin = form.GmtrFrame1->DecorOf(sender);
            if (plugin && apply(*plugin))
                form.done(vh::ui::mrOk);
        },
        kind);
    form.move(topLeft.X, topLeft.Y);
    return vh::ui::showModal(&form) == vh::ui::mrOk;
}

// "Выбор ручки" for the sash's handle, grouped by name; the choice on OK.
std::optional<THandleChoice> RunHandleSelect(int32_t handleId, int32_t profId, int32_t mode, const TFurGrpHE *group)
{
    if (!FurDM)
        return std::nullopt;
    TfmHandleSelect dialog(*FurDM, QApplication::activeWindow());
    dialog.Setup(handleId, group, profId, mode);
    if (vh::ui::showModal(&dialog) != vh::ui::mrOk)
        return std::nullopt;
    // Built from the dialog's fields while it is still alive; a cancelled choice or a missing
    // FurDM gives an empty optional instead.
    return THandleChoice{dialog.ChosenId, dialog.ChosenName, dialog.ChosenColor};
}

} // namespace

// Creates the glass adapter and installs the hooks. The hooks are global, so a second instance
// would replace those of the first, and destroying either one would clear them for both.
TProgramDialogs::TProgramDialogs() : FGlassDialog(std::make_unique<TProgramGlassDialog>())
{
    TSelVarGluxFrm::SetFixedGlazingDialog(RunFixedGlazingDialog);
    TSelVarGluxFrm::SetTemplateDialog(RunDecorTemplateChoice);
    // Captures this, so the hook must not outlive the object; the destructor clears it. The strip
    // has a grid-size type of its own, hence the field-by-field conversion: 3 columns and 2 rows
    // arrive as {3, 2}.
    TSelVarGluxFrm::SetGridPicker([this](vh::gdi::TPoint topLeft) -> std::optional<TSelVarGluxFrm::TGridSize> {
        const std::optional<TGridSize> size = PickGridSize(QPoint(topLeft.X, topLeft.Y));
        if (!size)
            return std::nullopt;
        return TSelVarGluxFrm::TGridSize{size->Cols, size->Rows};
    });
    NewHandleSelect = RunHandleSelect;
    // Only a sash that AsWoodenFrame recognises takes the colours; for another sash the call does
    // nothing.
    ApplySashWoodColors = [](TMainFrame &sash, const TWoodColors &colors) {
        if (TWFrame *wood = AsWoodenFrame(&sash))
            wood->SetWoodColors(colors);
    };
    InstallSashChoiceDialog();
    SetSetArcDialogFactory([] { return std::make_unique<TSetArcDialogForm>(); });
    // OVBase and WoodDM are globals read when a node dialog is made, not here, so the modules may
    // be created after this registration.
    SetNodeDialogFactory([] { return std::make_unique<TNodeDialogForm>(OVBase, WoodDM); });
}

TProgramDialogs::~TProgramDialogs()
{
    // Each hook set in the constructor has its counterpart here. A hook added there needs a line
    // here too, or it would go on being called after the object is gone.
    TSelVarGluxFrm::SetFixedGlazingDialog({});
    TSelVarGluxFrm::SetTemplateDialog({});
    TSelVarGluxFrm::SetGridPicker({});
    NewHandleSelect = {};
    ApplySashWoodColors = {};
    SetSashChoiceDialog({});
    SetSetArcDialogFactory({});
    SetNodeDialogFactory({});
}

// The modal result is dropped, so the caller is not told whether the wizard was confirmed or
// cancelled.
void TProgramDialogs::RunSetUnit(TBlockManager &block, double left, double top, double right, double bottom)
{
    TSetUnitFrm wizard(QApplication::activeWindow());
    wizard.Setup(block, left, top, right, bottom);
    vh::ui::showModal(&wizard);
}

// The object stays the owner of the adapter; callers borrow the pointer. Null means the shared
// glass form does not exist at the moment, so the check belongs in each call and the answer should
// not be cached.
TGlassChoiceDialog *TProgramDialogs::GlassDialog() { return SetGlassFrm ? FGlassDialog.get() : nullptr; }

std::optional<QString> TProgramDialogs::GlassComment(const QString &caption)
{
    TGlassCmnt form(QApplication::activeWindow());
    form.setWindowTitle(caption);
    form.lbTitle->setText(caption);
    if (vh::ui::showModal(&form) != vh::ui::mrOk)
        return std::nullopt;
    // An empty text confirmed with OK comes back as an empty string, which differs from the empty
    // optional of a cancelled dialog. Callers can thus tell a cleared comment from no answer.
    return form.mmComment->toPlainText();
}

std::optional<TBeadColorChoice> TProgramDialogs::ChooseBeadColor(const TBeadColorSetup &setup)
{
    if (!ColorDM || !FurDM)
        return std::nullopt;
    TSetShtpClrFrm form(*ColorDM, *FurDM, QApplication::activeWindow());
    form.Setup(setup.Color, setup.ProfSys, setup.Sides, setup.Style, setup.Thickness, setup.Mat);
    if (vh::ui::showModal(&form) != vh::ui::mrOk)
        return std::nullopt;
    // The bead is taken from FurDM's current selection and not from the form; only the colour
    // comes from the form. Nothing may move that selection between OK and this line.
    const TBeadChoice bead = FurDM->CurrentBead();
    return TBeadColorChoice{form.Color(), bead.ShtapId, bead.RezId};
}

std::unique_ptr<TGeneralSettingsDialog> TProgramDialogs::CreateGeneralSettings(QWidget *owner)
{
    const TProfFrameLinks links = TProfFrameLinks::Program();
    // The window needs all five links, so a single missing one yields null. On success the dialog
    // is created but not run, and the caller owns it.
    if (!links.Base || !links.Colors || !links.FurDM || !links.ShtpRez || !links.FurDialog)
        return nullptr;
    return CreateSetProfSettings(links, owner);
}

bool TProgramDialogs::EditExtraColors(QWidget *owner, int32_t mat, int32_t profSys, TExtraColors &colors)
{
    if (!OVBase)
        return false;
    TfmColorsDop form(*OVBase, owner);
    form.Material = mat;
    form.ProfSys = profSys;
    // The four ids go in by position and come back below as Wotl, WotlRAL, WotlZagl and Uplt. Both
    // places must keep the same order: Ids[3], for example, is the Uplt colour in each direction.
    form.Colors = {colors.Ids[0], colors.Ids[1], colors.Ids[2], colors.Ids[3]};
    if (vh::ui::showModal(&form) != vh::ui::mrOk)
        return false;
    colors.Ids = {form.Colors.Wotl, form.Colors.WotlRAL, form.Colors.WotlZagl, form.Colors.Uplt};
    colors.UpltName = form.UpltText;
    colors.WotlName = form.WotlText;
    colors.WotlZaglName = form.ZaglText;
    return true;
}

bool TProgramDialogs::EditSashHardware(QWidget *owner, const std::vector<TMainFrame *> &sashes)
{
    if (!OVBase || !FurDM)
        return false;
    TfmFurnituraSelect form(*OVBase, *FurDM, owner);
    // The leading :: selects the free function of the same name. Without it the name would resolve
    // to this member, whose parameters do not match.
    return ::EditSashHardware(form, sashes) == vh::ui::mrOk;
}

std::optional<TProfileChoice> TProgramDialogs::ChooseProfile(QWidget *owner, TImpost &bar)
{
    if (!OVBase)
        return std::nullopt;
    TForm4 form(*OVBase, owner);
    form.Setup(bar);
    if (vh::ui::showModal(&form) != vh::ui::mrOk)
        return std::nullopt;
    // The values are listed by position, so this order must follow the fields of TProfileChoice.
    return TProfileChoice{form.ProfId(), form.ProfTypeId(), form.ColorId(),
                          form.Descr(),  form.UseWidth(),   form.Width()};
}

bool TProgramDialogs::EditManualOperations(QWidget *owner, TImpost &bar)
{
    if (!OVBase)
        return false;
    TfrmSetManualOperation form(*OVBase, owner);
    // The form receives the bar itself, not a copy, and the caller only learns whether it closed
    // with OK.
    form.SetOperations(&bar);
    return vh::ui::showModal(&form) == vh::ui::mrOk;
}

std::optional<TExtensionBarChoice> TProgramDialogs::ChooseExtensionBars(QWidget *owner, TImpost &bar, bool side1)
{
    TSetDbrFrm form(owner);
    form.SetFromBar(&bar, side1);
    if (vh::ui::showModal(&form) != vh::ui::mrOk)
        return std::nullopt;
    using TMode = TExtensionBarChoice::TMode;
    TExtensionBarChoice choice;
    // The first checked button wins, and the last mode is the fallback when neither is checked.
    // With E_IsDbr off and E_IsDbrProsvet on, for example, the mode is InsideLight.
    choice.Mode = form.E_IsDbr->isChecked()          ? TMode::Pieces
                  : form.E_IsDbrProsvet->isChecked() ? TMode::InsideLight
                                                     : TMode::FromFrameSize;
    choice.Count = form.E_NumDbr->value();
    choice.HeightSet = form.IsHeightSet();
    // Only the height that belongs to the mode is read and the other becomes 0: Pieces fills
    // Height, the two remaining modes fill TotalHeight. The field of the unused mode is never
    // parsed, so its content cannot fail the choice. An invalid_argument from the field in use is
    // answered like a cancelled dialog.
    try {
        choice.Height = choice.Mode == TMode::Pieces ? form.GetHeight() : 0;
        choice.TotalHeight = choice.Mode == TMode::Pieces ? 0 : form.GetTotalHeight();
    } catch (const std::invalid_argument &) {
        return std::nullopt;
    }
    return choice;
}

std::unique_ptr<TWorkElemsDialog> TProgramDialogs::CreateWorkElems(QWidget *owner)
{
    // Only builds the dialog; the caller owns it and decides when to run it.
    return std::make_unique<TfrmWorkElems>(owner);
}

std::optional<TNetChoice> TProgramDialogs::ChooseMosquitoNet(QWidget *owner)
{
    if (!FurDM)
        return std::nullopt;
    TSetMNetFrm form(*FurDM, owner);
    if (vh::ui::showModal(&form) != vh::ui::mrOk)
        return std::nullopt;
    // The colour is read only with the RAL box checked; otherwise the choice carries an empty
    // string.
    return TNetChoice{form.NetId(), form.RalChecked(), form.RalChecked() ? form.RalColor() : QString()};
}

std::optional<TVentValveChoice> TProgramDialogs::ChooseVentValve(QWidget *owner, const TVentValveSetup &setup)
{
    if (!OVBase || !FurDM || !UserDM)
        return std::nullopt;
    TVKDlgForm form(*OVBase, *FurDM, UserDM->Tr1, owner, setup.Horizontal, setup.BarProfId, setup.AvailableLength,
                    setup.OnSash);
    // Caps the offset the form starts with: 350 becomes 200, while 120 stays. This must come
    // before the stored offset is loaded below, or an existing valve placed at 450 would be cut to
    // 200 as well.
    if (form.LeftSE->value() > 200)
        form.LeftSE->setValue(200);
    form.ProfileId = setup.ProfileId;
    // A ProfileId of -1 means there is no valve to edit, so the form keeps its own alignment and
    // the capped offset. Any other id brings back the alignment and offset of the setup.
    if (setup.ProfileId != -1) {
        form.SetAlign(setup.Align);
        form.LeftSE->setValue(setup.Offset);
    }
    if (vh::ui::showModal(&form) != vh::ui::mrOk)
        return std::nullopt;
    // Read from the live form after OK. The designated names must stay in the declaration order of
    // TVentValveChoice, as C++ requires.
    return TVentValveChoice{.ProfileId = form.ProfileId,
                            .Length = form.GetValveLength(),
                            .Width = form.GetValveWidth(),
                            .CostProd = form.GetCostProd(),
                            .CostZkup = form.GetCostZkup(),
                            .ColorText = form.ColorCBX->currentText(),
                            .ProfileText = form.ProfileCBX->currentText(),
                            .Align = form.Align(),
                            .Offset = form.LeftSE->value()};
}

std::optional<QString> TProgramDialogs::ChooseFile(const QString &filter)
{
    QFileDialog dialog(QApplication::activeWindow());
    dialog.setNameFilters(FileDialogFilters(filter));
    dialog.setObjectName(QStringLiteral("OpenDialog1"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    // Keeps Qt's own widget dialog, so the object name set above belongs to the window that is
    // really shown.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // The selection is tested as well as the result, because first() on an empty list is not
    // allowed.
    if (vh::ui::showModal(&dialog) != vh::ui::mrOk || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().first();
}

std::optional<TPictureChoice> TProgramDialogs::AddDrawing(const QString &path, const QString &name)
{
    TfmShowPict form(path, QApplication::activeWindow());
    form.OfferName(name);
    // OK with no picture data counts as cancelled, so a returned choice always has data in it.
    if (vh::ui::showModal(&form) != vh::ui::mrOk || form.ResultData.isEmpty())
        return std::nullopt;
    return TPictureChoice{form.ResultName, form.ResultData};
}

bool TProgramDialogs::EditUnprojImpost(TUnprojImpostDescr &descr, int32_t profSys, int32_t colorId)
{
    if (!OVBase || !FurDM || !WoodDM)
        return false;
    TfmUnprojImp form(QApplication::activeWindow(), descr, colorId, profSys, {*OVBase, *WoodDM, *FurDM});
    if (vh::ui::showModal(&form) != vh::ui::mrOk)
        return false;
    // The caller's description is replaced as a whole and only after OK; until then the edits live
    // in the form.
    descr = form.GetDescr();
    return true;
}

bool TProgramDialogs::EditUnprojGlass(TUnprojGlassDescr &descr, bool isNew)
{
    if (!OVBase || !FurDM)
        return false;
    TfmUnprojGlass form(TGlassFrmLinks::Program(), QApplication::activeWindow());
    // A new glass unit starts from the form's own defaults, and the content of descr is ignored on
    // the way in. It is still overwritten on OK, for new and existing units alike.
    if (!isNew)
        form.SetDescr(descr);
    if (vh::ui::showModal(&form) != vh::ui::mrOk)
        return false;
    descr = form.GetDescr();
    return true;
}

void TProgramDialogs::EditSketch(int32_t profSys, int32_t colorId)
{
    TfmDrawing form(QApplication::activeWindow());
    form.SetDesignParams(profSys, colorId);
    form.SetReferenceData(OVBase);
    // No result is reported: the caller cannot tell from this call how the sketch window was
    // closed.
    vh::ui::showModal(&form);
}

void TProgramDialogs::ShowImage(const QImage &image)
{
    TTstImgFrm form;
    form.SetImage(image);
    // The global points at a local form, so it is valid only during the modal loop. It is reset
    // right after, before the form is destroyed, to leave no dangling pointer.
    TstImgFrm = &form;
    vh::ui::showModal(&form);
    TstImgFrm = nullptr;
}

void TProgramDialogs::ShowReminders(int32_t linkType, int32_t id)
{
    // Without the reminder window the request is dropped silently.
    if (MesMngr)
        MesMngr->ShowFor(linkType, id);
}
