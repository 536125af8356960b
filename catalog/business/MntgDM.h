#pragma once
#include "libs/ibapply/Vhibupdatesql.h"
#include "platform/binary/Types.h"
#include "platform/dataset/DbDataSet.h"
#include "platform/dataset/MemDataSet.h"

#include <QObject>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

class TDM;

// A description with the ID it stands for, as the pickers of the installation editors list them.
using TIdItems = std::vector<std::pair<QString, int32_t>>;

// A profile as an extras group shows its member.
struct TProfileInfo {
    QString Descr, Art, Color;
    double Gabar = 0;
};

// A live cost of an element as a template gives it.
struct TTemplateCost {
    int32_t Oper = 0, OperTypeId = 0, Unit = 0;
    vh::Currency Cost, CostZakup;
    bool InTable = false;
};

// The installation price list of one installation supplier at a time: house types, their elements
// (the order, a product kind, an extras group), the operation groups of an element and the priced
// operations of a group, with their price tables. Every list follows the current row of the list
// above it; reads run in the main module's TrR, writes in its TrW.
class TMntgDM : public QObject {
    Q_OBJECT
public:
    explicit TMntgDM(TDM &dm, QObject *parent = nullptr);

    // Opens the suppliers (the first is current) and the lists of that supplier.
    void DataModuleCreate();

    // While loading, moving in a list reloads nothing under it.
    void SetLoading(bool loading) { FLoading = loading; }
    bool Loading() const { return FLoading; }

    // A new or changed extras group, operation group or operation is stored with the current
    // supplier (the groups and operations also live) and applied at once.
    void DopGrAfterPost();
    void GrpUsAfterPost();
    void OperAfterPost();

    // The lists below the supplier, reopened for the current rows; each reloads the lists under it.
    void MonProvAfterScroll();
    void ReloadElements();
    void ReloadOperationGroups();
    void ReloadCosts();
    void ReloadAllList();

    TIdItems FillWinTypes();
    TIdItems FillGeoTypes();
    // Purposes with a non-empty ID, by description; the ID text in the item's text pair.
    std::vector<std::pair<QString, QString>> FillPurposes();

    // The members of an extras group being edited (cdsInElem).
    void AddExtraItem(int32_t id, const QString &description, int32_t tableKind);
    void LoadExtraItems(int32_t groupId);
    TProfileInfo GetProfileInfo(int32_t id);
    QString GetNetName(int32_t id);
    void DeleteExtraItems(int32_t groupId);
    // Replaces the stored members of the group by cdsInElem in one transaction.
    bool SaveExtraItems(int32_t groupId);

    // Writes; each answers whether it succeeded.
    bool AddElement(int32_t houseType, int32_t kind, int32_t dataId, int32_t dataId2);
    bool AddOperationGroup(int32_t operTypeId, int32_t elementId);
    bool AddOperationCost(int32_t operId);
    bool SetCostPrices(int32_t costId, vh::Currency salePrice, vh::Currency purchasePrice);
    bool AddCostTableRow(int32_t costId, double p1, double p2, vh::Currency salePrice, vh::Currency purchasePrice);
    bool ClearCostTable(int32_t costId);
    // Soft deletes of the current element, operation-group setting and cost; false on an empty list.
    bool DeleteElement();
    bool DeleteOperationGroup();
    bool DeleteCost();
    bool ClearElementCosts(int32_t elementId);
    // Adds the template's operation, unit and table flag with zero prices to an element.
    bool CopyTemplateCost(const TTemplateCost &row, int32_t elementId, int32_t houseType, int32_t winType,
                          int32_t geoType);

    // The live costs of an element with their cost IDs (template sources).
    std::vector<std::pair<int32_t, TTemplateCost>> TemplateCosts(int32_t elementId);

    // The house type, DATA_ID and DATA_ID2 of a live element; none when there is no such element.
    std::optional<std::array<int32_t, 3>> ElementKey(int32_t elementId);

    // The text of the last failed write.
    const QString &LastError() const { return FLastError; }

    int32_t CurrentSupplier() const;

    static QString DeleteErrorCaption();
    static QString SaveErrorCaption();

    // Every dataset reads in TrR; the editable ones write each change at once in TrW.
    vh::db::QueryDataSet MonProv, Houses, qGetGrp, GroupsUsl, Costs, GrpUs, Oper, DopGr, Uslugi, qrProviders, AllList,
        WinTypes, Geo, qPurps, qProf, qMsk, qSelTmp;
    TvhIBUpdateSQL MonProvU, HousesU, CostsU, GrpUsU, OperU, DopGrU, UslugiU;
    vh::db::MemDataSet cdsInElem;

private:
    void SetUpWrites();
    // Stamps the current supplier (and the live mark) into the posted row and applies it; guard
    // tells the nested post apart.
    void Stamp(vh::db::QueryDataSet &ds, bool &guard, const QString &liveField);

    // Runs work in TrW: commit (always, or only while TrW is active), or roll back and show the
    // error's text under caption when one is given.
    bool Write(const std::function<void()> &work, const QString &caption, bool alwaysCommit, bool waitCursor = true);
    void Exec(const QString &sql, const std::vector<std::pair<QString, vh::db::Value>> &params);

    TDM &FDM;
    bool FLoading = true;
    bool FDopGrGuard = false, FGrpUsGuard = false, FOperGuard = false;
    QString FLastError;
};

// The catalog's one installation data module, made at start-up (null until then or when that failed).
extern TMntgDM *MntgDM;
