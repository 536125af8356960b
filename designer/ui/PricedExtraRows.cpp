/*
 * Turns the additional-item lines of an order into priced records in one pass, keeping the order
 * of the lines. The purpose code of a line is mapped to a numeric kind first, and that kind
 * decides whether the line yields a record at all. The source lines are only read, and the result
 * is a fresh list that is empty when no line counts.
 */
#include "designer/ui/PricedExtraRows.h"

#include "designer/orders/items/SelDopsStore.h"

#include <algorithm>

namespace {

// The record kind of a line's purpose; 0 for a line that is not counted.
int32_t KindOf(const QString &purp, const std::vector<TPurposeItem> &purposes)
{
    // This table is consulted before the purpose list and ends the search even when its kind is 0.
    // GLSP is therefore left out whatever its purpose record says, while OTLS gives 3.
    static const std::pair<const char *, int32_t> fixed[] = {{"PDK1", 2}, {"PDKM", 2}, {"ZPDK", 10}, {"OTLS", 3},
                                                             {"OTLV", 3}, {"MSKO", 4}, {"MSKP", 4},  {"PODS", 5},
                                                             {"GLSP", 0}, {"SAND", 0}, {"OTKS", 0},  {"VEVA", 0}};
    for (const auto &[code, kind] : fixed)
        if (purp == QLatin1String(code))
            return kind;
    const auto purpose =
        std::find_if(purposes.begin(), purposes.end(), [&purp](const TPurposeItem &p) { return p.Id == purp; });
    // A code outside the table counts as kind 1 only if its purpose exists and has Iniface 'P'; an
    // unknown code gives 0 and the line is skipped.
    return purpose != purposes.end() && purpose->Iniface == 'P' ? 1 : 0;
}

} // namespace

QList<TPricedExtra> PricedExtraRows(const TSelDopsStore &items)
{
    const vh::db::MemDataSet &lines = items.DopInf;
    // Column positions are looked up once, before the loop, so rows are read by index and not by
    // name.
    const auto column = [&lines](const char *name) { return lines.fieldByName(QLatin1String(name)).index(); };
    const int purp = column("PURP"), id = column("ID"), count = column("CNT"), width = column("W"),
              length = column("L");
    QList<TPricedExtra> records;
    for (int row = 0; row < lines.recordCount(); ++row) {
        const int32_t kind = KindOf(lines.valueAt(row, purp).asString(), items.PurposeItems());
        if (kind == 0)
            continue;
        TPricedExtra record;
        record.Kind = kind;
        record.Count = lines.valueAt(row, count).asInt();
        record.Enabled = true;
        record.Entry.Kind = kind;
        record.Entry.ItemId = lines.valueAt(row, id).asInt();
        record.Entry.TypeId = record.Entry.ItemId; // a drip is priced by its type
        record.Entry.Width = lines.valueAt(row, width).asInt();
        record.Entry.Length = lines.valueAt(row, length).asInt();
        record.Entry.Quantity = record.Count;
        records.append(record);
    }
    return records;
}
