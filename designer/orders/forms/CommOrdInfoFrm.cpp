/*
 * Shows a single date editor with a pair of buttons and gives the caller the date through a setter
 * and a getter. Nothing is stored here, so the caller must set the date before showing the form
 * and read it after acceptance.
 */
#include "designer/orders/forms/CommOrdInfoFrm.h"

#include "designer/orders/forms/DialogButtons.h"

#include <QDateEdit>
#include <QFormLayout>

TCommOrdInfoFrm::TCommOrdInfoFrm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CommOrdInfoFrm"));
    setWindowTitle(QStringLiteral("Информация по заказу"));
    eMakeDate = new QDateEdit(this);
    eMakeDate->setObjectName(QStringLiteral("eMakeDate"));
    eMakeDate->setCalendarPopup(true);
    eMakeDate->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    auto *layout = new QFormLayout(this);
    layout->addRow(QStringLiteral("Дата готовности"), eMakeDate);
    const TDialogButtons buttons = AddDialogButtons(*this, *layout, QStringLiteral("cxButton1"), QStringLiteral("OK"),
                                                    QStringLiteral("cxButton2"));
    cxButton1 = buttons.ok;
    cxButton2 = buttons.cancel;
}

// An invalid date is ignored by the editor, which then keeps the date it had.
void TCommOrdInfoFrm::SetMakeDate(const QDate &date) { eMakeDate->setDate(date); }

QDate TCommOrdInfoFrm::GetMakeDate() const { return eMakeDate->date(); }
