/*
 * Shows the form, then runs the swap in the current folder and returns its result as the exit
 * code; the swap's messages appear as message boxes.
 */
#include "libs/selfswap/ProcessKiller.h"
#include "libs/selfswap/TForm1.h"
#include "libs/selfswap/UpdaterSwap.h"

#include "platform/ui/Application.h"
#include "platform/ui/UiHandler.h"
#include "platform/ui/WidgetApplication.h"

#include <QDir>

// Started by the web updater, without arguments, in the folder of its program.
int main(int argc, char **argv)
{
    vh::ui::WidgetApplication app(argc, argv, QStringLiteral("selfswap"));
    TForm1 form;
    form.show();
    // No event loop runs here, so the form gets its events once by hand.
    QApplication::processEvents();

    vh::selfswap::ProcessKiller killer;
    vh::selfswap::UpdaterSwap swap(QDir::currentPath().toStdString(), killer, [](const QString &text) {
        vh::ui::messageBox(text, vh::ui::applicationTitle(), vh::ui::MbOk);
    });
    return swap.Run();
}
