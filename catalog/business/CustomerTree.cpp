/*
 * Reads all customers with one query into a map from parent id to children, and counts the
 * customers under an id by walking that map, which needs no further query.
 */
#include "catalog/business/CustomerTree.h"

#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

#include <QSet>

TCustomerChildren ReadCustomerTree(vh::db::Transaction &tr)
{
    tr.startIfNotActive();
    vh::db::Statement rows(tr, QStringLiteral("select ID, coalesce(LINK, 0), DESCR from S_CUSTOMERS "
                                              "order by \"SORT\", DESCR"));
    rows.execute();
    TCustomerChildren children;
    while (rows.fetch())
        children[rows.value(1).asInt()].push_back({rows.value(0).asInt(), rows.value(2).asString()});
    return children;
}

int CountCustomersBelow(const TCustomerChildren &children, int32_t id)
{
    // With id in the set from the start, a loop such as 5, 9, 5 gives 1 for id 5: 9 is counted and
    // the way back to 5 is skipped.
    QSet<int32_t> seen{id};
    std::vector<int32_t> open{id};
    int count = 0;
    while (!open.empty()) {
        const int32_t parent = open.back();
        open.pop_back();
        const auto found = children.constFind(parent);
        if (found == children.constEnd())
            continue;
        for (const TCustomerRow &row : *found) {
            if (seen.contains(row.Id))
                continue;
            seen.insert(row.Id);
            ++count;
            open.push_back(row.Id);
        }
    }
    return count;
}
