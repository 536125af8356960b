/*
 * Asks for the two numbers of the formula shown in the dialog, purchase price times factor plus
 * addend, and returns them through Factor and Addend. It computes no price itself. With a factor
 * of 1.5 and an addend of 20, the formula turns a price of 100 into 170.
 */
#include "catalog/materials/CalcProdCost.h"

#include "catalog/editing/DialogParts.h"
#include "platform/ui/CurrencyEdit.h"

#include <QHBoxLayout>
#include <QLabel>

TCalcProdCost::TCalcProdCost(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CalcProdCost"));
    setWindowTitle(QStringLiteral("Расчет отпускной стоимости"));
    cxCurrencyEdit1 = new vh::ui::TCurrencyEdit(this);
    cxCurrencyEdit1->setObjectName(QStringLiteral("cxCurrencyEdit1"));
    cxCurrencyEdit1->setDisplayFormat(QStringLiteral(",0.0000"));
    // A factor of 1 together with the addend of 0 below leaves prices unchanged, so confirming the
    // untouched dialog describes no markup.
    cxCurrencyEdit1->setValue(1);
    cxCurrencyEdit2 = new vh::ui::TCurrencyEdit(this);
    cxCurrencyEdit2->setObjectName(QStringLiteral("cxCurrencyEdit2"));
    cxCurrencyEdit2->setValue(0);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Рассчитать отпускную цену комплектующих как"), this));
    auto *formula = new QHBoxLayout;
    formula->addWidget(new QLabel(QStringLiteral("Закупочная цена   X"), this));
    formula->addWidget(cxCurrencyEdit1);
    formula->addWidget(new QLabel(QStringLiteral("+"), this));
    formula->addWidget(cxCurrencyEdit2);
    layout->addLayout(formula);
    layout->addWidget(OkCancelButtons(this, btOK, btCancel));
}

double TCalcProdCost::Factor() const
{
    // The text is committed before value() is read, so the order of these two calls matters, here
    // and in Addend.
    cxCurrencyEdit1->commitText();
    return static_cast<double>(cxCurrencyEdit1->value());
}

double TCalcProdCost::Addend() const
{
    cxCurrencyEdit2->commitText();
    return static_cast<double>(cxCurrencyEdit2->value());
}
