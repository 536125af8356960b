#include "tests/screen/support/XInput.h"

#include "tests/screen/support/Captions.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QMenu>
#include <QMenuBar>
#include <QPersistentModelIndex>
#include <QPointer>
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
    std::deque<std::function<QStringList()>> Pending; // each made when it is sent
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
    Queue().Pending.push_back([args] { return args; });
}

// A click where the widget is when the click is sent: a window may still move or lay itself out
// after the step that asked for the click.
void ClickWhere(const QWidget &widget, std::function<QPoint(QWidget &)> where, int button, int repeat)
{
    Queue().Pending.push_back([target = QPointer<QWidget>(const_cast<QWidget *>(&widget)), where, button, repeat] {
        if (!target || !target->isVisible())
            throw std::runtime_error("the widget to click is gone");
        if (target->visibleRegion().isEmpty())
            throw std::runtime_error(QStringLiteral("%1 \"%2\" shows nothing of itself on the screen")
                                         .arg(QLatin1String(target->metaObject()->className()), Caption(*target))
                                         .toStdString());
        const QPoint at = target->mapToGlobal(where(*target));
        return QStringList{QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(at.x()),
                           QString::number(at.y()), QStringLiteral("click"), QStringLiteral("--repeat"),
                           QString::number(repeat), QString::number(button)};
    });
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
    ClickWhere(widget, [at](QWidget &) { return at; }, button, 1);
}

void ClickCloseButton(const QWidget &window)
{
    // The frame is the window manager's: its title bar's last button, a few pixels in from the
    // frame's top right corner (openbox's themes draw it so, maximized or not).
    ClickWhere(
        window,
        [](QWidget &w) {
            const QRect frame = w.frameGeometry();
            return w.mapFromGlobal(QPoint(frame.right() - 10, frame.top() + 9));
        },
        1, 1);
}

void Click(const QWidget &widget, int button)
{
    ClickWhere(widget, [](QWidget &target) { return target.rect().center(); }, button, 1);
}

void DoubleClick(const QWidget &widget)
{
    ClickWhere(widget, [](QWidget &target) { return target.rect().center(); }, 1, 2);
}

void ClickMenuEntry(const QMenuBar &bar, const QString &caption)
{
    QAction *action = ActionCaptioned(bar.actions(), caption);
    if (!action)
        throw std::runtime_error("the menu bar has no entry " + caption.toStdString());
    ClickWhere(bar, [action = QPointer<QAction>(action)](QWidget &target) {
        if (!action)
            throw std::runtime_error("the menu entry is gone");
        return static_cast<QMenuBar &>(target).actionGeometry(action).center();
    }, 1, 1);
}

void ClickMenuEntry(const QMenu &menu, const QString &caption)
{
    QAction *action = ActionCaptioned(menu.actions(), caption);
    if (!action)
        throw std::runtime_error("the menu has no entry " + caption.toStdString());
    ClickWhere(menu, [action = QPointer<QAction>(action)](QWidget &target) {
        if (!action)
            throw std::runtime_error("the menu entry is gone");
        return static_cast<QMenu &>(target).actionGeometry(action).center();
    }, 1, 1);
}

QMenu *OpenMenuWith(const QString &caption)
{
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    return menu && menu->isVisible() && ActionCaptioned(menu->actions(), caption) ? menu : nullptr;
}

void ClickItem(const TItemAt &item, bool twice)
{
    ClickWhere(*item.View->viewport(), [view = QPointer<QAbstractItemView>(item.View), index = QPersistentModelIndex(item.Index)](QWidget &) {
        if (!view || !index.isValid())
            throw std::runtime_error("the item to click is gone");
        view->scrollTo(index);
        return view->visualRect(index).center();
    }, 1, twice ? 2 : 1);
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
    const std::function<QStringList()> next = std::move(queue.Pending.front());
    queue.Pending.pop_front();
    QStringList args;
    try {
        args = next();
    } catch (...) {
        queue.Pending.clear(); // what followed was meant for what is gone
        throw;
    }
    queue.Running = std::make_unique<QProcess>();
    queue.Running->start(QStringLiteral("xdotool"), args);
    return false;
}

void FinishInput()
{
    TInputQueue &queue = Queue();
    queue.Pending.clear();
    if (queue.Running) {
        queue.Running->waitForFinished(5000);
        queue.Running.reset();
    }
    QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("keyup"), QStringLiteral("Alt_L"), QStringLiteral("Alt_R"),
                                                 QStringLiteral("Control_L"), QStringLiteral("Control_R"),
                                                 QStringLiteral("Shift_L"), QStringLiteral("Shift_R")});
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
