/*
 * Exports the prepared demo report to text, xlsx, docx, html, rtf and jpeg and checks the written
 * files. SetUp prepares the report once for each test, and each export gets it with a path in a
 * temporary folder. The text formats are read back directly, and the xlsx and docx files go
 * through Python scripts that turn them into lines. Most checks follow two facts of the demo: it
 * has two pages, and two of its three image items hold a picture.
 */
#include "designer/reports/export/ReportExports.h"
#include "designer/reports/RubStrFunction.h"
#include "designer/reports/tests/ReportFixture.h"

#include <QFile>
#include <QFileInfo>

namespace {

class ExportsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        data.bind(report);
        report.AddFunction(RubStrDeclaration.toString(), RubStrCategory.toString(), RubStrDescription.toString(),
                           RubStrUserFunction);
        ASSERT_FALSE(report.LoadTemplate(reports_test::sourceFile("data/demo.vhrep")));
        prepared = report.Prepare();
        ASSERT_EQ(prepared.PageCount(), 2);
    }

    // A file that cannot be opened reads as an empty string, so a missing file makes the checks on
    // its content fail without a separate test.
    QString read(const QString &name)
    {
        QFile file(dir.filePath(name));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    reports_test::DemoData data;
    TReport report;
    TPreparedReport prepared;
    QTemporaryDir dir;
};

TEST_F(ExportsTest, TextPlacesRowsAndSeparatesPages)
{
    ASSERT_TRUE(ExportText(prepared, dir.filePath("r.txt")));
    const QStringList pages = read("r.txt").split(u'\f');
    ASSERT_EQ(pages.size(), 2);
    const QStringList lines = pages[0].split(u'\n');
    // The whole line is compared, so the columns are fixed: 28 spaces, 11 characters of text and
    // 36 spaces put the sum at column 75, counted from 0. There is a no-break space inside the
    // number.
    EXPECT_TRUE(lines.contains(QString(28, u' ') + "Окно, 2 шт." + QString(36, u' ') + "1" + QChar(0xA0) + "000,50"))
        << pages[0].toStdString();
    EXPECT_TRUE(pages[1].contains("Сумма прописью: Одна тысяча двести тридцать четыре рубля"));
}

TEST_F(ExportsTest, ExcelReadsBackWithNumbersAsNumbers)
{
    const QString path = dir.filePath("r.xlsx");
    ASSERT_TRUE(ExportXlsx(prepared, path));
    const QStringList rows = reports_test::pythonReader("ReadXlsx.py", path).split(u'\n');
    EXPECT_EQ(rows.value(0), "sheet:Отчет");
    EXPECT_EQ(rows.value(1), "title:Демо заказа");
    // The reader's output joins the cells of a row with "|" and puts "#" before a number. The
    // printed "1 000,50" must therefore arrive as the number 1000.5, not as text.
    EXPECT_TRUE(rows.contains("Окно, 2 шт.|#1000.5")) << rows.join('\n').toStdString();
    EXPECT_TRUE(rows.contains("#2|Петля 2|#4")) << rows.join('\n').toStdString();
    EXPECT_TRUE(rows.contains("Заказ № 12-345"));
}

TEST_F(ExportsTest, WordReadsBackWithPicturesAndPageBreaks)
{
    const QString path = dir.filePath("r.docx");
    ASSERT_TRUE(ExportDocx(prepared, path, {}));
    const QStringList lines = reports_test::pythonReader("ReadDocx.py", path).split(u'\n');
    EXPECT_TRUE(lines.contains("Позиция 1")) << lines.join('\n').toStdString();
    EXPECT_TRUE(lines.contains("2\tПетля 2\t4"));
    // The line is expected without the space that ends this text in the prepared report.
    EXPECT_TRUE(lines.contains("Сумма прописью: Одна тысяча двести тридцать четыре рубля"));
    // The third image item is null and must not become a picture in the document.
    EXPECT_TRUE(lines.contains("pictures:2"));
    EXPECT_TRUE(lines.contains("breaks:1"));

    TWordExportOptions second;
    // Pages are numbered from 1, so this picks the second page, the one marked "Лист 2".
    second.Pages = {2};
    second.Pictures = false;
    // Written over the first file. With one page chosen there is nothing to separate, so no break
    // is expected.
    ASSERT_TRUE(ExportDocx(prepared, path, second));
    const QStringList page2 = reports_test::pythonReader("ReadDocx.py", path).split(u'\n');
    EXPECT_FALSE(page2.contains("Позиция 1"));
    EXPECT_TRUE(page2.contains("Ведомость заказа 12-345\tЛист 2"));
    EXPECT_TRUE(page2.contains("pictures:0"));
    EXPECT_TRUE(page2.contains("breaks:0"));
}

TEST_F(ExportsTest, HtmlRtfAndJpegWriteTheirFiles)
{
    ASSERT_TRUE(ExportHtml(prepared, dir.filePath("r.html")));
    const QString html = read("r.html");
    EXPECT_TRUE(html.contains("Итого по позиции: 1200,50"));
    EXPECT_EQ(html.count("<div class=\"page\""), 2);
    // The pictures are written into the page itself as data, so the HTML needs no files beside it.
    EXPECT_EQ(html.count("src=\"data:image/png;base64,"), 2);
    EXPECT_TRUE(html.contains("<line "));

    ASSERT_TRUE(ExportRtf(prepared, dir.filePath("r.rtf")));
    const QString rtf = read("r.rtf");
    EXPECT_TRUE(rtf.startsWith("{\\rtf1"));
    // One break for two pages. The search is for a part of the text, so any other control word
    // that begins with \page would be counted too.
    EXPECT_EQ(rtf.count("\\page"), 1);
    EXPECT_EQ(rtf.count("\\pngblip"), 2);
    // "Окно" as Unicode escapes.
    EXPECT_TRUE(rtf.contains("\\u1054?\\u1082?\\u1085?\\u1086?"));

    const QStringList jpegs = ExportJpeg(prepared, dir.filePath("r.jpg"));
    // One file a page, with the page number, from 1, put before the extension. The answer lists
    // the files in page order.
    ASSERT_EQ(jpegs, QStringList({dir.filePath("r_1.jpg"), dir.filePath("r_2.jpg")}));
    const QImage page = QImage(jpegs[1]);
    // The A4 page in millimetres at 150 dots per inch: 210 / 25.4 * 150 is about 1240 and 297 /
    // 25.4 * 150 about 1754 pixels.
    EXPECT_EQ(page.size(), QSize(qRound(210 / 25.4 * 150), qRound(297 / 25.4 * 150)));
}

TEST_F(ExportsTest, UnwritablePlacesAnswerFalse)
{
    // These folders do not exist, and an export is expected to fail there and not to create them.
    const QString nowhere = dir.filePath("no/such/folder/r");
    EXPECT_FALSE(ExportText(prepared, nowhere + ".txt"));
    EXPECT_FALSE(ExportHtml(prepared, nowhere + ".html"));
    EXPECT_FALSE(ExportRtf(prepared, nowhere + ".rtf"));
    EXPECT_FALSE(ExportXlsx(prepared, nowhere + ".xlsx"));
    EXPECT_FALSE(ExportDocx(prepared, nowhere + ".docx", {}));
    // ExportJpeg returns the written files and has no false to answer, so an empty list stands for
    // failure.
    EXPECT_TRUE(ExportJpeg(prepared, nowhere + ".jpg").isEmpty());
}

} // namespace
