#pragma once
#include "platform/db/Value.h"

#include <vector>

namespace vh::db {

// Where a record stands against the database while updates are cached.
enum class UpdateStatus { Unmodified, Modified, Inserted, Deleted };

// One row of a dataset: the values of all fields (data fields first, then calculated ones) and,
// for the data fields, the values as read or last applied.
struct Record {
    quint64 id = 0;
    std::vector<Value> values;
    std::vector<Value> original;
    std::vector<bool> assigned; // data fields written since `original`
    UpdateStatus status = UpdateStatus::Unmodified;
};

} // namespace vh::db
