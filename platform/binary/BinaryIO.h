#pragma once
#include "platform/binary/Types.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <cstring>
#include <stdexcept>

namespace vh::bin {

// A read past the end of a stored record, or a record that cannot be what it claims.
class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Little-endian writer for stored and exchanged formats, field by field.
class BinaryWriter {
public:
    BinaryWriter() = default;
    explicit BinaryWriter(QByteArray *target);

    void u8(uint8_t v);
    void i16(int16_t v);
    void u16(uint16_t v);
    void i32(int32_t v);
    void u32(uint32_t v);
    void i64(int64_t v);
    void f32(float v);
    void f64(double v);
    void extended(Extended v); // 10 bytes
    void currency(Currency v);
    void bytes(const QByteArray &b);
    void bytes(const void *data, int size);
    void zeros(int count);
    // Windows-1251 text in a fixed field of `size` bytes, cut and zero-padded.
    void fixedText(const QString &s, int size);
    // Windows-1251 text followed by a NUL.
    void zText(const QString &s);
    // int32 length, then the Windows-1251 bytes (no NUL).
    void countedText(const QString &s);
    // int32 length + 1, then the Windows-1251 bytes and a NUL (an empty text is 01 00 00 00 00).
    void countedZText(const QString &s);
    // Overwrites an int32 already written at `offset` (a length known only later).
    void patchI32(int offset, int32_t v);

    int size() const { return static_cast<int>(buffer().size()); }
    const QByteArray &buffer() const { return m_target ? *m_target : m_own; }
    QByteArray take() { return m_target ? *m_target : std::move(m_own); }

private:
    // The array written to, with room for count more bytes.
    QByteArray &out(qsizetype count);
    QByteArray m_own;
    QByteArray *m_target = nullptr;
};

// Bounds-checked little-endian reader: a short or damaged input throws FormatError.
// Reading from a QByteArray keeps a (shared) copy of it, so a temporary array is safe to pass.
class BinaryReader {
public:
    explicit BinaryReader(const QByteArray &data);
    BinaryReader(const char *data, int size);

    // The fixed-size fields are read inline: a stored record is mostly these.
    uint8_t u8() { return static_cast<uint8_t>(*take(1)); }
    int16_t i16() { return get<int16_t>(); }
    uint16_t u16() { return get<uint16_t>(); }
    int32_t i32() { return get<int32_t>(); }
    uint32_t u32() { return get<uint32_t>(); }
    int64_t i64() { return get<int64_t>(); }
    float f32() { return get<float>(); }
    double f64() { return get<double>(); }
    Extended extended()
    {
        Extended v = 0;
        std::memcpy(&v, take(10), 10);
        return v;
    }
    Currency currency() { return Currency{i64()}; }
    QByteArray bytes(int count);
    // The next count bytes in place, valid while the input lives.
    QByteArrayView view(int count) { return QByteArrayView(take(count), count); }
    void skip(int count);
    QString fixedText(int size);
    QString zText();
    // int32 length and that many bytes; the text ends at the first NUL among them, as the Windows
    // programs read it.
    QString countedText();
    // A count read from the input, refused when negative or larger than `limit`.
    int32_t count(int32_t limit);

    int pos() const { return m_pos; }
    void seek(int pos);
    int remaining() const { return m_size - m_pos; }
    bool atEnd() const { return m_pos >= m_size; }

private:
    // The next count bytes, which the position then passes.
    const char *take(int count)
    {
        if (count < 0 || count > m_size - m_pos)
            throwShort();
        const char *p = m_data + m_pos;
        m_pos += count;
        return p;
    }
    // x86-64 is little-endian.
    template <typename T>
    T get()
    {
        T v;
        std::memcpy(&v, take(sizeof(T)), sizeof(T));
        return v;
    }
    [[noreturn]] static void throwShort();

    QByteArray m_held;
    const char *m_data;
    int m_size;
    int m_pos = 0;
};

// The 10-byte form of an extended real.
QByteArray extendedBytes(Extended v);
Extended extendedFromBytes(const char *tenBytes);

} // namespace vh::bin
