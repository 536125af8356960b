#pragma once
#include <ibase.h>

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <exception>
#include <memory>
#include <vector>

// The connection to one Firebird database through the client library.
namespace vh::db {

class DbError;
class Transaction;
namespace detail {
struct EventQueue;
class LockFolderClaim;
}

class Database {
public:
    Database();
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    // A plain path opens the embedded engine; "server:path" goes to a Firebird server. Several
    // processes, of one user or of several, may have one embedded database open at once: before
    // its first connection the process names the staged Firebird configuration in FIREBIRD and the
    // lock folder beside the database, ".firebird-lock", in FIREBIRD_LOCK (either kept when already
    // set). A connection is refused before anything is written when another process has the file
    // open with another lock folder, or when this user may not use the lock files already there.
    void setDatabaseName(const QString &name);
    const QString &databaseName() const { return m_name; }
    // "Server", a colon and "DataBase"; a path alone when the server is empty.
    static QString connectionString(const QString &server, const QString &path);
    static bool isEmbedded(const QString &name);

    // Connection parameters as "name=value" lines: user_name, password, lc_ctype, sql_role_name.
    // Replacing them while connected takes effect on the next open.
    void setParams(const QStringList &lines);
    const QStringList &params() const { return m_params; }
    QString param(const QString &name) const;

    // SQL dialect 3. Errors raise DbError with the server's message; the password never appears.
    void open();
    void close();
    bool isConnected() const { return m_handle != 0; }
    // The connection went with its server (the network, a restart, the administrator ending it).
    static bool isConnectionLost(const DbError &error);
    static bool isConnectionLost(const std::exception &error);
    // The same for the first engine code of a status vector.
    static bool isConnectionLostCode(long code);
    // What the programs tell the user when a command met a lost connection.
    static QString connectionLostText();
    // Every database of the process whose connection is lost (found so now or before) opens again
    // with its name and parameters; false when one cannot (the server is still away), the rest then
    // left for the next try. Cheap for live ones.
    static bool reopenLostConnections();
    // Whether a database of the process was closed as lost and is not open again yet.
    static bool anyConnectionLost();

    // An embedded database: throws DiskFullError when the filesystem of its file or of the
    // engine's lock folder is short of room (checked before every connection too). While connected
    // the lock files then hold their room on disk again (as at every connection), so that their
    // growth does not meet a full disk. A server's disk is the server's.
    void checkFreeSpace() const;

    // Creates the database file (or server database) named by databaseName with the current
    // parameters; lc_ctype becomes its default character set. Leaves it connected. Without forced
    // writes a commit skips the disk flush: only for files that are filled and then switched
    // (setForcedWrites) or thrown away.
    void createDatabase(int pageSize = 8192, bool forcedWrites = true);
    // Connects again with the database's forced-writes mode switched on or off.
    void setForcedWrites(bool on);
    // Drops the connected database and its file.
    void dropDatabase();

    // Text in the connection's character set (WIN1251 unless lc_ctype says UTF8).
    QByteArray encode(const QString &text) const;
    QString decode(const QByteArray &bytes) const;
    // The Firebird id of that character set, for text parameters.
    short charsetId() const;
    bool isUtf8() const;

    isc_db_handle *handle() { return &m_handle; }
    // Changes on every open, so statements prepared on an earlier connection know their handle is gone.
    int generation() const { return m_generation; }

private:
    friend class Transaction;
    friend class EventListener;
    // forcedWrites: 1 or 0 sets the database's mode, -1 leaves it.
    QByteArray buildDpb(bool creating, int pageSize, int forcedWrites) const;
    void attach(bool creating, int pageSize, int forcedWrites = -1);
    void endTransactions();

    QString m_name;
    QStringList m_params;
    isc_db_handle m_handle = 0;
    int m_generation = 0;
    QString m_lockFolder; // the engine's, once an embedded connection opened
    bool m_lost = false;  // closed as lost and not open again yet
    std::vector<Transaction *> m_transactions;
    // Event requests of this connection; the client library may call back into them until detach.
    std::vector<std::shared_ptr<detail::EventQueue>> m_eventQueues;
    // Held while an embedded database is open: which lock folder it is open with.
    std::unique_ptr<detail::LockFolderClaim> m_claim;
};

} // namespace vh::db
