/*
 * Prices insulating glass units from supplier tables. A base row matching the make-up and area
 * gives a price, surcharges are added for panes and spacers the row leaves open, and the shape
 * correction comes last. CalcGlassPrice asks the given supplier first and a fallback supplier
 * second, both through CalcGlassUnitCost. The queries are shared members whose SQL comes from
 * SetUpCostDataSets, so that must run first; each use closes the query, sets its parameters, reads
 * and closes again. Base rows are kept in FGlassCands, keyed by supplier, make-up and area.
 */
#include "designer/hardware/FurDM.h"

#include "designer/data/DataSetSetup.h"
#include "designer/data/OVBase.h"
#include "designer/util/MessageUtils.h"
#include "platform/ui/MessageBox.h"

#include <algorithm>
#include <cmath>

namespace {

// The chamber counts from which a pane (index 0..2) or a spacer (0..1) of a price row can be
// replaced.
constexpr int32_t PaneFrom[3] = {-1, 1, 2};
// With chambers = 0 only the first pane can be replaced; with 1 the second pane and first spacer
// join in; the third pane and second spacer need 2.
constexpr int32_t SpacerFrom[2] = {1, 2};

// F and FT share one array type, as do G and GT, so swapped arguments compile without complaint.
// The order here, types before sizes in each pair, matches the price methods below.
TGlassUnit UnitOf(int32_t chambers, const int32_t (&FT)[2], const int32_t (&GT)[3], const int32_t (&F)[2],
                  const int32_t (&G)[3])
{
    TGlassUnit unit;
    unit.Chambers = chambers;
    std::copy(std::begin(G), std::end(G), unit.G);
    std::copy(std::begin(GT), std::end(GT), unit.GT);
    std::copy(std::begin(F), std::end(F), unit.F);
    std::copy(std::begin(FT), std::end(FT), unit.FT);
    return unit;
}

// Keeps NULL apart from a real 0, so the surcharge calculation can tell an unset price part from a
// free one.
std::optional<double> OptionalMoney(vh::db::QueryDataSet &query, const char *field)
{
    const vh::db::Field &f = query.fieldByName(QLatin1String(field));
    if (f.isNull())
        return std::nullopt;
    return f.asFloat();
}

// Runs a replacement query whose parameters are set: the surcharge of its first row, or none after
// the message when it has none.
bool PriceChange(vh::db::QueryDataSet &query, const QString &missingMsg, char material, const TGlassMeasures &measures,
                 TPricePair base, TPricePair current, TGlassChangeCost &cost)
{
    // The caller has already closed the query and set its parameters. Only the first row is read,
    // so the order by of the query decides between several matches.
    query.open();
    if (query.isEmpty()) {
        query.close();
        ShowMsg(missingMsg, vh::ui::MbIconWarning);
        return false;
    }
    TGlassChangeRow row;
    row.PerElem = OptionalMoney(query, "PER_ELEM_PROD");
    row.PerS = OptionalMoney(query, "PER_S_PROD");
    row.PerPerim = OptionalMoney(query, "PER_PERIM_PROD");
    row.PerPack = OptionalMoney(query, "PER_PACK_PROD");
    row.Percent = OptionalMoney(query, "PERCENT_PROD");
    row.Factor = GlassMaterialFactor(query.fieldByName(QStringLiteral("P")).asFloat(),
                                     query.fieldByName(QStringLiteral("W")).asFloat(),
                                     query.fieldByName(QStringLiteral("A")).asFloat(), material);
    // The row now holds copies of all the values, so the query can close before the calculation.
    query.close();
    cost = GlassChangeSurcharge(row, measures, base, current);
    return true;
}

// Shared by the glass and the spacer replacement queries. Both must alias their price table as C
// and left join S_PROD_KOEFF as K; a row without coefficients then gets 1 for P, W and A.
const QString ChangeColumns =
    QStringLiteral("C.PER_ELEM_ZKUP, C.PER_ELEM_PROD, C.PER_S_ZKUP, C.PER_S_PROD, C.PER_PERIM_ZKUP, C.PER_PERIM_PROD,\n"
                   "C.PERCENT_ZKUP, C.PERCENT_PROD, C.PER_PACK_ZKUP, C.PER_PACK_PROD,\n"
                   "coalesce(K.P, 1) P, coalesce(K.W, 1) W, coalesce(K.A, 1) A");

} // namespace

void TFurDM::SetUpCostDataSets()
{
    // A negative size in a row is a wildcard: it matches any requested size and switches off the
    // type test for that position. A row with G2 = -4 therefore matches a request for 6 of any
    // type, and the 4 becomes the base size of the replacement. NULL sizes and types count as 0.
    // Both area limits are inclusive, and a row with a NULL limit never matches.
    qrBaseGls.setSql(QStringLiteral(
        "select G.COST_ZKUP, G.COST_PROD, G.G1, G.G2, G.G3, G.F1, G.F2, G.GT1, G.GT2, G.GT3, G.FT1, G.FT2, G.PRIO,\n"
        "coalesce(K.P, 1) P, coalesce(K.W, 1) W, coalesce(K.A, 1) A\n"
        "from GLASS_STD_COST G left join S_PROD_KOEFF K on K.ID = G.K_ID\n"
        "where G.PROV = :PROV and G.PACK_TYPE = :PACK_TYPE and G.S1 <= :S and :S <= G.S2\n"
        "and (coalesce(G.G1, 0) = :G1 or G.G1 < 0) and (coalesce(G.GT1, 0) = :GT1 or G.G1 < 0)\n"
        "and (coalesce(G.G2, 0) = :G2 or G.G2 < 0) and (coalesce(G.GT2, 0) = :GT2 or G.G2 < 0)\n"
        "and (coalesce(G.G3, 0) = :G3 or G.G3 < 0) and (coalesce(G.GT3, 0) = :GT3 or G.G3 < 0)\n"
        "and (coalesce(G.F1, 0) = :F1 or G.F1 < 0) and (coalesce(G.FT1, 0) = :FT1 or G.F1 < 0)\n"
        "and (coalesce(G.F2, 0) = :F2 or G.F2 < 0) and (coalesce(G.FT2, 0) = :FT2 or G.F2 < 0)\n"
        "order by G.PRIO desc nulls last, G.G1 desc nulls last, G.G2 desc nulls last, G.G3 desc nulls last,\n"
        "G.GT1 nulls last, G.GT2 nulls last, G.GT3 nulls last, G.F1 desc nulls last, G.F2 desc nulls last,\n"
        "G.FT1 nulls last, G.FT2 nulls last"));
    // New and old size and type must all match exactly. PriceChange takes the first row, so among
    // duplicates the lowest ID wins.
    GlassCostChg.setSql(QStringLiteral("select ") + ChangeColumns +
                        QStringLiteral(", C.SZ_OLD, C.GL_TYPE_OLD\n"
                                       "from GLASS_COST_CHG C left join S_PROD_KOEFF K on K.ID = C.K_ID\n"
                                       "where C.SZ = :SZ and C.GL_TYPE = :GL_TYPE and C.SZ_OLD = :SZ_OLD\n"
                                       "and C.GL_TYPE_OLD = :GL_TYPE_OLD and C.PROV = :PROV\n"
                                       "order by C.ID"));
    FrameCostChg.setSql(QStringLiteral("select ") + ChangeColumns +
                        QStringLiteral(", C.SZ_OLD, C.FR_TYPE_OLD\n"
                                       "from FRAME_COST_CHG C left join S_PROD_KOEFF K on K.ID = C.K_ID\n"
                                       "where C.SZ = :SZ and C.SZ_OLD = :SZ_OLD and C.FR_TYPE = :FR_TYPE\n"
                                       "and C.FR_TYPE_OLD = :FR_TYPE_OLD and C.PROV = :PROV\n"
                                       "order by C.ID"));
    // The area range is half-open: with limits 1 and 2, an area of 2 belongs to the next range.
    // NULL limits are unbounded. A row for the exact WIN_TP sorts before a general one with NULL,
    // and the reader takes the first row.
    GlassNStand.setSql(QStringLiteral("select K, B from GLASS_NOSTAND\n"
                                      "where PROV = :PROV and G_TYPE = :G_TYPE and GLASS_GEO = :GLASS_GEO\n"
                                      "and (WIN_TP = :WIN_TP or WIN_TP is null)\n"
                                      "and (:S >= S1 or S1 is null) and (:S < S2 or S2 is null)\n"
                                      "order by WIN_TP nulls last, S1 nulls last, S2 nulls last"));
    // The purchase price comes from the profile named in WD_PROF_BRUS when that has one. The inner
    // join on COST_GROUPS means that a profile without a cost group yields no row at all.
    ProfileCost.setSql(QStringLiteral(
        "select P.UNITS, P.NORM, CG.K, CG.B, coalesce(BRUS.COST_ZKUP, P.COST_ZKUP) COST_ZKUP, P.COST_PROD,\n"
        "coalesce(P.COST_PROD_DOP, P.COST_PROD) COST_PROD_DOP, coalesce(P.FIXED_PRICE, 0) FIXED_PRICE,\n"
        "coalesce(K.P, 1) P, coalesce(K.W, 1) W, coalesce(K.A, 1) A\n"
        "from PROFILE P join COST_GROUPS CG on CG.ID = P.COST_GROUP\n"
        "left join S_PROD_KOEFF K on K.ID = P.K_ID\n"
        "left join PROFILE BRUS on BRUS.ID = P.WD_PROF_BRUS\n"
        "where P.ID = :ID"));
    // Both ends of the count range are inclusive. Where ranges overlap, the lowest CNT_FROM comes
    // first, and ShprosPriceFactorRow reads only that row.
    qrShKoef.setSql(QStringLiteral("select KOEF_NAC from SH_KOEF_CNT\n"
                                   "where SH_SYS = :SH_SYS and CNT_FROM <= :CNT_SH and :CNT_SH <= CNT_TO\n"
                                   "order by CNT_FROM nulls last, CNT_TO nulls last, KOEF_NAC desc nulls last"));
    for (vh::db::QueryDataSet *ds : {&qrBaseGls, &GlassCostChg, &FrameCostChg, &GlassNStand, &ProfileCost, &qrShKoef})
        UseTransaction(*ds, OldCostTr);
    qProfPrm.setSql(QStringLiteral("select PP.ID, PP.PROF_ID, PP.PAR_NAME, PP.VAL_I, PP.VAL_F, PP.VAL_S, N.\"TYPE\"\n"
                                   "from PROF_PARAMS PP join PROF_PRM_NAMES N on N.PAR_NAME = PP.PAR_NAME\n"
                                   "where PP.PROF_ID = :id and PP.PAR_NAME = :prm\n"
                                   "order by PP.ID"));
    FMainDataSets.push_back({&qProfPrm, false});
}

// Returns whether a sale price was found. The first attempt does not report a missing base row,
// because the fallback supplier may still have one. The dealer price stays that of the requested
// supplier even when the sale price comes from the fallback, so it is 0 if that supplier had no
// base row.
bool TFurDM::CalcGlassPrice(int32_t supplier, int32_t chambers, char material, double &salePrice, double &dealerPrice,
                            int32_t geometry, int32_t productKind, double count, double perimeter, double area,
                            const int32_t (&FT)[2], const int32_t (&GT)[3], const int32_t (&F)[2],
                            const int32_t (&G)[3])
{
    bool saleFound = false;
    CalcGlassUnitCost(supplier, chambers, false, material, saleFound, salePrice, dealerPrice, geometry, productKind,
                      count, perimeter, area, FT, GT, F, G);
    if (saleFound)
        return true;
    const int32_t fallback = BaseRef->FindGlassProvider(chambers, G, GT, F, FT);
    double fallbackDealer = 0;
    // The second call overwrites salePrice, while its dealer price goes into a local that is
    // dropped.
    const bool rowFound = CalcGlassUnitCost(fallback, chambers, true, material, saleFound, salePrice, fallbackDealer,
                                            geometry, productKind, count, perimeter, area, FT, GT, F, G);
    // A missing base row was already reported inside the call, so this message is only for a row
    // whose sale price is NULL.
    if (rowFound && !saleFound)
        ShowMsg(QStringLiteral("Не найдена продажная цена для стеклопакета ") +
                    BaseRef->GlassDescription(chambers, G, GT, F, FT, false),
                vh::ui::MbIconWarning);
    return saleFound;
}

// The result tells whether a base row exists; saleFound tells whether that row also has a sale
// price. Both prices are 0 when there is no row. The report flag controls only the message about a
// missing base row, not those about missing replacement prices.
bool TFurDM::CalcGlassUnitCost(int32_t supplier, int32_t chambers, bool report, char material, bool &saleFound,
                               double &salePrice, double &dealerPrice, int32_t geometry, int32_t productKind,
                               double count, double perimeter, double area, const int32_t (&FT)[2],
                               const int32_t (&GT)[3], const int32_t (&F)[2], const int32_t (&G)[3])
{
    saleFound = true;
    salePrice = 0;
    dealerPrice = 0;
    // Neutral values: without a GLASS_NOSTAND row the final step leaves the prices as they are.
    double kn = 1, bn = 0;
    GlassNStand.close();
    GlassNStand.setParam(QStringLiteral("PROV"), supplier);
    GlassNStand.setParam(QStringLiteral("WIN_TP"), productKind);
    GlassNStand.setParam(QStringLiteral("S"), area);
    GlassNStand.setParam(QStringLiteral("GLASS_GEO"), geometry);
    GlassNStand.setParam(QStringLiteral("G_TYPE"), chambers);
    GlassNStand.open();
    if (!GlassNStand.isEmpty()) {
        kn = GlassNStand.fieldByName(QStringLiteral("K")).asFloat();
        bn = GlassNStand.fieldByName(QStringLiteral("B")).asFloat();
    }
    GlassNStand.close();

    const TGlassUnit unit = UnitOf(chambers, FT, GT, F, G);
    const std::vector<TGlassCand> cands = GlassCandidates(supplier, unit, area);
    if (cands.empty()) {
        if (report)
            ShowMsg(QStringLiteral("Не настроена цена базового пакета ") +
                        BaseRef->GlassDescription(chambers, G, GT, F, FT, false),
                    vh::ui::MbIconWarning);
        saleFound = false;
        return false;
    }
    // Only the best candidate is priced; the order was settled by SortCandidates.
    const TGlassCand &row = cands.front();
    const double factor = GlassMaterialFactor(row.P, row.W, row.A, material);
    // Both prices start from the same COST_PROD, factor and area and differ only in the price
    // pair: the base pair for the dealer, the current pair for the sale.
    const double baseDealer = GlassBasePrice(row.CostProd, factor, BasePair(), area);
    const double baseSale = GlassBasePrice(row.CostProd, factor, CurrentPair(), area);
    dealerPrice = baseDealer;
    salePrice = baseSale;
    // The calculation goes on without a sale price, so the caller still gets a dealer price.
    saleFound = row.NoSalePrice == 0;

    // Every replacement adds to the base prices of the row, not to the running totals.
    const TGlassMeasures measures{count, perimeter, area};
    // With a base of 1000 and two replacements of share 0.1 and 0.2 the result is 1000 + 100 + 200
    // = 1300, not the 1320 that compounding would give. The order of the replacements therefore
    // does not matter.
    const auto add = [&](const TGlassChangeCost &cost) {
        dealerPrice += baseDealer * cost.Share + cost.Dealer.toDouble();
        salePrice += baseSale * cost.Share + cost.Sale.toDouble();
    };
    // A negative size in the row gives the pane its base price assumes. With row.g[1] = -4 and a
    // requested 6, the surcharge for replacing 4 by 6 is looked up; a requested 4 of the same type
    // costs nothing extra. Positions with a size of 0 or more were matched exactly by the query
    // and need no surcharge.
    for (int k = 0; k < 3; ++k) {
        TGlassChangeCost cost;
        if (chambers >= PaneFrom[k] && row.g[k] < 0 &&
            GlassChangeCost(supplier, -row.g[k], row.gt[k], unit.G[k], unit.GT[k], material, measures, cost))
            add(cost);
    }
    for (int k = 0; k < 2; ++k) {
        TGlassChangeCost cost;
        if (chambers >= SpacerFrom[k] && row.f[k] < 0 &&
            SpacerChangeCost(supplier, -row.f[k], row.ft[k], unit.F[k], unit.FT[k], material, measures, cost))
            add(cost);
    }
    // The correction comes after the surcharges, so K scales them too while B is added once: 1300
    // with K = 1.2 and B = 50 gives 1610.
    dealerPrice = dealerPrice * kn + bn;
    salePrice = salePrice * kn + bn;
    return true;
}

// Answers from FGlassCands where possible. Empty lists are kept as well, so an unpriced make-up is
// not queried again. Changes to the price table stay unseen for a kept key until the cache is
// cleared. The caller gets its own copy, which outlives any clearing.
std::vector<TGlassCand> TFurDM::GlassCandidates(int32_t supplier, const TGlassUnit &unit, double area)
{
    // Areas change with every resize: a long session does not keep them all.
    constexpr size_t MostKept = 4096;
    // Every value that is bound to the base query must be part of the key, otherwise one make-up
    // would get the rows of another. The area is compared unrounded.
    const TGlassCandKey key{supplier,
                            {unit.Chambers, unit.G[0], unit.G[1], unit.G[2], unit.GT[0], unit.GT[1], unit.GT[2],
                             unit.F[0], unit.F[1], unit.FT[0], unit.FT[1]},
                            area};
    // NaN is not equal even to itself and cannot work as a lookup key, so such areas go past the
    // cache.
    if (!std::isfinite(area))
        return ReadGlassCandidates(supplier, unit, area);
    if (const auto kept = FGlassCands.find(key); kept != FGlassCands.end())
        return kept->second;
    // A full cache is emptied as a whole, with no record of which entries were used last.
    if (FGlassCands.size() >= MostKept)
        FGlassCands.clear();
    std::vector<TGlassCand> cands = ReadGlassCandidates(supplier, unit, area);
    FGlassCands.emplace(key, cands);
    return cands;
}

// Reads all matching rows, not just the first, and leaves their final order to SortCandidates.
std::vector<TGlassCand> TFurDM::ReadGlassCandidates(int32_t supplier, const TGlassUnit &unit, double area)
{
    qrBaseGls.close();
    qrBaseGls.setParam(QStringLiteral("PROV"), supplier);
    qrBaseGls.setParam(QStringLiteral("PACK_TYPE"), unit.Chambers);
    qrBaseGls.setParam(QStringLiteral("S"), area);
    for (int k = 0; k < 3; ++k) {
        qrBaseGls.setParam(QStringLiteral("G%1").arg(k + 1), unit.G[k]);
        qrBaseGls.setParam(QStringLiteral("GT%1").arg(k + 1), unit.GT[k]);
    }
    for (int k = 0; k < 2; ++k) {
        qrBaseGls.setParam(QStringLiteral("F%1").arg(k + 1), unit.F[k]);
        qrBaseGls.setParam(QStringLiteral("FT%1").arg(k + 1), unit.FT[k]);
    }
    qrBaseGls.open();
    const auto integer = [this](const QString &name) { return qrBaseGls.fieldByName(name).asInteger(); };
    const auto real = [this](const char *name) { return qrBaseGls.fieldByName(QLatin1String(name)).asFloat(); };
    std::vector<TGlassCand> cands;
    for (qrBaseGls.first(); !qrBaseGls.eof(); qrBaseGls.next()) {
        TGlassCand c;
        for (int k = 0; k < 3; ++k) {
            c.g[k] = integer(QStringLiteral("G%1").arg(k + 1));
            c.gt[k] = integer(QStringLiteral("GT%1").arg(k + 1));
        }
        for (int k = 0; k < 2; ++k) {
            c.f[k] = integer(QStringLiteral("F%1").arg(k + 1));
            c.ft[k] = integer(QStringLiteral("FT%1").arg(k + 1));
        }
        c.Prio = integer(QStringLiteral("PRIO"));
        c.CostZkup = real("COST_ZKUP");
        c.CostProd = real("COST_PROD");
        // CostProd alone is a plain number and cannot show that the column was NULL, so the flag
        // carries that to CalcGlassUnitCost.
        c.NoSalePrice = qrBaseGls.fieldByName(QStringLiteral("COST_PROD")).isNull() ? 1 : 0;
        c.P = real("P");
        c.W = real("W");
        c.A = real("A");
        // SortCandidates receives only the list, so whatever it needs to know about the requested
        // unit has to be stored in the candidate here.
        MeasureCandidate(c, unit);
        cands.push_back(c);
    }
    qrBaseGls.close();
    SortCandidates(cands);
    return cands;
}

// The base size arrives positive, with the sign of the wildcard already removed by the caller.
// False means that there is nothing to add, either because the pane is unchanged or because no
// price row exists; only the second case shows a message.
bool TFurDM::GlassChangeCost(int32_t supplier, int32_t baseSize, int32_t baseCode, int32_t size, int32_t code,
                             char material, const TGlassMeasures &measures, TGlassChangeCost &cost)
{
    cost = {};
    // Size and type must both agree: the same thickness in another type is still a replacement.
    if (size == baseSize && code == baseCode)
        return false;
    GlassCostChg.close();
    GlassCostChg.setParam(QStringLiteral("SZ"), size);
    GlassCostChg.setParam(QStringLiteral("GL_TYPE"), code);
    GlassCostChg.setParam(QStringLiteral("SZ_OLD"), baseSize);
    GlassCostChg.setParam(QStringLiteral("GL_TYPE_OLD"), baseCode);
    GlassCostChg.setParam(QStringLiteral("PROV"), supplier);
    return PriceChange(GlassCostChg, QStringLiteral("Не настроена цена замены стекла на ") + QString::number(size),
                       material, measures, BasePair(), CurrentPair(), cost);
}

// Works as GlassChangeCost does, but on FRAME_COST_CHG, and its message names the old size as well
// as the new one.
bool TFurDM::SpacerChangeCost(int32_t supplier, int32_t baseSize, int32_t baseCode, int32_t size, int32_t code,
                              char material, const TGlassMeasures &measures, TGlassChangeCost &cost)
{
    cost = {};
    if (size == baseSize && code == baseCode)
        return false;
    FrameCostChg.close();
    FrameCostChg.setParam(QStringLiteral("SZ"), size);
    FrameCostChg.setParam(QStringLiteral("SZ_OLD"), baseSize);
    FrameCostChg.setParam(QStringLiteral("FR_TYPE"), code);
    FrameCostChg.setParam(QStringLiteral("FR_TYPE_OLD"), baseCode);
    FrameCostChg.setParam(QStringLiteral("PROV"), supplier);
    return PriceChange(FrameCostChg,
                       QStringLiteral("Не настроена цена замены рамки c ") + QString::number(baseSize) +
                           QStringLiteral(" на ") + QString::number(size),
                       material, measures, BasePair(), CurrentPair(), cost);
}

// No matching range and a NULL factor both give an empty result, which the caller can tell from a
// stored factor of 0.
std::optional<double> TFurDM::ShprosPriceFactorRow(int32_t shSys, int32_t junctions)
{
    qrShKoef.close();
    qrShKoef.setParam(QStringLiteral("SH_SYS"), shSys);
    qrShKoef.setParam(QStringLiteral("CNT_SH"), junctions);
    qrShKoef.open();
    std::optional<double> factor;
    if (!qrShKoef.isEmpty() && !qrShKoef.fieldByName(QStringLiteral("KOEF_NAC")).isNull())
        factor = qrShKoef.fieldByName(QStringLiteral("KOEF_NAC")).asFloat();
    qrShKoef.close();
    return factor;
}
