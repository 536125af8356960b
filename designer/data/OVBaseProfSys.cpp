/*
 * Answers questions about profile systems: names, colours, construction kind, and glass and weld
 * allowances. Many lookups try a cache first, run their query on a miss and keep the result, so
 * later database changes stay unseen while the entry lives. FindProfSys feeds both the
 * construction kind and the system's glass allowance. GetGlassDelta asks the profile first and
 * turns to the system when the profile has no allowance of its own.
 */
#include "designer/data/OVBase.h"

#include "designer/data/OVBaseCaches.h"
#include "designer/data/SystemParamDefs.h"
#include "platform/db/DbError.h"
#include "platform/text/Numbers.h"
#include "platform/ui/Application.h"
#include "platform/ui/UiHandler.h"

#include <memory>

using vh::db::DbError;

void TOVBase::ShowPlainMessage(const QString &text)
{
    vh::ui::messageBox(text, vh::ui::applicationTitle(), vh::ui::MbOk);
}

void TOVBase::FillProfSystems(TIdTextList &list, const QString &material)
{
    // Without a material nothing is queried, and the caller's old entries are still removed.
    if (material.isEmpty()) {
        list.clear();
        return;
    }
    // Materials beginning with P or W have a cached list each; for others the pointer stays null
    // and every call runs the query.
    std::optional<TIdTextList> *cached = material.startsWith(QLatin1Char('P'))   ? &FProfSysListP
                                         : material.startsWith(QLatin1Char('W')) ? &FProfSysListW
                                                                                 : nullptr;
    // The optional tells "not read yet" from "read and empty", so a material without systems is
    // not queried again.
    if (cached && *cached) {
        list = **cached;
        return;
    }
    LocProfSys.close();
    LocProfSys.setParam(QStringLiteral("MAT"), material);
    LocProfSys.open();
    list.clear();
    for (LocProfSys.first(); !LocProfSys.eof(); LocProfSys.next())
        list.append({LocProfSys.fieldByName(QStringLiteral("COMPANY")).asString() + QLatin1Char(' ') +
                         LocProfSys.fieldByName(QStringLiteral("DESCR")).asString(),
                     LocProfSys.fieldByName(QStringLiteral("ID")).asInteger()});
    if (cached)
        *cached = list;
}

QString TOVBase::GetProfSysNameOf(const QString &material, int32_t profSys)
{
    TIdTextList systems;
    // Goes through the material's whole list, so for P and W a name costs no query once the list
    // is cached.
    FillProfSystems(systems, material);
    for (const TIdText &system : systems)
        if (system.Id == profSys)
            return system.Text;
    return {};
}

QString TOVBase::GetProfSysName(int32_t profSys, QString &material)
{
    // Cleared before the query, so an unknown ID leaves both the name and the material empty.
    material.clear();
    qProfSysName.setParam(QStringLiteral("ID"), profSys);
    qProfSysName.execute();
    QString name;
    if (qProfSysName.fetch()) {
        name = qProfSysName.value(QStringLiteral("COMPANY")).asString().trimmed() + QLatin1Char(' ') +
               qProfSysName.value(QStringLiteral("DESCR")).asString().trimmed();
        material = qProfSysName.value(QStringLiteral("MATERIAL")).asString().trimmed();
    }
    qProfSysName.close();
    return name;
}

namespace {

void FillDescrs(vh::db::DataSet &lookup, QStringList &list)
{
    // Walks the rows the lookup already holds; opening it and setting its parameters is not done
    // here.
    list.clear();
    for (lookup.first(); !lookup.eof(); lookup.next())
        list.append(lookup.fieldByName(QStringLiteral("DESCR")).asString());
}

} // namespace

void TOVBase::FillProfTypes(QStringList &list)
{
    FillDescrs(LocProfTypes, list);
}

void TOVBase::FillWinTypes(QStringList &list)
{
    FillDescrs(LocWinTypes, list);
}

void TOVBase::FillSysColors(int32_t profSys, bool mainOnly, TIdTextList &list, int32_t sides)
{
    TColorHashElem probe;
    // These three fields are the search key. The same probe is copied into the new element below,
    // so the entry is stored under the key it was looked up by.
    probe.ProfSys = profSys;
    probe.MainColors = mainOnly ? 1 : 0;
    probe.SIDES = sides;
    TColorHash &cache = CacheOf(ColorHash);
    if (const TColorHashElem *hit = cache.Find(&probe)) {
        list = hit->Colors;
        return;
    }
    vh::db::DbDataSet &colors = ColorDM().Colors();
    colors.close();
    colors.setParam(QStringLiteral("PROF_SYS"), profSys);
    colors.setParam(QStringLiteral("MAIN"), mainOnly ? QStringLiteral("Y") : QStringLiteral("N"));
    colors.setParam(QStringLiteral("SIDES"), sides);
    colors.open();
    list.clear();
    for (colors.first(); !colors.eof(); colors.next())
        list.append({colors.fieldByName(QStringLiteral("DESCR")).asString(),
                     colors.fieldByName(QStringLiteral("ID")).asInteger()});
    auto elem = std::make_unique<TColorHashElem>(probe);
    elem->Colors = list;
    // release() hands the element over to the cache; the list has been copied into it by then.
    cache.Insert(elem.release());
}

// ---- profile-system records and allowances ----

const TProfSysHashElem *TOVBase::FindProfSys(int32_t profSys)
{
    TProfSysHashElem probe;
    probe.id = profSys;
    TProfSysHash &cache = CacheOf(ProfSysHash);
    if (const TProfSysHashElem *hit = cache.Find(&probe))
        return hit;
    GetSysConstrPrm.setParam(QStringLiteral("ID"), profSys);
    GetSysConstrPrm.execute();
    // An unknown system is not cached, so each later call for it queries again.
    if (!GetSysConstrPrm.fetch())
        return nullptr;
    auto elem = std::make_unique<TProfSysHashElem>(probe);
    elem->ConstrPrm = GetSysConstrPrm.value(QStringLiteral("CONSTR_PRM")).asInt();
    const vh::db::Value glassDelta = GetSysConstrPrm.value(QStringLiteral("GLS_DELTA"));
    // A null allowance means the system has none of its own and takes the common GLAS_DELTA; a
    // stored 0 is kept as 0.
    elem->GlassDelta = glassDelta.isNull() ? GLAS_DELTA : glassDelta.asDouble();
    GetSysConstrPrm.close();
    // The plain pointer is taken before release() empties the unique_ptr. The element belongs to
    // the cache, so callers must not delete it.
    const TProfSysHashElem *stored = elem.get();
    cache.Insert(elem.release());
    return stored;
}

int32_t TOVBase::GetSysConstruct(int32_t profSys)
{
    // Any PRG_IN but 3 decides for all systems at once; with 3 the answer comes from the system's
    // own record.
    if (PRG_IN != 3)
        return PRG_IN;
    const TProfSysHashElem *elem = FindProfSys(profSys);
    if (!elem)
        return 0;
    const int32_t c = elem->ConstrPrm;
    // Gives 1 when bit 2 is set, except for the exact value 3: 2 and 6 give 1, while 0, 1 and 3
    // give 0.
    return c != 3 && (c & 2) ? 1 : 0;
}

bool TOVBase::LoadSysConstrParams(int32_t profSys, double &glassDelta)
{
    const TProfSysHashElem *elem = FindProfSys(profSys);
    if (!elem) {
        // Asked for every opening that is drawn: one warning per system is enough.
        if (!FReportedMissingSystems.contains(profSys)) {
            FReportedMissingSystems.insert(profSys);
            ShowPlainMessage(QStringLiteral("ВНИМАНИЕ! Нет системы профиля ID = ") + QString::number(profSys) +
                             QStringLiteral(". Размер пакета не правилен!!!"));
        }
        glassDelta = 0;
        return false;
    }
    glassDelta = elem->GlassDelta;
    return true;
}

bool TOVBase::GetProfGlassDelta(int32_t profId, double &glassDelta)
{
    // True means that the caller need not ask the system. The allowance is left as passed in, so
    // GetGlassDelta returns 0 for profile -1.
    if (profId == -1)
        return true;
    try {
        const TProfHashElem *elem = FindProfile(profId);
        glassDelta = elem->P_GLASS_DELTA;
        return elem->HasGlassDelta != 0;
    } catch (const DbError &) {
        // After a failed read the result is also true with the allowance untouched, so the system
        // is not asked either.
        RollBackRead();
        return true;
    }
}

double TOVBase::GetGlassDelta(int32_t profSys, int32_t profId)
{
    double glassDelta = 0;
    // False means the profile was read but has no allowance; the system's value then replaces the
    // 0.
    if (!GetProfGlassDelta(profId, glassDelta))
        LoadSysConstrParams(profSys, glassDelta);
    return glassDelta;
}

double TOVBase::GetWeldDelta(int32_t profId, double angle)
{
    auto ranges = FWeldRanges.constFind(profId);
    if (ranges == FWeldRanges.cend()) {
        QList<TWeldRange> read;
        try {
            qrGetDeltaWeld.close();
            qrGetDeltaWeld.setParam(QStringLiteral("PROF_ID"), profId);
            qrGetDeltaWeld.execute();
            while (qrGetDeltaWeld.fetch())
                read.append({.Beg = qrGetDeltaWeld.value(QStringLiteral("ANGLE_BEG")).asInt(),
                             .End = qrGetDeltaWeld.value(QStringLiteral("ANGLE_END")).asInt(),
                             .Delta = qrGetDeltaWeld.value(QStringLiteral("DELTA")).asDouble()});
            qrGetDeltaWeld.close();
        } catch (const DbError &) {
            return BURN; // not cached: asked again next time
        }
        // An empty list is stored too, so a profile without ranges is queried once and gets BURN
        // from then on.
        ranges = FWeldRanges.insert(profId, read);
    }
    // Rounding to hundredths keeps tiny calculation errors from moving an angle across a range
    // border.
    const long double a = vh::text::roundTo(angle, -2);
    // A range excludes its start and includes its end, so neighbours can share a border: with 30
    // to 90 and 90 to 135, an angle of 90.001 rounds to 90 and takes the first. The first match in
    // query order wins.
    for (const TWeldRange &range : *ranges)
        if (range.Beg < a && a <= range.End)
            return range.Delta;
    return BURN;
}

int32_t TOVBase::GetSysDepth(int32_t profSys)
{
    qSysDepth.close();
    qSysDepth.setParam(QStringLiteral("ID"), profSys);
    qSysDepth.open();
    return qSysDepth.isEmpty() ? 0 : qSysDepth.fieldByName(QStringLiteral("WD_W")).asInteger();
}

QString TOVBase::GetBeadStyleDescr(int32_t styleId)
{
    ShtpStyle.setParam(QStringLiteral("ID"), styleId);
    ShtpStyle.execute();
    const QString descr = ShtpStyle.fetch() ? ShtpStyle.value(QStringLiteral("DESCR")).asString() : QString();
    ShtpStyle.close();
    return descr;
}
