/*
 * Wires the strike-plate datasets to their queries, to the statements that write edits back and to
 * the handlers that fill in a new row's keys. The two group sets and OpForGetr cache their
 * updates: a post or delete calls Store, which applies and commits the change in the write
 * transaction and then reads the groups again for the current hardware system. The other sets are
 * plain reading lists, reopened by ReopenGroups or ReopenStrikerLists.
 */
#include "catalog/hardware/OpDM.h"

#include "catalog/data/CatalogDM.h"
#include "designer/data/DataSetSetup.h"

TOpDM *OpDM = nullptr;

namespace {

// The strike plates of one side: SHTULP 'Y' or any other mark, LR the hand or none.
QString PlatesSql(bool passiveSash, const char *hand)
{
    // Coalesce makes a null SHTULP count as unmarked; a bare null <> 'Y' is not true in SQL, so
    // such plates would drop out of both lists. PlatesSql(false, "L") gives "<> 'Y' and (LR is
    // null or LR = 'L')".
    return QStringLiteral("select ID, DESCR, ART from FUR_COMPONENTS\n"
                          "where PURP = 'OTPL' and coalesce(SHTULP, 'N') %1 'Y' and (LR is null or LR = '%2')\n"
                          "order by DESCR, ID")
        .arg(passiveSash ? QStringLiteral("=") : QStringLiteral("<>"), QLatin1String(hand));
}

void SetGroupSystem(TDM &dm, vh::db::DataSet &ds)
{
    ds.fieldByName(QStringLiteral("FUR_SYS")).setAsInteger(CurrentId(dm.FurSys));
}

} // namespace

TOpDM::TOpDM(TDM &dm, QObject *parent) : QObject(parent), FDM(dm)
{
    setObjectName(QStringLiteral("OpDM"));
    struct Read {
        // A reference, so the loop below sets up the member datasets themselves.
        vh::db::QueryDataSet &ds;
        QString sql;
    };
    const Read reads[] = {
        {GrpNotShtp, QStringLiteral("select * from OP_GROUP_NSHT_S(:FUR_SYST)")},
        {GrpShtp, QStringLiteral("select * from OP_GROUP_SHT_S(:FUR_SYST)")},
        {OpsForNShtpL, PlatesSql(false, "L")},
        {OpsForNShtpR, PlatesSql(false, "R")},
        // A passive sash's plates face the other way: its left plate is a right-hand one.
        {OpsForShtpL, PlatesSql(true, "R")},
        {OpsForShtpR, PlatesSql(true, "L")},
        {ShtGetr, QStringLiteral("select C.*, coalesce(C.ART, '') || ' ' || coalesce(C.DESCR, '') as ART_DESCR\n"
                                 "from FUR_COMPONENTS C where C.PURP = 'SHGT' order by C.ART, C.ID")},
        {OpGroups, QStringLiteral("select * from OP_GROUPS where FUR_SYST = :FUR_SYST order by ID")},
        {OpForGetr, QStringLiteral("select * from OP_FOR_GETR where GETR_ID = :GETR_ID order by ID")},
    };
    for (const Read &r : reads) {
        r.ds.setParent(this);
        SetUpQuery(r.ds, dm.TrR, r.sql);
    }

    // Keyed by OLD_ID, the same key the OP_FOR_GETR update uses to find its row while it sets ID.
    const QString removeGroup = QStringLiteral("delete from OP_GROUPS where ID = :OLD_ID");
    const QString storeNotShtp =
        QStringLiteral("execute procedure OP_GROUP_NSHT_IU(:ID, :DESCR, :OP_L_ID, :OP_R_ID, :PROF_SYS, :FUR_SYS)");
    const QString storeShtp =
        QStringLiteral("execute procedure OP_GROUP_SHT_IU(:ID, :DESCR, :OP_L_ID, :OP_R_ID, :GETR, :FUR_SYS)");
    // One procedure serves both insert and modify, so telling a new group from a stored one is
    // left to it.
    GrpNotShtpU.insertSql().setText(storeNotShtp);
    GrpNotShtpU.modifySql().setText(storeNotShtp);
    GrpNotShtpU.deleteSql().setText(removeGroup);
    GrpShtpU.insertSql().setText(storeShtp);
    GrpShtpU.modifySql().setText(storeShtp);
    GrpShtpU.deleteSql().setText(removeGroup);
    OpForGetrU.insertSql().setText(
        QStringLiteral("insert into OP_FOR_GETR (ID, GETR_ID, OP_GROUP_ID) values (:ID, :GETR_ID, :OP_GROUP_ID)"));
    OpForGetrU.modifySql().setText(QStringLiteral(
        "update OP_FOR_GETR set ID = :ID, GETR_ID = :GETR_ID, OP_GROUP_ID = :OP_GROUP_ID where ID = :OLD_ID"));
    OpForGetrU.deleteSql().setText(QStringLiteral("delete from OP_FOR_GETR where ID = :OLD_ID"));
    OpForGetr.setGeneratorField(QStringLiteral("ID"), QStringLiteral("GEN_OP_FOR_GETR_ID"));

    for (auto [ds, u] :
         {std::pair{&GrpNotShtp, &GrpNotShtpU}, std::pair{&GrpShtp, &GrpShtpU}, std::pair{&OpForGetr, &OpForGetrU}}) {
        u->setParent(this);
        u->SetUpdateTransaction(&dm.TrW);
        ds->setCachedUpdates(true);
        ds->setUpdateObject(u);
        // With cached updates a post alone writes nothing to the database; Store does that here.
        ds->afterPost = [this](vh::db::DataSet &d) { Store(d); };
        ds->afterDelete = ds->afterPost;
    }
    GrpNotShtp.onNewRecord = [this](vh::db::DataSet &d) { SetGroupSystem(FDM, d); };
    // An edited row takes the current system again, just as a new one does.
    GrpNotShtp.afterEdit = GrpNotShtp.onNewRecord;
    GrpShtp.onNewRecord = [this](vh::db::DataSet &d) { SetGroupSystem(FDM, d); };
    OpForGetr.onNewRecord = [this](vh::db::DataSet &d) {
        // The list is opened for the GETR_ID given to ShowOpForGetr, so that component has to be
        // the current row of FurCompon for a new row to belong to the list.
        d.fieldByName(QStringLiteral("GETR_ID")).setAsInteger(CurrentId(FDM.FurCompon));
    };
}

void TOpDM::ReopenGroups(int32_t furSyst)
{
    // OpGroups is read again too: it covers both kinds of group and feeds the lookup of the
    // gearbox window.
    for (vh::db::QueryDataSet *ds : {&GrpNotShtp, &GrpShtp, &OpGroups})
        ReopenWith(*ds, QStringLiteral("FUR_SYST"), vh::db::Value(furSyst));
}

void TOpDM::ReopenStrikerLists()
{
    for (vh::db::QueryDataSet *ds : {&ShtGetr, &OpsForNShtpL, &OpsForShtpL, &OpsForNShtpR, &OpsForShtpR})
        Reopen(*ds);
}

void TOpDM::Store(vh::db::DataSet &ds)
{
    try {
        ds.applyUpdates();
        // Inside the try, so a failing commit is handled like a failing statement.
        FDM.TrW.commitIfActive();
    } catch (...) {
        // OpForGetr is not among the sets ReopenGroups reads again, so this is the step that drops
        // its refused change.
        ds.cancelUpdates();
        ReopenGroups(CurrentId(FDM.FurSys));
        throw;
    }
    ReopenGroups(CurrentId(FDM.FurSys));
}
