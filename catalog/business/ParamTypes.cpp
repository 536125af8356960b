/*
 * Turns a parameter's value text into a typed value and puts it into the column that belongs to
 * its kind. FillTypedColumns reads the kind and the text from the current row, lets Converted
 * parse the text under the given rules, and only then writes.
 */
#include "catalog/business/ParamTypes.h"

#include "platform/dataset/DataSet.h"
#include "platform/text/Numbers.h"

#include <QLocale>
#include <stdexcept>

using vh::db::Value;

namespace {

// Indexed by kind minus one, so kind 2 goes to FLT; the order must match the cases in Converted.
const char *const TypedColumns[] = {"INTG", "FLT", "DT_TM", "BOOL", "STR"};

// A date and time in the locale's short formats, or a date alone.
QDateTime LocalDateTime(const QString &text)
{
    const QLocale locale;
    const QString trimmed = text.trimmed();
    QDateTime value = locale.toDateTime(trimmed, QLocale::ShortFormat);
    // The full format is tried first; a date alone then becomes midnight of that day.
    if (!value.isValid()) {
        const QDate date = locale.toDate(trimmed, QLocale::ShortFormat);
        if (date.isValid())
            value = QDateTime(date, QTime(0, 0));
    }
    if (!value.isValid())
        throw std::invalid_argument(QStringLiteral("'%1' не является датой и временем").arg(text).toStdString());
    return value;
}

Value Converted(int kind, const QString &text, TParamRules rules)
{
    switch (kind) {
    // Integer and boolean share one conversion, so a boolean's text is read as a number.
    case 1:
    case 4:
        return Value(static_cast<int>(vh::text::leadingInt(text)));
    case 2:
        if (rules == TParamRules::Workshop)
            return Value(vh::text::leadingFloat(text));
        return Value(static_cast<double>(vh::text::strToFloat(text.trimmed())));
    case 3:
        return Value(LocalDateTime(text));
    default:
        return Value(text);
    }
}

} // namespace

QStringList ParamTypeNames()
{
    return {QStringLiteral("Integer"), QStringLiteral("Float"),  QStringLiteral("DateTime"),
            QStringLiteral("Boolean"), QStringLiteral("String"), QStringLiteral("Memo")};
}

void FillTypedColumns(vh::db::DataSet &row, TParamRules rules)
{
    const int kind = row.fieldByName(QStringLiteral("PAR_TYPE")).asInteger();
    const bool typed = kind >= 1 && kind <= 5;
    // Converted before anything changes, so a refused text leaves the row alone.
    const Value value = typed ? Converted(kind, row.fieldByName(QStringLiteral("VAL")).asString(), rules) : Value();
    // A kind outside 1 to 5 has no column of its own: under the system rules the row ends with all
    // five empty, under the workshop rules it is unchanged.
    if (rules == TParamRules::System)
        for (const char *column : TypedColumns)
            row.fieldByName(QLatin1String(column)).clear();
    if (typed)
        row.fieldByName(QLatin1String(TypedColumns[kind - 1])).setValue(value);
}
