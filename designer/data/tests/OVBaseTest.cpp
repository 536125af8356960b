/*
 * Checks the creation of the data module against a Firebird database: the connection, the read and
 * write transactions, the loading of system parameters and the data adjusted at start-up. Tests
 * change the database with prepare() and then call create(), because creation already reads the
 * parameters; LoadParams() reads them again later. The values land in variables outside the
 * module, which therefore keep them from one module to the next, and tests look at those variables
 * directly. ui is given an answer for each message expected and records what was shown.
 */
#include "designer/data/OVBase.h"

#include "designer/data/SystemParamDefs.h"
#include "designer/data/tests/OVBaseFixture.h"
#include "platform/db/DbError.h"

#include <QDate>
#include <QVariant>
#include <gtest/gtest.h>
#include <optional>

using namespace vh::db;
using vh::ui::IdOk;

namespace {

// Tests compare the shown texts as a whole, so the wording and the final full stop count.
QString missingMessage(const QString &name)
{
    return QStringLiteral("Параметр ") + name + QStringLiteral(" не существует.");
}

// The current value of a system parameter's variable.
QVariant currentValue(const QString &name)
{
    // Each definition points to the variable it fills, and the variables differ in type. The
    // visitor reads through the pointer and returns a QVariant in both branches, as std::visit
    // needs one result type.
    for (const TSysParamDef &def : SysParamDefs())
        if (name == QLatin1String(def.Name))
            return std::visit(
                [](auto *target) {
                    // Dereferencing gives a reference type, hence the comparison with uint8_t &. A
                    // one-byte flag is widened to int so that its text is a number, like that of
                    // the expected values.
                    if constexpr (std::is_same_v<decltype(*target), uint8_t &>)
                        return QVariant(int(*target));
                    else
                        return QVariant(*target);
                },
                def.Target);
    // An unknown name fails the test without stopping it, and the caller goes on with an invalid
    // QVariant.
    ADD_FAILURE() << "no parameter " << name.toStdString();
    return {};
}

} // namespace

using OVBaseTest = vh::test::OVBaseFixture;

TEST_F(OVBaseTest, ConnectsAsTheUpperCasedUserInWindows1251)
{
    TOVBase &ov = create(QStringLiteral("sysdba"));
    EXPECT_EQ(ov.IBDatabase1.databaseName(), path);
    // The order of the entries counts too. The queries that follow ask the server which user and
    // character set are really in force, not just what was sent.
    EXPECT_EQ(ov.IBDatabase1.params(), QStringList({"user_name=SYSDBA", "password=" + vh::test::OVBasePassword,
                                                    "lc_ctype=WIN1251", "sql_role_name=DESIGNER"}));
    EXPECT_EQ(scalar(ov.Tr1, "select CURRENT_USER from RDB$DATABASE").toString().trimmed(), "SYSDBA");
    // 52 is WIN1251.
    EXPECT_EQ(scalar(ov.Tr1, "select MON$CHARACTER_SET_ID from MON$ATTACHMENTS "
                             "where MON$ATTACHMENT_ID = CURRENT_CONNECTION")
                  .toInt(),
              52);
    EXPECT_FALSE(ov.silent());
}

TEST_F(OVBaseTest, ADesignerUserCreatesTheModuleThroughTheRoleAlone)
{
    // MANAGER holds no privilege of his own: whatever the creation reads and writes, the role
    // DESIGNER grants.
    TOVBase &ov = create(QStringLiteral("manager"));
    EXPECT_EQ(scalar(ov.Tr1, "select CURRENT_ROLE from RDB$DATABASE").toString().trimmed(), "DESIGNER");
    EXPECT_TRUE(ov.GUIDS.active());
}

TEST_F(OVBaseTest, AFailedConnectionNeitherShowsNorLogsThePassword)
{
    QStringList logged;
    // A message handler is a plain function pointer, so the lambda cannot capture the list and
    // reaches it through this static pointer.
    static QStringList *sink = nullptr;
    sink = &logged;
    QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &text) { sink->append(text); });
    QString error;
    try {
        // The module is destroyed inside the try, while the handler is still installed, so
        // whatever it logs on the way out is searched as well.
        TOVBase ov;
        ov.DataModuleCreate(TDbLogin{path + ".missing", QStringLiteral("manager"), vh::test::OVBasePassword});
        ADD_FAILURE() << "connected to a database that does not exist";
    } catch (const DbError &e) {
        error = e.message() + QString::fromUtf8(e.what()) + e.sql();
    }
    qInstallMessageHandler(previous);
    // An empty text would pass the search for the password without proving anything.
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(error.contains(vh::test::OVBasePassword));
    for (const QString &line : logged)
        EXPECT_FALSE(line.contains(vh::test::OVBasePassword)) << line.toStdString();
}

TEST_F(OVBaseTest, ReadsSeeWhatTheWriteTransactionWroteOnlyAfterItsCommit)
{
    TOVBase &ov = create();
    EXPECT_EQ(ov.Tr1.params(), QStringList({"read_committed", "rec_version", "nowait", "read"}));
    EXPECT_EQ(ov.TrW.params(), QStringList({"read_committed", "rec_version", "nowait"}));
    EXPECT_EQ(ov.Tr1.defaultAction(), Transaction::Action::CommitRetaining);

    const QString before = ov.GetParam("LN_IRSTEP", true);
    Statement write(ov.TrW, "update PARAMS set VAL = '7' where PAR_NAME = 'LN_IRSTEP'");
    write.execute();
    // TrW has written the 7 but not committed it, so the read transaction must still give the old
    // value and, with rec_version, does not fail on the pending change.
    EXPECT_EQ(ov.GetParam("LN_IRSTEP", true), before);
    ov.TrW.commit();
    EXPECT_EQ(ov.GetParam("LN_IRSTEP", true), "7");

    // Tr1 was opened with "read", so the server refuses an update in it; changes have to go
    // through TrW.
    Statement writeInRead(ov.Tr1, "update PARAMS set VAL = '8' where PAR_NAME = 'LN_IRSTEP'");
    EXPECT_THROW(writeInRead.execute(), DbError);
}

TEST_F(OVBaseTest, ParametersConvertByTheirKind)
{
    struct Case {
        const char *name;
        std::optional<const char *> stored; // none: the parameter does not exist
        QVariant expected;
        QStringList messages;
    };
    const std::nullopt_t missing = std::nullopt;
    // Reals need the whole text to be a number, so "1,5мм" gives 0, while integers take the
    // leading digits of "12abc". A value below its minimum is reported but kept: 199,99 stays
    // 199.99. When VNT_MXDSTC is missing its 0 is below 200 too, so two messages follow in that
    // order. FS_PRG_MIL is inverted, and FO_FULLINF goes by the number, so "01" counts as 1.
    const Case cases[] = {
        // reals, with either separator
        {"VNT_MINDST", "1,5", 1.5, {}},
        {"VNT_MINDST", "1.5", 1.5, {}},
        {"VNT_MINDST", "1,5мм", 0.0, {}},
        {"VNT_MINDST", "", 0.0, {}},
        {"VNT_MINDST", missing, 0.0, {missingMessage("VNT_MINDST")}},
        {"VNT_MXDSTW", "199,99", 199.99, {"Параметр VNT_MXDSTW меньше 200."}},
        {"VNT_MXDSTW", "200", 200.0, {}},
        {"VNT_MXDSTC", missing, 0.0, {missingMessage("VNT_MXDSTC"), "Параметр VNT_MXDSTC меньше 200."}},
        // integers: the leading number
        {"LN_BOX_MIN", "12abc", 12, {}},
        {"LN_BOX_MIN", "  -7", -7, {}},
        {"LN_BOX_MIN", "3,9", 3, {}},
        {"LN_BOX_MIN", "abc", 0, {}},
        {"LN_BOX_MIN", missing, 0, {missingMessage("LN_BOX_MIN")}},
        {"MODE_DNP", missing, 0, {}},
        // flags: only the exact text "1"
        {"NS_KOS", "1", 1, {}},
        {"NS_KOS", " 1", 0, {}},
        {"NS_KOS", "2", 0, {}},
        {"NS_KOS", "Y", 0, {}},
        {"CHK_SEE", missing, 0, {}},
        {"FS_PRG_MIL", "1", 0, {}},
        {"FS_PRG_MIL", "0", 1, {}},
        {"FS_PRG_MIL", missing, 1, {missingMessage("FS_PRG_MIL")}},
        {"FO_FULLINF", "1", 1, {}},
        {"FO_FULLINF", "01", 1, {}},
        {"FO_FULLINF", "2", 0, {}},
        // texts unchanged
        {"SYNC_URL", "http://sync.example:8080/orders ", "http://sync.example:8080/orders ", {}},
        {"SYNC_URL", missing, "", {}},
        {"SYNC_MODE", "1", 1, {}},
    };
    TOVBase &ov = create();
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.name) + " = " + (c.stored ? *c.stored : "(missing)"));
        const QString name = QString::fromLatin1(c.name);
        // All cases share one module and database, so the stored value is remembered here and put
        // back at the end of the pass.
        const QString original = ov.GetParam(name, true);
        storeParam(name, c.stored ? std::optional<QString>(QString::fromUtf8(*c.stored)) : std::nullopt);
        for (int i = 0; i < c.messages.size(); ++i)
            ui.answer(IdOk);
        // Messages pile up over the cases; only those after this mark belong to the present one.
        const int shownBefore = ui.messages().size();

        ov.LoadParams();

        QVariant value = currentValue(name);
        // Reals are compared with the usual tolerance for doubles, everything else as text, which
        // lets numbers, flags and strings share one column of the table.
        if (c.expected.typeId() == QMetaType::Double)
            EXPECT_DOUBLE_EQ(value.toDouble(), c.expected.toDouble());
        else
            EXPECT_EQ(value.toString(), c.expected.toString());
        QStringList shown;
        for (int i = shownBefore; i < ui.messages().size(); ++i) {
            shown << ui.messages()[i].text;
            EXPECT_EQ(ui.messages()[i].icon(), vh::ui::Icon::Error);
        }
        EXPECT_EQ(shown, c.messages);
        storeParam(name, original);
    }
}

TEST_F(OVBaseTest, TheSilentFlagQuietsMissingParametersAfterStartUpOnly)
{
    struct Case {
        std::optional<const char *> silent;
        bool quietAfterStartUp;
    };
    for (const Case &c : {Case{"1", true}, Case{"0", false}, Case{"abc", false}, Case{std::nullopt, false}}) {
        SCOPED_TRACE(c.silent ? *c.silent : "(missing)");
        startAgain();
        // Both rows are deleted first, so that BURN is missing in each case and SILENT_PRM exists
        // only where the case gives it a value.
        QStringList changes{"delete from PARAMS where PAR_NAME in ('BURN', 'SILENT_PRM')"};
        if (c.silent)
            changes << QStringLiteral("insert into PARAMS (ID, PAR_NAME, VAL) values (1000, 'SILENT_PRM', '%1')")
                           .arg(QString::fromLatin1(*c.silent));
        prepare(changes);
        const int shownBefore = ui.messages().size();
        ui.answer(IdOk);
        TOVBase &ov = create();
        // Creation reports the missing BURN even when SILENT_PRM is "1"; the flag takes effect
        // only afterwards.
        ASSERT_EQ(ui.messages().size(), shownBefore + 1);
        EXPECT_EQ(ui.messages().last().text, missingMessage("BURN"));
        EXPECT_EQ(ov.silent(), c.quietAfterStartUp);

        if (!c.quietAfterStartUp)
            ui.answer(IdOk);
        ov.LoadParams();
        // The second load is quiet only for "1", leaving one message in all; otherwise it repeats
        // the report and makes two.
        EXPECT_EQ(ui.messages().size(), shownBefore + (c.quietAfterStartUp ? 1 : 2));
    }
}

TEST_F(OVBaseTest, AParameterTheDatabaseFailsToDeliverFallsBackAndIsReportedOnce)
{
    prepare({"update PARAMS set VAL = '3,5' where PAR_NAME = 'BURN'"});
    create();
    // BURN must be other than 0 beforehand, or the 0 expected at the end could not be told from a
    // variable that was never touched.
    ASSERT_DOUBLE_EQ(BURN, 3.5);
    // The first module is closed before the procedure it uses is altered.
    base.reset();
    // The division by zero raises a database error for the two named parameters only; the others
    // still get their rows.
    prepare({"ALTER PROCEDURE PARAMS_GET (NM VARCHAR(31)) RETURNS (VAL BLOB SUB_TYPE TEXT, TP SMALLINT) AS "
             "BEGIN "
             "  IF (NM IN ('BURN', 'FS_PRG_MIL')) THEN TP = 1 / 0; "
             "  FOR SELECT FIRST 1 VAL, PAR_TYPE FROM PARAMS WHERE PAR_NAME = :NM INTO :VAL, :TP DO SUSPEND; "
             "END",
             "update PARAMS set VAL = '1' where PAR_NAME = 'FS_PRG_MIL'",
             "update PARAMS set VAL = '4,5' where PAR_NAME = 'MECH_SOED'"});
    ui.answer(IdOk);
    create();
    // Two parameters fail, but a single message names both. Only its first line is compared, as
    // the rest is not fixed by this test.
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_TRUE(ui.messages()[0].text.startsWith("Не удалось прочитать параметры: BURN, FS_PRG_MIL.\n"))
        << ui.messages()[0].text.toStdString();
    EXPECT_EQ(ui.messages()[0].icon(), vh::ui::Icon::Error);
    EXPECT_DOUBLE_EQ(BURN, 0);
    // Had the stored "1" been read, the inverted flag would be 0, so the 1 proves the fallback.
    EXPECT_EQ(FS_PRG_MIL, 1);         // the inverted flag's default is on
    EXPECT_DOUBLE_EQ(MECH_SOED, 4.5); // the others are read as usual
}

TEST_F(OVBaseTest, DripFlagStaysOnOnlyWhileAllDripTablesExist)
{
    // DOPS_OTLV and the drip tables are in the schema; those a case leaves out are dropped here.
    struct Case {
        QStringList tables;
        bool withoutCharacteristics;
        uint8_t expected;
    };
    // The parameter is stored as '1' in each case, so a 0 can only come from a missing table. One
    // is enough: leaving out VODOTL_GRP or DOPS_OTLV alone switches the flag off.
    const Case cases[] = {
        {{"VODOTL_COMP", "VODOTL_GRP", "VODOTL_PIC"}, false, 1},
        {{"VODOTL_COMP", "VODOTL_GRP", "VODOTL_PIC"}, true, 0},
        {{"VODOTL_COMP", "VODOTL_PIC"}, false, 0},
        {{}, false, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tables.join(",").toStdString() + (c.withoutCharacteristics ? " without DOPS_OTLV" : ""));
        startAgain();
        QStringList changes{"update PARAMS set VAL = '1' where PAR_NAME = 'VDTV_SET'"};
        for (const QString &table : QStringList{"VODOTL_COMP", "VODOTL_GRP", "VODOTL_PIC"})
            if (!c.tables.contains(table))
                changes << "drop table " + table;
        // The procedure goes first, because Firebird does not drop a table that a procedure still
        // depends on.
        if (c.withoutCharacteristics)
            changes << "drop procedure WINS_CLEAR_FUR_DOP"
                    << "drop table DOPS_OTLV";
        prepare(changes);
        create();
        EXPECT_EQ(VDTV_SET, c.expected);
    }
}

TEST_F(OVBaseTest, TheDefaultPricePeriodIsCreatedOnceWhenThereIsNone)
{
    prepare({"delete from S_COST_HYST"});
    create();
    // CURRENT and ACTIVE are keywords in Firebird and have to be quoted as column names.
    const QString rows = "select DBNAME, DT_TM, DESCR, ENABLED, \"CURRENT\", \"ACTIVE\" from S_COST_HYST";
    {
        Statement st(base->Tr1, rows);
        st.execute();
        ASSERT_TRUE(st.fetch());
        // No database named: the working one, under whatever name a copy of it has.
        EXPECT_EQ(st.value("DBNAME").asString(), QString());
        EXPECT_EQ(st.value("DT_TM").asDate(), QDate::currentDate());
        EXPECT_EQ(st.value("DESCR").asString(), "Текущие цены");
        EXPECT_EQ(st.value("ENABLED").asInt(), 1);
        EXPECT_EQ(st.value("CURRENT").asInt(), 1);
        EXPECT_EQ(st.value("ACTIVE").asInt(), 1);
        // The second fetch finds nothing, so exactly one period was created.
        EXPECT_FALSE(st.fetch());
    }
    // The new row must be committed, with no write transaction left open by the creation.
    EXPECT_FALSE(base->TrW.isActive());

    base.reset();
    // A second creation finds the period of the first and adds no other.
    create();
    EXPECT_EQ(scalar(base->Tr1, "select count(*) from S_COST_HYST").toInt(), 1);
}

TEST_F(OVBaseTest, ExistingPricePeriodsAreLeftAlone)
{
    prepare({"delete from S_COST_HYST", "insert into S_COST_HYST (ID, DESCR, ENABLED) values (5, 'Прайс 2023', 0)",
             "insert into S_COST_HYST (ID, DESCR, ENABLED) values (6, 'Прайс 2024', 1)"});
    create();
    EXPECT_EQ(scalar(base->Tr1, "select count(*) from S_COST_HYST").toInt(), 2);
    // The count alone would not notice a row replaced by a new one, so the ids are checked as
    // well.
    EXPECT_EQ(scalar(base->Tr1, "select count(*) from S_COST_HYST where ID not in (5, 6)").toInt(), 0);
}
