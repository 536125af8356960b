/*
 * Converts the header texts of the net price table to whole-number ranges and back, so "500-700"
 * becomes 500 and 700.
 */
#include "catalog/materials/NetRange.h"

#include "platform/text/Numbers.h"

#include <algorithm>
#include <limits>

namespace {

int32_t WholeNumber(const QString &text)
{
    const long value = vh::text::leadingInt(text);
    // Clamped before the cast, as long can be wider than int32_t and would lose its upper bits.
    return int32_t(std::clamp<long>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

} // namespace

TNetRange ParseNetRange(const QString &text)
{
    const QString read = text.left(NetRangeTextMax);
    const qsizetype dash = read.indexOf(u'-');
    if (dash < 0)
        return {0, WholeNumber(read)};
    return {WholeNumber(read.left(dash)), WholeNumber(read.mid(dash + 1))};
}

QString NetRangeText(const TNetRange &range) { return QString::number(range.Low) + u'-' + QString::number(range.High); }
