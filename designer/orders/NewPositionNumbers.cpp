/*
 * Finds the free position numbers by sorting the usable captions and listing the gaps between
 * them.
 */
#include "designer/orders/NewPositionNumbers.h"

#include <algorithm>
#include <vector>

namespace {

// Positions are stored as small integers; a caption beyond them is no position.
constexpr int32_t HighestPosition = 32767;

} // namespace

QList<int32_t> OfferedPositionNumbers(const QStringList &buttonCaptions, int32_t positionCount)
{
    // Only the counts are compared: three buttons and three positions give 4, whatever the
    // captions say.
    if (buttonCaptions.size() == positionCount)
        return {positionCount + 1};
    std::vector<int32_t> present;
    for (const QString &caption : buttonCaptions) {
        bool ok = false;
        const int32_t number = caption.trimmed().toInt(&ok);
        if (ok && number > 0 && number <= HighestPosition)
            present.push_back(number);
    }
    std::sort(present.begin(), present.end());
    QList<int32_t> offered;
    int32_t last = 0;
    // Captions 5, 2, 2 with four positions offer 1, 3 and 4, then 6 after the loop. Without a
    // usable caption the result is just 1.
    for (int32_t number : present) {
        if (number <= last)
            continue;
        for (int32_t missing = last + 1; missing < number; ++missing)
            offered << missing;
        last = number;
    }
    offered << last + 1;
    return offered;
}
