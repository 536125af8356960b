#pragma once
#include "designer/geometry/GeoTypes.h"
#include "designer/model/PictureTransform.h"
#include "platform/gdi/DrawingObjects.h"
#include "platform/gdi/Types.h"

#include <QList>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

class TImpost;
class TMainFrame;
class TDesignWindow;
class TSizeEdit;
namespace vh::gdi {
class DeviceContext;
}
namespace vh::bin {
class BinaryWriter;
}

// A point of a bar at the end of a dimension line. Kind 3 is a point the line cannot move;
// the other kinds belong to the frame model's layout.
struct TSizeRef {
    TGeoPoint *Pnt = nullptr;
    TImpost *Bar = nullptr;
    int32_t Kind = 0;
};

// One dimension line of a frame: a part or the whole of the width (horizontal) or height
// (vertical), drawn at a distance from the construction with its value, which can be typed in
// place. Coordinates are drawing units; X1 and X2 run along the line, Offset across it.
class TSizeLine {
public:
    enum : uint8_t { Horizontal = 1, Vertical = 2, Overall = 4, StoredApartBit = 8 };
    static constexpr int32_t NoSavedValue = -1000000;

    // Flag bit 3 is taken out of the flags into StoredApart.
    TSizeLine(double x1, double offset, uint8_t flags, double scale, TMainFrame *frame, TDesignWindow *form);
    // Lines of decorative layouts derive from this class and are owned through it.
    virtual ~TSizeLine();
    TSizeLine(const TSizeLine &) = delete;
    TSizeLine &operator=(const TSizeLine &) = delete;

    // Lays a line out again after Reset, as the constructor does.
    void SetCoords(double x1, double offset, uint8_t flags, double scale);
    // Empties the line for reuse: no references, inactive, editable.
    void Reset();
    // Adds a copy of the reference (the line then ends at its point) unless noCopy; a kind-3
    // point makes a partial line read-only. A missing reference or point is ignored.
    void AddRefPoint(const TSizeRef *ref, bool noCopy);
    bool AllRefsKind1() const;
    bool SameAs(const TSizeLine &other) const;

    // The line with its end ticks (3 units long instead of 20 with shortTicks) and its value in
    // the number format, or "---" without a value; places the editor over the value.
    void Draw(vh::gdi::DeviceContext *dc, const vh::gdi::Font &verticalFont, const vh::gdi::Font &horizontalFont,
              bool shortTicks, const QString &format);
    // Whether (x, y) hits the drawn value; opens the in-place editor when the value may be typed.
    bool HitEdit(int x, int y);
    // Key filter of the editor: whole millimetres only.
    void EditKeyPress(QChar &key);

    void MoveBy(Extended dx, Extended dy);
    void Rescale(TGeoPoint origin, double newScale);
    // The dimension record (type 4) of the picture stream.
    void WritePicture(vh::bin::BinaryWriter &stream, const TPictureTransform &transform) const;

    bool IsHorizontal() const { return (Flags & Horizontal) != 0; }
    bool IsVertical() const { return (Flags & Vertical) != 0; }
    bool IsOverall() const { return (Flags & Overall) != 0; }

    uint8_t Flags = 0;
    std::unique_ptr<TSizeEdit> Edit; // none when the line has no window
    double X1 = 0;
    double X2 = 0;
    vh::gdi::TRect TextRect; // the drawn value: the hit area for editing
    uint8_t HasValue = 0;
    double Value = 0; // millimetres
    double Scale = 0; // millimetres per drawing unit
    std::vector<TSizeRef> Refs;
    TDesignWindow *Form = nullptr;
    TMainFrame *Frame = nullptr;
    double Offset = 0;
    uint8_t Typed = 0; // typed in the current guided entry; drawn red
    uint8_t Active = 0;
    uint8_t Editable = 0;
    uint8_t HasFixedRef = 0;
    uint8_t StoredApart = 0;
    int32_t SavedValue = NoSavedValue; // whole millimetres when editing began
    uint8_t ApplyOnExit = 0;
    uint8_t Accepted = 0; // the editor may be left

private:
    void Init(double x1, double offset, uint8_t flags, double scale);
    void SetEditable(bool editable);
    bool OnlyPartialLineOfItsRow() const;
};

// p := origin + (p - origin) · line.Scale / newScale.
void ScalePntAbout(const TSizeLine &line, TGeoPoint &p, TGeoPoint origin, double newScale);

// Deletes lines under half a millimetre and merges duplicates into the earlier line (the list
// owns its lines). Bits of the result: 1 exactly one ordinary horizontal line, 2 exactly one
// ordinary vertical line, 4 a horizontal and 8 a vertical line whose points all have kind 1
// (counted apart only with byKind).
uint8_t PruneSizeLines(QList<TSizeLine *> &lines, bool byKind, bool horizontalSmaller, bool verticalSmaller);
// Adds the numbers of distinct offsets of horizontal and vertical lines to counts[0], counts[1].
void CollectSizeLevels(const QList<TSizeLine *> &lines, int32_t (&counts)[2]);
// The same, counting lines whose points all have kind 1 into countsKind1.
void CollectSizeLevelsByKind(const QList<TSizeLine *> &lines, int32_t (&counts)[2], int32_t (&countsKind1)[2]);
// Deletes all but the overall lines and moves those to the outermost offset of their row;
// returns how many remain.
int32_t KeepFixedSizeLines(QList<TSizeLine *> &lines);
