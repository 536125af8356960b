// The glass-unit order sheet and the bead list of an order, on the demo database.
#include "designer/data/tests/OVBaseFixture.h"
#include "designer/reports/engine/ReportPainter.h"
#include "designer/reports/fixed/BeadList.h"
#include "designer/reports/fixed/GlsRep.h"
#include "designer/reports/tests/ReportFixture.h"

#include <QStringList>

namespace {

using reports_test::pageTexts;

// A band's texts placed on one line of the page, joined by blanks.
QStringList PageLines(const TPreparedPage &page)
{
    // The key is the top edge in tenths, so texts whose tops differ by less than a rounding step
    // share a row. The map runs upwards, which gives the rows from top to bottom, while the texts
    // within a row keep the order of page.Items.
    std::map<int, QStringList> rows;
    for (const TPreparedItem &item : page.Items)
        if (item.ItemKind == TPreparedItem::Kind::Text && !item.Text.isEmpty())
            rows[qRound(item.Rect.top() * 10)] << item.Text;
    QStringList lines;
    for (const auto &[top, texts] : rows)
        lines << texts.join(QLatin1Char(' '));
    return lines;
}

// Builds a unit whose panes are all 4 thick, with chambers stored as PckTp. A count of 0 or below
// leaves the spacers unset, which is how the tests get single panes and fillings.
TGlassDescr Unit(int32_t chambers, std::initializer_list<int32_t> panes, int32_t spacer = 16)
{
    TGlassDescr descr;
    descr.IsSet = 1;
    descr.PckTp = chambers;
    int i = 0;
    for (int32_t type : panes) {
        descr.GlsTp[i] = type;
        descr.GlsSz[i] = 4;
        ++i;
    }
    // At most two spacers are written, all of type 1 and one thickness: Unit(2, {1, 4, 2}, 10)
    // fills both slots with 10, Unit(0, {1}) and Unit(-1, {3}) fill none.
    for (int k = 0; k < 2 && k < chambers; ++k) {
        descr.FlrTp[k] = 1;
        descr.FlrSz[k] = spacer;
    }
    return descr;
}

class GlassReports : public vh::test::OVBaseFixture {
protected:
    // Gives a fresh report over a fresh database, with the same heading data for each test. The
    // reference stays good until the next call, which replaces the report.
    TGlsRep &sheet()
    {
        create();
        // The report gets its type names through these two look-ups, which read base at the moment
        // they are called, so the database has to outlive any use of the report.
        rep = std::make_unique<TGlsRep>([this](int32_t id) { return base->GlassTypeTexts(id).first; },
                                        [this](int32_t id) { return base->FillerTypeTexts(id).first; });
        rep->FirmName = QStringLiteral("ООО «Окна»");
        rep->Supplier = QStringLiteral("Стекольный завод");
        rep->OrderNumber = QStringLiteral("1001/1");
        rep->Date = QDate(2024, 5, 20);
        return *rep;
    }
    // A member of the derived class, so it is destroyed before the members of the base fixture.
    std::unique_ptr<TGlsRep> rep;
};

TEST(GlassOrderItems, EqualGlassOfOneSizeMergesIntoTheFirstInOrder)
{
    // a and sameAsA are equal in content but lie at different addresses, so a merge that compared
    // pointers would leave them apart.
    TGlassDescr a = Unit(1, {1, 2}), sameAsA = Unit(1, {1, 2}), b = Unit(1, {1, 1});
    sameAsA.IdGlass = 40; // the stored unit takes no part
    // The last number is the count. Items 0, 2 and 4 come together as 1 + 1 + 3 = 5; the 500 x
    // 1000 item stays alone because a turned size is another size.
    std::vector<TGlassOrderItem> items = {{&a, 1000, 500, 0, 1},
                                          {&b, 1000, 500, 0, 1},
                                          {&sameAsA, 1000, 500, 0, 1},
                                          {&a, 500, 1000, 0, 2},
                                          {&a, 1000, 500, 0, 3}};
    MergeGlassOrderItems(items);
    struct Expect {
        const TGlassDescr *descr;
        // The pointers are compared as well: &a in the first place shows that the earliest item
        // survives, not the later equal one.
        int32_t width, height, count;
    } expected[] = {{&a, 1000, 500, 5}, {&b, 1000, 500, 1}, {&a, 500, 1000, 2}};
    // Stops the test on a wrong size, since the loop below indexes expected by the length of
    // items.
    ASSERT_EQ(items.size(), std::size(expected));
    for (size_t i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(items[i].Descr, expected[i].descr);
        EXPECT_EQ(items[i].Width, expected[i].width);
        EXPECT_EQ(items[i].Height, expected[i].height);
        EXPECT_EQ(items[i].Count, expected[i].count);
    }
}

TEST_F(GlassReports, TypeTextAlternatesPanesAndSpacersAndAFillingHasNone)
{
    TGlsRep &report = sheet();
    TGlassDescr sandwich = Unit(-1, {3});
    // Unit writes no spacer for a negative count, so this value is set by hand; the text must stay
    // empty even with a spacer slot in use.
    sandwich.FlrTp[1] = -1;
    const struct {
        TGlassDescr descr;
        // Each pane or spacer prints as thickness, blank and type name, with "- " between them.
        // Types 1, 2 and 4 read М1, И and У for panes, and spacer type 1 reads А.
        const char *text;
    } cases[] = {{Unit(0, {1}), "4 М1"},
                 {Unit(1, {1, 2}), "4 М1- 16 А- 4 И"},
                 {Unit(2, {1, 4, 2}, 10), "4 М1- 10 А- 4 У- 10 А- 4 И"},
                 {sandwich, ""},
                 {Unit(-2, {1}), ""}};
    for (const auto &c : cases)
        EXPECT_EQ(report.TypeText(c.descr), QString::fromUtf8(c.text)) << c.text;
}

// One unit's area is printed rounded; the totals add the printed area times the count.
TEST_F(GlassReports, TheSheetAddsThePrintedAreasAndCountsAndGoesToPdf)
{
    TGlsRep &report = sheet();
    TGlassDescr plain = Unit(1, {1, 2}), other = Unit(0, {1}), filling = Unit(-1, {3});
    // Areas in square metres: 0.5 x 3 = 1.5; 410 x 300 is 0.123, printed 0.12, x 3 = 0.36; 0.36 x
    // 1. The sum is 2.22, where unrounded areas would give 2.229 and print as 2,23.
    report.Items = {
        {&plain, 1000, 500, 0, 1}, {&plain, 1000, 500, 0, 2}, {&other, 410, 300, 0, 3}, {&filling, 600, 600, 0, 1}};
    // Joins the two lines of plain, 1 + 2, so the sheet shows one row with the count 3.
    report.MergeItems();
    const TPreparedReport prepared = report.QuickRep1.Prepare();
    ASSERT_EQ(prepared.PageCount(), 1);
    const QStringList lines = PageLines(prepared.Pages[0]);
    // contains() on a list compares whole strings, so each entry must be a complete row of the
    // page. The filling's row goes straight from count to area because its type text is empty and
    // PageLines skips empty texts.
    for (const char *line :
         {"ООО «Окна»", "Заказ № 1001/1", "1000 500 3 4 М1- 16 А- 4 И 0,5", "410 300 3 4 М1 0,12", "600 600 1 0,36",
          "Площадь: 2,22 кв.м Всего на листе: 7 шт. Лист 1", "Итого: 7 шт.", "Площадь: 2,22"})
        EXPECT_TRUE(lines.contains(QString::fromUtf8(line))) << line << "\n" << lines.join('\n').toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("в Стекольный завод 20.05.2024"))) << lines.join('\n').toStdString();
    EXPECT_EQ(report.TotalCount, 7);
    EXPECT_FLOAT_EQ(report.TotalArea, 1.5f + 0.36f + 0.36f);

    QTemporaryDir dir;
    const QString pdf = dir.filePath("glass.pdf");
    ASSERT_TRUE(WritePreparedPdf(prepared, pdf));
    // Text taken from a PDF may hold extra blanks and line breaks; simplified() turns each run of
    // them into one blank so that the phrases can be found.
    const QString text = reports_test::pdfText(pdf).simplified();
    for (const char *line : {"Ширина, мм", "Площадь, кв.м", "Заказ № 1001/1", "4 М1- 16 А- 4 И", "Итого: 7 шт."})
        EXPECT_TRUE(text.contains(QString::fromUtf8(line))) << line << "\n" << text.toStdString();
    const QImage page = RenderPreparedPage(prepared.Pages[0], 50);
    const int differing = reports_test::goldenPageDifference(page, QStringLiteral("glass-order-page1.png"));
    // Allows a fifth of a percent of the pixels to differ from the stored picture, which leaves
    // room for small drawing differences.
    EXPECT_LT(differing, page.width() * page.height() / 500) << differing << " pixels differ";

    // Prepared again, the sheet counts from nothing.
    EXPECT_EQ(PageLines(report.QuickRep1.Prepare().Pages[0]), lines);
}

TEST_F(GlassReports, ASheetBreakStartsTheSheetTotalsAfreshAndContinuesTheOrder)
{
    TGlsRep &report = sheet();
    TGlassDescr plain = Unit(1, {1, 2});
    // The heights run from 300 to 359, all different, so the merge joins nothing and 60 rows of 2
    // units remain, 120 in all.
    for (int i = 0; i < 60; ++i)
        report.Items.push_back({&plain, 1000, 300 + i, 0, 2});
    report.MergeItems();
    const TPreparedReport prepared = report.QuickRep1.Prepare();
    ASSERT_EQ(prepared.PageCount(), 2);
    const QStringList first = pageTexts(prepared.Pages[0]), second = pageTexts(prepared.Pages[1]);
    // Every row prints its width 1000 once and no height reaches that number, so counting this
    // text counts the rows of a page.
    const int onFirst = int(std::count(first.begin(), first.end(), QStringLiteral("1000")));
    const int onSecond = int(std::count(second.begin(), second.end(), QStringLiteral("1000")));
    // No row may be lost or printed twice at the break. Where the break falls is left open, and
    // the sheet totals below are worked out from the rows found.
    ASSERT_EQ(onFirst + onSecond, 60);
    EXPECT_TRUE(first.contains(QStringLiteral("Заказ № 1001/1")));
    EXPECT_TRUE(second.contains(QStringLiteral("Заказ № 1001/1 (продолжение)")));
    EXPECT_TRUE(first.contains(QStringLiteral("Всего на листе: %1 шт.").arg(onFirst * 2)));
    EXPECT_TRUE(second.contains(QStringLiteral("Всего на листе: %1 шт.").arg(onSecond * 2)));
    // The order's total covers both sheets, 60 x 2, unlike the sheet totals, which start again on
    // the second page.
    EXPECT_TRUE(second.contains(QStringLiteral("120 шт.")));
}

TEST_F(GlassReports, AnEmptyListPrintsNoLinesAndZeroTotals)
{
    TGlsRep &report = sheet();
    report.MergeItems();
    // Even without items a page must come out, as at(0) needs one.
    const QStringList texts = pageTexts(report.QuickRep1.Prepare().Pages.at(0));
    EXPECT_TRUE(texts.contains(QStringLiteral("0 шт.")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Всего на листе: 0 шт.")));
    // The area total prints as a bare "0", without decimals.
    EXPECT_TRUE(texts.contains(QStringLiteral("0")));
}

// Two lines a glass row of the order's positions: horizontal and vertical beads.
TEST_F(GlassReports, TheBeadListGivesTwoLinesAGlassRowOfTheOrdersPositions)
{
    // Rows 901 and 902 should appear. Row 903 has the position 0 and row 904 belongs to order 78,
    // so both must stay out of the list.
    prepare({"insert into GLASSES (ID, ORD_ID, POS, WIDTH, HEIGHT, CNT, GSZ1, FSZ1, GSZ2) "
             "values (901, 77, 2, 1000, 1500, 3, 4, 16, 4)",
             "insert into GLASSES (ID, ORD_ID, POS, WIDTH, HEIGHT, CNT, GSZ1, FSZ1, GSZ2, FSZ2, GSZ3) "
             "values (902, 77, 1, 700.6, 400, 1, 4, 10, 4, 10, 4)",
             "insert into GLASSES (ID, ORD_ID, POS, WIDTH, HEIGHT, CNT, GSZ1) values (903, 77, 0, 500, 500, 1, 4)",
             "insert into GLASSES (ID, ORD_ID, POS, WIDTH, HEIGHT, CNT, GSZ1) values (904, 78, 1, 500, 500, 1, 4)"});
    TOVBase &data = create();
    TForm6 form(data.Tr1);
    // The parameter is set before the query opens, and the query stays open until Prepare() has
    // read its rows.
    form.Shtapik.setParam(QStringLiteral("ORDER_ID"), 77);
    form.Shtapik.open();
    form.SetOrderNumber(QStringLiteral("1001/1"));
    const TPreparedReport prepared = form.QuickRep1.Prepare();
    form.Shtapik.close();
    ASSERT_EQ(prepared.PageCount(), 1);
    const QStringList lines = PageLines(prepared.Pages[0]);
    // The package is the sum of panes and spacers: 4 + 10 + 4 + 10 + 4 = 32 and 4 + 16 + 4 = 24.
    // Beads are 10 longer than the side with the fraction dropped, 700.6 giving 710, and their
    // number is twice the count, 3 giving 6.
    const QStringList expected = {QStringLiteral("Штапики заказа № 1001/1"),
                                  QStringLiteral("Ширина пакета Положение Длина Количество Позиция"),
                                  QStringLiteral("32 Г 710 2 1"),
                                  QStringLiteral("32 В 410 2 1"),
                                  QStringLiteral("24 Г 1010 6 2"),
                                  QStringLiteral("24 В 1510 6 2"),
                                  QStringLiteral("Страница 1 из 1")};
    // Compares the whole page in order, so position 1 must come before position 2 although it was
    // inserted later.
    EXPECT_EQ(lines, expected);

    QTemporaryDir dir;
    const QString pdf = dir.filePath("beads.pdf");
    ASSERT_TRUE(WritePreparedPdf(prepared, pdf));
    const QString text = reports_test::pdfText(pdf).simplified();
    EXPECT_TRUE(text.contains(QStringLiteral("24 Г 1010 6 2"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("24 В 1510 6 2"))) << text.toStdString();
    const QImage page = RenderPreparedPage(prepared.Pages[0], 50);
    const int differing = reports_test::goldenPageDifference(page, QStringLiteral("bead-list-page1.png"));
    EXPECT_LT(differing, page.width() * page.height() / 500) << differing << " pixels differ";
}

} // namespace
