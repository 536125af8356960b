#pragma once
#include "designer/model/price/WorkLine.h"

#include <Qt>

class QTreeWidgetItem;

// A node of the work-element tree carries the key of its work element: the frame keeps the keys
// the user switched off under the same identity.
using TWorkElemKey = TWorkElem;

// What a node of the work-element tree holds besides its text.
namespace WorkNodeRole {
constexpr int Key = Qt::UserRole + 1;   // the node's TWorkElemKey, not owned; none for a heading
constexpr int Cut = Qt::UserRole + 2;   // the node is shown cut (greyed): its element is excluded
constexpr int Image = Qt::UserRole + 3; // the image number, 1 to 4; none without an image
} // namespace WorkNodeRole

// The node's key; none for a node without one.
TWorkElemKey *WorkNodeKey(const QTreeWidgetItem *node);
void SetWorkNodeKey(QTreeWidgetItem *node, TWorkElemKey *key);
// The cut state: a cut node is drawn greyed.
bool IsWorkNodeCut(const QTreeWidgetItem *node);
void SetWorkNodeCut(QTreeWidgetItem *node, bool cut);
// The node shows image 1 (profiles), 2 (the frame), 3 (a sash) or 4 (the construction).
void SetWorkNodeImage(QTreeWidgetItem *node, int image);

// Includes the node (with all below it) in the work when it is excluded, else excludes it: each
// node's cut state and its key's Excluded flag follow. An included node also includes its
// ancestors. The root (a node without parent) is never changed.
void ToggleWork(QTreeWidgetItem *node);
