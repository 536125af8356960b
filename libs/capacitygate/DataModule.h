#pragma once
#include <QString>
#include <QStringList>

#include "libs/capacitygate/DateQuery.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

namespace vh::capacitygate {

// The library's own connection, opened with the designer's connection data, and the query of
// a day's criteria per group.
class TDM {
public:
    TDM();

    // Replaces the database name and the parameter lines and (re)opens the connection. A failure
    // is kept in connectionError() and leaves the module unconnected.
    void SetDataBaseConnect(const QString &database, const QStringList &params);
    bool isConnected() const { return DB.isConnected(); }
    const QString &connectionError() const { return m_connectionError; }

    // Goes through the groups in order and stops at the first that closes the day. A group
    // without criteria is closed without a reason. Database errors raise DbError.
    Verdict CheckDayCriteria(const DateQuery &query);

private:
    db::Database DB;
    db::Transaction Tr{DB};
    db::Statement qGetParam{Tr};
    QString m_connectionError;
};

} // namespace vh::capacitygate
