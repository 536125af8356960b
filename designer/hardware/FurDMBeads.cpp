/*
 * Finds the bead row for a given size, style, colour and profile system and leaves it as the
 * single row of the in-memory set Shtapik. A request first becomes a cache key. On a hit, Shtapik
 * is refilled from the bytes saved with the entry; on a miss, a query runs, its first row is
 * copied into Shtapik, and the saved bytes go into the cache. CurrentBead then reads the ids from
 * Shtapik, so each selection replaces the previous one. Bead styles bypass the cache and are
 * queried at every call. SetUpBeadDataSets has to run before any of this.
 */
#include "designer/hardware/FurDM.h"

#include "designer/hardware/FurCaches.h"

#include <memory>

namespace {

// The bead row of every bead query; ordered by SHTAPIK.ID so that "the first row" is the same
// bead on every run.
QString ShtapSelect(const QString &join, const QString &condition)
{
    // Join and condition are pasted between complete lines, so each must be empty or end with a
    // line break of its own.
    return QStringLiteral("select SHTAPIK.ID, SHTAPIK.STYLE, SHTAPIK.SZ, SHTAPIK.SHTAP_ID, SHTAPIK.REZ_ID,\n"
                          "SHTAPIK.PROF_SYS, PROFILE.DESCR, PROFILE.ART\n"
                          "from SHTAPIK join PROFILE on PROFILE.ID = SHTAPIK.SHTAP_ID\n") +
           join +
           QStringLiteral("where SHTAPIK.STYLE = :STYLE and SHTAPIK.SZ = :SZ and SHTAPIK.PROF_SYS = :PROF_SYS\n") +
           condition + QStringLiteral("order by SHTAPIK.ID");
}

// Declared length of ART in Shtapik; FillShtapik cuts longer articles to it.
constexpr int ShtapArtSize = 10;

// Fills the part of the key that plain and compatibility entries have in common.
void SetShtapKey(TShtapHE &key, int32_t size, int32_t style, int32_t colorId, int32_t profSys)
{
    key.Sz = size;
    key.Style = style;
    key.Color = colorId;
    key.ProfSys = profSys;
}

// byColour must agree with the SQL of the query: ShtapQryWood has no COLOR_ID parameter, the other
// two bead queries do.
void SetShtapParams(vh::db::QueryDataSet &query, const TShtapHE &key, bool byColour)
{
    query.close();
    query.setParam(QStringLiteral("SZ"), key.Sz);
    query.setParam(QStringLiteral("STYLE"), key.Style);
    if (byColour)
        query.setParam(QStringLiteral("COLOR_ID"), key.Color);
    query.setParam(QStringLiteral("PROF_SYS"), key.ProfSys);
}

} // namespace

void TFurDM::SetUpBeadDataSets()
{
    const QString byColour = QStringLiteral("and PROFILE.COLOR_ID = :COLOR_ID\n");
    ShtapQry.setSql(ShtapSelect(QString(), byColour));
    ShtapQryWood.setSql(ShtapSelect(QString(), QString()));
    ShtapQryByCompat.setSql(ShtapSelect(
        QStringLiteral("join COMPATIBLE1 on COMPATIBLE1.PROF_ID = SHTAPIK.SHTAP_ID\n"),
        byColour + QStringLiteral("and (COMPATIBLE1.WIN_TP_ID = :WIN_TP) and (COMPATIBLE1.PROF_TP_ID = :PROF_TP)\n")));
    ShtapStyles.setSql(QStringLiteral("select ID, PROF_SYS, DESCR, coalesce(UPLT, 0) UPLT from SHTAP_STYLE\n"
                                      "where PROF_SYS = :PROF_SYS order by ID"));
    for (vh::db::QueryDataSet *ds : {&ShtapQry, &ShtapQryWood, &ShtapQryByCompat, &ShtapStyles})
        FMainDataSets.push_back({ds, false});

    using vh::db::FieldType;
    // FillShtapik copies by field name, so every field defined here needs a column of the same
    // name in ShtapSelect.
    for (const char *name : {"ID", "STYLE", "SZ", "SHTAP_ID", "REZ_ID"})
        Shtapik.addFieldDef(QString::fromLatin1(name), FieldType::Integer);
    Shtapik.addFieldDef(QStringLiteral("DESCR"), FieldType::VarChar, 256);
    Shtapik.addFieldDef(QStringLiteral("ART"), FieldType::VarChar, ShtapArtSize);
    Shtapik.addFieldDef(QStringLiteral("PROF_SYS"), FieldType::Integer);
    Shtapik.createDataSet();
}

// Shows a cached bead and tells whether there is one. An entry saved for "no such bead" can still
// hold bytes, so the answer comes from the rows of Shtapik and not from the length of saved.
bool TFurDM::RestoreShtapik(const QByteArray &saved)
{
    // isSharedWith compares buffers, not contents, so asking for the same entry again costs only a
    // move to the first row. FShownShtapik holds its own reference, which keeps that buffer from
    // being freed and its address reused.
    if (saved.isEmpty()) {
        Shtapik.emptyDataSet();
        FShownShtapik.clear();
    } else if (!FShownShtapik.isSharedWith(saved) || !Shtapik.active()) {
        Shtapik.loadFromBytes(saved);
        FShownShtapik = saved;
    } else {
        Shtapik.first();
    }
    return !Shtapik.isEmpty();
}

// Copies only the first row; the order by SHTAPIK.ID decides which bead that is when several
// match.
bool TFurDM::FillShtapik(vh::db::QueryDataSet &query, QByteArray &saved)
{
    query.open();
    Shtapik.emptyDataSet();
    const bool found = !query.isEmpty();
    if (found) {
        Shtapik.append();
        for (int i = 0; i < Shtapik.fieldCount(); ++i) {
            vh::db::Field &target = Shtapik.field(i);
            vh::db::Value value = query.fieldByName(target.fieldName()).value();
            // Text is cut to the declared size before it is stored: an ART of 12 characters keeps
            // its first 10. Nulls pass through unchanged.
            if (target.size() > 0 && !value.isNull())
                value = vh::db::Value(value.asString().left(target.size()));
            target.setValue(value);
        }
        Shtapik.post();
    }
    query.close();
    // Saved even without a row, so that a fruitless search is cached too and not sent to the
    // database again.
    saved = Shtapik.saveToBytes();
    FShownShtapik = saved;
    return found;
}

// Size 0 means no bead and touches neither the cache nor Shtapik, which then still shows the
// earlier selection.
bool TFurDM::SelectShtapik(int32_t size, int32_t style, int32_t colorId, int32_t profSys, bool byColour)
{
    if (size == 0)
        return false;
    TFurCaches &caches = CheckedCaches();
    auto elem = std::make_unique<TShtapHE>();
    // Without colour the key gets 0, so requests for colours 5 and 7 end in the same entry.
    SetShtapKey(*elem, size, style, byColour ? colorId : 0, profSys);
    if (const TShtapHE *hit = caches.Shtap.Find(elem.get()))
        return RestoreShtapik(hit->Stream);
    vh::db::QueryDataSet &query = byColour ? ShtapQry : ShtapQryWood;
    SetShtapParams(query, *elem, byColour);
    const bool found = FillShtapik(query, elem->Stream);
    // The element that served as search key becomes the stored entry; after release the cache owns
    // it.
    caches.Shtap.Insert(elem.release());
    return found;
}

// Both overloads take five arguments and differ in where the bool stands, so a caller must pass a
// real bool: an int in its place converts silently and can select the other one.
std::optional<TBeadChoice> TFurDM::SelectShtapik(int32_t thickness, int32_t style, bool notWooden, int32_t profSys,
                                                 int32_t colorId)
{
    if (!SelectShtapik(thickness, style, colorId, profSys, notWooden))
        return std::nullopt;
    return CurrentBead();
}

// Works like SelectShtapik but has a cache of its own, because the window and profile types belong
// to the key.
bool TFurDM::SelectShtapikByCompat(int32_t size, int32_t style, int32_t colorId, int32_t profSys, int32_t winType,
                                   int32_t profType)
{
    if (size == 0)
        return false;
    TFurCaches &caches = CheckedCaches();
    auto elem = std::make_unique<TShtapByCompatHE>();
    SetShtapKey(*elem, size, style, colorId, profSys);
    elem->WinTp = winType;
    elem->ProfTp = profType;
    if (const TShtapByCompatHE *hit = caches.ShtapByCompat.Find(elem.get()))
        return RestoreShtapik(hit->Stream);
    SetShtapParams(ShtapQryByCompat, *elem, true);
    ShtapQryByCompat.setParam(QStringLiteral("WIN_TP"), winType);
    ShtapQryByCompat.setParam(QStringLiteral("PROF_TP"), profType);
    const bool found = FillShtapik(ShtapQryByCompat, elem->Stream);
    caches.ShtapByCompat.Insert(elem.release());
    return found;
}

std::optional<TBeadChoice> TFurDM::SelectShtapikCompat(int32_t thickness, int32_t style, int32_t colorId,
                                                       int32_t profSys, int32_t winType, int32_t profType)
{
    if (!SelectShtapikByCompat(thickness, style, colorId, profSys, winType, profType))
        return std::nullopt;
    return CurrentBead();
}

// Reads the current row of Shtapik, so call it only after a selection that returned true.
TBeadChoice TFurDM::CurrentBead()
{
    return TBeadChoice{.ShtapId = Shtapik.fieldByName(QStringLiteral("SHTAP_ID")).asInteger(),
                       .RezId = Shtapik.fieldByName(QStringLiteral("REZ_ID")).asInteger()};
}

void TFurDM::OpenShtapStyles(int32_t profSys)
{
    ShtapStyles.close();
    ShtapStyles.setParam(QStringLiteral("PROF_SYS"), profSys);
    ShtapStyles.open();
}

QString TFurDM::GetShtapStyleDescr(int32_t profSys, int32_t styleId)
{
    OpenShtapStyles(profSys);
    if (!ShtapStyles.locate(QStringLiteral("ID"), vh::db::Value(styleId)))
        return {};
    return ShtapStyles.fieldByName(QStringLiteral("DESCR")).asString();
}

// Returns the ids in ascending order and puts the cursor back on the first row, so ShtapStyles can
// be read from its start afterwards.
std::vector<int32_t> TFurDM::GetShtapStyles(int32_t profSys)
{
    OpenShtapStyles(profSys);
    std::vector<int32_t> styles;
    for (ShtapStyles.first(); !ShtapStyles.eof(); ShtapStyles.next())
        styles.push_back(ShtapStyles.fieldByName(QStringLiteral("ID")).asInteger());
    ShtapStyles.first();
    return styles;
}
