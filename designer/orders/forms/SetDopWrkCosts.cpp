#include "designer/orders/forms/SetDopWrkCosts.h"

#include "designer/util/MoneyText.h"
#include "platform/text/Numbers.h"
#include "platform/ui/MessageBox.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

TfmSetDopWrkCosts::TfmSetDopWrkCosts(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmSetDopWrkCosts"));
    setWindowTitle(QStringLiteral("Установка цен"));
    eCost = new QLineEdit(QStringLiteral("0"), this);
    eCost->setObjectName(QStringLiteral("eCost"));
    eCostZc = new QLineEdit(QStringLiteral("0"), this);
    eCostZc->setObjectName(QStringLiteral("eCostZc"));
    btOK = new QPushButton(QStringLiteral("ОК"), this);
    btOK->setObjectName(QStringLiteral("btOK"));
    btOK->setDefault(true);
    btCancel = new QPushButton(QStringLiteral("Отмена"), this);
    btCancel->setObjectName(QStringLiteral("btCancel"));
    connect(btOK, &QPushButton::clicked, this, [this] { done(vh::ui::mrOk); });
    connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *layout = new QFormLayout(this);
    layout->addRow(QStringLiteral("Продажа"), eCost);
    layout->addRow(QStringLiteral("Закупка"), eCostZc);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btOK);
    buttons->addWidget(btCancel);
    layout->addRow(buttons);
}

void TfmSetDopWrkCosts::SetPrices(double sale, double purchase)
{
    eCost->setText(vh::text::floatToStr(sale));
    eCostZc->setText(vh::text::floatToStr(purchase));
}

double TfmSetDopWrkCosts::Sale() const { return ParseFloat(eCost->text()); }

double TfmSetDopWrkCosts::Purchase() const { return ParseFloat(eCostZc->text()); }
