/*
 * Runs the SQL of the order form against a demo database and checks the rows it returns. Writing
 * goes through the transaction TrW and reading through Tr1, so a change has to be committed before
 * the queries can see it. One test follows an order from creation through its stage and window
 * rows to its deletion, and the other reads the lists offered in the form's boxes.
 */
#include "designer/orders/head/OrderFormQueries.h"

#include "designer/data/tests/OVBaseFixture.h"
#include "platform/db/Statement.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// The order form's queries on a fresh demo database, as the administrator.
class OrderFormQueriesTest : public vh::test::OVBaseFixture {
protected:
    int32_t createOrder()
    {
        // create() has to run before base is used, so it is called here and the rest of the helper
        // works through base.
        vh::db::Statement st(create().TrW, QStringLiteral("execute procedure CREATE_NEW_ORDER"));
        st.execute();
        // The procedure hands back the new order's ID as an output value, which is read without a
        // fetch.
        const int32_t id = st.value(QStringLiteral("ID")).asInt();
        base->TrW.commit();
        return id;
    }

    // The field of every row, as text.
    std::vector<std::string> column(const QString &field, const QString &sql, const QString &param = {},
                                    const vh::db::Value &value = {})
    {
        vh::db::Statement st(base->Tr1, sql);
        // An empty name means the query takes no parameter, as with the plain lists.
        if (!param.isEmpty())
            st.setParam(param, value);
        st.execute();
        std::vector<std::string> texts;
        // Trimming lets a value padded by a fixed-width column compare equal to the plain expected
        // text.
        while (st.fetch())
            texts.push_back(st.value(field).asString().trimmed().toStdString());
        return texts;
    }
};

} // namespace

TEST_F(OrderFormQueriesTest, ANewOrderComesWithItsStageAndWindowRows)
{
    const int32_t order = createOrder();
    vh::db::Statement stage(base->Tr1, StageQuery);
    stage.setParam(QStringLiteral("ORDERID"), order);
    stage.execute();
    ASSERT_TRUE(stage.fetch());
    const int32_t stageId = stage.value(QStringLiteral("ID")).asInt();
    // Being designed: below "Спроектирован" (550) and far from production (1000).
    EXPECT_EQ(stage.value(QStringLiteral("STATEID")).asInt(), 500);
    EXPECT_EQ(stage.value(QStringLiteral("STATE")).asString().toStdString(), "Проектируется");
    EXPECT_EQ(stage.value(QStringLiteral("STAGEPOS")).asInt(), 1);
    EXPECT_FALSE(stage.fetch()) << "one stage";

    // The vectors are compared element by element, so the order of the rows is part of what is
    // checked.
    EXPECT_EQ(column(QStringLiteral("MATERIAL_ID"), StageWinNumQuery, QStringLiteral("STAGE_ID"), stageId),
              (std::vector<std::string>{"P", "W", "A", "V"}));

    vh::db::Statement head(base->Tr1, OrderQuery);
    head.setParam(QStringLiteral("ID"), order);
    head.execute();
    ASSERT_TRUE(head.fetch());
    // The head of a new order starts with no dealer and no number, as nulls and not as zero or an
    // empty text.
    EXPECT_TRUE(head.isNull(QStringLiteral("DEALERID")));
    EXPECT_TRUE(head.isNull(QStringLiteral("D_NUMBER")));

    vh::db::Statement drop(base->TrW, DeleteOrderStatement);
    drop.setParam(QStringLiteral("ID"), order);
    drop.execute();
    // TrW publishes the deletion, and ending Tr1 as well keeps the selects below from looking at
    // the data as it was when the order was first read.
    base->TrW.commit();
    base->Tr1.commit();
    EXPECT_TRUE(column(QStringLiteral("ID"), QStringLiteral("select ID from STAGE where ORDERID = :O"),
                       QStringLiteral("O"), order)
                    .empty());
    EXPECT_TRUE(column(QStringLiteral("ID"), QStringLiteral("select ID from STAGE_WINNUM where STAGE_ID = :S"),
                       QStringLiteral("S"), stageId)
                    .empty());
    // MAN_ID is matched with the stage's ID, not the order's. Deleting the order must leave no
    // such rows behind either.
    EXPECT_TRUE(column(QStringLiteral("ID"), QStringLiteral("select ID from ORDERS where MAN_ID = :S"),
                       QStringLiteral("S"), stageId)
                    .empty());
}

TEST_F(OrderFormQueriesTest, TheListsOfTheBoxes)
{
    create();
    EXPECT_EQ(column(QStringLiteral("NAME"), DayPeriodQuery), (std::vector<std::string>{"Утро", "День", "Вечер"}));
    EXPECT_EQ(column(QStringLiteral("DESCR"), DistrictQuery), (std::vector<std::string>{"Город", "Область"}));
    struct Case {
        const char *what;
        QString sql;
        QString param;
        vh::db::Value value;
        // The expected ID column in row order. The dealers come as 21, 1, 23, so a sort by ID
        // would fail. Passing 502 as the order's own provider's dealer adds row 2 to a list that
        // otherwise holds row 1 alone.
        std::vector<std::string> firsts;
    } cases[] = {
        {"a retired provider's dealer only as the order's own", ProviderDealerQuery, "PROV_DEAL_ID", 0, {"1"}},
        {"the order's retired provider's dealer", ProviderDealerQuery, "PROV_DEAL_ID", 502, {"1", "2"}},
        {"enabled dealers by short name", DealerListQuery, "DEALER_ID", 0, {"21", "1", "23"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(column(QStringLiteral("ID"), c.sql, c.param, c.value), c.firsts);
    }
    vh::db::Statement dealers(base->Tr1, DealerListQuery);
    dealers.setParam(QStringLiteral("DEALER_ID"), 0);
    dealers.execute();
    ASSERT_TRUE(dealers.fetch());
    // Read from the first row, which is dealer 21 according to the list checked above.
    EXPECT_EQ(dealers.value(QStringLiteral("ED_NUM_D")).asString().toStdString(), "Y");
    EXPECT_EQ(column(QStringLiteral("FULL_NAME"), ManagerQuery), std::vector<std::string>{"Соколов Иван Петрович"});
}
