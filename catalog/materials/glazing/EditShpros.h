#pragma once
#include "catalog/data/CatalogFrame.h"
#include "platform/dataset/DbDataSet.h"

#include <QWidget>
#include <cstdint>
#include <optional>

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTreeView;
class TDM;

namespace vh::ui {
class DataSetGroupModel;
}

// What the glazing-bar panel holds, collected for a write.
struct TShprosInput {
    QString Descr;
    int32_t System = 0, CostGroup = 0, Geometry = 0, Color = 0;
    double CostZkup = 0, CostProd = 0;
    int Width = 0;
    QString Purp; // "SHPR", "SHJN" or empty
    std::optional<int32_t> Koef;
};

// The tab "Шпросы ": glazing bars and their connectors (PROFILE rows of purpose "SHPR" and "SHJN")
// grouped by glazing-bar system and type, with the edit panel, and the dialogs of the systems and
// the connector geometries.
class TfrEditShpros : public QWidget, public TCatalogFrame {
    Q_OBJECT
public:
    explicit TfrEditShpros(TDM &dm, QWidget *parent = nullptr);
    ~TfrEditShpros() override;

    void RefreshData() override;
    void btAddClick();
    void btUpdClick();
    void btDelClick();
    void ClearEdit();
    // The current row into the panel, as a double click on a data cell does.
    void LoadCurrent();
    void btSystemsClick();
    void btGeometryClick();

    vh::db::QueryDataSet Koef, Colors, Geoms, CostGroups, Purps, Systems, List;
    QTreeView *tvList;
    QLineEdit *edName, *edCostZkup, *edCostProd, *edWidth;
    QComboBox *cbCostGroup, *cbSystem, *cbColor, *cbKoef, *cbGeometry;
    QRadioButton *rbShpr, *rbShjn;
    QPushButton *btAdd, *btUpd, *btDel, *btClear, *btSystems, *btGeometry;

private:
    // The panel's data; none after "Данные заполнены не полностью".
    std::optional<TShprosInput> Collect() const;
    void Reload();
    void FillBoxes();
    void Write(const std::function<void()> &work, bool clearPanel);

    TDM &FDM;
    vh::ui::DataSetGroupModel *FGroups;
};
