#pragma once
#include <QStringList>

class QIODevice;

// The designer's start-up, from the arguments (without the program's name) to the end of the
// message loop, in a running Qt application: the switches "/automation", "/valve" and "/reg",
// the login, the version check, the main window, the start-up loader and the message loop. Returns 0 in every case.
// In automation mode credentials, when given, is read for the login and password of the client
// that started the program (see the automation object).
int DesignerMain(const QStringList &args, QIODevice *credentials = nullptr);
