/*
 * Lists the hardware systems a user may choose, filtered by material and by the profile system's
 * rules. An empty allowed list means no restriction, so callers must not read it as "nothing
 * allowed".
 */
#include "designer/hardware/forms/FurSystemList.h"

#include "designer/hardware/FurDM.h"
#include "designer/model/frame/ConstructionCheck.h"

QVector<int32_t> AllowedFurSystems(int32_t profSys)
{
    return ChkConds ? ChkConds->Get(profSys).GetParamValues(QStringLiteral("FURN_SYS_ENABLE")) : QVector<int32_t>();
}

bool FurSystemAllowed(const QVector<int32_t> &allowed, int32_t systemId)
{
    return allowed.isEmpty() || allowed.contains(systemId);
}

std::vector<TFurChoiceItem> ListFurSystems(TFurDM &furDM, char material, const QVector<int32_t> &allowed)
{
    std::vector<TFurChoiceItem> list;
    vh::db::QueryDataSet &systems = furDM.FurSyst;
    if (!systems.active())
        return list;
    // Walks the module's own dataset and leaves its cursor past the last record, so a caller that
    // needs the current record must position it again.
    for (systems.first(); !systems.eof(); systems.next()) {
        // Trimming lets a blank-padded MATERIAL match the single letter; the comparison is
        // case-sensitive.
        const QString mat = systems.fieldByName(QStringLiteral("MATERIAL")).asString().trimmed();
        const int32_t id = systems.fieldByName(QStringLiteral("ID")).asInteger();
        if ((mat.isEmpty() || mat == QChar::fromLatin1(material)) && FurSystemAllowed(allowed, id))
            list.push_back({systems.fieldByName(QStringLiteral("DESCR")).asString(), QString::number(id)});
    }
    return list;
}
