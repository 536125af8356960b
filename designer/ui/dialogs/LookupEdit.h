#pragma once
#include <QComboBox>
#include <cstdint>

namespace vh::db {
class DataSet;
}

// A choice box over the rows of a dataset: it shows one field and stands for the key field of
// the chosen row; it follows the dataset as it is opened again.
class TLookupEdit : public QComboBox {
    Q_OBJECT
public:
    explicit TLookupEdit(QWidget *parent = nullptr);

    void SetLookup(vh::db::DataSet *dataSet, const QString &keyField, const QString &listField);
    bool HasValue() const { return currentIndex() >= 0; }
    // The key of the chosen row; 0 when none is chosen.
    int32_t Value() const;
    // Chooses the row of the key; none when no row has it.
    void SetValue(int32_t key);
};
