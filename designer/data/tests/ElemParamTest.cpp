#include "designer/data/ElemParam.h"

#include <gtest/gtest.h>

TEST(ElemParam, KindAndPlaceFromTheLowByteOfParam)
{
    struct Case {
        int param, kind, place;
    };
    const Case cases[] = {
        {140, 1, 2}, // sash and frame bits: a sash; right
        {72, 3, 4},  // frame, bottom
        {64, 0, 32}, // horizontal impost
        {0, 0, 16},  // vertical impost
        {4, 1, 1},   // sash, left
        {4 | 64 | 128, 1, 8}, // sash, top
        {8 | 128, 3, 2},      // frame, right
        {8 | 64 | 128, 3, 8}, // frame, top
        {128, 0, 16},         // bit 7 alone says nothing about an impost
        {255, 1, 8},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(DecodeElemKind(static_cast<uint8_t>(c.param)), c.kind) << c.param;
        EXPECT_EQ(DecodeElemPlace(static_cast<uint8_t>(c.param)), c.place) << c.param;
    }
}
