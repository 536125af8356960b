/*
 * Keeps an installation object's values in one sorted vector and moves them to and from
 * MONTAGE_SET rows. Values enter through SetParam whether they come from a caller, another object
 * or the database, which keeps names unique and in order. A value holds an integer, a double or a
 * text beside its type code, and the As methods convert from the form held. Saving picks the
 * column by type code, and loading reads the same column back.
 */
#include "designer/orders/montage/MObj.h"

#include "platform/db/Statement.h"
#include "platform/text/Numbers.h"

#include <QCollator>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Built once, on the first call, and shared by all objects, so every list is ordered by the same
// rules.
const QCollator &NameCollator()
{
    static const QCollator collator = [] {
        QCollator c;
        c.setCaseSensitivity(Qt::CaseSensitive);
        return c;
    }();
    return collator;
}

// Infinities and NaN become 0, and values outside the 32-bit range stop at its ends: 2.5 gives 2,
// 3.5 gives 4 and 3000000000 gives 2147483647.
int32_t ToInt32(double v)
{
    if (!std::isfinite(v))
        return 0;
    const long long rounded = vh::text::roundHalfEven(v);
    return static_cast<int32_t>(
        std::clamp<long long>(rounded, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

bool IsTextType(int type)
{
    return type == TObjValue::vtText || type == TObjValue::vtText72 || type == TObjValue::vtText256;
}

} // namespace

int32_t TObjValue::AsInteger() const
{
    if (const auto *i = std::get_if<int32_t>(&FData))
        return *i;
    if (const auto *d = std::get_if<double>(&FData))
        return ToInt32(*d);
    double v = 0;
    long double parsed = 0;
    if (vh::text::tryStrToFloat(std::get<QString>(FData).trimmed(), parsed))
        v = static_cast<double>(parsed);
    return ToInt32(v);
}

double TObjValue::AsDouble() const
{
    if (const auto *i = std::get_if<int32_t>(&FData))
        return *i;
    if (const auto *d = std::get_if<double>(&FData))
        return *d;
    long double parsed = 0;
    return vh::text::tryStrToFloat(std::get<QString>(FData).trimmed(), parsed) ? static_cast<double>(parsed) : 0;
}

QString TObjValue::AsText() const
{
    if (const auto *i = std::get_if<int32_t>(&FData))
        return QString::number(*i);
    if (const auto *d = std::get_if<double>(&FData))
        return vh::text::floatToStr(*d);
    return std::get<QString>(FData);
}

// The pointer leads into the vector, so a later SetParam that inserts a value can leave it
// dangling; GetParam copies for that reason.
const TObjValue *TMObj::FindParam(const QString &name) const
{
    for (const TObjPrm &p : FParams)
        if (p.Name == name)
            return &p.Value;
    return nullptr;
}

TObjValue TMObj::GetParam(const QString &name) const
{
    const TObjValue *found = FindParam(name);
    return found ? *found : TObjValue::Integer(0);
}

// An exact name match is overwritten in place. Otherwise the value goes in at the collator's upper
// bound, so names that the collator ranks equal but that differ in characters stay separate, the
// newer one after the older. The exact search must come first, or a repeated name would be
// inserted twice.
void TMObj::SetParam(const QString &name, const TObjValue &value)
{
    for (TObjPrm &p : FParams)
        if (p.Name == name) {
            p.Value = value;
            return;
        }
    const QCollator &collator = NameCollator();
    const auto at =
        std::upper_bound(FParams.begin(), FParams.end(), name,
                         [&collator](const QString &n, const TObjPrm &p) { return collator.compare(n, p.Name) < 0; });
    FParams.insert(at, TObjPrm{name, value});
}

// This merges: values that the other object lacks stay, and LocID is not taken over.
TMObj &TMObj::Assign(const TMObj &other)
{
    if (&other == this || other.Name != Name)
        return *this;
    for (const TObjPrm &p : other.FParams)
        SetParam(p.Name, p.Value);
    SetID = other.SetID;
    return *this;
}

// Values already held stay unless a row has the same name. Rows come in ID order, so of two rows
// with one name the later wins.
void TMObj::LoadFromDb(vh::db::Transaction &read, int32_t headerId)
{
    SetID = headerId;
    vh::db::Statement rows(read, QStringLiteral("select PRM_ID, OBJ_TP, PRM_INT, PRM_FLT, PRM_CHR from MONTAGE_SET "
                                                "where OBJ_ID = :OBJ_ID order by ID"));
    rows.setParam(QStringLiteral("OBJ_ID"), headerId);
    rows.execute();
    while (rows.fetch()) {
        const QString name = rows.value(0).asString().trimmed();
        const int type = rows.value(1).asInt();
        if (type == TObjValue::vtInteger)
            SetParam(name, TObjValue::Integer(rows.value(2).asInt()));
        else if (type == TObjValue::vtSingle || type == TObjValue::vtDouble)
            SetParam(name, TObjValue::Double(rows.value(3).asDouble()));
        else if (IsTextType(type))
            SetParam(name, TObjValue::Text(rows.value(4).asString()));
    }
}

// The header row is written first, with type 0 and owner 0, because its returned id is the owner
// of the value rows. If the procedure returns no row, that id is 0.
int32_t TMObj::SaveToDb(vh::db::Transaction &write, int32_t orderId) const
{
    vh::db::Statement insert(write, QStringLiteral("select ID from MON_I_V2(:PRM_ID, :ORD_ID, :OBJ_TP, :PRM_INT, "
                                                   ":PRM_FLT, :PRM_CHR, :OBJ_ID)"));
    const auto row = [&insert, orderId](const QString &name, int type, int32_t i, double d, const QString &text,
                                        int32_t owner) {
        insert.setParam(QStringLiteral("PRM_ID"), name);
        insert.setParam(QStringLiteral("ORD_ID"), orderId);
        insert.setParam(QStringLiteral("OBJ_TP"), static_cast<int>(static_cast<int16_t>(type)));
        insert.setParam(QStringLiteral("PRM_INT"), i);
        insert.setParam(QStringLiteral("PRM_FLT"), d);
        // An empty text, never a null: the columns of other types read as empty.
        insert.setParam(QStringLiteral("PRM_CHR"), text.isNull() ? QStringLiteral("") : text);
        insert.setParam(QStringLiteral("OBJ_ID"), owner);
        insert.execute();
        const int32_t id = insert.fetch() ? insert.value(0).asInt() : 0;
        insert.close();
        return id;
    };
    const int32_t header = row(Name, 0, 0, 0, QString(), 0);
    // Only the column that fits the type carries the value: an integer 7 is written as 7, 0 and an
    // empty text.
    for (const TObjPrm &p : FParams) {
        const int type = p.Value.Type();
        row(p.Name, type, type == TObjValue::vtInteger ? p.Value.AsInteger() : 0,
            type == TObjValue::vtSingle || type == TObjValue::vtDouble ? p.Value.AsDouble() : 0,
            IsTextType(type) ? p.Value.AsText() : QString(), header);
    }
    return header;
}
