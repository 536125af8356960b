#include "designer/ui/tests/MainWindowFixture.h"
#include "platform/ui/testing/LaidOut.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QHash>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QWidgetAction>
#include <gtest/gtest.h>

namespace {

using MainCommandsTest = MainWindowFixture;

// What a user can choose: every entry but separators, sub-menus, the widgets placed on a bar and
// the bars' own show-or-hide switches, which Qt handles.
QList<QAction *> choosable(const QWidget &window)
{
    QList<QAction *> switches;
    for (QToolBar *bar : window.findChildren<QToolBar *>())
        switches << bar->toggleViewAction();
    QList<QAction *> entries;
    for (QAction *a : window.findChildren<QAction *>())
        if (!a->isSeparator() && !a->menu() && !qobject_cast<QWidgetAction *>(a) && !switches.contains(a))
            entries << a;
    return entries;
}

QList<QAction *> toolButtons(const QToolBar &bar)
{
    QList<QAction *> buttons;
    for (QAction *a : bar.actions())
        if (!a->isSeparator() && !qobject_cast<QWidgetAction *>(a))
            buttons << a;
    return buttons;
}

} // namespace

TEST_F(MainCommandsTest, NoEnabledEntryIsWithoutAHandler)
{
    for (bool noDocument : {true, false}) {
        SCOPED_TRACE(noDocument ? "no document" : "a document open");
        form->SetNoDocumentState(noDocument);
        for (QAction *entry : choosable(*form)) {
            auto *command = qobject_cast<vh::ui::Command *>(entry);
            EXPECT_TRUE(!entry->isEnabled() || (command && command->handled()))
                << entry->objectName().toStdString() << " \"" << entry->text().toStdString() << "\"";
        }
        for (QToolButton *button : form->findChildren<QToolButton *>())
            if (button->isEnabled() && button->defaultAction() && !button->defaultAction()->isSeparator()) {
                EXPECT_TRUE(button->defaultAction()->isEnabled()) << button->defaultAction()->text().toStdString();
            }
    }
    // Commands named by the complaint that started this rule: saving an offer as an order waits
    // for an offer.
    form->SetNoDocumentState(true);
    EXPECT_FALSE(form->Action("miSaveCommPropAsOrd")->isEnabled());
    // Creating an order or an offer is what one does with nothing open.
    for (const char *name : {"ToolButton1", "CommProp", "N20", "ToolButton17"})
        EXPECT_TRUE(form->Action(name)->isEnabled()) << name;
}

TEST_F(MainCommandsTest, AHandlerIsWhatEnablesACommand)
{
    // A command of the window that nothing handles yet.
    auto *open = new vh::ui::Command(QStringLiteral("Проба"), form.get());
    ASSERT_TRUE(open->wanted());
    EXPECT_FALSE(open->isEnabled());
    int opened = 0;
    {
        QObject handler;
        open->handle(&handler, [&] { ++opened; });
        EXPECT_TRUE(open->isEnabled());
        open->trigger();
    }
    EXPECT_EQ(opened, 1);
    EXPECT_FALSE(open->isEnabled());
    // A document command follows the document state once handled.
    QObject handler;
    vh::ui::Command *save = form->Command("N13");
    save->handle(&handler, [] {});
    for (bool noDocument : {false, true}) {
        form->SetNoDocumentState(noDocument);
        EXPECT_EQ(save->isEnabled(), !noDocument);
    }
}

TEST_F(MainCommandsTest, EveryToolButtonShowsAnIconWithItsCaptionAsToolTipAndBothBarsFitA1280PixelWindow)
{
    const QList<QToolBar *> bars = form->findChildren<QToolBar *>();
    ASSERT_EQ(bars.size(), 2);
    int width = 0;
    for (QToolBar *bar : bars) {
        for (QAction *button : toolButtons(*bar)) {
            SCOPED_TRACE(button->objectName().toStdString());
            EXPECT_FALSE(button->icon().isNull());
            EXPECT_FALSE(button->icon().pixmap(24, 24).isNull());
            EXPECT_FALSE(button->text().isEmpty());
            EXPECT_FALSE(button->text().startsWith("ToolButton"));
            EXPECT_EQ(button->toolTip(), button->text());
            // The widest the bars get: every button shown.
            button->setVisible(true);
        }
        EXPECT_EQ(bar->toolButtonStyle(), Qt::ToolButtonIconOnly);
    }
    for (QToolBar *bar : bars)
        width += bar->sizeHint().width();
    EXPECT_LE(width, 1280);

    // Laid out in a window of that width, no button goes behind the bar's extension button.
    form->setWindowState(Qt::WindowNoState);
    form->resize(1280, 800);
    form->show();
    QApplication::processEvents();
    for (QToolBar *bar : bars) {
        EXPECT_EQ(bar->y(), bars[0]->y()) << "one row";
        auto *extension = bar->findChild<QToolButton *>("qt_toolbar_ext_button");
        EXPECT_TRUE(!extension || !extension->isVisible()) << bar->objectName().toStdString();
    }
}

// The order's and a position's prices and areas are shown whole in the status bar, however long.
TEST_F(MainCommandsTest, TheStatusBarShowsWholePrices)
{
    TForm1 &f = *form;
    f.setWindowState(Qt::WindowNoState);
    f.resize(1600, 900);
    f.show();
    const QString texts[] = {QStringLiteral("Цена заказа: 123456,78"), QStringLiteral("S:1234,56"),
                             QStringLiteral("Цена позиции: 23456,78"), QStringLiteral("S:12,34"),
                             QStringLiteral("Цена изделия: 23456,78"), QStringLiteral("S:12,34")};
    for (int i = 0; i < 6; ++i)
        f.SetStatusPanel(3 + i, texts[i]);
    f.statusBar()->layout()->activate();
    QApplication::processEvents();
    EXPECT_EQ(vh::test::CrampedControls(f.statusBar()).join(u'\n').toStdString(), "");
}

// A tool button the shown window offers does something, or opens a drop-down of entries: none
// stays for good without a command.
TEST_F(MainCommandsTest, EveryShownToolButtonHasACommand)
{
    form->show();
    QApplication::processEvents();
    for (QToolBar *bar : form->findChildren<QToolBar *>())
        for (QAction *button : toolButtons(*bar)) {
            auto *command = qobject_cast<vh::ui::Command *>(button);
            EXPECT_TRUE(!button->isVisible() || button->menu() || (command && command->handled()))
                << button->objectName().toStdString() << " \"" << button->text().toStdString() << "\"";
        }
}

TEST_F(MainCommandsTest, TheReportButtonsCarryTheirCaptions)
{
    EXPECT_EQ(form->Action("ToolButton27")->text(), "Москитные сетки");
    EXPECT_TRUE(form->Action("ToolButton31")->isSeparator());
    EXPECT_FALSE(form->Action("ToolButton31")->isVisible());
}

// Every menu path "Menu" > "Entry" the README names for the main window's menus is an entry the
// user sees there.
TEST_F(MainCommandsTest, TheReadmeNamesOnlyMenuEntriesTheUserSees)
{
    QFile readme(qEnvironmentVariable("ORV_SOURCE_DIR") + QStringLiteral("/README.md"));
    ASSERT_TRUE(readme.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(readme.readAll()).simplified();
    QHash<QString, QMenu *> menus;
    for (QAction *top : form->menuBar()->actions())
        if (top->menu() && top->isVisible())
            menus.insert(top->text(), top->menu());
    ASSERT_TRUE(menus.contains(QStringLiteral("Заказ")));
    static const QRegularExpression path(QStringLiteral("\"([^\"]+)\" > \"([^\"]+)\""));
    int checked = 0;
    for (const QRegularExpressionMatch &m : path.globalMatch(text)) {
        const auto menu = menus.constFind(m.captured(1));
        if (menu == menus.constEnd())
            continue; // another program's or window's menu
        bool seen = false;
        for (QAction *entry : (*menu)->actions())
            seen = seen || (entry->isVisible() && entry->text() == m.captured(2));
        EXPECT_TRUE(seen) << m.captured(0).toStdString();
        ++checked;
    }
    EXPECT_GT(checked, 3);
}
