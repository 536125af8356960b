/*
 * Turns a bound report into prepared pages and shows, prints, saves or exports those pages. Bind,
 * LoadTemplate and the picture size lookups set FReport, PrepareReport runs it into FPrepared, and
 * the view, the printer, the .rpt writer and the exporters work from FPrepared, not from the
 * report. Opening a .rpt file replaces FPrepared alone, so FReport still serves template editing
 * and the proposed export names. ShowPreview and PrintDirect bind the report, set up the printer
 * and prepare the pages, in that order. Toolbar and menu clicks run guarded, so their exceptions
 * do not travel into Qt's signal dispatch.
 */
#include "designer/reports/forms/FrPrevFrm.h"

#include "designer/reports/RubStrFunction.h"
#include "designer/reports/engine/Report.h"
#include "designer/reports/engine/ReportPainter.h"
#include "designer/reports/export/ReportExports.h"
#include "designer/reports/forms/ReportPageView.h"
#include "designer/reports/forms/TemplateEditor.h"
#include "designer/reports/forms/WordExportDialog.h"
#include "platform/binary/BinaryIO.h"
#include "platform/ui/Application.h"
#include "platform/ui/UiHandler.h"

#include <QDesktopServices>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSaveFile>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

TfrPrevFrm *frPrevFrm = nullptr;

namespace {

// Report objects are measured in pixels of the screen the templates were laid out for.
constexpr double ReportPixelsPerMm = 96 / 25.4;
const QString Preparing = QStringLiteral("Подготовка отчета...");

// The hourglass for the life of a scope, whatever way it ends.
struct WaitCursor {
    // Qt keeps override cursors on a stack, so each one set here needs exactly one restore; the
    // destructor gives it on early returns and exceptions too.
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
};

// Caption is both the menu text and the key ExportClick searches by, so captions must differ.
// Suffix picks the exporter.
struct ExportKind {
    const char *Caption;
    const char *Filter;
    const char *Suffix;
};
// A new row also needs its own branch in ExportClick; without one nothing is written and the user
// gets the write error. "Word" is sent to ExportWord before this table is searched.
constexpr ExportKind ExportKinds[] = {
    {"Текст", "Текстовый файл (*.txt)", "txt"}, {"Excel", "Книга Excel (*.xlsx)", "xlsx"},
    {"PDF", "Файл PDF (*.pdf)", "pdf"},         {"HTML", "Страница HTML (*.html)", "html"},
    {"RTF", "Документ RTF (*.rtf)", "rtf"},     {"Word", "Word files (*.docx)", "docx"},
    {"JPEG", "Рисунок JPEG (*.jpg)", "jpg"},
};

// The parent owns the dialog until it is destroyed, so a caller that wants it gone sooner must
// delete it itself, as ChooseExportFile does.
QFileDialog *newFileDialog(QWidget *parent, const QString &name, QFileDialog::AcceptMode mode)
{
    auto *dialog = new QFileDialog(parent);
    dialog->setObjectName(name);
    dialog->setAcceptMode(mode);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    return dialog;
}

QFileDialog *newReportFileDialog(QWidget *parent, const QString &name, QFileDialog::AcceptMode mode)
{
    QFileDialog *dialog = newFileDialog(parent, name, mode);
    dialog->setNameFilter(QStringLiteral("Отчеты Orvell (*.rpt)"));
    dialog->setDefaultSuffix(QStringLiteral("rpt"));
    return dialog;
}

// The report's file name with another suffix, in its folder.
QString withSuffix(const QString &fileName, const QString &suffix)
{
    // Only the last extension is replaced: "reports/order.v2.abc" with "pdf" gives
    // "reports/order.v2.pdf". An empty name has the path ".", which gives "./Без имени.pdf".
    const QFileInfo info(fileName.isEmpty() ? QStringLiteral("Без имени") : fileName);
    return info.path() + u'/' + info.completeBaseName() + u'.' + suffix;
}

void showError(const QString &text)
{
    vh::ui::messageBox(text, vh::ui::applicationTitle(), vh::ui::MbOk | vh::ui::MbIconError);
}

} // namespace

TfrPrevFrm::TfrPrevFrm(QWidget *parent)
    : QDialog(parent), FPrinter(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    setObjectName(QStringLiteral("frPrevFrm"));
    setWindowTitle(QStringLiteral("Документация"));
    resize(1000, 800);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    layout->addWidget(ToolBar1);
    frxPreview1 = new TReportPageView(this);
    layout->addWidget(frxPreview1, 1);
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    // Panel 0 holds the page counter at its natural width; panel 1 stretches over the rest and
    // shows the progress messages of printing.
    for (size_t i = 0; i < Panels.size(); ++i) {
        Panels[i] = new QLabel(StatusBar1);
        Panels[i]->setObjectName(QStringLiteral("Panel%1").arg(i));
        StatusBar1->addWidget(Panels[i], i == 0 ? 0 : 1);
    }
    layout->addWidget(StatusBar1);
    // The toolbar must exist by now, as the buttons are added to it.
    BuildToolBar();
    connect(frxPreview1, &TReportPageView::PageChanged, this,
            [this](int page, int count) { Panels[0]->setText(QStringLiteral("%1 из %2").arg(page).arg(count)); });
}

TfrPrevFrm::~TfrPrevFrm()
{
    // The global is cleared only when it points to this window, so destroying another instance
    // leaves it usable.
    if (frPrevFrm == this)
        frPrevFrm = nullptr;
}

QFileDialog *TfrPrevFrm::OpenDialog()
{
    if (!Open1)
        Open1 = newReportFileDialog(this, QStringLiteral("Open1"), QFileDialog::AcceptOpen);
    return Open1;
}

QFileDialog *TfrPrevFrm::SaveDialog()
{
    if (!Save1) {
        Save1 = newReportFileDialog(this, QStringLiteral("Save1"), QFileDialog::AcceptSave);
        // The default name is proposed only when the dialog is made; later uses keep the user's
        // last choice.
        Save1->selectFile(QStringLiteral("Без имени.rpt"));
    }
    return Save1;
}

void TfrPrevFrm::BuildToolBar()
{
    // Makes one toolbar action whose hint serves as both text and tooltip, and wraps its handler
    // in runGuarded.
    auto button = [this](const char *name, const QString &hint, auto handler) {
        QAction *action = ToolBar1->addAction(hint);
        action->setObjectName(QLatin1String(name));
        action->setToolTip(hint);
        connect(action, &QAction::triggered, this, [handler] { vh::ui::runGuarded(handler); });
        return action;
    };
    tbFirst = button("tbFirst", QStringLiteral("Первая страница"), [this] { frxPreview1->First(); });
    tbPrior = button("tbPrior", QStringLiteral("Предыдущая страница"), [this] { frxPreview1->Prior(); });
    tbNext = button("tbNext", QStringLiteral("Следующая страница"), [this] { frxPreview1->Next(); });
    tbLast = button("tbLast", QStringLiteral("Последняя страница"), [this] { frxPreview1->Last(); });
    ToolBar1->addSeparator();
    tbPageWidth = button("tbPageWidth", QStringLiteral("По ширине"),
                         [this] { frxPreview1->SetZoomMode(TReportPageView::ZoomMode::PageWidth); });
    tbWholePage = button("tbWholePage", QStringLiteral("Страница целиком"),
                         [this] { frxPreview1->SetZoomMode(TReportPageView::ZoomMode::WholePage); });
    tb100 = button("tb100", QStringLiteral("100%"), [this] { frxPreview1->SetZoom(1.0); });
    ToolBar1->addSeparator();
    tbOpen = button("tbOpen", QStringLiteral("Открыть"), [this] { tbOpenClick(); });
    tbSave = button("tbSave", QStringLiteral("Сохранить"), [this] { tbSaveClick(); });
    tbEdit = button("tbEdit", QStringLiteral("Редактировать"), [this] { tbEditClick(); });
    tbPrint = button("tbPrint", QStringLiteral("Печать"), [this] { tbPrintClick(); });
    tbPrintDialog = button("tbPrintDialog", QString(), [this] { tbPrintDialogClick(); });
    // This action was made with an empty hint, so the icon is all that identifies the button.
    tbPrintDialog->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    ExportMenu = new QMenu(this);
    ExportMenu->setObjectName(QStringLiteral("ExportMenu"));
    for (const ExportKind &kind : ExportKinds) {
        const QString caption = QString::fromUtf8(kind.Caption);
        QAction *item = ExportMenu->addAction(caption);
        // The caption is copied into the handler, which outlives the loop, and is handed to
        // ExportClick as its key.
        connect(item, &QAction::triggered, this,
                [this, caption] { vh::ui::runGuarded([&] { ExportClick(caption); }); });
    }
    tbExport = ToolBar1->addAction(QStringLiteral("Экспорт"));
    tbExport->setObjectName(QStringLiteral("tbExport"));
    tbExport->setMenu(ExportMenu);
    // The export action has no handler of its own; instant popup makes a plain click open the
    // menu. The button exists only once the action is on the toolbar, hence the lookup after
    // addAction.
    if (auto *exportButton = qobject_cast<QToolButton *>(ToolBar1->widgetForAction(tbExport)))
        exportButton->setPopupMode(QToolButton::InstantPopup);
    ToolBar1->addSeparator();
    tbExit = button("tbExit", QStringLiteral("Выход"), [this] { close(); });
}

void TfrPrevFrm::LoadTemplate(TReport *report, const QString &caption, const QString &templateFile)
{
    FReport = report;
    setWindowTitle(caption);
    report->AddFunction(RubStrDeclaration.toString(), RubStrCategory.toString(), RubStrDescription.toString(),
                        RubStrUserFunction);
    // A missing file is no error here: the report stays bound with its function registered, and
    // ShowPreview later offers the template editor for a named file that does not exist.
    if (!QFileInfo::exists(templateFile))
        return;
    // LoadTemplate returns a value only on failure. The message is stored as UTF-8, so whoever
    // shows it must decode it as such.
    if (const std::optional<TTemplateError> error = report->LoadTemplate(templateFile))
        throw std::runtime_error(QStringLiteral("Шаблон «%1», строка %2: %3")
                                     .arg(QFileInfo(templateFile).fileName())
                                     .arg(error->Line)
                                     .arg(error->Message)
                                     .toStdString());
}

// Loads the template into the report just to measure one object. Once the file is found, the
// report stays bound and loaded even if the object is missing. Note that height comes before width
// in the parameters.
bool TfrPrevFrm::FindObjectSize(TReport *report, const QString &templateFile, const QString &name, int &height,
                                int &width)
{
    if (!QFileInfo::exists(templateFile))
        return false;
    FReport = report;
    // A returned error converts to true, so this is the failure branch; the error's details are
    // dropped.
    if (report->LoadTemplate(templateFile))
        return false;
    const TReportObject *object = report->FindObject(name);
    if (!object)
        return false;
    // The rectangle is in millimetres and the result is cut to whole pixels: 50 mm * 96 / 25.4 =
    // 188.98 becomes 188.
    height = static_cast<int>(object->Rect.height() * ReportPixelsPerMm);
    width = static_cast<int>(object->Rect.width() * ReportPixelsPerMm);
    return true;
}

bool TfrPrevFrm::GetPictureSize(TReport *report, const QString &templateFile, int &height, int &width)
{
    return FindObjectSize(report, templateFile, QStringLiteral("Picture1"), height, width);
}

bool TfrPrevFrm::GetBlockPictureSize(TReport *report, const QString &templateFile, int &height, int &width)
{
    return FindObjectSize(report, templateFile, QStringLiteral("BlkPicture"), height, width);
}

void TfrPrevFrm::Bind(TReport *report, const QString &caption, const QString &reportFileName)
{
    FReport = report;
    setWindowTitle(caption);
    // EditTemplate edits the file of this name, and the export dialogs derive their proposed name
    // and folder from it.
    report->FileName = reportFileName;
    // Printing hides the view while it works; showing it here keeps a print that ended in an
    // exception from affecting the next report.
    frxPreview1->setVisible(true);
}

void TfrPrevFrm::SetUpPrinting(bool dialogAllowed)
{
    const bool noPrinter = QPrinterInfo::availablePrinters().isEmpty();
    // The dialog is turned on only when the caller allows it and no printer is available. With a
    // printer present, plain printing goes ahead without asking.
    FPrintDialog = dialogAllowed && noPrinter;
    // A printer that writes a file stays as it was set.
    if (!noPrinter && FPrinter->outputFormat() == QPrinter::NativeFormat)
        FPrinter->setPrinterName(QPrinterInfo::defaultPrinter().printerName());
    // The printer object lives as long as the window, so the page range and copies chosen in an
    // earlier print dialog would otherwise carry over to this report. A range of 0 to 0 means none
    // is set.
    FPrinter->setPrintRange(QPrinter::AllPages);
    FPrinter->setFromTo(0, 0);
    FPrinter->setCollateCopies(true);
    FPrinter->setCopyCount(1);
}

// Replaces whatever pages were there, including those opened from a .rpt file. With no report
// bound the result is an empty prepared report.
void TfrPrevFrm::PrepareReport()
{
    // Datasets live under one alias each, so there are no duplicates to clear away first.
    FPrepared = FReport ? FReport->Prepare() : TPreparedReport();
    ShowPrepared();
}

// Must follow every replacement of FPrepared, so that the view takes up the new pages;
// PrepareReport and tbOpenClick both end with it.
void TfrPrevFrm::ShowPrepared() { frxPreview1->SetReport(&FPrepared); }

// The hourglass has two separate scopes so that it is off while the template editor or the preview
// waits for the user. Binding comes first because EditTemplate needs FReport and its file name.
void TfrPrevFrm::ShowPreview(TReport *report, const QString &caption, const QString &reportFileName)
{
    {
        WaitCursor wait;
        Bind(report, caption, reportFileName);
        SetUpPrinting(true);
    }
    // A document without its template yet ("Документы" > "Добавить...") starts in the template
    // editor; without a saved template there is nothing to preview. Built-in reports name no file.
    if (!reportFileName.isEmpty() && !QFileInfo::exists(reportFileName) && !EditTemplate())
        return;
    {
        WaitCursor wait;
        PrepareReport();
    }
    // Returns only when the user closes the window.
    vh::ui::showModal(this);
}

// Runs the same steps as the preview, but with the dialog switched off and the view hidden. The
// result of PrintReport is not passed on: a refused print has already shown its message there.
void TfrPrevFrm::PrintDirect(TReport *report, const QString &caption, const QString &reportFileName)
{
    WaitCursor wait;
    Bind(report, caption, reportFileName);
    SetUpPrinting(false);
    Panels[1]->setText(Preparing);
    frxPreview1->setVisible(false);
    PrepareReport();
    PrintReport();
    Panels[1]->clear();
    frxPreview1->setVisible(true);
    close();
}

bool TfrPrevFrm::PrintReport()
{
    if (FPrintDialog) {
        QPrintDialog dialog(FPrinter.get(), this);
        dialog.setObjectName(QStringLiteral("PrintDialog"));
        // A report without pages would give the range 1 to 0, so the upper limit is kept at 1 or
        // more.
        dialog.setMinMax(1, std::max(FPrepared.PageCount(), 1));
        if (vh::ui::showModal(&dialog) != vh::ui::mrOk)
            return false;
    }
    // All pages are the default. A range of 3 to 5 prints 3 to 5, and a start of 3 with an end of
    // 0 prints page 3 alone. A range whose start is 0 counts as not set and prints everything.
    int first = 1;
    int last = FPrepared.PageCount();
    if (FPrinter->printRange() == QPrinter::PageRange && FPrinter->fromPage() > 0) {
        first = FPrinter->fromPage();
        last = std::max(FPrinter->toPage(), first);
    } else if (FPrinter->printRange() == QPrinter::CurrentPage) {
        // The current page is the one the preview shows.
        first = last = frxPreview1->PageNo();
    }
    if (!PaintPreparedReport(*FPrinter, FPrepared, first, last)) {
        showError(QStringLiteral("Не удалось напечатать отчет."));
        return false;
    }
    return true;
}

// Prints the pages as they stand, without preparing them again, so a report opened from a file
// prints as opened. The window closes afterwards whatever PrintReport returned.
void TfrPrevFrm::tbPrintClick()
{
    {
        WaitCursor wait;
        Panels[1]->setText(Preparing);
        frxPreview1->setVisible(false);
        PrintReport();
    }
    Panels[1]->clear();
    frxPreview1->setVisible(true);
    close();
}

void TfrPrevFrm::tbPrintDialogClick()
{
    // The setting made by SetUpPrinting is kept aside and put back after printing, so that forcing
    // the dialog here does not change what the plain print button does.
    const bool dialog = FPrintDialog;
    {
        WaitCursor wait;
        Panels[1]->setText(Preparing);
        frxPreview1->setVisible(false);
        FPrintDialog = true;
        Panels[1]->setText(QStringLiteral("Печать отчета..."));
        PrintReport();
    }
    FPrintDialog = dialog;
    frxPreview1->setVisible(true);
    Panels[1]->clear();
    // Unlike tbPrintClick, the window stays open, and the bound report is prepared afresh for it.
    PrepareReport();
}

void TfrPrevFrm::tbOpenClick()
{
    QFileDialog *dialog = OpenDialog();
    if (vh::ui::showModal(dialog) != vh::ui::mrOk || dialog->selectedFiles().isEmpty())
        return;
    const QString path = dialog->selectedFiles().constFirst();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        showError(QStringLiteral("Не удалось открыть файл «%1».").arg(path));
        return;
    }
    try {
        // A damaged file throws before the assignment, so the pages on show survive it. Errors of
        // other types pass on to the guard around the click.
        FPrepared = ReadPreparedReport(file.readAll());
    } catch (const vh::bin::FormatError &) {
        showError(QStringLiteral("Файл отчета поврежден."));
        return;
    }
    ShowPrepared();
}

void TfrPrevFrm::tbSaveClick()
{
    QFileDialog *dialog = SaveDialog();
    if (vh::ui::showModal(dialog) != vh::ui::mrOk || dialog->selectedFiles().isEmpty())
        return;
    const QString path = dialog->selectedFiles().constFirst();
    const QByteArray bytes = WritePreparedReport(FPrepared);
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves an existing file as it was. The checks must run in this order: open, write in
    // full, commit.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        showError(QStringLiteral("Не удалось записать файл «%1».").arg(path));
}

bool TfrPrevFrm::EditTemplate()
{
    // Needs a bound report, as FReport is dereferenced: ShowPreview binds one first and
    // tbEditClick tests for it.
    TReportTemplateEditor editor(*FReport, FReport->FileName, this);
    vh::ui::showModal(&editor);
    return editor.Saved();
}

void TfrPrevFrm::tbEditClick()
{
    // Leaving the editor without saving keeps the current pages; only a saved template is worth a
    // new preparation.
    if (!FReport || !EditTemplate())
        return;
    WaitCursor wait;
    PrepareReport();
}

QString TfrPrevFrm::ChooseExportFile(const QString &filter, const QString &suffix, const QString &proposed)
{
    QFileDialog *dialog = newFileDialog(this, QStringLiteral("ExportDialog"), QFileDialog::AcceptSave);
    // A new dialog is made for every export, and this owner deletes it on return; otherwise each
    // would stay a child of the window until that is destroyed.
    std::unique_ptr<QFileDialog> owner(dialog);
    dialog->setNameFilter(filter);
    dialog->setDefaultSuffix(suffix);
    // The proposal is split: "reports/order.pdf" opens the folder "reports" with "order.pdf"
    // filled in.
    dialog->setDirectory(QFileInfo(proposed).path());
    dialog->selectFile(QFileInfo(proposed).fileName());
    if (vh::ui::showModal(dialog) != vh::ui::mrOk || dialog->selectedFiles().isEmpty())
        return {};
    return dialog->selectedFiles().constFirst();
}

void TfrPrevFrm::ExportClick(const QString &kind)
{
    // Word has its own settings dialog ahead of the file dialog, so it leaves the common path
    // here.
    if (kind == u"Word") {
        ExportWord();
        return;
    }
    const auto found = std::find_if(std::begin(ExportKinds), std::end(ExportKinds),
                                    [&](const ExportKind &k) { return kind == QString::fromUtf8(k.Caption); });
    if (found == std::end(ExportKinds))
        return;
    const QString suffix = QString::fromLatin1(found->Suffix);
    const QString fileName = FReport ? FReport->FileName : QString();
    const QString path = ChooseExportFile(QString::fromUtf8(found->Filter), suffix, withSuffix(fileName, suffix));
    if (path.isEmpty())
        return;
    WaitCursor wait;
    // Stays false when no branch matches the suffix. ExportJpeg's result is tested for emptiness
    // instead of being a flag; an empty one is a failure unless the report has no pages, when
    // there was nothing to write.
    bool written = false;
    if (suffix == u"txt")
        written = ExportText(FPrepared, path);
    else if (suffix == u"xlsx")
        written = ExportXlsx(FPrepared, path);
    else if (suffix == u"pdf")
        written = WritePreparedPdf(FPrepared, path);
    else if (suffix == u"html")
        written = ExportHtml(FPrepared, path);
    else if (suffix == u"rtf")
        written = ExportRtf(FPrepared, path);
    else if (suffix == u"jpg")
        written = !ExportJpeg(FPrepared, path).isEmpty() || FPrepared.Pages.empty();
    if (!written)
        showError(QStringLiteral("Не удалось записать файл «%1».").arg(path));
}

void TfrPrevFrm::ExportWord()
{
    // The settings come before the file name, and cancelling either dialog ends the export with
    // nothing written.
    TWordExportDialog settings(frxPreview1->PageNo(), this);
    if (vh::ui::showModal(&settings) != vh::ui::mrOk)
        return;
    const QString fileName = FReport ? FReport->FileName : QString();
    const QString path = ChooseExportFile(QStringLiteral("Word files (*.docx)"), QStringLiteral("docx"),
                                          withSuffix(fileName, QStringLiteral("docx")));
    if (path.isEmpty())
        return;
    {
        WaitCursor wait;
        if (!ExportDocx(FPrepared, path, settings.Options())) {
            showError(QStringLiteral("Не удалось записать файл «%1».").arg(path));
            return;
        }
    }
    // Reached only after a successful write, since a failure returns above, and with the hourglass
    // already gone.
    if (settings.OpenAfter())
        QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void TfrPrevFrm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Focus goes to the pages each time the window is shown, so that keys reach the view and not
    // the toolbar.
    frxPreview1->setFocus();
}
