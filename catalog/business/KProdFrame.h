#pragma once
#include "catalog/editing/SimpleEditor.h"

class QLineEdit;

// "Коэффициенты продажных цен": the sale-price coefficient sets, a name and a factor for each
// material (PVC, wood, aluminium), on the simple editors' pattern.
class TfrKProd : public TSimpleEditor {
    Q_OBJECT
public:
    explicit TfrKProd(TDM &dm, QWidget *parent = nullptr);

    QLineEdit *edDescr, *edP, *edW, *edA;

protected:
    void ClearEdit() override;
    void LoadCurrent() override;
    std::optional<TSimpleWrite> InsertFromPanel() override;
    std::optional<TSimpleWrite> UpdateFromPanel(int32_t id) override;
    TSimpleWrite DeleteOf(int32_t id) override;

private:
    // The description and the three factors, or none when the description is blank.
    std::optional<TSimpleWrite> FromPanel(const QString &sql);
};
