// The composition report of the open order or offer: its datasets and variables after a fill,
// over a fake main window with the model's test constructions and, for an order, the reference
// data of a real database; and its template laid out with them.
#include "designer/reports/fixed/KomercReport.h"
#include "designer/data/GlassHash.h"
#include "designer/data/tests/OVBaseFixture.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/opening/Plane.h"
#include "designer/model/tests/ReferenceConstruction.h"
#include "designer/reports/documents/DocDataLookup.h"
#include "designer/reports/tests/DocumentFakes.h"
#include "designer/reports/tests/ReportFixture.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

QString RowText(const DocRow &row, const char *field) { return row.at(QLatin1String(field)).asString(); }
double RowNumber(const DocRow &row, const char *field) { return row.at(QLatin1String(field)).asDouble(); }

// Counts every pixel that is not pure white. A picture that failed to load has no width or height
// and gives 0, so the check on the result also catches unreadable data.
int DrawnPixels(const QImage &picture)
{
    int drawn = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            drawn += picture.pixelColor(x, y) != QColor(Qt::white) ? 1 : 0;
    return drawn;
}

// Every opening of the frame's sashes glazed with the unit.
void GlazeSashes(TMainFrame &frame, const TGlassDescr &glass)
{
    // Reaches the planes of the sashes only; planes of the frame itself are left as they were.
    for (TMainFrame *sash : frame.Sashes)
        for (TPlane *plane : sash->Planes)
            plane->SetGlassDescr(glass);
}

// A unit of up to two panes and one spacer. A spacer of 0 also clears its type, which together
// with pack -1 and panes {24, 0} describes a sandwich filling 24 thick.
TGlassDescr KomUnit(int32_t pack, std::array<int32_t, 2> panes, std::array<int32_t, 2> paneTypes, int32_t spacer)
{
    TGlassDescr glass;
    glass.IsSet = 1;
    glass.PckTp = pack;
    glass.GlsSz[0] = panes[0];
    glass.GlsSz[1] = panes[1];
    glass.GlsTp[0] = paneTypes[0];
    glass.GlsTp[1] = paneTypes[1];
    glass.FlrSz[0] = spacer;
    glass.FlrTp[0] = spacer ? 1 : 0;
    return glass;
}

// A fill of the fake main window into the capturing output.
struct KomercFixture {
    FakeDocSource Source;
    FakeDocOutput Output;
    TKomercReport Report;
    // Runs the whole way from source to output. Tests read the rows from Output and the variables
    // from the report itself, so both members have to live as long as the checks.
    bool Run() { return Report.Run(Source, Output, QStringLiteral("/нет/Коммерческое предложение.vhrep")); }
    QVariant Var(const char *name) const { return Report.frxKomerc.Variable(QLatin1String(name)); }
};

} // namespace

TEST(KomercReport, ConstructionRowsCarryTheirPositionTextsPricesPictureGlassAndKits)
{
    // Position 1 is a block of two constructions, position 2 one construction with a marking.
    // The first construction's two sashes hold the same glass unit.
    ReferenceConstruction first(1000, 1400, {500}, false), second(600, 1400, {}, false), third(1000, 2000, {}, false);
    // Prices ending in .5 make the rounding visible, both for one construction and for the price
    // times the copies.
    first.Frame->Price = 1234.5;
    // The row shows this as "A B C": the three prefixes are removed and the commas become blanks.
    // Constructions without the text keep only the system name and its trailing blank.
    first.Frame->BlockText = QStringLiteral("рам=A,имп=B,ств=C");
    second.Frame->Price = 100.5;
    third.Frame->Price = 10;
    GlazeSashes(*first.Frame, KomUnit(1, {4, 4}, {1, 2}, 16));
    GlazeSashes(*second.Frame, KomUnit(-1, {24, 0}, {3, 0}, 0));
    GlazeSashes(*third.Frame, KomUnit(1, {4, 4}, {1, 2}, 10));
    // Numbers separated by blanks, with one at the end: two kit rows must come out, not a third
    // empty one.
    first.Frame->Sashes.first()->KitText = QStringLiteral("7 12 ");
    KomercFixture f;
    FakePosition &block = f.Source.AddPosition(1, first.Frame.get());
    // The copies belong to the position and so apply to both of its constructions, in count, cost
    // and area.
    block.CopiesValue = 3;
    block.MoreFrames = {second.Frame.get()};
    // A marking takes the place of the default text "позиция № 2".
    f.Source.AddPosition(2, third.Frame.get()).NoteValue = QStringLiteral("Кухня");
    ASSERT_TRUE(f.Run());
    EXPECT_EQ(f.Output.Loaded, KomercReportTitle);

    const std::vector<DocRow> &wins = f.Output["KomWins"];
    // Three rows for two positions, since each construction of a block has its own. The loop below
    // relies on this size.
    ASSERT_EQ(wins.size(), 3u);
    // The position cost is rounded after multiplying: 1234.5 x 3 = 3703.5 gives 3704, whereas
    // three times the rounded 1234 would give 3702.
    struct Case {
        int pos, count;
        const char *descr, *profile;
        double winCost, posCost;
    } cases[] = {
        // Halves go to the even neighbour: 1234.5 -> 1234, 3703.5 -> 3704, 100.5 -> 100, 301.5 -> 302.
        {1, 3, "позиция № 1", "Система 70 A B C", 1234, 3704},
        {1, 3, "позиция № 1", "Система 70 ", 100, 302},
        {2, 1, "Кухня", "Система 70 ", 10, 10},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case &c = cases[i];
        SCOPED_TRACE(i);
        // ROW numbers the constructions through all positions, while POS repeats inside a block.
        // The glass and kit rows refer to a construction by this ROW.
        EXPECT_EQ(wins[i].at("ROW").asInt(), int(i) + 1);
        EXPECT_EQ(wins[i].at("POS").asInt(), c.pos);
        EXPECT_EQ(wins[i].at("CNT").asInt(), c.count);
        EXPECT_EQ(RowText(wins[i], "DESCR"), QString::fromUtf8(c.descr));
        EXPECT_EQ(RowText(wins[i], "PROF_SYS"), QString::fromUtf8(c.profile));
        EXPECT_EQ(RowText(wins[i], "COLOR"), "Белый");
        EXPECT_EQ(RowText(wins[i], "FUR_SYST"), "Фурнитура А");
        EXPECT_DOUBLE_EQ(RowNumber(wins[i], "WIN_COST"), c.winCost);
        EXPECT_DOUBLE_EQ(RowNumber(wins[i], "POS_COST"), c.posCost);
        const QImage picture = QImage::fromData(wins[i].at("PIC").asBytes(), "BMP");
        EXPECT_EQ(picture.size(), QSize(200, 200));
        // The picture has 200 x 200 = 40000 pixels, so more than one in a hundred must be drawn
        // on.
        EXPECT_GT(DrawnPixels(picture), 400) << "the construction is drawn";
    }

    const std::vector<DocRow> &packs = f.Output["KomPack"];
    ASSERT_EQ(packs.size(), 3u) << "one row per distinct unit of each construction";
    // The two equal sashes of the first construction give a single row. The formulas here hold
    // thicknesses only; the database test below gets the type names as well.
    const std::pair<int, const char *> units[] = {{1, "4-16-4"}, {2, "Сэндвич - 24"}, {3, "4-10-4"}};
    for (size_t i = 0; i < packs.size(); ++i) {
        EXPECT_EQ(packs[i].at("ROW").asInt(), units[i].first);
        EXPECT_EQ(RowText(packs[i], "FORMULA"), QString::fromUtf8(units[i].second));
    }

    const std::vector<DocRow> &kits = f.Output["KomCompl"];
    ASSERT_EQ(kits.size(), 2u);
    EXPECT_EQ(RowText(kits[0], "DESCR"), "Комплект 7");
    EXPECT_EQ(RowText(kits[1], "DESCR"), "Комплект 12");
    // Kits carry the ROW of the construction whose sash names them, here the first.
    EXPECT_EQ(kits[1].at("ROW").asInt(), 1);

    // 1 m x 1.4 m three times, 0.6 m x 1.4 m three times, 1 m x 2 m once.
    EXPECT_NEAR(f.Var("ZAK_S").toDouble(), 3 * 1.4 + 3 * 0.84 + 2, 1e-6);
    EXPECT_EQ(f.Var("ZAK_S").typeId(), QMetaType::Double);
}

TEST(KomercReport, AdditionalItemsAreListedAndCountedIntoTheTotal)
{
    ReferenceConstruction frame(1000, 1400, {}, false);
    frame.Frame->Price = 1234.5;
    KomercFixture f;
    f.Source.AddPosition(1, frame.Frame.get()).CopiesValue = 3;
    // Position 0 stands for the whole order and is printed as "-"; any other number is printed as
    // it is.
    const auto item = [](const char *charact, double price, int32_t count, int32_t pos) {
        TDocAdditionalItem row;
        row.Charact = QString::fromUtf8(charact);
        row.SalePrice = price;
        row.Count = count;
        row.Pos = pos;
        return row;
    };
    f.Source.Items = {item("Подоконник 300", 250.25, 2, 0), item("Отлив 150", 99.5, 1, 12)};
    ASSERT_TRUE(f.Run());

    const std::vector<DocRow> &items = f.Output["KomDops"];
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(RowText(items[0], "POS"), "-") << "an item of the whole order";
    EXPECT_EQ(RowText(items[1], "POS"), "12");
    EXPECT_EQ(RowText(items[0], "DESCR"), "Подоконник 300");
    EXPECT_DOUBLE_EQ(RowNumber(items[0], "COST"), 250.25);
    EXPECT_EQ(items[0].at("CNT").asInt(), 2);
    // The constructions enter with their rounded cost, 1234.5 x 3 = 3703.5 as 3704. Each item adds
    // its sale price once, whatever its count: 3704 + 250.25 + 99.5 = 4053.75.
    EXPECT_DOUBLE_EQ(f.Var("ZAK_COST").toDouble(), 3704 + 250.25 + 99.5);
}

TEST(KomercReport, AnOfferTakesItsOwnTextsAndTheSellerMissingValuesStayEmpty)
{
    KomercFixture f;
    // No order is open, so the offer flag alone has to be enough for a fill.
    f.Source.Order = -1;
    f.Source.Offer = true;
    f.Source.Number = QStringLiteral("КП-17");
    // The apostrophe and the square brackets must reach the variable unchanged.
    f.Source.OfferTexts.Address = QStringLiteral("ул. О'Нила, 5 [корп. 2]");
    f.Source.OfferTexts.Name = QStringLiteral("Сидоров");
    f.Source.OfferTexts.Contact = QStringLiteral("+7 900 000-00-00");
    // Set on purpose although CUST_NOTE is expected to be empty: an offer's note does not get into
    // the report.
    f.Source.OfferTexts.Note = QStringLiteral("не показывается");
    f.Source.OfferTexts.Date = QDateTime(QDate(2025, 3, 7), QTime(10, 0));
    // There is no entry for a telephone, so SALER_TEL must come out as an empty text.
    f.Source.Settings = {{"Firm", "ООО \"Окна\""}, {"Adr", "пр. Мира, 1"}, {"Family", "Иванов"}};
    f.Source.PriceRecord.Montage.Value = 1500.5;
    f.Source.PriceRecord.Finishing.Value = 300;
    ASSERT_TRUE(f.Run());

    // The fields do not hold what their names suggest: CUST_NAME takes the date without its time,
    // and CUST_TEL takes the person's name.
    const std::pair<const char *, QVariant> expected[] = {
        {"TP_REP", "Коммерческое предложение"},
        {"NUMBER", "КП-17"},
        {"CUST_NAME", "07.03.2025"},
        {"CUST_ADDR", "ул. О'Нила, 5 [корп. 2]"},
        {"CUST_TEL", "Сидоров"},
        {"CUST_CONTACT", "+7 900 000-00-00"},
        {"CUST_NOTE", ""},
        {"SALER_NAME", "ООО \"Окна\""},
        {"SALER_ADDR", "пр. Мира, 1"},
        {"SALER_TEL", ""},
        {"SALER_CONTACT", "Иванов"},
        {"MONTAG", 1500.5},
        {"OTDELKA", 300.0},
        {"ZAK_S", 0.0},
        {"ZAK_COST", 1500.5 + 300}, // the installation and finishing printed above the total
    };
    // The type is compared first, because an unset variable would also read as an empty string or
    // as 0 and pass the value check.
    for (const auto &[name, value] : expected) {
        SCOPED_TRACE(name);
        const QVariant actual = f.Var(name);
        EXPECT_EQ(actual.typeId(), value.typeId() == QMetaType::Double ? QMetaType::Double : QMetaType::QString);
        if (value.typeId() == QMetaType::Double)
            EXPECT_DOUBLE_EQ(actual.toDouble(), value.toDouble());
        else
            EXPECT_EQ(actual.toString(), value.toString());
    }
}

TEST(KomercReport, NothingHappensWithoutAnOpenOrderOrOffer)
{
    ReferenceConstruction frame(1000, 1400, {}, false);
    KomercFixture f;
    f.Source.AddPosition(1, frame.Frame.get());
    f.Source.Order = 5;
    // This fill with an open order leaves one row behind, against which the refused fill can be
    // checked.
    ASSERT_TRUE(f.Report.Fill(f.Source));
    f.Source.Order = -1;
    f.Source.Offer = false;
    // The refusal has to come before the datasets are cleared, or the row count below would drop
    // to 0.
    EXPECT_FALSE(f.Report.Fill(f.Source));
    EXPECT_EQ(f.Report.KomWins.recordCount(), 1) << "the rows of the last fill stay";
    // Run() gives up as well, before it loads a template or shows anything on the output.
    EXPECT_FALSE(f.Run());
    EXPECT_FALSE(f.Output.Shown);
    EXPECT_TRUE(f.Output.Loaded.isEmpty());
}

namespace {

// An order on the database with its stage, read through the documents' reference data.
class KomercReportDbTest : public vh::test::OVBaseFixture {
protected:
    void SetUp() override
    {
        // The base fixture is set up first, then the rows are prepared, and only then is the
        // database created. The doubled apostrophe in the address is SQL for a single one.
        OVBaseFixture::SetUp();
        prepare({"insert into WINORDER (ID, NUMBER, ORDERDATE) values (50, '1001', '2024-05-02 00:00:00')",
                 "insert into STAGE (ID, ORDERID, ADDRESS, UNLOADDATE, FIO, KONTAKTDATA, NOTE, STAGEPOS) values "
                 "(60, 50, 'ул. О''Нила, 5', '2024-05-12 00:00:00', 'Петров', '8-800', 'после обеда', 1)",
                 "insert into ORDERS (ID, NUMBER, STAGE, MAN_ID, DEALER) values (900, '1001/1', 1, 60, 1)"});
        // The reference data is reached through the globals OVBase and GlHash, so both must be set
        // before a test fills the report.
        OVBase = &create();
        cache = NewGlHash();
        GlHash = cache.get();
    }
    void TearDown() override
    {
        // The global is cleared before the cache it points to is freed, and the base fixture is
        // torn down last, so neither global is left pointing at a destroyed object.
        GlHash = nullptr;
        cache.reset();
        OVBase = nullptr;
        OVBaseFixture::TearDown();
    }
    // Owns the cache; GlHash only borrows it.
    std::unique_ptr<TGlHash> cache;
};

} // namespace

TEST_F(KomercReportDbTest, AnOrderTakesItsStageAndItsGlassTextsAndTheTemplateShowsThemAsTheyAre)
{
    ReferenceConstruction frame(1000, 1400, {}, false);
    GlazeSashes(*frame.Frame, KomUnit(1, {4, 4}, {1, 2}, 16));
    // Declared before source, which keeps a pointer to it, so it is destroyed after source.
    TDocDataLookup lookup;
    FakeDocSource source;
    source.DataLookup = &lookup;
    // The ID of the ORDERS row inserted in SetUp; the stage texts are found from it.
    source.Order = 900;
    source.Number = QStringLiteral("1001/1");
    source.AddPosition(1, frame.Frame.get());
    TKomercReport report;
    // The template is read from the source tree. Without ORV_SOURCE_DIR the path starts at
    // /designer, and the next check fails unless a template lies there.
    const QString templatePath = qEnvironmentVariable("ORV_SOURCE_DIR") +
                                 QStringLiteral("/designer/reports/templates/") + KomercTemplateName +
                                 QStringLiteral(".vhrep");
    // The result holds a value only when loading failed. This test loads the template and calls
    // Fill() itself, without an output, so that it can lay out the pages afterwards.
    ASSERT_FALSE(report.frxKomerc.LoadTemplate(templatePath).has_value());
    ASSERT_TRUE(report.Fill(source));

    const auto var = [&](const char *name) { return report.frxKomerc.Variable(QLatin1String(name)).toString(); };
    EXPECT_EQ(var("TP_REP"), "Заказ");
    // As with an offer, this field shows a date, here the UNLOADDATE of the stage.
    EXPECT_EQ(var("CUST_NAME"), "12.05.2024");
    EXPECT_EQ(var("CUST_ADDR"), "ул. О'Нила, 5");
    EXPECT_EQ(var("CUST_TEL"), "Петров");
    EXPECT_EQ(var("CUST_CONTACT"), "8-800");
    EXPECT_EQ(var("CUST_NOTE"), "после обеда");
    // The dataset is moved to its first row, because fieldByName() reads the current one.
    report.KomPack.first();
    EXPECT_EQ(report.KomPack.fieldByName(QStringLiteral("FORMULA")).asString(), "4М1-16А-4И");

    // Lays out the loaded template with the rows and variables of the fill, so this part also
    // depends on the names used in the template.
    const QStringList texts = reports_test::reportTexts(report.frxKomerc.Prepare());
    // Each entry is a full text of the page, label and value together. The position has no
    // marking, so its default text "позиция № 1" appears.
    for (const char *text : {"Заказ № 1001/1", "Адрес: ул. О'Нила, 5", "Контактное лицо: Петров", "Телефон: 8-800",
                             "Дата: 12.05.2024", "Стеклопакет: 4М1-16А-4И", "Поз. 1: позиция № 1"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(text))) << text << "\n" << texts.join('\n').toStdString();
}
