/*
 * Takes reservations through their life: rounding, committing single pages, dropping them all, and
 * refusing ranges outside or commits the system turns down. Offsets are whole pages plus or minus
 * a few bytes, so the checks meet page edges whatever the page size. The page count and
 * isCommitted are checked side by side, since both must follow each commit and decommit.
 */
#include "platform/win/ReservedMemory.h"

#include <QFile>
#include <cstring>
#include <gtest/gtest.h>

using vh::win::MemoryError;
using vh::win::ReservedMemory;

namespace {
const std::size_t Page = ReservedMemory::pageSize();

bool allZero(const char *p, std::size_t n)
{
    for (std::size_t i = 0; i < n; ++i)
        if (p[i])
            return false;
    return true;
}
} // namespace

TEST(ReservedMemory, ReservationCommitsNothingAndRoundsToPages)
{
    // One byte past ten pages takes an eleventh.
    ReservedMemory mem(10 * Page + 1);
    EXPECT_EQ(mem.size(), 11 * Page);
    EXPECT_EQ(mem.committedPages(), 0u);
    for (std::size_t i = 0; i < 11; ++i)
        EXPECT_FALSE(mem.isCommitted(mem.data() + i * Page)) << i;
}

TEST(ReservedMemory, CommitTakesOnlyTheTouchedPagesAndKeepsTheirContents)
{
    ReservedMemory mem(8 * Page);
    mem.commit(mem.data() + 3 * Page + 10, 4);
    EXPECT_EQ(mem.committedPages(), 1u);
    EXPECT_TRUE(mem.isCommitted(mem.data() + 3 * Page));
    EXPECT_TRUE(mem.isCommitted(mem.data() + 4 * Page - 1));
    EXPECT_FALSE(mem.isCommitted(mem.data() + 2 * Page + Page - 1));
    EXPECT_FALSE(mem.isCommitted(mem.data() + 4 * Page));
    EXPECT_TRUE(allZero(mem.data() + 3 * Page, Page));

    std::memcpy(mem.data() + 3 * Page + 10, "abcd", 4);
    mem.commit(mem.data() + 3 * Page, Page); // already committed: contents stay
    EXPECT_EQ(std::memcmp(mem.data() + 3 * Page + 10, "abcd", 4), 0);

    // Bytes 6 * Page - 2 to 6 * Page + 1 lie in pages 5 and 6; with page 3 from before, three are
    // committed.
    mem.commit(mem.data() + 6 * Page - 2, 4); // straddles two pages
    EXPECT_EQ(mem.committedPages(), 3u);
    EXPECT_TRUE(mem.isCommitted(mem.data() + 5 * Page));
    EXPECT_TRUE(mem.isCommitted(mem.data() + 6 * Page));

    EXPECT_FALSE(mem.isCommitted(mem.data() - 1));
    EXPECT_FALSE(mem.isCommitted(mem.data() + mem.size()));
}

TEST(ReservedMemory, DecommitDropsEveryPageAndContents)
{
    ReservedMemory mem(4 * Page);
    mem.commit(mem.data(), 4 * Page);
    // The non-zero fill proves that the zeros read after the next commit are not left over from
    // memory that was never written.
    std::memset(mem.data(), 0x5a, 4 * Page);
    mem.decommitAll();
    EXPECT_EQ(mem.committedPages(), 0u);
    EXPECT_FALSE(mem.isCommitted(mem.data() + Page));
    mem.commit(mem.data() + Page, 1);
    EXPECT_TRUE(allZero(mem.data() + Page, Page));
}

TEST(ReservedMemory, RangeOutsideTheReservationIsRefused)
{
    EXPECT_THROW(ReservedMemory(0), MemoryError);
    ReservedMemory mem(2 * Page);
    EXPECT_THROW(mem.commit(mem.data() - 1, 1), MemoryError);
    EXPECT_THROW(mem.commit(mem.data() + mem.size(), 1), MemoryError);
    // Starts inside but ends one byte past the reservation; the count below shows that not even
    // its valid page was committed.
    EXPECT_THROW(mem.commit(mem.data() + Page, Page + 1), MemoryError);
    EXPECT_EQ(mem.committedPages(), 0u);
}

// The system refuses a commit once the process runs out of memory mappings: every isolated
// committed page splits the reservation into more of them.
TEST(ReservedMemory, CommitRefusedByTheSystemIsAnError)
{
    QFile limitFile(QStringLiteral("/proc/sys/vm/max_map_count"));
    const long limit = limitFile.open(QIODevice::ReadOnly) ? limitFile.readAll().trimmed().toLong() : 0;
    if (limit <= 0 || limit > (1 << 18))
        GTEST_SKIP() << "mapping limit too high to reach quickly";
    // An even page count with more isolated pages than half the limit. For a limit of 65530 this
    // gives 67530 pages, of which 33765 are to be committed; each needs about two mappings, itself
    // and the gap after it, so the limit is reached first.
    const std::size_t pages = 2 * (static_cast<std::size_t>(limit) / 2 + 1000);
    ReservedMemory mem(pages * Page);
    std::size_t committed = 0;
    // The counter moves on only after a commit succeeds, so after the throw it holds the number of
    // successes, and the refused page is number 2 * committed.
    EXPECT_THROW(
        {
            for (std::size_t i = 0; i < pages; i += 2, ++committed)
                mem.commit(mem.data() + i * Page, 1);
        },
        MemoryError);
    EXPECT_EQ(mem.committedPages(), committed);
    EXPECT_FALSE(mem.isCommitted(mem.data() + 2 * committed * Page));
    // Giving the pages back lets the split mappings join again, so the page refused before can now
    // be committed.
    mem.decommitAll();
    mem.commit(mem.data() + 2 * committed * Page, 1);
    EXPECT_EQ(mem.committedPages(), 1u);
}
