/*
 * Checks shown windows for cramped controls and closes them. Modal windows are found by a timer,
 * which also fires inside their own event loops and so reaches a dialog while the code that opened
 * it is blocked; other windows are handed to InspectAndClose. Both ways collect into the same
 * lists of faults and seen windows. Checking runs the event loop itself, so Tick can be entered
 * again, and m_busy holds it back.
 */
#include "tests/screen/support/WindowInspector.h"

#include "tests/screen/support/Captions.h"
#include "platform/ui/testing/LaidOut.h"
#include "tests/screen/support/XInput.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QWindow>

namespace vh::screen {

namespace {

void Settle()
{
    WaitFor([] { return false; }, 100);
}

// A control outside the stack is checked again with each page, so its fault would otherwise be
// listed once per page.
void AddUnique(QStringList &faults, const QStringList &found)
{
    for (const QString &fault : found)
        if (!faults.contains(fault))
            faults << fault;
}

// Closes a modal window as its cancelling button or the window's close box does.
void Cancel(QWidget &window)
{
    // Tested before QDialog, since a message box is one too. Clicking a button, unlike reject(),
    // lets the caller see which button was chosen.
    if (auto *box = qobject_cast<QMessageBox *>(&window)) {
        QAbstractButton *button = box->escapeButton();
        if (!button && !box->buttons().isEmpty())
            button = box->buttons().last();
        if (button) {
            button->click();
            return;
        }
    }
    if (auto *dialog = qobject_cast<QDialog *>(&window)) {
        dialog->reject();
        return;
    }
    window.close();
}

} // namespace

QStringList LayoutFaultsOfEveryPage(QWidget &window)
{
    QStringList faults = vh::test::CrampedControls(&window);
    for (QStackedWidget *stack : window.findChildren<QStackedWidget *>()) {
        if (!stack->isVisible())
            continue;
        const int shown = stack->currentIndex();
        // A tab widget's stack is turned through its tabs, so its tab bar follows.
        auto *tabs = qobject_cast<QTabWidget *>(stack->parentWidget());
        for (int page = 0; page < stack->count(); ++page) {
            // The page in view was covered by the first check, and a disabled tab is one the user
            // cannot open.
            if (page == shown || (tabs && !tabs->isTabEnabled(page)))
                continue;
            if (tabs)
                tabs->setCurrentIndex(page);
            else
                stack->setCurrentIndex(page);
            Settle();
            AddUnique(faults, vh::test::CrampedControls(&window));
        }
        // Leaves the window on the page it showed before.
        if (tabs)
            tabs->setCurrentIndex(shown);
        else
            stack->setCurrentIndex(shown);
    }
    return faults;
}

TWindowInspector::TWindowInspector(Answer answer) : m_answer(std::move(answer))
{
    m_timer.setInterval(50);
    connect(&m_timer, &QTimer::timeout, this, &TWindowInspector::Tick);
    m_timer.start();
}

void TWindowInspector::Inspect(QWidget &window)
{
    m_seen << vh::test::Describe(window);
    AddUnique(m_faults, LayoutFaultsOfEveryPage(window));
}

void TWindowInspector::InspectAndClose(QWidget &window)
{
    if (!WaitExposed(window)) {
        m_faults << vh::test::Describe(window) + ": never shown";
        window.close();
        return;
    }
    Inspect(window);
    window.close();
}

void TWindowInspector::Tick()
{
    QWidget *modal = QApplication::activeModalWidget();
    // Inspecting runs the event loop; a window it opens waits for the next tick.
    if (!modal || m_busy || !modal->windowHandle() || !modal->windowHandle()->isExposed())
        return;
    m_busy = modal;
    // The window is already exposed, so this call serves for the time it gives the frame and
    // layouts to settle.
    WaitExposed(*modal);
    if (m_busy) {
        Inspect(*modal);
        // m_busy is a QPointer and turns null if the window is destroyed. Both Inspect and the
        // answer may run code that does so, hence the test before each use of modal.
        if (m_busy && !(m_answer && m_answer(*modal)) && m_busy)
            Cancel(*modal);
    }
    m_busy = nullptr;
}

} // namespace vh::screen
