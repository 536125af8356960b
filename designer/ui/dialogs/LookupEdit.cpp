/*
 * A combo box over dataset rows that shows one field and reports another as its value. SetLookup
 * must come first, as it sets the columns that Value and SetValue read.
 */
#include "designer/ui/dialogs/LookupEdit.h"

#include "platform/ui/DataSetModel.h"

TLookupEdit::TLookupEdit(QWidget *parent) : QComboBox(parent) {}

void TLookupEdit::SetLookup(vh::db::DataSet *dataSet, const QString &keyField, const QString &listField)
{
    auto *model = new vh::ui::DataSetModel(dataSet, this);
    // Column 0 holds the key, column 1 the text shown.
    model->setColumns({vh::ui::readOnlyColumn(keyField, {}), vh::ui::readOnlyColumn(listField, {})});
    setModel(model);
    setModelColumn(1);
    setCurrentIndex(-1);
}

int32_t TLookupEdit::Value() const
{
    if (!HasValue())
        return 0;
    return model()->index(currentIndex(), 0).data(vh::ui::DataSetModel::ValueRole).toInt();
}

void TLookupEdit::SetValue(int32_t key)
{
    // With duplicate keys the first row wins.
    for (int row = 0; row < count(); ++row)
        if (model()->index(row, 0).data(vh::ui::DataSetModel::ValueRole).toInt() == key) {
            setCurrentIndex(row);
            return;
        }
    setCurrentIndex(-1);
}
