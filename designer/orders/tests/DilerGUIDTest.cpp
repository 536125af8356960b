/*
 * Checks a chain of 32-bit GUIDs held as little-endian bytes: loading it from a file or a query,
 * comparing it with another chain and copying it out. The helpers turn numbers into bytes and
 * bytes into a short-lived file, so that most tests state chains as plain lists. The last test
 * needs a database and feeds the chain from a query instead.
 */
#include "designer/orders/DilerGUID.h"

#include "platform/dataset/DbDataSet.h"
#include "platform/db/Statement.h"
#include "testsupport/DbFixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>
#include <initializer_list>

namespace {

// {10, 20} gives the eight bytes 0A 00 00 00 14 00 00 00.
QByteArray chainOf(std::initializer_list<int32_t> guids)
{
    QByteArray bytes;
    for (int32_t guid : guids) {
        char le[4];
        qToLittleEndian(guid, le);
        // The length is given explicitly because small numbers contain zero bytes, at which a
        // plain C string would end.
        bytes.append(le, 4);
    }
    return bytes;
}

// An own chain read from a file in a temporary folder.
TDilerGUID ownChain(const QByteArray &bytes)
{
    // The folder and its file vanish on return, so the returned object can only work from what its
    // constructor has read.
    QTemporaryDir dir;
    QFile file(dir.filePath("guid.vhgd"));
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    // Closing flushes the bytes; the constructor below opens the file by name and must find them
    // all.
    file.close();
    return TDilerGUID(file.fileName());
}

} // namespace

TEST(DilerGUID, ComparesAnotherChainWithTheOwnOne)
{
    const TDilerGUID own = ownChain(chainOf({10, 20}));
    ASSERT_TRUE(own.IsLoaded());
    struct Case {
        QByteArray other;
        // 0 for equal chains, the first GUID after the own chain when the other one continues it,
        // otherwise -1. For {10, 20, 35, 40} the first eight bytes match and the next four give
        // 35.
        int32_t result;
    } cases[] = {
        {chainOf({10, 20}), 0}, {chainOf({10, 20, 35}), 35},          {chainOf({10, 20, 35, 40}), 35},
        {chainOf({10}), -1},    {chainOf({10, 21, 35}), -1},          {chainOf({11, 20}), -1},
        {QByteArray(), -1},     {chainOf({10, 20}) + "\x01\x02", -1}, // less than a GUID after it
    };
    for (const Case &c : cases)
        EXPECT_EQ(own.Compare(c.other.constData(), c.other.size()), c.result) << c.other.toHex().toStdString();
    // The length equals that of the own chain, so only the null pointer can cause the -1.
    EXPECT_EQ(own.Compare(nullptr, 8), -1);
}

TEST(DilerGUID, WithoutAnOwnChainEveryComparisonGivesMinusTwoAndNothingIsCopied)
{
    QTemporaryDir dir;
    const QByteArray other = chainOf({10, 20});
    for (const TDilerGUID &none : {TDilerGUID(dir.filePath("missing.vhgd")), ownChain(QByteArray())}) {
        EXPECT_FALSE(none.IsLoaded());
        EXPECT_EQ(none.Compare(other.constData(), other.size()), -2);
        QByteArray buffer;
        // An arbitrary non-zero start value shows that a refused copy leaves the length alone.
        int32_t length = 7;
        EXPECT_FALSE(none.CopyChain(buffer, length));
        EXPECT_TRUE(buffer.isNull());
        EXPECT_EQ(length, 7);
    }
}

TEST(DilerGUID, CopiesTheChainOnlyIntoAnEmptyBuffer)
{
    const TDilerGUID own = ownChain(chainOf({10, 20}));
    QByteArray buffer;
    int32_t length = 0;
    ASSERT_TRUE(own.CopyChain(buffer, length));
    EXPECT_EQ(buffer, chainOf({10, 20}));
    EXPECT_EQ(length, 8);

    // One byte is enough to make the buffer count as taken; neither it nor the length may change.
    QByteArray taken("x");
    int32_t kept = 3;
    EXPECT_FALSE(own.CopyChain(taken, kept));
    EXPECT_EQ(taken, "x");
    EXPECT_EQ(kept, 3);
}

TEST(DilerGUID, ReadsAFileOfWholeGuidsOnly)
{
    // The size limit is inclusive: MaxFileSize bytes load, while four more, still whole GUIDs, do
    // not.
    struct Case {
        QByteArray bytes;
        QByteArray chain; // empty: not loaded
    } cases[] = {
        {chainOf({1, 2, 3, 4, 5}), chainOf({1, 2, 3, 4, 5})},
        {chainOf({-7}), chainOf({-7})},
        {QByteArray("\x01\x02\x03", 3), QByteArray()},                   // a broken GUID
        {QByteArray(TDilerGUID::MaxFileSize + 4, '\x01'), QByteArray()}, // beyond any dealer tree
        {QByteArray(TDilerGUID::MaxFileSize, '\x01'), QByteArray(TDilerGUID::MaxFileSize, '\x01')},
    };
    for (const Case &c : cases) {
        const TDilerGUID own = ownChain(c.bytes);
        EXPECT_EQ(own.IsLoaded(), !c.chain.isEmpty()) << c.bytes.size();
        EXPECT_EQ(own.Chain(), c.chain) << c.bytes.size();
    }
}

TEST(DilerGUID, FromTheWorkingFoldersGuidFile)
{
    QTemporaryDir dir;
    const QString previous = QDir::currentPath();
    QDir::setCurrent(dir.path());
    QFile file("guid.vhgd");
    file.open(QIODevice::WriteOnly);
    file.write(chainOf({1, 2, 3, 4, 5}));
    file.close();
    const TDilerGUID own(false);
    // The current folder belongs to the whole process, so it is restored before the check and
    // before the temporary folder is removed.
    QDir::setCurrent(previous);
    EXPECT_EQ(own.Chain(), chainOf({1, 2, 3, 4, 5}));
}

namespace {

using DilerGUIDDbTest = vh::test::DbTest;

} // namespace

TEST_F(DilerGUIDDbTest, ReadsTheChainByLevelAndClosesTheQuery)
{
    // The levels are inserted out of order: by ID the chain would be 300, 100, 200, by LVL it is
    // 100, 200, 300.
    for (const char *sql : {"delete from S_GUIDS", "insert into S_GUIDS (ID, GUID, LVL) values (1, 300, 3)",
                            "insert into S_GUIDS (ID, GUID, LVL) values (2, 100, 1)",
                            "insert into S_GUIDS (ID, GUID, LVL) values (3, 200, 2)"}) {
        vh::db::Statement st(tr, sql);
        st.execute();
    }
    tr.commit();
    vh::db::Transaction read(db);
    vh::db::QueryDataSet guids;
    guids.setDatabase(&db);
    guids.setTransaction(&read);
    guids.setSql("select * from S_GUIDS\norder by LVL");
    const TDilerGUID own(guids);
    EXPECT_EQ(own.Chain(), chainOf({100, 200, 300}));
    EXPECT_FALSE(guids.active());

    vh::db::Statement del(tr, "delete from S_GUIDS");
    del.execute();
    tr.commit();
    read.rollbackIfActive(); // a new snapshot sees the deletion
    // The same data set serves a second time, which relies on the constructor having closed it; no
    // rows means no chain.
    EXPECT_FALSE(TDilerGUID(guids).IsLoaded());
}
