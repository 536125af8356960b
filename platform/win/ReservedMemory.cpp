/*
 * Reserves a range of addresses with no access rights and opens it page by page. commit makes the
 * pages a request touches readable and writable, and decommitAll returns the whole range to its
 * reserved state. m_committed has one flag per page and m_committedCount counts those set; both
 * must follow every change of protection, because commit skips flagged pages and decommitAll does
 * nothing at a count of zero.
 */
#include "platform/win/ReservedMemory.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

namespace vh::win {
namespace {
std::string systemError(const char *what)
{
    return std::string(what) + ": " + std::strerror(errno);
}

} // namespace

std::size_t ReservedMemory::pageSize()
{
    static const std::size_t size = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    return size;
}

ReservedMemory::ReservedMemory(std::size_t size)
{
    if (size == 0)
        throw MemoryError("cannot reserve an empty range");
    const std::size_t page = pageSize();
    // Rounds up to whole pages: with 4096-byte pages, 5000 gives (5000 + 4095) / 4096 = 2 pages,
    // or 8192 bytes.
    m_size = (size + page - 1) / page * page;
    // MAP_NORESERVE: a large reservation takes no commit charge until its pages are committed.
    void *base = mmap(nullptr, m_size, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (base == MAP_FAILED)
        throw MemoryError(systemError("cannot reserve address space"));
    m_base = static_cast<char *>(base);
    m_committed.assign(m_size / page, false);
}

ReservedMemory::~ReservedMemory()
{
    munmap(m_base, m_size);
}

void ReservedMemory::commit(const void *address, std::size_t length)
{
    const char *from = static_cast<const char *>(address);
    // The length is compared with the bytes left in the range, since adding it to the address
    // could overflow.
    if (from < m_base || from >= m_base + m_size || length > static_cast<std::size_t>(m_base + m_size - from))
        throw MemoryError("commit outside the reserved range");
    const std::size_t page = pageSize();
    const std::size_t offset = static_cast<std::size_t>(from - m_base);
    const std::size_t first = offset / page;
    // The page of the last byte: offset 4000 and length 200 give 4199 / 4096 = 1, so pages 0 and 1
    // are committed. A zero length still commits the page at the address.
    const std::size_t last = (offset + (length ? length - 1 : 0)) / page;
    for (std::size_t i = first; i <= last; ++i) {
        if (m_committed[i])
            continue;
        if (mprotect(m_base + i * page, page, PROT_READ | PROT_WRITE) != 0)
            throw MemoryError(systemError("cannot commit a memory page"));
        // Recorded page by page, so if a later page fails, those already opened stay known as
        // committed.
        m_committed[i] = true;
        ++m_committedCount;
    }
}

bool ReservedMemory::isCommitted(const void *address) const
{
    const char *at = static_cast<const char *>(address);
    if (at < m_base || at >= m_base + m_size)
        return false;
    return m_committed[static_cast<std::size_t>(at - m_base) / pageSize()];
}

void ReservedMemory::decommitAll()
{
    if (m_committedCount == 0)
        return;
    // The dropped pages read zero-filled when committed again.
    if (madvise(m_base, m_size, MADV_DONTNEED) != 0 || mprotect(m_base, m_size, PROT_NONE) != 0)
        throw MemoryError(systemError("cannot decommit memory"));
    // The flags are cleared only after both system calls have succeeded.
    m_committed.assign(m_committed.size(), false);
    m_committedCount = 0;
}

} // namespace vh::win
