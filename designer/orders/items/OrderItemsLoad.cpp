// The order's additional items read back from the database into the item store.
#include "designer/orders/items/OrderItemsLoad.h"

#include "designer/core/ProfileRecord.h"
#include "designer/data/OVBase.h"
#include "designer/hardware/FurDM.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/opening/VentValve.h"
#include "designer/orders/items/DopBlobs.h"
#include "designer/orders/items/OrderItemsLoadParts.h"
#include "designer/orders/items/RowValues.h"
#include "designer/orders/items/SelDopsStore.h"
#include "platform/zip/Archive.h"

#include <tuple>

using vh::db::DataSet;

namespace {

int32_t Int(const DataSet &rows, const char *name) { return rows.fieldByName(QLatin1String(name)).asInteger(); }
QString Text(const DataSet &rows, const char *name) { return rows.fieldByName(QLatin1String(name)).asString(); }
// Amounts stay in fixed-point Currency until they are written to a line, so sums and comparisons
// of costs are free of floating-point error.
vh::Currency Money(const DataSet &rows, const char *name)
{
    return rows.fieldByName(QLatin1String(name)).value().asCurrency();
}
// Only the exact text Y hides a row; anything else counts as visible.
bool Hidden(const DataSet &rows) { return Text(rows, "HIDDEN") == QLatin1String("Y"); }

// The rows of a composite item that make one line: equal in everything before the first row id.
struct TCompositeGroup {
    int32_t Article = 0;
    int32_t Pos = 0;
    int32_t Width = 0;
    int32_t Length = 0;
    QString Purp;
    QString Colors;
    int32_t Trans = 0;
    bool Hidden = false;
    vh::Currency CostZkup;
    vh::Currency CostProd;
    // The components are read through this one id on behalf of all rows in the group.
    int32_t FirstId = 0;
    // Becomes the count of the finished line.
    int32_t Rows = 0;

    // Leaves out FirstId and Rows, which differ between rows of one item. Costs are compared by
    // their raw values, so the smallest difference in price starts a new line.
    bool SameItem(const TCompositeGroup &o) const
    {
        return std::tie(Article, Pos, Width, Length, Purp, Colors, Trans, Hidden, CostZkup.raw, CostProd.raw) ==
               std::tie(o.Article, o.Pos, o.Width, o.Length, o.Purp, o.Colors, o.Trans, o.Hidden, o.CostZkup.raw,
                        o.CostProd.raw);
    }
};

// A GLASSES picture archive's drawing; none for no archive or a damaged one.
QByteArray GlassPicture(const QByteArray &archive)
{
    if (archive.isEmpty())
        return {};
    // A damaged archive costs only the picture: its error ends here and the glass line is still
    // loaded. An archive without a GRAPH entry gives the same empty result.
    try {
        const vh::zip::Archive zip(archive, vh::zip::NameCodePage::Cp1251);
        return zip.contains(QStringLiteral("GRAPH")) ? zip.extract(QStringLiteral("GRAPH")) : QByteArray();
    } catch (const vh::zip::Error &) {
        return {};
    }
}

} // namespace

TOrderItemsLoader::TOrderItemsLoader(TSelDopsStore &store, TOVBase &base, TFurDM &fur, TItemWindows &windows)
    : FStore(store), FBase(base), FFur(fur), FWindows(windows)
{
}

// Replaces the store's content with the order's stored items. Plain items, composites, nets and
// glass units follow in that order, which is also the order in which their lines are added. Unlike
// LoadFromOffer it does not finish with RepriceAll, since the database rows carry their own costs.
// A null glassIds leaves glass units out.
void TOrderItemsLoader::LoadFromDatabase(int32_t orderId, const QList<int32_t> *glassIds)
{
    FStore.ClearItems();
    // The loops walk a copy, so they don't depend on FLoadKeys staying unchanged while the store
    // is being filled.
    const QStringList patterns = FStore.FLoadKeys;
    for (const QString &pattern : patterns)
        LoadPlainItems(orderId, pattern);
    for (const QString &pattern : patterns)
        LoadComposites(orderId, pattern);
    LoadNets(orderId);
    if (glassIds)
        LoadGlassUnits(orderId, *glassIds);
}

void TOrderItemsLoader::LoadPlainItems(int32_t orderId, const QString &pattern)
{
    FFur.LoadDops(orderId, pattern);
    DataSet &rows = FFur.LoadDopsSql;
    for (rows.first(); !rows.eof(); rows.next()) {
        const QString purp = Text(rows, "PURP");
        // DRNG rows get no line, here or in LoadComposites.
        if (purp == QLatin1String("DRNG"))
            continue;
        const int32_t pos = Int(rows, "POS");
        const int32_t count = Int(rows, "CNT");
        const int32_t trans = Int(rows, "TRANS");
        const bool hidden = Hidden(rows);
        if (purp == VentValvePurpose) {
            // A missing bar index is passed as -1 so that it can't be mistaken for bar 0.
            TStoredDop valve{.Pos = pos,
                             .ElemId = Int(rows, "ELEM_ID"),
                             .Length = Int(rows, "LENGTH"),
                             .Width = Int(rows, "WIDTH"),
                             .CostZkup = Money(rows, "COST_ZKUP"),
                             .CostProd = Money(rows, "COST_PROD"),
                             .VentBarIndex = rows.fieldByName(QStringLiteral("VENT_VALVE_INSTALLED_PROFILE_ID")).isNull()
                                                 ? -1
                                                 : Int(rows, "VENT_VALVE_INSTALLED_PROFILE_ID"),
                             .VentFrom = rows.fieldByName(QStringLiteral("VENT_VALVE_FROM")).asFloat(),
                             .VentSash = Int(rows, "VENT_VALVE_TRNS")};
            LoadValve(valve, Text(rows, "KRAS"), trans, hidden, count);
            continue;
        }
        QString characteristic = Text(rows, "CHARACT");
        // The picture id travels inside the characteristic, behind a zero character that separates
        // it from the text: text A with picture 15 becomes A, the zero character, then 15. Without
        // a picture the text is passed as it is.
        if (const int32_t picture = Int(rows, "PIC_ID"); picture != 0)
            characteristic += QChar(0) + QString::number(picture);
        const int32_t article = Int(rows, "ELEM_ID");
        const int32_t width = Int(rows, "WIDTH");
        const int32_t length = Int(rows, "LENGTH");
        // A hidden row gets a line in the store but no place in the position's item list.
        const int32_t locId = FStore.AddItem(article, pos, count, width, length, purp, Text(rows, "KRAS"), 0, trans,
                                             hidden ? nullptr : FWindows.ItemList(pos), hidden, -1, 0, 0,
                                             characteristic);
        if (purp == QLatin1String("PODS") && hidden && FWindows.HasWindow(pos))
            FWindows.SetSubProfile(pos, article, locId);
        EditLine(FStore, locId, [&](DataSet &line) {
            // The stored costs are set after AddItem, so the line ends up with the amounts saved
            // in the order.
            SetStoredCosts(line, Money(rows, "COST_ZKUP"), Money(rows, "COST_PROD"), count);
            SetField(line, "CONSTRUCT", Int(rows, "CONSTRUCT"));
            // A nonzero TRANS marks a transferred row, for which the stored size and count are
            // recorded as well.
            if (trans != 0)
                SetTransfer(line, width, length, count);
        });
    }
    rows.close();
}

void TOrderItemsLoader::LoadValve(const TStoredDop &row, const QString &colors, int32_t trans, bool hidden,
                                  int32_t count)
{
    // The valve is restored before its line is added, the reverse of the offer load. A row whose
    // position has no frame, or whose valve can't be put back, therefore leaves no line behind.
    TMainFrame *frame = FWindows.FirstFrame(row.Pos);
    if (!frame)
        return;
    const TMainFrame::TValveRestoreResult restored = RestoreStoredValve(*frame, row);
    if (!restored.Valve)
        return;
    // AddItem receives the placement directly: the offset loses its fraction, so 12.7 becomes 12,
    // and the sash is the reference found by the restore, not the stored number.
    const int32_t locId =
        FStore.AddItem(row.ElemId, row.Pos, count, row.Width, row.Length, VentValvePurpose, colors, 0, trans, nullptr,
                       hidden, row.VentBarIndex, int32_t(row.VentFrom), restored.SashRef, QString());
    EditLine(FStore, locId, [&](DataSet &line) {
        SetStoredCosts(line, row.CostZkup, row.CostProd, count);
        if (trans != 0)
            SetTransfer(line, row.Width, row.Length, count);
    });
    // Ties the valve in the frame to its line, which is possible only now that the line has an id.
    restored.Valve->SetDopId(locId);
}

void TOrderItemsLoader::LoadComposites(int32_t orderId, const QString &pattern)
{
    vh::db::QueryDataSet &rows = FFur.LoadAllConstr;
    // The query is closed first so that it runs again with the new order and pattern.
    rows.close();
    rows.setParam(QStringLiteral("ORD_ID"), orderId);
    rows.setParam(QStringLiteral("PURP"), pattern);
    rows.open();
    // The groups are collected and the query is closed before the store is touched, because a
    // line's count is known only after its last row has been seen.
    QList<TCompositeGroup> groups;
    for (rows.first(); !rows.eof(); rows.next()) {
        TCompositeGroup g{.Article = Int(rows, "ELEM_ID"),
                          .Pos = Int(rows, "POS"),
                          .Width = Int(rows, "WIDTH"),
                          .Length = Int(rows, "LENGTH"),
                          .Purp = Text(rows, "PURP"),
                          .Colors = Text(rows, "KRAS"),
                          .Trans = Int(rows, "TRANS"),
                          .Hidden = Hidden(rows),
                          .CostZkup = Money(rows, "COST_ZKUP"),
                          .CostProd = Money(rows, "COST_PROD"),
                          .FirstId = Int(rows, "ID"),
                          .Rows = 1};
        // Each row is compared with the last group only, so the result depends on equal rows
        // coming one after another. Rows A, A, B, A make three lines: A twice, B once and A once.
        if (!groups.isEmpty() && groups.last().SameItem(g))
            ++groups.last().Rows;
        else
            groups << g;
    }
    rows.close();

    for (const TCompositeGroup &g : groups) {
        if (g.Purp == QLatin1String("DRNG"))
            continue;
        const int32_t locId = FStore.AddItem(g.Article, g.Pos, g.Rows, g.Width, g.Length, g.Purp, g.Colors, 0, g.Trans,
                                             g.Hidden ? nullptr : FWindows.ItemList(g.Pos), g.Hidden, -1, 0, 0,
                                             QString());
        if (g.Purp == QLatin1String("PODS") && g.Hidden && FWindows.HasWindow(g.Pos))
            FWindows.SetSubProfile(g.Pos, g.Article, locId);
        // The stored costs are for one item, so they are multiplied by the number of rows: three
        // rows at 50 start the sale at 150.
        vh::Currency sale = vh::CurrencyTimesCount(g.CostProd, g.Rows);
        vh::Currency purchase = vh::CurrencyTimesCount(g.CostZkup, g.Rows);
        // The item's own amounts are put aside before the components are added to the running
        // totals.
        const vh::Currency ownSale = sale;
        const vh::Currency ownPurchase = purchase;

        // AddComponent gets no line id, so the line just added has to be current before its parts
        // are read.
        FStore.LocateItem(locId);
        // The parts of the first row stand for those of the whole group.
        FFur.OpenConstrDops(g.FirstId, orderId);
        DataSet &parts = FFur.LoadConstrDops;
        for (parts.first(); !parts.eof(); parts.next()) {
            // The count in the database is for one item. Two pieces per item in a group of three
            // rows give six.
            const int32_t count = Int(parts, "CNT") * g.Rows;
            FStore.AddComponent(Int(parts, "ELEM_ID"), g.Pos, count, Int(parts, "WIDTH"), Int(parts, "LENGTH"),
                                Text(parts, "PURP"), Text(parts, "KRAS"), 0, Int(parts, "TRANS"), g.Hidden,
                                vh::CurrencyToFloat(Money(parts, "COST_ZKUP")),
                                vh::CurrencyToFloat(Money(parts, "COST_PROD")), Int(parts, "HAND_PRICE"),
                                Int(parts, "HAND_ID"), Int(parts, "IRON_ID"));
            // The multiplied count is used here too: six pieces at 10 raise a sale of 150 to 210.
            sale = sale + vh::CurrencyTimesCount(Money(parts, "COST_PROD"), count);
            purchase = purchase + vh::CurrencyTimesCount(Money(parts, "COST_ZKUP"), count);
        }
        parts.close();

        EditLine(FStore, locId, [&](DataSet &line) {
            // Marks the line as constructed; AddOfferLine tests this value before it writes the
            // component records.
            SetField(line, "CONSTRUCT", 1);
            if (g.Trans != 0)
                SetTransfer(line, g.Width, g.Length, g.Rows);
            // The line shows the total with its components, while the SAVE fields keep the amounts
            // without them. For the numbers above these are 210 and 150.
            SetField(line, "COST_PROD", vh::CurrencyToFloat(sale));
            SetField(line, "COST_ZCUP", vh::CurrencyToFloat(purchase));
            SetField(line, "COST_PROD_SAVE", vh::CurrencyToFloat(ownSale));
            SetField(line, "COST_ZCUP_SAVE", vh::CurrencyToFloat(ownPurchase));
        });
    }
}

void TOrderItemsLoader::LoadNets(int32_t orderId)
{
    QList<int32_t> numbers = FWindows.PositionNumbers();
    // Position 0 is not among the windows' numbers but holds the nets that belong to no window.
    // They are loaded first, as MSKO; nets of real positions become MSKP.
    numbers.prepend(0);
    DataSet &rows = FFur.LoadMos;
    for (const int32_t pos : numbers) {
        FFur.LoadNets(orderId, pos);
        for (rows.first(); !rows.eof(); rows.next()) {
            const int32_t opening = Int(rows, "TRANSOM");
            const int32_t netType = Int(rows, "MOS_TP");
            const int32_t count = Int(rows, "CNT");
            const int32_t width = Int(rows, "WIDTH");
            const int32_t height = Int(rows, "HEIGHT");
            const int32_t trans = Int(rows, "TRANS");
            // A net without an opening goes to the position's item list. One with an opening is
            // tied to its plane below instead.
            const int32_t locId = FStore.AddItem(
                netType, pos, count, width, height, pos == 0 ? QStringLiteral("MSKO") : QStringLiteral("MSKP"),
                Text(rows, "KRAS"), opening, trans, opening == 0 ? FWindows.ItemList(pos) : nullptr, false, -1, 0, 0,
                QString());
            if (opening != 0 && FWindows.HasWindow(pos))
                FWindows.SetPlaneMosquitoNet(pos, opening, locId, netType);
            // Only a transferred net keeps the id of its database row, in MOS_ID.
            const int32_t rowId = Int(rows, "ID");
            EditLine(FStore, locId, [&](DataSet &line) {
                SetStoredCosts(line, Money(rows, "COST_ZKUP"), Money(rows, "COST_PROD"), count);
                if (trans != 0) {
                    SetTransfer(line, width, height, count);
                    SetField(line, "MOS_ID", rowId);
                }
            });
        }
        // The same data set serves every position, so it is closed before the next query.
        rows.close();
    }
}

void TOrderItemsLoader::LoadGlassUnits(int32_t orderId, const QList<int32_t> &glassIds)
{
    FBase.OpenOrderGlassList(orderId);
    DataSet &rows = FBase.OrdGlassList;
    // The lines follow the order of the given ids, not that of the query. An id that is not in the
    // order is skipped.
    for (const int32_t id : glassIds) {
        if (!rows.locate(QStringLiteral("ID"), id))
            continue;
        const int32_t pos = Int(rows, "POS");
        const int32_t count = Int(rows, "CNT");
        const int32_t trans = Int(rows, "TRANS");
        // The sizes are read through Currency and then reduced to whole numbers, so any fraction
        // is handled by CurrencyToInt64 instead of the field's own integer conversion.
        const auto whole = [&rows](const char *name) {
            return int32_t(vh::CurrencyToInt64(rows.fieldByName(QLatin1String(name)).value().asCurrency()));
        };
        const int32_t width = whole("WIDTH");
        const int32_t height = whole("HEIGHT");
        const int32_t locId = FStore.AddItem(id, pos, count, width, height, QStringLiteral("GLSP"), QString(), 0, trans,
                                             FWindows.ItemList(pos), false, -1, 0, 0, QString());
        const TGlassDescr glass = FBase.LoadGlass(id).Glass;
        const QByteArray picture = GlassPicture(rows.fieldByName(QStringLiteral("GRAPH")).asBytes());
        EditLine(FStore, locId, [&](DataSet &line) {
            SetStoredCosts(line, Money(rows, "COST_ZKUP"), Money(rows, "COST_PROD"), count);
            if (trans != 0) {
                SetTransfer(line, width, height, count);
                // For transferred glass MOS_ID holds the glass id, whereas LoadNets stores a net
                // row's id in it.
                SetField(line, "MOS_ID", id);
            }
            // The descriptor is stored in the line because RepriceGlass later prices from it
            // without going back to the database.
            SetField(line, "GLS_DESC", GlassDescBlob(glass));
            // When there is no drawing, PIC_STM is left untouched.
            if (!picture.isEmpty())
                SetField(line, "PIC_STM", picture);
            DescribeGlassLine(FStore, FBase, line, glass, false);
        });
    }
    rows.close();
}
