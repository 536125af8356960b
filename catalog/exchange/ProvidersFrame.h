#pragma once
#include "catalog/editing/SimpleEditor.h"

class QComboBox;
class QLineEdit;

// "Поставщики доп. комплектации": the suppliers of additional items (DOP_PROV), each with the kind
// of items and the storage supplier (a K_STORAGE row marked DOP = 1) it belongs to.
class TfrProviders : public TSimpleEditor {
    Q_OBJECT
public:
    explicit TfrProviders(TDM &dm, QWidget *parent = nullptr);

    // The storage suppliers, then the list.
    void RefreshData() override;

    QLineEdit *edDescr;
    QComboBox *cbPurp, *cbStore;
    vh::db::QueryDataSet Stores;

protected:
    // The name and the kind are emptied; the storage supplier stays for the next entry.
    void ClearEdit() override;
    void LoadCurrent() override;
    std::optional<TSimpleWrite> InsertFromPanel() override;
    std::optional<TSimpleWrite> UpdateFromPanel(int32_t id) override;
    TSimpleWrite DeleteOf(int32_t id) override;
    // A supplier that additional items of orders refer to stays.
    bool MayDelete(int32_t id) override;

private:
    std::optional<TSimpleWrite> FromPanel(const QString &sql);
};
