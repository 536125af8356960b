/*
 * Counts, per referring table, the rows that point at one profile or component. The static lists
 * name the label, table and column of each possible reference; DependencySql turns a list into one
 * statement and LoadDependencies runs it, so a new kind of reference needs only a new list entry.
 */
#include "catalog/materials/Dependencies.h"

#include "platform/db/Statement.h"

namespace {

struct TReferrer {
    const char *Label;
    const char *Table;
    const char *Column;
};

// A table may stand here twice when two of its columns refer to a profile, as SHTAPIK does; each
// column gets its own count.
const std::vector<TReferrer> ProfileReferrers = {
    {"Связанные элементы   ", "IRON", "IRN_ID"},      {"Таблица совместимости", "COMPATIBLE1", "PROF_ID"},
    {"Штапики              ", "SHTAPIK", "SHTAP_ID"}, {"Штапики (уплотнения) ", "SHTAPIK", "REZ_ID"},
    {"Производство!!!      ", "ELEMS", "PROF"},       {"Ручки                ", "HANDLE_PROF", "PROF"},
};
const std::vector<TReferrer> ComponentReferrers = {
    {"Производство!!!      ", "FURNITURA", "COMPON"},
    {"Комплект фурнитуры   ", "FUR_COMPL", "COMPON_ID"},
    {"Комплект фурн. (угл) ", "FUR_EDGES", "COMPON_ID"},
};

} // namespace

QString DependencySql(int kind)
{
    QStringList parts;
    // A kind other than dkComponent falls back to the profile list. Without GROUP BY the count
    // makes a single row per branch and HAVING drops it when it is zero: three IRON rows with the
    // ID give one line with 3, none give no line.
    for (const TReferrer &r : kind == dkComponent ? ComponentReferrers : ProfileReferrers)
        parts << QStringLiteral("select cast('%1' as char(21)) as TBL, count(ID) as CNT from %2 where %3 = :PROF_ID\n"
                                "having count(ID) > 0")
                     .arg(QString::fromUtf8(r.Label), QLatin1String(r.Table), QLatin1String(r.Column));
    return parts.join(QStringLiteral("\nunion all\n"));
}

std::vector<TDependency> LoadDependencies(vh::db::Transaction &tr, int32_t id, int kind)
{
    vh::db::Statement st(tr, DependencySql(kind));
    st.setParam(QStringLiteral("PROF_ID"), id);
    st.execute();
    std::vector<TDependency> rows;
    while (st.fetch())
        rows.push_back({st.value(0).asString(), st.value(1).asInt()});
    return rows;
}
