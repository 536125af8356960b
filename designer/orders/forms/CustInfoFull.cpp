/*
 * Shows the data of an offer for editing and leaves filling and reading the fields to the caller.
 * The optional storage limit is the one value needing translation: the date editor has no empty
 * state, so its lowest date, 1 January 1900, stands for "none", and StorageDate and SetStorageDate
 * convert both ways. The period menu is a shortcut that writes into the same editor.
 */
#include "designer/orders/forms/CustInfoFull.h"

#include "designer/orders/forms/DialogButtons.h"
#include "designer/orders/offers/OfferLists.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

namespace {

// The date editor's lowest date stands for an empty field.
const QDate EmptyStorageDate(1900, 1, 1);

} // namespace

TfmCustInfoFull::TfmCustInfoFull(QWidget *parent, vh::db::Transaction &read) : QDialog(parent), FCategories(read)
{
    setObjectName(QStringLiteral("fmCustInfoFull"));
    setWindowTitle(QStringLiteral("Информация о предложении"));
    auto named = [](auto *widget, const char *name) {
        widget->setObjectName(QLatin1String(name));
        return widget;
    };
    edNumber = named(new QLineEdit(this), "edNumber");
    edNumber->setMaxLength(15);
    edDealerName = named(new QLineEdit(this), "edDealerName");
    edDealerName->setReadOnly(true);
    edFIO = named(new QLineEdit(this), "edFIO");
    edPhone = named(new QLineEdit(this), "edPhone");
    edAddr = named(new QLineEdit(this), "edAddr");
    edDate = named(new QDateEdit(this), "edDate");
    edDate->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    edDate->setCalendarPopup(true);
    // Qt shows the special text instead of the date when the value equals the minimum, so these
    // two settings together make the sentinel look like an empty field. The text is a space
    // because an empty special text would switch the feature off.
    edDate->setMinimumDate(EmptyStorageDate);
    edDate->setSpecialValueText(QStringLiteral(" "));
    edDate->setDate(EmptyStorageDate);
    edSetPeriod = named(new QPushButton(QStringLiteral("..."), this), "edSetPeriod");
    mnPeriod = named(new QMenu(this), "mnPeriod");
    for (const TStoragePeriod &period : StoragePeriods()) {
        const int32_t days = period.Days;
        // The days are captured by value, since the action fires long after the loop, and counted
        // from the day of the click. A period of 30 days chosen on 1 March gives 31 March.
        connect(mnPeriod->addAction(period.Caption), &QAction::triggered, this,
                [this, days] { edDate->setDate(QDate::currentDate().addDays(days)); });
    }
    cbPrint = named(new QCheckBox(QStringLiteral("Предложение отдано заказчику"), this), "cbPrint");

    auto *layout = new QFormLayout(this);
    layout->addRow(QStringLiteral("Коммерческое предложение №"), edNumber);
    layout->addRow(QStringLiteral("Категория заказчика"), edDealerName);
    layout->addRow(QStringLiteral("ФИО"), edFIO);
    layout->addRow(QStringLiteral("Телефон"), edPhone);
    layout->addRow(QStringLiteral("Адрес"), edAddr);
    auto *dateRow = new QHBoxLayout;
    dateRow->addWidget(edDate);
    dateRow->addWidget(edSetPeriod);
    layout->addRow(QStringLiteral("Хранить до"), dateRow);
    layout->addRow(cbPrint);
    const TDialogButtons buttons =
        AddDialogButtons(*this, *layout, QStringLiteral("btOK"), QStringLiteral("OK"), QStringLiteral("btCancel"));
    btOK = buttons.ok;
    btCancel = buttons.cancel;
    // OK keeps the handler from AddDialogButtons, so the dialog closes without checking any field.
    connect(edSetPeriod, &QPushButton::clicked, this, &TfmCustInfoFull::edSetPeriodClick);
}

void TfmCustInfoFull::ShowCategory(int32_t id)
{
    const std::optional<TCategoryDetails> details = FCategories.Details(id);
    // The name is cleared when no details are found, so that of an earlier category never remains.
    edDealerName->setText(details ? details->Descr : QString());
}

std::optional<QDate> TfmCustInfoFull::StorageDate() const
{
    // The sentinel itself cannot be used as a real limit: 01.01.1900 reads back as no date.
    if (edDate->date() == EmptyStorageDate)
        return std::nullopt;
    return edDate->date();
}

void TfmCustInfoFull::SetStorageDate(const std::optional<QDate> &date) { edDate->setDate(date.value_or(EmptyStorageDate)); }

void TfmCustInfoFull::edSetPeriodClick()
{
    // popup takes screen coordinates, hence the mapping of the button's lower left corner. It
    // returns at once; the chosen action sets the date later.
    mnPeriod->popup(edSetPeriod->mapToGlobal(QPoint(0, edSetPeriod->height())));
}
