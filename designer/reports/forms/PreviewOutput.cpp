/*
 * Passes the documents' output calls on to one preview window, turning the report reference into
 * the pointer the window takes and handing its results straight back. The window is held by
 * reference and not owned; it must outlive this object, because the destructor still calls it to
 * release the report.
 */
#include "designer/reports/forms/PreviewOutput.h"

#include "designer/reports/forms/FrPrevFrm.h"

TPreviewOutput::TPreviewOutput(TfrPrevFrm &preview) : FPreview(preview) {}

TPreviewOutput::~TPreviewOutput() { FPreview.ReleaseReport(); }

void TPreviewOutput::LoadTemplate(TReport &report, const QString &caption, const QString &templateFile)
{
    FPreview.LoadTemplate(&report, caption, templateFile);
}

bool TPreviewOutput::PictureSize(TReport &report, const QString &templateFile, int &height, int &width)
{
    return FPreview.GetPictureSize(&report, templateFile, height, width);
}

bool TPreviewOutput::BlockPictureSize(TReport &report, const QString &templateFile, int &height, int &width)
{
    return FPreview.GetBlockPictureSize(&report, templateFile, height, width);
}

void TPreviewOutput::ShowPreview(TReport &report, const QString &caption, const QString &templateFile)
{
    FPreview.ShowPreview(&report, caption, templateFile);
}

void TPreviewOutput::PrintDirect(TReport &report, const QString &caption, const QString &templateFile)
{
    FPreview.PrintDirect(&report, caption, templateFile);
}
