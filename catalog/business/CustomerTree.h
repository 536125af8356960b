#pragma once
#include <QHash>
#include <QString>
#include <cstdint>
#include <vector>

namespace vh::db {
class Transaction;
}

struct TCustomerRow {
    int32_t Id = 0;
    QString Descr;
};

// The customers below each parent (LINK, 0 for the top), each list ordered by SORT and then DESCR:
// the whole tree from one query.
using TCustomerChildren = QHash<int32_t, std::vector<TCustomerRow>>;

TCustomerChildren ReadCustomerTree(vh::db::Transaction &tr);

// The number of customers below id, each counted once: a loop in LINK is not followed round.
int CountCustomersBelow(const TCustomerChildren &children, int32_t id);
