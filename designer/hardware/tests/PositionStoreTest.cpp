/*
 * Checks how the hardware module stores the additional items, nets and sash hardware of an order's
 * positions, and how it loads, groups and deletes them. The main fixture fills a small order,
 * opens the write transaction and moves the loading queries into it; a test then calls a store
 * method and compares what comes back through plain SQL or a loading query. The global VDTV_SET is
 * shared with the module, so the fixture saves and restores it. A free function replays a whole
 * order save, and a separate suite checks the module's own assignment of queries to transactions.
 */
#include "designer/core/SystemParams.h"
#include "designer/hardware/tests/FurDMFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The number is also written out in the SQL texts below, as are the profile and net type ids, so a
// change must be made in both places.
constexpr int Order = 500;
// Profiles of the fixture: a sill, a vent valve, a construction-kind canopy and its bracket.
constexpr int Sill = 901, Valve = 902, Canopy = 903, Bracket = 904;
// Net types: one with a colour row, one whose colour has none.
constexpr int ColouredNet = 801, NetWithoutColour = 802;

// The hardware module on an order whose position 1 has windows 11 and 12, position 2 window 21
// and position 3 none. Every test runs inside the write transaction, which is rolled back at the
// end; the loading queries are put on it too, so they see what the test stored. Tear-down checks
// that nothing was committed on the way.
class PositionStoreTest : public vh::test::FurDMFixture {
protected:
    void SetUp() override
    {
        FurDMFixture::SetUp();
        // Window 12 is inserted before 11, so a lookup that took rows in insertion order would
        // give 12 where the tests expect 11. Of the profiles, 903 alone has CONSTRUCT 1.
        QStringList statements = {
            "insert into ORDERS (ID, NUMBER) values (500, '500')",
            "insert into WINS (ID, \"ORDER\", POS) values (12, 500, 1)",
            "insert into WINS (ID, \"ORDER\", POS) values (11, 500, 1)",
            "insert into WINS (ID, \"ORDER\", POS) values (21, 500, 2)",
            "insert into PROFILE (ID, DESCR, PURP, COLOR_ID, CONSTRUCT) values (901, 'Отлив 200', 'OTLV', 1, 0)",
            "insert into PROFILE (ID, DESCR, PURP, CONSTRUCT) values (902, 'Клапан', 'VEVA', null)",
            "insert into PROFILE (ID, DESCR, PURP, CONSTRUCT) values (903, 'Козырёк', 'KOZR', 1)",
            "insert into PROFILE (ID, DESCR, PURP, CONSTRUCT) values (904, 'Кронштейн', 'KOZR', 0)",
            "insert into MOSKIT_TYPES (ID, DESCR, COLOR_ID) values (801, 'Сетка белая', 1)",
            "insert into MOSKIT_TYPES (ID, DESCR, COLOR_ID) values (802, 'Сетка без цвета', 999)"};
        statements << schemaChanges();
        prepare(statements);
        fd = &createFurDM();
        // VDTV_SET is a global, so the value found here is kept for TearDown. Tests start from 0,
        // and one that needs the switch sets it itself.
        savedSwitch = VDTV_SET;
        VDTV_SET = 0;
        base->TrW.start();
        // Rows stored by a test stay uncommitted, so a query left in Tr1 would not find them. The
        // module must exist before its queries can be moved.
        for (vh::db::DbDataSet *ds : std::initializer_list<vh::db::DbDataSet *>{
                 &fd->LoadDopsSql, &fd->LoadConstrDops, &fd->LoadAllConstr, &fd->LoadMos, &fd->WinIDByPOS,
                 &fd->LoadHandFur, &fd->qrGetDopID})
            ds->setTransaction(&base->TrW);
    }
    void TearDown() override
    {
        VDTV_SET = savedSwitch;
        if (base) {
            // Still active means that no store or delete ended the transaction itself. The counts
            // are taken in Tr1 after the rollback, where a row can show only if it was committed.
            EXPECT_TRUE(base->TrW.isActive());
            base->TrW.rollback();
            for (const char *table : {"FURNITURA", "DOP_ELEMS", "DOPS_OTLV", "MOSKITKI"})
                EXPECT_EQ(scalar(base->Tr1, QStringLiteral("select count(*) from ") + table).toInt(), 0)
                    << table << " rows were committed";
        }
        FurDMFixture::TearDown();
    }
    // Called from SetUp, not from a constructor, so an override in a derived fixture takes effect.
    // The statements run after the inserts and before the module is created.
    virtual QStringList schemaChanges() const { return {}; }

    // The first row of a query in the write transaction.
    QVariantList row(const QString &sql)
    {
        vh::db::Statement st(base->TrW, sql);
        st.execute();
        // Stays empty when the query yields no row; value(0) is then an invalid QVariant, which
        // count() turns into 0.
        QVariantList values;
        if (st.fetch())
            for (int i = 0; i < st.columnCount(); ++i)
                values << st.value(i).toVariant();
        return values;
    }
    int count(const QString &sql) { return row(sql).value(0).toInt(); }
    QVariantList dopRow(int id, const char *columns)
    {
        return row(QStringLiteral("select %1 from DOP_ELEMS where ID = %2").arg(QLatin1String(columns)).arg(id));
    }

    // Calls with equal arguments give equal items, which the grouping and matching tests rely on.
    // The colour text splits at @ into R1, R2 and an empty third part.
    static TDopItem item(int elemId, const char *purp, double cnt = 1, int width = 200, int length = 1200)
    {
        TDopItem i;
        i.ElemId = elemId;
        i.Purp = QLatin1String(purp);
        i.Cnt = cnt;
        i.Width = width;
        i.Length = length;
        i.CostZkup = 10;
        i.CostProd = 15;
        i.Kras = QStringLiteral("R1@R2@");
        i.WShop = 4;
        return i;
    }

    // The rows of the open LoadDops query: ELEM_ID, CNT, LEN, POS, CHARACT, PIC_ID.
    QList<QVariantList> loadedDops()
    {
        // LoadDops must have opened the query before. Tests address the values by index, 3 for
        // POS, 4 for CHARACT and 5 for PIC_ID, so a new column belongs at the end.
        QList<QVariantList> rows;
        vh::db::QueryDataSet &q = fd->LoadDopsSql;
        for (q.first(); !q.eof(); q.next()) {
            QVariantList r;
            for (const char *f : {"ELEM_ID", "CNT", "LEN", "POS", "CHARACT", "PIC_ID"})
                r << q.fieldByName(QLatin1String(f)).value().toVariant();
            rows << r;
        }
        return rows;
    }

    TFurDM *fd = nullptr;
    uint8_t savedSwitch = 0;
};

TEST_F(PositionStoreTest, EqualUnitsAreStoredOneRowEachAndLoadedAsOneRowWithTheirNumber)
{
    // The fractional count tells the item's own count from the number of rows: below, 1.5 comes
    // back in LEN while CNT holds the 3 stored rows.
    const TDopItem sill = item(Sill, "OTLV", 1.5);
    QList<int> ids;
    for (int unit = 0; unit < 3; ++unit)
        ids << fd->SaveDopForPos(Order, 1, sill, {}, QString());
    const int withoutWindow = fd->SaveDopForPos(Order, 3, sill, {}, QString());
    EXPECT_EQ(QSet<int>(ids.begin(), ids.end()).size(), 3);
    // Ids must be positive, as 0 is the answer for an item that was not stored, and they must rise
    // in the order of storing.
    EXPECT_TRUE(ids[0] > 0 && ids[0] < ids[1] && ids[1] < ids[2] && ids[2] < withoutWindow);
    // Items of a position go with its first window row; a position without one stores WIN_ID 0.
    EXPECT_EQ(count("select count(*) from DOP_ELEMS where WIN_ID = 11 and ORD_ID = 500 and INWIN = 'N'"), 3);
    EXPECT_EQ(dopRow(withoutWindow, "WIN_ID").value(0).toInt(), 0);

    fd->LoadDops(Order, "OTL_");
    const QList<QVariantList> rows = loadedDops();
    ASSERT_EQ(rows.size(), 2);
    // The order of the two groups is not assumed. The item stored with WIN_ID 0 has no window to
    // take a position from, so its null POS at index 3 tells them apart.
    const QVariantList &first = rows[0].value(3).isNull() ? rows[1] : rows[0];
    EXPECT_EQ(first.mid(0, 4), QVariantList({Sill, 3, 1.5, 1}));
    const QVariantList &second = rows[0].value(3).isNull() ? rows[0] : rows[1];
    EXPECT_EQ(second.value(1).toInt(), 1);
    // Items of a construction kind, components and window lines are not additional items.
    fd->SaveDopForPos(Order, 1, item(Canopy, "KOZR"), {}, QString());
    TDopItem line = item(Sill, "OTLV");
    line.InWin = true;
    fd->SaveDopsEx(Order, 11, line, 0, 0, {}, QString(), 0);
    // Passing ids[0] as CONSTR_ID makes this sill a component of the first stored one.
    fd->SaveDops(Order, 1, item(Sill, "OTLV"), 0, 0, ids[0], 0, 0);
    // The pattern % matches any purpose, so the three rows just added must be kept out by
    // something other than their purpose.
    fd->LoadDops(Order, "%");
    EXPECT_EQ(loadedDops().size(), 2);
}

TEST_F(PositionStoreTest, TheCharacteristicArgumentSplitsIntoTextAndPicture)
{
    struct Case {
        QString packed;
        QVariant charact, picId;
    };
    const QChar nul(0);
    // Text and picture number are split at a NUL character: abc, NUL, 17 gives the text abc and
    // picture 17. A tail that is no number, has a minus sign, a leading space or a second NUL, or
    // does not fit a 32-bit integer gives a null picture, while the text before the first NUL is
    // kept.
    const Case cases[] = {
        {QStringLiteral("abc") + nul + QStringLiteral("17"), "abc", 17},
        {"abc", "abc", QVariant()},
        {nul + QStringLiteral("x"), "", QVariant()},
        {QStringLiteral("abc") + nul + QStringLiteral("-1"), "abc", QVariant()},
        {QStringLiteral("abc") + nul + QStringLiteral("5") + nul + QStringLiteral("6"), "abc", QVariant()},
        {QStringLiteral("abc") + nul + QStringLiteral(" 5"), "abc", QVariant()},
        {QStringLiteral("abc") + nul + QStringLiteral("99999999999"), "abc", QVariant()},
    };
    for (const Case &c : cases) {
        const int id = fd->SaveDopForPos(Order, 1, item(Sill, "OTLV"), {}, c.packed);
        const QVariantList stored =
            row(QStringLiteral("select CHARACT, PIC_ID from DOPS_OTLV where DOPS_ID = %1").arg(id));
        // The row must exist even where the text is empty, as for NUL followed by x. An empty
        // argument, checked after the loop, stores no row.
        ASSERT_EQ(stored.size(), 2) << c.packed.toStdString();
        EXPECT_EQ(stored[0], c.charact) << c.packed.toStdString();
        EXPECT_EQ(stored[1].isNull(), c.picId.isNull()) << c.packed.toStdString();
        if (!c.picId.isNull()) {
            EXPECT_EQ(stored[1].toInt(), c.picId.toInt());
        }
    }
    const int plain = fd->SaveDopForPos(Order, 1, item(Sill, "OTLV", 2), {}, QString());
    EXPECT_EQ(count(QStringLiteral("select count(*) from DOPS_OTLV where DOPS_ID = %1").arg(plain)), 0);
}

TEST_F(PositionStoreTest, SillsLoadTheirCharacteristicOnlyWithTheSwitchAndTheSillPattern)
{
    fd->SaveDopForPos(Order, 1, item(Sill, "OTLV"), {}, QStringLiteral("abc") + QChar(0) + QStringLiteral("17"));
    struct Case {
        uint8_t switchOn;
        const char *pattern;
        QVariant charact, picId;
    };
    // Both patterns match the stored purpose OTLV, as _ stands for one character in LIKE, so one
    // row loads in all three cases. The characteristic comes with it for the pattern OTL_ while
    // the switch is 1.
    const Case cases[] = {
        {1, "OTL_", "abc", 17}, {0, "OTL_", QVariant(), QVariant()}, {1, "OTLV", QVariant(), QVariant()}};
    for (const Case &c : cases) {
        // The item was stored with the switch at 0 and its characteristic was written all the
        // same; here the switch acts on loading.
        VDTV_SET = c.switchOn;
        fd->LoadDops(Order, QLatin1String(c.pattern));
        const QList<QVariantList> rows = loadedDops();
        ASSERT_EQ(rows.size(), 1) << c.pattern;
        EXPECT_EQ(rows[0][4], c.charact) << int(c.switchOn) << c.pattern;
        EXPECT_EQ(rows[0][5], c.picId) << int(c.switchOn) << c.pattern;
    }
}

TEST_F(PositionStoreTest, TheOlderStoreSplitsTheColourTextAndLeavesPlacementEmpty)
{
    struct Case {
        const char *kras;
        QVariantList colours;
    };
    // R1@@R3 keeps its empty middle part, R1 without a separator gives three empty colours, and
    // the fourth part of A@B@C@D is dropped. KRAS takes the text unsplit in all three cases.
    const Case cases[] = {{"R1@@R3", {"R1", "", "R3"}}, {"R1", {"", "", ""}}, {"A@B@C@D", {"A", "B", "C"}}};
    for (const Case &c : cases) {
        TDopItem part = item(Bracket, "KOZR");
        part.Kras = QLatin1String(c.kras);
        // SaveDops takes a position and finds the window itself, here 21 for position 2, whereas
        // SaveDopsEx is given a window id. The 3, 77 and 5000 come back as GLASS_N, IRON_ID and
        // CONSTR_ID.
        const int id = fd->SaveDops(Order, 2, part, 3, 77, 5000, 1, 1);
        EXPECT_EQ(dopRow(id, "OUT_COL, INT_COL, FAL_COL"), c.colours) << c.kras;
        EXPECT_EQ(dopRow(id, "WIN_ID, IRON_ID, CONSTR_ID, HAND_PRICE, HAND_ID, GLASS_N, KRAS"),
                  QVariantList({21, 77, 5000, 1, 1, 3, QLatin1String(c.kras)}));
        // These must be null, not 0. SaveDopsEx with an empty TDopPlace writes 0 into some of the
        // same columns, as the next test shows.
        for (const QVariant &v : dopRow(id, "F_LENGTH, VENT_VALVE_INSTALLED_PROFILE_ID, VENT_VALVE_FROM, "
                                            "VENT_VALVE_TRNS, ID_PROF_BEGIN1, ID_SHTAP, SHTAP_SIDE"))
            EXPECT_TRUE(v.isNull()) << c.kras;
    }
}

TEST_F(PositionStoreTest, EveryStoreBindsEveryColumnSoNothingOfAnEarlierRowStays)
{
    TDopItem full = item(Sill, "OTLV");
    full.WoodColorId = 8;
    full.Angle1 = 45;
    full.Angle2 = 22.5f;
    full.Hidden = true;
    full.CostZkup = 1234.56789;
    // The values are bar index, offset, sash, the two begin and two end profiles, then ID_SHTAP
    // and SHTAP_SIDE. The ids 41 to 45 all differ, so a swapped binding shows.
    const TDopPlace place{3, 250.5, 2, 41, 42, 43, 44, 45, 2};
    // The length 1234.567 is stored with two decimals as 1234.57. INWIN becomes N although window
    // 11 is passed, because it follows the item's InWin flag and not the window id.
    const int first = fd->SaveDopsEx(Order, 11, full, 6, 1234.567, place, QString(), 0);
    EXPECT_EQ(dopRow(first, "WD_COLOR_ID, ANGLE_TORZ_1, ANGLE_TORZ_2, F_LENGTH, HIDDEN, INWIN, GLASS_N, CONSTR_ID"),
              QVariantList({8, 45.0, 22.5, 1234.57, "Y", "N", 6, 0}));
    EXPECT_EQ(dopRow(first, "VENT_VALVE_INSTALLED_PROFILE_ID, VENT_VALVE_FROM, VENT_VALVE_TRNS, ID_PROF_BEGIN1, "
                            "ID_PROF_BEGIN2, ID_PROF_END1, ID_PROF_END2, ID_SHTAP, SHTAP_SIDE"),
              QVariantList({3, 250.5, 2, 41, 42, 43, 44, 45, 2}));
    // Compared as an integer to keep floating point out of it: 1234.56789 is stored with four
    // decimals as 1234.5679, and times 10000 that is 12345679.
    EXPECT_EQ(count(QStringLiteral("select cast(COST_ZKUP * 10000 as bigint) from DOP_ELEMS where ID = %1").arg(first)),
              12345679);

    // The older store shares the statement; what either sets must not reach the next row.
    const int older = fd->SaveDops(Order, 1, item(Bracket, "KOZR"), 0, 77, first, 1, 1);
    for (const QVariant &v : dopRow(older, "WD_COLOR_ID, F_LENGTH, VENT_VALVE_INSTALLED_PROFILE_ID, VENT_VALVE_FROM, "
                                           "VENT_VALVE_TRNS, ID_PROF_BEGIN1, ID_PROF_END2, ID_SHTAP, SHTAP_SIDE"))
        EXPECT_TRUE(v.isNull());
    // Shows which columns turn an empty value into 0 and which into null: the bar index,
    // SHTAP_SIDE and CONSTR_ID become 0, the profile ids, IRON_ID and wood colour null. The length
    // 0.125 lies halfway and goes down to 0.12. The three colour columns stay null although the
    // item has a colour text, since SaveDops splits it and SaveDopsEx does not.
    const int zeros = fd->SaveDopsEx(Order, 11, item(Sill, "OTLV"), 0, 0.125, {}, QString(), 0);
    EXPECT_EQ(dopRow(zeros, "F_LENGTH, SHTAP_SIDE, VENT_VALVE_INSTALLED_PROFILE_ID, CONSTR_ID, HAND_PRICE"),
              QVariantList({0.12, 0, 0, 0, 0}));
    for (const QVariant &v : dopRow(zeros, "WD_COLOR_ID, ID_PROF_BEGIN1, ID_PROF_BEGIN2, ID_PROF_END1, ID_PROF_END2, "
                                           "ID_SHTAP, IRON_ID, OUT_COL, INT_COL, FAL_COL"))
        EXPECT_TRUE(v.isNull());
}

TEST_F(PositionStoreTest, VentValvesAreStoredOnePieceEachOnlyOnABarOfAWindow)
{
    struct Case {
        int pos, barIndex;
        bool stored;
    };
    // A valve needs a bar index of at least 0 and a window row: -1 fails on the bar, position 3 on
    // the window, and bar 0 is valid. A refusal shows as id 0 and an unchanged row count.
    const Case cases[] = {{1, -1, false}, {3, 2, false}, {1, 0, true}, {2, 4, true}};
    for (const Case &c : cases) {
        const TDopPlace place{c.barIndex, 310.5, 3, 0, 0, 0, 0, 0, 0};
        const int before = count("select count(*) from DOP_ELEMS");
        // The count of 5 must come back as 1, since a valve row stands for one piece at one place;
        // several valves take several calls. The characteristic abc is dropped for valves.
        const int id = fd->SaveDopForPos(Order, c.pos, item(Valve, "VEVA", 5), place, QStringLiteral("abc"));
        EXPECT_EQ(id != 0, c.stored) << c.pos << " " << c.barIndex;
        EXPECT_EQ(count("select count(*) from DOP_ELEMS"), before + (c.stored ? 1 : 0));
        if (c.stored) {
            EXPECT_EQ(dopRow(id, "CNT, VENT_VALVE_INSTALLED_PROFILE_ID, VENT_VALVE_FROM, VENT_VALVE_TRNS, WIN_ID"),
                      QVariantList({1.0, c.barIndex, 310.5, 3, c.pos == 1 ? 11 : 21}));
            EXPECT_EQ(count(QStringLiteral("select count(*) from DOPS_OTLV where DOPS_ID = %1").arg(id)), 0);
        }
    }
    // Other items keep their count and drop the valve values.
    const int sill = fd->SaveDopForPos(Order, 1, item(Sill, "OTLV", 5), {2, 310.5, 3, 0, 0, 0, 0, 0, 0}, QString());
    // Dropped means written as 0, not as null.
    EXPECT_EQ(dopRow(sill, "CNT, VENT_VALVE_INSTALLED_PROFILE_ID, VENT_VALVE_FROM, VENT_VALVE_TRNS"),
              QVariantList({5.0, 0, 0.0, 0}));
}

TEST_F(PositionStoreTest, WithoutAWoodModeColumnTheWoodModeIsLeftOut)
{
    // This schema has no WD_MODE, so an insert that named the column would fail. Reading the row
    // back by its id shows that the insert with mode 3 went through.
    const int id = fd->SaveDopsEx(Order, 11, item(Sill, "OTLV"), 0, 0, {}, QString(), 3);
    EXPECT_EQ(dopRow(id, "ELEM_ID").value(0).toInt(), Sill);
}

// Runs on the same order with WD_MODE added before the module is created, so the module meets the
// column from the start and the other suite keeps its schema.
class WoodModeColumnTest : public PositionStoreTest {
protected:
    QStringList schemaChanges() const override { return {"alter table DOP_ELEMS add WD_MODE integer"}; }
};

TEST_F(WoodModeColumnTest, TheWoodModeIsWrittenWhereTheColumnExists)
{
    const int withMode = fd->SaveDopsEx(Order, 11, item(Sill, "OTLV"), 0, 0, {}, QString(), 3);
    const int without = fd->SaveDopsEx(Order, 11, item(Sill, "OTLV"), 0, 0, {}, QString(), 0);
    EXPECT_EQ(dopRow(withMode, "WD_MODE").value(0).toInt(), 3);
    // Mode 0 is stored as null, not as 0.
    EXPECT_TRUE(dopRow(without, "WD_MODE").value(0).isNull());
}

TEST_F(PositionStoreTest, NetsLoadInGroupsAlsoWithoutAColourAndAGroupIsDeletedByItsSmallestId)
{
    // Height, offsets and the last argument are the same for all nets here, so the groups can
    // differ just in position, type, width, sash and colour.
    const auto net = [this](int pos, int type, int width, int sash, const char *kras) {
        fd->SaveNets(Order, pos, type, width, 1400, 20.5, 30.25, sash, QLatin1String(kras), 4);
    };
    net(1, ColouredNet, 600, 2, "R1");
    net(1, ColouredNet, 600, 2, "R1");
    for (int i = 0; i < 3; ++i)
        net(1, NetWithoutColour, 500, 1, "");
    net(1, NetWithoutColour, 500, 1, "R2"); // another colour: another group
    net(2, NetWithoutColour, 500, 1, "");   // another position
    net(1, NetWithoutColour, 500, 1, "");   // handed over below: another group
    // Relies on ids rising with storing: the largest one is the net stored last, and TRANS 5
    // splits it off from the plain nets.
    vh::db::Statement(base->TrW, "update MOSKITKI set TRANS = 5 where ID = (select max(ID) from MOSKITKI)").execute();
    // One count covers three rules: ID and MOS_TP are filled in and PROV is left null. Eight nets
    // are stored by now, seven of them in position 1.
    EXPECT_EQ(count("select count(*) from MOSKITKI where ID is null or MOS_TP is null or PROV is not null"), 0);

    struct Group {
        int type, cnt, id, trans;
        QString kras, descr;
    };
    // Copies the groups out of the query, so a list stays usable after the next LoadNets.
    const auto groups = [this] {
        fd->LoadNets(Order, 1);
        QList<Group> found;
        for (fd->LoadMos.first(); !fd->LoadMos.eof(); fd->LoadMos.next()) {
            const auto field = [this](const char *name) -> const vh::db::Field & {
                return fd->LoadMos.fieldByName(QLatin1String(name));
            };
            found.push_back({field("MOS_TP").asInteger(), field("CNT").asInteger(), field("ID").asInteger(),
                             field("TRANS").asInteger(), field("KRAS").asString(), field("MOS_TYPE").asString()});
        }
        return found;
    };
    const auto plainGroup = [](const QList<Group> &found) {
        // Three groups have type 802; an empty colour and a TRANS that reads as 0 single out the
        // plain one. The iterator points into the list passed in and is valid only until that list
        // changes.
        return std::find_if(found.begin(), found.end(), [](const Group &g) { return g.kras.isEmpty() && !g.trans; });
    };
    QList<Group> loaded = groups();
    // Position 1 gives four groups: two coloured nets, three plain ones, the one in R2 and the one
    // handed over. An inner join to the colours would lose type 802, whose colour 999 has no row.
    ASSERT_EQ(loaded.size(), 4);
    // Ordered by sash: the coloured nets of sash 2 last.
    EXPECT_EQ(loaded[3].type, ColouredNet);
    EXPECT_EQ(loaded[3].cnt, 2);
    const auto plain = plainGroup(loaded);
    ASSERT_NE(plain, loaded.end());
    EXPECT_EQ(plain->type, NetWithoutColour);
    EXPECT_EQ(plain->cnt, 3);
    EXPECT_EQ(plain->descr, QString::fromUtf8("Сетка без цвета"));
    // The handed-over net also matches this query, but it has the largest id, so the minimum is
    // still the first plain net. An empty colour must be stored as an empty string, as null would
    // not match here.
    EXPECT_EQ(plain->id, count("select min(ID) from MOSKITKI where POS = 1 and MOS_TP = 802 and KRAS = ''"));

    // One id stands for its whole group: the three plain nets go and 8 rows become 5, while the
    // like net of position 2 and the one with TRANS 5 stay. The id is read before loaded is
    // replaced, since plain points into the old list.
    fd->DeleteNetsForPos(plain->id);
    loaded = groups();
    EXPECT_EQ(loaded.size(), 3);
    EXPECT_EQ(plainGroup(loaded), loaded.end());
    EXPECT_EQ(count("select count(*) from MOSKITKI"), 5);
    fd->DeleteNetsForPos(999999); // no such row: nothing
    EXPECT_EQ(count("select count(*) from MOSKITKI"), 5);
}

TEST_F(PositionStoreTest, SashHardwareIsStoredWithDatabaseIdsAndReadBackBySash)
{
    // The third row belongs to sash 2 and must not show when sash 1 is read.
    fd->SaveFurnituraRow(11, 1, 300, 2, 12.34567, 20, 4, 65);
    fd->SaveFurnituraRow(11, 1, 301, 1, 5, 6, 10, 65);
    fd->SaveFurnituraRow(11, 2, 302, 1, 5, 6, 2, 1);
    EXPECT_EQ(count("select count(*) from FURNITURA where ID is null"), 0);
    // 12.34567 is stored with four decimals as 12.3457, and times 10000 that is 123457.
    EXPECT_EQ(count("select cast(COST_ZKUP * 10000 as bigint) from FURNITURA where COMPON = 300"), 123457);

    EXPECT_TRUE(fd->OpenSashFurnitura(Order, 1, 1));
    EXPECT_EQ(fd->LoadHandFur.recordCount(), 2);
    EXPECT_FALSE(fd->OpenSashFurnitura(Order, 1, 5)); // no rows for the sash
    EXPECT_FALSE(fd->OpenSashFurnitura(Order, 3, 1)); // no window row

    QVector<TStoredFurRow> rows;
    ASSERT_TRUE(fd->ReadSashFurnitura(Order, 1, 1, rows));
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].ComponId, 300);
    EXPECT_EQ(rows[0].Count, 2);
    EXPECT_DOUBLE_EQ(rows[0].CostZkup, 12.3457);
    EXPECT_EQ(rows[0].Zone, 4);
    EXPECT_EQ(rows[0].OpenType, 65);
    EXPECT_EQ(rows[1].Zone, 10);
    // Unlike OpenSashFurnitura, this answers true with an empty list for a sash without rows and
    // keeps false for a position without a window. The two rows of the read before must be
    // cleared.
    EXPECT_TRUE(fd->ReadSashFurnitura(Order, 1, 5, rows));
    EXPECT_TRUE(rows.isEmpty());
    EXPECT_FALSE(fd->ReadSashFurnitura(Order, 3, 1, rows));
}

TEST_F(PositionStoreTest, ItemsDeletedInTheFrameGoOnlyInTheirPositionWithTheirComponents)
{
    VDTV_SET = 1;
    const TDopItem canopy = item(Canopy, "KOZR");
    const int inPos1 = fd->SaveDopForPos(Order, 1, canopy, {}, QStringLiteral("x"));
    // The two equal brackets hang on the canopy through CONSTR_ID, the sixth argument. The canopy
    // of position 2 gets one, so the counts below tell the positions apart.
    fd->SaveDops(Order, 1, item(Bracket, "KOZR"), 0, 0, inPos1, 0, 0);
    fd->SaveDops(Order, 1, item(Bracket, "KOZR"), 0, 0, inPos1, 0, 0);
    const int inPos2 = fd->SaveDopForPos(Order, 2, canopy, {}, QString());
    fd->SaveDops(Order, 2, item(Bracket, "KOZR"), 0, 0, inPos2, 0, 0);
    fd->SaveDopForPos(Order, 1, item(Canopy, "KOZR", 1, 300), {}, QString()); // another width

    // KOZ% also matches the brackets, whose purpose is KOZR too, so the query has to leave
    // components out by other means.
    fd->LoadAllConstr.setParam("ORD_ID", Order);
    fd->LoadAllConstr.setParam("PURP", "KOZ%");
    fd->LoadAllConstr.open();
    QList<int> constructions;
    for (fd->LoadAllConstr.first(); !fd->LoadAllConstr.eof(); fd->LoadAllConstr.next())
        constructions << fd->LoadAllConstr.fieldByName("ID").asInteger();
    EXPECT_EQ(constructions.size(), 3); // one row each, components left out
    EXPECT_EQ(constructions.mid(0, 2), QList<int>({inPos1, inPos2}));
    fd->LoadAllConstr.close();

    // The two equal brackets load as one record with CNT 2.
    fd->OpenConstrDops(inPos1, Order);
    ASSERT_EQ(fd->LoadConstrDops.recordCount(), 1);
    EXPECT_EQ(fd->LoadConstrDops.fieldByName("CNT").asInteger(), 2);

    // The arguments repeat the values of item(), among them length 1200, width 200 and the colour
    // text, and end with the position. Three of six rows go: the canopy of position 1 and its two
    // brackets. The equal canopy in position 2 and the 300 wide one in position 1 stay.
    fd->DeleteMatchingItems(Order, "KOZR", Canopy, 1200, 1, 200, "R1@R2@", 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from DOP_ELEMS where ID = %1 or CONSTR_ID = %1").arg(inPos1)), 0);
    EXPECT_EQ(count("select count(*) from DOPS_OTLV"), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from DOP_ELEMS where ID = %1 or CONSTR_ID = %1").arg(inPos2)), 2);
    EXPECT_EQ(count("select count(*) from DOP_ELEMS where WIDTH = 300"), 1);
    // Nets and glass units are not looked up here.
    fd->DeleteMatchingItems(Order, "MSKP", Canopy, 1200, 1, 200, "R1@R2@", 2);
    EXPECT_EQ(count("select count(*) from DOP_ELEMS"), 3);
}

TEST_F(PositionStoreTest, ClearingAPositionRemovesOnlyWhatItStored)
{
    VDTV_SET = 1;
    // One call adds an item, its characteristic row and a net, plus a hardware row where there is
    // a window. Window 0 is used for what belongs to the order itself.
    const auto store = [this](int order, int pos, int win) {
        fd->SaveDopsEx(order, win, item(Sill, "OTLV"), 0, 0, {}, QStringLiteral("c"), 0);
        fd->SaveNets(order, pos, ColouredNet, 600, 1400, 20, 30, 1, QStringLiteral("R1"), 4);
        if (win != 0)
            fd->SaveFurnituraRow(win, 1, 300, 1, 5, 6, 2, 1);
    };
    store(Order, 1, 11);
    store(Order, 1, 12);
    store(Order, 2, 21);
    store(Order, 0, 0);
    store(501, 0, 0);
    // Order 501 now has null where order 500 keeps 0, so clearing position 0 of each below covers
    // both forms of an item without a window.
    vh::db::Statement(base->TrW, "update DOP_ELEMS set WIN_ID = null where ORD_ID = 501").execute();
    const auto left = [this] {
        QList<int> n;
        for (const char *sql : {"select count(*) from FURNITURA", "select count(*) from DOP_ELEMS where ORD_ID = 500",
                                "select count(*) from DOP_ELEMS where ORD_ID = 501", "select count(*) from DOPS_OTLV",
                                "select count(*) from MOSKITKI where ORD_ID = 500", "select count(*) from MOSKITKI"})
            n << count(QLatin1String(sql));
        return n;
    };
    EXPECT_EQ(left(), QList<int>({3, 4, 1, 5, 4, 5}));
    fd->ClearPositionFurnitura(Order, 1);
    // Position 1 has windows 11 and 12, so two rows of each kind go, not just those of its first
    // window.
    EXPECT_EQ(left(), QList<int>({1, 2, 1, 3, 2, 3}));
    fd->ClearPositionFurnitura(Order, 0);
    // Position 0 takes the order's own item, characteristic and net; order 501 has such rows too
    // and keeps them.
    EXPECT_EQ(left(), QList<int>({1, 1, 1, 2, 1, 2}));
    fd->ClearPositionFurnitura(501, 0);
    EXPECT_EQ(left(), QList<int>({1, 1, 0, 1, 1, 1}));
    EXPECT_EQ(count("select count(*) from DOP_ELEMS where WIN_ID = 21"), 1);
}

// The callers' sequence of an order save: the order's own items, then every position, then the
// order's items and vent valves again.
void WriteOrder(TFurDM &fd, TOVBase &base)
{
    // Clearing before writing is what lets a second run end with the same rows. The function
    // starts no transaction and needs TrW to be active.
    fd.ClearPositionFurnitura(Order, 0);
    for (const int pos : {1, 2}) {
        base.ClearPosition(Order, pos);
        fd.ClearPositionFurnitura(Order, pos);
        const int win = pos == 1 ? 11 : 21;
        fd.SaveFurnituraRow(win, 1, 300, 1, 5, 6, 2, 1);
        // Built from a default TDopItem, because the fixture's item() is a protected member that
        // this free function cannot call.
        TDopItem line;
        line.ElemId = Sill;
        line.Purp = QStringLiteral("SHTP");
        line.InWin = true;
        fd.SaveDopsEx(Order, win, line, 1, 0, {}, QString(), 0);
        fd.SaveNets(Order, pos, ColouredNet, 600, 1400, 20, 30, 1, QStringLiteral("R1"), 4);
        TDopItem sill;
        sill.ElemId = Sill;
        sill.Purp = QStringLiteral("OTLV");
        fd.SaveDopForPos(Order, pos, sill, {}, QStringLiteral("abc") + QChar(0) + QStringLiteral("3"));
        TDopItem canopy;
        canopy.ElemId = Canopy;
        canopy.Purp = QStringLiteral("KOZR");
        const int canopyId = fd.SaveDopForPos(Order, pos, canopy, {}, QString());
        TDopItem bracket;
        bracket.ElemId = Bracket;
        bracket.Purp = QStringLiteral("KOZR");
        // canopyId was returned in this run, so the bracket refers to the new canopy and not to
        // one removed by the clearing.
        fd.SaveDops(Order, pos, bracket, 0, 0, canopyId, 0, 0);
    }
    vh::db::Statement(base.TrW, QStringLiteral("delete from DOP_ELEMS where ORD_ID = 500 and PURP = 'VEVA'")).execute();
    TDopItem own;
    own.ElemId = Sill;
    own.Purp = QStringLiteral("OTLV");
    fd.SaveDopForPos(Order, 0, own, {}, QStringLiteral("own"));
    TDopItem valve;
    valve.ElemId = Valve;
    valve.Purp = QStringLiteral("VEVA");
    // Bar 1 of position 1, so the valve goes with window 11 and is the fifth item there.
    fd.SaveDopForPos(Order, 1, valve, {1, 100, 0, 0, 0, 0, 0, 0, 0}, QString());
    fd.SaveNets(Order, 0, NetWithoutColour, 500, 500, 1, 2, 0, QString(), 4);
}

TEST_F(PositionStoreTest, AnOrderWrittenTwiceLeavesNoDoubledRow)
{
    const auto counts = [this] {
        QList<int> n;
        // The last query looks for characteristic rows whose item is gone: the left join keeps
        // them with a null d.ID.
        for (const char *sql :
             {"select count(*) from FURNITURA", "select count(*) from DOP_ELEMS where WIN_ID = 11",
              "select count(*) from DOP_ELEMS where WIN_ID = 21", "select count(*) from DOP_ELEMS where WIN_ID = 0",
              "select count(*) from DOP_ELEMS where PURP = 'VEVA'", "select count(*) from DOPS_OTLV",
              "select count(*) from MOSKITKI where POS = 0", "select count(*) from MOSKITKI where POS = 1",
              "select count(*) from MOSKITKI where POS = 2",
              "select count(*) from DOPS_OTLV o left join DOP_ELEMS d on d.ID = o.DOPS_ID where d.ID is null"})
            n << count(QLatin1String(sql));
        return n;
    };
    WriteOrder(*fd, *base);
    const QList<int> once = counts();
    // Window 11 has the line, sill, canopy, bracket and valve, window 21 the same without the
    // valve. The three characteristics come from the two sills and the order's own one.
    EXPECT_EQ(once, QList<int>({2, 5, 4, 1, 1, 3, 1, 1, 1, 0}));
    WriteOrder(*fd, *base);
    EXPECT_EQ(counts(), once);
}

// Outside the tests above the loading queries read in Tr1 and the stores write in TrW.
using PositionStoreTransactionsTest = vh::test::FurDMFixture;

TEST_F(PositionStoreTransactionsTest, StoresWriteInTheWriteTransactionAndLoadsReadInTheReadTransaction)
{
    // This suite does not redirect the loading queries, so the assignments compared here are those
    // the module made itself.
    TFurDM &fd = createFurDM();
    for (vh::db::DbDataSet *ds : std::initializer_list<vh::db::DbDataSet *>{
             &fd.SaveFurnitura, &fd.WinClear, &fd.SaveDopsSql, &fd.SaveDops2, &fd.SaveDopsOtl, &fd.SaveMos, &fd.DelMos,
             &fd.DelDop, &fd.DelDopOtl, &fd.DelConstrDops, &fd.WinOfPos})
        EXPECT_EQ(ds->transaction(), &base->TrW);
    for (vh::db::DbDataSet *ds :
         std::initializer_list<vh::db::DbDataSet *>{&fd.DopsID, &fd.LoadDopsSql, &fd.LoadConstrDops, &fd.LoadAllConstr,
                                                    &fd.LoadMos, &fd.WinIDByPOS, &fd.LoadHandFur, &fd.qrGetDopID})
        EXPECT_EQ(ds->transaction(), &base->Tr1);
    // A store leaves the write transaction to its owner.
    base->TrW.start();
    fd.SaveNets(Order, 1, ColouredNet, 1, 1, 0, 0, 0, QString(), 0);
    EXPECT_TRUE(base->TrW.isActive());
    // Tr1 does not see the uncommitted net, so the count is 0 although SaveNets has run.
    EXPECT_EQ(scalar(base->Tr1, "select count(*) from MOSKITKI").toInt(), 0);
    base->TrW.rollback();
}

} // namespace

// The stored vent valves of an order as the frame model takes them: position, profile, sizes,
// money, bar index, offset and sash selector; items of other purposes are not among them.
TEST_F(PositionStoreTest, StoredVentValvesLoadWithTheirPlaceAndMoney)
{
    // The anonymous namespace is closed, but its fixture and ids stay visible within this
    // translation unit.
    fd->SaveDopForPos(Order, 2, item(Valve, "VEVA", 1, 30, 400), {4, 310.5, 3, 0, 0, 0, 0, 0, 0}, QString());
    fd->SaveDopForPos(Order, 1, item(Sill, "OTLV"), {}, QString());

    const std::vector<TStoredDop> rows = fd->LoadDopRows(Order, QStringLiteral("VEVA"));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].Pos, 2);
    EXPECT_EQ(rows[0].ElemId, Valve);
    EXPECT_EQ(rows[0].Length, 400);
    EXPECT_EQ(rows[0].Width, 30);
    // The raw money value counts ten-thousandths: a cost of 10 gives 100000 and 15 gives 150000.
    EXPECT_EQ(rows[0].CostZkup.raw, 100000);
    EXPECT_EQ(rows[0].CostProd.raw, 150000);
    EXPECT_EQ(rows[0].VentBarIndex, 4);
    EXPECT_EQ(rows[0].VentFrom, 310.5);
    EXPECT_EQ(rows[0].VentSash, 3);
}

// While the rows are kept, an order's valves are read once: a valve stored meanwhile shows only
// once the keeping ends; another purpose or order is still read.
TEST_F(PositionStoreTest, KeptValveRowsAreReadOncePerOrderAndPurpose)
{
    fd->SaveDopForPos(Order, 2, item(Valve, "VEVA", 1, 30, 400), {4, 310.5, 3, 0, 0, 0, 0, 0, 0}, QString());
    const QString valves = QStringLiteral("VEVA");
    {
        // Rows are kept as long as this object lives; the inner block ends it before the last
        // load.
        const TFurDM::TKeepOrderRows keep(fd);
        ASSERT_EQ(fd->LoadDopRows(Order, valves).size(), 1u);
        fd->SaveDopForPos(Order, 1, item(Valve, "VEVA", 1, 30, 500), {2, 100, 0, 0, 0, 0, 0, 0, 0}, QString());
        fd->SaveDopForPos(Order, 1, item(Sill, "OTLV"), {}, QString());
        // The database holds two valves by now, yet the single kept row is given back. The sill's
        // purpose was not loaded before, so the next load does find a row stored during the
        // keeping.
        EXPECT_EQ(fd->LoadDopRows(Order, valves).size(), 1u) << "kept";
        EXPECT_EQ(fd->LoadDopRows(Order, QStringLiteral("OTLV")).size(), 1u) << "another purpose is read";
        EXPECT_TRUE(fd->LoadDopRows(Order + 1, valves).empty()) << "another order is read";
    }
    const std::vector<TStoredDop> rows = fd->LoadDopRows(Order, valves);
    ASSERT_EQ(rows.size(), 2u) << "read again once the keeping ended";
    // 400 and 500 add up to 900 whichever row comes first.
    EXPECT_EQ(rows[0].Length + rows[1].Length, 900);
}
