#pragma once
#include "designer/reports/documents/DocumentSource.h"

class TfrPrevFrm;

// The documents' output through the preview window: it loads the template, measures its picture
// objects, previews or prints; once the output is gone the window holds no report.
class TPreviewOutput final : public TDocumentOutput {
public:
    explicit TPreviewOutput(TfrPrevFrm &preview);
    ~TPreviewOutput() override;
    TPreviewOutput(const TPreviewOutput &) = delete;
    TPreviewOutput &operator=(const TPreviewOutput &) = delete;

    void LoadTemplate(TReport &report, const QString &caption, const QString &templateFile) override;
    bool PictureSize(TReport &report, const QString &templateFile, int &height, int &width) override;
    bool BlockPictureSize(TReport &report, const QString &templateFile, int &height, int &width) override;
    void ShowPreview(TReport &report, const QString &caption, const QString &templateFile) override;
    void PrintDirect(TReport &report, const QString &caption, const QString &templateFile) override;

private:
    TfrPrevFrm &FPreview;
};
