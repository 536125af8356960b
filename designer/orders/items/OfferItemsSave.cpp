/*
 * Turns the lines of the item store into the records of an offer file. CollectOfferItems walks
 * DopInf once, writes nets straight into their own list and hands each other line to AddOfferLine,
 * which adds the data its purpose needs. What Kind and Extra mean depends on that purpose, and
 * LoadFromOffer decodes them by the same rules, so the two must change together. Prices are not
 * written.
 */
#include "designer/orders/items/OfferItemsSave.h"

#include "designer/orders/items/DopBlobs.h"
#include "designer/orders/items/OrderItemsLoadParts.h"
#include "designer/orders/items/RowValues.h"
#include "designer/orders/items/SelDopsStore.h"

namespace {

bool IsOfferNetPurpose(const QString &purp) { return purp == QLatin1String("MSKO") || purp == QLatin1String("MSKP"); }

// The values every record of the line or component row shares.
TOfferItemRecord OfferRecordOfRow(const vh::db::DataSet &rows)
{
    // Kind and Extra keep their defaults here and are filled by the caller. Lines and components
    // can share this function because their column names are the same.
    TOfferItemRecord r;
    r.Position = FieldInt(rows, "POS");
    r.Count = FieldInt(rows, "CNT");
    r.ArticleId = FieldInt(rows, "ID");
    r.Width = FieldInt(rows, "W");
    r.Length = FieldInt(rows, "L");
    r.Purpose = FieldText(rows, "PURP");
    r.Colors = FieldText(rows, "KRAS");
    r.Hidden = rows.fieldByName(QStringLiteral("HIDDEN")).asBoolean();
    return r;
}

void AddOfferLine(TSelDopsStore &store, QList<TOfferItemRecord> &items)
{
    vh::db::DataSet &line = store.DopInf;
    TOfferItemRecord r = OfferRecordOfRow(line);
    if (r.Purpose == VentValvePurpose) {
        // The bar and the sash are narrowed to one byte each, so only values from 0 to 255 are
        // kept as they are.
        r.Extra = ValveExtra({.Bar = uint8_t(FieldInt(line, "VENT_VALVE_INSTALLED_PROFILE_ID")),
                              .Offset = FieldInt(line, "VENT_VALVE_FROM"),
                              .Sash = uint8_t(FieldInt(line, "VENT_VALVE_TRNS"))});
    } else if (r.Purpose == QLatin1String("OTLV") && FieldInt(line, "IS_SIZE_OTLV") > 0) {
        r.Extra = DripExtra(FieldText(line, "CHARACT"), FieldInt(line, "IS_SIZE_OTLV"));
    } else if (IsGlassPurpose(r.Purpose)) {
        // If the descriptor can't be read, the record is still written, with its default Kind.
        if (const std::optional<TGlassDescr> glass = ReadGlassDescBlob(line.fieldByName(QStringLiteral("GLS_DESC")).asBytes()))
            r.Kind = OfferRecordOfGlass(*glass);
        if (FieldInt(line, "GLS_GEO") != 1)
            r.Extra = line.fieldByName(QStringLiteral("PIC_STM")).asBytes();
    } else if (FieldInt(line, "CONSTRUCT") == 1) {
        // The head must come directly before its parts, since the loader takes the unbroken run of
        // marks of 2 after a 1 as that line's components.
        r.Kind[0] = 1;
        items.append(r);
        vh::db::DataSet &parts = store.ConstrInf;
        // This relies on ConstrInf showing the components of the line DopInf stands on.
        for (parts.first(); !parts.eof(); parts.next()) {
            TOfferItemRecord part = OfferRecordOfRow(parts);
            part.Kind[0] = 2;
            part.Extra = PartHandExtra({.HandPrice = parts.fieldByName(QStringLiteral("HAND_PRICE")).asBoolean() ? 1 : 0,
                                        .HandId = parts.fieldByName(QStringLiteral("HAND_ID")).asBoolean() ? 1 : 0,
                                        .IronId = FieldInt(parts, "IRON_ID")});
            items.append(part);
        }
        // The head is already in the list, so the common append below must be skipped.
        return;
    }
    items.append(r);
}

} // namespace

void CollectOfferItems(TSelDopsStore &store, QList<TOfferItemRecord> &items, QList<TOfferNetRecord> &nets)
{
    vh::db::DataSet &lines = store.DopInf;
    // The walk moves the cursor, so the current line is remembered by id; -1 stands for an empty
    // store and nothing is located afterwards.
    const int32_t current = lines.isEmpty() ? -1 : FieldInt(lines, "LOC_ID");
    for (lines.first(); !lines.eof(); lines.next()) {
        const QString purp = FieldText(lines, "PURP");
        if (!IsOfferNetPurpose(purp)) {
            AddOfferLine(store, items);
            continue;
        }
        nets.append({.Position = FieldInt(lines, "POS"),
                     .Count = FieldInt(lines, "CNT"),
                     .Opening = FieldInt(lines, "TRANSOM"),
                     .NetType = FieldInt(lines, "ID"),
                     .Width = FieldInt(lines, "W"),
                     .Height = FieldInt(lines, "L"),
                     .Purpose = purp,
                     .Colors = FieldText(lines, "KRAS"),
                     .Hidden = lines.fieldByName(QStringLiteral("HIDDEN")).asBoolean()});
    }
    if (current >= 0)
        store.LocateItem(current);
}
