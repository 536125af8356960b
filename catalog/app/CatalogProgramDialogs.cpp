#include "catalog/app/CatalogRegistry.h"

#include "catalog/hardware/FurCompGrps.h"
#include "catalog/hardware/FurGrpFilter.h"
#include "catalog/hardware/FurGrpFrm.h"
#include "catalog/materials/AddIrnFrm.h"
#include "catalog/materials/AddProfFrm.h"
#include "catalog/materials/CalcProdCost.h"
#include "catalog/materials/ProfPickers.h"
#include "catalog/materials/ShtapFrm.h"
#include "catalog/ui/MainForm.h"
#include "common/forms/WhatsNewFrm.h"
#include "platform/ui/UiHandler.h"

#include <QCheckBox>
#include <QLabel>

// One assignment per dialog an editor brings: dialogs.Scripts = ...;
TCatalogDialogs CatalogDialogs()
{
    TCatalogDialogs dialogs;
    dialogs.WhatsNew = [](const QString &fileName) {
        TfrmWhatsNew window(Form1);
        window.ShowFile(fileName, QString());
    };
    // The hardware group dialogs are made at start-up, after the main window and its dialog calls.
    dialogs.FurCompGrps = [] {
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
        return TFurGrpFilterResult{FurGrpFilter->cbAll->isChecked(), FurGrpFilter->FilterText()};
    };
    // The profile dialogs: those made at start-up are reused, the others made for each use.
    dialogs.AddProf = [](const TAddProfRequest &request) -> std::optional<TAddProfResult> {
        TAddProfFrm dialog(*DM, Form1);
        dialog.Fill(request);
        if (vh::ui::showModal(&dialog) != vh::ui::mrOk)
            return std::nullopt;
        return dialog.Result();
    };
    dialogs.ProfAddLink = []() -> std::optional<QList<int32_t>> {
        if (vh::ui::showModal(fmProfAddLink) != vh::ui::mrOk)
            return std::nullopt;
        QList<int32_t> ids;
        for (const vh::db::Value &id : fmProfAddLink->SelectedValues("ID"))
            ids << id.asInt();
        return ids;
    };
    dialogs.AddIrn = [](const QString &label) -> std::optional<TAddIrnResult> {
        AddIrnFrm->Label1->setText(label);
        if (vh::ui::showModal(AddIrnFrm) != vh::ui::mrOk)
            return std::nullopt;
        return AddIrnFrm->Result();
    };
    dialogs.ProfAdd = []() -> std::optional<QStringList> {
        if (vh::ui::showModal(fmProfAdd) != vh::ui::mrOk)
            return std::nullopt;
        QStringList names;
        for (const vh::db::Value &name : fmProfAdd->SelectedValues("DESCR"))
            names << name.asString();
        return names;
    };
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
        return std::make_pair(dialog.Factor(), dialog.Addend());
    };
    return dialogs;
}
