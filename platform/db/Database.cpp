/*
 * Opens, probes and closes connections to embedded and server Firebird databases. open(),
 * createDatabase() and setForcedWrites() all go through attach(), which closes an earlier
 * connection, prepares the parameter block and, for an embedded file, the lock folder, and then
 * calls the client library; close() ends transactions and events before it detaches. Each object
 * also enters a process-wide registry, from which reopenLostConnections() finds dead connections,
 * closes them, marks them lost and opens them again. The registry's mutex guards the list alone,
 * not the state of a Database.
 */
#include "platform/db/Database.h"

#include "platform/db/DbError.h"
#include "platform/db/DiskSpace.h"
#include "platform/db/EventQueue.h"
#include "platform/db/LockFolder.h"
#include "platform/db/Status.h"
#include "platform/db/Transaction.h"
#include "platform/text/Encoding.h"

#include <QFile>
#include <QMutex>
#include <algorithm>
#include <QFileInfo>

namespace vh::db {
namespace {

constexpr short kWin1251 = 52;
constexpr short kUtf8 = 4;

// Writes one clause: tag, length, bytes. The length has a single byte, hence the limit of 255. The
// check comes before the first append, and the message must not show the value, which may be a
// password.
void appendDpbString(QByteArray &dpb, char tag, const QByteArray &value)
{
    if (value.size() > 255)
        throw DbError(QStringLiteral("connection parameter too long"));
    dpb.append(tag);
    dpb.append(static_cast<char>(value.size()));
    dpb.append(value);
}

// Writes length 4 and then the value with its lowest byte first, whatever the machine's own order:
// 8192 (0x2000) becomes 00 20 00 00.
void appendDpbInt(QByteArray &dpb, char tag, quint32 value)
{
    dpb.append(tag);
    dpb.append(static_cast<char>(4));
    for (int i = 0; i < 4; ++i)
        dpb.append(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// Firebird reads its configuration (firebird.conf) from the folder named by FIREBIRD when the
// client library first needs it, so this must happen before the first attach of the process.
// The staged configuration opens embedded databases for several processes at once; programs in
// the staged folder find it beside them, programs of the build tree (tests, tools) the build's own.
void useStagedConfiguration()
{
    // A value from the environment or from an earlier attach stays. When neither folder below has
    // a firebird.conf, the variable remains unset.
    if (qEnvironmentVariableIsSet("FIREBIRD"))
        return;
    const QString candidates[] = {
        QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget()).path() + QStringLiteral("/firebird"),
        QStringLiteral(ORV_FIREBIRD_ROOT),
    };
    for (const QString &root : candidates) {
        if (QFileInfo::exists(root + QStringLiteral("/firebird.conf"))) {
            qputenv("FIREBIRD", QFile::encodeName(root));
            return;
        }
    }
}

} // namespace

namespace {

// The process's databases, for reopening those whose connection is lost.
QMutex &registryMutex()
{
    static QMutex mutex;
    return mutex;
}

std::vector<Database *> &registry()
{
    // Created at the latest inside the first Database constructor, so even a Database with static
    // lifetime is destroyed before the vector.
    static std::vector<Database *> databases;
    return databases;
}

} // namespace

Database::Database()
{
    QMutexLocker lock(&registryMutex());
    registry().push_back(this);
}

Database::~Database()
{
    {
        // The object leaves the registry first, so that a later reopenLostConnections() does not
        // find it; the inner block frees the mutex before close() calls the client library.
        QMutexLocker lock(&registryMutex());
        std::erase(registry(), this);
    }
    try {
        close();
    } catch (const DbError &) {
        // A connection that cannot be closed cleanly is dropped with the object.
    }
}

void Database::setDatabaseName(const QString &name)
{
    m_name = name;
}

QString Database::connectionString(const QString &server, const QString &path)
{
    return server.trimmed().isEmpty() ? path : server + QLatin1Char(':') + path;
}

bool Database::isEmbedded(const QString &name)
{
    int colon = name.indexOf(QLatin1Char(':'));
    if (colon <= 0)
        return true;
    // A colon after the first slash belongs to the path, not to a server name, but for a
    // server's port: "host/3051:path".
    int slash = name.indexOf(QLatin1Char('/'));
    if (slash < 0 || slash > colon)
        return false;
    // For "host/3051:/a.fdb" slash is 4 and colon 9, so port is "3051" and the name means a
    // server. In "dir/x:y.fdb" the port would be "x", and "/a:b.fdb" has its slash at 0, so both
    // are plain paths.
    const QStringView port = QStringView(name).mid(slash + 1, colon - slash - 1);
    const bool hostAndPort = slash > 0 && !port.isEmpty() &&
        std::all_of(port.begin(), port.end(), [](QChar c) { return c.isDigit(); });
    return !hostAndPort;
}

void Database::setParams(const QStringList &lines)
{
    m_params = lines;
}

QString Database::param(const QString &name) const
{
    // The first matching line wins. A missing key and a line without "=" both give a null string,
    // and a value keeps its spaces.
    for (const QString &line : m_params) {
        int eq = line.indexOf(QLatin1Char('='));
        QString key = (eq < 0 ? line : line.left(eq)).trimmed();
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return eq < 0 ? QString() : line.mid(eq + 1);
    }
    return QString();
}

short Database::charsetId() const
{
    return param(QStringLiteral("lc_ctype")).trimmed().compare(QLatin1String("UTF8"), Qt::CaseInsensitive) == 0
        ? kUtf8
        : kWin1251;
}

bool Database::isUtf8() const
{
    return charsetId() == kUtf8;
}

QByteArray Database::encode(const QString &text) const
{
    return isUtf8() ? text.toUtf8() : text::toCp1251(text);
}

QString Database::decode(const QByteArray &bytes) const
{
    return isUtf8() ? QString::fromUtf8(bytes) : text::fromCp1251(bytes);
}

QByteArray Database::buildDpb(bool creating, int pageSize, int forcedWrites) const
{
    QByteArray dpb;
    dpb.append(static_cast<char>(isc_dpb_version1));
    appendDpbInt(dpb, isc_dpb_sql_dialect, SQL_DIALECT_V6);
    for (qsizetype number = 1; number <= m_params.size(); ++number) {
        const QString &line = m_params[number - 1];
        if (line.trimmed().isEmpty())
            continue;
        int eq = line.indexOf(QLatin1Char('='));
        QString key = (eq < 0 ? line : line.left(eq)).trimmed().toLower();
        QString value = eq < 0 ? QString() : line.mid(eq + 1);
        if (key == QLatin1String("user_name"))
            appendDpbString(dpb, isc_dpb_user_name, value.toUtf8());
        else if (key == QLatin1String("password"))
            appendDpbString(dpb, isc_dpb_password, value.toUtf8());
        else if (key == QLatin1String("lc_ctype")) {
            appendDpbString(dpb, isc_dpb_lc_ctype, value.trimmed().toLatin1());
            if (creating)
                appendDpbString(dpb, isc_dpb_set_db_charset, value.trimmed().toLatin1());
        } else if (key == QLatin1String("sql_role_name"))
            appendDpbString(dpb, isc_dpb_sql_role_name, value.toUtf8());
        else
            // By its number only: a mistyped line may hold a password.
            throw DbError(QStringLiteral("Неизвестный параметр соединения в строке %1").arg(number));
    }
    // Allows only the engine loaded into this process, so a plain path is not tried through a
    // server.
    if (isEmbedded(m_name))
        appendDpbString(dpb, isc_dpb_config, "Providers=Engine12");
    if (creating)
        appendDpbInt(dpb, isc_dpb_page_size, static_cast<quint32>(pageSize));
    // 0 has to be sent to switch the mode off; only a negative value leaves the clause out.
    if (forcedWrites >= 0)
        appendDpbInt(dpb, isc_dpb_force_write, static_cast<quint32>(forcedWrites));
    return dpb;
}

void Database::attach(bool creating, int pageSize, int forcedWrites)
{
    if (isConnected())
        close();
    if (m_name.isEmpty())
        throw DbError(QStringLiteral("Database name is empty"));
    useStagedConfiguration();
    QByteArray dpb = buildDpb(creating, pageSize, forcedWrites);
    const bool embedded = isEmbedded(m_name);
    QString lockFolder;
    std::unique_ptr<detail::LockFolderClaim> claim;
    if (embedded) {
        lockFolder = detail::prepareLockFolder(m_name);
        // Set before checkFreeSpace(), which reads it to check that folder too; there is no
        // connection yet, so that call reserves nothing.
        m_lockFolder = lockFolder;
        checkFreeSpace();
        detail::checkLockFiles(lockFolder, m_name);
        // An existing file is claimed before the engine opens it. The claim stays a local until
        // the attach succeeds, so an error on the way destroys it.
        if (!creating)
            claim = std::make_unique<detail::LockFolderClaim>(m_name, lockFolder);
    }
    QByteArray name = QFile::encodeName(m_name);
    detail::Status status;
    if (creating)
        isc_create_database(status.vector, 0, name.constData(), &m_handle, static_cast<short>(dpb.size()),
                            dpb.constData(), 0);
    else
        isc_attach_database(status.vector, 0, name.constData(), &m_handle, static_cast<short>(dpb.size()),
                            dpb.constData());
    // m_lost stays as it was here, so a database closed as lost is tried again by the next
    // reopenLostConnections().
    if (status.failed()) {
        m_handle = 0;
        status.check();
    }
    ++m_generation;
    m_lost = false;
    m_claim = std::move(claim);
    if (embedded) {
        try {
            // A new file can be claimed only once it exists.
            if (creating)
                m_claim = std::make_unique<detail::LockFolderClaim>(m_name, lockFolder);
            // The engine made or opened its lock files at this attach.
            reserveLockFileRoom(lockFolder);
        } catch (const DbError &) {
            // The attach itself succeeded, so the connection must be closed before the error goes
            // on; otherwise the caller would get an exception and an open database.
            close();
            throw;
        }
    }
}

bool Database::isConnectionLost(const DbError &error)
{
    return isConnectionLostCode(error.engineCode());
}

bool Database::isConnectionLostCode(long code)
{
    switch (code) {
    case isc_network_error:
    case isc_net_read_err:
    case isc_net_write_err:
    case isc_lost_db_connection:
    case isc_conn_lost:
    case isc_att_shutdown:
    case isc_shutdown:
        return true;
    default:
        return false;
    }
}

bool Database::isConnectionLost(const std::exception &error)
{
    const auto *db = dynamic_cast<const DbError *>(&error);
    return db && isConnectionLost(*db);
}

QString Database::connectionLostText()
{
    return QStringLiteral("Соединение с базой данных потеряно: сервер не отвечает. Несохранённые изменения остались в "
                          "программе; повторите команду, когда сервер снова будет доступен.");
}

bool Database::reopenLostConnections()
{
    // Works on a copy, so that the mutex is not held through network calls, where it would block
    // new Database objects and anyConnectionLost().
    std::vector<Database *> databases;
    {
        QMutexLocker lock(&registryMutex());
        databases = registry();
    }
    // After the first failed open the later databases are still probed and marked lost, only not
    // opened.
    bool all = true;
    for (Database *db : databases) {
        if (db->isConnected()) {
            const char items[] = {isc_info_attachment_id, isc_info_end};
            char answer[32];
            detail::Status status;
            isc_database_info(status.vector, &db->m_handle, sizeof items, items, sizeof answer, answer);
            // Only the status matters; the answer is not read. A failure of any kind counts as a
            // lost connection.
            if (!status.failed())
                continue;
            try {
                db->close();
            } catch (const DbError &) {
                // Its handle is gone either way.
            }
            // Has to follow close(), which clears the flag.
            db->m_lost = true;
        }
        // Once one cannot open, the server is still away: the rest wait for the next try, and a
        // server that slows down repeated failed logins is not asked in vain.
        if (!db->m_lost || !all)
            continue;
        try {
            db->open();
        } catch (const DbError &) {
            all = false;
        }
    }
    return all;
}

bool Database::anyConnectionLost()
{
    QMutexLocker lock(&registryMutex());
    return std::any_of(registry().begin(), registry().end(), [](const Database *db) { return db->m_lost; });
}

void Database::checkFreeSpace() const
{
    if (!isEmbedded(m_name))
        return;
    // The qualified name is needed because the member function hides the free one of the same
    // name.
    vh::db::checkFreeSpace(QFileInfo(m_name).absolutePath());
    if (m_lockFolder.isEmpty())
        return;
    vh::db::checkFreeSpace(m_lockFolder);
    // The files may have grown since the last reservation.
    if (isConnected())
        reserveLockFileRoom(m_lockFolder);
}

void Database::open()
{
    attach(false, 0);
}

void Database::createDatabase(int pageSize, bool forcedWrites)
{
    attach(true, pageSize, forcedWrites ? 1 : 0);
}

void Database::setForcedWrites(bool on)
{
    // The mode travels in the parameter block, so changing it takes a new attach, which first
    // closes the current connection and ends its transactions.
    attach(false, 0, on ? 1 : 0);
}

void Database::endTransactions()
{
    // releaseForClose() must not add to or remove from m_transactions, since that would break this
    // loop.
    for (Transaction *tr : m_transactions)
        tr->releaseForClose();
}

void Database::close()
{
    m_lost = false; // closed on purpose: nothing to open again
    if (!isConnected())
        return;
    // Firebird refuses to detach while a transaction is active, and cancelling events needs the
    // live handle, so both come first.
    endTransactions();
    for (auto &queue : m_eventQueues)
        queue->cancel(&m_handle);
    detail::Status status;
    isc_detach_database(status.vector, &m_handle);
    m_handle = 0;
    m_eventQueues.clear();
    m_claim.reset();
    // Checked last: even when the detach fails, the object is already reset and counts as closed.
    status.check();
}

void Database::dropDatabase()
{
    if (!isConnected())
        open();
    endTransactions();
    for (auto &queue : m_eventQueues)
        queue->cancel(&m_handle);
    detail::Status status;
    isc_drop_database(status.vector, &m_handle);
    // Unlike close(), this raises before the resets below, so after a failed drop the queues and
    // the claim are still held, though the transactions have been released.
    if (status.failed())
        status.check();
    m_handle = 0;
    m_eventQueues.clear();
    m_claim.reset();
}

} // namespace vh::db
