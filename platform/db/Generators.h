#pragma once
#include <QString>

// Database generators (sequences), such as GEN_ORDERS_ID.
namespace vh::db {

class Transaction;

// gen_id(name, increment): the next value (the current one for increment 0).
qint64 nextGeneratorValue(Transaction &tr, const QString &name, qint64 increment = 1);
void setGeneratorValue(Transaction &tr, const QString &name, qint64 value);

} // namespace vh::db
