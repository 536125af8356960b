/*
 * Turns a binary client packet into fields and rows, and writes a dataset's data fields and
 * remaining records in the same layout. Reading runs from readClientPacket through readPacket:
 * readField and knownField settle what each column is, then readFieldValue decodes the values that
 * the status bits announce. loadPacketAsIs adopts the packet's own columns, while loadFromPacket
 * keeps the dataset's columns and passes each value through convert. Writing works out one Layout
 * per field and uses it for both the descriptor and the values, so the two agree. Both loaders
 * finish reading and checking before they replace the dataset's contents.
 */
#include "platform/dataset/ClientDataSetPacket.h"

#include "platform/binary/BinaryIO.h"
#include "platform/dataset/MemDataSet.h"
#include "platform/dataset/PacketBcd.h"
#include "platform/db/DbError.h"
#include "platform/text/Encoding.h"

#include <QDateTime>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <optional>
#include <utility>

namespace vh::db {
namespace {

using text::fromCp1251;
using text::toCp1251;

constexpr char kSignature[4] = {'\x96', '\x19', '\xE0', '\xBD'};
constexpr int kHeaderSize = 24;
// The precision a NUMERIC column of 2, 4 or 8 bytes is written with.
constexpr int kPrecisionOfStorage[] = {4, 9, 18};

// Field kinds (the low six bits of a type) and the type flags.
enum Kind : uint16_t {
    kSigned = 1,
    kUnsigned = 2,
    kBool = 3,
    kFloat = 4,
    kBcd = 5,
    kDate = 6,
    kTime = 7,
    kTimestamp = 8,
    kString = 9,
    kUnicode = 10,
    kBytes = 11,
};
// Splits a type word into its kind and its flags: 0x49 is kVarying plus kind 9, a string with a
// length in front of it.
constexpr uint16_t kKindMask = 0x3F;
constexpr uint16_t kVarying = 0x40;
constexpr uint16_t kArray = 0x80;
// This and kRequired are bits of a field's attribute word, not of its type. The reader takes only
// kRequired from that word.
constexpr uint16_t kReadOnly = 2;
constexpr uint16_t kRequired = 4;

// Days from 0001-01-01 (day 1) to QDate's Julian day numbers.
constexpr qint64 kDayOneJulian = 1721426;
constexpr double kMsPerDay = 86400000.0;

const QString kSubtype = QStringLiteral("SUBTYPE");
const QString kWidth = QStringLiteral("WIDTH");
const QString kDecimals = QStringLiteral("DECIMALS");
const QString kMoney = QStringLiteral("Money");
const QString kAutoinc = QStringLiteral("Autoinc");
const QString kText = QStringLiteral("Text");
const QString kWideText = QStringLiteral("WideText");

// ---- Reading.

QString readName(bin::BinaryReader &in) { return fromCp1251(in.bytes(in.u8())); }

// A length of `size` bytes (1, 2 or 4) before a varying value.
int32_t readLength(bin::BinaryReader &in, uint16_t size)
{
    switch (size) {
    case 1:
        return in.u8();
    case 2:
        return in.u16();
    case 4:
        return in.count(in.remaining());
    default:
        throw bin::FormatError("varying length of an unknown size");
    }
}

struct Property {
    QString name;
    uint16_t type = 0;
    QByteArray value;
};

// The size word has three meanings: the bytes of one element for an array, the width of the length
// prefix for a varying value, and the byte count itself for a fixed one.
Property readProperty(bin::BinaryReader &in)
{
    Property p;
    p.name = readName(in);
    const uint16_t size = in.u16();
    p.type = in.u16();
    if (p.type & kArray) {
        const uint32_t count = in.u32();
        // Dividing instead of multiplying keeps the test from wrapping: a count of 0x40000000 with
        // size 4 would multiply to 0 in 32 bits and pass. Size 0 is left out because it cannot
        // divide, and its product is 0 bytes in any case.
        if (size != 0 && count > static_cast<uint32_t>(in.remaining()) / size)
            throw bin::FormatError("property runs past the packet");
        p.value = in.bytes(static_cast<int>(count * size));
    } else if (p.type & kVarying) {
        p.value = in.bytes(readLength(in, size));
    } else {
        p.value = in.bytes(size);
    }
    return p;
}

// Cuts the value at its first zero byte, so that a text stored with a terminator still equals
// constants such as kText.
QString propertyText(const Property &p)
{
    QByteArray bytes = p.value;
    const qsizetype nul = bytes.indexOf('\0');
    if (nul >= 0)
        bytes.truncate(nul);
    return fromCp1251(bytes);
}

// One- and two-byte values are taken as unsigned and four-byte ones as signed. A value of another
// length counts as 0, which for WIDTH is the same as having no property.
int propertyNumber(const Property &p)
{
    bin::BinaryReader in(p.value);
    switch (p.value.size()) {
    case 1:
        return in.u8();
    case 2:
        return in.u16();
    case 4:
        return in.i32();
    default:
        return 0;
    }
}

// A field as the packet describes it.
struct PacketField {
    uint16_t size = 0;
    uint16_t type = 0;
    FieldDef def;
    QString subtype;

    uint16_t kind() const { return type & kKindMask; }
    bool varying() const { return type & kVarying; }
};

// The field properties the reader takes.
struct FieldProperties {
    QString subtype;
    int width = 0;
    // Empty when the packet has no such property, which differs from 0: knownField then assumes
    // four decimals.
    std::optional<int> decimals;
};

// A field of a kind the reader does not take: the packet is refused naming it, not as damaged.
struct UnknownKind {
    QString field;
    uint16_t type = 0;
};

// The storage of a NUMERIC column of that many digits.
int storageOfPrecision(int precision) { return precision > 0 && precision <= 4 ? 2 : precision > 0 && precision <= 9 ? 4 : 8; }

// Chooses the dataset's type for a descriptor and checks that the size is possible for the kind.
// An impossible size is a FormatError, whereas a kind without a case here is thrown as UnknownKind
// so that the message can name the field.
FieldDef knownField(const QString &name, uint16_t type, uint16_t size, const FieldProperties &props)
{
    const uint16_t kind = type & kKindMask;
    const bool varying = type & kVarying;
    const QString &subtype = props.subtype;
    FieldDef def;
    def.name = name;
    // Common ending for the kinds stored without a length prefix. It returns a copy of def, so a
    // size or scale must be set before the call, as the Money branch does.
    const auto fixed = [&](FieldType type, std::initializer_list<int> sizes) {
        if (varying || std::find(sizes.begin(), sizes.end(), size) == sizes.end())
            throw bin::FormatError("field of a kind with an impossible size");
        def.type = type;
        return def;
    };
    switch (kind) {
    case kSigned:
        // The type is picked before the size is checked. A size of 3 would come out as Integer
        // here, but the list then refuses it.
        return fixed(size == 2 ? FieldType::SmallInt : size == 8 ? FieldType::BigInt : FieldType::Integer, {1, 2, 4, 8});
    case kUnsigned:
        // Four unsigned bytes need BigInt, since a value such as 3000000000 does not fit a signed
        // 32-bit integer.
        return fixed(size <= 2 ? FieldType::Integer : FieldType::BigInt, {1, 2, 4});
    case kBool:
        return fixed(FieldType::Boolean, {1, 2, 4});
    case kFloat:
        if (subtype == kMoney) {
            // Scale 4 must match the factor of 10000 with which readFieldValue turns the float
            // into units.
            def.size = 8;
            def.scale = 4;
            return fixed(FieldType::Numeric, {8});
        }
        return fixed(FieldType::Double, {8});
    case kBcd: {
        // Four decimals where the packet names none, as the BCD fields of the old programs have.
        def.scale = props.decimals.value_or(4);
        if (def.scale < 0 || def.scale > 18)
            throw bin::FormatError("BCD field with a scale out of range");
        // For a BCD field WIDTH holds the number of digits: 4 gives 2 bytes, 9 gives 4, 18 gives
        // 8. A missing WIDTH is 0 here and also gives 8.
        def.size = storageOfPrecision(props.width);
        if (varying || size < 2 || size > kBcdSize)
            throw bin::FormatError("field of a kind with an impossible size");
        def.type = FieldType::Numeric;
        return def;
    }
    case kDate:
        return fixed(FieldType::Date, {4});
    case kTime:
        return fixed(FieldType::Time, {4});
    case kTimestamp:
        return fixed(FieldType::Timestamp, {8});
    case kString:
    case kUnicode:
        def.type = FieldType::VarChar;
        // A varying field's size is only the width of its length prefix, so the column length has
        // to come from WIDTH. A fixed field's size is the column length itself.
        def.size = varying ? props.width : size;
        return def;
    case kBytes:
        // A subtype other than these two, or none, leaves the column a plain Blob whose bytes are
        // not decoded.
        def.type = subtype == kText || subtype == kWideText ? FieldType::TextBlob : FieldType::Blob;
        return def;
    default:
        throw UnknownKind{name, type};
    }
}

// Reads a whole descriptor before judging it, because knownField needs the subtype, width and
// decimals that follow the type. Properties with other names are still read, which keeps the
// reader at the right place, and a repeated property replaces the earlier one.
PacketField readField(bin::BinaryReader &in)
{
    PacketField f;
    const QString name = readName(in);
    f.size = in.u16();
    f.type = in.u16();
    const uint16_t attributes = in.u16();
    const uint16_t propertyCount = in.u16();
    FieldProperties props;
    for (uint16_t i = 0; i < propertyCount; ++i) {
        const Property p = readProperty(in);
        if (p.name.compare(kSubtype, Qt::CaseInsensitive) == 0)
            props.subtype = propertyText(p);
        else if (p.name.compare(kWidth, Qt::CaseInsensitive) == 0)
            props.width = propertyNumber(p);
        else if (p.name.compare(kDecimals, Qt::CaseInsensitive) == 0)
            props.decimals = propertyNumber(p);
    }
    if (f.type & kArray)
        throw bin::FormatError("array fields are not read");
    // Checked once here, so readLength does not meet an unknown prefix width later while the rows
    // are being decoded.
    if (f.varying() && f.size != 1 && f.size != 2 && f.size != 4)
        throw bin::FormatError("varying field with a length of an unknown size");
    f.subtype = props.subtype;
    f.def = knownField(name, f.type, f.size, props);
    f.def.required = attributes & kRequired;
    return f;
}

// Each width keeps its sign, so the single byte 0xFF is -1 and not 255. The default case stands
// for 8 bytes: knownField has already refused sizes other than 1, 2, 4 and 8.
int64_t readSigned(bin::BinaryReader &in, uint16_t size)
{
    switch (size) {
    case 1:
        return static_cast<int8_t>(in.u8());
    case 2:
        return in.i16();
    case 4:
        return in.i32();
    default:
        return in.i64();
    }
}

QDate dateOfDays(int64_t days)
{
    // 0001-01-01 to 9999-12-31: day 0 and below are no dates of the format.
    if (days < 1 || days > 3652059)
        throw bin::FormatError("date out of range");
    // Day 1 gives 1 - 1 + 1721426, the Julian day of 0001-01-01. daysOf is the inverse and has to
    // change together with this line.
    return QDate::fromJulianDay(days - 1 + kDayOneJulian);
}

QTime timeOfMs(int64_t ms)
{
    // The last accepted value is 86399999, which is 23:59:59.999. The test comes before the cast,
    // so the value is known to fit an int.
    if (ms < 0 || ms >= 86400000)
        throw bin::FormatError("time of day out of range");
    return QTime::fromMSecsSinceStartOfDay(static_cast<int>(ms));
}

QString unicodeText(QByteArrayView bytes)
{
    // Each character unit takes two bytes, so a length of 5 cannot be a whole string.
    if (bytes.size() % 2 != 0)
        throw bin::FormatError("odd length of a Unicode string");
    // Copied first: the bytes need not be aligned for char16_t.
    QString text(static_cast<qsizetype>(bytes.size() / 2), Qt::Uninitialized);
    // The units are copied in the machine's own byte order, which is that of the packet on a
    // little-endian machine.
    std::memcpy(text.data(), bytes.data(), static_cast<size_t>(bytes.size()));
    return text;
}

QString cp1251Text(QByteArrayView bytes) { return fromCp1251(bytes.data(), static_cast<int>(bytes.size())); }

// Consumes exactly one present value. Values are not delimited, so a case that takes too few or
// too many bytes shifts every value after it.
Value readFieldValue(bin::BinaryReader &in, const PacketField &f)
{
    if (f.varying()) {
        // The view only points into the packet. Each branch below builds its own string or byte
        // array from it before returning.
        const QByteArrayView bytes = in.view(readLength(in, f.size));
        switch (f.kind()) {
        case kUnicode:
            return Value(unicodeText(bytes));
        case kString:
            return Value(cp1251Text(bytes));
        default:
            // Only kBytes gets here, because knownField refuses the varying flag on numbers,
            // booleans, dates and times.
            if (f.def.type == FieldType::TextBlob)
                return Value(f.subtype == kWideText ? unicodeText(bytes) : cp1251Text(bytes));
            return Value(bytes.toByteArray());
        }
    }
    switch (f.kind()) {
    case kSigned: {
        const int64_t v = readSigned(in, f.size);
        // The Value is made as wide as the column. Sizes 1, 2 and 4 fit an int, and only the
        // 8-byte size is declared BigInt.
        return f.def.type == FieldType::BigInt ? Value(static_cast<qint64>(v)) : Value(static_cast<int>(v));
    }
    case kUnsigned: {
        const uint64_t v = f.size == 1 ? in.u8() : f.size == 2 ? in.u16() : in.u32();
        return f.def.type == FieldType::BigInt ? Value(static_cast<qint64>(v)) : Value(static_cast<int>(v));
    }
    case kBool:
        // A value other than 0 counts as true, which covers the -1 that writeFieldValue stores as
        // well as a 1.
        return Value(readSigned(in, f.size) != 0);
    case kFloat: {
        const double v = in.f64();
        if (f.def.type != FieldType::Numeric)
            return Value(v);
        // The limit keeps the product below within 64 bits: 9e14 times 10000 is 9e18, just under
        // the largest int64_t. An amount of 19.99 becomes 199900 units of four decimals.
        if (!std::isfinite(v) || std::fabs(v) > 9e14)
            throw bin::FormatError("money value out of range");
        return Value::scaled(std::llround(v * 10000), 4);
    }
    case kBcd:
        return Value::scaled(readBcd(in.view(f.size), f.def.scale), f.def.scale);
    case kDate:
        return Value(dateOfDays(in.i32()));
    case kTime:
        return Value(timeOfMs(in.i32()));
    case kTimestamp: {
        const double ms = in.f64();
        // A coarse bound that also stops NaN and infinity, so that the cast to int64_t is defined.
        // 4e14 ms is about 4.6 million days; the exact end of the calendar is checked by
        // dateOfDays.
        if (!std::isfinite(ms) || ms < 0 || ms > 4e14)
            throw bin::FormatError("timestamp out of range");
        // Day 1 (0001-01-01) starts at one day's milliseconds.
        const auto whole = static_cast<int64_t>(ms);
        // As an example, 90000000 ms divides into day 1 with 3600000 ms left over, which is
        // 0001-01-01 01:00. Less than 86400000 gives day 0, which dateOfDays refuses.
        return Value::localDateTime(dateOfDays(whole / 86400000), timeOfMs(whole % 86400000));
    }
    case kString:
    case kUnicode: {
        // A fixed string takes its full size in the row even when the text ends sooner. Only the
        // part before the first zero character is kept.
        const QByteArrayView bytes = in.view(f.size);
        if (f.kind() == kUnicode)
            return Value(unicodeText(bytes).section(QChar(0), 0, 0));
        const qsizetype nul = bytes.indexOf('\0');
        return Value(cp1251Text(nul >= 0 ? bytes.first(nul) : bytes));
    }
    default:
        // Reached by kBytes fields of a fixed size; unknown kinds were refused while the
        // descriptors were read.
        return Value(in.bytes(f.size));
    }
}

// ---- Writing.

void writeName(bin::BinaryWriter &out, const QString &name)
{
    // The length is measured after the conversion because the one-byte prefix counts encoded
    // bytes. Property names pass through here as well as field names.
    const QByteArray bytes = toCp1251(name);
    if (bytes.size() > 255)
        throw DbError(QStringLiteral("Имя поля '%1' слишком длинное для пакета").arg(name));
    out.u8(static_cast<uint8_t>(bytes.size()));
    out.bytes(bytes);
}

// Written as a varying string whose size word 1 announces a one-byte length. The value must
// therefore encode to at most 255 bytes, as the subtype constants do. For Text this gives the
// words 1 and 0x49, the byte 4 and four letters.
void writeTextProperty(bin::BinaryWriter &out, const QString &name, const QString &value)
{
    writeName(out, name);
    out.u16(1);
    out.u16(kString | kVarying);
    const QByteArray bytes = toCp1251(value);
    out.u8(static_cast<uint8_t>(bytes.size()));
    out.bytes(bytes);
}

void writeNumberProperty(bin::BinaryWriter &out, const QString &name, int value)
{
    writeName(out, name);
    out.u16(2);
    out.u16(kUnsigned);
    // Capped, since a width of 65536 would otherwise wrap to 0. Negative values must not come
    // here; saveToPacket leaves those properties out.
    out.u16(static_cast<uint16_t>(std::min(value, 0xFFFF)));
}

// Type, size and the properties of a field as it is written.
struct Layout {
    uint16_t type = 0;
    uint16_t size = 0;
    QString subtype;
    int width = -1;    // written as the WIDTH property when not negative
    int decimals = -1; // written as the DECIMALS property when not negative
};

// Storage of 2 bytes gives 4 digits, 4 bytes give 9, and other sizes give 18. storageOfPrecision
// leads back to 2, 4 and 8 when the packet is read.
int precisionOf(const Field &field)
{
    return kPrecisionOfStorage[field.size() == 2 ? 0 : field.size() == 4 ? 1 : 2];
}

// Has to stay in step with writeFieldValue, which switches on the same data types and must write
// the number of bytes promised here.
Layout layoutOf(const Field &field)
{
    switch (field.dataType()) {
    case FieldType::SmallInt:
        return {kSigned, 2, {}, -1, -1};
    case FieldType::Integer:
        return {kSigned, 4, {}, -1, -1};
    case FieldType::BigInt:
        return {kSigned, 8, {}, -1, -1};
    case FieldType::Boolean:
        return {kBool, 2, {}, -1, -1};
    case FieldType::Numeric:
        // The stored value has the same size for each NUMERIC column, so the column's own storage
        // survives only through the precision in WIDTH.
        return {kBcd, kBcdSize, {}, precisionOf(field), field.scale()};
    case FieldType::Float:
    case FieldType::Double:
        return {kFloat, 8, {}, -1, -1};
    case FieldType::Date:
        return {kDate, 4, {}, -1, -1};
    case FieldType::Time:
        return {kTime, 4, {}, -1, -1};
    case FieldType::Timestamp:
        return {kTimestamp, 8, {}, -1, -1};
    case FieldType::Blob:
        return {kBytes | kVarying, 4, QStringLiteral("Binary"), -1, -1};
    case FieldType::TextBlob:
        return {kBytes | kVarying, 4, kText, -1, -1};
    default: {
        // A text column without a size is given 8192, which also makes it use a two-byte length.
        const int width = field.size() > 0 ? field.size() : 8192;
        // Up to 255 bytes fit a one-byte length, so a width of 100 gives size 1 and 256 gives size
        // 2.
        return {kString | kVarying, static_cast<uint16_t>(width > 255 ? 2 : 1), QString(), width, -1};
    }
    }
}

int64_t daysOf(const QDate &date) { return date.toJulianDay() - kDayOneJulian + 1; }

// Must be given a value that is not null. A null is told by the status bits alone and takes no
// bytes in the row.
void writeFieldValue(bin::BinaryWriter &out, const Field &field, const Layout &layout, const Value &v)
{
    switch (field.dataType()) {
    case FieldType::SmallInt:
        out.i16(static_cast<int16_t>(v.asInt()));
        break;
    case FieldType::Integer:
        out.i32(v.asInt());
        break;
    case FieldType::BigInt:
        out.i64(v.asInt64());
        break;
    case FieldType::Boolean:
        out.i16(v.asBool() ? -1 : 0);
        break;
    case FieldType::Numeric: {
        // bcdBytes receives bare units, so the value is first brought to the field's own scale,
        // the one layout.decimals names.
        const Value exact = field.coerce(v);
        out.bytes(bcdBytes(exact.units(), layout.decimals, layout.width));
        break;
    }
    case FieldType::Float:
    case FieldType::Double:
        out.f64(v.asDouble());
        break;
    case FieldType::Date:
        out.i32(static_cast<int32_t>(daysOf(v.asDate())));
        break;
    case FieldType::Time:
        out.i32(v.asTime().msecsSinceStartOfDay());
        break;
    case FieldType::Timestamp:
        // 0001-01-01 01:00 becomes 1 * 86400000 + 3600000 = 90000000. A double holds whole numbers
        // of this size exactly, so no milliseconds are lost up to the year 9999.
        out.f64(static_cast<double>(daysOf(v.asDate())) * kMsPerDay + v.asTime().msecsSinceStartOfDay());
        break;
    case FieldType::Blob:
    case FieldType::TextBlob: {
        const QByteArray bytes = field.dataType() == FieldType::Blob ? v.asBytes() : toCp1251(v.asString());
        out.i32(static_cast<int32_t>(bytes.size()));
        out.bytes(bytes);
        break;
    }
    default: {
        QByteArray bytes = toCp1251(v.asString());
        const int limit = layout.size == 1 ? 255 : 65535;
        // The cut is made on encoded bytes; Windows-1251 has one byte per character, so none is
        // split. The second bound keeps the length within its prefix when the width is larger than
        // 65535.
        bytes.truncate(std::min(layout.width, limit));
        if (layout.size == 1)
            out.u8(static_cast<uint8_t>(bytes.size()));
        else
            out.u16(static_cast<uint16_t>(bytes.size()));
        out.bytes(bytes);
        break;
    }
    }
}

// Values of a packet field as the dataset's field holds them; none when the kinds do not meet.
std::optional<Value> convert(const Value &v, const FieldDef &from, const FieldDef &to)
{
    // Types with the same number can be converted into one another. Dates and timestamps share a
    // group, while a boolean meets only a boolean.
    const auto family = [](FieldType t) {
        switch (t) {
        case FieldType::SmallInt:
        case FieldType::Integer:
        case FieldType::BigInt:
            return 1;
        case FieldType::Numeric:
        case FieldType::Float:
        case FieldType::Double:
            return 2;
        case FieldType::Boolean:
            return 3;
        case FieldType::Date:
        case FieldType::Timestamp:
            return 4;
        case FieldType::Time:
            return 5;
        case FieldType::Blob:
            return 6;
        default:
            return 7; // texts
        }
    };
    const int source = family(from.type);
    const int target = family(to.type);
    // The one crossing allowed is from whole numbers to numbers with decimals. The reverse is
    // refused, as it could lose a fraction.
    if (source != target && !(source == 1 && target == 2))
        return std::nullopt;
    // Comes after the test of the kinds, so a null value can serve as a probe: loadFromPacket uses
    // one to compare two fields without any data.
    if (v.isNull())
        return v;
    switch (to.type) {
    case FieldType::SmallInt: {
        const qint64 n = v.asInt64();
        if (n < -32768 || n > 32767)
            return std::nullopt;
        return Value(static_cast<int>(n));
    }
    case FieldType::Integer: {
        const qint64 n = v.asInt64();
        if (n < INT32_MIN || n > INT32_MAX)
            return std::nullopt;
        return Value(static_cast<int>(n));
    }
    case FieldType::BigInt:
        return Value(v.asInt64());
    case FieldType::Numeric: {
        // Whole and scaled numbers stay in integer arithmetic and never pass through a double.
        // Dropping at most 18 decimals keeps the divisor at or below 10^18, which fits 64 bits.
        if ((v.kind() == Value::Kind::Integer || v.kind() == Value::Kind::Scaled) && v.scale() - to.scale <= 18) {
            qint64 units = v.units();
            // Adding decimals multiplies the units: 12.5, held as 125 with scale 1, becomes 12500
            // at scale 3. An overflow gives no value instead of a wrapped one.
            for (int i = v.scale(); i < to.scale; ++i)
                if (__builtin_mul_overflow(units, 10, &units))
                    return std::nullopt;
            // Fewer decimals: halves away from zero, as the server rounds into a NUMERIC column.
            qint64 divisor = 1;
            for (int i = to.scale; i < v.scale(); ++i)
                divisor *= 10;
            // For 12.345 going to two decimals, 12345 leaves rest 5 and units 1234; twice 5
            // reaches the divisor 10, so the result is 1235. The negative value ends at -1235.
            // With no decimals to drop the divisor is 1, the rest is 0 and nothing is added.
            const qint64 rest = units % divisor;
            units /= divisor;
            if (2 * (rest < 0 ? -rest : rest) >= divisor)
                units += rest < 0 ? -1 : 1;
            return Value::scaled(units, to.scale);
        }
        const double d = v.asDouble();
        const double factor = std::pow(10.0, to.scale);
        // Keeps the product within 64 bits, because the result of llround is not defined beyond
        // them.
        if (!std::isfinite(d) || std::fabs(d * factor) > 9e18)
            return std::nullopt;
        return Value::scaled(std::llround(d * factor), to.scale);
    }
    case FieldType::Float:
    case FieldType::Double:
        return Value(v.asDouble());
    case FieldType::Date:
        return Value(v.asDate());
    default:
        // Times, timestamps, booleans, blobs and texts pass unchanged. A text is not cut to the
        // target column's size here.
        return v;
    }
}

} // namespace

// When two fields share a name, the first in packet order is found.
int ClientPacket::fieldIndex(const QString &name) const
{
    for (size_t i = 0; i < fields.size(); ++i)
        if (fields[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    return -1;
}

namespace {

// Reads the descriptors first and then decodes rows until the bytes run out. The values carry no
// types of their own, so the rows can be read only with the field list complete.
ClientPacket readPacket(const QByteArray &bytes)
{
    bin::BinaryReader in(bytes);
    if (in.bytes(4) != QByteArray(kSignature, 4))
        throw bin::FormatError("not a client dataset packet");
    // Passes over the two four-byte words that saveToPacket fills with 1 and kHeaderSize.
    in.skip(8);
    const uint16_t fieldCount = in.u16();
    in.skip(8); // record count (the records run to the end) and a constant
    const uint16_t headerSize = in.u16();
    std::vector<PacketField> fields;
    // The announced count is only a claim. Bounding it by the bytes left keeps a short packet that
    // names 65535 fields from reserving room for all of them.
    fields.reserve(std::min<int>(fieldCount, in.remaining()));
    for (uint16_t i = 0; i < fieldCount; ++i)
        fields.push_back(readField(in));
    const uint16_t datasetProperties = in.u16();
    // Read only to move past it; the result is dropped.
    for (uint16_t i = 0; i < datasetProperties; ++i)
        readProperty(in);
    // The header may be longer than what was understood of it, and the seek then skips the rest.
    // It may not end before the descriptors do or lie beyond the packet.
    if (headerSize < in.pos() || headerSize > bytes.size())
        throw bin::FormatError("header size does not match its contents");
    in.seek(headerSize);

    ClientPacket packet;
    for (const PacketField &f : fields)
        packet.fields.push_back(f.def);
    // Four fields share a status byte and the count is rounded up: 5 fields take (5 + 3) / 4 = 2
    // bytes.
    const size_t statusBytes = (fields.size() + 3) / 4;
    const qint64 perRow = static_cast<qint64>(packet.fields.size()) + MemDataSet::kRowStreamCells;
    RecordValues original(packet.fields.size());
    while (!in.atEnd()) {
        const uint8_t status = in.u8();
        const QByteArrayView bits = in.view(static_cast<int>(statusBytes));
        RecordValues row(packet.fields.size());
        for (size_t i = 0; i < fields.size(); ++i) {
            // Field 5 is found in byte 1 after a shift by 2 bits. Pair 0 means a value follows,
            // and pair 1 means null, for which the row keeps the empty cell it was created with.
            const int pair = (static_cast<uint8_t>(bits[static_cast<qsizetype>(i / 4)]) >> (2 * (i % 4))) & 3;
            if (pair == 0) {
                row.set(i, readFieldValue(in, fields[i]));
            } else if (pair == 3) {
                throw bin::FormatError("value status bits 3");
            } else if (pair == 2) {
                // Not changed: the value of the original record before it.
                row.set(i, original.at(i));
            }
        }
        // Originals of changed records, deleted records and unused slots are no current rows.
        if (status & 0x01)
            original = row;
        else if (!(status & (0x02 | 0x20))) {
            // Counted in 64 bits and before the row is stored. Each row is charged a constant
            // besides its fields, and rows that are not kept are not charged.
            if (static_cast<qint64>(packet.rows.size() + 1) * perRow > MemDataSet::kMaxStreamCells)
                throw bin::FormatError("too many values for one dataset");
            packet.rows.push_back(std::move(row));
        }
    }
    return packet;
}

} // namespace

// Gives both failures the one exception type that callers must expect, but with different texts:
// damaged data on one side, a field of an unread type on the other.
ClientPacket readClientPacket(const QByteArray &bytes)
{
    try {
        return readPacket(bytes);
    } catch (const bin::FormatError &e) {
        throw bin::FormatError(std::string("Пакет данных повреждён: ") + e.what());
    } catch (const UnknownKind &e) {
        throw bin::FormatError(QStringLiteral("Поле %1 пакета данных имеет тип %2, который программа не читает")
                                   .arg(e.field)
                                   .arg(e.type)
                                   .toStdString());
    }
}

// Saves the current state only: deleted records are left out, calculated fields are not written,
// and changes still cached go out as ordinary rows. The argument names the key column to be marked
// as auto-increment.
QByteArray MemDataSet::saveToPacket(const QString &autoIncrement)
{
    // An edit in progress is posted or cancelled first, since the rows are taken from the records
    // and not from the edit copy. The test is needed because checkBrowseMode throws on a closed
    // dataset.
    if (active())
        checkBrowseMode();
    const int count = dataFieldCount();
    if (count > 0xFFFF)
        throw DbError(QStringLiteral("Набор данных из %1 полей не сохраняется пакетом").arg(count));
    std::vector<Layout> layouts;
    for (int i = 0; i < count; ++i)
        layouts.push_back(layoutOf(field(i)));
    // The count precedes the rows in the packet, so it is taken beforehand. It must skip the same
    // records as the writing loop below.
    int rows = 0;
    for (const auto &r : records())
        rows += r->status != UpdateStatus::Deleted ? 1 : 0;

    bin::BinaryWriter out;
    out.bytes(kSignature, 4);
    out.i32(1);
    out.i32(kHeaderSize);
    out.u16(static_cast<uint16_t>(count));
    out.i32(rows);
    out.i32(3);
    out.u16(0); // the header's size, known below
    for (int i = 0; i < count; ++i) {
        const Field &f = field(i);
        const Layout &l = layouts[static_cast<size_t>(i)];
        // Only a column of type Integer is marked; a BigInt key of the same name is written as an
        // ordinary field.
        const bool autoinc = f.dataType() == FieldType::Integer &&
                             f.fieldName().compare(autoIncrement, Qt::CaseInsensitive) == 0;
        writeName(out, f.fieldName());
        out.u16(l.size);
        out.u16(l.type);
        out.u16((f.required() ? kRequired : 0) | (autoinc ? kReadOnly : 0));
        const QString subtype = autoinc ? kAutoinc : l.subtype;
        // Must equal the number of properties written by the three conditions below, since the
        // reader loops exactly this many times. A NUMERIC column has 2, an auto-increment key 1
        // and a plain integer 0.
        out.u16(static_cast<uint16_t>((subtype.isEmpty() ? 0 : 1) + (l.width >= 0 ? 1 : 0) + (l.decimals >= 0 ? 1 : 0)));
        if (!subtype.isEmpty())
            writeTextProperty(out, kSubtype, subtype);
        if (l.width >= 0)
            writeNumberProperty(out, kWidth, l.width);
        if (l.decimals >= 0)
            writeNumberProperty(out, kDecimals, l.decimals);
    }
    out.u16(0); // no dataset properties
    // The header stores its own size in 16 bits, so 65535 bytes is the most that the descriptors
    // can take.
    if (out.size() > 0xFFFF)
        throw DbError(QStringLiteral("Описание полей набора данных слишком велико для пакета"));
    QByteArray packet = out.take();
    // Fills the two bytes left as 0 above, low byte first. This must happen before a row is added,
    // while the packet's size is still that of the header.
    packet[kHeaderSize - 2] = static_cast<char>(packet.size() & 0xFF);
    packet[kHeaderSize - 1] = static_cast<char>(packet.size() >> 8);

    bin::BinaryWriter body(&packet);
    const int statusBytes = (count + 3) / 4;
    for (const auto &r : records()) {
        if (r->status == UpdateStatus::Deleted)
            continue;
        // Status 0 marks a current row, for which the reader tests that bits 0x01, 0x02 and 0x20
        // are all clear.
        body.u8(0);
        QByteArray bits(statusBytes, '\0');
        // Sets pair 1 for a null field: field 5 sets bit 2 of byte 1. The other pairs stay 0,
        // which tells the reader to expect a value.
        for (int i = 0; i < count; ++i)
            if (r->values.at(static_cast<size_t>(i)).isNull())
                bits[i / 4] = static_cast<char>(bits[i / 4] | (1 << (2 * (i % 4))));
        body.bytes(bits);
        for (int i = 0; i < count; ++i) {
            const Value &v = r->values.at(static_cast<size_t>(i));
            if (!v.isNull())
                writeFieldValue(body, field(i), layouts[static_cast<size_t>(i)], v);
        }
    }
    return packet;
}

// Keeps the dataset's own columns and finds each one in the packet by name, so the order may
// differ and extra packet fields are ignored. A column missing from the packet refuses the load.
void MemDataSet::loadFromPacket(const ClientPacket &packet)
{
    const std::vector<FieldDef> defs = m_fieldDefs;
    std::vector<int> source;
    for (const FieldDef &def : defs) {
        const int index = packet.fieldIndex(def.name);
        if (index < 0)
            throw bin::FormatError(("the packet has no field " + def.name).toStdString());
        // Tries a null value to compare the kinds alone, so a mismatch is found even when the
        // packet has no rows.
        if (!convert(Value(), packet.fields[static_cast<size_t>(index)], def))
            throw bin::FormatError(("the packet's field " + def.name + " is of another kind").toStdString());
        source.push_back(index);
    }
    std::vector<RecordValues> rows;
    rows.reserve(packet.rows.size());
    for (const RecordValues &in : packet.rows) {
        RecordValues row(defs.size());
        for (size_t i = 0; i < defs.size(); ++i) {
            const auto from = static_cast<size_t>(source[i]);
            const std::optional<Value> v = convert(in.at(from), packet.fields[from], defs[i]);
            // Can still fail although the kinds have met, for instance for 40000 going into a
            // SmallInt column.
            if (!v)
                throw bin::FormatError(("the packet's field " + defs[i].name + " is of another kind").toStdString());
            row.set(i, *v);
        }
        rows.push_back(std::move(row));
    }
    // Nothing has changed until every row was taken.
    replaceContents(defs, std::move(rows));
}

// The counterpart of loadFromPacket for a dataset that takes its columns from the packet, with no
// conversion of values.
void MemDataSet::loadPacketAsIs(const QByteArray &bytes)
{
    ClientPacket packet = readClientPacket(bytes);
    replaceContents(std::move(packet.fields), std::move(packet.rows));
}

} // namespace vh::db
