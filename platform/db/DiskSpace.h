#pragma once
#include "platform/db/DbError.h"

#include <QString>

// The embedded engine maps its lock files into memory and grows them as it works; a page it
// touches in a full filesystem ends the process with SIGBUS, unsaved work and all. Work on an
// embedded database starts only with room for that, and the files hold their room on disk.
namespace vh::db {

// What the engine's lock files take at their full size, and the pages a save adds, with room over.
inline constexpr qint64 MinFreeDiskBytes = qint64(16) << 20;

// The room a lock file holds beyond its end: as much as its size, at least one growth step of
// the engine's lock table and monitoring memory at their default size, at most a quarter of
// MinFreeDiskBytes, so that the room of the lock table, monitoring and events files fits in what
// the check asks.
inline constexpr qint64 MinLockFileGrowthBytes = qint64(1) << 20;
inline constexpr qint64 MaxLockFileGrowthBytes = MinFreeDiskBytes / 4;

// "На диске недостаточно места...": the folder's filesystem has less than MinFreeDiskBytes free.
class DiskFullError : public DbError {
public:
    using DbError::DbError;
};

// Throws DiskFullError naming the folder when its filesystem has less room; a folder whose
// filesystem cannot be asked passes (the engine's own error says more).
void checkFreeSpace(const QString &folder);

// Gives every engine file ("fb…") of the lock folder its disk blocks: those within its size, and
// its growth room beyond its end, kept for the engine's own later growth of the file. Throws
// DiskFullError when the filesystem has not that room. Files this user may not write, links and
// filesystems that cannot reserve ahead are left as they are.
void reserveLockFileRoom(const QString &folder);

} // namespace vh::db
