#pragma once
#include "designer/reports/engine/PreparedReport.h"

#include <QWidget>
#include <array>
#include <memory>

class QAction;
class QComboBox;
class QLabel;
class QPrinter;
class QStatusBar;
class QToolBar;
class TOrderRep;
class TReportPageView;

// "Состав заказа": the preview window of the order composition report, with page and zoom
// buttons, the zoom box and the status "Стр. N из M" and the zoom.
class TPreviewFrm : public QWidget {
    Q_OBJECT
public:
    explicit TPreviewFrm(QWidget *parent = nullptr);
    ~TPreviewFrm() override;

    // Prepares the report with pictures for the screen and shows it from its first page.
    void QuickRepPreview(TOrderRep &report);
    // The report's pages prepared: the last page kept, page 1 shown.
    void QuickRepEndPage();

    QToolBar *ToolBar1;
    QAction *tbFirst, *tbPrior, *tbNext, *tbLast;
    QAction *tbPageWidth, *tbWholePage, *tb100;
    QAction *tbSetup, *tbPrint, *tbExit;
    QComboBox *ZoomBox;
    TReportPageView *QRPreview1;
    QStatusBar *StatusBar1;
    std::array<QLabel *, 2> Panels;
    int LastPage = 0;

    QPrinter &Printer() { return *FPrinter; }
    const TPreparedReport &Prepared() const { return FPrepared; }

    void tbNextClick();
    void tbPriorClick();
    void tbPrintClick();
    void ZoomBoxChange();
    // Page, page count and zoom; nothing while the window is hidden.
    void UpdateStatus();

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QAction *AddButton(const QString &hint, void (TPreviewFrm::*slot)());
    TOrderRep *FReport = nullptr;
    TPreparedReport FPrepared;
    std::unique_ptr<QPrinter> FPrinter;
};

// The designer's one preview window of the order composition report, made by the loader.
extern TPreviewFrm *PreviewFrm;
