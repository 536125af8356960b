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
    size_ = (size + page - 1) / page * page;
    // MAP_NORESERVE: a large reservation takes no commit charge until its pages are committed.
    void *base = mmap(nullptr, size_, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (base == MAP_FAILED)
        throw MemoryError(systemError("cannot reserve address space"));
    base_ = static_cast<char *>(base);
    committed_.assign(size_ / page, false);
}

ReservedMemory::~ReservedMemory()
{
    munmap(base_, size_);
}

void ReservedMemory::commit(const void *address, std::size_t length)
{
    const char *from = static_cast<const char *>(address);
    if (from < base_ || from >= base_ + size_ || length > static_cast<std::size_t>(base_ + size_ - from))
        throw MemoryError("commit outside the reserved range");
    const std::size_t page = pageSize();
    const std::size_t offset = static_cast<std::size_t>(from - base_);
    const std::size_t first = offset / page;
    const std::size_t last = (offset + (length ? length - 1 : 0)) / page;
    for (std::size_t i = first; i <= last; ++i) {
        if (committed_[i])
            continue;
        if (mprotect(base_ + i * page, page, PROT_READ | PROT_WRITE) != 0)
            throw MemoryError(systemError("cannot commit a memory page"));
        committed_[i] = true;
        ++committedCount_;
    }
}

bool ReservedMemory::isCommitted(const void *address) const
{
    const char *at = static_cast<const char *>(address);
    if (at < base_ || at >= base_ + size_)
        return false;
    return committed_[static_cast<std::size_t>(at - base_) / pageSize()];
}

void ReservedMemory::decommitAll()
{
    if (committedCount_ == 0)
        return;
    // The dropped pages read zero-filled when committed again.
    if (madvise(base_, size_, MADV_DONTNEED) != 0 || mprotect(base_, size_, PROT_NONE) != 0)
        throw MemoryError(systemError("cannot decommit memory"));
    committed_.assign(committed_.size(), false);
    committedCount_ = 0;
}

} // namespace vh::win
