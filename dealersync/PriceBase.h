#pragma once
#include <QDate>
#include <QString>

#include <functional>

namespace vh::db {
class Transaction;
}
namespace vh::win {
class IniFile;
}

namespace vh::dealersync {

// The proposed file name of a price base entered on that date: "COSTS_" and the short date with
// every "." replaced by "_".
QString PriceBaseFileName(const QDate &date, const QString &shortDateFormat = QStringLiteral("dd.MM.yyyy"));

// The folder of price bases with its final separator: "/" when it holds one, else "\".
QString WithFinalSeparator(const QString &path);

// The extracted metadata as the stored script: the first line starting "CREATE DATABASE" (a
// commented one uncommented) names the placeholder '%s' instead of the extract's own database,
// keeping its page size and character set; every other line stays as it is.
QString CostsScriptFromExtract(const QString &extract);

// The stored script for a new database: its '%s' literal becomes the database as a quoted
// literal; nothing else of the text is read ("%" in a LIKE passes).
QString CostsScriptFor(const QString &costs, const QString &database);

// Copies every row of a table of the working database into the same table of a price base.
// The name comes from a settings file: it must be a table of the working database.
class TPriceBaseCopy {
public:
    TPriceBaseCopy(db::Transaction &from, db::Transaction &to) : m_from(from), m_to(to) {}
    // Told of the table's row count, then of each row copied.
    std::function<void(qint64)> onStart;
    std::function<void()> onRow;
    void CopyTableToPriceBase(const QString &table);

private:
    db::Transaction &m_from;
    db::Transaction &m_to;
};

// Makes a price base: runs the stored script (which creates the database) on the working
// connection's login, then copies the tables named in section "Tables" of "costs.mec" ("Count",
// "Table_0" …). Any failure drops the new database again, so no half-made base is left behind.
class TPriceBaseMaker {
public:
    explicit TPriceBaseMaker(db::Transaction &work) : m_work(work) {}
    // The progress log and the error log.
    std::function<void(const QString &)> onProgress;
    std::function<void(const QString &)> onError;
    // Told of a table's row count, then of each row copied.
    std::function<void(qint64)> onTableStart;
    std::function<void()> onRow;

    // False when a script statement failed (it is in the error log) or the script made no
    // database; a failed copy throws. Either way nothing of the new database is left.
    bool Create(const QString &script, const win::IniFile &tables);

private:
    db::Transaction &m_work;
};

} // namespace vh::dealersync
