#pragma once
#include <cstdint>

// The milling parameters of a wood cutter as WD_FREZ.PURP keeps them: the catalog writes them, the
// designer's wood code reads them. Bit 0 is the least significant; every bit not named is 0.
namespace WoodCutterPurp {
constexpr int32_t NeedsExtension = 0x1;    // an extension bar is needed
constexpr int32_t Longitudinal = 0x2;      // longitudinal milling (an operation without processing)
constexpr int32_t EndMilling = 0x4;        // end milling (an operation without processing)
constexpr int32_t WithoutProcessing = 0x6; // either of the two above
constexpr int32_t Mitre = 0x8;             // processing on the mitre
constexpr int32_t PlankOpen = 0x10;        // the aluminium overlay plank is open
constexpr int32_t PlankClosed = 0x20;      // ... closed
constexpr int32_t AnyDistance = 0x40;      // the distance from the cutter's edge to the plank: any
constexpr int32_t ExactDistance = 0x80;    // ... exactly DPTH_AL_WD
constexpr int PriorityShift = 8;           // execution priority, 0 to 7
constexpr int32_t PriorityMask = 0x700;
constexpr int BeadLineShift = 16; // the line the bead depth follows: 0 glass unit, 1 sash, 2 impost
constexpr int32_t BeadLineMask = 0x30000;
} // namespace WoodCutterPurp

// The overlay plank type as WD_FREZ.TYPE_WANK_SIDE keeps it.
enum class TWoodPlankType { None = 0, Closed = 2, Open = 8 };

// The bead-depth lines, as PURP numbers them.
enum class TWoodBeadLine { Glass = 0, Sash = 1, Impost = 2 };

// What the cutter parameter dialog shows of PURP and TYPE_WANK_SIDE.
struct TWoodCutterParams {
    bool NeedsExtension = false;
    bool WithoutProcessing = false; // ticked "operation without processing"
    bool Longitudinal = false;
    bool EndMilling = false;
    bool Mitre = false;
    TWoodPlankType Plank = TWoodPlankType::None;
    bool ExactDistance = false;
    int Priority = -1; // -1: none chosen
    TWoodBeadLine BeadLine = TWoodBeadLine::Glass;

    bool operator==(const TWoodCutterParams &) const = default;
};

// The parameters a stored cutter shows. The plank type is read from TYPE_WANK_SIDE (bit 1: closed,
// another non-zero value: open); a bead line of 3, which names no line, reads as the glass line.
TWoodCutterParams DecodeWoodCutterPurp(int32_t purp, int32_t typeWankSide);
// PURP built from the parameters: longitudinal and end milling only with an operation without
// processing, "any distance" whenever the distance is not exact.
int32_t EncodeWoodCutterPurp(const TWoodCutterParams &params);
// The bead line of a PURP value, read as DecodeWoodCutterPurp reads it.
TWoodBeadLine WoodCutterBeadLine(int32_t purp);
