#pragma once
#include <QString>
#include <cstdint>

// The parameters of a construction picture made for an outside program or a bitmap. The root
// frame holds a pointer to them while the picture is drawn; bars, openings and the frame read
// them and keep their running numbers in the counters. The keyed fields carry the names of the
// "COMDrawParams" attributes they are read from.
struct TDrawParams {
    // Bits of Flags.
    enum : int32_t {
        LabelWords = 0x40,        // kind and position words in a bar's detail label
        CompactDetail = 0x100,    // angle badges beside the strip ends, arrow at the left, marks
        DirectionArrows = 0x200,  // direction arrow of a vertical or horizontal bar
        SashMarks = 0x400,        // marks along a bar's sides where sashes rest
        RadiusLabels = 0x20000,   // radius labels of arched frame bars
        NumberedJunctions = 0x4,  // muntin junctions drawn as numbered circles
        NoJunctions = 0x2000,     // muntin junctions left out of a numbered picture
    };
    // Bits of Flags that the frame's drawing reads.
    enum : int32_t {
        Colour = 0x1,            // cleared for a black-and-white picture
        SashNumbers = 0x8,       // each sash's running number in its openings
        SizeLines = 0x10,        // the frame's dimension lines
        FixedSizeLinesOnly = 0x80,
        OpeningNumbers = 0x4000, // each opening's running number in a circle
        BitmapFlags = 0x2081F,   // what a document picture starts from
    };
    // Mode of an outline picture: no opening fills or numbers, inner sashes only their marks.
    static constexpr int32_t OutlineMode = 2;
    // Values of Mode.
    enum : int32_t { DetailMode = 3, GlassMode = 4 /* an opening's glass; muntins in print style */ };

    int32_t Mode = 0;
    int32_t Flags = 0xE57;
    int32_t Num = 0;            // the ordinal of the plane or sash to draw
    int32_t LineWidth = 1;      // width of the black pen
    QString FontName = QStringLiteral("Arial"); // at most 31 characters
    int32_t FontSize = 15;
    int32_t FontSizeNum = 0;    // height of the opening numbers
    int32_t SizeMode = 0;
    int32_t SizeWidth = 20;     // text and dimension-line step
    int32_t HiliteElem = -1;    // number of the bar to highlight, -1 none
    uint8_t BlackWhite = 0;
    int32_t ImpostWidth = 20;   // strip height of a bar's detail picture
    int32_t SashCounter = 0;
    int32_t CurrentElemNumber = 0; // written by each bar while it draws
    int32_t PlaneCounter = 0;
    int32_t OpeningNumber = 0;
    int32_t ElemID = 0;
    uint8_t SecondPass = 0;     // set while a highlighted split wooden impost is drawn again
};
