// Windows-1251 by its own table: texts are decoded and encoded at every stored border, mostly
// short and many, so no converter is opened per text.
#include "platform/text/Encoding.h"

#include <array>
#include <cstdint>

namespace vh::text {
namespace {

// The upper half of the code page. 0x98 has no character in it: it reads as the control
// character of the same number, as the database engine reads it, so a stored byte comes back
// unchanged when it is written again.
constexpr std::array<char16_t, 128> UpperHalf = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, // 80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F, // 88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, // 98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, // A0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, // A8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7, // B0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457, // B8
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417, // C0
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F, // C8
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427, // D0
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F, // D8
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437, // E0
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F, // E8
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447, // F0
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F, // F8
};

// The byte of each UTF-16 unit of the upper half, 0 for a unit the code page does not hold.
const std::array<uint8_t, 0x10000> &UpperBytes()
{
    static const std::array<uint8_t, 0x10000> bytes = [] {
        std::array<uint8_t, 0x10000> table{};
        for (size_t i = 0; i < UpperHalf.size(); ++i)
            table[UpperHalf[i]] = static_cast<uint8_t>(0x80 + i);
        return table;
    }();
    return bytes;
}

} // namespace

QString fromCp1251(const char *data, int size)
{
    // An empty text, never a null one: a stored '' is not a missing value.
    static constexpr QChar NoCharacters[1] = {};
    if (size <= 0)
        return QString(NoCharacters, 0);
    QString text(size, Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(text.data());
    for (int i = 0; i < size; ++i) {
        const auto byte = static_cast<uint8_t>(data[i]);
        out[i] = byte < 0x80 ? char16_t(byte) : UpperHalf[byte - 0x80];
    }
    return text;
}

QString fromCp1251(const QByteArray &bytes) { return fromCp1251(bytes.constData(), static_cast<int>(bytes.size())); }

QByteArray toCp1251(const QString &s)
{
    if (s.isNull())
        return QByteArray();
    const std::array<uint8_t, 0x10000> &upper = UpperBytes();
    QByteArray bytes(s.size(), Qt::Uninitialized);
    char *out = bytes.data();
    const char16_t *units = reinterpret_cast<const char16_t *>(s.utf16());
    for (qsizetype i = 0; i < s.size(); ++i) {
        const char16_t unit = units[i];
        const uint8_t byte = unit < 0x80 ? uint8_t(unit) : upper[unit];
        out[i] = static_cast<char>(unit < 0x80 || byte != 0 ? byte : '?');
    }
    return bytes;
}

qsizetype firstNotInCp1251(const QString &s)
{
    const std::array<uint8_t, 0x10000> &upper = UpperBytes();
    for (qsizetype i = 0; i < s.size(); ++i) {
        const char16_t unit = s[i].unicode();
        if (unit >= 0x80 && upper[unit] == 0)
            return i;
    }
    return -1;
}

} // namespace vh::text
