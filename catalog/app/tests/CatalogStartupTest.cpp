/*
 * Runs the whole catalog inside the test process through CatalogMain and checks starts, refused
 * starts, the pages, a few dialogs and the end by signal. The fixture's run() drives it with a
 * timer: answers queued in ScriptedUi serve the login and other dialogs, and once Form1 is visible
 * the callback records state, calls whileShown and closes the window. A test therefore queues its
 * answers and sets whileShown before run(), and afterwards checks what was captured, because the
 * modules are gone by then. The CatalogModules and CatalogDialogs tests call the creation steps
 * and the release notes dialog directly, without a run.
 */
#include "catalog/app/CatalogMain.h"
#include "catalog/app/CatalogModules.h"
#include "catalog/app/CatalogRegistry.h"
#include "catalog/business/CostHist.h"
#include "catalog/data/CatalogDM.h"
#include "catalog/exchange/ExpExlFrame.h"
#include "catalog/exchange/Scripts.h"
#include "catalog/forms/PickGridFrm.h"
#include "catalog/forms/XPTaskDialog.h"
#include "catalog/ui/CatalogPages.h"
#include "catalog/ui/MainForm.h"
#include "catalog/ui/StartFrm.h"
#include "common/forms/UserFrm.h"
#include "designer/data/UserDM.h"
#include "designer/util/FileVersion.h"
#include "platform/ui/Application.h"
#include "platform/ui/Command.h"
#include "platform/ui/testing/LaidOut.h"
#include "platform/ui/testing/ScriptedUi.h"
#include "platform/xlsx/Workbook.h"
#include "testsupport/DesignerInstallation.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTimer>
#include <QTreeWidget>
#include <csignal>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

using vh::ui::ScriptedUi;

// Records the windows shown while the catalog runs in this process.
class ShownWindows : public QObject {
public:
    // A filter on the application object sees the events of the objects in its thread, so no
    // window has to be changed to be recorded. The application must exist before the fixture is
    // constructed.
    ShownWindows() { qApp->installEventFilter(this); }
    ~ShownWindows() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Child widgets get Show events as well; without the isWindow test each control of a form
        // would be listed. A window shown twice is listed twice.
        if (event->type() == QEvent::Show && watched->isWidgetType() && static_cast<QWidget *>(watched)->isWindow())
            names << watched->objectName();
        // False passes the event on to its receiver; true would swallow it and disturb the window
        // being recorded.
        return false;
    }
    QStringList names;
};

// Runs the catalog on the demo copy; once its main window shows, notes what it shows and closes it.
class CatalogStartupTest : public vh::test::DesignerInstallation {
protected:
    // The current user is set back before the base class tears down, so that one test's login does
    // not carry over into the next.
    void TearDown() override
    {
        CurrentUserId = 0;
        CurrentLogin.clear();
        CurrentPassword.clear();
        DesignerInstallation::TearDown();
    }

    // Returns a filler for the login dialog. The login is captured by value because the filler
    // runs later, when run() opens the dialog. The password is the same for every login, so the
    // cases differ by user name only.
    static ScriptedUi::FormFill typing(const QString &login)
    {
        return [=](QObject *form) {
            auto *f = qobject_cast<TUserFrm *>(form);
            f->edUser->setCurrentText(login);
            f->edPass->setText("any");
        };
    }

    // Returns CatalogMain's exit code. CatalogMain blocks until the catalog ends, so the open
    // window can only be examined from a timer callback run by its event loops. When the start is
    // refused, Form1 never becomes visible and the recorded fields keep their defaults.
    int run()
    {
        QTimer watch;
        // An interval of 0 fires whenever the event loop has nothing else waiting, so the main
        // window is noticed soon after it appears.
        watch.setInterval(0);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (StartFrm && splash.isEmpty())
                QObject::connect(StartFrm->ProgressBar1, &QProgressBar::valueChanged, [&](int v) { splash << v; });
            // Form1 is the first module in the creation order, so a set pointer alone would be too
            // early: DM and the dialogs come after it. Visibility marks the end of the start.
            if (Form1 && Form1->isVisible()) {
                caption = Form1->windowTitle();
                splashGone = StartFrm == nullptr;
                connected = DM && DM->IB.isConnected();
                dialogsMade = Form2 != nullptr && XPTaskDialog != nullptr;
                if (whileShown)
                    whileShown();
                // Closing comes last, since it ends the catalog and lets CatalogMain return;
                // whileShown must find the window open.
                Form1->close();
            }
        });
        watch.start();
        return CatalogMain({});
    }

    ShownWindows shown;
    QList<int> splash;
    // These are copied out while the window shows, because the objects they are read from no
    // longer exist when run() returns.
    QString caption;
    bool splashGone = false;
    bool connected = false;
    bool dialogsMade = false;
    // What the test does in the main window before it is closed.
    std::function<void()> whileShown;
};

} // namespace

TEST_F(CatalogStartupTest, TheDemoUserLogsInAndTheMainWindowShows)
{
    ScriptedUi ui;
    // Queued before run(), because the login dialog opens inside it: the filler types into the
    // form, then the dialog ends with mrOk.
    ui.answerModal(vh::ui::mrOk, typing("MANAGER"));
    EXPECT_EQ(run(), 0);
    EXPECT_TRUE(ui.messages().isEmpty());
    // The caption ends with the fixture's own database in brackets, which ties the run to the demo
    // copy.
    EXPECT_EQ(caption, "Varnholt.Справочник (Версия " + GetFileVersionText() + ") [" + database + "]");
    EXPECT_TRUE(connected);
    EXPECT_TRUE(dialogsMade);
    // Both pointers were set while the window showed (dialogsMade), so null here means the end of
    // the run destroyed the forms and cleared the globals.
    EXPECT_EQ(Form2, nullptr);
    EXPECT_EQ(XPTaskDialog, nullptr);
    EXPECT_TRUE(splashGone);
    // The list is exact and ordered: the splash, then the main window. The login dialog is absent
    // from it, as ScriptedUi answers it without a window being shown.
    EXPECT_EQ(shown.names, (QStringList{"StartFrm", "Form1"}));
    EXPECT_EQ(Form1, nullptr);
    EXPECT_EQ(DM, nullptr);
    EXPECT_EQ(UserDM, nullptr);
}

// "Файл" > "Запросы SQL" opens the script tool over the catalog's own database, its tree filled.
TEST_F(CatalogStartupTest, TheFileMenuOpensTheScriptTool)
{
    ScriptedUi ui;
    ui.answerModal(vh::ui::mrOk, typing("MANAGER"));
    bool enabled = false;
    QString root;
    QStringList tables;
    // The second queued answer serves the script tool, after the login. The tree is read inside
    // the filler, while the form is open; mrCancel then ends the dialog and trigger() returns.
    ui.answerModal(vh::ui::mrCancel, [&](QObject *form) {
        auto *scripts = qobject_cast<TScripts *>(form);
        // A failed ASSERT leaves only this lambda, not the test; the run still goes on to its end
        // and the checks after it are made.
        ASSERT_TRUE(scripts);
        QTreeWidgetItem *top = scripts->tvTables->topLevelItem(0);
        ASSERT_TRUE(top);
        root = top->text(0);
        // The root item is the database, and its first child holds one item for each table.
        for (int i = 0; i < top->child(0)->childCount(); ++i)
            tables << top->child(0)->child(i)->text(0);
    });
    whileShown = [&] {
        // Noted apart from the result, so that a failure tells a disabled menu item from a tool
        // that opened without its tables.
        enabled = Form1->miSQL->isEnabled();
        Form1->miSQL->trigger();
    };
    EXPECT_EQ(run(), 0);
    EXPECT_TRUE(enabled);
    EXPECT_EQ(root, database);
    EXPECT_TRUE(tables.contains(QStringLiteral("PROFILE"))) << tables.join(' ').toStdString();
    EXPECT_TRUE(ui.messages().isEmpty());
}

// The editors of the business reference data are hosted on their pages and shown from the
// navigation.
TEST_F(CatalogStartupTest, TheNavigationShowsTheBusinessEditors)
{
    // Each row ties a navigation item to the page it must open, the frame expected on that page
    // and the frame's class.
    const struct {
        const char *item, *page, *frame, *type;
    } cases[] = {
        {"nvRefItem8", "TabSheet3", "frParams1", "TfrParams"},
        {"niMontage", "tsMontageV2", "frMontageV21", "TfrMontageV2"},
        {"niMontageV1", "TabSheet16", "frMontage1", "TfrMontage"},
        {"niDeliveryArea", "tbRegions", "fr_Region1", "Tfr_Region"},
        {"niCars", "tbCars", "frCars_Drivers1", "TfrCars_Drivers"},
        {"niCurr", "tbCurr", "frCurrency1", "TfrCurrency"},
        {"niDayClose", "tbDayClose", "frDayClose1", "TfrDayClose"},
        {"nvWShops", "tbWShops", "frWShops1", "TfrWShops"},
    };
    ScriptedUi ui;
    ui.answerModal(vh::ui::mrOk, typing("MANAGER"));
    QStringList shownPages;
    whileShown = [&] {
        for (const auto &c : cases) {
            Form1->ClickNavItem(QLatin1String(c.item));
            const QWidget *frame = Form1->FindFrame(QLatin1String(c.frame));
            // Hosted means three things: the frame exists, it is of the named class and its direct
            // parent is the page. inherits() compares class names as text, so the frames' headers
            // are not needed here.
            const bool hosted =
                frame && frame->inherits(c.type) && frame->parentWidget() == Form1->Page(QLatin1String(c.page));
            const bool current = Form1->pgMain->currentWidget() == Form1->Page(QLatin1String(c.page));
            // A good item adds its bare name, a bad one its faults as well, such as "niCars not
            // hosted not shown". The one comparison after the run thus names each item that
            // failed.
            shownPages << QString::fromLatin1(c.item) + (hosted ? "" : " not hosted") + (current ? "" : " not shown");
        }
    };
    EXPECT_EQ(run(), 0);
    QStringList expected;
    for (const auto &c : cases)
        expected << QString::fromLatin1(c.item);
    EXPECT_EQ(shownPages.join(", ").toStdString(), expected.join(", ").toStdString());
    EXPECT_TRUE(ui.messages().isEmpty());
}

// "Импорт в базу" of a price period's files hands the workbook to the price import, whose page
// shows with the workbook's sheets.
TEST_F(CatalogStartupTest, APricePeriodsWorkbookGoesToThePriceImport)
{
    ScriptedUi ui;
    ui.answerModal(vh::ui::mrOk, typing("MANAGER"));
    // Lives until the end of the test, so the workbook is still on disk when the import reads it
    // during run(), and is deleted afterwards.
    QTemporaryDir handing;
    const QString path = handing.filePath("prices.xlsx");
    vh::xlsx::Workbook book;
    book.addSheet("Материалы");
    vh::xlsx::writeWorkbook(book, path);
    bool shown = false;
    QStringList sheets;
    whileShown = [&] {
        auto *periods = dynamic_cast<TfrCostHist *>(Form1->FindFrame(QStringLiteral("frCostHist1")));
        // ImportToBase is a callable the frame is given from outside. Checking that it is set,
        // before calling it, proves the price periods are connected to the import.
        ASSERT_TRUE(periods && periods->ImportToBase);
        periods->ImportToBase(path);
        // Read straight after the call with no events processed in between, so the import itself
        // must have switched the page.
        shown = Form1->pgMain->currentWidget() == Form1->Page(QStringLiteral("tbPricesImpExp"));
        auto *prices = dynamic_cast<TExpExlFr *>(Form1->FindFrame(QStringLiteral("ExpExlFr1")));
        ASSERT_TRUE(prices);
        // Names are compared without surrounding spaces, so padding in the list does not matter;
        // an additional sheet would still fail the comparison.
        for (int i = 0; i < prices->clbSheets->count(); ++i)
            sheets << prices->clbSheets->item(i)->text().trimmed();
    };
    EXPECT_EQ(run(), 0);
    EXPECT_TRUE(shown);
    EXPECT_EQ(sheets, QStringList{QStringLiteral("Материалы")});
    EXPECT_TRUE(ui.messages().isEmpty());
}

// Nothing is created unless the login, the version and right 3 all pass; a refusal of any kind is
// the same one message, a cancel none.
TEST_F(CatalogStartupTest, ARefusedStartCreatesNoModule)
{
    // modal is the result the login dialog ends with. A null message with mrOk means that one
    // error must appear but its text is not compared; with mrCancel no message may appear at all.
    struct Case {
        const char *name;
        QStringList statements;
        bool missingDatabase;
        const char *login;
        int modal;
        const char *message;
    } cases[] = {
        {"cancel", {}, false, "MANAGER", vh::ui::mrCancel, nullptr},
        {"unknown user", {}, false, "NOBODY", vh::ui::mrOk, "Нет прав на выполнение операции."},
        {"disabled user",
         {"update USERS set DISABLED = 1 where ID = 1"},
         false,
         "MANAGER",
         vh::ui::mrOk,
         "Нет прав на выполнение операции."},
        {"no right 3",
         {"delete from RIGHTS_FOR_USR where USR = 1 and RGHT = 3"},
         false,
         "MANAGER",
         vh::ui::mrOk,
         "Нет прав на выполнение операции."},
        {"missing database", {}, true, "MANAGER", vh::ui::mrOk, "Нет прав на выполнение операции."},
        {"refused version",
         {"update PROGRAM_VERSIONS set MAJOR = 9 where PROGRAM = 'catalog'"},
         false,
         "MANAGER",
         vh::ui::mrOk,
         nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        startAgain();
        if (!c.statements.isEmpty())
            prepare(c.statements);
        if (c.missingDatabase)
            setRegistry("DataBase", database + ".missing");
        // The recorder belongs to the fixture and keeps adding to its list, so windows of an
        // earlier case would otherwise count for this one.
        shown.names.clear();
        // Made anew for each case, so the message count below is that case's own.
        ScriptedUi ui;
        ui.answerModal(c.modal, typing(c.login));
        // Only an accepted login leads to a message box that needs an answer; after a cancel none
        // is queued because none is expected.
        if (c.modal == vh::ui::mrOk)
            ui.answer(vh::ui::IdOk);
        EXPECT_EQ(run(), 0);
        // A refused start returns 0 like a normal one, so the exit code cannot tell them apart.
        // The empty list does: neither the splash nor the main window was shown.
        EXPECT_TRUE(shown.names.isEmpty());
        if (c.modal != vh::ui::mrOk) {
            EXPECT_TRUE(ui.messages().isEmpty());
            continue;
        }
        // ASSERT rather than EXPECT, because the checks below index the first message.
        ASSERT_EQ(ui.messages().size(), 1);
        if (c.message) {
            EXPECT_EQ(ui.messages()[0].text, c.message);
            EXPECT_EQ(ui.messages()[0].caption, "Varnholt.Справочник");
        }
        EXPECT_EQ(ui.messages()[0].icon(), vh::ui::Icon::Error);
    }
}

// A step's failure is shown and the next step runs; an essential step's failure ends the creation
// after that one message.
TEST(CatalogModules, AFailedStepIsShownAndAFailedEssentialOneEndsTheCreation)
{
    QStringList ran;
    auto step = [&](const char *name, bool fails) {
        // name and fails are copied because the returned function outlives this call; ran is taken
        // by reference and lives as long as the test. The name is noted before the throw, so
        // failed steps are listed too.
        return [&ran, name, fails](TCatalogModules &) {
            ran << name;
            if (fails)
                throw std::runtime_error(name);
        };
    };
    // The last field marks an essential step and is left out for B and D. B throws, its message
    // shows and the creation goes on; C throws as an essential step, so D never runs. That leaves
    // A, B, C in ran and two messages, each needing one of the two answers queued below.
    const std::vector<TCreationStep> steps = {
        {1, "A", step("A", false), true},
        {2, "B", step("B", true)},
        {3, "C", step("C", true), true},
        {4, "D", step("D", false)},
    };
    ScriptedUi ui;
    ui.answer(vh::ui::IdOk).answer(vh::ui::IdOk);
    TCatalogModules modules;
    EXPECT_FALSE(CreateModules(modules, steps));
    EXPECT_EQ(ran, (QStringList{"A", "B", "C"}));
    ASSERT_EQ(ui.messages().size(), 2);
    EXPECT_EQ(ui.messages()[0].text, "B");
    EXPECT_EQ(ui.messages()[1].text, "C");

    // The second half pins the program's real steps as number and instance. The list's order
    // counts, not the numbers: 36 VodootlDM comes before 35 VodootlFrm, and the numbering has
    // gaps, such as 4 and 9. A step added, removed or moved must be changed here too.
    QStringList order;
    for (const TCreationStep &step : CreationSteps())
        order << QString::number(step.Number) + " " + step.Instance;
    EXPECT_EQ(order, (QStringList{"1 Form1",         "2 DM",
                                  "3 OpDM",          "5 AddIrnFrm",
                                  "6 FurSideFrm",    "7 FurEdgesFrm",
                                  "8 AddFurFrm",     "10 HanDM",
                                  "11 HandleFrm",    "12 NaklFrm",
                                  "13 FurZoneFrm",   "14 Form2",
                                  "15 WoodDM",       "16 FurGrpFrm",
                                  "17 FurCompGrps",  "18 FurHComplFrm",
                                  "22 fmProfAdd",    "23 fmProfAddLink",
                                  "24 FurGrpFilter", "26 MntgDM", "31 frmProfParams",
                                  "32 FileCont",     "33 XPTaskDialog",
                                  "34 HandlePict",   "36 VodootlDM",
                                  "35 VodootlFrm"}));
}

// "Что нового" shows the installation's release notes of the catalog.
TEST(CatalogDialogs, WhatsNewShowsTheStagedReleaseNotes)
{
    const TCatalogDialogs dialogs = CatalogDialogs();
    ASSERT_TRUE(dialogs.WhatsNew);
    ScriptedUi ui;
    QString shown;
    // The text is found by widget class, so the dialog's own type is not needed. It must be read
    // here, while the dialog is open.
    ui.answerModal(vh::ui::mrOk, [&](QObject *form) { shown = form->findChild<QTextBrowser *>()->toPlainText(); });
    // ORV_STAGE_DIR must name the staged installation; when it is unset the path starts at
    // "/WhatsNew" and the notes are not found there.
    dialogs.WhatsNew(qEnvironmentVariable("ORV_STAGE_DIR") + "/WhatsNew/catalog/WhatsNew.txt");
    EXPECT_TRUE(shown.startsWith("Справочник 1.0")) << shown.toStdString();
}

// The pages a new user found empty show the demo's rows: each grid named here is visible on its
// page (on the tab named, when the page has tabs) with the rows the demo database holds.
TEST_F(CatalogStartupTest, ThePagesShowTheDemosRows)
{
    // A null tab leaves the page on the tab it opens with. rows is the exact count in the demo
    // database, so a change to the demo data has to be repeated here.
    const struct {
        const char *item, *tab, *grid;
        int rows;
    } cases[] = {
        {"nvRefItem6", nullptr, "DBGridEh7", 1},     // "Стеклопакеты" > "Настройка": the suppliers
        {"nvRefItem6", nullptr, "DBGridEh10", 2},    // their fillers
        {"nvWShops", nullptr, "tvWShops", 2},        // "Цеха"
        {"niMontage", "Группировка", "tvElems", 6},  // "Монтаж": the installation elements
        {"niMontage", "Группировка", "tvGroups", 2}, // the operation groups of the first one
    };
    ScriptedUi ui;
    ui.answerModal(vh::ui::mrOk, typing("MANAGER"));
    // This local list hides the fixture's window recorder of the same name.
    QStringList shown, expected;
    whileShown = [&] {
        for (const auto &c : cases) {
            Form1->ClickNavItem(QLatin1String(c.item));
            QWidget *page = Form1->pgMain->currentWidget();
            // findChildren searches the whole subtree, so the caption is looked for on nested tab
            // widgets as well.
            if (c.tab)
                for (QTabWidget *tabs : page->findChildren<QTabWidget *>())
                    for (int i = 0; i < tabs->count(); ++i)
                        if (tabs->tabText(i) == QString::fromUtf8(c.tab))
                            tabs->setCurrentIndex(i);
            // Lets the tab change and queued updates take effect before visibility and rows are
            // read.
            QCoreApplication::processEvents();
            // Stays -1 when no visible grid of that name has a model, so the failure text tells a
            // missing grid from an empty one, which gives 0.
            int rows = -1;
            for (QAbstractItemView *view : page->findChildren<QAbstractItemView *>(QLatin1String(c.grid)))
                if (view->isVisibleTo(Form1) && view->model())
                    rows = view->model()->rowCount();
            shown << QStringLiteral("%1 %2 %3").arg(QLatin1String(c.item), QLatin1String(c.grid)).arg(rows);
            expected << QStringLiteral("%1 %2 %3").arg(QLatin1String(c.item), QLatin1String(c.grid)).arg(c.rows);
        }
    };
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(shown, expected);
    EXPECT_TRUE(ui.messages().isEmpty());
}

// SIGTERM to the running catalog (the test's own process, as a system's shutdown sends it): the
// window closes without a question and the catalog's connection ends with the run; the database
// client no longer takes the signal for itself and cuts the connection under the open window.
TEST_F(CatalogStartupTest, SigtermClosesTheCatalogAndItsConnection)
{
    ScriptedUi ui;
    ui.answerModal(vh::ui::mrOk, typing("MANAGER"));
    bool closedBySignal = false;
    whileShown = [&] {
        ::kill(::getpid(), SIGTERM);
        // The window closes through the event loop, which this callback is holding up, so events
        // are processed here. The limit of 10 seconds turns a window that stays open into a failed
        // check instead of a hang.
        QElapsedTimer waited;
        waited.start();
        while (Form1->isVisible() && waited.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        // All three must hold at this moment: the window is closed, the termination request was
        // registered, and the database is still connected, so the connection was not cut under the
        // window. DM can still be read because CatalogMain has not returned yet.
        closedBySignal = !Form1->isVisible() && vh::ui::terminationRequested() && DM->IB.isConnected();
    };
    EXPECT_EQ(run(), 0);
    EXPECT_TRUE(closedBySignal);
    EXPECT_TRUE(ui.messages().isEmpty()) << ui.messages().value(0).text.toStdString();
    // MON$ATTACHMENTS is Firebird's list of live connections; no row for MANAGER means the run
    // ended its own.
    EXPECT_EQ(committed("select count(*) from MON$ATTACHMENTS where MON$USER = 'MANAGER'"), QStringList{"0"});
}

// Each page of the catalog, on each of its tabs, shows its captions and column headers whole.
TEST_F(CatalogStartupTest, EveryPageShowsItsCaptionsAndColumnHeadersWhole)
{
    ScriptedUi ui;
    ui.answerModal(vh::ui::mrOk, typing("MANAGER"));
    QStringList faults;
    int pages = 0;
    whileShown = [&] {
        // Adds the faults visible now under the page's caption. A fault met again on another tab
        // of the same page is listed once; on a page with another caption it is a new line, since
        // the caption is part of the text.
        auto note = [&](const char *page) {
            // Pending layout work runs first, so the controls are measured at the sizes the user
            // would see.
            QCoreApplication::processEvents();
            for (const QString &fault : vh::test::CrampedControls(Form1))
                if (const QString line = QStringLiteral("\"%1\": ").arg(QString::fromUtf8(page)) + fault;
                    !faults.contains(line))
                    faults << line;
        };
        for (const TCatalogPageDef &def : CatalogPages()) {
            Form1->ShowPage(QLatin1String(def.Name));
            ++pages;
            note(def.Caption);
            for (QTabWidget *tabs : Form1->pgMain->currentWidget()->findChildren<QTabWidget *>())
                for (int i = 0; i < tabs->count(); ++i)
                    if (tabs->isVisibleTo(Form1)) {
                        // Only the current tab's contents are visible, so each tab is selected
                        // before its faults are noted.
                        tabs->setCurrentIndex(i);
                        note(def.Caption);
                    }
        }
    };
    EXPECT_EQ(run(), 0);
    // Without this count, an empty fault list could also mean that no page was examined.
    EXPECT_EQ(pages, CatalogPageCount);
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults:\n" << faults.join(u'\n').toStdString();
}
