/*
 * Binds the lookup queries of TOVBase to IBDatabase1 and the transaction Tr1 and gives each one
 * its SQL, in one pass over a table of dataset and text pairs. Nothing is opened here: the methods
 * that need a query set its parameters and open it, so this has to run before them. The two muntin
 * profile lists are built from one shared select, which lets the same reader take rows from
 * either.
 */
#include "designer/data/OVBase.h"

#include <utility>

using vh::db::QueryDataSet;

namespace {

// Columns of the muntin profile lists: NAME is the description with the colour in brackets.
const QString ShprosColumns = QStringLiteral(
    "select P.ID, P.DESCR, P.W1 as SHSYSTEM, P.COST_ZKUP, P.COST_PROD, P.COST_GROUP, P.PURP, "
    "P.GEOM_ID as JUNC_TYPE, P.COLOR_ID,\n"
    "  case when coalesce(P.COLOR_ID, 0) = 0 then P.DESCR || ' ' "
    "else P.DESCR || ' (' || coalesce(C.DESCR, '') || ')' end as NAME,\n"
    "  coalesce(P.GABAR, 0) as GABAR\n"
    "from PROFILE P left join COLORS C on C.ID = P.COLOR_ID\n"
    "where P.PURP = 'SHPR'");

} // namespace

void TOVBase::SetUpLookupDataSets()
{
    // ShprosColumns already ends in a where clause, so text added to it has to go on with "and" or
    // "order by". A profile with COLOR_ID null or 0 gets its plain description as NAME, while a
    // COLOR_ID with no COLORS row still gets empty brackets. In qrShJuncs the inner join drops a
    // junction whose GEOM_ID has no SH_TYPES row.
    const std::pair<QueryDataSet *, QString> queries[] = {
        {&LocCompat, QStringLiteral(
                         "select * from PROFILE_COMPAT_COLOR(:PROF_SYS, :WIN_TYPE, :PROF_TYPE, :COLOR_ID, :NOT_MAIN)")},
        {&LocProfSys, QStringLiteral("select * from PROF_SYSTM\n"
                                     "where MATERIAL = :MAT and coalesce(UN_USE, 0) = 0\norder by ID")},
        {&IronQry, QStringLiteral("select * from IRON_S(:PROF, :PURP, :SHOWALL, :VAR)")},
        {&qSysDepth, QStringLiteral("select WD_W from PROF_SYSTM where ID = :ID")},
        {&qrShSys, QStringLiteral("select ID, DESCR from SH_SYSTEM\norder by ID")},
        {&qrShpros, ShprosColumns + QStringLiteral(" and P.W1 = :SH_SYS_ID\norder by P.ID")},
        {&qrShAll, ShprosColumns + QStringLiteral("\norder by P.ID")},
        {&qrShJuncs,
         QStringLiteral(
             "select P.ID, P.DESCR, P.W1 as SHSYSTEM, P.COST_ZKUP, P.COST_PROD, P.COST_GROUP, P.PURP, "
             "P.GEOM_ID as JUNC_TYPE, P.COLOR_ID,\n"
             "  case when coalesce(P.COLOR_ID, 0) = 0 then P.DESCR || ' (без цвета)' "
             "else P.DESCR || ' (' || coalesce(C.DESCR, '') || ')' end as NAME,\n"
             "  T.JUNC_COUNT, T.BORDER\n"
             "from PROFILE P join SH_TYPES T on T.ID = P.GEOM_ID left join COLORS C on C.ID = P.COLOR_ID\n"
             "where P.PURP = 'SHJN' and P.W1 = :SH_SYS_ID\norder by P.ID")},
        {&GetProfByDescr, QStringLiteral("select P.ID from COLORS C join PROFILE P on P.COLOR_ID = C.ID\n"
                                         "where P.DESCR = :DESCR and C.DESCR = :COLOR")},
        // Mill 2 takes every workshop, material "A" every material.
        {&Workshop, QStringLiteral("select * from WORKSHOP\n"
                                   "where (MILL = :MILL or :MILL = 2) and (MATERIAL = :MATERIAL or :MATERIAL = 'A')\n"
                                   "order by ID")},
    };
    for (const auto &[query, sql] : queries) {
        query->setDatabase(&IBDatabase1);
        query->setTransaction(&Tr1);
        query->setSql(sql);
    }
}
