#pragma once
#include <QString>
#include <QStringList>
#include <functional>

namespace vh::db {
class QueryDataSet;
}

// Asks the values of a statement's parameters (names in order of appearance); false skips it.
using TAskParams = std::function<bool(const QString &statement, const QStringList &names, QStringList &values)>;

// Runs the script's statements in order: a select opens read (the result stays open), the four
// modifying kinds execute on write, any other statement is skipped once the server has read it (one
// it refuses, a mistyped one, is a database error like any other). A statement with
// parameters runs only with the values askParams gives. Returns whether a statement ran or was
// skipped by its parameter question (commit and roll back then have something to act on). A
// database error stops the run there and propagates; the statements before it stay run.
bool RunScript(vh::db::QueryDataSet &read, vh::db::QueryDataSet &write, const QString &script,
               const TAskParams &askParams);
