/*
 * Turns a byte count into text, dividing by 1024 until the value fits its unit.
 */
#include "common/files/FileSize.h"

#include "platform/text/Numbers.h"

#include <array>

QString FormatFileSize(qint64 size)
{
    static const std::array<QString, 4> units{QStringLiteral("Байт"), QStringLiteral("КБ"), QStringLiteral("МБ"),
                                              QStringLiteral("ГБ")};
    long double value = static_cast<long double>(size);
    size_t unit = 0;
    // Stops at the last unit, so 3 * 2^40 bytes give 3072 ГБ.
    while (value >= 1024 && unit + 1 < units.size()) {
        value /= 1024;
        ++unit;
    }
    return vh::text::formatFloat(QStringLiteral("##0.##"), value) + QLatin1Char(' ') + units[unit];
}
