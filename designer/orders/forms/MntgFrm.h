#pragma once
#include "designer/orders/montage/MntgStore.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QTreeView;
class TfMntgAdd;
namespace vh::ui {
class DataSetGroupModel;
class DataSetModel;
} // namespace vh::ui

// "Расчет монтажа": the installation of the open order. The provider and the house type on top,
// the positions with the order's contents under them on the left, the operations of the current
// position grouped by their group on the right with the sum of their costs. One instance lives
// while the designer runs; between opening and saving an order it holds the order's
// installation (its store).
class TMntgFrm : public QDialog, public TMntgStore {
    Q_OBJECT
public:
    TMntgFrm(TOVBase &base, TFurDM &fur, QWidget *parent = nullptr);
    ~TMntgFrm() override;

    QComboBox *lucbProviders = nullptr;
    QComboBox *LU_HouseTp = nullptr;
    QTableView *cxGrid3 = nullptr; // positions
    QPushButton *btAdd = nullptr;
    QPushButton *btDel = nullptr;
    QPushButton *btEdit = nullptr;
    QTableView *grInOrder = nullptr; // the order's contents
    QTreeView *cxGrid2 = nullptr;    // operations
    QLabel *lbFooter = nullptr;
    QLineEdit *edHandPrice = nullptr;
    QPushButton *btClose = nullptr;

    vh::ui::DataSetModel *PosModel = nullptr;
    vh::ui::DataSetModel *InOrderModel = nullptr;
    vh::ui::DataSetModel *OperModel = nullptr;
    vh::ui::DataSetGroupModel *OperGroups = nullptr;

    // The operations grid's row of the operation with the cost id in the current position; an
    // invalid index when it has none.
    QModelIndex OperationIndex(int32_t costId) const;
    // The user clicks the check box of an operation.
    void ToggleOperation(const QModelIndex &index);

    // "Добавить", "Удалить", "Редактировать".
    void AddByDialog();
    void DeletePosition();
    void EditByDialog();
    // Order-content rows dropped on the positions grid; only drops from the order-content grid count.
    void DropFrom(const QObject *source);
    // The background of an order-content cell: red where CLR_CELL marks the row.
    QVariant ContentBackground(const QModelIndex &index) const;

protected:
    void ShowChoices() override;
    void AttachChoiceHandlers(bool attach) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void BuildLayout();
    void FillProviders();
    void FillHouseTypes();
    void PositionChanged(int row);
    void OperationChanged(const QModelIndex &index);
    void ApplyHandPrice();
    void UpdateFooter();
    // The dialog's type lists: construction and geometry types, the provider's material types.
    void FillTypeLists(TfMntgAdd &dialog);
    // Shows the positions after a change of their rows.
    void PositionsChanged();

    bool FHandlersAttached = false;
    int FLastPositionRow = -1;
};

extern TMntgFrm *MntgFrm;
