#pragma once
#include "dealersync/DealerSettings.h"

#include <QList>
#include <QString>

#include <functional>

namespace vh::db {
class Database;
class Transaction;
} // namespace vh::db
namespace vh::zip {
class Archive;
}

namespace vh::dealersync {

// A name as a quoted SQL identifier.
QString QuotedName(const QString &name);

// The columns of every unique index of the table, primary key included, by their position in
// their index and then in the order the indices were made; trimmed, each once.
QStringList KeyColumns(db::Transaction &tr, const QString &table);

// One table entry of a package to merge into its database table.
struct TImportTable {
    QString Descr;         // the entry
    QString Name;          // the table
    bool KeepRows = false; // NotClear: merge by key instead of deleting the rows first
};

// Merges package entries into the tool's database. The names come from outside: a table that is
// not one of the database's, one of the users, their rights or the program versions, or a packet
// column that is not one of its columns, refuses the import by name before anything changes. All
// tables merge in one transaction, committed once or rolled back whole, in which the database's
// triggers skip their work (the transaction's context PACKAGE_IMPORT, heeded on a connection
// without a role). A generator GEN_<table>_<key> is only ever raised, and only by a 32-bit
// integer key.
class TPackageImport {
public:
    explicit TPackageImport(db::Transaction &tr);

    // The table being merged (its Descr) and its row count, then each row merged.
    std::function<void(const QString &descr, int rows)> OnTable;
    std::function<void()> OnRow;

    void ImportTables(const zip::Archive &package, const QList<TImportTable> &tables);

private:
    void importTable(const zip::Archive &package, const TImportTable &table);

    db::Transaction &m_tr;
    QList<QPair<QString, qint64>> m_generators; // to raise after the commit
};

} // namespace vh::dealersync
