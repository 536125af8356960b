#pragma once
#include "catalog/data/CatalogWindow.h"
#include "catalog/data/DMHooks.h"
#include "libs/ibapply/Vhibupdatesql.h"
#include "platform/dataset/DbDataSet.h"
#include "platform/dataset/MemDataSet.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"

#include <QColor>
#include <QObject>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <set>

// A shared style of the catalog's grids.
struct TGridStyle {
    QString Name;
    QColor Background; // invalid: the grid's own
    bool Bold = false;
};

// The ID of the current row; 0 when the dataset is closed or empty.
inline int32_t CurrentId(const vh::db::DataSet &ds)
{
    return ds.active() ? ds.fieldByName(QStringLiteral("ID")).asInteger() : 0;
}

// The catalog's connection as login, role CATALOG: the server checks the password.
QStringList CatalogConnectionParams(const QString &login, const QString &password);

// The catalog's main data module: the one connection through which the catalog edits the reference
// data, its read and write transactions, the saving pattern every editor follows (each post or
// delete is applied at once into TrW, which commits after a second without activity), the shared
// datasets of the profile, colour, glass, bead and hardware pages and the cascades that keep them
// in step with the current profile system, profile, hardware system and glass supplier.
class TDM : public QObject {
    Q_OBJECT
public:
    TDM(TCatalogWindow &window, TDMHooks hooks, QObject *parent = nullptr);
    ~TDM() override;

    // Connects as the logged-in user (CurrentLogin, CurrentPassword) to the database of
    // "\SOFTWARE\Orvell\Dealer", opens the lookups advancing the splash and fills the
    // welding-allowance menu. A failed connection throws; the datasets then stay closed.
    void DataModuleCreate();

    // The fixed text of a failed post or delete.
    static QString DatabaseErrorText();

    // Cascades the main window runs when the focused system, profile or hardware system changes
    // and when a navigation item opens a page. A sender (the dataset's own scrolling) runs nothing.
    void ProfSysAfterScroll(QObject *Sender = nullptr);
    void ProfsAfterScroll(QObject *Sender = nullptr);
    void FurSysAfterScroll(QObject *Sender = nullptr);
    // Cascades of every scroll of their dataset.
    void GlassProvAfterScroll();
    void ShtapStyleAfterScroll();

    // View fillers.
    void FillBeadTable();
    void FillFurTree();
    // Adds the kits below node, depth first; a kit met twice on the way down is left out.
    void FillFurSubtree(TCatalogTreeNode &node);
    void FillDeltaWeldMenu();
    void RefreshSaleCoefficients();
    // The gearbox and strike-plate lists of the hardware operations module, when a hardware page is
    // shown.
    void ReopenStrikerLists();
    // The after-post and after-delete "apply" of the catalog's editable datasets: the posted change
    // goes into TrW at once. With undoOnError a failed change is handled as ProfsPostError does: its
    // own statement undone, its row's change cancelled, the fixed text shown, a silent abort.
    void Apply(vh::db::DataSet &ds, bool undoOnError);
    // A command met a lost connection: told, a reconnection tried (the next command tries again);
    // ConnectionLost then aborts silently, the unsaved changes kept.
    void TellConnectionLost();
    [[noreturn]] void ConnectionLost();
    // Before a write: a disk too full for the database is told and the write aborted silently, the
    // unsaved changes kept.
    void RequireDiskRoom();
    // Runs work in TrW (started when needed) between a savepoint and its release: when work throws,
    // TrW returns to the savepoint, keeping every other change, and the exception goes on.
    void RunUndoable(const std::function<void()> &work);
    // The next change of a profile or component asks its dependency question again.
    void ResetDependencyAnswer();
    // Reads the client list of supported glass for a supplier with the thickness expnd unfolded.
    void OpenGlSupportGrp(int32_t prov, int32_t expnd);

    const TGridStyle *Style(const QString &name) const;

    // Connection and transactions.
    vh::db::Database IB;
    vh::db::Transaction TrR{IB};
    vh::db::Transaction TrW{IB};
    QTimer TrTimer;
    std::vector<TGridStyle> stStyles;
    vh::db::MemDataSet CustOrdLim;

    // While set (the main window's bulk edits of profiles), posting or deleting a profile asks no
    // dependency question.
    bool SkipDependencyCheck = false;
    // The words of the hardware-group condition filter.
    QString FurGroupFilterText;
    // The hardware system whose groups FurGroups shows (CurrentFurSystem of the editors).
    int32_t FurGroupsSystemId = 0;

    // The datasets, update objects and statements below are children of the module as well, so
    // they can be walked.
    // Editable datasets: read in TrR, each post or delete applied at once into TrW.
    vh::db::QueryDataSet Profs, IrnProfs, ProfSys, WinTypes, ProfTypes, Colors, GlassProv, Fillers, FrameSz, ShtapStyle,
        FurSys, FurCompon, FurSubTypes, CostGroups, CostGlass, GlassCostChg, FrameCostChg, FillCostChg, ColSimple,
        KrasLamin, GlassNStand, FurGroups, FurCompon_PrnInvoce;
    TvhIBUpdateSQL ProfsU, IrnProfsU, ProfSysU, WinTypesU, ProfTypesU, ColorsU, GlassProvU, FillersU, FrmSzU, ShtpStlU,
        FurSysU, FComponU, FurSTpsU, CostGrpU, CostGlsU, GlsChgU, FrmCstChgU, FillChgU, CSimpleU, KrasU, GNStandU,
        FurGrpU, FurCompon_PrnInvoceU;
    // The side and corner rows of one zone of a kit (TREE_ID, GROUP_ID null) or of a hardware group
    // (GROUP_ID): what the zone pictures' drop appends to and the zone editors edit.
    vh::db::QueryDataSet FurSideS, FurEdgesS;
    TvhIBUpdateSQL FurSideSU, FurEdgesSU;

    // Read-only datasets.
    vh::db::QueryDataSet Compat, Profs2, Profs3, ProfLookup, GlSupport, FurOpenTypes, FurGeo, GlassSz, GlassTypes,
        FurTree, FurTreeInfo, FurSystTree, FurPurps, PSysLookup, ColorsLookup, DopColLookup, FurColors, CGLookup,
        RezForStyle, ShtForStyle, ShtapSize, CostGroup, ProfPurps, GrpForCompon, StdGlPrev, StdGlNext, qrKP, qrProfComp,
        qrProfCompSel, qrProfLink, qrColSides, qrDayParams, qrWShops, qrDWGrp, Params, TestTable, ProfBrus, ScriptRead,
        ScriptWrite;
    // The strike-plate groups of a gearbox (GETR_ID): each group's left plate ID1 and right plate ID2.
    vh::db::QueryDataSet OpForZone;
    // The client list of supported glass (a local copy, edited in place) and its source.
    vh::db::MemDataSet GlSupportGrp;
    vh::db::QueryDataSet GlSupportGrpSource;

    // Statements and procedures, all in TrW.
    vh::db::QueryDataSet AddGlSupport, DelGlSupport, AddGlSize, DelGlSize, AddGlType, DelGlType, FurAddNode, FurDelNode,
        DelSht, DelRez, StdGlChgID, StdGlDelTmp, DelIrn, CompChSrt, AddComp, DelCompat, ProfIU, FurComplCopy,
        FurEdgesCopy, FurEdgesSort, FurZoneCopy, ShtapEdit, ShtapEdit2, CalcCosts;
    // A strike plate (OP_ID) put on a side or a corner zone of a kit (TREE_ID) or a group (GROUP_ID).
    vh::db::QueryDataSet OpToSide, OpToEdge;

    // The selects of Profs, entries 4 and 3 of the program's string table: the profiles of the
    // current system (which the profile-system cascade sets back) and every profile.
    static constexpr char ProfsSql[] = "select * from PROFILE where(SYS = :PROF_SYS) order by id";
    static constexpr char ProfsAllSql[] = "select * from PROFILE order by id";
    // The key StdGlDelTmp deletes: the temporary key of a renumbered standard glass unit.
    static constexpr int32_t StdGlTempId = -1;

private:
    void SetUpEditableDataSets();
    void SetUpReadOnlyDataSets();
    void SetUpStatements();
    void SetUpRowHandlers();
    void SetUpStyles();

    void TrWIdleTimer();
    void TrTimerTimer();

    // A failed post or delete, called while its error is handled: the server has undone the failed
    // statement alone and TrW keeps every other change; the failed row's change is cancelled in its
    // dataset and the fixed text shown, or, for a row another user changed, that row read again and
    // the conflict told.
    [[noreturn]] void ProfsPostError(vh::db::DataSet &ds);

    void ColorsAfterInsert(vh::db::DataSet &ds);
    void ColorsAfterPost(vh::db::DataSet &ds);
    void CostGroupsAfterPost(vh::db::DataSet &ds);
    void GlassNStandBeforeDelete(vh::db::DataSet &ds);
    void GlassNStandAfterPost(vh::db::DataSet &ds);
    void GlSupportGrpAfterPost(vh::db::DataSet &ds);
    void PrnInvoceApply(vh::db::DataSet &ds);
    void PrnInvoceNewRecord(vh::db::DataSet &ds);
    void CompatAfterOpen(vh::db::DataSet &ds);
    void GlSupportAfterOpen(vh::db::DataSet &ds);
    void FillFurSubtree(TCatalogTreeNode &node, std::set<int32_t> &path);

    int32_t ProfSysId() const;
    int32_t GlassProvId() const;

    TCatalogWindow &Window;
    TDMHooks Hooks;
};

// The catalog's main data module, once start-up has made it.
extern TDM *DM;
