// Reading a workbook of the old binary format through libfreexl. The library keeps a sheet's whole
// cell grid in memory, sized by the sheet's declared dimensions, and keeps no results of formulas,
// so the workbook's records are looked through first: grids the file cannot hold, formulas (their
// cells would read as empty) and a password are refused before the library reads anything.
#include "platform/xlsx/CompoundFile.h"
#include "platform/xlsx/Damaged.h"

#include <QFile>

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

// The library's handle, closed on every way out (it is to be closed after a failed open too).
class Handle {
public:
    explicit Handle(const QString &path)
    {
        if (const int result = freexl_open(QFile::encodeName(path).constData(), &m_handle); result != FREEXL_OK)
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
            damaged(QStringLiteral("не хватает памяти для листа"));
        case FREEXL_INVALID_CHARACTER:
        case FREEXL_UNSUPPORTED_CHARSET:
            damaged(QStringLiteral("текст в неизвестной кодировке"));
        default:
            damaged(QStringLiteral("это не книга .xls (код %1)").arg(result));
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

// The library answers some damage with a workbook of no sheets.
unsigned sheetCount(Handle &book)
{
    const unsigned sheets = book.info(FREEXL_BIFF_SHEET_COUNT);
    if (sheets == 0)
        damaged(QStringLiteral("в книге нет листов"));
    if (sheets > std::numeric_limits<unsigned short>::max())
        damaged(QStringLiteral("листов %1").arg(sheets));
    return sheets;
}

Dimensions select(Handle &book, unsigned short sheet)
{
    book.check(freexl_select_active_worksheet(book.get(), sheet));
    Dimensions size;
    book.check(freexl_worksheet_dimensions(book.get(), &size.rows, &size.columns));
    return size;
}

// What the records of the workbook stream declare.
struct Shape {
    bool protectedBook = false;
    bool formulas = false;
    bool beyondFormat = false;
    quint64 cells = 0; // of every sheet's grid
};

Shape shapeOf(const QByteArray &stream)
{
    Shape shape;
    bool biff8 = true;
    for (qsizetype at = 0; at + 4 <= stream.size();) {
        const quint16 type = littleEndian16(stream, at);
        const quint16 length = littleEndian16(stream, at + 2);
        const qsizetype body = at + 4;
        if (body + length > stream.size())
            break; // a cut record: the library reports it
        quint64 rows = 0, columns = 0;
        switch (type) {
        case 0x0809: // BOF
            biff8 = length >= 2 && littleEndian16(stream, body) == 0x0600;
            break;
        case 0x002F: // FILEPASS
            shape.protectedBook = true;
            break;
        case 0x0006: // FORMULA
        case 0x0221: // ARRAY
        case 0x04BC: // SHRFMLA
            shape.formulas = true;
            break;
        case 0x0200: // DIMENSIONS: the last row and column, each plus one
            if (biff8 && length >= 14) {
                rows = littleEndian32(stream, body + 4);
                columns = littleEndian16(stream, body + 10);
            } else if (!biff8 && length >= 10) {
                rows = littleEndian16(stream, body + 2);
                columns = littleEndian16(stream, body + 6);
            }
            shape.beyondFormat = shape.beyondFormat || rows > MaxBinaryRows || columns > MaxBinaryColumns;
            shape.cells += rows * columns;
            break;
        default:
            break;
        }
        at = body + length;
    }
    return shape;
}

void checkShape(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("Не удалось открыть \"%1\"").arg(path).toStdString());
    const QByteArray bytes = file.readAll();
    const std::optional<QByteArray> stream =
        compoundStream(bytes, {QStringLiteral("Workbook"), QStringLiteral("Book")});
    if (!stream)
        damaged(QStringLiteral("в файле нет книги"));
    const Shape shape = shapeOf(*stream);
    if (shape.protectedBook)
        throw Error("Книга защищена паролем: снимите защиту и сохраните её снова");
    if (shape.formulas)
        throw Error("В книге формата .xls есть формулы, а их значения из него не читаются: сохраните книгу в "
                    "формате .xlsx");
    const quint64 cellLimit = std::max(AlwaysTakenCells, static_cast<quint64>(bytes.size()) * CellsPerFileByte);
    if (shape.beyondFormat || shape.cells > cellLimit)
        damaged(QStringLiteral("листы больше, чем файл может хранить"));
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
    Handle book(path);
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
