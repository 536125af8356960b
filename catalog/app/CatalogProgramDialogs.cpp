/*
 * Fills the table of calls through which the main window opens the other dialogs. Each call is a
 * lambda without captures that reads the module globals when it runs, so the table can be built
 * before those modules exist. Some calls make a dialog on the stack for one use, others show a
 * window made at start-up and prepare it anew. Calls that return an optional give nullopt when the
 * dialog isn't closed with OK, so the caller can tell a cancel from an empty answer.
 */
#include "catalog/app/CatalogRegistry.h"

#include "catalog/exchange/ExpVEZ.h"
#include "catalog/exchange/GetPostDlg.h"
#include "catalog/exchange/ImpWiz.h"
#include "catalog/exchange/Scripts.h"
#include "catalog/hardware/FurCompGrps.h"
#include "catalog/hardware/FurGrpFilter.h"
#include "catalog/hardware/FurGrpFrm.h"
#include "catalog/hardware/FurZoneFrm.h"
#include "catalog/hardware/FurZoneWindow.h"
#include "catalog/hardware/HanDM.h"
#include "catalog/hardware/HandleWindows.h"
#include "catalog/hardware/OpDM.h"
#include "catalog/hardware/OpForGetrFrm.h"
#include "catalog/materials/AddIrnFrm.h"
#include "catalog/materials/AddProfFrm.h"
#include "catalog/materials/CalcProdCost.h"
#include "catalog/materials/ProfPickers.h"
#include "catalog/materials/ShtapFrm.h"
#include "catalog/materials/VodootlFrm.h"
#include "catalog/materials/WoodDM.h"
#include "catalog/materials/WoodFrezPrm.h"
#include "catalog/materials/reference/DeltaWeld.h"
#include "catalog/materials/reference/GlassTpEdit.h"
#include "catalog/ui/MainForm.h"
#include "common/forms/WhatsNewFrm.h"
#include "platform/ui/UiHandler.h"

#include <QCheckBox>
#include <QLabel>

// One assignment per dialog an editor brings: dialogs.Scripts = ...;
TCatalogDialogs CatalogDialogs()
{
    TCatalogDialogs dialogs;
    dialogs.VodootlLoadSill = [](int32_t profileId) {
        if (!VodootlFrm)
            return;
        // The window is reused, so the profile's sill is loaded before each showing.
        VodootlFrm->LoadSill(profileId);
        vh::ui::showModal(VodootlFrm);
    };
    // The page asks for the cutter its grid shows as current, which is the wood module's.
    dialogs.WoodFrezPrm = [](int32_t cutterId) {
        // LoadCutter takes no id: locate moves the module's own Frez data set to the wanted row,
        // and that position is how the cutter reaches the dialog. An unknown id opens nothing.
        if (!catalog::WoodDM || !catalog::WoodDM->Frez.locate(QStringLiteral("ID"), vh::db::Value(cutterId)))
            return;
        catalog::TfmWoodFrezPrm dialog(*catalog::WoodDM, Form1);
        dialog.LoadCutter();
        vh::ui::showModal(&dialog);
    };
    dialogs.Scripts = [] {
        TScripts window(*DM, Form1);
        window.FormShow();
        vh::ui::showModal(&window);
    };
    dialogs.ImpWiz = [] {
        TImpWiz wizard(*DM, Form1);
        wizard.FirstPage();
        vh::ui::showModal(&wizard);
    };
    dialogs.GlassTpEdit = [] {
        TGlassTpEdit dialog(*DM, Form1);
        vh::ui::showModal(&dialog);
    };
    dialogs.DeltaWeld = [] {
        TfmDeltaWeld dialog(*DM, Form1);
        vh::ui::showModal(&dialog);
    };
    dialogs.WhatsNew = [](const QString &fileName) {
        TfrmWhatsNew window(Form1);
        window.ShowFile(fileName, QString());
    };
    // The hardware group dialogs are made at start-up, after the main window and its dialog calls.
    dialogs.FurCompGrps = [] {
        // Not modal, unlike most of the calls here. raise() matters when the window is already
        // open behind another one, where show() alone changes nothing.
        FurCompGrps->show();
        FurCompGrps->raise();
    };
    dialogs.FurGrpFrm = [](const QString &code, const QString &caption) {
        return EditCondition(*FurGrpFrm, code, caption);
    };
    dialogs.GroupHint = [](const QString &code) { return FurGrpFrm->GetGroupHint(code); };
    dialogs.FurGrpFilter = []() -> std::optional<TFurGrpFilterResult> {
        FurGrpFilter->ResetWhenAll();
        if (vh::ui::showModal(FurGrpFilter) != vh::ui::mrOk)
            return std::nullopt;
        // Both parts are filled in either case: the filter text is passed along even when the
        // "all" box is checked.
        return TFurGrpFilterResult{FurGrpFilter->cbAll->isChecked(), FurGrpFilter->FilterText()};
    };
    // The zone windows are made at start-up; the hardware page of version 2 works on groups.
    dialogs.FurSide = [](const TFurZoneRequest &request) {
        // The flag is true for version 2 alone; any other version number gives false.
        if (FurSideFrm)
            FurSideFrm->ShowZone(request.Zone, request.Version == 2);
    };
    dialogs.FurEdges = [](const TFurZoneRequest &request) {
        if (FurEdgesFrm)
            FurEdgesFrm->ShowZone(request.Zone, request.Version == 2);
    };
    // Hands out the window's own tree, not a copy, or null when the window wasn't made; the caller
    // has to check.
    dialogs.FurZoneTree = []() -> QTreeWidget * { return FurZoneFrm ? FurZoneFrm->tvKits : nullptr; };
    dialogs.FurZone = [](const TFurZoneRequest &request) {
        // Only the version counts here; the request's Zone isn't used.
        if (FurZoneFrm)
            FurZoneFrm->ShowZones(request.Version == 2);
    };
    // The handle windows show the handle the main window names.
    dialogs.CheckHandle = [](int32_t componentId) { return HanDM && HanDM->HasHandle(componentId); };
    dialogs.AddHandle = [](int32_t componentId) {
        if (HanDM)
            HanDM->AddHandle(componentId);
    };
    dialogs.HandleFrm = [](int32_t componentId) {
        // Both are checked because the module can exist without its window, when the window's own
        // step failed.
        if (!HanDM || !HandleFrm)
            return;
        // ShowPicture takes no id, so the handle has to be opened in the module first.
        HanDM->OpenHandle(componentId);
        HandleFrm->ShowPicture();
        vh::ui::showModal(HandleFrm);
    };
    dialogs.HandlePict = [](int32_t componentId) {
        if (!HanDM || !HandlePict)
            return;
        HanDM->OpenHandle(componentId);
        HandlePict->ShowPicture();
        vh::ui::showModal(HandlePict);
    };
    dialogs.OpForGetr = [](int32_t componentId) {
        if (OpDM)
            ShowOpForGetr(*OpDM, componentId, Form1);
    };
    // The profile dialogs: those made at start-up are reused, the others made for each use.
    dialogs.AddProf = [](const TAddProfRequest &request) -> std::optional<TAddProfResult> {
        TAddProfFrm dialog(*DM, Form1);
        dialog.Fill(request);
        if (vh::ui::showModal(&dialog) != vh::ui::mrOk)
            return std::nullopt;
        // The result is returned by value, as the dialog is destroyed on leaving this call.
        return dialog.Result();
    };
    dialogs.ProfAddLink = []() -> std::optional<QList<int32_t>> {
        if (vh::ui::showModal(fmProfAddLink) != vh::ui::mrOk)
            return std::nullopt;
        // OK with nothing selected gives an empty list, which is not the same as the nullopt of a
        // cancel.
        QList<int32_t> ids;
        for (const vh::db::Value &id : fmProfAddLink->SelectedValues("ID"))
            ids << id.asInt();
        return ids;
    };
    dialogs.AddIrn = [](const QString &label) -> std::optional<TAddIrnResult> {
        // Set on every call, since the window is shared and would still carry the previous
        // caller's label.
        AddIrnFrm->Label1->setText(label);
        if (vh::ui::showModal(AddIrnFrm) != vh::ui::mrOk)
            return std::nullopt;
        return AddIrnFrm->Result();
    };
    dialogs.ProfAdd = []() -> std::optional<QStringList> {
        if (vh::ui::showModal(fmProfAdd) != vh::ui::mrOk)
            return std::nullopt;
        // This picker answers with the DESCR texts, while the link picker above answers with ids.
        QStringList names;
        for (const vh::db::Value &name : fmProfAdd->SelectedValues("DESCR"))
            names << name.asString();
        return names;
    };
    dialogs.GetPostDlg = [] { return ChooseStorageSupplier(*DM, Form1); };
    dialogs.ExpVEZ = [](const QString &supplier) { ExportSupplierCatalogue(*DM, supplier, Form1); };
    dialogs.Shtap = []() -> std::optional<TShtapResult> {
        TShtapFrm dialog(*DM, Form1);
        if (vh::ui::showModal(&dialog) != vh::ui::mrOk)
            return std::nullopt;
        return dialog.Result();
    };
    dialogs.CalcProdCost = []() -> std::optional<std::pair<double, double>> {
        TCalcProdCost dialog(Form1);
        if (vh::ui::showModal(&dialog) != vh::ui::mrOk)
            return std::nullopt;
        // The factor comes first and the addend second. Both are doubles, so a swap would compile
        // unnoticed.
        return std::make_pair(dialog.Factor(), dialog.Addend());
    };
    return dialogs;
}
