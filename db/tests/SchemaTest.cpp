/*
 * Checks that the demo database has the parameters, columns, rows and procedures its callers rely
 * on, and that the procedures and triggers behave as expected. Tests add rows with exec() and read
 * single numbers back with scalar(), both in the fixture's transaction tr. Nothing is committed
 * here, so a test sees its own changes through that same transaction. Queries that need parameters
 * or several columns use a Statement directly, often one prepared statement executed again with
 * new values.
 */
#include <gtest/gtest.h>

#include <QVariant>

#include "platform/db/Generators.h"
#include "platform/db/Metadata.h"
#include "platform/db/Statement.h"
#include "testsupport/DbFixture.h"

using namespace vh::db;

namespace {

class SchemaTest : public vh::test::DbTest {
protected:
    // Reads the first column of the first row as a number. The result of fetch is not looked at,
    // so it is meant for queries that are sure to give a row, such as a count.
    qint64 scalar(const QString &sql)
    {
        Statement st(tr, sql);
        st.execute();
        st.fetch();
        return st.value(0).asInt64();
    }

    void exec(const QString &sql)
    {
        Statement st(tr, sql);
        st.execute();
    }

    // Order 1 with position 1: two windows with a bar each (one milled, one unprojected) and
    // two glass units, one of them passed on to the supplier.
    void addPosition()
    {
        exec("insert into ORDERS (ID, NUMBER) values (1, '100')");
        // ORDER is a reserved word in SQL, so the column must be quoted wherever it is named.
        exec("insert into WINS (ID, \"ORDER\", POS, STATE) values (1, 1, 1, 1000)");
        // The differing STATE gives the position list something to tell apart: it reports two
        // windows in position 1, of which one is counted in IN_PODUCT_CNT.
        exec("insert into WINS (ID, \"ORDER\", POS, STATE) values (2, 1, 1, 1100)");
        // Window 3 lies in position 2 and has bar 3. It is there to survive: clearing or deleting
        // position 1 must leave both alone.
        exec("insert into WINS (ID, \"ORDER\", POS, STATE) values (3, 1, 2, 1000)");
        exec("insert into ELEMS (ID, WIN, PROF, UNPROJ) values (1, 1, 1, 0)");
        exec("insert into ELEMS (ID, WIN, PROF, UNPROJ) values (2, 2, 3, 1)");
        exec("insert into ELEMS (ID, WIN, PROF, UNPROJ) values (3, 3, 3, 0)");
        // The null ID is to be filled in by the database; a later test reads the highest ID to see
        // that it was.
        exec("insert into WD_ELEM_FREZ (ID, ELEM_ID, FREZ_ID) values (null, 1, 7)");
        exec("insert into GLASSES (ID, ORD_ID, POS, TRANS) values (1, 1, 1, null)");
        // TRANS is what sets this unit apart from the first. Clearing the position removes unit 1
        // and keeps this one.
        exec("insert into GLASSES (ID, ORD_ID, POS, TRANS) values (2, 1, 1, 5)");
        exec("insert into FURNITURA (ID, WIN_ID, COMPON, TRANSOM) values (null, 1, 1, 1)");
    }
};

} // namespace

TEST_F(SchemaTest, DemoDataHoldsEverySystemParameterTheDesignerReads)
{
    const QStringList names = {"VNT_MINDST", "VNT_ENDDST", "VNT_MXDSTW", "VNT_MXDSTC", "MECH_SOED", "BURN",
        "GLAS_DELTA", "LN_BOX_MIN", "LN_BOX_MAX", "LN_IMP_MIN", "LN_IMP_MAX", "LN_TRN_MIN", "LN_TRN_MAX",
        "MN_SHTULP", "SHOW_ART", "LN_IRSTEP", "PRG_IN", "LN_IRN_TRN", "LN_IRN_RAM", "LN_IRN_DOR", "UG_OPN_TRN",
        "LN_ARCDELT", "LN_DWOPRGH", "FO_FULLINF", "W_FRZDPT1", "W_FRZDPT2", "W_FRZDPT3", "W_AXR_H", "W_AXR_W",
        "SV_GL_PROV", "FS_PRG_MIL", "LN_PVT_DLT", "PRC_L_OST", "NSTND_KRS", "CHK_READY", "CHK_SEE", "CNG_NORD",
        "PRN_AL_GLS", "NS_KOS", "NS_ARC", "WD_IWIDTH", "WA_S_STP", "WA_I_STPV", "WA_I_STPH", "WA_R_STP",
        "WA_OTSTUP", "WARC_FREZ", "WARC_SHTP", "WARC_TECH", "WARC_MARG", "SHT_KOS_EN", "WD_CL_PERS", "GLS_WGHT",
        "WD_FLS_SZ", "FLS_SZ", "NEED_FIELD", "VDTV_SET", "NAC_IZD", "MODE_DNP", "DOORBOX_RV", "SYNC_MODE",
        "SYNC_URL", "SILENT_PRM"};
    // Prepared once and executed for each name, with just the parameter changing.
    Statement get(tr, "select VAL from PARAMS_GET(:NM)");
    for (const QString &name : names) {
        get.setParam("NM", name);
        get.execute();
        EXPECT_TRUE(get.fetch()) << name.toStdString();
        // A single fetch does not read the cursor to its end, so it is closed before the statement
        // is executed for the next name.
        get.close();
    }
    get.setParam("NM", "GLS_WGHT");
    get.execute();
    ASSERT_TRUE(get.fetch());
    EXPECT_EQ(get.value("VAL").asString(), "2,5"); // written with the decimal comma the designer reads
    // A second row would mean that the name is stored twice and the value read depends on chance.
    EXPECT_FALSE(get.fetch());
    // The same parameter is also stored as a number: 2.5 times 10 is compared as the whole number
    // 25, which avoids comparing fractions.
    EXPECT_EQ(scalar("select FLT * 10 from PARAMS where PAR_NAME = 'GLS_WGHT'"), 25);
}

TEST_F(SchemaTest, ProfileInfoGivesTheRecordAndNullsForAnUnknownProfile)
{
    // An executed procedure returns its single row of results with the execution, so the values
    // are read without a fetch.
    Statement info(tr, "execute procedure PROFILE_INFO(:ID)");
    info.setParam("ID", 2);
    info.execute();
    EXPECT_EQ(info.value("GABAR").asDouble(), 64);
    EXPECT_EQ(info.value("W2").asInt(), 8);
    EXPECT_EQ(info.value("ZT").asString(), "Z");
    EXPECT_EQ(info.value("UNITS").asInt(), 1000);
    EXPECT_EQ(info.value("MAT").asString(), "P");
    // The Russian texts also check that strings survive the way through the connection's character
    // set.
    EXPECT_EQ(info.value("DESCR").asString(), QString::fromUtf8("Рама 70"));
    EXPECT_EQ(info.value("COLOR").asString(), QString::fromUtf8("Золотой дуб/белый"));
    EXPECT_EQ(info.value("PURP").asString(), "PROF");

    // An unknown ID is not an error: the procedure still answers, with null in each of its
    // columns. Callers have to test for null rather than wait for an exception.
    info.setParam("ID", 99999);
    info.execute();
    for (int i = 0; i < info.columnCount(); ++i)
        EXPECT_TRUE(info.isNull(i)) << info.column(i).name.toStdString();
}

TEST_F(SchemaTest, CompatibleProfilesByColourAndMainColours)
{
    // A colour of -1 asks for all colours. notMain 1 lets in colours that are not among the main
    // ones of the system, and 0 keeps them out.
    struct Case {
        int profType, colour, notMain;
        QList<int> profiles;
    };
    const Case cases[] = {
        {1, -1, 1, {1, 2, 860, 9001}}, // every colour, in SRT order
        {1, -1, 0, {1, 2, 860}},       // only the system's main colours
        {1, 2, 1, {2}},
        {1, 81, 1, {860}},
        {3, 1, 1, {3}},
        {2, -1, 1, {}},     // no threshold in the demo system
    };
    // A frame in a colour of the system that is not among its main ones.
    exec("insert into COLORS (ID, DESCR, SIDES, INTR, EXTR, BODY) values (9001, 'Не основной', 1, 1, 2, 1)");
    // MAIN is 'N' and USED is 'Y', which makes profile 9001 the one that tells the first two cases
    // apart: the list with notMain 1 ends in it, the list with 0 stops at 860.
    exec("insert into PROF_SYS_COLORS (ID, PROF_SYS_ID, COLOR_ID, MAIN, USED) values (9001, 1, 9001, 'N', 'Y')");
    exec("insert into PROFILE (ID, GABAR, DESCR, COLOR_ID, SYS, PURP) values (9001, 64, 'Рама 70', 9001, 1, 'PROF')");
    // Joins the new frame to system 1, window type 1 and profile type 1, the values the cases ask
    // for. SRT 9 goes with its place at the end of the expected list.
    exec("insert into COMPATIBLE1 (ID, SYS_ID, WIN_TP_ID, PROF_TP_ID, PROF_ID, SRT) values (9001, 1, 1, 1, 9001, 9)");
    Statement compat(tr, "select * from PROFILE_COMPAT_COLOR(:PROF_SYS, :WIN_TYPE, :PROF_TYPE, :COLOR_ID, :NOT_MAIN)");
    for (const Case &c : cases) {
        compat.setParam("PROF_SYS", 1);
        compat.setParam("WIN_TYPE", 1);
        compat.setParam("PROF_TYPE", c.profType);
        compat.setParam("COLOR_ID", c.colour);
        compat.setParam("NOT_MAIN", c.notMain);
        compat.execute();
        QList<int> found;
        while (compat.fetch()) {
            found << compat.value("COMP_ID").asInt();
            // The profile's number comes back under two names, and both must agree for a caller to
            // use either.
            EXPECT_EQ(compat.value("ID").asInt(), compat.value("COMP_ID").asInt());
            EXPECT_FALSE(compat.isNull("COMP_REC_ID"));
            EXPECT_FALSE(compat.isNull("COLOR_ID"));
        }
        // Comparing lists also checks the order of the rows. A type with no profiles gives an
        // empty list, not an error.
        EXPECT_EQ(found, c.profiles) << c.profType << " " << c.colour << " " << c.notMain;
    }
}

TEST_F(SchemaTest, GlassUnitInsertOrUpdateByIdZero)
{
    Statement iu(tr, "execute procedure GLASSES_IU(:ID, :PROVIDER, :ORD_ID, :POS, :PACK_TYPE, :GTYPE1, :GTYPE2, "
                     ":GTYPE3, :GSZ1, :GSZ2, :GSZ3, :FTYPE1, :FTYPE2, :FSZ1, :FSZ2, :WIDTH, :HEIGHT, :CNT, :TRANS, "
                     ":COST_ZKUP, :COST_PROD, :COMMENT, :N, :SHPROS, :DECOR, :WSHOP, :GEO, :SIDE, :SH_CAM, "
                     ":SH_SYS, :SH_PROF, :UNPROJ, :SQUARE, :DEF)");
    // Zero asks for a new row; the number the database gives it comes back as NEW_ID.
    iu.setParam("ID", 0);
    iu.setParam("ORD_ID", 7);
    iu.setParam("POS", 1);
    iu.setParam("PACK_TYPE", 1);
    iu.setParam("WIDTH", 1199.9);
    iu.setParam("COST_ZKUP", Value(vh::Currency{12345678}));
    iu.setParam("COMMENT", QString::fromUtf8("Заказ клиента"));
    iu.execute();
    int first = iu.value("NEW_ID").asInt();
    // Executed again with ID still 0, the same values make a second row instead of changing the
    // first.
    iu.execute();
    int second = iu.value("NEW_ID").asInt();
    EXPECT_GT(first, 0);
    // Each insert draws one number: if the first row got 5, the second must get 6. A trigger that
    // drew another one for the same row would show here.
    EXPECT_EQ(second, first + 1);

    // A known ID turns the call into an update. Just ID and COMMENT are set anew; the other
    // parameters keep their values, which the checks of WIDTH and COST_ZKUP below depend on.
    iu.setParam("ID", first);
    iu.setParam("COMMENT", QString::fromUtf8("Изменён"));
    iu.execute();
    EXPECT_EQ(iu.value("NEW_ID").asInt(), first);
    // Still the two rows from before, so the third call changed a row and added none.
    EXPECT_EQ(scalar("select count(*) from GLASSES"), 2);
    Statement row(tr, "select WIDTH, COST_ZKUP, COMMENT from GLASSES where ID = :ID");
    row.setParam("ID", first);
    row.execute();
    ASSERT_TRUE(row.fetch());
    // 11999 with one decimal place is 1199.9. The column is compared as an exact decimal, although
    // the parameter was given as a floating-point number.
    EXPECT_EQ(row.value("WIDTH"), Value::scaled(11999, 1));
    EXPECT_EQ(row.value("COST_ZKUP").asCurrency().raw, 12345678);
    EXPECT_EQ(row.value("COMMENT").asString(), QString::fromUtf8("Изменён"));
}

TEST_F(SchemaTest, ClearingAPositionKeepsWindowRowsAndPassedOnGlass)
{
    addPosition();
    EXPECT_GT(scalar("select max(ID) from WD_ELEM_FREZ"), 0); // IDs filled by the database
    // Clearing empties a position but keeps its window rows, unlike DELETE_POSITION in the next
    // test, which removes them too.
    exec("execute procedure WINS_CLEAR2(1, 1)");
    EXPECT_EQ(scalar("select count(*) from WINS where \"ORDER\" = 1"), 3);
    EXPECT_EQ(scalar("select count(*) from ELEMS"), 1); // position 2 keeps its bar
    // The milling belongs to bar 1 and has to go with it, or it would point to a bar that no
    // longer exists.
    EXPECT_EQ(scalar("select count(*) from WD_ELEM_FREZ"), 0);
    // list() joins the IDs with commas, so the number 2 comes out only when unit 2 is the single
    // one left. This checks both how many remain and which.
    EXPECT_EQ(scalar("select list(ID) from GLASSES"), 2);
}

TEST_F(SchemaTest, PositionsTheirDeletionCheckAndDeletion)
{
    addPosition();
    Statement positions(tr, "select * from ORDERS_GET_POSITIONS(:ord_id)");
    positions.setParam("ord_id", 1);
    positions.execute();
    ASSERT_TRUE(positions.fetch());
    EXPECT_EQ(positions.value("POS").asInt(), 1);
    // Windows 1 and 2 are gathered into one row for position 1, and window 3 makes the row for
    // position 2; the third fetch must find nothing.
    EXPECT_EQ(positions.value("WIN_CNT").asInt(), 2);
    EXPECT_EQ(positions.value("IN_PODUCT_CNT").asInt(), 1);
    EXPECT_EQ(positions.value("WIN_ID").asInt(), 1);
    ASSERT_TRUE(positions.fetch());
    EXPECT_EQ(positions.value("POS").asInt(), 2);
    EXPECT_FALSE(positions.fetch());

    Statement check(tr, "execute procedure CHECK_DEL_POS(:ORD_ID, :POS)");
    check.setParam("ORD_ID", 1);
    check.setParam("POS", 1);
    check.execute();
    EXPECT_EQ(check.value("DOP").asInt(), 0);
    // Position 1 holds two glass units but GLS is 1, as just one of them has TRANS set. DOP and
    // MOS are 0 because the position has no such rows.
    EXPECT_EQ(check.value("GLS").asInt(), 1);
    EXPECT_EQ(check.value("MOS").asInt(), 0);

    // Takes out bar 2, the one marked UNPROJ, and leaves bars 1 and 3. Checking both counts shows
    // that no other bar was lost.
    exec("execute procedure DEL_UNPROJ_ELEMS(1, 1)");
    EXPECT_EQ(scalar("select count(*) from ELEMS where UNPROJ = 1"), 0);
    EXPECT_EQ(scalar("select count(*) from ELEMS"), 2);

    exec("execute procedure DELETE_POSITION(1, 1)");
    EXPECT_EQ(scalar("select count(*) from WINS where \"ORDER\" = 1"), 1);
    // Of the two bars left, bar 1 goes with its position and bar 3 stays with window 3.
    EXPECT_EQ(scalar("select count(*) from ELEMS"), 1);
    // Deletion takes unit 2 as well, the one that clearing a position keeps.
    EXPECT_EQ(scalar("select count(*) from GLASSES"), 0);
    EXPECT_EQ(scalar("select count(*) from FURNITURA"), 0);
}

TEST_F(SchemaTest, DemoDataHoldsTheLabourRatesAndTheCurrentPriceBase)
{
    const char *names[] = {"WORK_CUT", "WORK_BOX", "WORK_TRANS", "WORK_IMP", "WORK_FREZ", "WORK_PACK", "WORK_DOP",
        "WORK_S", "WORK_KPROD", "WORK_DECOR", "WORK_SHTP", "WORK_EL_PC", "WORK_ARC", "WORK_KOS", "WORK_S_BD",
        "WORK_S_LD", "WORK_S_VD", "WORK_BIG_W", "WORK_BIG_H", "WORK_BIG", "WORK_SML_W", "WORK_SML_H", "WORK_SML",
        "WRK_T_BIGW", "WRK_T_BIGH", "WRK_T_BIG", "WRK_T_SMLW", "WRK_T_SMLH", "WRK_T_SML", "WRK_SML_GL",
        "WRK_SMLGLS", "WDW_EL_PC", "WDW_ARC", "WDW_KOS", "WDW_S_BD", "WDW_S_LD", "WDW_S_VD", "WDW_BIG_W",
        "WDW_BIG_H", "WDW_BIG", "WDW_SML_W", "WDW_SML_H", "WDW_SML", "WDW_T_BIGW", "WDW_T_BIGH", "WDW_T_BIG",
        "WDW_T_SMLW", "WDW_T_SMLH", "WDW_T_SML", "WDW_SML_GL", "WDW_SMLGLS"};
    Statement get(tr, "select VAL from PARAMS_GET(:NM)");
    for (const char *name : names) {
        get.setParam("NM", QString::fromLatin1(name));
        get.execute();
        EXPECT_TRUE(get.fetch()) << name;
        // A stored parameter with an empty value fails too, since these are rates to reckon with
        // and the row alone is not enough.
        EXPECT_FALSE(get.value("VAL").asString().isEmpty()) << name;
        get.close();
    }
    // The current period names no database: its price base is the working database, wherever it lies.
    Statement period(tr, "select DBNAME from S_COST_HYST where ID = 1");
    period.execute();
    ASSERT_TRUE(period.fetch());
    EXPECT_EQ(period.value(0).asString(), "");
    // Transfers to production, whose state the designer closes.
    exec("insert into DOP_TRANS (ID, STATE) values (1, 1000)");
    // The inserts check themselves: a missing table or column raises an error and fails the test.
    exec("insert into MOS_TRANS (ID, STATE) values (1, 1000)");
    // Besides the count this needs the column HIDN to exist, and it asks that no demo system be
    // marked 'Y' there.
    EXPECT_EQ(scalar("select count(*) from FUR_SYST where HIDN = 'Y'"), 0);
}

TEST_F(SchemaTest, HardwareRuleTablesWithTheColumnsTheDesignerReads)
{
    // Table names with the columns looked for in each. A table may have more columns than are
    // listed; the test notices a missing one, not an additional one.
    const QMap<QString, QStringList> tables = {
        {"FUR_GROUPS", {"ID", "SYST", "CODE", "DESCR"}},
        {"FUR_EDGES", {"ID", "TREE_ID", "GROUP_ID", "ZONE", "COMPON_ID", "DW", "DH", "DISBL", "ORD", "PURP"}},
        {"FUR_COMPL", {"ID", "TREE_ID", "GROUP_ID", "COMPON_ID", "ZONE", "H1", "H2", "L1", "L2", "CNT", "CODE", "HAND",
                       "DISBL", "UDLIN", "PURP"}},
        {"FUR_DOP_COMPL", {"ID", "SYST", "DESCR", "CODE", "COMPON_ID", "CNT"}},
        {"FUR_COMN_COMPL", {"ID", "SYST", "DESCR", "CODE", "COMPON_ID", "CNT"}},
        {"HANDLES", {"ID", "COMPON_ID", "TYP", "DBLSIDE", "PIC", "ICO"}},
        {"FUR_HANDLE_TYPES", {"TYP", "DESCR", "CODE"}},
        {"HANDLE_PROF", {"ID", "HANDLE_ID", "PROF", "DEF"}},
        {"OP_FOR_GETR", {"GETR_ID", "OP_GROUP_ID"}},
        {"OP_FOR_GROUP", {"GROUP_ID", "LINK", "OP_L_ID", "OP_R_ID"}},
        {"S_PROD_KOEFF", {"ID", "P", "W", "A"}},
        {"FUR_PURPS", {"BANDS"}},
        {"FUR_COMPONENTS", {"FIXED_PRICE", "K_ID"}},
    };
    // The check does not stop at the first failure, so one run reports all the missing columns by
    // table and name.
    for (auto it = tables.begin(); it != tables.end(); ++it)
        for (const QString &column : it.value())
            EXPECT_TRUE(columnExists(tr, it.key(), column)) << it.key().toStdString() << "." << column.toStdString();
    // Demo rules of system 1: groups, kits and a handle type.
    EXPECT_EQ(scalar("select count(*) from FUR_GROUPS where SYST = 1 and CODE = 'WIN&(ROT|RTFL)'"), 1);
    EXPECT_EQ(scalar("select count(*) from FUR_GROUPS where SYST = 1 and CODE = 'BDOR'"), 1);
    // Distinct IDs are counted because the rows also carry a component each: rows that share an ID
    // count as one kit.
    EXPECT_EQ(scalar("select count(distinct ID) from FUR_COMN_COMPL where SYST = 1"), 1);
    EXPECT_EQ(scalar("select count(distinct ID) from FUR_DOP_COMPL where SYST = 1"), 2);
    EXPECT_EQ(scalar("select count(*) from FUR_HANDLE_TYPES"), 1);
}

TEST_F(SchemaTest, BeadNetAndStandardColourTablesWithTheColumnsTheDesignerReads)
{
    const QMap<QString, QStringList> tables = {
        {"SHTAPIK", {"ID", "PROF_SYS", "STYLE", "SHTAP_ID", "REZ_ID", "SZ"}},
        {"MOSKIT_PROV", {"ID", "DESCR"}},
        {"MOSKIT_TYPES", {"ID", "DESCR", "COLOR_ID"}},
        {"MOSKIT_PR_TYPES", {"PROV", "MOS_TP", "USED"}},
        {"MOSKIT_DELTA", {"ID", "MOSKIT_ID", "PROF_SYS", "DELTA", "PROV", "DELTA_H"}},
        {"MOSKIT_COSTS", {"MOS_PROV", "MOS_TP", "W1", "W2", "H1", "H2", "WIDTH_ZKUP", "WIDTH_PROD", "HEIGHT_ZKUP",
                          "HEIGHT_PROD", "S_ZKUP", "S_PROD", "SETKA_ZKUP", "SETKA_PROD", "K_ID"}},
        {"STANDART_COLORS", {"ID", "DESCR", "NAME", "SYST"}},
        {"K_COLOR_LINK", {"ID", "STANDART_COLOR_ID", "PURP", "COLOR_ID"}},
    };
    for (auto it = tables.begin(); it != tables.end(); ++it)
        for (const QString &column : it.value())
            EXPECT_TRUE(columnExists(tr, it.key(), column)) << it.key().toStdString() << "." << column.toStdString();
    // Demo rows: beads for 24 and 32 mm in style 1, a board, a standard sill and a priced net.
    EXPECT_EQ(scalar("select count(*) from SHTAPIK where PROF_SYS = 1 and STYLE = 1 and SZ in (24, 32)"), 2);
    // A bead row is not enough by itself: its profile must also be entered in COMPATIBLE1, and
    // this join counts the pairs where both exist.
    EXPECT_EQ(scalar("select count(*) from COMPATIBLE1 c join SHTAPIK s on s.SHTAP_ID = c.PROF_ID "
                     "where c.PROF_TP_ID in (24, 25)"),
              2);
    EXPECT_EQ(scalar("select count(*) from PROFILE where PURP in ('PDK1', 'OTLS', 'OTLV')"), 3);
    EXPECT_EQ(scalar("select count(*) from MOSKIT_COSTS where MOS_PROV = 1 and MOS_TP = 1"), 2);
    // Reading the next value uses it up, so a second call with the same name would not give 99
    // again.
    EXPECT_EQ(nextGeneratorValue(tr, "GEN_SHTAPIK_ID"), 99) << "after the wooden systems' beads";
    EXPECT_EQ(nextGeneratorValue(tr, "GEN_MOSKIT_COSTS_ID"), 3);
}

TEST_F(SchemaTest, PaintingRateAndColourCompatibilityTablesWithTheColumnsTheDesignerReads)
{
    const QMap<QString, QStringList> tables = {
        {"S_KRAS_LAMIN", {"ID", "KRAS_NARUZ_ZKUP", "KRAS_NARUZ_PROD", "KRAS_VNUT_ZKUP", "KRAS_VNUT_PROD",
                          "KRAS_FALC_ZKUP", "KRAS_FALC_PROD", "KRAS_RAZN", "KRAS_SAMPLE", "KL_DIFF", "LAMIN_ZKUP",
                          "LAMIN_PROD", "LAMIN_VNUT_ZKUP", "LAMIN_VNUT_PROD", "LAMIN_RAZN", "LAMIN_SAMPLE"}},
        {"COLORS_COMPAT", {"ID", "SIDES", "COLOR", "WD_COLOR", "KRAS", "C_COLOR", "C_WD_COLOR", "C_KRAS"}},
        {"COLOR_SIDES", {"ID", "DESCR", "RAL", "REN"}},
        {"NAKLAD_COLORS", {"ID", "NAKLAD", "COLOR", "COMPAT"}},
        {"COL_SIMPLE", {"DEF_DOP_COLOR"}},
    };
    for (auto it = tables.begin(); it != tables.end(); ++it)
        for (const QString &column : it.value())
            EXPECT_TRUE(columnExists(tr, it.key(), column)) << it.key().toStdString() << "." << column.toStdString();
    // Demo rows: rates of the six frame, sash and impost profiles, both colour systems, a kind
    // without RAL and one without lamination, compatibilities of overlays and sandwich panels,
    // overlays of zones 5 and 7 in three colours and sandwich panels of two widths in two colours.
    EXPECT_EQ(scalar("select count(*) from S_KRAS_LAMIN where ID between 1 and 6"), 6);
    // Counting distinct names asks for at least one colour in each of the two systems, however
    // many colours they hold.
    EXPECT_EQ(scalar("select count(distinct SYST) from STANDART_COLORS where SYST in ('RAL', 'REN')"), 2);
    // This query and the next are mirror images: one row must have RAL zero and REN set, the other
    // the reverse. A row with both at zero would count in neither.
    EXPECT_EQ(scalar("select count(*) from COLOR_SIDES where RAL = 0 and REN <> 0"), 1);
    EXPECT_EQ(scalar("select count(*) from COLOR_SIDES where REN = 0 and RAL <> 0"), 1);
    EXPECT_GT(scalar("select count(*) from COLORS_COMPAT where SIDES = 19"), 0);
    EXPECT_GT(scalar("select count(*) from COLORS_COMPAT where SIDES = 17"), 0);
    // The colour is stored with the component, not with the edge rule, hence the join. A colour
    // used in both zones counts once.
    EXPECT_EQ(scalar("select count(distinct FUR_COMPONENTS.COLOR) from FUR_EDGES join FUR_COMPONENTS on "
                     "FUR_COMPONENTS.ID = FUR_EDGES.COMPON_ID where FUR_EDGES.ZONE in (5, 7)"),
              3);
    EXPECT_EQ(scalar("select count(distinct GABAR) from PROFILE where PURP = 'SAND'"), 2);
    EXPECT_EQ(scalar("select count(distinct COLOR_ID) from PROFILE where PURP = 'SAND'"), 2);
    // White, golden oak and mahogany have a default overlay colour.
    EXPECT_EQ(scalar("select count(*) from COL_SIMPLE where DEF_DOP_COLOR is not null"), 3);
}

TEST_F(SchemaTest, GeneratorsStartAfterTheDemoRows)
{
    // Generators stand outside transactions, and a rollback does not return a number. The values
    // expected here therefore hold on a database where nothing has drawn from them yet. When demo
    // rows are added and a generator is moved on, its number changes here as well.
    EXPECT_EQ(nextGeneratorValue(tr, "GEN_PROFILE_ID"), 933);
    EXPECT_EQ(nextGeneratorValue(tr, "GEN_IRON_ID"), 942);
    EXPECT_EQ(nextGeneratorValue(tr, "GEN_USERS_ID"), 41);
    // The demo's own order has the ID 9001, far from this generator, so the first order made by a
    // user still gets 1.
    EXPECT_EQ(nextGeneratorValue(tr, "GEN_ORDERS_ID"), 1);
    EXPECT_EQ(nextGeneratorValue(tr, "GEN_PROF_SYS_PARAMS_ID"), 985);
}

// The order list leaves archived orders out unless ARCH is set, and with ONLY_MY keeps the
// current user's orders: those whose stage he manages, or that he created when no manager is named.
TEST_F(SchemaTest, OrderListByArchiveFlagAndOwner)
{
    // Written in lower case while the connected login is in upper case. Order 4 is still expected
    // among the user's own, so managers are compared without regard to case.
    exec("insert into STAGE (ID, CUSER_MAN) values (10, 'sysdba')");
    exec("insert into STAGE (ID, CUSER_MAN) values (11, 'IVANOV')");
    // A stage without a manager: for its order the creator decides, as for an order without a
    // stage.
    exec("insert into STAGE (ID) values (12)");
    exec("insert into ORDERS (ID, NUMBER) values (1, '1')");
    exec("insert into ORDERS (ID, NUMBER, CUSER) values (2, '2', 'IVANOV')");
    exec("insert into ORDERS (ID, NUMBER, ARCH) values (3, '3', 1)");
    exec("insert into ORDERS (ID, NUMBER, CUSER, MAN_ID) values (4, '4', 'IVANOV', 10)");
    exec("insert into ORDERS (ID, NUMBER, MAN_ID) values (5, '5', 11)");
    // ARCH is null here and not 0. The order must still be listed as not archived, since a plain
    // comparison with 0 would lose it.
    exec("insert into ORDERS (ID, NUMBER, CUSER, ARCH, MAN_ID) values (6, '6', 'IVANOV', null, 12)");
    // Orders 1, 3 and 5 were inserted without CUSER and get the connected user. The cases with
    // ONLY_MY depend on that.
    EXPECT_EQ(scalar("select count(*) from ORDERS where CUSER = CURRENT_USER"), 3); // set by the database

    // An invalid QVariant stands for a null parameter, which lets a case tell "not given" from 0.
    struct Case {
        const char *ordBy;
        QVariant arch, ordId, onlyMy;
        QStringList ids;
    };
    // Worked through for ONLY_MY 1 and ARCH 0: order 1 is the user's as its creator, and order 4
    // as its manager although IVANOV made it. Order 5 drops out because IVANOV manages it, and
    // order 3 because it is archived. NUMBER sorts as text, which puts "1001/1" between "1" and
    // "2". Null flags give the same list as zeros, and SINGLE still respects ARCH, so order 3 is
    // not found with 0.
    const Case cases[] = {
        // 9001 is the demo's order "1001/1", MANAGER's.
        {"NUMBER", 0, {}, 0, {"1", "9001", "2", "4", "5", "6"}},
        {"NUMBER", 0, {}, 1, {"1", "4"}},
        {"NUMBER", 1, {}, 0, {"1", "9001", "2", "3", "4", "5", "6"}},
        {"NUMBER", 1, {}, 1, {"1", "3", "4"}},
        {"NUMBER", {}, {}, {}, {"1", "9001", "2", "4", "5", "6"}},
        {"SINGLE", 1, 3, 0, {"3"}},
        {"SINGLE", 0, 3, 0, {}},
    };
    Statement list(tr, "select ID from ORDERS_S_WIN_CNT_2(:ORD_BY, :ARCH, :ORD_ID, :ONLY_MY, :START_DATE)");
    for (const Case &c : cases) {
        list.setParam("ORD_BY", Value(QString::fromLatin1(c.ordBy)));
        list.setParam("ARCH", c.arch.isValid() ? Value(c.arch.toInt()) : Value());
        list.setParam("ORD_ID", c.ordId.isValid() ? Value(c.ordId.toInt()) : Value());
        list.setParam("ONLY_MY", c.onlyMy.isValid() ? Value(c.onlyMy.toInt()) : Value());
        list.setParam("START_DATE", Value());
        list.execute();
        QStringList ids;
        while (list.fetch())
            ids << list.value(0).asString();
        // Ends the cursor before the next case executes the same statement.
        list.close();
        // The lists are compared in order, so a wrong sort fails as well as a wrong selection.
        EXPECT_EQ(ids, c.ids) << c.ordBy << " ARCH " << c.arch.toString().toStdString() << " ONLY_MY "
                              << c.onlyMy.toString().toStdString();
    }
}

// A dealer package merges with the triggers skipping their work in its transaction alone; a
// trigger that did not would change the package's rows, and the rights triggers skip for every
// connection without a role anyway.
TEST_F(SchemaTest, EveryTableTriggerSkipsItsWorkInAPackageImport)
{
    // Triggers without a relation, which fire on events of the database such as a connection, are
    // left out. The escape makes the underscore a plain character; unescaped it would match any
    // character, and a name ending in XRIGHTS would be skipped too.
    Statement st(tr, "select trim(RDB$TRIGGER_NAME), RDB$TRIGGER_SOURCE from RDB$TRIGGERS "
                     "where coalesce(RDB$SYSTEM_FLAG, 0) = 0 and RDB$RELATION_NAME is not null "
                     "and trim(RDB$TRIGGER_NAME) not like '%\\_RIGHTS' escape '\\'");
    st.execute();
    int triggers = 0;
    while (st.fetch()) {
        ++triggers;
        // The source is compared as text. A trigger that does the same in other words or with
        // other spacing fails, so new triggers must carry this line exactly.
        EXPECT_TRUE(st.value(1).asString().contains(
            "IF (RDB$GET_CONTEXT('USER_TRANSACTION', 'PACKAGE_IMPORT') = '1' AND CURRENT_ROLE = 'NONE') THEN EXIT;"))
            << st.value(0).asString().toStdString();
    }
    // Shows that the query found the triggers at all; with no rows the loop would pass without a
    // check.
    EXPECT_GT(triggers, 40);
}

// Every write of a window row raises its change count and names the connected user, whatever the
// statement sets; a package import (no role, its context set) keeps the packet's values.
TEST_F(SchemaTest, WindowRowsCountTheirChangesAndNameTheirWriter)
{
    addPosition();
    // The insert has counted 1 and this update makes it 2, although the statement asks for 0; the
    // next update makes it 3. The name 'X' is replaced in the same way.
    exec("update WINS set DESCR = 'a', CHANGE_CNT = 0, CHANGE_USER = 'X' where ID = 1");
    exec("update WINS set DESCR = 'b' where ID = 1");
    // The connected user is read in the same row, so the comparison does not depend on the login
    // the fixture uses.
    Statement st(tr, "select CHANGE_CNT, CHANGE_USER, CURRENT_USER from WINS where ID = 1");
    st.execute();
    ASSERT_TRUE(st.fetch());
    EXPECT_EQ(st.value(0).asInt(), 3);
    EXPECT_EQ(st.value(1).asString(), st.value(2).asString());
    // Window 3 was inserted and not touched since, so a change to window 1 has not raised its
    // count.
    EXPECT_EQ(scalar("select CHANGE_CNT from WINS where ID = 3"), 1);

    // RDB$SET_CONTEXT is a function, so a select has to call it. The setting lasts for the rest of
    // this transaction, which is why the normal counting is checked first.
    scalar("select RDB$SET_CONTEXT('USER_TRANSACTION', 'PACKAGE_IMPORT', '1') from RDB$DATABASE");
    exec("update WINS set CHANGE_CNT = 40, CHANGE_USER = 'DEALER' where ID = 3");
    // The count asked for is kept as it is, 40 and not raised to 2, and the foreign name stays
    // too. Both are looked for in one row.
    EXPECT_EQ(scalar("select CHANGE_CNT from WINS where ID = 3 and CHANGE_USER = 'DEALER'"), 40);
}
