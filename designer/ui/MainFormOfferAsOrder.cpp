// Saving the open commercial offer into an order the user chooses: the offer's positions become
// the order's and the order is saved.
#include "common/files/FileRecord.h"
#include "designer/data/OVBase.h"
#include "designer/data/OrderStates.h"
#include "designer/data/UserDM.h"
#include "designer/orders/forms/OpenWinDlg.h"
#include "designer/ui/ListFrm.h"
#include "designer/ui/MainForm.h"
#include "designer/ui/design/Form2.h"
#include "designer/ui/design/SpeedPos.h"
#include "platform/db/Statement.h"
#include "platform/ui/Application.h"
#include "platform/ui/Command.h"
#include "platform/ui/MessageBox.h"

#include <QMenu>

namespace {

// What of the main window the order takes over, put back when the save fails.
struct TOfferIdentity {
    // SaveOfferIntoOrder fills this struct by position, so the order of the fields here has to
    // match its initialiser: five numbers first, then the order number, the window caption and the
    // application title.
    int32_t OrderId, StageId, WinOrderId, DealerId, PlannedWindows;
    QString Number, Caption, Title;
};

} // namespace

void TForm1::ConnectOfferAsOrderCommands()
{
    Command(QStringLiteral("miSaveCommPropAsOrd"))->handle(this, &TForm1::SaveOfferIntoOrder);
}

// Lets the user pick an order, turns the open offer into it by swapping the identity in State, the
// position buttons and their windows, then calls SaveOrder and stores the offer's files. False
// covers a cancelled choice as well as a failure. When SaveOrder fails the old identity is put
// back; once it has succeeded the window stays on the order, even if storing the files then fails.
bool TForm1::SaveOfferIntoOrder()
{
    if (!State.OfferOpen || !OVBase || !UserDM || !UserDM->CheckRight(RightSaveOrder, 1))
        return false;
    TOpenWinDlg dialog(*OVBase, *this, this);
    dialog.CommPropOpen = true;
    if (!dialog.OpenOrders())
        return false;
    vh::db::QueryDataSet &orders = OVBase->LocOrders;
    if (!orders.active() || orders.isEmpty())
        return false;
    // The choice is read from the current record of LocOrders, which is why a closed or empty set
    // ends the command just above.
    const auto field = [&orders](const char *name) -> vh::db::Field & {
        return orders.fieldByName(QLatin1String(name));
    };
    // Copied into locals before the positions are opened and questions are asked, so that nothing
    // below depends on where the data set stands by then.
    const int32_t orderId = field("ID").asInteger();
    const QString number = field("NUMBER").asString().trimmed();
    const int32_t designed = field("WIN_CNT").asInteger();
    const int32_t planned = field("WIN_NUM").asInteger();
    const int32_t dealer = field("DEALER").asInteger();
    const int32_t stage = field("MAN_ID").asInteger();

    OVBase->OpenPositions(orderId);
    State.Ready = false;
    vh::db::QueryDataSet &positions = OVBase->Positions;
    // One position with a nonzero count is enough to refuse the whole order. The check runs before
    // the offer's identity is touched, so returning here needs no undoing of it.
    for (positions.first(); !positions.eof(); positions.next())
        if (positions.fieldByName(QStringLiteral("IN_PODUCT_CNT")).asInteger() != 0) {
            vh::ui::messageBox(QStringLiteral("Выбранный заказ №") + number +
                                   QStringLiteral(" находится в производстве!\r\n Сохранение не ВОЗМОЖНО!"),
                               QStringLiteral("Предупреждение!"), vh::ui::MbOk);
            return false;
        }
    // Only an order that already has designed windows raises the question: with WIN_CNT 0 the save
    // goes straight on, with 3 anything but OK leaves the offer as it is.
    if (designed != 0 &&
        vh::ui::messageBox(QStringLiteral("Выбранный заказ №") + number +
                               QStringLiteral(" имеет спроектированные окна!\r\n Изменить содержание заказа?"),
                           QStringLiteral("Предупреждение!"), vh::ui::MbOkCancel) != vh::ui::IdOk)
        return false;

    // Has to be taken before the assignments below, titles included, because they overwrite the
    // only copies.
    const TOfferIdentity offer{State.OrderId,  State.StageId,       State.WinOrderId, State.DealerId,
                               State.PlannedWindows, State.OrderNumber, windowTitle(),     vh::ui::applicationTitle()};
    State.OrderId = orderId;
    State.OrderNumber = number;
    State.DealerId = dealer;
    State.StageId = stage;
    // The id comes from the row of the chosen stage in STAGE, not from the order record; a stage
    // without a row gives 0.
    vh::db::Statement winOrder(OVBase->Tr1, QStringLiteral("select ORDERID from STAGE where ID = :ID"));
    winOrder.setParam(QStringLiteral("ID"), stage);
    winOrder.execute();
    State.WinOrderId = winOrder.fetch() ? winOrder.value(0).asInt() : 0;
    const QString caption = QStringLiteral("Заказ № ") + number;
    vh::ui::setApplicationTitle(caption);
    setWindowTitle(caption);
    State.PlannedWindows = planned;
    // The order's own stage counts are what its save checks against.
    LoadStageWindows();
    // Buttons and windows hold their own copies of the order id, so changing State alone would
    // leave them on the offer's. A button without a window only needs its own copy changed.
    for (TSpeedPos *button : Panel1->findChildren<TSpeedPos *>()) {
        button->FOrderId = orderId;
        if (TForm2 *window = button->FWindow) {
            window->OrderId = orderId;
            window->SetModified(true);
        }
    }
    ShowPositionCounts();
    // Run after each SetOfferOpen, both when the offer becomes an order and when the failed save
    // turns it back.
    const auto hideWorkshops = [this] {
        for (TForm2 *window = ListFrm->FirstByNumber(); window; window = ListFrm->NextByNumber())
            window->HideWorkshopControls();
    };
    // The offer state ends before SaveOrder runs, so that the save meets the window as an order;
    // the failure branch switches it on again.
    SetOfferOpen(false);
    hideWorkshops();

    // The restore mirrors the switch above: State, titles, then the ids in buttons and windows. It
    // does not itself take back the modified marks set on the windows.
    if (!SaveOrder()) {
        State.OrderId = offer.OrderId;
        State.StageId = offer.StageId;
        State.WinOrderId = offer.WinOrderId;
        State.DealerId = offer.DealerId;
        State.PlannedWindows = offer.PlannedWindows;
        State.OrderNumber = offer.Number;
        setWindowTitle(offer.Caption);
        vh::ui::setApplicationTitle(offer.Title);
        for (TSpeedPos *button : Panel1->findChildren<TSpeedPos *>()) {
            button->FOrderId = offer.OrderId;
            if (TForm2 *window = button->FWindow)
                window->OrderId = offer.OrderId;
        }
        ShowPositionCounts();
        SetOfferOpen(true);
        hideWorkshops();
        return false;
    }
    // LoadOfferStream switches these two entries on for an offer; here they go off because the
    // window now holds an order.
    for (const char *name : {"ToolButton20", "ToolButton21"})
        vh::ui::setEntryEnabled(Action(QLatin1String(name)), false);
    // By now the order itself is saved, so an exception here concerns only its files and is
    // reported as such. The rollback depends on isActive because Save commits on its own and the
    // transaction may already have ended.
    try {
        TFileRecord files(TFileHolder::Order, OVBase->Tr1, OVBase->TrW);
        files.Open(orderId);
        // The record commits what it applied.
        files.Save(State.OfferFiles);
    } catch (const std::exception &e) {
        if (OVBase->TrW.isActive())
            OVBase->TrW.rollback();
        vh::ui::messageBox(QString::fromUtf8(e.what()), QStringLiteral("Ошибка сохранения файлов заказа"),
                           vh::ui::MbOk | vh::ui::MbIconError);
        return false;
    }
    // Reached only when both the order and its files are stored, so the document entries are not
    // offered by this method after a failed step.
    DocumentsMenu->menuAction()->setEnabled(true);
    for (const char *entry : {"tbPrint", "tbViewComm", "tbWinAllScreen"})
        Command(QLatin1String(entry))->setWanted(true);
    return true;
}
