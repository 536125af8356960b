#pragma once
#include <QChar>
#include <QString>

#include <optional>

// The number routines of the Delphi runtime that stored texts, reports and dialogs rely on.
namespace vh::text {

// One process-wide decimal separator, "," unless set otherwise.
QChar decimalSeparator();
void setDecimalSeparator(QChar separator);
QChar thousandSeparator();
void setThousandSeparator(QChar separator);

// Round to the nearest integer, halves to even (the Delphi Round). Beyond the range of long long
// the nearest end of the range; NaN gives 0.
long long roundHalfEven(long double value);
// Delphi RoundTo: digit -2 rounds to hundredths, 2 to hundreds; halves to even. A value too large
// to have anything left to round at that digit, NaN and the infinities come back unchanged.
long double roundTo(long double value, int digit);
// Halves away from zero (the Delphi SimpleRoundTo).
long double simpleRoundTo(long double value, int digit);
// Toward zero; saturates and gives 0 for NaN as roundHalfEven does.
long long trunc(long double value);

// The formatters below write NaN as "NAN" and the infinities as "INF" and "-INF".
// FormatFloat with "0", "#", ".", ",", "E+"/"E-" and quoted literals; sections "pos;neg;zero".
QString formatFloat(const QString &pattern, long double value);
// Format("%0.Nf") and ffFixed: fixed notation with the given decimals.
QString formatFixed(long double value, int decimals);
// FloatToStr: the general form with up to 15 significant digits.
QString floatToStr(long double value);

// StrToFloat: throws std::invalid_argument for a text that is not a number.
long double strToFloat(const QString &text);
bool tryStrToFloat(const QString &text, long double &value);
long double strToFloatDef(const QString &text, long double fallback);
// The C run-time conversions (atof, atol): leading blanks, a sign, the leading number with a
// point as decimal separator; whatever follows is ignored and a text without a number gives 0.
double leadingFloat(const QString &text);
long leadingInt(const QString &text);
// sscanf "%lf" and "%d" of a zero-terminated text in the C locale, whatever locale the process
// runs under: leading white space, then the longest number (strtod, strtoll); empty when the
// text begins with none.
std::optional<double> scanCDouble(const char *text);
std::optional<long long> scanCInteger(const char *text);

} // namespace vh::text
