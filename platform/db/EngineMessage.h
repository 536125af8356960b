#pragma once
#include <QList>
#include <QString>
#include <QStringList>

// The Russian words a user reads for a failure the engine reported.
namespace vh::db {

// One clause of a status vector: its error code, its arguments as the engine gave them, and the
// engine's own (English) text of it.
struct EngineClause {
    long code = 0;
    QStringList args;
    QString text;
    int systemError = 0; // the errno of a clause that carries the system's reason
};

// One line per clause: the clause's Russian wording with its arguments (table, column, constraint
// and index names, values) put in, or the engine's own text where no wording is known. Clauses that
// only locate a failure inside the server's own code are left out, a custom exception reads as its
// own text, an unknown table, column or word follows its clause on the line.
QString EngineMessage(const QList<EngineClause> &clauses);

} // namespace vh::db
