#pragma once
#include "designer/orders/office/CustomerCategories.h"

class QTreeWidget;
class QTreeWidgetItem;

// The customer category tree in a tree widget: each item carries its node (owned by the caller's
// tree, which must outlive the items), its image as Qt::UserRole, and inactive nodes are grey.

// Clears the widget and shows root with everything below it, expanded as the nodes say.
void ShowCategoryTree(QTreeWidget &widget, const TCategoryNode &root);
// The node an item carries; null for no item.
TCategoryNode *CategoryNodeOf(const QTreeWidgetItem *item);
// The item that carries node; null when none does.
QTreeWidgetItem *CategoryItemOf(QTreeWidget &widget, const TCategoryNode *node);
