/*
 * Turns numbers and Windows-1251 text into little-endian record bytes and back. Writer methods
 * pass through out, which picks the target array and makes room; reader methods pass through take,
 * which checks the bounds and moves the position. Fields carry no tags, so a record must be read
 * in the order and with the widths it was written. Damaged input ends in a FormatError.
 */
#include "platform/binary/BinaryIO.h"

#include "platform/text/Encoding.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace vh {
// Stores ten-thousandths as an integer, rounding halves away from zero: 1.25 becomes 12500.
Currency Currency::fromDouble(double v)
{
    // llround has no answer out of range: the nearest end of the range instead, 0 for NaN.
    const double scaled = v * 10000.0;
    // Must come first: NaN fails both range comparisons and would reach llround.
    if (std::isnan(scaled))
        return Currency{0};
    // 2^63 is one above INT64_MAX, which a double cannot hold exactly, so the test is against 2^63
    // and includes it.
    if (scaled >= 0x1p63)
        return Currency{INT64_MAX};
    if (scaled <= -0x1p63)
        return Currency{INT64_MIN};
    return Currency{static_cast<int64_t>(std::llround(scaled))};
}
} // namespace vh

namespace vh::bin {
namespace {
template <typename T> void putLE(QByteArray &out, T v)
{
    char b[sizeof(T)];
    std::memcpy(b, &v, sizeof(T)); // x86-64 is little-endian
    out.append(b, sizeof(T));
}
} // namespace

QByteArray extendedBytes(Extended v)
{
    // The value fills the first 10 bytes; what follows in the object is padding and must not reach
    // the stored form.
    char b[16] = {};
    std::memcpy(b, &v, 10);
    return QByteArray(b, 10);
}

// The caller must supply ten readable bytes, as no length is checked here.
Extended extendedFromBytes(const char *tenBytes)
{
    Extended v = 0;
    std::memcpy(&v, tenBytes, 10);
    return v;
}

BinaryWriter::BinaryWriter(QByteArray *target) : m_target(target) {}

void BinaryWriter::u8(uint8_t v) { out(1).append(static_cast<char>(v)); }
void BinaryWriter::i16(int16_t v) { putLE(out(sizeof v), v); }
void BinaryWriter::u16(uint16_t v) { putLE(out(sizeof v), v); }
void BinaryWriter::i32(int32_t v) { putLE(out(sizeof v), v); }
void BinaryWriter::u32(uint32_t v) { putLE(out(sizeof v), v); }
void BinaryWriter::i64(int64_t v) { putLE(out(sizeof v), v); }
void BinaryWriter::f32(float v) { putLE(out(sizeof v), v); }
void BinaryWriter::f64(double v) { putLE(out(sizeof v), v); }
void BinaryWriter::extended(Extended v)
{
    char b[16] = {};
    std::memcpy(b, &v, 10);
    out(10).append(b, 10);
}
void BinaryWriter::currency(Currency v) { i64(v.raw); }
void BinaryWriter::bytes(const QByteArray &b) { out(b.size()).append(b); }
void BinaryWriter::bytes(const void *data, int size) { out(size).append(static_cast<const char *>(data), size); }
void BinaryWriter::zeros(int count) { out(count).append(QByteArray(count, '\0')); }

void BinaryWriter::fixedText(const QString &s, int size)
{
    // The cut is made after conversion, so size counts bytes. With size 4, "abcdef" is stored as
    // "abcd" without a NUL, and "ab" gets two zeros.
    QByteArray b = text::toCp1251(s).left(size);
    b.append(QByteArray(size - b.size(), '\0'));
    out(b.size()).append(b);
}

void BinaryWriter::zText(const QString &s)
{
    const QByteArray b = text::toCp1251(s);
    out(b.size() + 1).append(b).append('\0');
}

void BinaryWriter::countedText(const QString &s)
{
    QByteArray b = text::toCp1251(s);
    i32(static_cast<int32_t>(b.size()));
    out(b.size()).append(b);
}

void BinaryWriter::countedZText(const QString &s)
{
    const QByteArray b = text::toCp1251(s);
    // The count includes the NUL: "ab" is stored as 03 00 00 00 61 62 00.
    // BinaryReader::countedText reads this form too, as it stops at the NUL.
    i32(static_cast<int32_t>(b.size()) + 1);
    out(b.size() + 1).append(b).append('\0');
}

QByteArray &BinaryWriter::out(qsizetype count)
{
    // With an outside target, size and patch offsets count from that array's start, including what
    // it held before.
    QByteArray &target = m_target ? *m_target : m_own;
    // An append grows the array by what it needs only; doubling keeps field-by-field writing
    // linear in what is written.
    if (target.capacity() - target.size() < count)
        target.reserve(std::max(2 * target.capacity(), target.size() + count));
    return target;
}

void BinaryWriter::patchI32(int offset, int32_t v)
{
    if (offset < 0 || offset + 4 > size())
        throw FormatError("patch outside the written data");
    // Asks for no room, since the four bytes already exist; data() detaches the array first if it
    // is shared.
    std::memcpy(out(0).data() + offset, &v, 4);
}

// m_data points into m_held, not into the caller's array, so m_held has to be initialised first,
// as its place in the class ensures.
BinaryReader::BinaryReader(const QByteArray &data)
    : m_held(data), m_data(m_held.constData()), m_size(static_cast<int>(m_held.size()))
{
}
// Borrows the bytes: they must outlive the reader.
BinaryReader::BinaryReader(const char *data, int size) : m_data(data), m_size(size) {}

void BinaryReader::throwShort() { throw FormatError("stored data ends before the record does"); }

// Makes a copy that may outlive the input, unlike view.
QByteArray BinaryReader::bytes(int count) { return QByteArray(take(count), count); }
void BinaryReader::skip(int count) { take(count); }

QString BinaryReader::fixedText(int size)
{
    // Takes the whole field before looking for the NUL, so the next read starts after the padding.
    // A full field without a NUL is valid.
    const char *p = take(size);
    int len = 0;
    while (len < size && p[len] != '\0')
        ++len;
    return text::fromCp1251(p, len);
}

QString BinaryReader::zText()
{
    const char *start = m_data + m_pos;
    // Searches only the unread bytes, and a failure leaves the position where it was.
    const void *nul = std::memchr(start, '\0', static_cast<size_t>(m_size - m_pos));
    if (!nul)
        throw FormatError("text without its terminating zero");
    int len = static_cast<int>(static_cast<const char *>(nul) - start);
    take(len + 1);
    return text::fromCp1251(start, len);
}

QString BinaryReader::countedText()
{
    // remaining() is taken before the length itself is read, so this limit is 4 bytes generous;
    // take makes the exact check. With 10 bytes left, a length of 8 passes here and throws there.
    const int32_t len = count(remaining());
    const char *bytes = take(len);
    const auto *nul = static_cast<const char *>(std::memchr(bytes, 0, static_cast<size_t>(len)));
    return text::fromCp1251(bytes, nul ? static_cast<int>(nul - bytes) : len);
}

int32_t BinaryReader::count(int32_t limit)
{
    int32_t n = i32();
    if (n < 0 || n > limit)
        throw FormatError("stored count out of range");
    return n;
}

void BinaryReader::seek(int pos)
{
    // The position just past the last byte is allowed and means the end of the data.
    if (pos < 0 || pos > m_size)
        throw FormatError("seek outside the stored data");
    m_pos = pos;
}

} // namespace vh::bin
