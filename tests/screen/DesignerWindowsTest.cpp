// Every window of the designer at its default size on the screen: the login, the main window and
// each window its menu commands open, with nothing open and with the demo order open.
#include "common/forms/UserFrm.h"
#include "designer/app/DesignerMain.h"
#include "designer/core/StartupFlags.h"
#include "designer/ui/MainForm.h"
#include "tests/screen/ScreenInstallation.h"
#include "tests/screen/support/Captions.h"
#include "tests/screen/support/LayoutFaults.h"
#include "tests/screen/support/WindowInspector.h"
#include "tests/screen/support/XInput.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QThread>
#include <QTimer>
#include <QToolBar>
#include <QWidgetAction>
#include <gtest/gtest.h>

namespace {

using namespace vh::screen;

// The demo's order "1001/1".
constexpr int32_t DemoOrder = 9001;

class DesignerWindowsScreenTest : public ScreenInstallation {};

// The entries of the main menu a user can choose, by their path ("Заказ > Открыть").
QList<QPair<QString, QAction *>> MenuEntries(const QMenuBar &bar)
{
    QList<QPair<QString, QAction *>> entries;
    std::function<void(const QString &, const QList<QAction *> &)> walk = [&](const QString &path,
                                                                                 const QList<QAction *> &actions) {
        for (QAction *action : actions) {
            if (action->isSeparator() || !action->isVisible() || qobject_cast<QWidgetAction *>(action))
                continue;
            const QString name = path + StripMnemonic(action->text());
            if (action->menu())
                walk(name + " > ", action->menu()->actions());
            else
                entries << qMakePair(name, action);
        }
    };
    walk(QString(), bar.actions());
    return entries;
}

// Windows shown without waiting, which a command may leave open.
QList<QWidget *> ShownWindows()
{
    QList<QWidget *> shown;
    for (QWidget *top : QApplication::topLevelWidgets())
        if (top->isVisible() && !qobject_cast<QMenu *>(top))
            shown << top;
    return shown;
}

// Runs each enabled entry; the inspector looks at the modal windows it opens, the side windows
// are looked at here and closed.
void RunEveryEntry(TForm1 &form, TWindowInspector &inspector, const QStringList &skipped)
{
    for (const auto &[path, action] : MenuEntries(*form.menuBar())) {
        if (!action->isEnabled() || skipped.contains(path) || !form.isVisible())
            continue;
        const QList<QWidget *> before = ShownWindows();
        action->trigger();
        WaitFor([] { return false; }, 100);
        for (QWidget *window : ShownWindows())
            if (!before.contains(window))
                inspector.InspectAndClose(*window);
    }
}

TEST_F(DesignerWindowsScreenTest, EveryWindowShowsEachChildWithItsWholeText)
{
    // The login is answered here; what it looks like is looked at like every other window.
    TWindowInspector inspector([](QWidget &window) {
        auto *login = qobject_cast<TUserFrm *>(&window);
        if (!login)
            return false;
        login->edUser->setCurrentText(QStringLiteral("MANAGER"));
        login->edPass->setText(QStringLiteral("any"));
        login->btOk->click();
        return true;
    });
    // Entries that leave the program or start another one.
    const QStringList skipped{QStringLiteral("Общее > Выход")};
    QStringList mainWindow, designWindows;
    bool walked = false;
    QTimer start;
    start.setInterval(100);
    QObject::connect(&start, &QTimer::timeout, [&] {
        if (walked || !Form1 || Loaded != 1 || !Form1->isVisible() || QThread::currentThread()->loopLevel() != 1 ||
            QApplication::activeModalWidget())
            return;
        walked = true;
        WaitExposed(*Form1);
        mainWindow = LayoutFaultsOfEveryPage(*Form1);
        RunEveryEntry(*Form1, inspector, skipped);
        // The demo order open, with its position's design window.
        if (Form1->OpenOrderById(DemoOrder, 1)) {
            WaitFor([] { return false; }, 300);
            for (QWidget *window : ShownWindows())
                if (window != Form1 && WaitExposed(*window))
                    designWindows << LayoutFaultsOfEveryPage(*window);
            mainWindow << LayoutFaultsOfEveryPage(*Form1);
            RunEveryEntry(*Form1, inspector, skipped + QStringList{QStringLiteral("Заказ > Закрыть")});
        } else {
            ADD_FAILURE() << "the demo order does not open";
        }
        Form1->Action(QStringLiteral("N20"))->trigger();
    });
    start.start();
    DesignerMain({});
    EXPECT_TRUE(walked);
    for (const QString &seen : inspector.Seen())
        std::fprintf(stderr, "seen %s\n", qPrintable(seen));
    EXPECT_TRUE(mainWindow.isEmpty()) << mainWindow.join(u'\n').toStdString();
    EXPECT_TRUE(designWindows.isEmpty()) << designWindows.join(u'\n').toStdString();
    EXPECT_TRUE(inspector.Faults().isEmpty()) << inspector.Faults().join(u'\n').toStdString();
}

} // namespace
