/*
 * Shows one page of a prepared report in a scroll area. A change of page, zoom or window size
 * leads to Relayout, which works out FZoom in the fit modes, sizes the inner widget to the page
 * plus its margins and asks for a repaint. The inner widget then paints the current page at the
 * same pixels per millimetre. The report is only pointed to, so it must stay in place while it is
 * set.
 */
#include "designer/reports/forms/ReportPageView.h"

#include "designer/reports/engine/ReportPainter.h"

#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>

namespace {

constexpr double MmPerInch = 25.4;
constexpr int PageMargin = 10; // pixels of grey round the page

} // namespace

class TReportPageView::PageWidget : public QWidget {
public:
    explicit PageWidget(TReportPageView &view) : QWidget(&view), FView(view) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), palette().dark());
        const TPreparedPage *page = FView.CurrentPage();
        if (!page)
            return;
        const double k = FView.PixelsPerMm();
        const QRectF paper(PageMargin, PageMargin, page->Width * k, page->Height * k);
        painter.fillRect(paper, Qt::white);
        painter.translate(paper.topLeft());
        PaintPreparedPage(painter, *page, k);
    }

private:
    TReportPageView &FView;
};

TReportPageView::TReportPageView(QWidget *parent) : QScrollArea(parent), FPageWidget(new PageWidget(*this))
{
    setObjectName(QStringLiteral("frxPreview1"));
    setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    setWidget(FPageWidget);
    setFocusPolicy(Qt::StrongFocus);
}

void TReportPageView::SetReport(const TPreparedReport *report)
{
    FReport = report;
    // Zero makes SetPage(1) run in full; if page 1 was on show it would otherwise return early,
    // without scrolling up or telling the listeners.
    FPage = 0;
    SetPage(1);
    Relayout();
}

int TReportPageView::PageCount() const { return FReport ? FReport->PageCount() : 0; }

void TReportPageView::SetPage(int page)
{
    const int count = PageCount();
    // Of 5 pages, 9 becomes 5 and 0 becomes 1. Without pages the clamp is avoided, since its upper
    // bound would lie below its lower one.
    const int wanted = count == 0 ? 0 : std::clamp(page, 1, count);
    // An empty report goes on past this test, so listeners still get PageChanged with 0 and 0.
    if (wanted == FPage && count != 0)
        return;
    FPage = wanted;
    Relayout();
    verticalScrollBar()->setValue(0);
    emit PageChanged(FPage, count);
}

const TPreparedPage *TReportPageView::CurrentPage() const
{
    // The range test also covers a missing report, whose PageCount is 0.
    return FPage >= 1 && FPage <= PageCount() ? &FReport->Pages[FPage - 1] : nullptr;
}

void TReportPageView::SetZoomMode(ZoomMode mode)
{
    FMode = mode;
    Relayout();
}

void TReportPageView::SetZoom(double zoom)
{
    FMode = ZoomMode::Factor;
    FZoom = std::clamp(zoom, 0.05, 10.0);
    Relayout();
}

// At 96 dpi and zoom 1 this is 96 / 25.4, about 3.78 pixels.
double TReportPageView::PixelsPerMm() const { return FZoom * logicalDpiX() / MmPerInch; }

void TReportPageView::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    Relayout();
}

void TReportPageView::Relayout()
{
    const TPreparedPage *page = CurrentPage();
    const double screen = logicalDpiX() / MmPerInch;
    if (page && FMode != ZoomMode::Factor) {
        // A viewport 814 pixels wide leaves 794, which for a page 210 mm wide at 96 dpi gives a
        // zoom of about 1.
        const QSize room = viewport()->size() - QSize(2 * PageMargin, 2 * PageMargin);
        const double byWidth = room.width() / (page->Width * screen);
        const double byHeight = room.height() / (page->Height * screen);
        // The whole page needs the smaller of the two factors; the lower limit keeps the zoom
        // positive when the viewport is smaller than the margins.
        FZoom = std::max(FMode == ZoomMode::PageWidth ? byWidth : std::min(byWidth, byHeight), 0.05);
    }
    const double k = PixelsPerMm();
    const QSize size = page ? QSize(qCeil(page->Width * k), qCeil(page->Height * k)) : QSize();
    FPageWidget->resize(size + QSize(2 * PageMargin, 2 * PageMargin));
    FPageWidget->update();
}
