#pragma once
// The price typed for an unprojected position.
#include <QString>
#include <optional>

// The dearest price one item may be given by hand.
constexpr double MaxUnprojPrice = 10000000;

// The number of the text, written with the user's decimal separator or a point and spaces between
// digit groups, when it lies from 0 to MaxUnprojPrice; nothing for any other text.
std::optional<double> UnprojPriceOf(const QString &text);

// What the user is told when the typed price is refused.
QString UnprojPriceRefusal();
