/*
 * Keeps a workbook in memory as named sheets whose cells and columns are stored only where
 * something was put. Rows and columns count from 1; access that may create an entry checks the
 * place first, while lookups give null for an absent one. Cells are ordered by row and then
 * column, which gives the last row at once but needs a scan for the last column. Cell names such
 * as AB12 are converted both ways.
 */
#include "platform/xlsx/Workbook.h"

#include <algorithm>
#include <cmath>

namespace vh::xlsx {

namespace {

void checkPlace(int row, int column)
{
    if (row < 1 || row > MaxRows || column < 1 || column > MaxColumns)
        throw Error(QStringLiteral("Ячейка вне листа: строка %1, столбец %2").arg(row).arg(column).toStdString());
}

// The text a cell shows, for the width of its column.
QString shownText(const Cell &cell)
{
    if (cell.kind == Cell::Kind::Text || (cell.kind == Cell::Kind::Formula && cell.cachedText))
        return cell.text;
    if (cell.kind == Cell::Kind::Empty)
        return {};
    // The characters after the point set the decimals: "0.00" has size 4 and its point at 1, so 4
    // - 1 - 1 = 2. Without a point, up to 15 significant digits are shown.
    const qsizetype point = cell.numberFormat.indexOf(u'.');
    const int decimals = point < 0 ? -1 : static_cast<int>(cell.numberFormat.size() - point - 1);
    return decimals < 0 ? QString::number(cell.number, 'g', 15) : QString::number(cell.number, 'f', decimals);
}

} // namespace

// Adds a cell when the place has none, and that cell then counts in lastRow() and lastColumn();
// use find() to look without adding.
Cell &Sheet::cell(int row, int column)
{
    checkPlace(row, column);
    return m_cells[{row, column}];
}

const Cell *Sheet::find(int row, int column) const
{
    const auto found = m_cells.find({row, column});
    return found == m_cells.end() ? nullptr : &found->second;
}

// Text and formula of the former content go, but the cell's number format stays.
void Sheet::setNumber(int row, int column, double value)
{
    Cell &c = cell(row, column);
    c.kind = Cell::Kind::Number;
    c.number = value;
    c.text.clear();
    c.formula.clear();
}

void Sheet::setText(int row, int column, const QString &value)
{
    Cell &c = cell(row, column);
    c.kind = Cell::Kind::Text;
    c.text = value;
    c.number = 0;
    c.formula.clear();
}

void Sheet::clear(int row, int column) { m_cells.erase({row, column}); }

Column &Sheet::column(int column)
{
    checkPlace(1, column);
    return m_columns[column];
}

const Column *Sheet::findColumn(int column) const
{
    const auto found = m_columns.find(column);
    return found == m_columns.end() ? nullptr : &found->second;
}

int Sheet::lastRow() const { return m_cells.empty() ? 0 : m_cells.rbegin()->first.first; }

int Sheet::lastColumn() const
{
    int last = 0;
    for (const auto &[place, c] : m_cells)
        last = std::max(last, place.second);
    return last;
}

// Sets each used column to its longest shown text plus 2. A cell without a number format borrows
// its column's, on a copy so that the cell itself stays unchanged. Columns without cells keep
// their width.
void Sheet::fitColumns()
{
    std::map<int, qsizetype> longest;
    for (const auto &[place, c] : m_cells) {
        Cell shown = c;
        if (shown.numberFormat.isEmpty())
            if (const Column *col = findColumn(place.second))
                shown.numberFormat = col->numberFormat;
        longest[place.second] = std::max(longest[place.second], shownText(shown).size());
    }
    for (const auto &[col, size] : longest)
        column(col).width = std::max<double>(1, static_cast<double>(size) + 2);
}

Sheet &Workbook::addSheet(const QString &name)
{
    sheets.emplace_back(name);
    return sheets.back();
}

Sheet *Workbook::sheet(const QString &name)
{
    const int index = indexOf(name);
    return index < 0 ? nullptr : &sheets[static_cast<size_t>(index)];
}

int Workbook::indexOf(const QString &name) const
{
    for (size_t i = 0; i < sheets.size(); ++i)
        if (sheets[i].name == name)
            return static_cast<int>(i);
    return -1;
}

QString cellName(int row, int column)
{
    QString letters;
    // The letters have no zero digit, hence the minus 1: 28 gives B (27 % 26 = 1), then 27 / 26 =
    // 1 gives A, so AB.
    for (int c = column; c > 0; c = (c - 1) / 26)
        letters.prepend(QChar(u'A' + (c - 1) % 26));
    return letters + QString::number(row);
}

// Takes one to three capital letters and a row without leading zeros, and returns the row first:
// AB12 has column 1 * 26 + 2 = 28 and gives {12, 28}. A fourth letter ends the first loop and then
// fails as a digit.
std::optional<std::pair<int, int>> parseCellName(const QString &name)
{
    qsizetype i = 0;
    qint64 column = 0;
    while (i < name.size() && name[i] >= u'A' && name[i] <= u'Z' && i < 3)
        column = column * 26 + (name[i++].unicode() - u'A' + 1);
    if (i == 0 || i == name.size() || column > MaxColumns)
        return std::nullopt;
    qint64 row = 0;
    for (qsizetype d = i; d < name.size(); ++d) {
        // At most seven digits are taken, so the row cannot overflow before its range is checked.
        if (!name[d].isDigit() || d - i >= 7 || (d == i && name[d] == u'0'))
            return std::nullopt;
        row = row * 10 + name[d].digitValue();
    }
    if (row < 1 || row > MaxRows)
        return std::nullopt;
    return std::pair{static_cast<int>(row), static_cast<int>(column)};
}

} // namespace vh::xlsx
