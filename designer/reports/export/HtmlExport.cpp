/*
 * Writes the whole report as one self-contained HTML file in which everything is placed
 * absolutely, in millimetres. Each page is a box that its items are positioned against: texts and
 * frames become divs, and pictures become images with their data inside the file. Those are
 * written in the order of the page's items, so later ones cover earlier ones. Lines are set aside
 * while the items are walked and drawn by one SVG at the end of the page, above all the rest.
 */
#include "designer/reports/export/ReportExports.h"

#include <QBuffer>
#include <QSaveFile>

namespace {

// Plain notation with a decimal point in every locale, as CSS needs: 12.5 gives "12.50mm".
QString mm(double value) { return QString::number(value, 'f', 2) + QStringLiteral("mm"); }

QString boxStyle(const QRectF &rect)
{
    return QStringLiteral("left:%1;top:%2;width:%3;height:%4;")
        .arg(mm(rect.left()), mm(rect.top()), mm(rect.width()), mm(rect.height()));
}

// Border is a set of bits, so each side is tested and written by itself. The style sheet's
// border-box sizing keeps the lines inside the item's rectangle. An invalid Fill means no
// background.
QString borderStyle(const TPreparedItem &item)
{
    QString style;
    const QString line = QStringLiteral(" %1 solid %2;").arg(mm(item.BorderWidth), item.BorderColor.name());
    if (item.Border & BorderSide::Left)
        style += QStringLiteral("border-left:") + line;
    if (item.Border & BorderSide::Top)
        style += QStringLiteral("border-top:") + line;
    if (item.Border & BorderSide::Right)
        style += QStringLiteral("border-right:") + line;
    if (item.Border & BorderSide::Bottom)
        style += QStringLiteral("border-bottom:") + line;
    if (item.Fill.isValid())
        style += QStringLiteral("background:%1;").arg(item.Fill.name());
    return style;
}

// The padding also counts inside the rectangle, so a text's box keeps its size and only the room
// for the letters shrinks.
QString textStyle(const TPreparedItem &item)
{
    QString style = QStringLiteral("font-family:'%1';font-size:%2pt;color:%3;padding:%4;")
                        .arg(item.Font.Family.toHtmlEscaped(), QString::number(item.Font.Size), item.Font.Color.name(),
                             mm(TextPadding));
    if (item.Font.Bold)
        style += QStringLiteral("font-weight:bold;");
    if (item.Font.Italic)
        style += QStringLiteral("font-style:italic;");
    if (item.Font.Underline)
        style += QStringLiteral("text-decoration:underline;");
    // Left needs no rule, being what the browser does when neither flag is set.
    if (item.Align & Qt::AlignHCenter)
        style += QStringLiteral("text-align:center;");
    else if (item.Align & Qt::AlignRight)
        style += QStringLiteral("text-align:right;");
    // Both values keep the text's own blanks and line breaks. Only pre-wrap also breaks lines at
    // the edge of the box; with pre a long line runs on and is cut off by the overflow rule.
    style += item.WordWrap ? QStringLiteral("white-space:pre-wrap;") : QStringLiteral("white-space:pre;");
    return style;
}

// Packs the picture into a data URI, so the page needs no files beside it. Base64 turns every 3
// bytes into 4 characters, which makes the picture a third larger.
QString pngData(const QImage &image)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64());
}

} // namespace

bool ExportHtml(const TPreparedReport &report, const QString &path)
{
    QString out =
        QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>%1</title>\n"
                       "<style>body{background:#888}.page{position:relative;margin:5mm auto;background:#fff;"
                       "overflow:hidden}.page div,.page img,.page svg{position:absolute;box-sizing:border-box;"
                       "margin:0}.page div{overflow:hidden}</style></head><body>\n")
            .arg(report.Name.toHtmlEscaped());
    for (const TPreparedPage &page : report.Pages) {
        out +=
            QStringLiteral("<div class=\"page\" style=\"width:%1;height:%2\">\n").arg(mm(page.Width), mm(page.Height));
        // Starts empty for each page, so lines do not carry over to the next one.
        QString lines;
        for (const TPreparedItem &item : page.Items) {
            switch (item.ItemKind) {
            case TPreparedItem::Kind::Text:
                // The four values go in with a single arg() call, which fills all the places in
                // one pass. With chained calls, a "%1" inside the report's own text would be taken
                // for a place to fill.
                out += QStringLiteral("<div style=\"%1%2%3\">%4</div>\n")
                           .arg(boxStyle(item.Rect), textStyle(item), borderStyle(item), item.Text.toHtmlEscaped());
                break;
            case TPreparedItem::Kind::Frame:
                out += QStringLiteral("<div style=\"%1%2\"></div>\n").arg(boxStyle(item.Rect), borderStyle(item));
                break;
            case TPreparedItem::Kind::Image:
                // A null image leaves out only the picture; the border below is still drawn.
                if (!item.Image.isNull())
                    out += QStringLiteral("<img alt=\"\" style=\"%1\" src=\"%2\">\n")
                               .arg(boxStyle(item.Rect), pngData(item.Image));
                if (item.Border)
                    out += QStringLiteral("<div style=\"%1%2\"></div>\n").arg(boxStyle(item.Rect), borderStyle(item));
                break;
            case TPreparedItem::Kind::Line:
                // The numbers carry no unit because the SVG's viewBox is the page in millimetres.
                // On a 210 by 297 page one unit is 1 mm, for the stroke width as well.
                lines +=
                    QStringLiteral("<line x1=\"%1\" y1=\"%2\" x2=\"%3\" y2=\"%4\" stroke=\"%5\" stroke-width=\"%6\"/>")
                        .arg(item.Line.x1())
                        .arg(item.Line.y1())
                        .arg(item.Line.x2())
                        .arg(item.Line.y2())
                        .arg(item.BorderColor.name())
                        .arg(item.BorderWidth);
                break;
            }
        }
        if (!lines.isEmpty())
            out += QStringLiteral("<svg style=\"left:0;top:0;width:%1;height:%2\" viewBox=\"0 0 %3 %4\">%5</svg>\n")
                       .arg(mm(page.Width), mm(page.Height))
                       .arg(page.Width)
                       .arg(page.Height)
                       .arg(lines);
        out += QStringLiteral("</div>\n");
    }
    out += QStringLiteral("</body></html>\n");
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(out.toUtf8());
    // Only here does the new file take the place of an old one; an earlier failure leaves the old
    // one alone.
    return file.commit();
}
