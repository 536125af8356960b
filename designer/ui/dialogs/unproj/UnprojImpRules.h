#pragma once
// The rules of the unprojected profile element dialog that need no widget: the numbers of its
// edits, the arc completion, a wooden element's end cut, the place and purpose lists and the
// painting codes.
#include <QString>

#include <cstdint>
#include <optional>

// An edit's number: the leading number of the text with "," or "." as the decimal point, 0 when
// the text begins with none.
double ReadEditNumber(const QString &text);
// A number as the edits show it, with the program's decimal separator.
QString WriteEditNumber(double value);

// The arc edits.
enum class TArcField : uint8_t { Radius, Height, Chord };
struct TArcValues {
    double Radius = 0, Height = 0, Chord = 0;
};
struct TArcCompletion {
    TArcField Field;
    double Value;
};
// What the change of one arc edit fills into another; none when the three values leave nothing
// to complete.
std::optional<TArcCompletion> CompleteArc(TArcField changed, const TArcValues &arc);

// The wood system's parameters for an element's ends: W_FRZDPT1, W_AXR_W, W_AXR_H.
struct TWoodEndParams {
    double FrzDepth = 0, AxisW = 0, AxisH = 0;
};
// The end record's angle (the end angle less 90 degrees) and length, for an end angle in degrees,
// the element's length and full width and the end milling's depth.
struct TWoodEndCut {
    double Angle = 0, Len = 0;
};
TWoodEndCut WoodEndCut(double endAngle, double length, double fullWidth, double depth, const TWoodEndParams &params);

// PType of the purpose list's entries "Рама", "Створка", "Импост"; 255 for no choice (-1).
uint8_t PurposeType(int purposeIndex);
// The purpose list's entry of a PType; -1 for none.
int PurposeIndex(uint8_t purposeType);
// The position list of a purpose and the entry that shows PosType; a PosType of 0 becomes the
// first entry's.
struct TUnprojPositionChoices {
    QString Items; // entries joined by ";"
    int Index = 0;
    uint8_t PosType = 0;
};
TUnprojPositionChoices PositionList(uint8_t purposeType, uint8_t posType);
// PosType of the position list's entry (-1 for none) under a purpose.
uint8_t PositionType(uint8_t purposeType, int positionIndex);
// The wood milling operation mask of an element: impost 8, sash 16, frame 32, a door's frame 64.
int32_t MillingOperationMask(uint8_t purposeType, int32_t constructionType);

// How a colour code shows in a painting row: the picker's system and which box is ticked.
struct TPaintRow {
    QString System; // "RAL" or "REN"
    bool Paint = false;
    bool Laminate = false;
};
TPaintRow PaintRowOf(const QString &code);
// Kras: the outside, inside and rebate codes joined by "@", each only while its row is on.
QString JoinPaintCodes(const QString &outside, bool outsideOn, const QString &inside, bool insideOn,
                       const QString &rebate, bool rebateOn);

// The glued blanks an arched wooden element is milled from: how many, the arc angle one covers
// (degrees) and the length to cut (the board's outer edge plus 10 mm).
struct TArcBlankLayout {
    int32_t Count = 0;
    double Angle = 0;
    double Len = 0;
};
// The blanks of the arc of that radius, height and chord with its end angles (degrees), when a
// ring of the needed width fits boards of the blank size; none when it does not.
std::optional<TArcBlankLayout> ArcBlankLayout(const TArcValues &arc, double ang1, double ang2, double neededWidth,
                                              double blankSize);
