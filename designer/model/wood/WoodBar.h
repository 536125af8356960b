#pragma once
#include <cstdint>

// The milling of one long side of a wooden bar (a WD_FREZ row), millimetres.
struct TBarFrez {
    int32_t Id = 0; // 0: no milling
    double Depth = 0;
    double DepthImpost = 0;
    double DepthTrans = 0; // how far the milling cuts into the bar's width
    double DepthGlass = 0;
    int32_t NeedsExt = 0; // the side needs an extension bar
    int32_t VodBort = 0;
    uint8_t Kept = 0; // chosen by hand: the automatic choice keeps it while it stays valid

    bool operator==(const TBarFrez &) const = default;
};

// How one end of a wooden bar is machined.
struct TEndMachining {
    // 0 none; 1 cut at a right angle by the system's end milling; 2 a sash bar end of a door;
    // 3 an arched bar's end or one that meets it; 4 as 0 for lengths and cutting.
    uint8_t Kind = 0;
    int32_t Allowance = 0; // mm added to the cut length at this end
    // Kind 2: not 0 when the door end is cut by the end milling; kind 3: the end's milling id
    // (0: the end milling).
    int32_t Param = 0;

    bool operator==(const TEndMachining &) const = default;
};

// How the wooden bars keep their joints in the fields of every bar:
// - an end's joint is set when its TBarEnds::JointKindB/E is TJointKind::Mechanical;
// - the joint kind of the end is its TEndJoint::Flags, with the values below;
// - the extension-bar flag is TImpost::ExtensionBar, the attached flag Added, the flag of a bar
//   made by the sash alignment Aligned, the placed flag Bound.
namespace WoodJoint {
constexpr uint8_t Lug = 1;       // the bar runs through at this end
constexpr uint8_t Pin = 2;       // the bar abuts
constexpr uint8_t Both = 3;      // an impost placed by the impost tool, an extension bar
constexpr uint8_t Connector = 4; // a connector was chosen
} // namespace WoodJoint

// The operation bits with which a wooden bar asks for the milling of a side (the OPER of
// WD_FREZ_COMPAT).
namespace WoodOper {
constexpr int32_t Bottom = 0x0001; // also the upper side of a horizontal impost (with SashAlongside)
constexpr int32_t Left = 0x0002;
constexpr int32_t Vertical = 0x0004;
constexpr int32_t Impost = 0x0008;
constexpr int32_t SashBar = 0x0010;
constexpr int32_t FrameBar = 0x0020;
constexpr int32_t DoorFrame = 0x0040;
constexpr int32_t SashAlongside = 0x0080;
constexpr int32_t SashOnPlusSide = 0x0100; // working bit, folded into SashAlongside
constexpr int32_t Side1 = 0x0200;
constexpr int32_t Side2 = 0x0400;
constexpr int32_t CoverStripClosed = 0x1000;
constexpr int32_t DoorSash = 0x2000; // removed before every lookup
constexpr int32_t WoodAluSashImpost = 0x4000;
constexpr int32_t ArchSide2 = 0x8400; // the whole set of side 2 of an arched frame or door frame
constexpr int32_t SashBits = SashAlongside | SashOnPlusSide;
// The milling a frame side takes for an extension bar laid along it.
constexpr int32_t ExtensionMilling = FrameBar | Side1;
} // namespace WoodOper

// What a wooden bar keeps in its snapshot record.
namespace WoodSaved {
constexpr uint8_t SizeFixedFlag = 0x20; // in TSaveImpost::Flags
constexpr int16_t Kept1 = 0x1;          // in TSaveImpost::WoodBits
constexpr int16_t Kept2 = 0x2;
// Extras keys of the end machining: kind, allowance and parameter of the begin and the end.
constexpr int32_t BegKindKey = 1;
constexpr int32_t BegAllowanceKey = 2;
constexpr int32_t BegParamKey = 3;
constexpr int32_t EndKindKey = 4;
constexpr int32_t EndAllowanceKey = 5;
constexpr int32_t EndParamKey = 6;
} // namespace WoodSaved
