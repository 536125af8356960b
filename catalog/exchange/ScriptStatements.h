#pragma once
#include <QString>
#include <QStringList>

// The statements of the SQL script tool's text and which of them it runs.

enum class TStatementKind { None, Select, Insert, Update, Delete, UpdateOrInsert };

// The statements of text, each as the server gets it: split at the terminators outside literals,
// quoted names and comments; line breaks outside literals turned into blanks.
QStringList ScriptStatements(const QString &text);

// The kind by the statement's words (cut at blanks only, compared in upper case); None is skipped.
TStatementKind ClassifyStatement(const QString &statement);

// Whether the kind writes (runs on the write transaction) rather than reads.
inline bool IsModifying(TStatementKind kind) { return kind != TStatementKind::None && kind != TStatementKind::Select; }
