/*
 * Finds the iron rows of a profile and narrows them by purpose and variant. FindIron loads all
 * rows of the profile into LocIron, from the IrnHash cache or else the database, and FilterIron
 * then lays a filter over them. The other lookups begin with FindIron and walk the rows it leaves
 * visible. LocIron, its filter and FLoadedIronRows are shared, so every search changes what
 * LocIron shows afterwards.
 */
#include "designer/data/OVBase.h"

#include "designer/data/OVBaseCaches.h"
#include "platform/db/DbError.h"

#include <memory>

using vh::db::DataSet;
using vh::db::DbError;

namespace {

const QString AllPurposes = QStringLiteral("ALL");

int32_t IronId(const DataSet &rows)
{
    return rows.fieldByName(QStringLiteral("IRON_ID")).asInteger();
}

} // namespace

void TOVBase::ClearIronFilter()
{
    LocIron.setFiltered(false);
    LocIron.setFilter(QString());
    LocIron.onFilterRecord = nullptr;
}

// Returns the IRON_ID of the first matching row. A result of 0 stands both for no match and for a
// database error.
int32_t TOVBase::FindIron(int32_t profId, const QString &purpose, const QString &variant)
{
    try {
        // The filter of the previous search must go before the rows are tested and saved, or
        // hidden rows could be missing from the cache.
        ClearIronFilter();
        TIrnHashElem probe;
        // The profile alone is the key, so one entry serves all purposes and variants.
        probe.ProfId = profId;
        TIrnHash &cache = CacheOf(IrnHash);
        if (const TIrnHashElem *hit = cache.Find(&probe)) {
            // The rows held are shared with the cached ones only while they are that profile's.
            if (!FLoadedIronRows.isSharedWith(hit->Rows) || !LocIron.active()) {
                LocIron.loadFromBytes(hit->Rows);
                // Keeping a share of the bytes makes the test above a cheap comparison of buffers
                // and keeps this buffer from being freed and reused.
                FLoadedIronRows = hit->Rows;
            }
            LocIron.first();
        } else {
            // Forgotten before reading, so a query that fails halfway cannot leave LocIron passing
            // for an earlier profile.
            FLoadedIronRows.clear();
            IronQry.close();
            IronQry.setParam(QStringLiteral("PROF"), profId);
            // Everything is read whatever the caller asked for, because the rows are cached for
            // later searches too; FilterIron narrows them.
            IronQry.setParam(QStringLiteral("PURP"), AllPurposes);
            IronQry.setParam(QStringLiteral("SHOWALL"), 1);
            IronQry.setParam(QStringLiteral("VAR"), QString());
            IronQry.open();
            LocIron.copyFrom(IronQry);
            IronQry.close();
            // Profiles without reinforcement are not cached: they are read again every time.
            if (LocIron.isEmpty())
                return 0;
            auto elem = std::make_unique<TIrnHashElem>(probe);
            elem->IRON_ID = IronId(LocIron);
            elem->Rows = LocIron.saveToBytes();
            FLoadedIronRows = elem->Rows;
            cache.Insert(elem.release());
        }
        return FilterIron(purpose, variant);
    } catch (const DbError &) {
        RollBackRead();
        return 0;
    }
}

int32_t TOVBase::FilterIron(const QString &purpose, const QString &variant)
{
    ClearIronFilter();
    // With "ALL" no filter is set and the variant is ignored.
    if (purpose == AllPurposes)
        return LocIron.isEmpty() ? 0 : IronId(LocIron);
    // The row's values are compared with the texts themselves, so no text can change the filter.
    const bool noVariant = variant.trimmed().isEmpty();
    // The texts are captured by value because the handler stays in LocIron after this call ends. A
    // blank variant accepts only rows whose VAR_O is blank too.
    LocIron.onFilterRecord = [purpose, variant, noVariant](DataSet &rows) {
        if (rows.fieldByName(QStringLiteral("PURP")).asString() != purpose)
            return false;
        const QString rowVariant = rows.fieldByName(QStringLiteral("VAR_O")).asString();
        return noVariant ? rowVariant.trimmed().isEmpty() : rowVariant == variant;
    };
    LocIron.setFiltered(true);
    LocIron.first();
    return LocIron.isEmpty() ? 0 : IronId(LocIron);
}

std::vector<TIronRow> TOVBase::FindIronRows(int32_t profId, const QString &purpose, const QString &variant)
{
    std::vector<TIronRow> rows;
    if (FindIron(profId, purpose, variant) == 0 || !LocIron.active())
        return rows;
    for (LocIron.first(); !LocIron.eof(); LocIron.next())
        rows.push_back({.IronId = IronId(LocIron),
                        .Cnt = LocIron.fieldByName(QStringLiteral("CNT")).asFloat(),
                        .Purp = LocIron.fieldByName(QStringLiteral("PURP")).asString(),
                        .ColorId = LocIron.fieldByName(QStringLiteral("COLOR_ID")).asInteger()});
    return rows;
}

// The colour is tested on top of purpose and variant. The first match wins, and LocIron is left
// standing on it.
int32_t TOVBase::GetIronByColor(int32_t profId, const QString &purpose, int32_t colorId, const QString &variant)
{
    if (FindIron(profId, purpose, variant) == 0 || LocIron.isEmpty())
        return 0;
    for (LocIron.first(); !LocIron.eof(); LocIron.next())
        if (LocIron.fieldByName(QStringLiteral("COLOR_ID")).asInteger() == colorId)
            return IronId(LocIron);
    return 0;
}

int32_t TOVBase::CountIronArticles(int32_t profId)
{
    // "ALL" leaves the rows unfiltered, so the count covers every purpose, and an IRON_ID that
    // occurs in two rows counts twice.
    FindIron(profId, AllPurposes, QString());
    int32_t count = 0;
    if (!LocIron.active()) // a database error before the first load
        return count;
    for (LocIron.first(); !LocIron.eof(); LocIron.next())
        ++count;
    return count;
}
