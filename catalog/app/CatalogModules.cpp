#include "catalog/app/CatalogModules.h"

#include "catalog/app/CatalogRegistry.h"
#include "catalog/data/CatalogDM.h"
#include "catalog/ui/MainForm.h"
#include "platform/ui/Application.h"

namespace {

void CreateForm1(TCatalogModules &m) { m.Form1 = std::make_unique<TForm1>(CatalogFrames(), CatalogDialogs()); }

void CreateDM(TCatalogModules &m)
{
    m.DM = std::make_unique<TDM>(*m.Form1, CatalogHooks());
    DM = m.DM.get();
    m.DM->DataModuleCreate();
    m.Form1->BindDataModule(*m.DM);
}

} // namespace

// The editors' modules take their numbers (3 TOpDM ... 36 TVodootlDM), one line each.
const std::vector<TCreationStep> &CreationSteps()
{
    static const std::vector<TCreationStep> steps = {
        {1, "Form1", CreateForm1, true},
        {2, "DM", CreateDM, true},
    };
    return steps;
}

bool CreateModules(TCatalogModules &modules, const std::vector<TCreationStep> &steps)
{
    for (const TCreationStep &step : steps)
        if (!vh::ui::runGuarded([&] { step.Create(modules); }) && step.Essential)
            return false;
    return true;
}
