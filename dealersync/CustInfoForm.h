#pragma once
#include "dealersync/DealerExport.h"

#include <QDialog>
#include <QList>

class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace vh::db {
class Transaction;
}

namespace vh::dealersync {

// "Выбор дилера": the tree of customers below "Заказчики"; several may be selected.
class TCustInfoFrm : public QDialog {
    Q_OBJECT
public:
    explicit TCustInfoFrm(QWidget *parent = nullptr);

    // Fills the tree from S_CUSTOMERS, each level ordered by SORT.
    void LoadTree(db::Transaction &tr);
    // The selected customers in the order they were selected.
    QList<int> SelectedIds() const { return m_selectedOrder; }
    // The customer last focused; 0 when none.
    int CurrentId() const { return m_current; }
    // Selects the node of a customer as a click would (Ctrl held when adding).
    void SelectCustomer(int id, bool add);

    QTreeWidget *tvCustomers;
    QPushButton *btAll;
    QPushButton *btOk;
    QPushButton *btCancel;

private:
    void selectionChanged();
    QTreeWidgetItem *nodeOf(int id) const;

    QList<int> m_selectedOrder;
    int m_current = 0;
};

// The S_CUSTOMERS row of a dealer.
TDealer ReadDealer(db::Transaction &tr, int id);

} // namespace vh::dealersync
