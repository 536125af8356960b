/*
 * Keeps the coefficient pairs that turn a computed value into a sale price, and runs a few small
 * order queries beside them. The dealer level's pairs are read first and kept apart as the stored
 * base; loading a customer starts again from that base and composes the customer's rows into the
 * current pairs, which ApplyPricePart then uses. Loading the dealer pairs again drops the
 * customer's, so the customer has to be loaded after it. Queries read through Tr1, and the one
 * write goes through TrW.
 */
#include "designer/orders/money/DopsDM.h"

#include "designer/data/OVBase.h"
#include "designer/orders/OrderHost.h"
#include "platform/db/DbError.h"
#include "platform/db/Statement.h"

#include <algorithm>

TDopsDM *DopsDM = nullptr;

namespace {

// Zero-based indexes into the pair arrays, while the PART column counts from 1.
constexpr int32_t PartOne = 0;
constexpr int32_t PartEleven = 10;

} // namespace

TDopsDM::TDopsDM(TOVBase &base, TOrderHost &host, QObject *parent) : QObject(parent), FBase(base), FHost(host)
{
    setObjectName(QStringLiteral("DopsDM"));
}

void TDopsDM::DataModuleCreate() { LoadDealerCoefficients(); }

void TDopsDM::LoadDealerCoefficients()
{
    // Filled with default pairs first, so that a missing row, a short blob or a database error
    // leaves usable pairs behind.
    FStoredBase.fill(TPricePair{});
    try {
        vh::db::Statement st(FBase.Tr1, QStringLiteral("select first 1 KOEFF from S_GUIDS "
                                                       "where LVL = (select max(LVL) from S_GUIDS) order by ID"));
        st.execute();
        if (st.fetch()) {
            const std::vector<TPricePair> pairs = ReadKoeffPairs(st.value(0).asBytes(), PartCount);
            std::copy(pairs.begin(), pairs.end(), FStoredBase.begin());
        }
    } catch (const vh::db::DbError &) {
        // The pairs stay as far as they were read.
    }
    FBasePairs = FStoredBase;
    FCustomer.fill(TPricePair{});
    FCurrent = FBasePairs;
}

void TDopsDM::LoadCustomerDiscounts(int32_t customerId)
{
    // All three sets are reset before the query, so nothing of the previous customer survives, not
    // even when this one has no rows.
    FCustomer.fill(TPricePair{});
    FBasePairs = FStoredBase;
    FCurrent = FBasePairs;
    bool hasPartEleven = false;
    vh::db::Statement st(FBase.Tr1, QStringLiteral("select PART, K, B from S_CUST_SKIDKI "
                                                   "where CUSTOMER = :CUSTOMER and ALLOW = 'Y' order by ID"));
    st.setParam(QStringLiteral("CUSTOMER"), customerId);
    st.execute();
    while (st.fetch()) {
        // PART 3 becomes index 2; a number outside 1 to 11 is skipped, as it would index past the
        // arrays.
        const int32_t part = st.value(0).asInt() - 1;
        if (part < 0 || part >= PartCount)
            continue;
        const TPricePair row{st.value(1).asDouble(), st.value(2).asDouble()};
        // When a part has several rows, the one with the highest ID wins, because each row is
        // composed with the base pair and not with the row before it.
        FCustomer[part] = row;
        FCurrent[part] = ComposePair(FBasePairs[part], row);
        hasPartEleven = hasPartEleven || part == PartEleven;
    }
    // Done after the loop, since the row of part 1 may come at any point in the ID order.
    if (!hasPartEleven) {
        FCustomer[PartEleven] = FCustomer[PartOne];
        FCurrent[PartEleven] = FCurrent[PartOne];
        FBasePairs[PartEleven] = FBasePairs[PartOne];
    }
}

// Counts the parts from 1, unlike the pair getters below, which take a zero-based index. With K
// 1.2 and B 5, a value of 100 gives 125.
double TDopsDM::ApplyPricePart(int32_t part, double value) const
{
    if (part < 1 || part > PartCount)
        return value;
    const TPricePair pair = FCurrent[part - 1];
    return value * pair.K + pair.B;
}

TPricePair TDopsDM::PairOf(const TPairs &pairs, int32_t part)
{
    return part >= 0 && part < PartCount ? pairs[part] : TPricePair{};
}

TPricePair TDopsDM::BasePair(int32_t part) const { return PairOf(FBasePairs, part); }
TPricePair TDopsDM::CurrentPair(int32_t part) const { return PairOf(FCurrent, part); }
TPricePair TDopsDM::CustomerPair(int32_t part) const { return PairOf(FCustomer, part); }

TPriceStruct TDopsDM::Record() const { return FHost.GetPriceStruct(); }

void TDopsDM::SetWinPrice(const QString &orderNumber)
{
    vh::db::Statement st(FBase.TrW, QStringLiteral("execute procedure O_SET_WIN_PRICE(:NUMBER)"));
    st.setParam(QStringLiteral("NUMBER"), orderNumber);
    st.execute();
}

int32_t TDopsDM::GetOrderIdOfStage(int32_t stageId)
{
    vh::db::Statement st(FBase.Tr1, QStringLiteral("Select OrderID from STAGE_LIST where id = :id"));
    st.setParam(QStringLiteral("id"), stageId);
    st.execute();
    return st.fetch() ? st.value(0).asInt() : 0;
}

// The text runs as it stands, with no parameters bound.
QString TDopsDM::QueryValue(const QString &sql)
{
    vh::db::Statement st(FBase.Tr1, sql);
    st.execute();
    return st.fetch() ? st.value(0).asString() : QString();
}
