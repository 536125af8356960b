/*
 * Mirrors a category tree into a tree widget and finds the way back from item to node and from
 * node to item. Items store only the node's address, so after nodes are deleted or rebuilt
 * ShowCategoryTree has to run again.
 */
#include "designer/orders/forms/CategoryTreeItems.h"

#include <QTreeWidget>

namespace {

constexpr int NodeRole = Qt::UserRole + 1;

QTreeWidgetItem *NewItem(QTreeWidgetItem *item, const TCategoryNode &node)
{
    // Stored as const void pointer; CategoryNodeOf must ask for exactly that type, or it gets
    // null.
    item->setData(0, NodeRole, QVariant::fromValue(static_cast<const void *>(&node)));
    item->setData(0, Qt::UserRole, node.Image);
    if (node.Inactive)
        item->setForeground(0, QBrush(Qt::gray));
    return item;
}

void AddItems(QTreeWidgetItem &parent, const TCategoryNode &node)
{
    for (const auto &child : node.Children) {
        QTreeWidgetItem *item = NewItem(new QTreeWidgetItem(&parent, {child->Text}), *child);
        AddItems(*item, *child);
        item->setExpanded(child->Expanded);
    }
}

} // namespace

void ShowCategoryTree(QTreeWidget &widget, const TCategoryNode &root)
{
    widget.clear();
    QTreeWidgetItem *top = NewItem(new QTreeWidgetItem(&widget, {root.Text}), root);
    AddItems(*top, root);
    // The root is opened whatever its own Expanded flag says.
    top->setExpanded(true);
}

TCategoryNode *CategoryNodeOf(const QTreeWidgetItem *item)
{
    return item ? static_cast<TCategoryNode *>(const_cast<void *>(item->data(0, NodeRole).value<const void *>()))
                : nullptr;
}

QTreeWidgetItem *CategoryItemOf(QTreeWidget &widget, const TCategoryNode *node)
{
    // Walks the items depth first, so the cost grows with the size of the tree.
    for (QTreeWidgetItemIterator it(&widget); *it; ++it)
        if (CategoryNodeOf(*it) == node)
            return *it;
    return nullptr;
}
