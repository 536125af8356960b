#pragma once
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

#include "libs/capacitygate/OrderCharacteristics.h"

namespace vh::db {
class Database;
}

// One question to the production-day check library: is the date open for the order?
struct DateOpenQuestion {
    double date = 0; // days since 1899-12-30
    const TOrdDescr *record = nullptr;
    std::vector<std::int32_t> groups; // 1 shipment, 2 production, 3 completion
    std::int32_t stageId = 0;
    QByteArray materials; // the order's material letters
    bool checkHandClosed = true;
};

// Loads capacitygate from the installation folder for this one question, connects it with the
// main connection's database name and parameters, asks, disconnects and unloads it again.
// True when the date is open. A closed date leaves the reason (possibly empty) in message; a
// date that could not be checked (no main connection, the library or one of its exports
// missing, a failure inside the library) counts as closed, with the reason why.
bool AskCapacityGate(const QString &libraryFolder, const vh::db::Database *mainConnection,
                     const DateOpenQuestion &question, QString &message);
