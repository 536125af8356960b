/*
 * Pure arithmetic for placing a valve on a span, with no state kept between calls. The delta read
 * from the parameter text feeds both the offset range and the length check, and the chosen offset
 * is then turned into a start position.
 */
#include "designer/ui/dialogs/VentValveRules.h"

#include "platform/text/Numbers.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double DefaultDelta = 200;
}

double VentValveDelta(const QString &paramText)
{
    long double value = 0;
    if (paramText.trimmed().isEmpty() || !vh::text::tryStrToFloat(paramText.trimmed(), value))
        return DefaultDelta;
    return double(value);
}

TValveOffsetRange ValveOffsetRange(int32_t zaglen, double delta, int32_t available)
{
    // A 350 mm valve with delta 200 on a 1200 mm span gives 275 to 599.
    return {static_cast<int32_t>(vh::text::roundHalfEven((zaglen + delta) * 0.5)), (available - 1) / 2};
}

std::optional<QString> ValveLengthRefusal(int32_t available, double delta, double zaglen)
{
    const double limit = available - delta;
    if (limit >= zaglen)
        return std::nullopt;
    return QStringLiteral("Такой вентиляционный клапан не может быть размещен. Его длина слишком велика. Она должна "
                          "быть не больше длины ") +
           vh::text::formatFloat(QStringLiteral("0.###"), limit) + QStringLiteral(" мм");
}

int32_t ValveStartOffset(TValveAlign align, int32_t offset, double zaglen, int32_t available)
{
    switch (align) {
    case TValveAlign::Centre:
        return 0;
    case TValveAlign::FromStart:
        return std::max<int32_t>(1, static_cast<int32_t>(std::trunc(offset - zaglen / 2)));
    case TValveAlign::FromEnd:
        // With span 1200, valve 350 and offset 300 the start is 1200 - 175 - 300 = 725.
        return std::max<int32_t>(1, static_cast<int32_t>(vh::text::roundHalfEven((available - zaglen / 2) - offset)));
    }
    return 0;
}
