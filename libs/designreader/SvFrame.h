#pragma once
#include "designer/core/GlassDescr.h"
#include "designer/geometry/GeoTypes.h"
#include "designer/model/bar/EndJoint.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

// Frame snapshots: plain copies of a frame tree that hold no live objects. Bars, neighbours and
// parent bars are referred to by index, so a snapshot can go to a design stream, come back from
// the reader library, sit on the undo stack and be rebuilt into frames. The designer and the
// reader library share these records; every list owns its elements, so a snapshot is released
// by simply destroying it, and a copy shares nothing with its source.

// One marker of a bar (handle or hinge); 61 bytes in the stream.
struct TSaveConnection {
    static constexpr int StreamSize = 61;
    // A handle's position mode (0 to 3) in the flag byte's two high bits.
    static constexpr int HandleModeShift = 6;
    static constexpr uint8_t HandleModeMask = 0xC0;

    int32_t Mode = 0;       // position mode 0 to 3
    TGeoPoint Point;
    int32_t MarkerKind = 0; // 0 handle, other values hinges, 3 split-bar data
    TGeoPoint Point2;
    int32_t PointIndex = 0; // the reference point among the bar's points
    uint8_t Flags = 0;      // a handle keeps its mode in bits 6 and 7
    int32_t Value1 = 0;
    int32_t Value2 = 0;
};

// One bar of a frame snapshot.
struct TSaveImpost {
    // Flag byte bits of every bar: drawn as its axis only, laid alongside another bar, made by
    // the sash alignment. Bits 3 and 4 are the decorative bar's side.
    enum : uint8_t { LineOnlyFlag = 1, AddedFlag = 2, AlignedFlag = 4 };
    // A corner-neighbour byte without a bar.
    static constexpr uint8_t NoCornerNb = 255;

    TGeoPoint Points[12]; // in the bar's point-index order (TImpost::PointByIndex)
    int32_t NbB = 0; // index of the begin neighbour in the frame's bar list, -1 none
    int32_t NbE = 0;
    std::vector<int32_t> Neighbours; // the neighbour list, as bar-list indices (-1 not in it)
    std::vector<TSaveConnection> Connections;
    std::vector<int32_t> Reserved;   // always empty
    std::vector<int32_t> ParentBars; // sash bars: indices in the parent frame's bar list
    int32_t Shape = 0;
    uint8_t PosFlags = 0;
    int32_t Kind = 0;
    int32_t JointKindB = 0;
    int32_t JointKindE = 0;
    TEndJoint JointB;
    TEndJoint JointE;
    int32_t ProfSys = 0;
    int32_t ProfId = 0;
    int32_t ColorId = 0;
    int32_t ProfType = 0;
    int32_t NbSideB = 0;
    int32_t NbSideE = 0;
    double HandleH = 0; // handle position along the bar, drawing units
    int32_t Number = 0; // the reader numbers the bars of one read; -1 unnumbered
    std::vector<uint8_t> ReaderBytes; // the reader's marks, one per neighbour entry
    Extended ArcRadius = 0;
    TGeoPoint ArcCenter;
    TGeoPoint ArcMid;   // arc bars: the point the axis arc passes through
    uint8_t Flags = 0;
    QString ColorText;
    int16_t BarShort = 0;
    int16_t WoodBits = 0;
    int32_t SpecialId1 = 0; // decorative and wood bars; -1 for the others
    int32_t SpecialId2 = 0;
    int16_t LinkedBar = 0;
    uint16_t WoodValue = 0; // a wooden bar's base size in hundredths of a millimetre
    uint32_t CornerNbs = 0; // four bar-list indices at b1, b2, e1, e2, lowest byte first; 255 none
    QByteArray Extras;      // serialised TBufData; empty when there are none
};

// One opening of a frame snapshot and its vertices.
struct TSavePlane {
    struct TInfPnt {
        int32_t IdGlass = 0;
        TGeoPoint Point;
        uint8_t HasGlass = 0; // 1 when Glass is given
        TGlassDescr Glass;
    };

    std::vector<TInfPnt> Vertices;
};

// The muntin layout of one opening. Junctions and segments are kept as their stored blocks.
struct TSaveShpros {
    static constexpr int JuncSize = 36;
    static constexpr int SegmSize = 70;

    int32_t PlaneWord = 0; // opening index in bits 0 to 23, chamber number in bits 24 to 31
    QByteArray Juncs;      // JuncSize bytes per junction
    QByteArray Segms;      // SegmSize bytes per segment

    // The opening index (all ones for an opening not in the frame's list) and the chamber in one
    // word; the chamber comes back with its sign.
    static int32_t MakePlaneWord(int32_t planeIndex, int32_t chamber)
    {
        return static_cast<int32_t>((static_cast<uint32_t>(planeIndex) & 0xFFFFFF) |
                                    (static_cast<uint32_t>(chamber) << 24));
    }
    int32_t JuncCount() const { return static_cast<int32_t>(Juncs.size() / JuncSize); }
    int32_t SegmCount() const { return static_cast<int32_t>(Segms.size() / SegmSize); }
    int32_t PlaneIndex() const { return PlaneWord & 0xFFFFFF; }
    int32_t Chamber() const { return PlaneWord >> 24; }
};

// One frame of a snapshot with its sashes. A record with scale 0 stands for a position
// without a construction.
struct TSaveFrame {
    std::vector<TSaveImpost> Imposts;
    std::vector<TSavePlane> Planes;
    std::vector<TSavePlane> Planes2; // the second plane group; the designer leaves it empty
    std::vector<TSaveFrame> Sashes;
    std::vector<TSaveShpros> Shpros;
    double Scale = 0;
    uint8_t DispFlags = 0;
    int32_t ParentPlane = 0; // in the parent frame's plane list; -1 for an outer frame
    int32_t HingeSign = 0;
    int32_t WindowType = 0;
    int32_t ProfSys = 0;
    int32_t FrameProfId = 0;
    int32_t FrameColorId = 0;
    uint8_t PaintSides = 0;
    uint8_t ColorsTaken = 0;
    int32_t ColorId2 = 0;
    int32_t ColorIdExtra = 0;
    int32_t KeptValue = 0;
    int32_t FurSys = 0;
    int32_t BeadStyle = 0;
    int32_t OpenShape = 0;
    int32_t OpenType = 0;
    QString KitName;
    QString KitText;
    int32_t HandleId = 0;
    int32_t OverlayColorId = 0;
    int32_t Kind = 0;
    int32_t SubProfId = 0;
    int32_t SashNumber = 0;
    int32_t SubProfFlag = 0;
    int32_t Flags = 0;
    int32_t SideFlag = 0;
    int32_t Reserved = 0; // -1 when written
    QString PaintText;
    int32_t PaintParam = 0;
    int32_t PaintId2 = 0;
    int32_t PaintId1 = 0;
    int32_t PaintId3 = 0;
    int32_t PaintId4 = 0;
    QByteArray Extras; // serialised TBufData; empty when there are none
};

// Empties a snapshot: every list, text and blob released, every value 0.
inline void FreeSvFrameTree(TSaveFrame &frame) { frame = TSaveFrame(); }
