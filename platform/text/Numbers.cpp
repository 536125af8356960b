/*
 * Turns long double values into text, rounds them, and reads numbers out of text. When formatting,
 * a finite value becomes a Decimal of at most 18 digits, a Layout says how many digits to write,
 * and fixedBody or scientificBody rounds the digits and builds the text; floatToStr uses the same
 * Decimal but chooses its form itself. The integer rounding works on the binary value instead, so
 * halves can differ: 2.5 gives 3 in formatFloat with "0" but 2 in roundHalfEven. Two shared
 * separators steer the formatters, and the decimal one also steers tryStrToFloat; the C-style
 * conversions ignore both.
 */
#include "platform/text/Numbers.h"

#include <QStringList>

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <locale.h>
#include <stdexcept>
#include <string>

namespace vh::text {
namespace {

// Read at each call, so a change takes effect with the next number formatted or parsed.
QChar gDecimalSeparator = QLatin1Char(',');
// U+00A0 is the no-break space, which keeps a grouped number on one line.
QChar gThousandSeparator = QChar(0x00A0);

// value = 0.d1d2d3... * 10^exponent; digits has no leading zeros, empty for zero.
struct Decimal {
    bool negative = false;
    std::string digits;
    int exponent = 0;
};

// NaN and the infinities have no digits; every formatter writes them as these words.
QString nonFiniteText(long double value)
{
    // NaN has to be tested first: value > 0 is false for it, and it would come out as "-INF".
    if (std::isnan(value))
        return QStringLiteral("NAN");
    return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
}

// The whole number nearest to an integral value, at the ends of the range when beyond it; 0 for NaN.
long long saturated(long double integral)
{
    if (std::isnan(integral))
        return 0;
    // 2^63 is one more than LLONG_MAX, hence >=, while -2^63 is LLONG_MIN itself and still fits,
    // hence the strict < below. Casting a value outside the range would be undefined behaviour.
    if (integral >= 0x1p63L)
        return LLONG_MAX;
    if (integral < -0x1p63L)
        return LLONG_MIN;
    return static_cast<long long>(integral);
}

// Extended reals carry 18 significant decimal digits; rounding happens on that digit string.
// Only for finite values: the digits are read from the printed exponent form.
Decimal toDecimal(long double value, int precision = 18)
{
    Decimal d;
    d.negative = std::signbit(value);
    value = std::fabs(value);
    if (value == 0)
        return d;
    char buf[64];
    // One digit is printed before the point, so precision - 1 decimals give precision digits in
    // total: 1234.5 prints as 1.2345...e+03.
    std::snprintf(buf, sizeof buf, "%.*Le", precision - 1, value);
    std::string s(buf);
    size_t e = s.find('e');
    // Keeping only the digits drops the separator, whichever character the process locale prints.
    for (size_t i = 0; i < e; ++i)
        if (s[i] >= '0' && s[i] <= '9')
            d.digits += s[i];
    // The printed form has one digit before the point and Decimal has none, so the exponent grows
    // by one: 1234.5 becomes digits "12345" with exponent 4.
    d.exponent = std::atoi(s.c_str() + e + 1) + 1;
    while (!d.digits.empty() && d.digits.back() == '0')
        d.digits.pop_back();
    return d;
}

// Keeps `keep` significant digits, rounding the rest half up.
void roundDigits(Decimal &d, int keep)
{
    if (static_cast<int>(d.digits.size()) <= keep)
        return;
    // The first digit lies at least one place beyond the rounding position, so the value is below
    // a tenth of the last unit kept and becomes zero.
    if (keep < 0) {
        d.digits.clear();
        return;
    }
    // keep may be 0 here. For 0.005 at two decimals the digits are "5" with exponent -2; the 5
    // rounds up, nothing is left to increment, and the carry branch makes "1" with exponent -1,
    // which is 0.01.
    bool up = d.digits[keep] >= '5';
    d.digits.resize(keep);
    if (up) {
        int i = keep - 1;
        while (i >= 0 && d.digits[i] == '9') {
            d.digits[i] = '0';
            --i;
        }
        if (i < 0) { // all nines carried over: 0.999 -> 1.0
            d.digits.assign(1, '1');
            ++d.exponent;
        } else {
            ++d.digits[i];
        }
    }
    while (!d.digits.empty() && d.digits.back() == '0')
        d.digits.pop_back();
}

void roundToDecimals(Decimal &d, int decimals)
{
    // The exponent counts the digits before the point, so adding the decimals gives the
    // significant digits to keep: 12.345 has exponent 2 and keeps 4 digits for two decimals.
    roundDigits(d, d.exponent + decimals);
    if (d.digits.empty())
        d.exponent = 0;
}

char digitAt(const Decimal &d, int position) // position 0 is the first digit of the value
{
    // Positions outside the string are zeros of the value: negative ones lie between the point and
    // the first digit, those past the end are trailing zeros that toDecimal stripped.
    return position >= 0 && position < static_cast<int>(d.digits.size()) ? d.digits[position] : '0';
}

// What one pattern section asks for. "#####0.##" gives minInt 1, minDec 0 and maxDec 2, so 12.5 is
// written "12,5" and 12 is written "12".
struct Layout {
    QString prefix, suffix;
    int minInt = 0;      // '0' placeholders before the point
    int minDec = 0;      // '0' placeholders after the point
    int maxDec = 0;      // all placeholders after the point
    bool thousands = false;
    bool scientific = false;
    bool expPlus = false;
    int expDigits = 0;
    bool hasPlaceholder = false;
};

// Reads a section from left to right. Literal text waits in pendingLiteral until the next
// placeholder or the end of the section shows whether it belongs before or after the number.
Layout parseSection(const QString &section)
{
    Layout l;
    bool afterPoint = false, seenPoint = false;
    bool placeholderSeen = false;
    QString pendingLiteral;
    for (int i = 0; i < section.size(); ++i) {
        QChar c = section[i];
        if (c == '\'' || c == '"') {
            int end = section.indexOf(c, i + 1);
            if (end < 0)
                end = section.size();
            // Without a closing quote the literal runs to the end of the section, and setting i to
            // end then finishes the loop.
            pendingLiteral += section.mid(i + 1, end - i - 1);
            i = end;
            continue;
        }
        if ((c == 'E' || c == 'e') && i + 1 < section.size() && (section[i + 1] == '+' || section[i + 1] == '-')) {
            l.scientific = true;
            l.expPlus = section[i + 1] == '+';
            i += 2;
            while (i < section.size() && section[i] == '0') {
                ++l.expDigits;
                ++i;
            }
            // The loop above stopped on the first character after the zeros; stepping back lets
            // the for loop's own increment land on it.
            --i;
            continue;
        }
        if (c == '0' || c == '#') {
            if (!placeholderSeen)
                l.prefix += pendingLiteral;
            else
                l.suffix += pendingLiteral; // literals between placeholders are rare; keep them after the number
            pendingLiteral.clear();
            placeholderSeen = true;
            if (afterPoint) {
                ++l.maxDec;
                // A '0' makes the decimals before it mandatory too: "0.#0" writes at least two.
                if (c == '0')
                    l.minDec = l.maxDec;
            } else if (c == '0' || l.minInt > 0) {
                // Once a '0' has been seen, a later '#' counts as well, so "0#" writes at least
                // two digits.
                ++l.minInt;
            }
            continue;
        }
        if (c == '.' && !seenPoint) {
            seenPoint = afterPoint = true;
            continue;
        }
        if (c == ',' && !afterPoint) {
            l.thousands = true;
            continue;
        }
        // Also reached by a second point, a comma after the point, and an E without a sign, which
        // are plain text.
        pendingLiteral += c;
    }
    if (placeholderSeen)
        l.suffix += pendingLiteral;
    else
        l.prefix += pendingLiteral;
    l.hasPlaceholder = placeholderSeen;
    return l;
}

// Counts from the right: in "1234567" a separator goes in where 6 and 3 digits remain, giving 1
// 234 567. The test for i > 0 prevents one at the front.
QString groupThousands(const QString &intPart)
{
    QString out;
    int n = intPart.size();
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out += gThousandSeparator;
        out += intPart[i];
    }
    return out;
}

QString fixedBody(Decimal d, const Layout &l)
{
    roundToDecimals(d, l.maxDec);
    QString intPart;
    // An exponent of zero or less yields no integer digits, so only minInt supplies a leading
    // zero; "#.##" writes 0 as an empty text.
    for (int p = 0; p < d.exponent; ++p)
        intPart += QLatin1Char(digitAt(d, p));
    while (intPart.size() < l.minInt)
        intPart.prepend(QLatin1Char('0'));
    if (l.thousands)
        intPart = groupThousands(intPart);
    QString decPart;
    // Starting at the exponent brings in the zeros after the point: 0.05 has digits "5" and
    // exponent -1, so positions -1 and 0 give "05".
    for (int k = 0; k < l.maxDec; ++k)
        decPart += QLatin1Char(digitAt(d, d.exponent + k));
    while (decPart.size() > l.minDec && decPart.endsWith(QLatin1Char('0')))
        decPart.chop(1);
    return decPart.isEmpty() ? intPart : intPart + gDecimalSeparator + decPart;
}

QString scientificBody(Decimal d, const Layout &l)
{
    int intDigits = std::max(1, l.minInt);
    roundDigits(d, intDigits + l.maxDec);
    // Taken after rounding, because a carry raises the exponent: with "0.00E+00", 9.999 becomes
    // "1" with exponent 2 and is written 1,00E+01.
    int exp = d.digits.empty() ? 0 : d.exponent - intDigits;
    QString intPart, decPart;
    for (int p = 0; p < intDigits; ++p)
        intPart += QLatin1Char(digitAt(d, p));
    for (int k = 0; k < l.maxDec; ++k)
        decPart += QLatin1Char(digitAt(d, intDigits + k));
    while (decPart.size() > l.minDec && decPart.endsWith(QLatin1Char('0')))
        decPart.chop(1);
    QString expText = QString::number(std::abs(exp)).rightJustified(l.expDigits, QLatin1Char('0'));
    QString sign = exp < 0 ? QStringLiteral("-") : (l.expPlus ? QStringLiteral("+") : QString());
    QString mantissa = decPart.isEmpty() ? intPart : intPart + gDecimalSeparator + decPart;
    return mantissa + QLatin1Char('E') + sign + expText;
}

// Rounds a copy, so the caller's digits stay whole for the section that is finally used.
bool roundsToZero(const Decimal &d, const Layout &l)
{
    Decimal r = d;
    if (l.scientific)
        roundDigits(r, std::max(1, l.minInt) + l.maxDec);
    else
        roundToDecimals(r, l.maxDec);
    return r.digits.empty();
}

QStringList splitSections(const QString &pattern)
{
    QStringList sections;
    QString current;
    QChar quote;
    for (QChar c : pattern) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == ';') {
            sections << current;
            current.clear();
            continue;
        }
        // Quote characters are kept in the section, because parseSection needs them to recognise
        // the literals.
        current += c;
    }
    // Added even when empty, so the list has at least one entry and sections[0] exists for
    // formatFloat.
    sections << current;
    return sections;
}

// The C locale for the conversions of the C runtime: the programs run under the user's locale,
// whose decimal separator may be a comma.
locale_t cLocale()
{
    // Created on the first call and kept for the life of the process.
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", locale_t(0));
    return locale;
}

const char *skipBlanks(const char *p)
{
    while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r' || *p == '\v' || *p == '\f')
        ++p;
    return p;
}

} // namespace

QChar decimalSeparator() { return gDecimalSeparator; }
void setDecimalSeparator(QChar separator) { gDecimalSeparator = separator; }
QChar thousandSeparator() { return gThousandSeparator; }
void setThousandSeparator(QChar separator) { gThousandSeparator = separator; }

long long roundHalfEven(long double value)
{
    long double floorValue = std::floor(value);
    long double diff = value - floorValue;
    // Measuring from the floor serves both signs: -2.5 has floor -3 and diff 0.5, and as -3 is odd
    // it goes up to -2. For an infinity diff is NaN, both tests fail, and saturated receives the
    // infinity.
    bool up = diff > 0.5L || (diff == 0.5L && std::fmod(floorValue, 2.0L) != 0);
    return saturated(up ? floorValue + 1 : floorValue);
}

// Scaling by an exact power of ten keeps 1.125 at 112.5 hundredths instead of 112.4999.
long double roundTo(long double value, int digit)
{
    long double factor = std::pow(10.0L, std::abs(digit));
    long double scaled = digit < 0 ? value * factor : value / factor;
    // From 2^63 on an extended real has no fraction left at this digit: it is already rounded.
    // NaN and the infinities pass through unchanged.
    if (!(std::fabs(scaled) < 0x1p63L))
        return value;
    // Undoes the scaling by the opposite operation: 1.125 at -2 goes through 112.5 and 112 to
    // 1.12, and 1250 at 2 through 12.5 and 12 to 1200.
    if (digit < 0)
        return roundHalfEven(scaled) / factor;
    return roundHalfEven(scaled) * factor;
}

long double simpleRoundTo(long double value, int digit)
{
    long double factor = std::pow(10.0L, std::abs(digit));
    long double scaled = digit < 0 ? value * factor : value / factor;
    // Moves half a unit away from zero and cuts: 112.5 becomes 113 and -112.5 becomes -113. The
    // result stays a long double, so the range of long long sets no limit here.
    long double rounded = value < 0 ? std::trunc(scaled - 0.5L) : std::trunc(scaled + 0.5L);
    return digit < 0 ? rounded / factor : rounded * factor;
}

long long trunc(long double value)
{
    // The std:: is needed: an unqualified trunc would find this function and call itself.
    return saturated(std::trunc(value));
}

QString formatFloat(const QString &pattern, long double value)
{
    if (pattern.isEmpty())
        return floatToStr(value);
    if (!std::isfinite(value))
        return nonFiniteText(value);

    QStringList sections = splitSections(pattern);
    Decimal d = toDecimal(value);
    Layout layout = parseSection(sections[0]);
    // The first section decides whether the value counts as zero. With "0.00", -0.004 rounds to
    // zero, so it loses its sign and may take the third section.
    bool negative = d.negative && !roundsToZero(d, layout);
    bool zero = roundsToZero(d, layout);
    bool ownSign = false;
    if (zero && sections.size() >= 3 && !sections[2].isEmpty()) {
        layout = parseSection(sections[2]);
    } else if (negative && sections.size() >= 2 && !sections[1].isEmpty()) {
        // This section brings its own sign: "0.00;(0.00)" writes -3 as (3,00), with no minus
        // added.
        layout = parseSection(sections[1]);
        ownSign = true;
    }
    // A section of literals alone replaces the number, as the third one does in "0.00;(0.00);ноль"
    // for 0.
    if (!layout.hasPlaceholder)
        return layout.prefix;
    d.negative = false;
    QString body = layout.scientific ? scientificBody(d, layout) : fixedBody(d, layout);
    QString sign = (negative && !ownSign && !zero) ? QStringLiteral("-") : QString();
    return sign + layout.prefix + body + layout.suffix;
}

QString formatFixed(long double value, int decimals)
{
    if (!std::isfinite(value))
        return nonFiniteText(value);
    Layout l;
    l.minInt = 1;
    l.minDec = l.maxDec = decimals;
    Decimal d = toDecimal(value);
    // A value that rounds to zero loses its minus: -0.001 with two decimals is "0,00".
    bool negative = d.negative && !roundsToZero(d, l);
    d.negative = false;
    return (negative ? QStringLiteral("-") : QString()) + fixedBody(d, l);
}

QString floatToStr(long double value)
{
    if (!std::isfinite(value))
        return nonFiniteText(value);
    Decimal d = toDecimal(value);
    roundDigits(d, 15);
    if (d.digits.empty())
        return QStringLiteral("0");
    QString sign = d.negative ? QStringLiteral("-") : QString();
    int n = static_cast<int>(d.digits.size());
    // The limits are on 0.d1d2... exponents: 0.0001 has exponent -3 and stays fixed, while 0.00001
    // has -4 and becomes 1E-5. Up to 15 integer digits are written out.
    if (d.exponent > 15 || d.exponent < -3) {
        QString mantissa(QLatin1Char(d.digits[0]));
        if (n > 1)
            mantissa += gDecimalSeparator + QString::fromLatin1(d.digits.substr(1).c_str());
        return sign + mantissa + QLatin1Char('E') + QString::number(d.exponent - 1);
    }
    QString intPart, decPart;
    for (int p = 0; p < d.exponent; ++p)
        intPart += QLatin1Char(digitAt(d, p));
    if (intPart.isEmpty())
        intPart = QStringLiteral("0");
    for (int p = std::max(0, d.exponent); p < n; ++p)
        decPart += QLatin1Char(digitAt(d, p));
    // Puts back the zeros between the point and the first digit: 0.0001 has exponent -3, so three
    // zeros go before the "1".
    for (int p = d.exponent; p < 0; ++p)
        decPart.prepend(QLatin1Char('0'));
    return sign + (decPart.isEmpty() ? intPart : intPart + gDecimalSeparator + decPart);
}

bool tryStrToFloat(const QString &text, long double &value)
{
    QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    // Only the current decimal separator is a decimal point, as in the Delphi runtime.
    if (gDecimalSeparator != QLatin1Char('.') && t.contains(QLatin1Char('.')))
        return false;
    t.replace(gDecimalSeparator, QLatin1Char('.'));
    // Stops what strtold would otherwise accept, such as "0x10" and "inf", and also blanks inside
    // the number. The limit of 128 is needed because isDigit is true for the digits of other
    // scripts too.
    for (QChar c : t)
        if (!(c.isDigit() && c.unicode() < 128) && c != '.' && c != '+' && c != '-' && c != 'e' && c != 'E')
            return false;
    QByteArray bytes = t.toLatin1();
    char *end = nullptr;
    long double v = std::strtold(bytes.constData(), &end);
    // Refuses a text with anything left after the number, such as "1-2", and one too large for a
    // long double, which strtold returns as infinity.
    if (end == bytes.constData() || *end != '\0' || std::isinf(v) || std::isnan(v))
        return false;
    // Written only on success, so a refused text leaves the caller's value as it was.
    value = v;
    return true;
}

long double strToFloat(const QString &text)
{
    long double v = 0;
    if (!tryStrToFloat(text, v))
        throw std::invalid_argument(QStringLiteral("'%1' не является числом").arg(text).toStdString());
    return v;
}

long double strToFloatDef(const QString &text, long double fallback)
{
    long double v = 0;
    return tryStrToFloat(text, v) ? v : fallback;
}

double leadingFloat(const QString &text)
{
    QByteArray bytes = text.toLatin1();
    const char *p = skipBlanks(bytes.constData());
    // strtod alone would also read hexadecimal and "inf"/"nan", which the C runtime meant here does not.
    const char *q = p;
    // q looks past the sign while p stays on it, so that the conversion below still reads the
    // sign.
    if (*q == '+' || *q == '-')
        ++q;
    if (!((*q >= '0' && *q <= '9') || (*q == '.' && q[1] >= '0' && q[1] <= '9')))
        return 0;
    if (*q == '0' && (q[1] == 'x' || q[1] == 'X'))
        return 0;
    return strtod_l(p, nullptr, cLocale());
}

long leadingInt(const QString &text)
{
    QByteArray bytes = text.toLatin1();
    // A decimal point or an x ends the number, so "12.5" gives 12 and "0x1A" gives 0. Values
    // beyond the range of long give its nearest end.
    return std::strtol(skipBlanks(bytes.constData()), nullptr, 10);
}

std::optional<double> scanCDouble(const char *text)
{
    char *end = nullptr;
    const double value = strtod_l(text, &end, cLocale());
    // Nothing was consumed, which tells a text without a number from one that reads as 0.
    if (end == text)
        return std::nullopt;
    return value;
}

std::optional<long long> scanCInteger(const char *text)
{
    char *end = nullptr;
    const long long value = std::strtoll(text, &end, 10);
    if (end == text)
        return std::nullopt;
    return value;
}

} // namespace vh::text
