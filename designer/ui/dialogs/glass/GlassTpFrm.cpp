/*
 * Lets the user pick a pane's thickness from a grid and its glass type from a tree, leaving the
 * answer as the current rows of the shared lists. FormShow turns the often-used and available
 * types into plain rows, has BuildGlassTypeTree arrange them, and makes the tree items. It runs on
 * each show and, once FollowGlassTypes is called, on each opening of GlassTp, so PresetType must
 * be set before either. Selecting a node moves GlassTp to that type and decides whether OK is
 * enabled.
 */
#include "designer/ui/dialogs/glass/GlassTpFrm.h"

#include "designer/data/OVBase.h"
#include "designer/ui/dialogs/ListGrid.h"
#include "designer/ui/dialogs/glass/GlassUnitRules.h"
#include "platform/ui/MessageBox.h"

#include <QGridLayout>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QTreeWidget>

TGlassTpFrm *GlassTpFrm = nullptr;

namespace {

// Columns are looked up once and rows read by number. A list that is not open gives no rows.
TIdTextList OftenUsed(vh::db::DataSet &often)
{
    TIdTextList rows;
    if (!often.active())
        return rows;
    const int id = often.fieldByName(QStringLiteral("ID")).index();
    const int descr = often.fieldByName(QStringLiteral("DESCR")).index();
    for (int row = 0; row < often.recordCount(); ++row)
        rows.append({often.valueAt(row, descr).asString(), often.valueAt(row, id).asInt()});
    return rows;
}

// Keeps the order of the list, which matters: BuildGlassTypeTree starts a new group whenever the
// group text changes from one row to the next.
std::vector<TGlassTypeRow> TypeRows(vh::db::DataSet &types)
{
    std::vector<TGlassTypeRow> rows;
    if (!types.active())
        return rows;
    const int glass = types.fieldByName(QStringLiteral("GLASS")).index();
    const int descr = types.fieldByName(QStringLiteral("DESCR")).index();
    const int group = types.fieldByName(QStringLiteral("GRP")).index();
    const int top = types.fieldByName(QStringLiteral("TOP")).index();
    rows.reserve(size_t(types.recordCount()));
    for (int row = 0; row < types.recordCount(); ++row)
        rows.push_back({types.valueAt(row, glass).asInt(), types.valueAt(row, descr).asString(),
                        types.valueAt(row, group).asString(),
                        types.valueAt(row, top).asString().trimmed() == QLatin1String("Y")});
    return rows;
}

// Builds a node with its children by recursion. The id kept under UserRole is what TreeView1Click
// searches for. The caller owns the returned item until it is added to a parent or to the tree.
QTreeWidgetItem *NewNode(const TGlassTypeNode &node, const QIcon &typeIcon, const QIcon &groupIcon)
{
    auto *item = new QTreeWidgetItem({node.Text});
    item->setData(0, Qt::UserRole, node.Id);
    item->setIcon(0, node.IsGroup ? groupIcon : typeIcon);
    for (const TGlassTypeNode &child : node.Children)
        item->addChild(NewNode(child, typeIcon, groupIcon));
    return item;
}

} // namespace

TGlassTpFrm::TGlassTpFrm(TOVBase &base, QWidget *parent) : QDialog(parent), FBase(base)
{
    setObjectName(QStringLiteral("GlassTpFrm"));
    setWindowTitle(QStringLiteral("Выбор типа стекла"));
    DBGridEh1 = NewListGrid(this, "DBGridEh1", base.GlassSz, QStringLiteral("SZ"), QStringLiteral("Размер"));
    DBGridEh1->setMaximumWidth(90);
    TreeView1 = new QTreeWidget(this);
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    TreeView1->setHeaderHidden(true);
    Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);
    // OK stays off until a node is matched to a row of GlassTp or the glass unit frame enables it.
    Button1->setEnabled(false);
    Button2 = new QPushButton(QStringLiteral("Отмена"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    // Closes with the platform's own result codes, which the glass unit frame compares after
    // showModal.
    connect(Button1, &QPushButton::clicked, this, [this] { done(vh::ui::mrOk); });
    connect(Button2, &QPushButton::clicked, this, [this] { done(vh::ui::mrCancel); });
    connect(TreeView1, &QTreeWidget::itemClicked, this, [this] { TreeView1Click(); });

    auto *grid = new QGridLayout(this);
    grid->addWidget(DBGridEh1, 0, 0);
    grid->addWidget(TreeView1, 0, 1, 1, 2);
    grid->addWidget(Button1, 1, 1);
    grid->addWidget(Button2, 1, 2);
    resize(460, 360);

    // FormCreate.
    base.OftenUse.close();
    // Opened once here; later rebuilds of the tree read the same often-used rows.
    base.OftenUse.open();
}

void FollowGlassTypes(TOVBase &base, TGlassTpFrm *dialog)
{
    // The hook belongs to the reference module and may outlive the dialog. QPointer turns null
    // when the dialog is destroyed, so a later opening does nothing.
    base.GlassTp.afterOpen = [dialog = QPointer<TGlassTpFrm>(dialog)](vh::db::DataSet &) {
        if (dialog)
            dialog->FormShow();
    };
}

void TGlassTpFrm::showEvent(QShowEvent *event)
{
    // Rebuilt before the base handler, so the tree is current when the dialog appears.
    FormShow();
    QDialog::showEvent(event);
}

void TGlassTpFrm::FormShow()
{
    TreeView1->clear();
    const TGlassTypeTree tree = BuildGlassTypeTree(OftenUsed(FBase.OftenUse), TypeRows(FBase.GlassTp), PresetType);
    const QIcon typeIcon = style()->standardIcon(QStyle::SP_FileIcon);
    const QIcon groupIcon = style()->standardIcon(QStyle::SP_DirIcon);
    QList<QTreeWidgetItem *> roots;
    roots.reserve(qsizetype(tree.Roots.size()));
    for (const TGlassTypeNode &node : tree.Roots)
        roots.append(NewNode(node, typeIcon, groupIcon));
    TreeView1->addTopLevelItems(roots);
    // With no node for the preset type nothing is highlighted, and OK keeps the state it had.
    if (!tree.Preset)
        return;
    // The preset is a root index and a child index, with -1 for a root itself: {3, 1} is the
    // second child of the fourth root.
    QTreeWidgetItem *item = TreeView1->topLevelItem(tree.Preset->first);
    if (tree.Preset->second >= 0)
        item = item->child(tree.Preset->second);
    TreeView1->setCurrentItem(item);
    // Setting the current item in code does not emit itemClicked, so the handler is called
    // directly to move GlassTp and set OK.
    TreeView1Click();
}

void TGlassTpFrm::TreeView1Click()
{
    const QTreeWidgetItem *item = TreeView1->currentItem();
    // Stays false with no current node or a closed list. An often-used type that the present list
    // lacks is not found either, so it can be highlighted but not confirmed. Group nodes carry id
    // 0 and match only if the list has a type 0.
    bool found = false;
    if (item && FBase.GlassTp.active()) {
        FBase.GlassTp.first();
        found = FBase.GlassTp.locate(QStringLiteral("GLASS"), item->data(0, Qt::UserRole).toInt());
    }
    Button1->setEnabled(found);
}
