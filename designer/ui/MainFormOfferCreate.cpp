// Creating a commercial offer: from the menu, the tool bar, the start panel and its quick
// calculation buttons, and the group store of the open offer.
#include "designer/core/SystemParams.h"
#include "designer/data/OVBase.h"
#include "designer/orders/forms/CustCreate.h"
#include "designer/orders/money/DopsDM.h"
#include "designer/orders/offers/OfferLists.h"
#include "designer/ui/MainForm.h"
#include "designer/ui/PropFrm.h"
#include "designer/ui/StartPanel.h"
#include "designer/util/MessageUtils.h"
#include "designer/util/MoneyText.h"
#include "platform/text/Numbers.h"
#include "platform/ui/Application.h"
#include "platform/ui/Command.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiHandler.h"

#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

// The three calculation buttons share one slot, which tells them apart by the tag of the sender.
// The start panel's buttons are enabled only after their slots are connected.
void TForm1::ConnectOfferCreateCommands()
{
    for (const char *name : {"CommProp", "ToolButton14"})
        Command(QLatin1String(name))->handle(this, &TForm1::CommPropClick);

    connect(pnCntrlButt->btCommProp, &QPushButton::clicked, this, &TForm1::btCommPropClick);
    connect(pnCntrlButt->btOpenCommProp, &QPushButton::clicked, this, &TForm1::btOpenCommPropClick);
    for (QPushButton *button : {pnCntrlButt->btCalc1, pnCntrlButt->btCalc2, pnCntrlButt->btCalc3})
        connect(button, &QPushButton::clicked, this, &TForm1::btCalc1Click);
    for (QPushButton *button : {pnCntrlButt->btCommProp, pnCntrlButt->btOpenCommProp, pnCntrlButt->btCalc1,
                                pnCntrlButt->btCalc2, pnCntrlButt->btCalc3})
        button->setEnabled(true);

    // The new entry goes to the top of the menu. In an empty menu value(0) gives a null action,
    // and Qt then appends the entry instead. The menu is its parent and deletes it.
    if (auto *menu = findChild<QMenu *>(QStringLiteral("tbOpenMenu"))) {
        auto *openOffer = new vh::ui::Command(QStringLiteral("Открыть предложение"), menu);
        openOffer->setObjectName(QStringLiteral("N52"));
        menu->insertAction(menu->actions().value(0), openOffer);
        openOffer->handle(this, &TForm1::N52Click);
    }
}

// Drops the number remembered from an earlier stream before opening; a cancelled dialog therefore
// leaves it empty, while a successful load fills it again.
void TForm1::N52Click()
{
    State.OfferNumberFromFile.clear();
    OpenCommPropClick();
}

// Starts an empty offer for the given dealer, or asks for dealer and customer data when the id is
// -1. A current price period must exist and be selectable first; both checks come before the
// titles and customer data change, so failing them leaves those as they were.
void TForm1::CreateOffer(int32_t dealerId)
{
    State.DefaultParamsSet = false;
    if (!OVBase || !CheckUnsavedChanges(nullptr))
        return;
    EnsurePricePeriods();
    const std::optional<TPricePeriodItem> period = GetCurrentPricePeriod();
    if (!period) {
        ShowMsg(QStringLiteral("Не установлен текущий ценовой период!\nСоздание коммерческого предложения невозможно."),
                vh::ui::MbOk | vh::ui::MbIconError);
        return;
    }
    if (!SelectPricePeriod(period->id, QStringLiteral("Не удалось подключиться к базе ценовых периодов.\nСоздание "
                                                      "коммерческого предложения невозможно.")))
        return;

    CollapsePricePanel();
    // A provisional number. The dialog replaces it with its own; an offer started from a
    // calculation button skips the dialog and keeps this one.
    State.OrderNumber = QStringLiteral("новое");
    setWindowTitle(QStringLiteral("Новое коммерческое предложение"));
    vh::ui::setApplicationTitle(QStringLiteral("Предложение - новое"));
    State.CustomerDate = QDateTime(QDate::currentDate(), QTime(0, 0));
    State.CustomerAddress.clear();
    State.CustomerPhone.clear();
    State.CustomerName.clear();

    // Only the value -1 brings up the dialog. A calculation button passes a customer id it has
    // already looked up.
    if (dealerId == -1) {
        TfmCustCreate dialog(this, OVBase->Tr1, {State.HasRight7, State.Markup, State.MIN_CHRG, State.MAX_CHRG});
        if (vh::ui::showModal(&dialog) != vh::ui::mrOk) {
            // The titles and the customer data have been reset by now, so cancelling cannot go
            // back to the former document and puts the window into the state of nothing being
            // open.
            State.OfferRef = -1;
            State.DealerId = -1;
            SetOfferOpen(false);
            State.OrderNumber.clear();
            const QString none = QStringLiteral("Нет открытых заказов");
            setWindowTitle(none);
            vh::ui::setApplicationTitle(none);
            return;
        }
        QString name;
        dealerId = dialog.GetSelection(name);
        State.CustomerAddress = dialog.Address;
        State.CustomerPhone = dialog.Phone;
        State.CustomerName = dialog.Person;
        State.OrderNumber = dialog.Number;
        // The box lets through what the validator allows; the user's limits still hold.
        State.Markup = ClampMarkup(ParseFloat(dialog.edNacen->text()), State.MIN_CHRG, State.MAX_CHRG);
    }
    State.DealerId = dealerId;

    SetNoDocumentState(false);
    const bool printing = NEED_FIELD != 1;
    SetDocumentPrinting(printing);
    // Follows the assignment of DealerId, since the discounts belong to the dealer just chosen.
    if (DopsDM)
        DopsDM->LoadCustomerDiscounts(State.DealerId);
    State.OfferRef = -1;
    // An id of -1 marks the offer as not stored in the database; btSaveGroupClick refuses to work
    // while it stands.
    State.OfferId = -1;
    State.OfferGroupId = -1;
    SetOfferOpen(true);
    setWindowTitle(QStringLiteral("Коммерческое предложение ") + State.OrderNumber);
    vh::ui::setApplicationTitle(QStringLiteral("Предложение - ") + State.OrderNumber);
    State.NewItemCount = 1;
    State.PlannedWindows = 1000000;
    State.NewPositionNumber = 1;

    HideControlButtons();
    // Without its first position (cancelled or refused) the offer stays open and empty.
    if (CreatePosition(nullptr, true)) {
        StartGlassMenuUpdate();
        ShowRemnantsInfo();
        ShowPositionCounts();
    }
    ShowCloseButton();
    ResetMsgLog(false);
}

// The button's tag selects the setting that names the customer: tag 2 reads "Dil2". A missing tag
// reads as 0, like a call without a sender, and ends here.
void TForm1::btCalc1Click()
{
    const int tag = sender() ? sender()->property("tag").toInt() : 0;
    if (tag == 0 || !PropFrm || !OVBase)
        return;
    QString text;
    if (!PropFrm->Settings.GetUsrsText(QStringLiteral("Dil%1").arg(tag), text))
        return;
    // The setting is text and the number at its start is taken as the customer's id, which is then
    // looked up before an offer is created for it.
    const auto customer = static_cast<int32_t>(vh::text::leadingInt(text));
    if (OVBase->CustomerExists(customer))
        CreateOffer(customer);
    else
        ShowMsg(QStringLiteral("Не настроена или выбрана неактивная категория заказчика."),
                vh::ui::MbOk | vh::ui::MbIconError);
}

// Needs an offer that already has a database id, from the archive or an earlier save. An offer
// just created still has -1 and gets the message.
void TForm1::btSaveGroupClick()
{
    if (!OfferOpenForCommand())
        return;
    if (State.OfferId == -1) {
        ShowMsg(QStringLiteral("Сохраните предложение или откройте предложение из архива."),
                vh::ui::MbOk | vh::ui::MbIconError);
        return;
    }
    StoreOfferInDatabase(true);
}
