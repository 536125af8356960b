/*
 * Replaces an order's stored installation: its old rows are deleted, then each object that has a
 * position is written, with its used operations as cost rows. Purchase totals for each service
 * then go to the caller's price list. The writes run in FBase.TrW, which is not committed here,
 * while services are read through FFur.OldCostTr.
 */
#include "designer/orders/montage/MntgStore.h"

#include "designer/data/ModulePlugIns.h"
#include "designer/data/OVBase.h"
#include "designer/hardware/FurDM.h"
#include "platform/db/Statement.h"

#include <utility>
#include <vector>

void TMntgStore::SaveOrderMontage(int32_t orderId, QVector<TPriceItem> &purchases)
{
    vh::db::Transaction &tr = FBase.TrW;
    for (const char *table : {"MONTAGE", "MONTAGE_SET"}) {
        vh::db::Statement del(tr,
                              QStringLiteral("DELETE FROM %1  WHERE (ORD_ID = :ORD_ID);").arg(QLatin1String(table)));
        del.setParam(QStringLiteral("ORD_ID"), orderId);
        del.execute();
    }

    // Costs go in as the money values they are (four decimals), never through a float.
    vh::db::Statement saveCost(tr, QStringLiteral("insert into MONTAGE (MON_COSTS_ID, COST, POS, COST_ZCUP, "
                                                  "MONTAGE_SET_ID, ORD_ID) values (:COSTS_ID, :COST, :POS, "
                                                  ":COST_ZCUP, :MONTAGE_SET_ID, :ORD_ID)"));
    for (const auto &obj : FObjects) {
        // Objects whose position is gone are skipped. The locate also sets the current position,
        // from which NumPos is read below.
        if (!PosDS.locate(QStringLiteral("LOC_ID"), obj->LocID))
            continue;
        // The current choice overwrites what the object held, so all saved objects agree on house
        // type and provider.
        obj->SetParam(QStringLiteral("HouseTp"), TObjValue::Integer(FHouseTp));
        obj->SetParam(QStringLiteral("Provider"), TObjValue::Integer(FProvider));
        const int32_t header = obj->SaveToDb(tr, orderId);
        const int32_t numPos = Fd(PosDS, "NumPos").asInteger();
        for (OperDS.first(); !OperDS.eof(); OperDS.next()) {
            if (!Fd(OperDS, "Use").asBoolean())
                continue;
            saveCost.setParam(QStringLiteral("COSTS_ID"), Fd(OperDS, "ID").asInteger());
            saveCost.setParam(QStringLiteral("COST"), Fd(OperDS, "Cost").value());
            saveCost.setParam(QStringLiteral("POS"), numPos);
            saveCost.setParam(QStringLiteral("COST_ZCUP"), Fd(OperDS, "CostZcup").value());
            // The header id ties the cost row to its object's rows in MONTAGE_SET.
            saveCost.setParam(QStringLiteral("MONTAGE_SET_ID"), header);
            saveCost.setParam(QStringLiteral("ORD_ID"), orderId);
            saveCost.execute();
        }
    }

    // The list is read in full and the query closed before totals are calculated; a service
    // without a provider gets provider 0.
    std::vector<std::pair<int32_t, int32_t>> services; // service, provider
    vh::db::Statement qProvUslug(
        FFur.OldCostTr, QStringLiteral("select ID, DESCR, coalesce(PROVIDER_ID, 0) PROVIDER_ID from MON_USLUGI"));
    qProvUslug.execute();
    while (qProvUslug.fetch())
        services.emplace_back(qProvUslug.value(0).asInt(), qProvUslug.value(2).asInt());
    qProvUslug.close();
    for (const auto &[service, provider] : services)
        AddPriceItem(provider, purchases, GetTotalCostZcup(service));
}
