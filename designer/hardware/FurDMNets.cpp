/*
 * Answers what has to be known about a net before it is priced: the supplier for its type, the
 * deltas for a profile system, the dealer and sale cost, and the description. SetUpNetDataSets
 * gives the queries their text and has to run first, since the other methods only bind parameters
 * and open them. Supplier and deltas are looked up in the shared TFurCaches before the database is
 * asked, and what was read is put there. Cost and description are read anew at each call.
 */
#include "designer/hardware/FurDM.h"

#include "designer/data/DataSetSetup.h"
#include "designer/hardware/FurCaches.h"
#include "designer/hardware/NetCost.h"

#include <memory>

void TFurDM::SetUpNetDataSets()
{
    // The order by ID settles which supplier wins when several offer the type: GetNetSupplier
    // reads just the first row, so the lowest ID is taken.
    MosProv.setSql(QStringLiteral("select MOSKIT_PROV.DESCR, MOSKIT_PROV.ID\n"
                                  "from MOSKIT_PROV join MOSKIT_PR_TYPES on MOSKIT_PR_TYPES.PROV = MOSKIT_PROV.ID\n"
                                  "where (MOSKIT_PR_TYPES.USED = 1) and MOSKIT_PR_TYPES.MOS_TP = :MOS_TP\n"
                                  "order by MOSKIT_PROV.ID"));
    MosDelta.setSql(QStringLiteral("select MOSKIT_DELTA.DELTA, MOSKIT_DELTA.DELTA_H from MOSKIT_DELTA\n"
                                   "where MOSKIT_DELTA.PROV = :PROV and MOSKIT_DELTA.MOSKIT_ID = :MOS_TP\n"
                                   "and MOSKIT_DELTA.PROF_SYS = :PROF_SYS\n"
                                   "order by MOSKIT_DELTA.ID"));
    MosType.setSql(QStringLiteral("select MOSKIT_TYPES.DESCR || ' (' ||  COLORS.DESCR || ')' DESCR\n"
                                  "from MOSKIT_TYPES left join COLORS on COLORS.ID = MOSKIT_TYPES.COLOR_ID\n"
                                  "where MOSKIT_TYPES.ID = :MOS_TP"));
    for (vh::db::QueryDataSet *ds : {&MosProv, &MosDelta, &MosType})
        FMainDataSets.push_back({ds, false});
    // The size bands are open below and closed above, so bands that touch do not overlap. With
    // bands 0 to 1000 and 1000 to 2000, a width of 1000 matches only the first and 1001 only the
    // second. A cost row without a coefficient row still comes back, with P, W and A all 1, which
    // leaves the price unscaled.
    MosCosts.setSql(
        QStringLiteral("select MOSKIT_COSTS.WIDTH_ZKUP, MOSKIT_COSTS.WIDTH_PROD, MOSKIT_COSTS.HEIGHT_ZKUP,\n"
                       "MOSKIT_COSTS.HEIGHT_PROD, MOSKIT_COSTS.S_ZKUP, MOSKIT_COSTS.S_PROD, MOSKIT_COSTS.SETKA_ZKUP,\n"
                       "MOSKIT_COSTS.SETKA_PROD, coalesce(S_PROD_KOEFF.P, 1) P, coalesce(S_PROD_KOEFF.W, 1) W,\n"
                       "coalesce(S_PROD_KOEFF.A, 1) A\n"
                       "from MOSKIT_COSTS left join S_PROD_KOEFF on S_PROD_KOEFF.ID = MOSKIT_COSTS.K_ID\n"
                       "where MOSKIT_COSTS.MOS_PROV = :PROV and MOSKIT_COSTS.MOS_TP = :MOS_TP\n"
                       "and (:W > MOSKIT_COSTS.W1) and (:W <= MOSKIT_COSTS.W2)\n"
                       "and (:H > MOSKIT_COSTS.H1) and (:H <= MOSKIT_COSTS.H2)"));
    UseTransaction(MosCosts, OldCostTr);
}

// A type without a supplier gives 0, and that 0 is cached too, so the query is not repeated for
// it.
int32_t TFurDM::GetNetSupplier(int32_t netType)
{
    TFurCaches &caches = CheckedCaches();
    auto elem = std::make_unique<TMosProvHE>();
    elem->MosTp = netType;
    if (const TMosProvHE *hit = caches.MosProv.Find(elem.get()))
        return hit->Prov;
    MosProv.close();
    MosProv.setParam(QStringLiteral("MOS_TP"), netType);
    MosProv.open();
    elem->Prov = MosProv.isEmpty() ? 0 : MosProv.fieldByName(QStringLiteral("ID")).asInteger();
    // Copied out first, because release() leaves elem empty.
    const int32_t supplier = elem->Prov;
    caches.MosProv.Insert(elem.release());
    return supplier;
}

bool TFurDM::GetNetDeltas(int32_t supplier, int32_t netType, int32_t profSys, double &delta, double &deltaH)
{
    TFurCaches &caches = CheckedCaches();
    auto elem = std::make_unique<TMosDeltaHE>();
    // Type, supplier and profile system form the key together and must all be set before Find. The
    // same element later carries the values into the cache.
    elem->MosTp = netType;
    elem->Prov = supplier;
    elem->ProfSys = profSys;
    if (const TMosDeltaHE *hit = caches.MosDelta.Find(elem.get())) {
        delta = hit->Delta;
        deltaH = hit->DeltaH;
        return true;
    }
    MosDelta.close();
    MosDelta.setParam(QStringLiteral("PROV"), supplier);
    MosDelta.setParam(QStringLiteral("MOS_TP"), netType);
    MosDelta.setParam(QStringLiteral("PROF_SYS"), profSys);
    MosDelta.open();
    const bool found = !MosDelta.isEmpty();
    elem->Delta = MosDelta.fieldByName(QStringLiteral("DELTA")).asFloat();
    elem->DeltaH = MosDelta.fieldByName(QStringLiteral("DELTA_H")).asFloat();
    MosDelta.close();
    delta = elem->Delta;
    deltaH = elem->DeltaH;
    caches.MosDelta.Insert(elem.release());
    return found;
}

void TFurDM::CalcNetCost(int32_t supplier, int32_t netType, int32_t width, int32_t height, double &dealerCost,
                         double &saleCost, char materialLetter)
{
    // Closes MosCosts on every way out, including an exception thrown while the fields are read.
    struct Closer {
        vh::db::QueryDataSet &Query;
        ~Closer() { Query.close(); }
    } closer{MosCosts};
    MosCosts.close();
    MosCosts.setParam(QStringLiteral("PROV"), supplier);
    MosCosts.setParam(QStringLiteral("MOS_TP"), netType);
    MosCosts.setParam(QStringLiteral("W"), width);
    MosCosts.setParam(QStringLiteral("H"), height);
    MosCosts.open();
    const auto money = [this](const char *field) {
        return vh::Currency::fromDouble(MosCosts.fieldByName(QString::fromLatin1(field)).asFloat());
    };
    // The letter is itself the column name, so it has to be P, W or A, the three coefficients
    // MosCosts selects.
    const double factor = MosCosts.fieldByName(QString(QLatin1Char(materialLetter))).asFloat();
    const TNetBand band{money("S_PROD"), money("HEIGHT_PROD"), money("WIDTH_PROD"), money("SETKA_PROD")};
    const vh::Currency base = NetBaseCost(band, width, height);
    // Both prices start from the same base and factor; only the pair handed to NetPrice differs.
    dealerCost = NetPrice(base, factor, BasePair());
    saleCost = NetPrice(base, factor, CurrentPair());
}

// An unknown type gives an empty text. The text is copied before the query closes.
QString TFurDM::GetNetTypeDescr(int32_t netType)
{
    MosType.close();
    MosType.setParam(QStringLiteral("MOS_TP"), netType);
    MosType.open();
    const QString descr = MosType.isEmpty() ? QString() : MosType.fieldByName(QStringLiteral("DESCR")).asString();
    MosType.close();
    return descr;
}
