#pragma once
#include "platform/dataset/DataSet.h"

// A field of a dataset's current row by name, as the item store reads and writes its lines.
inline int32_t FieldInt(const vh::db::DataSet &rows, const char *field)
{
    return rows.fieldByName(QLatin1String(field)).asInteger();
}
inline double FieldFloat(const vh::db::DataSet &rows, const char *field)
{
    return rows.fieldByName(QLatin1String(field)).asFloat();
}
inline QString FieldText(const vh::db::DataSet &rows, const char *field)
{
    return rows.fieldByName(QLatin1String(field)).asString();
}
inline void SetField(vh::db::DataSet &rows, const char *field, const vh::db::Value &value)
{
    rows.fieldByName(QLatin1String(field)).setValue(value);
}
