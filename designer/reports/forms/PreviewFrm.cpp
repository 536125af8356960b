/*
 * Shows a prepared order report page by page and prints it. A preview prepares the report into
 * FPrepared, gives the page view a pointer to it and opens on page 1. From then on the toolbar
 * drives the page view, whose PageChanged signal refreshes the status labels. Printing does not
 * use the pages on show but prepares the same report again with a larger PictureSize, so
 * QuickRepPreview has to come first to set the report.
 */
#include "designer/reports/forms/PreviewFrm.h"

#include "designer/reports/engine/ReportPainter.h"
#include "designer/reports/fixed/OrderRep.h"
#include "designer/reports/forms/ReportPageView.h"
#include "platform/ui/UiHandler.h"

#include <QComboBox>
#include <QLabel>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>
#include <cmath>

TPreviewFrm *PreviewFrm = nullptr;

namespace {

// The page view's factor of a zoom in per cent: 1.0 shows the paper at its own size.
constexpr double ZoomToFactor = 0.01;

} // namespace

TPreviewFrm::TPreviewFrm(QWidget *parent) : QWidget(parent, Qt::Window), FPrinter(std::make_unique<QPrinter>())
{
    setObjectName(QStringLiteral("PreviewFrm"));
    setWindowTitle(QStringLiteral("Состав заказа"));
    ToolBar1 = new QToolBar(this);
    tbFirst = AddButton(QStringLiteral("Первая страница"), nullptr);
    // The lambda reads QRPreview1 only at the click, so it can be connected before the page view
    // is made further down.
    connect(tbFirst, &QAction::triggered, this, [this] { QRPreview1->First(); });
    tbPrior = AddButton(QStringLiteral("Предыдущая страница"), &TPreviewFrm::tbPriorClick);
    tbNext = AddButton(QStringLiteral("Следующая страница"), &TPreviewFrm::tbNextClick);
    tbLast = AddButton(QStringLiteral("Последняя страница"), nullptr);
    connect(tbLast, &QAction::triggered, this, [this] { QRPreview1->SetPage(LastPage); });
    ToolBar1->addSeparator();
    tbPageWidth = AddButton(QStringLiteral("По ширине"), nullptr);
    connect(tbPageWidth, &QAction::triggered, this, [this] {
        QRPreview1->SetZoomMode(TReportPageView::ZoomMode::PageWidth);
        UpdateStatus();
    });
    tbWholePage = AddButton(QStringLiteral("Страница целиком"), nullptr);
    connect(tbWholePage, &QAction::triggered, this, [this] {
        QRPreview1->SetZoomMode(TReportPageView::ZoomMode::WholePage);
        UpdateStatus();
    });
    tb100 = AddButton(QStringLiteral("100%"), nullptr);
    connect(tb100, &QAction::triggered, this, [this] {
        QRPreview1->SetZoom(100 * ZoomToFactor);
        UpdateStatus();
    });
    ToolBar1->addSeparator();
    tbSetup = AddButton(QStringLiteral("Настройка печати"), nullptr);
    connect(tbSetup, &QAction::triggered, this, [this] {
        QPageSetupDialog setup(FPrinter.get(), this);
        vh::ui::showModal(&setup);
    });
    tbPrint = AddButton(QStringLiteral("Печать"), &TPreviewFrm::tbPrintClick);
    tbExit = AddButton(QStringLiteral("Выход"), nullptr);
    connect(tbExit, &QAction::triggered, this, &QWidget::close);
    ZoomBox = new QComboBox(this);
    for (const char *zoom :
         {"10", "20", "30", "40", "50", "60", "70", "80", "90", "100", "130", "150", "200", "250", "300"})
        ZoomBox->addItem(QString::fromLatin1(zoom));
    ZoomBox->setCurrentIndex(-1);
    ToolBar1->addWidget(ZoomBox);
    // activated comes only from a choice by the user, so the setCurrentText in UpdateStatus does
    // not lead back into ZoomBoxChange.
    connect(ZoomBox, &QComboBox::activated, this, [this] { ZoomBoxChange(); });

    QRPreview1 = new TReportPageView(this);
    StatusBar1 = new QStatusBar(this);
    for (QLabel *&panel : Panels) {
        panel = new QLabel(this);
        StatusBar1->addWidget(panel);
    }
    connect(QRPreview1, &TReportPageView::PageChanged, this, [this] { UpdateStatus(); });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ToolBar1);
    layout->addWidget(QRPreview1, 1);
    layout->addWidget(StatusBar1);
    resize(800, 900);
}

// Defined here because the header only declares QPrinter, and unique_ptr needs the complete type
// to delete it.
TPreviewFrm::~TPreviewFrm() = default;

// With a null slot the action is left unconnected, and the caller connects its own lambda to it.
QAction *TPreviewFrm::AddButton(const QString &hint, void (TPreviewFrm::*slot)())
{
    QAction *action = ToolBar1->addAction(hint);
    action->setToolTip(hint);
    if (slot)
        connect(action, &QAction::triggered, this, slot);
    return action;
}

void TPreviewFrm::QuickRepPreview(TOrderRep &report)
{
    // Only the address is kept, and tbPrintClick uses it later, so the report must live as long as
    // printing is possible.
    FReport = &report;
    // Set before Prepare on every preview, because printing leaves 600 behind in the same report.
    report.PictureSize = 200;
    FPrepared = report.QuickRep.Prepare();
    // Shown before the page is set, since UpdateStatus does nothing while the window is hidden.
    show();
    QuickRepEndPage();
}

void TPreviewFrm::QuickRepEndPage()
{
    // The view holds a pointer to FPrepared, whose content has just been replaced; setting it
    // again drops the old page number and lays the page out anew.
    QRPreview1->SetReport(&FPrepared);
    LastPage = FPrepared.PageCount();
    QRPreview1->SetPage(1);
    UpdateStatus();
}

void TPreviewFrm::tbPriorClick()
{
    if (QRPreview1->PageNo() > 1)
        QRPreview1->Prior();
    UpdateStatus();
}

void TPreviewFrm::tbNextClick()
{
    if (QRPreview1->PageNo() < QRPreview1->PageCount())
        QRPreview1->Next();
    UpdateStatus();
}

void TPreviewFrm::tbPrintClick()
{
    if (!FReport)
        return;
    FReport->PictureSize = 600;
    // Prepared into a local report, so FPrepared and the page on show stay as they are.
    const TPreparedReport printed = FReport->QuickRep.Prepare();
    if (printed.PageCount() > 0)
        PaintPreparedReport(*FPrinter, printed, 1, printed.PageCount());
}

void TPreviewFrm::ZoomBoxChange()
{
    bool number = false;
    // Text that is no number, or one that truncates to 0, leaves the zoom alone; "130" becomes the
    // factor 1.3.
    const double zoom = std::trunc(ZoomBox->currentText().toDouble(&number));
    if (number && zoom > 0)
        QRPreview1->SetZoom(zoom * ZoomToFactor);
    UpdateStatus();
}

void TPreviewFrm::UpdateStatus()
{
    if (!isVisible())
        return;
    // Rounded because the fit modes give uneven factors: 0.874 is shown as 87.
    const int zoom = int(std::lround(QRPreview1->Zoom() / ZoomToFactor));
    Panels[0]->setText(QStringLiteral("Стр. %1 из %2").arg(QRPreview1->PageNo()).arg(QRPreview1->PageCount()));
    Panels[1]->setText(QStringLiteral("%1%").arg(zoom));
    ZoomBox->setCurrentText(QString::number(zoom));
}

void TPreviewFrm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The window counts as visible by now, so the texts passed over while it was hidden are filled
    // in.
    UpdateStatus();
}

void TPreviewFrm::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // In the fit modes a new window size changes the zoom, for which the page view emits no
    // PageChanged.
    UpdateStatus();
}
