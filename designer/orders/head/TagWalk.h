#pragma once
#include <cstdint>
#include <vector>

// Enter in an edit of the order form moves the focus to the next control by tag: the first
// control (in the form's order) whose tag is the sender's plus one, after the last tag the first.
// A disabled or hidden control passes the search on to the following tag.

struct TTaggedControl {
    int32_t Tag = 0;
    bool Usable = false; // enabled and visible
};

inline constexpr int32_t LastEnterTag = 21;

// The index of the control that takes the focus, -1 when the walk finds none.
int32_t NextByTag(const std::vector<TTaggedControl> &controls, int32_t senderTag);
