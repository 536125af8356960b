/*
 * Configures the order module's four transactions, connects it with the registry's settings and
 * creates orders. The constructor only sets parameters, so DataModuleCreate has to connect before
 * a transaction can do any work. CreateNewOrder then runs and commits in FIBTWrite.
 */
#include "designer/data/DMMain.h"

#include "designer/data/UserDM.h"
#include "platform/win/Registry.h"

TDMMain *DMMain = nullptr;

TDMMain::TDMMain(QObject *parent) : QObject(parent)
{
    const QStringList read{QStringLiteral("read"), QStringLiteral("nowait"), QStringLiteral("rec_version"),
                           QStringLiteral("read_committed")};
    FIBTRead.setParams(read);
    FIBTRead2.setParams(read);
    FIBTWrite.setParams({QStringLiteral("write"), QStringLiteral("wait"), QStringLiteral("rec_version"),
                         QStringLiteral("read_committed")});
    // Consistency isolation locks the tables the transaction uses, so an open FIBTWrite2 can hold
    // up other writers.
    FIBTWrite2.setParams({QStringLiteral("write"), QStringLiteral("wait"), QStringLiteral("consistency")});
    for (vh::db::Transaction *tr : {&FIBTRead, &FIBTRead2, &FIBTWrite, &FIBTWrite2}) {
        tr->setDefaultAction(vh::db::Transaction::Action::Rollback);
        tr->setIdleTimer(IdleTimeoutMs);
    }
}

void TDMMain::DataModuleCreate()
{
    vh::win::Registry reg;
    reg.OpenKeyReadOnly(QStringLiteral("\\SOFTWARE\\Orvell\\Dealer"));
    // Closing first lets this run again on a connected module with other settings.
    pFIBDatabase1.close();
    pFIBDatabase1.setDatabaseName(vh::db::Database::connectionString(reg.ReadString(QStringLiteral("Server")),
                                                                     reg.ReadString(QStringLiteral("DataBase"))));
    pFIBDatabase1.setParams(DesignerConnectionParams(CurrentLogin.toUpper(), CurrentPassword));
    pFIBDatabase1.open();
}

int32_t TDMMain::CreateNewOrder()
{
    // An already active transaction is joined, and the commit below then also commits its pending
    // work.
    FIBTWrite.startIfNotActive();
    try {
        SP_CREATE_NEW_ORDER.execute();
        const int32_t id = SP_CREATE_NEW_ORDER.value(QStringLiteral("ID")).asInt();
        FIBTWrite.commit();
        return id;
    } catch (...) {
        // Reading the ID is inside the try too, so an unreadable result also undoes the new order.
        FIBTWrite.rollbackIfActive();
        throw;
    }
}
