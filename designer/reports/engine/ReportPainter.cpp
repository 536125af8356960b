/*
 * Measures report texts and draws prepared pages, whose millimetres are turned into device pixels
 * by one factor, pixels per millimetre. RenderPreparedPage and PaintPreparedReport each set up a
 * device and its factor, then hand every page to PaintPreparedPage; WritePreparedPdf goes through
 * PaintPreparedReport. Text height is measured on a separate tiny image, so it does not depend on
 * the device painted on later. Measuring and painting share the font builder, the text flags and
 * TextPadding, and must go on sharing them if a box is to fit its text.
 */
#include "designer/reports/engine/ReportPainter.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

namespace {

constexpr double MmPerInch = 25.4;
// Texts are measured at this resolution, fine enough that any device wraps them alike.
constexpr double MeasureDpi = 720;

const QImage &measureDevice()
{
    // Built once at the first call and kept, since the font metrics need only its resolution, not
    // its pixels.
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32);
        image.setDotsPerMeterX(qRound(MeasureDpi / MmPerInch * 1000));
        image.setDotsPerMeterY(qRound(MeasureDpi / MmPerInch * 1000));
        return image;
    }();
    return device;
}

int textFlags(int align, bool wordWrap) { return align | (wordWrap ? Qt::TextWordWrap : 0); }

QPen penOf(const QColor &color, double widthMm, double pixelsPerMm)
{
    QPen pen(color);
    // The floor of one pixel keeps thin lines visible: 0.2 mm at 96 dpi would be about 0.76 pixels
    // and becomes 1, while at 300 dpi it is about 2.4 and stays.
    pen.setWidthF(std::max(widthMm * pixelsPerMm, 1.0));
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

QRectF scaled(const QRectF &rect, double k)
{
    return QRectF(rect.x() * k, rect.y() * k, rect.width() * k, rect.height() * k);
}

void paintBorder(QPainter &painter, const TPreparedItem &item, const QRectF &box, double k)
{
    if (!item.Border)
        return;
    painter.setPen(penOf(item.BorderColor, item.BorderWidth, k));
    painter.setBrush(Qt::NoBrush);
    // A full border goes out as one rectangle, so its corners are joined; single sides are
    // separate lines with flat caps that end exactly at the corners.
    if (item.Border == BorderSide::All) {
        painter.drawRect(box);
        return;
    }
    if (item.Border & BorderSide::Left)
        painter.drawLine(box.topLeft(), box.bottomLeft());
    if (item.Border & BorderSide::Top)
        painter.drawLine(box.topLeft(), box.topRight());
    if (item.Border & BorderSide::Right)
        painter.drawLine(box.topRight(), box.bottomRight());
    if (item.Border & BorderSide::Bottom)
        painter.drawLine(box.bottomLeft(), box.bottomRight());
}

} // namespace

QFont ReportQFont(const TReportFont &font, double zoom)
{
    QFont qfont(font.Family);
    qfont.setPointSizeF(font.Size * zoom);
    qfont.setBold(font.Bold);
    qfont.setItalic(font.Italic);
    qfont.setUnderline(font.Underline);
    return qfont;
}

double ReportTextHeight(const TReportFont &font, double width, const QString &text, bool wordWrap)
{
    const double k = MeasureDpi / MmPerInch;
    const QFontMetricsF metrics(ReportQFont(font), &measureDevice());
    // A box narrower than its two paddings is measured with width 0 rather than a negative one.
    const double inner = std::max(width - 2 * TextPadding, 0.0) * k;
    // The huge height leaves the text unbounded downwards. An empty text is measured as a space,
    // so it still takes the height of one line.
    const QRectF bounds =
        metrics.boundingRect(QRectF(0, 0, inner, 1e7), textFlags(Qt::AlignLeft | Qt::AlignTop, wordWrap),
                             text.isEmpty() ? QStringLiteral(" ") : text);
    return bounds.height() / k + 2 * TextPadding;
}

void PaintPreparedPage(QPainter &painter, const TPreparedPage &page, double pixelsPerMm)
{
    const double k = pixelsPerMm;
    // A point of the report stays a point on any device: the font is scaled by how far this
    // device's pixels per millimetre differ from its own resolution.
    const double deviceDpi = painter.device() ? painter.device()->logicalDpiY() : 96;
    // At 300 dpi with 300 / 25.4 pixels per millimetre the zoom is 1; a 96 dpi device painted at
    // twice its own scale gets 2, so the letters grow with the boxes.
    const double zoom = k * MmPerInch / deviceDpi;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    // Items are painted in list order, so a later one covers an earlier one where they overlap.
    // Within an item the border comes last and lies over the fill or picture.
    for (const TPreparedItem &item : page.Items) {
        const QRectF box = scaled(item.Rect, k);
        switch (item.ItemKind) {
        case TPreparedItem::Kind::Text: {
            if (item.Fill.isValid())
                painter.fillRect(box, item.Fill);
            painter.setFont(ReportQFont(item.Font, zoom));
            painter.setPen(item.Font.Color);
            const double pad = TextPadding * k;
            painter.drawText(box.adjusted(pad, pad, -pad, -pad), textFlags(item.Align, item.WordWrap), item.Text);
            paintBorder(painter, item, box, k);
            break;
        }
        case TPreparedItem::Kind::Line:
            painter.setPen(penOf(item.BorderColor, item.BorderWidth, k));
            // A line is placed by its own end points, not by the item's Rect.
            painter.drawLine(QLineF(item.Line.p1() * k, item.Line.p2() * k));
            break;
        case TPreparedItem::Kind::Frame:
            if (item.Fill.isValid())
                painter.fillRect(box, item.Fill);
            paintBorder(painter, item, box, k);
            break;
        case TPreparedItem::Kind::Image:
            if (!item.Image.isNull())
                painter.drawImage(box, item.Image);
            paintBorder(painter, item, box, k);
            break;
        }
    }
    painter.restore();
}

QImage RenderPreparedPage(const TPreparedPage &page, double dpi)
{
    const double k = dpi / MmPerInch;
    // A4 at 96 dpi gives 794 by 1123 pixels. The minimum of 1 matters because an image with a zero
    // side is null and cannot be painted on.
    QImage image(qMax(1, qRound(page.Width * k)), qMax(1, qRound(page.Height * k)), QImage::Format_RGB32);
    // The image must carry the requested resolution before painting, as PaintPreparedPage reads it
    // back to scale the fonts.
    image.setDotsPerMeterX(qRound(k * 1000));
    image.setDotsPerMeterY(qRound(k * 1000));
    // A new QImage holds uninitialised pixels, so the white ground has to be filled in first.
    image.fill(Qt::white);
    QPainter painter(&image);
    PaintPreparedPage(painter, page, k);
    return image;
}

bool PaintPreparedReport(QPagedPaintDevice &device, const TPreparedReport &report, int firstPage, int lastPage)
{
    // The range is cut to the pages that exist: 0 to 99 of a three-page report prints 1 to 3. A
    // range left empty counts as success and does not touch the device.
    firstPage = std::max(firstPage, 1);
    lastPage = std::min(lastPage, report.PageCount());
    if (firstPage > lastPage)
        return true;
    auto layoutOf = [](const TPreparedPage &page) {
        const QPageSize size(QSizeF(page.Width, page.Height), QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
        return QPageLayout(size, page.Width > page.Height ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(),
                           QPageLayout::Millimeter);
    };
    // A layout applies from the next page begun, so the first is set before the painter starts and
    // later ones before newPage.
    device.setPageLayout(layoutOf(report.Pages[firstPage - 1]));
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    for (int p = firstPage; p <= lastPage; ++p) {
        const TPreparedPage &page = report.Pages[p - 1];
        if (p > firstPage) {
            device.setPageLayout(layoutOf(page));
            device.newPage();
        }
        // The printable area may start inside the paper; the page is drawn from the paper's corner.
        const QRectF paper = device.pageLayout().fullRectPixels(device.logicalDpiX());
        const QRectF printable = device.pageLayout().paintRectPixels(device.logicalDpiX());
        // Saving and restoring around each page keeps the shifts from adding up.
        painter.save();
        painter.translate(paper.topLeft() - printable.topLeft());
        PaintPreparedPage(painter, page, device.logicalDpiX() / MmPerInch);
        painter.restore();
    }
    return painter.end();
}

bool WritePreparedPdf(const TPreparedReport &report, const QString &path)
{
    QPdfWriter writer(path);
    writer.setResolution(300);
    writer.setTitle(report.Name);
    writer.setCreator(QString::fromLatin1(ReportProducer));
    // PaintPreparedReport would return true here without opening the writer, so a report without
    // pages begins and ends a painter itself to get the file written.
    if (report.Pages.empty()) {
        QPainter painter;
        return painter.begin(&writer) && painter.end();
    }
    return PaintPreparedReport(writer, report, 1, report.PageCount());
}
