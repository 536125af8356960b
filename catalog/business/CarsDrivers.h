#pragma once
#include "catalog/editing/SimpleEditor.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLineEdit;
class QSpinBox;
class QTabWidget;

// The page "Автомашины": the factory's cars. A description is unique, a registration number too
// when one is given; a car with a driver stays active and a car with deliveries or a driver stays.
class TCarsPage : public TSimpleEditor {
    Q_OBJECT
public:
    explicit TCarsPage(TDM &dm, QWidget *parent = nullptr);

    void ClearEdit() override;
    void LoadCurrent() override;

    QLineEdit *edDescr, *edGosNomer, *edMarka, *edNote;
    QSpinBox *seNum, *seTonnage, *seMaxSize1, *seMaxSize2;
    QDoubleSpinBox *seDischarge;
    QCheckBox *chEnabled;

protected:
    std::optional<TSimpleWrite> InsertFromPanel() override;
    std::optional<TSimpleWrite> UpdateFromPanel(int32_t id) override;
    TSimpleWrite DeleteOf(int32_t id) override;
    bool MayDelete(int32_t id) override;

private:
    // The checks before a write (the edited car left out), then the ten columns.
    std::optional<TSimpleWrite> FromPanel(const QString &sql, int32_t id);
};

// The page "Водители": the drivers, each with a car among the active ones.
class TDriversPage : public TSimpleEditor {
    Q_OBJECT
public:
    explicit TDriversPage(TDM &dm, QWidget *parent = nullptr);

    // The drivers and the active cars.
    void RefreshData() override;
    void ClearEdit() override;
    void LoadCurrent() override;

    vh::db::QueryDataSet ActiveCars;
    QLineEdit *edFio, *edFioShort, *edUdovst;
    QComboBox *cbCar;
    QCheckBox *chEnabled;

protected:
    std::optional<TSimpleWrite> InsertFromPanel() override;
    std::optional<TSimpleWrite> UpdateFromPanel(int32_t id) override;
    TSimpleWrite DeleteOf(int32_t id) override;
    bool MayDelete(int32_t id) override;

private:
    std::optional<TSimpleWrite> FromPanel(const QString &sql, int32_t id);
};

// The tab "Машины": the cars and the drivers on two pages.
class TfrCars_Drivers : public QWidget, public TCatalogFrame {
    Q_OBJECT
public:
    explicit TfrCars_Drivers(TDM &dm, QWidget *parent = nullptr);

    // The cars, then the drivers and the active cars.
    void RefreshData() override;
    void RefreshCars();
    void RefreshDrivers();
    void ClearCarEdit();
    void ClearDriverEdit();

    QTabWidget *pcPages;
    TCarsPage *Cars;
    TDriversPage *Drivers;
};
