#pragma once
#include <QColor>
#include <QString>
#include <map>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

// The spreadsheet layer: a workbook in memory, written as an Office Open XML workbook (".xlsx") and
// read back from one or from a workbook of the old binary format (".xls"), which is never written. Rows and columns count from 1, as the sheet shows them (A1 is row 1, column 1).
namespace vh::xlsx {

inline constexpr int MaxRows = 1048576;
inline constexpr int MaxColumns = 16384; // XFD

// A workbook that cannot be read: damaged, hostile or no workbook at all.
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Cell {
    enum class Kind { Empty, Number, Text, Formula };
    Kind kind = Kind::Empty;
    double number = 0;       // a number, or a formula's cached number
    QString text;            // a text, or a formula's cached text
    QString formula;         // without the leading "="
    bool cachedText = false; // a formula's cached value is text
    bool cached = true;      // false: a formula saved without its value (as openpyxl writes them)
    QString numberFormat;    // OOXML spelling ("0.00", "@"); empty: the column's or General
    bool bold = false;
    bool centred = false; // horizontally
    QColor fontColour;    // invalid: automatic
    QColor fill;          // invalid: none; otherwise a solid fill
    QString comment;
};

struct Column {
    QString numberFormat;
    double width = 0; // in characters; 0: the default
};

class Sheet {
public:
    explicit Sheet(QString name = {}) : name(std::move(name)) {}

    QString name;
    // The first cell that scrolls: rows above and columns left of it stay in view.
    std::optional<std::pair<int, int>> frozenAt;
    // The filter's header row, over the used columns.
    std::optional<int> filterRow;

    // Throws Error for a place outside the sheet.
    Cell &cell(int row, int column);
    const Cell *find(int row, int column) const; // null when the cell was never set
    void setNumber(int row, int column, double value);
    void setText(int row, int column, const QString &value);
    void clear(int row, int column);

    Column &column(int column);
    const Column *findColumn(int column) const;

    // Cells in row order, then column order; kept sparse.
    const std::map<std::pair<int, int>, Cell> &cells() const { return m_cells; }
    const std::map<int, Column> &columns() const { return m_columns; }
    int lastRow() const;
    int lastColumn() const;

    // Widths from the longest text shown in each column, header included (a number counts with
    // the digits it shows).
    void fitColumns();

private:
    std::map<std::pair<int, int>, Cell> m_cells;
    std::map<int, Column> m_columns;
};

class Workbook {
public:
    std::vector<Sheet> sheets;

    Sheet &addSheet(const QString &name);
    Sheet *sheet(const QString &name);
    int indexOf(const QString &name) const; // -1 when none
};

// "A1" for row 1, column 1.
QString cellName(int row, int column);
// Row and column of a reference such as "B12"; none when it is no reference inside the sheet.
std::optional<std::pair<int, int>> parseCellName(const QString &name);

// Writes the workbook to path, through a file beside it that replaces path once complete. Throws
// Error when the file cannot be written.
void writeWorkbook(const Workbook &workbook, const QString &path);
// Reads a workbook from its file's bytes; throws Error with one clear text when it is damaged.
Workbook readWorkbook(const QByteArray &bytes);
// Reads a workbook of the old binary format (BIFF8 in a compound document, as Excel 97 and later
// write it) from its file: the sheets in order, numbers and texts (dates and times as their ISO
// texts), nothing of the look. Throws Error with one clear text when the file is damaged, protected,
// of an older format or no such workbook, and when it holds formulas, whose results are not read.
Workbook readBinaryWorkbook(const QString &path);
// Reads the workbook file at path in either format, told apart by the file's first bytes; throws
// Error with one clear text when it cannot be opened or read.
Workbook readWorkbookFile(const QString &path);

} // namespace vh::xlsx
