#pragma once
#include "designer/core/PricePair.h"

#include <QString>

#include <vector>

namespace vh::db {
class MemDataSet;
class Transaction;
} // namespace vh::db

namespace vh::dealersync {

// The nine price parts a dealer level carries.
inline constexpr int DealerPartCount = 9;

// The dealer's own pairs of parts 1 to 9 from S_CUST_SKIDKI; (1, 0) for a part without a row or
// with ALLOW "N".
std::vector<TPricePair> ReadDealerPairs(db::Transaction &tr, int customerId);

// Appends to the exported S_GUIDS rows the dealer's level: one below the highest LVL present,
// its pairs those of the first row of that level composed with the dealer's own, ID the next
// above the exported ones.
void AddDealerLevel(db::MemDataSet &guids, qint64 dealerGuid, const QString &dealerDescr,
                    const std::vector<TPricePair> &dealerPairs);

// The exported NUMBER_TEMPLATE_DEALER rows: every "D" part becomes an "S" part holding the
// dealer's prefix.
void RewriteDealerPrefix(db::MemDataSet &templateRows, const QString &prefix);

} // namespace vh::dealersync
