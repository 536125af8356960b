/*
 * Converts between int64 units of a decimal scale and packed BCD. The first byte holds the
 * precision, the second the sign bit and the number of decimal places, and the rest two digits
 * each, high half first. At precision 4, 12.34 is 04 02 12 34 in hex, and reads back at scale 2 as
 * 1234 units.
 */
#include "platform/dataset/PacketBcd.h"

#include "platform/binary/BinaryIO.h"

#include <algorithm>

namespace vh::db {
namespace {

constexpr uint8_t kNegative = 0x80;
constexpr uint8_t kSpecial = 0x40;
constexpr uint8_t kPlacesMask = 0x3F;

int nibble(QByteArrayView digits, int i)
{
    const auto byte = static_cast<uint8_t>(digits[i / 2]);
    return i % 2 == 0 ? byte >> 4 : byte & 0x0F;
}

} // namespace

int64_t readBcd(QByteArrayView bytes, int scale)
{
    if (bytes.size() < 2)
        throw bin::FormatError("BCD value too short");
    const int precision = static_cast<uint8_t>(bytes[0]);
    const auto flags = static_cast<uint8_t>(bytes[1]);
    int places = flags & kPlacesMask;
    if (flags & kSpecial)
        throw bin::FormatError("special BCD value");
    // Rounding up gives an odd last digit its own byte: 5 digits need 3. Places within the
    // precision keep the trimming loop from running out of digits.
    if (precision > kBcdMaxPrecision || places > precision || (precision + 1) / 2 > bytes.size() - 2)
        throw bin::FormatError("BCD precision out of range");
    const QByteArrayView digits = bytes.sliced(2);
    // Digits past the scale must be zeros: they are dropped from the end.
    int count = precision;
    // Stored 1.500 read at scale 1 loses two zeros and gives 15 units; 1.525 is refused.
    while (places > scale) {
        if (nibble(digits, count - 1) != 0)
            throw bin::FormatError("BCD value with more decimals than its field");
        --count;
        --places;
    }
    // The units are gathered negative: the range of int64 reaches one further there.
    int64_t units = 0;
    for (int i = 0; i < count; ++i) {
        const int digit = nibble(digits, i);
        if (digit > 9)
            throw bin::FormatError("BCD digit above 9");
        if (__builtin_mul_overflow(units, 10, &units) || __builtin_sub_overflow(units, digit, &units))
            throw bin::FormatError("BCD value out of range");
    }
    // Fewer places than the scale are padded: 1.5 at scale 3 becomes 1500 units.
    for (; places < scale; ++places)
        if (__builtin_mul_overflow(units, 10, &units))
            throw bin::FormatError("BCD value out of range");
    if (flags & kNegative)
        return units;
    // Its positive counterpart does not fit in int64, so negating it would overflow.
    if (units == INT64_MIN)
        throw bin::FormatError("BCD value out of range");
    return -units;
}

QByteArray bcdBytes(int64_t units, int scale, int precision)
{
    // The magnitude of INT64_MIN is kept unsigned.
    const uint64_t magnitude = units < 0 ? 0 - static_cast<uint64_t>(units) : static_cast<uint64_t>(units);
    int digits = 1;
    for (uint64_t rest = magnitude / 10; rest != 0; rest /= 10)
        ++digits;
    // Widened to cover both digits and scale, as readBcd refuses more places than precision: 5
    // units at scale 2 are written as the digits 05.
    precision = std::clamp(std::max({precision, digits, scale}), 1, kBcdMaxPrecision);
    QByteArray bytes(kBcdSize, '\0');
    bytes[0] = static_cast<char>(precision);
    bytes[1] = static_cast<char>((units < 0 ? kNegative : 0) | (scale & kPlacesMask));
    uint64_t rest = magnitude;
    // Fills from the last digit backwards; leading positions keep the zeros the buffer started
    // with.
    for (int i = precision - 1; i >= 0 && rest != 0; --i, rest /= 10) {
        const auto digit = static_cast<uint8_t>(rest % 10);
        char &byte = bytes[2 + i / 2];
        byte = static_cast<char>(static_cast<uint8_t>(byte) | (i % 2 == 0 ? digit << 4 : digit));
    }
    return bytes;
}

} // namespace vh::db
