/*
 * Copies the net prices of MOSKIT_COSTS into one sheet per supplier and type in use. ExportNets
 * walks the suppliers and their types; for a pair, ExportNetType collects the width and height
 * ranges, lays out the equally sized tables from them, then reads one cost row per range pair and
 * spreads its columns over the tables at the same offset. The list from NetCostColumns fixes both
 * the table order and the select order, and the import recognises the tables by its captions. The
 * loops ask running(), so a stop can leave a sheet partly filled.
 */
#include "catalog/exchange/NetExport.h"

#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

namespace {

// The longest sheet name that the workbook format allows.
constexpr int MaxSheetName = 31;

struct TRange {
    int Low = 0, High = 0;
    // ParseRange in the import splits the label at " - ", so both must keep this separator: 600
    // and 800 give "600 - 800".
    QString Label() const { return QStringLiteral("%1 - %2").arg(Low).arg(High); }
};

// Grouping reduces a range that recurs for many cost rows to one entry, for example a width range
// stored once per height range. The column names go into the text because SQL takes no parameter
// for a name.
std::vector<TRange> Ranges(vh::db::Transaction &tr, const char *low, const char *high, int prov, int type,
                           const std::function<bool()> &running)
{
    vh::db::Statement ranges(tr, QStringLiteral("select %1, %2 from MOSKIT_COSTS where MOS_PROV = :PROV and MOS_TP = "
                                                ":MOS_TP and %1 is not null and %2 is not null group by %1, %2 "
                                                "order by %1")
                                     .arg(QLatin1String(low), QLatin1String(high)));
    ranges.setParam(QStringLiteral("PROV"), prov);
    ranges.setParam(QStringLiteral("MOS_TP"), type);
    ranges.execute();
    std::vector<TRange> found;
    // running() stands first, so no further row is fetched after a stop.
    while (running() && ranges.fetch())
        found.push_back({ranges.value(0).asInt(), ranges.value(1).asInt()});
    return found;
}

void ExportNetType(vh::db::Transaction &tr, TExportBook &book, int n, int prov, const QString &provName, int type,
                   const QString &typeName, const QString &colour, const std::function<bool()> &running)
{
    if (book.Progress.SheetStarted)
        book.Progress.SheetStarted(QStringLiteral("Москитные сетки: %1 %2").arg(provName, typeName), 0);
    // The number stands in front, so the cut to 31 characters cannot remove it.
    vh::xlsx::Sheet &sheet =
        book.GetSheet(QStringLiteral("%1 %2 %3").arg(n).arg(provName, typeName).left(MaxSheetName));
    // TPriceImport::Run picks the net import by A1, and ImportNets looks up the supplier and the
    // type by the texts in A2 and A3, so these cells must hold the stored DESCR values.
    sheet.setText(1, 1, QStringLiteral("Москитки"));
    sheet.setText(2, 1, provName);
    sheet.setText(3, 1, typeName);
    sheet.setText(3, 6, colour);
    const std::vector<TRange> widths = Ranges(tr, "W1", "W2", prov, type, running);
    const std::vector<TRange> heights = Ranges(tr, "H1", "H2", prov, type, running);
    const int h = static_cast<int>(heights.size());
    const auto &columns = NetCostColumns();
    for (size_t k = 0; k < columns.size(); ++k) {
        // A table takes a header, h rows and one blank row: with three heights the tables start at
        // rows 4, 9 and 14. The import needs the blank row as the end of a table's height labels.
        const int top = 4 + static_cast<int>(k) * (h + 2);
        sheet.setText(top, 1, columns[k].first);
        for (size_t j = 0; j < widths.size(); ++j)
            sheet.setText(top, static_cast<int>(j) + 2, widths[j].Label());
    }
    // The select lists the columns in the order of NetCostColumns, so value(k) belongs to table k.
    QStringList prices;
    for (const auto &[caption, column] : columns)
        prices << column;
    // Built once and run again with new parameters for each range pair.
    vh::db::Statement cost(tr, QStringLiteral("select %1 from MOSKIT_COSTS where MOS_PROV = :PROV and MOS_TP = "
                                              ":MOS_TP and W1 = :W1 and W2 = :W2 and H1 = :H1 and H2 = :H2")
                                   .arg(prices.join(QStringLiteral(", "))));
    for (int i = 1; i <= h && running(); ++i) {
        const TRange &height = heights[static_cast<size_t>(i - 1)];
        for (size_t k = 0; k < columns.size(); ++k)
            sheet.setText(4 + static_cast<int>(k) * (h + 2) + i, 1, height.Label());
        for (size_t j = 0; j < widths.size() && running(); ++j) {
            cost.setParam(QStringLiteral("PROV"), prov);
            cost.setParam(QStringLiteral("MOS_TP"), type);
            cost.setParam(QStringLiteral("W1"), widths[j].Low);
            cost.setParam(QStringLiteral("W2"), widths[j].High);
            cost.setParam(QStringLiteral("H1"), height.Low);
            cost.setParam(QStringLiteral("H2"), height.High);
            cost.execute();
            // One row per pair is read. A NULL price leaves its cell empty instead of showing 0, a
            // difference the import keeps.
            if (cost.fetch())
                for (size_t k = 0; k < columns.size(); ++k)
                    if (!cost.value(static_cast<int>(k)).isNull())
                        sheet.setNumber(4 + static_cast<int>(k) * (h + 2) + i, static_cast<int>(j) + 2,
                                        cost.value(static_cast<int>(k)).asDouble());
            // Ends this pair's result before the statement runs again.
            cost.close();
        }
    }
}

} // namespace

const std::vector<std::pair<QString, QString>> &NetCostColumns()
{
    // Built at the first call and kept until the program ends, so the returned reference stays
    // valid. Changing a caption makes the import pass over that table in workbooks written
    // earlier.
    static const std::vector<std::pair<QString, QString>> columns{
        {QStringLiteral("СеткаЗ"), QStringLiteral("SETKA_ZKUP")},
        {QStringLiteral("СеткаП"), QStringLiteral("SETKA_PROD")},
        {QStringLiteral("ШиринаЗ"), QStringLiteral("WIDTH_ZKUP")},
        {QStringLiteral("ШиринаП"), QStringLiteral("WIDTH_PROD")},
        {QStringLiteral("ВысотаЗ"), QStringLiteral("HEIGHT_ZKUP")},
        {QStringLiteral("ВысотаП"), QStringLiteral("HEIGHT_PROD")},
        {QStringLiteral("ПлощадьЗ"), QStringLiteral("S_ZKUP")},
        {QStringLiteral("ПлощадьП"), QStringLiteral("S_PROD")},
    };
    return columns;
}

void ExportNets(vh::db::Transaction &tr, TExportBook &book, const std::function<bool()> &running)
{
    tr.startIfNotActive();
    vh::db::Statement provs(tr, QStringLiteral("select ID, DESCR from MOSKIT_PROV"));
    provs.execute();
    while (running() && provs.fetch()) {
        const int prov = provs.value(0).asInt();
        const QString provName = provs.value(1).asString();
        // The left join keeps types that have no colour.
        vh::db::Statement types(tr, QStringLiteral("select T.ID, T.DESCR, C.DESCR from MOSKIT_PR_TYPES P join "
                                                   "MOSKIT_TYPES T on T.ID = P.MOS_TP left join COLORS C on "
                                                   "C.ID = T.COLOR_ID where P.PROV = :PROV_IN and P.USED = 1"));
        types.setParam(QStringLiteral("PROV_IN"), prov);
        types.execute();
        // The number restarts at 1 for each supplier.
        for (int n = 1; running() && types.fetch(); ++n)
            ExportNetType(tr, book, n, prov, provName, types.value(0).asInt(), types.value(1).asString(),
                          types.value(2).asString(), running);
        // Progress moves once per supplier, however many types it has.
        if (book.Progress.RowDone)
            book.Progress.RowDone();
    }
}
