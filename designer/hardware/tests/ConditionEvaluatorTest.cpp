#include "designer/hardware/ConditionEvaluator.h"

#include <gtest/gtest.h>

namespace {

const QString Sash = QStringLiteral("WIN ROT CNS BOX  WD=1200 HD=1400");

} // namespace

TEST(ConditionEvaluatorTest, ConditionsAgainstAHardwareString)
{
    struct Case {
        const char *expression;
        const char *values; // null: the sash above
        int32_t expected;
    };
    const Case cases[] = {
        {"WIN&ROT", nullptr, 1},
        {"WIN&!ROT", nullptr, 0},
        {"WD>1200", nullptr, 1}, // ">" is "at least"
        {"WD<1200", nullptr, 0},
        {"WD>600&HD>1000", nullptr, 1},
        {"WD", nullptr, 1200},
        {"BDOR|EDOR", nullptr, 0},
        {"(WIN|BDOR)&ROT", nullptr, 1},
        {" WIN & ( ROT | RTFL ) ", nullptr, 1},
        // priorities: "&" before "|", ">" before "<"
        {"WIN|BDOR&EDOR", nullptr, 1},
        {"BDOR|WIN&ROT", nullptr, 1},
        {"1<2>3", nullptr, 0}, // 1 < (2 >= 3), not (1 < 2) >= 3
        {"0<5>3", nullptr, 1}, // 0 < (5 >= 3)
        {"5<9>1", nullptr, 0}, // 5 < 1
        {"!!WIN", nullptr, 1},
        {"12AB", nullptr, 12},
        {"12AB>12", nullptr, 1},
        // a token is found anywhere, also at the end of a longer word
        {"OR", "WIN BDOR", 1},
        {"DOR", "BDOR", 1},
        {"ROT", "RTFL", 0},
        {"WD", "WIN WD= HD=5", 0},
        {"HD", "WIN WD= HD=5", 5},
        {"HD", "HD=12AB", 12},
        // malformed text never fails
        {")WIN", nullptr, 1},
        {"WIN&ROT)", nullptr, 1},
        {"(WIN", nullptr, 1},
        {"((WIN&", nullptr, 0}, // the missing operand counts 0
        {"&", nullptr, 0},
        {"", nullptr, 0},
        {"  = ;", nullptr, 0},
        {"ПВХ", "ПВХ WIN", 0},
        {"win", nullptr, 0}, // case counts
        {"WIN", "", 0},
    };
    for (const Case &c : cases) {
        const QString values = c.values ? QString::fromUtf8(c.values) : Sash;
        EXPECT_EQ(EvalCondition(QString::fromUtf8(c.expression), values), c.expected)
            << c.expression << " / " << values.toStdString();
    }
}

TEST(ConditionEvaluatorTest, BeyondItsLimitsTheAnswerIsZero)
{
    // 300 nested operators, brackets, and values overflow their stacks.
    EXPECT_EQ(EvalCondition(QString(300, '!') + "ROT", Sash), 0);
    EXPECT_EQ(EvalCondition(QString(254, '!') + "ROT", Sash), 1);
    EXPECT_EQ(EvalCondition(QString(300, '(') + "WIN" + QString(300, ')'), Sash), 0);
    QString manyValues;
    for (int i = 0; i < 300; ++i)
        manyValues += "WIN ";
    EXPECT_EQ(EvalCondition(manyValues, Sash), 0);
    // A values text of 1100 characters, and a token of 120.
    EXPECT_EQ(EvalCondition(u"WIN", "WIN " + QString(1096, 'X')), 0);
    EXPECT_EQ(EvalCondition(u"WIN", "WIN " + QString(1019, 'X')), 1); // 1023 characters
    EXPECT_EQ(EvalCondition(QString(120, 'A'), QString(120, 'A')), 0);
    EXPECT_EQ(EvalCondition(QString(99, 'A'), QString(99, 'A')), 1);
    // The state is reset: the next evaluation is not disturbed.
    EXPECT_EQ(EvalCondition(u"WIN&ROT", Sash), 1);
}

TEST(ConditionEvaluatorTest, StackRoutines)
{
    EXPECT_EQ(GetOpPriority('|'), 1);
    EXPECT_EQ(GetOpPriority('&'), 2);
    EXPECT_EQ(GetOpPriority('!'), 3);
    EXPECT_EQ(GetOpPriority('<'), 4);
    EXPECT_EQ(GetOpPriority('>'), 5);
    EXPECT_EQ(GetOpPriority('('), 0);
    EXPECT_EQ(PopOp(), QChar());
    EXPECT_EQ(PopValue(), 0);
    // An empty operator stack applies as 0.
    ApplyTopOp();
    EXPECT_EQ(PopValue(), 0);
    PushValue(7);
    PushValue(3);
    PushOp('>');
    ApplyTopOp();
    EXPECT_EQ(PopValue(), 1);
    EXPECT_EQ(PopValue(), 0);
}

TEST(ConditionEvaluatorTest, ArbitraryTextNeverFails)
{
    // Conditions and strings come from the database: any mix of the characters that matter.
    const QString alphabet = QStringLiteral("|&!<>()=  AWD9_0ПX");
    quint32 seed = 12345;
    const auto next = [&seed] { return (seed = seed * 1103515245u + 12345u) >> 16; };
    for (int round = 0; round < 2000; ++round) {
        QString expression, values;
        for (quint32 n = next() % 400; n > 0; --n)
            expression += alphabet.at(next() % alphabet.size());
        for (quint32 n = next() % 1100; n > 0; --n)
            values += alphabet.at(next() % alphabet.size());
        EvalCondition(expression, values);
    }
    EXPECT_EQ(EvalCondition(u"WIN&ROT", Sash), 1);
}
