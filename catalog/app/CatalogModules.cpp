#include "catalog/app/CatalogModules.h"

#include "catalog/app/CatalogRegistry.h"
#include "catalog/data/CatalogDM.h"
#include "catalog/forms/PickGridFrm.h"
#include "catalog/forms/XPTaskDialog.h"
#include "catalog/hardware/FurCompGrps.h"
#include "catalog/hardware/FurGrpFilter.h"
#include "catalog/hardware/FurGrpFrm.h"
#include "catalog/materials/AddIrnFrm.h"
#include "catalog/materials/ProfParamsDialog.h"
#include "catalog/materials/ProfPickers.h"
#include "catalog/ui/MainForm.h"
#include "common/files/FileCont.h"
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

void CreateForm2(TCatalogModules &m)
{
    m.Form2 = std::make_unique<TForm2>(m.Form1.get());
    Form2 = m.Form2.get();
}

void CreateXPTaskDialog(TCatalogModules &m)
{
    m.XPTaskDialog = std::make_unique<TXPTaskDialog>(m.Form1.get());
    XPTaskDialog = m.XPTaskDialog.get();
}

// A price period's files. "Импорт в базу" waits for the price exchange frame, which takes the workbook.
void CreateFileCont(TCatalogModules &m)
{
    m.FileCont = std::make_unique<TFileCont>(TFileContSetup{TFileHolder::PricePeriod, &m.DM->TrR, &m.DM->TrW, {}},
                                             m.Form1.get());
    FileCont = m.FileCont.get();
}

void CreateFurGrpFrm(TCatalogModules &m)
{
    m.FurGrpFrm = std::make_unique<TFurGrpFrm>(*m.DM, m.Form1.get());
    FurGrpFrm = m.FurGrpFrm.get();
}

void CreateFurCompGrps(TCatalogModules &m)
{
    m.FurCompGrps = std::make_unique<TFurCompGrps>(*m.DM, *m.FurGrpFrm, m.Form1.get());
    FurCompGrps = m.FurCompGrps.get();
}

void CreateFurHComplFrm(TCatalogModules &m)
{
    m.FurHComplFrm = std::make_unique<TFurHComplFrm>(*m.DM, m.Form1.get());
    FurHComplFrm = m.FurHComplFrm.get();
}

void CreateFurGrpFilter(TCatalogModules &m)
{
    m.FurGrpFilter = std::make_unique<TFurGrpFilter>(*m.FurGrpFrm, m.Form1.get());
    FurGrpFilter = m.FurGrpFilter.get();
}

void CreateAddIrnFrm(TCatalogModules &m)
{
    m.AddIrnFrm = std::make_unique<TAddIrnFrm>(m.Form1.get());
    AddIrnFrm = m.AddIrnFrm.get();
}

void CreateFmProfAdd(TCatalogModules &m)
{
    m.fmProfAdd = std::make_unique<TfmProfAdd>(*m.DM, m.Form1.get());
    fmProfAdd = m.fmProfAdd.get();
}

void CreateFmProfAddLink(TCatalogModules &m)
{
    m.fmProfAddLink = std::make_unique<TfmProfAddLink>(*m.DM, m.Form1.get());
    fmProfAddLink = m.fmProfAddLink.get();
}

void CreateFrmProfParams(TCatalogModules &m)
{
    m.frmProfParams = std::make_unique<TfrmProfParams>(*m.DM, m.Form1.get());
    frmProfParams = m.frmProfParams.get();
}

} // namespace

TCatalogModules::TCatalogModules() = default;

// The dialogs are children of the main window: they go first, and their globals with them.
TCatalogModules::~TCatalogModules()
{
    frmProfParams.reset();
    ::frmProfParams = nullptr;
    fmProfAddLink.reset();
    ::fmProfAddLink = nullptr;
    fmProfAdd.reset();
    ::fmProfAdd = nullptr;
    AddIrnFrm.reset();
    ::AddIrnFrm = nullptr;
    FurGrpFilter.reset();
    ::FurGrpFilter = nullptr;
    FurHComplFrm.reset();
    ::FurHComplFrm = nullptr;
    FurCompGrps.reset();
    ::FurCompGrps = nullptr;
    FurGrpFrm.reset();
    ::FurGrpFrm = nullptr;
    FileCont.reset();
    ::FileCont = nullptr;
    XPTaskDialog.reset();
    ::XPTaskDialog = nullptr;
    Form2.reset();
    ::Form2 = nullptr;
}

// The editors' modules take their numbers (3 TOpDM ... 36 TVodootlDM), one line each.
const std::vector<TCreationStep> &CreationSteps()
{
    static const std::vector<TCreationStep> steps = {
        {1, "Form1", CreateForm1, true},
        {2, "DM", CreateDM, true},
        {5, "AddIrnFrm", CreateAddIrnFrm},
        {14, "Form2", CreateForm2},
        {16, "FurGrpFrm", CreateFurGrpFrm},
        {17, "FurCompGrps", CreateFurCompGrps},
        {18, "FurHComplFrm", CreateFurHComplFrm},
        {22, "fmProfAdd", CreateFmProfAdd},
        {23, "fmProfAddLink", CreateFmProfAddLink},
        {24, "FurGrpFilter", CreateFurGrpFilter},
        {31, "frmProfParams", CreateFrmProfParams},
        {32, "FileCont", CreateFileCont},
        {33, "XPTaskDialog", CreateXPTaskDialog},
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
