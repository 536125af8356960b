#include "catalog/app/CatalogRegistry.h"

#include "catalog/hardware/AddFurFrm.h"
#include "catalog/hardware/OpDM.h"

// One assignment per hook an editor fills: hooks.CheckDependencies = ...;
TDMHooks CatalogHooks()
{
    TDMHooks hooks;
    // The hardware operations module is made after the main data module.
    hooks.ReopenOperationGroups = [](int32_t furSyst) {
        if (OpDM)
            OpDM->ReopenGroups(furSyst);
    };
    hooks.ShowNewComponentDialog = [] {
        if (AddFurFrm)
            AddFurFrm->ShowForNewRow();
    };
    hooks.ReopenStrikerLists = [] {
        if (OpDM)
            OpDM->ReopenStrikerLists();
    };
    return hooks;
}
