// Closing the open order: the question about unsaved positions, the window count against the plan,
// the offer of readiness for production, the main window put back to its state without an order,
// and the close held while an order opens.
#include "designer/ui/MainForm.h"

#include "designer/core/SystemParams.h"
#include "designer/data/DealerBalanceRule.h"
#include "designer/data/OVBase.h"
#include "designer/data/OrderStates.h"
#include "designer/data/UserDM.h"
#include "designer/model/muntin/Shpros.h"
#include "designer/orders/days/DCL_DM.h"
#include "designer/orders/forms/MntgFrm.h"
#include "designer/orders/forms/NewOrder2Full.h"
#include "designer/orders/forms/SelDopsFrm.h"
#include "designer/ui/ListFrm.h"
#include "designer/ui/PropFrm.h"
#include "designer/ui/design/Form2.h"
#include "designer/ui/design/SpeedPos.h"
#include "designer/util/MessageUtils.h"
#include "platform/db/Statement.h"
#include "platform/text/DateDouble.h"
#include "platform/ui/Application.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiHandler.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QMetaObject>
#include <utility>

namespace {

// SetReadiness asks UserDM for this right, but only while the ONLY_PAYD parameter is not "1".
constexpr int32_t RightSetReadiness = 20;

// Ends with a line break because it is shown in two ways: alone when the stage parameters fail,
// and between the dealer's text and the line about the status that was set.
const QString ReadinessNotSetText = QStringLiteral("Готовность к производству не установлена.\n");

// The label of a changed position in the question: "Б" and the button's number for a block window.
QString UnsavedPositionLabel(const TForm2 &window)
{
    // A block window is listed by GetPositionNumber() instead of PosNumber, so block 2 reads "Б2"
    // and cannot be mistaken for position 2.
    if (window.BlockPosition)
        return QStringLiteral("Б") + QString::number(window.GetPositionNumber());
    return QString::number(window.PosNumber);
}

// An order without a row in WINORDER_LIST counts as not seen, the same as one whose ISSEE is
// anything but 1.
bool OrderWasSeen(TOVBase &base, int32_t winOrderId)
{
    vh::db::Statement query(base.Tr1, QStringLiteral("select ISSEE from WINORDER_LIST where ID = :ID"));
    query.setParam(QStringLiteral("ID"), winOrderId);
    query.execute();
    return query.fetch() && query.value(QStringLiteral("ISSEE")).asInt() == 1;
}

} // namespace

// True means the order is closed and State reset; false means it stays open and the caller must
// give up its close. Everything that can refuse comes first: the window count, the question, the
// save. Only then are windows unlinked and State cleared, so a refusal leaves the order's data in
// place.
bool TForm1::CheckUnsavedChanges(TDesignWindow *window)
{
    // The windows of an order being opened are still worked on by the opening: it stays open.
    if (FOpeningsHoldingClose > 0)
        return false;
    ResetMsgLog(true);
    // With neither a numbered order nor an offer there is nothing to ask or save, so only the
    // state is reset.
    if (State.OrderId < 0 && !State.OfferOpen) {
        ResetOrderState();
        SetDocumentPrinting(false);
        return true;
    }
    // The order form shows the closed order's head: it goes with it.
    delete findChild<TFNewOrder2Full *>();
    QStringList labels;
    QList<TForm2 *> windows;
    // First and Next share a position kept by the list, so the windows are gathered before any
    // work on them could start another pass.
    for (TForm2 *w = ListFrm->First(); w; w = ListFrm->Next())
        windows << w;
    for (TForm2 *w : std::as_const(windows)) {
        // Muntin editing ends before the question is asked, so the window is back in Main mode
        // even if the user then cancels.
        if (w->EditMode == TEditMode::MuntinEditing) {
            if (w->EditedShpros)
                w->EditedShpros->Reset();
            w->SetEditMode(TEditMode::Main);
        }
        // A changed position with items in production is not named. If it is the only changed one,
        // the labels stay empty and the question depends on the order's own change flags.
        const int32_t inProduction = w->PositionButton ? w->PositionButton->InProductionCount() : 0;
        if (w->Modified && inProduction == 0)
            labels << UnsavedPositionLabel(*w);
    }
    QString question;
    if (!labels.isEmpty()) {
        // One label gives "Позиция заказа № 5 не сохранена"; two give "Позиции заказа № 5,Б2 не
        // сохранены".
        const bool one = labels.size() == 1;
        question = QStringLiteral("Позици") + (one ? QStringLiteral("я") : QStringLiteral("и")) +
                   QStringLiteral(" заказа № ") + labels.join(QLatin1Char(',')) + QStringLiteral(" не сохранен") +
                   (one ? QStringLiteral("а") : QStringLiteral("ы")) + QStringLiteral("!!! Сохранить изменения?");
    } else if (!State.DeletedPositions.isEmpty() || State.OrderDataChanged || State.ItemsChanged ||
               State.MontageChanged || State.PercentsChanged) {
        question = QStringLiteral("Содержание заказа было изменено! Сохранить изменения?");
    }
    // The first window's Resave decides for the whole order: when set, both the window count and
    // the readiness offer are skipped. An order without windows gives null here, which skips the
    // count but still reaches SetReadiness.
    TForm2 *first = windows.value(0);
    if (first && !first->Resave && !ConfirmWindowCount())
        return false;
    if (!question.isEmpty()) {
        const int answer = vh::ui::messageBox(question, QStringLiteral("Предупреждение о не сохраненных изменениях"),
                                              vh::ui::MbYesNoCancel | vh::ui::MbIconWarning);
        if (answer == vh::ui::IdCancel)
            return false;
        // A save that fails or is not permitted keeps the order open; answering No goes on and
        // gives up the changes.
        if (answer == vh::ui::IdYes && !(State.OfferOpen ? SaveOffer(false) : SaveOpenOrder()))
            return false;
    }
    SetNoDocumentState(true);
    // Has to run before ResetOrderState, which sets OrderId to -1, and before CloseAll, because it
    // reads both the order and its windows.
    if (!first || !first->Resave)
        SetReadiness();
    for (TForm2 *w : std::as_const(windows))
        w->UnlinkProducts();
    ResetOrderState();
    if (!State.Exiting)
        ListFrm->CloseAll(dynamic_cast<TForm2 *>(window));
    ShowControlButtons();
    SetDocumentPrinting(false);
    Action(QStringLiteral("btClose"))->setVisible(false);
    return true;
}

// The caller must keep the returned guard for as long as the opening lasts. Openings may nest:
// with two running, the end of the inner one lowers the counter to 1 and does nothing, and the end
// of the outer one carries out the close that was put off.
QScopeGuard<std::function<void()>> TForm1::HoldClosingWhileOpening()
{
    ++FOpeningsHoldingClose;
    return qScopeGuard(std::function<void()>([this] {
        if (--FOpeningsHoldingClose > 0)
            return;
        // Taking the request and clearing it in one step makes sure it is carried out once.
        const TDeferredClose asked = std::exchange(FDeferredClose, TDeferredClose::None);
        if (asked == TDeferredClose::None)
            return;
        // From the event loop, once the opening's caller is done with the windows.
        QMetaObject::invokeMethod(
            this,
            [this, asked] {
                // An exit is repeated through N20Click and not close(), because
                // DeferCloseWhileOpening took back the flags that marked it as an exit.
                if (asked == TDeferredClose::Exit)
                    N20Click();
                else
                    close();
            },
            Qt::QueuedConnection);
    }));
}

// True tells the caller to drop the close for now. Exit outranks Close: a later exit replaces a
// waiting close, but a later close leaves a waiting exit as it is.
bool TForm1::DeferCloseWhileOpening()
{
    if (FOpeningsHoldingClose == 0)
        return false;
    // "Выход" set its flags for a close that now waits; it is asked again as it was.
    if (FClosing)
        FDeferredClose = TDeferredClose::Exit;
    else if (FDeferredClose == TDeferredClose::None)
        FDeferredClose = TDeferredClose::Close;
    // If FClosing stayed set, the next plain close during the opening would be recorded as an
    // exit.
    FClosing = false;
    State.Exiting = false;
    return true;
}

// Without UserDM the right counts as missing, so nothing is saved and CheckUnsavedChanges keeps
// the order open.
bool TForm1::SaveOpenOrder() { return UserDM && UserDM->CheckRight(RightSaveOrder, 1) && SaveOrder(); }

// True lets the closing go on. The item counts of the position buttons are summed, so buttons of 2
// and 3 meet a plan of 5 without a question. An offer without an order number has no plan to
// compare with and passes.
bool TForm1::ConfirmWindowCount()
{
    if (State.OrderId < 0)
        return true;
    int32_t designed = 0;
    for (const TSpeedPos *button : Panel1->findChildren<TSpeedPos *>())
        designed += button->ItemCount();
    if (designed == State.PlannedWindows)
        return true;
    return vh::ui::messageBox(QStringLiteral("Количество спроектированных окон меньше требуемого по заказу! Вы "
                                             "действительно хотите выйти из заказа?"),
                              QStringLiteral("Предупреждение!"),
                              vh::ui::MbYesNo | vh::ui::MbIconWarning) != vh::ui::IdNo;
}

void TForm1::HideOrderForm()
{
    if (auto *orderForm = findChild<TFNewOrder2Full *>())
        orderForm->hide();
}

// Whatever still needs the order must run before this. OrderId becomes -1 because the checks for
// an open order test for a value below zero.
void TForm1::ResetOrderState()
{
    EnsurePricePeriods();
    State.UseAllPricePeriods = false;
    State.WorkshopId = 0;
    const QString caption = QStringLiteral("Нет открытых заказов");
    setWindowTitle(caption);
    vh::ui::setApplicationTitle(caption);

    State.OrderId = -1;
    State.StageId = 0;
    State.WinOrderId = 0;
    State.WinOrderDealerId = 0;
    State.DealerId = -1;
    State.OfferId = -1;
    State.OfferMontageDamaged = false;
    SetOfferOpen(false);
    State.OrderNumber.clear();
    State.PlannedWindows = 0;
    State.DesignedWindows = 0;
    State.Ready = false;

    if (PropFrm) {
        int32_t system = 0, profile = 0;
        PropFrm->GetDefaultMuntin(system, profile);
        RememberMuntin(system, profile);
    }

    State.Saved = true;
    // CheckUnsavedChanges reads these four flags; one left set would bring up its question for
    // changes of an order already closed.
    State.OrderDataChanged = false;
    State.MontageChanged = false;
    State.ItemsChanged = false;
    State.PercentsChanged = false;
    FStatusNote.clear();
    SetStatusPanel(0, QString());
    State.DealerNumberEdited = false;
    ClearPriceBlock();
    FreeExtraRows();
    // The calculation date that offer streams keep: the day of the last reset.
    State.CalcDate = vh::text::dateToDouble(QDate::currentDate());
    State.CustomerDate = QDateTime::currentDateTime();
    State.LaminationRemainder = 0;
    if (SelDopsWindow) {
        SelDopsWindow->ClearItems();
        SelDopsWindow->ClearDeletedItems();
    }

    State.CustomerName.clear();
    State.CustomerPhone.clear();
    State.CustomerAddress.clear();
    State.OwnCar = false;
    State.RegionId = 0;
    State.Charge = 0;
    State.Floor = 0;
    State.Discharge = 0;
    State.White = false;
    State.DealerOrderNumber.clear();
    OrderHead = TEditedOrderHead{};

    State.Markup = State.MIN_CHRG;
    State.Discount = 0;
    Command(QStringLiteral("ButtSkidka"))->setWanted(true);
    ShowDiscount();

    if (MntgFrm)
        MntgFrm->ClearMontage();
    CollapsePricePanel();
    ClearRemovedPositions();

    if (DCL_DM)
        DCL_DM->ClearStageParams();
    if (PlugIn)
        PlugIn->OpenStageData(0);

    // Panels 3, 5 and 7 get bare captions and 4, 6 and 8 a bare "S:", so no figures of the closed
    // order remain.
    for (const int panel : {3, 5, 7})
        SetStatusPanel(panel, panel == 3   ? QStringLiteral("Цена заказа:")
                              : panel == 5 ? QStringLiteral("Цена позиции:")
                                           : QStringLiteral("Цена изделия:"));
    for (const int panel : {4, 6, 8})
        SetStatusPanel(panel, QStringLiteral("S:"));

    PnlBlkPosBtn->hide();
    State.OrderLog.clear();
    State.OfferFiles.clear();
    SetNoDocumentState(true);
}

// Under CHK_SEE the order must have been seen, and each window marked Unprojected needs its
// confirmation ticked. An order without windows passes the second test.
bool TForm1::CanSetReadiness()
{
    if (CHK_SEE && OVBase && !OrderWasSeen(*OVBase, State.WinOrderId))
        return false;
    for (TForm2 *window = ListFrm->FirstByNumber(); window; window = ListFrm->NextByNumber())
        if (window->Unprojected && !window->chConfirm->isChecked())
            return false;
    return true;
}

// Returns nothing, so a refusal at any step leaves the readiness unset but does not stop the
// closing.
void TForm1::SetReadiness()
{
    if (State.OrderId < 0 || State.Ready || !CHK_READY || !OVBase || !CanSetReadiness())
        return;
    if (DCL_DM && !DCL_DM->CheckParams(true)) {
        ShowMsg(ReadinessNotSetText, vh::ui::MbOk | vh::ui::MbIconWarning);
        return;
    }
    // Pending events, repaints among them, are handled before the question appears, so other
    // handlers may run at this point.
    QApplication::processEvents();
    if (ShowMsg(QStringLiteral("Установить готовность к производству?"), vh::ui::MbYesNo | vh::ui::MbIconQuestion) !=
        vh::ui::IdYes)
        return;
    // With ONLY_PAYD at "1" the user's right is not asked for; otherwise a missing right, or no
    // UserDM, ends the offer without a message.
    if (OVBase->GetParam(QStringLiteral("ONLY_PAYD"), false).trimmed() != QLatin1String("1") &&
        !(UserDM && UserDM->CheckRight(RightSetReadiness, 1)))
        return;
    const TDealerVerdict dealer = CheckDealerBalance(*OVBase, State.DealerId);
    // Any verdict other than Allowed still stores a state, the designed one, and the user is told
    // why readiness was not set.
    const int32_t state = dealer.Verdict == TDealerVerdict::Allowed ? OrderStateReady : OrderStateDesigned;
    if (state == OrderStateDesigned)
        ShowMsg(dealer.Text + ReadinessNotSetText + QStringLiteral("Установлен статус \"Спроектирован\""),
                vh::ui::MbOk | vh::ui::MbIconWarning);
    OVBase->SetOrderState(State.OrderId, state);
    State.Ready = true;
}
