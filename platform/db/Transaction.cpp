/*
 * Wraps one Firebird transaction handle, which is nonzero exactly while the transaction is active.
 * All regular endings pass through finish(), which closes cursors where needed, checks the result,
 * updates the idle timer and then emits the signal; releaseForClose() is the separate path for a
 * closing connection. Statements and transactions know each other through m_statements, and the
 * database keeps a list of its transactions in the same way.
 */
#include "platform/db/Transaction.h"

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Identifier.h"
#include "platform/db/Statement.h"
#include "platform/db/Status.h"

#include <algorithm>

namespace vh::db {
namespace {

// Builds the parameter block: a version byte, then one byte per name in the given order, so
// "read_committed", "nowait" give three bytes. Blank names are skipped, unknown ones throw, and an
// empty list leaves the version byte alone.
QByteArray buildTpb(const QStringList &params)
{
    QByteArray tpb;
    tpb.append(static_cast<char>(isc_tpb_version3));
    for (const QString &raw : params) {
        QString p = raw.trimmed().toLower();
        if (p.isEmpty())
            continue;
        char tag;
        if (p == QLatin1String("read"))
            tag = isc_tpb_read;
        else if (p == QLatin1String("write"))
            tag = isc_tpb_write;
        else if (p == QLatin1String("read_committed"))
            tag = isc_tpb_read_committed;
        else if (p == QLatin1String("rec_version"))
            tag = isc_tpb_rec_version;
        else if (p == QLatin1String("no_rec_version"))
            tag = isc_tpb_no_rec_version;
        else if (p == QLatin1String("nowait"))
            tag = isc_tpb_nowait;
        else if (p == QLatin1String("wait"))
            tag = isc_tpb_wait;
        else if (p == QLatin1String("concurrency"))
            tag = isc_tpb_concurrency;
        else if (p == QLatin1String("consistency"))
            tag = isc_tpb_consistency;
        else
            throw DbError(QStringLiteral("Unknown transaction parameter \"%1\"").arg(raw.trimmed()));
        tpb.append(tag);
    }
    return tpb;
}

} // namespace

Transaction::Transaction(Database &db, QObject *parent) : QObject(parent), m_db(&db)
{
    m_db->m_transactions.push_back(this);
    m_idle.setSingleShot(true);
    connect(&m_idle, &QTimer::timeout, this, &Transaction::onIdle);
}

// The rollback comes first, while the statements are still attached and their cursors can be
// closed. The statements are then detached, since they may outlive this object and must not keep a
// pointer to it.
Transaction::~Transaction()
{
    try {
        rollbackIfActive();
    } catch (const DbError &) {
        // The connection is gone; the server ends the transaction itself.
    }
    for (Statement *st : m_statements)
        st->detachTransaction();
    auto &list = m_db->m_transactions;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void Transaction::setParams(const QStringList &params)
{
    // Built only to validate: an unknown name throws here and the old parameters stay. The new
    // ones apply from the next start().
    buildTpb(params);
    m_params = params;
}

void Transaction::setIdleTimer(int milliseconds)
{
    m_idleMs = milliseconds;
    if (m_idleMs <= 0)
        m_idle.stop();
    else if (isActive())
        m_idle.start(m_idleMs);
}

// Starting a running QTimer again restarts its countdown, so the timer fires only after a full
// quiet interval.
void Transaction::touch()
{
    if (m_idleMs > 0 && isActive())
        m_idle.start(m_idleMs);
}

void Transaction::start()
{
    if (isActive())
        throw DbError(QStringLiteral("Transaction is already active"));
    if (!m_db->isConnected())
        // One closed as lost is told as lost, so that the command says so and the next one reconnects.
        throw DbError(QStringLiteral("Database is not connected"), 0, m_db->m_lost ? isc_lost_db_connection : 0);
    QByteArray tpb = buildTpb(m_params);
    detail::Status status;
    isc_start_transaction(status.vector, &m_handle, 1, m_db->handle(), static_cast<int>(tpb.size()),
                          tpb.constData());
    // Zeroed before check() throws, so that isActive() stays false after a failed start.
    if (status.failed())
        m_handle = 0;
    status.check();
    touch();
}

void Transaction::closeCursors()
{
    for (Statement *st : m_statements)
        st->close();
}

// On failure check() throws before the timer and signals are reached, so listeners hear only of
// endings that took effect.
void Transaction::finish(Action action)
{
    if (!isActive())
        throw DbError(QStringLiteral("Transaction is not active"));
    detail::Status status;
    switch (action) {
    case Action::Commit:
        // The end of the transaction ends its cursors on the server. Closing them first keeps each
        // statement's open flag true to that; the retaining forms leave cursors open.
        closeCursors();
        isc_commit_transaction(status.vector, &m_handle);
        break;
    case Action::Rollback:
        closeCursors();
        isc_rollback_transaction(status.vector, &m_handle);
        break;
    case Action::CommitRetaining:
        isc_commit_retaining(status.vector, &m_handle);
        break;
    case Action::RollbackRetaining:
        isc_rollback_retaining(status.vector, &m_handle);
        break;
    }
    // Only a plain rollback may treat a lost connection as success. For a commit the same error
    // has to reach the caller, because the work may not have been saved.
    if (action == Action::Rollback && status.failed() && Database::isConnectionLostCode(status.vector[1])) {
        // The server ended the connection and with it the transaction: nothing is left to undo.
        m_handle = 0;
    } else {
        status.check();
    }
    // The retaining forms keep the handle, so the idle countdown begins anew for the continued
    // transaction.
    if (isActive())
        touch();
    else
        m_idle.stop();
    if (action == Action::Commit || action == Action::CommitRetaining)
        emit committed();
    else
        emit rolledBack();
}

void Transaction::commit()
{
    finish(Action::Commit);
}

void Transaction::commitRetaining()
{
    finish(Action::CommitRetaining);
}

void Transaction::rollback()
{
    finish(Action::Rollback);
}

void Transaction::rollbackRetaining()
{
    finish(Action::RollbackRetaining);
}

void Transaction::startIfNotActive()
{
    if (!isActive())
        start();
}

void Transaction::commitIfActive()
{
    if (isActive())
        commit();
}

void Transaction::rollbackIfActive()
{
    if (isActive())
        rollback();
}

void Transaction::runOwnStatement(const QString &sql)
{
    // Without this check execute() would start a new transaction, and the savepoint command would
    // run there instead of failing.
    if (!isActive())
        throw DbError(QStringLiteral("Transaction is not active"));
    Statement st(*this, sql);
    st.execute();
}

void Transaction::savepoint(const QString &name)
{
    // A savepoint name is an identifier and cannot be passed as a parameter, so it goes into the
    // text after checkedIdentifier().
    runOwnStatement(QStringLiteral("SAVEPOINT ") + detail::checkedIdentifier(name));
}

void Transaction::rollbackToSavepoint(const QString &name)
{
    runOwnStatement(QStringLiteral("ROLLBACK TO SAVEPOINT ") + detail::checkedIdentifier(name));
}

void Transaction::releaseSavepoint(const QString &name)
{
    runOwnStatement(QStringLiteral("RELEASE SAVEPOINT ") + detail::checkedIdentifier(name));
}

// Before the connection goes: nothing is committed silently; statements give up their handles.
void Transaction::releaseForClose()
{
    if (isActive()) {
        closeCursors();
        detail::Status status;
        isc_rollback_transaction(status.vector, &m_handle);
        // The result of the rollback is not checked: the connection is closing, and the
        // transaction counts as ended either way.
        m_handle = 0;
        m_idle.stop();
        emit rolledBack();
    }
    // The statements stay in the list with their text and values, so they can be prepared again
    // after a reconnect.
    for (Statement *st : m_statements)
        st->unprepare();
}

void Transaction::onIdle()
{
    if (!isActive())
        return;
    try {
        // With a retaining default action the transaction stays active and finish() restarts the
        // timer, so this repeats after each idle interval.
        finish(m_defaultAction);
    } catch (const DbError &e) {
        // No caller to throw to from a timer: the owner decides what to show.
        emit idleActionFailed(e.message());
        return;
    }
    emit idleTimerFired();
}

} // namespace vh::db
