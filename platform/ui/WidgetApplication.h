#pragma once
#include "platform/ui/ReconnectAtCommand.h"
#include "platform/ui/WidgetUi.h"

#include <QApplication>

// The programs' application object: sets the title, installs the real message boxes and shows any
// exception that escapes an event handler in the exception box, after which the program goes on; a
// database connection lost at one command is opened again at the next.
namespace vh::ui {

class WidgetApplication : public QApplication {
public:
    WidgetApplication(int &argc, char **argv, const QString &title);
    ~WidgetApplication() override;

    bool notify(QObject *receiver, QEvent *event) override;

private:
    WidgetUi m_ui;
    UiHandler *m_previous;
    ReconnectAtCommand m_reconnect;
};

} // namespace vh::ui
