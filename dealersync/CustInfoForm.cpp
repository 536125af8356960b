/*
 * Dialog for choosing customers from a tree, and the lookup of one dealer's record. LoadTree fills
 * the tree and must run before SelectCustomer, which finds nothing in an empty one. Clicks and
 * SelectCustomer both end in the tree's signals, which keep m_selectedOrder and m_current in step
 * with the view.
 */
#include "dealersync/CustInfoForm.h"

#include "platform/db/Statement.h"

#include <QHBoxLayout>
#include <QHash>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace vh::dealersync {
namespace {

constexpr int IdRole = Qt::UserRole;

} // namespace

TCustInfoFrm::TCustInfoFrm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CustInfoFrm"));
    setWindowTitle(QStringLiteral("Выбор дилера"));
    setWindowFlag(Qt::Tool);
    resize(360, 480);
    tvCustomers = new QTreeWidget(this);
    tvCustomers->setHeaderHidden(true);
    tvCustomers->setSelectionMode(QAbstractItemView::ExtendedSelection);
    btAll = new QPushButton(QStringLiteral("Все"), this);
    btOk = new QPushButton(QStringLiteral("Ok"), this);
    btCancel = new QPushButton(QStringLiteral("Отмена"), this);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tvCustomers, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btAll);
    buttons->addStretch();
    buttons->addWidget(btOk);
    buttons->addWidget(btCancel);
    layout->addLayout(buttons);
    connect(btOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btAll, &QPushButton::clicked, this, [this] {
        QTreeWidgetItemIterator it(tvCustomers);
        // The first step skips the root heading, which is no customer.
        for (++it; *it; ++it)
            (*it)->setSelected(true);
    });
    connect(tvCustomers, &QTreeWidget::itemSelectionChanged, this, &TCustInfoFrm::selectionChanged);
    connect(tvCustomers, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *item) {
        // 0 stands for no customer: it results from no item and from the root, which has no IdRole
        // data.
        m_current = item ? item->data(0, IdRole).toInt() : 0;
    });
}

// One query, the tree built in memory: LINK chains that loop never reach the root.
void TCustInfoFrm::LoadTree(db::Transaction &tr)
{
    tvCustomers->clear();
    m_selectedOrder.clear();
    m_current = 0;
    auto *root = new QTreeWidgetItem(tvCustomers, {QStringLiteral("Заказчики")});
    QHash<int, QList<QPair<int, QString>>> children;
    db::Statement st(tr, QStringLiteral("select ID, LINK, DESCR from S_CUSTOMERS order by \"SORT\", ID"));
    st.execute();
    while (st.fetch())
        children[st.value(1).asInt()].append({st.value(0).asInt(), st.value(2).asString()});
    QList<QPair<QTreeWidgetItem *, int>> pending{{root, 0}};
    // Breadth first from link 0. With rows 5 (LINK 0) and 7 (LINK 5), the root takes 5, then node
    // 5 takes 7. take() removes a list once used, so the loop ends; the query's order is kept
    // among siblings.
    while (!pending.isEmpty()) {
        const auto [parent, link] = pending.takeFirst();
        for (const auto &[id, descr] : children.take(link)) {
            auto *node = new QTreeWidgetItem(parent, {descr});
            node->setData(0, IdRole, id);
            pending.append({node, id});
        }
    }
    root->setExpanded(true);
}

void TCustInfoFrm::selectionChanged()
{
    QList<int> selected;
    for (QTreeWidgetItem *item : tvCustomers->selectedItems())
        if (item->parent())
            selected.append(item->data(0, IdRole).toInt());
    // Dropping first and appending after keeps the order of choice: with 4, 9 stored and 9, 2 now
    // selected, the result is 9, 2.
    m_selectedOrder.removeIf([&](int id) { return !selected.contains(id); });
    for (int id : selected)
        if (!m_selectedOrder.contains(id))
            m_selectedOrder.append(id);
}

QTreeWidgetItem *TCustInfoFrm::nodeOf(int id) const
{
    // The root is left out because its missing IdRole reads as 0 and would match an id of 0.
    for (QTreeWidgetItemIterator it(tvCustomers); *it; ++it)
        if ((*it)->parent() && (*it)->data(0, IdRole).toInt() == id)
            return *it;
    return nullptr;
}

void TCustInfoFrm::SelectCustomer(int id, bool add)
{
    QTreeWidgetItem *node = nodeOf(id);
    if (!node)
        return;
    if (!add)
        tvCustomers->clearSelection();
    node->setSelected(true);
    // NoUpdate moves the current item without touching the selection, so nodes added earlier stay
    // selected.
    tvCustomers->setCurrentItem(node, 0, QItemSelectionModel::NoUpdate);
}

// An id without a row returns a default TDealer, so callers have to check the result.
TDealer ReadDealer(db::Transaction &tr, int id)
{
    TDealer dealer;
    db::Statement st(tr, QStringLiteral("select ID, DESCR, GUID, PREFIX from S_CUSTOMERS where ID = :ID"));
    st.setParam(QStringLiteral("ID"), id);
    st.execute();
    if (st.fetch()) {
        dealer.Id = st.value(0).asInt();
        dealer.Descr = st.value(1).asString();
        dealer.Guid = st.value(2).asInt64();
        dealer.Prefix = st.value(3).asString().trimmed();
    }
    return dealer;
}

} // namespace vh::dealersync
