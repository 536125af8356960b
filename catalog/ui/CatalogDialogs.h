#pragma once
#include "catalog/materials/ProfileDialogData.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

class QTreeWidget;

// The zone of a hardware page's zone picture that an editor opens on: version 1 edits the kit
// selected in the kit tree, version 2 the current hardware group.
struct TFurZoneRequest {
    int Zone = 0;
    int Version = 1;
};

// What the hardware groups' filter dialog holds when it closes with OK: "Все" ticked, or the
// condition text to filter by.
struct TFurGrpFilterResult {
    bool All = true;
    QString Condition;
};

// The dialogs of other subsystems that the main window and its pages open, one call each (the
// catalog's start-up assigns those whose editors exist). A call left empty answers Cancel or
// nothing, and the command that would open it stays disabled.
struct TCatalogDialogs {
    // "Запросы SQL": the SQL editor window, modal.
    std::function<void()> Scripts;
    // "Что нового": the what's-new window for the file name (empty: none).
    std::function<void(const QString &fileName)> WhatsNew;
    // "VEZ" of the profiles page: the supplier choice (empty: none chosen), then the supplier XML
    // window for the chosen supplier's short name.
    std::function<QString()> GetPostDlg;
    std::function<void(const QString &supplier)> ExpVEZ;
    // "Импорт" of the profiles page: the profile import wizard on its first page.
    std::function<void()> ImpWiz;
    // "Типы стекол": the glass types editor.
    std::function<void()> GlassTpEdit;
    // The cutter parameter window for a cutter.
    std::function<void(int32_t cutterId)> WoodFrezPrm;
    // The welding-allowance editor, which rebuilds the welding menu when it closes.
    std::function<void()> DeltaWeld;
    // The sale price dialog: the factor and the addend after OK.
    std::function<std::optional<std::pair<double, double>>()> CalcProdCost;
    // The sills editor for a profile.
    std::function<void(int32_t profileId)> VodootlLoadSill;
    // The add-profile dialog.
    std::function<std::optional<TAddProfResult>(const TAddProfRequest &request)> AddProf;
    // The picker of linked elements over DM.qrProfLink (multiple selection): the chosen IDs.
    std::function<std::optional<QList<int32_t>>()> ProfAddLink;
    // The linked-element dialog with its label's text.
    std::function<std::optional<TAddIrnResult>(const QString &label)> AddIrn;
    // The picker of compatible profiles over DM.qrProfComp (multiple selection): the chosen DESCR.
    std::function<std::optional<QStringList>()> ProfAdd;
    // The bead and gasket dialog.
    std::function<std::optional<TShtapResult>()> Shtap;

    // The hardware zone editors, shown without waiting: one side, one corner (or the strip), and
    // all zones around a copy of the kit tree, which the main window fills in the tree
    // FurZoneTree gives before it shows the editor.
    std::function<void(const TFurZoneRequest &request)> FurSide;
    std::function<void(const TFurZoneRequest &request)> FurEdges;
    std::function<QTreeWidget *()> FurZoneTree;
    std::function<void(const TFurZoneRequest &request)> FurZone;
    // The strike-plate groups of a gearbox component, modal.
    std::function<void(int32_t componentId)> OpForGetr;
    // The handles module: whether a component has its handle row, and adding it (in TrW, which the
    // caller commits); the handle parameters and the handle drawing picture of a component, modal.
    std::function<bool(int32_t componentId)> CheckHandle;
    std::function<void(int32_t componentId)> AddHandle;
    std::function<void(int32_t componentId)> HandleFrm;
    std::function<void(int32_t componentId)> HandlePict;
    // The hardware groups using a component (over DM.GrpForCompon, which the caller reopens), shown
    // without waiting.
    std::function<void()> FurCompGrps;
    // The group editor on a condition with its caption: the edited condition after OK.
    std::function<std::optional<QString>(const QString &code, const QString &caption)> FurGrpFrm;
    // The readable text of a group's condition.
    std::function<QString(const QString &code)> GroupHint;
    // The hardware groups' filter dialog, modal.
    std::function<std::optional<TFurGrpFilterResult>()> FurGrpFilter;
};
