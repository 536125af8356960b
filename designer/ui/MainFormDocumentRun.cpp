// The documents of the main window: a report template filled with the open order or offer, and
// the composition report.
#include "designer/reports/documents/DocumentRun.h"
#include "designer/reports/fixed/KomercReport.h"
#include "designer/reports/forms/FrPrevFrm.h"
#include "designer/reports/forms/PreviewOutput.h"
#include "designer/ui/MainDocumentSource.h"
#include "designer/ui/MainForm.h"
#include "designer/ui/ReportTemplates.h"

#include <memory>

namespace {

// The loader's preview window; a window of the caller's own where there is none.
TfrPrevFrm &PreviewWindow(QWidget *owner, std::unique_ptr<TfrPrevFrm> &own)
{
    if (frPrevFrm)
        return *frPrevFrm;
    own = std::make_unique<TfrPrevFrm>(owner);
    return *own;
}

} // namespace

void TForm1::FillDocumentData(const QString &reportName, const QString &templatePath)
{
    std::unique_ptr<TfrPrevFrm> ownPreview;
    TMainDocumentSource source(*this);
    TPreviewOutput output(PreviewWindow(this, ownPreview));
    TDocumentRun(source, output).Run(reportName, templatePath, State.OutputPreview);
}

void TForm1::N80Click()
{
    const QString name = QStringLiteral("Новый отчет");
    FillDocumentData(name, State.ReportsFolder + name + ReportTemplateSuffix);
}

void TForm1::miCommPropPrintClick()
{
    std::unique_ptr<TfrPrevFrm> ownPreview;
    TMainDocumentSource source(*this);
    TPreviewOutput output(PreviewWindow(this, ownPreview));
    TKomercReport report;
    report.Run(source, output, State.ReportsFolder + KomercTemplateName + ReportTemplateSuffix);
}

void TForm1::ToolButton20Click() { miCommPropPrintClick(); }

void TForm1::N86Click() { miCommPropPrintClick(); }
