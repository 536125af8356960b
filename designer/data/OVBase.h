#pragma once
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <cstdint>
#include <optional>
#include <utility>

#include "designer/core/IdTextList.h"
#include "designer/core/ProfileLookup.h"
#include "designer/data/DataModuleLinks.h"
#include "designer/data/OrderPicture.h"
#include "designer/data/OrderRecords.h"
#include "designer/data/StoreRecords.h"
#include "designer/data/UnprojRecords.h"
#include "libs/ibapply/Vhibupdatesql.h"
#include "platform/dataset/DbDataSet.h"
#include "platform/dataset/MemDataSet.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

struct TProfHashElem;
struct TProfSysHashElem;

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
class TOVBase : public QObject, public TProfileLookup {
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
    // Pane types of a supplier (PROV; null: any) and thickness (SZ). Its afterOpen is the glass-type
    // dialog's, which rebuilds its tree at every reopening.
    vh::db::QueryDataSet GlassTp;
    vh::db::QueryDataSet GlassFrames; // spacer widths of a supplier (PROV)
    vh::db::MemDataSet Dealers;       // customers: ID, NAM, ADDRESS, PHONE, ETIKET, USE_ET
    vh::db::QueryDataSet qrUplt;      // gasket colours
    // The gasket colours of a system (SYS): the distinct colours (ID, DESCR) of the gaskets attached
    // through IRON to its profiles; not opened at creation.
    vh::db::QueryDataSet qrUplt2;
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
                 "from ELEMS E join WINS_LIST W on W.ID = E.WIN\n"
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
    // An archive without "UnprojDescr", or whose description is over 1 MiB, nests elements
    // deeper than 64 or has a tag TinyXML cannot read, throws vh::zip::Error.
    static QList<TUnprojFileItem> ReadUnprojPackage(const QByteArray &stream,
                                                    std::optional<TUnprojWinValues> &settings);
    // The position's unprojected glass units; true when there is any.
    bool LoadUnprojGlasses(int32_t orderId, int32_t pos, QList<TUnprojGlassItem> &items);
    // The position's unprojected profile elements, one record per element; true when there is any.
    bool LoadUnprojImposts(int32_t orderId, int32_t pos, QList<TUnprojImpostDescr> &items);
    // Deletes the position's unprojected profile elements and their millings, in TrW.
    void ClearUnprojElems(int32_t orderId, int32_t pos);
    // ---- end of unprojected positions ----

    // ---- Profiles, profile systems, reinforcement and the other reference lookups ----
    // Links to the hardware and colour modules, which the lookups below reach.
    void SetDataModules(const TOVBaseDataModules &modules);
    TOVBaseDataModules DataModules() const { return {FFurDM, FColorDM}; }
    // Makes the painting-colour dialog for ChooseKrasColor; the colour dialogs install it.
    TKrasColorsFrmFactory NewKrasColorsFrm;

    // The compatibility list of the last GetCompatProfile (PROF_SYS, WIN_TYPE, PROF_TYPE,
    // COLOR_ID, NOT_MAIN) and its position.
    vh::db::QueryDataSet LocCompat;
    // The compatibility rows of one profile (PROF_ID) whatever their system and types, for
    // replacing a profile in a tree; kept apart so that LocCompat keeps its query.
    vh::db::Statement qrProfCompat{Tr1, ProfCompatSql};
    static const QString ProfCompatSql;
    vh::db::QueryDataSet LocProfSys; // profile systems of a material (MAT) in use
    // Reinforcement rows of a profile (PROF, PURP, SHOWALL, VAR) and their in-memory copy, on
    // which the reinforcement filter works.
    vh::db::QueryDataSet IronQry;
    vh::db::MemDataSet LocIron;
    vh::db::QueryDataSet qSysDepth; // WD_W of a profile system (ID)
    // Muntin systems, the muntin profiles of one system (SH_SYS_ID) and of all, the junction
    // pieces of one system (SH_SYS_ID).
    vh::db::QueryDataSet qrShSys;
    vh::db::QueryDataSet qrShpros;
    vh::db::QueryDataSet qrShAll;
    vh::db::QueryDataSet qrShJuncs;
    vh::db::QueryDataSet GetProfByDescr; // a profile by its description and colour name
    vh::db::QueryDataSet Workshop;       // workshops of a MILL kind and MATERIAL

    vh::db::Statement ProfileInfo{Tr1, QStringLiteral("execute procedure PROFILE_INFO(:ID)")};
    vh::db::Statement GetSysConstrPrm{Tr1, QStringLiteral("select CONSTR_PRM, GLS_DELTA from PROF_SYSTM where ID = :ID")};
    vh::db::Statement qProfSysName{Tr1,
                                   QStringLiteral("select COMPANY, DESCR, MATERIAL from PROF_SYSTM where ID = :ID")};
    vh::db::Statement qrGetDeltaWeld{
        Tr1, QStringLiteral("select W.ANGLE_BEG, W.ANGLE_END, W.DELTA\n"
                            "from PROFILE P join DELTA_WELD W on W.GRP_ID = P.DELTA_GRP_ID\n"
                            "where P.ID = :PROF_ID\norder by W.ANGLE_BEG")};
    vh::db::Statement ShtpStyle{Tr1, QStringLiteral("select * from SHTAP_STYLE where ID = :ID")};
    // Purpose codes of any length are looked up; none longer than the column matches.
    vh::db::Statement GetDscrPurp{
        Tr1, QStringLiteral("select DESCR from DOP_ELEM_PURPS where ID = cast(:ID as varchar(100))")};
    vh::db::Statement GetUnitPurp{Tr1,
                                  QStringLiteral("select UNT from DOP_ELEM_PURPS where ID = cast(:ID as varchar(100))")};
    vh::db::Statement qIsArea{Tr1, QStringLiteral("select IS_AREA from K_REGION where ID = :ID")};

    // Profile records and texts, cached per profile until the caches are cleared. Id -1 is no
    // profile; a database error gives empty texts without a message.
    // Reads a profile whose Find in the profile cache missed, caches it and fills the probe.
    TProfHashElem *GetProfileInfo(TProfileRecord &probe);
    QString GetProfArticle(int32_t profId) override;
    QString GetProfColorName(int32_t profId) override;
    QString GetProfPurpose(int32_t profId) override;
    // Description and colour name; copies the profile's record into the caller's. Id -1 gives
    // "-", no colour and sets only the record's id.
    void GetProfDescrColor(int32_t profId, TProfileRecord &record, QString &descr, QString &color);
    QString GetProfDescr(int32_t profId, TProfileRecord &record) override;

    // The compatibility list (see TProfileLookup). Profile type 2 ignores the colour; colour 0
    // or -1 takes every colour.
    bool GetCompatProfile(int32_t profSys, int32_t profType, bool report, bool mainOnly, int32_t locateId,
                          int32_t colorId, int32_t winType) override;
    bool OpenCompatProfiles(int32_t profSys, int32_t profType, bool report, bool mainOnly, int32_t locateId,
                            int32_t colorId, int32_t winType) override;
    bool CheckProfileCompat(int32_t profSys, int32_t profType, bool report, bool byParts, int32_t colorId,
                            int32_t winType) override;
    void GetProfileParamsShort(TProfileRecord &record) override;
    bool GetProfileParams(TProfileRecord &record, char zt, bool byParts, int32_t colorId) override;
    QString GetCompatDescr() override;
    bool NextCompatRow() override;
    std::optional<TCompatRow> FindProfileCompatRow(int32_t profId) override;
    // COMP_ID of the first row with the largest whole GABAR; 0 when none is wider than 0.
    int32_t GetWidestCompatProfile(int32_t profSys, int32_t profType, int32_t winType, int32_t colorId) override;

    // Profile systems of a material ("COMPANY DESCR" with the id); those of "P" and "W" are read
    // once for the module's lifetime.
    void FillProfSystems(TIdTextList &list, const QString &material);
    // "COMPANY DESCR" of a profile system and its material; empty for an unknown system.
    QString GetProfSysName(int32_t profSys, QString &material);
    void FillProfTypes(QStringList &list);
    void FillWinTypes(QStringList &list);
    // The main or other colours of a profile system for a sides mode, cached.
    void FillSysColors(int32_t profSys, bool mainOnly, TIdTextList &list, int32_t sides);

    // The threshold construction variant: PRG_IN, or with PRG_IN 3 the system's own (0 for an
    // unknown system).
    int32_t GetSysConstruct(int32_t profSys) override;
    // The system's glass allowance; false with 0 for an unknown system, which is reported once.
    bool LoadSysConstrParams(int32_t profSys, double &glassDelta);
    // The profile's own glass allowance; false when it has none (the allowance then untouched).
    bool GetProfGlassDelta(int32_t profId, double &glassDelta);
    // The profile's allowance, else the system's, else GLAS_DELTA.
    double GetGlassDelta(int32_t profSys, int32_t profId) override;
    // The weld allowance of the profile's group for the angle (degrees, to two decimals);
    // BURN when no range holds it or on a database error. The ranges are cached per profile
    // until the caches are cleared.
    double GetWeldDelta(int32_t profId, double angle) override;
    int32_t GetSysDepth(int32_t profSys) override;
    QString GetBeadStyleDescr(int32_t styleId);

    // Reinforcement: loads the profile's rows into LocIron and picks the first of the purpose
    // and variant ("ALL": the first row). 0 when none or on a database error.
    int32_t FindIron(int32_t profId, const QString &purpose, const QString &variant) override;
    std::vector<TIronRow> FindIronRows(int32_t profId, const QString &purpose, const QString &variant) override;
    int32_t GetIronByColor(int32_t profId, const QString &purpose, int32_t colorId, const QString &variant);
    // Filters LocIron to the purpose and variant (none for "ALL") and gives the first IRON_ID.
    int32_t FilterIron(const QString &purpose, const QString &variant);
    int32_t CountIronArticles(int32_t profId);
    int32_t CountIron(int32_t articleId) override { return CountIronArticles(articleId); }

    // Muntins.
    void OpenShprosProfiles(int32_t shSys);
    void OpenShprosJunctions(int32_t shSys);
    void ReopenShprosQueries();
    // The muntin system of a muntin profile, 0 when it is none.
    int32_t GetShprosSystem(int32_t profId);
    bool GetShprosNames(int32_t profId, QString &name, QString &sysDescr);
    bool FindProfileByDescr(const QString &descr, const QString &color, int32_t &profId);

    // Colours. An unknown colour throws std::runtime_error "Не существующий цвет (<id>)".
    QString GetColorDescr(int32_t colorId, int32_t &innerRgb) override;
    QString GetProfSysNameOf(const QString &material, int32_t profSys) override;
    void ReopenSeals();
    // Painting colours: the code is the text in upper case without punctuation and blanks.
    static QString NormalizeKrasCode(const QString &text);
    // The width of a stored code (S_KRAS_COLORS.ID).
    static constexpr int KrasCodeLength = 50;
    void SearchKrasColors(const QString &text);
    // Stores a painting colour (code and the text as typed) and commits it.
    void AddKrasColor(const QString &text);
    // The painting-colour dialog: the chosen colour, the typed text (stored as a new colour when
    // the user may edit the reference data) or, when cancelled, the given text.
    QString ChooseKrasColor(const QString &text);

    // Purposes, regions, workshops.
    QString GetPurposeDescr(const QString &code);
    QChar GetPurposeUnit(const QString &code) override;
    int32_t RegionIsArea(int32_t regionId);
    // The first workshop's id (0 when none, the list then untouched); fills the list when given.
    // Mill 2 takes every kind, material 'A' every material.
    int32_t FillWorkshops(int32_t mill, TIdTextList *list, QChar material);

    // Sandwich panel texts: "descr (colour) (thickness) (size1@size2)".
    QString GetSandwichInfo(int32_t profId, int32_t thickness, bool withSizes, int32_t size1, int32_t size2,
                            QString &profDescr, QString &color, QString &size1Text, QString &size2Text);
    QString GetSandwichDescr(int32_t profId, int32_t thickness, bool withSizes, int32_t size1, int32_t size2) override;
    std::optional<TShprosProfileRow> FindShprosProfile(int32_t profId) override;
    std::optional<TShprosProfileRow> FindSystemShprosProfile(int32_t shSys, int32_t profId) override;
    std::vector<TShConnectorRow> ShprosConnectors(int32_t shSys) override;

    // Empties the module's caches ("Очистить кэш").
    void ClearCaches();
    // ---- end of profiles and reference lookups ----

signals:
    // Sent by ClearCaches: modules that keep reference data of their own drop it too.
    void CachesCleared();

public:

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
    int32_t SaveGlass(const TGlassUnitSave &unit) override;
    // A stored glass unit; the default descriptor when there is no such row.
    TStoredGlass LoadGlass(int32_t id);
    TGlassDescr LoadGlassDescr(int32_t id) override { return LoadGlass(id).Glass; }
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
    // The stamp of a position as committed (Tr1); with lock as TrW sees it, its rows locked until
    // TrW ends so that no other save writes them in between.
    TPositionStamp ReadPositionStamp(int32_t orderId, int32_t pos, bool lock = false);
    // The distinct production requests other than 0 of the bars of an order position's windows
    // (ord_id, pos); a bar without one counts as 0. The outer join reads the position's windows
    // first, then their bars by index, instead of every bar of every order.
    vh::db::Statement ElemsTrans{
        Tr1, QStringLiteral("select distinct coalesce(E.TRANS_ORD, 0) as TRANS_ORD\n"
                            "from WINS_LIST W left join ELEMS E on E.WIN = W.ID\n"
                            "where W.\"ORDER\" = :ord_id and W.POS = :pos and coalesce(E.TRANS_ORD, 0) <> 0")};
    // Whether ElemsTrans finds a bar of the position passed on; the query is closed again.
    bool HasTransferredBars(int32_t orderId, int32_t pos);

    // ---- Glass descriptions, ordered glass units and suppliers ----
    vh::db::Statement GlassAbr{Tr1, QStringLiteral("select ABR, DESCR from GLASS_TYPES where ID = :ID")};
    vh::db::Statement FillerAbr{Tr1, QStringLiteral("select ABR, DESCR from GLASS_FILLERS where ID = :ID")};
    // The glass dialogs' captions of a pane type and a spacer type (ID: ABR, DESCR).
    vh::db::Statement GetGlassTp{Tr1, QStringLiteral("execute procedure GLASS_GET_TYPE(:ID)")};
    vh::db::Statement GetFillerTp{Tr1, QStringLiteral("execute procedure GLASS_GET_FILLER_TYPE(:ID)")};
    // The ten pane types most often the first pane of the latest 10000 glass units (ID, DESCR,
    // COUNT); opened by the glass-type dialog once.
    vh::db::QueryDataSet OftenUse;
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
                             const int32_t (&FlrSz)[2], const int32_t (&FlrTp)[2], bool full) override;
    // The supplier with the best priority that makes every pane and spacer of the unit, 0 when
    // none does; a unit without a first pane type is looked up as type 1.
    int32_t FindGlassProvider(int32_t packType, const int32_t (&GlsSz)[3], const int32_t (&GlsTp)[3],
                              const int32_t (&FlrSz)[2], const int32_t (&FlrTp)[2]) override;
    bool HasOrderedGlass(int32_t orderId, int32_t pos);
    void FillGlassForSave(int32_t orderId, int32_t pos);
    void GlassForSaveCalcFields(vh::db::DataSet &DataSet);
    // Marks a stored unit to be deleted together with its hand-over, in TrW.
    void MarkGlassDeleteWithTrans(int32_t id);
    void OpenOrderGlassList(int32_t orderId);
    // ABR and DESCR of a pane type (GetGlassTp) and of a spacer type (GetFillerTp); empty texts for
    // an unknown id.
    std::pair<QString, QString> GlassTypeTexts(int32_t id);
    std::pair<QString, QString> FillerTypeTexts(int32_t id);
    // AfterScroll of GlassFrames: Fillers follows the current spacer width.
    void GlassFramesAfterScroll(vh::db::DataSet &DataSet);

    // ---- Orders, stages, dealers and price periods ----
    vh::db::Statement PosDel{TrW, QStringLiteral("execute procedure DELETE_POSITION(:ORD_ID, :POS)")};
    vh::db::Statement spCheckDelPos{Tr1, QStringLiteral("execute procedure CHECK_DEL_POS(:ORD_ID, :POS)")};
    vh::db::QueryDataSet GetWins;        // WINS.ID of an order (ORDER_ID) and position (POS)
    vh::db::QueryDataSet CheckExistsFur; // hardware rows of a window (WIN_ID)
    vh::db::Statement OrderState{TrW, QStringLiteral("execute procedure ORDERS_SET_STATE(:ID, :STATE)")};
    vh::db::Statement OrdCalcState{TrW, QStringLiteral("execute procedure ORDERS_CALC_STATE(:ORD_ID)")};
    vh::db::Statement CheckOrdNum{Tr1, QStringLiteral("select 1 from WINORDER_NUMBER_TAKEN(:NUMBER) where TAKEN = 1")};
    vh::db::Statement OrdRenum{TrW,
                               QStringLiteral("update WINORDER_LIST set NUMBER = :NUMBER where NUMBER = :OLD_NUM")};
    vh::db::Statement OrdRenumForID{TrW, QStringLiteral("update WINORDER_LIST set NUMBER = :NUMBER where ID = :ID")};
    vh::db::Statement DealerNum{TrW, QStringLiteral("update ORDERS_LIST set D_NUMBER = :D_NUMBER where ID = :ORD_ID")};
    vh::db::QueryDataSet SkidNacen; // ID, SKID, NACEN of an order (ORD_ID)
    vh::db::Statement SkidNacenU{
        TrW, QStringLiteral("update ORDERS_LIST set SKID = :SKID, NACEN = :NACEN where ID = :ORD_ID")};
    vh::db::Statement qrSetCostHist{TrW, QStringLiteral("update ORDERS_LIST set COST_HIST = :COST_HIST where id = :id")};
    vh::db::Statement qrSetOrdWShop{
        TrW, QStringLiteral("update ORDERS_LIST set WORKSHOP_ID = :WORKSHOP_ID where id = :id")};
    vh::db::QueryDataSet GetDealer; // DEALER, D_NUMBER of an order (ORD_ID)
    // Stage and document data of an order (ORD_ID); the dealer's company (ORD_ID: its id).
    vh::db::QueryDataSet StageInfo;
    vh::db::QueryDataSet OrdDates;
    vh::db::QueryDataSet OrderInfo;
    vh::db::QueryDataSet DealerInfo;
    vh::db::Statement qGetCDATECommProp{Tr1, QStringLiteral("select CTIME from PROPOSAL_LIST where ID = :id")};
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
    vh::db::Statement qrZkupProvDel{TrW,
                                    QStringLiteral("delete from STAGE_MONEY_PROV_LIST where stage_id = :stage_id")};
    vh::db::Statement qrZkupProvIns{
        TrW, QStringLiteral("insert into STAGE_MONEY_PROV_LIST (winorder_id, stage_id, prov_id, zkup)\n"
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

    // ---- the order composition report (OVBaseOrderReport.cpp) ----
    // The order's windows (ord_id) with the order's NUMBER, by position; after every scroll the
    // other report datasets follow the window and its picture is drawn.
    vh::db::QueryDataSet WinsRep;
    // Per window (WIN_ID): COMPANY, DESCR, colour COL and CNT of its profiles, most used first.
    vh::db::QueryDataSet ProfRep;
    // CNT of the windows of the position (ord_id, pos).
    vh::db::QueryDataSet PosCntRep;
    // The glass rows of the position (ORD_ID, POS) grouped by composition, SUM(CNT) as CNT and the
    // calculated FORMULA.
    vh::db::QueryDataSet GlassRep;
    // TXT_MARK as DESCR of the window's (WIN_ID) hardware of a sash (TRANSOM) that has a mark.
    vh::db::QueryDataSet FurRep;
    // The picture of the window WinsRep stands on; none for a window without a readable design.
    std::optional<TOrderPicture> ReportPicture;
    // Draws the windows' pictures; none installed leaves them without.
    static TWinPictureLoader LoadWinPicture;
    // Opens WinsRep on the order; the other datasets follow it.
    void OpenOrderReport(int32_t orderId);
    void CloseOrderReport();
    void WinsRepAfterScroll();
    // Reopens ProfRep, PosCntRep and GlassRep on the window WinsRep stands on.
    void OpenWindowReportQueries();
    void GlassRepCalcFields(vh::db::DataSet &DataSet);
    // "GET_PIC" fills "Picture1" and "Memo11", "GET_SZ" the memos of the sash at sizesRecNo (from 0),
    // each only when the report has it; answers 0 for those and nothing for another name.
    QVariant frOrdReportGetValue(const QString &name, TOrderReportObjects &objects, int32_t sizesRecNo);
    // Whether the sash list ends at that record number.
    bool frSizesRepCheckEOF(int32_t recNo) const;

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
    void SetUpOrderReportDataSets();
    // The last supplier search: its unit (pack type 100 before the first search).
    struct TGlassProvSearch {
        int32_t PckTp = 100;
        int32_t GlsSz[3] = {};
        int32_t GlsTp[3] = {};
        int32_t FlrSz[2] = {};
        int32_t FlrTp[2] = {};
    } FLastProvSearch;

    uint8_t FSilent = 0;

    // ---- profiles and reference lookups ----
    void SetUpLookupDataSets();
    TProfParamLookup &FurDM() const;
    TColorLookup &ColorDM() const;
    void RollBackRead();
    static void ShowPlainMessage(const QString &text);
    std::optional<QVariant> ProfParam(int32_t profId, const QString &name);
    // The five real parameters and P_ARM_IN_SIZE of the record's profile.
    void ReadProfParams(TProfileRecord &record);
    TProfHashElem *FindProfile(int32_t profId);
    QString ProfText(int32_t profId, QString TProfHashElem::*text);
    int32_t SamePartsColor(int32_t colorId);
    // The cached system, null (nothing cached) when it does not exist.
    const TProfSysHashElem *FindProfSys(int32_t profSys);
    void ClearIronFilter();

    TProfParamLookup *FFurDM = nullptr;
    TColorLookup *FColorDM = nullptr;
    std::optional<TIdTextList> FProfSysListW;
    std::optional<TIdTextList> FProfSysListP;
    QSet<int32_t> FReportedMissingSystems;
    struct TWeldRange {
        int Beg = 0;
        int End = 0;
        double Delta = 0;
    };
    QHash<int32_t, QList<TWeldRange>> FWeldRanges;
    // Holds LocIron's rows while they are loaded, so a profile asked for again is not reloaded.
    QByteArray FLoadedIronRows;
    // LocCompat's open rows answer a request with the same parameters until the caches are cleared.
    bool FCompatRowsKept = false;
};

// The module of the running designer; the start-up loader creates it as its first data module.
extern TOVBase *OVBase;
