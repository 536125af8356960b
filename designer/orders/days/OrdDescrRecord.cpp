/*
 * Builds, searches and frees a C-heap record that consists of a header, one row array and one heap
 * string per row. AddOrdDescrRow moves the array whenever it grows, so a row pointer or reference
 * taken earlier must not be used after an append.
 */
#include "designer/orders/days/OrdDescrRecord.h"

#include <cstdlib>
#include <cstring>
#include <new>

TOrdDescr *NewOrdDescr()
{
    // The zeroed block gives no rows and a null array, which realloc treats as a first allocation.
    auto *record = static_cast<TOrdDescr *>(std::calloc(1, sizeof(TOrdDescr)));
    if (!record)
        throw std::bad_alloc();
    record->Size = OrdDescrHeaderSize;
    record->SizeRow = OrdDescrRowSize;
    return record;
}

int32_t AddOrdDescrRow(TOrdDescr &record, const QString &name, char material, int32_t workshop, double value)
{
    const QByteArray text = name.toUtf8();
    // Both allocations come before any change to the record, so a failure throws with its rows
    // intact.
    char *copy = strdup(text.constData());
    if (!copy)
        throw std::bad_alloc();
    const std::size_t count = static_cast<std::size_t>(record.CntRows) + 1;
    auto *rows = static_cast<TOrdDescrRow *>(std::realloc(record.rows, count * sizeof(TOrdDescrRow)));
    if (!rows) {
        std::free(copy);
        throw std::bad_alloc();
    }
    record.rows = rows;
    rows[record.CntRows] = TOrdDescrRow{copy, material, workshop, 0, value};
    // With two rows present the new one is stored at index 2, 2 is returned and the count becomes
    // 3.
    return record.CntRows++;
}

QString OrdDescrRowName(const TOrdDescrRow &row)
{
    const char *name = row.Name;
    return QString::fromUtf8(name);
}

int32_t FindOrdDescrRow(const TOrdDescr &record, char material, const QString &name)
{
    const QByteArray text = name.toUtf8();
    for (int32_t i = 0; i < record.CntRows; ++i) {
        const TOrdDescrRow &row = record.rows[i];
        // A row without a name never matches, not even an empty search name.
        const char *rowName = row.Name;
        if (row.Mat == material && rowName && text == rowName)
            return i;
    }
    return -1;
}

void FreeOrdDescr(TOrdDescr *record)
{
    if (!record)
        return;
    for (int32_t i = 0; i < record->CntRows; ++i)
        std::free(record->rows[i].Name);
    std::free(record->rows);
    std::free(record);
}
