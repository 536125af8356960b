// The customers tree: loading, the type-ahead search, adding, renaming, deleting and moving.
#include "catalog/business/CustFrame.h"

#include "catalog/business/CustomerTree.h"
#include "catalog/data/CatalogDM.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiHandler.h"

#include <QLineEdit>
#include <QLocale>
#include <QSet>

namespace {

constexpr char NewCustomer[] = "Новый заказчик";

// Nodes carry their customer and the image of a customer without (0) or with (1) customers below.
QTreeWidgetItem *NewNode(const QString &caption, int32_t id)
{
    auto *node = new QTreeWidgetItem(QStringList{caption});
    node->setData(0, TCustF::IdRole, id);
    node->setFlags(node->flags() | Qt::ItemIsEditable);
    return node;
}

QString Folded(const QString &text) { return QLocale::system().toLower(text); }

// Walks up from node to the top. A node counts as below itself, and a null node is below nothing.
bool IsBelow(const QTreeWidgetItem *node, const QTreeWidgetItem *ancestor)
{
    for (const QTreeWidgetItem *up = node; up; up = up->parent())
        if (up == ancestor)
            return true;
    return false;
}

int Ask(const QString &text)
{
    return vh::ui::messageBox(text, QStringLiteral("Удаление"), vh::ui::MbYesNo | vh::ui::MbIconQuestion);
}

} // namespace

void TCustF::SetImage(QTreeWidgetItem &node, int image) const
{
    node.setData(0, ImageRole, image);
    node.setIcon(0, FImages[image ? 1 : 0]);
}

// Rebuilds the whole tree from the database and makes the node of customerId current again. Where
// FillChildren finds no such node, as with 0 for the root, tvDealersChange is called directly.
void TCustF::RefreshData(int32_t customerId)
{
    CustInfo.close();
    CustInfo.setParam(QStringLiteral("ID"), customerId);
    CustInfo.open();
    QTreeWidgetItem *selected = nullptr;
    {
        // Clearing and filling would otherwise announce current items of a half-built tree. The
        // blocker ends with this block, so the selection made after it is signalled again.
        const QSignalBlocker quiet(tvDealers);
        tvDealers->clear();
        auto *root = NewNode(QStringLiteral("Заказчики"), 0);
        root->setFlags(root->flags() & ~Qt::ItemIsDragEnabled);
        // Filled before it joins the view, which then lays the whole tree out once.
        selected = FillChildren(root, customerId);
        tvDealers->addTopLevelItem(root);
        tvDealers->expandAll();
    }
    if (selected)
        tvDealers->setCurrentItem(selected);
    else
        tvDealersChange(tvDealers->currentItem());
    tvDealers->setFocus();
}

// Builds the branch below node and returns the node of selectId, or nullptr if it is not met. With
// 5 and 3 below 0 and 9 below 5, the nodes are taken in the order 0, 5, 9, 3; 0 and 5 get image 1,
// 9 and 3 get image 0.
QTreeWidgetItem *TCustF::FillChildren(QTreeWidgetItem *node, int32_t selectId)
{
    const TCustomerChildren children = ReadCustomerTree(DM.TrR);
    QTreeWidgetItem *selected = nullptr;
    // Depth first without recursion, so a deep chain of customers cannot exhaust the stack; a loop
    // in LINK is never reached from the top, and a customer met twice is added once.
    QSet<int32_t> added{NodeId(node)};
    std::vector<QTreeWidgetItem *> open{node}, filled;
    while (!open.empty()) {
        QTreeWidgetItem *parent = open.back();
        open.pop_back();
        const auto below = children.constFind(NodeId(parent));
        QList<QTreeWidgetItem *> nodes;
        if (below != children.constEnd())
            for (const TCustomerRow &row : *below) {
                if (added.contains(row.Id))
                    continue;
                added.insert(row.Id);
                nodes << NewNode(row.Descr, row.Id);
                if (row.Id == selectId)
                    selected = nodes.back();
            }
        SetImage(*parent, nodes.isEmpty() ? 0 : 1);
        if (nodes.isEmpty())
            continue;
        parent->addChildren(nodes);
        filled.push_back(parent);
        // The stack gives back the last node pushed first, so pushing in reverse makes the first
        // child the next one taken.
        for (auto it = nodes.crbegin(); it != nodes.crend(); ++it)
            open.push_back(*it);
    }
    for (QTreeWidgetItem *parent : filled)
        parent->setExpanded(true); // takes effect where the node is in the view already
    return selected;
}

int TCustF::CountNested(int32_t customerId) { return CountCustomersBelow(ReadCustomerTree(DM.TrR), customerId); }

// Returns the first node from the top, collapsed branches included, whose caption begins with
// text. Only the caption is folded here, so the caller must pass text folded. An empty text
// matches the first node at once.
QTreeWidgetItem *TCustF::FindNode(const QString &text) const
{
    std::vector<QTreeWidgetItem *> open;
    for (int i = tvDealers->topLevelItemCount() - 1; i >= 0; --i)
        open.push_back(tvDealers->topLevelItem(i));
    while (!open.empty()) {
        QTreeWidgetItem *node = open.back();
        open.pop_back();
        if (Folded(node->text(0)).startsWith(text))
            return node;
        for (int i = node->childCount() - 1; i >= 0; --i)
            open.push_back(node->child(i));
    }
    return nullptr;
}

// Starts from the style's own palette each time, so a match removes the red of an earlier miss.
void TCustF::SetSearchBoxColour(bool found)
{
    QPalette palette = edDealerName->style()->standardPalette();
    if (!found)
        palette.setColor(QPalette::Base, QColor(255, 128, 128));
    edDealerName->setPalette(palette);
}

// Keeps the typed prefix in FSearchText and moves the tree to the first match. With "ив" typed,
// the key "А" makes "ива"; if "Иванов" is found, its first three characters are selected in the
// box.
void TCustF::edDealerNameKeyPress(QChar key)
{
    if (key.unicode() == 10)
        return;
    if (key.unicode() == 8) {
        if (FSearchText.isEmpty()) {
            edDealerName->setCursorPosition(0);
            edDealerName->deselect();
            return;
        }
        FSearchText.chop(1);
    } else {
        FSearchText = Folded(FSearchText + key);
    }
    if (QTreeWidgetItem *node = FindNode(FSearchText)) {
        tvDealers->setCurrentItem(node);
        edDealerName->setSelection(0, static_cast<int>(FSearchText.size()));
        return;
    }
    // After a miss the prefix is kept, so character 8 shortens it and searches again. The box
    // shows the prefix alone, with the cursor at its end.
    tvDealers->setCurrentItem(nullptr);
    tvDealers->clearSelection();
    edDealerName->setText(FSearchText);
    edDealerName->deselect();
    edDealerName->setCursorPosition(static_cast<int>(FSearchText.size()));
    SetSearchBoxColour(false);
}

// Loads the node's customer into the datasets and the search box. Without a node only CustSkidki
// is closed; the other datasets keep their rows.
void TCustF::tvDealersChange(QTreeWidgetItem *node)
{
    CustSkidki.close();
    if (!node)
        return;
    // With "ив" typed, moving to "Петров" ends the search, while "Иванов" keeps it and the next
    // key goes on from "ив".
    if (!Folded(node->text(0)).startsWith(FSearchText))
        FSearchText.clear();
    // An unfinished edit and updates not yet applied belong to the customer being left, so they
    // are dropped before CustInfo opens for another ID.
    if (CustInfo.active() && CustInfo.state() != vh::db::DataSetState::Browse)
        CustInfo.cancel();
    CustInfo.cancelUpdates();
    const int32_t id = NodeId(node);
    CustInfo.close();
    CustInfo.setParam(QStringLiteral("ID"), id);
    CustInfo.open();
    Company.close();
    Company.setParam(QStringLiteral("ID"), id);
    Company.open();
    CustSkidki.setParam(QStringLiteral("CUST_IN"), id);
    CustSkidki.open();
    edDealerName->setText(node->text(0));
    SetSearchBoxColour(true);
    if (LimitsShown())
        LoadLimits(id);
    ShowCustomer();
}

// Creates the record and its node together, below the current node if there is one. LINK then gets
// that node's id, so an addition at the root has LINK 0. The ID is read before the post, so append
// must have filled it.
void TCustF::miAddClick()
{
    QTreeWidgetItem *node = nullptr;
    const bool added = RunChange(
        [&] {
            CustInfo.append();
            const int32_t id = CustInfo.fieldByName(QStringLiteral("ID")).asInteger();
            QTreeWidgetItem *parent = tvDealers->currentItem();
            node = NewNode(QString::fromUtf8(NewCustomer), id);
            if (parent) {
                parent->addChild(node);
                parent->setExpanded(true);
                CustInfo.fieldByName(QStringLiteral("LINK")).setValue(NodeId(parent));
            } else {
                tvDealers->addTopLevelItem(node);
            }
            SetImage(*node, 0);
            CustInfo.post();
        },
        QStringLiteral("Ошибка создания дилера.\n"));
    if (!added) {
        // Deleting the item also takes it out of the tree. If the failure came before NewNode,
        // node is null and delete does nothing.
        delete node;
        return;
    }
    if (node->parent())
        SetImage(*node->parent(), 1);
    // Left until the record is posted, because tvDealersChange cancels an edit still open in
    // CustInfo.
    tvDealers->setCurrentItem(node);
}

void TCustF::miRenClick()
{
    if (QTreeWidgetItem *node = tvDealers->currentItem())
        tvDealers->editItem(node);
}

void TCustF::tvDealersEdited(QTreeWidgetItem *node, const QString &caption)
{
    // Both ids are taken before the change, as node may not outlive a rebuild of the tree.
    const bool root = NodeId(node) == 0;
    const int32_t id = NodeId(tvDealers->currentItem());
    const bool renamed = ChangeCustomer([&] { CustInfo.fieldByName(QStringLiteral("DESCR")).setValue(caption); });
    // A failed rename shows the stored caption again. (A name typed over the root is a new customer
    // at the top, shown in the rebuilt tree.)
    if (!renamed && !root)
        RefreshData(id);
}

void TCustF::miDelClick()
{
    QTreeWidgetItem *node = tvDealers->currentItem();
    // The root is no customer.
    if (!node || NodeId(node) == 0 || CustInfo.isEmpty())
        return;
    if (Ask(QStringLiteral("Вы уверены, что хотите удалить ") +
            CustInfo.fieldByName(QStringLiteral("DESCR")).asString() + QStringLiteral("?")) != vh::ui::IdYes)
        return;
    const int nested = CountNested(NodeId(node));
    if (nested > 0 && Ask(QStringLiteral("Вы собираететсь удалить %1 записей, вложенных в данную. Вы уверены, что "
                                         "хотите этого?")
                              .arg(nested)) != vh::ui::IdYes)
        return;
    if (!RunChange([&] { CustInfo.deleteRecord(); }))
        return;
    // The parent is fetched first, since delete removes node together with the nodes below it.
    QTreeWidgetItem *parent = node->parent();
    delete node;
    if (parent && parent->childCount() == 0)
        SetImage(*parent, 0);
}

// Tells whether the current node may go to target. With 9 below 5, dragging 5 to 9 is refused,
// because the way up from 9 meets 5; dragging 9 to the root is allowed. A null target passes here,
// but tvDealersDragDrop ignores it.
bool TCustF::tvDealersDragOver(QTreeWidgetItem *target) const
{
    QTreeWidgetItem *dragged = tvDealers->currentItem();
    if (!dragged || !dragged->parent())
        return false; // nothing selected, or the root
    // A customer cannot go below itself or below a customer of its own branch.
    return !target || !IsBelow(target, dragged);
}

void TCustF::tvDealersDragDrop(QTreeWidgetItem *target)
{
    QTreeWidgetItem *dragged = tvDealers->currentItem();
    if (!target || !dragged || !CustInfo.active() || CustInfo.isEmpty())
        return;
    const int32_t id = CustInfo.fieldByName(QStringLiteral("ID")).asInteger();
    const int32_t parent = NodeId(target);
    // Tested again because the drop is what writes: a LINK into the customer's own branch would
    // cut that branch off from the top.
    if (parent == id || !tvDealersDragOver(target))
        return;
    if (ChangeCustomer([&] { CustInfo.fieldByName(QStringLiteral("LINK")).setValue(parent); }))
        RefreshData(id);
}
