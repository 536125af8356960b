#include "catalog/app/CatalogRegistry.h"

#include "catalog/data/CatalogDM.h"
#include "catalog/hardware/AddFurFrm.h"
#include "catalog/hardware/OpDM.h"
#include "catalog/materials/DependFrm.h"
#include "catalog/materials/ProfParamsFrame.h"
#include "catalog/materials/WoodDM.h"
#include "catalog/ui/MainForm.h"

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
    // The wood module is made after the main data module.
    hooks.ReopenWoodCutters = [](int32_t profSys) {
        if (catalog::WoodDM)
            catalog::WoodDM->ReopenCutters(profSys);
    };
    hooks.ReopenStrikerLists = [] {
        if (OpDM)
            OpDM->ReopenStrikerLists();
    };
    // A dialog of its own for each check.
    hooks.CheckDependencies = [](int32_t id, int kind) {
        TDependFrm dialog(*DM, Form1);
        return dialog.CheckDependencies(id, kind);
    };
    hooks.ResetDependencyAnswer = [] { TDependFrm::ResetAnswer(); };
    // The profiles page's parameter frame; the dialog's own frame gets its profile from its opener.
    hooks.SetProfileId = [](int32_t profileId) {
        if (auto *frame =
                Form1 ? dynamic_cast<TfrmProfPrms *>(Form1->FindFrame(QStringLiteral("frmProfPrms1"))) : nullptr)
            frame->SetProfileId(profileId);
    };
    return hooks;
}
