/*
 * Evaluates an infix condition in one pass from left to right, with one stack of pending operators
 * and one of values. EvalCondition copies the values text into a buffer, pushes what GetNameValue
 * finds there for each token and lets ApplyTopOp resolve operators as priorities and brackets
 * allow. The token and stack functions work on the one State of the running evaluation, so a
 * nested call would overwrite it. Once Failed is set the scan stops and the result is 0.
 */
#include "designer/hardware/ConditionEvaluator.h"

#include <array>
#include <limits>

namespace {

struct TEvaluatorState {
    std::array<QChar, ConditionStackSize> Ops{};
    int OpCount = 0;
    std::array<int32_t, ConditionStackSize> Values{};
    int ValueCount = 0;
    // The values text with the blank appended, so that its last word ends with a blank too.
    std::array<QChar, ConditionValuesMax + 1> Buffer{};
    int BufferLength = 0;
    bool Failed = false;
};

TEvaluatorState State;

bool IsTokenChar(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '_';
}

bool IsDigit(QChar c) { return c.unicode() >= '0' && c.unicode() <= '9'; }

// The leading digits as a number, held at the largest int32 when longer.
int32_t LeadingNumber(QStringView text)
{
    int64_t value = 0;
    for (const QChar c : text) {
        if (!IsDigit(c))
            break;
        // Capping after each digit keeps the 64-bit product from overflowing, however many digits
        // follow.
        value = std::min<int64_t>(value * 10 + (c.unicode() - '0'), std::numeric_limits<int32_t>::max());
    }
    return static_cast<int32_t>(value);
}

QStringView Buffer() { return QStringView(State.Buffer.data(), State.BufferLength); }

bool IsOperator(QChar c) { return GetOpPriority(c) != 0; }

void ApplyUntilBracket()
{
    // The bracket itself stays on the stack; the code handling ")" removes it.
    while (State.OpCount > 0 && State.Ops[State.OpCount - 1] != QLatin1Char('('))
        ApplyTopOp();
}

} // namespace

int32_t GetOpPriority(QChar op)
{
    switch (op.unicode()) {
    case '|':
        return 1;
    case '&':
        return 2;
    case '!':
        // Comparisons rank above "!", so "!WD<600" negates the comparison: with WD=1200 it is
        // !(0), that is 1.
        return 3;
    case '<':
        return 4;
    case '>':
        return 5;
    default:
        return 0;
    }
}

void PushOp(QChar op)
{
    if (State.OpCount >= ConditionStackSize) {
        State.Failed = true;
        return;
    }
    State.Ops[State.OpCount++] = op;
}

QChar PopOp() { return State.OpCount > 0 ? State.Ops[--State.OpCount] : QChar(); }

void PushValue(int32_t value)
{
    if (State.ValueCount >= ConditionStackSize) {
        State.Failed = true;
        return;
    }
    State.Values[State.ValueCount++] = value;
}

int32_t PopValue() { return State.ValueCount > 0 ? State.Values[--State.ValueCount] : 0; }

void ApplyTopOp()
{
    const QChar op = PopOp();
    // Negation takes one operand, so it is handled before the two pops below.
    if (op == QLatin1Char('!')) {
        PushValue(PopValue() == 0 ? 1 : 0);
        return;
    }
    // A bracket or the null character of an empty stack is no operator: 0 is pushed and no operand
    // is taken.
    if (!IsOperator(op)) {
        PushValue(0);
        return;
    }
    // The right operand was pushed last and comes off first; swapping the pops would reverse "<"
    // and ">".
    const int32_t b = PopValue();
    const int32_t a = PopValue();
    switch (op.unicode()) {
    case '&':
        PushValue(a != 0 && b != 0 ? 1 : 0);
        break;
    case '|':
        PushValue(a != 0 || b != 0 ? 1 : 0);
        break;
    case '<':
        PushValue(a < b ? 1 : 0);
        break;
    default:
        PushValue(a >= b ? 1 : 0);
        break; // '>'
    }
}

int32_t GetNameValue(QStringView token)
{
    if (token.isEmpty())
        return 0;
    if (IsDigit(token.front()))
        return LeadingNumber(token);
    const QStringView values = Buffer();
    // The character after a match exists: a token holds no blank and the buffer ends with one. The
    // bare word is searched through the whole text first, so it wins over a "NAME=" entry.
    for (qsizetype at = values.indexOf(token); at >= 0; at = values.indexOf(token, at + 1))
        if (values.at(at + token.size()) == QLatin1Char(' '))
            return 1;
    // For "WD" in "WIN WD=1200 " the number is read from behind the "=" and stops at the blank,
    // giving 1200.
    for (qsizetype at = values.indexOf(token); at >= 0; at = values.indexOf(token, at + 1))
        if (values.at(at + token.size()) == QLatin1Char('='))
            return LeadingNumber(values.mid(at + token.size() + 1));
    return 0;
}

int32_t EvalCondition(QStringView expression, QStringView values)
{
    State.OpCount = State.ValueCount = 0;
    State.Failed = values.size() > ConditionValuesMax;
    if (!State.Failed) {
        std::copy(values.begin(), values.end(), State.Buffer.begin());
        State.Buffer[values.size()] = QLatin1Char(' ');
        State.BufferLength = static_cast<int>(values.size()) + 1;
    }
    for (qsizetype i = 0; i < expression.size() && !State.Failed;) {
        const QChar c = expression.at(i);
        if (IsOperator(c)) {
            // Only strictly higher priorities are resolved first; equal ones wait and are applied
            // from the right. In "WIN & ROT & WD>600" nothing is applied until the end, then ">"
            // and after it both "&".
            while (State.OpCount > 0 && State.Ops[State.OpCount - 1] != QLatin1Char('(') &&
                   GetOpPriority(State.Ops[State.OpCount - 1]) > GetOpPriority(c))
                ApplyTopOp();
            PushOp(c);
            ++i;
        } else if (c == QLatin1Char('(')) {
            PushOp(c);
            ++i;
        } else if (c == QLatin1Char(')')) {
            ApplyUntilBracket();
            // Drops the opening bracket; with an unmatched ")" the stack is already empty and the
            // pop does nothing.
            PopOp();
            ++i;
        } else if (IsTokenChar(c)) {
            qsizetype end = i;
            while (end < expression.size() && IsTokenChar(expression.at(end)))
                ++end;
            if (end - i > ConditionTokenMax)
                State.Failed = true;
            else
                PushValue(GetNameValue(expression.mid(i, end - i)));
            i = end;
        } else
            ++i;
    }
    if (!State.Failed)
        ApplyUntilBracket();
    // The bottom value is the answer. Two words without an operator between them leave two values,
    // and the first one counts.
    const int32_t result = !State.Failed && State.ValueCount > 0 ? State.Values[0] : 0;
    State.OpCount = State.ValueCount = 0;
    return result;
}
