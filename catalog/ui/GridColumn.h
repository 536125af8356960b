#pragma once
#include "platform/ui/DataSetModel.h"

// A grid column of a field with its caption.
inline vh::ui::DataSetColumn GridColumn(const char *field, const char *caption)
{
    vh::ui::DataSetColumn column;
    column.fieldName = QLatin1String(field);
    column.caption = QString::fromUtf8(caption);
    return column;
}
