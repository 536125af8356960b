/*
 * Holds one database value of a given kind and converts it on request to the type the caller
 * wants. Integers, booleans and scaled decimals share m_int, with m_scale as the number of
 * decimals; dates and times reuse the same two fields for the day number and the milliseconds of
 * the day, while a value made from a QDateTime keeps that object. The conversions switch on the
 * kind, give empty or zero results for Null and throw DbError where a kind has no sensible
 * reading.
 */
#include "platform/db/Value.h"

#include "platform/db/DbError.h"
#include "platform/text/Numbers.h"

#include <cmath>
#include <stdexcept>

namespace vh::db {
namespace {

// Gives 1 for zero or less. The largest power that fits is 10 to the 18th, so n must not exceed
// 18.
qint64 powerOfTen(int n)
{
    qint64 p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

// Divides with rounding of the remainder half to even.
qint64 divideHalfEven(qint64 value, qint64 divisor)
{
    // Division truncates toward zero and the remainder takes the sign of value, hence the absolute
    // value below. By 10, 25 gives 2 remainder 5, a tie with an even quotient, and stays 2; 35
    // goes to 4 and -35 to -4. The divisor must be positive.
    qint64 q = value / divisor;
    qint64 r = value % divisor;
    qint64 twice = 2 * (r < 0 ? -r : r);
    if (twice > divisor || (twice == divisor && (q & 1)))
        q += value < 0 ? -1 : 1;
    return q;
}

double parseNumber(const QString &text)
{
    try {
        return static_cast<double>(text::strToFloat(text.trimmed()));
    } catch (const std::invalid_argument &) {
        throw DbError(QStringLiteral("'%1' не является числом").arg(text));
    }
}

// The day a time of day stands on.
const QDate kTimeDay(1899, 12, 30);

} // namespace

Value::Value(int v) : m_kind(Kind::Integer), m_int(v) {}
Value::Value(qint64 v) : m_kind(Kind::Integer), m_int(v) {}
Value::Value(double v) : m_kind(Kind::Double), m_double(v) {}
Value::Value(bool v) : m_kind(Kind::Boolean), m_int(v ? 1 : 0) {}
// Currency counts ten-thousandths: raw 12500 is 1.25.
Value::Value(Currency v) : m_kind(Kind::Scaled), m_int(v.raw), m_scale(4) {}
// A null QString becomes Null, but an empty one that is not null stays Text. The byte array
// constructor draws the same line.
Value::Value(const QString &v) : m_kind(v.isNull() ? Kind::Null : Kind::Text), m_text(v) {}
Value::Value(const char *utf8) : Value(QString::fromUtf8(utf8)) {}
Value::Value(const QByteArray &v) : m_kind(v.isNull() ? Kind::Null : Kind::Bytes), m_bytes(v) {}
Value::Value(const QDate &v) : m_kind(v.isValid() ? Kind::Date : Kind::Null), m_int(v.isValid() ? v.toJulianDay() : 0) {}
// The milliseconds go into m_scale, the field where asTime() and localDateTime() keep the time of
// day too.
Value::Value(const QTime &v)
    : m_kind(v.isValid() ? Kind::Time : Kind::Null), m_scale(v.isValid() ? v.msecsSinceStartOfDay() : 0)
{
}
Value::Value(const QDateTime &v) : m_kind(v.isValid() ? Kind::DateTime : Kind::Null), m_dateTime(v) {}

Value Value::localDateTime(const QDate &date, const QTime &time)
{
    // QDateTime decides here: an invalid date gives Null, while a valid date with an invalid time
    // becomes midnight of that day.
    if (!date.isValid() || !time.isValid())
        return Value(QDateTime(date, time));
    Value v;
    v.m_kind = Kind::DateTime;
    v.m_int = date.toJulianDay();
    v.m_scale = time.msecsSinceStartOfDay();
    return v;
}

// The value is units divided by ten to the scale: 12345 with scale 2 is 123.45. Scale counts
// decimals as a positive number; with zero the value is a plain Integer.
Value Value::scaled(qint64 units, int scale)
{
    Value v;
    v.m_kind = scale == 0 ? Kind::Integer : Kind::Scaled;
    v.m_int = units;
    v.m_scale = scale;
    return v;
}

Value Value::fromVariant(const QVariant &v)
{
    if (v.isNull() || !v.isValid())
        return {};
    switch (v.typeId()) {
    case QMetaType::Bool:
        return Value(v.toBool());
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return Value(v.toInt());
    // Unsigned int goes through 64 bits because a value such as 4000000000 does not fit an int.
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        return Value(v.toLongLong());
    case QMetaType::Float:
    case QMetaType::Double:
        return Value(v.toDouble());
    case QMetaType::QByteArray:
        return Value(v.toByteArray());
    case QMetaType::QDate:
        return Value(v.toDate());
    case QMetaType::QTime:
        return Value(v.toTime());
    case QMetaType::QDateTime:
        return Value(v.toDateTime());
    default:
        return Value(v.toString());
    }
}

qint64 Value::asInt64() const
{
    switch (m_kind) {
    case Kind::Null:
        return 0;
    case Kind::Integer:
    case Kind::Boolean:
        return m_int;
    case Kind::Scaled:
        // Ties go to the even neighbour: 2.50, held as 250 with scale 2, gives 2, and 3.50 gives
        // 4.
        return divideHalfEven(m_int, powerOfTen(m_scale));
    case Kind::Double:
        return text::roundHalfEven(m_double);
    case Kind::Text: {
        bool ok = false;
        // Only whole numbers pass: "12" with blanks around it is read, "12.5" throws.
        qint64 n = m_text.trimmed().toLongLong(&ok);
        if (!ok)
            throw DbError(QStringLiteral("'%1' не является целым числом").arg(m_text));
        return n;
    }
    default:
        throw DbError(QStringLiteral("Значение не является числом"));
    }
}

int Value::asInt() const
{
    return static_cast<int>(asInt64());
}

double Value::asDouble() const
{
    switch (m_kind) {
    case Kind::Null:
        return 0;
    case Kind::Integer:
    case Kind::Boolean:
        return static_cast<double>(m_int);
    case Kind::Scaled:
        return static_cast<double>(m_int) / static_cast<double>(powerOfTen(m_scale));
    case Kind::Double:
        return m_double;
    case Kind::Text:
        return parseNumber(m_text);
    case Kind::Date:
    case Kind::Time:
    case Kind::DateTime:
        throw DbError(QStringLiteral("Дата не является числом"));
    default:
        throw DbError(QStringLiteral("Значение не является числом"));
    }
}

// Integers and scaled values are converted in integer arithmetic, without a detour through double.
// 123.45, held as 12345 with scale 2, is multiplied by 100 to 1234500; 1.234550, held as 1234550
// with scale 6, is divided by 100 and the tie rounds to 12346.
Currency Value::asCurrency() const
{
    if (m_kind == Kind::Integer)
        return Currency{m_int * 10000};
    if (m_kind == Kind::Scaled) {
        if (m_scale <= 4)
            return Currency{m_int * powerOfTen(4 - m_scale)};
        return Currency{divideHalfEven(m_int, powerOfTen(m_scale - 4))};
    }
    return Currency::fromDouble(asDouble());
}

// Text is true only as "true" in any case or as "1"; other text is false and does not throw. Other
// kinds pass through asInt64(), so a scaled 0.4 rounds to 0 and is false, and a date throws.
bool Value::asBool() const
{
    if (m_kind == Kind::Text)
        return m_text.trimmed().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0
            || m_text.trimmed() == QLatin1String("1");
    return m_kind != Kind::Null && asInt64() != 0;
}

QString Value::asString() const
{
    switch (m_kind) {
    case Kind::Null:
        return QString();
    case Kind::Integer:
        return QString::number(m_int);
    case Kind::Boolean:
        return m_int ? QStringLiteral("True") : QStringLiteral("False");
    case Kind::Scaled:
    case Kind::Double:
        return text::floatToStr(asDouble());
    case Kind::Text:
        return m_text;
    case Kind::Bytes:
        // Latin-1 maps each byte to one character, so no byte is lost or merged.
        return QString::fromLatin1(m_bytes);
    case Kind::Date:
        return asDate().toString(QStringLiteral("dd.MM.yyyy"));
    case Kind::Time:
        return asTime().toString(QStringLiteral("hh:mm:ss"));
    case Kind::DateTime:
        return asDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
    }
    return QString();
}

QByteArray Value::asBytes() const
{
    if (m_kind == Kind::Bytes)
        return m_bytes;
    if (m_kind == Kind::Text)
        return m_text.toUtf8();
    return asString().toUtf8();
}

QDate Value::asDate() const
{
    // asDate() and asTime() ask asDateTime() only when the value is not kept as day and time, and
    // asDateTime() asks them only when it is. The conditions must stay opposite, or the calls
    // would never end.
    if (!keptAsDayAndTime())
        return asDateTime().date();
    return m_kind == Kind::Time ? kTimeDay : QDate::fromJulianDay(m_int);
}

QTime Value::asTime() const
{
    if (!keptAsDayAndTime())
        return asDateTime().time();
    return QTime::fromMSecsSinceStartOfDay(m_scale);
}

QDateTime Value::asDateTime() const
{
    switch (m_kind) {
    case Kind::Null:
        return QDateTime();
    case Kind::Date:
    case Kind::Time:
    case Kind::DateTime:
        return keptAsDayAndTime() ? QDateTime(asDate(), asTime()) : m_dateTime;
    default:
        throw DbError(QStringLiteral("Значение не является датой"));
    }
}

QVariant Value::toVariant() const
{
    switch (m_kind) {
    case Kind::Null:
        return QVariant();
    case Kind::Integer:
        // Values in the 32-bit range leave as int and larger ones as qint64, so the variant's type
        // depends on the number.
        return m_int >= INT32_MIN && m_int <= INT32_MAX ? QVariant(static_cast<int>(m_int))
                                                        : QVariant(m_int);
    case Kind::Boolean:
        return QVariant(m_int != 0);
    case Kind::Scaled:
    case Kind::Double:
        return QVariant(asDouble());
    case Kind::Text:
        return QVariant(m_text);
    case Kind::Bytes:
        return QVariant(m_bytes);
    case Kind::Date:
        return QVariant(asDate());
    case Kind::Time:
        return QVariant(asTime());
    case Kind::DateTime:
        return QVariant(asDateTime());
    }
    return QVariant();
}

// Integer and Scaled compare by amount across the two kinds; otherwise different kinds are
// unequal, so Integer 1 differs from Double 1.0. Null equals Null here, unlike in SQL.
bool Value::operator==(const Value &other) const
{
    if (m_kind != other.m_kind) {
        bool numeric = (m_kind == Kind::Integer || m_kind == Kind::Scaled)
            && (other.m_kind == Kind::Integer || other.m_kind == Kind::Scaled);
        if (!numeric)
            return false;
    }
    switch (m_kind) {
    case Kind::Null:
        return true;
    case Kind::Integer:
    case Kind::Scaled: {
        // Both sides are brought to the larger scale: 5 against 5.00, held as 500 with scale 2,
        // compares 5 * 100 with 500 * 1.
        int s = std::max(m_scale, other.m_scale);
        return m_int * powerOfTen(s - m_scale) == other.m_int * powerOfTen(s - other.m_scale);
    }
    case Kind::Boolean:
        return m_int == other.m_int;
    case Kind::Double:
        return m_double == other.m_double;
    case Kind::Text:
        return m_text == other.m_text;
    case Kind::Bytes:
        return m_bytes == other.m_bytes;
    default:
        if (keptAsDayAndTime() && other.keptAsDayAndTime())
            return m_int == other.m_int && m_scale == other.m_scale;
        return asDateTime() == other.asDateTime();
    }
}

} // namespace vh::db
