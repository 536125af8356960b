/*
 * Checks which offer files the search lists and how it reads a file's head. The fixture writes
 * heads built by HeadBytes into a temporary folder, ScanOfferFiles walks that folder, and the rows
 * come back as short strings whose order is compared too. Which files pass depends on a filter
 * made of a chain comparison, a user id and a flag. The head reader is also tried alone on buffers
 * in memory, whole and damaged.
 */
#include "designer/orders/offers/OfferFileSearch.h"

#include "designer/orders/tests/offers/OfferFileBytes.h"
#include "platform/text/DateDouble.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <sys/stat.h>

namespace {

using vh::test::Chain;
using vh::test::Head;
using vh::test::HeadBytes;

// The own dealer chain is {10, 20}: a file of the dealer, of a sub-dealer or of another dealer.
int32_t CompareWithOwn(const QByteArray &chain)
{
    // Equal chains give 0, a longer chain that begins with the own one gives 30, and anything else
    // gives -1. So {10, 20, 30} yields 30, while {10, 99}, {10} and an empty chain yield -1.
    const QByteArray own = Chain({10, 20});
    if (chain == own)
        return 0;
    // A chain element takes four bytes, so the size check asks for at least one whole element
    // after the own chain.
    if (chain.startsWith(own) && chain.size() >= own.size() + 4)
        return 30;
    return -1;
}

class OfferFileSearchTest : public ::testing::Test {
protected:
    // The folder is made first because QFile does not create missing parents. The file closes when
    // the method returns, so its bytes are on disk before a scan starts. A failed ASSERT leaves
    // only this method, not the calling test.
    void write(const QString &relative, const Head &head)
    {
        const QString path = root.filePath(relative);
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(HeadBytes(head));
    }
    // Gives "path|name" per row in scan order. The path is relative to the root and empty for the
    // root itself, and the name has no extension: "2009/march.vhobp" becomes "/2009|march".
    QStringList listed(int32_t depth, const TOfferFileFilter &filter)
    {
        QStringList names;
        for (const TOfferFileRow &row : ScanOfferFiles(root.path(), depth, filter))
            names << row.Path + QLatin1Char('|') + row.FileName;
        return names;
    }

    QTemporaryDir root;
    // User 7 without the extra right, the filter that most cases start from.
    TOfferFileFilter own{&CompareWithOwn, 7, false};
};

} // namespace

TEST(OfferFileHead, TheHeadIsReadAndADamagedOneRefused)
{
    QByteArray bytes = HeadBytes({Chain({10, 20, 30}), 9});
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    const std::optional<TOfferFileHead> head = ReadOfferFileHead(buffer);
    // Must stop the test here, since the lines below dereference the optional.
    ASSERT_TRUE(head);
    EXPECT_EQ(head->Id, 501);
    EXPECT_EQ(head->Address.toStdString(), "ул. Лесная, 5");
    EXPECT_EQ(head->ContactName.toStdString(), "Петров");
    EXPECT_EQ(head->Number.toStdString(), "A-17");
    EXPECT_EQ(head->Chain, Chain({10, 20, 30}));
    EXPECT_EQ((std::vector<int32_t>{head->WindowCount, head->DealerId, head->UserId}),
              (std::vector<int32_t>{12, 21, 9}));
    // Day 40000 counted from 30 December 1899 is 6 July 2009; the half is noon and does not move
    // the date.
    EXPECT_EQ(vh::text::dateFromDouble(head->Date), QDate(2009, 7, 6)) << "40000.5";

    struct Case {
        const char *what;
        QByteArray bytes;
    };
    // With a chain of one element, 500 bytes reach through the chain length, 4 more hold the chain
    // and 8 the two numbers before the user id, so a cut at 512 loses exactly that id.
    const QByteArray whole = HeadBytes({Chain({10})});
    const Case refused[] = {
        {"no magic", HeadBytes({Chain({10}), 7, -2, false})},
        {"a negative chain length", HeadBytes({Chain({10}), 7, -4})},
        {"a chain longer than the file", HeadBytes({Chain({10}), 7, 1 << 30})},
        {"cut inside the texts", whole.left(300)},
        {"cut before the user id", whole.left(500 + 4 + 8)},
        {"empty", QByteArray()},
    };
    for (const Case &c : refused) {
        SCOPED_TRACE(c.what);
        QByteArray data = c.bytes;
        QBuffer damaged(&data);
        damaged.open(QIODevice::ReadOnly);
        EXPECT_FALSE(ReadOfferFileHead(damaged));
    }
}

TEST_F(OfferFileSearchTest, FoldersByDepthSubfoldersFirst)
{
    write("own.vhobp", {Chain({10, 20})});
    write("2009/march.vhobp", {Chain({10, 20})});
    write("2009/deep/older.vhobp", {Chain({10, 20})});
    write(".archive/hidden.vhobp", {Chain({10, 20})});
    write("notes.txt", {Chain({10, 20})});
    struct Case {
        int32_t depth;
        QStringList names;
    };
    // Depth 0 means the root alone, and each further step opens one more level. The hidden folder
    // and the .txt file stay out at every depth tried.
    const Case cases[] = {
        {0, {"|own"}},
        {1, {"/2009|march", "|own"}},
        {2, {"/2009/deep|older", "/2009|march", "|own"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.depth);
        EXPECT_EQ(listed(c.depth, own), c.names);
    }
    const std::vector<TOfferFileRow> rows = ScanOfferFiles(root.path(), 1, own);
    // The root is passed with a trailing slash and the row's path begins with one, yet the joined
    // path must not contain both.
    EXPECT_EQ(OfferFilePath(root.path() + QLatin1Char('/'), rows.front()), root.filePath("2009/march.vhobp"));
}

// A named pipe, or a link to one, is no offer: opening it would wait for a writer for ever.
TEST_F(OfferFileSearchTest, NamedPipesAreLeftOutAndLinksToFilesListed)
{
    write("offer.vhobp", {Chain({10, 20})});
    const QByteArray pipe = QFile::encodeName(root.filePath("pipe.vhobp"));
    ASSERT_EQ(mkfifo(pipe.constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(root.filePath("pipe.vhobp"), root.filePath("to-pipe.vhobp")));
    ASSERT_TRUE(QFile::link(root.filePath("offer.vhobp"), root.filePath("to-offer.vhobp")));
    // The scan runs on its own thread so that a blocked open can be noticed. The future's
    // destructor waits for that thread, so the timeout branch has to release the pipe before it
    // fails the test.
    auto scan = std::async(std::launch::async, [&] { return listed(0, own); });
    if (scan.wait_for(std::chrono::seconds(20)) == std::future_status::timeout) {
        // Lets the waiting open go on, so the test ends.
        QFile writer(root.filePath("pipe.vhobp"));
        ASSERT_TRUE(writer.open(QIODevice::WriteOnly));
        writer.close();
        scan.wait();
        FAIL() << "the search waited on the named pipe";
    }
    EXPECT_EQ(scan.get(), QStringList({"|offer", "|to-offer"}));
}

TEST_F(OfferFileSearchTest, OnlyTheUsersOwnDealersFilesAreListed)
{
    write("a-own.vhobp", {Chain({10, 20})});
    write("b-sub-dealer.vhobp", {Chain({10, 20, 30})});
    write("c-foreign.vhobp", {Chain({10, 99})});
    write("d-no-chain.vhobp", {QByteArray()});
    write("e-other-user.vhobp", {Chain({10, 20}), 8});
    write("f-negative-chain.vhobp", {Chain({10, 20}), 7, -4});
    write("g-oversized-chain.vhobp", {Chain({10, 20}), 7, 1 << 30});
    write("h-no-magic.vhobp", {Chain({10, 20}), 7, -2, false});
    struct Case {
        const char *what;
        TOfferFileFilter filter;
        QStringList names;
    };
    // Right 43 adds the other user's file but no foreign chain. Without a comparison function
    // chains no longer matter, even an empty one passes, but the user id still does. The three
    // damaged files are absent in every case.
    const Case cases[] = {
        {"own chain, no right 43", own, {"|a-own", "|b-sub-dealer"}},
        {"own chain, right 43", {&CompareWithOwn, 7, true}, {"|a-own", "|b-sub-dealer", "|e-other-user"}},
        {"no own chain", {nullptr, 7, false}, {"|a-own", "|b-sub-dealer", "|c-foreign", "|d-no-chain"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(listed(0, c.filter), c.names);
    }
}
