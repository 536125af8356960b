#include "platform/ui/WidgetApplication.h"

#include "platform/ui/Application.h"

namespace vh::ui {

WidgetApplication::WidgetApplication(int &argc, char **argv, const QString &title)
    : QApplication(argc, argv), previous_(setUiHandler(&ui_))
{
    setApplicationTitle(title);
}

WidgetApplication::~WidgetApplication()
{
    setUiHandler(previous_);
}

bool WidgetApplication::notify(QObject *receiver, QEvent *event)
{
    bool handled = false;
    runGuarded([&] { handled = QApplication::notify(receiver, event); });
    return handled;
}

} // namespace vh::ui
