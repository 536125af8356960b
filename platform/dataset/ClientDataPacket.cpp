/*
 * Turns the rows of a MemDataSet into one byte array and rebuilds a dataset from such an array.
 * save picks a Layout for each field, writes the header, fills in its size afterwards and appends
 * the records; load decodes into local vectors and hands them to the target as its last step.
 * Values carry no tags of their own, so readValue must consume exactly what writeValue produced
 * for a field: a wrong width would shift everything after it. Reading tests counts and lengths
 * against the bytes that remain before it relies on them.
 */
#include "platform/dataset/ClientDataPacket.h"

#include "platform/binary/BinaryIO.h"
#include "platform/dataset/MemDataSet.h"
#include "platform/db/DbError.h"
#include "platform/text/Encoding.h"

#include <cmath>
#include <limits>

namespace vh::db {
// Named, not anonymous: the dataset stream's codec shares this library's unity batches.
namespace packet {

constexpr uint8_t kSignature[4] = {0x96, 0x19, 0xE0, 0xBD};
constexpr int32_t kVersion = 1;
constexpr int32_t kHeaderWord2 = 18;
constexpr int32_t kHeaderWord3 = 3;

enum : uint16_t {
    kInt = 1, kUInt = 2, kBool = 3, kFloat = 4, kBcd = 5, kDate = 6, kTime = 7, kTimestamp = 8, kZString = 9, kBytes = 11,
};
// Or-ed onto a type code and stripped with kTypeMask: varying text is 0x49, that is 0x40 and 9.
constexpr uint16_t kVarying = 0x40;
constexpr uint16_t kTypeMask = 0x3F;
constexpr uint16_t kRequired = 0x0004;
// Two leading bytes, the digit count and the sign with the scale, then 64 digits at two a byte.
constexpr int kBcdSize = 34;
constexpr int kBcdDigits = 64;
// The largest power of ten a qint64 holds is 10 to the 18th.
constexpr int kMaxScale = 18;

// Status bits of a value and of a record.
constexpr uint8_t kNullBits = 1;
// Such a value has no bytes in the record, the same as a NULL; load does not set its cell.
constexpr uint8_t kUnchangedBits = 2;
constexpr uint8_t kOriginalRecord = 1;
constexpr uint8_t kDeletedRecord = 2;

constexpr qint64 kMsPerDay = 86'400'000;
// Julian day of 31.12.0000, day 0 of the packet's dates.
constexpr qint64 kDayZero = 1'721'425;

// load recognises these errors by the opening words of the message and rethrows them unchanged, so
// the text here and the prefix tested there must change together.
[[noreturn]] void damaged(const char *what)
{
    throw bin::FormatError(std::string("Пакет данных повреждён: ") + what);
}

struct Property {
    QByteArray name;
    uint16_t type = 0;
    QByteArray data;
};

// For a fixed type size is the width of the value itself, for a varying one the width of the
// length before it.
struct Layout {
    uint16_t type = 0; // with the varying flag
    uint16_t size = 0;
};

// The narrowest length prefix that can count width bytes: 255 takes 1, 256 takes 2, 65536 takes 4.
// A width of zero or less means no known limit and gets the widest.
int prefixSize(int width)
{
    return width <= 0 ? 4 : width < 256 ? 1 : width < 65536 ? 2 : 4;
}

// Float shares the eight-byte layout of Double, so a Float field comes back from load as Double.
Layout layoutOf(const FieldDef &def)
{
    switch (def.type) {
    case FieldType::SmallInt: return {kInt, 2};
    case FieldType::Integer: return {kInt, 4};
    case FieldType::BigInt: return {kInt, 8};
    case FieldType::Numeric: return {kBcd, kBcdSize};
    case FieldType::Float:
    case FieldType::Double: return {kFloat, 8};
    case FieldType::Boolean: return {kBool, 2};
    case FieldType::Date: return {kDate, 4};
    case FieldType::Time: return {kTime, 4};
    case FieldType::Timestamp: return {kTimestamp, 8};
    case FieldType::Blob:
    case FieldType::TextBlob: return {kBytes | kVarying, 4};
    case FieldType::Char:
    case FieldType::VarChar:
    case FieldType::Unknown: break;
    }
    // Char, VarChar and Unknown all travel as text; width in characters serves as width in bytes
    // because Windows-1251 has one byte a character.
    return {kZString | kVarying, static_cast<uint16_t>(prefixSize(def.size))};
}

// The length goes out as a single byte, so a name over 255 bytes is refused: cutting the count
// would make the reader take the rest of the name for field data.
void writeName(bin::BinaryWriter &out, const QString &name)
{
    const QByteArray bytes = text::toCp1251(name);
    if (bytes.size() > 255)
        throw DbError(QStringLiteral("Имя поля '%1' слишком длинно для пакета данных").arg(name));
    out.u8(static_cast<uint8_t>(bytes.size()));
    out.bytes(bytes);
}

void writeProperty(bin::BinaryWriter &out, const char *name, uint16_t type, const QByteArray &data)
{
    writeName(out, QString::fromLatin1(name));
    out.u16(static_cast<uint16_t>(data.size()));
    out.u16(type);
    out.bytes(data);
}

QByteArray uint16Bytes(int v)
{
    bin::BinaryWriter w;
    w.u16(static_cast<uint16_t>(v));
    return w.take();
}

// The digits that surely fit an integer of def.size bytes: 4 for two, 9 for four, 18 for eight.
// readField turns the width back into the size by the same limits.
int numericWidth(const FieldDef &def)
{
    return def.size == 2 ? 4 : def.size == 4 ? 9 : 18;
}

// Holds what the type code cannot tell. Char and VarChar share one code and differ only in
// SUBTYPE, as do the two kinds of blob; an Unknown field has no mark and is read back as VarChar.
std::vector<Property> fieldProperties(const FieldDef &def)
{
    switch (def.type) {
    case FieldType::Numeric:
        return {{"WIDTH", kUInt, uint16Bytes(numericWidth(def))}, {"DECIMALS", kUInt, uint16Bytes(def.scale)}};
    case FieldType::Char:
        return {{"WIDTH", kUInt, uint16Bytes(def.size)}, {"SUBTYPE", kZString, "FixedChar"}};
    case FieldType::VarChar:
    case FieldType::Unknown:
        return {{"WIDTH", kUInt, uint16Bytes(def.size)}};
    case FieldType::Blob:
        return {{"SUBTYPE", kZString, "Binary"}};
    case FieldType::TextBlob:
        return {{"SUBTYPE", kZString, "Text"}};
    default:
        return {};
    }
}

// Byte 0 is the digit count, byte 1 the scale with 0x80 for a minus, then the digits, high half of
// each byte first. Units of -12345 at scale 2 give 05 82 12 34 50 and zeros to the end.
void writeBcd(bin::BinaryWriter &out, qint64 units, int scale)
{
    const bool negative = units < 0;
    // Digits of the magnitude; the lowest int64 has no positive twin, its digits come unsigned.
    QByteArray digits = QByteArray::number(negative ? 0 - static_cast<quint64>(units) : static_cast<quint64>(units));
    // Leaves at least one digit before the decimal point: 5 at scale 2 becomes 005. readBcd
    // refuses a number with more decimal places than digits.
    if (digits.size() < scale + 1)
        digits.prepend(QByteArray(scale + 1 - digits.size(), '0'));
    uint8_t bcd[kBcdSize] = {};
    bcd[0] = static_cast<uint8_t>(digits.size());
    bcd[1] = static_cast<uint8_t>((negative ? 0x80 : 0) | scale);
    for (int i = 0; i < digits.size(); ++i)
        bcd[2 + i / 2] |= static_cast<uint8_t>((digits[i] - '0') << (i % 2 ? 0 : 4));
    out.bytes(bcd, kBcdSize);
}

// The limit is that of the prefix, not of the declared width: a VarChar of 10 accepts up to 255
// bytes. A longer value throws instead of being cut.
void writeVarying(bin::BinaryWriter &out, int prefix, const QByteArray &bytes)
{
    const qint64 limit = prefix == 1 ? 255 : prefix == 2 ? 65535 : std::numeric_limits<int32_t>::max();
    if (bytes.size() > limit)
        throw DbError(QStringLiteral("Значение длиной %1 байт не помещается в поле пакета данных").arg(bytes.size()));
    if (prefix == 1)
        out.u8(static_cast<uint8_t>(bytes.size()));
    else if (prefix == 2)
        out.u16(static_cast<uint16_t>(bytes.size()));
    else
        out.i32(static_cast<int32_t>(bytes.size()));
    out.bytes(bytes);
}

qint64 packetDay(const QDate &date)
{
    return date.toJulianDay() - kDayZero;
}

void writeValue(bin::BinaryWriter &out, const FieldDef &def, const Layout &layout, const Value &v)
{
    switch (def.type) {
    case FieldType::SmallInt: out.i16(static_cast<int16_t>(v.asInt())); return;
    case FieldType::Integer: out.i32(v.asInt()); return;
    case FieldType::BigInt: out.i64(v.asInt64()); return;
    case FieldType::Numeric: {
        // Units already at the field's scale are written exactly. Anything else goes through a
        // double and is rounded, so 1.5 at scale 2 becomes 150, and very long numbers can lose
        // their last digits.
        const bool ownScale = (v.kind() == Value::Kind::Integer || v.kind() == Value::Kind::Scaled) && v.scale() == def.scale;
        writeBcd(out, ownScale ? v.units() : static_cast<qint64>(std::llround(v.asDouble() * std::pow(10.0, def.scale))),
                 def.scale);
        return;
    }
    case FieldType::Float:
    case FieldType::Double: out.f64(v.asDouble()); return;
    case FieldType::Boolean: out.u16(v.asBool() ? 1 : 0); return;
    case FieldType::Date: out.i32(static_cast<int32_t>(packetDay(v.asDate()))); return;
    case FieldType::Time: out.i32(v.asTime().msecsSinceStartOfDay()); return;
    case FieldType::Timestamp: {
        const QDateTime at = v.asDateTime();
        // The milliseconds up to the year 9999 stay near 3.2e14, well below 2 to the 53rd, so the
        // double holds them exactly.
        out.f64(static_cast<double>(packetDay(at.date()) * kMsPerDay + at.time().msecsSinceStartOfDay()));
        return;
    }
    case FieldType::Blob: writeVarying(out, layout.size, v.asBytes()); return;
    case FieldType::TextBlob:
    case FieldType::Char:
    case FieldType::VarChar:
    case FieldType::Unknown: writeVarying(out, layout.size, text::toCp1251(v.asString())); return;
    }
}

// ---- reading ----

QByteArray readName(bin::BinaryReader &in)
{
    return in.bytes(in.u8());
}

Property readProperty(bin::BinaryReader &in)
{
    Property p;
    p.name = readName(in);
    const uint16_t size = in.u16();
    p.type = in.u16();
    p.data = in.bytes(size);
    return p;
}

std::vector<Property> readProperties(bin::BinaryReader &in)
{
    // A property takes at least five bytes: the count alone allocates nothing more.
    const int count = in.u16();
    // The five are one for the name length, two for the data size and two for the type.
    if (count > in.remaining() / 5)
        damaged("число свойств");
    std::vector<Property> result;
    for (int i = 0; i < count; ++i)
        result.push_back(readProperty(in));
    return result;
}

const Property *find(const std::vector<Property> &props, const char *name)
{
    for (const Property &p : props)
        if (p.name == name)
            return &p;
    return nullptr;
}

// A missing property counts as 0, so a number without DECIMALS has scale 0. A four-byte value is
// capped at 2 to the 30th to fit an int; other data sizes are refused.
int uintProperty(const std::vector<Property> &props, const char *name)
{
    const Property *p = find(props, name);
    if (!p)
        return 0;
    if (p->data.size() == 2)
        return bin::BinaryReader(p->data).u16();
    if (p->data.size() == 4)
        return static_cast<int>(std::min<uint32_t>(bin::BinaryReader(p->data).u32(), 1u << 30));
    damaged("свойство поля");
}

// Cut at the first zero byte, so a SUBTYPE compares equal with or without a terminator. A missing
// one gives an empty text, which readField takes as Blob or VarChar.
QByteArray textProperty(const std::vector<Property> &props, const char *name)
{
    const Property *p = find(props, name);
    if (!p)
        return {};
    QByteArray text = p->data;
    const qsizetype nul = text.indexOf('\0');
    return nul < 0 ? text : text.left(nul);
}

struct ReadField {
    FieldDef def;
    Layout layout;
};

// Rebuilds the FieldDef from type code, size and properties, and keeps the Layout because
// readValue needs the prefix width of varying fields.
ReadField readField(bin::BinaryReader &in)
{
    ReadField f;
    f.def.name = text::fromCp1251(readName(in));
    f.layout.size = in.u16();
    f.layout.type = in.u16();
    const uint16_t attributes = in.u16();
    const std::vector<Property> props = readProperties(in);
    f.def.required = (attributes & kRequired) != 0;
    const bool varying = f.layout.type & kVarying;
    const uint16_t type = f.layout.type & kTypeMask;
    // Returns only for a field that is not varying and has one of the listed sizes. readValue goes
    // by the type alone, so a size that disagrees must be stopped here.
    auto fixed = [&](std::initializer_list<int> sizes) {
        for (int s : sizes)
            if (!varying && f.layout.size == s)
                return;
        damaged("размер поля");
    };
    switch (type) {
    case kInt:
        fixed({2, 4, 8});
        f.def.type = f.layout.size == 2 ? FieldType::SmallInt : f.layout.size == 4 ? FieldType::Integer : FieldType::BigInt;
        break;
    case kBool: fixed({2}); f.def.type = FieldType::Boolean; break;
    case kFloat: fixed({8}); f.def.type = FieldType::Double; break;
    case kBcd: {
        fixed({kBcdSize});
        f.def.type = FieldType::Numeric;
        const int width = uintProperty(props, "WIDTH");
        f.def.scale = uintProperty(props, "DECIMALS");
        // Tested before any value is read: readBcd uses the scale as a digit position and as a
        // count of multiplications by ten.
        if (f.def.scale > kMaxScale)
            damaged("число знаков после запятой");
        f.def.size = width <= 4 ? 2 : width <= 9 ? 4 : 8;
        break;
    }
    case kDate: fixed({4}); f.def.type = FieldType::Date; break;
    case kTime: fixed({4}); f.def.type = FieldType::Time; break;
    case kTimestamp: fixed({8}); f.def.type = FieldType::Timestamp; break;
    case kZString:
    case kBytes:
        // readVarying treats every prefix other than 1 and 2 as four bytes wide, so other sizes
        // must not get past this test.
        if (!varying || (f.layout.size != 1 && f.layout.size != 2 && f.layout.size != 4))
            damaged("размер поля");
        if (type == kBytes) {
            f.def.type = textProperty(props, "SUBTYPE") == "Text" ? FieldType::TextBlob : FieldType::Blob;
        } else {
            f.def.type = textProperty(props, "SUBTYPE") == "FixedChar" ? FieldType::Char : FieldType::VarChar;
            f.def.size = uintProperty(props, "WIDTH");
        }
        break;
    // kUInt ends here too: it is accepted as the type of a property, not of a field.
    default:
        damaged("неизвестный тип поля");
    }
    return f;
}

// Returns the number in units of the field's scale, whatever scale the packet gave it. The digits
// 12345 with 3 places, read at scale 2, keep 1234; the next digit is 5, so the result is 1235,
// that is 12.35.
qint64 readBcd(bin::BinaryReader &in, int scale)
{
    const QByteArray bcd = in.bytes(kBcdSize);
    const int precision = static_cast<uint8_t>(bcd[0]);
    const int places = bcd[1] & 0x3F;
    if (precision > kBcdDigits || places > precision)
        damaged("число");
    quint64 magnitude = 0;
    int dropped = 0; // digits beyond the field's scale, rounded half away from zero
    for (int i = 0; i < precision; ++i) {
        const int digit = (static_cast<uint8_t>(bcd[2 + i / 2]) >> (i % 2 ? 0 : 4)) & 0x0F;
        if (digit > 9)
            damaged("число");
        // From here on the digits lie beyond the field's scale. Only the first of them decides the
        // rounding, but the rest still pass the test for a decimal digit above.
        if (i >= precision - places + scale) {
            if (i == precision - places + scale && digit >= 5)
                dropped = 1;
            continue;
        }
        // Tested before the multiplication, which would wrap silently. The 9 leaves room for the
        // largest next digit.
        if (magnitude > (std::numeric_limits<quint64>::max() - 9) / 10)
            damaged("число вне пределов поля");
        magnitude = magnitude * 10 + digit;
    }
    magnitude += dropped;
    // Fewer places than the field has: 2.5 read at scale 3 goes from 25 to 2500.
    for (int i = places; i < scale; ++i) {
        if (magnitude > std::numeric_limits<quint64>::max() / 10)
            damaged("число вне пределов поля");
        magnitude *= 10;
    }
    const bool negative = bcd[1] & 0x80;
    // A negative number may be one larger in magnitude, as the lowest qint64 is.
    if (magnitude > static_cast<quint64>(std::numeric_limits<qint64>::max()) + (negative ? 1 : 0))
        damaged("число вне пределов поля");
    // Negated while still unsigned, since negating the lowest qint64 as a signed number would
    // overflow.
    return negative ? static_cast<qint64>(0 - magnitude) : static_cast<qint64>(magnitude);
}

// Never a null array: an empty value is not a NULL.
QByteArray readVarying(bin::BinaryReader &in, int prefix)
{
    const qint64 length = prefix == 1 ? in.u8() : prefix == 2 ? in.u16() : in.u32();
    // A four-byte prefix can claim up to 4 GB, so the length is compared with what is left before
    // anything is allocated or cast to int.
    if (length > in.remaining())
        damaged("длина значения");
    return length == 0 ? QByteArray("", 0) : in.bytes(static_cast<int>(length));
}

QString readText(bin::BinaryReader &in, int prefix)
{
    const QByteArray bytes = readVarying(in, prefix);
    return bytes.isEmpty() ? QStringLiteral("") : text::fromCp1251(bytes);
}

QDate dateOfDay(qint64 day)
{
    // 01.01.0001 to 31.12.9999, the dates a value holds with its time.
    if (day < 1 || day > 3'652'059)
        damaged("дата");
    return QDate::fromJulianDay(day + kDayZero);
}

Value readValue(bin::BinaryReader &in, const ReadField &f)
{
    switch (f.def.type) {
    case FieldType::SmallInt: return Value(static_cast<int>(in.i16()));
    case FieldType::Integer: return Value(static_cast<int>(in.i32()));
    case FieldType::BigInt: return Value(static_cast<qint64>(in.i64()));
    case FieldType::Numeric: return Value::scaled(readBcd(in, f.def.scale), f.def.scale);
    case FieldType::Float:
    case FieldType::Double: return Value(in.f64());
    case FieldType::Boolean: return Value(in.u16() != 0);
    case FieldType::Date: return Value(dateOfDay(in.i32()));
    case FieldType::Time: {
        const int32_t ms = in.i32();
        // A whole day is already too much: the last valid value is 86399999, or 23:59:59.999.
        if (ms < 0 || ms >= kMsPerDay)
            damaged("время");
        return Value(QTime::fromMSecsSinceStartOfDay(ms));
    }
    case FieldType::Timestamp: {
        const double ms = in.f64();
        // Written as a negation so that NaN, for which every comparison is false, is refused as
        // well. The upper bound is a rough one that keeps llround in range; dateOfDay makes the
        // exact test.
        if (!(ms >= 0 && ms < 4e14))
            damaged("дата и время");
        const auto total = static_cast<qint64>(std::llround(ms));
        // A total of 86400000 is day 1 at 00:00, the start of 01.01.0001; anything less falls on
        // day 0 and is refused.
        return Value(QDateTime(dateOfDay(total / kMsPerDay),
                               QTime::fromMSecsSinceStartOfDay(static_cast<int>(total % kMsPerDay))));
    }
    case FieldType::Blob: return Value(readVarying(in, f.layout.size));
    case FieldType::TextBlob:
    case FieldType::Char:
    case FieldType::VarChar:
    case FieldType::Unknown: return Value(readText(in, f.layout.size));
    }
    return Value();
}

} // namespace packet

QByteArray ClientDataPacket::save(MemDataSet &source)
{
    if (source.active())
        source.checkBrowseMode();
    // A dataset that is not open has no field objects, so its structure comes from the
    // definitions.
    const int count = source.active() ? source.dataFieldCount() : static_cast<int>(source.m_fieldDefs.size());
    if (count > std::numeric_limits<uint16_t>::max())
        throw DbError(QStringLiteral("Слишком много полей для пакета данных"));
    std::vector<FieldDef> defs;
    std::vector<packet::Layout> layouts;
    for (int i = 0; i < count; ++i) {
        defs.push_back(source.active() ? source.field(i).def() : source.m_fieldDefs[i]);
        // load refuses a larger scale, and a negative one would spill into the sign bit of the BCD
        // number.
        if (defs.back().type == FieldType::Numeric && (defs.back().scale < 0 || defs.back().scale > packet::kMaxScale))
            throw DbError(QStringLiteral("Поле '%1': число знаков после запятой %2 не сохраняется")
                              .arg(defs.back().name).arg(defs.back().scale));
        layouts.push_back(packet::layoutOf(defs.back()));
    }
    int rows = 0;
    // Must skip the same rows as the writing loop below: load reads exactly this many records and
    // then expects the end of the data.
    for (const auto &r : source.records())
        rows += r->status != UpdateStatus::Deleted ? 1 : 0;

    bin::BinaryWriter out;
    out.bytes(packet::kSignature, 4);
    out.i32(packet::kVersion);
    out.i32(packet::kHeaderWord2);
    out.u16(static_cast<uint16_t>(count));
    out.i32(rows);
    out.i32(packet::kHeaderWord3);
    // The header's size is known only once the fields are written, so two bytes are held here and
    // filled in later.
    const int headerSizeAt = out.size();
    out.u16(0);
    for (int i = 0; i < count; ++i) {
        packet::writeName(out, defs[i].name);
        out.u16(layouts[i].size);
        out.u16(layouts[i].type);
        out.u16(defs[i].required ? packet::kRequired : 0);
        const std::vector<packet::Property> props = packet::fieldProperties(defs[i]);
        out.u16(static_cast<uint16_t>(props.size()));
        for (const packet::Property &p : props)
            packet::writeProperty(out, p.name.constData(), p.type, p.data);
    }
    out.u16(0); // no dataset properties
    if (out.size() > std::numeric_limits<uint16_t>::max())
        throw DbError(QStringLiteral("Слишком длинное описание полей для пакета данных"));
    QByteArray packet = out.take();
    // Low byte first, like the rest of the packet. At this point the packet holds the header
    // alone, so its size is where the records start; this has to happen before any row is added.
    packet[headerSizeAt] = static_cast<char>(packet.size() & 0xFF);
    packet[headerSizeAt + 1] = static_cast<char>(packet.size() >> 8);

    bin::BinaryWriter rowsOut(&packet);
    // Two bits a field, rounded up to whole bytes: 5 fields take 10 bits, so 2 bytes.
    const int bitBytes = (count * 2 + 7) / 8;
    QByteArray bits(bitBytes, '\0');
    for (const auto &r : source.records()) {
        if (r->status == UpdateStatus::Deleted)
            continue;
        // The array is reused from row to row; without clearing, a NULL of one row would mark the
        // next.
        bits.fill('\0');
        // Four fields share a byte, the first in its lowest bits: a NULL in field 5 sets 0x04 in
        // byte 1.
        for (int i = 0; i < count; ++i)
            if (r->values[i].isNull())
                bits[i / 4] = static_cast<char>(bits[i / 4] | (packet::kNullBits << (i % 4 * 2)));
        // Neither original nor deleted, so load keeps the record.
        rowsOut.u8(0);
        rowsOut.bytes(bits);
        for (int i = 0; i < count; ++i)
            if (!r->values[i].isNull())
                packet::writeValue(rowsOut, defs[i], layouts[i], r->values[i]);
    }
    return packet;
}

void ClientDataPacket::load(const QByteArray &packet, MemDataSet &target)
{
    std::vector<FieldDef> defs;
    std::vector<RecordValues> rows;
    try {
        bin::BinaryReader in(packet);
        if (in.bytes(4) != QByteArray(reinterpret_cast<const char *>(packet::kSignature), 4))
            packet::damaged("нет подписи пакета");
        // The version and the word after it are passed over, not compared.
        in.skip(8);
        const int fieldCount = in.u16();
        const int32_t recordCount = in.i32();
        in.skip(4);
        const int headerSize = in.u16();
        // A field takes at least nine bytes.
        if (fieldCount > in.remaining() / 9 || recordCount < 0)
            packet::damaged("заголовок");
        std::vector<packet::ReadField> fields;
        for (int i = 0; i < fieldCount; ++i)
            fields.push_back(packet::readField(in));
        // The dataset properties are dropped; reading them moves the position past them for the
        // size test below.
        packet::readProperties(in);
        // A header may be longer than what was parsed, and seek then passes over the rest. A
        // shorter one would send the reader back into the field descriptions.
        if (headerSize < in.pos() || headerSize > packet.size())
            packet::damaged("размер заголовка");
        in.seek(headerSize);
        const int bitBytes = (fieldCount * 2 + 7) / 8;
        // Each record takes at least its status byte and its bits. Without fields there is nothing
        // to hold, so only a count of zero is accepted.
        if (fieldCount == 0 ? recordCount != 0 : recordCount > in.remaining() / (1 + bitBytes))
            packet::damaged("число записей");
        // A NULL costs two bits in the packet but a whole cell in memory, so the length of the
        // data does not bound the rows well enough. The product is formed in 64 bits, before
        // reserve.
        if (static_cast<qint64>(recordCount) * (fieldCount + MemDataSet::kRowStreamCells) > MemDataSet::kMaxStreamCells)
            packet::damaged("слишком много значений");
        rows.reserve(recordCount);
        for (int32_t r = 0; r < recordCount; ++r) {
            const uint8_t status = in.u8();
            const QByteArray bits = in.bytes(bitBytes);
            RecordValues row(fields.size());
            for (int i = 0; i < fieldCount; ++i) {
                // 0 means that a value follows, 1 is NULL and 2 unchanged, both without bytes; 3
                // is refused.
                const int state = (static_cast<uint8_t>(bits[i / 4]) >> (i % 4 * 2)) & 3;
                if (state == 0)
                    row.set(i, packet::readValue(in, fields[i]));
                else if (state != packet::kNullBits && state != packet::kUnchangedBits)
                    packet::damaged("признаки значений");
            }
            // Judged only after the values are read: a skipped record still has to be consumed, or
            // the next one would start in the wrong place.
            if (!(status & (packet::kOriginalRecord | packet::kDeletedRecord)))
                rows.push_back(std::move(row));
        }
        if (!in.atEnd())
            packet::damaged("лишние байты в конце");
        // The definitions are moved out only now because readValue needed their types and scales
        // for every record.
        for (packet::ReadField &f : fields)
            defs.push_back(std::move(f.def));
    } catch (const bin::FormatError &e) {
        // An error from damaged already has its full message and passes through; one thrown by the
        // reader itself is restated as a packet shorter than described.
        const std::string what = e.what();
        if (what.rfind("Пакет данных", 0) == 0)
            throw;
        packet::damaged("пакет короче, чем описан");
    }
    // The one statement that touches the target, placed outside the try so that its own errors are
    // not reworded as packet damage.
    target.replaceContents(std::move(defs), std::move(rows));
}

} // namespace vh::db
