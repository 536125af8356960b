// The open order's stage data that pricing reads.
#include "designer/ui/MainForm.h"

#include "designer/data/OVBase.h"
#include "designer/orders/head/StoredOrderHead.h"
#include "platform/db/Statement.h"

// Fills State from the stage row and its window order. If the stage or its window order is not
// found, State keeps the values it had.
void TForm1::LoadStageData()
{
    if (!OVBase)
        return;
    vh::db::Statement query(OVBase->Tr1,
                            QStringLiteral("select stage.charge, stage.floor, stage.discharge, stage.region_id, "
                                           "stage.isourcar, stage.orderid, winorder.iswhite, winorder.dealerid "
                                           "from STAGE_LIST stage "
                                           "inner join WINORDER_LIST winorder on winorder.id = stage.orderid "
                                           "where stage.id = :STG_ID"));
    query.setParam(QStringLiteral("STG_ID"), State.StageId);
    query.execute();
    if (!query.fetch())
        return;
    const auto integer = [&query](const char *name) { return query.value(QLatin1String(name)).asInt(); };
    State.OwnCar = integer("ISOURCAR") != 0;
    State.RegionId = integer("REGION_ID");
    State.Charge = integer("CHARGE");
    State.Floor = integer("FLOOR");
    State.Discharge = integer("DISCHARGE");
    // UpdateOrderStageData and the provider costs in SaveOrder use this id, so the stage must be
    // loaded before the order is saved.
    State.WinOrderId = integer("ORDERID");
    State.White = integer("ISWHITE") != 0;
    State.WinOrderDealerId = integer("DEALERID");
}

// Writes through TrW without committing: SaveOrder calls this inside its transaction, and its
// commit or rollback decides. The two flags passed along tell which edits were made.
void TForm1::UpdateOrderStageData()
{
    if (OVBase)
        StoreEditedOrderHead(OVBase->TrW, State.WinOrderId, OrderHead,
                             {State.OrderDataChanged, State.DealerNumberEdited});
}
