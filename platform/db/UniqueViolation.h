#pragma once
#include "platform/db/DbError.h"

namespace vh::db {

// A unique or primary key, or a unique index, refused a duplicate.
inline bool isUniqueViolation(const DbError &error)
{
    constexpr long uniqueKeyViolation = 335544665; // isc_unique_key_violation
    constexpr long duplicateInIndex = 335544349;   // isc_no_dup
    return error.engineCode() == uniqueKeyViolation || error.engineCode() == duplicateInIndex ||
           error.sqlCode() == -803;
}

} // namespace vh::db
