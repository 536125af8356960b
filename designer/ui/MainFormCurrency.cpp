// The currency of the shown prices, the currency dialogs and the settings dialog of the main window.
#include "designer/data/OVBase.h"
#include "designer/data/UserDM.h"
#include "designer/orders/forms/CurrencyRate.h"
#include "designer/orders/forms/SelCurr.h"
#include "designer/ui/MainForm.h"
#include "designer/ui/PropFrm.h"
#include "platform/ui/UiHandler.h"

#include <QComboBox>
#include <QToolButton>

// Keeps the currency that prices are shown in and opens the dialogs around it. The identifier,
// short name and factor in State change together through SetCurrency, which falls back to "STU"
// with a factor of 1 when the settings form is absent or has no rate. Choosing a currency goes
// through that same method before the price is sent to the panel.
void TForm1::SetCurrency(const QString &id)
{
    QString shortName;
    double rate = 1;
    if (PropFrm && PropFrm->GetCurrencyRate(id, shortName, rate)) {
        State.CurrencyId = id;
        State.CurrencyName = shortName;
        State.PriceFactor = rate;
    } else {
        State.CurrencyId = QStringLiteral("STU");
        State.CurrencyName = QStringLiteral("у.е.");
        State.PriceFactor = 1;
    }
    lbCurrency->setText(State.CurrencyId);
}

void TForm1::lbCurrencyClick()
{
    if (!PropFrm)
        return;
    TfmSelCurr dialog(this);
    for (int i = 0; i < PropFrm->CurrencyIds.size(); ++i)
        dialog.cbCurr->addItem(PropFrm->CurrencyNames.value(i), PropFrm->CurrencyIds[i]);
    // A currency missing from the list gives index -1, so nothing is preselected and accepting
    // without a choice changes nothing.
    dialog.cbCurr->setCurrentIndex(dialog.cbCurr->findData(State.CurrencyId));
    if (vh::ui::showModal(&dialog) != vh::ui::mrOk || dialog.cbCurr->currentIndex() < 0)
        return;
    SetCurrency(dialog.cbCurr->currentData().toString());
    SendPriceToPanel();
}

void TForm1::miCurrencyClick()
{
    if (!OVBase)
        return;
    TFCurrencyRate dialog(this, OVBase->Tr1, OVBase->TrW, UserDM.get());
    dialog.FormShow();
    vh::ui::showModal(&dialog);
}

void TForm1::N70Click()
{
    if (!PropFrm)
        return;
    PropFrm->ReadSettings();
    vh::ui::showModal(PropFrm);
}
