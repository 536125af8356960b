#pragma once
#include <QStringList>

// The designer's start-up, from the arguments (without the program's name) to the end of the
// message loop, in a running Qt application: the switches "/automation", "/valve" and "/reg",
// the login, the version check, the main window, the start-up loader and the message loop. Returns 0 in every case.
int DesignerMain(const QStringList &args);
