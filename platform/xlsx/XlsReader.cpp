// Reading a workbook of the old binary format through libfreexl. The library keeps one sheet's whole
// cell grid in memory, sized by the sheet's declared dimensions (at most the format's 65536 x 256),
// so a first pass of its quicker metadata reading checks them against what the file can hold
// before the cells are read and walked.
#include "platform/xlsx/Workbook.h"

#include <QFile>
#include <QFileInfo>

#include <freexl.h>

#include <algorithm>
#include <limits>

namespace vh::xlsx {

namespace {

// The format's own limits: 65536 rows of 256 columns.
constexpr unsigned MaxBinaryRows = 65536;
constexpr unsigned MaxBinaryColumns = 256;
// Grids of this many cells in all are taken whatever the file's size; beyond it the grids may not
// exceed a number of cells per byte of the file that no written sheet needs (each stored cell takes
// several bytes).
constexpr quint64 AlwaysTakenCells = 1 << 20;
constexpr quint64 CellsPerFileByte = 16;

[[noreturn]] void refuse(const QString &why)
{
    throw Error(QStringLiteral("Книга повреждена: %1").arg(why).toStdString());
}

// The library's handle, closed on every way out (it is to be closed after a failed open too).
class Handle {
public:
    Handle(const QString &path, bool infoOnly)
    {
        const QByteArray name = QFile::encodeName(path);
        const int result = infoOnly ? freexl_open_info(name.constData(), &m_handle)
                                    : freexl_open(name.constData(), &m_handle);
        if (result != FREEXL_OK)
            fail(result);
    }
    ~Handle() { freexl_close(m_handle); }
    Handle(const Handle &) = delete;
    Handle &operator=(const Handle &) = delete;

    [[noreturn]] void fail(int result)
    {
        freexl_close(m_handle);
        m_handle = nullptr;
        switch (result) {
        case FREEXL_FILE_NOT_FOUND:
            throw Error("Файл книги не найден");
        case FREEXL_INSUFFICIENT_MEMORY:
            refuse(QStringLiteral("не хватает памяти для листа"));
        case FREEXL_INVALID_CHARACTER:
        case FREEXL_UNSUPPORTED_CHARSET:
            refuse(QStringLiteral("текст в неизвестной кодировке"));
        default:
            refuse(QStringLiteral("это не книга Excel (код %1)").arg(result));
        }
    }

    unsigned info(unsigned short what)
    {
        unsigned value = 0;
        check(freexl_get_info(m_handle, what, &value));
        return value;
    }

    void check(int result)
    {
        if (result != FREEXL_OK)
            fail(result);
    }

    const void *get() const { return m_handle; }

private:
    const void *m_handle = nullptr;
};

struct Dimensions {
    unsigned rows = 0;
    unsigned short columns = 0;
};

// The library answers some damage with a workbook of no sheets, on its full reading even when the
// shape was read well.
unsigned sheetCount(Handle &book)
{
    const unsigned sheets = book.info(FREEXL_BIFF_SHEET_COUNT);
    if (sheets == 0)
        refuse(QStringLiteral("в книге нет листов"));
    if (sheets > std::numeric_limits<unsigned short>::max())
        refuse(QStringLiteral("листов %1").arg(sheets));
    return sheets;
}

Dimensions select(Handle &book, unsigned short sheet)
{
    book.check(freexl_select_active_worksheet(book.get(), sheet));
    Dimensions size;
    book.check(freexl_worksheet_dimensions(book.get(), &size.rows, &size.columns));
    return size;
}

// Refuses what the library cannot read soundly before the cells are read: a protected workbook and
// sheets whose declared grids the file is too small to hold.
void checkShape(const QString &path)
{
    Handle book(path, true);
    if (book.info(FREEXL_BIFF_PASSWORD) == FREEXL_BIFF_OBFUSCATED)
        throw Error("Книга защищена паролем: снимите защиту и сохраните её снова");
    const quint64 fileBytes = static_cast<quint64>(std::max<qint64>(QFileInfo(path).size(), 0));
    const quint64 cellLimit = std::max(AlwaysTakenCells, fileBytes * CellsPerFileByte);
    const unsigned sheets = sheetCount(book);
    // Every sheet's grid is walked cell by cell, so the budget is the workbook's.
    quint64 cells = 0;
    for (unsigned s = 0; s < sheets; ++s) {
        const Dimensions size = select(book, static_cast<unsigned short>(s));
        cells += quint64{size.rows} * size.columns;
        if (size.rows > MaxBinaryRows || size.columns > MaxBinaryColumns || cells > cellLimit)
            refuse(QStringLiteral("размер листа %1: %2 строк, %3 столбцов").arg(s + 1).arg(size.rows).arg(size.columns));
    }
}

void takeCell(const FreeXL_CellValue &value, Sheet &sheet, int row, int column)
{
    switch (value.type) {
    case FREEXL_CELL_INT:
        sheet.setNumber(row, column, value.value.int_value);
        break;
    case FREEXL_CELL_DOUBLE:
        sheet.setNumber(row, column, value.value.double_value);
        break;
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME:
        // Dates and times come as their ISO text ("2024-03-01", "12:30:00").
        sheet.setText(row, column, QString::fromUtf8(value.value.text_value ? value.value.text_value : ""));
        break;
    default:
        break; // an empty cell is not kept
    }
}

} // namespace

Workbook readBinaryWorkbook(const QString &path)
{
    checkShape(path);
    Handle book(path, false);
    Workbook workbook;
    const unsigned sheets = sheetCount(book);
    for (unsigned s = 0; s < sheets; ++s) {
        const char *name = nullptr;
        book.check(freexl_get_worksheet_name(book.get(), static_cast<unsigned short>(s), &name));
        Sheet &sheet = workbook.addSheet(QString::fromUtf8(name ? name : ""));
        const Dimensions size = select(book, static_cast<unsigned short>(s));
        for (unsigned row = 0; row < size.rows; ++row) {
            for (unsigned short column = 0; column < size.columns; ++column) {
                FreeXL_CellValue value{};
                book.check(freexl_get_cell_value(book.get(), row, column, &value));
                takeCell(value, sheet, static_cast<int>(row) + 1, column + 1);
            }
        }
    }
    return workbook;
}

} // namespace vh::xlsx
