#include "platform/db/Generators.h"

#include "platform/db/Identifier.h"
#include "platform/db/Statement.h"

namespace vh::db {

qint64 nextGeneratorValue(Transaction &tr, const QString &name, qint64 increment)
{
    Statement st(tr, QStringLiteral("select gen_id(%1, %2) from RDB$DATABASE")
                         .arg(detail::checkedIdentifier(name))
                         .arg(increment));
    st.execute();
    st.fetch();
    return st.value(0).asInt64();
}

void setGeneratorValue(Transaction &tr, const QString &name, qint64 value)
{
    Statement st(tr, QStringLiteral("set generator %1 to %2").arg(detail::checkedIdentifier(name)).arg(value));
    st.execute();
}

} // namespace vh::db
