#include "tests/screen/support/XInput.h"

#include "tests/screen/support/Captions.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QWidget>
#include <QWindow>
#include <deque>
#include <memory>
#include <stdexcept>

namespace vh::screen {

namespace {

// Real input is sent while the program goes on with its event loop: a key typed while the
// program does not read its events may meet a keyboard mapping xdotool has already changed back.
struct TInputQueue {
    std::deque<QStringList> Pending;
    std::unique_ptr<QProcess> Running;
    QElapsedTimer SinceLast;
};

TInputQueue &Queue()
{
    static TInputQueue queue;
    return queue;
}

void Xdotool(const QStringList &args)
{
    Queue().Pending.push_back(args);
}

void ClickGlobal(QPoint at, int button, int repeat)
{
    Xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(at.x()), QString::number(at.y()),
             QStringLiteral("click"), QStringLiteral("--repeat"), QString::number(repeat), QString::number(button)});
}

QAction *ActionCaptioned(const QList<QAction *> &actions, const QString &caption)
{
    for (QAction *action : actions)
        if (action->isVisible() && !action->isSeparator() && StripMnemonic(action->text()).trimmed() == caption)
            return action;
    return nullptr;
}

} // namespace

void ClickAt(const QWidget &widget, QPoint at, int button)
{
    ClickGlobal(widget.mapToGlobal(at), button, 1);
}

void Click(const QWidget &widget, int button)
{
    ClickAt(widget, widget.rect().center(), button);
}

void DoubleClick(const QWidget &widget)
{
    ClickGlobal(widget.mapToGlobal(widget.rect().center()), 1, 2);
}

void ClickMenuEntry(const QMenuBar &bar, const QString &caption)
{
    QAction *action = ActionCaptioned(bar.actions(), caption);
    if (!action)
        throw std::runtime_error("the menu bar has no entry " + caption.toStdString());
    ClickAt(bar, bar.actionGeometry(action).center(), 1);
}

void ClickMenuEntry(const QMenu &menu, const QString &caption)
{
    QAction *action = ActionCaptioned(menu.actions(), caption);
    if (!action)
        throw std::runtime_error("the menu has no entry " + caption.toStdString());
    ClickAt(menu, menu.actionGeometry(action).center(), 1);
}

QMenu *OpenMenuWith(const QString &caption)
{
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    return menu && menu->isVisible() && ActionCaptioned(menu->actions(), caption) ? menu : nullptr;
}

void ClickItem(const TItemAt &item, bool twice)
{
    item.View->scrollTo(item.Index);
    QApplication::processEvents();
    const QPoint at = item.View->viewport()->mapToGlobal(item.View->visualRect(item.Index).center());
    ClickGlobal(at, 1, twice ? 2 : 1);
}

void Type(const QString &text)
{
    Xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"), text});
}

void Keys(const QStringList &keys)
{
    Xdotool(QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("60")} + keys);
}

bool InputSent()
{
    // What the program does with an event shows a moment after the X server took it.
    constexpr qint64 SettleMs = 120;
    TInputQueue &queue = Queue();
    if (queue.Running) {
        if (queue.Running->state() != QProcess::NotRunning)
            return false;
        const std::unique_ptr<QProcess> done = std::move(queue.Running);
        queue.SinceLast.start();
        if (done->exitStatus() != QProcess::NormalExit || done->exitCode() != 0) {
            queue.Pending.clear();
            throw std::runtime_error("xdotool " + done->arguments().join(u' ').toStdString() +
                                     " failed: " + done->readAllStandardError().toStdString());
        }
    }
    if (queue.SinceLast.isValid() && queue.SinceLast.elapsed() < SettleMs)
        return false;
    if (queue.Pending.empty())
        return true;
    queue.Running = std::make_unique<QProcess>();
    queue.Running->start(QStringLiteral("xdotool"), queue.Pending.front());
    queue.Pending.pop_front();
    return false;
}

bool WaitFor(const std::function<bool()> &ready, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!ready()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

bool WaitExposed(QWidget &window, int timeoutMs)
{
    if (!WaitFor([&] { return window.windowHandle() && window.windowHandle()->isExposed(); }, timeoutMs))
        return false;
    // The window manager's frame and the layouts' deferred requests settle within a few loops.
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 150)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    return true;
}

} // namespace vh::screen
