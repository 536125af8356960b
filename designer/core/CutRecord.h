#pragma once
#include "designer/util/PosList.h"

#include <QString>
#include <QVector>
#include <cstdint>

// The cutting record of one bar: what production needs to cut, drill and mill it. The frames fill
// one per eligible bar when a position is saved; the position store writes it into an ELEMS row
// and its HOLES blob. The stored offsets of each field are noted beside it (R+n); the lists are
// native containers here, only their stored form is byte-exact.

// A joint of another bar that abuts on this one: 17 stored bytes (marks, position, width), its
// connector id and its cut angle, which the blob keeps in two blocks of their own.
struct TCutHole {
    uint8_t Sides = 0;     // bits 0, 1 side marks; 4 on the far side; 8 another bar opposite
    double Pos = 0;        // mm from the first end
    double Width = 0;      // width of the abutting bar
    int32_t Connector = 0; // R+68 list
    double Angle = 0;      // R+106 list
};

// A sash bar with a freely placed handle that rests on this bar (the R+56, R+60, R+64 lists).
struct TCutFreeHandle {
    double NearLimit = 0;
    double FarLimit = 0;
    uint8_t SashSide = 0;
};

// One milling operation of a wooden bar (32 stored bytes), as WD_ELEM_FREZ holds it.
struct TMillingEntry {
    int32_t FrezId = 0;
    int32_t Tp = 0;
    double Depth = 0;
    double Angle = 0;
    double Prizim = 0; // prism angle
};

// A vent valve on the bar (12 stored bytes).
struct TCutValve {
    int32_t ProfId = 0;
    double Pos = 0;
};

// A manual operation set on the bar (19 stored bytes: the position and a code of up to 10
// characters with its terminating zero).
struct TCutOperation {
    double Pos = 0;
    QString Code;
};

struct TCutRecord {
    enum : int32_t { ArcFlag = 0x200 }; // Flags: an arched bar

    double Length = 0;            // R+0
    double WoodFrameWidth = 0;    // R+8
    int32_t ProfId = 0;           // R+16; 0: the record makes no row
    int32_t Flags = 0;            // R+20
    double HandleOffset = 0;      // R+24
    QVector<TCutHole> Holes;      // R+32 count, R+36
    double IronLength = 0;        // R+40
    int32_t IronId = 0;           // R+48
    QVector<TCutFreeHandle> FreeHandles; // R+52 count, R+56, R+60, R+64
    double WoodSashWidth = 0;     // R+72
    QVector<TMillingEntry> Millings; // R+80 count, R+84
    int32_t WoodColorIn = 0;      // R+88
    int32_t WoodColorOut = 0;     // R+92
    int32_t Number = 0;           // R+100
    uint8_t DrainageMode = 0;     // R+104
    uint8_t FrameOption = 0;      // R+105
    uint8_t FirstPass = 0;        // R+110: 1 when the first pass filled the record
    char ZT = 0;                  // R+111: section letter of the profile
    int32_t PaintFlags = 0;       // R+120
    int32_t ConnectorB = 0;       // R+124
    int32_t ConnectorE = 0;       // R+128
    uint8_t CoverStrip = 0;       // R+132
    uint8_t FreeSpanSet = 0;      // R+133
    double FreeSpanStart = 0;     // R+134
    double FreeSpanEnd = 0;       // R+142
    int32_t WinTp = 0;            // R+150: opening type of the owner frame
    int32_t LockElemId = 0;       // R+154
    double SashBarMeasure = 0;    // R+158
    QVector<TCutValve> Valves;    // R+166, R+170 count
    int32_t ProfBegin1 = 0;       // R+174
    int32_t ProfEnd1 = 0;         // R+178
    int32_t ProfBegin2 = 0;       // R+182
    int32_t ProfEnd2 = 0;         // R+186
    QVector<TCutOperation> Operations; // R+190, R+194 count
    int32_t HandleHeight = 0;     // R+198

    bool IsArc() const { return (Flags & ArcFlag) != 0; }
};

// Arc data of a bar (48 stored bytes): the arc and the glued blanks of a wooden arch.
struct TCutArc {
    double Radius = 0;
    double Height = 0;
    double Chord = 0;
    int32_t BlankCount = 0;
    double BlankAngle = 0;
    double BlankLength = 0;
    int32_t BlankProfId = 0;
};

// One bar as the cutting pass hands it to the position store: its record and its entries of the
// side arrays.
struct TCutBar {
    TCutRecord Record;
    double Angle1 = 0; // cut angles at the first and the second end, degrees
    double Angle2 = 0;
    TCutArc Arc;
    TPosList Handles;  // fixed sash handles on the bar and their sash numbers
    TPosList Sashes;   // sash numbers related to the bar (only the numbers are stored)
    int32_t Transom = 0;
    QString Kras;      // painting text; empty for none
};
