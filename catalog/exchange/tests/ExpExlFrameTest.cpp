/*
 * Drives the export and import frame by clicking its widgets and checks the workbooks, messages,
 * labels and stored rows that result. A test gets its frame from frame(), queues the answers to
 * the dialogs and message boxes it expects, and only then clicks, because the questions come up
 * while the click is being handled. choose() fills the file dialog and records the file types it
 * offered. Tests in which a workbook would go to a desktop program swap in a recording file opener
 * and put the former one back before their checks.
 */
#include "catalog/exchange/ExpExlFrame.h"

#include "catalog/exchange/ExportFile.h"
#include "common/files/ShellVerbs.h"
#include "platform/xlsx/testing/XlwtWriter.h"
#include "testsupport/CatalogTest.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>

#include <memory>

namespace {

class ExpExlFrameTest : public vh::test::CatalogTest {
protected:
    // start() comes before the frame is built on *dm. The fixture owns the frame, so the reference
    // holds until the test ends or frame() is called again.
    TExpExlFr &frame()
    {
        start();
        editor = std::make_unique<TExpExlFr>(*dm);
        editor->show();
        return *editor;
    }

    // Picks file in the dialog and keeps the file types it offered.
    vh::ui::ScriptedUi::FormFill choose(const QString &file)
    {
        // The file name is captured by value because the filler runs later, when a click opens the
        // dialog. The cast is unchecked, so this may only answer a modal that is a QFileDialog.
        return [this, file](QObject *form) {
            auto *dialog = static_cast<QFileDialog *>(form);
            offered = dialog->nameFilters();
            dialog->selectFile(file);
        };
    }

    // Reads through OpenExportWorkbook, which gives a book without sheets for an .xlsx path that
    // does not exist. An empty list can therefore mean a missing file, which is why the file
    // export test checks for the file first.
    static QStringList sheetNames(const QString &path)
    {
        QStringList names;
        for (const vh::xlsx::Sheet &s : OpenExportWorkbook(path).sheets)
            names << s.name;
        return names;
    }

    std::unique_ptr<TExpExlFr> editor;
    QStringList offered;
};

TEST_F(ExpExlFrameTest, OptionsStartOnAndUsedOnlyFollowsMaterials)
{
    TExpExlFr &f = frame();
    for (QCheckBox *box : {f.cxCheckBox1, f.cxCheckBox2, f.cxCheckBox3, f.cxCheckBox5, f.cxCheckBox7, f.cxCheckBox6,
                           f.cbMoskit, f.cbWoodColors})
        EXPECT_TRUE(box->isChecked()) << box->text().toStdString();
    // These two start off, unlike the eight above. Later tests rely on it: one click on
    // cxCheckBox4 turns it on, while one click on any of the eight turns that kind off.
    EXPECT_FALSE(f.cbUsedOnly->isChecked());
    EXPECT_FALSE(f.cxCheckBox4->isChecked());
    EXPECT_TRUE(f.cbUsedOnly->isEnabled());
    f.cxCheckBox1->click();
    EXPECT_FALSE(f.cbUsedOnly->isEnabled());
    EXPECT_TRUE(f.cxButton2->isEnabled());
    EXPECT_EQ(f.Label2->text(), "-");
}

TEST_F(ExpExlFrameTest, AnExportIntoAFileWritesEveryChosenKind)
{
    TExpExlFr &f = frame();
    // Ticked, this box makes the export ask for a file; left off, the workbook goes to the file
    // opener instead.
    f.cxCheckBox4->click();
    const QString path = dir.filePath("prices.xlsx");
    ui.answerModal(vh::ui::mrOk, choose(path));
    f.cxButton1->click();
    EXPECT_EQ(offered, QStringList{"Файлы MS Excel (*.xlsx)"}) << "the old format is never written";
    ASSERT_TRUE(QFile::exists(path));
    const QStringList names = sheetNames(path);
    ASSERT_FALSE(names.isEmpty());
    EXPECT_EQ(names.first(), "Материалы");
    EXPECT_TRUE(names.contains("Лакокрасочные дерево"));
    EXPECT_EQ(f.Label2->text(), "OK");
    EXPECT_FALSE(f.Running);

    // A cancelled dialog writes nothing; an old-format name is refused with its text.
    QFile::remove(path);
    // The earlier workbook was removed above, so a file at this path now could only come from the
    // cancelled export.
    ui.answerModal(vh::ui::mrCancel);
    f.cxButton1->click();
    EXPECT_FALSE(QFile::exists(path));
    const QString old = dir.filePath("prices.xls");
    ui.answerModal(vh::ui::mrOk, choose(old));
    // Two answers are needed here: the dialog accepts the .xls name, and the message refusing it
    // is then closed with OK.
    ui.answer(vh::ui::IdOk);
    f.cxButton1->click();
    ASSERT_FALSE(ui.messages().isEmpty());
    EXPECT_EQ(ui.messages().back().text, "Формат .xls не поддерживается: сохраните книгу в формате .xlsx");
    EXPECT_FALSE(QFile::exists(old));
}

TEST_F(ExpExlFrameTest, WithoutAFileTheWorkbookGoesToTheDesktop)
{
    TExpExlFr &f = frame();
    QStringList opened;
    const TFileOpener previous = SetFileOpener([&](const QString &path) {
        opened << path;
        return true;
    });
    f.cbWoodColors->click();
    f.cxButton1->click();
    // Restored before the first ASSERT, which may leave the test early: the recording opener
    // refers to a local list that would be gone by the next call.
    SetFileOpener(previous);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(opened[0].endsWith(".xlsx"));
    // cbWoodColors started ticked, so the click above switched it off and its sheet has to be
    // absent.
    EXPECT_FALSE(sheetNames(opened[0]).contains("Покраска дерево"));
    EXPECT_EQ(sheetNames(opened[0]).first(), "Материалы");
}

// Without a program to show it, the user is told where the workbook lies.
TEST_F(ExpExlFrameTest, WithoutADesktopProgramTheWorkbooksPlaceIsTold)
{
    TExpExlFr &f = frame();
    QStringList tried;
    const TFileOpener previous = SetFileOpener([&](const QString &path) {
        tried << path;
        // Returning false reports that nothing opened the workbook; the frame then shows the one
        // message answered below.
        return false;
    });
    ui.answer(vh::ui::IdOk);
    f.cxButton1->click();
    SetFileOpener(previous);
    ASSERT_EQ(tried.size(), 1);
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_TRUE(ui.messages()[0].text.endsWith(QDir::toNativeSeparators(tried[0])));
    EXPECT_TRUE(QFile::exists(tried[0]));
}

TEST_F(ExpExlFrameTest, TheButtonOffersToStopARunningExport)
{
    TExpExlFr &f = frame();
    struct Case {
        int answer;
        bool running;
    };
    // The flag is set by hand, so no export really runs and only the question is tested. Cancel
    // leaves Running true, OK clears it.
    for (const Case c : {Case{vh::ui::IdCancel, true}, Case{vh::ui::IdOk, false}}) {
        f.Running = true;
        ui.answer(c.answer);
        f.cxButton1->click();
        EXPECT_EQ(f.Running, c.running);
        EXPECT_EQ(ui.messages().back().text, "Прервать экспорт в Excel?");
        EXPECT_EQ(ui.messages().back().caption, "Зкспорт");
    }
    // Closing the main window clears the flag too, here with no answer queued for a question.
    f.Running = true;
    f.MainWindowClosing();
    EXPECT_FALSE(f.Running);
}

// Either format is picked in the dialog, which offers both.
TEST_F(ExpExlFrameTest, TheImportWorkbooksSheetsAreListedTicked)
{
    TExpExlFr &f = frame();
    vh::xlsx::Workbook book;
    book.addSheet("Материалы").setText(1, 1, "Материалы");
    book.addSheet("Мой лист").setNumber(1, 1, 1);
    const QString xml = dir.filePath("import.xlsx");
    vh::xlsx::writeWorkbook(book, xml);
    const QString binary = dir.filePath("import.xls");
    vh::xlsx::writeWithXlwt(book, binary);
    for (const QString &path : {xml, binary}) {
        SCOPED_TRACE(path.toStdString());
        // Emptied so that the two items counted below must come from this pass's file and not from
        // the one before.
        f.clbSheets->clear();
        ui.answerModal(vh::ui::mrOk, choose(path));
        f.btImportFile->click();
        EXPECT_EQ(offered, QStringList{"Файлы MS Excel (*.xls *.xlsx)"});
        EXPECT_EQ(f.edImportFile->text(), path);
        ASSERT_EQ(f.clbSheets->count(), 2);
        // List items carry the sheet name followed by a line break, so comparisons have to include
        // it.
        EXPECT_EQ(f.clbSheets->item(0)->text(), "Материалы\r\n");
        EXPECT_EQ(f.clbSheets->item(1)->text(), "Мой лист\r\n");
        EXPECT_EQ(f.clbSheets->item(1)->checkState(), Qt::Checked);
    }
}

// A workbook handed over from a folder that goes when its owner closes (a price period's files) is
// kept in a copy of the frame's own, which the import reads when it runs; one that cannot be read
// changes nothing.
TEST_F(ExpExlFrameTest, AHandedOverWorkbookOutlivesItsFolder)
{
    TExpExlFr &f = frame();
    vh::xlsx::Workbook book;
    book.addSheet("Материалы");
    // The second round hands over a file of the same name while the frame already keeps a copy of
    // the first.
    for (int round = 0; round < 2; ++round) {
        auto handing = std::make_unique<QTemporaryDir>();
        const QString path = handing->filePath("period.xlsx");
        vh::xlsx::writeWorkbook(book, path);
        f.TakeImportWorkbook(path);
        // Destroying the QTemporaryDir deletes the folder with the workbook, so the path checked
        // below can exist only as the frame's own copy.
        handing.reset();
        const QString kept = f.edImportFile->text();
        EXPECT_NE(kept, path);
        EXPECT_TRUE(QFile::exists(kept)) << "round " << round;
        EXPECT_EQ(QFileInfo(kept).fileName(), "period.xlsx");
        ASSERT_EQ(f.clbSheets->count(), 1);
        EXPECT_EQ(f.clbSheets->item(0)->text(), "Материалы\r\n");
    }
    const QString kept = f.edImportFile->text();
    EXPECT_THROW(f.TakeImportWorkbook(dir.filePath("none.xlsx")), vh::xlsx::Error);
    EXPECT_EQ(f.edImportFile->text(), kept);
    EXPECT_EQ(f.clbSheets->count(), 1);
}

} // namespace

// Faulty rows skipped, the import commits and its summary counts them; the first fault opens the
// workbook in the desktop's program, which the import never writes.
TEST_F(ExpExlFrameTest, SkippedRowsAreCountedInTheSummary)
{
    TExpExlFr &f = frame();
    const QString path = dir.filePath("prices.xlsx");
    f.cxCheckBox4->click();
    // Of the eight boxes that start ticked, these seven are switched off. Only cxCheckBox3 stays
    // on, which is why the book has exactly one sheet.
    for (QCheckBox *box :
         {f.cxCheckBox1, f.cxCheckBox2, f.cxCheckBox5, f.cxCheckBox7, f.cxCheckBox6, f.cbMoskit, f.cbWoodColors})
        box->click();
    ui.answerModal(vh::ui::mrOk, choose(path));
    f.cxButton1->click();
    vh::xlsx::Workbook book = OpenExportWorkbook(path);
    ASSERT_EQ(book.sheets.size(), 1u);
    for (int r = 2; r <= 4; ++r)
        book.sheets.front().setNumber(r, 4, 5); // no such glass size
    vh::xlsx::writeWorkbook(book, path);
    // The bytes are taken after the faulty cells are saved and before the import runs, so the
    // comparison at the end covers the import alone.
    const QByteArray written = [&] {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }();
    QStringList opened;
    const TFileOpener previous = SetFileOpener([&](const QString &file) {
        opened << file;
        return true;
    });
    f.OpenImportWorkbook(path);
    // The answers are used in this order: ignore the fault in the first bad row, agree to skip all
    // faulty rows, close the summary. The second answer covers the other two bad rows, so three
    // faults give three messages in all, not one per row plus the rest.
    ui.answer(vh::ui::IdIgnore).answer(vh::ui::IdYes).answer(vh::ui::IdOk);
    f.cxButton2->click();
    SetFileOpener(previous);
    EXPECT_EQ(opened, QStringList({path}));
    ASSERT_EQ(ui.messages().size(), 3);
    EXPECT_EQ(ui.messages()[1].text, "Пропускать все ошибочные строки?");
    EXPECT_EQ(ui.messages()[2].caption, "Импорт завершен");
    EXPECT_TRUE(ui.messages()[2].text.startsWith("Импорт завершен с ошибками (3 строки).\r\n\r\nИсправьте"));
    EXPECT_EQ(f.Label1->text(), "Завершено с ошибками");
    // The skipped rows keep what is stored.
    EXPECT_EQ(committed("select count(*) from GLASS_STD_COST where G1 = 5"), QStringList({"0"}));
    // Still seven rows, so the skipped ones were neither deleted nor added again under new IDs.
    EXPECT_EQ(committed("select count(*) from GLASS_STD_COST"), QStringList({"7"}));
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    EXPECT_EQ(file.readAll(), written) << "the workbook is not written";
}
