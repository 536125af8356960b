#include "designer/ui/PlugInLoading.h"

#include "designer/util/PlugInTables.h"

namespace {

// An empty slot frees the library and the picture it held.
template <typename Slot, std::size_t Count>
void emptySlots(std::array<Slot, Count> &table)
{
    for (Slot &slot : table)
        slot = Slot();
}

} // namespace

void LoadShapePlugIns() { emptySlots(GmtPlugins); }

void LoadDecorPlugIns() { emptySlots(DekPlugins); }

void FreePlugIns()
{
    emptySlots(GmtPlugins);
    emptySlots(DekPlugins);
}
