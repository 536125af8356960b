#pragma once
#include "platform/dataset/DataSet.h"

#include <QStringList>

namespace vh::test {

// Counts the openings of a dataset from now on: each one runs its statement once.
class OpenCounter {
public:
    explicit OpenCounter(vh::db::DataSet &ds)
    {
        ds.beforeOpen = [this](vh::db::DataSet &) { ++count; };
    }
    OpenCounter(const OpenCounter &) = delete;
    OpenCounter &operator=(const OpenCounter &) = delete;

    int count = 0;
};

// The values of a field over the rows a dataset lets through, trimmed; the dataset ends on its
// last row.
inline QStringList column(vh::db::DataSet &ds, const QString &field)
{
    QStringList values;
    for (ds.first(); !ds.eof(); ds.next())
        values << ds.fieldByName(field).asString().trimmed();
    return values;
}

} // namespace vh::test
