#pragma once
#include <QObject>

// An application event filter: when a database connection of the process was lost, the user's
// next click, key or shortcut first tries to open it again, so that the command it starts finds
// the connection back if the server is.
namespace vh::ui {

class ReconnectAtCommand : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    const QEvent *m_last = nullptr;
};

} // namespace vh::ui
