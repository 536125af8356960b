/*
 * Reads and sets generator values through SQL. Names pass checkedIdentifier() because they become
 * part of the statement text; nextGeneratorValue() is a GeneratorSequence used once.
 */
#include "platform/db/Generators.h"

#include "platform/db/Identifier.h"
#include "platform/db/Statement.h"

namespace vh::db {

GeneratorSequence::GeneratorSequence(Transaction &tr, const QString &name, qint64 increment)
    : m_statement(tr, QStringLiteral("select gen_id(%1, %2) from RDB$DATABASE")
                          .arg(detail::checkedIdentifier(name))
                          .arg(increment))
{
}

qint64 GeneratorSequence::next()
{
    // The select yields exactly one row, as RDB$DATABASE holds one; closing the cursor lets the
    // prepared statement run again.
    m_statement.execute();
    m_statement.fetch();
    const qint64 value = m_statement.value(0).asInt64();
    m_statement.close();
    return value;
}

qint64 nextGeneratorValue(Transaction &tr, const QString &name, qint64 increment)
{
    return GeneratorSequence(tr, name, increment).next();
}

void setGeneratorValue(Transaction &tr, const QString &name, qint64 value)
{
    Statement st(tr, QStringLiteral("set generator %1 to %2").arg(detail::checkedIdentifier(name)).arg(value));
    st.execute();
}

} // namespace vh::db
