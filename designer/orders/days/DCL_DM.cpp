/*
 * Holds the average parameters and material counts in memory, and gathers the order's data for the
 * date check. DataModuleCreate fills both lists from the reference database; each load builds a
 * new list and swaps it in at the end, so a database error leaves the old one in place. SetHost
 * stores the callbacks that make the order records; until then the records are empty and
 * CheckDateOpen refuses. Records come back from TakeRecord as owning pointers that are never null,
 * so callers neither free nor test them.
 */
#include "designer/orders/days/DCL_DM.h"

#include "designer/data/OVBase.h"
#include "designer/orders/CapacityGateCall.h"
#include "platform/db/Statement.h"

#include <algorithm>

TDCL_DM *DCL_DM = nullptr;

namespace {

// The record a builder hands out, owned from the moment it exists, also when the builder fails
// after making it; an empty record when it made none.
template <typename Build>
TOrdDescrPtr TakeRecord(Build build)
{
    TOrdDescr *made = nullptr;
    try {
        build(&made);
    } catch (...) {
        FreeOrdDescr(made);
        throw;
    }
    return TOrdDescrPtr(made ? made : NewOrdDescr());
}

} // namespace

QString MaterialName(char letter)
{
    switch (letter) {
    case 'P':
        return QStringLiteral("ПВХ");
    case 'W':
        return QStringLiteral("Дерево");
    case 'A':
        return QStringLiteral("Алюминий");
    case 'V':
        return QStringLiteral("Дерево-Алюминий");
    default:
        return {};
    }
}

// toLatin1 gives 0 for a character outside Latin-1, so a Cyrillic letter that merely looks like P
// counts as no material.
char MaterialLetter(const QString &text) { return text.isEmpty() ? 0 : text.at(0).toLatin1(); }

// Keeps references to base and host, which must outlive the module. Nothing is read until
// DataModuleCreate.
TDCL_DM::TDCL_DM(TOVBase &base, TOrderHost &host, QObject *parent) : QObject(parent), FBase(base), FHost(host)
{
    setObjectName(QStringLiteral("DCL_DM"));
}

TDCL_DM::~TDCL_DM() = default;

void TDCL_DM::DataModuleCreate()
{
    LoadAverageParams();
    LoadMaterials();
}

// The contexts go back to the builders as they are, so they must stay valid for as long as a
// record may be built.
void TDCL_DM::SetHost(const QString &folder, TEstimateBuilder estimate, void *estimateContext,
                      TStatisticsBuilder statistics, void *statisticsContext)
{
    FFolder = folder;
    FEstimate = estimate;
    FEstimateContext = estimateContext;
    FStatistics = statistics;
    FStatisticsContext = statisticsContext;
}

void TDCL_DM::LoadAverageParams()
{
    TOrdDescrPtr average(NewRecord());
    vh::db::Statement st(FBase.Tr1,
                         QStringLiteral("select PAR_NAME, MATERIAL, VAL, FUNCT from K_CLOSE_DAY_AVERAGE_PAR_LIST"));
    st.execute();
    while (st.fetch()) {
        const int32_t row = AddParam(*average, st.value(0).asString().trimmed(), MaterialLetter(st.value(1).asString()),
                                     0, st.value(2).asDouble());
        // AddParam takes no Func, so it is set afterwards in the row whose index came back.
        average->rows[row].Func = static_cast<uint8_t>(st.value(3).asInt());
    }
    FAverage = std::move(average);
}

// With a stored value of 1.5 and a count of 4, Func 0 gives 1.5 and Func 1 gives 6. The result is
// also 0 before the averages are loaded, so 0 does not tell a missing parameter from a zero one.
double TDCL_DM::GetAverageParam(const QString &name, char material, int32_t count) const
{
    const int32_t row = FAverage ? FindRecordParam(*FAverage, material, name) : -1;
    if (row < 0)
        return 0;
    const TOrdDescrRow &average = FAverage->rows[row];
    switch (average.Func) {
    case 0:
        return average.Val;
    case 1:
        return count * average.Val;
    default:
        return 0;
    }
}

void TDCL_DM::LoadMaterials()
{
    std::vector<TMaterialCount> counts;
    vh::db::Statement st(FBase.Tr1, QStringLiteral("select ID from MATERIALS"));
    st.execute();
    while (st.fetch())
        counts.push_back({MaterialLetter(st.value(0).asString()), 0});
    // Loading again also drops the counts set so far, since the new entries start at 0.
    FMaterialCounts = std::move(counts);
}

void TDCL_DM::ClearMaterialCounts()
{
    for (TMaterialCount &entry : FMaterialCounts)
        entry.Count = 0;
}

void TDCL_DM::SetMaterialCount(char material, int32_t count)
{
    auto entry = std::find_if(FMaterialCounts.begin(), FMaterialCounts.end(),
                              [material](const TMaterialCount &e) { return e.Letter == material; });
    if (entry != FMaterialCounts.end())
        entry->Count = count;
}

TOrdDescrPtr TDCL_DM::BuildStatistics(bool detail)
{
    return TakeRecord([&](TOrdDescr **record) {
        if (FStatistics)
            FStatistics(FStatisticsContext, record, detail);
    });
}

TOrdDescrPtr TDCL_DM::BuildEstimate()
{
    return TakeRecord([&](TOrdDescr **record) {
        if (FEstimate)
            FEstimate(FEstimateContext, record);
    });
}

bool TDCL_DM::CheckDateOpen(QString &message, const std::vector<int32_t> &groups, double date, bool detail,
                            int32_t stageId, const QByteArray &materials, bool checkHandClosed)
{
    // Without the order's characteristics the library would find nothing to check and call any
    // day open.
    if (!FStatistics) {
        message = QStringLiteral("Характеристики заказа недоступны! Дата не проверена!");
        return false;
    }
    // question holds only a raw pointer to this record, so the record has to live until
    // AskCapacityGate has returned.
    const TOrdDescrPtr record = BuildStatistics(detail);
    DateOpenQuestion question;
    question.date = date;
    question.record = record.get();
    question.groups = groups;
    question.stageId = stageId;
    question.materials = materials;
    question.checkHandClosed = checkHandClosed;
    return AskCapacityGate(FFolder, &FBase.IBDatabase1, question, message);
}
