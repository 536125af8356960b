/*
 * Checks how TOVBase stores a position's windows, their bars and glass units, and how it reads
 * them back. The window tests mostly go through savePosition, which clears the position, writes
 * the windows and commits; row and column then read the tables through Tr1, which sees committed
 * data. The design, pictures and attachments travel as entries of a zip archive in the GRAPH
 * column, so the tests build and open such archives themselves. Bars get their prices from
 * LengthCosts, whose simple rule lets the stored costs be worked out by hand.
 */
#include "designer/data/HolesBlob.h"
#include "designer/data/OVBase.h"
#include "designer/data/tests/OVBaseFixture.h"
#include "platform/binary/BinaryIO.h"
#include "platform/zip/Archive.h"

#include <gtest/gtest.h>

using namespace vh::db;

namespace {

// Archives built here and archives read back from GRAPH use the same code page, so that entry
// names are encoded and decoded alike.
constexpr auto ZipNames = vh::zip::NameCodePage::Cp1251;

// Prices every bar at a tenth of its length, three fifths of that for purchase; notes the materials.
class LengthCosts : public TProfileCostSource {
public:
    void CalcProfileCost(const TCutRecord &bar, char material, double &sale, double &purchase) override
    {
        // One letter is added per priced bar, so the string shows both how many bars were priced
        // and as which material: PP means two bars priced as P.
        materials += QLatin1Char(material);
        sale = bar.Length / 10;
        // A bar of 1500 gives 150 for sale and 90 for purchase, before any markup or discount.
        purchase = sale * 0.6;
    }
    QString materials;
};

// Sets the two values that pricing and storing depend on and leaves the rest at their defaults, so
// a test names just what it is about.
TCutBar bar(int32_t profId, double length)
{
    TCutBar b;
    b.Record.ProfId = profId;
    b.Record.Length = length;
    return b;
}

// Gives the window one bar, so that a saved window has exactly one row in ELEMS to count; tests
// about bars replace the list.
TWindowSave window(const QString &descr, const QByteArray &design)
{
    TWindowSave w;
    w.Values.Descr = descr;
    w.Design = design;
    w.Bars = {bar(1, 1000)};
    return w;
}

// Entries are added in the order listed; the result is ready to be written into a GRAPH column.
QByteArray archiveOf(std::initializer_list<std::pair<QString, QByteArray>> entries)
{
    vh::zip::Archive archive(ZipNames);
    for (const auto &[name, data] : entries)
        archive.add(name, data);
    return archive.bytes();
}

// Order 900, position 1 with three stored windows (30 written first, then 10 and 20), each
// with a bar; window 30 also has hardware. Position 2 has a window of its own.
const QStringList ThreeStoredWindows{
    "insert into ORDERS (ID, NUMBER) values (900, '900')",
    "insert into WINS (ID, \"ORDER\", POS, DESCR, STATE, LASTUPD) values (30, 900, 1, 'третье', 1100, '2024-03-01 10:00:00')",
    "insert into WINS (ID, \"ORDER\", POS, DESCR, STATE, LASTUPD) values (10, 900, 1, 'первое', 1100, '2024-03-01 10:00:00')",
    "insert into WINS (ID, \"ORDER\", POS, DESCR, STATE, LASTUPD) values (20, 900, 1, 'второе', 1100, null)",
    "insert into WINS (ID, \"ORDER\", POS, DESCR) values (40, 900, 2, 'другая позиция')",
    "insert into ELEMS (ID, WIN, PROF) values (301, 30, 1)",
    "insert into ELEMS (ID, WIN, PROF) values (101, 10, 1)",
    "insert into ELEMS (ID, WIN, PROF) values (401, 40, 1)",
    "insert into FURNITURA (ID, WIN_ID, COMPON) values (3001, 30, 1)",
    "set generator GEN_WINS_ID to 100",
};

// The helpers work through base, so a test has to call create before it uses them.
class PositionStoreTest : public vh::test::OVBaseFixture {
protected:
    // Saves a position as the block manager does: clear it, write its windows, commit.
    QVector<int32_t> savePosition(const QVector<TWindowSave> &windows, const TBarPricing &pricing = {})
    {
        // Clearing and writing share one transaction, so a reader on Tr1 goes from the old
        // position to the new one and does not see it half written.
        base->TrW.startIfNotActive();
        base->ClearPosition(900, 1);
        // The ids come back in the order of the windows given, which lets tests address the row of
        // a particular window.
        const QVector<int32_t> ids = base->SavePositionWindows(900, 1, windows, pricing);
        base->TrW.commit();
        return ids;
    }

    // Collects the first column of the whole result. Queries that may return several rows need an
    // order by, since the lists are compared element by element.
    QList<QVariant> column(const QString &sql)
    {
        Statement st(base->Tr1, sql);
        st.execute();
        QList<QVariant> values;
        while (st.fetch())
            values << st.value(0).toVariant();
        return values;
    }

    // The columns of one row, by name.
    QHash<QString, Value> row(const QString &sql)
    {
        // Reads one row at most. Without a row the hash stays empty, and looking up an absent or
        // misspelt column gives a default Value instead of an error, so a wrong name can pass
        // unnoticed.
        Statement st(base->Tr1, sql);
        st.execute();
        QHash<QString, Value> values;
        if (st.fetch())
            for (int i = 0; i < st.columnCount(); ++i)
                values.insert(st.column(i).name, st.value(i));
        // Closed explicitly because a query may have further rows that are not fetched.
        st.close();
        return values;
    }
};

} // namespace

// Follows the same rows through two saves, first with fewer windows than stored and then with
// more.
TEST_F(PositionStoreTest, StoredWindowsAreReusedByAscendingIdAndTheRestDeleted)
{
    prepare(ThreeStoredWindows);
    create();
    // A second of slack, so that a stored time less precise than the clock still counts as not
    // earlier.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);

    // Window 30 was inserted first but has the highest id. Getting 10 and 20 shows that rows are
    // reused by id and not in the order they were written; 30 is left over and deleted.
    EXPECT_EQ(savePosition({window("окно 1", "A"), window("окно 2", "B")}), QVector<int32_t>({10, 20}));
    EXPECT_EQ(column("select ID from WINS where \"ORDER\" = 900 order by ID"), QList<QVariant>({10, 20, 40}));
    EXPECT_EQ(column("select DESCR from WINS where ID in (10, 20) order by ID"),
              QList<QVariant>({"окно 1", "окно 2"}));
    // The deleted window took its bars and hardware along; the other position kept everything.
    EXPECT_EQ(column("select count(*) from ELEMS where WIN = 30").value(0).toInt(), 0);
    EXPECT_EQ(column("select count(*) from FURNITURA where WIN_ID = 30").value(0).toInt(), 0);
    EXPECT_EQ(column("select DESCR from WINS where ID = 40"), QList<QVariant>({"другая позиция"}));
    EXPECT_EQ(column("select ID from ELEMS where WIN = 40"), QList<QVariant>{QVariant(401)});
    // Each reused window holds the bars just written, not the old ones.
    EXPECT_EQ(column("select count(*) from ELEMS where ID = 101").value(0).toInt(), 0);
    // The one bar is the one that window() supplies, stored under a new id in place of bar 101.
    EXPECT_EQ(column("select count(*) from ELEMS where WIN = 10").value(0).toInt(), 1);

    // Kept rows keep their state and move on by a second; one that had no time gets the current one.
    const auto kept = row("select STATE, LASTUPD from WINS where ID = 10");
    EXPECT_EQ(kept["STATE"].asInt(), 1100);
    // One second is added to the stored time of 10:00:00; the clock plays no part for a row that
    // already has a time.
    EXPECT_EQ(kept["LASTUPD"].asDateTime(), QDateTime(QDate(2024, 3, 1), QTime(10, 0, 1)));
    EXPECT_GE(row("select LASTUPD from WINS where ID = 20")["LASTUPD"].asDateTime(), before);

    // Saved again with four constructions: the two rows stay in place, two new ones follow.
    const QVector<int32_t> ids = savePosition(
        {window("окно 1", "A"), window("окно 2", "B"), window("окно 3", "C"), window("окно 4", "D")});
    // The generator was set to 100 by the prepared rows, so the two added windows get 101 and 102
    // while 10 and 20 keep their places at the front.
    EXPECT_EQ(ids, QVector<int32_t>({10, 20, 101, 102}));
    EXPECT_EQ(row("select LASTUPD from WINS where ID = 10")["LASTUPD"].asDateTime(),
              QDateTime(QDate(2024, 3, 1), QTime(10, 0, 2)));
    for (int id : {101, 102}) {
        const auto added = row(QString("select STATE, LASTUPD, \"ORDER\", POS from WINS where ID = %1").arg(id));
        // A new window starts at state 1000, whereas the reused ones kept their 1100.
        EXPECT_EQ(added["STATE"].asInt(), 1000);
        EXPECT_GE(added["LASTUPD"].asDateTime(), before) << "a new window is stamped with the time of its save";
        EXPECT_EQ(added["ORDER"].asInt(), 900);
        EXPECT_EQ(added["POS"].asInt(), 1);
    }
}

// The first window has a picture and transoms and the second has neither, which shows that an
// entry is written when there is data for it and otherwise left out instead of being stored empty.
TEST_F(PositionStoreTest, WindowArchiveHoldsTheGivenEntriesAndReadsBack)
{
    prepare({"insert into ORDERS (ID, NUMBER) values (900, '900')"});
    create();
    TWindowSave first = window("окно", "design-1");
    first.Picture = "picture";
    first.Transoms = "transoms";
    first.Values.BlockNum = 7;
    TWindowSave second = window("дверь", "design-2");
    second.Values.BlockNum = 8;
    const QVector<int32_t> ids = savePosition({first, second});

    const vh::zip::Archive full(row(QString("select GRAPH from WINS where ID = %1").arg(ids[0]))["GRAPH"].asBytes(),
                                ZipNames);
    ASSERT_EQ(full.count(), 3);
    EXPECT_EQ(full.extract("WINDATA"), "design-1");
    EXPECT_EQ(full.extract("WINIMAGE"), "picture");
    EXPECT_EQ(full.extract("TRANSOMS"), "transoms");
    const vh::zip::Archive plain(row(QString("select GRAPH from WINS where ID = %1").arg(ids[1]))["GRAPH"].asBytes(),
                                 ZipNames);
    ASSERT_EQ(plain.count(), 1);
    EXPECT_EQ(plain.extract("WINDATA"), "design-2");

    // Installation data that other code added is collected from every window, in row order.
    for (int i = 0; i < 2; ++i) {
        // Overwrites GRAPH directly, past the saving code, because saving a window here has no
        // input for a MONTAGE entry.
        Statement update(base->TrW, "update WINS set GRAPH = :GRAPH where ID = :ID");
        update.setParam("GRAPH", archiveOf({{"WINDATA", i == 0 ? "design-1" : "design-2"},
                                            {"MONTAGE", i == 0 ? "m1" : "mont2"}}));
        update.setParam("ID", ids[i]);
        update.execute();
    }
    base->TrW.commit();
    const TStoredPosition stored = base->LoadPositionWindows(900, 1);
    EXPECT_EQ(stored.Design, "design-1");
    // The collected installation data is a run of blocks, one per window, with the length as a
    // 32-bit number before the bytes: 2 and m1, then 5 and mont2.
    vh::bin::BinaryWriter expected;
    expected.i32(2);
    expected.bytes(QByteArray("m1"));
    expected.i32(5);
    expected.bytes(QByteArray("mont2"));
    EXPECT_EQ(stored.Montage, expected.buffer());
    // The windows were saved with block numbers 7 and 8; the later one is reported, while the
    // design comes from the first window.
    EXPECT_EQ(stored.BlockNum, 8);
    // Loading leaves LocWins open on the windows of the position, so callers can go on reading
    // their fields.
    EXPECT_EQ(base->LocWins.recordCount(), 2);
}

TEST_F(PositionStoreTest, APositionWithoutDesignOrWindowsReadsEmpty)
{
    prepare({"insert into ORDERS (ID, NUMBER) values (900, '900')"});
    create();
    // One statement serves both rows; the id and the archive are set again before the second
    // execution.
    Statement insert(base->TrW, "insert into WINS (ID, \"ORDER\", POS, GRAPH, BLOCK_NUM) values (:ID, 900, 1, :GRAPH, 3)");
    insert.setParam("ID", 1);
    insert.setParam("GRAPH", archiveOf({{"WINIMAGE", "picture"}}));
    insert.execute();
    insert.setParam("ID", 2);
    insert.setParam("GRAPH", archiveOf({{"WINDATA", "second"}}));
    insert.execute();
    base->TrW.commit();

    // The first window's archive has a picture but no WINDATA. The second window does have a
    // design, and it must not be taken as a substitute.
    const TStoredPosition stored = base->LoadPositionWindows(900, 1);
    EXPECT_TRUE(stored.Design.isEmpty()) << "only the first window's design counts";
    EXPECT_TRUE(stored.Montage.isEmpty());
    EXPECT_EQ(stored.BlockNum, 3);
    // Without windows the block number has no value at all, which keeps an empty position apart
    // from one whose number is 0.
    EXPECT_FALSE(base->LoadPositionWindows(900, 2).BlockNum.has_value());
}

// A window whose stored archive is cut, overwritten or no archive at all marks the position
// damaged: nothing of it is taken, its block number still is, and nothing is thrown.
TEST_F(PositionStoreTest, AnArchiveThatCannotBeReadMarksThePositionDamaged)
{
    prepare({"insert into ORDERS (ID, NUMBER) values (900, '900')"});
    create();
    // The intact archive has both a design and installation data, so the emptiness checked below
    // comes from the damage and not from missing entries.
    const QByteArray whole = archiveOf({{"WINDATA", QByteArray(300, 'd')}, {"MONTAGE", "m1"}});
    QByteArray overwritten = whole;
    // The last 22 bytes are the zip end record, which has that size when the archive carries no
    // comment. They are overwritten in place, so the length stays right and just the contents are
    // wrong.
    overwritten.replace(overwritten.size() - 22, 22, QByteArray(22, '\xff'));
    const struct {
        const char *what;
        QByteArray graph;
    } cases[] = {{"not an archive", QByteArray("WINDATA design")},
                 {"cut in half", whole.left(whole.size() / 2)},
                 {"cut before its directory's end", whole.left(whole.size() - 1)},
                 {"an overwritten directory end", overwritten}};
    // The number serves as window id and as position, so every case is loaded from a position of
    // its own and cannot inherit the damage of the one before.
    int32_t id = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ++id;
        Statement insert(base->TrW,
                         "insert into WINS (ID, \"ORDER\", POS, GRAPH, BLOCK_NUM) values (:ID, 900, :POS, :GRAPH, 4)");
        insert.setParam("ID", id);
        insert.setParam("POS", id);
        insert.setParam("GRAPH", c.graph);
        insert.execute();
        base->TrW.commit();
        const TStoredPosition stored = base->LoadPositionWindows(900, id);
        // The damage is reported in the result and not as an exception, so a caller has to look at
        // this flag before it treats the empty design as a position without one.
        EXPECT_TRUE(stored.Damaged);
        EXPECT_TRUE(stored.Design.isEmpty());
        EXPECT_TRUE(stored.Montage.isEmpty());
        EXPECT_EQ(stored.BlockNum, 4);
    }
}

// Saves a straight bar, a bar without profile and an arc in one window. Most values are distinct,
// so that a value landing in a neighbouring column shows up.
TEST_F(PositionStoreTest, BarsAreStoredColumnByColumn)
{
    prepare({"insert into ORDERS (ID, NUMBER) values (900, '900')"});
    create();
    TCutBar straight = bar(3, 1500);
    straight.Record.Number = 4;
    // The bit 0x20000 lies above the lower 16 and does not reach the PARAM column, where 0x41 is
    // expected.
    straight.Record.Flags = 0x20041;
    straight.Record.IronId = 11;
    straight.Record.IronLength = 1234.5;
    // Just the first beginning and the second end get a profile; the two left unset must be stored
    // as null and not as 0.
    straight.Record.ProfBegin1 = 5;
    straight.Record.ProfEnd2 = 6;
    straight.Record.WoodFrameWidth = 68.25;
    straight.Record.WoodColorIn = 21; // no millings or blanks: not stored
    straight.Record.ZT = 'T';
    straight.Record.WinTp = 2;
    straight.Record.Holes = {{1, 100, 60, 7, 90}};
    straight.Angle1 = 45.25;
    straight.Angle2 = 135.75;
    straight.Transom = 2;
    straight.Kras = "RAL9016";
    // The handles are filled in too, because the HOLES column is compared with a blob built from
    // the whole bar and not from its record alone.
    PosListAdd(&straight.Handles, 500, 1);

    TCutBar arc = bar(3, 2000);
    arc.Record.Flags = TCutRecord::ArcFlag;
    arc.Record.IronLength = 1235.5;
    arc.Record.WoodColorIn = 21;
    arc.Record.WoodColorOut = 22;
    // In order these are the radius, height, chord, and then the count, angle, length and profile
    // of the WD_ARC columns checked at the end.
    arc.Arc = {500, 100, 600, 3, 30, 700, 9};

    TWindowSave w = window("окно", "design");
    w.Bars = {straight, bar(0, 800), arc};
    LengthCosts costs;
    // Prices with a markup of 10 percent and a discount of 5 percent; LengthCosts itself knows
    // nothing of either.
    const int32_t id = savePosition({w}, {&costs, 10, 5}).value(0);
    EXPECT_EQ(costs.materials, "PP") << "a bar without profile is neither priced nor stored";

    EXPECT_EQ(column(QString("select count(*) from ELEMS where WIN = %1").arg(id)).value(0).toInt(), 2);
    // Both stored bars have profile 3, so the missing radius is what singles out the straight one.
    auto s = row(QString("select * from ELEMS where WIN = %1 and PROF = 3 and RADIUS is null").arg(id));
    EXPECT_EQ(s["N"].asInt(), 4);
    EXPECT_EQ(s["BLOCK"].asInt(), 0);
    EXPECT_EQ(s["STATE"].asInt(), 1000);
    EXPECT_DOUBLE_EQ(s["LEN"].asDouble(), 1500);
    // Angles are kept to a tenth, and a tie goes to the even digit: 45.25 becomes 45.2 and 135.75
    // becomes 135.8.
    EXPECT_DOUBLE_EQ(s["ANGLE1"].asDouble(), 45.2);
    EXPECT_DOUBLE_EQ(s["ANGLE2"].asDouble(), 135.8);
    EXPECT_EQ(s["IRON"].asInt(), 11);
    // Outside wooden windows the reinforcement length is rounded to a whole number, ties again to
    // the even one: 1234.5 gives 1234 here and the arc's 1235.5 gives 1236.
    EXPECT_DOUBLE_EQ(s["IRN_LEN"].asDouble(), 1234);
    EXPECT_EQ(s["PARAM"].asInt(), 0x41);
    EXPECT_EQ(s["TRANSOM"].asInt(), 2);
    EXPECT_EQ(s["KRAS"].asString(), "RAL9016");
    EXPECT_EQ(s["ID_PROF_BEGIN1"].asInt(), 5);
    EXPECT_TRUE(s["ID_PROF_END1"].isNull());
    EXPECT_TRUE(s["ID_PROF_BEGIN2"].isNull());
    EXPECT_EQ(s["ID_PROF_END2"].asInt(), 6);
    EXPECT_DOUBLE_EQ(s["WD_RBREITE"].asDouble(), 68.25);
    EXPECT_EQ(s["WD_COLOR_IN"].asInt(), 0);
    // Arc columns stay null on a straight bar, which is what the two queries by RADIUS rely on.
    EXPECT_TRUE(s["HEIGHT"].isNull());
    EXPECT_TRUE(s["WD_ARC_CNT"].isNull());
    // The purchase cost is stored as the source gave it. Markup and discount apply to the sale
    // price alone: 150 * 1.1 = 165, and 165 * 0.95 = 156.75.
    EXPECT_DOUBLE_EQ(s["COST_ZKUP"].asDouble(), 90);
    EXPECT_DOUBLE_EQ(s["COST_PROD"].asDouble(), 156.75) << "150 with 10 % markup and 5 % discount";
    EXPECT_EQ(s["ZT"].asString(), "T");
    EXPECT_EQ(s["UNPROJ"].asInt(), 0);
    EXPECT_EQ(s["WIN_TP"].asInt(), 2);
    EXPECT_EQ(s["HOLES"].asBytes(), BuildHolesBlob(straight));

    auto a = row(QString("select * from ELEMS where WIN = %1 and RADIUS is not null").arg(id));
    EXPECT_DOUBLE_EQ(a["IRN_LEN"].asDouble(), 1236);
    EXPECT_DOUBLE_EQ(a["RADIUS"].asDouble(), 500);
    EXPECT_DOUBLE_EQ(a["HEIGHT"].asDouble(), 100);
    EXPECT_DOUBLE_EQ(a["HORD"].asDouble(), 600);
    EXPECT_EQ(a["WD_ARC_CNT"].asInt(), 3);
    EXPECT_DOUBLE_EQ(a["WD_ARC_ANG"].asDouble(), 30);
    EXPECT_DOUBLE_EQ(a["WD_ARC_LEN"].asDouble(), 700);
    EXPECT_EQ(a["WD_ARC_PRF"].asInt(), 9);
    EXPECT_EQ(a["WD_COLOR_IN"].asInt(), 21) << "a glued arch keeps its colours";
    EXPECT_EQ(a["WD_COLOR_OUT"].asInt(), 22);
    // The arc was given neither a colour text nor a ZT character, and both columns must then be
    // null.
    EXPECT_TRUE(a["KRAS"].isNull());
    EXPECT_TRUE(a["ZT"].isNull());
}

// The counterpart of the test above for a wooden window: the length 1234.5 keeps its fraction, and
// the colours are stored because the bar has millings.
TEST_F(PositionStoreTest, WoodenBarsKeepReinforcementFractionsAndTheirMillings)
{
    prepare({"insert into ORDERS (ID, NUMBER) values (900, '900')"});
    create();
    TCutBar milled = bar(3, 1200);
    milled.Record.IronLength = 1234.5;
    milled.Record.WoodColorIn = 31;
    milled.Record.WoodColorOut = 32;
    // The fields are the milling's id, type, depth, angle and PRIZIM. The second one has zeros and
    // must still get a row.
    milled.Record.Millings = {{101, 1, 12.5, 12.25, 7.75}, {102, 2, 4, 0, 0}};
    TWindowSave w = window("окно", "design");
    w.Values.Wooden = true;
    w.Unprojected = true;
    w.Bars = {milled};
    LengthCosts costs;
    const int32_t id = savePosition({w}, {&costs, 0, 0}).value(0);
    EXPECT_EQ(costs.materials, "W");

    EXPECT_EQ(row(QString("select MATERIAL from WINS where ID = %1").arg(id))["MATERIAL"].asString(), "W");
    const auto e = row(QString("select * from ELEMS where WIN = %1").arg(id));
    EXPECT_DOUBLE_EQ(e["IRN_LEN"].asDouble(), 1234.5);
    EXPECT_EQ(e["WD_COLOR_IN"].asInt(), 31);
    EXPECT_EQ(e["WD_COLOR_OUT"].asInt(), 32);
    // The flag is set on the window and has to arrive on the bar's row.
    EXPECT_EQ(e["UNPROJ"].asInt(), 1);
    Statement frez(base->Tr1, QString("select FREZ_ID, TP, DEPTH, ANGLE, PRIZIM from WD_ELEM_FREZ where ELEM_ID = %1 "
                                      "order by ID").arg(e["ID"].asInt()));
    frez.execute();
    ASSERT_TRUE(frez.fetch());
    EXPECT_EQ(frez.value("FREZ_ID").asInt(), 101);
    EXPECT_EQ(frez.value("TP").asInt(), 1);
    EXPECT_DOUBLE_EQ(frez.value("DEPTH").asDouble(), 12.5);
    // Angle and PRIZIM are rounded to a tenth like the bar's angles, 12.25 to 12.2 and 7.75 to
    // 7.8, while the depth comes back as the 12.5 it was.
    EXPECT_DOUBLE_EQ(frez.value("ANGLE").asDouble(), 12.2);
    EXPECT_DOUBLE_EQ(frez.value("PRIZIM").asDouble(), 7.8);
    ASSERT_TRUE(frez.fetch());
    EXPECT_EQ(frez.value("FREZ_ID").asInt(), 102);
    // Exactly two rows, in the order of the list, since the query sorts by the id they were given
    // on writing.
    EXPECT_FALSE(frez.fetch());
}

// The pack type decides how many of the three glass layers and two fillers are stored, although
// the unit passed in has all of them filled.
TEST_F(PositionStoreTest, GlassLayersFollowThePackType)
{
    struct Case {
        int32_t pack;
        bool second, third;
    };
    // Types 0 and -2 keep the first glass alone, 1 adds the second glass and first filler, and 2
    // and -1 keep everything.
    const Case cases[] = {{-2, false, false}, {0, false, false}, {1, true, false}, {2, true, true}, {-1, true, true}};
    create();
    for (const Case &c : cases) {
        TGlassUnitSave unit;
        unit.OrderId = 900;
        unit.Pos = 1;
        unit.Glass.PckTp = c.pack;
        unit.Glass.IdProv = 1;
        // The ten values from 1 to 10 are all different, so two columns exchanged by mistake
        // cannot go unnoticed.
        unit.Glass.GlsTp[0] = 1, unit.Glass.GlsTp[1] = 2, unit.Glass.GlsTp[2] = 3;
        unit.Glass.GlsSz[0] = 4, unit.Glass.GlsSz[1] = 5, unit.Glass.GlsSz[2] = 6;
        unit.Glass.FlrTp[0] = 7, unit.Glass.FlrTp[1] = 8;
        unit.Glass.FlrSz[0] = 9, unit.Glass.FlrSz[1] = 10;
        // The test does not start TrW beforehand but does have to commit it: SaveGlass leaves that
        // to its caller.
        const int32_t id = base->SaveGlass(unit);
        base->TrW.commit();
        const auto g = row(QString("select * from GLASSES where ID = %1").arg(id));
        // A layer that the pack type leaves out has to read as 0, even though the unit carried a
        // value for it.
        const auto expect = [&](const char *column, bool used, int value) {
            EXPECT_EQ(g[column].asInt(), used ? value : 0) << column << " of pack type " << c.pack;
        };
        expect("GTYPE1", true, 1);
        expect("GSZ1", true, 4);
        expect("GTYPE2", c.second, 2);
        expect("GSZ2", c.second, 5);
        expect("FTYPE1", c.second, 7);
        expect("FSZ1", c.second, 9);
        expect("GTYPE3", c.third, 3);
        expect("GSZ3", c.third, 6);
        expect("FTYPE2", c.third, 8);
        expect("FSZ2", c.third, 10);
        EXPECT_TRUE(g["GRAPH"].isNull()) << "nothing to keep leaves GRAPH alone";
    }
}

// Saves one unit with nearly everything set, reads its row, its archive and the loaded record, and
// then saves it again under its id.
TEST_F(PositionStoreTest, GlassUnitRowItsArchiveAndReadingItBack)
{
    create();
    TGlassUnitSave unit;
    unit.OrderId = 900;
    unit.Pos = 2;
    unit.Glass.PckTp = 1;
    unit.Glass.IdProv = 1;
    unit.Glass.GlsTp[0] = 1, unit.Glass.GlsTp[1] = 2;
    unit.Glass.GlsSz[0] = 4, unit.Glass.GlsSz[1] = 4;
    unit.Glass.FlrTp[0] = 1;
    unit.Glass.FlrSz[0] = 16;
    unit.Glass.CostZkup = 1234.56;
    unit.Glass.CostProd = 2000.5;
    unit.Glass.Comment = "угловой";
    unit.Glass.Trans = 77;
    unit.Width = 640.5;
    unit.Height = 1380;
    unit.Count = 2;
    unit.N = 1;
    // Decor is set as a letter without a matching stream, so the DECOR column is filled while the
    // archive gets no entry for it.
    unit.Decor = "O";
    unit.Square = 0.88;
    unit.Defective = true;
    unit.Picture = "contour";
    unit.Shpros = "muntins";
    // The file name has two dots on purpose: the archive entry takes the part after the last one,
    // so it is UNPROJ.jpg, and neither the path nor the name survives.
    unit.Unproj = TUnprojFileItem{0, "C:\\Чертежи\\стекло.v1.jpg", "jpeg-bytes", 0};
    const int32_t id = base->SaveGlass(unit);
    base->TrW.commit();

    const auto g = row(QString("select * from GLASSES where ID = %1").arg(id));
    // The column merely records whether there are muntins, Y or N; their data is in the archive.
    EXPECT_EQ(g["SHPROS"].asString(), "Y");
    EXPECT_EQ(g["DECOR"].asString(), "O");
    EXPECT_EQ(g["UNPROJ"].asInt(), 1);
    EXPECT_EQ(g["DEF"].asString(), "D");
    EXPECT_DOUBLE_EQ(g["COST_ZKUP"].asDouble(), 1234.56);
    const vh::zip::Archive archive(g["GRAPH"].asBytes(), ZipNames);
    QStringList names;
    for (const vh::zip::EntryInfo &entry : archive.entries())
        names << entry.name;
    EXPECT_EQ(names, QStringList({"GRAPH", "SHPROS", "UNPROJ.jpg"})) << "no decor stream, no DEKOR";
    EXPECT_EQ(archive.extract("UNPROJ.jpg"), "jpeg-bytes");

    const TStoredGlass stored = base->LoadGlass(id);
    EXPECT_EQ(stored.Glass.IdProv, 1);
    EXPECT_EQ(stored.Glass.PckTp, 1);
    EXPECT_EQ(stored.Glass.GlsTp[1], 2);
    EXPECT_EQ(stored.Glass.FlrSz[0], 16);
    EXPECT_EQ(stored.Glass.Comment, "угловой");
    EXPECT_EQ(stored.Glass.Trans, 77);
    EXPECT_DOUBLE_EQ(stored.Glass.CostProd, 2000.5);
    EXPECT_DOUBLE_EQ(stored.Width, 640.5);
    EXPECT_DOUBLE_EQ(stored.Height, 1380);
    EXPECT_TRUE(stored.Defective);

    // Written again under its id: the same row, now without muntins and not defective.
    unit.Id = id;
    // Emptying the muntins has to turn the column back to N, so an update must write the flag anew
    // and not just when there is something to store.
    unit.Shpros.clear();
    unit.Defective = false;
    // With an id set the existing row is updated and the same id returned, where the first save,
    // made without one, created the row.
    EXPECT_EQ(base->SaveGlass(unit), id);
    base->TrW.commit();
    EXPECT_EQ(row(QString("select SHPROS from GLASSES where ID = %1").arg(id))["SHPROS"].asString(), "N");
    EXPECT_FALSE(base->LoadGlass(id).Defective);
}
