#pragma once
#include "designer/reports/engine/PreparedReport.h"

#include <QScrollArea>

// The page view of a preview window: one page of a prepared report at a time, zoomed to the
// page width, to the whole page or by a factor; the mouse wheel scrolls it.
class TReportPageView : public QScrollArea {
    Q_OBJECT
public:
    enum class ZoomMode { Factor, PageWidth, WholePage };

    explicit TReportPageView(QWidget *parent = nullptr);

    // The report shown (not owned); back to its first page.
    void SetReport(const TPreparedReport *report);
    int PageNo() const { return FPage; } // 1-based; 0 without pages
    int PageCount() const;
    void SetPage(int page);
    void First() { SetPage(1); }
    void Prior() { SetPage(FPage - 1); }
    void Next() { SetPage(FPage + 1); }
    void Last() { SetPage(PageCount()); }

    void SetZoomMode(ZoomMode mode);
    void SetZoom(double zoom); // 1.0: a millimetre of the page is one on the screen
    ZoomMode Mode() const { return FMode; }
    double Zoom() const { return FZoom; }

signals:
    void PageChanged(int page, int count);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    class PageWidget;
    const TPreparedPage *CurrentPage() const;
    double PixelsPerMm() const;
    void Relayout();

    PageWidget *FPageWidget;
    const TPreparedReport *FReport = nullptr;
    int FPage = 0;
    ZoomMode FMode = ZoomMode::WholePage;
    double FZoom = 1.0;
};
