// Writing a workbook through libxlsxwriter.
#include "platform/xlsx/Workbook.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryFile>
#include <xlsxwriter.h>

#include <cstdio>
#include <memory>

namespace vh::xlsx {

namespace {

// The look of a cell as a value, so that cells that look alike share one format. A default key
// means no formatting at all. The colours stay 0 while their flags are false, which keeps equal
// looks equal under the defaulted comparison.
struct FormatKey {
    QString numberFormat;
    bool bold = false, centred = false;
    QRgb font = 0, fill = 0;
    bool hasFont = false, hasFill = false;

    bool operator==(const FormatKey &) const = default;
};

// The defaulted comparison picks up a new field by itself, but this hash does not: without it
// here, looks that differ in that field alone collide.
size_t qHash(const FormatKey &key, size_t seed = 0)
{
    return ::qHashMulti(seed, key.numberFormat, key.bold, key.centred, key.font, key.fill, key.hasFont, key.hasFill);
}

// QRgb carries alpha in its top byte and libxlsxwriter takes plain RGB: opaque yellow 0xFFFFFF00
// becomes 0xFFFF00.
lxw_color_t rgb(QRgb colour) { return static_cast<lxw_color_t>(colour & 0xFFFFFF); }

// One libxlsxwriter format per distinct look; the workbook owns them.
class Formats {
public:
    explicit Formats(lxw_workbook *book) : m_book(book) {}

    // Returns nullptr for a default key, which libxlsxwriter takes as no format. Other pointers
    // die with the workbook, so none may be used after workbook_close.
    lxw_format *of(const FormatKey &key)
    {
        if (key == FormatKey{})
            return nullptr;
        const auto found = m_formats.constFind(key);
        if (found != m_formats.constEnd())
            return *found;
        lxw_format *format = workbook_add_format(m_book);
        if (!key.numberFormat.isEmpty())
            format_set_num_format(format, key.numberFormat.toUtf8().constData());
        if (key.bold)
            format_set_bold(format);
        if (key.centred)
            format_set_align(format, LXW_ALIGN_CENTER);
        if (key.hasFont)
            format_set_font_color(format, rgb(key.font));
        if (key.hasFill) {
            format_set_pattern(format, LXW_PATTERN_SOLID);
            format_set_bg_color(format, rgb(key.fill));
        }
        m_formats.insert(key, format);
        return format;
    }

private:
    lxw_workbook *m_book;
    QHash<FormatKey, lxw_format *> m_formats;
};

FormatKey keyOf(const Cell &cell, const Column *column)
{
    FormatKey key;
    // A cell's own format takes the place of its column's in the file, so the column's number
    // format is copied into the key. Without this a bold heading in a "0.00" column would lose the
    // "0.00".
    key.numberFormat = cell.numberFormat.isEmpty() && column ? column->numberFormat : cell.numberFormat;
    key.bold = cell.bold;
    key.centred = cell.centred;
    key.hasFont = cell.fontColour.isValid();
    key.font = key.hasFont ? cell.fontColour.rgb() : 0;
    key.hasFill = cell.fill.isValid();
    key.fill = key.hasFill ? cell.fill.rgb() : 0;
    return key;
}

void check(lxw_error error, const QString &what)
{
    if (error != LXW_NO_ERROR)
        throw Error((what + QStringLiteral(": ") + QString::fromUtf8(lxw_strerror(error))).toStdString());
}

// Rows and columns count from 1 in the model and from 0 in libxlsxwriter, so each index passed on
// is one less. The first failing call throws and leaves closing the book to writeWorkbook.
void writeSheet(lxw_workbook *book, Formats &formats, const Sheet &sheet)
{
    const QByteArray name = sheet.name.toUtf8();
    lxw_worksheet *ws = workbook_add_worksheet(book, name.constData());
    if (!ws)
        throw Error(QStringLiteral("Недопустимое имя листа \"%1\"").arg(sheet.name).toStdString());
    for (const auto &[index, column] : sheet.columns()) {
        FormatKey key;
        key.numberFormat = column.numberFormat;
        const auto c = static_cast<lxw_col_t>(index - 1);
        // A width of 0 or less means none was set. The default goes in its place because the call
        // sets width and format together.
        check(worksheet_set_column(ws, c, c, column.width > 0 ? column.width : LXW_DEF_COL_WIDTH, formats.of(key)),
              sheet.name);
    }
    for (const auto &[place, cell] : sheet.cells()) {
        const auto row = static_cast<lxw_row_t>(place.first - 1);
        const auto col = static_cast<lxw_col_t>(place.second - 1);
        lxw_format *format = formats.of(keyOf(cell, sheet.findColumn(place.second)));
        switch (cell.kind) {
        case Cell::Kind::Empty:
            // libxlsxwriter drops a blank cell that has no format, so an empty cell reaches the
            // file only for its look, such as a fill.
            check(worksheet_write_blank(ws, row, col, format), sheet.name);
            break;
        case Cell::Kind::Number:
            check(worksheet_write_number(ws, row, col, cell.number, format), sheet.name);
            break;
        case Cell::Kind::Text:
            check(worksheet_write_string(ws, row, col, cell.text.toUtf8().constData(), format), sheet.name);
            break;
        case Cell::Kind::Formula: {
            const QByteArray formula = cell.formula.toUtf8();
            // libxlsxwriter does not calculate: the stored result is what a reader shows until it
            // recalculates. cachedText tells whether that result is in text or in number.
            check(cell.cachedText ? worksheet_write_formula_str(ws, row, col, formula.constData(), format,
                                                                cell.text.toUtf8().constData())
                                  : worksheet_write_formula_num(ws, row, col, formula.constData(), format, cell.number),
                  sheet.name);
            break;
        }
        }
        if (!cell.comment.isEmpty())
            check(worksheet_write_comment(ws, row, col, cell.comment.toUtf8().constData()), sheet.name);
    }
    // frozenAt is the first cell that scrolls: {2, 9} passes 1 and 8, so row 1 and columns A to H
    // stay in place.
    if (sheet.frozenAt)
        worksheet_freeze_panes(ws, static_cast<lxw_row_t>(sheet.frozenAt->first - 1),
                               static_cast<lxw_col_t>(sheet.frozenAt->second - 1));
    if (sheet.filterRow && sheet.lastColumn() > 0) {
        const auto row = static_cast<lxw_row_t>(*sheet.filterRow - 1);
        // The filter runs from its row to the last used one: row 1 with 4 rows and 5 columns gives
        // A1:E4. The maximum keeps the end from lying above the filter row.
        check(worksheet_autofilter(ws, row, 0, std::max(row, static_cast<lxw_row_t>(sheet.lastRow() - 1)),
                                   static_cast<lxw_col_t>(sheet.lastColumn() - 1)),
              sheet.name);
    }
}

} // namespace

void writeWorkbook(const Workbook &workbook, const QString &path)
{
    const QFileInfo target(path);
    // The new file is complete before it takes the old one's place.
    QTemporaryFile partial(target.absoluteDir().filePath(QStringLiteral(".%1.XXXXXX").arg(target.fileName())));
    if (!partial.open())
        throw Error(QStringLiteral("Не удалось создать файл рядом с \"%1\"").arg(path).toStdString());
    // Only the reserved name is needed from here on. libxlsxwriter opens the path itself, and the
    // file is still removed if a later step throws.
    partial.close();
    const QByteArray partialName = QFile::encodeName(partial.fileName());
    lxw_workbook *book = workbook_new(partialName.constData());
    if (!book)
        throw Error(QStringLiteral("Не удалось создать книгу \"%1\"").arg(path).toStdString());
    try {
        Formats formats(book);
        for (const Sheet &sheet : workbook.sheets)
            writeSheet(book, formats, sheet);
    } catch (...) {
        // Closing also frees the book and its formats. Its result is dropped so that the first
        // error is the one reported.
        workbook_close(book);
        throw;
    }
    check(workbook_close(book), path);
    // Both names are in one directory, so the rename stays within a file system and replaces an
    // existing target in one step.
    if (std::rename(partialName.constData(), QFile::encodeName(target.absoluteFilePath()).constData()) != 0)
        throw Error(QStringLiteral("Не удалось записать \"%1\"").arg(path).toStdString());
    partial.setAutoRemove(false);
}

} // namespace vh::xlsx
