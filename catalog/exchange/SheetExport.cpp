/*
 * Puts query rows onto workbook sheets, updating rows that are already there and appending the
 * others, and counts what a select will yield. ExportQueryToSheet gets its sheet from the
 * TExportBook, indexes the IDs in column A, and then sends each fetched row to its place through
 * WriteValue. The book remembers the position of the last sheet used, so the order of exports
 * decides the order of new sheets. The query must be executed before it is passed in;
 * CountQueryRows works separately and runs a statement of its own.
 */
#include "catalog/exchange/SheetExport.h"

#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

#include <QHash>
#include <QLocale>
#include <QRegularExpression>

using vh::xlsx::Cell;
using vh::xlsx::Sheet;

namespace {

// Characters kept from the part after "###"; the rest is cut off.
constexpr int MaxComment = 1000;

// The ID a sheet row holds in column A; none when the cell is empty.
std::optional<int> RowId(const Sheet &sheet, int row)
{
    const Cell *cell = sheet.find(row, 1);
    if (!cell || cell->kind == Cell::Kind::Empty)
        return std::nullopt;
    if (cell->kind == Cell::Kind::Number)
        return static_cast<int>(cell->number);
    // A text of blanks counts as empty and so ends the scan for IDs, where any other text that is
    // no number raises an error.
    if (cell->text.trimmed().isEmpty())
        return std::nullopt;
    bool ok = false;
    const int id = cell->text.trimmed().toInt(&ok);
    if (!ok)
        throw vh::xlsx::Error(QStringLiteral("Лист \"%1\", ячейка A%2: \"%3\" не число")
                                  .arg(sheet.name)
                                  .arg(row)
                                  .arg(cell->text)
                                  .toStdString());
    return id;
}

// Writes one value by its kind. NULL and binary values return early, so when a row is updated the
// cell keeps what it held.
void WriteValue(Sheet &sheet, int row, int column, const vh::db::Value &value, bool withComment)
{
    using Kind = vh::db::Value::Kind;
    switch (value.kind()) {
    case Kind::Null:
    case Kind::Bytes:
        return;
    case Kind::Integer:
    case Kind::Scaled:
    case Kind::Double:
    case Kind::Boolean:
        sheet.setNumber(row, column, value.asDouble());
        return;
    // Dates become text in the short format of the system locale, so the same value can look
    // different on another machine.
    case Kind::Date:
        sheet.setText(row, column, QLocale::system().toString(value.asDate(), QLocale::ShortFormat));
        return;
    case Kind::Time:
    case Kind::DateTime:
        sheet.setText(row, column, QLocale::system().toString(value.asDateTime(), QLocale::ShortFormat));
        return;
    case Kind::Text:
        break;
    }
    const QString text = value.asString();
    // "Oak###solid wood" puts "Oak" into the cell and "solid wood" into its comment; split + 3
    // steps over the mark. Without a mark the whole text goes into the cell.
    const qsizetype split = text.indexOf(QLatin1String("###"));
    sheet.setText(row, column, split < 0 ? text : text.left(split));
    if (split >= 0 && withComment)
        sheet.cell(row, column).comment = text.mid(split + 3, MaxComment);
}

} // namespace

// Inserting a sheet shifts the others, so a reference returned earlier must not be used after
// another call. Starting from an empty book, asking for A and then B gives the order B, A.
Sheet &TExportBook::GetSheet(const QString &name)
{
    const int found = Book.indexOf(name);
    if (found >= 0) {
        FActive = found;
        return Book.sheets[static_cast<size_t>(found)];
    }
    // Keeps the insert position within the list in case the workbook now holds fewer sheets than
    // before.
    FActive = std::min<int>(FActive, static_cast<int>(Book.sheets.size()));
    Book.sheets.insert(Book.sheets.begin() + FActive, Sheet(name));
    return Book.sheets[static_cast<size_t>(FActive)];
}

// "select a, b from t order by a" becomes "select count(*) cnt from t ". A text lacking either
// select or a later from is returned unchanged.
QString CountQueryText(const QString &select)
{
    static const QRegularExpression selectWord(QStringLiteral("\\bselect\\b"),
                                               QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression fromWord(QStringLiteral("\\bfrom\\b"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression orderBy(QStringLiteral("\\border\\s+by\\b"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch head = selectWord.match(select);
    const QRegularExpressionMatch from = fromWord.match(select, head.hasMatch() ? head.capturedEnd() : 0);
    if (!head.hasMatch() || !from.hasMatch())
        return select;
    QString count =
        select.left(head.capturedEnd()) + QStringLiteral(" count(*) cnt ") + select.mid(from.capturedStart());
    // The search runs on the new text, so the position found fits the string being cut.
    const QRegularExpressionMatch order = orderBy.match(count);
    if (order.hasMatch())
        count.truncate(order.capturedStart());
    return count;
}

// Starts the transaction if it is idle and leaves it open for the caller to end. No row fetched
// counts as 0.
int CountQueryRows(vh::db::Transaction &tr, const QString &select,
                   const std::vector<std::pair<QString, vh::db::Value>> &params)
{
    tr.startIfNotActive();
    vh::db::Statement count(tr, CountQueryText(select));
    for (const auto &[name, value] : params)
        count.setParam(name, value);
    count.execute();
    return count.fetch() ? count.value(0).asInt() : 0;
}

void MarkNewRow(Sheet &sheet, int row, const QColor &colour, int columns)
{
    for (int column = 1; column <= columns; ++column)
        sheet.cell(row, column).fill = colour;
}

void ExportQueryToSheet(vh::db::Statement &query, TExportBook &book, const TSheetLayout &layout,
                        const std::function<bool()> &running, const std::function<void()> &rowDone)
{
    Sheet &sheet = book.GetSheet(layout.SheetName);
    QHash<int, int> rows; // ID -> sheet row; a later row of one ID wins
    // Row 1 is the header. The scan ends at the first row without an ID, which is also the first
    // free row: IDs 7 and 9 in A2 and A3 leave next at 4.
    int next = 2;
    for (; const std::optional<int> id = RowId(sheet, next); ++next)
        rows.insert(*id, next);
    // Settled before any row is written, so rows appended in this run don't make an empty sheet
    // count as filled.
    const bool hadRows = next > 2;
    const int columns = static_cast<int>(layout.Captions.size());
    for (int column = 1; column <= columns; ++column) {
        const QString format = layout.Formats.value(column - 1);
        Cell &header = sheet.cell(1, column);
        if (!format.isEmpty()) {
            sheet.column(column).numberFormat = format;
            // "@" is the text format; it keeps the caption from taking on the number format of its
            // column.
            header.numberFormat = QStringLiteral("@");
        }
        sheet.setText(1, column, layout.Captions[column - 1]);
        header.bold = true;
        header.centred = true;
        header.fontColour = Qt::black;
    }
    // The smaller count is used, so neither the captions nor the query's columns are read past
    // their end.
    const int fields = std::min(columns, query.columnCount());
    // The stop is checked before fetching, so no row is fetched and then left unwritten.
    while (running() && query.fetch()) {
        const auto found = rows.constFind(query.value(0).asInt());
        int row = 0;
        if (found != rows.constEnd()) {
            row = found.value();
        } else {
            // With next at 4 as above, ID 9 goes back to row 3, while an unknown ID 12 takes row 4
            // and is marked.
            row = next++;
            if (hadRows)
                MarkNewRow(sheet, row, NewRowColour, columns);
        }
        for (int column = 1; column <= fields; ++column)
            WriteValue(sheet, row, column, query.value(column - 1), !hadRows);
        if (rowDone)
            rowDone();
        if (book.Progress.RowDone)
            book.Progress.RowDone();
    }
    // Widths are fitted last, when all the texts are in place.
    if (layout.AutoFit)
        sheet.fitColumns();
    sheet.filterRow = 1;
    // The pair names the first cell that scrolls: two frozen columns give row 2, column 3.
    sheet.frozenAt = std::pair{2, layout.FrozenColumns + 1};
}
