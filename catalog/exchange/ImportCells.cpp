/*
 * Turns workbook cells into the numbers, texts and database values that the import binds to its
 * statements. Emptiness is decided first; numeric cells are then taken as they are and texts are
 * parsed. The integer, money and cents forms build on the plain double reading, so one rule for
 * commas and blanks holds for them. A failed conversion throws TCellError with the cell's text in
 * its message.
 */
#include "catalog/exchange/ImportCells.h"

#include <cmath>
#include <limits>

using vh::db::Value;
using vh::xlsx::Cell;

namespace {

// A formula counts as a number unless its cached result is a text.
bool IsNumber(const Cell *cell)
{
    return cell && (cell->kind == Cell::Kind::Number || (cell->kind == Cell::Kind::Formula && !cell->cachedText));
}

[[noreturn]] void NotANumber(const Cell *cell)
{
    throw TCellError(QStringLiteral("\"%1\" не является числом").arg(CellText(cell)).toStdString());
}

// Units of 10^-decimals, half to even.
Value Scaled(const Cell *cell, int decimals)
{
    if (CellEmpty(cell))
        return {};
    // A tie goes to the even unit: 0.125 at two decimals is 12.5, then 12 units, so 0.12.
    const double units = std::nearbyint(CellDouble(cell) * std::pow(10.0, decimals));
    // The bound stays below the qint64 limit of about 9.2e18, so the cast below is defined.
    if (!std::isfinite(units) || std::fabs(units) > 9.0e17)
        NotANumber(cell);
    return Value::scaled(static_cast<qint64>(units), decimals);
}

} // namespace

void CheckCellValue(const Cell *cell, const QString &sheet, int row, int column)
{
    if (cell && cell->kind == Cell::Kind::Formula && !cell->cached)
        throw TCellError(QStringLiteral("Лист \"%1\", ячейка %2: формула без сохраненного значения.\r\nОткройте книгу "
                                        "в программе электронных таблиц, сохраните ее и повторите импорт.")
                             .arg(sheet, vh::xlsx::cellName(row, column))
                             .toStdString());
}

// A numeric cell is never empty, even when it holds 0.
bool CellEmpty(const Cell *cell) { return !cell || (!IsNumber(cell) && cell->text.trimmed().isEmpty()); }

QString CellText(const Cell *cell)
{
    if (!cell)
        return {};
    // Fifteen significant digits hide binary noise: a stored 0.30000000000000004 reads "0.3".
    if (IsNumber(cell))
        return QString::number(cell->number, 'g', 15);
    return cell->text;
}

Value CellValue(const Cell *cell)
{
    if (CellEmpty(cell))
        return {};
    if (IsNumber(cell))
        return Value(cell->number);
    return Value(cell->text);
}

double CellDouble(const Cell *cell)
{
    if (CellEmpty(cell))
        return 0;
    if (IsNumber(cell))
        return cell->number;
    QString text = cell->text.trimmed();
    // "1,5" is read as 1.5; "1,234.5" becomes "1.234.5" and is refused.
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        NotANumber(cell);
    return value;
}

int CellInt(const Cell *cell)
{
    const double value = std::nearbyint(CellDouble(cell));
    // Written as a negated range so that NaN, for which both comparisons are false, is refused
    // too.
    if (!(value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max()))
        NotANumber(cell);
    return static_cast<int>(value);
}

Value CellMoney(const Cell *cell)
{
    if (CellEmpty(cell))
        return {};
    const double value = CellDouble(cell);
    if (std::fabs(value) > 9.0e13)
        NotANumber(cell);
    return Value(vh::Currency::fromDouble(value));
}

Value CellCents(const Cell *cell) { return Scaled(cell, 2); }
