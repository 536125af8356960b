/*
 * Stores a glass unit in the database and reads its columns back. SaveGlass writes the fields
 * through GlassIU, takes the row's id from NEW_ID and then stores the picture and the other binary
 * parts as one archive under that id, so the row has to come first. LoadGlass restores the layers,
 * costs, comment, size and defect mark, but does not read the archive.
 */
#include "designer/data/OVBase.h"

#include "platform/zip/Archive.h"

using vh::Currency;
using vh::db::Value;

namespace {

// "UNPROJ" and the extension of the file's name (from its last dot, "" without one).
QString unprojEntryName(const QString &fileName)
{
    // Both kinds of slash are searched, and a missing one gives -1, so a bare name starts at 0.
    // Cutting the folders off first keeps a dot in a folder name from passing for the extension:
    // "C:\my.plans\a.b.dwg" gives "a.b.dwg" and then "UNPROJ.dwg".
    const QString plain = fileName.mid(std::max(fileName.lastIndexOf(QLatin1Char('/')),
                                                fileName.lastIndexOf(QLatin1Char('\\'))) + 1);
    const int dot = plain.lastIndexOf(QLatin1Char('.'));
    return QStringLiteral("UNPROJ") + (dot < 0 ? QString() : plain.mid(dot));
}

// The unit's archive; no bytes when it has nothing to keep.
QByteArray glassArchive(const TGlassUnitSave &unit)
{
    // The extension comes from the file's own name and may hold Cyrillic letters, which code page
    // 1251 can represent.
    vh::zip::Archive archive(vh::zip::NameCodePage::Cp1251);
    const auto addWhenSet = [&archive](const QString &name, const QByteArray &data) {
        if (!data.isEmpty())
            archive.add(name, data);
    };
    addWhenSet(QStringLiteral("GRAPH"), unit.Picture);
    addWhenSet(QStringLiteral("SHPROS"), unit.Shpros);
    addWhenSet(QStringLiteral("DEKOR"), unit.DecorStream);
    if (unit.Unproj)
        addWhenSet(unprojEntryName(unit.Unproj->FileName), unit.Unproj->Data);
    return archive.bytes();
}

} // namespace

// Returns the id that GlassIU reports, which is also the one the archive is stored under, rather
// than unit.Id.
int32_t TOVBase::SaveGlass(const TGlassUnitSave &unit)
{
    const TGlassDescr &g = unit.Glass;
    // A sandwich panel keeps every layer; a unit only the layers of its chambers.
    const bool second = g.PckTp > 0 || g.PckTp == -1;
    // Pack type 1 keeps the second pane and the first spacer and drops the third pane and second
    // spacer. Pack types 0 and -2 keep only the first pane.
    const bool third = g.PckTp > 1 || g.PckTp == -1;
    // Unused layers are written as 0 instead of being skipped, so neither leftovers in the unit
    // nor parameters of the unit saved before reach the row.
    const auto layer = [](bool used, int32_t value) { return Value(used ? value : 0); };
    GlassIU.setParam(QStringLiteral("ID"), unit.Id);
    GlassIU.setParam(QStringLiteral("PROVIDER"), g.IdProv);
    GlassIU.setParam(QStringLiteral("ORD_ID"), unit.OrderId);
    GlassIU.setParam(QStringLiteral("POS"), unit.Pos);
    GlassIU.setParam(QStringLiteral("PACK_TYPE"), g.PckTp);
    GlassIU.setParam(QStringLiteral("GTYPE1"), g.GlsTp[0]);
    GlassIU.setParam(QStringLiteral("GTYPE2"), layer(second, g.GlsTp[1]));
    GlassIU.setParam(QStringLiteral("GTYPE3"), layer(third, g.GlsTp[2]));
    GlassIU.setParam(QStringLiteral("GSZ1"), g.GlsSz[0]);
    GlassIU.setParam(QStringLiteral("GSZ2"), layer(second, g.GlsSz[1]));
    GlassIU.setParam(QStringLiteral("GSZ3"), layer(third, g.GlsSz[2]));
    // A spacer goes with the pane behind it: the first is used exactly when the second pane is,
    // the second when the third is.
    GlassIU.setParam(QStringLiteral("FTYPE1"), layer(second, g.FlrTp[0]));
    GlassIU.setParam(QStringLiteral("FTYPE2"), layer(third, g.FlrTp[1]));
    GlassIU.setParam(QStringLiteral("FSZ1"), layer(second, g.FlrSz[0]));
    GlassIU.setParam(QStringLiteral("FSZ2"), layer(third, g.FlrSz[1]));
    GlassIU.setParam(QStringLiteral("WIDTH"), unit.Width);
    GlassIU.setParam(QStringLiteral("HEIGHT"), unit.Height);
    GlassIU.setParam(QStringLiteral("CNT"), unit.Count);
    GlassIU.setParam(QStringLiteral("TRANS"), g.Trans);
    GlassIU.setParam(QStringLiteral("COST_ZKUP"), Currency::fromDouble(g.CostZkup));
    GlassIU.setParam(QStringLiteral("COST_PROD"), Currency::fromDouble(g.CostProd));
    GlassIU.setParam(QStringLiteral("COMMENT"), g.Comment);
    GlassIU.setParam(QStringLiteral("N"), unit.N);
    // The column only tells whether there is such data; the bytes themselves go into the archive
    // entry of the same name.
    GlassIU.setParam(QStringLiteral("SHPROS"), unit.Shpros.isEmpty() ? QStringLiteral("N") : QStringLiteral("Y"));
    GlassIU.setParam(QStringLiteral("DECOR"), unit.Decor);
    GlassIU.setParam(QStringLiteral("WSHOP"), unit.WShop);
    GlassIU.setParam(QStringLiteral("GEO"), unit.Geo);
    GlassIU.setParam(QStringLiteral("SIDE"), unit.Side);
    GlassIU.setParam(QStringLiteral("SH_CAM"), unit.ShCam);
    GlassIU.setParam(QStringLiteral("SH_SYS"), unit.ShSys);
    GlassIU.setParam(QStringLiteral("SH_PROF"), unit.ShProf);
    GlassIU.setParam(QStringLiteral("UNPROJ"), unit.Unproj ? 1 : 0);
    GlassIU.setParam(QStringLiteral("SQUARE"), unit.Square);
    // LoadGlass compares with the same letter, so both places have to change together.
    GlassIU.setParam(QStringLiteral("DEF"), unit.Defective ? QStringLiteral("D") : QString());
    GlassIU.execute();
    const int32_t id = GlassIU.value(QStringLiteral("NEW_ID")).asInt();

    const QByteArray archive = glassArchive(unit);
    // A second statement stores the archive because it needs the id that GlassIU returned. It is
    // not run when the unit has no binary parts.
    if (!archive.isEmpty()) {
        SetGlassGraph.setParam(QStringLiteral("GRAPH"), archive);
        SetGlassGraph.setParam(QStringLiteral("ID"), id);
        SetGlassGraph.execute();
    }
    return id;
}

// An id without a row returns the TStoredGlass as it was constructed, without an error.
TStoredGlass TOVBase::LoadGlass(int32_t id)
{
    qrGlassLoad.close();
    qrGlassLoad.setParam(QStringLiteral("ID"), id);
    qrGlassLoad.execute();
    TStoredGlass stored;
    if (qrGlassLoad.fetch()) {
        // Columns are read only after a successful fetch and before the closing below, while the
        // row is current.
        const auto column = [this](const char *name) { return qrGlassLoad.value(QLatin1String(name)); };
        TGlassDescr &g = stored.Glass;
        g.IdProv = column("PROVIDER").asInt();
        g.PckTp = column("PACK_TYPE").asInt();
        g.GlsTp[0] = column("GTYPE1").asInt();
        g.GlsTp[1] = column("GTYPE2").asInt();
        g.GlsTp[2] = column("GTYPE3").asInt();
        g.GlsSz[0] = column("GSZ1").asInt();
        g.GlsSz[1] = column("GSZ2").asInt();
        g.GlsSz[2] = column("GSZ3").asInt();
        g.FlrTp[0] = column("FTYPE1").asInt();
        g.FlrTp[1] = column("FTYPE2").asInt();
        g.FlrSz[0] = column("FSZ1").asInt();
        g.FlrSz[1] = column("FSZ2").asInt();
        g.Comment = column("COMMENT").asString();
        g.Trans = column("TRANS").asInt();
        g.CostZkup = column("COST_ZKUP").asDouble();
        g.CostProd = column("COST_PROD").asDouble();
        stored.Width = column("WIDTH").asDouble();
        stored.Height = column("HEIGHT").asDouble();
        stored.Defective = column("DEF").asString() == QLatin1String("D");
    }
    qrGlassLoad.close();
    return stored;
}
