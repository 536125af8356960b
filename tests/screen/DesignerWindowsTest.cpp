// Every window of the designer at its default size on the screen: the login, the main window and
// each window its menu commands open, with nothing open and with the demo order open.
#include "designer/app/DesignerMain.h"
#include "designer/core/StartupFlags.h"
#include "designer/ui/MainForm.h"
#include "tests/screen/LoginAnswer.h"
#include "tests/screen/ScreenInstallation.h"
#include "platform/ui/testing/LaidOut.h"
#include "tests/screen/support/MenuWalk.h"
#include "tests/screen/support/WindowInspector.h"
#include "tests/screen/support/XInput.h"

#include <QAction>
#include <QApplication>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using namespace vh::screen;

// The demo's order "1001/1".
constexpr int32_t DemoOrder = 9001;

class DesignerWindowsScreenTest : public ScreenInstallation {};

TEST_F(DesignerWindowsScreenTest, EveryWindowShowsEachChildWithItsWholeText)
{
    TWindowInspector inspector(AnswerLogin);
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
