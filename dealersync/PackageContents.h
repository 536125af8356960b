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

// What a package holds, in archive order.
struct TPackageContents {
    QList<TTableLine> Tables; // "tables.str": the entry, and the table up to the first comma
    QStringList TableEntries;  // names without a point
    QStringList Scripts;       // "*.sql"
    QStringList Programs;      // "*.exe"
};

// Opens the package bytes with the archive password. Anything that is not an encrypted archive
// with a readable "tables.str" throws PackageError, one the password does not open saying so.
zip::Archive OpenPackage(const QByteArray &bytes, const QByteArray &password);
TPackageContents ReadPackageContents(const zip::Archive &package);

} // namespace vh::dealersync
