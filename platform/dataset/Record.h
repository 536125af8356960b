#pragma once
#include "platform/db/Value.h"

#include <optional>
#include <vector>

namespace vh::db {

// Where a record stands against the database while updates are cached.
enum class UpdateStatus { Unmodified, Modified, Inserted, Deleted };

// A change that applyUpdates wrote in a transaction that has not ended yet: the record as the
// database held it before, so that a rollback makes the change pending again.
struct AppliedChange {
    UpdateStatus status = UpdateStatus::Unmodified; // the change as it was pending
    std::vector<Value> original;
    std::vector<bool> assigned;
};

// One row of a dataset: the values of all fields (data fields first, then calculated ones) and,
// for the data fields, the values as read or last applied.
struct Record {
    quint64 id = 0;
    std::vector<Value> values;
    std::vector<Value> original;
    std::vector<bool> assigned; // data fields written since `original`
    UpdateStatus status = UpdateStatus::Unmodified;
    std::optional<AppliedChange> applied;
    bool deleteApplied = false; // a written delete waits (status Deleted) for the transaction's end

    bool pending() const { return status != UpdateStatus::Unmodified && !deleteApplied; }
};

} // namespace vh::db
