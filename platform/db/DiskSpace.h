#pragma once
#include "platform/db/DbError.h"

#include <QString>

// The embedded engine maps its lock files into memory and grows them as it works; a page it
// touches in a full filesystem ends the process with SIGBUS, unsaved work and all. Work on an
// embedded database starts only with room for that.
namespace vh::db {

// What the engine's lock files take at their full size, and the pages a save adds, with room over.
inline constexpr qint64 MinFreeDiskBytes = qint64(16) << 20;

// "На диске недостаточно места...": the folder's filesystem has less than MinFreeDiskBytes free.
class DiskFullError : public DbError {
public:
    using DbError::DbError;
};

// Throws DiskFullError naming the folder when its filesystem has less room; a folder whose
// filesystem cannot be asked passes (the engine's own error says more).
void checkFreeSpace(const QString &folder);

} // namespace vh::db
