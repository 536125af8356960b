#pragma once
#include <QString>

// The folder of the embedded engine's lock files. Processes that open one database file meet in
// one lock table only when they use one lock folder: with two, each keeps a page cache the other
// knows nothing of, and committed rows and index pages are lost. The folder belongs to the
// databases beside it (".firebird-lock" in the database file's folder), so every user who opens a
// file finds the same one; the engine fixes a process's folder at its first connection.
namespace vh::db::detail {

// The lock folder beside a database file (of the real file, when the name is a symbolic link).
QString lockFolderBeside(const QString &databaseFile);

// Before an embedded connection: at the process's first, names the folder beside the database in
// FIREBIRD_LOCK unless that is already set; makes or checks the folder beside the database when
// that is the one in use. Returns the folder the engine really uses. Throws DbError.
QString prepareLockFolder(const QString &databaseFile);

// Creates the folder beside a database when missing: writable by those who may write the
// database, its group the database file's (with the set-group-id bit, so the engine's lock files
// take that group too). Refuses a symbolic link or other non-folder, a folder of an owner who
// could not have replaced the database anyway, and one that lets more users write than the
// database does. Throws DbError.
void ensureLockFolder(const QString &folder, const QString &databaseFile);

// Refuses, before the engine tries, lock files in the folder that this user may not read and
// write (those of another user who shares no group with this one), and symbolic links among them.
void checkLockFiles(const QString &folder, const QString &databaseFile);

// An advisory lock on the database file naming the lock folder of this process, held while the
// connection is open. Refused when another process has the file open with another lock folder.
// A file that cannot be opened is not claimed: the engine's own attempt reports it.
class LockFolderClaim {
public:
    LockFolderClaim(const QString &databaseFile, const QString &folder);
    ~LockFolderClaim();
    LockFolderClaim(const LockFolderClaim &) = delete;
    LockFolderClaim &operator=(const LockFolderClaim &) = delete;

private:
    int m_fd = -1;
};

} // namespace vh::db::detail
