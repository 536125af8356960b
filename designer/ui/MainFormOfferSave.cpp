// Storing the open commercial offer in the database, or its positions into an order.
#include "common/files/FileRecord.h"
#include "designer/data/OVBase.h"
#include "designer/data/OrderStates.h"
#include "designer/data/UserDM.h"
#include "designer/orders/forms/CustInfoFull.h"
#include "designer/orders/forms/OpenProp.h"
#include "designer/orders/forms/OpenWinDlg.h"
#include "designer/orders/forms/SelVarSaveFrm.h"
#include "designer/orders/money/DopsDM.h"
#include "designer/orders/offers/OfferStream.h"
#include "designer/ui/ListFrm.h"
#include "designer/ui/MainForm.h"
#include "designer/ui/design/Form2.h"
#include "designer/ui/design/SpeedPos.h"
#include "designer/ui/design/block/BlockManager.h"
#include "designer/util/MessageUtils.h"
#include "platform/ui/Application.h"
#include "platform/ui/Command.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiHandler.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>

namespace {

// Offers without a keep-until date are kept for this many days.
constexpr int DefaultOfferKeepDays = 30;

} // namespace

void TForm1::ConnectOfferSaveCommands()
{
    Command(QStringLiteral("SaveCommProp"))->handle(this, &TForm1::SaveCommPropClick);
    // Passing false still lets the user turn the save into an order in the choice dialog, while
    // true in the next command skips that dialog.
    Command(QStringLiteral("miSaveCommPropAs"))->handle(this, [this] { SaveOffer(false); });
    Command(QStringLiteral("miSaveCommPropAsOrd"))->handle(this, [this] { SaveOffer(true); });
    // The group store checks first that the offer has a row to head the group.
    Command(QStringLiteral("btSaveGroup"))->handle(this, &TForm1::btSaveGroupClick);
    ConnectOfferProductCommands();
}

// Adds up copies rather than positions, sorted by the material code of each window: a 'P' position
// of 3 copies and a 'V' position of 2 give Pvc 3 and Wood 2. The walk uses the stepping calls of
// ListFrm, so the loop body must not start another walk there.
TForm1::TOfferWindowCounts TForm1::OfferWindowCounts()
{
    TOfferWindowCounts counts;
    for (TForm2 *window = ListFrm->FirstByNumber(); window; window = ListFrm->NextByNumber()) {
        const int32_t items = window->GetCopyCount();
        // Wooden and wood-aluminium windows both count as wooden; a position of no material as none.
        switch (GetPositionMaterialCode(window->GetPositionNumber())) {
        case 'P':
            counts.Pvc += items;
            break;
        case 'W':
        case 'V':
            counts.Wood += items;
            break;
        default:
            break;
        }
    }
    return counts;
}

// Returns true when the offer was stored, either way. A cancelled choice, a refused check and a
// failed write all give false, so a caller cannot tell them apart by the result.
bool TForm1::SaveOffer(bool asOrder)
{
    if (!OfferOpenForCommand())
        return false;
    if (!asOrder) {
        // mrYes sends the offer into an order and mrOk keeps it as an offer in the database; any
        // other way of closing the dialog cancels the save before anything is touched.
        TSelVarSaveFrm choice(this);
        const int chosen = vh::ui::showModal(&choice);
        if (chosen == vh::ui::mrYes)
            asOrder = true;
        else if (chosen != vh::ui::mrOk)
            return false;
    }
    if (asOrder)
        return SaveOfferIntoOrder();
    ResetMsgLog(false);
    ResetViewDirections();
    // False means no group: the offer's own row is rewritten if it has one, otherwise a new row is
    // added.
    const bool stored = StoreOfferInDatabase(false);
    SetDocumentPrinting(true);
    // A failed store keeps the offer open and modified: closing must not go on as if it were kept.
    return stored;
}

// The user picks an order, the order is checked, State and the windows are switched to its
// identity, and SaveOrder then does the writing. Until SaveOrder has succeeded, each return leaves
// the offer's identity in State as it was on entry.
bool TForm1::SaveOfferIntoOrder()
{
    if (!OVBase || !UserDM || !UserDM->CheckRight(RightSaveOrder, 1))
        return false;
    // The offer's identity comes back when no order takes it; a new order made in the choice
    // changes the stage on the way.
    const TOfferIdentity offer{State.OrderId,    State.OrderNumber,    State.DealerId, State.StageId,
                               State.WinOrderId, State.PlannedWindows, windowTitle()};
    // Runs on each early return and on an exception until it is dismissed after SaveOrder. It
    // covers State alone: the window title and the OrderId held by the windows are put back by
    // hand where SaveOrder fails.
    auto restoreOffer = qScopeGuard([this, &offer] {
        State.OrderId = offer.OrderId;
        State.OrderNumber = offer.Number;
        State.DealerId = offer.DealerId;
        State.StageId = offer.StageId;
        State.WinOrderId = offer.WinOrderId;
        State.PlannedWindows = offer.PlannedWindows;
    });
    {
        // The inner block destroys the dialog before the chosen order is read. The choice itself
        // is not returned by the dialog but taken from the current row of LocOrders.
        TOpenWinDlg dialog(*OVBase, *this, this);
        dialog.CommPropOpen = true;
        dialog.CreateOrderRecord = [this](QString &number, bool fromOffer) {
            return CreateOrderRecord(number, fromOffer);
        };
        // Read through a callback and not passed as a value, because CreateOrderRecord may change
        // State.StageId while the dialog is open.
        dialog.CreatedStageId = [this] { return State.StageId; };
        if (!dialog.OpenOrders())
            return false;
    }
    vh::db::QueryDataSet &orders = OVBase->LocOrders;
    if (!orders.active() || orders.isEmpty())
        return false;
    const auto field = [&orders](const char *name) -> vh::db::Field & {
        return orders.fieldByName(QLatin1String(name));
    };
    const int32_t orderId = field("ID").asInteger();
    const QString number = field("NUMBER").asString().trimmed();
    OVBase->OpenPositions(orderId);
    State.Ready = false;
    vh::db::QueryDataSet &positions = OVBase->Positions;
    // One position with a nonzero IN_PODUCT_CNT is enough to refuse the whole order. This check
    // comes before the question below, so the user is not asked about an order that cannot be
    // changed anyway.
    for (positions.first(); !positions.eof(); positions.next())
        if (positions.fieldByName(QStringLiteral("IN_PODUCT_CNT")).asInteger() != 0) {
            vh::ui::messageBox(QStringLiteral("Выбранный заказ №") + number +
                                   QStringLiteral(" находится в производстве!\r\n Сохранение не ВОЗМОЖНО!"),
                               QStringLiteral("Предупреждение!"), vh::ui::MbOk | vh::ui::MbIconWarning);
            return false;
        }
    // An order with WIN_CNT 0 has nothing to replace and passes without a question; with 3, for
    // example, the user must agree first.
    if (field("WIN_CNT").asInteger() != 0 &&
        vh::ui::messageBox(QStringLiteral("Выбранный заказ №") + number +
                               QStringLiteral(" имеет спроектированные окна!\r\n Изменить содержание заказа?"),
                           QStringLiteral("Предупреждение!"),
                           vh::ui::MbOkCancel | vh::ui::MbIconWarning) != vh::ui::IdOk)
        return false;

    // The last refusal is behind us, so State may now take the order's identity. SaveOrder gets no
    // arguments and is called after these fields, the captions and the windows have been switched.
    State.OrderId = orderId;
    State.OrderNumber = number;
    State.DealerId = field("DEALER").asInteger();
    State.StageId = field("MAN_ID").asInteger();
    // Without DopsDM the ID is 0; the guard holds the offer's own value if the save fails.
    State.WinOrderId = DopsDM ? DopsDM->GetOrderIdOfStage(State.StageId) : 0;
    const QString caption = QStringLiteral("Заказ № ") + number;
    vh::ui::setApplicationTitle(caption);
    setWindowTitle(caption);
    State.PlannedWindows = field("WIN_NUM").asInteger();
    // Buttons without a window are skipped. Each remaining window needs the new OrderId before it
    // can be saved as part of the chosen order.
    for (const TSpeedPos *button : Panel1->findChildren<TSpeedPos *>()) {
        TForm2 *window = button->FWindow;
        if (!window)
            continue;
        window->ShowOrderCounts(State.DesignedWindows, State.PlannedWindows);
        window->OrderId = orderId;
        // The user agreed to replace the stored positions as they are now.
        window->BlockManager->OpenedStamp = OVBase->ReadPositionStamp(orderId, window->PosNumber);
        // The windows may have been unmodified as parts of the offer, but they are new to this
        // order, so each is marked as changed whether or not the user edited it.
        window->BlockManager->ChangeFlags |= TBlockChange::Position;
        window->SetModified(true);
    }
    // Called after both switches of the offer mode, on the way into the order and on the way back
    // after a failure.
    const auto hideWorkshops = [this] {
        for (TForm2 *window = ListFrm->FirstByNumber(); window; window = ListFrm->NextByNumber())
            window->HideWorkshopControls();
    };
    SetOfferOpen(false);
    hideWorkshops();
    if (!SaveOrder()) {
        // Undoes what the guard does not hold: the offer mode, both captions and the OrderId of
        // the windows. The State fields follow when the guard runs at the return.
        SetOfferOpen(true);
        hideWorkshops();
        setWindowTitle(offer.Caption);
        vh::ui::setApplicationTitle(offer.Caption);
        for (TForm2 *window = ListFrm->First(); window; window = ListFrm->Next())
            window->OrderId = offer.OrderId;
        return false;
    }
    // The order is stored from here on, so its identity must stay in State even if saving the
    // files below fails.
    restoreOffer.dismiss();
    for (const char *name : {"ToolButton20", "ToolButton21"})
        vh::ui::setEntryEnabled(Action(QLatin1String(name)), false);
    try {
        // The attached files are stored under the order's ID once the order itself has been saved.
        // A false result from this block therefore means that the files failed, not that the order
        // was left unsaved.
        TFileRecord files(TFileHolder::Order, OVBase->Tr1, OVBase->TrW);
        files.Open(orderId);
        files.Save(State.OfferFiles);
    } catch (const std::exception &e) {
        ShowMsg(vh::ui::failureText(e), vh::ui::MbOk | vh::ui::MbIconError);
        return false;
    }
    SetDocumentPrinting(true);
    return true;
}

// With group false the offer keeps one row, which is rewritten on later stores. With group true a
// new row is added each time and joined to the group of the offer it came from. The stream is
// complete before the list is opened, so a failure to build it touches no row.
bool TForm1::StoreOfferInDatabase(bool group)
{
    if (!OVBase || !State.OfferOpen)
        return false;
    // The stream is written from what is loaded now, so storing would replace the row's data with
    // a copy lacking the montage block. The flag is cleared after a successful store, which ends
    // the question.
    if (State.OfferMontageDamaged &&
        ShowMsg(QStringLiteral("Блок монтажа этого предложения был поврежден и не загружен. Сохранить предложение "
                               "без монтажа?"),
                vh::ui::MbYesNo | vh::ui::MbIconWarning, true) != vh::ui::IdYes)
        return false;
    TfmCustInfoFull info(this, OVBase->Tr1);
    info.edFIO->setText(State.CustomerName);
    info.edPhone->setText(State.CustomerPhone);
    info.edAddr->setText(State.CustomerAddress);
    info.edNumber->setText(State.OrderNumber);
    info.ShowCategory(State.DealerId);
    if (vh::ui::showModal(&info) != vh::ui::mrOk)
        return false;
    // Must be set before the stream is written, because WriteOfferStream takes the number from
    // State as well as from the delivery details.
    State.OrderNumber = info.edNumber->text();
    TDeliveryInfo delivery;
    delivery.Number = State.OrderNumber;
    delivery.Phone = info.edPhone->text();
    delivery.Address = info.edAddr->text();
    delivery.Contact = info.edFIO->text();
    if (!CheckPricePeriod(true)) {
        ShowMsg(QStringLiteral("Данные не сохранены в базе."), vh::ui::MbOk | vh::ui::MbIconInformation);
        return false;
    }
    // Prices are recomputed and rounded first, so that the stream and the PRICE field of the row
    // are filled from the same amounts.
    CalcPrice();
    if (DopsDM)
        DopsDM->RoundMoney();
    QByteArray stream;
    State.Saved = WriteOfferStream(stream, delivery, false);
    if (!State.Saved)
        return false;

    const TOfferWindowCounts counts = OfferWindowCounts();
    // The date chosen in the dialog wins. Without one, an offer stored on 1 March is kept until 31
    // March, 30 days later.
    const QDate keepUntil = info.StorageDate().value_or(QDate::currentDate().addDays(DefaultOfferKeepDays));
    bool stored = false;
    try {
        TfmOpenProp list(*OVBase, this);
        const auto field = [&list](const char *name) -> vh::db::Field & { return list.GetField(QLatin1String(name)); };
        // First group store of an offer that has a row but no group: its existing row is made the
        // group's first member and saved, before a second row is added. With OfferId 12 and
        // OfferGroupId -1, row 12 gets the group here and the new row joins it below.
        if (group && State.OfferId != -1 && State.OfferGroupId == -1 && list.LocateEdit(State.OfferId)) {
            State.OfferGroupId = list.MakeGroup();
            list.Save();
        }
        // The order of the tests matters: a group store never reopens the old row, and LocateEdit
        // is tried only with a real ID. An ID whose row is no longer found falls back to a new
        // row, and State takes the new ID.
        if (group || State.OfferId == -1 || !list.LocateEdit(State.OfferId))
            State.OfferId = list.AppendOffer();
        field("DEALER").setAsInteger(State.DealerId);
        field("CUST_NAME").setValue(vh::db::Value(info.edFIO->text()));
        field("TEL").setValue(vh::db::Value(info.edPhone->text()));
        field("ADRR").setValue(vh::db::Value(info.edAddr->text()));
        field("NUMBER").setValue(vh::db::Value(State.OrderNumber));
        field("PRINT").setAsInteger(info.cbPrint->isChecked() ? 1 : 0);
        field("PRICE").setValue(vh::db::Value(double(GetPriceStruct().Get(TPriceAmount::total))));
        field("WINS_P").setAsInteger(counts.Pvc);
        field("WINS_W").setAsInteger(counts.Wood);
        // Positions of no known material are in neither count, so this total can be lower than the
        // number of items in the offer.
        field("WINNUM").setAsInteger(counts.Pvc + counts.Wood);
        field("DELDATE").setValue(vh::db::Value(QDateTime(keepUntil, QTime(0, 0))));
        if (group && State.OfferGroupId != -1)
            list.SetGroup(State.OfferGroupId);
        field("DATA").setValue(vh::db::Value(stream));
        list.Save();
        if (OVBase->TrW.isActive())
            OVBase->TrW.commit();
        stored = true;
    } catch (const std::exception &e) {
        // The transaction may not have started, or may already have ended, when the exception
        // arrives, hence the test before the rollback.
        if (OVBase->TrW.isActive())
            OVBase->TrW.rollback();
        ShowMsg(vh::ui::failureText(e), vh::ui::MbOk | vh::ui::MbIconError);
    }
    if (!stored)
        return false;
    // Reached only after the write went through, so a failed store leaves the windows and the
    // change flags as they were.
    for (TForm2 *window = ListFrm->First(); window; window = ListFrm->Next())
        window->SetModified(false);
    State.ItemsChanged = false;
    State.OfferMontageDamaged = false;
    State.PercentsChanged = false;
    // Every store is confirmed, also when an earlier one was answered already.
    ShowMsg(QStringLiteral("Данные сохранены в базе."), vh::ui::MbOk | vh::ui::MbIconInformation, true);
    return true;
}
