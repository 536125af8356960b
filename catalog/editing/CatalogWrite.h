#pragma once
#include <QString>
#include <functional>

class TDM;

// The simple editors' write: starts the main data module's TrW, runs work and commits. On a
// database error TrW is rolled back and the error is shown with the error icon: failureText when
// one is given, the server's own text otherwise. True when the write was committed.
bool RunCatalogWrite(TDM &dm, const std::function<void()> &work, const QString &failureText = {});
