/*
 * Finds the hardware groups, kits and handles that fit a window. SQL narrows the rows by hardware
 * system, then a record filter evaluates the CODE expression of each row against a condition
 * string. That string is a member the filter reads while rows are fetched, so it must be set
 * before the dataset is opened. Group lists go into the linked caches, while kit lists stay open
 * for the caller to read.
 */
#include "designer/hardware/FurDM.h"

#include "designer/hardware/ConditionEvaluator.h"
#include "designer/hardware/FurCaches.h"

#include <iterator>
#include <memory>

namespace {

// A row passes when its condition gives exactly 1; a NULL condition passes or counts as an
// empty expression (which gives 0), as the list wants.
bool ConditionHolds(vh::db::DataSet &ds, const QString &values, bool nullPasses)
{
    const vh::db::Field &code = ds.fieldByName(QStringLiteral("CODE"));
    if (code.isNull())
        return nullPasses;
    return EvalCondition(code.asString(), values) == 1;
}

} // namespace

// The %s takes a comma-separated list of group ids, which a single SQL parameter could not hold;
// PROF_ID stays a real parameter. A handle without a row in FUR_HANDLE_TYPES still appears, with a
// NULL CODE that the Handles filter lets through. Default handles for the profile come first.
const QString TFurDM::HandlesV2 = QStringLiteral(
    "select FUR_COMPONENTS.DESCR, FUR_COMPONENTS.ART, FUR_COMPONENTS.COST_ZKUP, FUR_COMPONENTS.COST_PROD,\n"
    "coalesce(FUR_COMPONENTS.FIXED_PRICE, 0) FIXED_PRICE, COST_GROUPS.K, COST_GROUPS.B, FUR_EDGES.COMPON_ID,\n"
    "FUR_EDGES.ID, HANDLES.PIC, HANDLES.TYP, FUR_HANDLE_TYPES.CODE, FUR_HANDLE_TYPES.DESCR TYPE_DESCR,\n"
    "COLORS.DESCR COLOR_DESCR, HANDLES.ICO\n"
    "from FUR_EDGES\n"
    "join FUR_COMPONENTS on FUR_COMPONENTS.ID = FUR_EDGES.COMPON_ID\n"
    "left join COST_GROUPS on COST_GROUPS.ID = FUR_COMPONENTS.COST_GROUP\n"
    "join HANDLES on HANDLES.COMPON_ID = FUR_EDGES.COMPON_ID\n"
    "join HANDLE_PROF on HANDLE_PROF.HANDLE_ID = HANDLES.ID\n"
    "left join FUR_HANDLE_TYPES on FUR_HANDLE_TYPES.TYP = HANDLES.TYP\n"
    "left join COLORS on COLORS.ID = FUR_COMPONENTS.COLOR\n"
    "where fur_edges.group_id in (%s) and fur_edges.purp like 'Ручк%' and handle_prof.prof = :PROF_ID\n"
    "order by handle_prof.def desc, fur_edges.id");

// Gives the datasets their SQL and filters, so it must run before any lookup below.
void TFurDM::SetUpHardwareDataSets()
{
    V2Groups.setSql(QStringLiteral("select ID, CODE from FUR_GROUPS where SYST = :SYST order by ID"));
    FurDopCompl.setSql(QStringLiteral("select ID, DESCR, CODE from FUR_DOP_COMPL where SYST = :SYST\n"
                                      "group by ID, DESCR, CODE"));
    FurComnCompl.setSql(QStringLiteral("select ID, DESCR, CODE from FUR_COMN_COMPL where SYST = :SYST\n"
                                       "group by ID, DESCR, CODE"));
    FurComnComplByID.setSql(QStringLiteral("select * from FUR_COMN_COMPL where ID = :ID order by ROW_ID"));
    DopComplName.setSql(QStringLiteral("select DESCR from FUR_DOP_COMPL where ID = :ID"));
    HndlTpByID.setSql(QStringLiteral("select TYP, DBLSIDE from HANDLES where ID = :ID"));
    FurMatK.setSql(
        QStringLiteral("select coalesce(S_PROD_KOEFF.P, 1) P, coalesce(S_PROD_KOEFF.W, 1) W,\n"
                       "coalesce(S_PROD_KOEFF.A, 1) A\n"
                       "from FUR_COMPONENTS left join S_PROD_KOEFF on S_PROD_KOEFF.ID = FUR_COMPONENTS.K_ID\n"
                       "where FUR_COMPONENTS.ID = :ID"));
    qFurPurp.setSql(QStringLiteral("select fur_components.purp from fur_components where fur_components.id = :id"));
    qFurDescr.setSql(QStringLiteral(
        "select fur_components.descr, fur_components.art from fur_components where fur_components.id = :id"));
    for (vh::db::QueryDataSet *ds : {&V2Groups, &FurDopCompl, &FurComnCompl, &FurComnComplByID, &DopComplName,
                                     &HndlTpByID, &FurMatK, &qFurPurp, &qFurDescr})
        FMainDataSets.push_back({ds, false});

    // The lambdas capture the module, not the condition text, so each opening uses the current
    // string. A NULL CODE rejects a group or a common kit but accepts an additional kit or a
    // handle.
    V2Groups.onFilterRecord = [this](vh::db::DataSet &ds) { return ConditionHolds(ds, GroupCondition, false); };
    FurDopCompl.onFilterRecord = [this](vh::db::DataSet &ds) { return ConditionHolds(ds, DopKitCondition, true); };
    FurComnCompl.onFilterRecord = [this](vh::db::DataSet &ds) { return ConditionHolds(ds, CommonKitCondition, false); };
    Handles.onFilterRecord = [this](vh::db::DataSet &ds) { return ConditionHolds(ds, HandleCondition, true); };
    for (vh::db::QueryDataSet *ds : {&V2Groups, &FurDopCompl, &FurComnCompl, &Handles})
        ds->setFiltered(true);
    UseTransaction(Handles, OldCostTr);
}

// Turns a forgotten link into a clear exception instead of a null dereference.
TFurCaches &TFurDM::CheckedCaches() const
{
    if (!Caches)
        throw std::logic_error("the hardware module's caches are not linked");
    return *Caches;
}

// Returns the comma-separated ids of the groups whose condition holds. The record is looked up
// before Groups is filled, so only the condition and the system can identify it. Trimming lets
// texts that differ only in outer spaces share one entry. The returned record belongs to the
// cache, and callers must not delete it.
const TFurGrpHE *TFurDM::GetFurGroups(const QString &condition, int32_t furSystem)
{
    TFurCaches &caches = CheckedCaches();
    auto record = std::make_unique<TFurGrpHE>();
    record->Condition = condition.trimmed();
    record->FurSystem = furSystem;
    if (const TFurGrpHE *hit = caches.FurGroups.Find(record.get()))
        return hit;
    // Must come before the opening, because the filter compares rows with this member.
    GroupCondition = record->Condition;
    V2Groups.close();
    V2Groups.setParam(QStringLiteral("SYST"), furSystem);
    V2Groups.open();
    QStringList ids;
    for (V2Groups.first(); !V2Groups.eof(); V2Groups.next())
        ids << QString::number(V2Groups.fieldByName(QStringLiteral("ID")).asInteger());
    V2Groups.close();
    // Ids 3 and 7 give "3,7". With no match, "0" keeps the text usable inside "in (...)", which
    // may not be empty in SQL.
    record->Groups = ids.isEmpty() ? QStringLiteral("0") : ids.join(QLatin1Char(','));
    // Taken before release(), which leaves the unique_ptr empty.
    const TFurGrpHE *stored = record.get();
    caches.FurGroups.Insert(record.release());
    return stored;
}

// Leaves the dataset open on the filtered rows for the caller to walk through.
void TFurDM::OpenDopKits(int32_t furSystem, const QString &condition)
{
    DopKitCondition = condition;
    FurDopCompl.close();
    FurDopCompl.setParam(QStringLiteral("SYST"), furSystem);
    FurDopCompl.open();
}

void TFurDM::OpenCommonKits(int32_t furSystem, const QString &condition)
{
    CommonKitCondition = condition;
    FurComnCompl.close();
    FurComnCompl.setParam(QStringLiteral("SYST"), furSystem);
    FurComnCompl.open();
}

// Gives the id of the first kit that passes the filter, or an empty string when none does. It
// replaces the current common kit condition and leaves that dataset open.
QString TFurDM::FirstCommonKit(int32_t furSystem, const QString &furString)
{
    OpenCommonKits(furSystem, furString);
    FurComnCompl.first();
    return FurComnCompl.eof() ? QString() : FurComnCompl.fieldByName(QStringLiteral("ID")).asString().trimmed();
}

// An unknown kit id gives an empty name.
QString TFurDM::GetDopKitName(const QString &kitId)
{
    DopComplName.close();
    DopComplName.setParam(QStringLiteral("ID"), kitId);
    DopComplName.open();
    return DopComplName.isEmpty() ? QString() : DopComplName.fieldByName(QStringLiteral("DESCR")).asString();
}

// Gives -1 when FurSyst is closed or has no such system. The active test comes first so that a
// closed dataset is never searched. A successful search moves the cursor of FurSyst.
int32_t TFurDM::DefaultHandle(int32_t furSystem, const char *field)
{
    if (!FurSyst.active() || !FurSyst.locate(QStringLiteral("ID"), vh::db::Value(furSystem)))
        return -1;
    return FurSyst.fieldByName(QString::fromLatin1(field)).asInteger();
}

int32_t TFurDM::GetDefaultHandle(int32_t furSystem) { return DefaultHandle(furSystem, "DEF_HANDLE"); }

int32_t TFurDM::GetDefaultBalconyHandle(int32_t furSystem) { return DefaultHandle(furSystem, "DEF_HANDLE_BALK"); }
