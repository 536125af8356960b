// The main window as the main data module sees it (TCatalogWindow): the status panels, the trees,
// the bead table, the welding menu and the base-glass lists.
#include "catalog/ui/MainForm.h"

#include "catalog/data/CatalogFrame.h"
#include "catalog/ui/StartFrm.h"
#include "catalog/ui/pages/BeadsPage.h"
#include "catalog/ui/pages/GlassPricesPage.h"
#include "catalog/ui/pages/ProfSysPage.h"
#include "catalog/ui/pages/ProfilesPage.h"
#include "catalog/ui/pages/WoodCutterPage.h"
#include "platform/ui/Command.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTreeWidget>

namespace {

// Each item is constructed with its parent, which appends it and makes the tree its owner; the
// order of nodes is therefore the order on screen. Recursion ends at a node without children.
void AddNodes(QTreeWidgetItem *parent, const std::vector<TCatalogTreeNode> &nodes)
{
    for (const TCatalogTreeNode &node : nodes) {
        auto *item = new QTreeWidgetItem(parent, {node.Text});
        item->setData(0, TreeDataRole, node.Data);
        item->setData(0, TreeImageRole, node.ImageIndex);
        item->setData(0, TreeStateRole, node.StateIndex);
        AddNodes(item, node.Children);
    }
}

// Replaces the whole content, so the former items and the selection are gone. Children of the
// invisible root are the tree's top-level items.
void FillTree(QTreeWidget *tree, const std::vector<TCatalogTreeNode> &nodes)
{
    tree->clear();
    AddNodes(tree->invisibleRootItem(), nodes);
}

} // namespace

// The page's object name, or an empty string while pgMain has no pages.
QString TForm1::ActivePageName() const
{
    return pgMain->currentWidget() ? pgMain->currentWidget()->objectName() : QString();
}

// Panel 0 is the first label; any other number writes to the second.
void TForm1::SetStatusText(int panel, const QString &text)
{
    (panel == 0 ? StatusPanel0 : StatusPanel1)->setText(text);
}

void TForm1::StepSplash()
{
    // Does nothing when the splash window does not exist.
    if (StartFrm)
        StartFrm->Step();
}

void TForm1::SetCompatTree(const std::vector<TCatalogTreeNode> &nodes) { FillTree(CmpTree, nodes); }

void TForm1::SetGlassTree(const std::vector<TCatalogTreeNode> &nodes) { FillTree(GlTree, nodes); }

void TForm1::SetFurTree(const TCatalogTreeNode &root)
{
    // The root becomes the single top-level item, the one KitTreeCopy and the path selection start
    // from. Expanding has to follow the fill, as it affects existing items only.
    FillTree(FurTree, {root});
    FurTree->expandAll();
}

// Records the child index at each level going up, then follows the same indexes down from target's
// first top item. If the source node is the third child of the first child of its top item, the
// path is 0, 2.
void TForm1::SelectSameTreePath(const QTreeWidget *source, QTreeWidget *target)
{
    const QTreeWidgetItem *node = source->currentItem();
    if (!node)
        return;
    QList<int> path;
    for (; node->parent(); node = node->parent())
        path.prepend(node->parent()->indexOfChild(const_cast<QTreeWidgetItem *>(node)));
    QTreeWidgetItem *reached = target->topLevelItem(0);
    for (int index : path) {
        // When target has no node at that position, its selection is left alone rather than moved
        // to the nearest ancestor.
        if (!reached || index >= reached->childCount())
            return;
        reached = reached->child(index);
    }
    if (reached)
        target->setCurrentItem(reached);
}

void TForm1::SetBeadTable(const TBeadTable &table) { BeadsPage->SetBeadTable(table); }

// Measured in the font of the bead table itself, so widths fit the text as that grid draws it.
int TForm1::BeadTextWidth(const QString &text) const { return ShtGrid->fontMetrics().horizontalAdvance(text); }

void TForm1::SetDeltaWeldMenu(const TIdTextList &items)
{
    const QList<QAction *> actions = miDWSet->actions();
    // The first action is permanent and stays; everything after it is rebuilt. Deleting an action
    // also takes it out of the menu. With four actions, indexes 3, 2 and 1 go and 0 remains.
    for (int i = static_cast<int>(actions.size()) - 1; i >= 1; --i)
        delete actions[i];
    for (const TIdText &item : items) {
        auto *entry = new vh::ui::Command(item.Text, miDWSet);
        entry->setData(item.Id);
        // The id is captured by value because item refers into the caller's list, which may be
        // gone by the time the entry is clicked.
        entry->handle(ProfilesPage, [page = ProfilesPage, tag = item.Id] { page->miDWNullClick(tag); });
        miDWSet->addAction(entry);
    }
}

QString TForm1::GlassSizeText() const { return ComboBox2->currentText(); }

// With nothing selected the item data is invalid and converts to 0.
int32_t TForm1::GlassTypeId() const { return ComboBox1->currentData().toInt(); }

QString TForm1::FrameSizeText() const { return ComboBox4->currentText(); }

// As with GlassTypeId, 0 means no filler is selected.
int32_t TForm1::FillerId() const { return ComboBox3->currentData().toInt(); }

void TForm1::SetFrameSizeList(const QStringList &sizes)
{
    ComboBox4->clear();
    ComboBox4->addItems(sizes);
}

void TForm1::SetFillerList(const TIdTextList &fillers)
{
    ComboBox3->clear();
    // The id travels as item data, where FillerId reads it.
    for (const TIdText &filler : fillers)
        ComboBox3->addItem(filler.Text, filler.Id);
}

bool TForm1::FurSystemPinned() const { return miPinSystem->isChecked(); }

void TForm1::SetShowAllRecords(bool on) { cbShowAll->setChecked(on); }

void TForm1::ComboBox2Change() { GlassPricesPage->GlassChoiceChanged(); }
// Frame size and filler share one handler on the page, while the glass size has its own.
void TForm1::ComboBox4Change() { GlassPricesPage->FrameChoiceChanged(); }
void TForm1::ComboBox3Change() { GlassPricesPage->FrameChoiceChanged(); }
void TForm1::FillWoodCutterGrid() { WoodCutterPage->FillWoodCutterGrid(); }
void TForm1::ShowSillConstruction() { ProfSysPage->ShowSillConstruction(); }

void TForm1::RefreshFrame(const QString &instance)
{
    // An instance without a frame is silently ignored, so callers need not check first.
    if (TCatalogFrame *frame = FrameOf(instance))
        frame->RefreshData();
}
