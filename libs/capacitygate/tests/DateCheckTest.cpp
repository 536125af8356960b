/*
 * Runs the date check against a test database holding a few days of limits, booked loads and
 * closures by hand. The fixture loads those rows and builds one order; a test then connects, asks
 * about a day and compares both the flag and the reason. The connection is state of the module and
 * not of the fixture, so it is dropped after each test. Further tests cover refused records,
 * failed connections, database errors and disconnecting.
 */
#include "libs/capacitygate/ConnectParams.h"
#include "libs/capacitygate/DateCheck.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/ScriptRunner.h"
#include "testsupport/DbFixture.h"
#include "testsupport/OrdDescrRecord.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace vh::capacitygate;

namespace {

// Criteria of the shipment (1) and production (2) groups and the load of the days from
// 2024-03-11 (day 0) on.
const char *const Days = R"(
INSERT INTO DAY_CLOSE_PARAM_GRP (ID, DESCR) VALUES (1, 'Отгрузка');
INSERT INTO DAY_CLOSE_PARAM_GRP (ID, DESCR) VALUES (2, 'Производство');
INSERT INTO DAY_CLOSE_PARAMS (ID, PAR_NAME, DESCR, GRP) VALUES (1, 'ord_all', 'Заказы', 1);
INSERT INTO DAY_CLOSE_PARAMS (ID, PAR_NAME, DESCR, GRP) VALUES (2, 'stand', 'Стандартные окна', 2);
INSERT INTO DAY_CLOSE_PARAMS (ID, PAR_NAME, DESCR, GRP) VALUES (3, 'nstand', 'Нестандартные окна', 2);
INSERT INTO DAY_CLOSE_PARAMS_SETTING (ID, PAR_ID, MATERIAL, AUTO_CLOSE, MAX_VALUE, HNDL_CLOSE) VALUES (1, 1, ' ', 1, 10, 1);
INSERT INTO DAY_CLOSE_PARAMS_SETTING (ID, PAR_ID, MATERIAL, AUTO_CLOSE, MAX_VALUE, HNDL_CLOSE) VALUES (2, 2, 'P', 1, 100, 1);
INSERT INTO DAY_CLOSE_PARAMS_SETTING (ID, PAR_ID, MATERIAL, AUTO_CLOSE, MAX_VALUE, HNDL_CLOSE) VALUES (3, 3, 'P', 1, 20, 1);
INSERT INTO DAY_CLOSE_PARAMS_SETTING (ID, PAR_ID, MATERIAL, AUTO_CLOSE, MAX_VALUE, HNDL_CLOSE) VALUES (4, 2, 'W', 0, 0, 0);
INSERT INTO DAY_CLOSE_LOAD (ID, DAY_DATE, STAGE_ID, PAR_ID, MATERIAL, FACT_VAL, PLAN_VAL) VALUES (1, '2024-03-11', 7, 2, 'P', 60, 0);
INSERT INTO DAY_CLOSE_LOAD (ID, DAY_DATE, STAGE_ID, PAR_ID, MATERIAL, FACT_VAL, PLAN_VAL) VALUES (2, '2024-03-11', 8, 2, 'P', 0, 30);
INSERT INTO DAY_CLOSE_LOAD (ID, DAY_DATE, STAGE_ID, PAR_ID, MATERIAL, FACT_VAL, PLAN_VAL) VALUES (3, '2024-03-11', 7, 1, ' ', 10, 0);
INSERT INTO DAY_CLOSE_LOAD (ID, DAY_DATE, STAGE_ID, PAR_ID, MATERIAL, FACT_VAL, PLAN_VAL) VALUES (4, '2024-03-12', 8, 2, 'P', 0, 95);
INSERT INTO DAY_CLOSE_LOAD (ID, DAY_DATE, STAGE_ID, PAR_ID, MATERIAL, FACT_VAL, PLAN_VAL) VALUES (5, '2024-03-17', 7, 2, 'P', 91, 0);
INSERT INTO DAY_CLOSE_HNDL (ID, DAY_DATE, GRP, PAR_ID, MATERIAL) VALUES (1, '2024-03-13', 2, NULL, NULL);
INSERT INTO DAY_CLOSE_HNDL (ID, DAY_DATE, GRP, PAR_ID, MATERIAL) VALUES (2, '2024-03-14', 2, NULL, 'W');
INSERT INTO DAY_CLOSE_HNDL (ID, DAY_DATE, GRP, PAR_ID, MATERIAL) VALUES (3, '2024-03-15', NULL, 3, 'P');
INSERT INTO DAY_CLOSE_HNDL (ID, DAY_DATE, GRP, PAR_ID, MATERIAL) VALUES (4, '2024-03-16', NULL, 2, 'W');
)";

constexpr double Day0 = 45362; // 2024-03-11

class DateCheckTest : public vh::test::DbTest {
protected:
    bool withDemoData() const override { return false; }

    void SetUp() override
    {
        DbTest::SetUp();
        runScript(QString::fromUtf8(Days));
        // These amounts come on top of the load already booked: the order adds 10 to "stand" in P
        // and 1 to "ord_all".
        record.add("ord_all", 0, 1).add("stand", 'P', 10).add("nstand", 'P', 2).add("stand", 'W', 5);
    }

    void TearDown() override
    {
        // The connection would outlive the fixture, so it goes before the base tear-down. The next
        // test then starts unconnected, which WithoutConnectionTheDateIsClosed relies on.
        DisConnect();
        DbTest::TearDown();
    }

    void runScript(const QString &script)
    {
        vh::db::ScriptRunner runner(tr);
        runner.run(script, [](const vh::db::ScriptError &e) {
            // A statement that fails is reported with its text; otherwise a gap in the rows would
            // show up only as a puzzling verdict.
            ADD_FAILURE() << e.message.toStdString() << "\n" << e.statement.text.toStdString();
            return false;
        });
    }

    void connect(const QString &database)
    {
        SetDataBaseConnect(database, JoinConnectParams(vh::test::testConnectionParams()));
    }

    Verdict ask(double date, std::vector<std::int32_t> groups, std::int32_t stageId, const std::string &materials,
                bool checkHandClosed = true)
    {
        // The query borrows the pointers of groups and materials, and both outlive the call. Empty
        // groups give a count of 0, for which the pointer does not matter.
        return DateIsOpen({date, record.record(), groups.data(), static_cast<std::int32_t>(groups.size()), stageId,
                           materials.data(), static_cast<std::int32_t>(materials.size()), checkHandClosed});
    }

    vh::test::OrdDescrRecord record;
};

// One question and its expected answer. An empty message means that no reason is given, which
// holds for open days and also for a group without criteria.
struct DayCase {
    const char *what;
    double date;
    std::vector<std::int32_t> groups;
    std::int32_t stageId;
    std::string materials;
    bool checkHandClosed;
    bool open;
    QString message;
};

// On closures by hand, a whole-group entry closes the day for any order of this table, while a
// material entry counts only when the order has that material. The entry of Day0 + 5 names a
// criterion whose HNDL_CLOSE is 0, so it has no effect; its AUTO_CLOSE of 0 likewise keeps the
// order's 5 from being held against a limit of 0.
TEST_F(DateCheckTest, AnswersFromTheDaysCriteria)
{
    // A day closes when booked fact, booked plan and the order's own amount exceed the limit. On
    // Day0 that is 60 + 30 + 10 = 100 against 100, still open; on Day0 + 6 it is 91 + 10 = 101,
    // closed. Stage 7 booked those 91 itself, so when it asks, just its 10 count. On Day0 + 1 the
    // plan gives 95 + 10 = 105, and "ord_all" on Day0 reaches 10 + 1 = 11 against 10.
    const DayCase cases[] = {
        {"open: 60 + 30 booked by others and 10 fill the limit", Day0, {2}, 1, "P", true, true, ""},
        {"closed by the limit", Day0 + 6, {2}, 1, "PW", true, false, "Превышен критерий: Стандартные окна"},
        {"the asking stage's own load is left out", Day0 + 6, {2}, 7, "P", true, true, ""},
        {"closed by the plan", Day0 + 1, {2}, 1, "P", true, false, "Превышен критерий: Стандартные окна"},
        {"time of day counts as its date", Day0 + 0.75, {1}, 1, "P", true, false, "Превышен критерий: Заказы"},
        {"closed by hand: the whole group", Day0 + 2, {2}, 1, "P", true, false, "День закрыт вручную"},
        {"closed by hand: a material", Day0 + 3, {2}, 1, "PW", true, false, "День закрыт вручную по материалу: Дерево"},
        {"a material closed by hand that the order lacks", Day0 + 3, {2}, 1, "P", true, true, ""},
        {"closed by hand: a criterion", Day0 + 4, {2}, 1, "P", true, false, "День закрыт вручную по критерию: Нестандартные окна"},
        {"a criterion not to be closed by hand", Day0 + 5, {2}, 1, "PW", true, true, ""},
        {"days closed by hand ignored when not asked", Day0 + 2, {2}, 1, "P", false, true, ""},
        {"first group open, second closed", Day0 + 2, {1, 2}, 1, "P", true, false, "День закрыт вручную"},
        {"a group without criteria is closed", Day0 + 2, {9}, 1, "P", true, false, ""},
        {"no groups", Day0, {}, 1, "P", true, true, ""},
        {"invalid date", std::nan(""), {2}, 1, "P", true, false, "Неверная дата! Дата не проверена!"},
    };
    // One connection serves the whole table, so an answer must not depend on the questions asked
    // before it.
    connect(path);
    for (const DayCase &c : cases) {
        SCOPED_TRACE(c.what);
        Verdict v = ask(c.date, c.groups, c.stageId, c.materials, c.checkHandClosed);
        EXPECT_EQ(v.open, c.open);
        EXPECT_EQ(v.message.toStdString(), c.message.toStdString());
    }
}

TEST_F(DateCheckTest, RecordOfAnotherLayoutIsRefused)
{
    connect(path);
    const QString incompatible = QStringLiteral("Не совместимы designer.exe и capacitygate.dll! Дата не проверена!");
    std::int32_t group = 2;
    char material = 'P';
    TOrdDescr *rec = record.record();
    rec->Size = 16; // the 32-bit layout
    // Both structures hold one pointer, so 4-byte pointers shrink them from 20 to 16 and from 22
    // to 18 bytes.
    rec->SizeRow = 18;
    // Without groups a matching record would give an open date, so the refusal can come only from
    // the sizes.
    Verdict v = DateIsOpen({Day0 + 2, rec, nullptr, 0, 1, &material, 1, true});
    EXPECT_FALSE(v.open);
    EXPECT_EQ(v.message, incompatible);

    // A null record gets the same answer as one of another layout. The day is closed by hand for
    // this group, so a check that went on would give a different reason.
    v = DateIsOpen({Day0 + 2, nullptr, &group, 1, 1, &material, 1, true});
    EXPECT_FALSE(v.open);
    EXPECT_EQ(v.message, incompatible);

    rec = record.record();
    // The right sizes are put back so that the next refusal is due to the null groups with a count
    // of 1.
    rec->Size = OrdDescrHeaderSize;
    rec->SizeRow = OrdDescrRowSize;
    v = DateIsOpen({Day0 + 2, rec, nullptr, 1, 1, &material, 1, true});
    EXPECT_FALSE(v.open) << "groups missing";
    EXPECT_EQ(v.message, incompatible);
}

TEST_F(DateCheckTest, WithoutConnectionTheDateIsClosed)
{
    // Nothing has connected yet in this test, so the answer must name the missing connection.
    Verdict v = ask(Day0, {2}, 1, "P");
    EXPECT_FALSE(v.open);
    EXPECT_EQ(v.message, QStringLiteral("Нет соединения с базой данных! Дата не проверена!"));

    const QString missing = path + QStringLiteral(".missing");
    // The expected engine text is obtained by opening the same missing database directly with the
    // same parameters, so the test does not depend on the engine's wording.
    QString engineMessage;
    try {
        vh::db::Database other;
        other.setDatabaseName(missing);
        other.setParams(vh::test::testConnectionParams());
        other.open();
    } catch (const vh::db::DbError &e) {
        engineMessage = e.message();
    }
    // An empty text would mean that the direct open did not fail with a message, and the
    // comparison below would then prove little.
    ASSERT_FALSE(engineMessage.isEmpty());
    connect(missing);
    // Connecting returns no result here, so the failure is seen in the answer to the next
    // question.
    v = ask(Day0, {2}, 1, "P");
    EXPECT_FALSE(v.open);
    EXPECT_EQ(v.message, QStringLiteral("Ошибка соединения с базой данных! Дата не проверена!\n") + engineMessage);

    // A second connect reuses the module and recovers.
    connect(path);
    EXPECT_TRUE(ask(Day0, {2}, 1, "P").open);
}

TEST_F(DateCheckTest, APasswordWithLineBreaksStaysOneValueAndOutOfErrors)
{
    // The embedded engine does not check passwords, so a password that stayed whole connects;
    // a split one would leave "cret" as a parameter of its own.
    QStringList params = vh::test::testConnectionParams();
    params << QStringLiteral("password=se\r\ncret");
    // The existing database shows that the password passes through whole; the missing one makes
    // the engine produce an error text, which must not repeat any of it.
    for (const QString &database : {path, path + QStringLiteral(".missing")}) {
        SCOPED_TRACE(database.toStdString());
        SetDataBaseConnect(database, JoinConnectParams(params));
        const Verdict v = ask(Day0, {2}, 1, "P");
        EXPECT_EQ(v.open, database == path) << v.message.toStdString();
        // The whole password ends in these letters too, so this search catches both the full value
        // and a split-off tail.
        EXPECT_FALSE(v.message.contains(QStringLiteral("cret"))) << v.message.toStdString();
    }
}

TEST_F(DateCheckTest, DatabaseErrorClosesTheDate)
{
    // The connection itself still succeeds; the failure arises when the check needs the dropped
    // procedure.
    runScript(QStringLiteral("DROP PROCEDURE K_CLOSE_CAPACITYGATE;"));
    connect(path);
    Verdict v = ask(Day0, {2}, 1, "P");
    EXPECT_FALSE(v.open);
    EXPECT_TRUE(v.message.startsWith(QStringLiteral("Ошибка базы данных! Дата не проверена!\n"))) << v.message.toStdString();
    // Finding the procedure's name shows that the engine's own text follows the fixed first line.
    EXPECT_TRUE(v.message.contains(QStringLiteral("K_CLOSE_CAPACITYGATE"), Qt::CaseInsensitive)) << v.message.toStdString();
}

TEST_F(DateCheckTest, DisconnectEndsTheConnectionAndIsHarmlessTwice)
{
    // Disconnecting before any connect must be accepted as well.
    DisConnect();
    connect(path);
    EXPECT_TRUE(ask(Day0, {2}, 1, "P").open);
    DisConnect();
    DisConnect();
    // The reason is the one for no connection at all, so the earlier database is not quietly
    // reopened.
    EXPECT_EQ(ask(Day0, {2}, 1, "P").message, QStringLiteral("Нет соединения с базой данных! Дата не проверена!"));
}

} // namespace
