/*
 * Keeps typed values in an ordered map and converts them to and from a run of binary records. The
 * parsing constructor and Serialize must agree on the layout of each type, so a new type needs a
 * case in both. Setters replace whole entries, and the typed getters share one lookup that checks
 * the stored type before it touches the caller's value.
 */
#include "designer/util/BufData.h"

#include "platform/binary/BinaryIO.h"
#include "platform/text/Encoding.h"

namespace {
// A stored text ends at its first zero byte, as a zero-terminated text does.
QByteArray upToZero(const QByteArray &bytes)
{
    const qsizetype zero = bytes.indexOf('\0');
    return zero < 0 ? bytes : bytes.left(zero);
}
} // namespace

TBufData::TBufData(const QByteArray &data) : TBufData(data.constData(), static_cast<int32_t>(data.size())) {}

TBufData::TBufData(const char *data, int32_t size)
{
    vh::bin::BinaryReader in(data, size);
    // The end is tested only between records, so empty input gives an empty buffer, while a record
    // cut short fails in the reads below.
    while (!in.atEnd()) {
        const int32_t key = in.i32();
        Entry entry{.type = static_cast<Type>(in.i32())};
        switch (entry.type) {
        case IntType: entry.IntVal = in.i32(); break;
        case DoubleType: entry.DblVal = in.f64(); break;
        case ByteType: entry.ByteVal = in.u8(); break;
        // Bytes after the first zero are dropped although the stored length covers them: "ab",
        // zero, "c" is kept as "ab".
        case TextType: entry.Bytes = upToZero(in.bytes(in.count(in.remaining()))); break;
        case BlobType: entry.Bytes = in.bytes(in.count(in.remaining())); break;
        default: throw vh::bin::FormatError("property buffer record of unknown type");
        }
        // The writer never repeats a key; a repeated one keeps its first value.
        Entries.emplace(key, std::move(entry));
    }
}

void TBufData::SetInt(int32_t key, int32_t value)
{
    Entries[key] = Entry{.type = IntType, .IntVal = value};
}

void TBufData::SetDouble(int32_t key, double value)
{
    Entries[key] = Entry{.type = DoubleType, .DblVal = value};
}

void TBufData::SetByte(int32_t key, uint8_t value)
{
    Entries[key] = Entry{.type = ByteType, .ByteVal = value};
}

void TBufData::SetString(int32_t key, const QString &text)
{
    // Cut at a zero already here, so the value read now equals the one read after Serialize and
    // parsing.
    Entries[key] = Entry{.type = TextType, .Bytes = upToZero(vh::text::toCp1251(text))};
}

void TBufData::SetBlob(int32_t key, const QByteArray &data)
{
    Entries[key] = Entry{.type = BlobType, .Bytes = data};
}

// The member pointer selects the entry field that belongs to the type. Values are not converted:
// an int asked for as a double gives false.
template <class T>
bool TBufData::get(int32_t key, Type type, T Entry::*field, T &value) const
{
    const auto it = Entries.find(key);
    if (it == Entries.end() || it->second.type != type)
        return false;
    value = it->second.*field;
    return true;
}

bool TBufData::GetInt(int32_t key, int32_t &value) const
{
    return get(key, IntType, &Entry::IntVal, value);
}

bool TBufData::GetDouble(int32_t key, double &value) const
{
    return get(key, DoubleType, &Entry::DblVal, value);
}

bool TBufData::GetByte(int32_t key, uint8_t &value) const
{
    return get(key, ByteType, &Entry::ByteVal, value);
}

bool TBufData::GetString(int32_t key, QString &text) const
{
    // Read into a local first, so text stays unchanged on failure.
    QByteArray bytes;
    if (!get(key, TextType, &Entry::Bytes, bytes))
        return false;
    text = vh::text::fromCp1251(bytes);
    return true;
}

bool TBufData::GetBlob(int32_t key, QByteArray &data) const
{
    return get(key, BlobType, &Entry::Bytes, data);
}

QByteArray TBufData::Serialize() const
{
    vh::bin::BinaryWriter out;
    for (const auto &[key, e] : Entries) {
        out.i32(key);
        out.i32(e.type);
        switch (e.type) {
        case IntType: out.i32(e.IntVal); break;
        case DoubleType: out.f64(e.DblVal); break;
        case ByteType: out.u8(e.ByteVal); break;
        case TextType:
            // The length includes the closing zero: "abc" is written as 4, three bytes and a zero,
            // and an empty text as 1 and a zero.
            out.i32(static_cast<int32_t>(e.Bytes.size()) + 1);
            out.bytes(e.Bytes);
            out.u8(0);
            break;
        case BlobType:
            out.i32(static_cast<int32_t>(e.Bytes.size()));
            out.bytes(e.Bytes);
            break;
        }
    }
    return out.take();
}
