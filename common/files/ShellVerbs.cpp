/*
 * Opens files through one replaceable, process-wide opener and prints them by starting a detached
 * lp.
 */
#include "common/files/ShellVerbs.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace {

bool openOnDesktop(const QString &path) { return QDesktopServices::openUrl(QUrl::fromLocalFile(path)); }

TFileOpener &currentOpener()
{
    static TFileOpener opener = openOnDesktop;
    return opener;
}

// Searched for on each call, so an lp installed while the program runs is found.
QString lpProgram() { return QStandardPaths::findExecutable(QStringLiteral("lp")); }

} // namespace

const TFileOpener &FileOpener() { return currentOpener(); }

TFileOpener SetFileOpener(TFileOpener opener)
{
    TFileOpener previous = std::move(currentOpener());
    // The stored opener is never left empty, so callers of FileOpener() can invoke it without a
    // check.
    currentOpener() = opener ? std::move(opener) : TFileOpener(openOnDesktop);
    return previous;
}

bool CanPrintFiles() { return !lpProgram().isEmpty(); }

bool PrintFile(const QString &path)
{
    const QString lp = lpProgram();
    // "--" ends lp's options, so a file named like an option is still a file.
    return !lp.isEmpty() && QProcess::startDetached(lp, {QStringLiteral("--"), path});
}
