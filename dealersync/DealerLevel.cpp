/*
 * Works out a dealer's price pairs and puts the dealer's own data into exported rows.
 * ReadDealerPairs is the one function that queries the database; its nine pairs are meant for
 * AddDealerLevel, which composes them with the highest level present. AddDealerLevel and
 * RewriteDealerPrefix change only the rows in memory.
 */
#include "dealersync/DealerLevel.h"

#include "platform/dataset/MemDataSet.h"
#include "platform/db/Statement.h"

#include <algorithm>

namespace vh::dealersync {

std::vector<TPricePair> ReadDealerPairs(db::Transaction &tr, int customerId)
{
    std::vector<TPricePair> pairs(DealerPartCount);
    std::vector<bool> seen(DealerPartCount);
    db::Statement st(tr, QStringLiteral("select PART, K, B, ALLOW from S_CUST_SKIDKI "
                                        "where CUSTOMER = :CUST and PART between 1 and 9 order by ID"));
    st.setParam(QStringLiteral("CUST"), customerId);
    st.execute();
    while (st.fetch()) {
        // Parts 1 to 9 become indexes 0 to 8; the PART condition in the query keeps them in range.
        const int part = st.value(0).asInt() - 1;
        if (seen[part])
            continue;
        // Marked before ALLOW is looked at: the row with the lowest ID decides its part, so an "N"
        // there also shuts out later rows.
        seen[part] = true;
        if (st.value(3).asString() != QLatin1String("N"))
            pairs[part] = {st.value(1).asDouble(), st.value(2).asDouble()};
    }
    return pairs;
}

void AddDealerLevel(db::MemDataSet &guids, qint64 dealerGuid, const QString &dealerDescr,
                    const std::vector<TPricePair> &dealerPairs)
{
    db::Field &id = guids.fieldByName(QStringLiteral("ID"));
    db::Field &level = guids.fieldByName(QStringLiteral("LVL"));
    db::Field &koeff = guids.fieldByName(QStringLiteral("KOEFF"));
    std::vector<TPricePair> above(DealerPartCount);
    // The comparison below is strict, so the first of several equal levels wins. Rows (ID 5, LVL
    // 1), (ID 9, LVL 2), (ID 7, LVL 2) take the pairs of ID 9 and add ID 10 with LVL 3. Without
    // rows the new one gets ID 1, LVL 1 and default pairs above it.
    qint64 bestLevel = 0;
    qint64 lastId = 0;
    for (guids.first(); !guids.eof(); guids.next()) {
        lastId = std::max(lastId, id.asLargeInt());
        if (level.asLargeInt() > bestLevel) {
            bestLevel = level.asLargeInt();
            above = ReadKoeffPairs(koeff.asBytes(), DealerPartCount);
        }
    }
    std::vector<TPricePair> composed(DealerPartCount);
    // dealerPairs must hold at least nine pairs; at() throws on a shorter vector.
    for (int part = 0; part < DealerPartCount; ++part)
        composed[part] = ComposePair(above[part], dealerPairs.at(part));
    guids.append();
    id.setAsLargeInt(lastId + 1);
    guids.fieldByName(QStringLiteral("GUID")).setAsLargeInt(dealerGuid);
    level.setAsLargeInt(bestLevel + 1);
    // DESCR is optional in the exported rows; without it the level is added all the same.
    if (db::Field *descr = guids.findField(QStringLiteral("DESCR")))
        descr->setValue(db::Value(dealerDescr));
    koeff.setValue(db::Value(WriteKoeffPairs(composed)));
    guids.post();
}

void RewriteDealerPrefix(db::MemDataSet &templateRows, const QString &prefix)
{
    db::Field &type = templateRows.fieldByName(QStringLiteral("TYPE"));
    db::Field &value = templateRows.fieldByName(QStringLiteral("VALUE"));
    for (templateRows.first(); !templateRows.eof(); templateRows.next()) {
        // Trimmed so that a value padded with blanks still matches. Rows of other types stay as
        // they are.
        if (type.asString().trimmed() != QLatin1String("D"))
            continue;
        templateRows.edit();
        type.setValue(db::Value(QStringLiteral("S")));
        value.setValue(db::Value(prefix));
        templateRows.post();
    }
}

} // namespace vh::dealersync
