#include "platform/dataset/Field.h"

#include "platform/dataset/DataSet.h"
#include "platform/db/DbError.h"
#include "platform/text/Numbers.h"

#include <QRegularExpression>
#include <cmath>
#include <limits>

namespace vh::db {
namespace {

bool isBlankText(const Value &v)
{
    return v.kind() == Value::Kind::Text && v.asString().trimmed().isEmpty();
}

QDateTime parseDateTime(const QString &text)
{
    const QString t = text.trimmed();
    for (const char *format : {"dd.MM.yyyy hh:mm:ss", "dd.MM.yyyy hh:mm", "dd.MM.yyyy", "hh:mm:ss", "hh:mm"}) {
        QDateTime dt = QDateTime::fromString(t, QLatin1String(format));
        if (dt.isValid())
            return dt;
    }
    QDateTime iso = QDateTime::fromString(t, Qt::ISODate);
    if (iso.isValid())
        return iso;
    throw DbError(QStringLiteral("'%1' - неверная дата или время").arg(text));
}

struct IntegerRange {
    qint64 low;
    qint64 high;
};

template <typename T>
constexpr IntegerRange rangeOf()
{
    return {std::numeric_limits<T>::min(), std::numeric_limits<T>::max()};
}

// A NUMERIC or DECIMAL is kept in a SMALLINT, INTEGER or BIGINT by its precision; the field's
// size is that storage in bytes (none given: BIGINT).
IntegerRange numericRange(int storageBytes)
{
    switch (storageBytes) {
    case 2:
        return rangeOf<qint16>();
    case 4:
        return rangeOf<qint32>();
    default:
        return rangeOf<qint64>();
    }
}

bool isIntegerNumeral(const QString &text)
{
    static const QRegularExpression numeral(QStringLiteral("^\\s*[+-]?\\d+\\s*$"));
    return numeral.match(text).hasMatch();
}

// A real number rounded to whole units, when it is one that an int64 holds.
std::optional<qint64> wholeUnits(long double value, bool halfEven)
{
    if (!std::isfinite(value) || std::fabs(value) >= 0x1p63L)
        return std::nullopt;
    return halfEven ? text::roundHalfEven(value) : llroundl(value);
}

std::optional<qint64> within(std::optional<qint64> units, IntegerRange range)
{
    if (units && (*units < range.low || *units > range.high))
        return std::nullopt;
    return units;
}

// The value as a whole number in range; none when it lies outside.
std::optional<qint64> integerIn(const Value &v, IntegerRange range)
{
    if (v.kind() == Value::Kind::Double)
        return within(wholeUnits(v.asDouble(), true), range);
    if (v.kind() == Value::Kind::Text && isIntegerNumeral(v.asString())) {
        bool ok = false;
        const qint64 n = v.asString().trimmed().toLongLong(&ok);
        return within(ok ? std::optional<qint64>(n) : std::nullopt, range);
    }
    return within(v.asInt64(), range);
}

// The value in units of 10^-scale, in range; none when it lies outside.
std::optional<qint64> numericUnitsIn(const Value &v, int scale, IntegerRange range)
{
    const bool exact = v.kind() == Value::Kind::Integer || v.kind() == Value::Kind::Scaled;
    if (exact && v.scale() <= scale) {
        qint64 factor = 1;
        for (int i = v.scale(); i < scale; ++i)
            factor *= 10;
        qint64 product = 0;
        if (__builtin_mul_overflow(v.units(), factor, &product))
            return std::nullopt;
        return within(product, range);
    }
    // Halves away from zero, as the server rounds a number into a NUMERIC column.
    return within(wholeUnits(static_cast<long double>(v.asDouble()) * powl(10.0L, scale), false), range);
}

std::optional<double> realIn(const Value &v, double largest)
{
    const double value = v.asDouble();
    if (!std::isfinite(value) || std::fabs(value) > largest)
        return std::nullopt;
    return value;
}

} // namespace

Field::Field(DataSet *dataSet, const FieldDef &def, FieldKind kind)
    : m_dataSet(dataSet), m_def(def), m_kind(kind)
{
}

Value Field::value() const
{
    return m_dataSet->activeValue(m_index);
}

void Field::setValue(const Value &v)
{
    m_dataSet->setActiveValue(*this, coerce(v));
}

Value Field::oldValue() const
{
    return m_dataSet->activeOldValue(m_index);
}

std::optional<Value> Field::newValue() const
{
    return m_dataSet->activeNewValue(m_index);
}

void Field::setAsString(const QString &text)
{
    if (!isText() && text.trimmed().isEmpty())
        setValue(Value());
    else
        setValue(Value(text));
}

bool Field::isText() const
{
    switch (m_def.type) {
    case FieldType::Char:
    case FieldType::VarChar:
    case FieldType::TextBlob:
        return true;
    default:
        return false;
    }
}

bool Field::isNumeric() const
{
    switch (m_def.type) {
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::BigInt:
    case FieldType::Numeric:
    case FieldType::Float:
    case FieldType::Double:
        return true;
    default:
        return false;
    }
}

Value Field::coerce(const Value &v) const
{
    if (v.isNull())
        return v;
    if (isNumeric() && isBlankText(v))
        return Value();
    // Storing another number in its place would change the record without a word.
    const auto inRange = [this](auto number) {
        if (!number)
            throw DbError(QStringLiteral("Поле %1: число вне допустимого диапазона").arg(m_def.name));
        return *number;
    };
    switch (m_def.type) {
    case FieldType::Char:
    case FieldType::VarChar: {
        QString s = v.asString();
        // Cutting the text would store something the user did not type.
        if (m_def.size > 0 && characterCount(s) > m_def.size)
            throw DbError(QStringLiteral("Поле %1: текст длиннее %2 символов").arg(m_def.name).arg(m_def.size));
        return Value(s);
    }
    case FieldType::TextBlob:
        return Value(v.asString());
    case FieldType::SmallInt:
        return Value(inRange(integerIn(v, rangeOf<qint16>())));
    case FieldType::Integer:
        return Value(inRange(integerIn(v, rangeOf<qint32>())));
    case FieldType::BigInt:
        return Value(inRange(integerIn(v, rangeOf<qint64>())));
    case FieldType::Numeric:
        return Value::scaled(inRange(numericUnitsIn(v, m_def.scale, numericRange(m_def.size))), m_def.scale);
    case FieldType::Float:
        return Value(inRange(realIn(v, std::numeric_limits<float>::max())));
    case FieldType::Double:
        return Value(inRange(realIn(v, std::numeric_limits<double>::max())));
    case FieldType::Boolean:
        return Value(v.asBool());
    case FieldType::Date:
        return Value(v.kind() == Value::Kind::Text ? parseDateTime(v.asString()).date() : v.asDate());
    case FieldType::Time:
        return Value(v.kind() == Value::Kind::Text ? parseDateTime(v.asString()).time() : v.asTime());
    case FieldType::Timestamp:
        return Value(v.kind() == Value::Kind::Text ? parseDateTime(v.asString()) : v.asDateTime());
    case FieldType::Blob:
        return Value(v.asBytes());
    case FieldType::Unknown:
        return v;
    }
    return v;
}

QString Field::displayTextOf(const Value &v) const
{
    if (v.isNull())
        return QString();
    if (m_def.type == FieldType::Blob)
        return QStringLiteral("(BLOB)");
    if (isNumeric() && !m_displayFormat.isEmpty())
        return text::formatFloat(m_displayFormat, v.asDouble());
    return v.asString();
}

} // namespace vh::db
