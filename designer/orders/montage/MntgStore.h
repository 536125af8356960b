#pragma once
#include "designer/orders/montage/MObj.h"
#include "platform/dataset/DbDataSet.h"
#include "platform/dataset/MemDataSet.h"
#include "platform/db/Statement.h"

#include <QDate>
#include <QString>
#include <cstdint>
#include <optional>
#include <span>

class TFurDM;
class TOVBase;

// One product or installable element of the order as the main window hands it over. The
// description belongs to the caller.
struct MontageInputRec {
    int32_t WinTp = 0;
    int32_t GeoTp = 0;
    double prm1 = 0, prm2 = 0, prm3 = 0, prm4 = 0, prm5 = 0;
    int32_t WinCnt = 0;
    int32_t NumPos = 0;
    int32_t WinID = 0;
    double W = 0;
    double L = 0;
    int32_t ELEM_ID = 0;
    int32_t ELEM_TP = 0;
    QString DESCR;
    int32_t MON_GROUP = 0; // 2 products, 3 elements
    int32_t TABLE_ID = 0;  // 2 mosquito nets, 1 other items
    int32_t Date = 0;      // day count; 0 takes DefaultMntgDate
};

// The default installation date of positions without their own: tomorrow at start-up, then the
// date each order load works out. Shared with the position dialog.
extern QDate DefaultMntgDate;

// A date as its whole day count since 30 December 1899, and back; 0 is no date.
int32_t MontageDayCount(const QDate &date);
QDate MontageDate(int32_t dayCount);

// The installation of the open order, widget-free: the positions (PosDS) with their operation
// groups (GrpDS) and offered operations (OperDS) as details by LOC_ID, the order contents the
// positions are picked from (cdsInOrder), the objects that mirror the positions (FObjects) and
// the chosen provider and house type. Reference queries run on the price-period connection of
// the hardware module, the order's installation on the main connection (reads in Tr1, writes in
// TrW, whose callers commit). The installation window is this store with its widgets. Main
// thread only.
class TMntgStore {
public:
    TMntgStore(TOVBase &base, TFurDM &fur);
    virtual ~TMntgStore();
    TMntgStore(const TMntgStore &) = delete;
    TMntgStore &operator=(const TMntgStore &) = delete;

    vh::db::MemDataSet PosDS;
    vh::db::MemDataSet GrpDS;
    vh::db::MemDataSet OperDS;
    vh::db::MemDataSet cdsInOrder;
    vh::db::MemDataSet PosDSOld;
    vh::db::MemDataSet OperDSOld;

    // Reference lists of the price period.
    vh::db::QueryDataSet tblMonProv;
    vh::db::QueryDataSet WinTPTable;
    vh::db::QueryDataSet qGetWinTp;
    vh::db::QueryDataSet qGetGeoTp;
    vh::db::QueryDataSet qGetDop;

    TMObjList FObjects;
    int32_t FHouseTp = 0;
    int32_t FProvider = 0; // below 1: none; -1 while an order loads
    bool FHandColumn = false;
    bool FHasOrderRow = false;
    bool FShown = false;

    // ---- Loading and contents.
    void LoadPositions(std::span<const MontageInputRec> records);
    void RefreshOrderContents(std::span<const MontageInputRec> records);
    void LoadOrder(int32_t orderId);
    void LoadMontageObjects(int32_t orderId);
    void ClearMontage();
    void ClearObjects();
    // The object of the position with the LOC_ID, created and added when there is none.
    TMObj &GetPositionObject(int32_t locId);
    // CLR_CELL of the order contents: 1 where no position matches a product or element row.
    void MarkOrderContent();
    QString GetHouseTypeText() const;

    // ---- Operations and their cost.
    void LoadOperations(int32_t posNumber);
    void ReloadOperations();
    void CalcOperationCost();
    void RecalcAll();
    double GetTotalCost(int32_t service);
    double GetTotalCostZcup(int32_t service);

    // ---- Provider, house type and the choices.
    void OpenLookups(bool reset);
    void CloseLookups();
    void SelectProvider(int32_t provider);
    void SelectHouseType(int32_t houseType);
    bool HasUsedOperations();
    // Takes over the choices of an earlier copy of the operations (ID, LocID, Use, Hand, Cost, CostZcup).
    void RestoreOperationChoices(vh::db::DataSet &saved);
    bool IsInstallationMaterial(int32_t elemId, int32_t tableId);
    // The check box of the current operation was switched to use.
    void SetOperationUse(bool use);
    // Whether the current operation's price may be typed: taken and priced by hand.
    bool CanTypeCost() const;
    // A typed price for the current operation; false (and "Неправильная сумма") when no number.
    bool TypeCost(const QString &text);
    // The messages of hiding or closing the window with operations taken.
    void CheckChoices();
    // The sum of Cost over the current position's operations.
    double CurrentOperationsSum();

protected:
    // The window shows the chosen provider and house type in its boxes.
    virtual void ShowChoices() {}
    // The window connects or disconnects its boxes' change handlers.
    virtual void AttachChoiceHandlers(bool /*attach*/) {}

    // A field of a dataset by its name.
    static vh::db::Field &Fd(const vh::db::DataSet &ds, const char *name)
    {
        return ds.fieldByName(QLatin1String(name));
    }

    TOVBase &FBase;
    TFurDM &FFur;

private:
    void DefineDataSets();
    void OpenHouseTypes(int32_t provider);
    // Appends the order position and makes its "ORD" object.
    void AppendOrderPosition();
    void RestoreSavedOperations(int32_t orderId);
    // The current position's cost: WinCnt times the sum of its operations, unless priced by hand.
    void SetPositionCost(double sum);
    // The quantity of the current position by a unit code; nothing for an unknown code.
    std::optional<double> Quantity(int32_t unit) const;
    QString OperationsSql(int32_t group, bool byType) const;

    vh::db::Statement qTblCost;
    int32_t FNextLocId = 0;
    int32_t FHouseProvider = 0; // the provider WinTPTable was last opened for
};
