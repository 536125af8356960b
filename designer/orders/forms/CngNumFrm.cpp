#include "designer/orders/forms/CngNumFrm.h"

#include "platform/ui/MessageBox.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

TCngNumFrm::TCngNumFrm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CngNumFrm"));
    setWindowTitle(QStringLiteral("Изменение номера заказа"));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setMaxLength(14);
    cxButton1 = new QPushButton(QStringLiteral("ОK"), this);
    cxButton1->setObjectName(QStringLiteral("cxButton1"));
    cxButton1->setDefault(true);
    cxButton2 = new QPushButton(QStringLiteral("Отмена"), this);
    cxButton2->setObjectName(QStringLiteral("cxButton2"));
    connect(cxButton1, &QPushButton::clicked, this, [this] { done(vh::ui::mrOk); });
    connect(cxButton2, &QPushButton::clicked, this, &QDialog::reject);

    auto *layout = new QFormLayout(this);
    layout->addRow(QStringLiteral("Старый"), Edit1);
    layout->addRow(QStringLiteral("Новый"), Edit2);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cxButton1);
    buttons->addWidget(cxButton2);
    layout->addRow(buttons);
}
