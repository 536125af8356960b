// Every window of the catalog at its default size on the screen: the login, the main window on
// each of its pages with the editor frame the page holds, and each window its menu opens.
#include "catalog/app/CatalogMain.h"
#include "catalog/ui/CatalogPages.h"
#include "catalog/ui/MainForm.h"
#include "platform/ui/Command.h"
#include "tests/screen/LoginAnswer.h"
#include "tests/screen/ScreenInstallation.h"
#include "platform/ui/testing/LaidOut.h"
#include "tests/screen/support/MenuWalk.h"
#include "tests/screen/support/WindowInspector.h"
#include "tests/screen/support/XInput.h"

#include <QApplication>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using namespace vh::screen;

// The checks run from a timer inside the catalog's own event loop, since CatalogMain holds the
// test until the program closes. Faults are gathered as text on the way and asserted afterwards,
// so one run reports them all.
class CatalogWindowsScreenTest : public ScreenInstallation {};

TEST_F(CatalogWindowsScreenTest, EveryPageAndWindowShowsEachChildWithItsWholeText)
{
    TWindowInspector inspector(AnswerLogin);
    QStringList pages;
    bool walked = false;
    QTimer start;
    start.setInterval(100);
    QObject::connect(&start, &QTimer::timeout, [&] {
        // Loop level 1 means no nested loop is running; a modal dialog can itself run at that
        // level, so it is ruled out separately.
        if (walked || !Form1 || !Form1->isVisible() || QThread::currentThread()->loopLevel() != 1 ||
            QApplication::activeModalWidget())
            return;
        // Set before the walk because the timer keeps ticking: a tick delivered during a wait
        // below would otherwise start a second walk.
        walked = true;
        WaitExposed(*Form1);
        for (const TCatalogPageDef &page : CatalogPages()) {
            Form1->ShowPage(QLatin1String(page.Name));
            // The condition is never true, so the wait runs to its limit before the page is
            // measured.
            WaitFor([] { return false; }, 100);
            for (const QString &fault : vh::test::CrampedControls(Form1))
                pages << QStringLiteral("page \"%1\": ").arg(QString::fromUtf8(page.Caption)) + fault;
        }
        RunEveryEntry(*Form1, inspector, {QStringLiteral("Файл > Выход")});
        Form1->miClose->trigger();
    });
    start.start();
    CatalogMain({});
    EXPECT_TRUE(walked);
    EXPECT_TRUE(pages.isEmpty()) << pages.join(u'\n').toStdString();
    EXPECT_TRUE(inspector.Faults().isEmpty()) << inspector.Faults().join(u'\n').toStdString();
    // One window seen could be the login alone, so at least two are required.
    EXPECT_GT(inspector.Seen().size(), 1) << "the login and the windows of the menu";
}

} // namespace
