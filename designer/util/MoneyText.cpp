/*
 * Formats and parses money texts through the platform's number routines.
 */
#include "designer/util/MoneyText.h"

#include "platform/text/Numbers.h"

QString FormatMoney(double value) { return vh::text::formatFixed(value, 2); }

double ParseFloat(const QString &text)
{
    QString c = text;
    const QChar separator = vh::text::decimalSeparator();
    // With a comma as separator "12,5" becomes "12.5", while a point already typed stays.
    if (separator != QLatin1Char('.'))
        c.replace(separator, QLatin1Char('.'));
    return vh::text::leadingFloat(c);
}
