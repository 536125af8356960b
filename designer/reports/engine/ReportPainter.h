#pragma once
#include "designer/reports/engine/PreparedReport.h"

#include <QFont>
#include <QImage>
#include <QString>

class QPainter;
class QPagedPaintDevice;

// The one painting routine of prepared pages, for the preview, the printer, PDF and pictures.

// The font of a report font at a zoom of the paint device's own resolution.
QFont ReportQFont(const TReportFont &font, double zoom = 1.0);
// The height in millimetres that a text needs in a box of that width, padding included.
double ReportTextHeight(const TReportFont &font, double width, const QString &text, bool wordWrap);

// Paints a page with its top left corner at the painter's origin; pixelsPerMm of the device.
void PaintPreparedPage(QPainter &painter, const TPreparedPage &page, double pixelsPerMm);
// The page on white at that resolution (dots per inch).
QImage RenderPreparedPage(const TPreparedPage &page, double dpi);
// Pages first to last (1-based, inclusive) onto a printer or PDF writer, each on paper of its size;
// false when the device cannot be painted on.
bool PaintPreparedReport(QPagedPaintDevice &device, const TPreparedReport &report, int firstPage, int lastPage);

// The program that makes the PDF files, as their metadata names it.
inline constexpr char ReportProducer[] = "Varnholt.Vozovadiduv";
// The whole report as a PDF file titled with the report's name; false when it cannot be written.
bool WritePreparedPdf(const TPreparedReport &report, const QString &path);
