/*
 * Sets the rows of texts on a grid of characters 2 mm wide and writes them as UTF-8. Pictures are
 * left out, and the height of the gaps between rows is not kept.
 */
#include "designer/reports/export/ReportExports.h"
#include "designer/reports/export/ReportFlow.h"

#include <QSaveFile>

namespace {

// The width of a character of the text export, in millimetres of the page.
constexpr double CharWidth = 2.0;

} // namespace

bool ExportText(const TPreparedReport &report, const QString &path)
{
    QString out;
    for (int p = 0; p < report.PageCount(); ++p) {
        if (p > 0)
            out += u'\f';
        for (const TFlowBlock &block : PageFlow(report.Pages[p])) {
            if (block.Image)
                continue;
            QString line;
            for (const TPreparedItem *item : block.Texts) {
                // A text at 30 mm starts at column 15: after "Name" that takes 11 blanks. If the
                // line already reaches that far, one blank parts the two texts, and later ones may
                // shift to the right.
                const int column = qRound(item->Rect.left() / CharWidth);
                if (line.size() < column)
                    line += QString(column - line.size(), u' ');
                else if (!line.isEmpty())
                    line += u' ';
                line += OneLineText(*item);
            }
            out += line + u'\n';
        }
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(out.toUtf8());
    return file.commit();
}
