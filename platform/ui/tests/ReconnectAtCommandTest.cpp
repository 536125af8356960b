#include "platform/ui/ReconnectAtCommand.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>
#include <gtest/gtest.h>
#include <optional>

// Each click or key of the user tries the lost connections once, however many widgets the event
// is offered to; events the window system makes one after another at the same address are still
// each the user's own.
TEST(ReconnectAtCommand, EachInputOfTheUserTriesOnce)
{
    int tries = 0;
    vh::ui::ReconnectAtCommand reconnect([&tries] { ++tries; });
    qApp->installEventFilter(&reconnect);
    QWidget window;
    auto *child = new QWidget(&window);
    // One slot for every event, as the window system's delivery makes them.
    std::optional<QMouseEvent> event;
    for (quint64 time : {100, 200, 300}) {
        event.emplace(QEvent::MouseButtonPress, QPointF(1, 1), QPointF(1, 1), QPointF(1, 1), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
        event->setTimestamp(time);
        QApplication::sendEvent(child, &*event);
        QApplication::sendEvent(&window, &*event); // ignored by the child, offered to its parent
        event.emplace(QEvent::MouseButtonRelease, QPointF(1, 1), QPointF(1, 1), QPointF(1, 1), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
        event->setTimestamp(time + 1);
        QApplication::sendEvent(child, &*event);
    }
    QKeyEvent key(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);
    key.setTimestamp(400);
    QApplication::sendEvent(child, &key);
    QApplication::sendEvent(&window, &key);
    qApp->removeEventFilter(&reconnect);
    EXPECT_EQ(tries, 4);
}
