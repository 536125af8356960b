/*
 * Runs filter texts against single rows of values and checks the verdict or the refusal. A text is
 * parsed when the expression is constructed, its field names are then bound to column indexes, and
 * only then is a row judged. The tests of verdicts go through one helper that keeps this order,
 * while the tests of malformed or too deep texts construct the expression alone, so the DbError
 * must come from parsing.
 */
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
    // The list must keep the column order of row(), since the index found here picks the value.
    // Names are upper-cased first, so lookup ignores case, and an unlisted name such as NUM_ELEM
    // gives -1.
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
    // NULL is judged by context: TRIM of it equals '', yet POS = 7 is false for it. In LIKE, _
    // takes one character and % any run, so 'Р_чк%' matches "Ручка" and NOT LIKE gives false. A
    // doubled quote inside a literal stands for one.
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

QString repeated(const char *piece, int count)
{
    return QString::fromLatin1(piece).repeated(count);
}

// Each level of parentheses, NOT or function call costs the parser and the evaluation a frame;
// the filter text is typed, so its depth is bounded rather than trusted.
TEST(FilterExpression, RefusesNestingDeeperThanTheLimit)
{
    struct Shape {
        const char *open;  // repeated before the middle
        const char *middle;
        const char *close; // repeated after the middle
        const char *tail;
        // "(POS = 1 OR NOT " adds 2, one for the parenthesis and one for the NOT.
        int levels; // nesting levels one open adds
    };
    const std::vector<Shape> shapes = {
        {"(", "POS = 2", ")", "", 1},
        {"NOT ", "POS = 2", "", "", 1},
        {"UPPER(", "PURP", ")", " = 'X'", 1},
        {"(POS = 1 OR NOT ", "POS = 2", ")", "", 2},
    };
    for (const Shape &shape : shapes) {
        auto text = [&](int opens) {
            return repeated(shape.open, opens) + QLatin1String(shape.middle) + repeated(shape.close, opens)
                + QLatin1String(shape.tail);
        };
        // Rounding down still tests the boundary: were the limit 101, two-level shapes would fit
        // 50 times (100 levels), and 51 would make 102.
        const int fits = FilterExpression::kMaxDepth / shape.levels;
        // Only the absence of an exception is checked, because each added NOT flips the verdict.
        EXPECT_NO_THROW(accepts(text(fits), row(Value("X"), Value(), Value(2)))) << shape.open;
        EXPECT_THROW(FilterExpression{text(fits + 1)}, DbError) << shape.open;
        EXPECT_THROW(FilterExpression{text(6000)}, DbError) << shape.open;
    }
}

// A long list of alternatives is no nesting: it parses and evaluates whatever its length.
TEST(FilterExpression, LongAndOrListsAreNotNesting)
{
    QStringList alternatives;
    for (int pos = 0; pos < 10000; ++pos)
        alternatives << QStringLiteral("POS = %1").arg(pos);
    const QString anyOf = alternatives.join(QStringLiteral(" OR "));
    // Only the last alternative matches 9999, so the whole list has to be worked through; 10000
    // matches none.
    EXPECT_TRUE(accepts(anyOf, row(Value("X"), Value(), Value(9999))));
    EXPECT_FALSE(accepts(anyOf, row(Value("X"), Value(), Value(10000))));

    const QString allOf = repeated("PURP = 'X' AND ", 10000) + QStringLiteral("POS = 1");
    // Every PURP term holds, which leaves the verdict to the final POS term.
    EXPECT_TRUE(accepts(allOf, row(Value("X"), Value(), Value(1))));
    EXPECT_FALSE(accepts(allOf, row(Value("X"), Value(), Value(2))));
    // AND binds tighter than OR: the first group fails on POS = 1, the second holds because POS is
    // 2 and PURP is not 'X'.
    EXPECT_TRUE(accepts(QStringLiteral("POS = 1 AND PURP = 'X' OR POS = 2 AND NOT PURP = 'X' OR POS = 3"),
                        row(Value("Y"), Value(), Value(2))));
}

} // namespace
