/*
 * Drives the preview window over a three-page demo report and checks what it shows, prints, saves,
 * edits and exports. Modal windows are answered by handlers queued in ui before the call that
 * opens them; a handler runs while its window is up and may queue answers for windows it opens in
 * turn. Most checks therefore sit either inside a handler, where the window is live, or after
 * ShowPreview has returned. The fixture copies the template into a temporary directory, so a test
 * may overwrite it.
 */
#include "designer/reports/forms/ReportPageView.h"
#include "designer/reports/forms/TemplateEditor.h"
#include "designer/reports/forms/WordExportDialog.h"
#include "designer/reports/forms/tests/PreviewFixture.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRadioButton>

namespace {

using reports_test::PreviewTest;

// Collects the status text on opening and after each of six clicks. Next gives 2, 3 and then 3
// again at the end; First gives 1, Prior stays at 1 and Last gives 3.
TEST_F(PreviewTest, ShowsPagesAndMovesThroughThem)
{
    QStringList statuses;
    ui.answerModal(vh::ui::mrOk, [&](QObject *) {
        statuses << form.Panels[0]->text();
        for (QAction *button : {form.tbNext, form.tbNext, form.tbNext, form.tbFirst, form.tbPrior, form.tbLast}) {
            button->trigger();
            statuses << form.Panels[0]->text();
        }
    });
    form.ShowPreview(&report, "Документ", templatePath);
    EXPECT_EQ(statuses, QStringList({"1 из 3", "2 из 3", "3 из 3", "3 из 3", "1 из 3", "1 из 3", "3 из 3"}));
    ASSERT_EQ(ui.forms().size(), 1);
    EXPECT_EQ(ui.forms()[0].title, "Документ");
    EXPECT_EQ(report.FileName, templatePath);
    // The print dialog setting is expected to be on just when the machine has no printers, so the
    // test holds on machines with and without one.
    EXPECT_EQ(form.PrintDialogOn(), QPrinterInfo::availablePrinters().isEmpty());

    // The actions are still usable after the modal preview has closed, since the form object lives
    // as long as the fixture.
    form.tbPageWidth->trigger();
    EXPECT_EQ(form.frxPreview1->Mode(), TReportPageView::ZoomMode::PageWidth);
    form.tb100->trigger();
    EXPECT_DOUBLE_EQ(form.frxPreview1->Zoom(), 1.0);
}

TEST_F(PreviewTest, PrintDirectPrintsEveryPageWithoutDialogOrWindow)
{
    const QString pdf = dir.filePath("printed.pdf");
    // The PDF file stands in for a paper printer and has to be set before PrintDirect, which
    // prints at once.
    form.Printer().setOutputFormat(QPrinter::PdfFormat);
    form.Printer().setOutputFileName(pdf);
    form.PrintDirect(&report, "Документ", templatePath);
    EXPECT_TRUE(ui.forms().isEmpty());
    EXPECT_FALSE(form.PrintDialogOn());
    EXPECT_FALSE(form.isVisible());
    const QString text = reports_test::pdfText(pdf);
    // The extracted text has a form feed between pages. Empty parts are skipped so that one after
    // the last page does not count as a fourth.
    EXPECT_EQ(text.split(u'\f', Qt::SkipEmptyParts).size(), 3) << text.toStdString();
    EXPECT_TRUE(text.contains("Последняя страница, 3 из 3"));
    EXPECT_TRUE(text.contains("Петля 80"));
    EXPECT_TRUE(form.Panels[1]->text().isEmpty());
}

// Two windows nest here: the preview's handler queues the answer for the print dialog and then
// triggers the button that opens it. The dialog is therefore the second form recorded, at index 1.
TEST_F(PreviewTest, PrintButtonWithDialogPrintsAndPreparesAgain)
{
    const QString pdf = dir.filePath("dialog.pdf");
    form.Printer().setOutputFormat(QPrinter::PdfFormat);
    form.Printer().setOutputFileName(pdf);
    ui.answerModal(vh::ui::mrOk, [&](QObject *) {
        ui.answerModal(vh::ui::mrOk); // the print dialog
        form.tbPrintDialog->trigger();
    });
    form.ShowPreview(&report, "Документ", templatePath);
    ASSERT_EQ(ui.forms().size(), 2);
    EXPECT_EQ(ui.forms()[1].formName, "PrintDialog");
    EXPECT_TRUE(reports_test::pdfText(pdf).contains("Заказ № 12-345"));
    EXPECT_EQ(form.PrintDialogOn(), QPrinterInfo::availablePrinters().isEmpty()) << "the setting comes back";
    EXPECT_TRUE(form.Panels[1]->text().isEmpty());
    // The pages are there again after printing, so the window can go on showing them.
    EXPECT_EQ(form.Prepared().PageCount(), 3);
}

// Saves the prepared pages from one window, opens them in another, then cuts the file in half and
// opens it again. The failed open must report the damage and keep the three pages already loaded.
TEST_F(PreviewTest, PreparedReportsSaveOpenAndRefuseDamage)
{
    const QString rpt = dir.filePath("saved.rpt");
    QString offered, suffix;
    ui.answerModal(vh::ui::mrOk, [&](QObject *) {
        ui.answerModal(vh::ui::mrOk, [&](QObject *dialog) {
            auto *files = static_cast<QFileDialog *>(dialog);
            // The offered name is read before selectFile replaces it with the test's own path.
            offered = QFileInfo(files->selectedFiles().value(0)).fileName();
            suffix = files->defaultSuffix();
            files->selectFile(rpt);
        });
        form.tbSave->trigger();
    });
    form.ShowPreview(&report, "Документ", templatePath);
    ASSERT_TRUE(QFileInfo::exists(rpt));
    EXPECT_EQ(offered, "Без имени.rpt");
    EXPECT_EQ(suffix, "rpt");

    // Another window opens it; a damaged copy leaves what it shows as it was.
    TfrPrevFrm other;
    ui.answerModal(vh::ui::mrOk, choose(rpt));
    other.tbOpen->trigger();
    ASSERT_EQ(other.Prepared().PageCount(), 3);
    EXPECT_EQ(other.Panels[0]->text(), "1 из 3");

    QFile file(rpt);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // The content is read only to learn its length, so that the file can be cut to half of it.
    const QByteArray bytes = file.readAll();
    file.resize(bytes.size() / 2);
    file.close();
    // Two answers are needed: one chooses the damaged file, the other closes the message about it.
    ui.answerModal(vh::ui::mrOk, choose(rpt)).answer(vh::ui::IdOk);
    other.tbOpen->trigger();
    ASSERT_FALSE(ui.messages().isEmpty());
    EXPECT_EQ(ui.messages().back().text, "Файл отчета поврежден.");
    EXPECT_EQ(other.Prepared().PageCount(), 3);
}

// Tries a bad template and then a good one in the same editor session. The first save must leave
// Saved() false and the second must write the file, after which the preview is prepared anew from
// it.
TEST_F(PreviewTest, EditorSavesOnlyWhatReads)
{
    const QString good = QString::fromUtf8(
        R"(<report name="Правка"><title height="5"><text width="50" height="5">Новый текст</text></title></report>)");
    ui.answerModal(vh::ui::mrOk, [&](QObject *) {
        ui.answerModal(vh::ui::mrOk, [&](QObject *dialog) {
            auto *editor = static_cast<TReportTemplateEditor *>(dialog);
            EXPECT_TRUE(editor->Memo->toPlainText().contains("Демо заказа"));
            // The unknown element stands on the third line. The message counts lines from 1 and
            // says 3, while the cursor's block number counts from 0 and is 2.
            editor->Memo->setPlainText("<report>\n<title height=\"5\">\n<bogus/></title></report>");
            editor->btSaveClick();
            EXPECT_FALSE(editor->Saved());
            EXPECT_EQ(editor->Memo->textCursor().blockNumber(), 2);
            editor->Memo->setPlainText(good);
            editor->btSaveClick();
        });
        ui.answer(vh::ui::IdOk); // the refusal of the bad text
        form.tbEdit->trigger();
    });
    form.ShowPreview(&report, "Документ", templatePath);
    // A single message shows that the bad text was refused and the good one saved without
    // complaint.
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages()[0].text, "Строка 3: неизвестный элемент «bogus»");
    QFile saved(templatePath);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(saved.readAll()), good);
    ASSERT_EQ(form.Prepared().PageCount(), 1);
    EXPECT_EQ(form.Prepared().Pages[0].Items[0].Text, "Новый текст");
}

// The file does not exist, so the editor offers a skeleton whose report name is the file name
// without its extension. Saving it unchanged succeeds, so the skeleton itself must read as a
// template.
TEST_F(PreviewTest, EditorStartsANewTemplateFromASkeleton)
{
    const QString fresh = dir.filePath("Новый отчет.vhrep");
    TReportTemplateEditor editor(report, fresh);
    EXPECT_TRUE(editor.Memo->toPlainText().contains("<report name=\"Новый отчет\">"));
    editor.btSaveClick();
    EXPECT_TRUE(editor.Saved());
    EXPECT_TRUE(QFileInfo::exists(fresh));
}

// Exports to PDF and then to Word within one preview. PDF asks only for a file, while Word first
// shows its own dialog and then the file dialog, so its two answers are queued in that order.
TEST_F(PreviewTest, ExportsThroughTheirDialogs)
{
    const QString pdf = dir.filePath("export.pdf");
    QString proposed;
    ui.answerModal(vh::ui::mrOk, [&](QObject *) {
        ui.answerModal(vh::ui::mrOk, choose(pdf));
        form.ExportClick("PDF");
        ui.answerModal(vh::ui::mrOk,
                       [&](QObject *dialog) { static_cast<TWordExportDialog *>(dialog)->rbCurrent->setChecked(true); });
        ui.answerModal(vh::ui::mrOk, [&](QObject *dialog) {
            auto *files = static_cast<QFileDialog *>(dialog);
            // The proposed path is recorded and left as it is, so the document is written there
            // and read back from it below.
            proposed = files->selectedFiles().value(0);
            EXPECT_EQ(files->defaultSuffix(), "docx");
        });
        // Moving to page 2 makes it the current page, so the Word file must hold "Лист 2" and
        // nothing of "Позиция 1".
        form.tbNext->trigger();
        form.ExportClick("Word");
    });
    form.ShowPreview(&report, "Документ", templatePath);
    EXPECT_TRUE(reports_test::pdfText(pdf).contains("Всего: 1234,56, позиций 3"));
    EXPECT_EQ(proposed, dir.filePath("order.docx"));
    const QString word = reports_test::pythonReader("ReadDocx.py", proposed);
    EXPECT_TRUE(word.contains("Ведомость заказа 12-345\tЛист 2")) << word.toStdString();
    EXPECT_FALSE(word.contains("Позиция 1"));
}

// Sizes come back in pixels, height before width. One pixel takes 0.2646 of the template's units,
// so a width of 52.92 gives 200 and a height of 26.46 gives 100.
TEST_F(PreviewTest, PictureSizesComeFromTheTemplate)
{
    const QString path = dir.filePath("sizes.vhrep");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(
        R"(<report><title height="40"><picture name="Picture1" width="52.92" height="26.46"/></title></report>)");
    file.close();
    int height = -1;
    int width = -1;
    EXPECT_TRUE(form.GetPictureSize(&report, path, height, width));
    EXPECT_EQ(height, 100);
    EXPECT_EQ(width, 200);
    // The odd value 7 shows that a failed lookup, whether for lack of a block picture or of the
    // file, leaves both outputs untouched.
    height = width = 7;
    EXPECT_FALSE(form.GetBlockPictureSize(&report, path, height, width));
    EXPECT_FALSE(form.GetPictureSize(&report, dir.filePath("none.vhrep"), height, width));
    EXPECT_EQ(height, 7);
    EXPECT_EQ(width, 7);
}

TEST_F(PreviewTest, LoadTemplateRegistersRubStrAndRefusesABadTemplate)
{
    TReport other;
    // A missing file is no error: the report gets no template, yet the function is registered for
    // later use. The lookup ignores case, as "rubstr" finds it too.
    form.LoadTemplate(&other, "Пусто", dir.filePath("missing.vhrep"));
    EXPECT_EQ(other.Template(), nullptr);
    ASSERT_NE(other.FindFunction("RubStr"), nullptr);
    EXPECT_EQ(other.FindFunction("rubstr")->Category, "Varnholt");

    const QString bad = dir.filePath("bad.vhrep");
    QFile file(bad);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<report>\n<title height=\"5\"><text>[Nope()]</text></title></report>");
    file.close();
    // Caught by hand because the whole message is compared, including the file name, the line and
    // the failing expression.
    try {
        form.LoadTemplate(&other, "Плохой", bad);
        FAIL() << "a bad template loads";
    } catch (const std::runtime_error &error) {
        EXPECT_EQ(QString::fromUtf8(error.what()),
                  "Шаблон «bad.vhrep», строка 2: выражение «Nope()»: неизвестная функция «Nope»");
    }
}

TEST(WordExportDialog, PageNumbersAsTyped)
{
    // Dropped are "x", the reversed "9-7" and 0, which is below the first page. "2-2" is one page,
    // and it stays after 5 because the list is not sorted.
    EXPECT_EQ(ParsePageNumbers("1, 3-5,x,9-7, 0,2-2"), std::vector<int>({1, 3, 4, 5, 2}));
    // A range past the limit is dropped whole, not cut down to it.
    EXPECT_TRUE(ParsePageNumbers("1-100000000").empty());
}

} // namespace

// A document whose template does not exist yet, as "Документы" > "Добавить..." runs "Новый отчет":
// the template editor comes first; a saved template is then previewed, a cancelled one shows no
// empty preview.
TEST_F(PreviewTest, ADocumentWithoutItsTemplateStartsInTheEditor)
{
    for (const bool save : {true, false}) {
        SCOPED_TRACE(save ? "saved" : "cancelled");
        // Each pass needs a name with no file behind it, and the saving pass creates its file, so
        // the second pass uses another.
        const QString fresh = dir.filePath(save ? "Новый отчет.vhrep" : "Другой отчет.vhrep");
        // The recorded forms add up over both passes, so only the difference is compared.
        const qsizetype before = ui.forms().size();
        ui.answerModal(save ? vh::ui::mrOk : vh::ui::mrCancel, [save](QObject *dialog) {
            auto *editor = qobject_cast<TReportTemplateEditor *>(dialog);
            ASSERT_NE(editor, nullptr);
            if (save)
                editor->btSaveClick();
        });
        // The preview opens only after a save; for the cancelled editor an answer queued here
        // would be left over.
        if (save)
            ui.answerModal(vh::ui::mrOk);
        form.ShowPreview(&report, "Новый отчет", fresh);
        EXPECT_EQ(ui.forms().size() - before, save ? 2 : 1);
        EXPECT_EQ(QFileInfo::exists(fresh), save);
    }
}
