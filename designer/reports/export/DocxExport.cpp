/*
 * Builds a Word package in memory as a zip of XML parts and writes it to disk only once it is
 * complete. The writer walks the chosen pages, reads each as flow blocks, and puts one paragraph
 * per row of texts or per picture into the main document part. Left positions survive as indents
 * and tab stops, while of the vertical positions only the order is kept. Pictures met on the way
 * gather in a list, and their place in it, counted from 1, ties together the media file, its
 * relationship and the drawing that shows it. The document part therefore has to be built before
 * the parts that read this list.
 */
#include "designer/reports/engine/ReportPainter.h"
#include "designer/reports/export/ReportExports.h"
#include "designer/reports/export/ReportFlow.h"
#include "platform/zip/Archive.h"

#include <QBuffer>
#include <QSaveFile>
#include <tinyxml.h>

namespace {

// DrawingML lengths are in EMU, 914400 to the inch, so a millimetre is 914400 / 25.4 = 36000 of
// them.
constexpr double EmuPerMm = 36000;

// A reader recognises elements by these URIs and not by the prefixes bound to them in document(),
// so the strings must stay exact to the letter.
const char *const WordNs = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
const char *const RelNs = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
const char *const DrawingNs = "http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing";
const char *const MainNs = "http://schemas.openxmlformats.org/drawingml/2006/main";
// Also written as the uri of a:graphicData, which tells the reader what kind of graphic lies
// inside.
const char *const PictureNs = "http://schemas.openxmlformats.org/drawingml/2006/picture";

// The fixed parts of the document: what every export shares.
const char ContentTypes[] =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
    R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
    R"(<Default Extension="xml" ContentType="application/xml"/>)"
    R"(<Default Extension="png" ContentType="image/png"/>)"
    R"(<Override PartName="/word/document.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/>)"
    R"(<Override PartName="/word/styles.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml"/>)"
    R"(<Override PartName="/docProps/core.xml" ContentType="application/vnd.openxmlformats-package.core-properties+xml"/>)"
    R"(</Types>)";
// The reader starts here to find the main part. Targets are relative to the package root and must
// match the names write() gives to the archive.
const char PackageRels[] =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="word/document.xml"/>)"
    R"(<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties" Target="docProps/core.xml"/>)"
    R"(</Relationships>)";
const char Styles[] =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<w:styles xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">)"
    R"(<w:docDefaults><w:rPrDefault><w:rPr><w:rFonts w:ascii="Arial" w:hAnsi="Arial" w:cs="Arial"/>)"
    R"(<w:sz w:val="20"/><w:lang w:val="ru-RU"/></w:rPr></w:rPrDefault>)"
    R"(<w:pPrDefault><w:pPr><w:spacing w:before="0" w:after="0" w:line="240" w:lineRule="auto"/></w:pPr></w:pPrDefault>)"
    R"(</w:docDefaults>)"
    R"(<w:style w:type="paragraph" w:default="1" w:styleId="Normal"><w:name w:val="Normal"/></w:style>)"
    R"(</w:styles>)";

// Stream printing leaves out indentation and line breaks, so no stray blanks come between the
// elements.
QByteArray printed(const TiXmlDocument &document)
{
    TiXmlPrinter printer;
    printer.SetStreamPrinting();
    document.Accept(&printer);
    return QByteArray(printer.CStr(), static_cast<qsizetype>(printer.Size()));
}

// LinkEndChild takes ownership of the node it is given, so what is created with a bare new here
// and below is freed together with its document.
TiXmlDocument newDocument()
{
    TiXmlDocument document;
    document.LinkEndChild(new TiXmlDeclaration("1.0", "UTF-8", "yes"));
    return document;
}

// LinkEndChild hands back the very node that was linked, which is why the cast to an element
// holds. The pointer is good for as long as the document lives.
TiXmlElement *add(TiXmlNode *parent, const char *name)
{
    return static_cast<TiXmlElement *>(parent->LinkEndChild(new TiXmlElement(name)));
}

// The value goes in as raw UTF-8, since TinyXML escapes the special characters itself when
// printing.
TiXmlElement *add(TiXmlNode *parent, const char *name, const char *attribute, const QByteArray &value)
{
    TiXmlElement *e = add(parent, name);
    e->SetAttribute(attribute, value.constData());
    return e;
}

// Twips, half-points and EMU are all written as whole numbers: a width of 210 mm is 11905.5 twips
// and becomes 11906.
QByteArray number(double value) { return QByteArray::number(qRound64(value)); }

// Keeps references to the report and the options, so both must outlive it. One object serves one
// write(), because the picture list is filled on the way and not emptied afterwards.
class DocxWriter {
public:
    DocxWriter(const TPreparedReport &report, const TWordExportOptions &options) : m_report(report), m_options(options)
    {}

    QByteArray write()
    {
        vh::zip::Archive archive(vh::zip::NameCodePage::Utf8);
        // The package format fixes this name. A part added below needs either a Default for its
        // extension or an Override for its path in ContentTypes.
        archive.add(QStringLiteral("[Content_Types].xml"), ContentTypes);
        archive.add(QStringLiteral("_rels/.rels"), PackageRels);
        archive.add(QStringLiteral("word/styles.xml"), Styles);
        // Called here for its side effect too: were relationships() to run first, it would find no
        // pictures, and the r:embed ids in the document would lead nowhere.
        archive.add(QStringLiteral("word/document.xml"), document());
        archive.add(QStringLiteral("word/_rels/document.xml.rels"), relationships());
        // PNG data is already compressed, so it is stored as it is. Entry 0 becomes image1.png,
        // the same name relationships() gives as the target.
        for (size_t i = 0; i < m_images.size(); ++i)
            archive.add(QStringLiteral("word/media/image%1.png").arg(i + 1), m_images[i], vh::zip::Stored);
        archive.add(QStringLiteral("docProps/core.xml"), core());
        return archive.bytes();
    }

private:
    // A list given in the options is returned untouched, in its own order and with its duplicates.
    // Its numbers are checked in document(), not here.
    std::vector<int> pages() const
    {
        if (!m_options.Pages.empty())
            return m_options.Pages;
        std::vector<int> all;
        for (int p = 1; p <= m_report.PageCount(); ++p)
            all.push_back(p);
        return all;
    }

    QByteArray document()
    {
        TiXmlDocument doc = newDocument();
        TiXmlElement *root = add(&doc, "w:document");
        root->SetAttribute("xmlns:w", WordNs);
        root->SetAttribute("xmlns:r", RelNs);
        root->SetAttribute("xmlns:wp", DrawingNs);
        root->SetAttribute("xmlns:a", MainNs);
        root->SetAttribute("xmlns:pic", PictureNs);
        TiXmlElement *body = add(root, "w:body");
        bool first = true;
        // Keeps its default size when not one of the chosen pages exists; the document then has an
        // empty body but still a section.
        TPreparedPage paper;
        for (int p : pages()) {
            // Numbers outside the report are passed over without leaving a page break. For a
            // report of 3 pages, the list 0, 2, 9 gives page 2 alone.
            if (p < 1 || p > m_report.PageCount())
                continue;
            const TPreparedPage &page = m_report.Pages[p - 1];
            // There is one section for the whole document, so the first page written sets the
            // paper size for the rest. A break goes before the later pages only, hence none at the
            // very start.
            if (first)
                paper = page;
            else if (m_options.PageBreaks)
                add(add(add(body, "w:p"), "w:r"), "w:br", "w:type", "page");
            first = false;
            for (const TFlowBlock &block : PageFlow(page)) {
                if (block.Image) {
                    // With pictures switched off nothing reaches m_images, so the package gets
                    // neither media files nor relationships for them.
                    if (m_options.Pictures)
                        picture(body, *block.Image);
                } else {
                    row(body, block);
                }
            }
        }
        // The section properties must be the last child of the body, so they are added after all
        // the paragraphs.
        TiXmlElement *section = add(body, "w:sectPr");
        // A4 comes out as 11906 by 16838 twips.
        TiXmlElement *size = add(section, "w:pgSz", "w:w", number(paper.Width * TwipsPerMm));
        size->SetAttribute("w:h", number(paper.Height * TwipsPerMm).constData());
        // Width and height already have the shape of the page; the attribute only names the
        // orientation, and the two should agree.
        if (paper.Width > paper.Height)
            size->SetAttribute("w:orient", "landscape");
        TiXmlElement *margins = add(section, "w:pgMar");
        // The same margin that indentOf() takes off: a text 25 mm from the paper's edge gets 10 mm
        // of margin and 15 mm of indent, and so stays where it was.
        for (const char *side : {"w:top", "w:right", "w:bottom", "w:left"})
            margins->SetAttribute(side, number(DocumentMargin * TwipsPerMm).constData());
        // The format requires these three attributes, even when they are zero.
        for (const char *side : {"w:header", "w:footer", "w:gutter"})
            margins->SetAttribute(side, "0");
        return printed(doc);
    }

    // Word measures indents and tab stops from the margin, not from the paper's edge. An item at
    // 25 mm gives 15, and one inside the margin, say at 4 mm, gives 0 instead of a negative
    // indent.
    static double indentOf(const TPreparedItem &item) { return std::max(item.Rect.left() - DocumentMargin, 0.0); }

    // Writes one row as one paragraph, with a tab character before each text but the first. The
    // block must hold at least one text, which PageFlow() ensures for blocks without an image.
    void row(TiXmlElement *body, const TFlowBlock &block)
    {
        TiXmlElement *paragraph = add(body, "w:p");
        TiXmlElement *properties = add(paragraph, "w:pPr");
        if (block.Texts.size() > 1) {
            TiXmlElement *tabs = add(properties, "w:tabs");
            // The first text is placed by the indent, so the stops begin with the second. Texts at
            // 10, 60 and 110 mm give an indent of 0 and stops at 50 and 100 mm, which are 2835 and
            // 5669 twips. The order from left to right comes from PageFlow(), so the n-th tab
            // meets the n-th stop as long as the texts before it fit.
            for (size_t i = 1; i < block.Texts.size(); ++i) {
                TiXmlElement *tab = add(tabs, "w:tab", "w:val", "left");
                tab->SetAttribute("w:pos", number(indentOf(*block.Texts[i]) * TwipsPerMm).constData());
            }
        }
        add(properties, "w:ind", "w:left", number(indentOf(*block.Texts.front()) * TwipsPerMm));
        for (size_t i = 0; i < block.Texts.size(); ++i) {
            const TPreparedItem &item = *block.Texts[i];
            // The tab stands in a run of its own without formatting, so an underlined text does
            // not draw its line across the gap.
            if (i > 0)
                add(add(paragraph, "w:r"), "w:tab");
            TiXmlElement *run = add(paragraph, "w:r");
            TiXmlElement *format = add(run, "w:rPr");
            // Word picks the font by kind of character: Cyrillic letters take w:hAnsi and not
            // w:ascii. Left out, they would fall back to the Arial of the defaults.
            const QByteArray family = item.Font.Family.toUtf8();
            TiXmlElement *fonts = add(format, "w:rFonts", "w:ascii", family);
            fonts->SetAttribute("w:hAnsi", family.constData());
            fonts->SetAttribute("w:cs", family.constData());
            if (item.Font.Bold)
                add(format, "w:b");
            if (item.Font.Italic)
                add(format, "w:i");
            if (item.Font.Underline)
                add(format, "w:u", "w:val", "single");
            // QColor gives "#ff0000" while Word wants "ff0000", so the leading sign is cut off.
            add(format, "w:color", "w:val", item.Font.Color.name().mid(1).toUtf8());
            // In half-points, so 8.5 pt is written as 17. Finer sizes are rounded to the nearest
            // half.
            add(format, "w:sz", "w:val", number(item.Font.Size * 2));
            TiXmlElement *text = add(run, "w:t");
            text->SetAttribute("xml:space", "preserve");
            text->LinkEndChild(new TiXmlText(OneLineText(item).toUtf8().constData()));
        }
    }

    // Encodes the image as PNG, keeps the bytes for write(), and adds a paragraph that refers to
    // them by number. A page listed twice in the options stores its pictures twice, under
    // different numbers.
    void picture(TiXmlElement *body, const TPreparedItem &item)
    {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        item.Image.save(&buffer, "PNG");
        // The list must grow before the number is taken: with the first picture the size becomes
        // 1, giving rIdImage1 and image1.png.
        m_images.push_back(png);
        const QByteArray index = QByteArray::number(static_cast<qsizetype>(m_images.size()));
        // The size comes from the item's rectangle on the page and not from the pixels, so a 40 mm
        // wide item gets 1440000 whatever its resolution. The same pair serves as the room in the
        // text line and as the size of the shape, which should not differ.
        const QByteArray cx = number(item.Rect.width() * EmuPerMm);
        const QByteArray cy = number(item.Rect.height() * EmuPerMm);

        TiXmlElement *paragraph = add(body, "w:p");
        add(add(paragraph, "w:pPr"), "w:ind", "w:left", number(indentOf(item) * TwipsPerMm));
        TiXmlElement *inline_ = add(add(add(paragraph, "w:r"), "w:drawing"), "wp:inline");
        for (const char *distance : {"distT", "distB", "distL", "distR"})
            inline_->SetAttribute(distance, "0");
        add(inline_, "wp:extent", "cx", cx)->SetAttribute("cy", cy.constData());
        TiXmlElement *docPr = add(inline_, "wp:docPr", "id", index);
        docPr->SetAttribute("name", ("Picture " + index).constData());
        TiXmlElement *data = add(add(inline_, "a:graphic"), "a:graphicData", "uri", PictureNs);
        TiXmlElement *pic = add(data, "pic:pic");
        TiXmlElement *names = add(pic, "pic:nvPicPr");
        add(names, "pic:cNvPr", "id", index)->SetAttribute("name", ("image" + index + ".png").constData());
        add(names, "pic:cNvPicPr");
        TiXmlElement *fill = add(pic, "pic:blipFill");
        add(fill, "a:blip", "r:embed", "rIdImage" + index);
        // Stretches the picture over the whole shape, so its proportions follow the rectangle.
        add(add(fill, "a:stretch"), "a:fillRect");
        TiXmlElement *shape = add(pic, "pic:spPr");
        TiXmlElement *transform = add(shape, "a:xfrm");
        add(transform, "a:off", "x", "0")->SetAttribute("y", "0");
        add(transform, "a:ext", "cx", cx)->SetAttribute("cy", cy.constData());
        add(add(shape, "a:prstGeom", "prst", "rect"), "a:avLst");
    }

    // Targets are relative to the word folder, where the main part lies. The document does not
    // mention rIdStyles, because Word finds the styles by the type of the relationship.
    QByteArray relationships() const
    {
        TiXmlDocument doc = newDocument();
        TiXmlElement *root =
            add(&doc, "Relationships", "xmlns", "http://schemas.openxmlformats.org/package/2006/relationships");
        TiXmlElement *styles = add(root, "Relationship", "Id", "rIdStyles");
        styles->SetAttribute("Type", "http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles");
        styles->SetAttribute("Target", "styles.xml");
        for (size_t i = 1; i <= m_images.size(); ++i) {
            const QByteArray index = QByteArray::number(static_cast<qsizetype>(i));
            TiXmlElement *image = add(root, "Relationship", "Id", "rIdImage" + index);
            image->SetAttribute("Type", "http://schemas.openxmlformats.org/officeDocument/2006/relationships/image");
            image->SetAttribute("Target", ("media/image" + index + ".png").constData());
        }
        return printed(doc);
    }

    QByteArray core() const
    {
        TiXmlDocument doc = newDocument();
        TiXmlElement *root = add(&doc, "cp:coreProperties", "xmlns:cp",
                                 "http://schemas.openxmlformats.org/package/2006/metadata/core-properties");
        root->SetAttribute("xmlns:dc", "http://purl.org/dc/elements/1.1/");
        add(root, "dc:title")->LinkEndChild(new TiXmlText(m_report.Name.toUtf8().constData()));
        add(root, "dc:creator")->LinkEndChild(new TiXmlText(ReportProducer));
        return printed(doc);
    }

    const TPreparedReport &m_report;
    const TWordExportOptions &m_options;
    // PNG bytes in order of appearance, where entry i is picture i + 1. Removing or reordering
    // entries would detach the numbers already written into the document.
    std::vector<QByteArray> m_images;
};

} // namespace

// Answers false for a zip error or a file that cannot be written; other exceptions go on to the
// caller. The package is finished before the file is opened, so a failed build does not touch the
// disk.
bool ExportDocx(const TPreparedReport &report, const QString &path, const TWordExportOptions &options)
{
    QByteArray bytes;
    try {
        bytes = DocxWriter(report, options).write();
    } catch (const vh::zip::Error &) {
        return false;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(bytes);
    // QSaveFile writes to a temporary file and remembers a failed write. commit() then answers
    // false and leaves a file already at the path as it was.
    return file.commit();
}
