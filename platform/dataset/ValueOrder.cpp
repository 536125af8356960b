/*
 * Orders two values by trying the narrowest rule first: nulls, integers, numbers, moments, bytes,
 * and last their texts. A pair that fits no earlier rule falls through to the text comparison.
 */
#include "platform/dataset/ValueOrder.h"

#include "platform/text/Numbers.h"

namespace vh::db {
namespace {

bool isMoment(const Value &v)
{
    return v.kind() == Value::Kind::Date || v.kind() == Value::Kind::Time || v.kind() == Value::Kind::DateTime;
}

template <typename T> int order(const T &a, const T &b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

bool readsAsNumber(const Value &v, long double &number)
{
    if (isNumericValue(v)) {
        number = v.asDouble();
        return true;
    }
    return v.kind() == Value::Kind::Text && text::tryStrToFloat(v.asString().trimmed(), number);
}

} // namespace

bool isNumericValue(const Value &v)
{
    switch (v.kind()) {
    case Value::Kind::Integer:
    case Value::Kind::Scaled:
    case Value::Kind::Double:
    case Value::Kind::Boolean:
        return true;
    default:
        return false;
    }
}

int compareValues(const Value &a, const Value &b, bool caseInsensitive)
{
    // The flags are compared, not the values: null against 5 is false against true, so -1; two
    // nulls give 0.
    if (a.isNull() || b.isNull())
        return order(!a.isNull(), !b.isNull());
    // Kept apart from the floating-point path so that neighbours such as 2^53 and 2^53 + 1 stay
    // distinct.
    if (a.kind() == Value::Kind::Integer && b.kind() == Value::Kind::Integer)
        return order(a.asInt64(), b.asInt64());
    // One side must be numeric: integer 10 follows text "9", but text "10" precedes text "9".
    if (isNumericValue(a) || isNumericValue(b)) {
        long double x = 0;
        long double y = 0;
        if (readsAsNumber(a, x) && readsAsNumber(b, y))
            return order(x, y);
    }
    if (isMoment(a) && isMoment(b))
        return order(a.asDateTime(), b.asDateTime());
    if (a.kind() == Value::Kind::Bytes && b.kind() == Value::Kind::Bytes)
        return order(a.asBytes(), b.asBytes());
    int c = QString::compare(a.asString(), b.asString(), caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive);
    return order(c, 0);
}

} // namespace vh::db
