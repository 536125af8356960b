#pragma once
#include "catalog/data/CatalogWindow.h"

#include <QString>
#include <cstdint>

class QTreeWidget;

// What the catalog's editors ask of the main window, which implements it: the kit selected in its
// kit tree and a copy of that tree, the same selection in another tree, its cutter grid and its
// pages. Editors get it when they are made and never reach the window otherwise.
class TCatalogMainLink {
public:
    virtual ~TCatalogMainLink() = default;

    // The ID of the kit selected in the kit tree; 0 when none is.
    virtual int32_t SelectedKitId() const = 0;
    // The kit tree as the window shows it.
    virtual TCatalogTreeNode KitTreeCopy() const = 0;
    // Selects in target the node reached from its first top-level node by the child positions that
    // lead from the selected node of source up to its top-level ancestor.
    virtual void SelectSameTreePath(const QTreeWidget &source, QTreeWidget &target) = 0;
    // Selects in the kit tree the node at the position of source's selected node.
    virtual void SelectKitAs(const QTreeWidget &source) = 0;
    virtual void FillWoodCutterGrid() = 0;
    // Brings a page forward by its component name.
    virtual void ShowTab(const QString &page) = 0;
};
