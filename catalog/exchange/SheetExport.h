#pragma once
#include "platform/db/Value.h"
#include "platform/xlsx/Workbook.h"

#include <QColor>
#include <QStringList>
#include <functional>
#include <utility>
#include <vector>

namespace vh::db {
class Statement;
class Transaction;
} // namespace vh::db

// How one price kind lands on its sheet: one caption and one number format (OOXML spelling, empty
// for the default) per column of its query, in query order.
struct TSheetLayout {
    QString SheetName;
    bool AutoFit = false;
    int FrozenColumns = 0; // columns left of the frozen pane; the header row is always frozen
    QStringList Captions;
    QStringList Formats;
};

// The yellow of a record that an export adds to a sheet that had rows.
inline const QColor NewRowColour{255, 255, 0};

// What an export shows while it runs: a sheet begun (its label and how many rows it will take, 0 when
// unknown) and a row or range done.
struct TExportProgress {
    std::function<void(const QString &label, int rows)> SheetStarted;
    std::function<void()> RowDone;
};

// The export's sheets in a workbook: a sheet found by its exact name is reused; a new one goes
// before the sheet worked on last, so a workbook filled kind after kind shows the last kind first.
class TExportBook {
public:
    explicit TExportBook(vh::xlsx::Workbook &book) : Book(book) {}

    vh::xlsx::Sheet &GetSheet(const QString &name);

    vh::xlsx::Workbook &Book;
    TExportProgress Progress;

private:
    int FActive = 0;
};

// The statement counting what a select yields: its select list replaced by " count(*) cnt " and
// everything from its first "order by" on left out.
QString CountQueryText(const QString &select);
int CountQueryRows(vh::db::Transaction &tr, const QString &select,
                   const std::vector<std::pair<QString, vh::db::Value>> &params = {});

// Fills the row's first columns with a solid colour.
void MarkNewRow(vh::xlsx::Sheet &sheet, int row, const QColor &colour, int columns);

// Writes the rows of an executed query onto the sheet of the layout: a row whose ID (first column)
// the sheet holds in column A is overwritten, any other goes to the first free row (marked yellow
// when the sheet had rows). Whole numbers and decimals are written as numbers holding the
// database's value (the column's format rounds what is shown), texts split at "###" into the cell
// and its comment (the comment only on a sheet without rows), dates as text; NULL leaves the cell.
// Stops when running() turns false; the header, filter and frozen pane are set in every case.
// A text in column A that is no whole number is an error (vh::xlsx::Error).
void ExportQueryToSheet(vh::db::Statement &query, TExportBook &book, const TSheetLayout &layout,
                        const std::function<bool()> &running, const std::function<void()> &rowDone = {});
