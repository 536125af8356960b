/*
 * Completes and checks the sizes of a shape dialog in steps that an OK check can chain. Two steps
 * fill in missing sizes by writing texts back, the others only read. Order matters: a later step
 * sees what an earlier one wrote, so the range checks belong after the steps that fill gaps.
 */
#include "libs/shapes/SizeChecks.h"

namespace vh::shapes {

QString incompleteText(Direction direction)
{
    return direction == Direction::Horizontal ? QStringLiteral("Не полностью установлены горизонтальные размеры")
                                              : QStringLiteral("Не полностью установлены вертикальные размеры");
}

QString wrongText(Direction direction)
{
    return direction == Direction::Horizontal ? QStringLiteral("Не правильно установлен горизонтальный размер")
                                              : QStringLiteral("Не правильно установлен вертикальный размер");
}

namespace {

// The triples word their vertical gap in the singular.
QString tripleIncompleteText(Direction direction)
{
    return direction == Direction::Horizontal ? incompleteText(direction)
                                              : QStringLiteral("Не полностью установлен вертикальный размер");
}

} // namespace

Refusal completeTriple(ShapeSizes &sizes, const QString &first, const QString &second, const QString &total,
                       Direction direction)
{
    struct Step {
        const QString &target;
        const QString &left;
        const QString &right;
        bool sum;
    };
    // At most one size is worked out in a call, since each step needs the other two filled. With
    // total 1000 and second 300, first becomes 700; three filled sizes pass unchanged.
    const Step steps[] = {{first, total, second, false}, {second, total, first, false}, {total, first, second, true}};
    for (const Step &step : steps) {
        if (!sizes.isEmpty(step.target))
            continue;
        if (sizes.isEmpty(step.left) || sizes.isEmpty(step.right))
            return tripleIncompleteText(direction);
        const double left = sizes.value(step.left);
        const double right = sizes.value(step.right);
        sizes.setValue(step.target, step.sum ? left + right : left - right);
        // Read back from the text just written, so the test applies to the value the dialog shows.
        if (!(sizes.value(step.target) > 0))
            return wrongText(direction);
    }
    return std::nullopt;
}

Refusal shareRemainder(ShapeSizes &sizes, const QString &total, const QStringList &parts, Direction direction)
{
    if (sizes.isEmpty(total)) {
        double sum = 0;
        bool anyFilled = false;
        for (const QString &part : parts) {
            // Tracks the text, not the value: parts typed as 0 give a total of 0 instead of a
            // refusal.
            anyFilled = anyFilled || !sizes.isEmpty(part);
            sum += sizes.value(part);
        }
        if (!anyFilled)
            return incompleteText(direction);
        sizes.setValue(total, sum);
        return std::nullopt;
    }
    double sum = 0;
    int open = 0;
    for (const QString &part : parts) {
        const double value = sizes.value(part);
        if (value == 0)
            ++open;
        sum += value;
    }
    // With total 1000 and parts 300, 0 and 0 the share is 700 / 2 = 350. The guard avoids dividing
    // by 0 when no part is open.
    const double share = open > 0 ? (sizes.value(total) - sum) / open : 0;
    for (const QString &part : parts) {
        const double value = sizes.value(part);
        sizes.setValue(part, value == 0 ? share : value);
    }
    return std::nullopt;
}

Refusal requirePresent(const ShapeSizes &sizes, const QString &field, Direction direction)
{
    // Tests the text alone, so a typed 0 passes; requirePositive tests the value.
    if (sizes.isEmpty(field))
        return incompleteText(direction);
    return std::nullopt;
}

Refusal requireInside(const ShapeSizes &sizes, const QStringList &parts, const QString &total, Direction direction)
{
    double sum = 0;
    for (const QString &part : parts) {
        const double value = sizes.value(part);
        if (!(value > 0))
            return wrongText(direction);
        sum += value;
    }
    // Strictly below: parts of 400 and 600 in a total of 1000 are refused, as nothing is left
    // over.
    if (!(sum < sizes.value(total)))
        return wrongText(direction);
    return std::nullopt;
}

Refusal requirePositive(const ShapeSizes &sizes, const QString &field, Direction direction)
{
    if (!(sizes.value(field) > 0))
        return wrongText(direction);
    return std::nullopt;
}

} // namespace vh::shapes
