/*
 * Holds the database connection and runs the day query once per group, turning each fetched row
 * into a DayCriterion for CheckCriterion. A failed connect is stored as text, while errors during
 * the query go up to the caller. The connection must be open before CheckDayCriteria is called.
 */
#include "libs/capacitygate/DataModule.h"

#include "libs/capacitygate/DayCriteria.h"
#include "platform/db/DbError.h"
#include "platform/text/DateDouble.h"

namespace vh::capacitygate {
namespace {

// Reads columns by name, so these names must stay in step with the select list in the constructor.
DayCriterion currentCriterion(const db::Statement &st)
{
    DayCriterion c;
    c.parName = st.value("PAR_NAME").asString();
    c.parDescr = st.value("PAR_DESCR").asString();
    c.material = st.value("MATERIAL").asString();
    c.hndlClosed = st.value("HNDL_CLOSED").asInt();
    c.factVal = st.value("FACT_VAL").asInt64();
    c.planVal = st.value("PLAN_VAL").asInt64();
    c.maxVal = st.value("MAX_VAL").asInt64();
    c.grpHndlClosed = st.value("GRP_HNDL_CLOSED").asInt();
    c.mtrlHndlClosed = st.value("MTRL_HNDL_CLOSED").asInt();
    return c;
}

} // namespace

TDM::TDM()
{
    // A read-only transaction that never waits on locks; it is ended only with the connection.
    Tr.setParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait"),
                  QStringLiteral("read")});
    Tr.setIdleTimer(0);
    qGetParam.setSql(QStringLiteral(
        "select par_id, par_name, par_descr, material, hndl_closed, fact_val, plan_val, max_val, grp_hndl_closed, "
        "mtrl_hndl_closed\n"
        "from k_close_capacitygate(:dat, :grp_id,:stage_id)"));
}

void TDM::SetDataBaseConnect(const QString &database, const QStringList &params)
{
    // Cleared first, so that a successful reconnect leaves no old error behind.
    m_connectionError.clear();
    try {
        if (DB.isConnected())
            DB.close();
        DB.setDatabaseName(database);
        DB.setParams(params);
        DB.open();
    } catch (const db::DbError &e) {
        m_connectionError = e.message();
    }
}

Verdict TDM::CheckDayCriteria(const DateQuery &query)
{
    QDateTime date = text::dateTimeFromDouble(query.date);
    for (std::int32_t i = 0; i < query.groupCount; ++i) {
        // Ends the previous group's result before the statement is used with new parameters.
        qGetParam.close();
        qGetParam.setParam("DAT", date);
        qGetParam.setParam("GRP_ID", query.groups[i]);
        qGetParam.setParam("STAGE_ID", query.stageId);
        qGetParam.execute();
        // No row at all closes the day with an empty reason. With groups 3 and 5, where 3 fits and
        // 5 has no rows, the answer is closed.
        if (!qGetParam.fetch())
            return {false, QString()};
        do {
            if (std::optional<QString> reason = CheckCriterion(currentCriterion(qGetParam), query))
                return {false, *reason};
        } while (qGetParam.fetch());
    }
    // Reached when no criterion objected, and also when groupCount is 0.
    return {true, QString()};
}

} // namespace vh::capacitygate
