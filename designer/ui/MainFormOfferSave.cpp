// Storing the open commercial offer in the database.
#include "designer/data/OVBase.h"
#include "designer/orders/forms/CustInfoFull.h"
#include "designer/orders/forms/OpenProp.h"
#include "designer/orders/forms/SelVarSaveFrm.h"
#include "designer/orders/money/DopsDM.h"
#include "designer/orders/offers/OfferStream.h"
#include "designer/ui/ListFrm.h"
#include "designer/ui/MainForm.h"
#include "designer/ui/design/Form2.h"
#include "designer/util/MessageUtils.h"
#include "platform/ui/Command.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiHandler.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

namespace {

// Offers without a keep-until date are kept for this many days.
constexpr int DefaultOfferKeepDays = 30;

} // namespace

void TForm1::ConnectOfferSaveCommands()
{
    Command(QStringLiteral("SaveCommProp"))->handle(this, &TForm1::SaveCommPropClick);
    Command(QStringLiteral("miSaveCommPropAs"))->handle(this, [this] { SaveOffer(false); });
    Command(QStringLiteral("btSaveGroup"))->handle(this, [this] { StoreOfferInDatabase(true); });
    ConnectOfferProductCommands();
}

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

bool TForm1::SaveOffer(bool asOrder)
{
    if (!State.OfferOpen || asOrder)
        return false;
    TSelVarSaveFrm choice(this);
    // Storing an offer into an order needs the order save, which is not there yet.
    choice.btAsOrder->setEnabled(false);
    if (vh::ui::showModal(&choice) != vh::ui::mrOk)
        return false;
    ResetMsgLog(false);
    ResetViewDirections();
    const bool stored = StoreOfferInDatabase(false);
    DocumentsMenu->menuAction()->setEnabled(true);
    for (const char *entry : {"tbPrint", "tbViewComm", "tbWinAllScreen"})
        Command(QLatin1String(entry))->setWanted(true);
    // A failed store keeps the offer open and modified: closing must not go on as if it were kept.
    return stored;
}

bool TForm1::StoreOfferInDatabase(bool group)
{
    if (!OVBase || !State.OfferOpen)
        return false;
    TfmCustInfoFull info(this, OVBase->Tr1);
    info.edFIO->setText(State.CustomerName);
    info.edPhone->setText(State.CustomerPhone);
    info.edAddr->setText(State.CustomerAddress);
    info.edNumber->setText(State.OrderNumber);
    info.ShowCategory(State.DealerId);
    if (vh::ui::showModal(&info) != vh::ui::mrOk)
        return false;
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
    CalcPrice();
    if (DopsDM)
        DopsDM->RoundMoney();
    QByteArray stream;
    State.Saved = WriteOfferStream(stream, delivery, false);
    if (!State.Saved)
        return false;

    const TOfferWindowCounts counts = OfferWindowCounts();
    const QDate keepUntil = info.StorageDate().value_or(QDate::currentDate().addDays(DefaultOfferKeepDays));
    bool stored = false;
    try {
        TfmOpenProp list(*OVBase, this);
        const auto field = [&list](const char *name) -> vh::db::Field & { return list.GetField(QLatin1String(name)); };
        if (group && State.OfferId != -1 && State.OfferGroupId == -1 && list.LocateEdit(State.OfferId)) {
            State.OfferGroupId = list.MakeGroup();
            list.Save();
        }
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
        if (OVBase->TrW.isActive())
            OVBase->TrW.rollback();
        ShowMsg(QString::fromUtf8(e.what()), vh::ui::MbOk | vh::ui::MbIconError);
    }
    if (!stored)
        return false;
    for (TForm2 *window = ListFrm->First(); window; window = ListFrm->Next())
        window->SetModified(false);
    State.ItemsChanged = false;
    // Every store is confirmed, also when an earlier one was answered already.
    ShowMsg(QStringLiteral("Данные сохранены в базе."), vh::ui::MbOk | vh::ui::MbIconInformation, true);
    return true;
}
