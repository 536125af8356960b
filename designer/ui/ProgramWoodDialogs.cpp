// The property dialogs of wooden bars.
#include "designer/hardware/WoodDM.h"
#include "designer/ui/ProgramDialogs.h"
#include "designer/ui/dialogs/wood/PropImp.h"
#include "designer/ui/dialogs/wood/SetSepImpProp.h"
#include "platform/ui/UiHandler.h"

// The dialog gets the bar by reference and nothing is returned, so the caller must look at the bar
// itself for changes.
void TProgramDialogs::EditSplitImpost(QWidget *owner, TWSepImpost &bar)
{
    TfmSetSepImpProp form(owner, bar, WoodDM);
    vh::ui::showModal(&form);
}

// Needs no data module, unlike the split bar's dialog; the modal result is dropped here too.
void TProgramDialogs::EditWoodenBar(QWidget *owner, TWImpost &bar)
{
    TfmPropImp form(owner, bar);
    vh::ui::showModal(&form);
}
