/*
 * Puts the layers of a glass unit into words, finds a provider that makes all of them, and gathers
 * the ordered units of a position into GlassForSave. The pack type steers how many layers count:
 * -2 is a single pane outside a pack, -1 a sandwich, and 0 to 2 the number of spacers, with one
 * pane more than that. Two memories save queries: GlHash holds finished texts, and FLastProvSearch
 * holds the last provider request, whose result stays open in GlassProvCheck. SetUpGlassDataSets
 * must run first, as it gives the queries their SQL and GlassForSave its fields.
 */
#include "designer/data/OVBase.h"

#include "designer/data/DataSetSetup.h"
#include "designer/data/GlassFormula.h"
#include "designer/data/GlassHash.h"

#include <algorithm>
#include <memory>

using vh::db::DataSet;
using vh::db::FieldType;
using vh::db::Value;

namespace {

// A supplier qualifies when it makes every pane (thickness and type), spacer width and spacer
// type asked for; a null or 0 thickness, width or type asks nothing.
const QString ProvCheckSql = [] {
    // The constant condition lets every part added below start with "and".
    QString sql = QStringLiteral("select P.ID, P.DESCR from GLASS_PROVIDERS P\nwhere 1 = 1");
    // Thickness and type must match in one GLASS_PR_TYPES row: GS1 = 4 with GT1 = 1 needs a row of
    // that provider with GLASS_SZ 4 and GLASS 1. When the thickness is null or 0 the first half is
    // true and the pane places no demand. The cast gives the parameter a type, which coalesce
    // cannot work out from a bare parameter.
    for (int k = 1; k <= 3; ++k)
        sql += QStringLiteral("\n  and (coalesce(cast(:GS%1 as integer), 0) = 0 or exists (select 1 from GLASS_PR_TYPES T "
                              "where T.PROVIDER = P.ID and T.GLASS_SZ = :GS%1 and T.GLASS = coalesce(cast(:GT%1 as "
                              "integer), 0)))")
                   .arg(k);
    // Width and filler are looked up in separate tables, so a provider passes when it has both,
    // without a row that links the two.
    for (int k = 1; k <= 2; ++k)
        sql += QStringLiteral("\n  and (coalesce(cast(:FS%1 as double precision), 0) = 0 or exists (select 1 from "
                              "GLASS_PR_FRAMES F where F.PROVIDER = P.ID and F.FRAM_SZ = :FS%1))"
                              "\n  and (coalesce(cast(:FT%1 as integer), 0) = 0 or exists (select 1 from "
                              "GLASS_PR_FILLERS L where L.PROVIDER = P.ID and L.FILLER = :FT%1))")
                   .arg(k);
    // FindGlassProvider takes the first row, so this order is the choice itself: the lowest PRIO
    // wins, providers without one come last, and ID settles ties.
    return sql + QStringLiteral("\norder by P.PRIO nulls last, P.ID");
}();

// These names must match the placeholders in ProvCheckSql, since FindGlassProvider goes through
// this list to clear the previous request.
const QStringList ProvCheckParams{"GS1", "GT1", "GS2", "GT2", "GS3", "GT3", "FS1", "FT1", "FS2", "FT2"};

// The units of a position that are passed on for production.
const QString OrderedGlassFrom = QStringLiteral(
    "from GLASSES G\n"
    "join ORDERS_LIST O on O.ID = G.ORD_ID\n"
    "join GLASS_TRANS T on T.ID = G.TRANS\n");
// OrderedGlass and OrderedGlassEx share this text, so the test for ordered units and the list of
// them follow the same rule. A null TRANS or UNPROJ counts as 0.
const QString OrderedGlassWhere = QStringLiteral(
    "where G.ORD_ID = :ORD_ID and G.POS = :POS and coalesce(G.TRANS, 0) <> 0 and coalesce(G.UNPROJ, 0) = 0\n"
    "order by T.STATE");

// ABR and DESCR of a dictionary row; empty texts without one.
std::pair<QString, QString> abbreviation(vh::db::Statement &query, int32_t id)
{
    // The statement is reused from call to call, so any earlier result is closed before the
    // parameter changes.
    query.close();
    query.setParam(QStringLiteral("ID"), id);
    query.execute();
    std::pair<QString, QString> texts;
    if (query.fetch())
        texts = {query.value(QStringLiteral("ABR")).asString(), query.value(QStringLiteral("DESCR")).asString()};
    query.close();
    return texts;
}

// ABR and DESCR that an executed procedure returns; empty texts for an id it does not know.
std::pair<QString, QString> procedureTexts(vh::db::Statement &procedure, int32_t id)
{
    procedure.setParam(QStringLiteral("ID"), id);
    procedure.execute();
    return {procedure.value(QStringLiteral("ABR")).asString(), procedure.value(QStringLiteral("DESCR")).asString()};
}

// N is deduced from both arguments, so arrays of different lengths do not compile instead of being
// read past the end.
template <std::size_t N>
bool sameEntries(const int32_t (&a)[N], const int32_t (&b)[N])
{
    return std::equal(std::begin(a), std::end(a), std::begin(b));
}

template <std::size_t N>
void copyEntries(int32_t (&to)[N], const int32_t (&from)[N])
{
    std::copy(std::begin(from), std::end(from), std::begin(to));
}

} // namespace

void TOVBase::SetUpGlassDataSets()
{
    SetUpQuery(GlassProvCheck, Tr1, ProvCheckSql);
    SetUpQuery(Fillers, Tr1, QStringLiteral("select * from GLASS_SEL_FILLERS(:PROV, :SZ)"));
    // Only first panes of units with the highest ids are counted: with a top id of 50000, those
    // from 40001 on. This keeps the ten types close to current use.
    SetUpQuery(OftenUse, Tr1,
               QStringLiteral("select FIRST(10) GT1.ID, GT1.DESCR, COUNT(*)\n"
                              "from GLASSES\n"
                              "  inner join GLASS_TYPES GT1 on (GT1.ID = GLASSES.GTYPE1)\n"
                              "where (glasses.id >\n"
                              "(select max(id) from glasses) - 10000)\n"
                              "GROUP BY GT1.ID, GT1.DESCR\n"
                              "ORDER BY COUNT(*) DESC"));
    // The SQL of GlassFrames is set in SetUpDataSets; only the handler that reopens Fillers for
    // the current frame width is added here.
    GlassFrames.afterScroll = [this](DataSet &ds) { GlassFramesAfterScroll(ds); };

    // Read on TrW, the transaction the update objects write through, so changes not yet committed
    // there are seen. The left joins keep units that have no second or third pane, no spacer or no
    // workshop.
    SetUpQuery(OrderedGlass, TrW,
               QStringLiteral("select G.ID, G.POS, G.PACK_TYPE, G.GTYPE1, G.GTYPE2, G.GTYPE3, G.GSZ1, G.GSZ2, G.GSZ3, "
                              "G.FTYPE1, G.FTYPE2, G.FSZ1, G.FSZ2, G.WIDTH, G.HEIGHT, G.CNT, G.TRANS, G.WSHOP, "
                              "O.NUMBER, O.STAGE, T.STATE as TR_STATE, A1.ABR as ABR_G1, A2.ABR as ABR_G2, "
                              "A3.ABR as ABR_G3, F1.ABR as ABR_F1, F2.ABR as ABR_F2, W.DESCR as WSHOP_DESCR\n") +
                   OrderedGlassFrom +
                   QStringLiteral("left join GLASS_TYPES A1 on A1.ID = G.GTYPE1\n"
                                  "left join GLASS_TYPES A2 on A2.ID = G.GTYPE2\n"
                                  "left join GLASS_TYPES A3 on A3.ID = G.GTYPE3\n"
                                  "left join GLASS_FILLERS F1 on F1.ID = G.FTYPE1\n"
                                  "left join GLASS_FILLERS F2 on F2.ID = G.FTYPE2\n"
                                  "left join WORKSHOP W on W.ID = G.WSHOP\n") +
                   OrderedGlassWhere);
    SetUpQuery(OrderedGlassEx, TrW, QStringLiteral("select G.ID\n") + OrderedGlassFrom + OrderedGlassWhere);
    // Wider than OrderedGlass: it takes in all positions of the order, and units without a TRANS
    // as well.
    SetUpQuery(OrdGlassList, Tr1,
               QStringLiteral("select * from GLASSES\nwhere ORD_ID = :ORD_ID and coalesce(UNPROJ, 0) = 0"));

    for (const char *name : {"ORD", "FORMULA", "WSHOP_DSCR"})
        GlassForSave.addFieldDef(QLatin1String(name), FieldType::VarChar);
    for (const char *name : {"POS", "CNT", "TODO", "STATE"})
        GlassForSave.addFieldDef(QLatin1String(name), FieldType::SmallInt);
    for (const char *name : {"WIDTH", "HEIGHT"})
        GlassForSave.addFieldDef(QLatin1String(name), FieldType::Double);
    for (const char *name : {"TRANS", "ID", "PACK_TYPE", "GT1", "GT2", "GT3", "GSZ1", "GSZ2", "GSZ3", "FT1", "FT2",
                             "FSZ1", "FSZ2", "WSHOP"})
        GlassForSave.addFieldDef(QLatin1String(name), FieldType::Integer);
    for (const char *name : {"TODO0", "TODO1", "TODO2"})
        GlassForSave.addCalculatedField(QLatin1String(name), FieldType::Boolean);
    GlassForSave.onCalcFields = [this](DataSet &ds) { GlassForSaveCalcFields(ds); };
}

// Builds the short and the full text together and caches both, so asking for the other form later
// needs no query. Without GlHash the result is the same, only read again each time.
QString TOVBase::GlassDescription(int32_t packType, const int32_t (&GlsSz)[3], const int32_t (&GlsTp)[3],
                                  const int32_t (&FlrSz)[2], const int32_t (&FlrTp)[2], bool full)
{
    // The pack type is used below as an array bound. The largest value let through, 2, reaches
    // GlsSz[2] and FlrSz[1], the last entries.
    if (packType < -2 || packType > 2)
        return QStringLiteral("Неверный код пакета");
    if (packType == -2)
        return QStringLiteral("Без пакета - ") + QString::number(GlsSz[0]);

    auto probe = std::make_unique<TGlHashElem>();
    probe->PckTp = packType;
    // Only the layers in use go into the key. Leftover values in the other entries would otherwise
    // give the same unit several cache entries.
    for (int32_t i = 0; i < GlassPanesInUse(packType); ++i) {
        probe->GlsSz[i] = GlsSz[i];
        probe->GlsTp[i] = GlsTp[i];
    }
    for (int32_t i = 0; i < GlassSpacersInUse(packType); ++i) {
        probe->FlrSz[i] = FlrSz[i];
        probe->FlrTp[i] = FlrTp[i];
    }
    // On a hit the probe is freed on return; only a miss hands it over to the cache.
    if (GlHash)
        if (const TGlHashElem *hit = GlHash->Find(probe.get()))
            return full ? hit->FullText : hit->ShortText;

    QString shortText;
    QString fullText;
    if (packType == -1) {
        const auto [abr, descr] = abbreviation(GlassAbr, GlsTp[0]);
        shortText = QStringLiteral("Сендвич - ") + QString::number(GlsSz[0]) + abr;
        fullText = QStringLiteral("Сендвич - ") + QString::number(GlsSz[0]) + descr;
    } else {
        // Pack type n has n + 1 panes, and the spacer in front of pane i has index i - 1, so the
        // first pane has none.
        for (int32_t i = 0; i <= packType; ++i) {
            if (i > 0) {
                const auto [abr, descr] = abbreviation(FillerAbr, FlrTp[i - 1]);
                shortText += QLatin1Char('-') + QString::number(FlrSz[i - 1]) + abr;
                fullText += QLatin1Char('-') + QString::number(FlrSz[i - 1]) + descr;
            }
            const auto [abr, descr] = abbreviation(GlassAbr, GlsTp[i]);
            shortText += QLatin1Char('-') + QString::number(GlsSz[i]) + abr;
            fullText += QLatin1Char('-') + QString::number(GlsSz[i]) + descr;
        }
        // Each part begins with a dash, so the first one is surplus. Panes of 4 and 4 with
        // abbreviation M and a spacer of 16 with A give "-4M-16A-4M", which becomes "4M-16A-4M".
        shortText.remove(0, 1);
        fullText.remove(0, 1);
    }
    // Cut before storing, so the first call and later cache hits return the same text.
    probe->ShortText = shortText.left(255);
    probe->FullText = fullText.left(255);
    // The text is copied out before release(), which leaves probe empty and passes the element to
    // the cache.
    const QString text = full ? probe->FullText : probe->ShortText;
    if (GlHash)
        GlHash->Insert(probe.release());
    return text;
}

// Returns the ID of the preferred provider, or 0 when none makes every part. A request equal to
// the last one is answered from the result that is still open, without a new query.
int32_t TOVBase::FindGlassProvider(int32_t packType, const int32_t (&GlsSz)[3], const int32_t (&GlsTp)[3],
                                   const int32_t (&FlrSz)[2], const int32_t (&FlrTp)[2])
{
    // The cursor may stand elsewhere since the last search, so it goes back to the first row.
    const auto firstId = [this] {
        GlassProvCheck.first();
        return GlassProvCheck.isEmpty() ? 0 : GlassProvCheck.fieldByName(QStringLiteral("ID")).asInteger();
    };
    TGlassProvSearch &last = FLastProvSearch;
    if (last.PckTp == packType && sameEntries(last.GlsSz, GlsSz) && sameEntries(last.GlsTp, GlsTp) &&
        sameEntries(last.FlrSz, FlrSz) && sameEntries(last.FlrTp, FlrTp) && GlassProvCheck.active())
        return firstId();

    // The request is noted before the query has run. If opening fails, the dataset stays closed
    // and the active() test above keeps the next equal request from relying on it.
    last.PckTp = packType;
    copyEntries(last.GlsSz, GlsSz);
    copyEntries(last.GlsTp, GlsTp);
    copyEntries(last.FlrSz, FlrSz);
    copyEntries(last.FlrTp, FlrTp);
    GlassProvCheck.close();
    // All parameters return to null first, so layers left from an earlier, larger unit place no
    // demand on this one.
    for (const QString &name : ProvCheckParams)
        GlassProvCheck.setParam(name, Value());
    if (packType >= -2) {
        // A unit without a pane type is made of plain glass (type 1); the caller's unit stays as it is.
        GlassProvCheck.setParam(QStringLiteral("GS1"), GlsSz[0]);
        GlassProvCheck.setParam(QStringLiteral("GT1"), GlsTp[0] == 0 ? 1 : GlsTp[0]);
    }
    // Pack type 1 sets FS1, FT1, GS2 and GT2, and pack type 2 also FS2, FT2, GS3 and GT3. For 0
    // and below the loop does not run, so only the first pane is checked.
    for (int32_t k = 1; k <= 2 && k <= packType; ++k) {
        GlassProvCheck.setParam(QStringLiteral("FS%1").arg(k), double(FlrSz[k - 1]));
        GlassProvCheck.setParam(QStringLiteral("FT%1").arg(k), FlrTp[k - 1]);
        GlassProvCheck.setParam(QStringLiteral("GS%1").arg(k + 1), GlsSz[k]);
        GlassProvCheck.setParam(QStringLiteral("GT%1").arg(k + 1), GlsTp[k]);
    }
    GlassProvCheck.open();
    return firstId();
}

bool TOVBase::HasOrderedGlass(int32_t orderId, int32_t pos)
{
    OrderedGlassEx.close();
    OrderedGlassEx.setParam(QStringLiteral("ORD_ID"), orderId);
    OrderedGlassEx.setParam(QStringLiteral("POS"), pos);
    OrderedGlassEx.open();
    return !OrderedGlassEx.isEmpty();
}

// Replaces the content of GlassForSave with one row for each ordered unit of the position. The
// table is created on the first call and emptied on every call, so rows of an earlier position do
// not remain.
void TOVBase::FillGlassForSave(int32_t orderId, int32_t pos)
{
    OrderedGlass.close();
    OrderedGlass.setParam(QStringLiteral("ORD_ID"), orderId);
    OrderedGlass.setParam(QStringLiteral("POS"), pos);
    OrderedGlass.open();
    if (!GlassForSave.active())
        GlassForSave.createDataSet();
    GlassForSave.emptyDataSet();
    const auto from = [this](const char *name) { return OrderedGlass.fieldByName(QLatin1String(name)).value(); };
    const auto set = [this](const char *name, const Value &value) {
        GlassForSave.fieldByName(QLatin1String(name)).setValue(value);
    };
    for (OrderedGlass.first(); !OrderedGlass.eof(); OrderedGlass.next()) {
        TGlassFormulaParts parts;
        parts.PackType = from("PACK_TYPE").asInt();
        // The columns are numbered from 1 and the arrays from 0, hence the i + 1.
        for (int i = 0; i < 3; ++i) {
            parts.GlsSz[i] = OrderedGlass.fieldByName(QStringLiteral("GSZ%1").arg(i + 1)).asInteger();
            parts.GlsAbr[i] = OrderedGlass.fieldByName(QStringLiteral("ABR_G%1").arg(i + 1)).asString();
        }
        for (int i = 0; i < 2; ++i) {
            parts.FlrSz[i] = OrderedGlass.fieldByName(QStringLiteral("FSZ%1").arg(i + 1)).asInteger();
            parts.FlrAbr[i] = OrderedGlass.fieldByName(QStringLiteral("ABR_F%1").arg(i + 1)).asString();
        }
        const int32_t trState = from("TR_STATE").asInt();

        // ORD joins the trimmed order number and the stage: number "1520 " with stage 2 gives
        // "1520/2".
        GlassForSave.append();
        set("ID", from("ID"));
        set("ORD", from("NUMBER").asString().trimmed() + QLatin1Char('/') + from("STAGE").asString());
        set("POS", from("POS"));
        set("PACK_TYPE", from("PACK_TYPE"));
        set("GT1", from("GTYPE1"));
        set("GT2", from("GTYPE2"));
        set("GT3", from("GTYPE3"));
        set("GSZ1", from("GSZ1"));
        set("GSZ2", from("GSZ2"));
        set("GSZ3", from("GSZ3"));
        set("FT1", from("FTYPE1"));
        set("FT2", from("FTYPE2"));
        set("FSZ1", from("FSZ1"));
        set("FSZ2", from("FSZ2"));
        set("WSHOP", from("WSHOP"));
        set("WSHOP_DSCR", from("WSHOP_DESCR"));
        set("FORMULA", GlassFormula(parts));
        set("WIDTH", from("WIDTH").asDouble());
        set("HEIGHT", from("HEIGHT").asDouble());
        set("CNT", from("CNT"));
        set("TRANS", from("TRANS"));
        set("STATE", trState);
        set("TODO", trState == 1200 ? 2 : 1);
        GlassForSave.post();
    }
    OrderedGlass.close();
}

void TOVBase::GlassForSaveCalcFields(DataSet &DataSet)
{
    const int todo = DataSet.fieldByName(QStringLiteral("TODO")).asInteger();
    for (int k = 0; k < 3; ++k)
        DataSet.fieldByName(QStringLiteral("TODO%1").arg(k)).setValue(todo == k);
}

void TOVBase::MarkGlassDeleteWithTrans(int32_t id)
{
    GlassForDel.setParam(QStringLiteral("ID"), id);
    GlassForDel.execute();
}

void TOVBase::OpenOrderGlassList(int32_t orderId)
{
    OrdGlassList.close();
    OrdGlassList.setParam(QStringLiteral("ORD_ID"), orderId);
    OrdGlassList.open();
}

std::pair<QString, QString> TOVBase::GlassTypeTexts(int32_t id) { return procedureTexts(GetGlassTp, id); }

std::pair<QString, QString> TOVBase::FillerTypeTexts(int32_t id) { return procedureTexts(GetFillerTp, id); }

void TOVBase::GlassFramesAfterScroll(DataSet &DataSet)
{
    Fillers.close();
    // An empty frame list passes a null width, so Fillers does not keep the width of a frame that
    // is gone.
    Fillers.setParam(QStringLiteral("SZ"),
                     DataSet.isEmpty() ? Value() : Value(DataSet.fieldByName(QStringLiteral("FRAM_SZ")).asFloat()));
    Fillers.open();
}
