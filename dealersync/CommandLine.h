#pragma once
#include <QString>
#include <QStringList>

namespace vh::dealersync {

// What the first argument asks of the start-up.
struct TStartOptions {
    bool Register = false; // "/register": register the package type and end
    int Page = -1;         // the only tab shown; -1: all tabs
    QString PackagePath;   // a package to open on the import tab, shown alone
};

// args without the program. "/PAGE:" (any case) and one digit below tabCount shows that tab
// alone; a further digit is ignored. Any other argument not starting with "/" is a package, and
// so is an absolute path ("/" and a further "/"), the form in which the desktop passes files;
// another switch changes nothing.
TStartOptions ParseCommandLine(const QStringList &args, int tabCount);

} // namespace vh::dealersync
