// Test-only shape plug-ins with faulty answers. WITHOUT_NUM_PNT leaves out _GetNumPnt; the other
// exports answer OK with a corner, two arcs in a row and a corner.
#include "libs/shapes/ShapePlugIn.h"

#include <cstring>

#define TEST_API extern "C" __attribute__((visibility("default")))

extern "C" {
__attribute__((visibility("default"))) void *_GmtFrm = nullptr;
}

TEST_API std::int32_t _GetName(char *, std::int32_t)
{
    return 0;
}

#ifndef WITHOUT_NUM_PNT
TEST_API std::int32_t _GetNumPnt()
{
    return 4;
}
#endif

TEST_API std::uint8_t _GetGmtr(std::int32_t **flags, std::uint8_t **points, std::int32_t *count, const TGmtHost *host)
{
    const std::int32_t kinds[] = {SHAPE_CORNER_FLAG, SHAPE_ARC_FLAG, SHAPE_ARC_FLAG, SHAPE_CORNER_FLAG};
    constexpr int bytes = 2 * SHAPE_CORNER_BYTES + 2 * SHAPE_ARC_BYTES;
    auto *flagBlock = static_cast<std::int32_t *>(host->allocate(host->context, sizeof kinds));
    auto *pointBlock = static_cast<std::uint8_t *>(host->allocate(host->context, bytes));
    if (!flagBlock || !pointBlock)
        return 0;
    std::memcpy(flagBlock, kinds, sizeof kinds);
    std::memset(pointBlock, 0, bytes);
    const double radius = 100;
    for (int arc = 0; arc < 2; ++arc)
        std::memcpy(pointBlock + SHAPE_CORNER_BYTES + arc * SHAPE_ARC_BYTES + 40, &radius, sizeof radius);
    *flags = flagBlock;
    *points = pointBlock;
    *count = 4;
    return 1;
}

TEST_API void _GetPictButt(const TButtonBitmap *)
{
}
