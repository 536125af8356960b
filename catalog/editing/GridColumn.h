#pragma once
#include "platform/ui/DataSetModel.h"

#include <optional>

// A grid column of a field with its caption.
inline vh::ui::DataSetColumn GridColumn(const char *field, const char *caption)
{
    vh::ui::DataSetColumn column;
    column.fieldName = QLatin1String(field);
    column.caption = QString::fromUtf8(caption);
    return column;
}

// A number column shown through a display format (",0.00;-,0.00").
inline vh::ui::DataSetColumn FormattedColumn(const char *field, const char *caption, const char *format)
{
    vh::ui::DataSetColumn column = GridColumn(field, caption);
    column.displayFormat = QString::fromUtf8(format);
    return column;
}

// A check box storing checked or unchecked; with grayed a third, grayed state.
inline vh::ui::DataSetColumn CheckColumn(const char *field, const char *caption, const vh::db::Value &checked,
                                         const vh::db::Value &unchecked,
                                         std::optional<vh::db::Value> grayed = std::nullopt)
{
    vh::ui::DataSetColumn column = GridColumn(field, caption);
    column.check = true;
    column.checkedValue = checked;
    column.uncheckedValue = unchecked;
    column.grayedValue = std::move(grayed);
    return column;
}

// The result field of the lookup's record whose key is the field's value.
inline vh::ui::DataSetColumn LookupColumn(const char *field, const char *caption, vh::db::DataSet &lookup,
                                          const char *key = "ID", const char *result = "DESCR")
{
    vh::ui::DataSetColumn column = GridColumn(field, caption);
    column.lookupDataSet = &lookup;
    column.lookupKeyField = QLatin1String(key);
    column.lookupResultField = QLatin1String(result);
    return column;
}

// Fixed choices: the text of each stored value.
inline vh::ui::DataSetColumn ChoiceColumn(const char *field, const char *caption,
                                          std::vector<std::pair<vh::db::Value, QString>> items)
{
    vh::ui::DataSetColumn column = GridColumn(field, caption);
    column.items = std::move(items);
    return column;
}
