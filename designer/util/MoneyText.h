#pragma once
#include <QString>

// Money texts in the user's locale (its decimal separator, see vh::text::decimalSeparator).

// Two decimals, no thousands separator: 1234.5 gives "1234,50" with a comma as separator.
QString FormatMoney(double value);

// The leading number of the text, written with the user's decimal separator or a point; 0 when
// the text does not start with a number.
double ParseFloat(const QString &text);
