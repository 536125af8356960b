/*
 * Goes over the report twice. The first pass collects the left edges of the texts, rounded to the
 * millimetre, and makes each a column; the second writes the rows and looks up each text's column
 * by its edge. Both passes must round in the same way, or the lookup would miss. The workbook is
 * held by libxlsxwriter, which puts the file together when it is closed.
 */
#include "designer/reports/engine/ReportPainter.h"
#include "designer/reports/export/ReportExports.h"
#include "designer/reports/export/ReportFlow.h"

#include <QRegularExpression>
#include <map>
#include <xlsxwriter.h>

namespace {

// Millimetres of the page per character of a column's width.
constexpr double MmPerCharacter = 2.0;

// A text that reads as a number ("1 234,50", "-12.5") goes in as the number.
std::optional<double> numberOf(const QString &text)
{
    // The first form wants groups of exactly three digits after a blank or a no-break blank, the
    // second plain digits. So "1 234,50" is a number and "12 34" stays a text. A comma always
    // marks decimals: "1,234" is a little over one.
    static const QRegularExpression shape(
        QStringLiteral(R"(^-?\d{1,3}(?:[ \x{00A0}]\d{3})*(?:[.,]\d+)?$|^-?\d+(?:[.,]\d+)?$)"));
    if (!shape.match(text).hasMatch())
        return std::nullopt;
    QString plain = text;
    plain.remove(u' ').remove(QChar(0x00A0)).replace(u',', u'.');
    bool ok = false;
    const double value = plain.toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

} // namespace

bool ExportXlsx(const TPreparedReport &report, const QString &path)
{
    // Columns: the left edges of the texts, to the millimetre.
    std::map<int, double> columnWidths; // left -> widest text starting there
    for (const TPreparedPage &page : report.Pages)
        for (const TFlowBlock &block : PageFlow(page))
            for (const TPreparedItem *item : block.Texts) {
                // The first text at an edge creates its entry with width 0, which the next line
                // then raises.
                double &width = columnWidths[qRound(item->Rect.left())];
                width = std::max(width, item->Rect.width());
            }
    // The map runs from left to right and the size before each insertion is the next free number:
    // edges 10, 60 and 110 become columns 0, 1 and 2.
    std::map<int, lxw_col_t> columns;
    for (const auto &[left, width] : columnWidths)
        columns.emplace(left, static_cast<lxw_col_t>(columns.size()));

    const QByteArray file = path.toLocal8Bit();
    lxw_workbook *workbook = workbook_new(file.constData());
    if (!workbook)
        return false;
    // The properties hold bare pointers into these two arrays, so both need names and must live
    // until the properties are set.
    QByteArray title = report.Name.toUtf8();
    QByteArray author = QByteArray(ReportProducer);
    lxw_doc_properties properties = {};
    properties.title = title.data();
    properties.author = author.data();
    workbook_set_properties(workbook, &properties);
    lxw_worksheet *sheet = workbook_add_worksheet(workbook, "Отчет");
    lxw_format *bold = workbook_add_format(workbook);
    format_set_bold(bold);

    for (auto it = columnWidths.begin(); it != columnWidths.end(); ++it) {
        const auto next = std::next(it);
        // A column reaches to the next left edge, and the last one takes its widest text. Edges at
        // 10 and 60 mm give 50 mm, which is 25 characters; no column gets less than 2.
        const double span = next == columnWidths.end() ? it->second : next->first - it->first;
        const lxw_col_t column = columns[it->first];
        worksheet_set_column(sheet, column, column, std::max(span / MmPerCharacter, 2.0), nullptr);
    }
    // Counts on through all the pages, as they share one sheet.
    lxw_row_t row = 0;
    for (int p = 0; p < report.PageCount(); ++p) {
        if (p > 0)
            ++row; // a blank row between pages
        for (const TFlowBlock &block : PageFlow(report.Pages[p])) {
            if (block.Image)
                continue;
            for (const TPreparedItem *item : block.Texts) {
                const lxw_col_t column = columns[qRound(item->Rect.left())];
                lxw_format *format = item->Font.Bold ? bold : nullptr;
                const QString text = OneLineText(*item);
                if (const std::optional<double> number = numberOf(text))
                    worksheet_write_number(sheet, row, column, *number, format);
                else
                    worksheet_write_string(sheet, row, column, text.toUtf8().constData(), format);
            }
            ++row;
        }
    }
    // Also frees the workbook with its sheet and formats, so none of them may be used after this.
    return workbook_close(workbook) == LXW_NO_ERROR;
}
