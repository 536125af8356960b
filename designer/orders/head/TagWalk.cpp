#include "designer/orders/head/TagWalk.h"

#include <algorithm>

int32_t NextByTag(const std::vector<TTaggedControl> &controls, int32_t senderTag)
{
    int32_t tag = senderTag;
    // Each tag is looked at once at most, so a ring of unusable controls ends the walk.
    for (int32_t step = 0; step < LastEnterTag; ++step) {
        tag = tag >= LastEnterTag ? 1 : tag + 1;
        const auto found = std::find_if(controls.begin(), controls.end(),
                                        [tag](const TTaggedControl &control) { return control.Tag == tag; });
        if (found == controls.end())
            return -1;
        if (found->Usable)
            return static_cast<int32_t>(found - controls.begin());
    }
    return -1;
}
