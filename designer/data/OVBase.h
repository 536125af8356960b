#pragma once
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QVector>
#include <cstdint>
#include <optional>

#include "designer/data/OrderRecords.h"
#include "designer/data/StoreRecords.h"
#include "designer/data/UnprojRecords.h"
#include "libs/ibapply/Vhibupdatesql.h"
#include "platform/dataset/DbDataSet.h"
#include "platform/dataset/MemDataSet.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

// Who the start-up login connected as: the connection text (server, a colon and the database
// path; the path alone for the embedded engine), the login name and its password.
struct TDbLogin {
    QString Database;
    QString UserName;
    QString Password;
};

// The designer's reference data module: its main connection, the read transaction Tr1 in which
// every lookup reads, the write transaction TrW in which every change is written (its callers
// start and commit it), and the datasets and statements over the reference, order and position
// tables. The other designer data modules put their datasets on IBDatabase1, Tr1 and TrW.
class TOVBase : public QObject {
    Q_OBJECT
public:
    // Sets up the components; nothing is connected until DataModuleCreate.
    explicit TOVBase(QObject *parent = nullptr);
    // The creation handler: connects as the logged-in user, makes sure a price period exists,
    // opens the lookups and reads the system parameters. A failure to connect or to open a
    // lookup is thrown to the start-up loader, which decides what becomes of the module.
    void DataModuleCreate(const TDbLogin &login);

    vh::db::Database IBDatabase1;
    vh::db::Transaction Tr1{IBDatabase1};
    vh::db::Transaction TrW{IBDatabase1};

    // Lookups opened at creation. Parameterised ones start with null parameters.
    vh::db::QueryDataSet LocProfs;     // profiles with their colour's name
    vh::db::QueryDataSet LocProfTypes; // element purposes
    vh::db::QueryDataSet LocWinTypes;  // construction types, by ID
    // The order list (ORD_BY, ARCH, ORD_ID, ONLY_MY, START_DATE); new rows take GEN_ORDERS_ID,
    // changes wait in the dataset until OrdU applies them.
    vh::db::QueryDataSet LocOrders;
    vh::db::QueryDataSet GlassProv;   // glass suppliers
    vh::db::QueryDataSet GlassSz;     // pane thicknesses
    vh::db::QueryDataSet GlassTp;     // pane types of a supplier (PROV) and thickness (SZ)
    vh::db::QueryDataSet GlassFrames; // spacer widths of a supplier (PROV)
    vh::db::MemDataSet Dealers;       // customers: ID, NAM, ADDRESS, PHONE, ETIKET, USE_ET
    vh::db::QueryDataSet qrUplt;      // gasket colours
    vh::db::QueryDataSet GUIDS;       // the dealer chain, by level
    vh::db::QueryDataSet MontHouses;  // house types of installation prices
    vh::db::QueryDataSet LocParams;   // the parameter table itself

    // The windows of an order (order_id) and the bars of the current window (WIN); both keep
    // their changes until WinsU and ElemsU apply them.
    vh::db::QueryDataSet LocWins;
    vh::db::QueryDataSet LocElems;
    // Painting colours found by the last search (ID LIKE :ID), at most 50.
    vh::db::QueryDataSet KrasColors;

    // Update objects, all writing in TrW.
    TvhIBUpdateSQL OrdU;
    TvhIBUpdateSQL WinsU;
    TvhIBUpdateSQL ElemsU;
    TvhIBUpdateSQL KrasColorsUpd;

    // One parameter by name: VAL and TP of PARAMS_GET, no row for an unknown name.
    vh::db::Statement ParamsGet{Tr1, QStringLiteral("select * from PARAMS_GET(:NM)")};
    // Price periods.
    vh::db::Statement LstAllPer{
        Tr1, QStringLiteral("select ID, DBNAME, DT_TM, DESCR, ENABLED, \"CURRENT\", \"ACTIVE\" from S_COST_HYST")};
    vh::db::Statement qrPerIns{
        TrW, QStringLiteral("insert into S_COST_HYST (ID, DBNAME, DT_TM, DESCR, ENABLED, \"CURRENT\", \"ACTIVE\") "
                            "values (gen_id(GEN_S_COST_HYST_ID, 1), :DBNAME, :DT_TM, :DESCR, 1, 1, 1)")};

    // The value of a system parameter, empty when it does not exist; a missing required one is
    // reported unless the module is silent. Database errors are thrown.
    QString GetParam(const QString &name, bool required);
    // Reads the system parameters into their process-wide values (see SystemParams.h).
    void LoadParams();
    // Adds the period "Текущие цены" when there is none, so that an order always has prices.
    void EnsurePricePeriod();

    // Schema probes in the read transaction: a user table (not a view), a column of a table.
    bool TestTable(const QString &table);
    bool TestField(const QString &table, const QString &field);

    // Dataset events.
    // AfterInsert and AfterEdit of LocOrders: the order is marked as changed at once.
    void LocOrdersAfterInsert(vh::db::DataSet &DataSet);
    // AfterScroll of LocWins: LocElems follows the current window.
    void LocWinsAfterScroll(vh::db::DataSet &DataSet);
    // AfterScroll of GlassProv and GlassSz: GlassTp follows the current thickness; its supplier
    // stays as the glass dialog set it.
    void GlassSzAfterScroll(vh::db::DataSet &DataSet);

    // ---- Unprojected positions: attached files, glass units and profile elements ----
    // The WIN_FILES row of an order position (ORDERS_ID, POS), written in TrW; new rows take
    // GEN_WIN_FILES_ID.
    vh::db::SqlDataSet WinsFilesForSave;
    vh::db::Statement qGetWinFiles{
        Tr1, QStringLiteral("select FILES from WIN_FILES where ORDERS_ID = :ORDERS_ID and POS = :POS")};
    vh::db::Statement qPosUnProjGls{Tr1, QStringLiteral("select * from GLASSES\n"
                                                        "where ORD_ID = :ORD_ID and POS = :POS "
                                                        "and coalesce(UNPROJ, 0) = 1\norder by ID")};
    // Equal elements come as one group: its lowest ELEMS id (EL_ID) and its size (COUNT).
    vh::db::Statement qPosUnProjImp{
        Tr1, QStringLiteral(
                 "select min(E.ID) as EL_ID, count(E.ID) as \"COUNT\", E.LEN, E.RADIUS, E.HEIGHT, E.HORD, "
                 "E.ANGLE1, E.ANGLE2, E.PARAM, E.WIN_TP, E.PROF, E.IRN_LEN, E.KRAS, E.WD_RBREITE, E.WD_FBREITE, "
                 "E.WD_COLOR_IN, E.WD_COLOR_OUT, S.MATERIAL\n"
                 "from ELEMS E join WINS W on W.ID = E.WIN\n"
                 // Outer joins: an element whose profile left the reference data is still read.
                 "left join PROFILE P on P.ID = E.PROF left join PROF_SYSTM S on S.ID = P.SYS\n"
                 "where W.\"ORDER\" = :ORDER_ID and W.POS = :POS and coalesce(E.UNPROJ, 0) = 1\n"
                 "group by E.LEN, E.RADIUS, E.HEIGHT, E.HORD, E.ANGLE1, E.ANGLE2, E.PARAM, E.WIN_TP, E.PROF, "
                 "E.IRN_LEN, E.KRAS, E.WD_RBREITE, E.WD_FBREITE, E.WD_COLOR_IN, E.WD_COLOR_OUT, S.MATERIAL\n"
                 "order by min(E.N), min(E.ID)")};
    vh::db::Statement spClearUnPrElems{TrW, QStringLiteral("execute procedure DEL_UNPROJ_ELEMS(:ORDERS_ID, :POS)")};

    // Packs the items (attached files and the description "UnprojDescr") into the position's
    // WIN_FILES row, in TrW; the caller commits.
    void SaveWinFiles(int32_t orderId, int32_t pos, const QList<TUnprojFileItem> &items);
    // The archive of the items, one entry per item named by its file name. A name already
    // written keeps its first file: entries are found by name, so a second could never be read.
    static QByteArray BuildFilesZip(const QList<TUnprojFileItem> &items);
    // The attached files of a position and, when the description has them, its settings; no
    // files and the settings untouched when the position has no WIN_FILES row.
    QList<TUnprojFileItem> LoadUnprojFiles(int32_t orderId, int32_t pos, std::optional<TUnprojWinValues> &settings);
    // Reads a position archive: the files its description lists, in the description's order
    // (names without an entry are skipped), and its settings (none without "WinValues"). A
    // file's name is its plain file name, so it can never lead out of a folder it is written to.
    // An archive without "UnprojDescr" throws vh::zip::Error.
    static QList<TUnprojFileItem> ReadUnprojPackage(const QByteArray &stream,
                                                    std::optional<TUnprojWinValues> &settings);
    // The position's unprojected glass units; true when there is any.
    bool LoadUnprojGlasses(int32_t orderId, int32_t pos, QList<TUnprojGlassItem> &items);
    // The position's unprojected profile elements, one record per element; true when there is any.
    bool LoadUnprojImposts(int32_t orderId, int32_t pos, QList<TUnprojImpostDescr> &items);
    // Deletes the position's unprojected profile elements and their millings, in TrW.
    void ClearUnprojElems(int32_t orderId, int32_t pos);
    // ---- end of unprojected positions ----

    // ---- Glass units and the position store ----
    vh::db::Statement GlassIU{
        TrW, QStringLiteral(
                 "execute procedure GLASSES_IU(:ID, :PROVIDER, :ORD_ID, :POS, :PACK_TYPE, :GTYPE1, :GTYPE2, "
                 ":GTYPE3, :GSZ1, :GSZ2, :GSZ3, :FTYPE1, :FTYPE2, :FSZ1, :FSZ2, :WIDTH, :HEIGHT, :CNT, :TRANS, "
                 ":COST_ZKUP, :COST_PROD, :COMMENT, :N, :SHPROS, :DECOR, :WSHOP, :GEO, :SIDE, :SH_CAM, :SH_SYS, "
                 ":SH_PROF, :UNPROJ, :SQUARE, :DEF)")};
    vh::db::Statement SetGlassGraph{TrW, QStringLiteral("update GLASSES\nset GRAPH = :GRAPH\nwhere(ID = :ID)")};
    vh::db::Statement qrGlassLoad{Tr1, QStringLiteral("select * from GLASSES where ID = :ID")};
    vh::db::Statement DelOneGlass{TrW, QStringLiteral("delete from GLASSES where ID = :ID")};
    // The windows of an order position (ORD_ID, POS), by ID, written in TrW; new rows take
    // GEN_WINS_ID. The bars of a window (WIN); new rows take GEN_ELEMS_ID.
    vh::db::SqlDataSet WinsForSave;
    vh::db::SqlDataSet ElemsForSave;
    vh::db::Statement WdSaveFrez{
        TrW, QStringLiteral("insert into WD_ELEM_FREZ (ID, ELEM_ID, FREZ_ID, TP, DEPTH, ANGLE, PRIZIM)\n"
                            "values (null, :ELEM_ID, :FREZ_ID, :TP, :DEPTH, :ANGLE, :PRIZIM)")};
    vh::db::QueryDataSet Positions; // POS, WIN_CNT, IN_PODUCT_CNT, WIN_ID of an order (ord_id)
    vh::db::Statement WinsClear{TrW, QStringLiteral("execute procedure WINS_CLEAR2(:ORD_ID, :POS)")};
    vh::db::Statement WinDel{TrW, QStringLiteral("execute procedure WINS_D(:ID)")};

    // Writes a glass unit and, when it has any, its archive (GRAPH, SHPROS, DEKOR, UNPROJ<ext>);
    // returns its id. Layers the pack type does not use are stored as 0.
    int32_t SaveGlass(const TGlassUnitSave &unit);
    // A stored glass unit; the default descriptor when there is no such row.
    TStoredGlass LoadGlass(int32_t id);
    // Removes the stored bars and the glass units not passed on of a position before it is
    // written again; its window rows stay.
    void ClearPosition(int32_t orderId, int32_t pos);
    void OpenPositions(int32_t orderId);
    // Writes the constructions of a position into its window rows, reusing the stored rows by
    // ascending id, deleting those left over and adding new ones; the ids in construction order.
    QVector<int32_t> SavePositionWindows(int32_t orderId, int32_t pos, const QVector<TWindowSave> &windows,
                                         const TBarPricing &pricing);
    // Writes one window row (id 0: a new one, whose id is returned in windowId) and its bars;
    // WinsForSave must be open on the window's position.
    void SaveWindow(int32_t &windowId, const TWindowSave &window, const TBarPricing &pricing);
    // Writes the ELEMS rows and millings of a window's bars; records with profile id 0 make none.
    void SaveWindowElems(int32_t windowId, const QVector<TCutBar> &bars, bool unprojected, bool wooden,
                         const TBarPricing &pricing);
    // The stored design of a position; LocWins is left open on its windows.
    TStoredPosition LoadPositionWindows(int32_t orderId, int32_t pos);

    // ---- Glass descriptions, ordered glass units and suppliers ----
    vh::db::Statement GlassAbr{Tr1, QStringLiteral("select ABR, DESCR from GLASS_TYPES where ID = :ID")};
    vh::db::Statement FillerAbr{Tr1, QStringLiteral("select ABR, DESCR from GLASS_FILLERS where ID = :ID")};
    // Suppliers (ID, DESCR) that make every pane and spacer given, best priority first; a
    // parameter left null asks nothing.
    vh::db::QueryDataSet GlassProvCheck;
    // Spacer types of a supplier (PROV) in a spacer width (SZ).
    vh::db::QueryDataSet Fillers;
    // Glass units of a position passed on for production (ORD_ID, POS), with what their
    // formula needs; read in TrW.
    vh::db::QueryDataSet OrderedGlass;
    vh::db::QueryDataSet OrderedGlassEx;
    vh::db::QueryDataSet OrdGlassList; // the designed glass units of an order (ORD_ID)
    // The units of a position passed on for production and what to do with each (TODO: 0
    // drop, 1 keep, 2 duplicate), as the position's saving offers them to the user.
    vh::db::MemDataSet GlassForSave;
    vh::db::Statement GlassForDel{TrW, QStringLiteral("update GLASSES set DEL_WTH_TRANS = 'Y' where ID = :ID")};

    // The short (abbreviations) or full (descriptions) text of a glass unit, cached per unit.
    QString GlassDescription(int32_t packType, const int32_t (&GlsSz)[3], const int32_t (&GlsTp)[3],
                             const int32_t (&FlrSz)[2], const int32_t (&FlrTp)[2], bool full);
    // The supplier with the best priority that makes every pane and spacer of the unit, 0 when
    // none does; a unit without a first pane type is looked up as type 1.
    int32_t FindGlassProvider(int32_t packType, const int32_t (&GlsSz)[3], const int32_t (&GlsTp)[3],
                              const int32_t (&FlrSz)[2], const int32_t (&FlrTp)[2]);
    bool HasOrderedGlass(int32_t orderId, int32_t pos);
    void FillGlassForSave(int32_t orderId, int32_t pos);
    void GlassForSaveCalcFields(vh::db::DataSet &DataSet);
    // Marks a stored unit to be deleted together with its hand-over, in TrW.
    void MarkGlassDeleteWithTrans(int32_t id);
    void OpenOrderGlassList(int32_t orderId);
    // AfterScroll of GlassFrames: Fillers follows the current spacer width.
    void GlassFramesAfterScroll(vh::db::DataSet &DataSet);

    // ---- Orders, stages, dealers and price periods ----
    vh::db::Statement PosDel{TrW, QStringLiteral("execute procedure DELETE_POSITION(:ORD_ID, :POS)")};
    vh::db::Statement spCheckDelPos{Tr1, QStringLiteral("execute procedure CHECK_DEL_POS(:ORD_ID, :POS)")};
    vh::db::QueryDataSet GetWins;        // WINS.ID of an order (ORDER_ID) and position (POS)
    vh::db::QueryDataSet CheckExistsFur; // hardware rows of a window (WIN_ID)
    vh::db::Statement OrderState{TrW, QStringLiteral("execute procedure ORDERS_SET_STATE(:ID, :STATE)")};
    vh::db::Statement OrdCalcState{TrW, QStringLiteral("execute procedure ORDERS_CALC_STATE(:ORD_ID)")};
    vh::db::Statement CheckOrdNum{Tr1, QStringLiteral("select id from winorder where number = :NUMBER")};
    vh::db::Statement OrdRenum{TrW, QStringLiteral("update WINORDER set NUMBER = :NUMBER where NUMBER = :OLD_NUM")};
    vh::db::Statement OrdRenumForID{TrW, QStringLiteral("update WINORDER set NUMBER = :NUMBER where ID = :ID")};
    vh::db::Statement DealerNum{TrW, QStringLiteral("update ORDERS set D_NUMBER = :D_NUMBER where ID = :ORD_ID")};
    vh::db::QueryDataSet SkidNacen; // ID, SKID, NACEN of an order (ORD_ID)
    vh::db::Statement SkidNacenU{
        TrW, QStringLiteral("update ORDERS set SKID = :SKID, NACEN = :NACEN where ID = :ORD_ID")};
    vh::db::Statement qrSetCostHist{TrW, QStringLiteral("update orders set COST_HIST = :COST_HIST where id = :id")};
    vh::db::Statement qrSetOrdWShop{
        TrW, QStringLiteral("update orders set WORKSHOP_ID = :WORKSHOP_ID where id = :id")};
    vh::db::QueryDataSet GetDealer; // DEALER, D_NUMBER of an order (ORD_ID)
    // Stage and document data of an order (ORD_ID); the dealer's company (ORD_ID: its id).
    vh::db::QueryDataSet StageInfo;
    vh::db::QueryDataSet OrdDates;
    vh::db::QueryDataSet OrderInfo;
    vh::db::QueryDataSet DealerInfo;
    vh::db::Statement qGetCDATECommProp{Tr1, QStringLiteral("select proposal.ctime from proposal where proposal.id = :id")};
    vh::db::Statement qrCustExists{
        Tr1, QStringLiteral("select C.ID, C.DESCR from S_CUSTOMERS C join COMPANY P on P.ID = C.ID\n"
                            "where C.ID = :ID and coalesce(P.ISENABLED, 0) = 1")};
    vh::db::Statement CustByGUID{Tr1, QStringLiteral("select ID from S_CUSTOMERS where GUID = :GUID")};
    vh::db::Statement qrDealerInfo{
        Tr1, QStringLiteral("select coalesce(DESCR, '') as DESCR, coalesce(MILL_PERMISSION, 0) as MILL_PERMISSION, "
                            "coalesce(CREDIT_LIMIT, 0) as CREDIT_LIMIT, coalesce(CREDIT_DAYS, 0) as CREDIT_DAYS\n"
                            "from S_CUSTOMERS where ID = :ID")};
    vh::db::Statement qrDealerBalance{Tr1, QStringLiteral("select * from DEALER_BALANCE(:dealer_id, :all_stat)")};
    vh::db::Statement qrProvs{
        Tr1, QStringLiteral("select id, name, main from providers where enabled = 1 order by main desc, id")};
    vh::db::Statement qrZkupProvDel{TrW, QStringLiteral("delete from stage_money_prov where stage_id = :stage_id")};
    vh::db::Statement qrZkupProvIns{
        TrW, QStringLiteral("insert into stage_money_prov (winorder_id, stage_id, prov_id, zkup)\n"
                            "values (:winorder_id, :stage_id, :prov_id, :zkup)")};

    void DeletePosition(int32_t orderId, int32_t pos);
    // Whether nothing passed on keeps the position from being deleted; reason lists what does,
    // one line each. A database error is shown and answers false.
    bool CheckDeletePosition(int32_t orderId, int32_t pos, QString &reason);
    // LocWins on the windows of the current LocOrders row, by position.
    void OpenOrderWins();
    // The window ids of a position; empty when it has none.
    QVector<int32_t> GetPositionWinIds(int32_t orderId, int32_t pos);
    bool WindowHasHardware(int32_t windowId);
    bool OrderNumberExists(const QString &number);
    void RenumberOrder(const QString &oldNumber, const QString &newNumber);
    void RenumberOrderById(int32_t winorderId, const QString &newNumber);
    // Stores the dealer's own number, cut to its 15 characters.
    void SetDealerNumber(int32_t orderId, const QString &dealerNumber);
    // Sets the order's state, in TrW; commits only a transaction it started itself, never the
    // caller's (a save in progress).
    void SetOrderState(int32_t orderId, int32_t state);
    void CalcOrderState(int32_t orderId);
    // 0 and 0 for an order that does not exist.
    void GetDiscountMarkup(int32_t orderId, int32_t &discount, int32_t &markup);
    // Starts TrW when no transaction is active; the caller commits.
    void SetDiscountMarkup(int32_t orderId, int32_t discount, int32_t markup);
    void SetOrderPricePeriod(int32_t orderId, int32_t periodId);
    void SetOrderWorkshop(int32_t orderId, int32_t workshopId);
    // -1 for an order that does not exist.
    int32_t GetOrderDealer(int32_t orderId);
    bool OpenStageInfo(int32_t orderId);
    void OpenOrderDates(int32_t orderId);
    void OpenOrderInfo(int32_t orderId);
    void OpenDealerInfo(int32_t companyId);
    // The offer's creation time; the zero date and time when there is no such offer.
    QDateTime GetProposalCreateTime(int32_t offerId);
    // An enabled customer; any error answers false.
    bool CustomerExists(int32_t customerId);
    bool CustomerExists(int32_t customerId, QString &description);
    // 0 when none has the GUID, or on any error.
    int32_t FindCustomerByGuid(int32_t guid);
    // False, with the outputs untouched, when there is no such dealer or on any error. The credit
    // limit keeps its two decimals.
    bool GetDealerInfo(int32_t dealerId, QString &name, int32_t &millPermission, double &creditLimit,
                       int32_t &creditDays);
    // Debt days start at 0; false, with the balance untouched, without a balance row or on any
    // error.
    bool GetDealerBalance(int32_t dealerId, double &balance, int32_t &debtDays);
    // The main enabled supplier of purchases; 0 when none, or on any error.
    int32_t GetMainProviderId();
    // Replaces the stage's purchase costs per supplier, in TrW; items without a supplier are left out.
    void SaveStageProviderCosts(int32_t stageId, int32_t winorderId, const QVector<TPriceItem> &costs);
    void DeleteStageProviderCosts(int32_t stageId);
    void InsertStageProviderCost(int32_t stageId, int32_t winorderId, int32_t providerId, double amount);
    void FillAllPricePeriods(TPricePeriodList &list);
    // ---- end of glass units, position store, orders and price periods ----

    // Set from SILENT_PRM at the end of creation: missing parameters are then not reported.
    bool silent() const { return FSilent != 0; }

private:
    void SetUpDataSets();
    void Connect(const TDbLogin &login);
    void OpenLookups();
    void OpenDealers();
    void SetUpUnprojDataSets();

    void SetUpStoreDataSets();
    void SetUpGlassDataSets();
    void SetUpOrderDataSets();
    // The last supplier search: its unit (pack type 100 before the first search).
    struct TGlassProvSearch {
        int32_t PckTp = 100;
        int32_t GlsSz[3] = {};
        int32_t GlsTp[3] = {};
        int32_t FlrSz[2] = {};
        int32_t FlrTp[2] = {};
    } FLastProvSearch;

    uint8_t FSilent = 0;
};

// The module of the running designer; the start-up loader creates it as its first data module.
extern TOVBase *OVBase;
