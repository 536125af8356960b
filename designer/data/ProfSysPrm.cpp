/*
 * Caches the profile system parameters in a hash table and answers lookups from it. Connect sets
 * the database and transaction and calls LoadParams, which builds a whole new table before
 * replacing the old one. Values are keyed by profile system, name and an index from 1, with the
 * number of values kept under index 0. GetCount and GetValue both go through Find, so until a load
 * has succeeded they report nothing found.
 */
#include "designer/data/ProfSysPrm.h"

#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/text/Encoding.h"

TdmProfSysPrm *dmProfSysPrm = nullptr;

namespace {

// Matches the range of PSPrmHash, whose result is a single byte from 0 to 255.
constexpr int32_t BucketCount = 256;

uint8_t XorBytes(int32_t value)
{
    // The unsigned type makes the shifts fill with zeros for a negative value as well. For
    // example, 258 is 0x0102 and gives 3.
    const auto v = static_cast<uint32_t>(value);
    return static_cast<uint8_t>(v ^ (v >> 8) ^ (v >> 16) ^ (v >> 24));
}

// The exclusive or of the bytes of the profile system, the name and the index.
int32_t PSPrmHash(const TPSPrmHE *e)
{
    // System 258, index 1 and the name "A" give 3 ^ 1 = 2, then 2 ^ 0x41 = 67. Letter order has no
    // effect, so "AB" and "BA" share a bucket and PSPrmCompare tells them apart.
    uint8_t h = XorBytes(e->ProfSys) ^ XorBytes(e->Index);
    for (const char c : e->Name)
        h ^= static_cast<uint8_t>(c);
    return h;
}

// Tests equality and gives no ordering: 0 for the same key, 1 for any difference. Names are
// compared byte by byte, so case matters.
int32_t PSPrmCompare(const TPSPrmHE *stored, const TPSPrmHE *probe)
{
    return stored->ProfSys == probe->ProfSys && stored->Index == probe->Index && stored->Name == probe->Name ? 0 : 1;
}

std::unique_ptr<TPSPrmHash> NewPSPrmHash()
{
    return std::make_unique<TPSPrmHash>(BucketCount, PSPrmHash, PSPrmCompare);
}

// The entry with the key, inserted empty when the table has none.
TPSPrmHE &FindOrInsert(TPSPrmHash &hash, int32_t profSys, const QByteArray &name, int32_t index)
{
    TPSPrmHE probe{.ProfSys = profSys, .Name = name, .Index = index};
    if (TPSPrmHE *found = hash.Find(&probe))
        return *found;
    auto *entry = new TPSPrmHE(std::move(probe));
    hash.Insert(entry);
    return *entry;
}

QVariant FieldValue(const vh::db::DataSet &rows, const QString &name, QMetaType::Type type)
{
    const vh::db::Field &field = rows.fieldByName(name);
    // A null column gives an invalid QVariant, which stays distinct from a stored 0 or empty text.
    if (field.isNull())
        return {};
    switch (type) {
    case QMetaType::Int:
        return field.asInteger();
    case QMetaType::Double:
        return field.asFloat();
    default:
        return field.asString();
    }
}

// The value of the row's column chosen by TYPE.
QVariant TypedValue(const vh::db::DataSet &rows)
{
    const vh::db::Field &type = rows.fieldByName(QStringLiteral("TYPE"));
    // A null TYPE is mapped to -1 so that it reaches the default branch.
    switch (type.isNull() ? -1 : type.asInteger()) {
    case 0:
        return FieldValue(rows, QStringLiteral("VAL_I"), QMetaType::Int);
    case 1:
        return FieldValue(rows, QStringLiteral("VAL_F"), QMetaType::Double);
    case 2:
        return FieldValue(rows, QStringLiteral("VAL_S"), QMetaType::QString);
    default:
        return {};
    }
}

} // namespace

TdmProfSysPrm::TdmProfSysPrm(QObject *parent) : QObject(parent), PSPrms(this), Params(NewPSPrmHash())
{
    PSPrms.setSql(
        QStringLiteral("select PROF_SYS_PARAMS.*, PROF_SYS_PRM_NAMES.\"MESSAGE\", "
                       "PROF_SYS_PRM_NAMES.\"TYPE\" from PROF_SYS_PARAMS\n"
                       "  join PROF_SYS_PRM_NAMES on (PROF_SYS_PRM_NAMES.PAR_NAME = PROF_SYS_PARAMS.PAR_NAME)"));
}

TdmProfSysPrm::~TdmProfSysPrm()
{
    // The global pointer is cleared just when it refers to this object, so destroying another
    // instance leaves it alone.
    if (dmProfSysPrm == this)
        dmProfSysPrm = nullptr;
}

int32_t TdmProfSysPrm::Connect(vh::db::Database *database, vh::db::Transaction *transaction)
{
    PSPrms.close();
    if (database)
        PSPrms.setDatabase(database);
    if (transaction)
        PSPrms.setTransaction(transaction);
    return LoadParams();
}

int32_t TdmProfSysPrm::LoadParams()
{
    std::unique_ptr<TPSPrmHash> loaded = NewPSPrmHash();
    int32_t rows = 0;
    PSPrms.close();
    PSPrms.open();
    for (PSPrms.first(); !PSPrms.eof(); PSPrms.next()) {
        const int32_t profSys = PSPrms.fieldByName(QStringLiteral("PROF_SYS")).asInteger();
        const QByteArray name = vh::text::toCp1251(PSPrms.fieldByName(QStringLiteral("PAR_NAME")).asString().trimmed());
        // Three rows with one key produce four entries: index 0 holding 3, and indexes 1 to 3
        // holding the values in query order.
        TPSPrmHE &count = FindOrInsert(*loaded, profSys, name, 0);
        const int32_t n = count.Value.toInt() + 1;
        count.Value = n;
        TPSPrmHE &entry = FindOrInsert(*loaded, profSys, name, n);
        entry.Value = TypedValue(PSPrms);
        entry.Message = PSPrms.fieldByName(QStringLiteral("MESSAGE")).asString();
        ++rows;
    }
    PSPrms.close();
    // The swap comes after the last row, so an exception while reading keeps the previous table in
    // use.
    Params = std::move(loaded);
    return rows;
}

const TPSPrmHE *TdmProfSysPrm::Find(int32_t profSys, const QString &name, int32_t index)
{
    // The name is encoded as in LoadParams but not trimmed, so surrounding blanks prevent a match.
    const TPSPrmHE probe{.ProfSys = profSys, .Name = vh::text::toCp1251(name), .Index = index};
    return Params->Find(&probe);
}

int32_t TdmProfSysPrm::GetCount(int32_t profSys, const QString &name)
{
    const TPSPrmHE *entry = Find(profSys, name, 0);
    return entry ? entry->Value.toInt() : 0;
}

QVariant TdmProfSysPrm::GetValue(int32_t profSys, const QString &name, int32_t index, QString &message)
{
    if (const TPSPrmHE *entry = Find(profSys, name, index)) {
        message = entry->Message;
        return entry->Value;
    }
    message.clear();
    // A missing entry gives the integer 0 and an empty message, so a caller who must tell it from
    // a stored 0 has to check GetCount first.
    return 0;
}
