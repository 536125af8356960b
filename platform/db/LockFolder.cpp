#include "platform/db/LockFolder.h"

#include "platform/db/DbError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

// The client library's own answer to where the engine keeps its lock files (exported, not declared
// in its headers). It also creates that folder when missing.
extern "C" void gds__prefix_lock(char *string, const char *root);

namespace vh::db::detail {
namespace {

const QString kLockFolderName = QStringLiteral(".firebird-lock");
// The engine writes the lock prefix with strcpy into the caller's buffer.
constexpr std::size_t kPrefixBuffer = 16384;
// One byte per lock folder, far beyond any page the engine writes.
constexpr off_t kClaimBase = off_t(1) << 62;
constexpr off_t kClaimSpan = off_t(1) << 40;

QString systemError(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

QString userName(uid_t uid)
{
    struct passwd entry {};
    struct passwd *found = nullptr;
    std::vector<char> buffer(16384);
    if (::getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) == 0 && found)
        return QString::fromLocal8Bit(found->pw_name);
    return QString::number(uid);
}

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileDescriptor(const FileDescriptor &) = delete;
    FileDescriptor &operator=(const FileDescriptor &) = delete;
    int get() const { return m_fd; }
    int release() { return std::exchange(m_fd, -1); }

private:
    int m_fd;
};

// Who may write a database: its file's owner, group and mode; for a file still to be created, as
// the engine creates it (mode 0660, the group of a set-group-id folder or the user's own).
struct DatabaseAccess {
    uid_t owner;
    gid_t group;
    mode_t mode;
};

DatabaseAccess accessOf(const QString &databaseFile)
{
    struct stat st {};
    if (::stat(QFile::encodeName(databaseFile).constData(), &st) == 0)
        return {st.st_uid, st.st_gid, st.st_mode};
    struct stat parent {};
    const bool inheritsGroup =
        ::stat(QFile::encodeName(QFileInfo(databaseFile).absolutePath()).constData(), &parent) == 0 &&
        (parent.st_mode & S_ISGID);
    return {::geteuid(), inheritsGroup ? parent.st_gid : ::getegid(), 0660};
}

DbError refused(const QString &folder, const QString &reason)
{
    return DbError(QStringLiteral("Папка блокировок Firebird %1 отвергнута: %2").arg(folder, reason));
}

// A new folder lets in, besides its owner, the group and the others when they may write the database.
// Outside the database's group this user's own group keeps the folder, closed to that group.
bool shapeNewFolder(int fd, const DatabaseAccess &db)
{
    const bool inDatabaseGroup = ::fchown(fd, static_cast<uid_t>(-1), db.group) == 0;
    mode_t mode = S_IRWXU;
    if ((db.mode & S_IWGRP) && inDatabaseGroup)
        mode |= S_IRWXG | S_ISGID;
    if (db.mode & S_IWOTH)
        mode |= S_IRWXO;
    return ::fchmod(fd, mode) == 0;
}

bool isStickyFolder(const QString &path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) != 0 || (st.st_mode & S_ISVTX);
}

QString engineLockFolder()
{
    std::vector<char> buffer(kPrefixBuffer, '\0');
    try {
        gds__prefix_lock(buffer.data(), "");
    } catch (...) {
        throw DbError(
            QStringLiteral("Папка блокировок Firebird %1 недоступна").arg(QFile::decodeName(qgetenv("FIREBIRD_LOCK"))));
    }
    return QDir::cleanPath(QFile::decodeName(buffer.data()));
}

// The splitmix64 finaliser of the folder's device and inode, so one folder always claims one byte.
off_t claimOffset(const struct stat &folder)
{
    quint64 x = static_cast<quint64>(folder.st_dev) * 0x9E3779B97F4A7C15ULL ^ static_cast<quint64>(folder.st_ino);
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
    x ^= x >> 31;
    return kClaimBase + static_cast<off_t>(x % static_cast<quint64>(kClaimSpan));
}

// Whether another open file holds a claim in [start, start + length).
bool claimedElsewhere(int fd, off_t start, off_t length)
{
    if (length <= 0)
        return false;
    struct flock probe {};
    probe.l_type = F_WRLCK;
    probe.l_whence = SEEK_SET;
    probe.l_start = start;
    probe.l_len = length;
    if (::fcntl(fd, F_OFD_GETLK, &probe) != 0)
        throw DbError(QStringLiteral("Не удалось проверить блокировки базы данных: %1").arg(systemError(errno)));
    return probe.l_type != F_UNLCK;
}

} // namespace

QString lockFolderBeside(const QString &databaseFile)
{
    const QFileInfo file(databaseFile);
    QString folder =
        file.exists() ? QFileInfo(file.canonicalFilePath()).path() : QFileInfo(file.absolutePath()).canonicalFilePath();
    if (folder.isEmpty())
        folder = file.absolutePath();
    return folder + QLatin1Char('/') + kLockFolderName;
}

QString prepareLockFolder(const QString &databaseFile)
{
    static QMutex mutex;
    static bool named = false;
    QMutexLocker locker(&mutex);
    // No lock folder can be made in a missing folder, and the process keeps the first one it names.
    const QString databaseFolder = QFileInfo(databaseFile).absolutePath();
    if (!QFileInfo(databaseFolder).isDir())
        throw DbError(QStringLiteral("База данных %1 не найдена: нет папки %2").arg(databaseFile, databaseFolder));
    const QString beside = lockFolderBeside(databaseFile);
    if (!named && !qEnvironmentVariableIsSet("FIREBIRD_LOCK")) {
        ensureLockFolder(beside, databaseFile);
        qputenv("FIREBIRD_LOCK", QFile::encodeName(beside));
    } else if (QDir::cleanPath(QFile::decodeName(qgetenv("FIREBIRD_LOCK"))) == beside) {
        ensureLockFolder(beside, databaseFile);
    }
    named = true;
    return engineLockFolder();
}

void ensureLockFolder(const QString &folder, const QString &databaseFile)
{
    const DatabaseAccess db = accessOf(databaseFile);
    const QByteArray name = QFile::encodeName(folder);
    const bool created = ::mkdir(name.constData(), S_IRWXU) == 0;
    if (!created && errno != EEXIST)
        throw refused(folder, QStringLiteral("не удалось создать её: %1").arg(systemError(errno)));
    // O_NOFOLLOW: a symbolic link planted under this name is refused rather than followed.
    const FileDescriptor fd(::open(name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (fd.get() < 0)
        throw refused(folder, errno == ELOOP || errno == ENOTDIR ? QStringLiteral("это не папка") : systemError(errno));
    if (created && !shapeNewFolder(fd.get(), db))
        throw refused(folder, systemError(errno));
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0)
        throw refused(folder, systemError(errno));
    // Whoever could create an entry in a folder without the sticky bit could replace the database too.
    const bool trustedOwner = st.st_uid == 0 || st.st_uid == ::geteuid() || st.st_uid == db.owner ||
                              !isStickyFolder(QFileInfo(folder).path());
    if (!trustedOwner)
        throw refused(folder,
                      QStringLiteral("её создал пользователь %1, а не владелец базы данных").arg(userName(st.st_uid)));
    const bool othersMayWriteDb = db.mode & S_IWOTH;
    const bool groupMayWriteDb = othersMayWriteDb || ((db.mode & S_IWGRP) && st.st_gid == db.group);
    if (((st.st_mode & S_IWOTH) && !othersMayWriteDb) || ((st.st_mode & S_IWGRP) && !groupMayWriteDb))
        throw refused(folder, QStringLiteral("в неё могут писать пользователи, которым база данных закрыта"));
}

void checkLockFiles(const QString &folder, const QString &databaseFile)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return; // the engine creates a missing folder, or reports why it cannot
    DIR *dir = ::fdopendir(fd);
    if (!dir) {
        ::close(fd);
        return;
    }
    QString problem;
    while (const dirent *entry = ::readdir(dir)) {
        // The engine's files all start with "fb"; it never reopens the guard of its folder's creation.
        if (std::strncmp(entry->d_name, "fb", 2) != 0 || std::strcmp(entry->d_name, "fb_rename_guard") == 0)
            continue;
        struct stat st {};
        if (::fstatat(fd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        const QString file = QFile::decodeName(entry->d_name);
        if (S_ISLNK(st.st_mode)) {
            problem = refused(folder, QStringLiteral("в ней символическая ссылка %1").arg(file)).message();
            break;
        }
        if (S_ISREG(st.st_mode) && ::faccessat(fd, entry->d_name, R_OK | W_OK, AT_EACCESS) != 0 && errno == EACCES) {
            problem = QStringLiteral("База данных %1 открыта или была открыта пользователем %2, и его файлы "
                                     "блокировок в папке %3 этому пользователю недоступны. Одну базу могут "
                                     "открывать пользователи одной группы, которой открыта запись в базу и её папку.")
                          .arg(databaseFile, userName(st.st_uid), folder);
            break;
        }
    }
    ::closedir(dir);
    if (!problem.isEmpty())
        throw DbError(problem);
}

LockFolderClaim::LockFolderClaim(const QString &databaseFile, const QString &folder)
{
    struct stat st {};
    if (::stat(QFile::encodeName(folder).constData(), &st) != 0)
        throw refused(folder, systemError(errno));
    FileDescriptor fd(::open(QFile::encodeName(databaseFile).constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY));
    if (fd.get() < 0)
        return;
    const off_t own = claimOffset(st);
    struct flock mark {};
    mark.l_type = F_RDLCK;
    mark.l_whence = SEEK_SET;
    mark.l_start = own;
    mark.l_len = 1;
    QString problem;
    if (::fcntl(fd.get(), F_OFD_SETLK, &mark) != 0)
        problem =
            QStringLiteral("Не удалось отметить открытие базы данных %1: %2").arg(databaseFile, systemError(errno));
    else if (claimedElsewhere(fd.get(), kClaimBase, own - kClaimBase) ||
             claimedElsewhere(fd.get(), own + 1, kClaimBase + kClaimSpan - own - 1))
        problem = QStringLiteral("База данных %1 уже открыта программой, которая держит файлы блокировок Firebird в "
                                 "другой папке; эта программа держит их в %2. С двумя папками блокировок база "
                                 "портится, поэтому открытие отменено: закройте ту программу или запускайте обе с "
                                 "одной папкой блокировок.")
                      .arg(databaseFile, folder);
    if (!problem.isEmpty())
        throw DbError(problem);
    m_fd = fd.release();
}

LockFolderClaim::~LockFolderClaim()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

} // namespace vh::db::detail
