/*
 * Lays out a small form with two line editors and a pair of buttons, leaving the reading, checking
 * and storing of the numbers to its caller.
 */
#include "designer/orders/forms/CngNumFrm.h"

#include "designer/orders/forms/DialogButtons.h"

#include <QFormLayout>
#include <QLineEdit>

TCngNumFrm::TCngNumFrm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CngNumFrm"));
    setWindowTitle(QStringLiteral("Изменение номера заказа"));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setMaxLength(14);
    auto *layout = new QFormLayout(this);
    layout->addRow(QStringLiteral("Старый"), Edit1);
    layout->addRow(QStringLiteral("Новый"), Edit2);
    // The helper creates both buttons; they are kept in public members so that callers can reach
    // them.
    const TDialogButtons buttons = AddDialogButtons(*this, *layout, QStringLiteral("cxButton1"), QStringLiteral("ОK"),
                                                    QStringLiteral("cxButton2"));
    cxButton1 = buttons.ok;
    cxButton2 = buttons.cancel;
}
