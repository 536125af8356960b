// The documents of the main window: a report template filled with the open order or offer.
#include "designer/reports/documents/DocumentRun.h"
#include "designer/reports/forms/FrPrevFrm.h"
#include "designer/reports/forms/PreviewOutput.h"
#include "designer/ui/MainDocumentSource.h"
#include "designer/ui/MainForm.h"
#include "designer/ui/ReportTemplates.h"

#include <memory>

void TForm1::FillDocumentData(const QString &reportName, const QString &templatePath)
{
    // The loader's preview window; a window of its own where there is none.
    std::unique_ptr<TfrPrevFrm> ownPreview;
    TfrPrevFrm *preview = frPrevFrm;
    if (!preview) {
        ownPreview = std::make_unique<TfrPrevFrm>(this);
        preview = ownPreview.get();
    }
    TMainDocumentSource source(*this);
    TPreviewOutput output(*preview);
    TDocumentRun(source, output).Run(reportName, templatePath, State.OutputPreview);
}

void TForm1::N80Click()
{
    const QString name = QStringLiteral("Новый отчет");
    FillDocumentData(name, State.ReportsFolder + name + ReportTemplateSuffix);
}
