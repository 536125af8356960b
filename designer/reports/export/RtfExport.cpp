/*
 * Writes the report as RTF, one paragraph per row of texts or per picture. The body is built
 * first, because each text enters its font and colour into shared lists while it is written. Only
 * then does the header go in front of it, with the tables made from the finished lists. The body
 * refers to fonts and colours by their places in these lists, so entries may be added at the end
 * but not moved.
 */
#include "designer/reports/export/ReportExports.h"
#include "designer/reports/export/ReportFlow.h"

#include <QBuffer>
#include <QSaveFile>

namespace {

// RTF takes lengths in whole twips: 10 mm gives 567.
int twips(double mm) { return qRound(mm * TwipsPerMm); }

// The result is pure ASCII whatever the text holds. Backslashes and braces get a backslash in
// front, as they would otherwise be read as markup.
QByteArray escaped(const QString &text)
{
    QByteArray out;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u'\\' || u == u'{' || u == u'}') {
            out += '\\';
            out += static_cast<char>(u);
        } else if (u == u'\n') {
            // The blank ends the control word and is swallowed by the reader, so it does not show.
            out += "\\line ";
        } else if (u == u'\r') {
            continue;
        } else if (u == u'\t') {
            out += "\\tab ";
        } else if (u < 0x80) {
            out += static_cast<char>(u);
        } else {
            // The number is a signed 16-bit one, so U+0416 gives 1046 while U+FFFD gives -3. The
            // question mark is the one character that readers without Unicode show instead.
            // Characters beyond U+FFFF go out as two surrogates, one after the other.
            out += "\\u" + QByteArray::number(static_cast<int16_t>(u)) + '?';
        }
    }
    return out;
}

class RtfWriter {
public:
    // Entering Arial first makes it font 0, the one \deff0 names, and keeps the font table from
    // being empty.
    explicit RtfWriter(const TPreparedReport &report) : m_report(report) { font(QStringLiteral("Arial")); }

    QByteArray write()
    {
        QByteArray body;
        for (int p = 0; p < m_report.PageCount(); ++p) {
            if (p > 0)
                body += "\\page\n";
            for (const TFlowBlock &block : PageFlow(m_report.Pages[p]))
                body += block.Image ? picture(*block.Image) : row(block);
        }
        // Like the Word export, one paper size serves the whole document. A report without pages
        // takes the default page's size.
        const TPreparedPage first = m_report.Pages.empty() ? TPreparedPage() : m_report.Pages.front();
        QByteArray out = "{\\rtf1\\ansi\\ansicpg1251\\deff0\n{\\fonttbl";
        for (int i = 0; i < m_fonts.size(); ++i)
            out += "{\\f" + QByteArray::number(i) + "\\fswiss " + escaped(m_fonts[i]) + ";}";
        // The lone semicolon is entry 0, the reader's automatic colour, so the report's own
        // colours start at 1.
        out += "}\n{\\colortbl;";
        for (const QColor &color : m_colors)
            out += "\\red" + QByteArray::number(color.red()) + "\\green" + QByteArray::number(color.green()) +
                   "\\blue" + QByteArray::number(color.blue()) + ';';
        out += "}\n{\\info{\\title " + escaped(m_report.Name) + "}}\n";
        out +=
            "\\paperw" + QByteArray::number(twips(first.Width)) + "\\paperh" + QByteArray::number(twips(first.Height));
        for (const char *side : {"\\margl", "\\margr", "\\margt", "\\margb"})
            out += side + QByteArray::number(twips(DocumentMargin));
        if (first.Width > first.Height)
            out += "\\landscape";
        out += "\n" + body + "}\n";
        return out;
    }

private:
    // Returns the place of the family in the list, adding it on first use. The same number stands
    // after \f in the body and in the font table.
    int font(const QString &family)
    {
        if (!m_fonts.contains(family))
            m_fonts << family;
        return static_cast<int>(m_fonts.indexOf(family));
    }

    // Works like font(), but is one higher because of the automatic colour: the first colour added
    // is \cf1.
    int color(const QColor &value)
    {
        if (!m_colors.contains(value))
            m_colors << value;
        return static_cast<int>(m_colors.indexOf(value)) + 1;
    }

    QByteArray row(const TFlowBlock &block)
    {
        const double indent = std::max(block.Texts.front()->Rect.left() - DocumentMargin, 0.0);
        // \pard and \plain clear the formatting of the paragraph before; without them its tab
        // stops would add up with those of this row.
        QByteArray out = "\\pard\\plain\\li" + QByteArray::number(twips(indent));
        // The texts are sorted, so the lower bound only matters inside the margin: left edges of 4
        // and 8 mm both give 0.
        for (size_t i = 1; i < block.Texts.size(); ++i)
            out += "\\tx" + QByteArray::number(twips(std::max(block.Texts[i]->Rect.left() - DocumentMargin, indent)));
        for (size_t i = 0; i < block.Texts.size(); ++i) {
            const TPreparedItem &item = *block.Texts[i];
            if (i > 0)
                out += "\\tab";
            // The braces confine font, size and colour to this text. Size is in half-points, so 9
            // pt becomes \fs18.
            out += "{\\f" + QByteArray::number(font(item.Font.Family)) + "\\fs" +
                   QByteArray::number(qRound(item.Font.Size * 2)) + "\\cf" + QByteArray::number(color(item.Font.Color));
            if (item.Font.Bold)
                out += "\\b";
            if (item.Font.Italic)
                out += "\\i";
            if (item.Font.Underline)
                out += "\\ul";
            out += ' ' + escaped(OneLineText(item)) + '}';
        }
        return out + "\\par\n";
    }

    static QByteArray picture(const TPreparedItem &item)
    {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        item.Image.save(&buffer, "PNG");
        const double indent = std::max(item.Rect.left() - DocumentMargin, 0.0);
        // \picw and \pich give the pixels, the goal values the size on paper, to which the reader
        // scales: an item 50 mm wide gets \picwgoal2835. Hex digits double the size of the PNG but
        // keep the file plain text.
        return "\\pard\\plain\\li" + QByteArray::number(twips(indent)) + "{\\pict\\pngblip\\picw" +
               QByteArray::number(item.Image.width()) + "\\pich" + QByteArray::number(item.Image.height()) +
               "\\picwgoal" + QByteArray::number(twips(item.Rect.width())) + "\\pichgoal" +
               QByteArray::number(twips(item.Rect.height())) + '\n' + png.toHex() + "}\\par\n";
    }

    const TPreparedReport &m_report;
    QStringList m_fonts;
    QList<QColor> m_colors;
};

} // namespace

bool ExportRtf(const TPreparedReport &report, const QString &path)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(RtfWriter(report).write());
    return file.commit();
}
