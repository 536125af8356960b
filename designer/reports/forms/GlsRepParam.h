#pragma once
#include "designer/reports/fixed/GlassOrder.h"

#include <QDialog>
#include <functional>
#include <vector>

class QComboBox;
class QPushButton;
class QTableWidget;
class QTableWidgetItem;
namespace vh::db {
class DataSet;
}

// "Параметры для заказа стеклопакетов": the supplier to order from and the list of units to
// check; a count typed in the list becomes the unit's count, a right click removes a unit.
class TGlsRepParam : public QDialog {
    Q_OBJECT
public:
    // typeText: the order sheet's text of a unit's glass.
    TGlsRepParam(QWidget *owner, std::function<QString(const TGlassOrderItem &)> typeText);

    // Fills the suppliers from their dataset (ID, DESCR) and the list from the items it then
    // edits; the grid's row count with its head row.
    int Fill(std::vector<TGlassOrderItem> &items, vh::db::DataSet &suppliers);

    QComboBox *ComboBox1;
    QTableWidget *StringGrid1;
    QPushButton *btOk;
    QPushButton *btCancel;

    // The supplier's name chosen in the box; empty until one is chosen.
    QString Supplier;

    void ComboBox1Click();
    // A count cell's text: a non-zero whole number becomes the item's count, anything else gives
    // the cell the count back.
    void StringGrid1SetEditText(QTableWidgetItem *cell);
    // Removes the item and the row of a data row.
    void RemoveRow(int row);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::function<QString(const TGlassOrderItem &)> FTypeText;
    std::vector<TGlassOrderItem> *FItems = nullptr;
    bool FFilled = false;
};
