#include "designer/orders/forms/CommOrdInfoFrm.h"

#include "platform/ui/MessageBox.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>

TCommOrdInfoFrm::TCommOrdInfoFrm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CommOrdInfoFrm"));
    setWindowTitle(QStringLiteral("Информация по заказу"));
    eMakeDate = new QDateEdit(this);
    eMakeDate->setObjectName(QStringLiteral("eMakeDate"));
    eMakeDate->setCalendarPopup(true);
    eMakeDate->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    cxButton1 = new QPushButton(QStringLiteral("OK"), this);
    cxButton1->setObjectName(QStringLiteral("cxButton1"));
    cxButton1->setDefault(true);
    cxButton2 = new QPushButton(QStringLiteral("Отмена"), this);
    cxButton2->setObjectName(QStringLiteral("cxButton2"));
    connect(cxButton1, &QPushButton::clicked, this, [this] { done(vh::ui::mrOk); });
    connect(cxButton2, &QPushButton::clicked, this, &QDialog::reject);

    auto *layout = new QFormLayout(this);
    layout->addRow(QStringLiteral("Дата готовности"), eMakeDate);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cxButton1);
    buttons->addWidget(cxButton2);
    layout->addRow(buttons);
}

void TCommOrdInfoFrm::SetMakeDate(const QDate &date) { eMakeDate->setDate(date); }

QDate TCommOrdInfoFrm::GetMakeDate() const { return eMakeDate->date(); }
