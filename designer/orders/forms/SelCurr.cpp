/*
 * Builds the currency dialog, a list box above an OK and Cancel pair made by AddDialogButtons; the
 * list starts empty.
 */
#include "designer/orders/forms/SelCurr.h"

#include "designer/orders/forms/DialogButtons.h"

#include <QComboBox>
#include <QFormLayout>

TfmSelCurr::TfmSelCurr(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmSelCurr"));
    setWindowTitle(QStringLiteral("Выбор валюты"));
    cbCurr = new QComboBox(this);
    cbCurr->setObjectName(QStringLiteral("cbCurr"));
    // Without free text, the choice can be nothing but an item the caller put in.
    cbCurr->setEditable(false);
    auto *layout = new QFormLayout(this);
    layout->addRow(cbCurr);
    const TDialogButtons buttons =
        AddDialogButtons(*this, *layout, QStringLiteral("btOK"), QStringLiteral("ОК"), QStringLiteral("btCancel"));
    btOK = buttons.ok;
    btCancel = buttons.cancel;
}
