#pragma once
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <cstdint>

#include "platform/binary/Types.h"

// One value crossing the database border: a parameter going in or a column coming out.
namespace vh::db {

class Value {
public:
    enum class Kind { Null, Integer, Scaled, Double, Boolean, Text, Bytes, Date, Time, DateTime };

    Value() = default;
    Value(int v);
    Value(qint64 v);
    Value(double v);
    Value(bool v);
    Value(Currency v);
    Value(const QString &v);
    Value(const char *utf8);
    Value(const QByteArray &v);
    Value(const QDate &v);
    Value(const QTime &v);
    Value(const QDateTime &v);
    // A fixed-point number: units / 10^scale, as NUMERIC and DECIMAL columns hold it.
    static Value scaled(qint64 units, int scale);
    // The local date and time that Value(QDateTime(date, time)) holds, without converting it to
    // an instant until one is asked for (asDateTime, toVariant, asString).
    static Value localDateTime(const QDate &date, const QTime &time);
    static Value fromVariant(const QVariant &v);

    Kind kind() const { return m_kind; }
    bool isNull() const { return m_kind == Kind::Null; }

    // Conversions in the manner of the dataset field accessors; a null reads as 0, false or empty.
    // A text that is no number throws DbError.
    qint64 asInt64() const;
    int asInt() const;
    double asDouble() const;
    Currency asCurrency() const;
    bool asBool() const;
    QString asString() const;
    QByteArray asBytes() const;
    QDate asDate() const;
    QTime asTime() const;
    QDateTime asDateTime() const;

    // Integer and Scaled values: the raw units and the number of decimals.
    qint64 units() const { return m_int; }
    int scale() const { return m_scale; }

    QVariant toVariant() const;

    bool operator==(const Value &other) const;

private:
    // A local date and time kept as its Julian day and milliseconds of the day (m_int, m_scale):
    // dates, times and the local date-times of localDateTime.
    bool keptAsDayAndTime() const
    {
        return m_kind == Kind::Date || m_kind == Kind::Time || (m_kind == Kind::DateTime && !m_dateTime.isValid());
    }

    Kind m_kind = Kind::Null;
    qint64 m_int = 0;
    int m_scale = 0;
    double m_double = 0;
    QString m_text;
    QByteArray m_bytes;
    QDateTime m_dateTime; // a DateTime made from a QDateTime
};

} // namespace vh::db
