#pragma once
#include <QString>

// Schema probes of the system tables; names as the system tables hold them (upper case).
namespace vh::db {

class Transaction;

// A user table: system flag 0 and not a view. A name too long for any table is none (false).
bool tableExists(Transaction &tr, const QString &table);
bool columnExists(Transaction &tr, const QString &table, const QString &column);

} // namespace vh::db
