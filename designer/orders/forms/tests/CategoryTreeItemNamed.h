#pragma once
#include <QTreeWidget>

// The first item of the tree, at any depth, whose text is text; null when none is.
inline QTreeWidgetItem *itemNamed(QTreeWidget &tree, const QString &text)
{
    const QList<QTreeWidgetItem *> found = tree.findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first();
}
