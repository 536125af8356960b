/*
 * Chooses profiles by compatibility and size, and finds overlays that fit a given depth.
 * SetUpProfileQueries builds the SQL, and its sort orders carry part of the logic: several methods
 * take the first suitable row, so changing an order changes the answer. Compatible profiles are
 * looked up by system, window type and profile type, and the largest one is cached. Overlays are
 * read from one query whose parameter columns come from PROF_PARAMS; FindOverlay picks one of its
 * rows, while ListOverlays gathers the available sizes and names.
 */
#include "designer/data/DataSetSetup.h"
#include "designer/hardware/WoodCaches.h"
#include "designer/hardware/WoodDM.h"
#include "designer/hardware/WoodDMFields.h"
#include "platform/text/Numbers.h"
#include "platform/ui/Application.h"
#include "platform/ui/UiHandler.h"

#include <memory>
#include <optional>

namespace {

// The overlays' parameter of a name as a column of qGetListWank; line counts read 0 when missing.
QString OverlayParam(const char *name, const char *value, const char *column, bool zeroWhenMissing)
{
    // The first(1) limits the subquery to one row, since a scalar subquery that returned several
    // would fail when a profile has the parameter twice.
    const QString select = QStringLiteral("(select first(1) %1 from PROF_PARAMS\n"
                                          "         where(PROF_PARAMS.PROF_ID=PROFILE.ID\n"
                                          "               and\n"
                                          "               PROF_PARAMS.PAR_NAME='%2'\n"
                                          "               ))")
                               .arg(QLatin1String(value), QLatin1String(name));
    // The text ends with a comma, so another column must follow; PROFILE.* closes the list.
    // Without the coalesce a missing parameter stays NULL in SQL.
    return QStringLiteral("  %1 %2,\n")
        .arg(zeroWhenMissing ? QStringLiteral("coalesce(%1, 0)").arg(select) : select, QLatin1String(column));
}

// Builds both compatibility queries. gabarCondition must begin with AND because it is placed
// inside the WHERE brackets, and order is appended straight after the sort column, so it needs its
// leading space.
QString CompatibleProfiles(const QString &gabarCondition, const QString &order)
{
    return QStringLiteral("SELECT PROFILE.ID, PROFILE.GABAR\n"
                          "FROM PROFILE\n"
                          "   INNER JOIN COMPATIBLE1 ON (PROFILE.ID = COMPATIBLE1.PROF_ID)\n"
                          "WHERE \n"
                          "   (\n"
                          "      (COMPATIBLE1.SYS_ID = :PROF_SYS)\n"
                          "   AND\n"
                          "      (COMPATIBLE1.WIN_TP_ID = :WIN_TP)\n"
                          "   AND \n"
                          "      (COMPATIBLE1.PROF_TP_ID = :PROF_TP)\n") +
           gabarCondition + QStringLiteral("   )\nORDER BY PROFILE.GABAR") + order;
}

// Sets the keys but does not open the query, because ProfForSize still needs its GABAR parameter
// before it can run.
void SetCompatKeys(vh::db::QueryDataSet &query, int32_t profSys, int32_t winType, int32_t profType)
{
    query.close();
    query.setParam(QStringLiteral("PROF_SYS"), profSys);
    query.setParam(QStringLiteral("WIN_TP"), winType);
    query.setParam(QStringLiteral("PROF_TP"), profType);
}

} // namespace

void TWoodDM::SetUpProfileQueries()
{
    // Ascending order makes the first row the smallest profile that is large enough: among 60, 70
    // and 80, a size of 65 gives 70.
    ProfForSize.setSql(CompatibleProfiles(QStringLiteral("   AND \n      (PROFILE.GABAR >= :GABAR)\n"), QString()));
    // Without a size condition and in descending order, the first row is the largest compatible
    // profile, 80 in the same example.
    LstProfCompat.setSql(CompatibleProfiles(QString(), QStringLiteral(" DESC")));
    // DEF is 1 when the profile has a WDAL_DEF_TYPE equal to ELEM_TYPE. The final sort goes by
    // column position, 2 being DEPTH and 1 being DEF, so a column inserted before them would
    // change the order.
    qGetListWank.setSql(QStringLiteral("select\n"
                                       "  CASE\n"
                                       "    when exists( select ID from PROF_PARAMS\n"
                                       "                 where(PROF_PARAMS.PROF_ID=PROFILE.ID\n"
                                       "                       and\n"
                                       "                       PROF_PARAMS.PAR_NAME='WDAL_DEF_TYPE'\n"
                                       "                       and\n"
                                       "                       PROF_PARAMS.VAL_I=:ELEM_TYPE)) then 1\n"
                                       "    else 0\n"
                                       "  end DEF,\n") +
                        OverlayParam("WDAL_DEPTH", "VAL_F", "DEPTH", false) +
                        OverlayParam("WDAL_ANGLE", "VAL_F", "ANGLE", false) +
                        OverlayParam("WDAL_DEF_TYPE", "VAL_I", "TP", false) +
                        OverlayParam("WDAL_HOR_LINE_CNT", "VAL_I", "HOR_LINE_CNT", true) +
                        OverlayParam("WDAL_HOR_DOP_LINE_CNT", "VAL_I", "HOR_DOP_LINE_CNT", true) +
                        OverlayParam("WDAL_VER_LINE_CNT", "VAL_I", "VER_LINE_CNT", true) +
                        OverlayParam("WDAL_VER_DOP_LINE_CNT", "VAL_I", "VER_DOP_LINE_CNT", true) +
                        QStringLiteral("  PROFILE.*\n"
                                       "from PROFILE\n"
                                       "where(\n"
                                       "  PROFILE.PURP = 'WANK'\n"
                                       "  and\n"
                                       "  exists(select ID from PROF_PARAMS\n"
                                       "         where(PROF_PARAMS.PROF_ID=PROFILE.ID\n"
                                       "               and\n"
                                       "               PROF_PARAMS.PAR_NAME='WDAL_PROF_TYPE'\n"
                                       "               and\n"
                                       "               PROF_PARAMS.VAL_I=:PR_TYPE))\n"
                                       ")\n"
                                       "order by 2 desc, 1 desc nulls last"));
}

// Returns 0 when no compatible profile reaches the size.
int32_t TWoodDM::GetProfForSize(int32_t profSys, int32_t winType, int32_t profType, float size)
{
    const CloseOnExit closer(ProfForSize);
    SetCompatKeys(ProfForSize, profSys, winType, profType);
    ProfForSize.setParam(QStringLiteral("GABAR"), static_cast<double>(size));
    ProfForSize.open();
    return ProfForSize.isEmpty() ? 0 : WoodInt(ProfForSize, "ID");
}

// Takes no size: it returns the largest compatible profile, or shows a message and returns 0.
int32_t TWoodDM::GetProfForSizeOrWarn(int32_t profSys, int32_t winType, int32_t profType)
{
    TWoodCaches &caches = CheckedCaches();
    TMaxProfBySysHE probe;
    probe.ProfSys = profSys;
    probe.WinType = winType;
    probe.ProfType = profType;
    if (const TMaxProfBySysHE *hit = caches.MaxProfBySys.Find(&probe))
        return hit->ProfId;
    int32_t profId = 0;
    {
        // The block ends the closer's scope before the message box can appear, so the query is not
        // held open while the user reads it.
        const CloseOnExit closer(LstProfCompat);
        SetCompatKeys(LstProfCompat, profSys, winType, profType);
        LstProfCompat.open();
        if (!LstProfCompat.isEmpty())
            profId = WoodInt(LstProfCompat, "ID");
    }
    // Only found profiles are cached, so the message comes up again on the next call with the same
    // keys, and a profile added meanwhile is found.
    if (profId == 0) {
        vh::ui::messageBox(
            QStringLiteral("Нет профиля для %1%2%3 в списке совместимости").arg(profSys).arg(winType).arg(profType),
            vh::ui::applicationTitle(), vh::ui::MbOk);
        return 0;
    }
    // Copying the probe carries over the three key fields; only the profile id is left to fill in.
    auto elem = std::make_unique<TMaxProfBySysHE>(probe);
    elem->ProfId = profId;
    if (!caches.MaxProfBySys.Find(elem.get()))
        caches.MaxProfBySys.Insert(elem.release());
    // The local value is returned because elem may already have been released to the cache.
    return profId;
}

// Picks the deepest overlay that is marked for elemType and shallower than maxDepth, unless the
// preferred one also qualifies. gabar is written only when an overlay is found; the other outputs
// are reset at the start.
bool TWoodDM::FindOverlay(int8_t profType, int32_t elemType, double maxDepth, bool sizeMustMatch, double size,
                          int32_t preferredId, int32_t &overlayId, double &depth, double &angle, double &gabar,
                          int32_t &horLines, int32_t &horDopLines, int32_t &verLines, int32_t &verDopLines)
{
    overlayId = 0;
    depth = angle = 0;
    horLines = horDopLines = verLines = verDopLines = 0;
    const CloseOnExit closer(qGetListWank);
    qGetListWank.close();
    qGetListWank.setParam(QStringLiteral("PR_TYPE"), static_cast<int32_t>(profType));
    qGetListWank.setParam(QStringLiteral("ELEM_TYPE"), elemType);
    qGetListWank.open();
    // The depth must be strictly below the limit, and the size, if it has to match, is compared
    // exactly, without tolerance.
    const auto qualifies = [&] {
        return (!sizeMustMatch || WoodNum(qGetListWank, "GABAR") == size) && WoodInt(qGetListWank, "DEF") == 1 &&
               WoodNum(qGetListWank, "DEPTH") < maxDepth;
    };
    // The scan may move past the best row while it looks for the preferred one, so the position is
    // remembered and revisited afterwards.
    std::optional<vh::db::Bookmark> chosen;
    for (qGetListWank.first(); !qGetListWank.eof(); qGetListWank.next()) {
        if (!qualifies())
            continue;
        const bool preferred = preferredId != 0 && WoodInt(qGetListWank, "ID") == preferredId;
        // Rows come deepest first, so the first qualifying one is the fallback. With depths 20, 15
        // and 10 and a limit of 18 that is 15, and a preferred overlay of depth 10 still replaces
        // it.
        if (!chosen || preferred)
            chosen = qGetListWank.bookmark();
        // Without a preferred id the first match is final; with one, the scan has to go on until
        // that id turns up or the rows end.
        if (preferredId == 0 || preferred)
            break;
    }
    if (!chosen)
        return false;
    qGetListWank.gotoBookmark(*chosen);
    overlayId = WoodInt(qGetListWank, "ID");
    depth = WoodNum(qGetListWank, "DEPTH");
    angle = WoodNum(qGetListWank, "ANGLE");
    gabar = WoodNum(qGetListWank, "GABAR");
    horLines = WoodInt(qGetListWank, "HOR_LINE_CNT");
    horDopLines = WoodInt(qGetListWank, "HOR_DOP_LINE_CNT");
    verLines = WoodInt(qGetListWank, "VER_LINE_CNT");
    verDopLines = WoodInt(qGetListWank, "VER_DOP_LINE_CNT");
    return overlayId != 0;
}

// Adds the sizes of fitting overlays to the caller's ranges and describes them in text. The list
// is optional, but without ranges the result is false.
bool TWoodDM::ListOverlays(int32_t profType, int32_t elemType, bool sameTypeOnly, double maxDepth, double sizeOffset,
                           TSizeRanges *ranges, TIdTextList *list, QString &text)
{
    if (list)
        list->clear();
    text.clear();
    if (!ranges)
        return false;
    {
        const CloseOnExit closer(qGetListWank);
        qGetListWank.close();
        qGetListWank.setParam(QStringLiteral("PR_TYPE"), profType);
        qGetListWank.setParam(QStringLiteral("ELEM_TYPE"), elemType);
        qGetListWank.open();
        if (qGetListWank.isEmpty())
            return false;
        for (qGetListWank.first(); !qGetListWank.eof(); qGetListWank.next()) {
            // A depth equal to the limit is already too deep. The type is compared only on
            // request, so otherwise overlays of other types are listed as well.
            if (WoodNum(qGetListWank, "DEPTH") >= maxDepth || (sameTypeOnly && WoodInt(qGetListWank, "TP") != elemType))
                continue;
            const double size = WoodNum(qGetListWank, "GABAR") + sizeOffset;
            // A single size goes in as a range with equal ends.
            ranges->Add(size, size);
            if (list)
                list->append(
                    {qGetListWank.fieldByName(QStringLiteral("DESCR")).asString(), WoodInt(qGetListWank, "ID")});
        }
    }
    // Runs once after all sizes are in, and before the text is built from the ranges.
    ranges->Normalize();
    QStringList sizes;
    // A range from 50 to 60 is written with three dots between its ends, a single size as one
    // number, and commas separate the entries.
    for (const TSizeRanges::TRange &r : ranges->Ranges())
        sizes << (r.From == r.To ? vh::text::floatToStr(r.From)
                                 : vh::text::floatToStr(r.From) + QStringLiteral("...") + vh::text::floatToStr(r.To));
    text = sizes.join(QLatin1Char(','));
    return !ranges->Empty();
}
