#include "platform/dataset/FilterExpression.h"
#include "platform/db/DbError.h"

#include <gtest/gtest.h>

using vh::db::DbError;
using vh::db::FilterExpression;
using vh::db::Value;

namespace {

// Fields: PURP, VAR_O, POS, NAME
std::vector<Value> row(Value purp, Value var, Value pos, Value name = Value(QStringLiteral("Рама")))
{
    return {purp, var, pos, name};
}

bool accepts(const QString &text, const std::vector<Value> &values)
{
    FilterExpression expr(text);
    expr.bind([](const QString &name) { return QStringList{"PURP", "VAR_O", "POS", "NAME"}.indexOf(name.toUpper()); });
    return expr.accepts(values);
}

struct Case {
    const char *text;
    std::vector<Value> values;
    bool expected;
};

TEST(FilterExpression, EvaluatesTheFilterTexts)
{
    const Value null;
    const std::vector<Case> cases = {
        {"PURP='ARM' AND TRIM(VAR_O) = ''", row(Value("ARM"), Value("  "), Value(1)), true},
        {"PURP='ARM' AND TRIM(VAR_O) = ''", row(Value("ARM"), null, Value(1)), true},
        {"PURP='ARM' AND TRIM(VAR_O) = ''", row(Value("ARM"), Value("B"), Value(1)), false},
        {"PURP='ARM' AND VAR_O = 'B'", row(Value("ARM"), Value("B"), Value(1)), true},
        {"POS = 7", row(Value("X"), null, Value(7)), true},
        {"POS = 7", row(Value("X"), null, null), false},
        {"POS = 1 or POS = 7 or POS = 8", row(Value("X"), null, Value(8)), true},
        {"PURP <> 'GLSP' and PURP <> 'SAND'", row(Value("SAND"), null, Value(1)), false},
        {"PURP <> 'GLSP' and PURP <> 'SAND'", row(Value("ARM"), null, Value(1)), true},
        {"not (POS > 2) and POS >= 1", row(Value("X"), null, Value(2)), true},
        {"POS < 2.5", row(Value("X"), null, Value(2)), true},
        {"VAR_O is null", row(Value("X"), null, Value(2)), true},
        {"VAR_O IS NOT NULL", row(Value("X"), null, Value(2)), false},
        {"PURP like 'Ручк%'", row(Value("Ручка белая"), null, Value(1)), true},
        {"PURP not like 'Р_чк%'", row(Value("Ручка"), null, Value(1)), false},
        {"UPPER(NAME) = 'РАМА'", row(Value("X"), null, Value(1)), true},
        {"[PURP] = 'it''s'", row(Value("it's"), null, Value(1)), true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(accepts(QString::fromUtf8(c.text), c.values), c.expected) << c.text;
}

TEST(FilterExpression, RefusesAnUnknownField)
{
    EXPECT_THROW(accepts(QStringLiteral("NUM_ELEM = 7"), row(Value("X"), Value(), Value(1))), DbError);
}

TEST(FilterExpression, RefusesTextsThatDoNotParse)
{
    for (const char *text : {"PURP = ", "PURP = 'open", "(POS = 1", "POS = 1 POS", "FOO(POS) = 1", "POS # 1"})
        EXPECT_THROW(FilterExpression{QString::fromUtf8(text)}, DbError) << text;
}

} // namespace
