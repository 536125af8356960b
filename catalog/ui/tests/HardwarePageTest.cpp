/*
 * Drives the two hardware pages of one form through Qt events, menu actions and button clicks over
 * a small seeded database, then compares stored rows, recorded messages and widget states with the
 * expected ones. A test opens a page with openHardware, which also focuses a system, and then
 * picks a kit node on the first page or a group on the second as the target of its commands.
 * Editors and windows are replaced by callbacks in TCatalogDialogs, while answers to message
 * boxes, inputs and modal dialogs are queued in ui before the action that asks for them.
 */
#include "catalog/ui/pages/HardwarePage.h"
#include "catalog/ui/pages/FurKitTree.h"
#include "catalog/ui/pages/FurSystemsPanel.h"
#include "catalog/ui/pages/HardwareCells.h"
#include "catalog/ui/pages/ZonePicture.h"
#include "catalog/ui/tests/PagesFixture.h"
#include "platform/ui/Command.h"

#include <QColorDialog>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QFileDialog>
#include <QImage>
#include <QMimeData>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <gtest/gtest.h>

namespace {

// The hardware system 90 with a kit tree (root 900; 901 level 1, 902 level 2, 903 level 3 holding
// the kits 904 and 905 at level 4; 906 level 5 under 904 holding the additional kit 907), its
// components (left and right ones, a gearbox with two strike-plate groups, plates) and two groups.
class HardwarePageTest : public PagesTest {
protected:
    void SetUp() override
    {
        PagesTest::SetUp();
        // LNK holds the parent's ID, and EXT_ID ties the root 900 to system 90. System 91 has no
        // tree, components or groups, and several tests depend on that emptiness. The numbers 90
        // and 91 need care: 91 is both a system and a group, and the group 91 belongs to system
        // 90. The gearbox 9004 reaches its plates in two steps, OP_FOR_GETR to the groups 81 and
        // 82, then OP_FOR_GROUP to the pairs 9005/9006 and 9007/9008.
        prepare({
            "insert into FUR_SYST (ID, DESCR, HIDN, MATERIAL) values (90, 'Система 90', 'N', 'P')",
            "insert into FUR_SYST (ID, DESCR, HIDN, MATERIAL) values (91, 'Система 91', 'N', 'P')",
            "insert into FUR_TREE (ID, DESCR, LVL, IMG, LNK, EXT_ID) values (900, 'Система 90', 1, 0, 0, 90)",
            "insert into FUR_TREE (ID, DESCR, LVL, IMG, LNK) values (901, 'Окна', 1, 1, 900)",
            "insert into FUR_TREE (ID, DESCR, LVL, IMG, LNK) values (902, 'Поворотные', 2, 2, 901)",
            "insert into FUR_TREE (ID, DESCR, LVL, IMG, LNK) values (903, 'Створки', 3, 3, 902)",
            "insert into FUR_TREE (ID, DESCR, LVL, IMG, LNK) values (904, 'Комплект А', 4, 4, 903)",
            "insert into FUR_TREE (ID, DESCR, LVL, IMG, LNK) values (905, 'Комплект Б', 4, 4, 903)",
            "insert into FUR_TREE (ID, DESCR, LVL, IMG, LNK) values (906, 'Доп. элементы', 5, 5, 904)",
            "insert into FUR_TREE (ID, DESCR, LVL, IMG, LNK) values (907, 'Доп. комплект', 6, 6, 906)",
            "insert into FUR_COMPONENTS (ID, SYST_ID, DESCR, PURP, LR, L1, L2, H1, H2) values "
            "(9001, 90, 'Ручка левая', 'HNDL', 'L', 0, 0, 0, 0)",
            "insert into FUR_COMPONENTS (ID, SYST_ID, DESCR, PURP, LR, L1, L2, H1, H2) values "
            "(9002, 90, 'Петля правая', 'PETL', 'R', 100, 800, 0, 0)",
            "insert into FUR_COMPONENTS (ID, SYST_ID, DESCR, PURP, LR, L1, L2, H1, H2) values "
            "(9003, 90, 'Петля левая', 'PETL', 'L', 100, 800, 0, 0)",
            "insert into FUR_COMPONENTS (ID, SYST_ID, DESCR, PURP, L1, L2, W1, W2, W3, DORM) values "
            "(9004, 90, 'Запор', 'GETR', 0, 0, 15, 20, 25, 15)",
            "insert into FUR_COMPONENTS (ID, SYST_ID, DESCR, PURP, L1, L2) values (9009, 90, 'Замок', 'LOCK', 300, "
            "900)",
            "insert into FUR_COMPONENTS (ID, SYST_ID, DESCR, PURP, LR) values (9005, 90, 'Планка Л1', 'OTPL', 'L')",
            "insert into FUR_COMPONENTS (ID, SYST_ID, DESCR, PURP, LR) values (9006, 90, 'Планка П1', 'OTPL', 'R')",
            "insert into FUR_COMPONENTS (ID, SYST_ID, DESCR, PURP, LR) values (9007, 90, 'Планка Л2', 'OTPL', 'L')",
            "insert into FUR_COMPONENTS (ID, SYST_ID, DESCR, PURP, LR) values (9008, 90, 'Планка П2', 'OTPL', 'R')",
            "insert into OP_FOR_GROUP (ID, GROUP_ID, OP_L_ID, OP_R_ID) values (71, 81, 9005, 9006)",
            "insert into OP_FOR_GROUP (ID, GROUP_ID, OP_L_ID, OP_R_ID) values (72, 82, 9007, 9008)",
            "insert into OP_FOR_GETR (ID, GETR_ID, OP_GROUP_ID) values (61, 9004, 81)",
            "insert into OP_FOR_GETR (ID, GETR_ID, OP_GROUP_ID) values (62, 9004, 82)",
            "insert into FUR_GROUPS (ID, SYST, CODE, DESCR) values (91, 90, 'WIN ROT', 'Группа окна')",
            "insert into FUR_GROUPS (ID, SYST, CODE, DESCR) values (92, 90, null, 'Группа без условия')",
        });
    }

    // Opens a hardware page on the system of that ID.
    THardwarePage &openHardware(int version, int32_t system = 90, TCatalogDialogs dialogs = {})
    {
        // Any version other than 1 means the second page. Both pages are members of the form that
        // openPage returns, so the reference handed back stays usable as long as that form does.
        TForm1 &f = openPage(version == 1 ? "niFurnitura" : "niFurnituraV2", std::move(dialogs));
        THardwarePage &page = version == 1 ? *f.HardwarePage : *f.HardwarePageV2;
        chooseSystem(page, system);
        return page;
    }

    // The systems grid sits in the kit tree panel on the first page and in the systems panel on
    // the second. A missing ID is recorded as a failure, but the helper still goes on to focus a
    // row.
    void chooseSystem(THardwarePage &page, int32_t system)
    {
        QTableView *grid = page.Version == 1 ? page.KitTree->tvFurSysV1 : page.Systems->tvFurSys;
        // The dataset moves first because the grid row to focus is taken from its current row.
        EXPECT_TRUE(dm->FurSys.locate("ID", vh::db::Value(system)));
        focusRow(grid, grid->model()->index(dm->FurSys.currentRow(), 0));
    }

    // Searches the whole main tree for the ID kept in column 0. Commands that change kits build
    // the tree again, so a pointer from here should be looked up anew after them; null means that
    // the ID is not in the tree.
    QTreeWidgetItem *node(int32_t id)
    {
        for (QTreeWidgetItemIterator it(form->FurTree); *it; ++it)
            if ((*it)->data(0, TreeDataRole).toInt() == id)
                return *it;
        return nullptr;
    }

    // A failed assertion leaves only this helper, not the calling test, which would then carry on
    // with the node selected before.
    void selectNode(int32_t id)
    {
        QTreeWidgetItem *n = node(id);
        ASSERT_NE(n, nullptr) << id;
        form->FurTree->setCurrentItem(n);
    }

    // Drags the components onto the zone's picture through Qt's drag events.
    static void drop(THardwarePage &page, int zone, const QList<int32_t> &ids)
    {
        TZonePicture *picture = page.Picture(zone);
        ASSERT_NE(picture, nullptr);
        // Both events borrow the same mime data without taking ownership, so it has to live until
        // the drop has been delivered.
        std::unique_ptr<QMimeData> mime(FurComponentsMime(ids));
        const QPointF at = QRectF(picture->rect()).center();
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, mime.get(), Qt::LeftButton, {});
        // The enter event comes first, as in a real drag: a picture that does not accept it would
        // get no drop from Qt. sendEvent delivers at once, so events on the stack are enough and
        // the result can be checked on the next line.
        QCoreApplication::sendEvent(picture, &enter);
        ASSERT_TRUE(enter.isAccepted());
        QDropEvent dropped(at, Qt::CopyAction, mime.get(), Qt::LeftButton, {});
        QCoreApplication::sendEvent(picture, &dropped);
    }

    // Sends the double click alone, without the presses and releases around it, straight to the
    // picture. The page therefore need not be the one in front.
    static void doubleClick(TZonePicture *picture)
    {
        const QPointF at = QRectF(picture->rect()).center();
        QMouseEvent click(QEvent::MouseButtonDblClick, at, picture->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          {});
        QCoreApplication::sendEvent(picture, &click);
    }

    // Takes an SQL condition and returns one text per side row, its columns joined by "|". Nulls
    // in TREE_ID and GROUP_ID read as 0, so "9001|2|904|0|..." is a row that belongs to kit 904
    // and to no group.
    QStringList sideRows(const char *where)
    {
        return committed(QString("select COMPON_ID, ZONE, coalesce(TREE_ID, 0), coalesce(GROUP_ID, 0), L1, L2, PURP "
                                 "from FUR_COMPL where %1 order by ID")
                             .arg(where));
    }
};

} // namespace

// Components dropped on a zone of a kit become its side or corner rows as the zone's kind says,
// with the balance of left and right components checked first.
// On both pages the catalogue's rows are draggable, so pressing and pulling one starts its drag
// (the view starts none from rows its model does not mark).
TEST_F(HardwarePageTest, TheCataloguesRowsCanBeDragged)
{
    for (int version : {1, 2}) {
        SCOPED_TRACE(version);
        THardwarePage &page = openHardware(version);
        QAbstractItemModel *rows = page.Catalogue->model();
        // With no rows, index(0, 0) would be invalid and its flags would say nothing about
        // dragging, so the test stops here.
        ASSERT_GT(rows->rowCount(), 0);
        // Qt needs both halves for a drag to start: the model's flag on the row and the view's own
        // setting.
        EXPECT_TRUE(rows->flags(rows->index(0, 0)) & Qt::ItemIsDragEnabled);
        EXPECT_TRUE(page.Catalogue->dragEnabled());
    }
}

TEST_F(HardwarePageTest, DropsOnAKitZoneMakeSideOrCornerRows)
{
    // An empty message means that the drop is expected to succeed; otherwise both row lists are
    // empty, because a refused drop stores none of its components, not even the balanced part.
    struct Case {
        const char *name;
        int zone;
        QList<int32_t> ids;
        QStringList sides;
        QStringList corners;
        QString message;
    };
    // The expected rows show how values are derived. 9001 has L1 and L2 of 0 and is stored as 0 to
    // 10000, while 9002 keeps its 100 to 800. The purpose text is the purpose's caption, a space
    // and the side letter, so 9009, which has no side, ends in a bare space. In the refused case
    // 9001 and 9003 are left and 9002 is right, two against one.
    const Case cases[] = {
        {"one left and one right on a side",
         2,
         {9001, 9002},
         {"9001|2|904|0|0|10000|Ручка L", "9002|2|904|0|100|800|Петля R"},
         {},
         {}},
        {"two left and one right refused",
         2,
         {9001, 9002, 9003},
         {},
         {},
         "Количество левых и правых элементов должно быть равным"},
        {"no left or right on a corner", 5, {9009}, {}, {"9009|5|904|Замок "}, {}},
        {"the strip makes corner rows", 9, {9001, 9002}, {}, {"9001|9|904|Ручка L", "9002|9|904|Петля R"}, {}},
    };
    THardwarePage &page = openHardware(1);
    selectNode(904);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The answer must be queued before the drop, since the message box is raised while the
        // drop event is being handled.
        if (!c.message.isEmpty())
            ui.answer(vh::ui::IdOk);
        drop(page, c.zone, c.ids);
        EXPECT_EQ(sideRows("TREE_ID = 904"), c.sides);
        EXPECT_EQ(committed("select COMPON_ID, ZONE, TREE_ID, PURP from FUR_EDGES where TREE_ID = 904 order by ID"),
                  c.corners);
        if (!c.message.isEmpty()) {
            // Messages pile up over the cases, so the last one is the one that belongs to this
            // drop.
            ASSERT_FALSE(ui.messages().isEmpty());
            EXPECT_EQ(ui.messages().last().text, c.message);
            EXPECT_EQ(ui.messages().last().flags, vh::ui::MbIconError);
        }
        // The page stays open on kit 904 for all the cases, so each case has to remove its rows or
        // the next one would read them too.
        prepare({"delete from FUR_COMPL where TREE_ID = 904", "delete from FUR_EDGES where TREE_ID = 904"});
    }
}

// A gearbox brings the left and the right plate of each of its strike-plate groups: with two
// groups the striker procedure runs four times, for the kit on the first page and for the group
// on the second; its side row's purpose names its sizes.
TEST_F(HardwarePageTest, GearboxBringsBothPlatesOfEachGroup)
{
    // One dropped component becomes five rows: 9004 itself, then 9005 and 9006 from group 81, then
    // 9007 and 9008 from group 82. The widths 15, 20 and 25 and the DORM of 15 make up the caption
    // "15-20-25 DORM=15".
    THardwarePage &page = openHardware(1);
    selectNode(905);
    drop(page, 4, {9004});
    EXPECT_EQ(sideRows("TREE_ID = 905"),
              (QStringList{"9004|4|905|0|0|10000|Основной запор 15-20-25 DORM=15",
                           "9005|4|905|0|0|10000|Ответная планка L", "9006|4|905|0|0|10000|Ответная планка R",
                           "9007|4|905|0|0|10000|Ответная планка L", "9008|4|905|0|0|10000|Ответная планка R"}));

    // The second page belongs to the form already open, so it is reached through its navigation
    // item and its system is chosen again there.
    THardwarePage &second = *form->HardwarePageV2;
    form->ClickNavItem("niFurnituraV2");
    chooseSystem(second, 90);
    // The drop goes to the current group. This 91 is the group of system 90, not the system 91.
    ASSERT_TRUE(dm->FurGroups.locate("ID", vh::db::Value(91)));
    // Zone 7 is a corner, so the same five components land in FUR_EDGES, with the group filled in
    // and TREE_ID null, read here as 0.
    drop(second, 7, {9004});
    EXPECT_EQ(committed("select COMPON_ID, ZONE, coalesce(TREE_ID, 0), GROUP_ID from FUR_EDGES where GROUP_ID = 91 "
                        "order by ID"),
              (QStringList{"9004|7|0|91", "9005|7|0|91", "9006|7|0|91", "9007|7|0|91", "9008|7|0|91"}));
}

// The second page needs a group: without one the drop is refused and nothing is stored.
TEST_F(HardwarePageTest, SecondPageDropNeedsAGroup)
{
    // System 91 has no groups, which leaves the page without a current one; the next assertion
    // guards that premise.
    THardwarePage &page = openHardware(2, 91);
    ASSERT_TRUE(dm->FurGroups.isEmpty());
    ui.answer(vh::ui::IdOk);
    drop(page, 2, {9002});
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages()[0].text, "Необходимо выбрать подтип");
    // No seeded row uses 9002 in FUR_COMPL, so a count over the whole table proves that the drop
    // stored nothing for it.
    EXPECT_EQ(committed("select count(*) from FUR_COMPL where COMPON_ID = 9002"), QStringList{"0"});
}

// Double-clicking a zone opens its editor: sides, corners and the strip their own, the middle the
// zone editor with the kit tree at the same node; the first page needs a kit below the root.
TEST_F(HardwarePageTest, ZoneDoubleClickOpensItsEditor)
{
    QStringList opened;
    QTreeWidget zoneTree;
    TCatalogDialogs dialogs;
    // Makes a callback that notes which editor was asked for, with its zone and page version. The
    // inner lambda copies kind, because the outer call has ended by the time an editor opens, and
    // refers to opened so that all three editors write to one list in order.
    auto record = [&opened](const char *kind) {
        return [&opened, kind](const TFurZoneRequest &r) {
            opened << QString("%1 %2 v%3").arg(kind).arg(r.Zone).arg(r.Version);
        };
    };
    dialogs.FurSide = record("side");
    dialogs.FurEdges = record("corner");
    dialogs.FurZone = record("zone");
    // Hands the page the widget that receives the copy of the kit tree. The test puts nothing in
    // it itself, so a current item found there later was made by the page.
    dialogs.FurZoneTree = [&zoneTree] { return &zoneTree; };
    THardwarePage &page = openHardware(1, 90, dialogs);

    // The root is a level 1 node and holds no kit, so the double click gives a message and no
    // editor is called.
    selectNode(900);
    ui.answer(vh::ui::IdOk);
    doubleClick(page.Picture(2));
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages()[0].text, "Нет комплекта на этом уровне");
    EXPECT_TRUE(opened.isEmpty());

    // 906 is a level 5 node below the kit 904 and is accepted. Zone 2 is a side, 3 a corner, 9 the
    // strip, which shares the corner editor, and 11 the middle.
    selectNode(906);
    for (int zone : {2, 3, 9, 11})
        doubleClick(page.Picture(zone));
    // The second page does not look at the kit tree's node, and the request carries version 2
    // although the first page is the one opened.
    doubleClick(form->HardwarePageV2->Picture(8));
    EXPECT_EQ(opened, (QStringList{"side 2 v1", "corner 3 v1", "corner 9 v1", "zone 11 v1", "side 8 v2"}));
    ASSERT_NE(zoneTree.currentItem(), nullptr);
    EXPECT_EQ(zoneTree.currentItem()->data(0, TreeDataRole).toInt(), 906);
    EXPECT_EQ(zoneTree.currentItem()->text(0), "Доп. элементы");
}

// The all-zones window's copy of the kit tree has the kit tree's menu: a right click there acts on
// the same node of the main tree, and a kit added through it shows in the copy.
TEST_F(HardwarePageTest, TheZoneWindowsKitTreeHasTheKitTreesMenu)
{
    QTreeWidget zoneTree;
    TCatalogDialogs dialogs;
    // An empty editor is enough here: what the test needs from the double click on the middle zone
    // is the filled copy of the tree.
    dialogs.FurZone = [](const TFurZoneRequest &) {};
    dialogs.FurZoneTree = [&zoneTree] { return &zoneTree; };
    THardwarePage &page = openHardware(1, 90, dialogs);
    TFurKitTree &tree = *page.KitTree;
    selectNode(904);
    doubleClick(page.Picture(11));
    zoneTree.show();
    const auto copyNode = [&zoneTree](int32_t id) -> QTreeWidgetItem * {
        for (QTreeWidgetItemIterator it(&zoneTree); *it; ++it)
            if ((*it)->data(0, TreeDataRole).toInt() == id)
                return *it;
        return nullptr;
    };
    // Emits the menu signal with a position in the copy's viewport, so the page has to find the
    // node from the point alone, as it would after a real right click.
    const auto rightClick = [&](int32_t id) {
        QTreeWidgetItem *item = copyNode(id);
        ASSERT_NE(item, nullptr) << id;
        emit zoneTree.customContextMenuRequested(zoneTree.visualItemRect(item).center());
    };
    struct Case {
        int32_t node;
        const char *add;
        bool addOn, deleteOn;
    };
    // 903 is a level 3 node, so a kit can be added under it but it cannot be deleted; 905 is a kit
    // at level 4, where it is the other way round.
    for (const Case &c : {Case{903, "Добавить комплект", true, false}, Case{905, "Добавить", false, true}}) {
        SCOPED_TRACE(c.node);
        rightClick(c.node);
        EXPECT_TRUE(tree.FurTreePopup->isVisible());
        // Hidden again so that the visibility check of the next case cannot pass because of this
        // one.
        tree.FurTreePopup->hide();
        ASSERT_NE(form->FurTree->currentItem(), nullptr);
        EXPECT_EQ(form->FurTree->currentItem()->data(0, TreeDataRole).toInt(), c.node) << "the same node";
        // Gathers the bold nodes of the whole copy, so the comparison also fails if the node
        // current before, 904 at first, has kept its bold font.
        QList<int32_t> bold;
        for (QTreeWidgetItemIterator it(&zoneTree); *it; ++it)
            if ((*it)->font(0).bold())
                bold << (*it)->data(0, TreeDataRole).toInt();
        EXPECT_EQ(bold, QList<int32_t>{c.node}) << "the copy shows its current node in bold";
        EXPECT_EQ(tree.miAddKit->text(), c.add);
        EXPECT_EQ(tree.miAddKit->isEnabled(), c.addOn);
        EXPECT_EQ(tree.miDelKit->isEnabled(), c.deleteOn);
    }
    // The pin command is the form's own action, shared by this menu rather than duplicated in it.
    EXPECT_TRUE(tree.FurTreePopup->actions().contains(form->miPinSystem));

    rightClick(903);
    tree.FurTreePopup->hide();
    ui.answerInput("Комплект В");
    tree.miAddKit->trigger();
    QStringList kits;
    // The node is looked up after the command because the copy has been filled again. If it is
    // missing, the list stays empty and the comparison below fails.
    if (QTreeWidgetItem *level = copyNode(903))
        for (int i = 0; i < level->childCount(); ++i)
            kits << level->child(i)->text(0);
    // Sorted because the order of the kits in the tree is not what is tested.
    kits.sort();
    EXPECT_EQ(kits, (QStringList{"Комплект А", "Комплект Б", "Комплект В"})) << "the copy is filled again";
}

// A zone copied from one kit is pasted into another through FUR_ZONE_COPY.
TEST_F(HardwarePageTest, ZoneCopyAndPaste)
{
    // Zone 6 of kit 904 gets one side row and one corner row. The row in zone 8 is there to show
    // that a paste brings over nothing but the copied zone.
    prepare({"insert into FUR_COMPL (ID, TREE_ID, COMPON_ID, ZONE, L1, L2) values (8001, 904, 9002, 6, 0, 500)",
             "insert into FUR_EDGES (ID, TREE_ID, COMPON_ID, ZONE) values (8002, 904, 9009, 6)",
             "insert into FUR_COMPL (ID, TREE_ID, COMPON_ID, ZONE, L1, L2) values (8003, 904, 9003, 8, 0, 500)"});
    THardwarePage &page = openHardware(1);
    selectNode(904);
    // Stands in for moving the mouse over zone 6. The value stays in force for the paste as well,
    // so the rows go to the same zone of the other kit.
    page.ZoneUnderMouse = 6;
    page.miZoneCopy->trigger();
    EXPECT_EQ(page.CopiedZoneKitId, 904);
    // 904 is stored with LVL 4, and the level remembered for the copy is one higher.
    EXPECT_EQ(page.CopiedZoneKitLevel, 5);
    selectNode(905);
    page.miZonePaste->trigger();
    // The list covers all side rows of 905, so the row from zone 8 would show up here. The purpose
    // is empty because the source row had none.
    EXPECT_EQ(sideRows("TREE_ID = 905"), QStringList{"9002|6|905|0|0|500|"});
    EXPECT_EQ(committed("select COMPON_ID, ZONE from FUR_EDGES where TREE_ID = 905"), QStringList{"9009|6"});
}

// The kit tree's menu: its captions and states follow the selected node; a kit is added under a
// level 3 node (a cancelled name adds nothing), copied, deleted after the question; a failing
// write is undone without a message.
TEST_F(HardwarePageTest, KitTreeCommands)
{
    openHardware(1);
    TFurKitTree &tree = *form->HardwarePage->KitTree;
    struct Case {
        int32_t node;
        QString add;
        bool addOn;
        bool deleteOn;
    };
    // The level decides the menu: nodes at levels 3 and 5 take new children, kits at levels 4 and
    // 6 can be deleted, and the level 1 node allows neither.
    for (const Case &c : {Case{903, "Добавить комплект", true, false}, Case{906, "Добавить доп. элемент", true, false},
                          Case{904, "Добавить", false, true}, Case{907, "Добавить", false, true},
                          Case{901, "Добавить", false, false}}) {
        SCOPED_TRACE(c.node);
        selectNode(c.node);
        // Called by hand because the popup is not opened here, and the captions and states have to
        // match the new selection.
        tree.UpdateMenu();
        EXPECT_EQ(tree.miAddKit->text(), c.add);
        EXPECT_EQ(tree.miAddKit->isEnabled(), c.addOn);
        EXPECT_EQ(tree.miDelKit->isEnabled(), c.deleteOn);
    }

    // A kit cannot be pasted onto itself, so right after copying 904 the paste item is off and has
    // its plain caption. With 905 selected it is on and names source and target.
    selectNode(904);
    tree.miCopyKit->trigger();
    tree.UpdateMenu();
    EXPECT_FALSE(tree.miPasteKit->isEnabled());
    EXPECT_EQ(tree.miPasteKit->text(), "Вставить");
    selectNode(905);
    tree.UpdateMenu();
    EXPECT_TRUE(tree.miPasteKit->isEnabled());
    EXPECT_EQ(tree.miPasteKit->text(), "Вставить: Комплект А->Комплект Б");

    selectNode(903);
    // The states must be refreshed before the trigger: 905 left the add item disabled, and Qt
    // ignores trigger() on a disabled action.
    tree.UpdateMenu();
    ui.cancelInput();
    tree.miAddKit->trigger();
    ui.answerInput("Комплект В");
    tree.miAddKit->trigger();
    // The cancelled input counts too, so the accepted one has index 1. Its caption is the name of
    // the node that gets the kit.
    ASSERT_EQ(ui.inputs().size(), 2);
    EXPECT_EQ(ui.inputs()[1].caption, "Створки");
    EXPECT_EQ(ui.inputs()[1].prompt, "Новый комплект");
    // The new kit's level is its parent's 3 plus 1, and its image number equals that level, as in
    // the two kits seeded beside it.
    EXPECT_EQ(committed("select DESCR, LVL, IMG from FUR_TREE where LNK = 903 order by DESCR"),
              (QStringList{"Комплект А|4|4", "Комплект Б|4|4", "Комплект В|4|4"}));
    ASSERT_NE(node(904), nullptr) << "the tree is built again";
    selectNode(903);
    tree.UpdateMenu();

    // A name of 101 letters makes the write fail. The count below stays at 3, the two seeded kits
    // and the one just added.
    ui.answerInput(QString(101, u'Ж'));
    tree.miAddKit->trigger();
    EXPECT_TRUE(ui.messages().isEmpty());
    EXPECT_EQ(committed("select count(*) from FUR_TREE where LNK = 903"), QStringList{"3"});

    selectNode(905);
    tree.UpdateMenu();
    // The answers are used in order: No keeps the kit at the first trigger, Yes deletes it at the
    // second.
    ui.answer(vh::ui::IdNo).answer(vh::ui::IdYes);
    tree.miDelKit->trigger();
    EXPECT_EQ(committed("select count(*) from FUR_TREE where ID = 905"), QStringList{"1"});
    tree.miDelKit->trigger();
    ASSERT_EQ(ui.messages().size(), 2);
    EXPECT_EQ(ui.messages()[1].text, "Удалить \"Комплект Б\"?");
    EXPECT_EQ(ui.messages()[1].flags, vh::ui::MbYesNo | vh::ui::MbIconQuestion);
    EXPECT_EQ(committed("select count(*) from FUR_TREE where ID = 905"), QStringList{"0"});
    EXPECT_EQ(node(905), nullptr);
}

// With "Закрепить систему" ticked, moving through the systems keeps the current system and its
// groups; unticked, the groups follow.
TEST_F(HardwarePageTest, PinnedSystemKeepsItsGroups)
{
    THardwarePage &page = openHardware(2);
    EXPECT_EQ(dm->FurGroupsSystemId, 90);
    EXPECT_EQ(dm->FurGroups.recordCount(), 2);
    form->miPinSystem->setChecked(true);
    // The focus moves to system 91 but the pinned groups stay with 90. The components are not
    // pinned, and as 91 has none, the current component's ID reads 0.
    chooseSystem(page, 91);
    EXPECT_EQ(dm->FurGroupsSystemId, 90);
    EXPECT_EQ(dm->FurGroups.recordCount(), 2);
    EXPECT_EQ(CurrentId(dm->FurCompon), 0) << "the components follow the focused system";
    form->miPinSystem->setChecked(false);
    // The focus already stands on 91, so going back to 90 first gives the next call a real change
    // of row to react to.
    chooseSystem(page, 90);
    chooseSystem(page, 91);
    EXPECT_EQ(dm->FurGroupsSystemId, 91);
    EXPECT_TRUE(dm->FurGroups.isEmpty());
}

// A system's icon is loaded from an icon file, saved back with the same bytes and deleted; a file
// that holds no icon is refused and changes nothing.
TEST_F(HardwarePageTest, SystemIconRoundTrips)
{
    QTemporaryDir dir;
    QImage picture(16, 16, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    const QString icon = dir.filePath("system.ico");
    ASSERT_TRUE(picture.save(icon, "ICO"));
    QFile iconFile(icon);
    ASSERT_TRUE(iconFile.open(QIODevice::ReadOnly));
    // The raw bytes are kept, not the picture, because the saved file has to match byte for byte;
    // an icon written anew from pixels could differ.
    const QByteArray bytes = iconFile.readAll();
    // It has the icon extension but holds text, so the refusal must come from the content and not
    // from the name.
    const QString notIcon = dir.filePath("text.ico");
    QFile text(notIcon);
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("no icon at all");
    text.close();

    THardwarePage &page = openHardware(2);
    TFurSystemsPanel &systems = *page.Systems;
    // Makes the step that runs while the modal file dialog is up and picks the file in it. The
    // cast requires that the next modal object is a QFileDialog; the path is copied into the
    // callback.
    auto choose = [](const QString &file) {
        return [file](QObject *form) { static_cast<QFileDialog *>(form)->selectFile(file); };
    };
    // The grid is made wide enough for the icon column, number 5, so that its cell has a usable
    // point for the menu.
    systems.tvFurSys->resize(800, 300);
    const QPoint iconCell =
        systems.tvFurSys->visualRect(systems.tvFurSys->model()->index(dm->FurSys.currentRow(), 5)).center();
    systems.UpdateIconMenu(iconCell);
    EXPECT_TRUE(systems.miLoadIcon->isVisible());
    EXPECT_FALSE(systems.miSaveIcon->isVisible());

    ui.answerModal(vh::ui::mrOk, choose(notIcon));
    ui.answer(vh::ui::IdOk);
    systems.miLoadIcon->trigger();
    EXPECT_EQ(committed("select count(*) from FUR_SYST where ID = 90 and ICO is not null"), QStringList{"0"});

    ui.answerModal(vh::ui::mrOk, choose(icon));
    systems.miLoadIcon->trigger();
    // The new icon is still pending in the write transaction, so it is committed before the menu
    // is asked again.
    dm->TrW.commitIfActive();
    systems.UpdateIconMenu(iconCell);
    EXPECT_TRUE(systems.miSaveIcon->isVisible());
    EXPECT_TRUE(systems.miDeleteIcon->isVisible());

    const QString saved = dir.filePath("saved.ico");
    ui.answerModal(vh::ui::mrOk, choose(saved));
    systems.miSaveIcon->trigger();
    QFile savedFile(saved);
    ASSERT_TRUE(savedFile.open(QIODevice::ReadOnly));
    EXPECT_EQ(savedFile.readAll(), bytes);

    systems.miDeleteIcon->trigger();
    dm->TrW.commitIfActive();
    // Counts icons longer than zero bytes, so both a null and an empty value pass as deleted.
    EXPECT_EQ(committed("select count(*) from FUR_SYST where ID = 90 and octet_length(ICO) > 0"), QStringList{"0"});
    systems.UpdateIconMenu(iconCell);
    EXPECT_FALSE(systems.miSaveIcon->isVisible());
}

// The groups: "Все" in the filter shows every group, a condition hides the others; a group
// without a condition has no hint; the condition edited in the group editor is stored and the
// filter stays on.
TEST_F(HardwarePageTest, GroupsFilterHintAndCondition)
{
    std::optional<TFurGrpFilterResult> filter;
    QStringList editorCalls;
    TCatalogDialogs dialogs;
    // The callback refers to filter, so each assignment below sets what the filter dialog returns
    // at the next click.
    dialogs.FurGrpFilter = [&filter] { return filter; };
    dialogs.GroupHint = [](const QString &code) { return "Условие: " + code; };
    dialogs.FurGrpFrm = [&editorCalls](const QString &code, const QString &caption) -> std::optional<QString> {
        editorCalls << caption + " " + code;
        return QString("WIN ROT TILT");
    };
    THardwarePage &page = openHardware(2, 90, dialogs);
    TFurSystemsPanel &groups = *page.Systems;

    // "ROT" occurs in the code "WIN ROT" of group 91; group 92 has a null code and drops out,
    // which leaves one row of two.
    filter = TFurGrpFilterResult{false, "ROT"};
    groups.SpeedButton1->click();
    EXPECT_EQ(dm->FurGroups.recordCount(), 1);
    // The true flag means all groups and outweighs the text given with it, so the stored filter
    // text becomes empty.
    filter = TFurGrpFilterResult{true, "ROT"};
    groups.SpeedButton1->click();
    EXPECT_EQ(dm->FurGroups.recordCount(), 2);
    EXPECT_TRUE(dm->FurGroupFilterText.isEmpty());

    groups.tvFurGroups->resize(400, 300);
    auto hintOfRow = [&](int row) {
        return groups.GroupHintAt(groups.tvFurGroups->visualRect(groups.tvFurGroups->model()->index(row, 0)).center());
    };
    EXPECT_EQ(hintOfRow(0), "Условие: WIN ROT");
    EXPECT_EQ(hintOfRow(1), "");

    // "WIN" matches the condition both before and after the edit to "WIN ROT TILT", so group 91
    // stays in view while the filter remains on.
    filter = TFurGrpFilterResult{false, "WIN"};
    groups.SpeedButton1->click();
    ASSERT_TRUE(dm->FurGroups.locate("ID", vh::db::Value(91)));
    groups.miCondition->trigger();
    EXPECT_EQ(editorCalls, QStringList{"Группа фурнитуры \"Группа окна\" (ID=91) WIN ROT"});
    EXPECT_EQ(committed("select CODE from FUR_GROUPS where ID = 91"), QStringList{"WIN ROT TILT"});
    EXPECT_TRUE(dm->FurGroups.filtered());
    EXPECT_EQ(dm->FurGroupFilterText, "WIN");
}

// The catalogue's handle items are enabled for handles only, and a handle without its row gets
// one before its editor opens.
TEST_F(HardwarePageTest, HandleItemsFollowThePurpose)
{
    QList<int32_t> added, edited;
    TCatalogDialogs dialogs;
    // Existence is answered from the list that AddHandle fills. The first command on 9001 finds no
    // row and adds one, the second finds it, so added holds the ID once.
    dialogs.CheckHandle = [&added](int32_t id) { return added.contains(id); };
    dialogs.AddHandle = [&added](int32_t id) { added << id; };
    dialogs.HandleFrm = [&edited](int32_t id) { edited << id; };
    // Both commands write to the same list, which is why 9001 appears in edited twice.
    dialogs.HandlePict = dialogs.HandleFrm;
    THardwarePage &page = openHardware(2, 90, dialogs);
    // 9002 has the purpose PETL and 9001 has HNDL, so the two differ in just what the items depend
    // on.
    ASSERT_TRUE(dm->FurCompon.locate("ID", vh::db::Value(9002)));
    page.UpdateHandleItems();
    EXPECT_FALSE(page.miHandleParams->isEnabled());
    EXPECT_FALSE(page.miHandlePict->isEnabled());
    ASSERT_TRUE(dm->FurCompon.locate("ID", vh::db::Value(9001)));
    page.UpdateHandleItems();
    EXPECT_TRUE(page.miHandleParams->isEnabled());
    page.miHandleParams->trigger();
    page.miHandlePict->trigger();
    EXPECT_EQ(added, QList<int32_t>{9001});
    EXPECT_EQ(edited, (QList<int32_t>{9001, 9001}));
    EXPECT_FALSE(form->HardwarePage->miStrikers->isEnabled()) << "no striker dialog yet";
}

// The catalogue's other commands act on the focused component: the colour mark chosen in the
// colour dialog is stored as a Windows colour number, the strike plates open for the component,
// and the groups window lists the groups that use it.
TEST_F(HardwarePageTest, CatalogueCommandsActOnTheFocusedComponent)
{
    // Makes group 91 a user of component 9002, so that the groups window has a row to list.
    prepare({"insert into FUR_COMPL (ID, GROUP_ID, COMPON_ID, ZONE) values (8101, 91, 9002, 2)"});
    QList<int32_t> strikers;
    QStringList groupsShown;
    TCatalogDialogs dialogs;
    dialogs.OpForGetr = [&strikers](int32_t id) { strikers << id; };
    // Reads the dataset while the window's callback runs, so the page must have loaded it for the
    // focused component by then.
    dialogs.FurCompGrps = [&groupsShown, this] {
        for (int row = 0; row < dm->GrpForCompon.recordCount(); ++row)
            groupsShown << dm->GrpForCompon.valueAt(row, dm->GrpForCompon.fieldByName("ID").index()).asString();
    };
    THardwarePage &page = openHardware(2, 90, dialogs);
    ASSERT_TRUE(dm->FurCompon.locate("ID", vh::db::Value(9002)));

    ui.answerModal(vh::ui::mrOk,
                   [](QObject *form) { static_cast<QColorDialog *>(form)->setCurrentColor(QColor(255, 128, 0)); });
    page.ColorMarkClick();
    // The mark is first posted to the dataset and then committed, so that the query below can see
    // it.
    dm->FurCompon.post();
    dm->TrW.commitIfActive();
    // A Windows colour number keeps red in the low byte: 255 + 128 * 256 + 0 * 65536 = 33023.
    // ColourMarkOf turns it back, and an empty mark gives no colour at all.
    EXPECT_EQ(committed("select COL_MARK from FUR_COMPONENTS where ID = 9002"), QStringList{"33023"});
    EXPECT_EQ(ColourMarkOf("33023"), QColor(255, 128, 0));
    EXPECT_EQ(ColourMarkOf(""), std::nullopt);

    page.miStrikers->trigger();
    page.miGroups->trigger();
    EXPECT_EQ(strikers, QList<int32_t>{9002});
    EXPECT_EQ(groupsShown, QStringList{"91"});
}
