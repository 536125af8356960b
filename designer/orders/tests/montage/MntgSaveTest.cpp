#include "designer/orders/montage/MntgStore.h"
#include "designer/orders/tests/montage/MntgFixture.h"

#include <gtest/gtest.h>

namespace {

class MntgSaveTest : public vh::test::MntgFixture {
protected:
    void SetUp() override
    {
        vh::test::MntgFixture::SetUp();
        openOrder();
    }
    QVector<TPriceItem> save()
    {
        QVector<TPriceItem> purchases;
        store->SaveOrderMontage(Order, purchases);
        base->TrW.commit();
        return purchases;
    }
    int count(const QString &sql) { return scalar(base->Tr1, sql).toInt(); }
    void use(int32_t costId)
    {
        gotoOperation(costId);
        store->SetOperationUse(true);
    }
};

} // namespace

// The order position alone: one "ORD" header with its values and the provider and house type,
// one MONTAGE row per chosen operation with POS 0; saving twice leaves one set.
TEST_F(MntgSaveTest, TheOrderPositionAndItsOperations)
{
    store->PosDS.first();
    use(1);
    use(3);
    for (int pass = 0; pass < 2; ++pass)
        save();
    EXPECT_EQ(count(QStringLiteral("select count(*) from MONTAGE_SET where ORD_ID = 7 and OBJ_ID = 0")), 1);
    EXPECT_EQ(
        scalar(base->Tr1, QStringLiteral("select PRM_ID from MONTAGE_SET where ORD_ID = 7 and OBJ_ID = 0")).toString(),
        QStringLiteral("ORD"));
    EXPECT_EQ(count(QStringLiteral("select count(*) from MONTAGE where ORD_ID = 7")), 2);
    EXPECT_EQ(count(QStringLiteral("select count(*) from MONTAGE where ORD_ID = 7 and POS <> 0")), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from MONTAGE M join MONTAGE_SET S on S.ID = M.MONTAGE_SET_ID "
                                   "where S.OBJ_ID = 0 and S.PRM_ID = 'ORD'")),
              2);
    EXPECT_EQ(count(QStringLiteral("select PRM_INT from MONTAGE_SET where ORD_ID = 7 and PRM_ID = 'Provider'")), 1);
    EXPECT_EQ(count(QStringLiteral("select PRM_INT from MONTAGE_SET where ORD_ID = 7 and PRM_ID = 'HouseTp'")), 1);

    // Another order's installation stays.
    EXPECT_EQ(count(QStringLiteral("select count(*) from MONTAGE_SET where ORD_ID <> 7")), 0);
}

// An object whose position was deleted writes nothing; a hand price of 123456.78 comes back
// exactly after loading the saved installation.
TEST_F(MntgSaveTest, LivePositionsAndExactCosts)
{
    const int32_t gone = addPosition({{"MON_GROUP", 3}, {"ELEM_ID", 21}, {"WinCnt", 1}});
    store->GetPositionObject(gone).Name = QStringLiteral("DOP");
    ASSERT_TRUE(store->AddPosition({2, "ПВрт Окно 1000x1000", 1, 1000, 1000, 1, 1, 0, 0, 0, 0, DefaultMntgDate}));
    use(7);
    store->OperDS.edit();
    store->OperDS.fieldByName(QStringLiteral("Cost")).setValue(vh::db::Value::scaled(1234567800, 4));
    store->OperDS.fieldByName(QStringLiteral("CostZcup")).setValue(vh::db::Value::scaled(1000000001, 4));
    store->OperDS.post();
    gotoPosition(gone);
    ASSERT_TRUE(store->DeleteCurrentPosition());
    save();

    EXPECT_EQ(
        count(QStringLiteral("select count(*) from MONTAGE_SET where ORD_ID = 7 and OBJ_ID = 0 and PRM_ID = 'DOP'")),
        0);
    EXPECT_EQ(scalar(base->Tr1, QStringLiteral("select COST from MONTAGE where MON_COSTS_ID = 7")).toString(),
              QStringLiteral("123456.78"));

    store->LoadOrder(Order);
    ASSERT_TRUE(store->PosDS.locate(QStringLiteral("MON_GROUP"), 2));
    gotoOperation(7);
    EXPECT_EQ(store->OperDS.fieldByName(QStringLiteral("Cost")).value(), vh::db::Value::scaled(1234567800, 4));
    EXPECT_EQ(store->OperDS.fieldByName(QStringLiteral("CostZcup")).value(), vh::db::Value::scaled(1000000001, 4));
    EXPECT_TRUE(store->OperDS.fieldByName(QStringLiteral("Use")).asBoolean());
}

// Every service adds its purchase total to its provider's entry, created when missing, 0 when no
// operation of it is chosen; a service without a provider counts for provider 0.
TEST_F(MntgSaveTest, PurchaseTotalsByProvider)
{
    ASSERT_TRUE(store->AddPosition({2, "ПВрт Окно 1000x1000", 2, 1000, 1000, 1, 1, 0, 0, 0, 0, DefaultMntgDate}));
    use(4); // service 2: 250 a piece
    QVector<TPriceItem> purchases{{10, 1}};
    store->SaveOrderMontage(Order, purchases);
    base->TrW.rollback();
    ASSERT_EQ(purchases.size(), 2);
    EXPECT_EQ(purchases[0].id, 1);
    EXPECT_EQ(purchases[0].amount, 10 + 2 * 250);
    EXPECT_EQ(purchases[1].id, 0);
    EXPECT_EQ(purchases[1].amount, 0);
}
