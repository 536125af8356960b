#include "designer/core/SystemParams.h"
#include "designer/model/opening/VentValveFactory.h"
#include "designer/model/tests/ModelTestSupport.h"
#include "designer/orders/items/DopBlobs.h"
#include "designer/orders/items/OfferItemsSave.h"
#include "designer/orders/items/OrderItemsLoad.h"
#include "designer/orders/offers/OfferItemRecords.h"
#include "designer/orders/tests/items/ItemPricesFixture.h"
#include "platform/binary/BinaryIO.h"

#include <QMap>
#include <gtest/gtest.h>
#include <tuple>

namespace {

// The order's position windows: a list for each position that has a window, and the first
// construction of some; what was handed to them is recorded.
struct FakeItemWindows : TItemWindows {
    QMap<int32_t, vh::test::PositionEntries> Lists;
    QMap<int32_t, TMainFrame *> Frames;
    QList<std::tuple<int32_t, int32_t, int32_t>> SubProfiles;   // position, profile, line
    QList<std::tuple<int32_t, int32_t, int32_t, int32_t>> Nets; // position, opening, line, type

    bool HasWindow(int32_t pos) override { return Lists.contains(pos); }
    TPositionList *ItemList(int32_t pos) override { return Lists.contains(pos) ? &Lists[pos] : nullptr; }
    TMainFrame *FirstFrame(int32_t pos) override { return Frames.value(pos); }
    void SetSubProfile(int32_t pos, int32_t profId, int32_t locId) override { SubProfiles << std::tuple(pos, profId, locId); }
    void SetPlaneMosquitoNet(int32_t pos, int32_t opening, int32_t locId, int32_t netType) override
    {
        Nets << std::tuple(pos, opening, locId, netType);
    }
    QList<int32_t> PositionNumbers() override { return Lists.keys(); }
};

// A position frame with two sashes on its top bar (index 3); valves are made with their carrier
// unless their offset is 999 (an overlap).
struct ValveHost {
    RectangleFrame R;
    ValveHost()
    {
        R.AddSashesOnTop();
        VentValveFactory = [](const TVentValveArgs &args) {
            return args.From == 999 ? nullptr : UnmeasuredValve(args);
        };
    }
    ~ValveHost() { VentValveFactory = MakeVentValve; }
};

const QString SashGone =
    QStringLiteral("Вентиляционный клапан позиционировался относительно створки, которой больше нет");
const QString Overlap =
    QStringLiteral("Такой вентиляционный клапан не может быть размещен. Он перекрывает другие клапаны");

// The loader over the item store of order 7 with the priced articles, position 2 in a window of
// its own (window row 9002) and position 5 without one.
class OrderItemsLoadTest : public vh::test::ItemPricesFixture {
protected:
    void SetUp() override
    {
        ItemPricesFixture::SetUp();
        prepare({"insert into WINS (ID, \"ORDER\", POS) values (9002, 7, 2)",
                 "insert into WINS (ID, \"ORDER\", POS) values (9005, 7, 5)"});
        store->LoadPurposes();
        windows.Lists[2];
    }

    // A DOP_ELEMS row of order 7 (window 0: the order's own; composite 0: none).
    static QString dop(int id, int win, int article, const char *purp, int length, const char *costs,
                       bool hidden = false, int composite = 0)
    {
        const auto orNull = [](int v) { return v == 0 ? QStringLiteral("null") : QString::number(v); };
        return QStringLiteral("insert into DOP_ELEMS (ID, ORD_ID, WIN_ID, CONSTR_ID, ELEM_ID, PURP, \"LENGTH\", WIDTH, "
                              "CNT, COST_ZKUP, COST_PROD, INWIN, HIDDEN, TRANS, KRAS) values (%1, 7, %2, %3, %4, '%5', "
                              "%6, 0, 1, %7, 'N', '%8', 0, '')")
            .arg(id)
            .arg(orNull(win), orNull(composite))
            .arg(article)
            .arg(QLatin1String(purp))
            .arg(length)
            .arg(QLatin1String(costs), QLatin1String(hidden ? "Y" : "N"));
    }

    QList<QVariantMap> lines()
    {
        QList<QVariantMap> rows;
        vh::db::MemDataSet &d = store->DopInf;
        for (d.first(); !d.eof(); d.next()) {
            QVariantMap row;
            for (const char *f : {"ID", "POS", "PURP", "CNT", "COST_PROD", "COST_ZCUP", "COST_PROD_SAVE", "CONSTRUCT",
                                  "TRANSOM", "HIDDEN", "KRAS", "KRAS_PRM", "LOC_ID", "VENT_VALVE_TRNS",
                                  "VENT_VALVE_INSTALLED_PROFILE_ID", "VENT_VALVE_FROM", "W", "L"})
                row[QLatin1String(f)] = d.fieldByName(QLatin1String(f)).value().toVariant();
            rows << row;
        }
        return rows;
    }
    QList<QVariantMap> linesOf(const char *purp)
    {
        QList<QVariantMap> found;
        for (const QVariantMap &row : lines())
            if (row["PURP"].toString() == QLatin1String(purp))
                found << row;
        return found;
    }
    void load(const QList<int32_t> *glassIds = nullptr)
    {
        TOrderItemsLoader(*store, *base, *furDM, windows).LoadFromDatabase(7, glassIds);
    }

    FakeItemWindows windows;
};

} // namespace

// Plain lines carry their stored unit costs times the count of equal rows; drainage rows are never
// loaded; a hidden sub-profile of a position with a window goes to that window and to no list;
// a line of a position without a window is still added.
TEST_F(OrderItemsLoadTest, PlainItemsKeepTheirStoredCosts)
{
    prepare({dop(501, 0, 9106, "PROF", 1500, "10.1111, 12.3457"), dop(502, 0, 9106, "PROF", 1500, "10.1111, 12.3457"),
             dop(503, 9002, 9106, "PROF", 700, "1.5, 2.25"), dop(504, 9002, 9106, "DRNG", 700, "1, 1"),
             dop(505, 9002, 9106, "PODS", 900, "3, 4", true),
             dop(506, 9005, 9106, "PROF", 300, "5, 6")});
    load();

    const QList<QVariantMap> prof = linesOf("PROF");
    ASSERT_EQ(prof.size(), 3);
    struct Expected {
        int pos, count;
        double purchase, sale;
    } expected[] = {{0, 2, 20.2222, 24.6914}, {2, 1, 1.5, 2.25}, {5, 1, 5, 6}};
    for (const Expected &e : expected) {
        const auto row = std::find_if(prof.begin(), prof.end(), [&](const QVariantMap &r) {
            return r["POS"].toInt() == e.pos;
        });
        ASSERT_NE(row, prof.end()) << e.pos;
        EXPECT_EQ((*row)["CNT"].toInt(), e.count);
        EXPECT_DOUBLE_EQ((*row)["COST_ZCUP"].toDouble(), e.purchase);
        EXPECT_DOUBLE_EQ((*row)["COST_PROD"].toDouble(), e.sale);
    }
    EXPECT_TRUE(linesOf("DRNG").isEmpty());
    const QList<QVariantMap> sub = linesOf("PODS");
    ASSERT_EQ(sub.size(), 1);
    ASSERT_EQ(windows.SubProfiles.size(), 1);
    EXPECT_EQ(windows.SubProfiles[0], std::tuple(2, 9106, sub[0]["LOC_ID"].toInt()));
    ASSERT_EQ(windows.Lists[2].Added.size(), 1) << "the hidden sub-profile is in no list";
}

// With drip characteristics on, a drip keeps its stored characteristic; a picture id other than 0
// follows it after a zero character (the line's picture mark), 0 leaves the text as it is.
TEST_F(OrderItemsLoadTest, DripCharacteristicsAndTheirPictures)
{
    prepare({dop(801, 0, 9104, "OTLV", 1000, "1, 2"), dop(802, 0, 9104, "OTLV", 1200, "1, 2"),
             "insert into DOPS_OTLV (DOPS_ID, CHARACT, PIC_ID) values (801, 'Отлив 200', 0)",
             "insert into DOPS_OTLV (DOPS_ID, CHARACT, PIC_ID) values (802, 'Отлив 250', 14)"});
    const uint8_t drips = VDTV_SET;
    VDTV_SET = 1;
    load();
    VDTV_SET = drips;

    QMap<int, QPair<QString, int>> byLength;
    for (const QVariantMap &row : linesOf("OTLV")) {
        store->LocateItem(row["LOC_ID"].toInt());
        byLength[row["L"].toInt()] = {store->DopInf.fieldByName("CHARACT").asString(),
                                      store->DopInf.fieldByName("IS_SIZE_OTLV").asInteger()};
    }
    EXPECT_EQ(byLength.value(1000).first, "Отлив 200");
    EXPECT_EQ(byLength.value(1200), qMakePair(QString("Отлив 250"), 14));
}

// Equal composite rows with consecutive ids make one line counting them; equal rows apart make
// lines of their own. A line's costs are its own plus its components', each component's count
// the stored count times the line's.
TEST_F(OrderItemsLoadTest, CompositeRowsGroupByRunsOfEqualRows)
{
    prepare({"update PROFILE set CONSTRUCT = 1 where ID = 9107",
             dop(601, 0, 9107, "PROF", 1000, "10, 20"), dop(602, 0, 9107, "PROF", 1000, "10, 20"),
             dop(603, 0, 9107, "PROF", 1200, "10, 20"), dop(604, 0, 9107, "PROF", 1000, "10, 20"),
             dop(611, 0, 9106, "PROF", 500, "1, 3", false, 601),
             dop(612, 0, 9106, "PROF", 500, "1, 3", false, 601)});
    load();

    QList<QVariantMap> composite;
    for (const QVariantMap &row : linesOf("PROF"))
        if (row["CONSTRUCT"].toInt() == 1)
            composite << row;
    ASSERT_EQ(composite.size(), 3);
    EXPECT_EQ(composite[0]["CNT"].toInt(), 2);
    EXPECT_EQ(composite[0]["L"].toInt(), 1000);
    EXPECT_DOUBLE_EQ(composite[0]["COST_PROD_SAVE"].toDouble(), 40);
    EXPECT_DOUBLE_EQ(composite[0]["COST_PROD"].toDouble(), 40 + 4 * 3) << "two parts for each of two items";
    EXPECT_DOUBLE_EQ(composite[0]["COST_ZCUP"].toDouble(), 20 + 4 * 1);
    EXPECT_EQ(composite[1]["L"].toInt(), 1200);
    EXPECT_EQ(composite[2]["CNT"].toInt(), 1) << "an equal row after another starts a line of its own";
    EXPECT_DOUBLE_EQ(composite[2]["COST_PROD"].toDouble(), 20);
    ASSERT_TRUE(store->LocateItem(composite[0]["LOC_ID"].toInt()));
    ASSERT_EQ(store->ConstrInf.recordCount(), 1);
    store->ConstrInf.first();
    EXPECT_EQ(store->ConstrInf.fieldByName("CNT").asInteger(), 4);
}

// Nets of the order (position 0) are "MSKO", of a position "MSKP"; a net of an opening goes to the
// window's opening and to no list.
TEST_F(OrderItemsLoadTest, NetsOfTheOrderAndOfOpenings)
{
    prepare({"insert into MOSKITKI (ORD_ID, POS, MOS_TP, KRAS, TRANSOM, COST_PROD, COST_ZKUP, HEIGHT, WIDTH, TRANS) "
             "values (7, 0, 1, '', 0, 30, 20, 1000, 600, 0)",
             "insert into MOSKITKI (ORD_ID, POS, MOS_TP, KRAS, TRANSOM, COST_PROD, COST_ZKUP, HEIGHT, WIDTH, TRANS) "
             "values (7, 2, 1, '', 3, 30, 20, 1000, 600, 0)",
             "insert into MOSKITKI (ORD_ID, POS, MOS_TP, KRAS, TRANSOM, COST_PROD, COST_ZKUP, HEIGHT, WIDTH, TRANS) "
             "values (7, 2, 1, '', 3, 30, 20, 1000, 600, 0)"});
    load();

    const QList<QVariantMap> order = linesOf("MSKO");
    ASSERT_EQ(order.size(), 1);
    EXPECT_EQ(order[0]["POS"].toInt(), 0);
    EXPECT_EQ(order[0]["L"].toInt(), 1000);
    const QList<QVariantMap> opening = linesOf("MSKP");
    ASSERT_EQ(opening.size(), 1);
    EXPECT_EQ(opening[0]["CNT"].toInt(), 2);
    EXPECT_DOUBLE_EQ(opening[0]["COST_PROD"].toDouble(), 60);
    ASSERT_EQ(windows.Nets.size(), 1);
    EXPECT_EQ(windows.Nets[0], std::tuple(2, 3, opening[0]["LOC_ID"].toInt(), 1));
    EXPECT_TRUE(windows.Lists[2].Added.isEmpty());
}

// The stored glass units no frame took are listed: a glass unit as "GLSP", a filling without a
// second spacer as a sandwich panel of its panel article, its facings' codes in KRAS; units not
// in the list are not.
TEST_F(OrderItemsLoadTest, GlassUnitsNoFrameTook)
{
    const QString glass = "insert into GLASSES (ID, ORD_ID, POS, PACK_TYPE, GTYPE1, GTYPE2, GTYPE3, GSZ1, FTYPE1, "
                          "FTYPE2, WIDTH, HEIGHT, CNT, TRANS, COST_ZKUP, COST_PROD) values (%1)";
    prepare({glass.arg("801, 7, 2, 1, 1, 1, 0, 4, 1, 0, 600.7, 900.2, 1, 0, 5, 7"),
             glass.arg("802, 7, 2, 1, 1, 1, 0, 4, 1, 0, 500, 800, 2, 0, 5, 7"),
             glass.arg("803, 7, 0, -1, 9107, 12, 0, 24, 3, -1, 400, 700, 1, 0, 5, 7")});
    const QList<int32_t> leftOver = {803, 802, 999};
    load(&leftOver);

    const QList<QVariantMap> units = linesOf("GLSP");
    ASSERT_EQ(units.size(), 1);
    EXPECT_EQ(units[0]["ID"].toInt(), 802);
    EXPECT_EQ(units[0]["W"].toInt(), 500);
    EXPECT_DOUBLE_EQ(units[0]["COST_PROD"].toDouble(), 14);
    const QList<QVariantMap> panels = linesOf("SAND");
    ASSERT_EQ(panels.size(), 1);
    EXPECT_EQ(panels[0]["ID"].toInt(), 9107);
    EXPECT_EQ(panels[0]["KRAS"].toString(), "12@");
    EXPECT_EQ(panels[0]["KRAS_PRM"].toInt(), 3);
    ASSERT_TRUE(store->LocateItem(panels[0]["LOC_ID"].toInt()));
    EXPECT_EQ(store->DopInf.fieldByName("GLS_DESC").asBytes().size(), GlassDescBlobSize);
}

// Stored vent valves come back on their frame: reference 1 becomes the sash's number + 1 and the
// line takes the valve's place; a valve whose sash is gone or that overlaps another says so and
// adds no line.
TEST_F(OrderItemsLoadTest, VentValvesComeBackOnTheirFrame)
{
    const QString valve = "insert into DOP_ELEMS (ID, ORD_ID, WIN_ID, ELEM_ID, PURP, \"LENGTH\", WIDTH, CNT, COST_ZKUP, "
                          "COST_PROD, INWIN, HIDDEN, TRANS, KRAS, VENT_VALVE_INSTALLED_PROFILE_ID, VENT_VALVE_FROM, "
                          "VENT_VALVE_TRNS) values (%1, 7, 9002, 9108, 'VEVA', 400, 30, 1, 3, 5, 'N', 'N', 0, '', %2)";
    prepare({valve.arg(701).arg("3, 120, 1"), valve.arg(702).arg("0, 50, 1"), valve.arg(703).arg("3, 999, 0")});
    ValveHost host;
    windows.Frames[2] = &host.R.Frame;
    ui.answer(vh::ui::IdOk).answer(vh::ui::IdOk);
    load();

    const QList<QVariantMap> valves = linesOf("VEVA");
    ASSERT_EQ(valves.size(), 1);
    EXPECT_EQ(valves[0]["VENT_VALVE_TRNS"].toInt(), 2);
    EXPECT_EQ(valves[0]["VENT_VALVE_INSTALLED_PROFILE_ID"].toInt(), 3);
    EXPECT_EQ(valves[0]["VENT_VALVE_FROM"].toInt(), 120);
    EXPECT_DOUBLE_EQ(valves[0]["COST_PROD"].toDouble(), 5);
    ASSERT_EQ(host.R.Frame.VentValves.size(), 1);
    EXPECT_EQ(host.R.Frame.VentValves[0]->DopId, valves[0]["LOC_ID"].toInt());
    QStringList shown;
    for (const auto &m : ui.messages())
        shown << m.text;
    EXPECT_EQ(shown.size(), 2);
    EXPECT_TRUE(shown.contains(SashGone));
    EXPECT_TRUE(shown.contains(Overlap));
    EXPECT_TRUE(windows.Lists[2].Added.isEmpty()) << "valves are in no list";
}

// An offer file's blocks: a net on an opening listed twice is added once and given to the window;
// a drip keeps the characteristic of its extra data, none without; a valve that overlaps takes its
// line away, one whose bar is missing keeps it; a damaged block refuses everything before a line
// is added.
TEST_F(OrderItemsLoadTest, OfferBlocks)
{
    ValveHost host;
    windows.Frames[2] = &host.R.Frame;
    TOfferItemRecord drip{.Position = 0, .Count = 1, .ArticleId = 9104, .Width = 200, .Length = 1000,
                          .Purpose = "OTLV", .Colors = {}, .Extra = {}};
    drip.Extra = DripExtra("Отлив 200", 7);
    TOfferItemRecord bare = drip;
    bare.Extra.clear();
    TOfferItemRecord overlapping{.Position = 2, .Count = 1, .ArticleId = 9108, .Purpose = "VEVA", .Colors = {}, .Extra = {}};
    overlapping.Extra = ValveExtra({.Bar = 3, .Offset = 999, .Sash = 0});
    TOfferItemRecord missingBar = overlapping;
    missingBar.Extra = ValveExtra({.Bar = 40, .Offset = 10, .Sash = 0});
    const TOfferNetRecord net{.Position = 2, .Count = 1, .Opening = 3, .NetType = 1, .Width = 600, .Height = 1000,
                              .Purpose = "MSKP", .Colors = {}};
    QByteArray bytes;
    {
        vh::bin::BinaryWriter out(&bytes);
        WriteOfferItemRecords(out, {drip, bare, overlapping, missingBar});
        WriteOfferNetRecords(out, {net, net});
        out.i32(77);
    }
    ui.answer(vh::ui::IdOk);
    vh::bin::BinaryReader in(bytes);
    TOrderItemsLoader(*store, *base, *furDM, windows).LoadFromOffer(in);

    EXPECT_EQ(in.i32(), 77) << "the reader stands after the blocks";
    const QList<QVariantMap> drips = linesOf("OTLV");
    ASSERT_EQ(drips.size(), 2);
    QStringList characteristics;
    for (const QVariantMap &row : drips) {
        store->LocateItem(row["LOC_ID"].toInt());
        characteristics << store->DopInf.fieldByName("CHARACT").asString();
    }
    EXPECT_EQ(characteristics[0], "Отлив 200");
    EXPECT_EQ(linesOf("VEVA").size(), 1) << "the overlapping valve's line is gone";
    EXPECT_EQ(linesOf("MSKP").size(), 1);
    EXPECT_EQ(windows.Nets.size(), 1);
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages()[0].text, Overlap);

    // The first record's extra length running past the block.
    const int before = store->DopInf.recordCount();
    QByteArray damaged = bytes;
    {
        QByteArray length;
        vh::bin::BinaryWriter(&length).i32(1000000);
        damaged.replace(4 + TOfferItemRecord::Size - 4, 4, length);
    }
    vh::bin::BinaryReader bad(damaged);
    EXPECT_THROW(TOrderItemsLoader(*store, *base, *furDM, windows).LoadFromOffer(bad), vh::bin::FormatError);
    EXPECT_EQ(store->DopInf.recordCount(), before);
}

// The store's lines written back as an offer file keeps them: a drip with its size, a
// constructed item with its component rows and their hand data, a plain hidden line and an
// opening's net come out as they were read in, the nets apart.
TEST_F(OrderItemsLoadTest, OfferRecordsOfTheStore)
{
    TOfferItemRecord drip{.Position = 1, .Count = 2, .ArticleId = 9104, .Width = 200, .Length = 1000,
                          .Purpose = "OTLV", .Colors = {}, .Extra = {}};
    drip.Extra = DripExtra("Отлив 200", 7);
    const TOfferItemRecord plain{.Position = 0, .Count = 3, .ArticleId = 9104, .Width = 150, .Length = 500,
                                 .Purpose = "OTLV", .Colors = {}, .Hidden = true, .Extra = {}};
    TOfferItemRecord constructed{.Position = 0, .Count = 1, .ArticleId = 9104, .Width = 0, .Length = 0,
                                 .Purpose = "KONS", .Colors = {}, .Extra = {}};
    constructed.Kind[0] = 1;
    TOfferItemRecord part1{.Position = 0, .Count = 2, .ArticleId = 9104, .Width = 10, .Length = 20,
                           .Purpose = "KONS", .Colors = {}, .Extra = PartHandExtra({1, 0, 77})};
    part1.Kind[0] = 2;
    TOfferItemRecord part2 = part1;
    part2.Count = 4;
    part2.Extra = PartHandExtra({0, 1, 0});
    const TOfferNetRecord net{.Position = 2, .Count = 1, .Opening = 3, .NetType = 1, .Width = 600, .Height = 1000,
                              .Purpose = "MSKP", .Colors = {}};
    const QList<TOfferItemRecord> items = {drip, constructed, part1, part2, plain};
    QByteArray bytes;
    {
        vh::bin::BinaryWriter out(&bytes);
        WriteOfferItemRecords(out, items);
        WriteOfferNetRecords(out, {net});
    }
    vh::bin::BinaryReader in(bytes);
    TOrderItemsLoader(*store, *base, *furDM, windows).LoadFromOffer(in);

    QList<TOfferItemRecord> backItems;
    QList<TOfferNetRecord> backNets;
    CollectOfferItems(*store, backItems, backNets);
    EXPECT_EQ(backItems, items);
    EXPECT_EQ(backNets, QList<TOfferNetRecord>{net});
}
