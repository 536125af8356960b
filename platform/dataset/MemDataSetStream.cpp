// The stream form of an in-memory dataset, little-endian, field by field:
//   "VHMD", u16 version 1, i32 field count,
//   per field: text name, u8 type code (see kTypeCodes), i32 size, u8 scale, u8 required,
//   i32 row count, per row and field: u8 0 for NULL or 1 followed by the value.
// Texts are an i32 byte count and UTF-8 bytes; integers i16/i32/i64 by type, numerics the i64
// units of their scale (at most 18), reals f64, booleans u8, dates i64 Julian day, times i32
// milliseconds of the day, timestamps both, blobs i32 count and bytes, values of unknown type
// as text. Whatever loads saves again to a stream that loads the same; what could not is refused
// on either side.
#include "platform/binary/BinaryIO.h"
#include "platform/dataset/MemDataSet.h"
#include "platform/db/DbError.h"

namespace vh::db {
namespace {

constexpr char kMagic[4] = {'V', 'H', 'M', 'D'};
constexpr uint16_t kVersion = 1;
constexpr int kMaxNumericScale = 18; // 10^18 is the largest power of ten an i64 holds
// The fewest bytes a field definition takes: empty name, type, size, scale, required.
constexpr int kMinFieldBytes = 4 + 1 + 4 + 1 + 1;

// The stored code of each field type: its position in this table.
constexpr FieldType kTypeCodes[] = {
    FieldType::Unknown, FieldType::VarChar, FieldType::Char,    FieldType::TextBlob, FieldType::SmallInt,
    FieldType::Integer, FieldType::BigInt,  FieldType::Numeric, FieldType::Float,    FieldType::Double,
    FieldType::Boolean, FieldType::Date,    FieldType::Time,    FieldType::Timestamp, FieldType::Blob,
};

uint8_t typeCode(FieldType type)
{
    for (uint8_t code = 0; code < std::size(kTypeCodes); ++code)
        if (kTypeCodes[code] == type)
            return code;
    return 0;
}

FieldType typeOfCode(uint8_t code)
{
    if (code >= std::size(kTypeCodes))
        throw bin::FormatError("unknown field type");
    return kTypeCodes[code];
}

bool scaleFits(const FieldDef &def)
{
    return def.scale >= 0 && def.scale <= (def.type == FieldType::Numeric ? kMaxNumericScale : 255);
}

// A count of items each taking at least `minBytes` of what is left; the count alone never
// decides how much is allocated.
int32_t itemCount(bin::BinaryReader &in, int minBytes)
{
    const int32_t n = in.i32();
    if (n < 0 || n > in.remaining() / minBytes)
        throw bin::FormatError("stored count out of range");
    return n;
}

bool withinCeiling(qint64 rows, qint64 fields)
{
    return rows * (fields + MemDataSet::kRowStreamCells) <= MemDataSet::kMaxStreamCells;
}

void writeText(bin::BinaryWriter &out, const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    out.i32(static_cast<int32_t>(utf8.size()));
    out.bytes(utf8);
}

QString readText(bin::BinaryReader &in)
{
    return QString::fromUtf8(in.bytes(in.count(in.remaining())));
}

void writeValue(bin::BinaryWriter &out, const Field &field, const Value &v)
{
    switch (field.dataType()) {
    case FieldType::VarChar:
    case FieldType::Char:
    case FieldType::TextBlob:
    case FieldType::Unknown:
        writeText(out, v.asString());
        break;
    case FieldType::SmallInt:
        out.i16(static_cast<int16_t>(v.asInt()));
        break;
    case FieldType::Integer:
        out.i32(v.asInt());
        break;
    case FieldType::BigInt:
        out.i64(v.asInt64());
        break;
    case FieldType::Numeric: {
        // Units of the field's own scale go as they are: through a double they would lose digits.
        const bool ownScale = (v.kind() == Value::Kind::Integer || v.kind() == Value::Kind::Scaled)
                              && v.scale() == field.scale();
        out.i64(ownScale ? v.units() : field.coerce(v).units());
        break;
    }
    case FieldType::Float:
    case FieldType::Double:
        out.f64(v.asDouble());
        break;
    case FieldType::Boolean:
        out.u8(v.asBool() ? 1 : 0);
        break;
    case FieldType::Date:
        out.i64(v.asDate().toJulianDay());
        break;
    case FieldType::Time:
        out.i32(v.asTime().msecsSinceStartOfDay());
        break;
    case FieldType::Timestamp:
        out.i64(v.asDate().toJulianDay());
        out.i32(v.asTime().msecsSinceStartOfDay());
        break;
    case FieldType::Blob: {
        const QByteArray bytes = v.asBytes();
        out.i32(static_cast<int32_t>(bytes.size()));
        out.bytes(bytes);
        break;
    }
    }
}

QTime readTime(bin::BinaryReader &in)
{
    const int32_t ms = in.i32();
    if (ms < 0 || ms >= 24 * 3600 * 1000)
        throw bin::FormatError("time of day out of range");
    return QTime::fromMSecsSinceStartOfDay(ms);
}

QDate readDate(bin::BinaryReader &in)
{
    const QDate date = QDate::fromJulianDay(in.i64());
    if (!date.isValid())
        throw bin::FormatError("date out of range");
    return date;
}

// Values keep dates as a date and time, whose range is narrower than a date's alone: a date
// beyond it would come back null and save as no date at all.
Value dateTimeValue(const Value &v)
{
    if (!v.asDateTime().isValid())
        throw bin::FormatError("date out of range");
    return v;
}

Value readValue(bin::BinaryReader &in, const FieldDef &def)
{
    switch (def.type) {
    case FieldType::VarChar:
    case FieldType::Char:
    case FieldType::TextBlob:
    case FieldType::Unknown:
        return Value(readText(in));
    case FieldType::SmallInt:
        return Value(static_cast<int>(in.i16()));
    case FieldType::Integer:
        return Value(static_cast<int>(in.i32()));
    case FieldType::BigInt:
        return Value(static_cast<qint64>(in.i64()));
    case FieldType::Numeric:
        return Value::scaled(in.i64(), def.scale);
    case FieldType::Float:
    case FieldType::Double:
        return Value(in.f64());
    case FieldType::Boolean:
        return Value(in.u8() != 0);
    case FieldType::Date:
        return dateTimeValue(Value(readDate(in)));
    case FieldType::Time:
        return Value(readTime(in));
    case FieldType::Timestamp: {
        const QDate date = readDate(in);
        return dateTimeValue(Value(QDateTime(date, readTime(in))));
    }
    case FieldType::Blob:
        return Value(in.bytes(in.count(in.remaining())));
    }
    return Value();
}

} // namespace

void MemDataSet::saveToStream(bin::BinaryWriter &out)
{
    if (active())
        checkBrowseMode();
    const int count = active() ? dataFieldCount() : static_cast<int>(m_fieldDefs.size());
    int rows = 0;
    for (const auto &r : records())
        rows += r->status != UpdateStatus::Deleted ? 1 : 0;
    if (count == 0 && rows > 0)
        throw DbError(QStringLiteral("Строки набора данных без полей не сохраняются"));
    if (!withinCeiling(rows, count))
        throw DbError(QStringLiteral("Набор данных из %1 строк по %2 полей слишком велик для сохранения").arg(rows).arg(count));
    for (int i = 0; i < count; ++i) {
        const FieldDef &def = active() ? field(i).def() : m_fieldDefs[i];
        if (!scaleFits(def))
            throw DbError(QStringLiteral("Поле '%1': число знаков после запятой %2 не сохраняется").arg(def.name).arg(def.scale));
    }
    out.bytes(kMagic, 4);
    out.u16(kVersion);
    out.i32(count);
    for (int i = 0; i < count; ++i) {
        const FieldDef &def = active() ? field(i).def() : m_fieldDefs[i];
        writeText(out, def.name);
        out.u8(typeCode(def.type));
        out.i32(def.size);
        out.u8(static_cast<uint8_t>(def.scale));
        out.u8(def.required ? 1 : 0);
    }
    out.i32(rows);
    for (const auto &r : records()) {
        if (r->status == UpdateStatus::Deleted)
            continue;
        for (int i = 0; i < count; ++i) {
            const Value &v = r->values[i];
            out.u8(v.isNull() ? 0 : 1);
            if (!v.isNull())
                writeValue(out, field(i), v);
        }
    }
}

void MemDataSet::loadFromStream(bin::BinaryReader &in)
{
    if (in.bytes(4) != QByteArray(kMagic, 4))
        throw bin::FormatError("not a dataset stream");
    if (in.u16() != kVersion)
        throw bin::FormatError("unknown dataset stream version");
    const int32_t declaredFields = itemCount(in, kMinFieldBytes);
    std::vector<FieldDef> defs;
    defs.reserve(declaredFields);
    for (int32_t i = 0; i < declaredFields; ++i) {
        FieldDef def;
        def.name = readText(in);
        def.type = typeOfCode(in.u8());
        def.size = in.i32();
        def.scale = in.u8();
        def.required = in.u8() != 0;
        if (!scaleFits(def))
            throw bin::FormatError("numeric scale out of range");
        defs.push_back(std::move(def));
    }
    if (defs.empty() && in.i32() != 0)
        throw bin::FormatError("rows without fields");
    // A row takes at least a byte a field.
    const int32_t rowCount = defs.empty() ? 0 : itemCount(in, declaredFields);
    if (!withinCeiling(rowCount, declaredFields))
        throw bin::FormatError("too many values for one dataset");
    std::vector<RecordValues> rows;
    rows.reserve(rowCount);
    for (int32_t i = 0; i < rowCount; ++i) {
        RecordValues row(defs.size());
        for (size_t f = 0; f < defs.size(); ++f)
            if (in.u8() != 0)
                row.set(f, readValue(in, defs[f]));
        rows.push_back(std::move(row));
    }
    replaceContents(std::move(defs), std::move(rows));
}

QByteArray MemDataSet::saveToBytes()
{
    bin::BinaryWriter out;
    saveToStream(out);
    return out.take();
}

void MemDataSet::loadFromBytes(const QByteArray &data)
{
    bin::BinaryReader in(data);
    loadFromStream(in);
}

} // namespace vh::db
