#pragma once
#include <QString>
#include <functional>

class TDM;
class TvhIBUpdateSQL;
namespace vh::db {
class QueryDataSet;
}

// The simple editors' write: starts the main data module's TrW, runs work and commits. On a
// database error TrW is rolled back and the error is shown with the error icon: failureText when
// one is given, the server's own text otherwise, the lost connection's text when it went. True when
// the write was committed.
bool RunCatalogWrite(TDM &dm, const std::function<void()> &work, const QString &failureText = {});

// A list read in TrR with cached updates that u writes in TrW, a new row's ID from the generator.
void SetUpCachedList(TDM &dm, vh::db::QueryDataSet &ds, TvhIBUpdateSQL &u, const QString &select,
                     const QString &generator, const QString &insert, const QString &modify, const QString &remove);
