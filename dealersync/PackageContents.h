#pragma once
#include "dealersync/DealerSettings.h"

#include <QByteArray>
#include <QStringList>
#include <stdexcept>

namespace vh::zip {
class Archive;
}

namespace vh::dealersync {

// A file that is no package of ours, or one written with another password.
class PackageError : public std::runtime_error {
public:
    PackageError() : std::runtime_error("Ошибочный формат файла") {}
    explicit PackageError(const char *text) : std::runtime_error(text) {}
};

// A package naming tables that this side does not import from packages.
class PackageTablesError : public std::runtime_error {
public:
    explicit PackageTablesError(const QStringList &names);
};

// What a package holds, in archive order.
struct TPackageContents {
    QList<TTableLine> Tables; // "tables.str": the entry, and the table up to the first comma
    QStringList TableEntries;  // names without a point
    QStringList Scripts;       // "*.sql"
    QStringList Programs;      // "*.exe"
};

// Opens the package bytes with the archive password. Anything that is not an archive whose every
// entry is encrypted, with a readable "tables.str", throws PackageError, one the password does not
// open saying so.
zip::Archive OpenPackage(const QByteArray &bytes, const QByteArray &password);
TPackageContents ReadPackageContents(const zip::Archive &package);

// The package's table entries that may be imported here, each with its table: a table that the
// receiving side's settings list by name (as a package names it, PackageTableName) and import. A
// listed table marked NotImp is left out; any other table the package names (one the settings do
// not list, or the users, their rights and the program versions) refuses the package with
// PackageTablesError.
QList<TTableLine> ImportableTables(const TPackageContents &contents, const TDealerSettings &settings);

// Each script as a question about running it names it: "name: its first line", the line cut short.
QStringList ScriptHeads(const zip::Archive &package, const QStringList &scripts);

// The users, their rights and the program versions, which no package changes.
bool IsProtectedTable(const QString &name);

} // namespace vh::dealersync
