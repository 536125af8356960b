/*
 * Checks that NewDealerKey takes a customer key from a random generator and draws again while the
 * key is already a GUID in S_CUSTOMERS. The expected keys come from a second generator with the
 * same seed, so the sequence is known beforehand. Without a generator passed in, keys must still
 * stay between 1 and 1999999998 and differ from call to call.
 */
#include "catalog/business/DealerKey.h"

#include "testsupport/CatalogTest.h"

#include <set>

namespace {

using DealerKeyTest = vh::test::CatalogTest;

// The keys a generator seeded with seed draws first.
std::vector<int32_t> Draws(quint32 seed, int count)
{
    QRandomGenerator random(seed);
    std::vector<int32_t> keys;
    for (int i = 0; i < count; ++i)
        keys.push_back(static_cast<int32_t>(random.bounded(1, 1999999999)));
    return keys;
}

TEST_F(DealerKeyTest, AKeyHeldByACustomerIsDrawnAgain)
{
    const std::vector<int32_t> draws = Draws(7, 3);
    struct Case {
        const char *name;
        QStringList held; // GUIDs given to customers first
        int32_t key;
    };
    const Case cases[] = {
        {"a free key", {}, draws[0]},
        {"the first key held", {QString::number(draws[0])}, draws[1]},
        {"two keys held", {QString::number(draws[0]), QString::number(draws[1])}, draws[2]},
    };
    // Runs on across the cases, so the held keys get IDs 101, 102 and 103, above the limit that
    // the delete uses.
    int32_t id = 100;
    for (const Case &c : cases) {
        prepare({"delete from S_CUSTOMERS where ID > 100"});
        for (const QString &guid : c.held)
            prepare({QString("insert into S_CUSTOMERS (ID, LINK, DESCR, GUID) values (%1, 0, 'Дилер', %2)")
                         .arg(++id)
                         .arg(guid)});
        start();
        // The seed must be the one given to Draws: with draws[0] held, the next key from this
        // generator is draws[1].
        QRandomGenerator random(7);
        EXPECT_EQ(NewDealerKey(dm->TrR, random), c.key) << c.name;
        dm.reset();
    }
}

TEST_F(DealerKeyTest, KeysDrawnTogetherDifferAndStayInRange)
{
    start();
    std::set<int32_t> keys;
    for (int i = 0; i < 20; ++i) {
        const int32_t key = NewDealerKey(dm->TrR);
        EXPECT_GE(key, 1);
        EXPECT_LE(key, 1999999998);
        keys.insert(key);
    }
    EXPECT_EQ(keys.size(), 20u) << "keys made within one second differ";
}

} // namespace
