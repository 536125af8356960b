// The document run over a fake main window and the model's test constructions.
#include "designer/reports/documents/DocumentRun.h"
#include "designer/model/bar/Impost.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/opening/Plane.h"
#include "designer/model/tests/PlaneTestSupport.h"
#include "designer/model/tests/ReferenceConstruction.h"
#include "designer/reports/DocsDM.h"
#include "designer/reports/documents/DocumentBuilders.h"
#include "designer/reports/documents/DocumentPositions.h"
#include "designer/reports/tests/DocumentFakes.h"
#include "platform/binary/BinaryIO.h"
#include "platform/ui/testing/ScriptedUi.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

using vh::ui::ScriptedUi;

// Like Number below, throws through at() when the row lacks the field, so a misspelt name fails
// the test instead of passing as an empty text.
QString Text(const DocRow &row, const char *field) { return row.at(QLatin1String(field)).asString(); }
double Number(const DocRow &row, const char *field) { return row.at(QLatin1String(field)).asDouble(); }

// A run of the fake main window into the capturing output.
struct RunFixture {
    // Held by value, so a fixture made inside a loop starts each case with zero counters and no
    // kept rows.
    FakeDocSource Source;
    FakeDocOutput Output;
    bool Run()
    {
        return TDocumentRun(Source, Output).Run(QStringLiteral("Заказ"), QStringLiteral("/нет/Заказ.vhrep"), true);
    }
};

// A glass unit with two equal panes and one spacer. Unit(4, 16) is the one
// FakeDocLookup::GlassText renders as "4-16-4", which is how the tests recognise it in the rows.
TGlassDescr Unit(int32_t pane, int32_t spacer)
{
    TGlassDescr glass;
    glass.IsSet = 1;
    glass.PckTp = 1;
    glass.GlsSz[0] = glass.GlsSz[1] = pane;
    glass.FlrSz[0] = spacer;
    return glass;
}

// The only opening of a sash without sashes of its own.
TPlane *SashOpening(TMainFrame &sash) { return sash.Planes.first(); }

// The frame keeps ownership; the copy of the pointers gives tests an index, in the frame's own
// sash order.
std::vector<TMainFrame *> SashesOf(const TMainFrame &frame) { return {frame.Sashes.begin(), frame.Sashes.end()}; }

// A handle marker of the kind on the sash's first bar.
void AddHandle(TMainFrame &sash, int32_t handleId, uint8_t type)
{
    sash.HandleId = handleId;
    TImpost *bar = sash.Bars.first();
    auto marker = std::make_unique<TFittings>(bar);
    marker->MarkerKind = TFittings::Handle;
    marker->PosMode = type;
    bar->Fittings.append(std::move(marker));
}

// Mind the argument order: quantity stands before purchase. Line(5, 40, "PROF", 2000, 30) is
// element 5 sold for 40, quantity 2000, bought for 30.
TWorkLine Line(int32_t item, double sale, const QString &purpose = {}, int32_t quantity = 1, double purchase = 0)
{
    TWorkLine line;
    line.ElemId = item;
    line.Sale = sale;
    line.Purchase = purchase;
    line.Quantity = quantity;
    line.Purpose = purpose;
    return line;
}

} // namespace

TEST(DocumentRun, TheHeadersMoneyIsRoundedAndMultipliedAsEachFieldSays)
{
    // The total is rounded before the factor: 1234.5 becomes 1235 and then 2470, where multiplying
    // first would give 2469. Finishing goes the other way: 1234.99 times 2 is 2469.98, expected as
    // 2469, while dropping the fraction first would give 2468. The third case shows -3.7 cut
    // towards zero to -3, not down to -4.
    struct Case {
        double total, finishing, factor;
        double sum;
        int finishingField;
    } cases[] = {{1234.5, 1234.99, 1, 1235, 1234}, {1234.5, 1234.99, 2, 2470, 2469}, {1234.49, -3.7, 1, 1234, -3}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.total);
        RunFixture f;
        f.Source.Factor = c.factor;
        f.Source.PriceRecord.Total = c.total;
        // Finishing and dismantling share one price but have opposite flags, so a mix-up between
        // the two IS_CHANGE fields would show.
        f.Source.PriceRecord.Finishing = {c.finishing, true};
        f.Source.PriceRecord.Dismantling = {c.finishing, false};
        f.Source.PriceRecord.Sills = {100, true};
        f.Source.PriceRecord.Profit = 70;
        ASSERT_TRUE(f.Run());
        EXPECT_DOUBLE_EQ(f.Output.One("frxDocsDS", "ORDER_SUMM_PRICE").asDouble(), c.sum);
        EXPECT_EQ(f.Output.One("frxDocsDS", "ORDER_OTDELKA_PRICE").asInt(), c.finishingField);
        EXPECT_EQ(f.Output.One("frxDocsDS", "ORDER_DEMONTAG_PRICE").asInt(), c.finishingField);
        EXPECT_TRUE(f.Output.One("frxDocsDS", "IS_CHANGE_OTDELKA").asBool());
        EXPECT_FALSE(f.Output.One("frxDocsDS", "IS_CHANGE_DEMONTAGE").asBool());
        EXPECT_DOUBLE_EQ(f.Output.One("frxDocsDS", "ORDER_PODOK_PRICE").asDouble(), 100 * c.factor);
        EXPECT_DOUBLE_EQ(f.Output.One("frxDocsDS", "ORDER_SKIDKA").asDouble(), 5) << "not multiplied";
        EXPECT_DOUBLE_EQ(f.Output.One("frxDocsDS", "ORDER_PROFIT").asDouble(), 70) << "not multiplied";
        EXPECT_DOUBLE_EQ(f.Output.One("frxDocsDS", "CURRENCY_EXC").asDouble(), c.factor);
        EXPECT_EQ(f.Source.PriceCalcs, 1) << "the order price asked again before it is read";
    }
}

// An offer without a contact person is made out to its customer.
TEST(DocumentRun, AnOrderTakesItsStageAndDealerAnOfferItsOwnTexts)
{
    // An order takes its dealer from the order details, id 40; an offer takes the source's own
    // DealerId, 11 by default. That second dealer's name also becomes the customer's name when the
    // offer has no contact, as the last case expects.
    struct Case {
        bool offer;
        QString contact; // the offer's contact person
        QString name, note, dealer, dealerNumber;
        int stagePos;
        bool orderDates;
    } cases[] = {{false, "", "Петров", "Позвонить", "Дилер заказа", "D-77", 4, true},
                 {true, "Сидоров", "Сидоров", "", "Свой дилер", "", 0, false},
                 {true, "", "Свой дилер", "", "Свой дилер", "", 0, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE((c.offer ? "offer " : "order ") + c.name.toStdString());
        RunFixture f;
        FakeDocLookup &lookup = f.Source.LookupData;
        // Filled for the offers too. The stage's name, note and position must not leak into an
        // offer's header, and they would be visible there if they did.
        lookup.Stage = {"ул. Садовая",
                        "555-01",
                        "Петров",
                        "Позвонить",
                        QDateTime(QDate(2024, 5, 2), QTime()),
                        QDateTime(QDate(2024, 4, 1), QTime()),
                        4};
        lookup.Details.DealerId = 40;
        lookup.Details.DealerNumber = "D-77";
        lookup.Details.Upload = QDateTime(QDate(2024, 6, 1), QTime());
        lookup.Details.Notes = {"первая", "вторая", "третья"};
        lookup.Dealers[40] = {"Дилер заказа", "", ""};
        lookup.Dealers[11] = {"Свой дилер", "", ""};
        lookup.OfferCreated = QDateTime(QDate(2024, 3, 3), QTime(10, 0));
        if (c.offer) {
            f.Source.Order = -1;
            f.Source.Offer = true;
            // The note and the position 9 given here are expected to be absent from the header: an
            // offer prints an empty C_NOTE and STAGEPOS 0.
            f.Source.OfferTexts = {
                "пр. Мира", "777", c.contact, "забытая заметка", QDateTime(QDate(2024, 3, 5), QTime()), {}, 9};
        }
        ASSERT_TRUE(f.Run());
        EXPECT_EQ(f.Output.One("frxDocsDS", "C_NAME").asString(), c.name);
        EXPECT_EQ(f.Output.One("frxDocsDS", "C_NOTE").asString(), c.note);
        EXPECT_EQ(f.Output.One("frxDocsDS", "STAGEPOS").asInt(), c.stagePos);
        EXPECT_EQ(f.Output.One("frxDocsDS", "DEALER_NAME").asString(), c.dealer);
        EXPECT_EQ(f.Output.One("frxDocsDS", "DEALER_ORDER_NUMBER").asString(), c.dealerNumber);
        EXPECT_EQ(!f.Output.One("frxDocsDS", "ORDER_DT_UPLOAD").isNull(), c.orderDates);
        EXPECT_EQ(f.Output.One("frxDocsDS", "ORDER_NOTE3").asString(), c.orderDates ? "третья" : "");
        // An offer's creation date comes from OfferCreateTime and not from the date among its
        // texts; an order's comes from the second date of its stage record.
        EXPECT_EQ(f.Output.One("frxDocsDS", "CREATE_DATE").asDateTime().date(),
                  c.offer ? QDate(2024, 3, 3) : QDate(2024, 4, 1));
        // The initials are built from the third and fourth texts of the default UserRow and are
        // the same for orders and offers.
        EXPECT_EQ(f.Output.One("frxDocsDS", "OWNER_SOTRUDNIK_INICIAL").asString(), "И.П.");
    }
}

TEST(DocumentRun, NothingRunsWithoutADocumentAfterCancelOrARefusedRecalculation)
{
    // The recalculation counts fix the order of the checks. Without an order or offer nothing is
    // recalculated; a refused recalculation ends the run after one call; Cancel also comes after
    // one call, so the price question follows the first recalculation.
    struct Case {
        const char *what;
        int32_t order;
        bool purchase, recalcResult;
        int answer;
        size_t recalcs;
    } cases[] = {{"no document", -1, false, true, 0, 0},
                 {"recalculation refused", 5, false, false, 0, 1},
                 {"Cancel to purchase prices", 5, true, true, vh::ui::IdCancel, 1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedUi ui;
        // An answer is scripted just for the case that reaches the question; 0 stands for no
        // dialog expected.
        if (c.answer)
            ui.answer(c.answer);
        RunFixture f;
        f.Source.Order = c.order;
        f.Source.Purchase = c.purchase;
        f.Source.RecalcResult = c.recalcResult;
        EXPECT_FALSE(f.Run());
        EXPECT_FALSE(f.Output.Shown);
        EXPECT_TRUE(f.Output.Loaded.isEmpty()) << "no module was made";
        EXPECT_EQ(f.Source.RecalcCalls.size(), c.recalcs);
        // Cancel must leave the price mode alone: not even a switch there and back is allowed.
        EXPECT_TRUE(f.Source.PurchaseHistory.empty());
    }
}

TEST(DocumentRun, NoToPurchasePricesRunsInSalePricesAndSwitchesBackAfterwards)
{
    // Yes keeps purchase prices, with the one asking recalculation. No switches them off and on
    // again, and two further recalculations without asking join the first, as many as there are
    // switches.
    struct Case {
        int answer;
        std::vector<bool> history, recalcs;
    } cases[] = {{vh::ui::IdYes, {}, {true}}, {vh::ui::IdNo, {false, true}, {true, false, false}}};
    for (const Case &c : cases) {
        ScriptedUi ui;
        ui.answer(c.answer);
        RunFixture f;
        f.Source.Purchase = true;
        EXPECT_TRUE(f.Run());
        ASSERT_EQ(ui.messages().size(), 1);
        EXPECT_EQ(ui.messages()[0].text, PurchasePriceQuestion);
        EXPECT_EQ(ui.messages()[0].flags, vh::ui::MbYesNoCancel | vh::ui::MbIconQuestion);
        EXPECT_EQ(f.Source.PurchaseHistory, c.history);
        EXPECT_EQ(f.Source.RecalcCalls, c.recalcs);
        // Holds for both answers: after No the mode has been put back, so the main window is left
        // as it was found.
        EXPECT_TRUE(f.Source.Purchase);
        EXPECT_TRUE(f.Output.Previewed);
    }
}

TEST(DocumentRun, GlassUnitsAreListedPerOpeningOrGroupedWithTheirNumbers)
{
    // Numbers in the grouped text count openings from 1, so sashes 0, 3 and 4 appear as "1,4,5".
    // With grouping on and numbers off the list is empty but its separators remain, hence the two
    // spaces before the count.
    struct Case {
        const char *grouping, *numbers;
        QStringList formulas;
    } cases[] = {{"N", "N", {"4-16-4", "6-12-6", "6-12-6", "4-16-4", "4-16-4"}},
                 {"Y", "N", {"4-16-4 :  (3 шт.)", "6-12-6 :  (2 шт.)"}},
                 {"Y", "Y", {"4-16-4 : 1,4,5 (3 шт.)", "6-12-6 : 2,3 (2 шт.)"}}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.grouping) + c.numbers);
        // Four dividing bars make five sashes. Those at index 1 and 2 get the 6-12-6 unit and the
        // rest 4-16-4, so the first group has to collect openings that are not neighbours.
        ReferenceConstruction construction(3000, 1000, {600, 1200, 1800, 2400}, false);
        const std::vector<TMainFrame *> sashes = SashesOf(*construction.Frame);
        ASSERT_EQ(sashes.size(), 5u);
        for (size_t i = 0; i < sashes.size(); ++i)
            SashOpening(*sashes[i])->SetGlassDescr(i == 1 || i == 2 ? Unit(6, 12) : Unit(4, 16));
        RunFixture f;
        f.Source.Settings = {{"RepGrouping", c.grouping}, {"ShowStvorNum", c.numbers}};
        f.Source.AddPosition(1, construction.Frame.get());
        ASSERT_TRUE(f.Run());
        QStringList formulas, numbers;
        for (const DocRow &row : f.Output["frxWinsPackCDS"]) {
            formulas << Text(row, "FORMULA");
            numbers << Text(row, "PACK_NUM");
            const QString formula = Text(row, "FORMULA");
            // Both formulas are six characters long, so mid(6) is whatever follows them. "4-16-4 :
            // 1,4,5 (3 шт.)" must therefore give "4-16-4 полн. : 1,4,5 (3 шт.)": the full text
            // replaces the formula and the grouping tail stays.
            EXPECT_EQ(Text(row, "FORMULA_FULL"), formula.section(u' ', 0, 0) + " полн." + formula.mid(6));
            EXPECT_EQ(row.at("POS").asInt(), 1);
        }
        EXPECT_EQ(formulas, c.formulas);
        EXPECT_EQ(numbers.first(), "1");
    }
}

TEST(DocumentRun, ColourPartsRepeatTheOneBeforeAndProductTypesOutsideOneToFourHaveNoName)
{
    // The paint text splits at "@" into outside, inside and rebate. A part that is absent takes
    // the one before it, so "Дуб@Белый" gives a rebate of "Белый". A part that is present but
    // empty stays empty: "@Белый" has no outside colour.
    struct Case {
        QString paint;
        int type;
        QString outside, inside, rebate, typeName;
    } cases[] = {{"Белый", 0, "Белый", "Белый", "Белый", ""},
                 {"", 1, "", "", "", "Окно"},
                 {"Дуб@Белый", 2, "Дуб", "Белый", "Белый", "Балконная дверь"},
                 {"Дуб@Белый@Серый", 3, "Дуб", "Белый", "Серый", "Легкая дверь"},
                 {"@Белый", 4, "", "Белый", "Белый", "Входная дверь"},
                 {"Белый", 5, "Белый", "Белый", "Белый", ""}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.paint.toStdString() + std::to_string(c.type));
        ReferenceConstruction construction(1000, 1000, {}, false);
        construction.Frame->PaintText = c.paint;
        construction.Frame->OpeningType = static_cast<TOpeningType>(c.type);
        // Only the values reach the article field, joined by spaces in the order of the text: the
        // keys before "=" are dropped.
        construction.Frame->BlockText = QStringLiteral("рам=A1,имп=B2,ств=C3");
        RunFixture f;
        f.Source.AddPosition(1, construction.Frame.get());
        ASSERT_TRUE(f.Run());
        const DocRow &row = f.Output["frxWinsCDS"].at(0);
        EXPECT_EQ(Text(row, "KRAS_N"), c.outside);
        EXPECT_EQ(Text(row, "KRAS_V"), c.inside);
        EXPECT_EQ(Text(row, "KRAS_F"), c.rebate);
        EXPECT_EQ(Text(row, "WTYPE"), c.typeName);
        EXPECT_EQ(Text(row, "WART"), "A1 B2 C3");
        EXPECT_EQ(row.at("TRNS_CNT").asInt(), 1);
        // Compared with the model's own area instead of a constant, so the test follows the
        // construction if its geometry rules change.
        EXPECT_DOUBLE_EQ(Number(row, "WAREA"), construction.Frame->GetArea());
    }
}

// Both sashes carry the same two items, and item 200 is also their handle. Item 100 merges across
// positions: copies 2 and 3 make a count of 5, and 10 times 5 makes 50. The handle is kept apart
// by side, which brings the hardware list to three rows.
TEST(DocumentRun, HardwareOfAllPositionsIsMergedAndEachHandleSideHasItsRow)
{
    ReferenceConstruction first(1000, 1400, {}, false), second(1000, 1400, {}, false);
    TMainFrame *sashes[] = {first.Frame->Sashes.first(), second.Frame->Sashes.first()};
    for (TMainFrame *sash : sashes) {
        sash->FurSysId = 3;
        sash->FurLines = {Line(100, 10), Line(200, 7.005)};
        AddHandle(*sash, 200, TFittings::ModeFree);
    }
    // The one difference between the sashes. It gives the second handle SIDE 1 and the "(обр)"
    // suffix, and the handle counts stay 2 and 3 instead of merging into 5.
    sashes[1]->ReverseHandle = 1;
    RunFixture f;
    f.Source.AddPosition(1, first.Frame.get()).CopiesValue = 2;
    f.Source.AddPosition(2, second.Frame.get()).CopiesValue = 3;
    ASSERT_TRUE(f.Run());

    const std::vector<DocRow> &fur = f.Output["frxFurCDS"];
    ASSERT_EQ(fur.size(), 3u) << "one item row and a handle row per side";
    EXPECT_EQ(fur[0].at("ID").asInt(), 100);
    EXPECT_EQ(fur[0].at("CNT").asInt(), 5);
    EXPECT_DOUBLE_EQ(Number(fur[0], "PriceCnt"), 50);
    EXPECT_EQ(Text(fur[0], "FUR_SYS_DESCR"), "Система 3");
    EXPECT_DOUBLE_EQ(Number(fur[1], "Price"), 7) << "the pair's price rounded to hundredths, halves to even";

    const std::vector<DocRow> &handles = f.Output["frxHandlesDS"];
    ASSERT_EQ(handles.size(), 2u);
    EXPECT_EQ(Text(handles[0], "DESCR"), "Элемент 200 Произвольное");
    EXPECT_EQ(handles[0].at("CNT").asInt(), 2);
    EXPECT_EQ(Text(handles[1], "DESCR"), "Элемент 200 Произвольное(обр)");
    EXPECT_EQ(handles[1].at("SIDE").asInt(), 1);
    EXPECT_EQ(handles[1].at("CNT").asInt(), 3);
}

// Handle, net and kit rows are all made per sash, and sashes are numbered from 0. A sash without a
// net still gets a net row, with an empty text and zero area and cost, so the net list stays in
// step with the sash list.
TEST(DocumentRun, SashRowsNameTheHandleKitsAndNetOfEverySash)
{
    ReferenceConstruction construction(3000, 1400, {1000, 2000}, false);
    const std::vector<TMainFrame *> sashes = SashesOf(*construction.Frame);
    ASSERT_EQ(sashes.size(), 3u);
    sashes[0]->HandleMode = TFittings::ModeFixed;
    // Kit ids are separated by spaces. The trailing space must not produce a third, empty kit.
    sashes[0]->KitText = QStringLiteral("12 13 ");
    sashes[0]->MosNetItemId = 7;
    sashes[1]->KindCode = TFrameKind::StulpR;
    sashes[1]->HandleMode = TFittings::ModeBalcony;
    sashes[2]->HandleMode = TFittings::ModeMiddle;
    sashes[2]->OverlayColorId = 9;
    RunFixture f;
    f.Source.Factor = 2;
    TDocAdditionalItem net;
    // Matches MosNetItemId of the first sash; this link is what puts the item into that sash's net
    // row. The area is 0.6 by 1.4, or 0.84, and the cost is 100 times the factor 2.
    net.LocId = 7;
    net.Charact = QStringLiteral("Сетка 600x1400");
    net.Width = 600;
    net.Length = 1400;
    net.SalePrice = 100;
    f.Source.Items = {net};
    f.Source.AddPosition(1, construction.Frame.get());
    ASSERT_TRUE(f.Run());

    const std::vector<DocRow> &trns = f.Output["frxTrnsCDS"];
    ASSERT_EQ(trns.size(), 3u);
    EXPECT_EQ(Text(trns[0], "HANDLE"), "П");
    EXPECT_EQ(Text(trns[1], "HANDLE"), "-") << "a meeting sash whatever its handle";
    EXPECT_EQ(Text(trns[2], "HANDLE"), "C");
    EXPECT_EQ(trns[2].at("NUM").asInt(), 2);

    const std::vector<DocRow> &nets = f.Output["frxMskCDS"];
    ASSERT_EQ(nets.size(), 3u);
    EXPECT_EQ(Text(nets[0], "DESCR"), "Сетка 600x1400");
    EXPECT_DOUBLE_EQ(Number(nets[0], "S"), 0.84);
    EXPECT_DOUBLE_EQ(Number(nets[0], "COST"), 200);
    EXPECT_EQ(Text(nets[1], "DESCR"), "");
    EXPECT_DOUBLE_EQ(Number(nets[1], "S"), 0);
    EXPECT_DOUBLE_EQ(Number(nets[1], "COST"), 0);

    QStringList kits;
    for (const DocRow &row : f.Output["frxWinsComplCDS"])
        kits << Text(row, "NUM") + ":" + Text(row, "DESCR");
    // Each sash ends with an overlay colour row, even when no colour was set: id 0 is looked up
    // like any other and reads "Цвет 0".
    EXPECT_EQ(kits, QStringList({"0:Комплект 12", "0:Комплект 13", "0:Цвет накл./петель Цвет 0",
                                 "1:Цвет накл./петель Цвет 0", "2:Цвет накл./петель Цвет 9"}));
}

// A position with operations gives a row for each one in use; one without operations gives a
// single row for the whole, unless its cost is negligible. Here 0.05 is dropped and 0.2 is kept.
TEST(DocumentRun, InstallationRowsForUsedOperationsAndForPositionsPricedAsAWhole)
{
    FakeMounting mounting;
    TDocMountingPosition withOperations;
    withOperations.Number = 1;
    withOperations.Descr = QStringLiteral("Окна");
    withOperations.WindowCount = 4;
    withOperations.Cost = 1000;
    withOperations.Params = {10, 20, 30, 40, 250};
    withOperations.Groups = {{1, QStringLiteral("Монтаж"), 300}};
    withOperations.Operations = {{true, 8, "Монтаж", "Установка", 50, 30, 5}, {false, 8, "Монтаж", "Пена", 5, 1, 1}};
    TDocMountingPosition small, whole;
    small.Number = 2;
    small.Cost = 0.05;
    whole.Number = 3;
    whole.Cost = 0.2;
    whole.Params = {7, 6.9, 0, 0, 0};
    mounting.Rows = {withOperations, small, whole};
    RunFixture f;
    f.Source.MountingModule = &mounting;
    f.Source.Factor = 2;
    ASSERT_TRUE(f.Run());
    const std::vector<DocRow> &rows = f.Output["frxMntgPosCDS"];
    ASSERT_EQ(rows.size(), 2u) << "the unused operation and the position of 0.05 give none";
    EXPECT_EQ(Text(rows[0], "MNTG_OPER"), "Установка");
    EXPECT_EQ(Text(rows[0], "MNTG_HOUSE"), "Панельный");
    EXPECT_EQ(Text(rows[0], "MNTG_PRM"), "Единица 5");
    // The fifth parameter, 250, divided by a hundred.
    EXPECT_DOUBLE_EQ(Number(rows[0], "MNTG_PRM_VAL"), 2.5);
    EXPECT_DOUBLE_EQ(Number(rows[0], "MNTG_PROD_PRICE"), 100);
    EXPECT_EQ(rows[1].at("POS").asInt(), 3);
    EXPECT_EQ(rows[1].at("WIN_CNT").asInt(), 1);
    // The whole position's second parameter, 6.9, with its fraction dropped gives the service id
    // 6. Its first, 7, times the factor 2 is the purchase price of 14 checked below.
    EXPECT_EQ(rows[1].at("MNTG_USLUGA_ID").asInt(), 6);
    EXPECT_EQ(Text(rows[1], "MNTG_GRP"), "Услуга 6");
    EXPECT_DOUBLE_EQ(Number(rows[1], "MNTG_ZCUP_PRICE"), 14);
    ASSERT_EQ(f.Output["frxLstMntgGrpCDS"].size(), 1u);
    // The group's price of 300 times the factor 2. Groups have a list of their own, apart from the
    // operation rows.
    EXPECT_DOUBLE_EQ(Number(f.Output["frxLstMntgGrpCDS"][0], "PRICE"), 600);
    EXPECT_EQ(f.Output.One("frxDocsDS", "ORDER_HOUSE_TP").asString(), "Панельный");
}

// The rows come out ordered by group code, GLS, MSK, PDK, PROF, SAND, and not in the order the
// items were added. XYZ holds none of the codes and falls into PROF.
TEST(DocumentRun, AdditionalItemsAreGroupedByTheFirstCodeTheirPurposeHolds)
{
    RunFixture f;
    const char *purposes[] = {"XYZ", "OTKSMSK", "SANDP", "PDK1", "GLSP"};
    for (const char *purpose : purposes) {
        TDocAdditionalItem item;
        item.Purpose = QLatin1String(purpose);
        // The text repeats the purpose, so each output row shows which item landed in which group.
        item.Charact = QLatin1String(purpose);
        // Only PDK1 gets position 2; it is third in the sorted rows, which shows that the position
        // travels with its item.
        item.Pos = purpose[0] == 'P' ? 2 : 0;
        f.Source.Items.push_back(item);
    }
    f.Source.LookupData.GlassItems = true;
    ASSERT_TRUE(f.Run());
    QStringList groups, positions;
    for (const DocRow &row : f.Output["frxDopsCDS"]) {
        groups << Text(row, "DESCR") + "=" + Text(row, "PURP");
        positions << Text(row, "POS");
    }
    EXPECT_EQ(groups, QStringList({"GLSP=GLS", "OTKSMSK=MSK", "PDK1=PDK", "XYZ=PROF", "SANDP=SAND"}));
    EXPECT_EQ(positions, QStringList({"0", "0", "2", "0", "0"}));
    // The run has no positions, so this one glass row can come from nowhere but the additional
    // item.
    ASSERT_EQ(f.Output["frxLstPckCDS"].size(), 1u) << "the glass item, with its parameter on";
    EXPECT_EQ(f.Output["frxLstPckCDS"][0].at("POS").asInt(), 0);
}

// There is no construction here, so the sizes can come only from the typed fields. 900 by 1200
// gives an area of 1.08 and a perimeter of 2 times 2.1, or 4.2. Both are per piece; only the
// order's area counts the two copies, giving 2.16.
TEST(DocumentRun, AnUnprojectedPositionIsMeasuredFromItsTypedSizesAndCrossedOut)
{
    RunFixture f;
    FakePosition &position = f.Source.AddPosition(4);
    position.UnprojectedValue = true;
    position.W = 900;
    position.H = 1200;
    position.CopiesValue = 2;
    f.Output.Picture = QSize(100, 100);
    ASSERT_TRUE(f.Run());
    const DocRow &list = f.Output["frxLstWinCDS"].at(0);
    EXPECT_EQ(list.at("W").asInt(), 900);
    EXPECT_EQ(list.at("H").asInt(), 1200);
    EXPECT_DOUBLE_EQ(Number(list, "S"), 1.08);
    EXPECT_DOUBLE_EQ(Number(list, "PERIM"), 4.2);
    const DocRow &row = f.Output["frxWinsCDS"].at(0);
    EXPECT_DOUBLE_EQ(Number(row, "WPERIM"), 4.2);
    EXPECT_EQ(Text(row, "CLR_SHTP"), "");
    EXPECT_DOUBLE_EQ(f.Output.One("frxDocsDS", "ORDER_AREA").asDouble(), 2.16);
    const QImage picture = QImage::fromData(row.at("PIC").asBytes());
    ASSERT_EQ(picture.size(), QSize(100, 100));
    for (const QPoint corner : {QPoint(0, 0), QPoint(99, 0), QPoint(0, 99), QPoint(99, 99)})
        EXPECT_EQ(picture.pixelColor(corner), Qt::black) << corner.x() << "," << corner.y();
    // In a 100 by 100 picture one diagonal runs through equal coordinates and the other through
    // pairs that add up to 99, such as 30 and 69. The point 50, 20 is on neither and stays white.
    EXPECT_EQ(picture.pixelColor(30, 30), Qt::black) << "the diagonals";
    EXPECT_EQ(picture.pixelColor(30, 69), Qt::black);
    EXPECT_EQ(picture.pixelColor(50, 20), Qt::white);
    EXPECT_TRUE(f.Output["frxTrnsCDS"].empty());
}

// Without the template object no block is drawn and the windows are not visited, so there is no
// return to the active position either. With it, one return is expected after the drawing.
TEST(DocumentRun, BlockPicturesOnlyWhenTheTemplateHasTheirObject)
{
    for (const bool withObject : {false, true}) {
        RunFixture f;
        f.Source.BlockList.push_back(std::make_unique<FakePosition>());
        f.Source.BlockList.back()->NumberValue = 9;
        if (withObject)
            f.Output.BlockPicture = QSize(40, 30);
        ASSERT_TRUE(f.Run());
        const std::vector<DocRow> &blocks = f.Output["frxBlkCDS"];
        ASSERT_EQ(blocks.size(), withObject ? 1u : 0u);
        EXPECT_EQ(f.Source.Returned, withObject ? 1 : 0);
        if (withObject) {
            EXPECT_EQ(Text(blocks[0], "Pos"), "Б9");
            const QImage picture = QImage::fromData(blocks[0].at("Pic").asBytes());
            // Width and height differ, so swapping them between the size query and the image would
            // fail here.
            EXPECT_EQ(picture.size(), QSize(40, 30));
            EXPECT_EQ(picture.pixelColor(20, 15), Qt::blue);
        }
    }
}

// The bar at 1000 makes two sashes, hence glasses 1 and 2. Copies raise NUM to 2 instead of
// repeating the rows. The second position has no construction, so it adds a window row but no
// glass.
TEST(DocumentRun, ListsOfAConstructedPositionNameItsOpeningsOnce)
{
    ReferenceConstruction construction(2000, 1000, {1000}, false);
    RunFixture f;
    f.Source.AddPosition(1, construction.Frame.get()).CopiesValue = 2;
    f.Source.AddPosition(2).UnprojectedValue = true;
    ASSERT_TRUE(f.Run());
    const std::vector<DocRow> &glass = f.Output["frxLstPckCDS"];
    ASSERT_EQ(glass.size(), 2u) << "the two sash openings";
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(glass[size_t(i)].at("GLASSNUM").asInt(), i + 1);
        EXPECT_EQ(glass[size_t(i)].at("NUM").asInt(), 2);
        EXPECT_TRUE(glass[size_t(i)].at("PICT").isNull() || glass[size_t(i)].at("PICT").asBytes().isEmpty())
            << "a rectangular opening has no picture";
    }
    EXPECT_EQ(f.Output["frxLstWinCDS"].size(), 2u);
    // Once for the whole run, although it has two positions.
    EXPECT_EQ(f.Source.LookupData.ShprosReopened, 1);
}

// ---- The builders on their own.

namespace {

// Lets a builder be called directly on the data module, without a run, template or output. Members
// initialise in declaration order, so DM and Source must stay above Context, which is built from
// them.
struct ModuleFixture {
    TDocsDM DM;
    FakeDocSource Source;
    TDocumentContext Context{DM, Source, Source.LookupData, 1, true, false, {}};

    // Detaches the master link for the same reason as FakeDocOutput::Keep and does not restore it,
    // so read a dataset after the last builder call that fills it.
    std::vector<DocRow> Rows(vh::db::DataSet &rows)
    {
        rows.setMasterSource(nullptr);
        std::vector<DocRow> kept;
        for (rows.first(); !rows.eof(); rows.next()) {
            DocRow row;
            for (int i = 0; i < rows.fieldCount(); ++i)
                row[rows.field(i).fieldName()] = rows.field(i).value();
            kept.push_back(row);
        }
        return kept;
    }
};

} // namespace

// Lines merge when both purpose and element match, and the count is scaled by the unit letter: M
// divides by 1000, S by 1000000, and the rest stay as they are. Element 5 under PROF sums 2000 and
// 1000, times 2 copies, into 6 metres.
TEST(DocumentBuilders, WorkElementsSumByPurposeAndElementWithTheirUnits)
{
    ModuleFixture f;
    f.Source.LookupData.Units = {{"PROF", QLatin1Char('M')}, {"FURN", QLatin1Char('1')}, {"GLAS", QLatin1Char('S')}};
    AddWorkElemsToAll(f.Context,
                      {Line(5, 40, "PROF", 2000, 30), Line(5, 20, "PROF", 1000, 10.001), Line(6, 1, "PROF", 0, 3),
                       Line(7, 2, "NONE", 250, 1), Line(8, 3, "GLAS", 500000, 12), Line(9, 0, "KRAS", 10, 1)},
                      2, false);
    // With the last argument true the texts and article come from the hardware lookups and the
    // SHTP line is filed under FURN. It therefore gets its own row, although element 5 already
    // exists under PROF.
    AddWorkElemsToAll(f.Context, {Line(5, 4, "SHTP", 3, 1)}, 1, true);
    struct Expect {
        QString purpose;
        int id;
        QString unit, descr;
        double count, prod, zcup, zcupUnit;
    } expected[] = {{"PROF", 5, "м", "Профиль 5", 6, 120, 80.002, 15}, {"PROF", 6, "м", "Профиль 6", 0, 2, 6, 0},
                    {"NONE", 7, "", "Профиль 7", 500, 4, 2, 0.01},     {"GLAS", 8, "м2", "Профиль 8", 1, 6, 24, 24},
                    {"KRAS", 9, "", "краска", 20, 0, 2, 0.1},          {"FURN", 5, "шт", "Элемент 5", 3, 4, 1, 0.34}};
    const std::vector<DocRow> rows = f.Rows(f.DM.cdsAll);
    ASSERT_EQ(rows.size(), std::size(expected));
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        const Expect &e = expected[i];
        EXPECT_EQ(Text(rows[i], "PURP"), e.purpose);
        EXPECT_EQ(rows[i].at("ID").asInt(), e.id);
        EXPECT_EQ(Text(rows[i], "ED_IZM"), e.unit);
        EXPECT_EQ(Text(rows[i], "Descr"), e.descr);
        EXPECT_DOUBLE_EQ(Number(rows[i], "COUNT"), e.count);
        EXPECT_NEAR(Number(rows[i], "COST_PROD"), e.prod, 1e-4);
        EXPECT_NEAR(Number(rows[i], "COST_ZCUP"), e.zcup, 1e-4);
        EXPECT_DOUBLE_EQ(Number(rows[i], "ZCUP_ED"), e.zcupUnit);
    }
    EXPECT_EQ(Text(rows[0], "ART"), "П-5");
    EXPECT_EQ(Text(rows[5], "ART"), "Ф-5");
}

// Wood combined with aluminium counts as not wooden here: only TWoodKind::Wood gives a row.
TEST(DocumentBuilders, OnlyAWoodenConstructionListsItsLowerBars)
{
    for (const TWoodKind kind : {TWoodKind::Wood, TWoodKind::WoodAluminium, TWoodKind::None}) {
        SCOPED_TRACE(int(kind));
        auto wooden = std::make_unique<WoodenFrame>();
        // Set before the move, because the fixture then owns the frame and the local pointer is
        // null.
        wooden->Kind = kind;
        OpeningFixture opening(std::move(wooden));
        opening.Frame.Scale = 2;
        TPlane *plane = opening.Rectangle({0, 0}, {500, 300});
        ASSERT_TRUE(plane);
        for (OpeningBar *bar : opening.Bars) {
            bar->Kind = TBarKind::FrameBar;
            // The bars are classified by hand: equal heights at both ends mean horizontal. Y grows
            // downwards, so of the two horizontal bars, at 0 and 300, only the one past the middle
            // at 150 is the bottom one.
            bar->PosFlags = std::abs(double(bar->b.Y - bar->e.Y)) < 1 ? PosFlag::Horizontal : PosFlag::Vertical;
            if (bar->PosFlags == PosFlag::Horizontal && bar->b.Y > 150)
                bar->PosFlags |= PosFlag::Bottom;
        }
        ModuleFixture f;
        FakePosition &position = f.Source.AddPosition(3, &opening.Frame);
        position.CopiesValue = 2;
        position.DripRail = 14;
        f.DM.WinsCDS.appendRecord({QString(), QByteArray(), 3});
        FillPositionLists(f.Context, position, true);
        // The second pass must merge into the existing row: two passes with two copies give a
        // count of 4, still in one row.
        FillPositionLists(f.Context, position, true);
        const std::vector<DocRow> lines = f.Rows(f.DM.WinsLineCDS);
        if (kind != TWoodKind::Wood) {
            EXPECT_TRUE(lines.empty());
            continue;
        }
        ASSERT_EQ(lines.size(), 1u) << "the bottom frame bar, counted for both passes";
        EXPECT_EQ(Text(lines[0], "DESCR"), "рама");
        EXPECT_EQ(Text(lines[0], "COLOR"), "Дерево 14");
        EXPECT_EQ(lines[0].at("CNT").asInt(), 4);
        TGeoPoint min, max;
        ContourSegmentsBounds(plane->LightContour(0), min, max);
        // The expected width is measured from the plane's light contour, so it does not depend on
        // how far the bars cover the opening.
        EXPECT_EQ(lines[0].at("WIDTH").asInt(), std::lround(double(max.X - min.X) * 2))
            << "the light width times the scale";
    }
}

// Decor and muntin glasses are gathered into one row per distinct text, with the glass numbers
// joined by commas. The row with position 0 belongs to no construction and must leave no trace in
// the lists of position 1.
TEST(DocumentBuilders, DecorAndMuntinListsNameEachGlassOnce)
{
    ModuleFixture f;
    f.DM.WinsCDS.appendRecord({QString(), QByteArray(), 1});
    // Each glass is either decor or muntin: exactly one flag is 1, and the text goes into the
    // field belonging to that flag.
    const auto glass = [&](int pos, int number, bool decor, const QString &text) {
        f.DM.LstPckCDS.append();
        f.DM.LstPckCDS.fieldByName("POS").setAsInteger(pos);
        f.DM.LstPckCDS.fieldByName("GLASSNUM").setAsInteger(number);
        f.DM.LstPckCDS.fieldByName("DECOR").setAsInteger(decor ? 1 : 0);
        f.DM.LstPckCDS.fieldByName("SHPROS").setAsInteger(decor ? 0 : 1);
        f.DM.LstPckCDS.fieldByName(decor ? "DK_PROF" : "SHPROF").setAsString(text);
        f.DM.LstPckCDS.post();
    };
    glass(1, 1, true, "Раскладка");
    glass(1, 2, false, "Шпрос 20");
    glass(1, 3, true, "Раскладка");
    glass(0, 1, true, "Раскладка");
    glass(1, 4, false, "Шпрос 20");
    FakePosition &position = f.Source.AddPosition(1);
    position.UnprojectedValue = true;
    // Each position passes over every glass row again.
    FillPositionLists(f.Context, position, true);
    ReferenceConstruction construction(1000, 1000, {}, false);
    // From here the same position has a frame. The glasses were already listed by the first pass,
    // so the two further passes must add neither rows nor numbers.
    position.Frame = construction.Frame.get();
    FillPositionLists(f.Context, position, true);
    FillPositionLists(f.Context, position, true);
    const std::vector<DocRow> decor = f.Rows(f.DM.DekorCDS);
    ASSERT_EQ(decor.size(), 1u);
    // The brackets hold a bare comma because the glass rows were given no decor text besides the
    // profile.
    EXPECT_EQ(Text(decor[0], "INFO"), "Раскладка (,)");
    EXPECT_EQ(Text(decor[0], "Glasses"), "1,3");
    const std::vector<DocRow> muntins = f.Rows(f.DM.ShprosCDS);
    ASSERT_EQ(muntins.size(), 1u);
    EXPECT_EQ(Text(muntins[0], "Glasses"), "2,4");
}

TEST(DocumentBuilders, DecorRecordsAreReadWholeAndNeverPastTheTable)
{
    QByteArray table;
    vh::bin::BinaryWriter out(&table);
    // The layout the reader expects: four text fields of width 256, one of 257 and a float, with
    // no gap between records. The inner colour is the third text and the outer one the fourth.
    const auto record = [&](const QString &article, float price) {
        out.fixedText(article, 256);
        out.fixedText(QStringLiteral("Раскладка"), 256);
        out.fixedText(QStringLiteral("Белый"), 256);
        out.fixedText(QStringLiteral("Дуб"), 256);
        out.fixedText(QStringLiteral("внешний"), 257);
        out.f32(price);
    };
    record(QStringLiteral("A-1"), 12.5f);
    record(QStringLiteral("A-2"), 3);
    // The count is an upper limit and the table's length decides. A count of 5 over two records
    // gives 2, a table one byte short loses its last record whole, and a negative count gives
    // none.
    struct Case {
        int count, cut;
        size_t records;
    } cases[] = {{2, 0, 2}, {5, 0, 2}, {2, 1, 1}, {-1, 0, 0}};
    for (const Case &c : cases) {
        const std::vector<TDocDecorRecord> records = ReadDecorRecords(table.chopped(c.cut), c.count);
        ASSERT_EQ(records.size(), c.records);
        if (!records.empty()) {
            EXPECT_EQ(records[0].Article, "A-1");
            EXPECT_EQ(records[0].InColor, "Белый");
            EXPECT_EQ(records[0].OutColor, "Дуб");
            EXPECT_EQ(records[0].Sides, "внешний");
            EXPECT_FLOAT_EQ(records[0].Price, 12.5f);
        }
    }
}
