#include "designer/orders/CapacityGateCall.h"
#include "platform/db/Database.h"
#include "platform/db/ScriptRunner.h"
#include "platform/win/DynamicLibrary.h"
#include "testsupport/DbFixture.h"
#include "testsupport/OrdDescrRecord.h"

#include <gtest/gtest.h>

namespace {

// Counted in days, so Day0 + 1 is 2024-03-12, the day that DAY_CLOSE_HNDL closes.
constexpr double Day0 = 45362; // 2024-03-11

// PVC standard windows of the production group, with room for 100 a day; the next day is
// closed by hand.
const char *const Days = R"(
INSERT INTO DAY_CLOSE_PARAM_GRP (ID, DESCR) VALUES (2, 'Производство');
INSERT INTO DAY_CLOSE_PARAMS (ID, PAR_NAME, DESCR, GRP) VALUES (1, 'stand', 'Стандартные окна', 2);
INSERT INTO DAY_CLOSE_PARAMS_SETTING (ID, PAR_ID, MATERIAL, AUTO_CLOSE, MAX_VALUE, HNDL_CLOSE) VALUES (1, 1, 'P', 1, 100, 1);
INSERT INTO DAY_CLOSE_LOAD (ID, DAY_DATE, STAGE_ID, PAR_ID, MATERIAL, FACT_VAL, PLAN_VAL) VALUES (1, '2024-03-11', 7, 1, 'P', 95, 0);
INSERT INTO DAY_CLOSE_HNDL (ID, DAY_DATE, GRP, PAR_ID, MATERIAL) VALUES (1, '2024-03-12', 2, NULL, NULL);
)";

class CapacityGateCallTest : public vh::test::DbTest {
protected:
    // The rows of Days use fixed ids, and the expected sums rest on them alone.
    bool withDemoData() const override { return false; }

    void SetUp() override
    {
        DbTest::SetUp();
        vh::db::ScriptRunner runner(tr);
        // A failing statement is reported as a test failure with the database's message, so a
        // broken setup is not mistaken for a wrong verdict.
        runner.run(QString::fromUtf8(Days), [](const vh::db::ScriptError &e) {
            ADD_FAILURE() << e.message.toStdString();
            return false;
        });
        // The 5 windows of "stand" bring the booked 95 to exactly the limit of 100, which must
        // still be open.
        record.add("win_all", 0, 5).add("stand", 'P', 5);
    }

    // The question refers to the fixture's own record, so a change made to the record after this
    // call is still seen when the gate is asked.
    DateOpenQuestion question(double date)
    {
        DateOpenQuestion q;
        q.date = date;
        q.record = record.record();
        q.groups = {2};
        q.stageId = 1;
        q.materials = "P";
        return q;
    }

    vh::test::OrdDescrRecord record;
};

TEST_F(CapacityGateCallTest, AsksTheInstalledLibrary)
{
    // Starts with a text to show that a successful call clears it.
    QString message = QStringLiteral("left from before");
    EXPECT_TRUE(AskCapacityGate(QStringLiteral(CAPACITYGATE_FOLDER), &db, question(Day0), message));
    EXPECT_EQ(message.toStdString(), "");

    EXPECT_FALSE(AskCapacityGate(QStringLiteral(CAPACITYGATE_FOLDER), &db, question(Day0 + 1), message));
    EXPECT_EQ(message.toStdString(), "День закрыт вручную");

    DateOpenQuestion overLimit = question(Day0);
    // 95 + 6 = 101 is over 100, while 95 + 5 = 100 passed above: the limit itself is allowed.
    record.record()->rows[1].Val = 6; // 95 booked + 6
    EXPECT_FALSE(AskCapacityGate(QStringLiteral(CAPACITYGATE_FOLDER), &db, overLimit, message));
    EXPECT_EQ(message.toStdString(), "Превышен критерий: Стандартные окна");

    DateOpenQuestion oldLayout = question(Day0);
    // The amount is still 6 here, yet the layout message is expected, so the layout has to be
    // checked before the limit.
    record.record()->SizeRow = 18;
    EXPECT_FALSE(AskCapacityGate(QStringLiteral(CAPACITYGATE_FOLDER), &db, oldLayout, message));
    EXPECT_EQ(message.toStdString(), "Не совместимы designer.exe и capacitygate.dll! Дата не проверена!");
}

TEST_F(CapacityGateCallTest, APasswordWithLineBreaksNeitherSplitsNorShowsInTheMessage)
{
    // The embedded engine does not check passwords: one that reaches the library whole
    // connects, a split one leaves its second half as an unknown parameter.
    for (const char *password : {"se\ncret", "se\r\ncret", "\nuser_name=cret"}) {
        SCOPED_TRACE(password);
        // The existing database shows that the password arrives whole, because the call succeeds.
        // The missing one forces a connection error, whose text must not contain the password.
        for (const QString &database : {path, path + QStringLiteral(".missing")}) {
            vh::db::Database main;
            main.setDatabaseName(database);
            main.setParams(vh::test::testConnectionParams() << QStringLiteral("password=") + QString::fromUtf8(password));
            QString message;
            EXPECT_EQ(AskCapacityGate(QStringLiteral(CAPACITYGATE_FOLDER), &main, question(Day0), message),
                      database == path)
                << message.toStdString();
            // "cret" is the part after the line break in each password, so this also catches a
            // message showing only the second half.
            EXPECT_FALSE(message.contains(QStringLiteral("cret"))) << message.toStdString();
        }
    }
}

TEST_F(CapacityGateCallTest, DateThatCannotBeCheckedIsClosed)
{
    const QString missingFolder = path + QStringLiteral(".none");
    vh::win::DynamicLibrary absent;
    // Loads the same missing path directly to get the system's own error text, which the "no
    // library" case expects at the end of its message.
    ASSERT_FALSE(absent.load(missingFolder + QStringLiteral("/capacitygate.so")));

    struct Case {
        const char *what;
        QString folder;
        const vh::db::Database *connection;
        QString message;
    };
    const Case cases[] = {
        {"no main connection", QStringLiteral(CAPACITYGATE_FOLDER), nullptr,
         QStringLiteral("Нет соединения с базой данных! Дата не проверена!")},
        {"no library", missingFolder, &db,
         QStringLiteral("Не удалось загрузить библиотеку capacitygate.so! Дата не проверена!\n") + absent.errorString()},
        {"an export missing", QStringLiteral(FAKE_MISSING_EXPORT_FOLDER), &db,
         QStringLiteral("В библиотеке capacitygate.so нет функции _DateIsOpen! Дата не проверена!")},
        {"the library fails", QStringLiteral(FAKE_THROWING_FOLDER), &db,
         QStringLiteral("Ошибка проверки даты! Дата не проверена!\nthe check failed")},
    };
    // Every case must answer false: a date that could not be checked counts as closed, and the
    // message says why.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QString message;
        EXPECT_FALSE(AskCapacityGate(c.folder, c.connection, question(Day0), message));
        EXPECT_EQ(message.toStdString(), c.message.toStdString());
    }
}

} // namespace
