/*
 * Writes the edited head as a run of updates on the caller's transaction, without committing. The
 * order of the steps matters: the customer order's row comes first, then the open stage and its
 * windows, and only then the totals, which are read back from the stage rows just written. The
 * dealer's number goes last and reaches the order rows through the stages.
 */
#include "designer/orders/head/StoredOrderHead.h"

#include "designer/orders/head/EditedOrderHead.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/text/DateDouble.h"

namespace {

// A day that is not set gives an empty value, so storing it clears the column instead of keeping
// the old date.
vh::db::Value DayValue(const std::optional<int32_t> &day)
{
    return day ? vh::db::Value(vh::text::dateFromDouble(*day)) : vh::db::Value();
}

// Writes one stage's row, found by its ID. Each listed column is overwritten, so the working copy
// must hold the full values and not just the changed ones.
void StoreStage(vh::db::Transaction &tr, const TEditedStage &stage)
{
    vh::db::Statement st(tr, QStringLiteral("update STAGE_LIST set WINNUM = :WINNUM, WINNUM_NS = :WINNUM_NS, "
                                            "AL_WINNUM = :AL_WINNUM, MAKEDATE = :MAKEDATE, UNLOADDATE = :UNLOADDATE, "
                                            "ADDRESS = :ADDRESS, DELIVERYTIME = :DELIVERYTIME, ISOURCAR = :ISOURCAR, "
                                            "DISCHARGE = :DISCHARGE, FLOOR = :FLOOR, CHARGE = :CHARGE, "
                                            "REGION_ID = :REGION_ID where ID = :ID"));
    st.setParam(QStringLiteral("WINNUM"), stage.WinNum);
    st.setParam(QStringLiteral("WINNUM_NS"), stage.WinNumNs);
    st.setParam(QStringLiteral("AL_WINNUM"), stage.AlWinNum);
    st.setParam(QStringLiteral("MAKEDATE"), DayValue(stage.Delivery.MakeDay));
    st.setParam(QStringLiteral("UNLOADDATE"), DayValue(stage.Delivery.UnloadDay));
    st.setParam(QStringLiteral("ADDRESS"), stage.Address);
    st.setParam(QStringLiteral("DELIVERYTIME"), stage.DeliveryTime);
    st.setParam(QStringLiteral("ISOURCAR"), stage.Delivery.OwnCar ? 1 : 0);
    st.setParam(QStringLiteral("DISCHARGE"), stage.Delivery.Discharge);
    st.setParam(QStringLiteral("FLOOR"), stage.Delivery.Floor);
    st.setParam(QStringLiteral("CHARGE"), stage.Delivery.Charge);
    st.setParam(QStringLiteral("REGION_ID"), stage.Delivery.RegionId);
    st.setParam(QStringLiteral("ID"), stage.Id);
    st.execute();
}

} // namespace

void StoreEditedOrderHead(vh::db::Transaction &tr, int32_t winOrderId, const TEditedOrderHead &head,
                          THeadChanges changes)
{
    if (!changes.Data)
        return;
    // The coalesce lets one statement serve both cases: an empty DEALERID parameter keeps the
    // stored dealer, a filled one replaces it.
    vh::db::Statement order(tr, QStringLiteral("update WINORDER_LIST set WINNUM = :WINNUM, WINNUM_NS = :WINNUM_NS, "
                                               "AL_WINNUM = :AL_WINNUM, DEALERID = coalesce(:DEALERID, DEALERID) "
                                               "where ID = :ID"));
    // These three counts stand only until the totals further down replace them within the same
    // call.
    order.setParam(QStringLiteral("WINNUM"), head.WinNum);
    order.setParam(QStringLiteral("WINNUM_NS"), head.WinNumNs);
    order.setParam(QStringLiteral("AL_WINNUM"), head.AlWinNum);
    order.setParam(QStringLiteral("DEALERID"),
                   head.DealerChanged ? vh::db::Value(head.OrderDealerId) : vh::db::Value());
    order.setParam(QStringLiteral("ID"), winOrderId);
    order.execute();

    // Only the open stage is written; the others in the working copy are passed over, and their
    // stored counts still enter the totals.
    for (const TEditedStage &stage : head.Stages)
        if (stage.Id == head.CurrentStageId)
            StoreStage(tr, stage);

    // One statement serves all materials, with its parameters set again for each row. It only
    // updates: a material without a stored row for this stage changes nothing and gets no new row.
    vh::db::Statement windows(tr, QStringLiteral("update STAGE_WINNUM set WINNUM = :WINNUM, WINNUM_NS = :WINNUM_NS "
                                                 "where STAGE_ID = :STAGE_ID and MATERIAL = :MATERIAL"));
    for (const TMaterialWindows &row : head.StageWindows) {
        windows.setParam(QStringLiteral("WINNUM"), row.WinNum);
        windows.setParam(QStringLiteral("WINNUM_NS"), row.WinNumNs);
        windows.setParam(QStringLiteral("STAGE_ID"), head.CurrentStageId);
        windows.setParam(QStringLiteral("MATERIAL"), row.MaterialId);
        windows.execute();
    }

    // The customer order counts what its stages count.
    vh::db::Statement sums(tr, QStringLiteral("update WINORDER_LIST set "
                                              "WINNUM = (select sum(WINNUM) from STAGE_LIST where ORDERID = :ID), "
                                              "WINNUM_NS = "
                                              "(select sum(WINNUM_NS) from STAGE_LIST where ORDERID = :ID), "
                                              "AL_WINNUM = "
                                              "(select sum(AL_WINNUM) from STAGE_LIST where ORDERID = :ID) "
                                              "where ID = :ID"));
    // This must run after StoreStage, or the totals would still hold the open stage's old counts.
    // With stages of 3 and 5 windows WINNUM becomes 8. An order without stages gets null, since a
    // sum over no rows is null. The one parameter fills all four places of :ID.
    sums.setParam(QStringLiteral("ID"), winOrderId);
    sums.execute();

    if (!changes.DealerNumber)
        return;
    // The number goes to the order rows of all the customer order's stages, not just the open one.
    vh::db::Statement number(tr, QStringLiteral("update ORDERS_LIST set D_NUMBER = :D_NUMBER where MAN_ID in "
                                                "(select ID from STAGE_LIST where ORDERID = :ID)"));
    // An emptied number is stored as null rather than as an empty text.
    number.setParam(QStringLiteral("D_NUMBER"),
                    head.DNumber.isEmpty() ? vh::db::Value() : vh::db::Value(head.DNumber));
    number.setParam(QStringLiteral("ID"), winOrderId);
    number.execute();
}
