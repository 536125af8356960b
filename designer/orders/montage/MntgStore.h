#pragma once
#include "designer/orders/montage/MObj.h"
#include "platform/dataset/DbDataSet.h"
#include "platform/dataset/MemDataSet.h"
#include "platform/db/Statement.h"

#include "designer/data/OrderRecords.h"

#include <QDate>
#include <QString>
#include <QVector>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <vector>

class TFurDM;
class TOVBase;
namespace vh::bin {
class BinaryReader;
class BinaryWriter;
} // namespace vh::bin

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

// What the position dialog gives at confirmation: the group of its active tab and its values.
struct TPositionInput {
    int32_t Group = 0; // 1 order, 2 construction, 3 material, 4 extra work
    QString Descr;
    int32_t Count = 0;
    double Width = 0;  // a construction's width, a material's depth (mm)
    double Length = 0; // a construction's height, a material's length (mm)
    int32_t WinType = 0;
    int32_t GeoType = 0;
    int32_t ElemType = 0; // the material type's DOPS_GROUP_ID
    double Cost = 0;      // an extra work's sale and purchase prices
    double CostZcup = 0;
    int32_t Service = 0; // 1 "Монтаж", 2 "Демонтаж", 3 "Отделка"; 0 none
    QDate Date;
};

// The quantities a construction of the width and height (mm) is priced by: its width, its width
// plus both sides and its area in metres, one piece.
struct TProductMeasures {
    double prm1 = 0, prm2 = 0, prm3 = 0, prm4 = 1, prm5 = 0;
};
TProductMeasures ProductMeasures(double width, double height);

// The description of a position as the position dialog gives it: "Заказ", "ПВрт" with the
// construction and geometry types and the sizes, "ДопВрт" with the material type and sizes, or
// "ДопРабота" and the work's text. Empty type texts are left out; sizes in the shortest form.
QString PositionDescr(int32_t group, const QString &typeText, const QString &geoText, double width, double length,
                      const QString &work);
// The text with its first "ДопРабота" and the one character after it removed.
QString StripWorkPrefix(const QString &descr);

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

    // ---- Adding, dragging, editing and deleting positions.
    // Appends the position the dialog describes with its object and offered operations; false
    // when it would be a second order position.
    bool AddPosition(const TPositionInput &input);
    // The value of an order-content row's field (exact name); the integer 0 for no such field.
    vh::db::Value GetOrderRecordValue(int row, const QString &field) const;
    // Copies an order-content row into the current position's fields of the same names.
    void CopyOrderRecord(int row);
    // Adds or, when confirmed, updates the position of a construction or material row; true when
    // written.
    bool AddWindowPosition(int row);
    bool AddElementPosition(int row);
    // Order-content rows dropped on the positions: each construction or material row in turn,
    // then the marks.
    void DropOrderRows(const std::vector<int> &rows);
    // Deletes the current position (never the order position), reprices and marks; false when
    // nothing was deleted.
    bool DeleteCurrentPosition();
    // Writes a confirmed edit into the current position: an extra work whole, the others their
    // date; the object follows.
    void ApplyEdit(const TPositionInput &input);
    // The material type of the current material position: its ELEM_TP when added by hand, else
    // the group the chosen provider lists its element in (0 when none).
    int32_t PositionMaterialType();

    // ---- Saving with the order, in TrW (the caller commits): the order's previous installation
    // deleted, each object of a live position with the chosen operations, then every service's
    // purchase total added to the provider's entry of the purchase list.
    void SaveOrderMontage(int32_t orderId, QVector<TPriceItem> &purchases);

    // ---- The block of offer files: provider, house type (each only after one of 1 or more) and
    // the positions, groups and operations as client-dataset packets, each after its int32 size.
    void SaveToStream(vh::bin::BinaryWriter &out);
    // The block as read, before it replaces anything; the datasets only with a house type.
    struct TStreamBlock {
        int32_t Provider = -1;
        int32_t HouseTp = 0;
        std::unique_ptr<vh::db::MemDataSet> Positions, Groups, Operations;
    };
    // Reads the whole block; a damaged one throws bin::FormatError and changes nothing.
    TStreamBlock ReadStreamBlock(vh::bin::BinaryReader &in);
    // Replaces the installation with a block read and rebuilds the objects from the positions (an
    // order position added when none was read). A block ending after the provider or the house
    // type only resets those and the order-row flag.
    void ApplyStreamBlock(TStreamBlock block);
    void LoadFromStream(vh::bin::BinaryReader &in) { ApplyStreamBlock(ReadStreamBlock(in)); }

    // Material types of the chosen provider (DOPS_GROUP_ID, DESCR), opened afresh by the caller.
    vh::db::QueryDataSet qGetPurps;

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
    // A packet of the block in a dataset with the model's fields; older holds the model's fields
    // but `added`, for a packet written before that field existed, whose rows take the fallback.
    static std::unique_ptr<vh::db::MemDataSet> ReadBlockPacket(vh::bin::BinaryReader &in,
                                                               const vh::db::MemDataSet &model,
                                                               vh::db::MemDataSet *older, const char *added,
                                                               const vh::db::Value &fallback);
    // The objects made anew from the positions, with an order position when there was none.
    void RebuildObjects();
    // The current position's cost: WinCnt times the sum of its operations, unless priced by hand.
    void SetPositionCost(double sum);
    // The quantity of the current position by a unit code; nothing for an unknown code.
    std::optional<double> Quantity(int32_t unit) const;
    QString OperationsSql(int32_t group, bool byType) const;
    // The object of the current position named kind, with the values of these names taken from
    // the position.
    void WriteObjectValues(const char *kind, std::initializer_list<const char *> names);
    // Deletes the current position's operations and their groups.
    void DeletePositionOperations();
    // Asks the plain Yes/No question captioned "Предупреждение".
    static bool ConfirmUpdate(const QString &text);

    vh::db::Statement qTblCost;
    int32_t FNextLocId = 0;
    int32_t FHouseProvider = 0; // the provider WinTPTable was last opened for
};
