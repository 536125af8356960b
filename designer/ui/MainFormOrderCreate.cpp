// "Заказ" > "Создать": a new customer order and its first stage through the order form, then the
// order opened with its first position.
#include "designer/core/SystemParams.h"
#include "designer/data/DMMain.h"
#include "designer/data/ModulePlugIns.h"
#include "designer/data/OVBase.h"
#include "designer/data/UserDM.h"
#include "designer/orders/days/DCL_DM.h"
#include "designer/orders/forms/NewOrder2Full.h"
#include "designer/orders/money/DopsDM.h"
#include "designer/ui/MainForm.h"
#include "designer/util/MessageUtils.h"
#include "platform/text/DateDouble.h"
#include "platform/ui/Application.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiHandler.h"

#include <QAction>
#include <array>
#include <map>
#include <memory>
#include <stdexcept>

namespace {

constexpr int32_t RightCreateOrder = 10;

QString DateText(double day) { return vh::text::dateFromDouble(day).toString(QStringLiteral("dd.MM.yyyy")); }

// The open offer's head for the order form; counts receives the window counts it points to.
TFNewOrder2Full::TOfferHead OfferHead(const TMainState &state, const std::map<char, int32_t> &windows,
                                      std::array<int32_t, 6> &counts)
{
    // A material without windows has no entry in the map and counts as zero.
    const auto count = [&windows](char material) {
        const auto found = windows.find(material);
        return found == windows.end() ? 0 : found->second;
    };
    // Slot 0 takes P, slot 2 takes W and V together, the rest stay zero. With P 3, W 1 and V 2 the
    // slots are 3, 0, 3, 0, 0, 0 and WindowCount below becomes 6.
    counts = {count('P'), 0, count('W') + count('V'), 0, 0, 0};
    TFNewOrder2Full::TOfferHead head;
    head.FIO = state.CustomerName;
    head.Address = state.CustomerAddress;
    // A bare pointer into the caller's array, which must therefore outlive the use of the head.
    // This is why counts is a parameter and not a local here.
    head.WinCounts = counts.data();
    head.IsWhite = state.White;
    head.OwnCar = state.OwnCar;
    head.Unloading = state.Discharge;
    head.Floor = state.Floor;
    head.Loading = state.Charge;
    head.RegionId = state.RegionId;
    head.ReadyPeriod = state.OfferReadyTimeId;
    head.DealerId = state.DealerId;
    head.WindowCount = counts[0] + counts[2];
    head.Note1 = state.OfferNotes[0];
    head.Note2 = state.OfferNotes[1];
    head.Note3 = state.OfferNotes[2];
    head.StageNote = state.OfferNotes[3];
    head.KontaktData = state.CustomerPhone;
    head.DeliveryTime = state.OfferDeliveryTime;
    head.MakeDate = state.OfferReadyDate;
    head.UnloadDate = vh::text::dateTimeToDouble(state.CustomerDate);
    return head;
}

} // namespace

// The menu entry and the toolbar button share one handler, so both follow the same path.
void TForm1::ConnectOrderCreateCommands()
{
    for (const char *name : {"N55", "ToolButton17"})
        Command(QLatin1String(name))->handle(this, &TForm1::N55Click);
}

// Creates the order record first, then finds it in the reopened order list and loads it through
// the same two steps OpenOrder uses.
void TForm1::N55Click()
{
    State.DefaultParamsSet = false;
    // The order of the tests matters: the unsaved-changes question comes last, so a user without
    // the right to create orders is not asked it.
    if (!OVBase || !UserDM || !UserDM->CheckRight(RightCreateOrder, 1) || !CheckUnsavedChanges(nullptr))
        return;
    QString number;
    // False covers both a cancelled form and a failure, which CreateOrderRecord has already
    // reported. State.StageId is then -1.
    if (!CreateOrderRecord(number, false))
        return;
    ResetMsgLog(false);
    State.OrderLog.clear();
    SetOfferOpen(false);
    vh::db::QueryDataSet &orders = OVBase->LocOrders;
    // A result fetched earlier cannot contain the order just created, so the list is closed, given
    // wide parameters and opened again.
    orders.close();
    orders.setParam(QStringLiteral("ONLY_MY"), 0);
    orders.setParam(QStringLiteral("ORD_BY"), QStringLiteral("MAN_ID"));
    orders.setParam(QStringLiteral("ARCH"), 0);
    orders.setParam(QStringLiteral("ORD_ID"), vh::db::Value());
    orders.open();
    // MAN_ID is matched with the stage id, the same field LoadOrderHeader reads it from. Finding
    // the row also places the query on it, as LoadOrderHeader requires.
    if (!orders.locate(QStringLiteral("MAN_ID"), vh::db::Value(State.StageId))) {
        ShowMsg(QStringLiteral("Заказ не найден."), vh::ui::MbOk | vh::ui::MbIconError);
        SetNoDocumentState(true);
        return;
    }
    // The new order opens as a stored one does: its header, and with no windows designed yet the
    // dialog of its first position.
    State.PositionToShow = -1;
    LoadOrderHeader(true);
    LoadOrderPositions(true);
}

// Past dates do not stop the creation: they are reported and replaced by today. The result is
// false only when the number from the exchange file already exists in the base.
bool TForm1::CheckOfferDatesForOrder()
{
    const double today = vh::text::dateToDouble(QDate::currentDate());
    // A whole part of zero means the date is unset, which is not reported as late, although it is
    // still replaced by today below.
    const auto late = [today](double day) { return int64_t(day) != 0 && day < today; };
    const double shipping = vh::text::dateTimeToDouble(State.CustomerDate);
    if (late(State.OfferReadyDate) || late(shipping)) {
        QString text = QStringLiteral("ВНИМАНИЕ!\n");
        if (late(State.OfferReadyDate))
            text += QStringLiteral("Установлена дата готовности заказа ") + DateText(State.OfferReadyDate) +
                    QStringLiteral(".\n");
        if (late(shipping))
            text += QStringLiteral("Установлена дата отгрузки заказа ") + DateText(shipping) + QStringLiteral(".\n");
        ShowMsg(text + QStringLiteral("Даты не должны быть меньше текущей! Установите другие даты."),
                vh::ui::MbOk | vh::ui::MbIconError);
    }
    // An unset date counts as one before today.
    if (State.OfferReadyDate < today)
        State.OfferReadyDate = today;
    if (shipping < today)
        State.CustomerDate = QDateTime(QDate::currentDate(), QTime(0, 0));
    // Without full offer information, or with CNG_NORD 0, there is no file number to check.
    // CNG_NORD 2 asks the user first; other non-zero values go straight to the check.
    if (CNG_NORD == 0 || State.OfferFullInfo == 0)
        return true;
    if (CNG_NORD == 2 && ShowMsg(QStringLiteral("Использовать номер заказа из файла обмена?"),
                                 vh::ui::MbYesNo | vh::ui::MbIconQuestion) != vh::ui::IdYes)
        return true;
    if (OVBase->OrderNumberExists(State.OfferNumberFromFile)) {
        ShowMsg(QStringLiteral("Номер заказа уже существует в базе.\nСохраните данный файл не создавая заказ."),
                vh::ui::MbOk | vh::ui::MbIconError);
        return false;
    }
    return true;
}

// Copies the confirmed form into State and saves the data tied to the new stage. An exception from
// here reaches CreateOrderRecord, which rolls the write transaction back and discards the order.
void TForm1::TakeNewOrderHead(const TFNewOrder2Full &form)
{
    State.WinOrderId = form.OrderId;
    State.StageId = form.StageId;
    State.PlannedWindows = form.StageWindowCount;
    State.OwnCar = form.GetOwnCar();
    State.RegionId = form.GetRegionId();
    State.Charge = form.GetCharge();
    State.Floor = form.GetFloor();
    State.Discharge = form.GetDischarge();
    State.White = form.GetIsWhite();
    State.WinOrderDealerId = form.DealerId;
    vh::db::Transaction &write = OVBase->TrW;
    write.startIfNotActive();
    if (DopsDM)
        DopsDM->SaveStageMoney(State.StageId);
    if (DCL_DM)
        DCL_DM->SaveStageCharacteristics(State.StageId);
    if (PlugIn)
        PlugIn->SaveStageData(State.StageId);
    // Committed before LoadStageWindows, which reads through Tr1, a different transaction from
    // TrW.
    write.commit();
    LoadStageWindows();
}

// The order is created in the database before its form is shown, so the form works on an existing
// id, and leaving it without OK means deleting the order again. On success number and State
// describe the new order; otherwise number is cleared and the stage is -1.
bool TForm1::CreateOrderRecord(QString &number, bool fromOffer)
{
    if (!OVBase)
        return false;
    bool numberFromFile = false;
    if (fromOffer) {
        if (!CheckOfferDatesForOrder())
            return false;
        numberFromFile = CNG_NORD != 0 && State.OfferFullInfo != 0;
    }
    State.OrderDataChanged = false;
    // Stays -1 unless TakeNewOrderHead sets the new stage; the method's result is read from this
    // value.
    State.StageId = -1;
    int32_t orderId = 0;
    bool confirmed = false;
    // Declared outside the try block because the cleanup after it needs the form to discard the
    // order, also after an exception.
    std::unique_ptr<TFNewOrder2Full> form;
    try {
        // Thrown so that a missing connection takes the same reporting and cleanup path as other
        // failures.
        if (!DMMain)
            throw std::runtime_error("no order connection");
        form = std::make_unique<TFNewOrder2Full>(*this, OVBase->Tr1, OVBase->TrW, *OVBase, PlugIn.get(), this);
        orderId = DMMain->CreateNewOrder();
        // The number is tested again right before use. If it is taken by now, the order keeps the
        // one it was created with.
        if (numberFromFile && !OVBase->OrderNumberExists(State.OfferNumberFromFile)) {
            OVBase->TrW.startIfNotActive();
            OVBase->RenumberOrderById(orderId, State.OfferNumberFromFile);
            OVBase->TrW.commit();
        }
        form->OrderId = orderId;
        form->IsNewOrder = true;
        form->CommPropOpen = fromOffer;
        form->OrderPlugInsEnabled = State.OrderPlugInsEnabled;
        if (DCL_DM)
            DCL_DM->ClearMaterialCounts();
        if (fromOffer) {
            std::array<int32_t, 6> counts{};
            form->LoadOrder(OfferHead(State, WindowsByMaterial(), counts));
        }
        form->FormShow();
        confirmed = vh::ui::showModal(form.get()) == vh::ui::mrOk;
        if (confirmed) {
            number = form->Number;
            TakeNewOrderHead(*form);
        }
    } catch (const std::exception &e) {
        // Rolled back before the message, so the transaction is not held open while the user reads
        // it.
        OVBase->TrW.rollbackIfActive();
        ShowMsg(QStringLiteral("Ошибка создания заказа.\n") + vh::ui::failureText(e),
                vh::ui::MbOk | vh::ui::MbIconError);
        // The exception may come from TakeNewOrderHead, after OK; without this reset the
        // half-saved order would count as created.
        confirmed = false;
    }
    if (!confirmed) {
        number.clear();
        // TakeNewOrderHead may have stored the stage id before failing, so it is taken back here.
        State.StageId = -1;
        // A form left without OK leaves no order behind, unless its user chose to keep it.
        if (form && orderId != 0 && !form->NewOrderKept)
            form->DiscardNewOrder();
    }
    form.reset();
    PricePanelToTop();
    if (State.StageId != -1)
        ShowCloseButton();
    return State.StageId != -1;
}
