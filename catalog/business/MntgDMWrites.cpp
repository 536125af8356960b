/*
 * Wires the editable lists to their SQL and sends each posted or deleted row on to the database.
 * SetUpWrites walks one table of statements, gives each dataset its update object on TrW and
 * attaches the post and delete handlers. Four lists apply a post directly; extras groups,
 * operation groups and operations pass through Stamp first, which adds the supplier before
 * applying.
 */
#include "catalog/business/MntgDM.h"

#include "catalog/data/CatalogDM.h"

using vh::db::DataSet;
using vh::db::QueryDataSet;

namespace {

// One row of the table in SetUpWrites: a dataset, its update object and their statements. A null
// insert or remove becomes an empty statement text.
struct TListWrites {
    QueryDataSet *ds;
    TvhIBUpdateSQL *u;
    const char *generator; // none: the statements or the database give the ID
    const char *insert, *modify, *remove;
};

} // namespace

void TMntgDM::SetUpWrites()
{
    // Inserts and updates of a cost run this same procedure, so the procedure has to tell a new
    // cost from a changed one by its parameters.
    const char *costWrite = "execute procedure MON_COSTS_IU(:HOUSE_TP, :WIN_TP, :GEO_TP, :USE, :OPER_ID, :OPER_DESCR, "
                            ":UNIT, :COST, :INTABLE, :GRP, :USLUG_ID, :COST_ZKUP, :GROUP_SETTED_ID_OUT, :MON_PROV_ID, "
                            ":HAND)";
    const TListWrites lists[] = {
        {&MonProv, &MonProvU, "GEN_MON_PROVIDERS_ID", "insert into MON_PROVIDERS (ID, DESCR) values (:ID, :DESCR)",
         "update MON_PROVIDERS set DESCR = :DESCR where ID = :OLD_ID", "delete from MON_PROVIDERS where ID = :OLD_ID"},
        {&Houses, &HousesU, "GEN_MON_HOUSE_TYPE_ID",
         "insert into MON_HOUSE_TYPE (ID, DESCR, USE, MON_PROV_ID) values (:ID, :DESCR, :USE, :MON_PROV_ID)",
         "update MON_HOUSE_TYPE set DESCR = :DESCR, USE = :USE, MON_PROV_ID = :MON_PROV_ID where ID = :OLD_ID",
         "delete from MON_HOUSE_TYPE where ID = :OLD_ID"},
        {&Costs, &CostsU, nullptr, costWrite, costWrite, nullptr},
        {&GrpUs, &GrpUsU, "GEN_MON_OPER_TYPE_ID",
         "insert into MON_OPER_TYPE (ID, DESCR, USE, MON_PROV_ID) values (:ID, :DESCR, :USE, :MON_PROV_ID)",
         "update MON_OPER_TYPE set DESCR = :DESCR, USE = :USE, MON_PROV_ID = :MON_PROV_ID where ID = :OLD_ID",
         "delete from MON_OPER_TYPE where ID = :OLD_ID and DESCR = :OLD_DESCR"},
        {&Oper, &OperU, "GEN_MON_OPER_ID",
         "insert into MON_OPER (ID, DESCR, USLUG_ID, USE_OPER, MON_PROV_ID) "
         "values (:ID, :DESCR, :USLUG_ID, :USE_OPER, :MON_PROV_ID)",
         "update MON_OPER set DESCR = :DESCR, USLUG_ID = :USLUG_ID, USE_OPER = :USE_OPER, MON_PROV_ID = :MON_PROV_ID "
         "where ID = :OLD_ID",
         "delete from MON_OPER where ID = :OLD_ID"},
        {&DopGr, &DopGrU, "GEN_MON_DOPS_GROUPS_ID",
         "insert into MON_DOPS_GROUPS (ID, DESCR, MON_PROV_ID) values (:ID, :DESCR, :MON_PROV_ID)",
         "update MON_DOPS_GROUPS set DESCR = :DESCR, MON_PROV_ID = :MON_PROV_ID where ID = :OLD_ID",
         "delete from MON_DOPS_GROUPS where ID = :OLD_ID"},
        {&Uslugi, &UslugiU, nullptr, nullptr, "update MON_USLUGI set PROVIDER_ID = :PROVIDER_ID where ID = :OLD_ID",
         nullptr},
    };
    // With cached updates a post stays in the dataset until applyUpdates, which lets Stamp
    // complete a row before it is written.
    for (const TListWrites &w : lists) {
        w.ds->setCachedUpdates(true);
        if (w.generator)
            w.ds->setGeneratorField(QStringLiteral("ID"), QLatin1String(w.generator));
        w.u->setParent(this);
        w.u->insertSql().setText(QLatin1String(w.insert ? w.insert : ""));
        w.u->modifySql().setText(QString::fromUtf8(w.modify));
        w.u->deleteSql().setText(QLatin1String(w.remove ? w.remove : ""));
        w.u->SetUpdateTransaction(&FDM.TrW);
        // The services' provider waits for the idle commit; every other list commits each write.
        w.u->AutoCommit = w.ds != &Uslugi;
        w.ds->setUpdateObject(w.u);
    }
    // Deletes need no stamp, so the three stamped lists share this handler for afterDelete.
    const auto apply = [](DataSet &ds) { ds.applyUpdates(); };
    for (QueryDataSet *ds : {&MonProv, &Houses, &Costs, &Uslugi}) {
        ds->afterPost = apply;
        ds->afterDelete = apply;
    }
    DopGr.afterPost = [this](DataSet &) { DopGrAfterPost(); };
    GrpUs.afterPost = [this](DataSet &) { GrpUsAfterPost(); };
    Oper.afterPost = [this](DataSet &) { OperAfterPost(); };
    for (QueryDataSet *ds : {&DopGr, &GrpUs, &Oper})
        ds->afterDelete = apply;
}

// The post below fires afterPost again and re-enters this method. For one user post, the outer
// call sets guard and posts the stamped row, the nested call finds guard set, clears it and
// returns, and the outer call then applies the row once. Without guard the posts would recurse
// endlessly. Each list has its own flag, so stamping one does not disturb another.
void TMntgDM::Stamp(QueryDataSet &ds, bool &guard, const QString &liveField)
{
    if (guard) {
        guard = false;
        return;
    }
    guard = true;
    try {
        ds.edit();
        ds.fieldByName(QStringLiteral("MON_PROV_ID")).setAsInteger(CurrentSupplier());
        // Extras groups pass an empty name because their statements carry no live mark.
        if (!liveField.isEmpty())
            ds.fieldByName(liveField).setAsInteger(1);
        ds.post();
    } catch (...) {
        guard = false; // the next post stamps again
        throw;
    }
    // The nested call has already cleared guard, so an exception from here leaves the next post
    // free to stamp.
    ds.applyUpdates();
}

void TMntgDM::DopGrAfterPost() { Stamp(DopGr, FDopGrGuard, QString()); }

void TMntgDM::GrpUsAfterPost() { Stamp(GrpUs, FGrpUsGuard, QStringLiteral("USE")); }

void TMntgDM::OperAfterPost() { Stamp(Oper, FOperGuard, QStringLiteral("USE_OPER")); }
