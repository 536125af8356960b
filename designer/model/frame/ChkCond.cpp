// The condition record of a profile system: the condition table, parameter lookups and set-up.
#include "designer/model/frame/ConstructionCheck.h"

#include "platform/text/Numbers.h"

#include <optional>

namespace {

// Name is the parameter looked up, Group the condition group and Flag the row's number within it.
// A flag may combine several bits, as 11 = 8 + 3 for TRNS_WIN_OTK_POV, and is unique only inside
// its group.
struct TCondRow {
    const char *Name;
    int32_t Group;
    int32_t Flag;
};

// Group 1 flags combine the product kind (8 window, 16 balcony door, 32 and 64 the doors) with an
// opening type (1 turn, 3 tilt-turn, 2 tilt, 4 sliding, 1024 stulp) or a size (256 maximum width,
// 512 maximum height, 2048 minimum width, 4096 minimum height; 128 maximum area).
constexpr TCondRow CondTable[] = {
    {"PACK_SZ_SQUARE", 8, 1},
    {"PROF_SZ_IMPOST", 2, 1},
    {"TRNS_WIN", 1, 8},
    {"TRNS_WIN_POV", 1, 9},
    {"TRNS_WIN_OTK_POV", 1, 11},
    {"TRNS_WIN_OTK", 1, 10},
    {"TRNS_WIN_SDV", 1, 12},
    {"TRNS_WIN_SHTULP", 1, 1032},
    {"TRNS_WIN_SZ_WIDTH", 1, 264},
    {"TRNS_WIN_SZ_HEIGHT", 1, 520},
    {"TRNS_BDOOR", 1, 16},
    {"TRNS_BDOOR_POV", 1, 17},
    {"TRNS_BDOOR_OTK_POV", 1, 19},
    {"TRNS_BDOOR_OTK", 1, 18},
    {"TRNS_BDOOR_SDV", 1, 20},
    {"TRNS_BDOOR_SHTULP", 1, 1040},
    {"TRNS_BDOOR_SZ_WIDTH", 1, 272},
    {"TRNS_BDOOR_SZ_HEIGHT", 1, 528},
    {"TRNS_LDOOR", 1, 32},
    {"TRNS_EDOOR", 1, 64},
    {"TRNS_SZ_SQUARE", 1, 128},
    {"GEOM_RIGHT", 16, 1},
    {"GEOM_TRAP", 16, 2},
    {"GEOM_ARC", 16, 4},
    {"GEOM_OBLIQUE", 16, 8},
    {"PROF_LAMIN_KRAS", 2, 16},
    {"FURN_SYS_ENABLE", 4, 1},
    {"FURN_SYS_DISABLE", 4, 2},
    {"PACK_PROV_ENABLE", 8, 8},
    {"TRNS_WIN_SZ_MIN_WIDTH", 1, 2056},
    {"TRNS_WIN_SZ_MIN_HEIGHT", 1, 4104},
    {"TRNS_BDOOR_SZ_MIN_WIDTH", 1, 2064},
    {"TRNS_BDOOR_SZ_MIN_HEIGHT", 1, 4112},
};

// The number a parameter value stands for: integers and reals as they are, a text read as the
// program reads typed numbers; none for anything else.
std::optional<double> NumberOf(const QVariant &value)
{
    // Other types, booleans among them, give no number, so a condition holding one neither limits
    // nor forbids.
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
        return value.toDouble();
    case QMetaType::QString: {
        long double number = 0;
        if (vh::text::tryStrToFloat(value.toString(), number))
            return static_cast<double>(number);
        return std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

// Returns a reference so that Init can add flags in place. Any group not listed falls to Mask16.
int32_t &MaskOf(TChkCond &cond, int32_t group)
{
    switch (group) {
    case ChkGroup::Sashes:
        return cond.Mask1;
    case ChkGroup::Imposts:
        return cond.Mask2;
    case ChkGroup::FurnSystems:
        return cond.Mask4;
    case ChkGroup::GlassUnits:
        return cond.Mask8;
    default:
        return cond.Mask16;
    }
}

} // namespace

// Init looks parameters up through ProfSys and Params and so has to run after both are set. Params
// may be null; then no condition exists.
TChkCond::TChkCond(int32_t profSys, TProfSysParams *params) : ProfSys(profSys), Params(params) { Init(); }

bool TChkCond::GetParamValue(const QString &name, QVariant &value, QString &message) const
{
    // On this path value and message stay as the caller passed them.
    if (!Params || Params->GetCount(ProfSys, name) <= 0)
        return false;
    // Value numbers start at 1; only the first value is read, however many there are.
    value = Params->GetValue(ProfSys, name, 1, message);
    return true;
}

QVector<int32_t> TChkCond::GetParamValues(const QString &name)
{
    QVector<int32_t> values;
    const int32_t count = Params ? Params->GetCount(ProfSys, name) : 0;
    for (int32_t i = 1; i <= count; ++i) {
        QString message;
        // Values that are not numbers are skipped, so the list can be shorter than the count.
        // Halves round to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
        if (const std::optional<double> number = NumberOf(Params->GetValue(ProfSys, name, i, message)))
            values.append(static_cast<int32_t>(vh::text::roundHalfEven(*number)));
    }
    return values;
}

bool TChkCond::ParamExists(const QString &name) const { return Params && Params->GetCount(ProfSys, name) > 0; }

bool TChkCond::FindCondName(int32_t group, int32_t flag, QString &name)
{
    // Cleared first, so a failed search leaves an empty name. The flag must match exactly: group 1
    // with 9 gives TRNS_WIN_POV, while 1 alone finds nothing.
    name.clear();
    for (const TCondRow &row : CondTable)
        if (row.Group == group && row.Flag == flag) {
            name = QLatin1String(row.Name);
            return true;
        }
    return false;
}

void TChkCond::Init()
{
    // Starting from zero lets Init be run again. Presence alone sets a flag, even if the value is
    // 0. Combined flags merge: 9 and 10 together read as 11, so a mask does not tell which rows
    // were present.
    Groups = Mask1 = Mask2 = Mask8 = Mask16 = Mask4 = 0;
    for (const TCondRow &row : CondTable)
        if (ParamExists(QLatin1String(row.Name))) {
            Groups |= row.Group;
            MaskOf(*this, row.Group) |= row.Flag;
        }
}

bool TChkCond::Forbids(const QString &name, QString &reason) const
{
    QVariant value;
    // The lookup may fill reason even when the value is not 1, so reason counts only on a true
    // result. An empty number never equals 1.0.
    return GetParamValue(name, value, reason) && NumberOf(value) == 1.0;
}

bool TChkCond::ExceedsMax(const QString &name, double measure, QString &reason) const
{
    QVariant value;
    if (!GetParamValue(name, value, reason))
        return false;
    const std::optional<double> limit = NumberOf(value);
    // The limit itself is allowed: with 1000, a measure of 1000 passes and 1000.5 exceeds.
    return limit && *limit < measure;
}

bool TChkCond::FallsShortOfMin(const QString &name, double measure, QString &reason) const
{
    QVariant value;
    if (!GetParamValue(name, value, reason))
        return false;
    const std::optional<double> limit = NumberOf(value);
    // Here too a measure equal to the limit passes, and a value that is not a number sets no
    // limit.
    return limit && *limit > measure;
}
