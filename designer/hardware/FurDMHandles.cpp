/*
 * Builds hardware queries for a list of groups and finds the handle height for a sash size.
 * GetHandleHeight looks in the cache first and otherwise runs FurHandlesV2 with the group ids
 * written into its text.
 */
#include "designer/hardware/FurDM.h"

#include "designer/hardware/FurCaches.h"

#include <QRegularExpression>
#include <memory>

const QString TFurDM::FurHandlesV2 =
    QStringLiteral("select FUR_COMPL.H1, FUR_COMPL.H2\n"
                   "from FUR_COMPL join FUR_COMPONENTS on FUR_COMPONENTS.ID = FUR_COMPL.COMPON_ID\n"
                   "where FUR_COMPL.GROUP_ID in (%s) and (:HEIGHT BETWEEN FUR_COMPL.L1 and FUR_COMPL.L2)\n"
                   "and FUR_COMPL.ZONE = 2 and (FUR_COMPONENTS.PURP = 'GETR')");

// The list becomes part of the SQL text, so only comma-separated integers get through: "12, 7" is
// kept, while "12,", an empty text or a null group becomes "0".
QString TFurDM::GroupList(const TFurGrpHE *group)
{
    static const QRegularExpression idList(QStringLiteral("^\\s*-?\\d{1,10}\\s*(,\\s*-?\\d{1,10}\\s*)*$"));
    return group && idList.match(group->Groups).hasMatch() ? group->Groups : QStringLiteral("0");
}

void TFurDM::PrepareGroupQuery(vh::db::QueryDataSet &target, const QString &templateSql, const TFurGrpHE *group)
{
    QString sql = templateSql;
    sql.replace(QLatin1String("%s"), GroupList(group));
    // The same text keeps its prepared statement.
    if (sql != target.sql())
        target.setSql(sql);
    else
        target.close();
}

// Works without linked caches, then querying each time. A null group searches group 0.
Extended TFurDM::GetHandleHeight(const TFurGrpHE *group, int32_t sizeMm)
{
    auto elem = std::make_unique<THHeightElem>();
    if (group) {
        elem->Groups = group->Groups;
        elem->FurSystem = group->FurSystem;
    }
    elem->Height = sizeMm;
    if (Caches)
        if (const THHeightElem *hit = Caches->HandleHeight.Find(elem.get()))
            return hit->Result;
    FurHandles.close();
    PrepareGroupQuery(FurHandles, FurHandlesV2, group);
    FurHandles.setParam(QStringLiteral("HEIGHT"), sizeMm);
    FurHandles.open();
    elem->Result = FurHandles.isEmpty() ? 0 : FurHandles.fieldByName("H1").asInteger();
    FurHandles.close();
    const Extended result = elem->Result;
    // A result of 0 is not stored, so the next call queries again.
    if (result != 0 && Caches)
        Caches->HandleHeight.Insert(elem.release());
    return result;
}
