/*
 * Runs the kit tree's context menu and keeps the tree, its optional copy in another window and the
 * database in step. Each command acts on FurTree's current node, so a right click first selects
 * the node under it, and a click in the copy is carried over to FurTree. AddClick, DeleteClick and
 * PasteClick write through WriteTree, which can also rebuild the tree and refill the copy. A new
 * current row in the hardware systems grid fills the tree again.
 */
#include "catalog/ui/pages/FurKitTree.h"

#include "catalog/data/CatalogDM.h"
#include "catalog/data/CatalogRoutines.h"
#include "catalog/editing/GridColumn.h"
#include "catalog/editing/GridTools.h"
#include "catalog/ui/MainForm.h"
#include "catalog/ui/pages/HardwarePage.h"
#include "platform/ui/Command.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiHandler.h"

#include <QHeaderView>
#include <QMenu>
#include <QMouseEvent>
#include <QTableView>
#include <QTreeWidget>

using vh::db::Value;

namespace {

int32_t NodeId(const QTreeWidgetItem *node) { return node->data(0, TreeDataRole).toInt(); }

void SetBold(QTreeWidgetItem *node, bool bold)
{
    // currentItemChanged passes null when there was no current node before or there is none now.
    if (!node)
        return;
    QFont font = node->font(0);
    font.setBold(bold);
    node->setFont(0, font);
}

// The tree's current node is drawn bold.
void ShowCurrentInBold(QTreeWidget *tree, QObject *context)
{
    QObject::connect(tree, &QTreeWidget::currentItemChanged, context,
                     [](QTreeWidgetItem *current, QTreeWidgetItem *previous) {
                         SetBold(previous, false);
                         SetBold(current, true);
                     });
}

} // namespace

TFurKitTree::TFurKitTree(TForm1 &form) : QObject(&form), Form(form)
{
    setObjectName(QStringLiteral("FurKitTree"));
    FurTree = Form.FurTree;
    FurTree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FurTree->setContextMenuPolicy(Qt::CustomContextMenu);
    ShowCurrentInBold(FurTree, this);
    tvFurSysV1 = new QTableView;
    tvFurSysV1->setObjectName(QStringLiteral("tvFurSysV1"));
    tvFurSysV1->setSelectionBehavior(QAbstractItemView::SelectRows);
    tvFurSysV1->setSelectionMode(QAbstractItemView::SingleSelection);

    FurTreePopup = new QMenu(FurTree);
    FurTreePopup->setObjectName(QStringLiteral("FurTreePopup"));
    auto command = [this](const char *name, const char *text, void (TFurKitTree::*click)()) {
        auto *c = new vh::ui::Command(QString::fromUtf8(text), this);
        c->setObjectName(QLatin1String(name));
        // The handler keeps the member pointer, so one lambda serves all four commands and each
        // click goes through RunCommand.
        c->handle(this, [this, click] { RunCommand([this, click] { (this->*click)(); }); });
        FurTreePopup->addAction(c);
        return c;
    };
    miAddKit = command("miAddKit", "Добавить", &TFurKitTree::AddClick);
    miDelKit = command("miDelKit", "Удалить", &TFurKitTree::DeleteClick);
    FurTreePopup->addSeparator();
    miCopyKit = command("miCopyKit", "Копировать", &TFurKitTree::CopyClick);
    miPasteKit = command("miPasteKit", "Вставить", &TFurKitTree::PasteClick);
    FurTreePopup->addSeparator();
    // This action belongs to the form and is only shown here, so its handling is not part of this
    // class.
    FurTreePopup->addAction(Form.miPinSystem);
    connect(FurTree, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        // The right button selects the node under it.
        if (QTreeWidgetItem *node = FurTree->itemAt(at))
            FurTree->setCurrentItem(node);
        // Must follow the selection above, because the items are enabled and captioned for the
        // current node.
        UpdateMenu();
        FurTreePopup->popup(FurTree->viewport()->mapToGlobal(at));
    });
}

// Called for the first fill and again by WriteTree after a rebuild. The nodes are deep clones, so
// the copy shares none with FurTree, and the selection is matched by path instead of by pointer.
void TFurKitTree::FillCopy(QTreeWidget *copy)
{
    copy->clear();
    for (int i = 0; i < FurTree->topLevelItemCount(); ++i)
        copy->addTopLevelItem(FurTree->topLevelItem(i)->clone());
    copy->expandAll();
    TForm1::SelectSameTreePath(FurTree, copy);
    // A refill of the same copy stops here, otherwise each rebuild would connect the handlers once
    // more and one right click would open the menu several times.
    if (FCopy == copy)
        return;
    FCopy = copy;
    ShowCurrentInBold(copy, this);
    copy->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(copy, &QWidget::customContextMenuRequested, this, [this, copy](const QPoint &at) {
        if (QTreeWidgetItem *node = copy->itemAt(at))
            copy->setCurrentItem(node);
        // The commands read FurTree's current node, so the selection has to be carried over before
        // the menu is updated and shown.
        TForm1::SelectSameTreePath(copy, FurTree);
        UpdateMenu();
        FurTreePopup->popup(copy->viewport()->mapToGlobal(at));
    });
}

void TFurKitTree::Bind(TDM &dm)
{
    DM = &dm;
    FSystems = new vh::ui::DataSetModel(&dm.FurSys, this);
    FSystems->setColumns(
        {GridColumn("DESCR", "Системы фурнитуры"), CheckColumn("HIDN", "Скрытая", Value("Y"), Value("N"))});
    tvFurSysV1->setModel(FSystems);
    tvFurSysV1->horizontalHeader()->setStretchLastSection(true);
    FollowFocusedRow(tvFurSysV1, dm.FurSys, [this] {
        DM->FurSysAfterScroll();
        DM->FillFurTree();
    });
}

// Adding is offered where a child would land on level 4 or 6, deleting on those levels themselves:
// a node at level 3 can get a kit, and the kit at level 4 can be deleted. Without a current node
// the items keep their last state.
void TFurKitTree::UpdateMenu()
{
    QTreeWidgetItem *node = FurTree->currentItem();
    if (!node)
        return;
    const int level = NodeLevel(node);
    miAddKit->setWanted(level == 3 || level == 5);
    miAddKit->setText(level == 3   ? QStringLiteral("Добавить комплект")
                      : level == 5 ? QStringLiteral("Добавить доп. элемент")
                                   : QStringLiteral("Добавить"));
    miDelKit->setWanted(level == 4 || level == 6);
    // Pasting needs a copied node, and that node cannot be pasted onto itself.
    const bool paste = CopiedKitId > 0 && CopiedKitId != NodeId(node);
    miPasteKit->setWanted(paste);
    miPasteKit->setText(paste ? QStringLiteral("Вставить: ") + CopiedKitText + QStringLiteral("->") + node->text(0)
                              : QStringLiteral("Вставить"));
}

void TFurKitTree::WriteTree(const std::function<void()> &work, bool rebuild)
{
    try {
        DM->RunUndoable(work);
        DM->TrW.commitIfActive();
    } catch (...) {
        return;
    }
    // Reached only after a successful write, so a failed one leaves the tree as it was. FCopy is a
    // QPointer and turns null when the copy is destroyed, which skips the refill.
    if (rebuild) {
        FurTree->clear();
        DM->FillFurTree();
        if (FCopy)
            FillCopy(FCopy);
    }
}

void TFurKitTree::AddClick()
{
    QTreeWidgetItem *node = FurTree->currentItem();
    if (!node || !DM)
        return;
    // This is the level of the new node, one below the selected one, so the test for 4 or 6
    // matches the levels 3 and 5 in UpdateMenu.
    const int level = NodeLevel(node) + 1;
    if (level != 4 && level != 6)
        return;
    QString name;
    // A cancelled question adds nothing.
    if (!vh::ui::inputQuery(
            node->text(0),
            level == 4 ? QStringLiteral("Новый комплект") : QStringLiteral("Новый комплект доп. элементов"), name))
        return;
    const int32_t parent = NodeId(node);
    WriteTree(
        [&] {
            // LVL and IMG both get the new level, and LNK gets the parent's id. Adding under node
            // 40 at level 3 sends 4, 4 and 40.
            DM->FurAddNode.setParam(QStringLiteral("DESCR"), Value(name));
            DM->FurAddNode.setParam(QStringLiteral("LVL"), Value(level));
            DM->FurAddNode.setParam(QStringLiteral("IMG"), Value(level));
            DM->FurAddNode.setParam(QStringLiteral("LNK"), Value(parent));
            DM->FurAddNode.execSql();
        },
        true);
}

void TFurKitTree::DeleteClick()
{
    QTreeWidgetItem *node = FurTree->currentItem();
    if (!node || !DM)
        return;
    if (AppMessageBox(QStringLiteral("Удалить \"%1\"?").arg(node->text(0)), vh::ui::MbYesNo | vh::ui::MbIconQuestion) !=
        vh::ui::IdYes)
        return;
    const int32_t id = NodeId(node);
    WriteTree(
        [&] {
            DM->FurDelNode.setParam(QStringLiteral("ID"), Value(id));
            DM->FurDelNode.execSql();
        },
        true);
}

// Writes nothing and remembers the node by id and text, so the copied node is still known after
// the tree has been rebuilt.
void TFurKitTree::CopyClick()
{
    QTreeWidgetItem *node = FurTree->currentItem();
    if (!node)
        return;
    CopiedKitId = NodeId(node);
    CopiedKitLevel = NodeLevel(node) + 1;
    CopiedKitText = node->text(0);
}

void TFurKitTree::PasteClick()
{
    QTreeWidgetItem *node = FurTree->currentItem();
    if (!node || !DM)
        return;
    const int32_t target = NodeId(node);
    // Both copy queries run in one undoable step, so a failure in the second also undoes the
    // first. The tree is not rebuilt, which keeps its selection and open nodes.
    WriteTree(
        [&] {
            for (vh::db::QueryDataSet *copy : {&DM->FurComplCopy, &DM->FurEdgesCopy}) {
                copy->setParam(QStringLiteral("TREE_ID_FROM"), Value(CopiedKitId));
                copy->setParam(QStringLiteral("TREE_ID_TO"), Value(target));
                copy->execSql();
            }
        },
        false);
}
