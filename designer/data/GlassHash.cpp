/*
 * Supplies the hashing and comparison behind the glass text cache. Both functions take their layer
 * counts from the same two helpers, so units that compare equal also hash alike; a layer added to
 * one must not depend on values the other ignores.
 */
#include "designer/data/GlassHash.h"

#include <algorithm>

TGlHash *GlHash = nullptr;

int32_t GlassPanesInUse(int32_t packType)
{
    // The general formula would give a sandwich panel 0 panes, hence its own case.
    return packType == -1 ? 1 : std::clamp(packType + 1, 0, 3);
}

int32_t GlassSpacersInUse(int32_t packType)
{
    return std::clamp(packType, 0, 2);
}

namespace {

int32_t GlHashFunc(const TGlHashElem *e)
{
    // Unsigned arithmetic lets the shifts wrap and keeps the remainder within 0 to 255, matching
    // the 256 buckets.
    uint32_t h = 0;
    for (int32_t i = 0; i < GlassPanesInUse(e->PckTp); ++i)
        h = (((h << 1) ^ uint32_t(e->GlsSz[i])) << 1) ^ uint32_t(e->GlsTp[i]);
    for (int32_t i = 0; i < GlassSpacersInUse(e->PckTp); ++i)
        h = (((h << 1) ^ uint32_t(e->FlrSz[i])) << 1) ^ uint32_t(e->FlrTp[i]);
    return int32_t(h % 256);
}

int32_t GlCompareFunc(const TGlHashElem *stored, const TGlHashElem *probe)
{
    if (stored->PckTp != probe->PckTp)
        return 1;
    for (int32_t i = 0; i < GlassPanesInUse(probe->PckTp); ++i)
        if (stored->GlsSz[i] != probe->GlsSz[i] || stored->GlsTp[i] != probe->GlsTp[i])
            return 1;
    for (int32_t i = 0; i < GlassSpacersInUse(probe->PckTp); ++i)
        if (stored->FlrSz[i] != probe->FlrSz[i] || stored->FlrTp[i] != probe->FlrTp[i])
            return 1;
    return 0;
}

} // namespace

std::unique_ptr<TGlHash> NewGlHash()
{
    return std::make_unique<TGlHash>(256, GlHashFunc, GlCompareFunc);
}
