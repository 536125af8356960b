#pragma once
#include <QStringList>

// The catalog's start-up, from the arguments (without the program's name) to the end of the
// message loop, in a running Qt application: the login as a user of the catalog's role, the
// version check on that connection, right 3, the modules in their creation order and the message
// loop. Returns 0 in every case.
int CatalogMain(const QStringList &args);
