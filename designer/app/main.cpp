#include "designer/app/DesignerMain.h"
#include "platform/ui/WidgetApplication.h"

#include <QFile>
#include <cstdio>
#include <unistd.h>

int main(int argc, char **argv)
{
    vh::ui::WidgetApplication app(argc, argv, QStringLiteral("Varnholt.Vozovadiduv"));
    // A client that starts the program hands it login and password here; a terminal hands nothing.
    QFile in;
    const bool piped = ::isatty(STDIN_FILENO) == 0 && in.open(stdin, QIODevice::ReadOnly);
    return DesignerMain(app.arguments().mid(1), piped ? &in : nullptr);
}
