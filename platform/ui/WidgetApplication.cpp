/*
 * Sets up the handler, title, number editors and reconnect filter at construction, and passes
 * every event through a guard.
 */
#include "platform/ui/WidgetApplication.h"

#include "platform/ui/Application.h"
#include "platform/ui/NumberCellEditor.h"

namespace vh::ui {

WidgetApplication::WidgetApplication(int &argc, char **argv, const QString &title)
    : QApplication(argc, argv), m_previous(setUiHandler(&m_ui))
{
    setApplicationTitle(title);
    installNumberCellEditors();
    installEventFilter(&m_reconnect);
}

WidgetApplication::~WidgetApplication()
{
    // The body runs before m_ui is destroyed, so the pointer never outlives its handler.
    setUiHandler(m_previous);
}

bool WidgetApplication::notify(QObject *receiver, QEvent *event)
{
    bool handled = false;
    runGuarded([&] { handled = QApplication::notify(receiver, event); });
    return handled;
}

} // namespace vh::ui
