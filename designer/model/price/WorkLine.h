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
    QString Purpose{};           // the four-letter purpose code ("SHTP", "IRON", ...)
    QString Color{};             // the colour it is painted or laminated in; empty when plain
    int32_t Group = 0;           // bead lines: the running number of their glazed opening; overlay
                                 // lines: the sash's running number in the tree, 0 the outer frame
    double ExactLength = 0;      // extra-profile and cover-strip lines: the unrounded length
    const void *Owner = nullptr; // the bar (TImpost) or glass descriptor (TGlassDescr) behind it
    int32_t Extra = 0;           // connector lines: the bar end, 1 start, 2 end
    int32_t UserColorId = 0;     // painting lines: the stored user colour of their definition

    // ---- The overlay pieces of a decorative bar.
    int32_t Face = 0;          // 1 the outside piece, 2 the inside piece
    float Angle1 = 0;          // outline angle at e1 between the side to b2 and the end edge, degrees
    float Angle2 = 0;          // outline angle at b2 between the side to e1 and the end edge
    double DecorWidth = 0;     // the bar's overlay width, mm
    int32_t ProfilesB[2] = {}; // the profiles of the bars met at the begin
    int32_t ProfilesE[2] = {};
    int32_t GlassProfile = 0; // the bead profile of the opening's glass
    int32_t EndFlags = 0;     // 1 the begin, 2 the end butts on a bar that is no decorative bar
    int32_t JoinedMarker = 0;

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

// The kinds of work elements, the Kind of a TWorkElem; each names what its Owner is.
namespace WorkElemKind {
constexpr int32_t Frame = 0;          // the frame itself, all its work; no owner
constexpr int32_t Bar = 1;            // a bar and all priced from it; ElemId its index in the bar list
constexpr int32_t StripConnector = 2; // the connector of a cover strip; owner the bar
constexpr int32_t Bead = 4;           // one bead side or bead gasket; owner the glass descriptor
constexpr int32_t Reinforcement = 5;  // reinforcement, screws, connectors; owner the bar, Extra the end
constexpr int32_t SashGasket = 6;     // owner the sash's last sash-side bar
constexpr int32_t DrainageCap = 7;    // the drainage caps of an outer frame
constexpr int32_t OtherElement = 8;   // owner the bar
constexpr int32_t Opening = 9;        // all beads and gaskets of an opening; owner the glass descriptor
constexpr int32_t HardwareLine = 10;  // one hardware line of a sash; no owner, the key's frame is the sash
} // namespace WorkElemKind

// What TMainFrame::WorkElemOverride does with the key: only find the stored switch, copy it
// into the key, or store (switch set) or delete (switch clear) it.
enum class TOverrideMode : uint8_t { Look = 0, Read = 1, Store = 2 };
