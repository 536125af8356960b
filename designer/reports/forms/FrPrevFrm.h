#pragma once
#include "designer/reports/engine/PreparedReport.h"

#include <QDialog>
#include <array>
#include <memory>

class QAction;
class QFileDialog;
class QLabel;
class QMenu;
class QPrinter;
class QStatusBar;
class QToolBar;
class TReport;
class TReportPageView;

// "Документация": the designer's one preview window of reports. It binds a report, loads its
// template, previews it with page navigation and zoom, prints it with or without the print
// dialog, edits the template, saves and opens prepared reports (".rpt") and exports them.
class TfrPrevFrm : public QDialog {
    Q_OBJECT
public:
    explicit TfrPrevFrm(QWidget *parent = nullptr);
    ~TfrPrevFrm() override;

    // Binds the report, registers RubStr on it and loads the template when the file exists;
    // a template that cannot be read throws with its line and reason, the report unchanged.
    void LoadTemplate(TReport *report, const QString &caption, const QString &templateFile);
    // The size, in pixels of 96 per inch, of the template's object "Picture1" (resp.
    // "BlkPicture"); false, the outputs untouched, without the file or the object.
    bool GetPictureSize(TReport *report, const QString &templateFile, int &height, int &width);
    bool GetBlockPictureSize(TReport *report, const QString &templateFile, int &height, int &width);
    // Prepares the report and shows it modally.
    void ShowPreview(TReport *report, const QString &caption, const QString &reportFileName);
    // Prepares the report and prints it without the print dialog and without showing the window.
    void PrintDirect(TReport *report, const QString &caption, const QString &reportFileName);

    // Forgets the report bound last; the prepared pages stay.
    void ReleaseReport() { FReport = nullptr; }

    QPrinter &Printer() { return *FPrinter; }
    const TPreparedReport &Prepared() const { return FPrepared; }
    TReport *Report() const { return FReport; }
    bool PrintDialogOn() const { return FPrintDialog; }

    QToolBar *ToolBar1;
    QAction *tbFirst, *tbPrior, *tbNext, *tbLast;
    QAction *tbPageWidth, *tbWholePage, *tb100;
    QAction *tbOpen, *tbSave, *tbEdit, *tbPrint, *tbPrintDialog, *tbExport, *tbExit;
    QMenu *ExportMenu;
    TReportPageView *frxPreview1;
    QStatusBar *StatusBar1;
    std::array<QLabel *, 2> Panels;
    // The report file dialogs, made on their first use (a file dialog reads its folder when
    // made); each keeps its folder and file from one use to the next.
    QFileDialog *Open1 = nullptr;
    QFileDialog *Save1 = nullptr;

    void tbOpenClick();
    void tbSaveClick();
    void tbEditClick();
    // The template editor on the bound report's template; true when the user saved it.
    bool EditTemplate();
    void tbPrintClick();
    void tbPrintDialogClick();
    void ExportClick(const QString &kind);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void BuildToolBar();
    QFileDialog *OpenDialog();
    QFileDialog *SaveDialog();
    void Bind(TReport *report, const QString &caption, const QString &reportFileName);
    void SetUpPrinting(bool dialogAllowed);
    // Prepares the report afresh and shows its first page.
    void PrepareReport();
    void ShowPrepared();
    // Prints through the dialog when it is on; false when the dialog was cancelled or the
    // printer refused.
    bool PrintReport();
    bool FindObjectSize(TReport *report, const QString &templateFile, const QString &name, int &height, int &width);
    QString ChooseExportFile(const QString &filter, const QString &suffix, const QString &proposed);
    void ExportWord();

    TReport *FReport = nullptr;
    TPreparedReport FPrepared;
    std::unique_ptr<QPrinter> FPrinter;
    bool FPrintDialog = false;
};

// The instance the loader creates.
extern TfrPrevFrm *frPrevFrm;
