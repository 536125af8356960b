#pragma once
#include "designer/core/ProfileRecord.h"
#include "designer/geometry/Contours.h"
#include "designer/geometry/GeoTypes.h"
#include "designer/model/DataModules.h"
#include "designer/model/OwnedList.h"
#include "designer/model/Plane.h"
#include "designer/model/Shpros.h"
#include "designer/model/SizeLine.h"
#include "designer/model/VentValve.h"

#include <QList>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class TImpost;
class TDesignWindow;
class TSizeLine;
class TPlane;
class TVentValve;
class TExtensionBarSource;
struct TDrawParams;
struct TFurGrpHE;

// The kind code of a frame: the outer frame, or the kind of sash (its name, hardware group and
// hinge side follow from it). The stored byte is the underlying value.
enum class TFrameKind : uint8_t {
    Outer = 0,
    TurnL = 1,
    TurnR = 2,
    TiltTurnL = 3,
    TiltTurnR = 4,
    StulpR = 5, // the passive leaves of a stulp pair
    StulpL = 6,
    Transom = 7,
    Unnamed = 8,
    TopHung = 9,
    Sliding1 = 10,
    Sliding2 = 11,
};

// What a sash opens as; the outer frame has none.
enum class TOpeningType : uint8_t { None = 0, WindowSash = 1, BalconyDoor = 2, LightDoor = 3, EntranceDoor = 4 };

// The bar tool of a frame: how a press and a drag on a bar act.
enum class TToolMode : uint8_t { Move = 0, Rotate = 1, ToStraight = 5, ToArc = 6, None = 11, RotateByAngle = 14 };

// The wooden class of a frame: wooden frames take their openings' light from the bars' milling.
enum class TWoodKind : uint8_t { None = 0, Wood = 1, WoodAluminium = 2 };

// The automatic dimensioning settings of a frame.
struct TDimSettings {
    int32_t Mode = 0; // 1: sash bars are dimensioned too
};

// A catch band of an impost insertion: a vertical guide at x = Pos (Orientation 0x10) or a
// horizontal one at y = Pos (0x20); the dragged impost snaps to it strictly between Lo and Hi.
struct TGuideLine {
    int32_t Orientation = 0;
    Extended Lo = 0;
    Extended Hi = 0;
    Extended Pos = 0;
};

// One construction frame: a closed contour of bars with the openings they bound, or a sash
// inside an opening of its parent frame. Holds what its bars read and write of it.
class TMainFrame {
public:
    // An empty frame bound to the global data modules.
    TMainFrame();
    virtual ~TMainFrame();
    TMainFrame(const TMainFrame &) = delete;
    TMainFrame &operator=(const TMainFrame &) = delete;

    double Scale = 0;       // millimetres per drawing unit
    int32_t HingeSign = -1; // side sign of hinges and opening sides
    TFrameKind KindCode = TFrameKind::Outer;
    TProfileRecord FrameProf; // the frame profile; its ZT is the frame's section letter
    TOpeningType OpeningType = TOpeningType::None;
    uint8_t OpeningShape = 0; // shape class of a sash's opening
    int32_t ProfSysId = 0;
    QString PaintText;      // outside, inside and rebate colours joined by '@'
    int32_t PaintParam = 0;
    TToolMode EditMode = TToolMode::None;
    uint8_t ToolActive = 0; // set for the tools that draw marks: move, rotate, rotate by angle
    uint8_t Modified = 0;
    uint8_t Building = 0;   // being built: marking modified leaves the windows alone
    uint8_t HandleMode = 0; // copy of the handle position mode of the sash's handle bar
    uint8_t Grabbed = 0;    // on the root: one of the tree's bars is held for dragging

    TOwnedList<TImpost> Bars;      // in frame order
    TOwnedList<TMainFrame> Sashes; // in creation order
    TMainFrame *ParentFrame = nullptr;
    TOwnedList<TPlane> Planes;        // the openings bounded by the bars
    TOwnedList<TPlane> OuterPlanes;   // the opening(s) bounded by the outer contour
    std::unique_ptr<TPlane> OwnPlane; // a sash's copy of the parent's opening it fills
    TOwnedList<TVentValve> VentValves;
    // The catch bands of the impost being inserted; none outside an insertion.
    std::optional<std::vector<TGuideLine>> GuideLines;

    TSizeLineList SizeLines;     // the horizontal row left to right, then the vertical row
    uint8_t HorzSizesKnown = 0;  // new horizontal dimension lines start with their value shown
    uint8_t VertSizesKnown = 0;
    uint8_t SizeEntryActive = 0; // an overall dimension is being typed
    uint8_t SizeEditLocked = 0;  // a click on a dimension value opens no editor
    uint8_t Mirrored = 0;        // typed partial sizes extend against the line's direction
    std::optional<TDimSettings> DimSettings;
    uint8_t SizeLineMode = 0;    // 0 chained, 1 cumulative dimension lines
    uint8_t SizeLineReverse = 0; // 1: the dimension rows are laid from the far end

    // On the root frame while a picture is made; not owned.
    TDrawParams *DrawParams = nullptr;
    // The detail reference point of each bar, in bar order (none for a bar without one).
    std::vector<std::unique_ptr<TGeoPoint>> DetailRefPoints;

    TDesignWindow *OwnerForm = nullptr;   // the design window that owns the construction
    TDesignWindow *OwnerWindow = nullptr; // the block window the construction is shown in
    uint8_t ShownInOwnerWindow = 0;

    TFurGrpHE *FurGroup = nullptr; // a sash's hardware group record
    THardwareLookup *FurDM = nullptr;
    TProfileLookup *OVBase = nullptr;
    TColorDM *ColorDM = nullptr;
    TWoodDM *WoodDM = nullptr;
    int32_t ModuleTag = 0;

    TDesignWindow *GetOwnerForm() const { return OwnerForm; }
    // The block window while the construction is shown there, else the owning window.
    TDesignWindow *GetActiveForm() const { return ShownInOwnerWindow ? OwnerWindow : OwnerForm; }

    // The first non-decorative bar with the given bar among its corner neighbours that the bar's
    // begin or end corners touch; it counts when it has the bar as corner neighbour on both its
    // sides, or when the touch is at the end the flag asks for.
    TImpost *FindCrossingImpost(const TImpost *bar, bool atBegin) const;
    // The axes of the bars that are no imposts, in bar order, chained into one contour; no
    // segments when there are none.
    TContour CollectOuterPoints() const;
    // Whether the point, its coordinates truncated, lies inside that contour.
    bool ContainsPoint(TGeoPoint p) const;

    uint8_t GetSizeLineMode() const { return SizeLineMode; }

    // ---- Glass: kept at the bars' outline corners, one descriptor per corner.
    // The descriptor at that corner of the first bar that has the point as an outline corner.
    TGlassDescr *GetPlaneGlass(const TGeoPoint *point) const;
    // Copies the descriptor, marked set, to that corner of every bar with the point as corner.
    void SetGlassOnBars(const TGeoPoint *point, const TGlassDescr &descr);

    // ---- What a wooden frame answers in its own way; any other frame answers none.
    // The bars connected to the bar that carry the separated-impost mark.
    virtual QList<TImpost *> SeparatedImpostsOf(TImpost * /*bar*/) const { return {}; }
    // The line of the first horizontal separated impost with both points among its points.
    virtual std::optional<TGeoLine> SeparatedSideLine(TGeoPoint /*left*/, TGeoPoint /*right*/) const
    {
        return std::nullopt;
    }

    // ---- Pictures.
    // The bar's number in the frame tree: bars that are no cover strips, not of profile type 2,
    // not drawn as lines and not decorative are counted in list order, the frame before its
    // sashes; counter carries the count across sashes. -1 when the tree does not hold the bar.
    int32_t GetImpostNumber(const TImpost *bar, int32_t &counter) const;
    // The first outer opening of the frame, then of its sashes, that holds the point.
    TPlane *FindOuterPlaneAt(int x, int y) const;
    // Fills DetailRefPoints for the frame and its sashes.
    void BuildDetailRefPoints();
    // The bar's entry of DetailRefPoints; none when the bar is not in the list.
    const TGeoPoint *GetDetailRefPoint(const TImpost *bar) const;
    // The outer end point of the end of the bar that its detail picture starts from.
    TGeoPoint DetailRefPointOf(TImpost *bar) const;

    // ---- Frame-model operations that bar edits and typed dimensions call.
    // Finds the openings again from the bars and re-attaches what they hold.
    virtual void RebuildPlanes();
    // The regions of two openings intersect.
    bool HasOverlappingPlanes() const;
    // Re-attaches every glazing-bar set to its opening.
    virtual void ReattachShpros();
    // Re-derives the axes of frame bars from the contour: type 0 all, 1 those whose neighbours
    // are no imposts, 2 those with an impost neighbour.
    virtual void UpdateFrameBarJoints(int type);
    // Recomputes all bar geometry of the tree, sashes first, and the openings.
    virtual void RecalcBars();
    // Lays out the frame's dimension lines again (spacing 0: the default).
    virtual void BuildSizeLines(int spacing);
    // Moves the bars so that the dimension lines of the rows (bit 0 horizontal, bit 1 vertical)
    // take their values.
    virtual void ApplyDimensionChange(uint8_t rows);

    // Marks the construction modified: a sash marks its root; the root takes the flag and, unless
    // it is being built, marks the windows that show it.
    void SetModified(bool modified);
    // After the bar moved: every other impost with corners pinned to the bar's points is placed
    // from those corners again.
    void UpdateNeighbourJoints(TImpost *bar);
    // The bars on either side of the given bar where it meets others at p: the given bar runs
    // from p toward its e (atBegin) or its b, every other bar with an outline corner at p along
    // that corner's long side. first is the bar on the side of the bar's b2 or e2 corner, second
    // on the side of b1 or e1; false when either is missing. No bar changes.
    bool SplitBarAt(const TImpost *bar, bool atBegin, TImpost *&first, TImpost *&second, TGeoPoint p) const;

    // ---- The bar along an opening's side; this frame only, none when no bar qualifies.
    // The first bar that holds both points.
    TImpost *FindBarBySegment(TGeoPoint p1, TGeoPoint p2) const;
    // The first bar that the segment between the points touches.
    TImpost *FindImpost(TGeoPoint p1, TGeoPoint p2) const;

    // ---- Wooden frames.
    virtual TWoodKind WoodKind() const { return TWoodKind::None; }
    // The wooden module's extension bars; none for other frames.
    virtual TExtensionBarSource *ExtensionBars() const { return nullptr; }

    TOwnedList<TShpros> Shpros; // the muntin layouts of the openings
};

// The outermost frame of the frame's parent chain.
TMainFrame *GetRootFrame(TMainFrame *frame);
