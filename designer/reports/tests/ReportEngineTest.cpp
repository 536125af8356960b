/*
 * Runs the report engine from template to prepared pages and checks what was laid out and where.
 * The DemoReport tests load the demo template with its data and look at the texts in their printed
 * order, at positions in millimetres, at the PDF and at a rendered page. The ReportEngine tests
 * use small templates written in place, so that one rule at a time can be followed by arithmetic:
 * band handlers, page breaks or stretching. In all of them data, functions and handlers are in
 * place before Prepare, which does the whole layout in one call.
 */
#include "designer/reports/RubStrFunction.h"
#include "designer/reports/engine/ReportPainter.h"
#include "designer/reports/tests/ReportFixture.h"

#include <QDir>
#include <QFile>

namespace {

using reports_test::DemoData;

using reports_test::pageTexts;

// Gives each test a freshly loaded demo report that is not yet prepared. If the template fails to
// load, the assertion in SetUp keeps the test body from running.
class DemoReport : public ::testing::Test {
protected:
    void SetUp() override
    {
        data.bind(report);
        report.AddFunction(RubStrDeclaration.toString(), RubStrCategory.toString(), RubStrDescription.toString(),
                           RubStrUserFunction);
        const auto error = report.LoadTemplate(reports_test::sourceFile("data/demo.vhrep"));
        ASSERT_FALSE(error) << error->Line << ": " << error->Message.toStdString();
    }

    // Declared ahead of report, so it is destroyed after it and the report does not outlive the
    // data bound to it.
    DemoData data;
    TReport report;
};

TEST_F(DemoReport, LaysOutGroupsDetailsPageBreakFooterAndSums)
{
    const TPreparedReport prepared = report.Prepare();
    // Asserted, because both pages are indexed below.
    ASSERT_EQ(prepared.PageCount(), 2);
    EXPECT_EQ(prepared.Name, "Демо заказа");
    const QStringList first = pageTexts(prepared.Pages[0]);
    const QStringList second = pageTexts(prepared.Pages[1]);

    // The title opens the first page, the page header stands on both.
    EXPECT_EQ(first.first(), "Заказ № 12-345");
    EXPECT_EQ(first.filter("Ведомость заказа 12-345").size(), 1);
    EXPECT_EQ(second.first(), "Ведомость заказа 12-345");
    EXPECT_TRUE(second.contains("Лист 2"));

    // A group per position, each record followed by its glass units, the sum in the footer.
    const QStringList positions = first.mid(first.indexOf("Позиция 1"), 15);
    // The thousands are set off by a no-break space, which could not be told from a plain one in a
    // literal.
    const QString thousand = QStringLiteral("1") + QChar(0x00A0) + QStringLiteral("000,50");
    EXPECT_EQ(positions,
              QStringList({"Позиция 1", "Окно, 2 шт.", thousand, "Стеклопакет 4-16-4", "Окно, 1 шт.", "200,00",
                           "Стеклопакет 4-16-4", "Итого по позиции: 1200,50", "Позиция 2", "Балконная дверь, 1 шт.",
                           "34,06", "Стеклопакет 4-10-4-10-4", "Итого по позиции: 34,06", "1", "Петля 1"}));

    // The hardware runs over the page break, the handles under their rows.
    const QStringList all = first + second;
    // The pages are joined first, so the place of the break does not matter here. The search is
    // for the whole text "Петля 2" and does not stop at "Петля 20", and the slice starts one text
    // earlier, at the row's number.
    EXPECT_EQ(all.mid(all.indexOf("Петля 2") - 1, 4), QStringList({"2", "Петля 2", "4", "ручка: белая"}));
    EXPECT_TRUE(second.contains("Петля 30"));
    EXPECT_FALSE(first.contains("Петля 30"));

    // The footer stands on the last page only; the summary sums every position.
    EXPECT_TRUE(first.filter("Последняя страница").isEmpty());
    // The total is already right in the text, although it is known only when the layout is
    // finished.
    EXPECT_TRUE(second.contains("Последняя страница, 2 из 2"));
    // The sum is 1200,50 + 34,06. The count of 3 is that of the records, two in the first group
    // and one in the second, not of the groups.
    EXPECT_TRUE(second.contains("Всего: 1234,56, позиций 3")) << second.join("|").toStdString();
    // The text is compared whole, so the space at its end counts. The 56 hundredths are not
    // spelled out.
    EXPECT_TRUE(second.contains("Сумма прописью: Одна тысяча двести тридцать четыре рубля "));

    // The graphic field's pictures, kept in their proportions inside the framed box.
    std::vector<const TPreparedItem *> pictures;
    for (const TPreparedItem &item : prepared.Pages[0].Items)
        if (item.ItemKind == TPreparedItem::Kind::Image)
            pictures.push_back(&item);
    // One image item for each of the three records. The record without a picture still has its
    // item, with a null image.
    ASSERT_EQ(pictures.size(), 3u);
    EXPECT_EQ(pictures[0]->Image.pixelColor(5, 5), QColor(Qt::red));
    EXPECT_EQ(pictures[1]->Image.pixelColor(5, 5), QColor(Qt::blue));
    EXPECT_TRUE(pictures[2]->Image.isNull()) << "an empty field leaves the frame alone";
    EXPECT_NEAR(pictures[0]->Rect.width(), 40, 1e-9);
    EXPECT_NEAR(pictures[0]->Rect.height(), 22, 1e-9);
    EXPECT_NEAR(pictures[0]->Rect.left(), 10, 1e-9);

    // The page footer stands at the bottom margin, the header at the top.
    for (const TPreparedItem &item : prepared.Pages[1].Items) {
        if (item.Text.startsWith("Последняя")) {
            // The paper is 297 mm high and the margin 10 mm, and the text ends 1 mm above that, at
            // 286 mm. The loop alone would pass if no item matched, but the texts were already
            // found on this page above.
            EXPECT_NEAR(item.Rect.bottom(), 297 - 10 - 1, 1e-9);
        }
        if (item.Text.startsWith("Ведомость")) {
            EXPECT_NEAR(item.Rect.top(), 12, 1e-9);
        }
    }
}

TEST_F(DemoReport, PdfReadsBackWithThePrintedLines)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath("demo.pdf");
    ASSERT_TRUE(WritePreparedPdf(report.Prepare(), pdf));
    const QString text = reports_test::pdfText(pdf);
    const QStringList pages = text.split(u'\f');
    // The pages are split at form feeds, and one after the last page would add an empty part, so
    // there may be more than two.
    ASSERT_GE(pages.size(), 2) << text.toStdString();
    for (const char *line : {"Заказ № 12-345", "Позиция 1", "Итого по позиции: 1200,50", "Стеклопакет 4-10-4-10-4"})
        EXPECT_TRUE(pages[0].contains(QString::fromUtf8(line))) << line << "\n" << pages[0].toStdString();
    for (const char *line : {"Ведомость заказа 12-345", "Всего: 1234,56, позиций 3",
                             "Сумма прописью: Одна тысяча двести тридцать четыре рубля", "Последняя страница, 2 из 2"})
        EXPECT_TRUE(pages[1].contains(QString::fromUtf8(line))) << line << "\n" << pages[1].toStdString();
    // Counted over the whole document: the footer is on one page and the header on both.
    EXPECT_EQ(text.count("Последняя страница"), 1);
    EXPECT_EQ(text.count("Ведомость заказа"), 2);

    QProcess info;
    // Needs the pdfinfo program on the machine. If it cannot be started or takes longer than 30
    // seconds, the wait answers false and the test fails.
    info.start("pdfinfo", {pdf});
    ASSERT_TRUE(info.waitForFinished(30000));
    const QString meta = QString::fromUtf8(info.readAllStandardOutput());
    EXPECT_TRUE(meta.contains("Демо заказа")) << meta.toStdString();
    EXPECT_TRUE(meta.contains(ReportProducer)) << meta.toStdString();
}

// The first page rendered at 50 dots per inch against its golden picture; ORV_UPDATE_GOLDEN=1
// writes the golden picture anew.
TEST_F(DemoReport, RenderedPageMatchesItsGoldenPicture)
{
    const QImage page = RenderPreparedPage(report.Prepare().Pages.at(0), 50);
    const int differing = reports_test::goldenPageDifference(page, QStringLiteral("demo-page1.png"));
    // At 50 dots per inch an A4 page is about 413 x 585 pixels, so the limit is some 480 differing
    // pixels.
    EXPECT_LT(differing, page.width() * page.height() / 500) << differing << " pixels differ";
}

// The rows come from code and not from a data set: NeedData says whether there is one more,
// BeforePrint fills it in or hides it, and AfterPrint follows a row that was printed.
TEST(ReportEngine, BandHandlersNeedDataAndPictureByCode)
{
    TReport report;
    ASSERT_FALSE(report.LoadTemplateText(R"(<report>
      <masterdata name="Rows" height="10">
        <text name="Cell" width="50" height="5">[Line]: [Value]</text>
        <picture name="Pic" top="5" width="10" height="5" keepaspect="no"/>
      </masterdata>
      <summary name="Total" height="5"><text width="50" height="5">[COUNT(Rows)] / [SUM(Value, Rows)]</text></summary>
    </report>)"));
    int left = 4;
    // The test uses the value before the decrement, so the calls answer true for 4, 3, 2 and 1 and
    // false for 0. BeforePrint then sees 3, 2, 1 and 0, which gives the values 30, 20, 10 and 0.
    report.BandEvents("Rows").NeedData = [&](TReportBand &) { return left-- > 0; };
    // The name is written in lower case on purpose of nothing but its letters: "rows" must reach
    // the same band as "Rows".
    report.BandEvents("rows").BeforePrint = [&](TReportBand &band) {
        report.SetVariable("Value", left * 10);
        band.Visible = left != 1; // the third record is left out
        // Set anew for each record, before the band's objects are laid out.
        report.FindObject<TReportPicture>("Pic")->Picture = QImage(4, 2, QImage::Format_RGB32);
    };
    int after = 0;
    report.BandEvents("Rows").AfterPrint = [&](TReportBand &) { ++after; };
    const TPreparedReport prepared = report.Prepare();
    // The hidden third record still uses up a line number, so 4 follows 2. It is left out of the
    // totals, which are 3 records and 30 + 20 + 0 = 50.
    EXPECT_EQ(pageTexts(prepared.Pages[0]), QStringList({"1: 30", "2: 20", "4: 0", "3 / 50"}));
    EXPECT_EQ(after, 3);
    int pictures = 0;
    for (const TPreparedItem &item : prepared.Pages[0].Items)
        pictures += item.ItemKind == TPreparedItem::Kind::Image && item.Rect.size() == QSizeF(10, 5);
    EXPECT_EQ(pictures, 3);
}

TEST(ReportEngine, PageBreaksRepeatHeadersAndCountPages)
{
    TReport report;
    ASSERT_FALSE(report.LoadTemplateText(R"(<report>
      <page width="100" height="100" left="10" top="10" right="10" bottom="10"/>
      <pageheader height="10" firstpage="no"><text width="80" height="5">Head [Page]/[TotalPages]</text></pageheader>
      <columnheader height="5"><text width="80" height="5">Columns</text></columnheader>
      <masterdata name="Rows" rows="9" height="20"><text width="80" height="5">Row [Line]</text>
        <child name="Note" height="5"><text width="80" height="5">note</text></child>
      </masterdata>
      <pagefooter height="10" lastpage="no"><text width="80" height="5">Foot [Page]</text></pagefooter>
    </report>)"));
    const TPreparedReport prepared = report.Prepare();
    // The body holds 100 - 20 - 10 = 70 mm less the headers; a row with its note is 25 mm.
    ASSERT_EQ(prepared.PageCount(), 5);
    // Page 1 has no page header, so 70 - 5 = 65 mm are left for rows. Two rows with their notes
    // take 50 mm, and a third would need 75.
    EXPECT_EQ(pageTexts(prepared.Pages[0]), QStringList({"Columns", "Row 1", "note", "Row 2", "note", "Foot 1"}));
    // With the page header 55 mm are left, again enough for two rows. Nine rows at two a page make
    // five pages, and the header on page 2 already shows that total.
    EXPECT_EQ(pageTexts(prepared.Pages[1]),
              QStringList({"Head 2/5", "Columns", "Row 3", "note", "Row 4", "note", "Foot 2"}));
    // The ninth row is alone on the last page, which leaves out the footer because of
    // lastpage="no".
    EXPECT_EQ(pageTexts(prepared.Pages[4]), QStringList({"Head 5/5", "Columns", "Row 9", "note"}));
}

TEST(ReportEngine, StretchedTextGrowsItsBand)
{
    TReport report;
    ASSERT_FALSE(report.LoadTemplateText(R"(<report>
      <title height="6"><text width="30" height="6" stretch="yes">[Long]</text></title>
      <summary height="5"><text width="30" height="5">after</text></summary>
    </report>)"));
    // Forty words, 240 characters, in a column 30 mm wide need many lines, far more than the 6 mm
    // the template gives the text.
    report.SetVariable("Long", QStringLiteral("слово ").repeated(40));
    const TPreparedReport prepared = report.Prepare();
    const TPreparedItem &stretched = prepared.Pages[0].Items[0];
    const TPreparedItem &after = prepared.Pages[0].Items[1];
    EXPECT_GT(stretched.Rect.height(), 30);
    // The summary starts where the stretched text ends, so the title band has grown with its text
    // and not just let it run over the next band.
    EXPECT_NEAR(after.Rect.top(), stretched.Rect.bottom(), 1e-9);
}

} // namespace
