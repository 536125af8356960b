#pragma once
#include "catalog/editing/SimpleEditor.h"

class QCheckBox;
class QLineEdit;
class QSpinBox;

// "Валюты": the currencies by their letter code, which is chosen once on adding and never changed.
class TfrCurrency : public TSimpleEditor {
    Q_OBJECT
public:
    explicit TfrCurrency(TDM &dm, QWidget *parent = nullptr);

    // Reopens the list, back on the currency that was current.
    void RefreshData() override;
    void ClearEdit() override;
    void LoadCurrent() override;

    QLineEdit *edId, *edName, *edShortName;
    QSpinBox *seCode;
    QCheckBox *chActive;

protected:
    std::optional<TSimpleWrite> InsertFromPanel() override;
    std::optional<TSimpleWrite> UpdateFromPanel(int32_t id) override;
    TSimpleWrite DeleteOf(int32_t id) override;

private:
    // The three checks; the name, short name, code and activity.
    std::optional<TSimpleWrite> FromPanel(const QString &sql);
    vh::db::Value CurrentCode() const;
};
