#pragma once
#include "platform/db/Statement.h"

#include <QString>

// Database generators (sequences), such as GEN_ORDERS_ID.
namespace vh::db {

class Transaction;

// gen_id(name, increment): the next value (the current one for increment 0).
qint64 nextGeneratorValue(Transaction &tr, const QString &name, qint64 increment = 1);
void setGeneratorValue(Transaction &tr, const QString &name, qint64 value);

// gen_id(name, increment) prepared once, for one value after another on the same transaction.
// The values stay unique whatever becomes of the transaction: generators are outside it.
class GeneratorSequence {
public:
    GeneratorSequence(Transaction &tr, const QString &name, qint64 increment = 1);
    qint64 next();
    Transaction &transaction() const { return m_statement.transaction(); }

private:
    Statement m_statement;
};

} // namespace vh::db
