#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <cstdint>

namespace vh::db {

// The BCD value of a client-dataset packet: a precision byte (the count of digits), a byte of
// sign (0x80), special (0x40) and decimal places (the low six bits), then the digits as nibbles,
// the most significant first, high nibble before low.
inline constexpr int kBcdSize = 34;
inline constexpr int kBcdMaxPrecision = 64;

// The value as units of 10^-scale, exactly. Throws bin::FormatError for bytes that are no BCD
// (a nibble above 9, places above the precision, digits beyond the bytes, a special value) and
// for a value that has more non-zero decimals than scale or does not fit 64 bits.
int64_t readBcd(QByteArrayView bytes, int scale);

// units / 10^scale as kBcdSize bytes of the column's precision (digits, decimals included), or
// of as many digits as the value has when they are more.
QByteArray bcdBytes(int64_t units, int scale, int precision);

} // namespace vh::db
