#pragma once
#include "designer/ui/design/DesignDialogs.h"

#include <QDialog>
#include <QPoint>
#include <cstdint>

class QAction;
class QMenu;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// "Комплектация позиции": the tree of a position's parts, filled by the caller, in which the user
// includes elements in the work or excludes them from it. Read only while Editable is false (the
// main window's list of the order's products).
class TfrmWorkElems : public QDialog, public TWorkElemsDialog {
    Q_OBJECT
public:
    explicit TfrmWorkElems(QWidget *owner = nullptr);

    QTreeWidget *Tree() override { return TreeView1; }
    bool Execute() override;

    // Offers "Включить в работу" or "Исключить из работы" for the node at the point (viewport
    // coordinates) when the view is editable and the node is not the root; the expand items always.
    void PopupMenu1Popup(QPoint at);
    void miChangeClick();
    void miExpandClick();
    void miCollapseClick();

    uint8_t Editable = 1;
    QTreeWidget *TreeView1;
    QMenu *PopupMenu1;
    QAction *miExpand;
    QAction *miCollapse;
    QAction *N1;
    QAction *miChange;
    QPushButton *btSave;
    QPushButton *btClose;

private:
    QTreeWidgetItem *FMenuNode = nullptr; // the node under the menu's point
};
