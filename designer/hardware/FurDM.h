#pragma once
#include <QObject>
#include <QString>
#include <QVariant>
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

#include "designer/core/WoodColors.h"
#include "designer/data/DataModuleLinks.h"
#include "designer/data/StoreRecords.h"
#include "designer/hardware/GlassCost.h"
#include "designer/hardware/PricePairs.h"
#include "designer/hardware/WorkCosts.h"
#include "designer/model/HardwareLookup.h"
#include "platform/dataset/DbDataSet.h"
#include "platform/dataset/MemDataSet.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"

class QImage;
class TOVBase;
class TColorLookup;
class TFurCaches;
struct TFurDescrHE;
struct TPCElem;

// What TFurDM::BindReferenceData binds the module to; a null member takes the program-wide module.
struct TFurBinding {
    TOVBase *Base = nullptr;
    TColorLookup *Color = nullptr;
};

// A reveal profile found by its description and least sizes.
struct TRevealProfile {
    int32_t Id = 0;
    double Width = 0;
};

// The hardware and costing data module: hardware selection, costing and additional items. Its
// main datasets read through the reference data module's connection (Tr1) and write in its write
// transaction TrW, whose start and end belong to the callers. Prices are read through its own
// price-base connection, which points at the main database until an order's price period names
// another one. Main thread only; the module keeps module-wide state and is not re-entrant.
class TFurDM : public QObject, public THardwareLookup, public TProfParamLookup, public TProfileCostSource {
    Q_OBJECT
public:
    // Sets up the components on the program-wide reference data module, when there is one;
    // nothing is connected until DataModuleCreate.
    explicit TFurDM(QObject *parent = nullptr);
    ~TFurDM() override;

    // The creation handler: binds to the program-wide modules, points the price-base connection at
    // the main database, opens the hardware systems and reads the labour rates. A failure to
    // connect or open is thrown to the start-up loader.
    void DataModuleCreate();

    // Without a binding, or one without a reference module, BaseRef becomes the program-wide
    // module and no dataset is touched. With a reference module, every main-connection dataset is
    // put on its connection and transactions and reopened when it was open; the price-base
    // connection is left as it is. ColorRef becomes the binding's colour module or the
    // program-wide one (ColorDM).
    void BindReferenceData(const TFurBinding *binding = nullptr);

    // Points the price-base connection at the price base of a price period. False after the
    // message when the period does not exist, and false when its price base cannot be opened: the
    // connection then goes back to the database it had, and a later call tries again. changed
    // tells whether the connection moved; every move empties the caches.
    bool SelectPriceBase(int32_t periodId, bool &changed);
    // Empties every lookup cache.
    void ClearCostCache();

    QString GetFurSystemDescr(int32_t systemId) override;
    // Set the state of a transfer of additional items or of nets, in TrW; the caller commits.
    void SetDopTransState(int32_t transId, int32_t state);
    void SetNetTransState(int32_t transId, int32_t state);
    // The first reveal profile of the description at least as wide and as long as asked, the
    // narrowest, then the shortest; none when there is none.
    std::optional<TRevealProfile> FindRevealProfile(const QString &descr, double width, double length);
    // The target's statement becomes the template with its "%s" replaced by the group list of the
    // record; a list that is not comma-separated integers (or no record) becomes "0", so no
    // other text reaches the statement.
    static void PrepareGroupQuery(vh::db::QueryDataSet &target, const QString &templateSql, const TFurGrpHE *group);
    // ---- Hardware string, hardware groups and kits ----
    // The shared group record of a hardware string and system, from the group cache: the ids of
    // the system's groups whose condition holds for the string, "0" when none does.
    const TFurGrpHE *GetFurGroups(const QString &condition, int32_t furSystem);
    // Open the additional or common kits of a system whose condition holds for the text; the caller
    // walks the rows.
    void OpenDopKits(int32_t furSystem, const QString &condition);
    void OpenCommonKits(int32_t furSystem, const QString &condition);
    QString FirstCommonKit(int32_t furSystem, const QString &furString) override;
    // DESCR of an additional kit; empty when there is none. The query stays open.
    QString GetDopKitName(const QString &kitId) override;
    // The default handle mode of a hardware system that is not hidden; -1 for any other.
    int32_t GetDefaultHandle(int32_t furSystem) override;
    int32_t GetDefaultBalconyHandle(int32_t furSystem) override;

    // ---- Components and handles, cached until the caches are cleared ----
    // The handle's type word without blanks, and its double-sided flag when asked; empty and 0 for
    // a handle without a row.
    QString GetHandleType(int32_t handleId, int32_t *dblSide = nullptr) override;
    // The component's factor for the material letter (P, W, A); 1 for another letter, 0 for a
    // component that does not exist.
    double GetMaterialFactor(int32_t componId, char material);
    // Purpose code (the first four characters of a longer purpose text, else empty), description
    // and article of a component; empty for a component without a row.
    QString GetFurPurp(int32_t componId) override;
    QString GetFurDescr(int32_t componId);
    QString GetFurArt(int32_t componId);
    // Loads the picture of the handle list's row of the component; the list keeps its row. False
    // without a bitmap, without an open list, without such a row or picture.
    bool LoadHandleImage(QImage *bitmap, int32_t componId) override;

    // Whether a table of the price base has a column.
    bool TestField(const QString &table, const QString &field);

    // A system parameter as a number (decimal comma or point); 0 when it is missing, empty, not a
    // number or cannot be read. A missing one is reported by the reference data module unless it
    // is silent.
    double ReadParamFloat(const QString &name);
    // Reads the labour rates of PVC and wooden constructions.
    void LoadWorkCosts();

    // ---- Storing and loading a position's hardware, additional items and nets ----
    // Writes run in the reference module's TrW and reads in its Tr1; none starts, commits or
    // rolls back a transaction, and none catches a database error.
    // Removes what a position stored before (pos 0: the order's own items and nets).
    void ClearPositionFurnitura(int32_t orderId, int32_t pos);
    // Deletes one DOP_ELEMS row, and its characteristic when sill characteristics are on.
    void DeleteDop(int32_t dopId);
    // Deletes the components of a construction-kind item.
    void DeleteConstrDops(int32_t dopId);
    // Deletes the nets of the LoadMos group whose smallest row id is netRowId.
    void DeleteNetsForPos(int32_t netRowId);
    // Deletes the stored free items of the order equal to an item the user removed, those of its
    // position only, with their components; nets ("MSK") and glass units ("GLS") are not looked
    // up here.
    void DeleteMatchingItems(int32_t orderId, const QString &purp, int32_t elemId, int32_t length, double cnt,
                             int32_t width, const QString &kras, int32_t pos);
    // The older store, for the components of a construction-kind item; the new id.
    int32_t SaveDops(int32_t orderId, int32_t pos, const TDopItem &item, int32_t glassN, int32_t ironId,
                     int32_t constrId, int32_t handPrice, int32_t handId);
    // One unit of an additional item of a position; the new id, or 0 for a vent valve that has
    // no bar (bar index below 0) or no window row and is not stored. The order save must report
    // that 0: it has deleted the order's stored valves before storing them again.
    int32_t SaveDopForPos(int32_t orderId, int32_t pos, const TDopItem &item, const TDopPlace &place,
                          const QString &characteristic);
    // One net; its costs are those of one net.
    void SaveNets(int32_t orderId, int32_t pos, int32_t netType, int32_t width, int32_t height, double costZkup,
                  double costProd, int32_t sashNo, const QString &kras, int32_t wshop);
    // Open LoadDops (purpPattern is a LIKE pattern), LoadConstrDops and LoadMos for the caller
    // to walk; each stays open until the next call.
    void LoadDops(int32_t orderId, const QString &purpPattern);
    void OpenConstrDops(int32_t constrId, int32_t orderId);
    void LoadNets(int32_t orderId, int32_t pos);
    // Whether FurTrans, DopsTrans or NetsTrans (the query given) finds an item of the position
    // passed on; the query is closed again.
    bool HasTransferredItems(vh::db::QueryDataSet &query, int32_t orderId, int32_t pos);
    // THardwareLookup: the saved nets of a position, through LoadNets.
    std::vector<TSavedNet> SavedNets(int32_t orderId, int32_t pos) override;
    // Opens LoadHandFur on the stored hardware of a sash; false when the position has no window
    // row or the sash no row.
    bool OpenSashFurnitura(int32_t orderId, int32_t pos, int32_t sashNo);

    // THardwareLookup
    void SaveFurnituraRow(int32_t winId, int32_t sashNo, int32_t componentId, double count, double costZkup,
                          double costProd, int32_t zone, int32_t openType) override;
    int32_t SaveDopsEx(int32_t orderId, int32_t winId, const TDopItem &item, int32_t glassN, double fLength,
                       const TDopPlace &place, const QString &characteristic, int32_t woodMode) override;
    bool ReadSashFurnitura(int32_t orderId, int32_t pos, int32_t sashNo, QVector<TStoredFurRow> &rows) override;
    Extended GetHandleHeight(const TFurGrpHE *group, int32_t sizeMm) override;
    void CalcWorkCost(const TWorkInput &input, char material, double &salePrice, double &dealerPrice) override;

    // The base pair and the current pair of the price part PricePart; (1, 0) without an order
    // money module or for a part out of range.
    TPricePair BasePair() const;
    TPricePair CurrentPair() const;
    // The current pair prices a kit's sale, the base pair its purchase.
    TKitPricePairs KitPricePairs() const override;
    // SelectShtapikByCompat, then the found row's SHTAP_ID and REZ_ID.
    std::optional<TBeadChoice> SelectShtapikCompat(int32_t thickness, int32_t style, int32_t colorId, int32_t profSys,
                                                   int32_t winType, int32_t profType) override;
    // Through qrShKoef on the price base.
    std::optional<double> ShprosPriceFactorRow(int32_t shSys, int32_t junctions) override;
    // The rows of LoadDops for a purpose code; while a TKeepOrderRows lives, read once per order
    // and purpose.
    std::vector<TStoredDop> LoadDopRows(int32_t orderId, const QString &purpose) override;
    // While it lives, LoadDopRows and KeptTransferredPositions keep what they read: an order's
    // positions, opened one after another, each ask for the whole order's rows, and nothing of
    // the order is written meanwhile.
    class TKeepOrderRows {
    public:
        explicit TKeepOrderRows(TFurDM *module);
        ~TKeepOrderRows();
        TKeepOrderRows(const TKeepOrderRows &) = delete;
        TKeepOrderRows &operator=(const TKeepOrderRows &) = delete;

    private:
        TFurDM *Module;
    };
    // While a TKeepOrderRows lives: the positions of the order with a part handed over (ordered
    // glass units, nets, bars, hardware and, with includeDops, additional items), read once per
    // order; none otherwise, and the caller asks position by position.
    const std::set<int32_t> *KeptTransferredPositions(int32_t orderId, bool includeDops);
    std::optional<int32_t> ValveColor(int32_t profId) override;
    // Through FurInfo.
    TFurComponentInfo FurComponentInfo(int32_t componId) override;

    // ---- Glazing beads, a sash's handles and overlay colours, additional items and nets ----
    // Fills Shtapik with the bead of the lowest SHTAPIK id for a glass thickness, bead style,
    // colour (ignored unless byColour, as for wooden frames) and profile system; the answer is
    // cached per key, also when no bead fits. True when Shtapik holds a row; a size of 0 gives
    // false and leaves Shtapik as it was.
    bool SelectShtapik(int32_t size, int32_t style, int32_t colorId, int32_t profSys, bool byColour);
    // The model's bead choice: SelectShtapik, then the found row's SHTAP_ID and REZ_ID.
    std::optional<TBeadChoice> SelectShtapik(int32_t thickness, int32_t style, bool notWooden, int32_t profSys,
                                             int32_t colorId) override;
    // The same by colour among the beads listed compatible with a window type and profile type.
    bool SelectShtapikByCompat(int32_t size, int32_t style, int32_t colorId, int32_t profSys, int32_t winType,
                               int32_t profType);
    // The bead and gasket of Shtapik's row.
    TBeadChoice CurrentBead();
    // Reopens ShtapStyles on the bead styles of a profile system.
    void OpenShtapStyles(int32_t profSys);
    // Leaves ShtapStyles open on the bead styles of the profile system.
    QString GetShtapStyleDescr(int32_t profSys, int32_t styleId) override;
    std::vector<int32_t> GetShtapStyles(int32_t profSys) override;
    // The shared group record of a sash: its hardware string from the indexes, the kit text
    // followed by the sub-kit text (a blank between when both are there) and the sizes.
    const TFurGrpHE *GetSashFurGroups(int32_t hwSystem, int32_t shapeIndex, int32_t productIndex, int32_t openingIndex,
                                      const QString &kitText, int32_t handleModeIndex, const QString &subKitText,
                                      int32_t width, int32_t height) override;
    // Opens Handles on the handles that the record's groups offer for a profile; a price base
    // whose HANDLES has no ICO column gives an empty ico on every row. Returns true.
    bool OpenHandles(const TFurGrpHE *group, int32_t profId);
    int32_t FirstHandle(const TFurGrpHE *group, int32_t profId) override;
    // Opens NaklColors on the colours of the overlays (zones 5 and 7) of the record's groups.
    void OpenOverlayColors(const TFurGrpHE *group);
    // The profile of a sill, window board or standard sill (0 when none fits); the finding query
    // stays open on its row for the caller.
    int32_t FindSillProfile(const QString &descr, int32_t colorId, double width, double length);
    int32_t FindBoardProfile(const QString &descr, int32_t colorId, double width, double length);
    int32_t FindAddProfile(const QString &descr, int32_t colorId, double length);
    // The drawing group of a drip profile's kind (same description and colour name), 0 when it
    // has none; Vod_grp stays on the group's row (ID, PIC, DESCR).
    int32_t FindDripGroup(int32_t dripId);
    // Opens Vod_pic on the pictures (ID, PIC, DESCR) of a drawing group.
    void OpenDripPictures(int32_t groupId);
    // The colour linked to a standard colour name for a purpose; colorId is left as it was when
    // there is none.
    bool FindLinkedColor(const QString &descr, const QString &purp, int32_t &colorId);
    // The article of the description in the colour that is not retired, the smallest id; 0 when
    // there is none.
    int32_t FindArticleInColor(const QString &descr, int32_t colorId);
    // The first used supplier of a net type, 0 when none; cached. MosProv stays open on the type.
    int32_t GetNetSupplier(int32_t netType) override;
    // The size allowances of a net type for a supplier and profile system, 0 when not set;
    // cached. True when they are set, and for every answer from the cache.
    bool GetNetDeltas(int32_t supplier, int32_t netType, int32_t profSys, double &delta, double &deltaH) override;
    // The cost of one net of width x height millimetres by the price band that holds it, with
    // the factor of the material letter ('P', 'W', 'A'; another letter throws the field error)
    // and the pairs of the current price part.
    void CalcNetCost(int32_t supplier, int32_t netType, int32_t width, int32_t height, double &dealerCost,
                     double &saleCost, char materialLetter);
    // "type (colour)"; empty for a type that does not exist or has no colour.
    QString GetNetTypeDescr(int32_t netType);
    // The detail lists follow their master's current row.
    void PodokAfterScroll(vh::db::DataSet &ds);
    void OtlivAfterScroll(vh::db::DataSet &ds);
    void MosTypesAfterScroll(vh::db::DataSet &ds);
    void MosColorsAfterScroll(vh::db::DataSet &ds);
    void DopListAfterScroll(vh::db::DataSet &ds);
    void DopPurpsAfterScroll(vh::db::DataSet &ds);
    // Moves the board, sill, standard sill and net lists to their first rows, their colour
    // lists following.
    void ResetDopLists();

    // The price-base connection and its read transaction.
    vh::db::Database OldCostDB;
    vh::db::Transaction OldCostTr{OldCostDB};

    // ---- Sash hardware: corners, side zones, extensions and strike plates ----
    // The four side lengths of a sash after the corner pieces, in millimetres.
    struct TSideLengths {
        int32_t Bottom = 0;     // zone 8
        int32_t HandleSide = 0; // zone 2
        int32_t Top = 0;        // zone 4
        int32_t HingeSide = 0;  // zone 6
    };
    // The text of a hardware zone that messages quote; empty for zones 9, 10 and any other.
    static QString GetZoneName(int32_t zone);
    // The group list of a record as the rule statements take it: "0" for none or for a text that
    // is not comma-separated integers.
    static QString GroupList(const TFurGrpHE *group);
    // Appends one piece to FurFull: the purchase cost through its cost group (cost x K + B), the
    // sale cost through the component's factor for the material unless its price is fixed.
    void AddFurComponent(int32_t componId, const QString &descr, const QString &art, int32_t zone, double costZkup,
                         double costProd, double k, double b, char material, bool fixedPrice);
    // The hardware list of a sash in FurFull, corners first, then sides, then the handle, with
    // its two totals; at most three passes, each letting corner pieces reach further into a side
    // the pass before found forbidden. False (FurFull empty) when the sash cannot have one.
    bool CalcSashFurnitura(const TSashHardwareRequest &request, TSashHardwareResult &result) override;
    // The side zones 2, 4, 6 and 8 of the sash whose profile ProfInfo holds; sets the band flag
    // of a forbidden side. True when all four are done and a gearbox was found.
    bool CalcSideZones(const TSashHardwareRequest &request, const TSideLengths &lengths, TSashHardwareResult &result);
    // Extension pieces that cover a length from shortest to longest, chained while a piece asks
    // for a further one. False when none covers it.
    bool AddExtensions(const TFurGrpHE *group, int32_t zone, int32_t shortest, int32_t longest, bool stulp,
                       int32_t link, const QString &sides, char material);
    // The strike plates of a piece that the sash's groups list in the zone. True when one was added.
    bool AddLinkedComponents(const TFurGrpHE *group, int32_t zone, int32_t componId, const QString &sides, bool stulp,
                             int32_t link, char material);
    // The filter of the plate queries: the sash's groups list the plate in PlateFilterZone.
    bool FurOplSidesLV2FilterRecord(vh::db::DataSet &ds);

    // The hardware list of the last sash calculated (index ID_IND on ID active, ART_IND on ART).
    vh::db::MemDataSet FurFull;
    vh::db::QueryDataSet ProfInfo; // the sash profile's PROFILE row (ID)
    // Strike plates of a gearbox or corner piece (GETR_ID, LINK, SHTULP) for left and right sashes,
    // and of a stulp leaf (LINK, SHTULP); all filtered by FurOplSidesLV2FilterRecord.
    vh::db::QueryDataSet FurOplEdgesLV2, FurOplEdgesRV2, FurOplSidesLV2, FurOplSidesRV2;
    vh::db::QueryDataSet FurOplSidesLV2a, FurOplSidesRV2a;
    // Statement templates whose "%s" takes a sash's group list.
    static const QString FurSides0V2, FurSides1AllZonesV2, FurUdlinV2, OplInEdge, OplInSide;
    // Set by the side zones for a side whose length was forbidden, indexed by zone.
    uint8_t BandFlags[11] = {};
    // The zone of the plate query being fetched, and the prepared check its filter runs.
    int32_t PlateFilterZone = 0;
    vh::db::QueryDataSet *OplInGroup = nullptr;

private:
    void SetUpSashHardwareDataSets();
    void SetUpPlateDataSets();
    // One query per distinct statement text and transaction, prepared once and kept until the
    // caches are cleared.
    vh::db::QueryDataSet &PreparedQuery(const QString &sql, vh::db::Transaction &tr);
    vh::db::QueryDataSet &PreparedGroupQuery(const QString &templateSql, const TFurGrpHE *group,
                                             vh::db::Transaction &tr);
    // The rows of one corner zone; false after a forbidden row. notes takes the incomplete kits.
    bool AddCornerZone(const TSashHardwareRequest &request, int32_t zone, bool dwBand, bool dhBand, int32_t sums[4],
                       QString &notes);
    void AddHandle(const TSashHardwareRequest &request);
    void SumFurFull(const TSashHardwareRequest &request, TSashHardwareResult &result);
    // Adds the piece of the current row of a query with the usual cost columns.
    void AddPieceOfRow(vh::db::DataSet &row, int32_t zone, char material, const QString &descr);
    std::map<std::pair<const vh::db::Transaction *, QString>, std::unique_ptr<vh::db::QueryDataSet>> FPrepared;
    // Whether the price base's HANDLES keeps icons; asked once per price base.
    std::optional<bool> FHandlesHaveIco;
    // ---- end of sash hardware ----

    struct TProfParamRow {
        bool Found = false;
        bool Known = false;
        QVariant Value;
    };
    std::map<std::pair<int32_t, QString>, TProfParamRow> FProfParams;

public:
    // Main-connection components.
    vh::db::QueryDataSet CostHyst;        // a price period (ID): ID, DBNAME, DT_TM
    vh::db::QueryDataSet FurSyst;         // the hardware systems that are not hidden
    vh::db::QueryDataSet qGetFurSystName; // DESCR of a hardware system (id)
    vh::db::QueryDataSet qrOtksFind;      // reveal profiles (DESCR, GABAR, ZAGLEN)
    vh::db::QueryDataSet FurHandles;      // handle heights of the gearboxes of a group list (HEIGHT)
    // Statement templates whose "%s" takes a sash's group list.
    static const QString FurHandlesV2;
    vh::db::QueryDataSet qrSetDopTrns;     // write: state of a dop_trans row (trns_id, state)
    vh::db::QueryDataSet qrSetMosTrns;     // write: state of a mos_trans row (trns_id, state)
    vh::db::QueryDataSet V2Groups;         // hardware groups of a system (SYST), filtered by GroupCondition
    vh::db::QueryDataSet FurDopCompl;      // additional kits of a system (SYST), filtered by DopKitCondition
    vh::db::QueryDataSet FurComnCompl;     // common kits of a system (SYST), filtered by CommonKitCondition
    vh::db::QueryDataSet FurComnComplByID; // one common kit (ID)
    vh::db::QueryDataSet DopComplName;     // DESCR of an additional kit (ID)
    vh::db::QueryDataSet HndlTpByID;       // TYP, DBLSIDE of a handle (ID)
    vh::db::QueryDataSet FurMatK;          // material factors of a component (ID)
    vh::db::QueryDataSet qFurPurp;         // purpose of a component (id)
    vh::db::QueryDataSet qFurDescr;        // description and article of a component (id)
    // Storing a position (TrW).
    vh::db::QueryDataSet SaveFurnitura; // insert into FURNITURA, the id from the database
    vh::db::QueryDataSet WinClear;      // WINS_CLEAR_FUR_DOP (ORD_ID, POS)
    vh::db::QueryDataSet SaveDopsSql;   // insert into DOP_ELEMS without WD_MODE
    vh::db::QueryDataSet SaveDops2;     // the same with WD_MODE
    vh::db::QueryDataSet SaveDopsOtl;   // insert into DOPS_OTLV
    vh::db::QueryDataSet SaveMos;       // insert into MOSKITKI, the id from the database
    vh::db::QueryDataSet DelMos;        // MOSKIT_DELETE_FOR_POS (MOS_ID)
    vh::db::QueryDataSet DelDop;        // DOP_ELEMS row (DOP_ID)
    vh::db::QueryDataSet DelDopOtl;     // DOPS_OTLV rows (DOP_ID)
    vh::db::QueryDataSet DelConstrDops; // DOP_ELEMS rows of a construction (DOP_ID)
    // The first window row of a position (ORD_ID, POS); in TrW, so windows written earlier in the
    // same save are seen.
    vh::db::QueryDataSet WinOfPos;
    // Loading a position (Tr1).
    vh::db::QueryDataSet DopsID;         // the next DOP_ELEMS id
    vh::db::QueryDataSet LoadDopsSql;    // additional items of an order, its text set at each LoadDops
    vh::db::QueryDataSet LoadConstrDops; // components of a construction-kind item (CONSTR_ID, ORD_ID)
    vh::db::QueryDataSet LoadAllConstr;  // construction-kind items of an order (ORD_ID, PURP)
    vh::db::QueryDataSet LoadMos;        // nets of a position in groups (ORD_ID, POS)
    vh::db::QueryDataSet WinIDByPOS;     // window rows of a position (ID, POS)
    vh::db::QueryDataSet LoadHandFur;    // hardware rows of a sash (WIN_ID, TRANSOM)
    vh::db::QueryDataSet FurInfo;        // DESCR, ART and COLOR_DESCR of a component (ID)
    // The distinct hand-overs (TRANS) other than 0 of the hardware and of the additional items
    // of an order position's windows (ord_id, pos); an item without one counts as 0.
    vh::db::QueryDataSet FurTrans;
    vh::db::QueryDataSet DopsTrans;
    // The same of the nets of an order position (ord_id, pos) that LoadMos reads (those of a
    // known net type).
    vh::db::QueryDataSet NetsTrans;
    // The positions of an order (ord_id) that the checks of one position find handed over; the
    // additional items count with dops = 1.
    vh::db::QueryDataSet OrderTrans;
    // Stored free items of an order equal to a given one, with their position and construction
    // flag.
    vh::db::QueryDataSet qrGetDopID;
    // Price base: the handles of a sash's groups for a profile (PROF_ID), filtered by
    // HandleCondition; its statement comes from HandlesV2.
    vh::db::QueryDataSet Handles;
    static const QString HandlesV2;

    // Beads: the queries by colour, without colour (wooden frames) and by compatibility, the
    // styles of a profile system (PROF_SYS) and the result table of the last lookup.
    vh::db::QueryDataSet ShtapQry;
    vh::db::QueryDataSet ShtapQryWood;
    vh::db::QueryDataSet ShtapQryByCompat;
    vh::db::QueryDataSet ShtapStyles;
    vh::db::MemDataSet Shtapik;
    // Overlay colours of a sash's groups; its statement comes from NaklColorsV2.
    vh::db::QueryDataSet NaklColors;
    static const QString NaklColorsV2;
    // Finders of a sill, window board and standard sill profile.
    vh::db::QueryDataSet OtlivFix;
    vh::db::QueryDataSet PodokFix;
    vh::db::QueryDataSet OtlivStdFix;
    // Lists of the additional-items dialogs, each master with its detail.
    vh::db::QueryDataSet Podok;       // window boards
    vh::db::QueryDataSet PodokColors; // colours of a board (DESCR)
    vh::db::QueryDataSet Otliv;       // sills
    vh::db::QueryDataSet OtlivColors; // colours of a sill (DESCR)
    vh::db::QueryDataSet OtlivStd;    // standard sills
    vh::db::QueryDataSet Vod_grp;     // the first drawing group of a drip's kind (VODOTL)
    vh::db::QueryDataSet Vod_pic;     // the pictures of a drawing group (GRP_ID)
    vh::db::QueryDataSet MosTypes;    // net type names
    vh::db::QueryDataSet MosColors;   // the net types of a name with their colour (DESCR)
    vh::db::QueryDataSet MosProv;     // used suppliers of a net type (MOS_TP)
    vh::db::QueryDataSet DopList;     // articles of a purpose or interface (PURP, SHOWALL, INIFACE)
    vh::db::QueryDataSet DopColors;   // the profiles of an article by colour (DESCR)
    vh::db::QueryDataSet DopPurps;    // purposes of an interface (INIFACE)
    vh::db::QueryDataSet qrOtks;      // reveals
    // Nets: allowances (PROV, MOS_TP, PROF_SYS), the type text (MOS_TP) and, in the price base,
    // the price band (PROV, MOS_TP, W, H).
    vh::db::QueryDataSet MosDelta;
    vh::db::QueryDataSet MosType;
    vh::db::QueryDataSet MosCosts;
    // The colour linked to a standard colour name (PURP, DESCR).
    vh::db::QueryDataSet Color_Lnk;
    // The article of a description in a colour (DESCR, COLOR_ID).
    vh::db::QueryDataSet ColorArticle;

    TOVBase *BaseRef = nullptr;       // not owned
    TColorLookup *ColorRef = nullptr; // not owned
    // The lookup caches; the main window owns them and links them here.
    TFurCaches *Caches = nullptr;
    // The order money module's price pairs; none gives the neutral pair.
    const TPricePairs *Prices = nullptr;
    // Which price part (0..10) the next costing call applies; callers set it, the module never.
    int32_t PricePart = 0;
    // The texts the record filters evaluate the conditions against.
    QString GroupCondition;
    QString DopKitCondition;
    QString CommonKitCondition;
    QString HandleCondition;
    // Labour rates, read once at creation.
    TWorkCosts WorkPvc;
    TWorkCosts WorkWood;

private:
    // A main-connection dataset and whether it writes (TrW) or reads (Tr1).
    struct TMainDataSet {
        vh::db::DbDataSet *DataSet;
        bool Write;
    };
    void SetUpDataSets();
    void SetUpHardwareDataSets();
    void SetUpBeadDataSets();
    void SetUpSashDataSets();
    void SetUpDopDataSets();
    void SetUpNetDataSets();
    // Opens the board, standard sill, sill and net lists, as creation does.
    void OpenDopLists();
    // Shtapik from a cached lookup's saved content; true when it holds a row. Content Shtapik
    // already holds (FShownShtapik shares it) is not decoded again: every construction of an
    // order asks for the same few beads.
    bool RestoreShtapik(const QByteArray &saved);
    // Runs a bead query whose parameters are set: Shtapik takes its first row, and its content
    // is saved for the cache. True when a row was taken.
    bool FillShtapik(vh::db::QueryDataSet &query, QByteArray &saved);
    QByteArray FShownShtapik;
    TFurCaches &CheckedCaches() const;
    const TFurDescrHE &FurDescrElem(int32_t componId);
    int32_t DefaultHandle(int32_t furSystem, const char *field);
    void PutOnBase(TOVBase &base, bool reopen);
    // Opens the price-base connection on a database name, with the login of the settings or else
    // that of the main connection.
    void OpenPriceBase(const QString &name);
    // The database a period's DBNAME names.
    QString PriceBaseName(const QString &dbName) const;
    void SetTransState(vh::db::QueryDataSet &query, int32_t transId, int32_t state);
    // A parameter's text; empty when it is missing or cannot be read.
    QString ReadParamText(const QString &name);
    void SetUpPositionDataSets();
    void SetUpPositionLoads();
    // The first window row of a position, 0 when it has none.
    int32_t WindowOfPosition(int32_t orderId, int32_t pos);
    int32_t NextDopId();
    // Opens a query on the window rows of a position (its order parameter named as given); the
    // first row's id, none when the position has no window row.
    static std::optional<int32_t> OpenPositionWindows(vh::db::QueryDataSet &query, const QString &orderParam,
                                                      int32_t orderId, int32_t pos);
    // WinIDByPOS: the position's window row; none when it has none.
    std::optional<int32_t> PositionWindowId(int32_t orderId, int32_t pos);
    void OpenSashRows(int32_t winId, int32_t sashNo);

    std::vector<TMainDataSet> FMainDataSets;

    // ---- Painting, lamination and overlay colours ----
    // Material letters: 'W' wood ('V' also wood for the sandwich choice), any other PVC. Side
    // selectors: 'T' the outer side, any other the inner side.
public:
    // The note of a sandwich choice that found no panel in the matched colours.
    static const QString SandwichNote;
    // The colour that a part of a colour kind (COLOR_SIDES: 19 overlays, 17 sandwich panels)
    // takes for a construction's colour, paint code or, for wood, colour definition, by the first
    // COLORS_COMPAT row found: partColorId and, for wood, woodColorId from the row when one is
    // found, else left as they were. code becomes the resulting standard colour code, emptied
    // with a message when the kind does not allow its system. True when a row was found; false
    // also on a database error and for a wooden colour entered by hand.
    bool MatchPaintColor(int32_t sidesType, int32_t colorId, QString &msg, QString &code, int32_t &woodColorId,
                         int32_t &partColorId, char material, const QString &codeText, const TColorDef &def);
    // The overlay colour of a sash among those its hardware groups offer: matched from the colour
    // text's code of the side (not for wood), else from the profile colour, else the default
    // colour of the profile colour's part of the side; the first offered colour when the hardware
    // has none of it. What was missing is shown as one warning. 0 only when nothing is offered.
    QString MatchPaintCode(int32_t sidesType, const QString &code, char material) override;
    int32_t GetOverlayColor(const TFurGrpHE *group, int32_t profColorId, char material, const TWoodColors &colors,
                            char side, const QString &colorText) override;
    // The sandwich panel of a width for a construction: for wood the cheapest panel of the
    // profile system, else the panel in the colour matched to the outside code, the inside code
    // or the construction colour, else the first one of the width. False with a message when no
    // panel has that width; a note for the user otherwise.
    bool SelectSandwich(int32_t profSys, int32_t colorId, QString &msg, int32_t &width, int32_t &innerCode,
                        int32_t &outerCode, int32_t &flags, int32_t &sandProfId, char material,
                        const TWoodColors &colors, int32_t panelWidth, const QString &colorText) override;
    // Opens KrasCost on the painting and lamination rates of a profile in the price base now
    // selected, the optional columns an older price base lacks read as their defaults. True when
    // every required rate is set; false without a row of rates and on a database error.
    bool OpenPaintRates(int32_t profId);
    // Opens Ral_Ren_Color on a colour system (RAL, REN) and moves it to a colour; false for an
    // empty or unknown colour.
    bool OpenStdColors(const QString &system, const QString &descr);
    int32_t GetColorSystem(const QString &descr) override;

    // Price base: the rates of a profile (PROF_ID), from the template KrasCostNew.
    vh::db::QueryDataSet KrasCost;
    static const QString KrasCostNew;
    vh::db::QueryDataSet Ral_Ren_Color; // standard colours of a system (col_syst)
    vh::db::QueryDataSet qrAllRalRen;   // every standard colour with its system
    vh::db::QueryDataSet qrColComp;     // colour compatibilities
    vh::db::QueryDataSet qrColSides;    // kinds of colour with the systems they allow
    vh::db::QueryDataSet DefDopColor;   // the default overlay colour of a simple colour (PROF_COLOR)
    vh::db::QueryDataSet qrSandSz;      // widths of the sandwich panels
    vh::db::QueryDataSet qrSand;        // the panels of qrSandSz's width
    vh::db::QueryDataSet qrSelWoodSand; // panel ids of a width (sz) and profile system (id_sys), cheapest first

private:
    void SetUpPaintDataSets();
    void SetUpSandwichDataSets();
    // Locates the first compatibility of a kind by one key column.
    bool LocateColorCompat(const QString &column, int32_t sidesType, const vh::db::Value &key);
    // The type's own text when the kind does not allow the code's system; empty otherwise.
    QString ForbiddenCodeText(int32_t sidesType, const QString &code);

    // ---- Glass-unit and profile costs ----
    // Every price comes twice: the dealer price through the base pair and the sale price through
    // the current pair of PricePart. Messages are warnings; none stops the caller.
public:
    void SetPricePart(int32_t part) override { PricePart = part; }
    int32_t GetPricePart() const override { return PricePart; }
    // The price of a glass unit of the supplier; without a sale price there, the sale price of
    // the supplier the reference data module finds for the unit (the dealer price stays the first
    // one's). True when a sale price was found.
    bool CalcGlassPrice(int32_t supplier, int32_t chambers, char material, double &salePrice, double &dealerPrice,
                        int32_t geometry, int32_t productKind, double count, double perimeter, double area,
                        const int32_t (&FT)[2], const int32_t (&GT)[3], const int32_t (&F)[2],
                        const int32_t (&G)[3]) override;
    // The price of a glass unit from its best price row, with the surcharges of its replaced base
    // panes and spacers and the non-standard coefficient. False (prices 0, saleFound false) without
    // a price row, with a message when report is set; saleFound tells whether the row has a sale
    // price.
    bool CalcGlassUnitCost(int32_t supplier, int32_t chambers, bool report, char material, bool &saleFound,
                           double &salePrice, double &dealerPrice, int32_t geometry, int32_t productKind, double count,
                           double perimeter, double area, const int32_t (&FT)[2], const int32_t (&GT)[3],
                           const int32_t (&F)[2], const int32_t (&G)[3]);
    // The surcharge for a pane (size = thickness, code = glass code) or a spacer (size = width,
    // code = kind) in place of a base one. False when nothing is replaced, and after a message
    // when the replacement has no price.
    bool GlassChangeCost(int32_t supplier, int32_t baseSize, int32_t baseCode, int32_t size, int32_t code,
                         char material, const TGlassMeasures &measures, TGlassChangeCost &cost);
    bool SpacerChangeCost(int32_t supplier, int32_t baseSize, int32_t baseCode, int32_t size, int32_t code,
                          char material, const TGlassMeasures &measures, TGlassChangeCost &cost);
    bool CalcProfileCost(int32_t n, const int32_t *ids, int32_t pos, const QString &context, bool additional,
                         uint8_t colorFlags, char material, double &salePrice, double &dealerPrice,
                         const double *lengths) override;
    // One bar as the position store prices it: its profile and length, its colour flags, no
    // context; the purchase cost is the dealer price.
    void CalcProfileCost(const TCutRecord &bar, char material, double &sale, double &purchase) override;
    // The waste norm, lamination norm and painting norm of a profile, in percent; false after the
    // message when it does not exist or has no price unit.
    bool GetProfileWasteNorms(int32_t profId, double &norm, double &laminNorm, double &krasNorm);
    // The parameter by the type of its definition: 0 integer, 1 real, 2 text. False when the
    // profile lacks it, or for another type (value then integer 0). Each profile's parameter is
    // read once until the cost cache is cleared: pricing asks for it per bar.
    bool GetProfParam(int32_t profId, const QString &name, QVariant &value) override;

    // Price base: price rows of a glass unit, pane and spacer replacements, non-standard
    // coefficients and the cost record of a profile; main: a profile parameter (id, prm).
    vh::db::QueryDataSet qrBaseGls;
    vh::db::QueryDataSet GlassCostChg;
    vh::db::QueryDataSet FrameCostChg;
    vh::db::QueryDataSet GlassNStand;
    vh::db::QueryDataSet ProfileCost;
    vh::db::QueryDataSet qrShKoef; // glazing-bar mark-up rows of a system by junction count
    vh::db::QueryDataSet qProfPrm;

private:
    void SetUpCostDataSets();
    // The price rows of a unit, best first; kept per supplier, unit and area until the cost
    // cache is cleared: every full recalculation prices each glass unit of the order again.
    std::vector<TGlassCand> GlassCandidates(int32_t supplier, const TGlassUnit &unit, double area);
    std::vector<TGlassCand> ReadGlassCandidates(int32_t supplier, const TGlassUnit &unit, double area);
    using TGlassCandKey = std::tuple<int32_t, std::array<int32_t, 11>, double>;
    std::map<TGlassCandKey, std::vector<TGlassCand>> FGlassCands;
    // What an order's rows keeper keeps while it lives (FOrderRowKeepers of them): LoadDopRows'
    // rows per order and purpose, the handed-over positions per order and additional-items flag.
    int32_t FOrderRowKeepers = 0;
    std::map<std::pair<int32_t, QString>, std::vector<TStoredDop>> FKeptDopRows;
    std::map<std::pair<int32_t, bool>, std::set<int32_t>> FKeptTransferred;
    // The cost record of a profile: from the cache, or read into fresh (which the caller caches
    // once the record has served). None after the message when the profile does not exist.
    const TPCElem *ProfileCostElem(int32_t profId, const QString &missingMsg, std::unique_ptr<TPCElem> &fresh);
    // The record serves only with a price unit; otherwise the message.
    static bool HasPriceUnits(const TPCElem &elem);
};

// The module of the running designer; the start-up loader creates it after the reference data
// module.
extern TFurDM *FurDM;
