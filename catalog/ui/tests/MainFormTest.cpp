/*
 * Runs the catalog's main window against its data module on a demo database and checks what the
 * user would see. Most tests call start, which connects a user, builds the window and then the
 * module, and binds the two; they then click navigation items or trigger commands and read
 * widgets, datasets and frame counters. Rows and tables have to be changed with prepare before
 * start, because the module opens its datasets while it is created. Tests that start more than one
 * program reset form, dm and users in between. The last two tests need no database: one paints a
 * panel, the other builds a window with no module bound and exercises the kit tree.
 */
#include "catalog/ui/CatalogPages.h"
#include "catalog/ui/Panel.h"
#include "catalog/ui/StartFrm.h"
#include "catalog/ui/tests/MainFormFixture.h"
#include "common/forms/ComponentStrings.h"
#include "designer/util/FileVersion.h"
#include "platform/db/Statement.h"
#include "platform/ui/Command.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {
// Keeps the order of the box, so comparing with a list checks the sorting as well as the content.
QStringList Items(const QComboBox *box)
{
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}
} // namespace

TEST_F(MainFormTest, ThePagesAndTheSplashOfTheStart)
{
    TForm1 &f = start();
    ASSERT_EQ(f.pgMain->count(), 36);
    // Index has to be the page's real position in pgMain: a page inserted in the middle without
    // renumbering the definitions after it fails here by name.
    for (const TCatalogPageDef &def : CatalogPages())
        EXPECT_EQ(f.pgMain->widget(def.Index)->objectName(), def.Name);
    EXPECT_EQ(f.ActivePageName(), "tbStart");
    // The splash lives from start until the window is first shown, so its texts have to be read
    // before f.show() below. The ASSERT guards the dereferences that follow.
    ASSERT_NE(StartFrm, nullptr);
    EXPECT_EQ(StartFrm->lbVer->text(), "Версия " + GetFileVersionText());
    EXPECT_EQ(StartFrm->ProgressBar1->maximum(), 13);
    EXPECT_EQ(StartFrm->ProgressBar1->value(), 12); // one step per dataset the module opens
    EXPECT_TRUE(f.NavItem("ngConstr")->isExpanded());
    EXPECT_TRUE(f.NavItem("ngParams")->isExpanded());
    EXPECT_FALSE(f.NavItem("ngGlasses")->isExpanded());
    // The component texts in Russian, the group-by box's in the window's shorter words.
    EXPECT_EQ(ComponentString("cxSDatePopupToday"), "Сегодня");
    EXPECT_EQ(ComponentString("scxGridGroupByBoxCaption"), "Для группировки переместите сюда");

    f.show();
    EXPECT_EQ(StartFrm, nullptr);
    EXPECT_EQ(f.windowTitle(), "Varnholt.Справочник (Версия " + GetFileVersionText() + ") [" + database + "]");
    // The module's timer writes the status.
    dm->TrTimer.setInterval(1);
    // The spy's wait runs the event loop, without which the timer could not fire. With the
    // interval cut to 1 ms, the limit of 1000 ms is ample.
    QSignalSpy tick(&dm->TrTimer, &QTimer::timeout);
    ASSERT_TRUE(tick.wait(1000));
    EXPECT_EQ(f.StatusPanel0->text(), "Сохранено");
}

// A navigation item is enabled while its page has a frame (or the window's own content); showing
// the page refreshes the frame and hides the profile-system panel.
TEST_F(MainFormTest, FramesEnableTheirItemsAndAreRefreshedWhenShown)
{
    // Three instances get a TestFrame. The items of other pages, such as niDealers, stay disabled
    // because no factory made a frame for them.
    TForm1 &f = start("MANAGER", {"frParams1", "frKProd1", "frWShops1"});
    f.show();
    EXPECT_FALSE(f.NavItem("nvRefItem8")->isDisabled());
    EXPECT_FALSE(f.NavItem("niKProd")->isDisabled());
    EXPECT_TRUE(f.NavItem("nvRefItem11")->isDisabled());
    EXPECT_TRUE(f.NavItem("niDealers")->isDisabled());
    EXPECT_EQ(f.FindFrame("frParams1")->parentWidget(), f.Page("TabSheet3"));

    f.ClickNavItem("nvRefItem8");
    EXPECT_EQ(f.ActivePageName(), "TabSheet3");
    EXPECT_EQ(frames["frParams1"]->Refreshed, 1);
    EXPECT_FALSE(f.pnProfSys->isVisible());
    // Leaving for another page and coming back counts as a new showing: frParams1 goes from 1
    // refresh to 2, while frKProd1 has been shown once.
    f.ClickNavItem("niKProd");
    f.ClickNavItem("nvRefItem8");
    EXPECT_EQ(frames["frParams1"]->Refreshed, 2);
    EXPECT_EQ(frames["frKProd1"]->Refreshed, 1);

    // The window's own content arrives with its page.
    EXPECT_FALSE(f.NavItem("niColors")->isDisabled());
    f.PageFilled("TabSheet13");
    EXPECT_FALSE(f.NavItem("nvRefItem11")->isDisabled());

    // The workshops item refreshes their frame, also on its own page.
    f.ClickNavItem("nvWShops");
    // The second click finds the page already current, so no page change can cause the refresh;
    // the item itself has to do it, which brings the count to 2.
    f.ClickNavItem("nvWShops");
    EXPECT_EQ(f.ActivePageName(), "tbWShops");
    EXPECT_EQ(frames["frWShops1"]->Refreshed, 2);
}

TEST_F(MainFormTest, RightsDecideWhatTheUsersPricingAndPricePeriodPagesAllow)
{
    // MANAGER holds rights 1, 3, 6 and 55, CLERK just 3. One flag per login is enough because the
    // three pages are expected to open up or close down together for these two users.
    struct Case {
        const char *login;
        bool rights;
    } cases[] = {{"MANAGER", true}, {"CLERK", false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.login);
        TForm1 &f = start(c.login, {"frUsers1", "frCostHist1"});
        f.show();
        f.ShowPage("TabSheet12");
        EXPECT_EQ(frames["frUsers1"]->findChild<QWidget *>("pnUMain")->isVisible(), c.rights);
        // Without the rights the users frame is not even refreshed, so the count stays 0 behind
        // the hidden panel.
        EXPECT_EQ(frames["frUsers1"]->Refreshed, c.rights ? 1 : 0);
        f.ShowPage("TabSheet9");
        EXPECT_EQ(f.PageControl2->isVisible(), c.rights);
        f.ShowPage("tbCostHist");
        const auto *grid = frames["frCostHist1"]->findChild<QAbstractItemView *>("tvCostHist");
        // Both sides are booleans: the grid must refuse editing exactly when the login lacks the
        // rights. The price periods can still be read, which is why the refresh below is expected
        // for both logins.
        EXPECT_EQ(grid->editTriggers() == QAbstractItemView::NoEditTriggers, !c.rights);
        EXPECT_EQ(frames["frCostHist1"]->Refreshed, 1);
        // The test frames are children of the window's pages and die with it. The pointers in
        // frames are stale from here until the next start stores new ones under the same names.
        form.reset();
        dm.reset();
        users.reset();
    }
}

TEST_F(MainFormTest, ShowingTheGlassPageAgainListsEachSizeAndTypeOnce)
{
    TForm1 &f = start();
    f.ShowPage("TabSheet4");
    // Leaving the page and returning fills the boxes a second time. Items appended without
    // clearing the old ones would show up as doubles in the checks below.
    f.ShowPage("tbStart");
    f.ShowPage("TabSheet4");
    // The sizes are in numeric order; sorted as text, "24" would come before "4".
    EXPECT_EQ(Items(f.ComboBox2), (QStringList{"4", "6", "24"}));
    EXPECT_EQ(Items(f.ComboBox1).size(), dm->GlassTypes.recordCount());
    // removeDuplicates returns how many entries it took out of this temporary list, so 0 means
    // that each type is listed once.
    EXPECT_EQ(Items(f.ComboBox1).removeDuplicates(), 0);
    EXPECT_EQ(f.ComboBox1->itemData(0).toInt(), 1);
    // The supplier's cascade filled the frame sizes and fillers.
    EXPECT_EQ(Items(f.ComboBox4), (QStringList{"10", "12", "14", "16"}));
    EXPECT_GT(f.ComboBox3->count(), 0);
}

TEST_F(MainFormTest, TheSillsEditorNeedsTheSettingAndAllThreeTables)
{
    // The first case fails on the setting alone, the next two on the tables alone; the last one
    // meets both conditions.
    struct Case {
        bool setting;
        int tables;
        bool enabled;
    } cases[] = {{false, 3, false}, {true, 0, false}, {true, 2, false}, {true, 3, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tables);
        // Each case needs the full schema again, since an earlier one may have dropped tables: the
        // case with 0 tables removes all three, and the next has to start with two.
        startAgain();
        QStringList statements{QString("update PARAMS set BOOL = %1 where PAR_NAME = 'VDTV_SET'").arg(c.setting)};
        // The schema has all three tables: the case keeps the first c.tables of them.
        const char *names[] = {"VODOTL_COMP", "VODOTL_GRP", "VODOTL_PIC"};
        // With c.tables at 2 the loop runs for t = 2 and drops VODOTL_PIC; with 3 it drops
        // nothing.
        for (int t = c.tables; t < 3; ++t)
            statements << QString("drop table %1").arg(names[t]);
        // The change has to be in the database before start, as SillsEditorEnabled is read from
        // the window without any further step.
        prepare(statements);
        TForm1 &f = start();
        f.show();
        EXPECT_EQ(f.SillsEditorEnabled, c.enabled);
        form.reset();
        dm.reset();
        users.reset();
    }
}

TEST_F(MainFormTest, SaveAndCloseCommitOnlyAnOpenWriteTransaction)
{
    TForm1 &f = start("MANAGER", {"frParams1"});
    f.show();
    // The spy counts over the whole test, so the expected values add up: 0 after a save with
    // nothing open, 1 after the saved edit, 2 after closing with an unsaved one.
    QSignalSpy commits(&dm->TrW, &vh::db::Transaction::committed);
    f.miSave->trigger();
    EXPECT_EQ(commits.count(), 0);
    EXPECT_FALSE(dm->TrW.isActive());

    ASSERT_TRUE(dm->WinTypes.locate("ID", vh::db::Value(1)));
    dm->WinTypes.edit();
    dm->WinTypes.fieldByName("DESCR").setAsString("Окно ПВХ");
    dm->WinTypes.post();
    f.miSave->trigger();
    EXPECT_EQ(commits.count(), 1);

    dm->WinTypes.edit();
    dm->WinTypes.fieldByName("DESCR").setAsString("Окно");
    dm->WinTypes.post();
    // No save comes before this: closing has to commit the posted edit itself.
    EXPECT_TRUE(f.close());
    EXPECT_EQ(commits.count(), 2);
    EXPECT_FALSE(dm->TrW.isActive());
    EXPECT_EQ(frames["frParams1"]->ClosingTold, 1);
}

// The commands: one without its dialog stays disabled; an assigned dialog enables it.
TEST_F(MainFormTest, MenuCommandsFollowTheirDialogs)
{
    {
        // Started with no dialogs assigned, so miSQL and N23, which need one, are disabled, while
        // saving and closing work without any.
        TForm1 &f = start();
        EXPECT_TRUE(f.miSave->isEnabled());
        EXPECT_TRUE(f.miClose->isEnabled());
        EXPECT_FALSE(f.miSQL->isEnabled());
        EXPECT_FALSE(f.N23->isEnabled());
        // Reads as "enabled implies handled": a command the user can click must have something
        // behind it. The text is printed to name the culprit.
        for (auto *command : f.findChildren<vh::ui::Command *>())
            EXPECT_TRUE(!command->isEnabled() || command->handled()) << command->text().toStdString();
        // The welding menu: its first item kept, one item per allowance group, each handled by the
        // profiles page.
        const QList<QAction *> weld = f.miDWSet->actions();
        ASSERT_EQ(weld.size(), 2);
        EXPECT_EQ(weld[0]->text(), "Очистить");
        EXPECT_EQ(weld[1]->text(), "Сварка Классик 70");
        EXPECT_EQ(weld[1]->data().toInt(), 1);
        EXPECT_TRUE(weld[1]->isEnabled());
        // Ends the first program before the second start. The block around it keeps the reference
        // f from being used after this point.
        form.reset();
        dm.reset();
        users.reset();
    }
    int scripts = 0;
    QStringList whatsNew;
    TCatalogDialogs dialogs;
    dialogs.Scripts = [&] {
        ++scripts;
        // Thrown on purpose from inside the dialog. The command has to stop the exception, since
        // one that came out of trigger() would end the test before the checks below.
        throw std::runtime_error("escaped");
    };
    dialogs.WhatsNew = [&](const QString &file) { whatsNew << file; };
    TForm1 &f = start("MANAGER", {}, dialogs);
    ASSERT_TRUE(f.miSQL->isEnabled());
    f.miSQL->trigger();
    EXPECT_EQ(scripts, 1);
    ASSERT_TRUE(f.N23->isEnabled());
    f.N23->trigger();
    EXPECT_EQ(whatsNew, QStringList{installFolder + "/WhatsNew/catalog/WhatsNew.txt"});
}

TEST_F(MainFormTest, TheProfileSystemGridDrivesTheCascade)
{
    // Inserted before start so that the module's first opening of the systems already finds it.
    prepare({"insert into PROF_SYSTM (ID, COMPANY, DESCR, MATERIAL) values (50, 'Варнхольт', 'Премиум 82', 'P')"});
    TForm1 &f = start();
    f.ShowPage("tbProf");
    // Moves the focus as a user would, to the last row, where the new system stands. The dataset
    // has to follow the grid, and the profiles have to be reopened with PROF_SYS = 50.
    f.tvProfSys->setCurrentIndex(f.tvProfSys->model()->index(f.tvProfSys->model()->rowCount() - 1, 0));
    EXPECT_EQ(dm->ProfSys.fieldByName("ID").asInteger(), 50);
    ASSERT_TRUE(dm->Profs.active());
    EXPECT_EQ(dm->Profs.param("PROF_SYS").asInt(), 50);
    EXPECT_EQ(f.tvProfSys->model()->headerData(0, Qt::Horizontal).toString(), "Производитель");
}

TEST(CatalogPanel, PaintsItselfThenRunsOnPaint)
{
    TPanel panel;
    panel.resize(40, 20);
    QList<TPanel *> painted;
    panel.OnPaint = [&](TPanel *sender) { painted << sender; };
    // Renders the panel into a pixmap without showing it, which delivers one paint event; the list
    // therefore holds the panel exactly once.
    panel.grab();
    EXPECT_EQ(painted, QList<TPanel *>{&panel});
}

TEST(CatalogMainLink, TheKitTreeItsSelectionAndItsPathInAnotherTree)
{
    // No data module is bound, so what follows must work on the window's own widgets alone.
    TForm1 form({}, {});
    TCatalogTreeNode root("Система", 1);
    root.Children = {TCatalogTreeNode("Комплект А", 10), TCatalogTreeNode("Комплект Б", 20)};
    root.Children[1].Children = {TCatalogTreeNode("Створка", 21, 4), TCatalogTreeNode("Дверь", 22, 4)};
    form.SetFurTree(root);
    // Filling the tree selects no kit, and 0 stands for that.
    EXPECT_EQ(form.SelectedKitId(), 0);
    const TCatalogTreeNode copy = form.KitTreeCopy();
    ASSERT_EQ(copy.Children.size(), 2u);
    EXPECT_EQ(copy.Children[1].Children[1].Text, "Дверь");
    EXPECT_EQ(copy.Children[1].Children[1].ImageIndex, 4);

    // The single top-level item is the root, its child 1 is "Комплект Б" and that one's child 1 is
    // "Дверь" with ID 22.
    QTreeWidgetItem *door = form.FurTree->topLevelItem(0)->child(1)->child(1);
    form.FurTree->setCurrentItem(door);
    EXPECT_EQ(form.SelectedKitId(), 22);

    // The target is followed from its first top-level node by the same positions.
    QTreeWidget target;
    for (const char *top : {"X", "Y"}) {
        auto *item = new QTreeWidgetItem(&target, {top});
        for (const char *kit : {"1", "2"}) {
            auto *child = new QTreeWidgetItem(item, {QString(top) + kit});
            new QTreeWidgetItem(child, {QString(top) + kit + "a"});
            new QTreeWidgetItem(child, {QString(top) + kit + "b"});
        }
    }
    // The door's path below the root is 1, 1. From X this leads to X2 and then to X2b; texts play
    // no part, as the two trees share none.
    form.SelectSameTreePath(*form.FurTree, target);
    ASSERT_NE(target.currentItem(), nullptr);
    EXPECT_EQ(target.currentItem()->text(0), "X2b");
    // A path the target does not have leaves its selection.
    target.setCurrentItem(target.topLevelItem(1)->child(0));
    // Deleting the item also takes it out of its parent, so X2 is left with X2a and the path
    // breaks off at its last step.
    delete target.topLevelItem(0)->child(1)->child(1);
    form.SelectSameTreePath(*form.FurTree, target);
    EXPECT_EQ(target.currentItem()->text(0), "Y1");

    form.ShowTab("TabSheet5");
    EXPECT_EQ(form.ActivePageName(), "TabSheet5");
}
