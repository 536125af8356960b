/*
 * Finds the hardware groups that fit a sash and opens the handle and overlay colour lists for a
 * chosen group. The lists are built from statement templates completed by PrepareGroupQuery, so
 * each opening closes the dataset, prepares the statement, sets parameters where there are any,
 * and then opens it.
 */
#include "designer/hardware/FurDM.h"

#include "designer/model/frame/FurString.h"

// The %s takes the list of group ids. Zones 5 and 7 are the two corners on the hinge side, and the
// grouping lists a colour once however many parts share it.
const QString TFurDM::NaklColorsV2 = QStringLiteral("select COLORS.ID COLOR_ID, COLORS.DESCR COLOR\n"
                                                    "from FUR_EDGES\n"
                                                    "join FUR_COMPONENTS on FUR_COMPONENTS.ID = FUR_EDGES.COMPON_ID\n"
                                                    "join COLORS on COLORS.ID = FUR_COMPONENTS.COLOR\n"
                                                    "where (FUR_EDGES.GROUP_ID in (%s)) and (FUR_EDGES.ZONE IN (5,7))\n"
                                                    "group by COLORS.ID, COLORS.DESCR\n"
                                                    "ORDER BY COLORS.ID");

void TFurDM::SetUpSashDataSets() { FMainDataSets.push_back({&NaklColors, false}); }

const TFurGrpHE *TFurDM::GetSashFurGroups(int32_t hwSystem, int32_t shapeIndex, int32_t productIndex,
                                          int32_t openingIndex, const QString &kitText, int32_t handleModeIndex,
                                          const QString &subKitText, int32_t width, int32_t height)
{
    QString text = kitText;
    // Kit "A" with sub-kit "B" gives "A B"; if either is empty, no stray space is added.
    if (!subKitText.isEmpty()) {
        if (!text.isEmpty())
            text += QLatin1Char(' ');
        text += subKitText;
    }
    return GetFurGroups(MakeFurString(productIndex, openingIndex, shapeIndex, handleModeIndex, text, width, height),
                        hwSystem);
}

bool TFurDM::OpenHandles(const TFurGrpHE *group, int32_t profId)
{
    HandleCondition = group ? group->Condition : QString();
    Handles.close();
    // The table is examined only while no answer is stored, which spares a check on later
    // openings.
    if (!FHandlesHaveIco)
        FHandlesHaveIco = TestField(QStringLiteral("HANDLES"), QStringLiteral("ICO"));
    const bool hasIco = *FHandlesHaveIco;
    QString sql = HandlesV2;
    if (!hasIco) {
        // An older price base keeps no icons: the column is there, empty.
        const QString column = QStringLiteral("handles.ico");
        const int at = sql.indexOf(column, 0, Qt::CaseInsensitive);
        // The replacement keeps the alias ico, so code that reads the field by name works with
        // both kinds of base.
        if (at >= 0)
            sql.replace(at, column.size(), QStringLiteral("cast(NULL as BLOB) ico"));
    }
    PrepareGroupQuery(Handles, sql, group);
    Handles.setParam(QStringLiteral("PROF_ID"), profId);
    Handles.open();
    return true;
}

// Returns 0 when the group has no handle for the profile. Handles stays open on its first row.
int32_t TFurDM::FirstHandle(const TFurGrpHE *group, int32_t profId)
{
    OpenHandles(group, profId);
    Handles.first();
    return Handles.eof() ? 0 : Handles.fieldByName(QStringLiteral("COMPON_ID")).asInteger();
}

void TFurDM::OpenOverlayColors(const TFurGrpHE *group)
{
    NaklColors.close();
    PrepareGroupQuery(NaklColors, NaklColorsV2, group);
    NaklColors.open();
}
