#pragma once
#include "dealersync/DealerSettings.h"
#include "designer/core/PricePair.h"

#include <QByteArray>
#include <QHash>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace vh::db {
class MemDataSet;
class Transaction;
} // namespace vh::db

namespace vh::dealersync {

// The package entry of the table directory.
inline constexpr char TablesEntry[] = "tables.str";

// The table a package names for a line of the settings: the dealers' order-number template goes in
// as the dealer's own.
QString PackageTableName(const TTableLine &line);
// "tables.str": the Descr=Name lines (the name PackageTableName gives), CR LF each, in Windows-1251.
QByteArray TablesStr(const QList<TTableLine> &lines);

// A customer of S_CUSTOMERS picked as the dealer to export for.
struct TDealer {
    int Id = 0;
    QString Descr;
    qint64 Guid = 0; // 0 when the customer has none
    QString Prefix;
};

// The records chosen per table during the run: the text forms of their IDs, none when every
// record was chosen. Kept in memory only, so any number of IDs may be chosen.
using TFilterRecords = QHash<QString, QStringList>;

// What "Экспорт" writes besides the tables.
struct TExportExtras {
    bool WithScripts = false;
    QStringList Scripts; // paths
    bool WithSetup = false;
    QString Setup;
};

// Writes dealer packages from the tool's connection; only reads the database.
class TDealerExport {
public:
    // Shows the rows and returns the text forms of the chosen IDs; none for "Все".
    using ChooseRecords = std::function<std::optional<QStringList>(
        const QString &descr, db::MemDataSet &rows, const QString &idField, const QStringList &columns)>;
    // Reports a missing script or setup file and goes on.
    using ReportMissing = std::function<void(const QString &path)>;
    // The table being written (its Descr).
    using ShowTable = std::function<void(const QString &descr)>;

    TDealerExport(db::Transaction &tr, const TDealerSettings &settings, TFilterRecords &filters,
                  QByteArray password);

    ChooseRecords OnChooseRecords;
    ReportMissing OnMissingFile;
    ShowTable OnTable;

    // False when, of the checked Descr lines, none names a table the dealer may receive and no
    // extras are asked for: no package is written for such a dealer.
    bool HasWork(const QStringList &checked, const QStringList &notExported, const TExportExtras &extras) const;
    // Writes the whole package to path, or leaves what was there when anything fails (the
    // error is thrown).
    void ExportDealerPackage(const QString &path, const TDealer &dealer, const std::vector<TPricePair> &dealerPairs,
                             const QStringList &checked, const QStringList &notExported, const TExportExtras &extras);
    // The rows of one table as they go into the package: restricted by the choice made for
    // its FilterTable, then by a choice among its own rows when it has FilterDescr, and with the
    // dealer's rewrites. Names from the settings must be the table's and its columns.
    std::unique_ptr<db::MemDataSet> ExportTable(const QString &descr, const QString &name, const TDealer &dealer,
                                                const std::vector<TPricePair> &dealerPairs);

private:
    db::Transaction &m_tr;
    const TDealerSettings &m_settings;
    TFilterRecords &m_filters;
    QByteArray m_password;
};

} // namespace vh::dealersync
