/*
 * Draws random keys until one is found that no S_CUSTOMERS row holds, looking in the caller's
 * transaction.
 */
#include "catalog/business/DealerKey.h"

#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

int32_t NewDealerKey(vh::db::Transaction &tr, QRandomGenerator &random)
{
    tr.startIfNotActive();
    vh::db::Statement taken(tr, QStringLiteral("select count(*) from S_CUSTOMERS where GUID = :GUID"));
    for (;;) {
        const auto key = static_cast<int32_t>(random.bounded(1, 1999999999));
        taken.setParam(QStringLiteral("GUID"), key);
        taken.execute();
        const bool held = taken.fetch() && taken.value(0).asInt() > 0;
        // Closed on both paths, so the next draw can execute the statement again.
        taken.close();
        if (!held)
            return key;
    }
}
