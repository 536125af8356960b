// Opening a commercial offer: from the offer list of the database or from an offer file.
#include "designer/data/OVBase.h"
#include "designer/orders/DilerGUID.h"
#include "designer/orders/forms/CustInfoFrm.h"
#include "designer/orders/forms/FileSrch.h"
#include "designer/orders/money/DopsDM.h"
#include "designer/orders/forms/OpenProp.h"
#include "designer/ui/MainForm.h"
#include "designer/util/MessageUtils.h"
#include "platform/text/DateDouble.h"
#include "platform/ui/Application.h"
#include "platform/ui/Command.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiHandler.h"

#include <QDateEdit>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>

// The save and create groups are connected from here too, so one call wires the offer commands.
// The information entry and its tool button share a handler and behave the same.
void TForm1::ConnectOfferOpenCommands()
{
    Command(QStringLiteral("OpenCommProp"))->handle(this, &TForm1::OpenCommPropClick);
    Command(QStringLiteral("miCommFileOpen"))->handle(this, &TForm1::miCommFileOpenClick);
    for (const char *name : {"miCommPropInfo", "ToolButton21"})
        Command(QLatin1String(name))->handle(this, &TForm1::miCommPropInfoClick);
    ConnectOfferSaveCommands();
    ConnectOfferCreateCommands();
}

// Common start of opening from the list and from a file. It runs before the dialog is shown, so
// cancelling the dialog leaves these neutral titles standing.
void TForm1::PrepareOfferOpening()
{
    State.DefaultParamsSet = false;
    setWindowTitle(QStringLiteral("Нет открытых заказов"));
    vh::ui::setApplicationTitle(QStringLiteral("Заказ № ---"));
    SetNoDocumentState(false);
}

// Takes the offer's bytes from the record picked in the dialog and hands them to LoadOfferStream,
// the same path a file takes. What the stream does not supply, the record's id and group, is set
// afterwards.
void TForm1::OpenCommPropClick()
{
    // The question about unsaved changes has to come before PrepareOfferOpening, which already
    // resets the titles of the open document.
    if (!OVBase || !CheckUnsavedChanges(nullptr))
        return;
    PrepareOfferOpening();
    TfmOpenProp dialog(*OVBase, this);
    dialog.Refresh(false);
    if (vh::ui::showModal(&dialog) != vh::ui::mrOk)
        return;
    // The label joins the trimmed number and customer: " 15 " and "Test " give "15 (Test)".
    const QByteArray data = dialog.GetField(QStringLiteral("DATA")).asBytes();
    const QString label = dialog.GetField(QStringLiteral("NUMBER")).asString().trimmed() + QStringLiteral(" (") +
                          dialog.GetField(QStringLiteral("CUST_NAME")).asString().trimmed() + QLatin1Char(')');
    if (!LoadOfferStream(data)) {
        ShowMsg(QStringLiteral("Не удалось открыть коммерческое предложение."), vh::ui::MbOk | vh::ui::MbIconError);
        return;
    }
    // Titles and ids are set only after a successful load, so a stream that was refused never
    // lends its name to the window.
    setWindowTitle(QStringLiteral("Коммерческое предложение - ") + label);
    vh::ui::setApplicationTitle(QStringLiteral("предложение - ") + label);
    State.OfferId = dialog.GetField(QStringLiteral("ID")).asInteger();
    // A null group becomes -1, the same value CreateOffer gives an offer that has no group.
    const vh::db::Field &group = dialog.GetField(QStringLiteral("GROUP_ID"));
    State.OfferGroupId = group.isNull() ? -1 : group.asInteger();
}

// Gives false for a file that cannot be opened and for one LoadOfferStream turns down, without a
// message of its own. Damage and a refused owner are reported by LoadOfferStream; a file that is
// no offer at all gets no message on this path.
bool TForm1::OpenOfferFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || !LoadOfferStream(file.readAll()))
        return false;
    const QString name = QFileInfo(path).fileName();
    setWindowTitle(QStringLiteral("Коммерческое предложение - ") + name);
    vh::ui::setApplicationTitle(QStringLiteral("предложение - ") + name);
    SetDocumentPrinting(true);
    return true;
}

void TForm1::miCommFileOpenClick()
{
    // DilerGUID is required as well as the database, because the file dialog below takes it by
    // reference.
    if (!OVBase || !DilerGUID || !CheckUnsavedChanges(nullptr))
        return;
    PrepareOfferOpening();
    TFileSrch dialog(OVBase->Tr1, *DilerGUID, *this, this);
    if (dialog.Execute())
        OpenOfferFile(dialog.GetFileName());
}

// Guard for commands that make sense only on an offer. It warns when an order is open instead,
// which an OrderId of 0 or more shows; with nothing open it answers false silently.
bool TForm1::OfferOpenForCommand()
{
    if (State.OfferOpen)
        return true;
    if (State.OrderId >= 0)
        ShowMsg(QStringLiteral("Открыт заказ. Команда относится к коммерческому предложению."),
                vh::ui::MbOk | vh::ui::MbIconWarning, true);
    return false;
}

// Shows the offer's customer data and copies it back into State only after OK, so a cancelled
// dialog changes nothing there. A changed dealer also reprices the offer.
void TForm1::miCommPropInfoClick()
{
    if (!OVBase || !OfferOpenForCommand())
        return;
    TCustInfoFrm dialog(this, OVBase->Tr1, PlugIn.get());
    // The dealer first: choosing it fills the boxes with its category's data, which the offer's own
    // data then replaces.
    dialog.SetCustomer(State.DealerId);
    // Without a date of its own the offer shows the dialog's, today.
    if (State.CustomerDate.isValid())
        dialog.edDate->setDate(State.CustomerDate.date());
    dialog.edAddress->setText(State.CustomerAddress);
    dialog.edPhone->setText(State.CustomerPhone);
    dialog.edKont->setText(State.CustomerName);
    dialog.edNumber->setText(State.OrderNumber);
    // A whole-day part of 0 is no date.
    if (int64_t(State.OfferReadyDate) != 0)
        dialog.SetMakeDate(vh::text::dateTimeFromDouble(State.OfferReadyDate).date());
    if (vh::ui::showModal(&dialog) != vh::ui::mrOk)
        return;
    State.CustomerDate = QDateTime(dialog.edDate->date(), QTime(0, 0));
    State.CustomerAddress = dialog.edAddress->text();
    State.CustomerPhone = dialog.edPhone->text();
    State.CustomerName = dialog.edKont->text();
    State.OrderNumber = dialog.edNumber->text();
    // The new dealer's discounts are loaded before RepriceAndMarkAll, so that the repricing can
    // work with them. With the same dealer both steps are skipped and the prices stay.
    if (dialog.GetCustomer() != State.DealerId) {
        State.DealerId = dialog.GetCustomer();
        if (DopsDM)
            DopsDM->LoadCustomerDiscounts(State.DealerId);
        RepriceAndMarkAll(false);
    }
    // The day is stored as a double at midnight. An empty date leaves the stored one as it was, so
    // this dialog can replace a ready date but not clear it.
    if (dialog.GetMakeDate().isValid())
        State.OfferReadyDate = vh::text::dateTimeToDouble(QDateTime(dialog.GetMakeDate(), QTime(0, 0)));
}
