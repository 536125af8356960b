#pragma once
#include <QString>
#include <cstdint>

class TMainFrame;

// One line of a frame's bill of materials: a profile or component, its quantity and its two
// amounts, as a material slot priced it.
struct TWorkLine {
    int32_t ElemId = 0;   // the profile or component priced
    int32_t Quantity = 0; // mm of profiles, beads, gaskets and reinforcement; pieces otherwise
    double Purchase = 0;
    double Sale = 0;
    QString Purpose;             // the four-letter purpose code ("SHTP", "IRON", ...)
    QString Color;               // the colour it is painted or laminated in; empty when plain
    int32_t Group = 0;           // bead lines: the running number of their glazed opening
    double ExactLength = 0;      // extra-profile and cover-strip lines: the unrounded length
    const void *Owner = nullptr; // the bar (TImpost) or glass descriptor (TGlassDescr) behind it
    int32_t Extra = 0;           // connector lines: the bar end, 1 start, 2 end

    bool operator==(const TWorkLine &) const = default;
};

// The key of one work element of a construction with its manual switch; a frame keeps the keys
// the user switched off.
struct TWorkElem {
    TMainFrame *Frame = nullptr;
    const void *Owner = nullptr; // bar or glass descriptor; none for the frame itself
    int32_t ElemId = 0;
    int32_t Kind = 0;
    int32_t Extra = 0;
    uint8_t Excluded = 0;

    // The same element: the switch does not count.
    bool SameKey(const TWorkElem &other) const
    {
        return Frame == other.Frame && Kind == other.Kind && ElemId == other.ElemId && Extra == other.Extra &&
               Owner == other.Owner;
    }
};
