#pragma once
#include <QString>
#include <algorithm>

// What a statement tells about one of its result columns.
namespace vh::db {

enum class FieldType {
    SmallInt, Integer, BigInt,
    Numeric, // SMALLINT, INTEGER or BIGINT storage with decimals (NUMERIC, DECIMAL)
    Float, Double, Date, Time, Timestamp, Char, VarChar,
    Blob, TextBlob, Boolean, Unknown
};

struct Column {
    QString name;     // the alias, or the field name when there is none
    QString field;    // the field name in its table or procedure
    QString relation; // the table, view or procedure
    FieldType type = FieldType::Unknown;
    int scale = 0;    // decimals of a Numeric
    int size = 0;     // bytes of storage; characters of Char and VarChar
    bool nullable = true;
};

// The length of a text as the database counts it: a character outside the basic plane is one.
inline qsizetype characterCount(const QString &text)
{
    return text.size() - std::count_if(text.begin(), text.end(), [](QChar c) { return c.isLowSurrogate(); });
}

} // namespace vh::db
