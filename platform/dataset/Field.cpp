/*
 * Gives typed access to one column of a dataset. A field holds no value itself: reads and writes
 * go by its index to the dataset's active record, so the result depends on which record is active.
 * Each write passes through coerce first, which leaves nulls alone, converts the value to the
 * column's type and throws when a text is too long or is no date.
 */
#include "platform/dataset/Field.h"

#include "platform/dataset/DataSet.h"
#include "platform/db/DbError.h"
#include "platform/text/Numbers.h"

#include <cmath>

namespace vh::db {
namespace {

bool isBlankText(const Value &v)
{
    return v.kind() == Value::Kind::Text && v.asString().trimmed().isEmpty();
}

QDateTime parseDateTime(const QString &text)
{
    const QString t = text.trimmed();
    // A format has to match the whole text, so a day with hours and minutes but no seconds fails
    // the first and matches the second. A bare time also parses, with a default date that the Time
    // conversion discards.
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
    // Blank text becomes null in a number or date field, while a text field stores it as text,
    // distinct from null.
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
    // Blank text in a numeric field means null, not zero.
    if (isNumeric() && isBlankText(v))
        return Value();
    switch (m_def.type) {
    case FieldType::Char:
    case FieldType::VarChar: {
        QString s = v.asString();
        // Cutting the text would store something the user did not type.
        if (m_def.size > 0 && s.size() > m_def.size && m_dataSet && m_dataSet->cutsLongTexts())
            return Value(s.left(m_def.size));
        // With size 5 and no cutting, "abcde" is stored and "abcdef" throws; size 0 sets no limit.
        if (m_def.size > 0 && s.size() > m_def.size)
            throw DbError(QStringLiteral("Поле %1: текст длиннее %2 символов").arg(m_def.name).arg(m_def.size));
        return Value(s);
    }
    case FieldType::TextBlob:
        return Value(v.asString());
    case FieldType::SmallInt:
    case FieldType::Integer:
        return Value(v.asInt());
    case FieldType::BigInt:
        return Value(v.asInt64());
    case FieldType::Numeric:
        // A value already at the column's scale is kept exactly, without a trip through floating
        // point. Others are scaled and rounded: 0.125 at scale 2 becomes 12.5, then 13, which
        // stands for 0.13.
        if (v.kind() == Value::Kind::Scaled && v.scale() == m_def.scale)
            return v;
        // Halves away from zero, as the server rounds a number into a NUMERIC column.
        return Value::scaled(llroundl(static_cast<long double>(v.asDouble()) * powl(10.0L, m_def.scale)), m_def.scale);
    case FieldType::Float:
    case FieldType::Double:
        return Value(v.asDouble());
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
    // Null returns before the number format applies, so it shows as blank and not as a formatted
    // zero.
    if (v.isNull())
        return QString();
    if (m_def.type == FieldType::Blob)
        return QStringLiteral("(BLOB)");
    if (isNumeric() && !m_displayFormat.isEmpty())
        return text::formatFloat(m_displayFormat, v.asDouble());
    return v.asString();
}

} // namespace vh::db
