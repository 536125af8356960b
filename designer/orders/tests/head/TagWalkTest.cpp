/*
 * Checks the walk that the Enter key takes through a form's controls by tag number.
 */
#include "designer/orders/head/TagWalk.h"

#include <gtest/gtest.h>

TEST(TagWalk, EnterMovesToTheNextUsableTag)
{
    // The order form's tags in its order: dealer, three notes, make date, periods, customer rows,
    // own transport and OK.
    const std::vector<TTaggedControl> form = {
        {1, true},  {2, true},   {3, true},  {4, true},  {8, true},  {10, true}, {10, true},
        {11, true}, {12, false}, {13, true}, {14, true}, {14, true}, {0, true},
    };
    struct Case {
        const char *what;
        std::vector<TTaggedControl> controls;
        // A tag, whereas the expected result is an index into the list. From tag 11 the walk
        // passes the disabled 12 and finds 13 at index 9. A tag that no control has ends the walk
        // with -1 and is not skipped.
        int32_t sender;
        int32_t expected;
    } cases[] = {
        {"note 1 to note 2", form, 2, 2},
        {"the first of two controls with a tag", form, 13, 10},
        {"a disabled control passes on", form, 11, 9},
        {"no control with tag 5", form, 4, -1},
        {"after 21 comes 1", {{21, true}, {1, true}}, 21, 1},
    };
    std::vector<TTaggedControl> ring;
    // Every tag exists but none is usable, so the walk wraps round and must still stop.
    for (int32_t tag = 1; tag <= LastEnterTag; ++tag)
        ring.push_back({tag, false});
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(NextByTag(c.controls, c.sender), c.expected);
    }
    EXPECT_EQ(NextByTag(ring, 5), -1) << "a ring of unusable controls ends the walk";
}
