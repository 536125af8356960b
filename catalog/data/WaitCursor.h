#pragma once
#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>

// The hourglass while a long refill runs, restored also on failure; nothing without a GUI.
class TWaitCursor {
public:
    TWaitCursor() : m_shown(qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr)
    {
        if (m_shown)
            QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    }
    ~TWaitCursor()
    {
        if (m_shown)
            QGuiApplication::restoreOverrideCursor();
    }
    TWaitCursor(const TWaitCursor &) = delete;
    TWaitCursor &operator=(const TWaitCursor &) = delete;

private:
    bool m_shown;
};
