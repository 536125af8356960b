#pragma once
#include <QObject>
#include <QString>
#include <cstdint>

class QMenu;
class QSplitter;
class QTableView;
class QTableWidget;
class TDM;
class TForm1;

namespace vh::db {
class DataSet;
}
namespace vh::ui {
class Command;
class DataSetModel;
} // namespace vh::ui

// The wood module's lists the cutters page works on: the cutters of the current profile system
// (every WD_FREZ column), the wood operations (ID, DESCR), the cutter-operation pairs (FREZ, OPER,
// DEF; posted rows go into the catalog's write transaction), the wood sorts and the cutters that
// the related-cutter columns choose from.
struct TWoodCutterData {
    vh::db::DataSet *Frez = nullptr;
    vh::db::DataSet *Oper = nullptr;
    vh::db::DataSet *FrezOper = nullptr;
    vh::db::DataSet *WoodSorts = nullptr;
    vh::db::DataSet *FrezLookup = nullptr;
};

// The page "Дерево" (TabSheet18): the wood sorts, the cutters of the current profile system and
// the cutter-by-operation grid WoodGrid, whose cells say which cutters serve an operation ("N")
// and which of them is its default ("D", exactly one per served operation).
class TWoodCutterPage : public QObject {
    Q_OBJECT
public:
    explicit TWoodCutterPage(TForm1 &form);
    void Bind(TDM &dm);
    // The wood module hands its lists over once it exists; until then the page stays empty.
    void SetData(const TWoodCutterData &data);

    QTableView *tvWoodSorts;
    // The cutters with their depths, related cutters, corrections and "Парам.", whose cell click
    // opens the milling parameters.
    QTableView *tvFrez;
    QTableWidget *WoodGrid;
    QMenu *mnWoodFrez;
    vh::ui::Command *miFrezSet;     // "Установить"
    vh::ui::Command *miFrezDefault; // "Установить по умолчанию"
    vh::ui::Command *miFrezClear;   // "Снять"
    QMenu *PopupMenu4;
    vh::ui::Command *miFrezEdit; // "Изменить"

    // The column of the cutter grid that shows the field; -1 when none does.
    int CutterColumn(const char *field) const;
    // Opens the milling parameters of the focused cutter ("Изменить").
    void EditCutter();

    // Fills WoodGrid: a row per cutter, a column per operation, a cell per stored pair.
    void FillWoodCutterGrid();
    // Shows the items that apply to the selected cell, as the menu does when it pops up.
    void UpdateMenu();
    // Sets or clears the selected pair, or makes it the default of its operation, keeping one
    // default per served operation; the pairs are stored at once. A storing error fills the grid
    // again from the database and goes on to the caller.
    void ToggleCutterCell(bool makeDefault);
    QString Cell(int row, int column) const;

private:
    void SetCell(int row, int column, const QString &value);
    int32_t CutterOf(int row) const;
    int32_t OperationOf(int column) const;
    bool LocatePair(int32_t cutter, int32_t operation);
    // Stores DEF of the located pair (deleting it for an empty value) and commits.
    void StorePair(int32_t cutter, int32_t operation, const QString &value);

    TForm1 &Form;
    TDM *DM = nullptr;
    QSplitter *FLists = nullptr;
    TWoodCutterData FData;
    vh::ui::DataSetModel *FSorts = nullptr;
    vh::ui::DataSetModel *FCutters = nullptr;
};
