// The stage's planned parameters: loading them, the check against the order's characteristics,
// and saving them with the stage's characteristics.
#include "designer/data/OVBase.h"
#include "designer/orders/OrderHost.h"
#include "designer/orders/days/DCL_DM.h"
#include "designer/util/MessageUtils.h"
#include "platform/db/DbError.h"
#include "platform/db/Statement.h"
#include "platform/text/Numbers.h"
#include "platform/ui/UiHandler.h"

#include <algorithm>
#include <cstdint>

namespace {

// Any number but 1 and 2 gets the third name; LoadStageParams passes only 1 to 3.
QString GroupName(int32_t group)
{
    switch (group) {
    case 1:
        return QStringLiteral("Отгрузка");
    case 2:
        return QStringLiteral("Производство");
    default:
        return QStringLiteral("Комплектация");
    }
}

// Appends the rows of one group; throws on a database error.
void ReadGroup(vh::db::Transaction &tr, int32_t group, int32_t stageId, std::vector<TStageParam> &list)
{
    vh::db::Statement st(tr, QStringLiteral("select PAR_ID, PAR_NAME, PAR_DESCR, MATERIAL, PAR_SET_ID, VAL "
                                            "from K_CLOSE_DAY_INSERT_PAR_LIST(:GRP_ID, :STAGE_ID)"));
    st.setParam(QStringLiteral("GRP_ID"), group);
    st.setParam(QStringLiteral("STAGE_ID"), stageId);
    st.execute();
    char headingMaterial = 0;
    bool first = true;
    while (st.fetch()) {
        // The group heading waits for the first row, so a group without rows adds nothing at all,
        // which LoadStageParams relies on.
        if (first) {
            list.push_back({group, '0', GroupName(group), {}, 0, 0, 0, true});
            first = false;
        }
        // A material heading goes in when the letter changes: rows with no material, P, P and W
        // give an entry, heading P, two entries, heading W and an entry. The rows must arrive
        // grouped by material, or a heading repeats.
        const bool hasMaterial = !st.isNull(3);
        const char material = hasMaterial ? MaterialLetter(st.value(3).asString()) : 0;
        if (hasMaterial && material != headingMaterial) {
            list.push_back({group, material, MaterialName(material), {}, 0, 0, 0, true});
            headingMaterial = material;
        }
        // A row without PAR_ID contributes only its headings.
        if (st.isNull(0))
            continue;
        // A null VAL becomes 0 with Entered false, which keeps a missing value apart from a
        // planned zero.
        list.push_back({group, material, st.value(2).asString(), st.value(1).asString().trimmed(), st.value(0).asInt(),
                        st.value(4).asInt(), st.isNull(5) ? 0 : st.value(5).asInt(), !st.isNull(5)});
    }
}

QString Quoted(const QString &text) { return QLatin1Char('"') + text + QLatin1Char('"'); }

// Toward zero, held to the column's range.
int32_t Truncated(double value)
{
    // 2.9 gives 2 and -2.9 gives -2; 3000000000 is held at 2147483647 before the cast, which could
    // not represent it.
    return static_cast<int32_t>(std::clamp<long long>(vh::text::trunc(value), INT32_MIN, INT32_MAX));
}

} // namespace

bool TDCL_DM::LoadStageParams(int32_t stageId)
{
    StageParams.clear();
    bool read = false;
    for (int32_t group = 1; group <= 3; ++group) {
        // A group that adds no entries leaves the size unchanged and so does not count as read.
        const std::size_t before = StageParams.size();
        try {
            ReadGroup(FBase.Tr1, group, stageId, StageParams);
            read = read || StageParams.size() > before;
        } catch (const vh::db::DbError &) {
            // ReadGroup may have added entries before it threw, so the list is emptied rather than
            // left with half a group.
            StageParams.clear();
        }
    }
    return read;
}

// Headings have empty names, so a real name never finds one. When two groups share a name and
// material, the lower group's entry is returned, because the list is in group order.
int32_t TDCL_DM::FindParam(const QString &name, char material) const
{
    for (std::size_t i = 0; i < StageParams.size(); ++i)
        if (StageParams[i].Material == material && StageParams[i].Name == name)
            return static_cast<int32_t>(i);
    return -1;
}

// Also true for an empty list; headings are created as entered and do not hold it back.
bool TDCL_DM::AllParamsEntered() const
{
    return std::all_of(StageParams.begin(), StageParams.end(), [](const TStageParam &p) { return p.Entered; });
}

bool TDCL_DM::CheckParams(bool generic)
{
    QString missing;
    QString exceeded;
    {
        // The enclosing block releases the record before a message box waits for the user.
        const TOrdDescrPtr record = BuildStatistics(false);
        for (const TStageParam &entry : StageParams) {
            if (!entry.Entered) {
                missing = QStringLiteral("Не введено значение параметра: ") + Quoted(entry.Descr);
                break;
            }
            const int32_t row = FindRecordParam(*record, entry.Material, entry.Name);
            // The plan is a whole number while the order's value may be fractional: 3 planned
            // against 3.5 is exceeded, 4 is not. A parameter without a row in the record passes.
            if (row >= 0 && entry.Val < record->rows[row].Val) {
                exceeded = QStringLiteral("Превышено запланированное значение параметра: ") + Quoted(entry.Descr);
                break;
            }
        }
    }
    if (!missing.isEmpty()) {
        ShowMsg(missing, vh::ui::MbOk | vh::ui::MbIconInformation);
        return false;
    }
    if (exceeded.isEmpty())
        return true;
    exceeded += generic ? QStringLiteral(". Продолжить?") : QStringLiteral(". Продолжить сохранение?");
    if (vh::ui::messageBox(exceeded, QStringLiteral("Предупреждение"), vh::ui::MbYesNo | vh::ui::MbIconQuestion) !=
        vh::ui::IdYes)
        return false;
    return FHost.CheckUserRight(59);
}

// Makes one procedure call in TrW, which the caller has to commit for it to last. A material or
// workshop of 0 is passed as null, whereas the '0' of a group heading is a real character and is
// passed as text.
void TDCL_DM::UpdateStageParam(int32_t stageId, const QString &name, char material, int32_t workshop, int32_t value,
                               int32_t func)
{
    vh::db::Statement st(FBase.TrW, QStringLiteral("execute procedure K_STAGE_UPD_PRM (:STAGE_ID, :PAR_NAME, "
                                                   ":MATERIAL, :WSHOP_ID, :VAL, :FUNC)"));
    st.setParam(QStringLiteral("STAGE_ID"), stageId);
    st.setParam(QStringLiteral("PAR_NAME"), name);
    st.setParam(QStringLiteral("MATERIAL"), material ? vh::db::Value(QString(QLatin1Char(material))) : vh::db::Value());
    st.setParam(QStringLiteral("WSHOP_ID"), workshop ? vh::db::Value(workshop) : vh::db::Value());
    st.setParam(QStringLiteral("VAL"), value);
    st.setParam(QStringLiteral("FUNC"), func);
    st.execute();
}

void TDCL_DM::SaveStageParams(int32_t stageId)
{
    for (const TStageParam &entry : StageParams)
        UpdateStageParam(stageId, entry.Name, entry.Material, 0, entry.Val, 3);
}

// FUNC 1 rows keep their workshop; FUNC 2 and 3 rows are written without one. For a given name and
// material, FUNC 2 comes from one source only: the first loop when the parameter is planned, the
// estimate when it is not.
void TDCL_DM::SaveStageCharacteristics(int32_t stageId)
{
    {
        const TOrdDescrPtr record = BuildStatistics(true);
        for (int32_t i = 0; i < record->CntRows; ++i) {
            const TOrdDescrRow &row = record->rows[i];
            const QString name = OrdDescrRowName(row);
            UpdateStageParam(stageId, name, row.Mat, row.WS, Truncated(row.Val), 1);
            const int32_t planned = FindParam(name, row.Mat);
            // Subtracts before truncating: with 10 planned and 3.5 in the order, FUNC 1 gets 3 and
            // this remainder is 6, not 7.
            if (planned >= 0)
                UpdateStageParam(stageId, name, row.Mat, 0, Truncated(StageParams[planned].Val - row.Val), 2);
        }
    }
    const TOrdDescrPtr estimate = BuildEstimate();
    for (int32_t i = 0; i < estimate->CntRows; ++i) {
        const TOrdDescrRow &row = estimate->rows[i];
        const QString name = OrdDescrRowName(row);
        // A planned parameter keeps the user's figure, which is already whole; only an unplanned
        // one takes the truncated estimate.
        const int32_t planned = FindParam(name, row.Mat);
        if (planned < 0)
            UpdateStageParam(stageId, name, row.Mat, 0, Truncated(row.Val), 2);
        else
            UpdateStageParam(stageId, name, row.Mat, 0, StageParams[planned].Val, 3);
    }
}
