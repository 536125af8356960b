// "Инфо/деньги": the order form over the open order's head.
#include "designer/ui/MainForm.h"

#include "designer/data/OVBase.h"
#include "designer/orders/days/DCL_DM.h"
#include "designer/orders/forms/NewOrder2Full.h"
#include "designer/ui/ListFrm.h"
#include "designer/ui/design/Form2.h"

#include <map>

// Opens the order form over the head of the open order and takes back what the user accepted
// there. N67Click keeps one form as a child of the window, points it at the current order on each
// click and hands the window counts by material to DCL_DM. The form edits OrderHead directly, so
// its accepted handler only updates the matching fields of State.
std::map<char, int32_t> TForm1::WindowsByMaterial()
{
    std::map<char, int32_t> counts;
    for (TForm2 *window = ListFrm->First(); window; window = ListFrm->Next())
        if (TListFrm::IsCounted(window))
            counts[GetPositionMaterialCode(window->PosNumber)] += window->GetCopyCount();
    return counts;
}

void TForm1::N67Click()
{
    if (State.NoDocument || State.OrderId < 0 || !OVBase)
        return;
    auto *form = findChild<TFNewOrder2Full *>();
    if (!form) {
        // Built once: later clicks find it through findChild. The connect belongs in this branch,
        // because repeating it on a reused form would run the handler several times per OK.
        form = new TFNewOrder2Full(*this, OVBase->Tr1, OVBase->TrW, *OVBase, PlugIn.get(), this);
        // The form's OK leaves the edited head in OrderHead; the order's save stores it.
        connect(form, &QDialog::accepted, this, [this, form] {
            if (form->IsNewOrder)
                return;
            State.OrderDataChanged = true;
            // Once set, the flag survives a later OK that leaves the number alone.
            State.DealerNumberEdited = State.DealerNumberEdited || OrderHead.MainDealerNumberChanged;
            State.PlannedWindows = form->StageWindowCount;
        });
    }
    form->OrderId = State.WinOrderId;
    form->IsNewOrder = false;
    form->EditedHead = &OrderHead;
    form->OrderPlugInsEnabled = State.OrderPlugInsEnabled;
    if (DCL_DM) {
        // Only materials present in the map are set below, so without the clearing a material
        // whose last window is gone would keep its former count.
        DCL_DM->ClearMaterialCounts();
        for (const auto &[material, count] : WindowsByMaterial())
            DCL_DM->SetMaterialCount(material, count);
    }
    form->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    if (!form->isVisible()) {
        form->FormShow();
        form->show();
    }
}

// Deleting null does nothing, so this may be called before the form was ever opened; the next
// N67Click builds a new one.
void TForm1::FreeOrderForm() { delete findChild<TFNewOrder2Full *>(); }
