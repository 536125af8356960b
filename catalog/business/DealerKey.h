#pragma once
#include <QRandomGenerator>
#include <cstdint>

namespace vh::db {
class Transaction;
}

// A new dealer key (S_CUSTOMERS.GUID): a random number from 1 to 1999999998 that no customer holds,
// so that two dealers never share one identity in the price-level chain.
int32_t NewDealerKey(vh::db::Transaction &tr, QRandomGenerator &random = *QRandomGenerator::system());
