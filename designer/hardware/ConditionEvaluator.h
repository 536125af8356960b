#pragma once
#include <QString>
#include <QStringView>
#include <cstdint>

// The evaluator of the hardware rules' conditions ("WIN & ROT & WD>600") against a sash's
// hardware string ("WIN ROT CNS BOX  WD=1200 HD=1400"). A token stands for 1 when the values
// hold it followed by a blank anywhere (also at the end of a longer word: "OR" in "BDOR"), for the
// number after it when they hold it followed by "=", else for 0; a token starting with a digit is
// its number. Operators by priority, lowest first: "|", "&", "!", "<", ">" (">" means "at least").
// The state is unit-wide: main thread only, not re-entrant.

// Limits of the evaluator. Beyond them the answer is 0, so a rule is never accepted by accident.
constexpr int ConditionStackSize = 256;  // operators, and values
constexpr int ConditionValuesMax = 1023; // characters of the values text
constexpr int ConditionTokenMax = 99;    // characters of a token

// 1 or 0 for a logical result, the number itself for an expression that is one number or value.
// A malformed expression never fails: missing operands count as 0.
int32_t EvalCondition(QStringView expression, QStringView values);

// The value of one token against the values of the running evaluation.
int32_t GetNameValue(QStringView token);
// 1 "|", 2 "&", 3 "!", 4 "<", 5 ">", 0 any other character.
int32_t GetOpPriority(QChar op);
// The stacks: a pop of an empty stack gives 0; a push onto a full one marks the evaluation
// failed and stores nothing.
void PushOp(QChar op);
QChar PopOp();
void PushValue(int32_t value);
int32_t PopValue();
// Pops one operator and its operands and pushes the result.
void ApplyTopOp();
