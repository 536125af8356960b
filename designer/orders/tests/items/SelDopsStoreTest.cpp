/*
 * Drives one order-item store through its public calls and checks the row sets it keeps: item
 * lines in DopInf, their components in ConstrInf and records of deleted lines in DelInf. Tests
 * append posted lines, which become the current row, and then sum, delete, reduce, echo or save
 * them. Several calls work on that current row, so the last line added or located decides what
 * they act on. A fake host supplies the answers on rights and captures what the price panel
 * receives, while the last test reads the saved rows back from the database.
 */
#include "designer/orders/items/DopBlobs.h"
#include "designer/orders/items/PositionList.h"
#include "designer/orders/tests/items/SelDopsFixture.h"

#include <QCryptographicHash>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// The fixture has no store until createStore() runs, and addLine writes through that pointer, so a
// test must create the store before it adds a line.
class SelDopsStoreTest : public vh::test::SelDopsFixture {};

// A position's list of lines: entries of text and LOC_ID, one selected.
class EntryList : public TPositionList {
public:
    void AddEntry(const QString &text, int32_t locId) override { Entries.push_back({text, locId}); }
    // An empty optional stands for no selection, so the store can tell it apart from a selected
    // entry that names some other line.
    std::optional<int32_t> SelectedLocId() const override
    {
        return Selected >= 0 ? std::optional<int32_t>(Entries[Selected].second) : std::nullopt;
    }
    // Indexes Entries with Selected directly, so it may be called only while an entry is selected;
    // with Selected at -1 the index would be out of range.
    void SetSelectedText(const QString &text) override { Entries[Selected].first = text; }
    std::vector<std::pair<QString, int32_t>> Entries;
    int Selected = -1;
};

} // namespace

TEST_F(SelDopsStoreTest, PurposeKeysGroupNamesAndLoadKeys)
{
    TSelDopsStore &s = createStore();
    // A key packs the characters' codes into one integer, first character highest: "MSK" is 77 *
    // 65536 + 83 * 256 + 75 = 5067595. Shorter codes are not padded, the empty code gives 0, and
    // five characters no longer fit in 32 bits and give -1.
    const struct {
        const char *code;
        int32_t key;
    } keys[] = {{"OTKS", 1330924371}, {"VEVA", 1447384641}, {"MSK", 5067595}, {"GLSP", 1196184400}, {"", 0},
                {"ABCDE", -1}};
    for (const auto &k : keys)
        EXPECT_EQ(TSelDopsStore::PurpKey(QLatin1String(k.code)), k.key) << k.code;

    const struct {
        const char *code;
        const char *group;
    } groups[] = {
        {"PDK1", "Подоконники"},
        {"PDKM", "Подоконники"},
        {"ZPDK", "Подоконники"},
        {"OTLS", "Водоотливы"},
        {"OTLV", "Водоотливы"},
        {"MSKO", "Москитные сетки"},
        {"MSKP", "Москитные сетки"},
        {"GLSP", "Стеклопакеты"},
        {"SAND", "Стеклопакеты"},
        {"OTKS", "Откосы"},
        {"VEVA", "Вентиляционные клапаны"},
        {"PROF", "Профили"},
        {"RUCH", "Фурнитура"},
        {"DOVD", "Фурнитура дверей"},
        {"XXXX", "Прочее"},
        {"ABCDE", "Прочее"},
    };
    // Unknown codes still get a name: "XXXX" has a valid key but no group and "ABCDE" has the key
    // -1, and both end in the catch-all group.
    for (const auto &g : groups)
        EXPECT_EQ(s.GetGroupName(QLatin1String(g.code)), QString::fromUtf8(g.group)) << g.code;
    EXPECT_TRUE(s.IsPurposeCode("PODS"));
    // Having a group name does not make a code part of the catalogue: "VEVA" is named above and is
    // still no purpose code.
    EXPECT_FALSE(s.IsPurposeCode("VEVA"));

    // Every profile purpose, then every hardware purpose, then the fixed keys not yet listed.
    const QStringList keysTail = s.FLoadKeys.mid(s.FLoadKeys.size() - 5);
    // An underscore matches one character, so "PDK_" covers PDK1 and PDKM but not ZPDK, whose
    // extra letter comes first; that is why ZPDK has a key of its own.
    EXPECT_EQ(keysTail, QStringList({"PDK_", "ZPDK", "OTL_", "SAND", "VEVA"}));
    // OTKS must appear once only, since a repeated key would have its lines loaded twice.
    EXPECT_EQ(s.FLoadKeys.count("OTKS"), 1);
    // Sills and drips are loaded by their patterns alone: once each.
    for (const char *covered : {"PDK1", "PDKM", "OTLV", "OTLS"})
        EXPECT_FALSE(s.FLoadKeys.contains(QLatin1String(covered))) << covered;
    EXPECT_TRUE(s.FLoadKeys.contains("PROF")) << "no pattern covers it";
    EXPECT_LT(s.FLoadKeys.indexOf("PROF"), s.FLoadKeys.indexOf("RUCH"));
    ASSERT_FALSE(s.PurposeItems().empty());
    EXPECT_EQ(s.PurposeItems().back().Iniface, 'F');
}

// Lines of every group, a vent valve and a line of a purpose outside the catalogue.
TEST_F(SelDopsStoreTest, GroupTotals)
{
    TSelDopsStore &s = createStore();
    // The purchase costs are successive powers of two, so a sum shows exactly which lines went
    // into it: 3 can only be 1 + 2, and all twelve together make 4095. Each sale cost is ten times
    // the purchase cost, which lets one expected number check both results.
    const struct {
        const char *purpose;
        double purchase, sale;
    } lines[] = {{"PDK1", 1, 10},     {"ZPDK", 2, 20},     {"OTLS", 4, 40},       {"OTLV", 8, 80},
                 {"MSKP", 16, 160},   {"MSKO", 32, 320},   {"GLSP", 64, 640},     {"SAND", 128, 1280},
                 {"OTKS", 256, 2560}, {"VEVA", 512, 5120}, {"PROF", 1024, 10240}, {"QQQQ", 2048, 20480}};
    for (const auto &l : lines)
        addLine({{"PURP", l.purpose}, {"COST_ZCUP", l.purchase}, {"COST_PROD", l.sale}, {"CNT", 1}});
    // A filter that lets only the first line through is on before the first sum. SumGroup has to
    // replace it, or "PDK_" would give 1 instead of 3.
    s.DopInf.setFilter("PURP = 'PDK1'");
    s.DopInf.setFiltered(true);
    const struct {
        const char *key;
        double purchase;
    } cases[] = {
        {"PDK_", 1 + 2},
        {"OTL_", 4 + 8},
        {"MSK_", 16 + 32},
        {"GLSP", 64 + 128},
        {"OTKS", 256},
        {"PODS", 512 + 1024 + 2048}, // a catalogue code: every other line, valves too
        {"PROF", 512 + 1024 + 2048},
        {"ZZZZ", 4095}, // any other key: all lines
    };
    for (const auto &c : cases) {
        // Starting from -1 shows that SumGroup sets its results rather than adding to what the
        // caller passes in.
        double purchase = -1, sale = -1;
        s.SumGroup(c.key, purchase, sale);
        EXPECT_DOUBLE_EQ(purchase, c.purchase) << c.key;
        EXPECT_DOUBLE_EQ(sale, c.purchase * 10) << c.key;
        EXPECT_FALSE(s.DopInf.filtered()) << "the filter is left off";
    }
    double purchase = 0, sale = 0;
    s.SumAll(purchase, sale);
    EXPECT_DOUBLE_EQ(purchase, 4095);
    // SumAll, unlike SumGroup, keeps the caller's filter: only the PDK1 line is visible here, so
    // the sale total is 10 and not 40950.
    s.DopInf.setFilter("PURP = 'PDK1'");
    s.DopInf.setFiltered(true);
    s.SumAll(purchase, sale);
    EXPECT_DOUBLE_EQ(sale, 10) << "under the filter as it stands";
    s.DopInf.setFiltered(false);
    // The argument is matched from the start of the purpose, so "PDK" finds PDK1 alone although
    // ZPDK contains the same letters.
    EXPECT_EQ(s.CountItems("PDK"), 1) << "ZPDK lines are not counted";
    EXPECT_EQ(s.CountItems("OTL"), 2);
}

// A long list of cent amounts adds up to the cent.
TEST_F(SelDopsStoreTest, AThousandCentsSumToTen)
{
    TSelDopsStore &s = createStore();
    // 0.01 has no exact binary form, so a thousand additions may gather a small error; the checks
    // below allow for that but not for a cent lost or gained.
    for (int i = 0; i < 1000; ++i)
        addLine({{"PURP", "PROF"}, {"COST_ZCUP", 0.01}, {"COST_PROD", 0.01}});
    double purchase = 0, sale = 0;
    s.SumAll(purchase, sale);
    EXPECT_EQ(std::lround(sale * 100), 1000);
    EXPECT_NEAR(sale, 10.0, 1e-9);
    s.SumGroup("PROF", purchase, sale);
    EXPECT_NEAR(purchase, 10.0, 1e-9);
}

TEST_F(SelDopsStoreTest, LocIdsAreNeverReusedAndEveryChangeReachesThePricePanel)
{
    TSelDopsStore &s = createStore();
    const int32_t first = addLine({{"PURP", "PROF"}, {"CHARACT", "Профиль"}});
    const int32_t second = addLine({{"PURP", "PROF"}});
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
    // Each posted line sends one update, so two lines make two; the deletion below makes the
    // third.
    EXPECT_EQ(host.PanelUpdates, 2);
    EXPECT_EQ(s.GetItemText(first), "Профиль");
    EXPECT_EQ(s.GetItemText(99), "");
    EXPECT_TRUE(s.DeleteItemByLocId(second, true, false));
    EXPECT_EQ(host.PanelUpdates, 3);
    EXPECT_TRUE(s.DeleteItemByLocId(second, false, true)) << "no such line counts as deleted";
    // The number 2 is free again after the deletion, yet the next line gets 3. Ids held elsewhere,
    // such as in a position's list, therefore cannot come to mean another line. Clearing the whole
    // store does not restart the count either.
    EXPECT_EQ(addLine({{"PURP", "PROF"}}), 3);
    s.ClearItems();
    EXPECT_EQ(addLine({{"PURP", "PROF"}}), 4);

    vh::db::MemDataSet panel;
    panel.loadFromBytes(host.PanelItems);
    EXPECT_EQ(panel.recordCount(), 1);
    EXPECT_EQ(panel.fieldByName("LOC_ID").asInteger(), 4);
}

TEST_F(SelDopsStoreTest, DigestsOfTheLines)
{
    TSelDopsStore &s = createStore();
    const QString empty = s.GetItemsDigest();
    EXPECT_EQ(empty.size(), 32);
    const QByteArray stream = s.DopInf.saveToBytes();
    // The digest is the MD5 of the serialized lines in hexadecimal, 16 bytes written as 32
    // characters, so it depends on the stream format as well as on the values.
    EXPECT_EQ(empty, QCryptographicHash::hash(stream, QCryptographicHash::Md5).toHex());
    EXPECT_EQ(s.GetItemsDigest(), empty);
    const int32_t id = addLine({{"PURP", "PROF"}, {"CNT", 1}});
    const QString one = s.GetItemsDigest();
    EXPECT_NE(one, empty);
    EXPECT_EQ(s.GetItemsDigest(), one) << "nothing changed";
    s.LocateItem(id);
    // The number of lines stays the same here; a change to one field's value has to be enough to
    // change the digest.
    s.DopInf.edit();
    s.DopInf.fieldByName("CNT").setAsInteger(2);
    s.DopInf.post();
    EXPECT_NE(s.GetItemsDigest(), one);
}

TEST_F(SelDopsStoreTest, ColourStringsOfAPosition)
{
    TSelDopsStore &s = createStore();
    const struct {
        const char *colors;
        const char *out, *in;
    } cases[] = {{"9016@7016", "9016", "7016"},
                 {"9016@", "9016", ""},
                 {"@7016", "", "7016"},
                 {"", "", ""},
                 {"9016", "", ""}}; // no '@': no parts at all
    for (const auto &c : cases) {
        // Both parts are filled first, so an empty result proves that the call cleared the old
        // colour and did not just leave a fresh store's empty one.
        s.SetPositionColors("stale@stale");
        s.SetPositionColors(c.colors);
        EXPECT_EQ(s.FOutColor, c.out) << c.colors;
        EXPECT_EQ(s.FInColor, c.in) << c.colors;
        EXPECT_EQ(s.FHasOutColor, *c.out != 0) << c.colors;
        EXPECT_EQ(s.FHasInColor, *c.in != 0) << c.colors;
    }
}

TEST_F(SelDopsStoreTest, EchoingALineIntoThePositionList)
{
    TSelDopsStore &s = createStore();
    EntryList list;
    s.FPosList = &list;
    // The new line stays the current row, and the echo takes the count 3 and the LOC_ID for the
    // list entry from it.
    const int32_t first = addLine({{"PURP", "PROF"}, {"CNT", 3}});
    // Mode 1 appends an entry. Mode 2, used further down, rewrites the selected one, and the store
    // falls back to mode 1 afterwards.
    s.FMode = 1;
    s.FEditing = true;
    s.EchoToPositionList("Профиль");
    ASSERT_EQ(list.Entries.size(), 1u);
    EXPECT_EQ(list.Entries[0], std::make_pair(QString("Профиль 3 шт."), first));
    EXPECT_FALSE(s.FEditing);

    // Editing: the selected entry is replaced when it still names the edited line.
    const int32_t second = addLine({{"PURP", "PROF"}, {"CNT", 2}});
    list.AddEntry("Другой", second);
    list.Selected = 1;
    s.FMode = 2;
    // The edited line's id is compared with the id of the selected entry before its text is
    // replaced. On return it is -1, so a later echo cannot take this line for the one being
    // edited.
    s.FEditLocId = second;
    s.EchoToPositionList("Изменён");
    EXPECT_EQ(list.Entries[1].first, "Изменён 2 шт.");
    EXPECT_EQ(s.FMode, 1);
    EXPECT_EQ(s.FEditLocId, -1);
    // A stale selection keeps its text; the mode becomes 1 all the same.
    list.Selected = 0;
    s.FMode = 2;
    s.FEditLocId = second;
    s.EchoToPositionList("Не тот");
    EXPECT_EQ(list.Entries[0].first, "Профиль 3 шт.");
    EXPECT_EQ(s.FMode, 1);
    EXPECT_EQ(s.FEditLocId, -1);
    EXPECT_EQ(list.Entries.size(), 2u);
}

// Lines handed over to production: glass is never deleted with recording, others need right 57
// and are recorded with their components; force deletes whatever the line.
TEST_F(SelDopsStoreTest, DeletingLinesInProduction)
{
    TSelDopsStore &s = createStore();
    // A TRANS other than 0 marks a line as handed over. The second argument of DeleteItemByLocId
    // forces the deletion, and the third asks for it to be recorded in DelInf.
    const int32_t glass = addLine({{"PURP", "GLSP"}, {"TRANS", 5}, {"CNT", 1}});
    const int32_t composite =
        addLine({{"PURP", "PROF"}, {"TRANS", 6}, {"CNT", 2}, {"CONSTRUCT", 1}, {"ID", 40}, {"DESCR", "Составной"}});
    // Components belong to the line that is current in DopInf, so the composite must be current
    // before they are appended.
    s.LocateItem(composite);
    for (int i = 0; i < 2; ++i) {
        s.ConstrInf.append();
        s.ConstrInf.fieldByName("ID").setAsInteger(50 + i);
        s.ConstrInf.post();
    }
    EXPECT_EQ(s.ConstrInf.recordCount(), 2);

    EXPECT_FALSE(s.DeleteItemByLocId(glass, false, true));
    EXPECT_TRUE(host.AskedRights.isEmpty()) << "glass is refused before any right";
    host.GrantRights = false;
    EXPECT_FALSE(s.DeleteItemByLocId(composite, false, true));
    EXPECT_EQ(host.AskedRights, QList<int32_t>({57}));
    // A refused right must leave everything as it was: both lines are still there and nothing is
    // recorded.
    EXPECT_EQ(s.DopInf.recordCount(), 2);
    EXPECT_TRUE(s.DelInf.isEmpty());

    host.GrantRights = true;
    EXPECT_TRUE(s.DeleteItemByLocId(composite, false, true));
    ASSERT_EQ(s.DelInf.recordCount(), 1);
    EXPECT_EQ(s.DelInf.fieldByName("DESCR").asString(), "Составной");
    EXPECT_EQ(s.DelInf.fieldByName("CNT").asInteger(), 2);
    EXPECT_EQ(s.DelInf.fieldByName("TRANS").asInteger(), 6);
    // While linked to its master, ConstrInf shows only the current line's components. Without the
    // link all rows are visible, so an orphaned component would show up here.
    s.ConstrInf.setMasterSource(nullptr);
    EXPECT_TRUE(s.ConstrInf.isEmpty()) << "its components went with it";

    // The glass line refused above goes through with force, and as no recording is asked for,
    // DelInf keeps only the composite's record.
    EXPECT_TRUE(s.DeleteItemByLocId(glass, true, false));
    EXPECT_TRUE(s.DopInf.isEmpty());
    s.ClearDeletedItems();
    EXPECT_TRUE(s.DelInf.isEmpty());
}

TEST_F(SelDopsStoreTest, TakingQuantitiesAwayFromTheOrdersLines)
{
    TSelDopsStore &s = createStore();
    EXPECT_TRUE(s.CanReduceItem(40, 1000, 3)) << "no line has the article";
    addLine({{"ID", 40}, {"L", 1000}, {"CNT", 1}, {"POS", 0}, {"PURP", "PROF"}});
    addLine({{"ID", 40}, {"L", 1000}, {"CNT", 1}, {"POS", 0}, {"PURP", "PROF"}});
    addLine({{"ID", 40}, {"L", 1000}, {"CNT", 5}, {"POS", 2}, {"PURP", "PROF"}});
    addLine({{"ID", 40}, {"L", 1000}, {"CNT", 4}, {"POS", 0}, {"PURP", "PROF"}, {"TRANS", 9}});
    // Only the two lines of count 1 qualify, which makes 2 pieces: the line of 5 belongs to
    // position 2 and the line of 4 is in production.
    EXPECT_TRUE(s.CanReduceItem(40, 1000, 2));
    EXPECT_FALSE(s.CanReduceItem(40, 1000, 3)) << "positions' lines and lines in production do not count";

    EXPECT_TRUE(s.ReduceItem(40, 1000, false, true, 2));
    EXPECT_EQ(s.DopInf.recordCount(), 2) << "both lines of count 1 went";
    // Part of a line in production is recorded as deleted.
    EXPECT_TRUE(s.ReduceItem(40, 1000, false, true, 3));
    s.LocateItem(4);
    EXPECT_EQ(s.DopInf.fieldByName("CNT").asInteger(), 1);
    ASSERT_EQ(s.DelInf.recordCount(), 1);
    EXPECT_EQ(s.DelInf.fieldByName("CNT").asInteger(), 3);
    EXPECT_FALSE(s.ReduceItem(40, 1000, false, true, 2)) << "one piece was left";
}

// Order 7's lines stored one piece a call: a metre line, a line of one, a glass unit of each shape.
TEST_F(SelDopsStoreTest, StoringPieces)
{
    prepare({"insert into ORDERS (ID, NUMBER) values (7, '7')"});
    TSelDopsStore &s = createStore();
    // The saves below run in this transaction and the checks read through it as well, so they see
    // uncommitted rows; the rollback at the end removes them all.
    base->TrW.start();
    addLine({{"ID", 1},
             {"PURP", "PROF"},
             {"UNITS", 1000},
             {"L", 1500},
             {"W", 80},
             {"CNT", 2},
             {"COST_PROD", 300},
             {"COST_ZCUP", 200},
             {"KRAS", "9016"}});
    for (int i = 0; i < 2; ++i)
        s.SaveCurrentItem(0, 3, 0, 0, -1);
    struct Row {
        int cnt, length;
        double prod, zkup;
    };
    // The selected columns stand in the order of Row's members, because the values are handed over
    // by position.
    const auto rows = [this](const QString &purp) {
        std::vector<Row> found;
        vh::db::Statement st(base->TrW, "select CNT, LENGTH, COST_PROD, COST_ZKUP from DOP_ELEMS where ORD_ID = 7 "
                                        "and PURP = :PURP order by ID");
        st.setParam("PURP", purp);
        st.execute();
        while (st.fetch())
            found.push_back({st.value(0).asInt(), st.value(1).asInt(), st.value(2).asDouble(), st.value(3).asDouble()});
        return found;
    };
    const std::vector<Row> metre = rows("PROF");
    ASSERT_EQ(metre.size(), 2u);
    for (const Row &r : metre) {
        // With UNITS at 1000 the stored count is the length, 1500, and not the number of pieces.
        // The prices are the line's totals divided by its count: 300 / 2 = 150 and 200 / 2 = 100.
        EXPECT_EQ(r.cnt, 1500);
        EXPECT_EQ(r.length, 1500);
        EXPECT_DOUBLE_EQ(r.prod, 150);
        EXPECT_DOUBLE_EQ(r.zkup, 100);
    }
    addLine({{"ID", 2}, {"PURP", "SHTP"}, {"UNITS", 1}, {"L", 700}, {"CNT", 1}, {"COST_PROD", 30}, {"COST_ZCUP", 20}});
    s.SaveCurrentItem(0, 3, 0, 0, -1);
    ASSERT_EQ(rows("SHTP").size(), 1u);
    EXPECT_DOUBLE_EQ(rows("SHTP")[0].prod, 30) << "a count of 1 keeps the prices";

    TGlassDescr unit;
    unit.IdProv = 1;
    unit.PckTp = 1;
    unit.GlsTp[0] = unit.GlsTp[1] = 1;
    unit.GlsSz[0] = unit.GlsSz[1] = 4;
    unit.FlrTp[0] = 1;
    unit.FlrSz[0] = 16;
    // Both units carry a picture, so it is the shape that decides: 1 is stored as GEO 0 without a
    // drawing, 3 as GEO 1 with one.
    for (const int shape : {1, 3}) {
        addLine({{"PURP", "GLSP"},
                 {"W", 600},
                 {"L", 900},
                 {"CNT", 1},
                 {"COST_PROD", 100},
                 {"COST_ZCUP", 60},
                 {"GLS_GEO", shape},
                 {"GLS_DESC", GlassDescBlob(unit)},
                 {"PIC_STM", QByteArray("picture")},
                 {"GLS_COMMENT", QString("форма %1").arg(shape)}});
        s.SaveCurrentItem(0, 3, 0, 0, -1);
        vh::db::Statement st(base->TrW, "select GEO, GRAPH, PROVIDER, SQUARE, COST_PROD from GLASSES where ORD_ID = 7 "
                                        "and COMMENT = :C");
        st.setParam("C", QString("форма %1").arg(shape));
        st.execute();
        ASSERT_TRUE(st.fetch()) << shape;
        EXPECT_EQ(st.value(0).asInt(), shape == 1 ? 0 : 1) << shape;
        EXPECT_EQ(st.value(1).isNull(), shape == 1) << "a drawing only for a shaped unit";
        // The provider is not a field of the line; it comes out of the description blob, where
        // IdProv was set to 1.
        EXPECT_EQ(st.value(2).asInt(), 1);
        // The area is in square metres from sides in millimetres: 600 * 900 / 1000000 = 0.54.
        EXPECT_DOUBLE_EQ(st.value(3).asDouble(), 0.54);
        EXPECT_DOUBLE_EQ(st.value(4).asDouble(), 100);
    }
    base->TrW.rollback();
}
