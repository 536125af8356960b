#pragma once
#include <QPoint>
#include <QString>
#include <QStringList>
#include <functional>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

// Real input through the X server (xdotool's XTest events): what the program receives is what a
// user's mouse and keyboard send, through the window manager, focus and all. The calls queue the
// input; InputSent sends it, one action after the other, while the program runs its event loop.
namespace vh::screen {

struct TItemAt;

// Moves the pointer onto the widget (its middle, or at within it) and clicks the button there.
void Click(const QWidget &widget, int button = 1);
void ClickAt(const QWidget &widget, QPoint at, int button = 1);
void DoubleClick(const QWidget &widget);
// The close button that the window manager draws at the right end of the window's title bar.
void ClickCloseButton(const QWidget &window);
// A menu bar's entry, and an entry of an open menu.
void ClickMenuEntry(const QMenuBar &bar, const QString &caption);
void ClickMenuEntry(const QMenu &menu, const QString &caption);
// The open menu whose entry caption is, and that entry; none while no such menu shows.
QMenu *OpenMenuWith(const QString &caption);
// Clicks an item of a view (twice: double-clicks it), scrolled into sight first.
void ClickItem(const TItemAt &item, bool twice = false);
// Types the text into whatever has the keyboard focus.
void Type(const QString &text);
// Presses keys by their X names ("Return", "F4", "ctrl+a"), one after the other.
void Keys(const QStringList &keys);

// Sends the next queued input once the one before has reached the program and it had a moment to
// act on it; true when everything queued is sent. Throws when xdotool fails.
bool InputSent();

// Ends the input: what is queued is dropped, what is being sent is waited for, and no key stays
// pressed (a program that ends while a key combination is sent would leave it down for the next).
void FinishInput();

// Runs the event loop until ready() holds or timeoutMs pass; whether it held.
bool WaitFor(const std::function<bool()> &ready, int timeoutMs);
// Shows nothing itself: waits until the window is mapped and exposed by the window manager and its
// layout has settled.
bool WaitExposed(QWidget &window, int timeoutMs = 5000);

} // namespace vh::screen
