#pragma once
#include <cstdint>

namespace vh::db {
class Transaction;
}
struct TEditedOrderHead;

// What the order form reported changed in the open order's head.
struct THeadChanges {
    bool Data = false;         // counts, delivery or dealer
    bool DealerNumber = false; // the dealer's own order number
};

// Writes the main window's working copy of the head into the caller's transaction, which the
// order save commits or rolls back: the customer order's counts and dealer, the open stage's row
// and its window counts per material, the customer order's counts summed over its stages, and the
// dealer's number (none when emptied). Nothing without a reported change.
void StoreEditedOrderHead(vh::db::Transaction &tr, int32_t winOrderId, const TEditedOrderHead &head,
                          THeadChanges changes);
