/*
 * Prepares the SQL, key generators and events of the wood datasets, so that callers only open,
 * edit and post them. The column list of WD_FREZ is kept once, and the statements that need it are
 * generated from it. Opening Frez reopens FrezLookup for the same system. Posts are cached and
 * then applied by the afterPost and afterDelete handlers: cutters through FrezAfterPost, which
 * also has the matrix refilled, pairs and sorts by their own applyUpdates.
 */
#include "catalog/materials/WoodDM.h"

#include "catalog/data/CatalogDM.h"
#include "catalog/editing/CatalogMainLink.h"
#include "designer/data/DataSetSetup.h"

namespace catalog {

TWoodDM *WoodDM = nullptr;

namespace {

// A column added here reaches the selects, the insert, the update and the refresh of WD_FREZ. The
// names are split at commas, so each literal but the last must end with one.
const char FrezColumns[] = "ID, DESCR, FAB, DEPTH, PIC, CONTR, PURP, PIN, LUG, IMPOST, DPTH_GLASS, DPTH_TRANS, "
                           "DPTH_IMPOST, CUT_SHTAP, SYS, LNGTH_PIN, LNGTH_LUG, OBGON, VOD_BORT, DPTH_AL_WD, "
                           "INSTR_DELTA, CORRECT_LENGTH, ROTATE_ANGLE, TYPE_WANK_SIDE";

// Builds the set list of an update: "ID, DESCR, FAB" gives "DESCR = :DESCR, FAB = :FAB". ID is
// left out because the statement finds its row by OLD_ID and keeps the key.
QString Assignments(const QString &columns)
{
    QStringList sets;
    for (QString c : columns.split(u','))
        if ((c = c.trimmed()) != QLatin1String("ID"))
            sets << c + QStringLiteral(" = :") + c;
    return sets.join(QStringLiteral(", "));
}

// Gives one parameter per column, in column order as the insert needs: "ID, DESCR" becomes ":ID,
// :DESCR".
QString Params(const QString &columns)
{
    QStringList params;
    for (const QString &c : columns.split(u','))
        params << u':' + c.trimmed();
    return params.join(QStringLiteral(", "));
}

} // namespace

TWoodDM::TWoodDM(TDM &dm, TCatalogMainLink &link, QObject *parent) : QObject(parent), FDM(dm), FLink(link)
{
    setObjectName(QStringLiteral("WoodDM"));
    const QString columns = QLatin1String(FrezColumns);
    SetUpQuery(Frez, dm.TrR, QStringLiteral("select %1 from WD_FREZ where SYS = :PROF_SYS order by ID").arg(columns));
    SetUpQuery(FrezLookup, dm.TrR,
               QStringLiteral("select %1 from WD_FREZ where SYS = :SYS order by DESCR").arg(columns));
    // Every pair, so that the matrix finds any cell's pair; a NULL DEF reads as "N".
    SetUpQuery(FrezOper, dm.TrR,
               QStringLiteral("select ID, OPER, FREZ, coalesce(DEF, 'N') as DEF from WD_FREZ_COMPAT order by ID"));
    SetUpQuery(Oper, dm.TrR, QStringLiteral("select ID, DESCR from WD_OPERATIONS order by ID"));
    SetUpQuery(WoodSorts, dm.TrR, QStringLiteral("select ID, DESCR, FAB from WD_SORT order by ID"));

    FrezU.insertSql().setText(QStringLiteral("insert into WD_FREZ (%1) values (%2)").arg(columns, Params(columns)));
    FrezU.modifySql().setText(QStringLiteral("update WD_FREZ set %1 where ID = :OLD_ID").arg(Assignments(columns)));
    FrezU.deleteSql().setText(QStringLiteral("delete from WD_FREZ where ID = :OLD_ID"));
    FrezU.refreshSql().setText(QStringLiteral("select %1 from WD_FREZ where ID = :ID").arg(columns));
    FrezU.ReopenDataset = true;
    FrezU.GotoLastRecord = true;
    FrezOperU.insertSql().setText(
        QStringLiteral("insert into WD_FREZ_COMPAT (ID, OPER, FREZ, DEF) values (:ID, :OPER, :FREZ, :DEF)"));
    FrezOperU.modifySql().setText(
        QStringLiteral("update WD_FREZ_COMPAT set OPER = :OPER, FREZ = :FREZ, DEF = :DEF where ID = :OLD_ID"));
    FrezOperU.deleteSql().setText(QStringLiteral("delete from WD_FREZ_COMPAT where ID = :OLD_ID"));
    WoodSortsU.insertSql().setText(QStringLiteral("insert into WD_SORT (ID, DESCR, FAB) values (:ID, :DESCR, :FAB)"));
    WoodSortsU.modifySql().setText(QStringLiteral("update WD_SORT set DESCR = :DESCR, FAB = :FAB where ID = :OLD_ID"));
    WoodSortsU.deleteSql().setText(QStringLiteral("delete from WD_SORT where ID = :OLD_ID"));

    Frez.setGeneratorField(QStringLiteral("ID"), QStringLiteral("GEN_WD_FREZ_ID"));
    FrezOper.setGeneratorField(QStringLiteral("ID"), QStringLiteral("GEN_WD_FREZ_COMPAT_ID"));
    WoodSorts.setGeneratorField(QStringLiteral("ID"), QStringLiteral("GEN_WD_SORT_ID"));
    // Each dataset is paired with its own update object; FrezLookup and Oper get none, as they are
    // only read. With cached updates a post reaches the database only when the handlers below
    // apply it.
    for (auto [ds, u] :
         {std::pair{&Frez, &FrezU}, std::pair{&FrezOper, &FrezOperU}, std::pair{&WoodSorts, &WoodSortsU}}) {
        ds->setParent(this);
        u->setParent(this);
        u->SetUpdateTransaction(&dm.TrW);
        ds->setCachedUpdates(true);
        ds->setUpdateObject(u);
    }
    FrezLookup.setParent(this);
    Oper.setParent(this);

    // A new cutter takes the current profile system; without SYS it would not match the Frez
    // select and would vanish at the next reopening.
    Frez.afterInsert = [this](vh::db::DataSet &d) {
        d.fieldByName(QStringLiteral("SYS")).setValue(vh::db::Value(CurrentId(FDM.ProfSys)));
    };
    // Keeps the lookup on the system of the opened cutters. With no cutters the parameter is NULL,
    // and SYS = NULL matches no row, so the lookup comes out empty.
    Frez.afterOpen = [this](vh::db::DataSet &d) {
        ReopenWith(FrezLookup, QStringLiteral("SYS"),
                   d.isEmpty() ? vh::db::Value() : d.fieldByName(QStringLiteral("SYS")).value());
    };
    Frez.afterPost = [this](vh::db::DataSet &) { FrezAfterPost(); };
    // The handler is copied, so afterPost has to be assigned first.
    Frez.afterDelete = Frez.afterPost;
    // Pairs and sorts go into TrW at once and wait for the main module's idle commit.
    for (vh::db::QueryDataSet *ds : {&FrezOper, &WoodSorts}) {
        ds->afterPost = [](vh::db::DataSet &d) { d.applyUpdates(); };
        ds->afterDelete = ds->afterPost;
    }
}

void TWoodDM::DataModuleCreate() { WoodSorts.open(); }

void TWoodDM::ReopenCutters(int32_t profSys) { ReopenWith(Frez, QStringLiteral("PROF_SYS"), vh::db::Value(profSys)); }

// Lists already open are left alone. Opening Frez here also fills FrezLookup through afterOpen.
void TWoodDM::OpenMatrixLists()
{
    for (vh::db::QueryDataSet *ds : {&Frez, &Oper, &FrezOper})
        if (!ds->active())
            ds->open();
}

// An applying error goes on to the exception box, and the matrix stays as it was.
void TWoodDM::FrezAfterPost()
{
    FrezU.ApplyUpdates();
    FLink.FillWoodCutterGrid();
}

} // namespace catalog
