#pragma once
#include "catalog/data/CatalogWindow.h"
#include "catalog/editing/UnplacedWidgets.h"
#include "platform/dataset/DbDataSet.h"

#include <QObject>

class QGroupBox;
class QMenu;
class QPushButton;
class QTableView;
class QTableWidget;
class TDM;
class TForm1;

namespace vh::ui {
class Command;
class DataSetModel;
} // namespace vh::ui

// The page "Штапик" (TabSheet7): the bead styles of the current profile system and, for the
// focused style, the size table (gaskets across, beads down, sizes in the cells), edited as text
// and saved in one go.
class TBeadsPage : public QObject {
    Q_OBJECT
public:
    explicit TBeadsPage(TForm1 &form);
    void Bind(TDM &dm);

    // Puts the module's table into the grid; its edits are gone.
    void SetBeadTable(const TBeadTable &table);

    // "Добавить": a gasket column and a bead row from the bead and gasket dialog.
    void N19Click();
    // "Сохранить": every cell through the bead procedures, all or nothing.
    void btShtapSaveClick();
    // "Обновить".
    void btShtapRefreshClick();
    // The focus leaves the grid for next: unless it goes to "Сохранить" or "Обновить", saves or
    // drops the edits as the user answers, or rebuilds the grid when nothing was edited.
    void ShtGridExit(QWidget *next);
    void miDelBeadClick();
    void miDelGasketClick();

    QTableView *tvShtapik;
    QGroupBox *gbShtSizes;
    QTableWidget *ShtGrid;
    QPushButton *btShtapSave;
    QPushButton *btShtapRefresh;
    QMenu *PopupMenu6;
    vh::ui::Command *N19;
    vh::ui::Command *miDelBead;
    vh::ui::Command *miDelGasket;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Column 0 and row 0 hold the names: fixed while the grid has more than one column or row.
    void FixNames();
    int32_t GasketOf(int column) const;
    QString BeadOf(int row) const;
    void AddColumn(const QString &gasket, int32_t gasketId);
    void AddRow(const QString &bead);
    void SetEmptyCell(int row, int column);
    void OnFocusChanged(QWidget *old, QWidget *now);
    // Deletes the sizes of the current system and style that the statement's param picks.
    void DeleteSizes(vh::db::QueryDataSet &statement, const QString &param, const vh::db::Value &value);

    TUnplacedWidgets FUnplaced;
    TForm1 &Form;
    TDM *DM = nullptr;
    vh::ui::DataSetModel *FStyles = nullptr;
    bool FFilling = false;
};
