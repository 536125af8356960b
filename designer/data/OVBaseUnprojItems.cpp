/*
 * Reads a position's unprojected glasses and imposts from the database into design descriptors,
 * and clears the stored unprojected elements. Both loaders follow the same path: empty the list,
 * bind order and position, run the member query, convert each row with a helper from the unnamed
 * namespace, and return whether anything was found. A glass row gives one item, while an impost
 * row describes a group and gives as many equal items as its COUNT. The order parameter has a
 * different name in each of the three statements.
 */
#include "designer/data/ElemParam.h"
#include "designer/data/OVBase.h"

#include "platform/zip/Archive.h"

#include <cmath>

using vh::db::Statement;

namespace {

int32_t intOf(const Statement &st, const char *column)
{
    return st.value(QLatin1String(column)).asInt();
}

double doubleOf(const Statement &st, const char *column)
{
    return st.value(QLatin1String(column)).asDouble();
}

// The file that the position store keeps beside the unit's pictures as "UNPROJ" and its
// extension; none when the archive holds no such entry.
TUnprojFileItem unprojPicture(const QByteArray &graph)
{
    TUnprojFileItem picture;
    // A row without a picture gives an empty item, and the archive is not opened.
    if (graph.isEmpty())
        return picture;
    // The entry names are decoded as Windows-1251, the same code page the window archives use.
    const vh::zip::Archive archive(graph, vh::zip::NameCodePage::Cp1251);
    for (const vh::zip::EntryInfo &entry : archive.entries()) {
        if (!entry.name.startsWith(QLatin1String("UNPROJ."), Qt::CaseInsensitive))
            continue;
        // Only a plain file name reaches the design window, which writes it to its temporary folder.
        const std::optional<QString> plainName = vh::zip::safeFileName(entry.name);
        // A matching entry whose name is refused is passed over, and the search goes on; the first
        // one accepted ends the loop, so later UNPROJ entries are ignored.
        if (!plainName)
            continue;
        picture.FileName = *plainName;
        picture.Data = archive.extract(entry.index);
        break;
    }
    return picture;
}

TUnprojGlassDescr glassOfRow(const Statement &row)
{
    TUnprojGlassDescr d;
    // The columns are read as doubles and cut towards zero, not rounded: 599.9 becomes 599.
    d.Width = static_cast<int32_t>(std::trunc(doubleOf(row, "WIDTH")));
    d.Height = static_cast<int32_t>(std::trunc(doubleOf(row, "HEIGHT")));
    d.Square = doubleOf(row, "SQUARE");
    d.Form = intOf(row, "GEO");

    TGlassDescr &g = d.Glass;
    // The reset comes before the assignments below, which would otherwise be lost.
    g.Clear();
    g.IdGlass = intOf(row, "ID");
    g.IdProv = intOf(row, "PROVIDER");
    g.GlsTp[0] = intOf(row, "GTYPE1");
    g.GlsTp[1] = intOf(row, "GTYPE2");
    g.GlsTp[2] = intOf(row, "GTYPE3");
    g.GlsSz[0] = intOf(row, "GSZ1");
    g.GlsSz[1] = intOf(row, "GSZ2");
    g.GlsSz[2] = intOf(row, "GSZ3");
    g.FlrTp[0] = intOf(row, "FTYPE1");
    g.FlrTp[1] = intOf(row, "FTYPE2");
    g.FlrSz[0] = intOf(row, "FSZ1");
    g.FlrSz[1] = intOf(row, "FSZ2");
    g.PckTp = intOf(row, "PACK_TYPE");
    g.CostZkup = doubleOf(row, "COST_ZKUP");
    g.CostProd = doubleOf(row, "COST_PROD");
    g.Trans = intOf(row, "TRANS");
    g.Comment = row.value(QStringLiteral("COMMENT")).asString();
    g.ProvSet = row.value(QStringLiteral("SEL_PROV")).asString() == QLatin1String("Y") ? 1 : 0;

    d.Drawing = unprojPicture(row.value(QStringLiteral("GRAPH")).asBytes());
    return d;
}

QList<TMillingEntry> millingsOf(vh::db::Transaction &tr, int32_t elemId)
{
    // The order by ID gives the millings a fixed sequence from one load to the next.
    Statement st(tr, QStringLiteral("select FREZ_ID, TP, DEPTH, ANGLE, PRIZIM from WD_ELEM_FREZ\n"
                                    "where ELEM_ID = :ELEM_ID\norder by ID"));
    st.setParam(QStringLiteral("ELEM_ID"), elemId);
    st.execute();
    QList<TMillingEntry> result;
    while (st.fetch())
        result.append(TMillingEntry{intOf(st, "FREZ_ID"), intOf(st, "TP"), doubleOf(st, "DEPTH"),
                                    doubleOf(st, "ANGLE"), doubleOf(st, "PRIZIM")});
    return result;
}

TUnprojImpostDescr impostOfGroup(const Statement &group)
{
    TUnprojImpostDescr d;
    d.L = doubleOf(group, "LEN");
    d.R = doubleOf(group, "RADIUS");
    d.H = doubleOf(group, "HEIGHT");
    d.Hord = doubleOf(group, "HORD");
    d.Ang1 = doubleOf(group, "ANGLE1");
    d.Ang2 = doubleOf(group, "ANGLE2");
    d.ProfId = intOf(group, "PROF");
    // Place and kind are both decoded from the low byte of PARAM, so higher bits are dropped:
    // 0x1A3 gives 0xA3.
    const auto param = static_cast<uint8_t>(intOf(group, "PARAM") & 0xFF);
    d.PosType = DecodeElemPlace(param);
    d.PType = DecodeElemKind(param);
    d.ConstrTp = intOf(group, "WIN_TP");
    d.Arm = doubleOf(group, "IRN_LEN");
    // The flag is derived from the arm length, so the two cannot disagree: a length of 0 means no
    // arm.
    d.IsArm = d.Arm != 0 ? 1 : 0;
    d.Kras = group.value(QStringLiteral("KRAS")).asString();
    d.WFull = doubleOf(group, "WD_RBREITE");
    d.W = doubleOf(group, "WD_FBREITE");
    const QString material = group.value(QStringLiteral("MATERIAL")).asString().trimmed();
    // W and V both become 'W'; any other text, an empty one included, becomes 'P'. The trim
    // matters because a padded value would fail the comparison.
    d.Mat = material == QLatin1String("W") || material == QLatin1String("V") ? 'W' : 'P';
    d.WdColorIn = intOf(group, "WD_COLOR_IN");
    d.WdColorOut = intOf(group, "WD_COLOR_OUT");
    return d;
}

} // namespace

bool TOVBase::LoadUnprojGlasses(int32_t orderId, int32_t pos, QList<TUnprojGlassItem> &items)
{
    items.clear();
    qPosUnProjGls.setParam(QStringLiteral("ORD_ID"), orderId);
    qPosUnProjGls.setParam(QStringLiteral("POS"), pos);
    qPosUnProjGls.execute();
    while (qPosUnProjGls.fetch()) {
        TUnprojGlassItem item;
        item.Descr = glassOfRow(qPosUnProjGls);
        items.append(item);
    }
    return !items.isEmpty();
}

bool TOVBase::LoadUnprojImposts(int32_t orderId, int32_t pos, QList<TUnprojImpostDescr> &items)
{
    items.clear();
    qPosUnProjImp.setParam(QStringLiteral("ORDER_ID"), orderId);
    qPosUnProjImp.setParam(QStringLiteral("POS"), pos);
    qPosUnProjImp.execute();
    while (qPosUnProjImp.fetch()) {
        TUnprojImpostDescr d = impostOfGroup(qPosUnProjImp);
        // Every element of the group carries the millings of its lowest id.
        d.Millings = millingsOf(Tr1, intOf(qPosUnProjImp, "EL_ID"));
        // GetProfDescr needs a record to fill, but just the text it returns is kept.
        TProfileRecord record;
        d.ProfText = GetProfDescr(d.ProfId, record);
        // The group is unfolded into equal copies: a COUNT of 3 appends three items, and a COUNT
        // of 0 or less appends none.
        for (int i = intOf(qPosUnProjImp, "COUNT"); i > 0; --i)
            items.append(d);
    }
    return !items.isEmpty();
}

void TOVBase::ClearUnprojElems(int32_t orderId, int32_t pos)
{
    spClearUnPrElems.setParam(QStringLiteral("ORDERS_ID"), orderId);
    spClearUnPrElems.setParam(QStringLiteral("POS"), pos);
    spClearUnPrElems.execute();
}
