/*
 * Lays out the compatibility tab and turns mouse and menu actions on CmpTree into database writes.
 * Events of the tree's viewport pass through eventFilter, which remembers the pressed node, starts
 * the drag, judges each target with CmpTreeDragOver and hands a drop to CmpTreeDragDrop. Drops,
 * additions and deletions all run their SQL inside RunUndoable, commit TrW and then reopen
 * dm.Compat. Bind has to come before any of this, since the commands and the drop do nothing while
 * DM is null.
 */
#include "catalog/ui/pages/CompatPage.h"

#include "catalog/data/CatalogDM.h"
#include "catalog/data/CatalogRoutines.h"
#include "catalog/editing/GridColumn.h"
#include "catalog/editing/GridTools.h"
#include "catalog/ui/MainForm.h"
#include "platform/ui/Command.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ViewportEvents.h"

#include <QDrag>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QSplitter>
#include <QTableView>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

enum NodeKind { ColorNode = 1, GroupNode = 2 };

// A node without this data reads as 0, which is neither NodeKind, so CmpTreeDragOver refuses it.
int KindOf(const QTreeWidgetItem *node) { return node->data(0, TreeImageRole).toInt(); }

// This number is what CompChSrt and DelCompat receive as a row id.
int32_t DataOf(const QTreeWidgetItem *node) { return node->data(0, TreeDataRole).toInt(); }

// How far the mouse moves with the button down before the tree is dragged.
constexpr int DragThreshold = 10;

QTableView *TypesGrid(const char *name)
{
    auto *grid = new QTableView;
    grid->setObjectName(QLatin1String(name));
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    return grid;
}

} // namespace

TCompatPage::TCompatPage(TForm1 &form) : QObject(&form), Form(form)
{
    setObjectName(QStringLiteral("CompatPage"));
    CmpTree = Form.CmpTree;
    tvCompatIzd = TypesGrid("tvCompatIzd");
    tvCompatElem = TypesGrid("tvCompatElem");
    lbCompatHint = new QLabel(QStringLiteral(
        "Группы совместимости профилей определяются тремя параметрами: системой профилей, типом конструкции и "
        "типом элемента конструкции. Выберите эти параметры в таблицах внизу."));
    lbCompatHint->setObjectName(QStringLiteral("lbCompatHint"));
    lbCompatHint->setWordWrap(true);
    CmpTree->setHeaderLabel(QStringLiteral("Совместимые профили"));
    CmpTree->setHeaderHidden(false);
    CmpTree->setAcceptDrops(true);
    CmpTree->viewport()->setAcceptDrops(true);
    // A scroll area gets its mouse and drop events on the viewport, not on the tree itself, so the
    // filter has to sit there.
    CmpTree->viewport()->installEventFilter(this);
    CmpTree->setContextMenuPolicy(Qt::CustomContextMenu);

    N1 = new vh::ui::Command(QStringLiteral("Добавить"), this);
    N1->setObjectName(QStringLiteral("N1"));
    // N1Click calls ProfAdd without testing it, so the command gets a handler only when that
    // dialog is supplied.
    if (Form.Dialogs().ProfAdd)
        N1->handle(this, [this] { RunCommand([this] { N1Click(); }); });
    N2 = new vh::ui::Command(QStringLiteral("Удалить"), this);
    N2->setObjectName(QStringLiteral("N2"));
    N2->handle(this, [this] { RunCommand([this] { N2Click(); }); });
    PopupMenu1 = new QMenu(CmpTree);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    PopupMenu1->addAction(N1);
    PopupMenu1->addAction(N2);
    connect(CmpTree, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { PopupMenu1->popup(CmpTree->viewport()->mapToGlobal(at)); });

    QWidget *page = Form.Page(QStringLiteral("TabSheet2"));
    auto *splitter = new QSplitter(Qt::Vertical, page);
    splitter->setObjectName(QStringLiteral("spCompat"));
    splitter->addWidget(CmpTree);
    auto *bottom = new QWidget(splitter);
    auto *bottomLayout = new QVBoxLayout(bottom);
    bottomLayout->addWidget(lbCompatHint);
    auto *grids = new QHBoxLayout;
    grids->addWidget(tvCompatIzd);
    grids->addWidget(tvCompatElem);
    bottomLayout->addLayout(grids);
    page->layout()->addWidget(splitter);
}

void TCompatPage::Bind(TDM &dm)
{
    DM = &dm;
    FWinTypes = new vh::ui::DataSetModel(&dm.WinTypes, this);
    FWinTypes->setColumns({vh::ui::readOnlyColumn(QStringLiteral("DESCR"), QStringLiteral("Типы изделий"))});
    tvCompatIzd->setModel(FWinTypes);
    FProfTypes = new vh::ui::DataSetModel(&dm.ProfTypes, this);
    FProfTypes->setColumns({vh::ui::readOnlyColumn(QStringLiteral("DESCR"), QStringLiteral("Типы элементов"))});
    tvCompatElem->setModel(FProfTypes);
    for (QTableView *grid : {tvCompatIzd, tvCompatElem})
        grid->horizontalHeader()->setStretchLastSection(true);
    // The tree depends on both types as well as on the profile system, so a new row in either grid
    // runs the same step as a change of system.
    FollowFocusedRow(tvCompatIzd, dm.WinTypes, [&dm] { dm.ProfSysAfterScroll(); });
    FollowFocusedRow(tvCompatElem, dm.ProfTypes, [&dm] { dm.ProfSysAfterScroll(); });
    Form.PageFilled(QStringLiteral("TabSheet2"));
}

// Returning false lets the tree handle the event too, which keeps normal selection working; true
// means that the page has dealt with it alone.
bool TCompatPage::eventFilter(QObject *watched, QEvent *event)
{
    if (!vh::ui::isViewportEvent(CmpTree, watched, event))
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        FPressed = mouse->button() == Qt::LeftButton;
        FPressPos = mouse->position().toPoint();
        // A press of another button, or on empty space, clears the node, so no drag can start from
        // it.
        DraggedCompatNode = FPressed ? CmpTree->itemAt(FPressPos) : nullptr;
        return false;
    }
    case QEvent::MouseButtonRelease:
        FPressed = false;
        return false;
    case QEvent::MouseMove: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // The distance is the sum of both axes: a move of 6 across and 3 down gives 9 and waits,
        // while 6 and 4 give 10 and start the drag.
        if (!FPressed || !(mouse->buttons() & Qt::LeftButton) || !DraggedCompatNode ||
            (mouse->position().toPoint() - FPressPos).manhattanLength() < DragThreshold)
            return false;
        // Cleared before StartDrag because QDrag::exec runs its own event loop, and the button's
        // release may not come back to this filter.
        FPressed = false;
        StartDrag();
        return true;
    }
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto *drag = static_cast<QDragMoveEvent *>(event);
        // The format alone is not enough: without a node picked up in this page there is nothing
        // to move, so the drag is refused.
        const bool ours = drag->mimeData()->hasFormat(QLatin1String(DragMimeType)) && DraggedCompatNode;
        // Entering is accepted wherever the pointer is, because Qt sends no move events to a
        // widget that refused the enter. The real test of the target follows with each DragMove.
        if (ours &&
            (event->type() == QEvent::DragEnter || CmpTreeDragOver(CmpTree->itemAt(drag->position().toPoint()))))
            drag->acceptProposedAction();
        else
            drag->ignore();
        return true;
    }
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        QTreeWidgetItem *target = CmpTree->itemAt(drop->position().toPoint());
        // The target is tested again here, as the drop position decides which node is meant.
        if (drop->mimeData()->hasFormat(QLatin1String(DragMimeType)) && CmpTreeDragOver(target)) {
            drop->acceptProposedAction();
            RunCommand([&] { CmpTreeDragDrop(target); });
        } else {
            drop->ignore();
        }
        return true;
    }
    default:
        return false;
    }
}

// Blocks in exec until the drag ends, so a drop on the tree is carried out before the last line
// runs. The id in the mime data is not read back in this page: the format name marks the drag, and
// DraggedCompatNode says what is moved.
void TCompatPage::StartDrag()
{
    auto *drag = new QDrag(CmpTree);
    auto *mime = new QMimeData;
    mime->setData(QLatin1String(DragMimeType), QByteArray::number(DataOf(DraggedCompatNode)));
    drag->setMimeData(mime);
    drag->exec(Qt::MoveAction);
    // Also covers a drag that was cancelled or dropped elsewhere, where CmpTreeDragDrop never
    // cleared the node.
    DraggedCompatNode = nullptr;
}

bool TCompatPage::CmpTreeDragOver(const QTreeWidgetItem *target) const
{
    const QTreeWidgetItem *dragged = DraggedCompatNode;
    if (!dragged || !target || target == dragged || KindOf(target) != KindOf(dragged))
        return false;
    if (KindOf(dragged) == ColorNode)
        return target->parent() == dragged->parent();
    // Both kinds are equal by now and not ColorNode, so groups pass and a node of any other kind
    // is refused.
    return KindOf(dragged) == GroupNode;
}

void TCompatPage::CmpTreeDragDrop(QTreeWidgetItem *target)
{
    QTreeWidgetItem *dragged = DraggedCompatNode;
    if (!DM || !CmpTreeDragOver(target))
        return;
    TDM &dm = *DM;
    // One step of the reordering: CompChSrt runs for a single pair of ids, so moving a group takes
    // a chain of these calls.
    const auto move = [&dm](int32_t from, int32_t to) {
        dm.CompChSrt.setParam(QStringLiteral("ID_FROM"), from);
        dm.CompChSrt.setParam(QStringLiteral("ID_TO"), to);
        dm.CompChSrt.execSql();
    };
    DraggedCompatNode = nullptr;
    if (KindOf(dragged) == GroupNode) {
        // The colours' ids are copied in tree order before anything is written, so the chain below
        // works on numbers and not on nodes.
        std::vector<int32_t> colours;
        for (int i = 0; i < dragged->childCount(); ++i)
            colours.push_back(DataOf(dragged->child(i)));
        const bool above = CmpTree->indexOfTopLevelItem(dragged) < CmpTree->indexOfTopLevelItem(target);
        dm.RunUndoable([&] {
            if (above) {
                // Moving down, the chain starts at the target's last colour, and each colour then
                // follows the one moved before it. Dragging colours 11 and 12 onto a group holding
                // 21 and 22 calls move(11, 22), then move(12, 11). A target without children
                // supplies its own id.
                int32_t to =
                    target->childCount() > 0 ? DataOf(target->child(target->childCount() - 1)) : DataOf(target);
                for (int32_t colour : colours) {
                    move(colour, to);
                    to = colour;
                }
            } else {
                // Moving up, the chain starts at the target's own id and takes the colours from
                // last to first. With colours 11 and 12 and target id 21, the calls are move(12,
                // 21), then move(11, 12), so each colour is sent to the place of its successor.
                int32_t to = DataOf(target);
                for (auto colour = colours.rbegin(); colour != colours.rend(); ++colour) {
                    move(*colour, to);
                    to = *colour;
                }
            }
        });
        dm.TrW.commitIfActive();
        ReopenCompat();
        return;
    }
    // Read before ReopenCompat, so that ExpandCompatGroup can look the node up afresh by id
    // instead of relying on the old pointer.
    const int32_t kept = DataOf(target);
    dm.RunUndoable([&] { move(DataOf(dragged), kept); });
    dm.TrW.commitIfActive();
    ReopenCompat();
    ExpandCompatGroup(kept);
}

void TCompatPage::ExpandCompatGroup(int32_t id)
{
    // The iterator visits a group before its colours, so if both carry the id, the group is the
    // one found. An id that no node carries changes nothing.
    for (QTreeWidgetItemIterator it(CmpTree); *it; ++it) {
        if (DataOf(*it) != id)
            continue;
        if (KindOf(*it) == ColorNode && (*it)->parent())
            (*it)->parent()->setExpanded(true);
        else if (KindOf(*it) == GroupNode)
            (*it)->setExpanded(true);
        return;
    }
}

// Needs DM to be set, which its callers check first. The dragged node is forgotten because it must
// not outlive the rows it stood for.
void TCompatPage::ReopenCompat()
{
    DraggedCompatNode = nullptr;
    DM->Compat.close();
    DM->Compat.open();
}

// Shared by N1Click and N2Click, which have checked DM. Success commits and rereads the list;
// after a failure the list is not reopened, so the tree keeps its nodes and selection.
void TCompatPage::WriteCompat(const std::function<void()> &work)
{
    try {
        DM->RunUndoable(work);
        DM->TrW.commitIfActive();
    } catch (const std::exception &) {
        // Only this command's writes were undone; TrW keeps every other editor's change.
        AppMessageBox(TDM::DatabaseErrorText(), vh::ui::MbIconError);
        return;
    }
    ReopenCompat();
}

// Works in three steps: the dialog returns profile descriptions, a query turns them into ids, and
// AddComp runs once for each id with the current system and types. Cancelling stops at once, while
// an empty choice adds nothing but still reopens the list.
void TCompatPage::N1Click()
{
    if (!DM)
        return;
    TDM &dm = *DM;
    dm.qrProfComp.close();
    dm.qrProfComp.open();
    const std::optional<QStringList> chosen = Form.Dialogs().ProfAdd();
    if (!chosen)
        return;
    // The descriptions go in as parameters, one per description.
    std::vector<int32_t> ids;
    // An empty choice skips the query, since "in ()" is not valid SQL. Two descriptions give "in
    // (:DESCR0, :DESCR1)", and the loop below fills the parameters by the same numbers. A
    // description shared by several profiles yields the id of each of them.
    if (!chosen->isEmpty()) {
        QStringList params;
        for (int i = 0; i < chosen->size(); ++i)
            params << QStringLiteral(":DESCR%1").arg(i);
        dm.qrProfCompSel.close();
        dm.qrProfCompSel.setSql(QStringLiteral("select ID from PROFILE where DESCR in (%1) order by DESCR, ID")
                                    .arg(params.join(QStringLiteral(", "))));
        for (int i = 0; i < chosen->size(); ++i)
            dm.qrProfCompSel.setParam(QStringLiteral("DESCR%1").arg(i), chosen->at(i));
        dm.qrProfCompSel.open();
        for (int row = 0; row < dm.qrProfCompSel.recordCount(); ++row)
            ids.push_back(dm.qrProfCompSel.valueAt(row, 0).asInt());
        dm.qrProfCompSel.close();
    }
    WriteCompat([&] {
        for (int32_t id : ids) {
            dm.AddComp.setParam(QStringLiteral("SYS_ID"), CurrentId(dm.ProfSys));
            dm.AddComp.setParam(QStringLiteral("PROF_TP_ID"), CurrentId(dm.ProfTypes));
            dm.AddComp.setParam(QStringLiteral("WIN_TP_ID"), CurrentId(dm.WinTypes));
            dm.AddComp.setParam(QStringLiteral("PROF_ID"), id);
            dm.AddComp.execSql();
        }
    });
}

void TCompatPage::N2Click()
{
    QTreeWidgetItem *node = CmpTree->currentItem();
    if (!DM || !node)
        return;
    // A node with children stands for the rows below it, so deleting a group deletes each of its
    // colours; a childless node is deleted by its own id. The ids are gathered before the first
    // write.
    std::vector<int32_t> rows;
    if (node->childCount() > 0)
        for (int i = 0; i < node->childCount(); ++i)
            rows.push_back(DataOf(node->child(i)));
    else
        rows.push_back(DataOf(node));
    WriteCompat([&] {
        for (int32_t id : rows) {
            DM->DelCompat.setParam(QStringLiteral("ID"), id);
            DM->DelCompat.execSql();
        }
    });
}
