// Every window of the dealer tool at its default size on the screen: the main window on each of
// its tabs, and each window its "..." buttons open.
#include "dealersync/MainForm.h"
#include "platform/win/Registry.h"
#include "tests/screen/ScreenInstallation.h"
#include "tests/screen/support/Captions.h"
#include "platform/ui/testing/LaidOut.h"
#include "tests/screen/support/WindowInspector.h"
#include "tests/screen/support/XInput.h"

#include <QDir>
#include <QPushButton>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace {

using namespace vh::screen;

class DealerSyncWindowsScreenTest : public ScreenInstallation {};

TEST_F(DealerSyncWindowsScreenTest, EveryTabAndWindowShowsEachChildWithItsWholeText)
{
    // As the run command names the demo copy and the price bases' folder to the tool.
    vh::win::Registry registry;
    ASSERT_TRUE(registry.OpenKey("\\SOFTWARE\\Orvell", true));
    registry.WriteString(QStringLiteral("DataBase"), database);
    registry.WriteString(QStringLiteral("DBPath"), QDir(installFolder).filePath(QStringLiteral("costs/")));

    TWindowInspector inspector;
    vh::dealersync::TForm1 form;
    ASSERT_TRUE(form.FormCreate({}, QDir(installFolder).filePath(QStringLiteral("dealersync"))));
    form.show();
    ASSERT_TRUE(WaitExposed(form));
    QStringList faults = LayoutFaultsOfEveryPage(form);
    // A button whose caption ends in "..." opens a window, on each tab.
    for (int tab = 0; tab < form.PageControl1->count(); ++tab) {
        if (!form.PageControl1->isTabVisible(tab) || !form.PageControl1->isTabEnabled(tab))
            continue;
        form.PageControl1->setCurrentIndex(tab);
        WaitFor([] { return false; }, 100);
        for (QPushButton *button : form.PageControl1->widget(tab)->findChildren<QPushButton *>())
            if (button->isVisible() && button->isEnabled() && Caption(*button).endsWith(QLatin1String("...")))
                button->click();
    }
    form.close();
    faults << inspector.Faults();
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
    EXPECT_GT(inspector.Seen().size(), 0) << "the windows of the \"...\" buttons";
}

} // namespace
