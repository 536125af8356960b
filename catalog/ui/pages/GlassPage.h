#pragma once
#include "catalog/editing/UnplacedWidgets.h"

#include <QObject>
#include <cstdint>

class QMenu;
class QModelIndex;
class QTableView;
class QToolButton;
class TDM;
class TForm1;

namespace vh::ui {
class Command;
class DataSetModel;
} // namespace vh::ui

// The glass-unit settings page "Стеклопакеты" (TabSheet4): the suppliers, and for the current one
// the glass types it supplies per thickness (one thickness unfolded at a time), its fillers and
// its spacer-frame sizes.
class TGlassPage : public QObject {
    Q_OBJECT
public:
    explicit TGlassPage(TForm1 &form);
    void Bind(TDM &dm);

    QTableView *DBGridEh7;  // suppliers
    QTableView *DBGridEh8;  // supported glass by thickness
    QTableView *DBGridEh10; // fillers
    QTableView *DBGridEh9;  // frame sizes
    QToolButton *btAnySize; // the fillers' "Любой размер"
    QMenu *PopupMenu5;
    vh::ui::Command *SizeGlassItm; // "Добавить размер" on a thickness row, "Добавить стекло" on a glass row
    vh::ui::Command *miGlassTypes; // "Типы стекол"

    // The thickness shown unfolded (EXPND); 0 for none.
    int32_t Expanded = 0;

    // A click on a cell of the supported glass: the sign of a thickness row folds or unfolds it.
    void SupportCellClick(const QModelIndex &index);
    // Captions the add item for the current supported-glass row, as the menu does when it pops up.
    void UpdateMenu();
    void AddSizeOrGlassClick();
    // The fillers' double click: a new filler of the supplier.
    void AddFillerClick();
    void AnySizeClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TUnplacedWidgets FUnplaced;
    bool CurrentIsSizeRow() const;
    void ReopenSupport();

    TForm1 &Form;
    TDM *DM = nullptr;
    vh::ui::DataSetModel *FProviders = nullptr;
    vh::ui::DataSetModel *FSupport = nullptr;
    vh::ui::DataSetModel *FFillers = nullptr;
    vh::ui::DataSetModel *FFrames = nullptr;
};
