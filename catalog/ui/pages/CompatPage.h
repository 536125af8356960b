#pragma once
#include <QObject>
#include <QPoint>
#include <cstdint>
#include <functional>

class QLabel;
class QMenu;
class QTableView;
class QTreeWidget;
class QTreeWidgetItem;
class TDM;
class TForm1;

namespace vh::ui {
class Command;
class DataSetModel;
} // namespace vh::ui

// The page "Совместимость" (TabSheet2): for the current profile system, a construction type and
// an element type, the ordered list of compatible profiles as a tree of profile groups and their
// colours, reordered by dragging, with commands to add profiles and delete nodes.
class TCompatPage : public QObject {
    Q_OBJECT
public:
    // The type of the drags of the tree.
    static constexpr char DragMimeType[] = "application/x-varnholt-compat-node";

    explicit TCompatPage(TForm1 &form);
    void Bind(TDM &dm);

    // Whether the node being dragged may be dropped on target: a node of the same kind other
    // than itself; a colour only within its own group.
    bool CmpTreeDragOver(const QTreeWidgetItem *target) const;
    // Moves the dragged group before or after the target group, or the dragged colour to the
    // target colour's place.
    void CmpTreeDragDrop(QTreeWidgetItem *target);
    // Expands the group of the first node carrying id (the group itself, or a colour's group).
    void ExpandCompatGroup(int32_t id);
    // "Добавить" and "Удалить" of the tree.
    void N1Click();
    void N2Click();

    QTableView *tvCompatIzd;
    QTableView *tvCompatElem;
    QLabel *lbCompatHint;
    QTreeWidget *CmpTree;
    QMenu *PopupMenu1;
    vh::ui::Command *N1;
    vh::ui::Command *N2;
    // The node being dragged, from the mouse press until the drop.
    QTreeWidgetItem *DraggedCompatNode = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void StartDrag();
    void ReopenCompat();
    // Runs a write of the tree in TrW; a failure undoes it alone and shows the fixed text.
    void WriteCompat(const std::function<void()> &work);

    TForm1 &Form;
    TDM *DM = nullptr;
    vh::ui::DataSetModel *FWinTypes = nullptr;
    vh::ui::DataSetModel *FProfTypes = nullptr;
    QPoint FPressPos;
    bool FPressed = false;
};
