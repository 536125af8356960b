/*
 * Lets a name through unchanged when it matches a plain identifier pattern, and otherwise throws
 * DbError quoting the name.
 */
#include "platform/db/Identifier.h"

#include "platform/db/DbError.h"

#include <QRegularExpression>

namespace vh::db::detail {

QString checkedIdentifier(const QString &name)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z][A-Za-z0-9_$]{0,62}$"));
    if (!plain.match(name).hasMatch())
        throw DbError(QStringLiteral("\"%1\" is not a valid name").arg(name));
    return name;
}

} // namespace vh::db::detail
