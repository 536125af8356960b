/*
 * Checks that PosListAdd keeps each number and its value at the same index of two parallel lists.
 */
#include "designer/util/PosList.h"

#include <gtest/gtest.h>

TEST(PosListAdd, AppendsPairsAndIgnoresANullList)
{
    TPosList list;
    PosListAdd(&list, 12.5, 3);
    PosListAdd(&list, -1.0, 7);
    PosListAdd(nullptr, 1.0, 1);
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Values, QVector<double>({12.5, -1.0}));
    EXPECT_EQ(list.Ptrs, QVector<int32_t>({3, 7}));
}
