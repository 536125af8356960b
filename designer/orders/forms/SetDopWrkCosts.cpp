/*
 * Holds two prices as plain text between SetPrices and the getters, without checking or storing
 * them itself.
 */
#include "designer/orders/forms/SetDopWrkCosts.h"

#include "designer/orders/forms/DialogButtons.h"
#include "designer/util/MoneyText.h"
#include "platform/text/Numbers.h"

#include <QFormLayout>
#include <QLineEdit>

TfmSetDopWrkCosts::TfmSetDopWrkCosts(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmSetDopWrkCosts"));
    setWindowTitle(QStringLiteral("Установка цен"));
    // Both boxes start at 0, so the getters give 0 even if SetPrices is not called.
    eCost = new QLineEdit(QStringLiteral("0"), this);
    eCost->setObjectName(QStringLiteral("eCost"));
    eCostZc = new QLineEdit(QStringLiteral("0"), this);
    eCostZc->setObjectName(QStringLiteral("eCostZc"));
    auto *layout = new QFormLayout(this);
    layout->addRow(QStringLiteral("Продажа"), eCost);
    layout->addRow(QStringLiteral("Закупка"), eCostZc);
    const TDialogButtons buttons =
        AddDialogButtons(*this, *layout, QStringLiteral("btOK"), QStringLiteral("ОК"), QStringLiteral("btCancel"));
    btOK = buttons.ok;
    btCancel = buttons.cancel;
}

// Overwrites both texts, including anything typed, so it belongs before the dialog is shown.
void TfmSetDopWrkCosts::SetPrices(double sale, double purchase)
{
    eCost->setText(vh::text::floatToStr(sale));
    eCostZc->setText(vh::text::floatToStr(purchase));
}

// Parses the current text on each call, whatever button closed the dialog; the caller has to check
// the result first.
double TfmSetDopWrkCosts::Sale() const { return ParseFloat(eCost->text()); }

double TfmSetDopWrkCosts::Purchase() const { return ParseFloat(eCostZc->text()); }
