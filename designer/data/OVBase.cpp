/*
 * Prepares the reference module's transactions and datasets, then brings it up for a login. The
 * constructor works without a connection; DataModuleCreate connects, ensures a price period, opens
 * the lookups and loads the parameters, in that order. The schema probes read through Tr1 and so
 * need the connection as well.
 */
#include "designer/data/OVBase.h"

#include "designer/data/SystemParamDefs.h"
#include "designer/data/UserDM.h"
#include "platform/db/Metadata.h"

using vh::db::Transaction;

TOVBase *OVBase = nullptr;

TOVBase::TOVBase(QObject *parent) : QObject(parent)
{
    Tr1.setParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait"),
                   QStringLiteral("read")});
    // Commit retaining keeps the transaction's context, so open lookup cursors survive it.
    Tr1.setDefaultAction(Transaction::Action::CommitRetaining);
    TrW.setParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
    SetUpDataSets();
    SetUpUnprojDataSets();
    SetUpStoreDataSets();
    SetUpGlassDataSets();
    SetUpOrderReportDataSets();
    SetUpOrderDataSets();
    SetUpLookupDataSets();
}

void TOVBase::DataModuleCreate(const TDbLogin &login)
{
    IBDatabase1.close();
    FSilent = 0;
    Connect(login);
    EnsurePricePeriod();
    OpenLookups();
    // Not silent yet: missing parameters are always reported at start-up.
    LoadParams();
    // Another database may have other profile systems, so both kept lists are dropped when
    // connecting again.
    FProfSysListW.reset();
    FProfSysListP.reset();
    // Asked for as not required, so a missing SILENT_PRM is not itself reported.
    FSilent = ParamToInteger(GetParam(QStringLiteral("SILENT_PRM"), false)) != 0 ? 1 : 0;
}

void TOVBase::Connect(const TDbLogin &login)
{
    IBDatabase1.setDatabaseName(login.Database);
    // The password travels only to the server; the connection's errors never quote it.
    IBDatabase1.setParams(DesignerConnectionParams(login.UserName.toUpper(), login.Password));
    IBDatabase1.open();
}

bool TOVBase::TestTable(const QString &table)
{
    return vh::db::tableExists(Tr1, table);
}

bool TOVBase::TestField(const QString &table, const QString &field)
{
    return vh::db::columnExists(Tr1, table, field);
}
