/*
 * Builds the in-memory tables of the item store and keeps the lookups around them. The constructor
 * defines the tables and hooks their events: a post numbers new rows, and a post or delete in
 * DopInf or ConstrInf sends all of DopInf to the price panel. LoadPurposes has to run before the
 * catalogue lookups find anything; it fills the group names, the sorted code index and the load
 * keys together, since they refer to one another. The line functions work on DopInf's current row,
 * so locating a line decides what the later calls read.
 */
#include "designer/orders/items/SelDopsStore.h"

#include "designer/data/OVBase.h"
#include "designer/hardware/FurDM.h"
#include "designer/orders/OrderHost.h"
#include "designer/orders/items/DopBlobs.h"
#include "designer/orders/items/PositionList.h"
#include "designer/util/DescrUtils.h"
#include "designer/util/MD5Text.h"

#include <algorithm>

using vh::db::FieldType;

namespace {

// One column of a table definition; Size is the length of a text field and 0 for the other types.
struct TFieldSpec {
    const char *Name;
    FieldType Type;
    int Size;
};

// The fields DopInf, ConstrInf and DelInf share, in DelInf's order after its LOC_ID.
const TFieldSpec ItemFields[] = {
    {"ID", FieldType::Integer, 0},
    {"POS", FieldType::Integer, 0},
    {"PURP", FieldType::VarChar, 4},
    {"CNT", FieldType::Integer, 0},
    {"W", FieldType::Integer, 0},
    {"L", FieldType::Integer, 0},
    {"COST_PROD", FieldType::Double, 0},
    {"COST_ZCUP", FieldType::Double, 0},
    {"GROUP", FieldType::VarChar, 50},
    {"CHARACT", FieldType::VarChar, 256},
    {"TRANSOM", FieldType::Integer, 0},
    {"TRANS", FieldType::Integer, 0},
    {"DESCR", FieldType::VarChar, 256},
    {"COLOR", FieldType::VarChar, 30},
    {"TRANS_W", FieldType::Integer, 0},
    {"TRANS_L", FieldType::Integer, 0},
    {"TRANS_CNT", FieldType::Integer, 0},
    {"MOS_ID", FieldType::Integer, 0},
    {"KRAS", FieldType::VarChar, 100},
    {"KRSLMN", FieldType::Boolean, 0},
    {"KRAS_PRM", FieldType::Integer, 0},
    {"UNITS", FieldType::Integer, 0},
    {"HIDDEN", FieldType::Boolean, 0},
    {"CNT_SUMM", FieldType::Integer, 0},
    {"PIC_STM", FieldType::Blob, 0},
    {"GLS_DESC", FieldType::Blob, 0},
    {"GLS_COMMENT", FieldType::VarChar, 512},
    {"GLS_GEO", FieldType::Integer, 0},
};
// DopInf's own fields after the shared ones; DelInf has the first two of them too.
const TFieldSpec LineFields[] = {
    {"CONSTRUCT", FieldType::Integer, 0},         {"COST_PROD_SAVE", FieldType::Double, 0},
    {"ID_IN_CONSTRUCTOR", FieldType::Integer, 0}, {"VENT_VALVE_INSTALLED_PROFILE_ID", FieldType::Integer, 0},
    {"VENT_VALVE_FROM", FieldType::Integer, 0},   {"VENT_VALVE_TRNS", FieldType::SmallInt, 0},
    {"IS_SIZE_OTLV", FieldType::Integer, 0},      {"SH_DESC", FieldType::Blob, 0},
    {"COST_ZCUP_SAVE", FieldType::Double, 0},
};
// LOC_ID here is the number of the owning DopInf line, not a key of the component, so it is not
// numbered on post and several rows can share it.
const TFieldSpec ComponentFields[] = {
    {"LOC_ID", FieldType::Integer, 0},
    {"HAND_PRICE", FieldType::Boolean, 0},
    {"HAND_ID", FieldType::Boolean, 0},
    {"IRON_ID", FieldType::Integer, 0},
};
const TFieldSpec LinkFields[] = {
    {"ID", FieldType::Integer, 0},         {"POS", FieldType::Integer, 0},       {"PURP", FieldType::VarChar, 4},
    {"CNT", FieldType::Integer, 0},        {"COST_ZCUP", FieldType::Double, 0},  {"COST_PROD", FieldType::Double, 0},
    {"DESCR", FieldType::VarChar, 256},    {"COLOR", FieldType::VarChar, 30},    {"USE", FieldType::Boolean, 0},
    {"KRAS", FieldType::VarChar, 64},      {"KRS_POSIB", FieldType::Integer, 0}, {"IRON_ID", FieldType::Integer, 0},
    {"KRS_CHECK", FieldType::SmallInt, 0}, {"NUM_ELEM", FieldType::Integer, 0},  {"HAND_PRICE", FieldType::Boolean, 0},
    {"HAND_ID", FieldType::Boolean, 0},
};

// Adds the fields in table order, the first count of them or the whole table for -1. DelInf takes
// two of LineFields this way, so a field inserted at the front of that table would change DelInf
// as well.
template <typename Specs>
void AddFields(vh::db::MemDataSet &rows, const Specs &specs, int count = -1)
{
    int added = 0;
    for (const TFieldSpec &field : specs) {
        if (count >= 0 && added++ >= count)
            break;
        rows.addFieldDef(QLatin1String(field.Name), field.Type, field.Size);
    }
}

// Numbers a new row's key field on post, never reusing one while the dataset lives.
void NumberOnPost(vh::db::MemDataSet &rows, const char *field, int32_t &last)
{
    // The hook keeps a reference to the counter, which therefore has to outlive the hook. A row
    // that already has its key keeps it and leaves the counter alone; the first number given is 1.
    rows.beforePost = [field, &last](vh::db::DataSet &ds) {
        vh::db::Field &key = ds.fieldByName(QLatin1String(field));
        if (key.isNull())
            key.setAsInteger(++last);
    };
}

// The display groups of the fixed codes, by the code's key.
QString FixedGroup(const QString &code)
{
    struct TGroup {
        const char *Code;
        const char *Group;
    };
    static const TGroup groups[] = {
        {"MSK", "Москитные сетки"},         {"OTL", "Водоотливы"},    {"PDK", "Подоконники"},
        {"GLSP", "Стеклопакеты"},           {"SAND", "Стеклопакеты"}, {"OTKS", "Откосы"},
        {"VEVA", "Вентиляционные клапаны"},
    };
    // Codes are compared in packed form. An empty code (0) and one that is too long (-1) match no
    // entry, as the codes in the table have three or four characters.
    const int32_t key = TSelDopsStore::PurpKey(code);
    for (const TGroup &group : groups)
        if (key == TSelDopsStore::PurpKey(QLatin1String(group.Code)))
            return QString::fromUtf8(group.Group);
    return {};
}

} // namespace

TSelDopsStore::TSelDopsStore(TOVBase &base, TFurDM &fur, TOrderHost &host) : FBase(base), FFur(fur), FHost(host)
{
    DefineDataSets();
}

TSelDopsStore::~TSelDopsStore() = default;

// The fields of each table are defined before createDataSet, and the price panel hooks are set
// once the tables exist. DelInf and AddInf get no such hook, so changes there do not reach the
// panel.
void TSelDopsStore::DefineDataSets()
{
    DopInf.setObjectName(QStringLiteral("DopInf"));
    DopInf.addFieldDef(QStringLiteral("LOC_ID"), FieldType::Integer);
    AddFields(DopInf, ItemFields);
    AddFields(DopInf, LineFields);
    DopInf.addCalculatedField(QStringLiteral("DESCR_FULL"), FieldType::VarChar, 256);
    DopInf.onCalcFields = [this](vh::db::DataSet &rows) { DopInfCalcFields(rows); };
    NumberOnPost(DopInf, "LOC_ID", FNextLocId);
    DopInf.createDataSet();

    ConstrInf.setObjectName(QStringLiteral("ConstrInf"));
    AddFields(ConstrInf, ItemFields);
    AddFields(ConstrInf, ComponentFields);
    ConstrInf.createDataSet();
    // The master link narrows ConstrInf to the components of DopInf's current line, so moving in
    // DopInf also changes which components are seen.
    ConstrInf.setIndexFieldNames(QStringLiteral("LOC_ID"));
    ConstrInf.setMasterFields(QStringLiteral("LOC_ID"), QStringLiteral("LOC_ID"));
    ConstrInf.setMasterSource(&DopInf);

    DelInf.setObjectName(QStringLiteral("DelInf"));
    DelInf.addFieldDef(QStringLiteral("LOC_ID"), FieldType::Integer);
    AddFields(DelInf, ItemFields);
    AddFields(DelInf, LineFields, 2);
    NumberOnPost(DelInf, "LOC_ID", FNextDelId);
    DelInf.createDataSet();

    AddInf.setObjectName(QStringLiteral("AddInf"));
    AddFields(AddInf, LinkFields);
    NumberOnPost(AddInf, "NUM_ELEM", FNextLinkNum);
    AddInf.createDataSet();

    for (vh::db::DataSet *rows :
         {static_cast<vh::db::DataSet *>(&DopInf), static_cast<vh::db::DataSet *>(&ConstrInf)}) {
        rows->afterPost = [this](vh::db::DataSet &) { HandToPricePanel(); };
        rows->afterDelete = [this](vh::db::DataSet &) { HandToPricePanel(); };
    }
}

// The whole of DopInf is serialised on each call, also when only a component was posted, so the
// cost of a post grows with the number of lines.
void TSelDopsStore::HandToPricePanel() { FHost.SetDataSet(DopInf.saveToBytes()); }

void TSelDopsStore::DopInfCalcFields(vh::db::DataSet &rows)
{
    QString text = rows.fieldByName(QStringLiteral("DESCR")).asString();
    const QByteArray glassBlob = rows.fieldByName(QStringLiteral("GLS_DESC")).asBytes();
    // Only a line whose purpose is exactly "GLSP" and whose descriptor can be read gets a text
    // made from its layers; any other line, a sandwich included, shows its DESCR.
    if (rows.fieldByName(QStringLiteral("PURP")).asString() == QLatin1String("GLSP") && !glassBlob.isEmpty())
        if (const std::optional<TGlassDescr> glass = ReadGlassDescBlob(glassBlob))
            text = FBase.GlassDescription(glass->PckTp, glass->GlsSz, glass->GlsTp, glass->FlrSz, glass->FlrTp, true);
    rows.fieldByName(QStringLiteral("DESCR_FULL")).setAsString(text);
}

// ---- Purposes

void TSelDopsStore::LoadPurposes()
{
    // The lists are emptied first, so a repeated load does not double them.
    FGroupNames.clear();
    FPurpCodes.clear();
    FLoadKeys.clear();
    FPurposeItems.clear();
    FLinkReady = false;
    vh::db::QueryDataSet &purposes = FFur.DopPurps;
    for (const char iniface : {'P', 'F'}) {
        purposes.close();
        purposes.setParam(QStringLiteral("INIFACE"), QString(QLatin1Char(iniface)));
        purposes.open();
        for (purposes.first(); !purposes.eof(); purposes.next()) {
            const QString id = purposes.fieldByName(QStringLiteral("ID")).asString();
            FPurposeItems.push_back({id, purposes.fieldByName(QStringLiteral("DESCR")).asString(), iniface});
            FLoadKeys << id;
            FGroupNames << purposes.fieldByName(QStringLiteral("GRP")).asString();
            // The index points at the group name appended just above, so the two statements must
            // stay in this order.
            FPurpCodes.emplace_back(id, static_cast<int>(FGroupNames.size()) - 1);
        }
        purposes.close();
    }
    // A stored line is loaded by the first key its purpose matches: a code that a fixed pattern
    // ("PDK_" for "PDK1") covers is left to the pattern, or its lines would be loaded twice.
    const auto covers = [](const QString &pattern, const QString &code) {
        // An underscore stands for exactly one character, so codes of another length are never
        // covered: "PDK_" takes "PDK1" but not "PDK" or "PDK12".
        if (pattern.size() != code.size())
            return false;
        for (qsizetype i = 0; i < code.size(); ++i)
            if (pattern[i] != u'_' && pattern[i] != code[i])
                return false;
        return true;
    };
    for (const char *key : {"PDK_", "ZPDK", "OTL_", "OTKS", "SAND", "VEVA"}) {
        const QString pattern = QLatin1String(key);
        // Only patterns with an underscore displace catalogue codes; a plain key such as "SAND" is
        // just added when the catalogue did not bring it.
        if (pattern.contains(u'_'))
            FLoadKeys.removeIf([&](const QString &code) { return covers(pattern, code); });
        if (!FLoadKeys.contains(pattern))
            FLoadKeys << pattern;
    }
    // FindPurpose searches by halving and needs this order. The stable sort keeps equal codes as
    // loaded, so a code present under both 'P' and 'F' is found with its 'P' group.
    std::stable_sort(FPurpCodes.begin(), FPurpCodes.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
}

int32_t TSelDopsStore::PurpKey(const QString &code)
{
    const QByteArray bytes = code.toLatin1();
    if (bytes.size() > 4)
        return -1;
    // Unsigned arithmetic and the uint8_t cast keep characters above 127 from spreading their sign
    // into the key. "MSK" goes 77, then 77 * 256 + 83 = 19795, then 19795 * 256 + 75 = 5067595.
    uint32_t key = 0;
    for (const char c : bytes)
        key = key * 256 + static_cast<uint8_t>(c);
    return static_cast<int32_t>(key);
}

// The result points into FPurpCodes and is valid only until the purposes are loaded again; null
// for an unknown code.
const std::pair<QString, int> *TSelDopsStore::FindPurpose(const QString &code) const
{
    const auto found = std::lower_bound(FPurpCodes.begin(), FPurpCodes.end(), code,
                                        [](const auto &entry, const QString &c) { return entry.first < c; });
    return found != FPurpCodes.end() && found->first == code ? &*found : nullptr;
}

bool TSelDopsStore::IsPurposeCode(const QString &code) const { return FindPurpose(code) != nullptr; }

QString TSelDopsStore::GetGroupName(const QString &code) const
{
    // Any code containing one of the three parts is reduced to it, so "PDK1" and "ZPDK" both end
    // in the group of "PDK". The fixed groups win over the catalogue, and a code known to neither
    // gets the catch-all name.
    QString key = code;
    for (const char *part : {"OTL", "PDK", "MSK"})
        if (key.contains(QLatin1String(part)))
            key = QLatin1String(part);
    const QString fixed = FixedGroup(key);
    if (!fixed.isEmpty())
        return fixed;
    if (const auto *purpose = FindPurpose(key))
        return FGroupNames.value(purpose->second);
    return QStringLiteral("Прочее");
}

// ---- Lines

bool TSelDopsStore::LocateItem(int32_t locId) { return DopInf.locate(QStringLiteral("LOC_ID"), locId); }

QString TSelDopsStore::GetItemText(int32_t locId)
{
    return LocateItem(locId) ? DopInf.fieldByName(QStringLiteral("CHARACT")).asString() : QString();
}

void TSelDopsStore::EchoToPositionList(const QString &text)
{
    if (FPosList) {
        // The count is read from DopInf's current row, so the line must be current and its CNT set
        // before the echo.
        const QString entry =
            text + QLatin1Char(' ') + DopInf.fieldByName(QStringLiteral("CNT")).asString() + QStringLiteral(" шт.");
        if (FMode == 1)
            FPosList->AddEntry(entry, DopInf.fieldByName(QStringLiteral("LOC_ID")).asInteger());
        else if (FMode == 2) {
            // When another entry, or none, is selected by now, the list text stays as it is, but
            // the mode still returns to adding.
            if (FPosList->SelectedLocId() == FEditLocId)
                FPosList->SetSelectedText(entry);
            FMode = 1;
        }
    }
    // Editing ends here even without a position list.
    FEditLocId = -1;
    FEditing = false;
}

void TSelDopsStore::SetPositionColors(const QString &colors)
{
    QStringList parts;
    if (!colors.isEmpty())
        SplitText(u'@', colors, parts);
    // value() gives an empty text for a missing part, so a string without a second colour, or an
    // empty one, also clears what an earlier position left behind.
    FOutColor = parts.value(0);
    FInColor = parts.value(1);
    FHasOutColor = !FOutColor.isEmpty();
    FHasInColor = !FInColor.isEmpty();
}

void TSelDopsStore::ClearItems()
{
    ConstrInf.emptyDataSet();
    DopInf.emptyDataSet();
    // Sent after both tables are empty, so the panel receives the empty state. The LOC_ID counter
    // is not reset, so later lines do not reuse old numbers.
    HandToPricePanel();
}

void TSelDopsStore::ClearDeletedItems() { DelInf.emptyDataSet(); }

QString TSelDopsStore::GetItemsDigest()
{
    // The digest covers the same bytes the price panel is given; ConstrInf and DelInf are not part
    // of it.
    const QByteArray stream = DopInf.saveToBytes();
    return MD5HexOfData(stream.constData(), stream.size());
}
