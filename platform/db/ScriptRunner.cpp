/*
 * Runs the statements that splitScript cuts from a script, one after another, on a current
 * transaction. Each text is tried first as a client command, then as CREATE DATABASE, and only
 * then goes to the server. m_tr points to the transaction in use: the caller's at first, the
 * created database's once the script has made one. Failures go to the error handler, which decides
 * whether the run continues.
 */
#include "platform/db/ScriptRunner.h"

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

#include <QRegularExpression>

namespace vh::db {

ScriptRunner::ScriptRunner(Transaction &tr) : m_first(tr), m_tr(&tr) {}

// Defined here because the header only forward-declares Database and Transaction, and the
// unique_ptr members need the complete types to delete them.
ScriptRunner::~ScriptRunner() = default;

std::unique_ptr<Database> ScriptRunner::takeCreatedDatabase()
{
    // m_tr must leave the created transaction before that is destroyed, and the transaction must
    // end before its database changes hands. Later runs use the caller's transaction again.
    m_tr = &m_first;
    m_createdTr.reset();
    return std::move(m_createdDb);
}

// True when the text was CREATE DATABASE (or SCHEMA); the new database becomes the current one.
bool ScriptRunner::createDatabase(const QString &text)
{
    static const QRegularExpression create(
        QStringLiteral("^CREATE\\s+(DATABASE|SCHEMA)\\s+'((?:[^']|'')*)'(.*)$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression pageSize(QStringLiteral("\\bPAGE_SIZE\\s*=?\\s*(\\d+)"),
                                             QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression charset(QStringLiteral("\\bDEFAULT\\s+CHARACTER\\s+SET\\s+(\\w+)"),
                                            QRegularExpression::CaseInsensitiveOption);
    const auto m = create.match(text);
    if (!m.hasMatch())
        return false;
    if (m_createdDb)
        throw DbError(QStringLiteral("A script may create one database only"));
    // A doubled quote inside the path stands for one: 'it''s.fdb' names it's.fdb.
    const QString path = m.captured(2).replace(QLatin1String("''"), QLatin1String("'"));
    const QString rest = m.captured(3);
    const auto ps = pageSize.match(rest);
    const auto cs = charset.match(rest);

    const Database &from = m_tr->database();
    QStringList params;
    for (const char *name : {"user_name", "password", "sql_role_name"}) {
        const QString value = from.param(QString::fromLatin1(name));
        if (!value.isEmpty())
            params.append(QString::fromLatin1(name) + QLatin1Char('=') + value);
    }
    // The script's character set wins; without one, the current connection's is taken over.
    const QString lcType = cs.hasMatch() ? cs.captured(1) : from.param(QStringLiteral("lc_ctype"));
    if (!lcType.isEmpty())
        params.append(QStringLiteral("lc_ctype=") + lcType);

    // Work done so far in the old database is committed before the switch, so a later rollback
    // cannot undo it.
    m_tr->commitIfActive();
    auto db = std::make_unique<Database>();
    db->setDatabaseName(path);
    db->setParams(params);
    db->createDatabase(ps.hasMatch() ? ps.captured(1).toInt() : 8192);
    // The members change only after the creation succeeded; if it throws, the script can go on in
    // the old database.
    m_createdDb = std::move(db);
    m_createdTr = std::make_unique<Transaction>(*m_createdDb);
    m_tr = m_createdTr.get();
    return true;
}

// True when the text was a command for the runner itself.
bool ScriptRunner::runClientCommand(const QString &text)
{
    static const QRegularExpression commit(QStringLiteral("^COMMIT(\\s+WORK)?$"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression rollback(QStringLiteral("^ROLLBACK(\\s+WORK)?$"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression dialect(QStringLiteral("^SET\\s+SQL\\s+DIALECT\\s+(\\d+)$"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression names(QStringLiteral("^SET\\s+NAMES\\s+\\S+$"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression autoDdl(QStringLiteral("^SET\\s+AUTODDL(\\s+(ON|OFF))?$"), QRegularExpression::CaseInsensitiveOption);

    if (commit.match(text).hasMatch()) {
        m_tr->commitIfActive();
        return true;
    }
    if (rollback.match(text).hasMatch()) {
        m_tr->rollbackIfActive();
        return true;
    }
    auto d = dialect.match(text);
    if (d.hasMatch()) {
        if (d.captured(1) != QLatin1String("3"))
            throw DbError(QStringLiteral("Only SQL dialect 3 is supported"));
        return true;
    }
    // Accepted without effect: the connection's character set stays as it is.
    if (names.match(text).hasMatch())
        return true;
    auto a = autoDdl.match(text);
    if (a.hasMatch()) {
        // Only OFF turns the setting off; a bare SET AUTODDL leaves the capture empty and so turns
        // it on.
        m_autoDdl = a.captured(2).compare(QLatin1String("OFF"), Qt::CaseInsensitive) != 0;
        return true;
    }
    return false;
}

ScriptRunner::Result ScriptRunner::run(const QString &script, const ErrorHandler &onError)
{
    Result result;
    for (const ScriptStatement &statement : splitScript(script)) {
        if (onStatement)
            onStatement(statement);
        try {
            if (!runClientCommand(statement.text) && !createDatabase(statement.text)) {
                Statement st(*m_tr);
                // Colons in procedure and trigger bodies mark variables and must not be taken for
                // parameters.
                st.setParamCheck(false);
                st.setSql(statement.text);
                st.execute();
                bool ddl = st.type() == Statement::Type::Ddl;
                // The type is read and the statement closed before the commit ends its
                // transaction.
                st.close();
                if (ddl && m_autoDdl)
                    m_tr->commit();
            }
            ++result.executed;
        } catch (const DbError &e) {
            ++result.failed;
            // A failure alone rolls nothing back: when the handler returns true, earlier
            // uncommitted work stays in the transaction. A DDL statement whose commit fails also
            // lands here and counts as failed.
            if (!onError({statement, e.message(), e.sqlCode(), e.engineCode()})) {
                result.stopped = true;
                m_tr->rollbackIfActive();
                return result;
            }
        }
    }
    // Outside the try block, so an error in this last commit reaches the caller as an exception,
    // not the handler.
    m_tr->commitIfActive();
    return result;
}

} // namespace vh::db
