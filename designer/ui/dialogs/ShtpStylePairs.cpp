/*
 * Turns a bead style into the list position of its default gasket colour; the first pair added for
 * a style wins.
 */
#include "designer/ui/dialogs/ShtpStylePairs.h"

#include <algorithm>

int TShtpStylePairs::DefaultSealIndex(std::optional<int32_t> style, const QList<int32_t> &seals) const
{
    if (!style)
        return -1;
    const auto pair = std::find_if(FPairs.begin(), FPairs.end(), [&](const auto &p) { return p.first == *style; });
    if (pair == FPairs.end())
        return -1;
    return static_cast<int>(seals.indexOf(pair->second));
}
