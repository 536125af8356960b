#pragma once
#include "platform/dataset/DataSet.h"

#include <QLatin1String>
#include <cstdint>

// Field reads of the wood module's queries: a NULL reads as 0.
inline double WoodNum(const vh::db::DataSet &ds, const char *field)
{
    return ds.fieldByName(QLatin1String(field)).asFloat();
}

inline int32_t WoodInt(const vh::db::DataSet &ds, const char *field)
{
    return ds.fieldByName(QLatin1String(field)).asInteger();
}
