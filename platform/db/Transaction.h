#pragma once
#include <ibase.h>

#include <QObject>
#include <QStringList>
#include <QTimer>
#include <vector>

// A transaction of one connection, with the parameters and default action of the data modules.
namespace vh::db {

class Database;
class Statement;

class Transaction : public QObject {
    Q_OBJECT
public:
    enum class Action { Commit, CommitRetaining, Rollback, RollbackRetaining };

    explicit Transaction(Database &db, QObject *parent = nullptr);
    ~Transaction() override;

    Database &database() const { return *m_db; }

    // Parameters by name: read, write, read_committed, rec_version, no_rec_version, nowait, wait,
    // concurrency, consistency. None gives the engine's default (concurrency, write, wait).
    void setParams(const QStringList &params);
    const QStringList &params() const { return m_params; }

    // The idle timer ends an active transaction with the default action after it has seen no
    // statement for the given time (0 switches it off), then emits idleTimerFired.
    void setDefaultAction(Action action) { m_defaultAction = action; }
    Action defaultAction() const { return m_defaultAction; }
    void setIdleTimer(int milliseconds);
    int idleTimer() const { return m_idleMs; }

    void start();
    void commit();
    void commitRetaining();
    void rollback();
    void rollbackRetaining();
    bool isActive() const { return m_handle != 0; }

    void startIfNotActive();
    void commitIfActive();
    void rollbackIfActive();

    // Savepoints of the active transaction: the changes made after one can be undone alone.
    // Names are plain identifiers.
    void savepoint(const QString &name);
    void rollbackToSavepoint(const QString &name);
    void releaseSavepoint(const QString &name);

    isc_tr_handle *handle() { return &m_handle; }
    // Statements report activity here; it restarts the idle timer.
    void touch();

signals:
    // The work of the transaction was made durable or undone: by commit or rollback, their
    // retaining forms, the idle timer or the connection closing.
    void committed();
    void rolledBack();
    void idleTimerFired();
    // The default action of the idle timer failed; the transaction is still active.
    void idleActionFailed(const QString &message);

private:
    friend class Database;
    friend class Statement;
    void releaseForClose();
    void closeCursors();
    void finish(Action action);
    void runOwnStatement(const QString &sql);
    void onIdle();

    Database *m_db;
    QStringList m_params;
    isc_tr_handle m_handle = 0;
    Action m_defaultAction = Action::Commit;
    int m_idleMs = 0;
    QTimer m_idle;
    std::vector<Statement *> m_statements;
};

} // namespace vh::db
