#pragma once
#include "platform/db/Value.h"

namespace vh::db {

// Orders two values for sorting, searching and filters: null first, numbers by value (a text
// that reads as a number compares as one), dates and times by moment, texts by characters.
int compareValues(const Value &a, const Value &b, bool caseInsensitive = false);

bool isNumericValue(const Value &v);

} // namespace vh::db
