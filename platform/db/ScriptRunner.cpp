#include "platform/db/ScriptRunner.h"

#include "platform/db/DbError.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

#include <QRegularExpression>

namespace vh::db {

ScriptRunner::ScriptRunner(Transaction &tr) : m_tr(tr) {}

// True when the text was a command for the runner itself.
bool ScriptRunner::runClientCommand(const QString &text)
{
    static const QRegularExpression commit(QStringLiteral("^COMMIT(\\s+WORK)?$"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression rollback(QStringLiteral("^ROLLBACK(\\s+WORK)?$"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression dialect(QStringLiteral("^SET\\s+SQL\\s+DIALECT\\s+(\\d+)$"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression names(QStringLiteral("^SET\\s+NAMES\\s+\\S+$"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression autoDdl(QStringLiteral("^SET\\s+AUTODDL(\\s+(ON|OFF))?$"), QRegularExpression::CaseInsensitiveOption);

    if (commit.match(text).hasMatch()) {
        m_tr.commitIfActive();
        return true;
    }
    if (rollback.match(text).hasMatch()) {
        m_tr.rollbackIfActive();
        return true;
    }
    auto d = dialect.match(text);
    if (d.hasMatch()) {
        if (d.captured(1) != QLatin1String("3"))
            throw DbError(QStringLiteral("Only SQL dialect 3 is supported"));
        return true;
    }
    if (names.match(text).hasMatch())
        return true;
    auto a = autoDdl.match(text);
    if (a.hasMatch()) {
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
            if (!runClientCommand(statement.text)) {
                Statement st(m_tr);
                st.setParamCheck(false);
                st.setSql(statement.text);
                st.execute();
                bool ddl = st.type() == Statement::Type::Ddl;
                st.close();
                if (ddl && m_autoDdl)
                    m_tr.commit();
            }
            ++result.executed;
        } catch (const DbError &e) {
            ++result.failed;
            if (!onError({statement, e.message(), e.sqlCode(), e.engineCode()})) {
                result.stopped = true;
                m_tr.rollbackIfActive();
                return result;
            }
        }
    }
    m_tr.commitIfActive();
    return result;
}

} // namespace vh::db
