/*
 * Checks how the hardware module moves its price connection from one cost period to another. SetUp
 * prepares the databases and period rows first and creates the module last. The tests then call
 * SelectPriceBase and look at the traces of a switch: the changed flag, the database name of
 * OldCostDB, the price of component 1 (195 in the main database, 999 in the older one) and an
 * entry planted in the profile-cost cache. A second fixture makes the same call on a renamed copy
 * of the demo.
 */
#include "designer/hardware/FurCaches.h"
#include "designer/hardware/tests/FurDMFixture.h"
#include "platform/win/Registry.h"

#include <gtest/gtest.h>

using vh::ui::IdOk;

namespace {

const QString NoBaseText =
    QStringLiteral("Для данного периода ценовая база не найдена.\nБудут использованы текущие цены.");
const QString SettingsPassword = QStringLiteral("Price-Secret-77");

// The demo database as period 1 (which names no database), an older price base as period 2 (a copy with other
// prices, by a name relative to the main database's folder) and period 3, whose file is missing.
class PriceBaseTest : public vh::test::FurDMFixture {
protected:
    void SetUp() override
    {
        FurDMFixture::SetUp();
        oldPath = copyAs(QStringLiteral("prices-2023.fdb"));
        missingPath = dir.filePath(QStringLiteral("prices-2022.fdb"));
        changePrice(oldPath, 999);
        prepare({"insert into S_COST_HYST (ID, DBNAME, DT_TM, DESCR) values (2, 'prices-2023.fdb', "
                 "DATE '2023-01-01', 'Цены 2023')",
                 "insert into S_COST_HYST (ID, DBNAME, DT_TM, DESCR) values (3, '" + missingPath +
                     "', DATE '2022-01-01', 'Цены 2022')"});
        createFurDM();
    }

    // Works over a connection of its own and commits, so the new price is visible to the module's
    // connection, which opens later.
    static void changePrice(const QString &database, int price)
    {
        vh::db::Database db;
        db.setDatabaseName(database);
        db.setParams(vh::test::testConnectionParams());
        db.open();
        vh::db::Transaction tr(db);
        vh::db::Statement st(tr, QStringLiteral("update FUR_COMPONENTS set COST_PROD = %1 where ID = 1").arg(price));
        st.execute();
        tr.commit();
    }

    double price() { return priceScalar("select COST_PROD from FUR_COMPONENTS where ID = 1").toDouble(); }

    // One element in the profile-cost cache, as a costing lookup would leave it.
    void cacheProfile(int32_t id)
    {
        // The probe proves the entry absent first, so a later hit can only come from the Insert
        // below. A failing ASSERT_EQ leaves just this helper, not the calling test.
        TPCElem probe;
        probe.ProfId = id;
        ASSERT_EQ(caches.ProfCost.Find(&probe), nullptr);
        auto *elem = new TPCElem;
        elem->ProfId = id;
        caches.ProfCost.Insert(elem);
    }
    bool profileCached(int32_t id)
    {
        TPCElem probe;
        probe.ProfId = id;
        return caches.ProfCost.Find(&probe) != nullptr;
    }

    bool select(int32_t period, bool &changed) { return furDM->SelectPriceBase(period, changed); }

    QString oldPath;
    QString missingPath;
};

} // namespace

TEST_F(PriceBaseTest, StartsOnTheMainDatabaseWhoseOwnPeriodChangesNothing)
{
    EXPECT_EQ(furDM->OldCostDB.databaseName(), path);
    EXPECT_EQ(furDM->OldCostTr.params(), QStringList({"read_committed", "rec_version", "nowait", "read"}));
    // The planted entry and the preset true are there to be contradicted: a call that cleared the
    // cache or left changed unwritten would be caught.
    cacheProfile(7);
    bool changed = true;
    EXPECT_TRUE(select(1, changed));
    EXPECT_FALSE(changed);
    EXPECT_TRUE(profileCached(7));
    EXPECT_EQ(price(), 195);
}

TEST_F(PriceBaseTest, TheSamePeriodTwiceKeepsTheCachesAndTheMainPeriodGoesBack)
{
    bool changed = false;
    ASSERT_TRUE(select(2, changed));
    EXPECT_TRUE(changed);
    EXPECT_EQ(furDM->OldCostDB.databaseName(), oldPath);
    EXPECT_EQ(price(), 999);

    // Repeating period 2 must keep this entry, while going back to period 1 must drop it, since
    // costs cached under one price base do not hold under another.
    cacheProfile(7);
    EXPECT_TRUE(select(2, changed));
    EXPECT_FALSE(changed);
    EXPECT_TRUE(profileCached(7));

    EXPECT_TRUE(select(1, changed));
    EXPECT_TRUE(changed);
    EXPECT_EQ(furDM->OldCostDB.databaseName(), path);
    EXPECT_FALSE(profileCached(7));
    EXPECT_EQ(price(), 195);
    EXPECT_TRUE(ui.messages().isEmpty());
}

TEST_F(PriceBaseTest, AnUnknownPeriodWarnsOnceAndKeepsTheBaseInUse)
{
    bool changed = false;
    ASSERT_TRUE(select(2, changed));
    cacheProfile(7);
    // The answer is queued before the call that shows the warning. An unknown period differs from
    // period 3, which has a row but no file and fails without a message.
    ui.answer(IdOk);
    changed = true;
    EXPECT_FALSE(select(42, changed));
    EXPECT_FALSE(changed);
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages()[0].text, NoBaseText);
    EXPECT_EQ(ui.messages()[0].caption, "Varnholt.Vozovadiduv");
    EXPECT_EQ(ui.messages()[0].icon(), vh::ui::Icon::Error);
    EXPECT_EQ(furDM->OldCostDB.databaseName(), oldPath);
    EXPECT_TRUE(profileCached(7));
    EXPECT_EQ(price(), 999);
}

TEST_F(PriceBaseTest, AMissingPriceBaseLeavesThePreviousOneAndIsTriedAgain)
{
    bool changed = false;
    ASSERT_TRUE(select(2, changed));
    cacheProfile(7);
    // Two rounds show that a failed period is not remembered as the current one: the second call
    // again returns false instead of reporting an unchanged success.
    for (int attempt = 0; attempt < 2; ++attempt) {
        changed = true;
        EXPECT_FALSE(select(3, changed)) << attempt;
        EXPECT_FALSE(changed);
        EXPECT_EQ(furDM->OldCostDB.databaseName(), oldPath);
        EXPECT_TRUE(furDM->OldCostDB.isConnected());
        EXPECT_EQ(price(), 999);
        EXPECT_TRUE(profileCached(7));
    }
    EXPECT_TRUE(ui.messages().isEmpty());

    // Once the file is there, the same period opens it.
    ASSERT_TRUE(QFile::copy(path, missingPath));
    EXPECT_TRUE(select(3, changed));
    EXPECT_TRUE(changed);
    EXPECT_EQ(furDM->OldCostDB.databaseName(), missingPath);
    EXPECT_FALSE(profileCached(7));
    EXPECT_EQ(price(), 195);
}

TEST_F(PriceBaseTest, LogsInWithTheSettingsAndNeverShowsTheirPassword)
{
    {
        // The module already exists here, so this login takes effect only if it is read at
        // selection time. The block ends the Registry object before that.
        vh::win::Registry reg;
        ASSERT_TRUE(reg.OpenKey(QStringLiteral("\\SOFTWARE\\Orvell\\Dealer"), true));
        reg.WriteString(QStringLiteral("PriceBaseUser"), QStringLiteral("sysdba"));
        reg.WriteString(QStringLiteral("PriceBasePassword"), SettingsPassword);
    }
    // Only a lambda without captures converts to the plain function pointer that
    // qInstallMessageHandler takes, so the local list is reached through a static pointer. The
    // previous handler has to be back before logged goes out of scope.
    static QStringList *sink = nullptr;
    QStringList logged;
    sink = &logged;
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &text) { sink->append(text); });

    bool changed = false;
    EXPECT_TRUE(select(2, changed));
    // The user is stored in lower case and arrives in upper case; a login from the settings brings
    // no role.
    EXPECT_EQ(furDM->OldCostDB.params(),
              QStringList({"user_name=SYSDBA", "password=" + SettingsPassword, "lc_ctype=WIN1251"}));
    EXPECT_FALSE(select(3, changed));
    ui.answer(IdOk);
    EXPECT_FALSE(select(42, changed));
    qInstallMessageHandler(previous);

    EXPECT_FALSE(logged.isEmpty()); // the failed open was logged
    for (const QString &line : logged)
        EXPECT_FALSE(line.contains(SettingsPassword)) << line.toStdString();
    for (const vh::ui::MessageRequest &m : ui.messages())
        EXPECT_FALSE(m.text.contains(SettingsPassword) || m.caption.contains(SettingsPassword));
}

// With the main connection's login comes its role: a designer user reads the price base through it.
TEST_F(PriceBaseTest, WithoutSettingsTheMainConnectionsLoginIsUsed)
{
    EXPECT_EQ(furDM->OldCostDB.params(), QStringList({"user_name=SYSDBA", "password=" + vh::test::OVBasePassword,
                                                      "lc_ctype=WIN1251", "sql_role_name=DESIGNER"}));
}

// A copy of the demo under another name, in a folder of its own: each of the demo's price periods
// prices from the copy itself, with or without a price-base folder in the settings.
class DemoCopyPriceBaseTest : public vh::test::FurDMFixture, public ::testing::WithParamInterface<int32_t> {
protected:
    void SetUp() override
    {
        FurDMFixture::SetUp();
        // With the fixture's file gone and path naming the copy, a module created afterwards has
        // just the copy to open. Changing path first would delete the copy.
        QFile::remove(path);
        path = copyAs(QStringLiteral("Заказы 2026.fdb"));
    }
};

TEST_P(DemoCopyPriceBaseTest, PricesFromTheCopyItself)
{
    // The order matters: the setting written in the second round stays in the registry, so the
    // round without it has to come first.
    for (const bool folderSet : {false, true}) {
        SCOPED_TRACE(folderSet ? "price-base folder set" : "no price-base folder");
        if (folderSet) {
            vh::win::Registry reg;
            ASSERT_TRUE(reg.OpenKey(QStringLiteral("\\SOFTWARE\\Orvell\\Dealer"), true));
            reg.WriteString(QStringLiteral("PriceBasePath"), dir.filePath(QStringLiteral("prices")));
        }
        createFurDM();
        bool changed = true;
        EXPECT_TRUE(furDM->SelectPriceBase(GetParam(), changed));
        EXPECT_FALSE(changed);
        EXPECT_EQ(furDM->OldCostDB.databaseName(), path);
        EXPECT_TRUE(furDM->OldCostDB.isConnected());
        EXPECT_TRUE(ui.messages().isEmpty());
        furDM.reset();
    }
}

INSTANTIATE_TEST_SUITE_P(DemoPeriods, DemoCopyPriceBaseTest, ::testing::Values(1, 61000));
