#pragma once
#include <QString>
#include <functional>

// The shell's verbs on an extracted file. "open" and "edit" go to the desktop's opener, which
// gives no process back; "print" goes to lp.
using TFileOpener = std::function<bool(const QString &path)>;

// The opener in use; the desktop's own unless one was set (tests set a scripted one).
const TFileOpener &FileOpener();
// Sets the opener and gives the one it replaces; an empty one puts the desktop's back.
TFileOpener SetFileOpener(TFileOpener opener);

// Whether lp is installed, so that files can be printed.
bool CanPrintFiles();
// Hands the file to lp; false when it could not be started.
bool PrintFile(const QString &path);
