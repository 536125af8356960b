#pragma once
#include <cstddef>
#include <stdexcept>
#include <vector>

namespace vh::win {

// The system refused to reserve or commit memory, or the range lies outside the reservation.
class MemoryError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Address space reserved without memory behind it. Pages are committed one at a time and read
// zero-filled on first use; we keep our own record of which pages are committed, so asking
// costs no system call and untouched pages cost no memory.
class ReservedMemory {
public:
    // Reserves `size` bytes, rounded up to whole pages.
    explicit ReservedMemory(std::size_t size);
    ~ReservedMemory();
    ReservedMemory(const ReservedMemory &) = delete;
    ReservedMemory &operator=(const ReservedMemory &) = delete;

    static std::size_t pageSize();

    char *data() const { return m_base; }
    std::size_t size() const { return m_size; }

    // Commits every page that [address, address + length) touches, read/write; pages already
    // committed keep their contents.
    void commit(const void *address, std::size_t length);
    // False for an address outside the reservation.
    bool isCommitted(const void *address) const;
    std::size_t committedPages() const { return m_committedCount; }
    // Hands every page back to the system; the address space stays reserved.
    void decommitAll();

private:
    char *m_base = nullptr;
    std::size_t m_size = 0;
    std::vector<bool> m_committed;
    std::size_t m_committedCount = 0;
};

} // namespace vh::win
