#pragma once
#include <QObject>
#include <cstdint>

#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

// The order data module: a second connection to the database as the logged-in user, whose
// transactions the order forms use, and the creation of a new customer order.
class TDMMain : public QObject {
    Q_OBJECT
public:
    explicit TDMMain(QObject *parent = nullptr);

    // Connects to the database that "DataBase" and "Server" of "\SOFTWARE\Orvell\Dealer" name,
    // as CurrentLogin (upper-cased) with CurrentPassword and the designer's role. A failure is
    // thrown; the module stays unconnected.
    void DataModuleCreate();

    vh::db::Database pFIBDatabase1;
    // Each rolls back once it has been idle for IdleTimeoutMs.
    vh::db::Transaction FIBTRead{pFIBDatabase1};
    vh::db::Transaction FIBTRead2{pFIBDatabase1};
    vh::db::Transaction FIBTWrite{pFIBDatabase1};
    vh::db::Transaction FIBTWrite2{pFIBDatabase1};

    // A new customer order (WINORDER row) in its own transaction of FIBTWrite, committed; its ID.
    int32_t CreateNewOrder();
    vh::db::Statement SP_CREATE_NEW_ORDER{FIBTWrite, QStringLiteral("EXECUTE PROCEDURE CREATE_NEW_ORDER ")};

    static constexpr int IdleTimeoutMs = 5 * 60 * 1000;
};

// The module the program works with, or none.
extern TDMMain *DMMain;
