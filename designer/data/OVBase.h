#pragma once
#include <QObject>
#include <QString>
#include <cstdint>
#include <optional>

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

    // Set from SILENT_PRM at the end of creation: missing parameters are then not reported.
    bool silent() const { return FSilent != 0; }

private:
    void SetUpDataSets();
    void Connect(const TDbLogin &login);
    void OpenLookups();
    void OpenDealers();
    void SetUpUnprojDataSets();

    uint8_t FSilent = 0;
};

// The module of the running designer; the start-up loader creates it as its first data module.
extern TOVBase *OVBase;
