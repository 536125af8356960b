#pragma once
#include "catalog/data/CatalogFrame.h"
#include "catalog/materials/NetPrices.h"
#include "libs/ibapply/Vhibupdatesql.h"
#include "platform/dataset/DbDataSet.h"

#include <QTimer>
#include <QWidget>
#include <functional>

class QComboBox;
class QMenu;
class QPushButton;
class QTableView;
class QTableWidget;
class TDM;

// "Москитные сетки": the net suppliers, their net types with colour and used mark, each type's
// allowances per profile system and its materials, and the price table of a supplier's type by
// width and height range in nine layers. Lists write each post and delete at once; the price
// table is written by "Сохранить".
class TfrMos : public QWidget, public TCatalogFrame {
    Q_OBJECT
public:
    explicit TfrMos(TDM &dm, QWidget *parent = nullptr);
    ~TfrMos() override;

    void RefreshData() override { OpenLookups(); }
    // The profile systems, the suppliers (and all below them), the net colours and the materials.
    void OpenLookups();
    // The current type's allowances and materials, the price table's ranges; the layer follows
    // after 200 ms.
    void MoskitAfterScroll();
    // Shows the cells of the layer chosen in "Тип цен".
    void cbCostTypeChange();
    void btRefreshClick();
    void btSaveClick();
    // "Добавить ширину", "Добавить высоту", "Удалить ширину", "Удалить высоту".
    void N42Click();
    void N43Click();
    void N45Click();
    void N46Click();
    // The materials' "Добавить", "Изменить", "Удалить".
    void miAddMosElemClick();
    void miCngMosElemClick();
    void miDelMosElemClick();
    // The coefficient layer: a set for the current cell from the picker, or none (Delete).
    void PickCellSet();
    void ClearCellSet();
    // Leaving the price grid: unsaved edits are saved or dropped by the answer.
    void MosGridExit();

    // The price table as the grid holds it (headers and cells).
    TNetPriceTable GridTable() const;
    // Whether row 0 and column 0 are headers (the grid has more than one row, column).
    bool FixedRow() const;
    bool FixedColumn() const;
    bool Modified() const { return FModified; }

    vh::db::QueryDataSet MosProv, MosTypes, MosDelta, MosElems;
    TvhIBUpdateSQL MosProvU, MosTypesU, MosDeltaU, MosElemsU;
    vh::db::QueryDataSet PSysLookup, MosColors, ProfLookup;
    QTableView *tvProv, *tvTypes, *tvDelta, *tvElems;
    QTableWidget *MosGrid;
    QComboBox *cbCostType;
    QPushButton *btRefresh, *btSave;
    QMenu *pmGrid, *pmElems;
    QTimer RefreshTimer;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void SetUpLists();
    void SetUpGrid();
    void ShowTable(const TNetPriceTable &table, bool cells);
    void AddRange(bool width);
    void DeleteRange(bool width);
    // Picks materials through the linked-element picker narrowed to net materials and the count
    // dialog with the given texts; false when either is cancelled.
    bool PickMaterials(const QString &caption, const std::function<QString(int)> &prompt, bool forChange,
                       QList<int32_t> &items, int &count);
    void WriteMaterials(const std::function<void()> &change);
    int32_t ProvId() const;
    int32_t TypeId() const;

    TDM &FDM;
    int FLayer = 0;
    bool FModified = false;
    bool FLoading = false;
};
