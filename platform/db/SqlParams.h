#pragma once
#include <QString>
#include <QStringList>

// Named parameters (":NAME") of a statement, turned into the positional markers the server takes.
namespace vh::db {

struct ParsedSql {
    QString sql;       // the text with every parameter replaced by "?"
    QStringList names; // one upper-case name per marker, in order; a name may repeat
};

// Skips string literals, quoted identifiers and comments.
ParsedSql parseNamedParams(const QString &sql);

} // namespace vh::db
