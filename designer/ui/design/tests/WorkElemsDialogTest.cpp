// The work-element view: including and excluding branches and the menu that offers it.
#include "designer/ui/design/panel/WorkElemTree.h"
#include "designer/ui/design/panel/WorkElems.h"
#include "platform/ui/MessageBox.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>
#include <array>
#include <gtest/gtest.h>

namespace {

// Конструкция > Рама > (Профиль > (Импост 1, Импост 2)), Стекло; every node below the root keyed.
struct WorkTree : testing::Test {
    // Parents are created before their children, since each node is inserted through its parent
    // pointer. Root is made without Node and so gets no key. The tree is expanded and shown
    // because Offered aims at visualItemRect, which is empty for a row under a collapsed parent.
    WorkTree()
    {
        Root = new QTreeWidgetItem(Dialog.TreeView1, {QStringLiteral("Конструкция")});
        Frame = Node(Root, "Рама", 0);
        Profiles = Node(Frame, "Профиль", 1);
        Bar1 = Node(Profiles, "Импост 1", 2);
        Bar2 = Node(Profiles, "Импост 2", 3);
        Glass = Node(Frame, "Стекло", 4);
        Dialog.miExpandClick();
        Dialog.resize(300, 400);
        Dialog.show();
    }
    QTreeWidgetItem *Node(QTreeWidgetItem *parent, const char *text, int key)
    {
        auto *node = new QTreeWidgetItem(parent, {QString::fromUtf8(text)});
        // The node is given the address of an element of a fixed-size array, so the pointer stays
        // the same for the whole test and Excluded can read the flag through it.
        SetWorkNodeKey(node, &Keys[size_t(key)]);
        return node;
    }
    // The node's cut state and its key's flag, which must agree.
    bool Excluded(QTreeWidgetItem *node) const
    {
        // The key is dereferenced unchecked, so this is for keyed nodes only. The tests read the
        // root through IsWorkNodeCut instead.
        const TWorkElemKey *key = WorkNodeKey(node);
        EXPECT_EQ(key->Excluded, IsWorkNodeCut(node) ? 1 : 0) << qPrintable(node->text(0));
        return IsWorkNodeCut(node);
    }
    // Opens the menu over the node (none: over empty space) and answers what it offers.
    QString Offered(QTreeWidgetItem *node)
    {
        // With no node the point lies 5 pixels above the bottom edge of the viewport, below the
        // six rows of the tree.
        const QRect rect = node ? Dialog.TreeView1->visualItemRect(node) : QRect();
        Dialog.PopupMenu1Popup(node ? rect.center() : QPoint(5, Dialog.TreeView1->viewport()->height() - 5));
        EXPECT_EQ(Dialog.N1->isVisible(), Dialog.miChange->isVisible());
        EXPECT_TRUE(Dialog.miExpand->isVisible() && Dialog.miCollapse->isVisible());
        // An empty answer means the switch is hidden, so one comparison in a test covers both its
        // visibility and its caption.
        return Dialog.miChange->isVisible() ? Dialog.miChange->text() : QString();
    }

    TfrmWorkElems Dialog;
    std::array<TWorkElemKey, 5> Keys{};
    QTreeWidgetItem *Root, *Frame, *Profiles, *Bar1, *Bar2, *Glass;
};

} // namespace

TEST_F(WorkTree, ExcludingABranchOverAnExcludedChildLeavesAllExcluded)
{
    ToggleWork(Bar1);
    EXPECT_TRUE(Excluded(Bar1));
    EXPECT_FALSE(Excluded(Profiles));
    // Bar1 is already excluded here, so the branch has to set one state on all its nodes. Flipping
    // each node would bring Bar1 back.
    ToggleWork(Profiles);
    for (QTreeWidgetItem *node : {Profiles, Bar1, Bar2})
        EXPECT_TRUE(Excluded(node)) << qPrintable(node->text(0));
    EXPECT_FALSE(Excluded(Frame));
    EXPECT_FALSE(Excluded(Glass));
}

TEST_F(WorkTree, IncludingALeafIncludesItsParentsButNotTheRoot)
{
    SetWorkNodeCut(Root, true); // the root is never touched, whatever its state
    ToggleWork(Frame);
    for (QTreeWidgetItem *node : {Frame, Profiles, Bar1, Bar2, Glass})
        EXPECT_TRUE(Excluded(node)) << qPrintable(node->text(0));
    // Including Bar2 has to include its ancestors Profiles and Frame too, while the siblings Bar1
    // and Glass stay excluded.
    ToggleWork(Bar2);
    for (QTreeWidgetItem *node : {Bar2, Profiles, Frame})
        EXPECT_FALSE(Excluded(node)) << qPrintable(node->text(0));
    EXPECT_TRUE(Excluded(Bar1));
    EXPECT_TRUE(Excluded(Glass));
    EXPECT_TRUE(IsWorkNodeCut(Root));

    ToggleWork(Root);
    EXPECT_TRUE(IsWorkNodeCut(Root));
    EXPECT_FALSE(Excluded(Bar2));
    // There is nothing to compare afterwards; the call only has to return.
    ToggleWork(nullptr);
}

TEST_F(WorkTree, MenuOffersTheSwitchOnlyForANodeOfAnEditableView)
{
    ToggleWork(Glass);
    EXPECT_EQ(Offered(Bar1), QStringLiteral("Исключить из работы"));
    EXPECT_EQ(Dialog.miChange->toolTip(), QStringLiteral("Исключить из работы"));
    EXPECT_EQ(Offered(Glass), QStringLiteral("Включить в работу"));
    EXPECT_EQ(Offered(Root), QString());
    EXPECT_EQ(Offered(nullptr), QString());
    // In a view that can't be edited the switch must vanish for an included node and an excluded
    // one alike.
    Dialog.Editable = 0;
    EXPECT_EQ(Offered(Bar1), QString());
    EXPECT_EQ(Offered(Glass), QString());
}

TEST_F(WorkTree, TheSwitchActsOnTheNodeUnderTheMenu)
{
    // Called for its side effect: opening the menu over a node decides what miChange acts on.
    // Profiles is excluded with its children first; then Bar1 is included, which brings back
    // Profiles but not Bar2.
    Offered(Profiles);
    Dialog.miChange->trigger();
    EXPECT_TRUE(Excluded(Bar2));
    Offered(Bar1);
    Dialog.miChange->trigger();
    EXPECT_FALSE(Excluded(Profiles));
    EXPECT_TRUE(Excluded(Bar2));
}

TEST_F(WorkTree, ExpandAndCollapseReachEveryNodeAndTheButtonsClose)
{
    EXPECT_TRUE(Root->isExpanded() && Frame->isExpanded() && Profiles->isExpanded());
    Dialog.miCollapse->trigger();
    EXPECT_FALSE(Root->isExpanded() || Frame->isExpanded() || Profiles->isExpanded());
    Dialog.miExpand->trigger();
    EXPECT_TRUE(Root->isExpanded() && Frame->isExpanded() && Profiles->isExpanded());

    // The dialog was opened with show, so no modal loop is running and result can be read straight
    // after each click.
    Dialog.btSave->click();
    EXPECT_EQ(Dialog.result(), vh::ui::mrOk);
    Dialog.btClose->click();
    EXPECT_EQ(Dialog.result(), vh::ui::mrCancel);
}
