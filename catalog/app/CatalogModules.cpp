/*
 * Builds the catalog's modules in a fixed order and takes them down again. CreateModules walks the
 * table from CreationSteps; each step stores its module in TCatalogModules, which owns it, and all
 * but the main window's step also set a global pointer, through which the hooks, frame factories
 * and dialog calls reach the module. Later steps use what earlier ones left in the struct, so the
 * table's order is a dependency order. The destructor frees the dialogs and clears their globals
 * before the main window goes.
 */
#include "catalog/app/CatalogModules.h"

#include "catalog/app/CatalogRegistry.h"
#include "catalog/business/MntgDM.h"
#include "catalog/data/CatalogDM.h"
#include "catalog/forms/PickGridFrm.h"
#include "catalog/forms/XPTaskDialog.h"
#include "catalog/hardware/AddFurFrm.h"
#include "catalog/hardware/FurCompGrps.h"
#include "catalog/hardware/FurGrpFilter.h"
#include "catalog/hardware/FurGrpFrm.h"
#include "catalog/hardware/FurZoneFrm.h"
#include "catalog/hardware/FurZoneWindow.h"
#include "catalog/hardware/HanDM.h"
#include "catalog/hardware/HandleWindows.h"
#include "catalog/hardware/OpDM.h"
#include "catalog/materials/AddIrnFrm.h"
#include "catalog/materials/ProfParamsDialog.h"
#include "catalog/materials/ProfPickers.h"
#include "catalog/materials/VodootlDM.h"
#include "catalog/materials/VodootlFrm.h"
#include "catalog/materials/WoodDM.h"
#include "catalog/ui/MainForm.h"
#include "catalog/ui/pages/StrikerPage.h"
#include "catalog/ui/pages/WoodCutterPage.h"
#include "common/files/FileCont.h"
#include "platform/ui/Application.h"

namespace {

// Both tables can be handed over before any other module exists: the frame factories receive the
// data module as an argument, and the dialog calls look at the globals only when they run.
void CreateForm1(TCatalogModules &m) { m.Form1 = std::make_unique<TForm1>(CatalogFrames(), CatalogDialogs()); }

void CreateDM(TCatalogModules &m)
{
    // The data module takes the main window by reference, so step 1 must have succeeded. The
    // global is set before DataModuleCreate, so code reached from there can already use it; the
    // window is bound only once that call has returned.
    m.DM = std::make_unique<TDM>(*m.Form1, CatalogHooks());
    DM = m.DM.get();
    m.DM->DataModuleCreate();
    m.Form1->BindDataModule(*m.DM);
}

// The strike-plate page shows the module's groups once it exists.
void CreateOpDM(TCatalogModules &m)
{
    // The ReopenOperationGroups hook does nothing while OpDM is null, so a change of hardware
    // system before this step opened no groups. They are opened here for the current system,
    // before the page gets the lists.
    m.OpDM = std::make_unique<TOpDM>(*m.DM);
    OpDM = m.OpDM.get();
    OpDM->ReopenGroups(CurrentId(m.DM->FurSys));
    // The braces fill TStrikerData by position, so the order of the addresses must follow its
    // fields.
    m.Form1->StrikerPage->SetData(TStrikerData{&OpDM->GrpNotShtp, &OpDM->GrpShtp, &OpDM->OpsForNShtpL,
                                               &OpDM->OpsForNShtpR, &OpDM->OpsForShtpL, &OpDM->OpsForShtpR,
                                               &OpDM->ShtGetr});
}

void CreateFurSideFrm(TCatalogModules &m)
{
    // The sides and corners windows are the same class; the TZoneKind argument alone sets them
    // apart.
    m.FurSideFrm = std::make_unique<TFurZoneWindow>(*m.DM, *m.Form1, TZoneKind::Sides, m.Form1.get());
    FurSideFrm = m.FurSideFrm.get();
}

void CreateFurEdgesFrm(TCatalogModules &m)
{
    m.FurEdgesFrm = std::make_unique<TFurZoneWindow>(*m.DM, *m.Form1, TZoneKind::Corners, m.Form1.get());
    FurEdgesFrm = m.FurEdgesFrm.get();
}

void CreateFurZoneFrm(TCatalogModules &m)
{
    m.FurZoneFrm = std::make_unique<TFurZoneFrm>(*m.DM, *m.Form1, m.Form1.get());
    FurZoneFrm = m.FurZoneFrm.get();
}

void CreateHanDM(TCatalogModules &m)
{
    m.HanDM = std::make_unique<THanDM>(*m.DM);
    HanDM = m.HanDM.get();
}

// The handle windows work on the handles module: without it they are not made.
void CreateHandleFrm(TCatalogModules &m)
{
    if (!m.HanDM)
        return;
    m.HandleFrm = std::make_unique<THandleFrm>(*m.HanDM, m.Form1.get());
    HandleFrm = m.HandleFrm.get();
}

void CreateNaklFrm(TCatalogModules &m)
{
    if (!m.HanDM)
        return;
    m.NaklFrm = std::make_unique<TNaklFrm>(*m.HanDM, m.Form1.get());
    NaklFrm = m.NaklFrm.get();
}

void CreateHandlePict(TCatalogModules &m)
{
    if (!m.HanDM)
        return;
    m.HandlePict = std::make_unique<THandlePict>(*m.HanDM, m.Form1.get());
    HandlePict = m.HandlePict.get();
}

void CreateAddFurFrm(TCatalogModules &m)
{
    m.AddFurFrm = std::make_unique<TAddFurFrm>(*m.DM, m.Form1.get());
    AddFurFrm = m.AddFurFrm.get();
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
    // The setup keeps addresses of members of DM, which therefore has to outlive this window; the
    // destructor below frees the window first.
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
    // Takes the group window by reference, as the filter window does, so FurGrpFrm is made before
    // both and freed after both.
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

// The cutters page shows the module's lists once it exists.
void CreateWoodDM(TCatalogModules &m)
{
    m.WoodDM = std::make_unique<catalog::TWoodDM>(*m.DM, *m.Form1);
    catalog::WoodDM = m.WoodDM.get();
    m.WoodDM->DataModuleCreate();
    // The cutters are opened for the current profile system here, since the ReopenWoodCutters hook
    // skips its call until the global is set.
    m.WoodDM->ReopenCutters(CurrentId(m.DM->ProfSys));
    m.Form1->WoodCutterPage->SetData(TWoodCutterData{&m.WoodDM->Frez, &m.WoodDM->Oper, &m.WoodDM->FrezOper,
                                                     &m.WoodDM->WoodSorts, &m.WoodDM->FrezLookup});
}

void CreateMntgDM(TCatalogModules &m)
{
    m.MntgDM = std::make_unique<TMntgDM>(*m.DM);
    // Must be set before PlaceModuleFrame below: the factory for "frMontageV21" returns null while
    // this global is null. If DataModuleCreate throws, the frame isn't placed from here.
    MntgDM = m.MntgDM.get();
    m.MntgDM->DataModuleCreate();
    m.Form1->PlaceModuleFrame(QStringLiteral("frMontageV21"));
}

void CreateVodootlDM(TCatalogModules &m)
{
    m.VodootlDM = std::make_unique<TVodootlDM>(*m.DM);
    VodootlDM = m.VodootlDM.get();
}

// The sills editor works on the sills module: without it it is not made.
void CreateVodootlFrm(TCatalogModules &m)
{
    if (!m.VodootlDM)
        return;
    m.VodootlFrm = std::make_unique<TVodootlFrm>(*m.DM, *m.VodootlDM, m.Form1.get());
    VodootlFrm = m.VodootlFrm.get();
}

void CreateFrmProfParams(TCatalogModules &m)
{
    m.frmProfParams = std::make_unique<TfrmProfParams>(*m.DM, m.Form1.get());
    frmProfParams = m.frmProfParams.get();
}

} // namespace

// Defined here, not in the header, because the header only forward-declares the modules, and
// unique_ptr needs the complete types to delete them.
TCatalogModules::TCatalogModules() = default;

// The dialogs are children of the main window: they go first, and their globals with them.
TCatalogModules::~TCatalogModules()
{
    // Inside the destructor a bare name is the member and the :: form the global. Resetting a
    // dialog while Form1 still lives takes it off its parent's child list, so Form1 doesn't delete
    // it a second time.
    AddFurFrm.reset();
    ::AddFurFrm = nullptr;
    VodootlFrm.reset();
    ::VodootlFrm = nullptr;
    VodootlDM.reset();
    ::VodootlDM = nullptr;
    WoodDM.reset();
    catalog::WoodDM = nullptr;
    HandlePict.reset();
    ::HandlePict = nullptr;
    NaklFrm.reset();
    ::NaklFrm = nullptr;
    HandleFrm.reset();
    ::HandleFrm = nullptr;
    // Freed after the three handle windows, which hold references to it.
    HanDM.reset();
    ::HanDM = nullptr;
    FurZoneFrm.reset();
    ::FurZoneFrm = nullptr;
    FurEdgesFrm.reset();
    ::FurEdgesFrm = nullptr;
    FurSideFrm.reset();
    ::FurSideFrm = nullptr;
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
    // Goes after the filter and component group windows, which refer to it.
    FurGrpFrm.reset();
    ::FurGrpFrm = nullptr;
    FileCont.reset();
    ::FileCont = nullptr;
    XPTaskDialog.reset();
    ::XPTaskDialog = nullptr;
    // The last explicit reset. The modules left go after this body in reverse order of
    // declaration: Form1, MntgDM, OpDM, DM.
    Form2.reset();
    ::Form2 = nullptr;
    ::MntgDM = nullptr;
}

// The editors' modules take their numbers (3 TOpDM ... 36 TVodootlDM), one line each.
const std::vector<TCreationStep> &CreationSteps()
{
    // The position in this list decides when a step runs; CreateModules doesn't read the numbers
    // or names, so 36 can stand before 35. A new step belongs after every module it dereferences.
    // The list is built on the first call and the same one is returned afterwards.
    static const std::vector<TCreationStep> steps = {
        {1, "Form1", CreateForm1, true},
        {2, "DM", CreateDM, true},
        {3, "OpDM", CreateOpDM},
        {5, "AddIrnFrm", CreateAddIrnFrm},
        {6, "FurSideFrm", CreateFurSideFrm},
        {7, "FurEdgesFrm", CreateFurEdgesFrm},
        {8, "AddFurFrm", CreateAddFurFrm},
        {10, "HanDM", CreateHanDM},
        {11, "HandleFrm", CreateHandleFrm},
        {12, "NaklFrm", CreateNaklFrm},
        {13, "FurZoneFrm", CreateFurZoneFrm},
        {14, "Form2", CreateForm2},
        {15, "WoodDM", CreateWoodDM},
        {16, "FurGrpFrm", CreateFurGrpFrm},
        {17, "FurCompGrps", CreateFurCompGrps},
        {18, "FurHComplFrm", CreateFurHComplFrm},
        {22, "fmProfAdd", CreateFmProfAdd},
        {23, "fmProfAddLink", CreateFmProfAddLink},
        {24, "FurGrpFilter", CreateFurGrpFilter},
        {26, "MntgDM", CreateMntgDM},
        {31, "frmProfParams", CreateFrmProfParams},
        {32, "FileCont", CreateFileCont},
        {33, "XPTaskDialog", CreateXPTaskDialog},
        {34, "HandlePict", CreateHandlePict},
        // The sills module goes before the editor that works on it.
        {36, "VodootlDM", CreateVodootlDM},
        {35, "VodootlFrm", CreateVodootlFrm},
    };
    return steps;
}

bool CreateModules(TCatalogModules &modules, const std::vector<TCreationStep> &steps)
{
    // If the constructor in step 10 throws, HanDM stays null and the loop goes on; steps 11, 12
    // and 34 then return early without an error. If step 2 throws, the loop ends at once and step
    // 3 never runs.
    for (const TCreationStep &step : steps)
        if (!vh::ui::runGuarded([&] { step.Create(modules); }) && step.Essential)
            return false;
    // True means that no essential step failed; other modules may still be null, so their users
    // check the pointers.
    return true;
}
