// The data a node of the work-element tree carries: its key, its cut state and its image.
#include "designer/ui/design/panel/WorkElemTree.h"

#include <QApplication>
#include <QPalette>
#include <QStyle>
#include <QTreeWidgetItem>

TWorkElemKey *WorkNodeKey(const QTreeWidgetItem *node)
{
    // A node with nothing stored under the role gives a null pointer here. The type read must stay
    // void *, the one SetWorkNodeKey stores.
    return node ? static_cast<TWorkElemKey *>(node->data(0, WorkNodeRole::Key).value<void *>()) : nullptr;
}

void SetWorkNodeKey(QTreeWidgetItem *node, TWorkElemKey *key)
{
    node->setData(0, WorkNodeRole::Key, QVariant::fromValue(static_cast<void *>(key)));
}

bool IsWorkNodeCut(const QTreeWidgetItem *node) { return node && node->data(0, WorkNodeRole::Cut).toBool(); }

void SetWorkNodeCut(QTreeWidgetItem *node, bool cut)
{
    node->setData(0, WorkNodeRole::Cut, cut);
    // The empty QVariant removes the node's own colour, so it is drawn in the tree's normal text
    // colour again.
    if (cut)
        node->setForeground(0, QApplication::palette().brush(QPalette::Disabled, QPalette::Text));
    else
        node->setData(0, Qt::ForegroundRole, QVariant());
}

void SetWorkNodeImage(QTreeWidgetItem *node, int image)
{
    static constexpr QStyle::StandardPixmap Pixmaps[] = {QStyle::SP_FileIcon, QStyle::SP_DirIcon,
                                                         QStyle::SP_DirOpenIcon, QStyle::SP_ComputerIcon};
    // A number out of range leaves the node's earlier image and icon as they were; the array
    // counts from 0, so image 1 takes Pixmaps[0].
    if (image < 1 || image > 4)
        return;
    node->setData(0, WorkNodeRole::Image, image);
    if (QStyle *style = QApplication::style())
        node->setIcon(0, style->standardIcon(Pixmaps[image - 1]));
}

namespace {

void SetWorkNodeIncluded(QTreeWidgetItem *node, bool included)
{
    SetWorkNodeCut(node, !included);
    // A heading has no key, so only its cut state changes.
    if (TWorkElemKey *key = WorkNodeKey(node))
        key->Excluded = included ? 0 : 1;
}

void SetBranchIncluded(QTreeWidgetItem *node, bool included)
{
    SetWorkNodeIncluded(node, included);
    for (int i = 0; i < node->childCount(); ++i)
        SetBranchIncluded(node->child(i), included);
}

} // namespace

void ToggleWork(QTreeWidgetItem *node)
{
    if (!node || !node->parent())
        return;
    // The new state is the opposite of the shown one: a cut node gives included = true.
    const bool included = IsWorkNodeCut(node);
    SetBranchIncluded(node, included);
    if (!included)
        return;
    // The check at the top guarantees that the first parent exists, and up->parent() ends the loop
    // before the root. Only the ancestors themselves are included; their other children keep their
    // state.
    for (QTreeWidgetItem *up = node->parent(); up->parent(); up = up->parent())
        SetWorkNodeIncluded(up, true);
}
