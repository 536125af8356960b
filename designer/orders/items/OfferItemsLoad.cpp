// The additional items and nets of an offer file read into the item store.
#include "designer/core/GlassDescr.h"
#include "designer/orders/items/DopBlobs.h"
#include "designer/orders/items/OrderItemsLoad.h"
#include "designer/orders/items/OrderItemsLoadParts.h"
#include "designer/orders/items/RowValues.h"
#include "designer/orders/items/SelDopsStore.h"
#include "designer/orders/offers/OfferItemRecords.h"
#include "platform/binary/BinaryIO.h"

#include <QCoreApplication>
#include <QSet>

using vh::db::DataSet;

namespace {

// The valve of a VEVA line put on the position's first construction: its placement written into
// the line; a valve that overlaps another takes its line away with it.
void PlaceOfferValve(TSelDopsStore &store, TMainFrame *frame, const TOfferItemRecord &r, int32_t locId)
{
    // With no frame to hold the valve, the line stays in the store without a placement.
    if (!frame)
        return;
    const TValvePlacement place = ValvePlacementFromExtra(r.Extra);
    // The offer record is put into the same structure the database load uses, so
    // RestoreStoredValve serves both. The costs keep their defaults because a valve line is priced
    // at the end of LoadFromOffer.
    const TStoredDop row{.Pos = r.Position,
                         .ElemId = r.ArticleId,
                         .Length = r.Length,
                         .Width = r.Width,
                         .VentBarIndex = place.Bar,
                         .VentFrom = double(place.Offset),
                         .VentSash = place.Sash};
    const TMainFrame::TValveRestoreResult restored = RestoreStoredValve(*frame, row);
    // Only an overlap removes the line. If the restore yields no valve for another reason, the
    // line stays, unplaced.
    if (restored.Status == TMainFrame::TValveRestore::Overlaps) {
        store.DeleteItemByLocId(locId, true, false);
        return;
    }
    if (!restored.Valve)
        return;
    // The valve and its line are tied in both directions: the valve gets the line's id, and the
    // line gets the bar, the offset and the sash reference that the restore returned.
    restored.Valve->SetDopId(locId);
    EditLine(store, locId, [&](DataSet &line) {
        SetField(line, "VENT_VALVE_INSTALLED_PROFILE_ID", int32_t(place.Bar));
        SetField(line, "VENT_VALVE_FROM", place.Offset);
        SetField(line, "VENT_VALVE_TRNS", static_cast<int16_t>(restored.SashRef));
    });
}

} // namespace

void TOrderItemsLoader::LoadFromOffer(vh::bin::BinaryReader &in)
{
    // Both blocks are read whole first, so a damaged one changes nothing.
    const QList<TOfferItemRecord> items = ReadOfferItemRecords(in);
    const QList<TOfferNetRecord> nets = ReadOfferNetRecords(in);
    FStore.ClearItems();

    for (qsizetype i = 0; i < items.size(); ++i) {
        QCoreApplication::processEvents();
        const TOfferItemRecord &r = items[i];
        const bool valve = r.Purpose == VentValvePurpose;
        // Valves and hidden lines belong to the construction itself, so they are added without an
        // item list.
        TPositionList *list = valve || r.Hidden ? nullptr : FWindows.ItemList(r.Position);
        const QString characteristic =
            r.Purpose.contains(QLatin1String("OTL")) ? DripCharacteristic(r.Extra) : QString();
        const int32_t locId = FStore.AddItem(r.ArticleId, r.Position, r.Count, r.Width, r.Length, r.Purpose, r.Colors,
                                             0, 0, list, r.Hidden, -1, 0, 0, characteristic);
        // A hidden PODS line is the window's own sub-profile, so the window has to know the line's
        // id.
        if (r.Purpose == QLatin1String("PODS") && r.Hidden && FWindows.HasWindow(r.Position))
            FWindows.SetSubProfile(r.Position, r.ArticleId, locId);
        if (valve) {
            PlaceOfferValve(FStore, FWindows.FirstFrame(r.Position), r, locId);
            continue;
        }
        if (IsGlassPurpose(r.Purpose)) {
            // For glass, Kind holds the encoded descriptor instead of a line mark, and Extra holds
            // the picture, just as AddOfferLine writes them.
            TGlassDescr glass;
            GlassDescrFromOfferRecord(glass, r.Kind);
            EditLine(FStore, locId, [&](DataSet &line) {
                SetField(line, "GLS_DESC", GlassDescBlob(glass));
                if (!r.Extra.isEmpty())
                    SetField(line, "PIC_STM", r.Extra);
                DescribeGlassLine(FStore, FBase, line, glass, true);
            });
            // RepriceGlass works on the current line and reads GLS_DESC from it, so it can run
            // only after the edit above and a successful locate.
            if (FStore.LocateItem(locId))
                FStore.RepriceGlass();
            continue;
        }
        // A first Kind value of 1 marks a constructed line whose components follow; any other line
        // is complete here.
        if (r.Kind[0] != 1)
            continue;
        FStore.LocateItem(locId);
        // The line's own amounts are read before any component is added, because they are kept
        // separately below.
        const double ownSale = FieldFloat(FStore.DopInf, "COST_PROD");
        const double ownPurchase = FieldFloat(FStore.DopInf, "COST_ZCUP");
        double sale = ownSale;
        double purchase = ownPurchase;
        // The inner loop advances the outer index, so components don't become lines themselves.
        // For marks 1, 2, 2, 0 it stops with i at 2 and the outer loop goes on with the fourth
        // record. Glass is excluded because a 2 in its Kind is part of the descriptor.
        for (; i + 1 < items.size() && items[i + 1].Kind[0] == 2 && !IsGlassPurpose(items[i + 1].Purpose); ++i) {
            const TOfferItemRecord &part = items[i + 1];
            const TPartHandData hand = PartHandDataFromExtra(part.Extra);
            FStore.AddComponentPriced(part.ArticleId, part.Position, part.Count, part.Width, part.Length, part.Purpose,
                                      part.Colors, 0, 0, part.Hidden, hand.HandPrice, hand.HandId, hand.IronId);
            // This relies on ConstrInf standing on the component that was just added.
            sale += FieldFloat(FStore.ConstrInf, "COST_PROD");
            purchase += FieldFloat(FStore.ConstrInf, "COST_ZCUP");
        }
        EditLine(FStore, locId, [&](DataSet &line) {
            SetField(line, "CONSTRUCT", 1);
            // The SAVE fields keep the line's own amounts and the plain ones the total: an own
            // sale of 100 with parts of 30 and 20 gives 100 and 150.
            SetField(line, "COST_PROD_SAVE", ownSale);
            SetField(line, "COST_ZCUP_SAVE", ownPurchase);
            SetField(line, "COST_PROD", sale);
            SetField(line, "COST_ZCUP", purchase);
        });
    }

    QSet<int64_t> seen;
    for (const TOfferNetRecord &n : nets) {
        QCoreApplication::processEvents();
        if (n.Opening != 0 && n.Position != 0) {
            // One opening of a position takes one net, and the first record wins. Position 3 with
            // opening 2 gives the key 30002; keys stay distinct while opening numbers are below
            // 10000. Nets without an opening or a position skip this check and may repeat.
            const int64_t key = int64_t(n.Opening) + int64_t(n.Position) * 10000;
            if (seen.contains(key))
                continue;
            seen.insert(key);
        }
        const int32_t locId =
            FStore.AddItem(n.NetType, n.Position, n.Count, n.Width, n.Height, n.Purpose, n.Colors, n.Opening, 0,
                           n.Opening == 0 ? FWindows.ItemList(n.Position) : nullptr, false, -1, 0, 0, QString());
        // A net in an opening is attached to its plane instead of appearing in the position's item
        // list.
        if (n.Opening != 0 && FWindows.HasWindow(n.Position))
            FWindows.SetPlaneMosquitoNet(n.Position, n.Opening, locId, n.NetType);
    }
    // No amounts are taken from the records, so pricing runs last, when the lines and their ties
    // to the windows are in place.
    FStore.RepriceAll();
}
