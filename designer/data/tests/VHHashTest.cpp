#include "designer/data/VHHash.h"

#include <QFile>
#include <gtest/gtest.h>
#include <stdexcept>

using VHHash::THash;

namespace {
// A cache element like the profile records: an int32 key, then the cached data.
struct TIdElem {
    int32_t Id;
    QString Data;
    TIdElem(int32_t id, QString data = {}) : Id(id), Data(std::move(data)) { ++Alive; }
    ~TIdElem() { --Alive; }
    static inline int Alive = 0;
};

int32_t IdHash(const TIdElem *e) { return e->Id & 0xFFFF; }
int32_t IdCompare(const TIdElem *stored, const TIdElem *probe) { return stored->Id != probe->Id; }
int32_t ThrowingHash(const TIdElem *) { throw std::runtime_error("bad key"); }
int32_t ThrowingCompare(const TIdElem *, const TIdElem *) { throw std::runtime_error("bad key"); }
int32_t RawHash(const TIdElem *e) { return e->Id; }

const int32_t BucketsPerPage = static_cast<int32_t>(vh::win::ReservedMemory::pageSize() / sizeof(void *));

class HashTest : public ::testing::Test {
protected:
    void TearDown() override { EXPECT_EQ(TIdElem::Alive, 0) << "elements leaked or freed twice"; }

    // The lookup protocol of every cache: find, and on a miss insert a new element.
    template <typename Table> TIdElem *lookup(Table &table, int32_t id, const QString &data)
    {
        TIdElem probe(id);
        if (TIdElem *hit = table.Find(&probe))
            return hit;
        auto *elem = new TIdElem(id, data);
        table.Insert(elem);
        return elem;
    }
    // The stored element's data, or "none" on a miss.
    static QString dataOf(THash<TIdElem> &table, int32_t id)
    {
        const TIdElem probe(id);
        const TIdElem *hit = table.Find(&probe);
        return hit ? hit->Data : QStringLiteral("none");
    }
};
} // namespace

TEST_F(HashTest, FirstInsertCommitsOnlyItsBucketPage)
{
    THash<TIdElem> table(65536, IdHash, IdCompare);
    EXPECT_EQ(dataOf(table, 5), QStringLiteral("none"));
    for (int32_t b : {0, 5, BucketsPerPage, 65535})
        EXPECT_FALSE(table.BucketCommitted(b)) << b;

    lookup(table, 5, QStringLiteral("five"));
    EXPECT_TRUE(table.BucketCommitted(0));
    EXPECT_TRUE(table.BucketCommitted(BucketsPerPage - 1));
    EXPECT_FALSE(table.BucketCommitted(BucketsPerPage));

    // Other buckets of the committed page, and buckets of untouched pages, are empty chains.
    for (int32_t id : {0, 6, BucketsPerPage - 1, BucketsPerPage, 40000})
        EXPECT_EQ(dataOf(table, id), QStringLiteral("none")) << id;
    EXPECT_EQ(dataOf(table, 5), QStringLiteral("five"));
}

TEST_F(HashTest, CollidingKeysShareAChainAndEachIsFound)
{
    THash<TIdElem> table(65536, IdHash, IdCompare);
    const int32_t ids[] = {5, 65541, 131077}; // all in bucket 5
    for (int32_t id : ids)
        lookup(table, id, QString::number(id));
    for (int32_t id : ids)
        EXPECT_EQ(dataOf(table, id), QString::number(id));
    EXPECT_EQ(dataOf(table, 196613), QStringLiteral("none")); // same bucket: the whole chain is walked
}

TEST_F(HashTest, ClearFreesEverythingAndTheTableFillsAgain)
{
    THash<TIdElem> table(65536, IdHash, IdCompare);
    for (int32_t id : {1, 2, 65537, 30000, 65535})
        lookup(table, id, QStringLiteral("old"));
    EXPECT_EQ(TIdElem::Alive, 5);
    table.Clear();
    EXPECT_EQ(TIdElem::Alive, 0);
    for (int32_t b : {1, 30000, 65535})
        EXPECT_FALSE(table.BucketCommitted(b)) << b;
    EXPECT_EQ(dataOf(table, 65537), QStringLiteral("none"));

    EXPECT_EQ(lookup(table, 65537, QStringLiteral("new"))->Data, QStringLiteral("new"));
    EXPECT_EQ(lookup(table, 65537, QStringLiteral("newer"))->Data, QStringLiteral("new"));
    EXPECT_EQ(TIdElem::Alive, 1);
}

TEST_F(HashTest, DestructorFreesTheElements)
{
    {
        THash<TIdElem> table(256, IdHash, IdCompare);
        lookup(table, 7, {});
        lookup(table, 263, {});
    }
    EXPECT_EQ(TIdElem::Alive, 0);
}

TEST_F(HashTest, MissingProbeOrElementIsIgnored)
{
    THash<TIdElem> table(256, IdHash, IdCompare);
    EXPECT_EQ(table.Find(nullptr), nullptr);
    TIdElem probe(3);
    table.Find(&probe);
    table.Insert(nullptr);
    EXPECT_FALSE(table.BucketCommitted(3));
    EXPECT_THROW(THash<TIdElem>(0, IdHash, IdCompare), std::invalid_argument);
}

TEST_F(HashTest, KeyOutsideTheBucketRangeStillLandsInATableBucket)
{
    THash<TIdElem> table(1024, RawHash, IdCompare);
    for (int32_t id : {-1, -1024, -5000, 1024, 70000})
        lookup(table, id, QString::number(id));
    for (int32_t id : {-1, -1024, -5000, 1024, 70000})
        EXPECT_EQ(dataOf(table, id), QString::number(id));
}

TEST_F(HashTest, ErrorInsideFindIsAMiss)
{
    THash<TIdElem> table(256, IdHash, ThrowingCompare);
    lookup(table, 4, QStringLiteral("kept")); // an empty chain calls no compare
    EXPECT_EQ(dataOf(table, 4), QStringLiteral("none"));
    THash<TIdElem> unhashable(256, ThrowingHash, IdCompare);
    EXPECT_EQ(dataOf(unhashable, 4), QStringLiteral("none"));
}

// An Insert that has no place from a Find would file the element under a stale bucket or a
// freed node; it is refused and the element freed.
TEST_F(HashTest, InsertWithoutAPlaceIsRefused)
{
    THash<TIdElem> fresh(256, IdHash, IdCompare);
    EXPECT_THROW(fresh.Insert(new TIdElem(1)), std::logic_error);

    THash<TIdElem> cleared(256, IdHash, IdCompare);
    lookup(cleared, 1, {});
    TIdElem probe(2);
    EXPECT_EQ(cleared.Find(&probe), nullptr);
    cleared.Clear();
    EXPECT_THROW(cleared.Insert(new TIdElem(2)), std::logic_error);

    THash<TIdElem> failing(256, ThrowingHash, IdCompare);
    EXPECT_EQ(failing.Find(&probe), nullptr); // the hash error counts as a miss
    EXPECT_THROW(failing.Insert(new TIdElem(2)), std::logic_error);
}

TEST_F(HashTest, RepeatedInsertAppendsInsteadOfReplacing)
{
    THash<TIdElem> table(256, IdHash, IdCompare);
    EXPECT_EQ(dataOf(table, 9), QStringLiteral("none"));
    table.Insert(new TIdElem(9, QStringLiteral("first")));
    table.Insert(new TIdElem(9, QStringLiteral("second")));
    EXPECT_EQ(dataOf(table, 9), QStringLiteral("first")); // the earliest equal key wins
    EXPECT_EQ(TIdElem::Alive, 2);
}

// Committing a bucket page can fail once the process runs out of memory mappings (each isolated
// committed page adds mappings); the insert raises the error instead of writing to the page.
TEST_F(HashTest, PageThatCannotBeCommittedIsAnError)
{
    QFile limitFile(QStringLiteral("/proc/sys/vm/max_map_count"));
    const long limit = limitFile.open(QIODevice::ReadOnly) ? limitFile.readAll().trimmed().toLong() : 0;
    if (limit <= 0 || limit > (1 << 18))
        GTEST_SKIP() << "mapping limit too high to reach quickly";
    const int32_t stride = 2 * BucketsPerPage; // every other page
    const int32_t inserts = static_cast<int32_t>(limit / 2 + 1000);
    THash<TIdElem> table(inserts * stride, RawHash, IdCompare);
    int32_t stored = 0;
    EXPECT_THROW(
        {
            for (; stored < inserts; ++stored)
                lookup(table, stored * stride, {});
        },
        vh::win::MemoryError);
    EXPECT_EQ(TIdElem::Alive, stored); // the refused element was freed
    EXPECT_EQ(dataOf(table, 0), QString());
    EXPECT_EQ(dataOf(table, (stored - 1) * stride), QString());
    EXPECT_EQ(dataOf(table, stored * stride), QStringLiteral("none"));
    table.Clear();
    EXPECT_EQ(TIdElem::Alive, 0);
    lookup(table, stored * stride, {});
    EXPECT_TRUE(table.BucketCommitted(stored * stride));
}
