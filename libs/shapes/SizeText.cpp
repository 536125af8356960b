/*
 * Converts between the text of a size field and its number, taking a comma or a point as the
 * decimal mark.
 */
#include "libs/shapes/SizeText.h"

#include "platform/text/Numbers.h"

#include <cmath>

namespace vh::shapes {

double readSize(const QString &text)
{
    QString pointed = text;
    const qsizetype comma = pointed.indexOf(QLatin1Char(','));
    const qsizetype point = pointed.indexOf(QLatin1Char('.'));
    // Only the first mark counts: "12,5" becomes "12.5", while in "1.5,2" the comma stays.
    if (comma >= 0 && (point < 0 || comma < point))
        pointed[comma] = QLatin1Char('.');
    const double value = vh::text::leadingFloat(pointed);
    // Keeps infinities and NaN out of the checks and formulas.
    return std::isfinite(value) ? value : 0;
}

QString writeSize(double value)
{
    return vh::text::floatToStr(value);
}

} // namespace vh::shapes
