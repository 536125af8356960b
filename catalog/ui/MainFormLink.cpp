// The main window as the editors see it (TCatalogMainLink): the kit tree, a selection carried into
// another tree, and its pages.
#include "catalog/ui/MainForm.h"

#include <QTreeWidget>
#include <vector>

namespace {

// Recursive copy of an item and everything below it, taken from the text of column 0 and the three
// tree roles, so the result no longer depends on the widget.
TCatalogTreeNode NodeOf(const QTreeWidgetItem &item)
{
    TCatalogTreeNode node(item.text(0), item.data(0, TreeDataRole).toInt(), item.data(0, TreeImageRole).toInt(),
                          item.data(0, TreeStateRole).toInt());
    for (int i = 0; i < item.childCount(); ++i)
        node.Children.push_back(NodeOf(*item.child(i)));
    return node;
}

} // namespace

int32_t TForm1::SelectedKitId() const
{
    const QTreeWidgetItem *item = FurTree->currentItem();
    // With no current item the id is 0.
    return item ? item->data(0, TreeDataRole).toInt() : 0;
}

TCatalogTreeNode TForm1::KitTreeCopy() const
{
    // Only the first top-level item is copied, which suffices because SetFurTree fills the tree
    // from a single root; an empty tree gives a default node.
    const QTreeWidgetItem *root = FurTree->topLevelItem(0);
    return root ? NodeOf(*root) : TCatalogTreeNode();
}

void TForm1::SelectKitAs(const QTreeWidget &source) { SelectSameTreePath(&source, FurTree); }

void TForm1::SelectSameTreePath(const QTreeWidget &source, QTreeWidget &target)
{
    QTreeWidgetItem *item = source.currentItem();
    if (!item)
        return;
    std::vector<int> path; // innermost first
    // Stops at the top-level item, whose own index is not recorded, so the path always starts
    // again from target's first top item.
    for (; item->parent(); item = item->parent())
        path.push_back(item->parent()->indexOfChild(item));
    QTreeWidgetItem *reached = target.topLevelItem(0);
    // An index past the last child makes child() return null, which ends the loop and leaves
    // target's selection as it was.
    for (auto at = path.rbegin(); reached && at != path.rend(); ++at)
        reached = reached->child(*at);
    if (reached)
        target.setCurrentItem(reached);
}

void TForm1::ShowTab(const QString &page) { ShowPage(page); }
