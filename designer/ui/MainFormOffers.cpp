// The main window's offer stream: writing the open order or offer as one, the offer and exchange
// files, and the order number change.
#include "designer/core/SystemParams.h"
#include "designer/data/OVBase.h"
#include "designer/data/UserDM.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/orders/DilerGUID.h"
#include "designer/orders/forms/CngNumFrm.h"
#include "designer/orders/forms/MntgFrm.h"
#include "designer/orders/forms/SelDopsFrm.h"
#include "designer/orders/items/OfferItemsSave.h"
#include "designer/orders/money/PackedPercent.h"
#include "designer/orders/offers/OfferFileHead.h"
#include "designer/orders/offers/OfferLists.h"
#include "designer/orders/offers/OfferStream.h"
#include "designer/ui/ListFrm.h"
#include "designer/ui/MainForm.h"
#include "designer/ui/design/Form2.h"
#include "designer/ui/design/SpeedPos.h"
#include "designer/ui/design/block/BlockManager.h"
#include "platform/binary/BinaryIO.h"
#include "platform/text/DateDouble.h"
#include "platform/ui/Application.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiHandler.h"
#include "platform/win/Registry.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QSaveFile>

namespace {

const QString DealerKey = QStringLiteral("\\SOFTWARE\\Orvell\\Dealer");
const QString ExchangeFolderValue = QStringLiteral("ZariviVazPropPath");

// The folder exchange files are proposed in; empty without the value or a readable registry.
QString ExchangeFolder()
{
    try {
        vh::win::Registry registry;
        if (registry.OpenKeyReadOnly(DealerKey) && registry.ValueExists(ExchangeFolderValue))
            return registry.ReadString(ExchangeFolderValue);
    } catch (const std::exception &) {
    }
    return {};
}

// A null date becomes 0, so 0 in the delivery details stands for a date that was not set.
double DateOf(const vh::db::DataSet &rows, const char *field)
{
    const vh::db::Field &f = rows.fieldByName(QLatin1String(field));
    return f.isNull() ? 0 : vh::text::dateTimeToDouble(f.asDateTime());
}

QString TextOf(const vh::db::DataSet &rows, const char *field)
{
    return rows.fieldByName(QLatin1String(field)).asString();
}

} // namespace

void TForm1::ConnectOfferCommands()
{
    Command(QStringLiteral("N85"))->handle(this, &TForm1::N85Click);
    Command(QStringLiteral("N88"))->handle(this, &TForm1::N88Click);
    ConnectOfferOpenCommands();
}

// Without SelDopsWindow the offer's item and net lists stay as they are in a new TOfferStream.
void TForm1::WriteOfferItems(TOfferStream &offer)
{
    if (SelDopsWindow)
        CollectOfferItems(*SelDopsWindow, offer.Items, offer.Nets);
}

// Gathers the open document from State, the position windows and the optional forms into one
// TOfferStream, then serialises it. The caller's array is assigned as the last step, so it is
// unchanged when false is returned. Exceptions end here without a message; telling the user is
// left to the callers.
bool TForm1::WriteOfferStream(QByteArray &stream, const TDeliveryInfo &delivery, bool exchange)
{
    try {
        TOfferStream o;
        o.OfferRef = State.OfferRef;
        o.SetDelivery(delivery);
        o.Number = State.OrderNumber;
        if (DilerGUID)
            o.Chain = DilerGUID->Chain();
        o.DealerId = State.DealerId;
        o.UserId = CurrentUserId;
        // The markup is packed together with its MarkupOnItems flag, while the discount has no
        // such flag and uses the plain form. A reader must unpack each with the matching form.
        o.MarkupCode = PackPercent(PercentForm::ModeByte, State.Markup, State.MarkupOnItems);
        o.DiscountCode = PackPercent(PercentForm::Plain, State.Discount, false);
        o.OrderTotal = State.OrderTotal;
        double purchase = 0;
        if (SelDopsWindow)
            SelDopsWindow->SumAll(purchase, o.ItemsTotal);
        o.CalcDate = State.CalcDate;
        // Positions go into the stream in number order. ItemTotal grows by copies, so two
        // positions of 2 and 3 copies add 5, not 2.
        for (TForm2 *window = ListFrm->FirstByNumber(); window; window = ListFrm->NextByNumber()) {
            TOfferPosition p;
            p.Number = window->GetPositionNumber();
            p.ItemCount = window->GetCopyCount();
            o.ItemTotal += p.ItemCount;
            // A window without a BlockManager still gives a position with its number, copies and
            // marking, but without a price or frames.
            if (window->BlockManager) {
                // The stream keeps the price as a float, which holds about seven significant
                // digits: 1234567.89 becomes 1234567.875.
                p.Price = float(window->BlockManager->SaleTotal);
                for (const TMainFrame *frame : window->BlockManager->Frames())
                    p.Frames.push_back(frame->SaveToSvFrame());
            }
            p.Marking = window->Edit2->text();
            // An unprojected position is written twice: its archive goes into this list and the
            // position itself into the common one. The shared Number ties the two together.
            if (window->Unprojected)
                o.Unprojected.append({.Number = p.Number, .Archive = window->GetUnprojDescrBlob()});
            o.Positions.append(std::move(p));
        }
        WriteOfferItems(o);
        o.Notes = State.OfferNotes;
        // The writer fills o.Montage directly. When the form does not exist the block stays empty,
        // and the same holds for PlugInData below when there is no PlugIn.
        if (MntgFrm) {
            vh::bin::BinaryWriter montage(&o.Montage);
            MntgFrm->SaveToStream(montage);
        }
        o.OwnCar = State.OwnCar ? 1 : 0;
        o.RegionId = State.RegionId;
        o.Charge = State.Charge;
        o.Floor = State.Floor;
        o.Discharge = State.Discharge;
        // Only the value 1 counts as full information; any other setting is written as 0.
        o.FullInfo = FO_FULLINF == 1 ? 1 : 0;
        o.White = State.White ? 1 : 0;
        // A longer text is cut to the size the stream allows for this block; a shorter one passes
        // unchanged.
        o.PriceBlock = State.PriceBlock.left(TOfferStream::PriceBlockSize);
        o.Exchange = exchange ? 1 : 0;
        o.WorkshopId = State.WorkshopId;
        o.PricePeriodId = -1;
        if (PlugIn) {
            vh::bin::BinaryWriter modules(&o.PlugInData);
            PlugIn->GetPropData(modules);
        }
        o.Files = State.OfferFiles;
        // The leading colons are needed: inside the class the plain name finds this member
        // function and hides the free function that does the serialising.
        stream = ::WriteOfferStream(o);
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

// The stream is built before the file is opened. QSaveFile writes to a temporary file and replaces
// the target in commit, so a short write or a failed commit leaves an existing file with its old
// contents.
bool TForm1::WriteOfferFile(const QString &path, const TDeliveryInfo &delivery, bool exchange)
{
    QByteArray stream;
    if (!WriteOfferStream(stream, delivery, exchange))
        return false;
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(stream) == stream.size() && file.commit();
}

// Writes the open order as an exchange file. Positions and prices come from the open windows, but
// notes and delivery details are read from the database, not from what the offer held in State.
void TForm1::N85Click()
{
    if (State.OrderId == -1)
        return;
    const QString number = State.OrderNumber.trimmed();
    QFileDialog dialog(this, QStringLiteral("Сохранение коммерческого предложения"), ExchangeFolder());
    dialog.setObjectName(QStringLiteral("ExchangeSaveDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // Overwriting is asked below, in the designer's own words.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setNameFilter(QStringLiteral("Коммерческое предложение(*.vhobp)"));
    // The suffix is joined directly to the proposed name below, so it carries its own dot; that
    // first character is dropped for the dialog's default suffix.
    dialog.setDefaultSuffix(OfferFileSuffix.mid(1));
    dialog.selectFile(ExchangeFileName(number) + OfferFileSuffix);
    if (vh::ui::showModal(&dialog) != vh::ui::mrOk || dialog.selectedFiles().isEmpty())
        return;
    const QString path = dialog.selectedFiles().first();
    // Built once because two outcomes share it: the user declining to replace a file, and a failed
    // write.
    const QString notSaved = QStringLiteral("Файл ") + path + QStringLiteral(" для заказа №") + number +
                             QStringLiteral(" не сохранен!");
    if (QFileInfo::exists(path) &&
        vh::ui::messageBox(QStringLiteral("Файл с таким именем существует! Заменить?"),
                           QStringLiteral("Предупреждение"), vh::ui::MbYesNo | vh::ui::MbIconWarning) != vh::ui::IdYes) {
        vh::ui::messageBox(notSaved, QString(), vh::ui::MbOk | vh::ui::MbIconError);
        return;
    }

    // Both queries must be opened before the reads below. The stage row supplies the dates,
    // contact and address, the order row the first three notes.
    OVBase->OpenStageInfo(State.OrderId);
    OVBase->OpenOrderInfo(State.OrderId);
    const vh::db::DataSet &stage = OVBase->StageInfo;
    const vh::db::DataSet &order = OVBase->OrderInfo;
    // WriteOfferStream takes the notes from State and not from the delivery details, so they have
    // to be placed there before the file is written. The fourth note is the stage's own.
    State.OfferNotes = {TextOf(order, "NOTE1"), TextOf(order, "NOTE2"), TextOf(order, "NOTE3"), TextOf(stage, "NOTE")};
    TDeliveryInfo delivery;
    delivery.Number = number;
    delivery.ReadyDate = DateOf(stage, "MAKEDATE");
    delivery.ShipDate = DateOf(stage, "UNLOADDATE");
    delivery.Phone = TextOf(stage, "KONTAKTDATA");
    delivery.Address = TextOf(stage, "ADDRESS");
    delivery.Contact = TextOf(stage, "FIO");
    delivery.ReadyTimeId = int16_t(stage.fieldByName(QStringLiteral("READYTIMEID")).asInteger());
    delivery.DeliveryTime = TextOf(stage, "DELIVERYTIME");
    if (WriteOfferFile(path, delivery, true))
        vh::ui::messageBox(QStringLiteral("Файл ") + path + QStringLiteral(" для заказа №") + number +
                               QStringLiteral(" сохранен"),
                           QString(), vh::ui::MbOk | vh::ui::MbIconInformation);
    else
        vh::ui::messageBox(notSaved, QString(), vh::ui::MbOk | vh::ui::MbIconError);
}

// Changes the number of the open order or of any other order typed into the form. The open order
// needs more care, since its number is shown with a stage suffix that must be removed before the
// rename and put back after it.
void TForm1::N88Click()
{
    TCngNumFrm dialog(this);
    const QString openNumber = State.OrderId != -1 ? State.OrderNumber.trimmed() : QString();
    if (!openNumber.isEmpty()) {
        dialog.Edit1->setText(openNumber);
        dialog.Edit1->setFocus();
    }
    if (vh::ui::showModal(&dialog) != vh::ui::mrOk)
        return;
    const QString oldNumber = dialog.Edit1->text().trimmed();
    // The open order's number ends in its stage ("1001/1" is stage 1 of order "1001"); a new number
    // typed in that form names the order, whose stages take their suffix again.
    const qsizetype slash = openNumber.lastIndexOf(QLatin1Char('/'));
    // For "1001/1" this gives "/1". A number without a slash, or with one only at the very start,
    // has no stage part.
    const QString openStage = slash > 0 ? openNumber.mid(slash) : QString();
    // False as soon as the user replaces the proposed old number; the rename then goes by the
    // typed number and leaves State and the captions alone.
    const bool renameOpen = !openNumber.isEmpty() && oldNumber == openNumber;
    QString newNumber = dialog.Edit2->text().trimmed();
    // With the stage "/1", "2002/1" is cut to "2002", while "2002" and "2002/3" stay as typed. The
    // length test keeps an entry of just "/1" from being cut to nothing.
    if (renameOpen && openStage.size() > 1 && newNumber.size() > openStage.size() && newNumber.endsWith(openStage))
        newNumber.chop(openStage.size());
    // Tested after the suffix has been removed, so that the number checked is the same one the
    // rename will write.
    if (OVBase->OrderNumberExists(newNumber)) {
        vh::ui::messageBox(QStringLiteral("Номер заказа уже существует"), QString(), vh::ui::MbOk | vh::ui::MbIconError);
        return;
    }
    // The open order is renamed by its row: a rename by the stage's number would miss it.
    try {
        // Joins a write transaction that is already running instead of starting a second one; the
        // commit below then ends it with whatever else it held.
        OVBase->TrW.startIfNotActive();
        if (renameOpen)
            OVBase->RenumberOrderById(State.WinOrderId, newNumber);
        else
            OVBase->RenumberOrder(oldNumber, newNumber);
        OVBase->TrW.commit();
    } catch (const std::exception &e) {
        // A failed rename leaves no open write transaction behind.
        if (OVBase->TrW.isActive())
            OVBase->TrW.rollback();
        vh::ui::messageBox(QStringLiteral("Не удалось изменить номер заказа.\n") + vh::ui::failureText(e),
                           QString(), vh::ui::MbOk | vh::ui::MbIconError);
        return;
    }
    if (renameOpen) {
        // Puts the stage back: "2002" with "/1" is shown as "2002/1". A stage part that is a lone
        // slash is dropped.
        State.OrderNumber = openStage.size() > 1 ? newNumber + openStage : newNumber;
        const QString caption = QStringLiteral("Заказ № ") + State.OrderNumber;
        vh::ui::setApplicationTitle(caption);
        setWindowTitle(caption);
    }
}
