#pragma once
#include "catalog/data/CatalogFrame.h"
#include "catalog/editing/SimpleEditor.h"

#include <QWidget>

class QComboBox;
class QLineEdit;

// One list of names (paint bases or paint colours): "Название"; a blank name is stored empty.
class TWDNameList : public TSimpleEditor {
    Q_OBJECT
public:
    TWDNameList(TDM &dm, const QString &title, const QString &table, QWidget *parent = nullptr);

    QLineEdit *edName;

protected:
    void ClearEdit() override;
    void LoadCurrent() override;
    std::optional<TSimpleWrite> InsertFromPanel() override;
    std::optional<TSimpleWrite> UpdateFromPanel(int32_t id) override;
    TSimpleWrite DeleteOf(int32_t id) override;

private:
    const QString FTable;
};

// "ЛКМ": the paint components, each a type, a base and a colour (0 for none chosen) with its
// purchase price.
class TWDComponList : public TSimpleEditor {
    Q_OBJECT
public:
    explicit TWDComponList(TDM &dm, QWidget *parent = nullptr);

    // The three choices from the types and the bases and colours lists.
    void FillChoices(const vh::db::DataSet &types, const vh::db::DataSet &bases, const vh::db::DataSet &colors);
    // Unselects the choices and empties the price.
    void ClearComponEdit();

    QComboBox *cbBase, *cbType, *cbColor;
    QLineEdit *edCost;

protected:
    void ClearEdit() override { ClearComponEdit(); }
    void LoadCurrent() override;
    std::optional<TSimpleWrite> InsertFromPanel() override;
    std::optional<TSimpleWrite> UpdateFromPanel(int32_t id) override;
    TSimpleWrite DeleteOf(int32_t id) override;

private:
    std::vector<std::pair<QString, vh::db::Value>> PanelValues() const;
};

// "Компоненты краски": paint bases and paint colours side by side above the paint components.
class TfmWDColorsCompon : public QWidget, public TCatalogFrame {
    Q_OBJECT
public:
    explicit TfmWDColorsCompon(TDM &dm, QWidget *parent = nullptr);

    // The component types, the components, the colours and the bases again, in this order.
    void RefreshData() override;

    vh::db::QueryDataSet CmTypes;
    TWDNameList *frBase, *frCol;
    TWDComponList *frComp;

private:
    void FillChoices();
};
