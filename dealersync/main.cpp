/*
 * Starts the tool, shows its main window and runs the event loop until the window closes or the
 * process is told to terminate.
 */
#include "dealersync/MainForm.h"
#include "platform/db/TerminationWatch.h"
#include "platform/ui/WidgetApplication.h"

int main(int argc, char **argv)
{
    vh::ui::WidgetApplication app(argc, argv, QString::fromUtf8(vh::dealersync::TForm1::Caption));
    // SIGTERM closes the tool; its connection closes with the window.
    vh::db::watchTermination([] {
        QApplication::closeAllWindows();
        QCoreApplication::exit(0);
    });
    vh::dealersync::TForm1 form;
    // When FormCreate returns false the program ends with code 0, before a window or event loop
    // exists.
    if (!form.FormCreate(app.arguments().mid(1), QApplication::applicationFilePath()))
        return 0;
    form.show();
    return app.exec();
}
