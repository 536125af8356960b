#pragma once
#include "designer/geometry/GeoTypes.h"
#include "designer/model/OwnedList.h"
#include "designer/model/bar/PictureTransform.h"
#include "platform/gdi/DrawingObjects.h"
#include "platform/gdi/Types.h"

#include <QList>
#include <QString>
#include <Qt>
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

// A point of a bar at the end of a dimension line. A fixed point is one the line cannot move;
// the other kinds belong to the frame model's layout.
struct TSizeRef {
    // Kinds: ordinary bar end points, points the row layout marks to dimension apart, points of
    // arched frame bars, fixed points of special frame corners, and points fixed in one row only
    // (a wooden lug end's point past its neighbour's edge along x or along y).
    enum : int32_t { Ordinary = 0, Marked = 1, ArcPoint = 2, Fixed = 3, FixedAlongX = 4, FixedAlongY = 5 };

    TGeoPoint *Pnt = nullptr;
    TImpost *Bar = nullptr;
    int32_t Kind = 0;

    // Whether the point makes a line of the horizontal (alongX) or vertical row fixed.
    bool FixesRow(bool alongX) const { return Kind == Fixed || Kind == (alongX ? FixedAlongX : FixedAlongY); }
};

// The dimension line of a chain of wooden extension bars: from A on the far milling line of the bar
// the chain starts at to B on the far milling line of its outermost bar, Length in millimetres.
// The bars are links only, valid until the lines are built again.
struct TExtSizeLine {
    // Its flags byte in a construction picture.
    static constexpr uint8_t PictureFlags = 8;

    TGeoPoint A, B;
    double Length = 0;
    TImpost *OuterBar = nullptr;
    TImpost *BaseBar = nullptr;
};
// Draws the line from A to B and its length ("####0") at the midpoint in the font, on an opaque
// background with the alignment given; the context's background mode and alignment come back.
void DrawExtSizeLine(vh::gdi::DeviceContext &dc, const TExtSizeLine &line, const vh::gdi::Font &font,
                     unsigned align);

class TSizeLine;
// A list of dimension lines that owns them.
using TSizeLineList = TOwnedList<TSizeLine>;

// One dimension line of a frame: a part or the whole of the width (horizontal) or height
// (vertical), drawn at a distance from the construction with its value, which can be typed in
// place. Coordinates are drawing units; X1 and X2 run along the line, Offset across it.
class TSizeLine {
public:
    enum : uint8_t { Horizontal = 1, Vertical = 2, Overall = 4, StoredApartBit = 8 };
    static constexpr int32_t NoSavedValue = -1000000;
    static constexpr uint16_t KeyEnter = 13;
    static constexpr uint16_t KeyEscape = 27;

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

    // ---- Typed entry. The window's SizeEntryMode decides how a value is taken: 1 single entry,
    // 2 sequential entry, 3 overall-first entry.
    // The editor's key-down handler: Enter checks the typed value against the entry rules,
    // Escape cancels or skips it; nothing moves before the editor is left.
    void ApplySize(uint16_t key, Qt::KeyboardModifiers shift);
    // The editor's exit handler: applies an accepted value (single entry) or opens the next line
    // of a guided entry, then checks the construction against its profile system.
    void EditExit();
    // Moves the bars at the line's ends so that the line takes its Value (single entry).
    virtual void Apply();
    // The next line of a sequential entry: the rest of the row, then its overall line.
    void NextSequential();
    // The next line of an overall-first entry: the vertical row, then the horizontal row.
    void NextOverallFirst();

    // Rows: the partial lines of one orientation in the frame's list.
    bool SharesOrientation(const TSizeLine &other) const
    {
        return (Flags & other.Flags & (Horizontal | Vertical)) != 0;
    }
    bool InRowOf(const TSizeLine &other) const { return !IsOverall() && SharesOrientation(other); }
    // The lines of the frame's list after or before this one with exactly its flags.
    TSizeLine *NextWithSameFlags() const;
    TSizeLine *PreviousWithSameFlags() const;
    // How many lines of this line's row have no value.
    int32_t RowLinesWithoutValue() const;
    // Puts the points of the frame-bar references on the coordinate along the line; true when
    // there was one.
    bool PlaceFrameBarRefs(double along);
    // Shifts the imposts (and, with arcBarsToo, the arc bars) of the references so that their
    // points come to the coordinate along the line.
    void ShiftBarRefs(double along, bool arcBarsToo);

    // Moves the line to another window, with a hidden editor of its own there; none without one.
    void SetForm(TDesignWindow *form);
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

protected:
    void SetEditable(bool editable);

private:
    void Init(double x1, double offset, uint8_t flags, double scale);
    bool OnlyPartialLineOfItsRow() const;
};

// The first line of the list with exactly these flags; none when there is none.
TSizeLine *FindSizeLine(const TSizeLineList &lines, uint8_t flags);

// p := origin + (p - origin) · line.Scale / newScale.
void ScalePntAbout(const TSizeLine &line, TGeoPoint &p, TGeoPoint origin, double newScale);

// Deletes lines under half a millimetre and merges duplicates into the earlier line (the list
// owns its lines). Bits of the result: 1 exactly one ordinary horizontal line, 2 exactly one
// ordinary vertical line, 4 a horizontal and 8 a vertical line whose points all have kind 1
// (counted apart only with byKind).
uint8_t PruneSizeLines(TSizeLineList &lines, bool byKind, bool horizontalSmaller, bool verticalSmaller);
// Adds the numbers of distinct offsets of horizontal and vertical lines to counts[0], counts[1].
void CollectSizeLevels(const TSizeLineList &lines, int32_t (&counts)[2]);
// The same, counting lines whose points all have kind 1 into countsKind1.
void CollectSizeLevelsByKind(const TSizeLineList &lines, int32_t (&counts)[2], int32_t (&countsKind1)[2]);
// Deletes all but the overall lines and moves those to the outermost offset of their row;
// returns how many remain.
int32_t KeepFixedSizeLines(TSizeLineList &lines);
