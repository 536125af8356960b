#include "catalog/ui/pages/CompatPage.h"
#include "catalog/ui/tests/PagesFixture.h"
#include "platform/ui/Command.h"

#include <QDragMoveEvent>
#include <QMimeData>
#include <QTreeWidget>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace {

// The compatibility list of the system 90 for the window type 1 and the element type 1: "Рама 90"
// in three colours, "Створка 90" in two; "Импост 90" in three colours is not in it yet.
class CompatPageTest : public PagesTest {
protected:
    void SetUp() override
    {
        PagesTest::SetUp();
        QStringList sql;
        const struct {
            int id;
            const char *descr;
            int color;
        } profiles[] = {{5101, "Рама 90", 901},    {5102, "Рама 90", 902},    {5103, "Рама 90", 903},
                        {5104, "Створка 90", 901}, {5105, "Створка 90", 902}, {5106, "Импост 90", 901},
                        {5107, "Импост 90", 902},  {5108, "Импост 90", 903}};
        for (const auto &p : profiles)
            sql << QString("insert into PROFILE (ID, DESCR, GABAR, SYS, COLOR_ID, PURP) values (%1, '%2', 70, 90, %3, "
                           "'PROF')")
                       .arg(p.id)
                       .arg(QString::fromUtf8(p.descr))
                       .arg(p.color);
        for (int i = 0; i < 5; ++i)
            sql << QString("insert into COMPATIBLE1 (ID, SYS_ID, WIN_TP_ID, PROF_TP_ID, PROF_ID, SRT) "
                           "values (%1, 90, 1, 1, %2, %3)")
                       .arg(9001 + i)
                       .arg(5101 + i)
                       .arg(i + 1);
        prepare(sql);
    }

    TCompatPage &page() { return *form->CompatPage; }
    QTreeWidget *tree() { return form->CmpTree; }

    // The tree as text: groups, and their colours indented.
    QStringList shown()
    {
        QStringList lines;
        for (int g = 0; g < tree()->topLevelItemCount(); ++g) {
            QTreeWidgetItem *group = tree()->topLevelItem(g);
            lines << group->text(0);
            for (int c = 0; c < group->childCount(); ++c)
                lines << "  " + group->child(c)->text(0);
        }
        return lines;
    }

    // The list's profiles in their order.
    QStringList order()
    {
        return committed("select PROF_ID from COMPATIBLE1 where SYS_ID = 90 and WIN_TP_ID = 1 and PROF_TP_ID = 1 "
                         "order by SRT, ID");
    }

    // Sends a drag of the tree's own kind into the viewport at the target: the entry, a move over
    // the target (whose acceptance is returned) and then end (a drop, or leaving again).
    bool dragTo(QTreeWidgetItem *target, QEvent::Type end)
    {
        QMimeData mime;
        mime.setData(TCompatPage::DragMimeType, "1");
        tree()->scrollToItem(target);
        const QPoint at = tree()->visualItemRect(target).center();
        QDragEnterEvent enter(at, Qt::MoveAction, &mime, Qt::LeftButton, {});
        QCoreApplication::sendEvent(tree()->viewport(), &enter);
        QDragMoveEvent move(at, Qt::MoveAction, &mime, Qt::LeftButton, {});
        QCoreApplication::sendEvent(tree()->viewport(), &move);
        if (end == QEvent::Drop) {
            QDropEvent drop(at, Qt::MoveAction, &mime, Qt::LeftButton, {});
            QCoreApplication::sendEvent(tree()->viewport(), &drop);
        } else {
            QDragLeaveEvent leave;
            QCoreApplication::sendEvent(tree()->viewport(), &leave);
        }
        return move.isAccepted();
    }

    // A press on the dragged node (which remembers it), then a drag over target: accepted or not.
    bool dragOver(QTreeWidgetItem *dragged, QTreeWidgetItem *target)
    {
        press(dragged);
        return dragTo(target, QEvent::DragLeave);
    }

    void press(QTreeWidgetItem *dragged)
    {
        tree()->scrollToItem(dragged);
        QTest::mousePress(tree()->viewport(), Qt::LeftButton, {}, tree()->visualItemRect(dragged).center());
        ASSERT_EQ(page().DraggedCompatNode, dragged);
        // The release ends the press; the node stays remembered until the drop, as in a drag.
        QTest::mouseRelease(tree()->viewport(), Qt::LeftButton, {}, tree()->visualItemRect(dragged).center());
    }

    void drop(QTreeWidgetItem *dragged, QTreeWidgetItem *target)
    {
        press(dragged);
        dragTo(target, QEvent::Drop);
    }

    TForm1 &open(TCatalogDialogs dialogs = {})
    {
        TForm1 &f = openPage("niCompatible", std::move(dialogs));
        f.show();
        QCoreApplication::processEvents();
        tree()->expandAll();
        return f;
    }
};

} // namespace

TEST_F(CompatPageTest, TheTreeShowsGroupsOfColours)
{
    open();
    EXPECT_EQ(shown(), QStringList({"Рама 90 (70)", "  Белый 90", "  Дуб 90", "  Орех 90", "Створка 90 (70)",
                                    "  Белый 90", "  Дуб 90"}));
}

// A node goes only onto another node of its kind, a colour only within its group.
TEST_F(CompatPageTest, DraggingAcceptsOnlyNodesOfTheSameKind)
{
    open();
    QTreeWidgetItem *frame = tree()->topLevelItem(0);
    QTreeWidgetItem *sash = tree()->topLevelItem(1);
    const struct {
        QTreeWidgetItem *dragged;
        QTreeWidgetItem *target;
        bool accepted;
        const char *what;
    } cases[] = {
        {frame->child(0), sash->child(0), false, "a colour onto a colour of another group"},
        {frame, frame, false, "a group onto itself"},
        {frame, sash->child(1), false, "a group onto a colour"},
        {frame->child(0), frame, false, "a colour onto a group"},
        {frame->child(0), frame->child(2), true, "a colour within its group"},
        {sash, frame, true, "a group onto another"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(dragOver(c.dragged, c.target), c.accepted) << c.what;
    // A drag of something else is refused.
    QMimeData files;
    files.setData("text/uri-list", "file:///tmp/x");
    QDragEnterEvent enter(tree()->visualItemRect(sash).center(), Qt::MoveAction, &files, Qt::LeftButton, {});
    QCoreApplication::sendEvent(tree()->viewport(), &enter);
    EXPECT_FALSE(enter.isAccepted());
}

// A colour moves to the target's place and its group stays open; a group moves before a group
// above it and after one below it, its colours in their order.
TEST_F(CompatPageTest, DropsReorderTheList)
{
    open();
    drop(tree()->topLevelItem(0)->child(0), tree()->topLevelItem(0)->child(2));
    EXPECT_EQ(order(), QStringList({"5102", "5103", "5101", "5104", "5105"}));
    EXPECT_TRUE(tree()->topLevelItem(0)->isExpanded());
    EXPECT_FALSE(tree()->topLevelItem(1)->isExpanded());
    EXPECT_FALSE(dm->TrW.isActive());

    tree()->expandAll();
    drop(tree()->topLevelItem(1), tree()->topLevelItem(0));
    EXPECT_EQ(order(), QStringList({"5104", "5105", "5102", "5103", "5101"}));

    tree()->expandAll();
    drop(tree()->topLevelItem(0), tree()->topLevelItem(1));
    EXPECT_EQ(order(), QStringList({"5102", "5103", "5101", "5104", "5105"}));
    EXPECT_EQ(shown().first(), "Рама 90 (70)");
}

// A description in three colours makes one group of three colours; deleting a colour deletes its
// row, deleting a group all of its rows.
TEST_F(CompatPageTest, AddingAndDeletingProfiles)
{
    TCatalogDialogs dialogs;
    dialogs.ProfAdd = [] { return std::optional<QStringList>(QStringList{"Импост 90"}); };
    open(dialogs);
    page().N1->trigger();
    EXPECT_EQ(order(), QStringList({"5101", "5102", "5103", "5104", "5105", "5106", "5107", "5108"}));
    ASSERT_EQ(tree()->topLevelItemCount(), 3);
    EXPECT_EQ(tree()->topLevelItem(2)->text(0), "Импост 90 (70)");
    EXPECT_EQ(tree()->topLevelItem(2)->childCount(), 3);

    tree()->setCurrentItem(tree()->topLevelItem(2)->child(1));
    page().N2->trigger();
    EXPECT_EQ(order(), QStringList({"5101", "5102", "5103", "5104", "5105", "5106", "5108"}));
    tree()->setCurrentItem(tree()->topLevelItem(0));
    page().N2->trigger();
    EXPECT_EQ(order(), QStringList({"5104", "5105", "5106", "5108"}));
    EXPECT_FALSE(dm->TrW.isActive());
}
