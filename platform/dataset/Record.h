#pragma once
#include "platform/db/Value.h"

#include <memory>
#include <vector>

namespace vh::db {

// Where a record stands against the database while updates are cached.
enum class UpdateStatus { Unmodified, Modified, Inserted, Deleted };

// The values of one row. A NULL costs a pointer and no Value, so a row of NULLs read from a
// few bytes stays small.
class RecordValues {
public:
    RecordValues() = default;
    explicit RecordValues(size_t count) : m_cells(count) {}
    RecordValues(const RecordValues &other);
    RecordValues &operator=(const RecordValues &other);
    RecordValues(RecordValues &&) noexcept = default;
    RecordValues &operator=(RecordValues &&) noexcept = default;

    size_t size() const { return m_cells.size(); }
    const Value &at(size_t index) const;
    const Value &operator[](size_t index) const { return at(index); }
    void set(size_t index, const Value &value);
    void set(size_t index, Value &&value);
    void resize(size_t count) { m_cells.resize(count); }
    // The values from `from` on become NULL.
    void clearFrom(size_t from);
    // The first `count` values.
    RecordValues head(size_t count) const;
    std::vector<Value> toVector(size_t count) const;

private:
    std::vector<std::unique_ptr<Value>> m_cells;
};

// A change that applyUpdates wrote in a transaction that has not ended yet: the record as the
// database held it before, so that a rollback makes the change pending again.
struct AppliedChange {
    UpdateStatus status = UpdateStatus::Unmodified; // the change as it was pending
    RecordValues original;
    std::vector<bool> assigned; // one mark a data field
};

// One row of a dataset: the values of all fields (data fields first, then calculated ones) and,
// once the row has been changed, the data values as read or last applied with the fields written
// since. A row never changed keeps no second copy: its values are its original.
struct Record {
    quint64 id = 0;
    RecordValues values;
    UpdateStatus status = UpdateStatus::Unmodified;
    bool deleteApplied = false; // a written delete waits (status Deleted) for the transaction's end
    std::unique_ptr<AppliedChange> applied;

    Record() = default;
    Record(const Record &other);
    Record &operator=(const Record &) = delete;

    bool pending() const { return status != UpdateStatus::Unmodified && !deleteApplied; }
    const Value &oldValue(size_t index) const { return m_change ? m_change->original.at(index) : values.at(index); }
    // The first `count` values as read or last applied.
    RecordValues oldValues(size_t count) const { return m_change ? m_change->original : values.head(count); }
    // Keeps the first `count` values as the original before they change; a kept original stays.
    void keepOriginal(size_t count);
    void setOriginal(const RecordValues &original);
    // The values go back to the original, which they are again.
    void revert();
    bool isAssigned(size_t index) const;
    // Marks a data field written, keeping the original first when none is kept.
    void markAssigned(size_t index, size_t count);
    // The marks of the first `count` fields, one each.
    std::vector<bool> marks(size_t count) const;
    // The values are as read or last applied again.
    void settle() { m_change.reset(); }

private:
    struct Change {
        RecordValues original;
        std::vector<bool> assigned; // data fields written since `original`; empty while none is
    };
    std::unique_ptr<Change> m_change;
};

} // namespace vh::db
