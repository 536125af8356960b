#pragma once
#include "designer/geometry/Contours.h"
#include "designer/geometry/GeoTypes.h"
#include "platform/gdi/Region.h"

#include <QByteArray>
#include <Qt>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

class TDesignWindow;
class TPlane;
class TShpros;
class TShPropsForm;
class TShSizeLines;
class TProfileLookup;
struct TPictureTransform;
namespace vh::bin {
class BinaryWriter;
}
namespace vh::gdi {
class DeviceContext;
struct TPoint;
} // namespace vh::gdi

// A point of a muntin layout where bar ends meet.
struct TShJunction {
    int32_t ConnectorId = 0; // connector profile chosen for the junction, 0 none
    int32_t ConnColorId = 0;
    int32_t Reserved = 0;
    TGeoPoint Pos; // model units
    int32_t BarCount = 0;
};

// A muntin between two junctions, straight or an arc through Middle.
struct TShSegment {
    int32_t ProfileId = 0;
    int32_t ColorId = 0;
    int32_t BeginJunc = 0; // index into the junctions
    int32_t EndJunc = 0;
    int32_t Kind = 0; // 0 straight, 1 arc
    Extended Radius = 0;
    TGeoPoint Centre{};
    TGeoPoint Middle{};
    uint8_t Selected = 0;
};

// The junction list. Every end of a segment is counted in its junction's BarCount; a junction
// whose last end goes is dropped.
class TJuncs {
public:
    explicit TJuncs(TShpros *owner) : Owner(owner) {}
    int32_t Count() const { return static_cast<int32_t>(Items.size()); }
    void SetCount(int32_t n);
    // The lowest-index junction closer than 1 mm to the point; -1 when none.
    int32_t Find(TGeoPoint p) const;
    // The junction found at the point with one more bar, or a new one-bar junction there.
    int32_t FindOrAdd(TGeoPoint p);
    void AddBar(int32_t index);
    void RemoveBar(int32_t index);
    // Removes the entry and renumbers the segment ends after it.
    void Delete(int32_t index);
    // Counts one end out: Delete for the last bar, else RemoveBar.
    void Release(int32_t index);
    void MergeCoincident();
    // Within 1 mm of a segment of the layout's glass contour.
    bool IsOnContour(int32_t index) const;
    void ChooseConnectors();

    // ---- Drawing ----
    // A numbered circle in a numbered picture, nothing when junctions are left out, else the marker.
    void DrawJunction(vh::gdi::DeviceContext &dc, int32_t index) const;
    // The square of half side HalfWidth around the junction, truncated to whole units.
    std::array<vh::gdi::TPoint, 4> GetMarker(int32_t index) const;

    std::vector<TShJunction> Items;
    TShpros *Owner = nullptr;
};

// The segment list.
class TSegms {
public:
    explicit TSegms(TShpros *owner) : Owner(owner) {}
    int32_t Count() const { return static_cast<int32_t>(Items.size()); }
    void SetCount(int32_t n);
    int32_t AddStraightAt(TGeoPoint a, TGeoPoint b);
    int32_t AddStraight(int32_t i, int32_t j);
    int32_t AddArcAt(TGeoPoint a, TGeoPoint b, Extended radius, TGeoPoint centre, TGeoPoint middle);
    int32_t AddArc(int32_t i, int32_t j, const TGeoArc &arc);
    // The entry only; the junction counts stay.
    void Remove(int32_t index);
    // Releases both junctions, then removes the entry.
    void Delete(int32_t index);
    void DeleteSelected();
    void ReplaceJunction(int32_t oldIndex, int32_t newIndex);
    void DeleteDegenerate();
    void ClearSelection();
    int32_t SelectedCount() const;
    // The n-th selected segment counted from the last one backwards; -1 out of range.
    int32_t SelectedIndex(int32_t n) const;
    bool IsArc(int32_t index) const;
    bool IsVertical(int32_t index) const;
    bool IsHorizontal(int32_t index) const;
    void FitArcMiddle(int32_t index, const TGeoArc &arc);
    // The arc itself, its outer and its inner edge (arc 1's points then arc 2's outline the bar);
    // none for a straight segment or an arc whose three points are collinear.
    std::unique_ptr<TGeoArc[]> GetArcBand(int32_t index) const;
    void SetProfileAndColour(int32_t profile, int32_t colour);

    // ---- Drawing ----
    // The bar's outline: four corners of a straight bar, begin + n·h first; 202 band points of an
    // arc. None for an arc whose band cannot be made.
    std::vector<TGeoPoint> Outline(int32_t index) const;
    void DrawSegment(vh::gdi::DeviceContext &dc, int32_t index) const;

    std::vector<TShSegment> Items;
    TShpros *Owner = nullptr;

private:
    // A new selected straight segment i → j; the junction counts are the caller's.
    int32_t Append(int32_t i, int32_t j);
};

// A contour of the layout's opening with its polygon regions in model units and in millimetres.
struct TShContour {
    int32_t Count() const { return static_cast<int32_t>(Segs.size()); }

    std::vector<TPrimInf> Segs;
    vh::gdi::Region Region;
    vh::gdi::Region RegionMm;
};

// The byte records of the automation drawing.
inline constexpr int ShJunctionRecordSize = 88;
inline constexpr int ShSegmentRecordSize = 70;
inline constexpr int ShJunctionAngleSlots = 7;

// How a bar is added through a point: run along x or y to the glass contour, or to the nearest
// bars. The editor's tool is one of them, or selection.
enum class TShLineMode : int32_t {
    Select = 0,
    Horizontal = 1,
    Vertical = 2,
    HorizontalToBars = 11,
    VerticalToBars = 12,
    // The tools of the hidden tool buttons: a release with them adds no bar.
    Slanted = 3,
    Arc = 4,
    SlantedToBars = 13,
};

// The coordinate that end snapping aligns: x for a vertical line, y for a horizontal one.
enum class TShAxis : uint8_t { Vertical = 1, Horizontal = 2 };

// The muntin layout of one opening's glass unit: a planar graph of junctions and the bars
// between them. The frame owns its layouts; a layout finds its opening by its junctions.
class TShpros {
public:
    TShpros();
    TShpros(const TShpros &) = delete;
    TShpros &operator=(const TShpros &) = delete;
    ~TShpros();

    // Binds the layout to the opening: scale, glass and light contours and boxes, the window's
    // properties form, then the bars are fitted and the dimension lines rebuilt.
    void Attach(TPlane *plane);
    void FitToContour();
    void RebuildSizeLines();

    void Normalize();
    void MergeCollinear();
    void ClearSelection() { Segms->ClearSelection(); }
    int32_t SelectedCount() const { return Segms->SelectedCount(); }
    int32_t SelectedIndex(int32_t n) const { return Segms->SelectedIndex(n); }
    void SetJunctionCount(int32_t n) { Juncs->SetCount(n); }
    void SetSegmentCount(int32_t n) { Segms->SetCount(n); }
    int32_t FindSegmentAt(int32_t junction) const;
    bool IsEmpty() const { return Juncs->Count() == 0 || Segms->Count() == 0; }
    bool AllSelectedHorizontal() const;
    bool AllSelectedVertical() const;
    bool AllSelectedArcs() const;
    bool HasNonOrthogonal() const;
    // Some junction's position, truncated to whole units, lies in the region.
    bool HasJunctionIn(const vh::gdi::Region &region) const;
    void GetGlassBounds(TGeoPoint &min, TGeoPoint &max) const;

    // Keeps the contour and makes its regions in model units and in millimetres.
    void SetContour(TShContour &contour, std::vector<TPrimInf> segs) const;
    static vh::gdi::Region MakeContourRegion(std::span<const TPrimInf> segs, double factor);
    static int32_t ContourPointCount(std::span<const TPrimInf> segs);
    // ProfileWidth × 0.5 / Scale in whole model units, at least 1.
    int32_t HalfWidth() const;

    // Reference data: profile and colour fall back on the segments'; system and width of a
    // profile are 0 when the reference data does not know it.
    int32_t GetProfile();
    int32_t GetColour();
    int32_t GetSystemOf(int32_t profile) const;
    int32_t GetSystem() { return GetSystemOf(GetProfile()); }
    int32_t GetWidthOf(int32_t profile) const;
    int32_t GetProfileWidth() { return GetWidthOf(GetProfile()); }
    void SetProfile(int32_t profile);
    void SetProfileAndColour(int32_t profile, int32_t colour);
    // Takes a muntin profile with its colour, bar width (mm) and system and chooses the connectors
    // again; a grid is laid out anew for a new width, other layouts keep their bars.
    void TakeProfile(int32_t profile, int32_t colour, double width, int32_t system);

    // Costing: the number of segments; the bar length in millimetres and the junctions that need
    // a connector.
    int32_t GetLengthAndJunctions(double &length, int32_t &junctions) const;
    void CountJuncs() { Juncs->ChooseConnectors(); }

    void Move(TGeoPoint v);
    void Mirror(TGeoPoint direction, const TGeoLine &axis);
    void ScalePoint(TGeoPoint &p, TGeoPoint fixed, double newScale) const;
    void SetOrigin(TGeoPoint fixed, double newScale, bool rebuild);
    void BuildGrid(int32_t cols, int32_t rows);

    void SortJunctions();
    void SwapJunctions(int32_t i, int32_t j);
    // Fills one record per junction and per segment; a junction record keeps the caller's bytes
    // in the angle slots beyond its bars.
    void Export(int32_t &juncCount, int32_t &segCount, std::vector<QByteArray> &juncRecords,
                std::vector<QByteArray> &segRecords) const;

    TGeoPoint Origin;
    int32_t GridCols = 0;
    int32_t GridRows = 0;
    std::unique_ptr<TJuncs> Juncs;
    std::unique_ptr<TSegms> Segms;
    TShPropsForm *Editor = nullptr; // not owned
    TShContour Glass;
    TShContour Light;
    TShLineMode LineMode = TShLineMode::Select;
    uint8_t Pressed = 0;
    uint8_t Panning = 0;
    TGeoPoint PressPoint;
    TGeoPoint CursorPoint;
    TGeoPoint GlassMin, GlassMax; // millimetres
    TGeoPoint LightMin, LightMax;
    double Scale;            // millimetres per model unit
    TPlane *Plane = nullptr; // not owned
    double GlassOffset = 0;
    double ProfileWidth = 10; // millimetres
    double GlassWidth = 0, GlassHeight = 0;
    double LightWidth = 0, LightHeight = 0;
    int32_t SystemId = 0;
    int32_t Chamber = 0; // chamber of the glass unit that holds the bars: 0 not set, 1 outer, 2 inner
    int32_t EditMode = 0;
    int32_t ProfileId = 0;
    int32_t ColorId = 0;
    uint8_t FromBlock = 0;

    // The reference data of the opening's frame; none without one.
    TProfileLookup *Lookup() const;

    // ---- Dimension lines, drawing and the picture record ----
    std::unique_ptr<TShSizeLines> SizeLines;
    // The editor's glass field with the dimension lines.
    void DrawBackground(vh::gdi::DeviceContext &dc) const;
    // Bars, then junctions; nothing without a glass contour.
    void Draw(vh::gdi::DeviceContext &dc) const;
    void DrawEditor(vh::gdi::DeviceContext &dc) const;
    // Record 12 of a picture stream: the bars' outlines in segment order, then the junctions'
    // squares. An arc whose band cannot be made is left out.
    void WritePicture(vh::bin::BinaryWriter &stream, const TPictureTransform &transform) const;

    // ---- Editing geometry: runs to the contour and the bars, insertions, grids, moves ----
    // Crossings of the line a-b with the glass contour: the first one found, then the next one on
    // the other side of p (any next one with anySide). Sides are the signs across the line's
    // normal through p.
    bool FindContourHits(TGeoPoint a, TGeoPoint b, TGeoPoint p, bool anySide, TGeoPoint &first, TGeoPoint &second,
                         int &firstSide, int &secondSide) const;
    // The contour pair narrowed to the nearest bars on either side of p.
    bool FindBarHits(TGeoPoint a, TGeoPoint b, TGeoPoint p, TGeoPoint &first, TGeoPoint &second) const;
    // The ends of a vertical (horizontal) run through p; false, ends unchanged, without a pair.
    bool RunVertical(TGeoPoint p, bool toBars, Extended &y1, Extended &y2) const;
    bool RunHorizontal(TGeoPoint p, bool toBars, Extended &x1, Extended &x2) const;
    // Both ends take the coordinate of a junction within 1 mm of one of them.
    void SnapEnds(TGeoPoint &first, TGeoPoint &second, TShAxis axis) const;
    // A bar through the point, run as the mode says, splitting what it crosses; left selected.
    void AddLine(Extended x, Extended y, TShLineMode mode);
    void InsertLine(TGeoPoint start, TGeoPoint end);
    void InsertArc(TGeoPoint start, TGeoPoint end, const TGeoArc *arc);
    // The selected vertical (horizontal) bars moved to the coordinate, run to the nearest bars;
    // with moveJunctions the junctions on the old coordinate follow.
    void MoveSelected(Extended coord, bool vertical, Extended oldCoord, bool moveJunctions);
    void AlignSelected(Extended coord, bool vertical) { MoveSelected(coord, vertical, 0, false); }
    // Every bar on the old coordinate moved with its junctions.
    void MoveLine(Extended oldCoord, Extended newCoord, bool vertical);

    // ---- The interactive editor ----
    // The window that shows the layout's frame; none without one.
    TDesignWindow *Window() const;
    void MouseDown(uint8_t button, Qt::KeyboardModifiers shift, int32_t x, int32_t y);
    void MouseMove(Qt::KeyboardModifiers shift, int32_t x, int32_t y);
    void MouseUp(uint8_t button, Qt::KeyboardModifiers shift, int32_t x, int32_t y);
    // Toggles every bar under the point; whether any toggled.
    bool SelectAt(Extended x, Extended y, bool keep, bool updateForm);
    // A click on the opening in the construction view; keeps the window's list of layouts with
    // a selection.
    bool ClickSelect(uint8_t button, Qt::KeyboardModifiers shift, int32_t x, int32_t y);
    // The bar that a release would make.
    void DrawPreview(vh::gdi::DeviceContext &dc) const;
    void UpdateEditor();
    void ClearEditor();
    // Applies what the form holds, by its mode.
    void ApplyEditor();
    void DeleteSelected();
    void EndLineMode();
    void SetEditMode(int32_t mode) { EditMode = mode; }
    void Redraw() const;
    // Ends the editing; an empty layout is destroyed, so nothing of it may be used afterwards.
    void Reset();

private:
    struct TCrossing;
    enum class TInsertKind : uint8_t { Line, Straight, Arc };
    void InsertPiece(TGeoPoint start, TGeoPoint end, TInsertKind kind, const TGeoArc *arc);
    // Runs from p and snaps, twice as the adding does; false without a crossing pair.
    bool RunAndSnap(TGeoPoint p, bool vertical, bool toBars, TGeoPoint &a, TGeoPoint &b) const;
    // The typed offset of the selected bars (EditMode 1), or the typed size of the current
    // dimension line.
    void ApplyOffset(bool vertical);
    void ApplySize();
};
