#pragma once
#include <QEvent>
#include <QObject>

#include <functional>

// An application event filter: when a database connection of the process was lost, the user's
// next click, key or shortcut first tries to open it again, so that the command it starts finds
// the connection back if the server is. Tests hand it another try.
namespace vh::ui {

class ReconnectAtCommand : public QObject {
public:
    explicit ReconnectAtCommand(std::function<void()> attempt = reopenLostConnections, QObject *parent = nullptr);
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    static void reopenLostConnections();

    std::function<void()> m_attempt;
    QEvent::Type m_lastType = QEvent::None;
    quint64 m_lastTimestamp = 0;
};

} // namespace vh::ui
