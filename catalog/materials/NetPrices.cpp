/*
 * Reads and writes the price table of one supplier and net type, stored as one MOSKIT_COSTS row
 * per pair of width and height range. A layer is a column of that row, so loading or saving a
 * layer touches one column across all the pairs. LoadNetRanges first gives the headers,
 * LoadNetLayer fills cells for them, and SaveNetLayer writes them back, adding rows where a pair
 * has none. Reading goes through TrR and writing through TrW, which is committed here.
 */
#include "catalog/materials/NetPrices.h"

#include "catalog/data/CatalogDM.h"
#include "catalog/data/CatalogRoutines.h"
#include "platform/db/Statement.h"

// The position is the layer number: cbCostType adds its items in this order and its index comes
// back as layer. Reordering the entries would therefore need NetCoefficientLayer to follow K_ID.
const std::array<TNetPriceLayer, 9> NetPriceLayers = {{
    {"За сетку закуп.", "SETKA_ZKUP"},
    {"За сетку прод.", "SETKA_PROD"},
    {"За ширину закуп.", "WIDTH_ZKUP"},
    {"За ширину прод.", "WIDTH_PROD"},
    {"За высоту закуп.", "HEIGHT_ZKUP"},
    {"За высоту прод.", "HEIGHT_PROD"},
    {"За площадь закуп.", "S_ZKUP"},
    {"За площадь прод.", "S_PROD"},
    {"Коэф-ты прод. цен", "K_ID"},
}};

namespace {

// Finds a cell by its exact four bounds, not by a size lying within them. SetCell supplies the six
// parameters, so both have to change together.
const QString CellWhere =
    QStringLiteral("where MOS_PROV = :PROV and MOS_TP = :TP and W1 = :W1 and W2 = :W2 and H1 = :H1 and H2 = :H2");

QStringList Ranges(TDM &dm, int32_t prov, int32_t type, const char *low, const char *high)
{
    dm.TrR.startIfNotActive();
    // The grouping gives one label per distinct pair of bounds, however many rows share it: width
    // 600 to 800 with three heights is listed once. Sorting is by the bounds, not by the joined
    // text.
    vh::db::Statement st(dm.TrR, QStringLiteral("select %1 || '-' || %2 from MOSKIT_COSTS\n"
                                                "where MOS_PROV = :PROV and MOS_TP = :TP and %1 is not null and %2 "
                                                "is not null\n"
                                                "group by %1, %2 order by %1, %2")
                                     .arg(QLatin1String(low), QLatin1String(high)));
    st.setParam(QStringLiteral("PROV"), prov);
    st.setParam(QStringLiteral("TP"), type);
    st.execute();
    QStringList ranges;
    while (st.fetch())
        ranges << st.value(0).asString();
    return ranges;
}

void SetCell(vh::db::Statement &st, int32_t prov, int32_t type, const TNetRange &width, const TNetRange &height)
{
    st.setParam(QStringLiteral("PROV"), prov);
    st.setParam(QStringLiteral("TP"), type);
    st.setParam(QStringLiteral("W1"), width.Low);
    st.setParam(QStringLiteral("W2"), width.High);
    st.setParam(QStringLiteral("H1"), height.Low);
    st.setParam(QStringLiteral("H2"), height.High);
}

// Removes each row of the range, whatever its other dimension, and commits by itself. The column
// names are put into the text because SQL parameters can stand only for values.
void DeleteRange(TDM &dm, int32_t prov, int32_t type, const TNetRange &range, const char *low, const char *high)
{
    dm.TrW.startIfNotActive();
    vh::db::Statement st(dm.TrW, QStringLiteral("delete from MOSKIT_COSTS where MOS_PROV = :PROV and MOS_TP = :TP "
                                                "and %1 = :LOW and %2 = :HIGH")
                                     .arg(QLatin1String(low), QLatin1String(high)));
    st.setParam(QStringLiteral("PROV"), prov);
    st.setParam(QStringLiteral("TP"), type);
    st.setParam(QStringLiteral("LOW"), range.Low);
    st.setParam(QStringLiteral("HIGH"), range.High);
    st.execute();
    dm.TrW.commit();
}

} // namespace

// Makes Texts and Ids as large as Heights by Widths. Entries within the new size keep their values
// and added ones are empty or 0; going from two widths to three leaves the first two cells of each
// row as they were.
void TNetPriceTable::Fit()
{
    Texts.resize(size_t(Heights.size()));
    Ids.resize(size_t(Heights.size()));
    for (size_t r = 0; r < Texts.size(); ++r) {
        Texts[r].resize(size_t(Widths.size()));
        Ids[r].resize(size_t(Widths.size()));
    }
}

TNetPriceTable LoadNetRanges(TDM &dm, int32_t prov, int32_t type)
{
    TNetPriceTable table;
    table.Widths = Ranges(dm, prov, type, "W1", "W2");
    table.Heights = Ranges(dm, prov, type, "H1", "H2");
    table.Fit();
    return table;
}

void LoadNetLayer(TDM &dm, int32_t prov, int32_t type, int layer, TNetPriceTable &table)
{
    // at() throws for a layer outside the list, before any SQL is built from it.
    const QString column = QLatin1String(NetPriceLayers.at(size_t(layer)).Column);
    dm.TrR.startIfNotActive();
    // One statement serves all cells and is run again with new bounds, so 4 heights and 5 widths
    // mean 20 executions.
    vh::db::Statement st(dm.TrR, QStringLiteral("select %1 from MOSKIT_COSTS %2").arg(column, CellWhere));
    table.Fit();
    for (qsizetype r = 0; r < table.Heights.size(); ++r)
        for (qsizetype c = 0; c < table.Widths.size(); ++c) {
            SetCell(st, prov, type, ParseNetRange(table.Widths[c]), ParseNetRange(table.Heights[r]));
            st.execute();
            const vh::db::Value value = st.fetch() ? st.value(0) : vh::db::Value();
            // The value is copied out before closing, and the cursor is closed before the
            // statement runs for the next cell.
            st.close();
            QString &text = table.Texts[size_t(r)][size_t(c)];
            int32_t &id = table.Ids[size_t(r)][size_t(c)];
            // Reset first, so an ID left from the coefficient layer does not stay behind when a
            // price layer is loaded into the same table.
            id = 0;
            // A missing row and a null column look the same to the user: an empty cell.
            if (value.isNull())
                text.clear();
            else if (layer == NetCoefficientLayer) {
                id = value.asInt();
                text =
                    dm.qrKP.active()
                        ? dm.qrKP.lookup(QStringLiteral("ID"), {vh::db::Value(id)}, QStringLiteral("DESCR")).asString()
                        : QString();
            } else
                text = FloatToLocalText2(value.asDouble());
        }
}

// Writes every cell of the layer, changed or not. Empty cells are written as null and still get a
// row, which is how a newly added range is kept even before it has prices. An update touches only
// this layer's column, so prices of the other layers in the row remain.
void SaveNetLayer(TDM &dm, int32_t prov, int32_t type, int layer, const TNetPriceTable &table)
{
    const QString column = QLatin1String(NetPriceLayers.at(size_t(layer)).Column);
    dm.RunUndoable([&] {
        // Searches in the writing transaction, so it also sees rows inserted earlier in the same
        // loop. If two headers hold the same range, the second one updates the row of the first
        // instead of adding another.
        vh::db::Statement find(dm.TrW, QStringLiteral("select ID from MOSKIT_COSTS %1").arg(CellWhere));
        vh::db::Statement update(dm.TrW,
                                 QStringLiteral("update MOSKIT_COSTS set %1 = :VAL where ID = :ID").arg(column));
        vh::db::Statement insert(dm.TrW,
                                 QStringLiteral("insert into MOSKIT_COSTS (ID, MOS_PROV, MOS_TP, W1, W2, H1, H2, "
                                                "%1)\nvalues (gen_id(GEN_MOSKIT_COSTS_ID, 1), :PROV, :TP, "
                                                ":W1, :W2, :H1, :H2, :VAL)")
                                     .arg(column));
        for (qsizetype r = 0; r < table.Heights.size(); ++r)
            for (qsizetype c = 0; c < table.Widths.size(); ++c) {
                const TNetRange width = ParseNetRange(table.Widths[c]), height = ParseNetRange(table.Heights[r]);
                const QString text = table.Texts.at(size_t(r)).at(size_t(c)).trimmed();
                vh::db::Value value;
                // The text decides whether there is a value, also in the coefficient layer, where
                // the ID is what gets stored. An empty text leaves value null.
                if (!text.isEmpty())
                    value = layer == NetCoefficientLayer ? vh::db::Value(table.Ids.at(size_t(r)).at(size_t(c)))
                                                         : vh::db::Value(LocalTextToFloat(text));
                SetCell(find, prov, type, width, height);
                find.execute();
                const bool found = find.fetch();
                const vh::db::Value id = found ? find.value(0) : vh::db::Value();
                find.close();
                if (found) {
                    update.setParam(QStringLiteral("ID"), id);
                    update.setParam(QStringLiteral("VAL"), value);
                    update.execute();
                } else {
                    SetCell(insert, prov, type, width, height);
                    insert.setParam(QStringLiteral("VAL"), value);
                    insert.execute();
                }
            }
    });
    // Reached only when all cells were written; an exception thrown out of RunUndoable skips the
    // commit.
    dm.TrW.commit();
}

void DeleteNetWidth(TDM &dm, int32_t prov, int32_t type, const TNetRange &range)
{
    DeleteRange(dm, prov, type, range, "W1", "W2");
}

void DeleteNetHeight(TDM &dm, int32_t prov, int32_t type, const TNetRange &range)
{
    DeleteRange(dm, prov, type, range, "H1", "H2");
}
