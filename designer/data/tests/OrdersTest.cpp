/*
 * Runs the order-level operations of TOVBase against a test database and checks the rows and
 * answers they give. Each test lists its SQL in prepare, opens the base with create, calls the
 * operation and then reads the tables back. Writes go through the transaction TrW and the checks
 * read through Tr1, so a change shows up in a check once TrW has been committed. Some expected
 * values belong to rows the tests do not insert, such as dealer 1, supplier 1 and the first two
 * price periods, which come with the demo data.
 */
#include "designer/data/DealerBalanceRule.h"
#include "designer/data/OVBase.h"
#include "designer/data/tests/OVBaseFixture.h"
#include "platform/text/DateDouble.h"

#include <QDate>
#include <gtest/gtest.h>

using namespace vh::db;

namespace {

// Order 900 (customer order 50, stage 60) with windows 901 and 902 in position 1.
const QStringList OrderWithStage{
    "insert into WINORDER (ID, NUMBER, ORDERDATE, NOTE1, NOTE2, NOTE3) "
    "values (50, 'К-100', '2024-05-02 00:00:00', 'этаж 3', 'домофон', 'звонить заранее')",
    "insert into STAGE (ID, ORDERID, ADDRESS, MAKEDATE, UNLOADDATE, FIO, STAGEPOS) "
    "values (60, 50, 'ул. Лесная, 5', '2024-05-10 00:00:00', '2024-05-12 00:00:00', 'Петров', 2)",
    "insert into ORDERS (ID, NUMBER, STAGE, MAN_ID, DEALER, SKID, NACEN) values (900, 'К-100', 1, 60, 1, 3, 12)",
    "insert into WINS (ID, \"ORDER\", POS, STATE) values (901, 900, 1, 1000)",
    "insert into WINS (ID, \"ORDER\", POS, STATE) values (902, 900, 1, 1000)",
};

// The base fixture supplies prepare, create, scalar and the recorded ui messages; this class adds
// nothing but the suite name.
class OrdersTest : public vh::test::OVBaseFixture {};

} // namespace

// The return value says whether the position may go, and the text names what holds it. A TRANS of
// 0 (item 1) and a null TRANS (glass 1) both count as not passed on, so position 1 is free
// although it has an item and a glass unit.
TEST_F(OrdersTest, WhatKeepsAPositionFromBeingDeleted)
{
    // Position 1 has nothing passed on; 2 an item and two nets; 3 a glass unit; 4 all three.
    prepare(OrderWithStage + QStringList{
        "insert into WINS (ID, \"ORDER\", POS) values (920, 900, 2)",
        "insert into WINS (ID, \"ORDER\", POS) values (940, 900, 4)",
        "insert into DOP_ELEMS (ID, WIN_ID, TRANS) values (1, 901, 0)",
        "insert into DOP_ELEMS (ID, WIN_ID, TRANS) values (2, 920, 5)",
        "insert into DOP_ELEMS (ID, WIN_ID, TRANS) values (3, 940, 5)",
        "insert into MOSKITKI (ID, ORD_ID, POS, TRANS) values (1, 900, 2, 5)",
        "insert into MOSKITKI (ID, ORD_ID, POS, TRANS) values (2, 900, 2, 6)",
        "insert into MOSKITKI (ID, ORD_ID, POS, TRANS) values (3, 900, 4, 6)",
        "insert into GLASSES (ID, ORD_ID, POS, TRANS) values (1, 900, 1, null)",
        "insert into GLASSES (ID, ORD_ID, POS, TRANS) values (2, 900, 3, 7)",
        "insert into GLASSES (ID, ORD_ID, POS, TRANS) values (3, 900, 4, 7)"});
    TOVBase &ov = create();
    // The reasons come in a fixed order, items, glass units, nets, with a line break between them
    // and none after the last. Position 2 has two nets passed on and still gets a single line for
    // them.
    const std::pair<int, const char *> cases[] = {
        {1, ""},
        {2, "- Дополнительная комплектация\n- Москитные сетки"},
        {3, "- Стеклопакеты"},
        {4, "- Дополнительная комплектация\n- Стеклопакеты\n- Москитные сетки"},
    };
    for (const auto &[pos, reason] : cases) {
        // Preset so that the check for position 1 proves the text is emptied, not merely left
        // alone.
        QString text = "stale";
        // An empty expected reason stands for a permitted deletion, so true is expected for
        // position 1 and false for the other three.
        EXPECT_EQ(ov.CheckDeletePosition(900, pos, text), *reason == 0) << pos;
        EXPECT_EQ(text, QString::fromUtf8(reason)) << pos;
    }

    // The deletion runs inside a transaction the caller starts and commits; without the commit the
    // counts below, read through Tr1, would still see the old rows.
    ov.TrW.start();
    ov.DeletePosition(900, 1);
    ov.TrW.commit();
    EXPECT_EQ(scalar(ov.Tr1, "select count(*) from WINS where \"ORDER\" = 900 and POS = 1").toInt(), 0);
    EXPECT_EQ(scalar(ov.Tr1, "select count(*) from GLASSES where ORD_ID = 900 and POS = 1").toInt(), 0);
    // Windows 920 and 940 of positions 2 and 4 remain, so the deletion is bound to the position
    // and not to the whole order.
    EXPECT_EQ(scalar(ov.Tr1, "select count(*) from WINS where \"ORDER\" = 900").toInt(), 2);
}

// Makes the checking procedure itself fail. The answer must then be a refusal with an empty reason
// and one error message, which tells a failed check apart from a position that is held by
// something.
TEST_F(OrdersTest, AFailedDeletionCheckIsShownAndRefuses)
{
    // The exception has to exist before the procedure that raises it can be altered, hence the
    // order of the two statements.
    prepare({"create exception E_CHECK 'Позиция заблокирована'",
             "alter procedure CHECK_DEL_POS (ORD_ID INTEGER, POS SMALLINT) returns (DOP INTEGER, GLS INTEGER, "
             "MOS INTEGER) as begin exception E_CHECK; end"});
    TOVBase &ov = create();
    // The answer has to be in place before the call, since the message comes up while
    // CheckDeletePosition is still running.
    ui.answer(vh::ui::IdOk);
    QString reason = "stale";
    EXPECT_FALSE(ov.CheckDeletePosition(900, 1, reason));
    EXPECT_TRUE(reason.isEmpty());
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_TRUE(ui.messages()[0].text.contains("Позиция заблокирована")) << ui.messages()[0].text.toStdString();
    EXPECT_EQ(ui.messages()[0].icon(), vh::ui::Icon::Error);
}

// Covers both ways SetOrderState can be called. With TrW idle it starts and commits by itself;
// with TrW already active it writes into that transaction and leaves the commit or rollback to
// whoever started it.
TEST_F(OrdersTest, SettingTheStateCommitsOnlyATransactionOfItsOwn)
{
    prepare(OrderWithStage);
    TOVBase &ov = create();
    ov.SetOrderState(900, 550);
    EXPECT_FALSE(ov.TrW.isActive());
    // Tr1 sees 550 without a commit in the test, so the call must have committed its own work.
    EXPECT_EQ(scalar(ov.Tr1, "select STATE from ORDERS where ID = 900").toInt(), 550);

    // Within a save in progress the state waits for the save, and goes if the save fails.
    ov.TrW.start();
    ov.SetDealerNumber(900, "Д-1");
    ov.SetOrderState(900, 1000);
    EXPECT_TRUE(ov.TrW.isActive());
    // State 1000 is written but not committed, so a read from outside TrW still gives 550.
    EXPECT_EQ(scalar(ov.Tr1, "select STATE from ORDERS where ID = 900").toInt(), 550);
    ov.TrW.rollback();
    EXPECT_EQ(scalar(ov.Tr1, "select STATE from ORDERS where ID = 900").toInt(), 550);
    // The dealer number was written in the same transaction as the state, so the rollback takes
    // both away.
    EXPECT_TRUE(scalar(ov.Tr1, "select D_NUMBER from ORDERS where ID = 900").isNull());
}

// An order already at 1000 takes the lowest state among its windows: order 900 has windows at 1300
// and 1200 and becomes 1200. Order 910 stays at 550 although its window is at 1200, and order 920
// has no windows to follow and stays at 1000.
TEST_F(OrdersTest, AnOrderInProductionFollowsItsWindows)
{
    prepare(OrderWithStage + QStringList{
        "insert into ORDERS (ID, NUMBER, STATE) values (910, 'К-101', 550)",
        "insert into WINS (ID, \"ORDER\", POS, STATE) values (911, 910, 1, 1200)",
        "insert into ORDERS (ID, NUMBER, STATE) values (920, 'К-102', 1000)",
        "update ORDERS set STATE = 1000 where ID = 900",
        "update WINS set STATE = 1300 where ID = 901",
        "update WINS set STATE = 1200 where ID = 902"});
    TOVBase &ov = create();
    ov.TrW.start();
    for (int id : {900, 910, 920})
        ov.CalcOrderState(id);
    // One commit covers the three recalculations; the reads below depend on it.
    ov.TrW.commit();
    EXPECT_EQ(scalar(ov.Tr1, "select STATE from ORDERS where ID = 900").toInt(), 1200);
    EXPECT_EQ(scalar(ov.Tr1, "select STATE from ORDERS where ID = 910").toInt(), 550) << "not yet ready";
    EXPECT_EQ(scalar(ov.Tr1, "select STATE from ORDERS where ID = 920").toInt(), 1000) << "no windows";
}

// CLERK, without right 43, may not open MANAGER's demo order 1001, yet its number is taken.
TEST_F(OrdersTest, ANumberOfAnOrderTheUserMayNotOpenIsTaken)
{
    // The user row and the role grant are both set up before the base is opened under that login.
    prepare({"update or insert into USERS (ID, LOGIN, DISABLED) values (2, 'CLERK', 0) matching (ID)",
             "grant DESIGNER to CLERK"});
    TOVBase &ov = create(QStringLiteral("CLERK"));
    // Confirms the premise first: the list as CLERK sees it does not contain 1001. A number check
    // built on that list would report the number free and let a second order take it.
    EXPECT_EQ(scalar(ov.Tr1, "select count(*) from WINORDER_LIST where NUMBER = '1001'").toInt(), 0);
    EXPECT_TRUE(ov.OrderNumberExists("1001"));
    EXPECT_FALSE(ov.OrderNumberExists("К-999"));
}

// Walks through the small setters and getters of an order, among them what they answer for order
// 999, which does not exist.
TEST_F(OrdersTest, OrderNumbersTermsAndDealer)
{
    prepare(OrderWithStage + QStringList{"insert into ORDERS (ID, NUMBER, DEALER) values (910, 'К-101', 0)",
                                         "insert into FURNITURA (ID, WIN_ID, COMPON) values (1, 902, 1)"});
    TOVBase &ov = create();
    EXPECT_TRUE(ov.OrderNumberExists("К-100"));
    EXPECT_FALSE(ov.OrderNumberExists("К-999"));

    // Four setters share one transaction and are checked together after the second renumbering has
    // been committed.
    ov.TrW.start();
    ov.RenumberOrder("К-100", "К-200");
    ov.SetDealerNumber(900, "12345678901234567890");
    ov.SetOrderPricePeriod(900, 1);
    ov.SetOrderWorkshop(900, 2);
    ov.TrW.commit();
    EXPECT_TRUE(ov.OrderNumberExists("К-200"));
    ov.TrW.start();
    // The first renumbering finds the order by its old number, this one by the customer order's id
    // 50, so К-100 goes to К-200 and then to К-300.
    ov.RenumberOrderById(50, "К-300");
    ov.TrW.commit();
    EXPECT_EQ(scalar(ov.Tr1, "select NUMBER from WINORDER where ID = 50").toString(), "К-300");
    // The dealer number is cut to its first 15 characters: of the 20 given, 123456789012345 is
    // kept.
    EXPECT_EQ(scalar(ov.Tr1, "select D_NUMBER from ORDERS where ID = 900").toString(), "123456789012345");
    EXPECT_EQ(scalar(ov.Tr1, "select COST_HIST from ORDERS where ID = 900").toInt(), 1);
    EXPECT_EQ(scalar(ov.Tr1, "select WORKSHOP_ID from ORDERS where ID = 900").toInt(), 2);

    // Starting at -1 makes it visible that both values are written.
    int32_t discount = -1, markup = -1;
    ov.GetDiscountMarkup(900, discount, markup);
    EXPECT_EQ(std::pair(discount, markup), std::pair(3, 12));
    // An unknown order gives 0 and 0 and overwrites the 3 and 12 read just before, so a caller
    // cannot carry over another order's terms.
    ov.GetDiscountMarkup(999, discount, markup);
    EXPECT_EQ(std::pair(discount, markup), std::pair(0, 0));
    // Unlike SetOrderState, this setter leaves the transaction it started open; a caller that
    // forgets to commit keeps TrW active and the change invisible to other readers.
    ov.SetDiscountMarkup(900, 5, 15);
    EXPECT_TRUE(ov.TrW.isActive()) << "started for the caller, who commits";
    ov.TrW.commit();
    ov.GetDiscountMarkup(900, discount, markup);
    EXPECT_EQ(std::pair(discount, markup), std::pair(5, 15));

    // Three answers have to be told apart: a dealer's id, 0 for an order that has no dealer, and
    // -1 for an order that does not exist.
    EXPECT_EQ(ov.GetOrderDealer(900), 1);
    EXPECT_EQ(ov.GetOrderDealer(910), 0);
    EXPECT_EQ(ov.GetOrderDealer(999), -1);
    EXPECT_TRUE(ov.WindowHasHardware(902));
    EXPECT_FALSE(ov.WindowHasHardware(901));

    EXPECT_EQ(ov.GetPositionWinIds(900, 1), QVector<int32_t>({901, 902}));
    EXPECT_TRUE(ov.GetPositionWinIds(900, 2).isEmpty());
}

// The ids are chosen against the positions: 800 is the lowest id but sits in position 3, and 950
// the highest but in position 2. Sorting by id would give 3, 1, 1, 2 instead of 1, 1, 2, 3.
TEST_F(OrdersTest, WindowsOfTheCurrentOrderByPosition)
{
    prepare(OrderWithStage + QStringList{"insert into WINS (ID, \"ORDER\", POS) values (800, 900, 3)",
                                         "insert into WINS (ID, \"ORDER\", POS) values (950, 900, 2)"});
    TOVBase &ov = create();
    // OpenOrderWins takes no order id and works from the current row of LocOrders, so that dataset
    // must be reopened on order 900 first. It is closed before the parameter changes so that the
    // new value applies when it opens.
    ov.LocOrders.close();
    ov.LocOrders.setParam("ORD_ID", 900);
    ov.LocOrders.open();
    ov.OpenOrderWins();
    QList<int> positions;
    for (ov.LocWins.first(); !ov.LocWins.eof(); ov.LocWins.next())
        positions << ov.LocWins.fieldByName("POS").asInteger();
    EXPECT_EQ(positions, QList<int>({1, 1, 2, 3}));
}

// Opens the datasets behind printed documents and compares single fields with the inserted stage
// and customer order.
TEST_F(OrdersTest, StageAndDocumentData)
{
    prepare(OrderWithStage + QStringList{"insert into PROPOSAL (ID, CTIME, DELDATE) "
                                         "values (7, '2024-06-01 09:30:00', CURRENT_TIMESTAMP + 30)"});
    TOVBase &ov = create();
    EXPECT_TRUE(ov.OpenStageInfo(900));
    EXPECT_EQ(ov.StageInfo.fieldByName("ADDRESS").asString(), "ул. Лесная, 5");
    EXPECT_EQ(ov.StageInfo.fieldByName("STAGEPOS").asInteger(), 2);
    ov.OpenOrderDates(900);
    // The unloading date is stored with the stage and the order date with the customer order;
    // OrdDates brings both together for one order id.
    EXPECT_EQ(ov.OrdDates.fieldByName("UNLOADDATE").asDateTime().date(), QDate(2024, 5, 12));
    EXPECT_EQ(ov.OrdDates.fieldByName("ORDERDATE").asDateTime().date(), QDate(2024, 5, 2));
    ov.OpenOrderInfo(900);
    EXPECT_EQ(ov.OrderInfo.fieldByName("NOTE3").asString(), "звонить заранее");
    ov.OpenDealerInfo(1);
    EXPECT_EQ(ov.DealerInfo.fieldByName("ALIASNAME").asString(), "Окна-Сервис");
    // True here means that the query opened, not that a stage was found. For an unknown order the
    // dataset is empty, so callers have to test isEmpty before reading fields.
    EXPECT_TRUE(ov.OpenStageInfo(999));
    EXPECT_TRUE(ov.StageInfo.isEmpty());

    EXPECT_EQ(ov.GetProposalCreateTime(7), QDateTime(QDate(2024, 6, 1), QTime(9, 30)));
    // A missing proposal yields the date that the number 0 stands for in DateDouble, not an
    // invalid QDateTime, so testing isValid would not reveal it.
    EXPECT_EQ(ov.GetProposalCreateTime(8), vh::text::dateTimeFromDouble(0));
}

// Supplier 5 is enabled but not main, supplier 6 is main but disabled; between them they show
// which of the two flags outweighs the other.
TEST_F(OrdersTest, CustomersAndTheMainSupplier)
{
    prepare({"insert into COMPANY (ID, NAME, ISENABLED) values (2, 'Закрытая фирма', 0)",
             "insert into S_CUSTOMERS (ID, DESCR, GUID) values (2, 'Закрытая фирма', 1002)",
             "insert into PROVIDERS (ID, NAME, MAIN, ENABLED) values (5, 'Запасной', 0, 1)",
             "insert into PROVIDERS (ID, NAME, MAIN, ENABLED) values (6, 'Бывший главный', 1, 0)"});
    TOVBase &ov = create();
    QString description = "stale";
    EXPECT_TRUE(ov.CustomerExists(1, description));
    EXPECT_EQ(description, "ООО «Окна-Сервис»");
    EXPECT_FALSE(ov.CustomerExists(2, description)) << "its company is disabled";
    // A refused customer also empties the description, so the name read for customer 1 does not
    // linger.
    EXPECT_TRUE(description.isEmpty());
    EXPECT_FALSE(ov.CustomerExists(3));
    // The search by GUID ignores the disabled company: customer 2 is found here although
    // CustomerExists has just refused it.
    EXPECT_EQ(ov.FindCustomerByGuid(1002), 2);
    EXPECT_EQ(ov.FindCustomerByGuid(4711), 0);
    EXPECT_EQ(ov.GetMainProviderId(), 1);
    // With supplier 1 disabled the choice falls to 5, because being enabled counts before being
    // main. The change is made while the base is open, so the answer has to be read anew on each
    // call.
    prepare({"update PROVIDERS set ENABLED = 0 where ID = 1"});
    EXPECT_EQ(ov.GetMainProviderId(), 5);
    prepare({"update PROVIDERS set ENABLED = 0"});
    EXPECT_EQ(ov.GetMainProviderId(), 0);
}

// The limit of 2.5 has to come back as 2.5, so it must pass through as a double and not as a whole
// number.
TEST_F(OrdersTest, DealerTermsKeepTheCreditLimitsCents)
{
    prepare({"update S_CUSTOMERS set CREDIT_LIMIT = 2.5, MILL_PERMISSION = 2, CREDIT_DAYS = 30 where ID = 1",
             "insert into S_CUSTOMERS (ID, DESCR) values (2, 'Без условий')"});
    TOVBase &ov = create();
    QString name;
    int32_t permission = -1, days = -1;
    double limit = -1;
    ASSERT_TRUE(ov.GetDealerInfo(1, name, permission, limit, days));
    EXPECT_EQ(name, "ООО «Окна-Сервис»");
    EXPECT_EQ(permission, 2);
    EXPECT_DOUBLE_EQ(limit, 2.5);
    EXPECT_EQ(days, 30);
    ASSERT_TRUE(ov.GetDealerInfo(2, name, permission, limit, days));
    EXPECT_EQ(std::tuple(permission, limit, days), std::tuple(0, 0.0, 0)) << "missing terms read as 0";
    // For an unknown dealer the name is left as it was, unlike CustomerExists, which empties its
    // description.
    name = "kept";
    EXPECT_FALSE(ov.GetDealerInfo(3, name, permission, limit, days));
    EXPECT_EQ(name, "kept");
}

// An order's worth is the sum of COST_PROD over its windows; order 1 gets its 40000 from two
// windows of 30000 and 10000.
TEST_F(OrdersTest, DealerBalanceAndTheAgeOfItsDebt)
{
    // Dealer 1 paid 50000 (demo). Orders ready for production: 40000 forty days ago, 25000 ten
    // days ago; a designed order of 99999 and the demo's designed 1001/1 of 12175.24 count only
    // when every state is asked for.
    prepare({"insert into ORDERS (ID, NUMBER, DEALER, STATE, DT_TM) values (1, '1', 1, 1000, dateadd(-40 day to current_date))",
             "insert into ORDERS (ID, NUMBER, DEALER, STATE, DT_TM) values (2, '2', 1, 1200, dateadd(-10 day to current_date))",
             "insert into ORDERS (ID, NUMBER, DEALER, STATE, DT_TM) values (3, '3', 1, 550, dateadd(-5 day to current_date))",
             "insert into WINS (ID, \"ORDER\", POS, COST_PROD) values (1, 1, 1, 30000)",
             "insert into WINS (ID, \"ORDER\", POS, COST_PROD) values (2, 1, 2, 10000)",
             "insert into WINS (ID, \"ORDER\", POS, COST_PROD) values (3, 2, 1, 25000)",
             "insert into WINS (ID, \"ORDER\", POS, COST_PROD) values (4, 3, 1, 99999)",
             "insert into S_CUSTOMERS (ID, DESCR) values (2, 'Аккуратный')",
             "insert into DEALER_PAYMENTS (DEALER_ID, DDATE, SUMMA) values (2, current_date, 100.25)"});
    TOVBase &ov = create();
    double balance = 1;
    int32_t debtDays = -1;
    ASSERT_TRUE(ov.GetDealerBalance(1, balance, debtDays));
    // 50000 paid less 40000 and 25000 leaves -15000. The payments cover the older order and leave
    // 10000, too little for the second, so the debt is as old as that order, 10 days.
    EXPECT_DOUBLE_EQ(balance, -15000);
    EXPECT_EQ(debtDays, 10) << "the first order the payments do not cover";
    // With 1 as its second argument the procedure counts orders in every state: 50000 - 40000 -
    // 25000 - 99999 = -114999, less the demo order's 12175.24.
    EXPECT_NEAR(scalar(ov.Tr1, "select BALANCE from DEALER_BALANCE(1, 1)").toDouble(), -114999 - 12175.24, 0.005);

    ASSERT_TRUE(ov.GetDealerBalance(2, balance, debtDays));
    EXPECT_DOUBLE_EQ(balance, 100.25);
    EXPECT_EQ(debtDays, 0);

    balance = 7;
    debtDays = 9;
    // The two outputs behave differently for an unknown dealer: the balance is left at 7 while the
    // debt's age is set to 0.
    EXPECT_FALSE(ov.GetDealerBalance(3, balance, debtDays));
    EXPECT_DOUBLE_EQ(balance, 7);
    EXPECT_EQ(debtDays, 0);
}

// Stages 60 and 61 belong to the same customer order and name the same supplier, so a replacement
// that went by order or supplier would also hit stage 61.
TEST_F(OrdersTest, StagePurchaseCostsPerSupplierAreReplaced)
{
    prepare(OrderWithStage + QStringList{
        "insert into STAGE_MONEY_PROV (WINORDER_ID, STAGE_ID, PROV_ID, ZKUP) values (50, 60, 9, 1)",
        "insert into STAGE_MONEY_PROV (WINORDER_ID, STAGE_ID, PROV_ID, ZKUP) values (50, 61, 9, 1)"});
    TOVBase &ov = create();
    ov.TrW.start();
    // Each pair is an amount and a supplier id. The 99 without a supplier (id 0) is not stored,
    // and the old row for supplier 9 disappears.
    ov.SaveStageProviderCosts(60, 50, {{1500.5, 1}, {99, 0}, {250, 5}});
    ov.TrW.commit();
    Statement rows(ov.Tr1, "select PROV_ID, ZKUP, WINORDER_ID from STAGE_MONEY_PROV where STAGE_ID = 60 order by ID");
    rows.execute();
    QList<std::pair<int, double>> stored;
    while (rows.fetch()) {
        stored << std::pair(rows.value(0).asInt(), rows.value(1).asDouble());
        EXPECT_EQ(rows.value(2).asInt(), 50);
    }
    EXPECT_EQ(stored, (QList<std::pair<int, double>>{{1, 1500.5}, {5, 250}}));

    ov.TrW.start();
    // An empty list is a valid save: it removes what the stage had and adds nothing.
    ov.SaveStageProviderCosts(60, 50, {});
    ov.TrW.commit();
    EXPECT_EQ(scalar(ov.Tr1, "select count(*) from STAGE_MONEY_PROV where STAGE_ID = 60").toInt(), 0);
    EXPECT_EQ(scalar(ov.Tr1, "select count(*) from STAGE_MONEY_PROV where STAGE_ID = 61").toInt(), 1);
}

TEST_F(OrdersTest, PricePeriodsWithTheirFlags)
{
    prepare({"insert into S_COST_HYST (ID, DBNAME, DT_TM, DESCR, ENABLED, \"CURRENT\", \"ACTIVE\") "
             "values (2, '', '2023-01-01', '  Прошлогодние  ', 0, 0, 1)"});
    TOVBase &ov = create();
    // Holds one entry beforehand; the size of 3 checked below shows that the list is emptied
    // before it is filled.
    TPricePeriodList periods{{"stale", {}}};
    ov.FillAllPricePeriods(periods);
    // The demo's current period and last year's, then this one.
    ASSERT_EQ(periods.size(), 3);
    EXPECT_EQ(periods[0].first, "Текущие цены");
    EXPECT_EQ(periods[0].second.id, 1);
    EXPECT_TRUE(periods[0].second.enabled && periods[0].second.active && periods[0].second.current);
    EXPECT_EQ(periods[1].first, "Цены 2023 года");
    EXPECT_TRUE(periods[1].second.enabled && periods[1].second.active);
    EXPECT_FALSE(periods[1].second.current);
    // The description was stored with blanks on both sides and comes back trimmed. The period is
    // disabled and still listed, so callers have to look at the enabled flag themselves.
    EXPECT_EQ(periods[2].first, "Прошлогодние");
    EXPECT_EQ(periods[2].second.id, 2);
    EXPECT_FALSE(periods[2].second.enabled);
    EXPECT_TRUE(periods[2].second.active);
    EXPECT_FALSE(periods[2].second.current);
}

// The dealer's payment rule over its real balance: one order ready for production, 1000 worth,
// some days old and unpaid, gives a balance of -1000 and a debt of that age.
TEST_F(OrdersTest, TheDealersPaymentRuleObjectsOnlyBeyondItsLimit)
{
    const QString debt = QStringLiteral("Время критического баланса дилера больше установленного срока.\n");
    const QString limit = QStringLiteral("Баланс дилера менее критической отметки.\n");
    const QString finance = QStringLiteral("Готовность будет установлена после проверки лицом,\nответсвенным за "
                                           "финансовые расчеты с дилером.\n");
    // The permission picks the rule: 0 checks nothing, 1 compares the balance with the limit, 2
    // the debt's age with the allowed days, 3 sends the case to finance however generous the terms
    // are. A limit of 999.6 is rounded to 1000, so a balance of -1000 is still allowed; with 999
    // it is below the limit and draws an objection.
    const struct {
        int permission;
        double creditLimit;
        int creditDays, age;
        TDealerVerdict::Kind verdict;
        QString text;
    } cases[] = {
        {0, 0, 0, 400, TDealerVerdict::Allowed, {}},
        {1, 1000, 0, 5, TDealerVerdict::Allowed, {}},  // exactly at minus the limit
        {1, 999.6, 0, 5, TDealerVerdict::Allowed, {}}, // the limit counts as a whole amount
        {1, 999, 0, 5, TDealerVerdict::Objection, limit},
        {2, 0, 30, 30, TDealerVerdict::Allowed, {}},
        {2, 0, 30, 31, TDealerVerdict::Objection, debt},
        {3, 1000000, 999, 0, TDealerVerdict::FinanceCheck, finance},
    };
    prepare({"insert into S_CUSTOMERS (ID, DESCR) values (30, 'Должник')",
             "insert into ORDERS (ID, NUMBER, DEALER, STATE, DT_TM) values (30, '30', 30, 1000, current_date)",
             "insert into WINS (ID, \"ORDER\", POS, COST_PROD) values (30, 30, 1, 1000)"});
    TOVBase &ov = create();
    // Commits after each statement, so that the changed terms are in force before the rule reads
    // them.
    const auto execute = [](TOVBase &base, const QString &sql) {
        Statement(base.TrW, sql).execute();
        base.TrW.commit();
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.permission << " " << c.creditLimit << " " << c.creditDays << " " << c.age);
        execute(ov, QStringLiteral("update S_CUSTOMERS set MILL_PERMISSION = %1, CREDIT_LIMIT = %2, CREDIT_DAYS = %3 "
                                   "where ID = 30")
                        .arg(c.permission)
                        .arg(c.creditLimit)
                        .arg(c.creditDays));
        // Moves the one order back in time instead of adding another, which keeps the balance at
        // -1000 in every case while the debt's age varies. An age of 30 meets the allowed 30 days,
        // 31 exceeds them.
        execute(ov,
                QStringLiteral("update ORDERS set DT_TM = dateadd(-%1 day to current_date) where ID = 30").arg(c.age));
        const TDealerVerdict verdict = CheckDealerBalance(ov, 30);
        EXPECT_EQ(verdict.Verdict, c.verdict);
        EXPECT_EQ(verdict.Text, c.text);
    }
    EXPECT_EQ(CheckDealerBalance(ov, 31).Verdict, TDealerVerdict::Allowed) << "an unknown dealer has no rule";
}
