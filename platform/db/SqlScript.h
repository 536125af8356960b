#pragma once
#include <QString>
#include <QVector>

// Splitting an SQL script into statements, in the manner of the interactive SQL tools.
namespace vh::db {

struct ScriptStatement {
    QString text; // without its terminator; leading blanks and comments removed
    int line = 1; // the line on which the statement starts (from 1)
};

// Statements end at the terminator (";" until "SET TERM x ;" changes it), never inside string
// literals, quoted identifiers or comments. SET TERM itself is consumed here; statements that
// hold nothing but comments are dropped.
QVector<ScriptStatement> splitScript(const QString &script);

} // namespace vh::db
