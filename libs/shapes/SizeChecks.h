#pragma once
#include "libs/shapes/ShapeSizes.h"

#include <QString>
#include <QStringList>
#include <optional>

// The steps the OK checks of the shapes are made of. Each returns the refusal text, or nothing
// when the dialog may go on; the sizes keep whatever was written before a refusal.
namespace vh::shapes {

enum class Direction : std::uint8_t { Horizontal, Vertical };

using Refusal = std::optional<QString>;

QString incompleteText(Direction direction);
QString wrongText(Direction direction);

// total = first + second: an empty one of the three is worked out from the other two and
// refused when it comes out at 0 or less; one missing besides it is refused as incomplete.
Refusal completeTriple(ShapeSizes &sizes, const QString &first, const QString &second, const QString &total,
                       Direction direction);
// An empty total becomes the sum of its parts (refused when all are empty); a filled one shares
// what its parts leave among the parts that read as 0, and every part is written back.
Refusal shareRemainder(ShapeSizes &sizes, const QString &total, const QStringList &parts, Direction direction);
// Refused as incomplete when the field is empty.
Refusal requirePresent(const ShapeSizes &sizes, const QString &field, Direction direction);

// Refused as wrong unless every one of parts is above 0 and together they stay below total
// (0 < W1 < W, or W1, W2 > 0 and W1 + W2 < W).
Refusal requireInside(const ShapeSizes &sizes, const QStringList &parts, const QString &total, Direction direction);
// Refused as wrong unless the field is above 0.
Refusal requirePositive(const ShapeSizes &sizes, const QString &field, Direction direction);

} // namespace vh::shapes
