// Creating positions and block windows through the new-window dialog.
#include "designer/core/MaterialLetters.h"
#include "designer/hardware/WoodDM.h"
#include "designer/model/NewWindowParams.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/ui/ListFrm.h"
#include "designer/ui/MainForm.h"
#include "designer/ui/NewWindowDialog.h"
#include "designer/ui/design/DesignParams.h"
#include "designer/ui/design/Form2.h"
#include "designer/ui/design/SpeedPos.h"
#include "designer/ui/design/block/BlockManager.h"
#include "designer/util/MessageUtils.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiHandler.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <utility>

namespace {

const QString NotUsableText = QStringLiteral("Вы не можете использовать данный шаблон!");

// What a new window takes of the dialog's choice.
TNewWindowChoice ChoiceOf(const TForm3 &dialog)
{
    // Covers what the window itself keeps. Wood colours are not part of it; they reach the
    // constructions through FrameParamsOf.
    TNewWindowChoice c;
    c.AllKras = dialog.GetKrasColors();
    c.PrmKras = dialog.GetPaintFlags();
    c.WnkColor = dialog.GetOverlayColors();
    c.IdProfSys = dialog.GetProfSys();
    c.IdClr = dialog.GetColor();
    c.IdShtpStyle = dialog.GetShtpStyle();
    c.IdFurSys = dialog.GetFurSys();
    c.DescrProfSys = dialog.GetProfSysDescr();
    c.DecsrClr = dialog.GetColorDescr();
    c.DescrShtpStyle = dialog.GetShtpStyleDescr();
    c.DescrFurSys = dialog.GetFurSysDescr();
    c.IdClr2 = dialog.GetColor2();
    c.Sides = dialog.GetSides();
    c.IdClrDop = dialog.GetColDop();
    c.Mat = dialog.GetMaterial();
    c.GlassDescr = dialog.GetGlassDescr();
    return c;
}

TNewWindowParams FrameParamsOf(const TForm3 &dialog)
{
    // Covers what is applied to each construction, so one result serves all the constructions of a
    // window.
    TNewWindowParams p;
    p.Color2 = dialog.GetColor2();
    p.ColDop = dialog.GetColDop();
    p.Sides = dialog.GetSides();
    p.KrasColors = dialog.GetKrasColors();
    p.PaintFlags = dialog.GetPaintFlags();
    p.WoodColors = dialog.GetWoodColors();
    return p;
}

} // namespace

void TForm1::ShowItemCount(TForm2 &window, int32_t count)
{
    // The window's count handler leaves the count alone while positions are built.
    const bool building = std::exchange(State.BuildingPositions, true);
    window.CSpinEdit1->setValue(count);
    // The earlier value is put back instead of false, so a call made while an outer step is
    // already building positions does not end that state too early.
    State.BuildingPositions = building;
}

void TForm1::ConnectNewPositionCommands()
{
    // The menu item and the tool button share one handler, so both entries run the same checks.
    for (const char *name : {"N9", "ToolButton1"})
        Command(QLatin1String(name))->handle(this, &TForm1::N9Click);
    for (const char *name : {"N46", "ToolButton16"})
        Command(QLatin1String(name))->handle(this, &TForm1::N46Click);
}

// Gives the dialog access to the form through callbacks. They capture this form, so the host must
// not be used after the form is gone; the dialogs here are locals of the form's methods.
TForm3::THost TForm1::NewWindowHost()
{
    TForm3::THost host;
    // The second argument is false here, while a click on the status bar passes true.
    host.SetMarkupOnItems = [this](bool on) { SetMarkupOnItems(on, false); };
    host.PositionCaptions = [this] {
        QStringList captions;
        // Only the buttons of Panel1 are listed. Block windows have their buttons on PnlBlkPosBtn,
        // so their captions are not included.
        for (const TSpeedPos *button : Panel1->findChildren<TSpeedPos *>(Qt::FindDirectChildrenOnly))
            captions << button->text();
        return captions;
    };
    host.PositionCount = [this] { return ListFrm ? ListFrm->Count() : 0; };
    return host;
}

// Copies the accepted choice into State.WindowDefaults and returns four companion colours for the
// window. It must run before NewWindowParams, which reads several of these defaults back.
std::array<int32_t, 4> TForm1::TakeDefaultsFromDialog(const TForm3 &dialog)
{
    TWindowDefaults &d = State.WindowDefaults;
    d.Glass = dialog.GetGlassDescr();
    d.IdClr = dialog.GetColor();
    d.IdClrDop = dialog.GetColDop();
    d.IdShtpStyle = dialog.GetShtpStyle();
    d.IdFurSys = dialog.GetFurSys();
    d.IdSubFur = dialog.GetSubFur();
    d.IdProfSys = dialog.GetProfSys();
    d.Sides = dialog.GetSides();
    d.Letter = MaterialLetterCode(dialog.GetMaterial());
    d.AllKras = dialog.GetKrasColors();
    d.PrmKras = dialog.GetPaintFlags();
    d.WoodColors = dialog.GetWoodColors();
    d.WnkColor = dialog.GetOverlayColors();
    // Starts as four zeros, which is also what a wooden choice returns when WoodDM is missing.
    std::array<int32_t, 4> companions{};
    if (dialog.IsWood()) {
        if (WoodDM)
            WoodDM->GetColorCompanions(d.WoodColors.Inside.ColorId, d.WoodColors.Outside.ColorId, companions[0],
                                       companions[1], companions[2], companions[3]);
    } else {
        // Other materials fill only the last companion: a seal colour of 17 returns 0, 0, 0, 17. A
        // wooden choice leaves the stored seal settings as they were.
        d.SealColor = dialog.GetSealColor();
        d.DefaultSeal = dialog.GetDefaultSeal() ? 1 : 0;
        companions[3] = d.SealColor;
    }
    State.DefaultParamsSet = true;
    d.Material = dialog.GetMaterial();
    return companions;
}

// Combines two sources: some values come straight from the dialog, others from
// State.WindowDefaults. The template file, IdShtp, IdShtpRes and the unprojected flag are not
// written by TakeDefaultsFromDialog, so they carry over whatever the defaults already held.
TDesignParams TForm1::NewWindowParams(const TForm3 &dialog, bool block, int32_t blockNumber) const
{
    const TWindowDefaults &d = State.WindowDefaults;
    TDesignParams p;
    p.BlockPosition = block ? 1 : 0;
    p.BlockNumber = blockNumber;
    p.Unprojected = d.Unprojected ? 1 : 0;
    p.Mat = dialog.GetMaterial();
    p.ParamsFlag = 1;
    p.Sides = dialog.GetSides();
    p.IdClrDop = dialog.GetColDop();
    p.IdClr2 = dialog.GetColor2();
    p.DescrProfSys = dialog.GetProfSysDescr();
    p.DecsrClr = dialog.GetColorDescr();
    p.DescrShtpStyle = dialog.GetShtpStyleDescr();
    p.DescrFurSys = dialog.GetFurSysDescr();
    p.GlassDescr = dialog.GetGlassDescr();
    p.TemplateFile = d.TemplateFile;
    p.IdSubFur = d.IdSubFur;
    p.IdFurSys = d.IdFurSys;
    p.IdShtpRes = d.IdShtpRes;
    p.IdShtpStyle = d.IdShtpStyle;
    p.IdShtp = d.IdShtp;
    // The window starts without an order number; the creating methods assign State.OrderId to it
    // later.
    p.OrderId = 0;
    p.IdClr = d.IdClr;
    p.IdProfSys = d.IdProfSys;
    return p;
}

// The limit applies only to an open order. With 5 planned windows and 4 designed another is
// allowed; with 5 designed the user gets the message and the result is false. An offer, or no
// document at all, has no limit here.
bool TForm1::OrderTakesAnotherWindow()
{
    if (State.NoDocument || State.OfferOpen || State.PlannedWindows > State.DesignedWindows)
        return true;
    ShowMsg(QStringLiteral("Все окна заказа спроектированы (%1 из %2).\nКоличество окон заказа меняется в "
                           "\"Инфо/деньги\".")
                .arg(State.DesignedWindows)
                .arg(State.PlannedWindows),
            vh::ui::MbOk | vh::ui::MbIconWarning, true);
    return false;
}

void TForm1::N9Click()
{
    if (!OrderTakesAnotherWindow())
        return;
    if (TForm2 *active = TForm2::GetActiveDesignWindow(false)) {
        const TMainFrame *frame = active->GetCurrentFrame();
        // Both directions must be known; one missing size is enough to refuse. The check is passed
        // when there is no active window or it has no current construction.
        if (frame && !(frame->HorzSizesKnown && frame->VertSizesKnown)) {
            ShowMsg(QStringLiteral("Размеры предыдущего окна не установлены! Сначала установите размеры "
                                   "предыдущего окна!"),
                    vh::ui::MbOk | vh::ui::MbIconWarning);
            return;
        }
    }
    // Without an order or offer the first position starts a new offer.
    if (State.NoDocument)
        CreateOffer(-1);
    else
        CreatePosition(nullptr, true);
    // These updates also run when the dialog was cancelled, as the result of the creation is not
    // used.
    StartGlassMenuUpdate();
    ShowRemnantsInfo();
    ShowPositionCounts();
}

// The cast gives null for a null pointer and for a window that is not a TForm2, and null means
// that a new position is created.
bool TForm1::CreatePosition(TDesignWindow *window) { return CreatePosition(dynamic_cast<TForm2 *>(window), true); }

// Handles two cases with one dialog: a null window creates a position, while a given window gets
// new parameters. Returns true only when the whole run succeeds.
bool TForm1::CreatePosition(TForm2 *window, bool askCount)
{
    TForm3 dialog(State, NewWindowHost(), State.WindowDefaults.FreshOrder, askCount, TProfFrameLinks::Program(),
                  TGlassFrmLinks::Program(), this);
    dialog.SetTemplateMode(true);
    // Taken before the defaults are overwritten with those of the given window, so that a
    // cancelled dialog can put the earlier ones back.
    const TOldWinsParams snapshot = SaveDefaults();
    if (window) {
        TakeDefaultsFromWindow(*window);
        dialog.bUnpr->hide();
    }
    dialog.Prepare();
    CloseProgress();
    if (vh::ui::showModal(&dialog) != vh::ui::mrOk) {
        if (window)
            RestoreDefaults(snapshot);
        return false;
    }
    // Cleared only after an accepted dialog, so a cancelled first attempt still counts as a fresh
    // order next time.
    State.WindowDefaults.FreshOrder = false;
    const std::array<int32_t, 4> companions = TakeDefaultsFromDialog(dialog);

    // Owns a new window until the window list takes it over. Each early return before that point
    // destroys the half-built window, while target is a plain pointer for the steps common to both
    // cases.
    std::unique_ptr<TForm2> created;
    TForm2 *target = window;
    if (!window) {
        created = std::make_unique<TForm2>(this, NewWindowParams(dialog, false, 0));
        created->hide();
        // A new window without constructions is dropped, unless it is an unprojected one, for
        // which that is a valid state.
        if (created->BlockManager->Frames().isEmpty() && !created->Unprojected)
            return false;
        target = created.get();
    }
    const TNewWindowChoice choice = ChoiceOf(dialog);
    // The window takes its parameters before any first construction is made below.
    target->TakeParamsFromDialog(&choice, companions);
    if (window) {
        window->TemplateFile = State.WindowDefaults.TemplateFile;
        // A window that lost nothing yet makes its first construction; one whose template is
        // refused keeps what it had.
        if (window->BlockManager->Frames().isEmpty() && !window->Unprojected) {
            // Runs after the template file has been set on the window. If there is still no
            // construction afterwards, the defaults return to the snapshot.
            window->CreateFirstFrame();
            if (window->BlockManager->Frames().isEmpty()) {
                RestoreDefaults(snapshot);
                return false;
            }
        }
    }
    const TNewWindowParams frameParams = FrameParamsOf(dialog);
    const int32_t paintIds[4] = {companions[0], companions[1], companions[2], companions[3]};
    for (TMainFrame *frame : target->BlockManager->Frames()) {
        // The template is refused as soon as one construction lacks WindowFlag. A new window is
        // then destroyed on return, since it is not in the window list yet.
        if (!frame->WindowFlag) {
            ShowMsg(NotUsableText, vh::ui::MbOk);
            if (window)
                RestoreDefaults(snapshot);
            return false;
        }
        frame->ApplyWindowParams(&frameParams, paintIds);
        frame->RefreshNonStandard(*target);
    }
    target->SetModified(true);
    // Prices are updated once, after the parameters have been applied to all constructions.
    target->BlockManager->UpdatePrices();
    if (!window) {
        const int32_t number = State.NewPositionNumber;
        // Numbers never lower the maximum: with 7 as the highest so far, number 8 raises it to 8
        // and number 5 leaves it at 7.
        State.HighestPosition = std::max(State.HighestPosition, number);
        target->Edit2->clear();
        target->setWindowTitle(QStringLiteral("позиция № ") + QString::number(number));
        target->OrderId = State.OrderId;
        target->PosNumber = number;
        target->CSpinEdit1->setMinimum(1);
        // The sub-profile box sits on the dialog's PVC page: wooden materials do not take it.
        if (target->Mat == 1)
            target->UsePodstav->setChecked(dialog.UsePodstav->isChecked());
        // The count is at least one, so a NewItemCount of 0 still gives a position with one item.
        auto *button = new TSpeedPos(Panel1, 0, false, number, std::max(1, State.NewItemCount), State.OrderId, target);
        const int32_t count = button->ItemCount();
        // The count goes into the slot of its material: three items of material 1 are checked as
        // 3, 0, 0, and three items of material 2 or 3 as 0, 3, 0.
        if (!CheckOrderedCounts(target->Mat == 1 ? count : 0, target->Mat == 2 || target->Mat == 3 ? count : 0, 0)) {
            // The button has not been handed to the window yet, so it is deleted here; otherwise
            // it would stay on the bar after the window is gone.
            delete button;
            return false;
        }
        FitPositionCount(button);
        // The count is read from the button again after FitPositionCount, not from the variable
        // above, so the field matches what the button holds.
        ShowItemCount(*target, button->ItemCount());
        target->PositionButton.reset(button);
        button->SetPressed(true);
        for (QLabel *label : {target->Label7, target->Label8, target->Label9})
            label->hide();
        // From here on the window is no longer owned by this method. The release comes after the
        // last check that can refuse the position.
        ListFrm->Add(created.release());
        ListFrm->MakeMdiChild(target);
        raise();
    }
    // The sub-profiles made with the constructions count the position's items, not the one the
    // window started with.
    if (target->PositionButton)
        for (TMainFrame *frame : target->BlockManager->Frames())
            frame->UpdateSubProfileItem(target->PositionButton->ItemCount());
    State.Saved = false;
    return true;
}

void TForm1::N46Click() { CreateBlockWindow(); }

// Creates a window for a block layout. It begins without constructions, unlike a position made by
// CreatePosition, and gets its button on the separate block bar.
void TForm1::CreateBlockWindow()
{
    if (State.NoDocument) {
        // The flag is set only around the call that opens a document. If there is still no
        // document afterwards, no block is created.
        State.OpeningForBlock = true;
        N10Click();
        State.OpeningForBlock = false;
        if (State.NoDocument)
            return;
    }
    TForm3 dialog(State, NewWindowHost(), State.WindowDefaults.FreshOrder, true, TProfFrameLinks::Program(),
                  TGlassFrmLinks::Program(), this);
    dialog.SetTemplateMode(false);
    if (PnlBlkPosBtn)
        PnlBlkPosBtn->show();
    dialog.Prepare();
    if (vh::ui::showModal(&dialog) != vh::ui::mrOk)
        return;
    const std::array<int32_t, 4> companions = TakeDefaultsFromDialog(dialog);
    State.RememberedGlass = dialog.GetGlassDescr();
    const int32_t highest = GetHighestBlockNumber();
    // A highest number of -1 stands for no blocks and gives 1; a highest number of 4 gives 5.
    const int32_t blockNumber = highest == -1 ? 1 : highest + 1;
    auto *window = new TForm2(this, NewWindowParams(dialog, true, blockNumber));
    window->hide();
    // The list is fetched again on each turn because destroying a construction changes it; an
    // iterator kept from before could become invalid.
    while (!window->BlockManager->Frames().isEmpty())
        window->BlockManager->DestroyFrame(window->BlockManager->Frames().front());
    const TNewWindowChoice choice = ChoiceOf(dialog);
    window->TakeParamsFromDialog(&choice, companions);
    window->SetEditMode(TEditMode::BlockLayout);
    const int32_t number = State.NewPositionNumber;
    State.HighestPosition = std::max(State.HighestPosition, number);
    window->Edit2->clear();
    window->SetModified(true);
    window->setWindowTitle(QStringLiteral("позиция № ") + QString::number(number));
    window->OrderId = State.OrderId;
    window->PosNumber = number;
    window->CSpinEdit1->setMinimum(1);
    if (window->Mat == 1)
        window->UsePodstav->setChecked(dialog.UsePodstav->isChecked());
    // Raised before the button is made, so the button's number and its caption agree: a counter of
    // 2 becomes 3 and the caption ends in 3.
    ++State.BlockCounter;
    auto *button = new TSpeedPos(PnlBlkPosBtn, 0, false, State.BlockCounter, State.NewItemCount, State.OrderId, window);
    // A count that does not fit only brings a warning, and the block is still created.
    if (!FitPositionCount(button))
        ShowMsg(QStringLiteral("Выбранное количество окон в сумме с уже спроектированными,\nпревышает общее "
                               "количество окон по заказу."),
                vh::ui::MbOk | vh::ui::MbIconWarning);
    button->setText(QStringLiteral("Б") + QString::number(State.BlockCounter));
    // The block ends up with one item whatever NewItemCount was; that number is used only for the
    // fitting above. The field in the window is set to the same value.
    button->SetItemCount(1);
    ShowItemCount(*window, 1);
    // Hands the button to the window, which the later steps and the window list rely on as a pair.
    window->PositionButton.reset(button);
    button->SetPressed(true);
    State.Saved = false;
    for (QLabel *label : {window->Label7, window->Label8, window->Label9})
        label->hide();
    window->AllKras = dialog.GetKrasColors();
    window->PrmKras = dialog.GetPaintFlags();
    // The window is added to the list before it is made a child window, the same order as in
    // CreatePosition.
    ListFrm->Add(window);
    ListFrm->MakeMdiChild(window);
    CollapsePricePanel();
    raise();
}
