#pragma once
#include "designer/core/GlassDescr.h"
#include "designer/core/ProfileRecord.h"
#include "designer/core/WoodColors.h"
#include "designer/geometry/Contours.h"
#include "designer/geometry/GeoTypes.h"
#include "designer/model/bar/BarKinds.h"
#include "designer/model/DataModules.h"
#include "designer/model/dimension/Fittings.h"
#include "designer/model/frame/FrameMeasures.h"
#include "designer/model/HardwareLookup.h"
#include "designer/model/WoodLookup.h"
#include "designer/model/frame/KitKey.h"
#include "designer/model/price/LaminatedBars.h"
#include "designer/model/NewWindowParams.h"
#include "designer/model/frame/OffsetSide.h"
#include "designer/model/OwnedList.h"
#include "designer/model/opening/Plane.h"
#include "designer/model/muntin/Shpros.h"
#include "designer/model/bar/SideSeg.h"
#include "designer/model/dimension/SizeLine.h"
#include "designer/model/opening/VentValve.h"
#include "designer/model/price/WorkLine.h"
#include "designer/util/ShapeContour.h"
#include "platform/gdi/DrawingObjects.h"

#include <QList>
#include <QRecursiveMutex>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QVector>
#include <Qt>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <variant>
#include <vector>

class QImage;
class TImpost;
struct TSideSeg;
class TListItem;
class TDesignWindow;
class TSizeLine;
class TPlane;
class TVentValve;
class TExtensionBarSource;
struct TCompatRow;
struct TDrawParams;
struct TCutBar;
struct TSaveFrame;
struct TSaveImpost;
struct TGlassUnitSave;
class TBufData;
namespace vh::gdi {
class DeviceContext;
}
namespace vh::bin {
class BinaryWriter;
}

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

// A leaf of a stulp pair, opening to the right or to the left.
inline bool IsStulpKind(TFrameKind kind) { return kind == TFrameKind::StulpR || kind == TFrameKind::StulpL; }

// What a sash opens as; the outer frame has none.
enum class TOpeningType : uint8_t { None = 0, WindowSash = 1, BalconyDoor = 2, LightDoor = 3, EntranceDoor = 4 };
// A light or entrance door: the leaves that rest on a threshold and take door hardware.
inline bool IsDoorOpening(TOpeningType type)
{
    return type == TOpeningType::LightDoor || type == TOpeningType::EntranceDoor;
}

// The bar tool of a frame: how a press and a drag on a bar act.
enum class TToolMode : uint8_t {
    Move = 0,
    Rotate = 1,
    ToStraight = 5,
    ToArc = 6,
    Delete = 7,
    Insert = 10,
    None = 11,
    JointType = 12,
    SectionHighlight = 13, // decor layout: the section of a decorative bar under the mouse
    RotateByAngle = 14
};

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
    // The same, for the wooden frames to fill.
    static std::unique_ptr<TMainFrame> CreateEmpty();
    // The outer rectangular frame of a new window: width by height millimetres from (x, y), in
    // the profile system's frame profile; a scale of -1 is derived from the width.
    static std::unique_ptr<TMainFrame> CreateFromContour(double width, double height, double scale, Extended x,
                                                         Extended y, uint8_t windowType, TDesignWindow *owner,
                                                         int32_t profSys, int32_t colorId, const TGlassDescr &glass,
                                                         uint8_t openingType);
    // The outer frame of a shape plug-in's contour (a corner entry, or the arc of the segment
    // from the corner before to the next). None for a damaged contour: a short or long buffer,
    // an unknown flag, an arc first or twice in a row, a value that is no finite number, fewer
    // than three corners without an arc, corners whose inset sides do not meet.
    static std::unique_ptr<TMainFrame> CreateFromPoints(const TShapeContour &contour, double scale, uint8_t windowType,
                                                        TDesignWindow *owner, int32_t profSys, int32_t colorId);
    // A sash of that kind in the parent's opening, its contour the opening moved inward by the
    // sash profile of the letter zt (the default profile when empty). The caller adds it to the
    // parent's sashes.
    static std::unique_ptr<TMainFrame> CreateSash(TFrameKind kind, TPlane *opening, TDesignWindow *owner,
                                                  TMainFrame *parent, double scale, int32_t profSys, int32_t colorId,
                                                  TOpeningType openingType, const QString &zt);
    // The body of CreateSash, run on a frame just made.
    void InitSash(TFrameKind kind, TPlane *opening, TDesignWindow *owner, TMainFrame *parent, double scale,
                  int32_t profSys, int32_t colorId, TOpeningType openingType, const QString &zt);
    // Where the constructor bodies make a bar, a sash or run the recalculation handler; a frame
    // of another material makes its own kind.
    virtual std::unique_ptr<TImpost> NewBarFromSaved(TSaveImpost &saved);
    virtual std::unique_ptr<TImpost> NewBarByProfile(uint8_t profType, int32_t profSys, int32_t colorId);
    virtual std::unique_ptr<TImpost> NewBarByProfileEx(uint8_t profType, int32_t openingType, int32_t profSys,
                                                       int32_t colorId, const QString &zt);
    virtual std::unique_ptr<TMainFrame> NewEmptyFrame() const;
    // The rebuild's pass over the bars' own stored fields, once every bar of the frame exists.
    virtual void RestoreOwnBarFields(const TSaveFrame &saved) { (void)saved; }
    // The rebuild places its bars: every impost finds its neighbours, then every bar sets its axis.
    virtual void PlaceRestoredBars();
    // The openings a stored opening's glass and exclusions go to: every opening with a vertex at
    // its first point.
    virtual QList<TPlane *> OpeningsOfSavedPlane(const TSaveFrame &saved, size_t index) const;
    // The frame's own extras of another material: written with the snapshot, read back by the
    // rebuild (in a window only) once the openings are made.
    virtual void SaveOwnToSvFrame(TBufData &extras) const { (void)extras; }
    virtual void RestoreOwnFrameFields(const TBufData &extras) { (void)extras; }
    // After the contour bars of a new outer frame are linked, before their axes are set.
    virtual void ContourBarsLinked() {}
    // The last steps of a new outer frame before the being-built mark is cleared.
    virtual void FinishNewOuterFrame();
    // The recalculation handler a constructor body ends with.
    virtual void RunOwnRecalcHandler() { OnRecalcTimer(); }
    // The last step of a frame's rebuild from its record (with or without a window), after its
    // sashes.
    virtual void RebuiltFromSnapshot(const TSaveFrame &saved) { (void)saved; }
    // The hinge sign of a new sash in the parent: the parent's, turned for a parent that is
    // itself a sash of a T section.
    static int32_t SashHingeSign(const TMainFrame &parent);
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
    int32_t FrameColorId = 0; // the frame profile's colour once it is loaded
    uint8_t WindowType = 0;   // of the profile compatibility list: 3 for a sash
    uint8_t DisplayFlags = 4; // 1 redraw, 2 dimension lines shown, 4 sashes shown
    TGlassDescr CommonGlass;  // the glass the whole frame was given when it was made
    QString PaintText;        // outside, inside and rebate colours joined by '@'
    int32_t PaintParam = 0;
    TToolMode EditMode = TToolMode::None;
    uint8_t ToolActive = 0; // set for the tools that draw marks: move, rotate, rotate by angle
    uint8_t Modified = 0;
    uint8_t Building = 0;       // being built: marking modified leaves the windows alone
    uint8_t Destroying = 0;     // being destroyed: marking modified does nothing
    int32_t SashNumber = 0;     // unique in the root's tree; 0 for the outer frame
    int32_t MosNetItemId = -1;  // the additional item of the sash's mosquito net
    int32_t SubProfItemId = -1; // the additional item of the frame's sub-profile
    uint8_t HandleMode = 0;     // copy of the handle position mode of the sash's handle bar
    uint8_t Grabbed = 0;        // on the root: one of the tree's bars is held for dragging

    TOwnedList<TImpost> Bars;      // in frame order
    QList<TImpost *> SortedBars;   // the bars in numbering order (SortImposts)
    TOwnedList<TMainFrame> Sashes; // in creation order
    TMainFrame *ParentFrame = nullptr;
    TOwnedList<TPlane> Planes;        // the openings bounded by the bars
    TOwnedList<TPlane> OuterPlanes;   // the opening(s) bounded by the outer contour
    std::unique_ptr<TPlane> OwnPlane; // a sash's copy of the parent's opening it fills
    // The own plane's vertices from the one where the first bar's parent bar begins.
    QList<TPlaneVertex> OwnPlaneVertices;
    TOwnedList<TVentValve> VentValves;
    // The catch bands of the impost being inserted; none outside an insertion.
    std::optional<std::vector<TGuideLine>> GuideLines;

    TSizeLineList SizeLines;    // the horizontal row left to right, then the vertical row
    uint8_t HorzSizesKnown = 0; // new horizontal dimension lines start with their value shown
    uint8_t VertSizesKnown = 0;
    uint8_t SizeEntryActive = 0; // an overall dimension is being typed
    uint8_t WaitingForSizes = 0; // a typed digit waits for the block's size entry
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

    // The settings: none until a kit description was given, then the frame's own block.
    TFurGrpHE *FurGroup = nullptr;
    TFurGrpHE SettingsBlock;
    // Restarted by every modified mark of the tree, on the root only; fires OnRecalcTimer.
    std::unique_ptr<QTimer> RecalcTimer;
    THardwareLookup *FurDM = nullptr;
    TProfileLookup *OVBase = nullptr;
    TColorLookup *ColorDM = nullptr;
    TWoodLookup *WoodDM = nullptr;
    int32_t ModuleTag = 0;

    // ---- Editing and display state.
    uint8_t Dragged = 0; // a press of the move or rotate tools that no bar took, at PressX, PressY
    int32_t PressX = 0;
    int32_t PressY = 0;
    TToolMode PrevEditMode = TToolMode::None;
    uint8_t WhiteGlass = 0;                // openings draw plain white glass (stored-design pictures)
    TGeoPoint *HighlightedJoint = nullptr; // the bar end under the pointer in the joint tool
    // The bar or opening picked with Shift held (on the root).
    std::variant<std::monostate, TImpost *, TPlane *> HighlightedElement;
    // The labels of the frame's pictures, across and turned upright.
    vh::gdi::Font LabelFont{.name = QStringLiteral("Times New Roman"), .height = 20, .weight = 700, .charSet = 0};
    vh::gdi::Font VertLabelFont{
        .name = QStringLiteral("Times New Roman"), .height = 20, .weight = 700, .escapement = 900, .charSet = 0};
    TImpost *InsertedBar = nullptr; // the temporary bar of the insertion tool
    uint8_t DrawFailed = 0;         // drawing failed: not drawn, no pointer handling or timer
    uint8_t WindowFlag = 1;         // read by the design window when it makes its first frame
    int32_t KeptValue = 0;          // saved and restored unchanged
    TGeoPoint OuterBoxCorner;       // left and top of the first outer opening's box
    TGeoPoint OuterCentre;          // centre of the first outer opening's inner box
    TContour OuterContour;          // the first outer opening's contour
    QRecursiveMutex Lock;           // held by the plane rebuild against re-entry

    // ---- Colours, glazing and hardware settings.
    int32_t PendingColorId = 0; // colour under test for the tree (-1 for a wooden sash)
    int32_t Color2Id = 0;       // second colour of the new-window dialog
    int32_t PaintedSides = 0;   // painted sides of the new-window dialog; a sash takes its parent's
    uint8_t ColorsTaken = 0;    // the new-window dialog's colour settings were taken
    int32_t ExtraColorId = 0;   // part of the kit key
    int32_t PaintIds[4] = {};   // the design window's colour ids; the fourth the gasket colour
    QString Marking;
    int32_t BeadId = 0;
    int32_t BeadStyleId = 0;
    int32_t BeadResId = 0;
    int32_t FurSysId = 0;
    int32_t SubFurId = 0;
    int32_t HandleId = 0;          // the sash's handle (HANDLES.COMPON_ID)
    int32_t OverlayColorId = 0;    // colour of hardware overlays
    QString KitText;               // ids of the chosen sub-kits, each followed by a blank
    QString KitName;               // "Общий комплект" or the COMPL_ID of the common kit
    TKitKey KitKey;                // the sash's last kit choice; cleared to force a new one
    int32_t FrameFlags = 0;        // bit 0: the kit was put together by hand
    int32_t ReverseHandle = 0;     // 1 handle on the reverse side, 0 not, 2 not available
    int32_t DrainageMode = 0;      // outer frame: 0 normal, 1 reverse, 2 none
    TImpost *StulpStrip = nullptr; // the cover strip found for the sash
    uint8_t FurListChanged = 0;    // on the root: a sash's hardware lines were replaced
    TProfileRecord SubProf;        // the sub-profile; id -1 for none
    QStringList InfoLines;         // one per hardware line of the sash
    QList<int32_t> InfoLineComponents;

    // ---- Materials, prices and counts.
    std::vector<TWorkLine> FurLines; // the sash's hardware lines
    std::vector<int32_t> FurLineZones;
    std::vector<TWorkLine> Materials[7]; // the seven material slots of the bill of materials
    std::vector<TWorkElem> Overrides;    // the work elements the user switched off
    double Price = 0;
    double PurchaseSum = 0;
    double Weight = 0; // kg of profiles and glass units
    int32_t NonStdFlags = 0;
    int32_t Workshop = 0;
    int32_t MosNetType = -1;
    uint8_t OwnNet = 0; // the sash gets a net of its own, not one across its stulp pair
    int32_t NetValues[3] = {-1, -1, -1};
    int32_t NetType = -1;
    double NetSums[2] = {};      // purchase and sale of the tree's mosquito nets
    double ReservedSums[2] = {}; // always 0
    double LabourSums[2] = {};   // root: purchase and sale of the labour cost
    int32_t FrameCounts[7] = {}; // root: the counts for the labour cost and the documents
    double ExtraPrice = 0;       // outer frame: typed in the design window
    uint8_t ExtraPriceFlag = 1;
    uint8_t SideFlag = 1;       // side of the construction; with the hinge sign, the hinge sides
    QString BlockText;          // article text made by the recalculation timer
    void *ProductLinks[2] = {}; // the products of a commercial offer; not owned

    TDesignWindow *GetOwnerForm() const { return OwnerForm; }
    // Another owning window: the dimension lines move to it with their editors.
    void SetOwnerForm(TDesignWindow *form);
    // Binds the data modules of the set; a null set, or a null member, means the global one.
    void SetDataModules(const TDataModuleSet *set);
    // Loads the frame profile of that id: its colour becomes the frame's, its width is narrowed by
    // W2 (L section) or twice W2, and a sash takes its hinge sign from its parent again.
    void SetFrameProfile(int32_t profId, uint8_t windowType);
    // Ties the contour bars of every sash, all the way down, to the parent bars they lie on.
    void LinkSashesToBars();
    void LinkSashToBars(TMainFrame *sash);
    // The block window while the construction is shown there, else the owning window.
    // A position's own constructions shown in block layout have no block window: their own one
    // answers (without it they would be stored and priced without their material).
    TDesignWindow *GetActiveForm() const { return ShownInOwnerWindow && OwnerWindow ? OwnerWindow : OwnerForm; }

    // The first non-decorative bar with the given bar among its corner neighbours that the bar's
    // begin or end corners touch; it counts when it has the bar as corner neighbour on both its
    // sides, or when the touch is at the end the flag asks for.
    TImpost *FindCrossingImpost(const TImpost *bar, bool atBegin) const;
    // The axes of the bars that are no imposts, in bar order, chained into one contour; no
    // segments when there are none.
    TContour CollectOuterPoints() const;
    // Whether the point, its coordinates truncated, lies inside that contour.
    bool ContainsPoint(TGeoPoint p) const;

    // ---- The plane rebuild: the openings found again from the bars (RebuildPlanes), with what
    // the user attached to the old ones carried over. Held under Lock for its whole length.
    // RebuildPlanes of every direct sash, in order, then of this frame.
    void RebuildAllPlanes();
    // Chains the pool's pieces from the current point on: the first piece with its start, or
    // failing that its end, within 0.01 of the point (x and y) is taken out, its touching end and
    // its bar appended as a vertex, and the trace goes on from its other end. Whether at least
    // one piece was appended.
    bool TracePlaneContour(std::vector<TSideSeg> &pool, QList<TPlaneVertex> &vertices, TGeoPoint current);
    // Appends detached copies of the openings that are excluded or bead-excluded, with both flags.
    void KeepExcludedPlanes(std::vector<std::unique_ptr<TPlane>> &kept) const;
    // Each opening takes the flags of the kept copies it shares two vertices with, a later copy
    // over an earlier one; the copies are released.
    void RestoreExcludedFlags(std::vector<std::unique_ptr<TPlane>> &kept);
    // Gives every sash a copy of the opening it fills: the one with its own plane's vertices,
    // else the one its glass overlaps most; none overlapping leaves its own plane. The number of
    // sashes.
    int32_t MatchSashPlanes();
    // Selects the opening whose inner region overlaps the region most; none when none overlaps.
    void ReselectPlane(const vh::gdi::Region &remembered);
    // The contour of the first outer opening into fresh; whether it differs from the cached one in
    // its count or any field (true when nothing is cached).
    bool OuterContourChanged(TContour &fresh) const;
    // Left and top of the first outer opening's region box; (0, 0) without outer openings.
    void GetOuterBoxCorner(TGeoPoint &corner) const;
    // The polygon of an opening's corners in whole units, an arc side along the circle about its
    // bar's axis centre through its two corners by 101 points; winding fill.
    vh::gdi::Region CreateContourRegion(const TPlane *plane) const;
    // A frame or sash bar, or its first parent bar, takes no overlap (profile type 2) or is drawn
    // as its axis only.
    bool HasNoOverlapBar() const;

    uint8_t GetSizeLineMode() const { return SizeLineMode; }

    // ---- Glass: kept at the bars' outline corners, one descriptor per corner.
    // The descriptor at that corner of the first bar that has the point as an outline corner.
    TGlassDescr *GetPlaneGlass(const TGeoPoint *point) const;
    // Copies the descriptor, marked set, to that corner of every bar with the point as corner.
    void SetGlassOnBars(const TGeoPoint *point, const TGlassDescr &descr);

    // ---- The operations the wooden frames override, declared in the order of their slots. Until
    // their own parts of the model are built, the base answers leave the frame as it is.
    virtual void EmptySlot0() {}
    // Starts inserting a vertical (horizontal) bar into the selected opening; whether it started.
    virtual bool StartVertImpost();
    virtual bool StartHorImpost();
    // Draws the frame, its openings and sashes at the target size; window is the design window
    // drawn in, none for bitmaps. False when drawing failed or is switched off.
    virtual bool Draw(vh::gdi::DeviceContext *dc, TDesignWindow *window, int32_t width, int32_t height);
    // Lays out the frame's dimension lines again (spacing 0: the default).
    virtual void BuildSizeLines(int spacing);
    // Appends the cutting records of the tree, one per numbered bar that is not excluded, each
    // with its colour text and frame number; a sash runs with the frame number raised by one
    // for each sash before it and itself. False stops the walk.
    virtual bool FillCutRecords(QVector<TCutBar> &bars, int32_t frameNumber);
    // The same through the bars' second fill; never stops.
    virtual bool FillCutRecordsAlt(QVector<TCutBar> &bars, int32_t frameNumber);
    // Draws the dimension lines; false when they are hidden (display flag bit 1 clear).
    virtual bool DrawSizeLines(vh::gdi::DeviceContext *dc);
    // The bars in the order of CompareBarsForNumbering, equal ones as in the bar list.
    virtual void SortImposts();
    // The material slots of the bill of materials: each fills its array and adds its purchase and
    // sale sums; ignoreSwitches disregards every manual switch-off and excluded bar.
    virtual void CalcBeadsAndGaskets(double &purchase, double &sale, int32_t &glazedCount, bool ignoreSwitches);
    virtual void CalcReinforcement(double &purchase, double &sale, bool ignoreSwitches);
    virtual void CalcGaskets(double &purchase, double &sale, bool ignoreSwitches);
    virtual void CalcExtraProfiles(double &purchase, double &sale, bool onlyExtra, bool ignoreSwitches);
    virtual void CalcDrainage(double &purchase, double &sale, bool ignoreSwitches);
    // Replaces the bar by a new frame bar; false when the frame has no frame bar.
    virtual bool RebuildAroundImpost(TImpost *bar);
    // Gives the bar the frame-bar profile and frees its joints.
    virtual bool ReleaseImpostJoints(TImpost *bar);
    // The bar takes the first frame bar's profile and role 1, the face on the -n side of its axis
    // kept in place, its ends on its neighbours' axes; then outlines, openings and bars again.
    void GiveFrameBarProfile(TImpost *bar);
    // Removes and destroys the attached bars that lie along the bar.
    virtual void RemoveAttachedImposts(TImpost *bar);
    // An attached bar that RemoveAttachedImposts keeps, only clearing its attached flag.
    virtual bool KeepsAttachedBar(const TImpost * /*bar*/) const { return false; }
    // The opening's contour moved inward for a sash, one side per opening vertex; orientation 1
    // when the sides run against the order of the sash's bars.
    virtual std::vector<TOffsetSide> BuildOffsetContour(TPlane *plane, int32_t &orientation);
    // How far BuildOffsetContour moves side i of the opening (drawing units): an arc side along
    // its radius, and the point a straight side's offset line passes through (mid is the side's
    // middle, normal its inward unit normal). A frame of another material has its own rules.
    virtual Extended ArcSideOffset(const TPlane &plane, qsizetype i, const TImpost &sideBar) const;
    virtual TGeoPoint StraightSideBase(const TPlane &plane, qsizetype i, TGeoPoint mid, TGeoPoint normal) const;
    // The default reach of a sash onto the frame: half the frame profile plus its W1 (drawing units).
    Extended SashReach() const { return (FrameProf.GABAR * 0.5 + FrameProf.W1) / Scale; }
    // Ors the non-standard flags of the frame and its sashes into flags.
    virtual void GetNonStandardFlags(int32_t &flags);

    // ---- What a wooden frame answers in its own way; any other frame answers none.
    // The material letter: 'W' for a wooden frame, 'P' for any other.
    virtual char GetMaterialCode() const { return 'P'; }
    // The wood colour set of a wooden frame; empty for any other.
    virtual TWoodColors GetWoodColors() const { return {}; }
    // The paint components of a wooden frame's painting, one per kind; none for any other.
    virtual void CalcPaintCost(TPaintComponents &components) const { components.clear(); }
    // The profile the materials count the bar as: a wooden bar's wood profile, else its own.
    virtual int32_t MaterialProfileOf(const TImpost &bar) const;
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
    // The bars that numbering and the detail reference points walk: the bar list, or what a
    // frame puts in its place while a cutting pass or a picture runs.
    virtual QList<TImpost *> NumberingBars() const { return {Bars.begin(), Bars.end()}; }
    // The bars of NumberingBars that are not the frame's own.
    QList<TImpost *> StandInBars() const;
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
    // Moves the bars so that the dimension lines of the rows (bit 0 horizontal, bit 1 vertical)
    // take their values.
    virtual void ApplyDimensionChange(uint8_t rows);

    // Marks the construction modified: a sash marks its root; the root restarts its recalculation
    // timer, takes the flag and, unless it is being built, marks the windows that show it and
    // their block managers. A frame being destroyed ignores the mark.
    void SetModified(bool modified);
    // The recalculation after the last edit, 500 ms later; the timer stops until the next mark.
    void OnRecalcTimer();
    // The sub-profile's additional item, when the frame has one: quantity pieces of the bottom
    // length, priced again.
    void UpdateSubProfileItem(int32_t quantity);
    // Takes a copy of the kit description as the settings when it differs from the frame's block;
    // none, or an equal block, changes nothing.
    void SetSettingsBlock(const TFurGrpHE *block);

    // Gives a new hardware system to every sash of the tree, sashes first, and chooses each one's
    // kit again: handle mode 0, the common kit, the settings and the first handle; the root then
    // recalculates once.
    void ApplyFittingsSystem(int32_t furSysId, int32_t subFurId);
    // A sash's kit: the default handle mode of its hardware system and the first common kit of
    // its hardware string as the kit name, the kit text emptied.
    void ChooseCommonKit();
    // A sash's settings from the kit description of its hardware, then its first handle.
    void ApplyKitDescription();
    // Refreshes the caption of a new sash bar's list entry; its profile column shows the sash
    // profile's description, "-" for none.
    void RefreshListItem(TImpost &bar);
    // A new sash's glass: the parent's at the first vertex of its opening, with its bead.
    void TakeParentGlass();

    // ---- Steps that the glass, sash and hardware parts of the model fill; until then they leave
    // the frame as it is.
    // Chooses the glazing bead for the glass into its bead fields; false when none fits.
    // useBeadColor: the glass's bead colour, else the frame colour.
    bool SelectBeadForGlass(TGlassDescr &glass, bool useBeadColor = false);
    // The shortest and the longest rebate of a sash, whole millimetres.
    int32_t GetMinRebateLength();
    int32_t GetRebateLength();

    // Deletes the additional items of the frame and its sashes (net, sub-profile, vent valves)
    // from the position, when the construction or sash is removed for good. Freeing a frame
    // leaves them: a frame is also freed when a snapshot replaces it.
    void RemoveAdditionalItems();

    // ---- Sash numbers and the numbering order of the bars.
    // The highest sash number in the root's tree, 0 without sashes.
    int32_t GetMaxSashNumber();
    // The index of the bar whose ends are nearest the two points; -1 when none is.
    int32_t FindNearestBar(TGeoPoint a, TGeoPoint b) const;
    // After the bar moved: every other impost with corners pinned to the bar's points is placed
    // from those corners again.
    void UpdateNeighbourJoints(TImpost *bar);
    // The bars on either side of the given bar where it meets others at p: the given bar runs
    // from p toward its e (atBegin) or its b, every other bar with an outline corner at p along
    // that corner's long side. first is the nearest bar turning from that direction d toward
    // (d.y, -d.x), the side of the bar's b2 or e2 corner; second the nearest the other way, where
    // a bar along d itself (to within 1e-6 radians) also counts. False, outs untouched, when
    // either is missing. No bar changes.
    bool GetBarsAroundEnd(const TImpost *bar, bool atBegin, TGeoPoint p, TImpost *&first, TImpost *&second) const;

    // ---- The bar along an opening's side; this frame only, none when no bar qualifies.
    // The first bar that holds both points.
    TImpost *FindBarBySegment(TGeoPoint p1, TGeoPoint p2) const;
    // The first bar that the segment between the points touches.
    TImpost *FindImpost(TGeoPoint p1, TGeoPoint p2) const;

    // ---- The fixed-glazing split: a horizontal mullion across a rectangular opening at a height
    // (mm) above the lower edge of its bottom bar, its profile the first mullion profile of the
    // system compatible with the window type (1 to 4); the opening below it takes the filling.
    enum class TFillingSplit : uint8_t {
        Split,
        Unchanged,     // a side bar missing, a sloping bottom bar, no mullion profile, no crossing
        HeightOutside, // the height does not fall inside the opening; nothing was done
    };
    TFillingSplit SplitForFilling(TPlane *plane, double heightMm, int32_t windowType, const TGlassDescr &filling);

    // ---- Wooden frames.
    virtual TWoodKind WoodKind() const { return TWoodKind::None; }
    // The wooden module's extension bars; none for other frames.
    virtual TExtensionBarSource *ExtensionBars() const { return nullptr; }
    // The dimension lines of the frame's chains of extension bars (wooden frames only).
    virtual std::span<const TExtSizeLine> SizeMarks() const { return {}; }
    // The lines of SizeMarks in the font, their lengths above the midpoints; then the sashes'.
    void DrawWoodSizeMarks(vh::gdi::DeviceContext &dc, const vh::gdi::Font &font) const;

    TOwnedList<TShpros> Shpros; // the muntin layouts of the openings

    // ---- Sashes and opening types: adding, fitting and removing sashes, stulp pairs, hinge and
    // opening sides, nets, rebate lengths, and the selection and edit-mode services they use.
    // The name of the frame's kind; empty for the outer frame and the kinds without one.
    QString GetOpeningTypeName() const;
    // A sash of the kind in the first selected opening, appended to the sashes; none when no
    // opening is selected or the profile check (run when check is not 0) refuses. A stulp leaf
    // takes its partner's opening type and kit name, and the bar between them becomes a cover strip.
    // Wooden frames make sashes of their own material.
    virtual TMainFrame *AddSash(TFrameKind kind, TOpeningType openingType, const QString &zt, uint8_t check);
    // The hardware backset of a sash (millimetres); 0 leaves the profile's.
    virtual int32_t GetSashBackset() const { return 0; }
    // A new bar of the frame's material copying the bar.
    virtual std::unique_ptr<TImpost> CopyBar(const TImpost &bar) const;
    // Whether a threshold running under the side bars gets frame-profile bars along its inner side.
    virtual bool LaysFrameBarsOnThreshold() const { return WoodKind() == TWoodKind::None; }
    // Turns the bottom bar of the selected opening into a threshold of the profile (-1 none) or,
    // with gap set, into a gap marker of that height (mm), and reshapes the bars around it.
    // sashKind: the opening type of the door's sash (a stulp leaf also takes the frame bar beyond
    // the cover strip).
    void FitThreshold(TImpost *left, TImpost *right, TImpost *bottom, bool gap, double heightMm, int32_t profId,
                      TFrameKind sashKind);
    // The threshold of construction variant 1: the bottom bar runs on under the side bars.
    void LayThresholdOnFrame(TImpost *left, TImpost *right, TImpost *bottom, bool gap, double heightMm, int32_t profId);
    // Beside a stulp door: the threshold runs on past the cover strip at its end to where the frame
    // bar beyond it ended; that frame bar goes and the strip ends on the threshold.
    void CarryThresholdPastCoverStrip(TImpost *bottom);
    // The vertical bar between the opening and the one turn or tilt-turn sash (not except) whose
    // handle bar lies on it, on the opening's left (left) or right side; sash receives that sash.
    // None, and sash none, for every ambiguous case.
    TImpost *FindNeighbourSash(const TMainFrame *except, const TPlane *plane, bool left, TMainFrame *&sash) const;
    // Adds, or moves, the one horizontal impost of a door leaf at height millimetres above the
    // parent bar (none: the parent bar under the sash's bottom bar); the opening below or above it
    // takes the glass.
    void AddSashImpost(TImpost *parentBar, double height, const TGlassDescr &glass);
    // Re-fits the sash, and its own sashes, to the opening of the parent it fills.
    void FitSashToPlane();
    // Removes and destroys the sash; false, with nothing changed, when it is not one of this
    // frame's sashes or its net may not be deleted. partner: close a door threshold; stulp: turn
    // cover strips back into imposts; threshold: close a freed door opening by a bar.
    bool RemoveSash(TMainFrame *sash, bool partner, bool stulp, bool threshold, int32_t itemFlag);
    // The largest opening type of the direct sashes, at least a window sash.
    TOpeningType GetMaxOpeningType() const;
    // A bar of the frame lies on a cover strip (its first parent bar is one).
    bool HasStulpBar() const;
    // For a stulp sash, the first other sash of the parent that is one too; none otherwise.
    TMainFrame *FindStulpPartner() const;
    // The first bar of the frame that is a cover strip; the first with a hinge marker.
    TImpost *FindCoverStripBar() const;
    TImpost *FindHingeBar() const;
    // The distance in millimetres from the cover strip's far crossing with the bar it ends on to
    // that bar's nearer left corner; 0 without a cover strip or a crossing.
    long double MeasureSashBar() const;
    // The sides (0 or 1) the sash hinges and opens on, from the root's hinge sign and side flag.
    uint8_t GetHingeSideFlag();
    uint8_t GetOpeningSideFlag();
    // The angles at both ends of the hinge bar are no smaller than UG_OPN_TRN degrees; false
    // without a hinge bar or one of its neighbours.
    bool CheckMinSashAngles() const;
    // The size in millimetres of the net of that type for the sash, across a stulp pair unless the
    // sash has its own net.
    void GetNetSize(int32_t netType, int32_t &width, int32_t &height);
    // Gives each sash of the tree the net type saved for it with the order position.
    void LoadNets(int32_t orderId, int32_t pos);
    // The sash of that number in the root's tree takes the net item and type.
    void SetSashNet(int32_t sashNumber, int32_t itemId, int32_t netType);
    // The first frame of the root's tree, in walk order, with that sash number.
    TMainFrame *FindSashById(int32_t sashNumber);
    // The innermost sash of the first direct sash whose tree holds a selected opening; none.
    TMainFrame *GetSelectedSash() const;
    // For every sash of the tree, in walk order, its running number in the root's tree.
    void CollectSashNumbers(QList<int32_t> &numbers);
    // The sash bars of the tree whose chain of first parent bars ends at the bar, each once and
    // without the bars met on the way.
    void CollectSashSideBars(const TImpost *bar, QList<TImpost *> &bars) const;
    // Add the number of sashes of the tree, of all or of one opening type.
    void CountAllSashes(int32_t &count) const;
    void CountSashesOfType(int32_t &count, TOpeningType type) const;
    // A direct sash has the section letter T; a direct sash is a door (light or entrance).
    bool HasTSash() const;
    bool HasKind4Sash() const;
    TMainFrame *GetStulpPartner() const { return FindStulpPartner(); }
    // A sash, no stulp leaf, one of whose bars lies on a cover strip.
    bool HasCoverStripSashBar() const;
    // The lock element of the first sash of the tree whose cover strip lies on the bar; -1.
    int32_t FindCoverStripLockElement(const TImpost *bar) const;
    // The first hardware line of a sash that is a gearbox or lock; -1 for none and the frame.
    int32_t FindLockElement() const;
    // Painted or laminated as a whole (paint bits 0 and 1), or in part (bits 2 and 3); a wooden
    // frame counts as painted whole.
    bool IsFramePaintAll() const;
    bool IsFramePaintPart() const;
    // Zeroes the kit key of every frame of the tree, so that every kit is chosen again.
    void ClearSashOptionBlock();
    // Empties the switched-off work elements of the frame, and of its sashes unless onlyThis.
    void ClearWorkElemOverrides(bool onlyThis);
    bool HasWorkElemOverrides() const;
    // The tool of the frame and its sashes; the inserted bar goes, the first selected opening is
    // cleared unless the tool inserts.
    void SetEditMode(TToolMode mode);
    // clearOthers: every other opening of the tree loses its mark; otherwise the opening takes it.
    void SelectPlane(TPlane *plane, bool clearOthers);
    // Every opening of the frame and its sashes but the given one loses its mark.
    void DeselectPlanesExcept(const TPlane *plane);
    // The bars along the first selected opening's sides: the vertical one running up, the one
    // running down, and the horizontal one running left; none where there is none.
    void GetSelectedPlaneSides(TImpost *&up, TImpost *&down, TImpost *&left) const;
    // The frame bars and threshold bars of the tree lose their chosen connectors and are placed
    // again.
    void ResetFrameJoints();
    // Puts a new handle marker of the mode on the sash's bar: the handle height is given
    // (millimetres, plus W2 when addW2), the remembered one of a free handle, or the kit's.
    TFittings *PlaceHandleMarker(TImpost *bar, uint8_t mode, std::optional<double> givenHeight, bool addW2,
                                 double rememberedHeight);
    // The settings block from the kit description of the sash's kit, handle and rebate lengths,
    // for the sash's handle position mode or the one given.
    void TakeKitSettings();
    void TakeKitSettings(uint8_t handleMode);
    // A stulp leaf that lost its partner becomes a turn sash of its side letter with the removed
    // sash's handle on its former stulp bar.
    void TurnStulpLeaf(TImpost *bar, int32_t handleId);
    // Closes the opening a door leaf left by a bar along its bottom, when the bottom runs
    // exactly between the two side bars.
    void CloseDoorOpening(const TMainFrame &removed);
    // A frame-profile bar of the system and colour laid along the side piece, inside of it, its ends
    // abutting on the bars at the piece's ends; it carries the added mark.
    TImpost *LayAddedBar(const TSideSeg &piece, TGeoPoint along, int32_t profSys, int32_t colorId);
    // Selects the opening whose side bars and bottom bar are the given ones (any when a bottom of
    // none is given); false when there is none.
    bool SelectPlaneWithSides(const TImpost *side1, const TImpost *side2, const TImpost *bottom);

    // ---- The opening along a bar's side piece.
    // The first opening with a side holding both points, this frame's before its sashes'; none
    // when no opening has one.
    TPlane *FindPlaneBySegment(TGeoPoint p1, TGeoPoint p2) const;
    // ---- What the bars' profile settings and connector choice ask of their frame.
    // Whether an odd number of the frames from this one up to the root are sashes of a T section
    // (letter 'T' with a parent frame): those turn the sides of everything inside them.
    bool IsMirroredByT() const;
    // The first opening with a vertex at the point, this frame's before its sashes'; none when
    // no opening has one.
    TPlane *FindPlaneAtPoint(TGeoPoint p) const;
    // ---- Glass of the openings: giving and replacing it, the owning window's glass-unit list,
    // the order's glass rows, and the removal of glazing-bar sets and decorative bars.
    // Which openings ReplaceGlass gives the new glass.
    enum class TGlassReplace : uint8_t { All = 1, Units = 2, Fillings = 4, Matching = 8 };
    // Some direct sash's own plane shares more than one vertex with the opening.
    bool IsPlaneOccupied(const TPlane *plane) const;
    // No sash at any depth has an own plane sharing more than one vertex with it.
    bool IsPlaneFreeOfSashes(const TPlane *plane) const;
    // The first selected opening of the first sash (depth first) that has one, else the first
    // selected opening of this frame; none.
    TPlane *GetSelectedPlane() const;
    // The first selected opening of this frame itself, sashes not searched; none.
    TPlane *GetOwnSelectedPlane() const;
    // The glass becomes the common one as given; every bar of this frame (not of its sashes)
    // takes it, marked set, at all four corners.
    void SetGlassForAll(const TGlassDescr &glass);
    // Gives the new glass, with the bead chosen for it, to the openings no sash occupies that the
    // kind asks for, then the same in every sash. Without a bead the frame keeps its glass and
    // only Matching goes on into the sashes. The old glass is a copy: the openings it is read
    // from change on the way.
    void ReplaceGlass(TGlassReplace kind, TGlassDescr oldGlass, const TGlassDescr &newGlass);
    // Appends the glass of every opening no direct sash occupies, then of the sashes; with
    // distinct only one of equal descriptors. all, when given, receives every one.
    void CollectGlassDescrs(QList<TGlassDescr *> &list, QList<TGlassDescr *> *all, bool distinct) const;
    // Adds the openings that are not excluded and hold no sash to the window's glass-unit list,
    // merging those of equal text; then the sashes.
    void ListGlassUnits(TDesignWindow *window) const;
    // Lists the glass units of every frame of the owning window's block again.
    void RefreshOwnerWindow();
    // Saves one glass row per glazed opening no direct sash occupies, then those of the sashes;
    // number is the running number of the rows, also used up by excluded openings. Each row's id
    // goes back into the opening's glass. A database error passes to the caller.
    void CollectGlassOrder(int32_t &number);
    // The glass row of the opening's unit as CollectGlassOrder writes it, without its number:
    // the size rounded to whole millimetres, TRANS 0.
    TGlassUnitSave GlassOrderUnit(const TPlane &plane, const TGlassDescr &glass, double width, double height) const;
    // Removes and destroys the frame's glazing-bar set; false when it is not the frame's.
    bool DeleteShpros(TShpros *set);
    // The glazing-bar set of every opening that has one, in this frame and its sashes.
    void DeleteAllShpros();
    // The decorative bars inside every opening that has them, in this frame and its sashes.
    void DeleteInnerBars();

    // ---- Geometry of the whole tree: scale, move, recalculation, mirror and view side, the bar
    // between two sashes, and the queries on sizes.
    // Rescales the tree about the centre to the scale; muntins passes on to the glazing-bar sets.
    void SetScale(TGeoPoint centre, double scale, bool muntins);
    void Move(TGeoPoint v);
    // Every bar takes its own axis again, then the sashes do.
    void UpdateBarOutlines();
    // Mirrors the tree across the axis for the other view side, turning the hinge sign; without
    // given the axis is found on this frame (MirrorAxis) and handed back.
    void FlipView(TGeoPoint &normal, TGeoLine &line, bool given);
    // Mirrors the construction left to right, sash kinds with it; the axis as in FlipView.
    void Mirror(TGeoPoint &normal, TGeoLine &line, bool given);
    // The vertical line through the middle of the outer openings' whole-pixel box and the unit
    // normal across it; both unchanged when the box is empty.
    void MirrorAxis(TGeoPoint &normal, TGeoLine &line) const;
    // The corners of the outer openings, truncated to whole pixels.
    std::vector<vh::gdi::TPoint> OuterContourPoints() const;
    // The vertical line through the middle of the box (whole pixels) and the unit normal across
    // it; false, both unchanged, when the box is empty.
    static bool VerticalMirrorAxis(const vh::gdi::TRect &box, TGeoPoint &normal, TGeoLine &line);
    // Takes the bar out of the frame's lists and the other bars' abutting lists (rebuilding the
    // openings when asked) and hands it to the caller; none when the frame does not hold it.
    std::unique_ptr<TImpost> RemoveImpost(TImpost *bar, bool rebuild);
    // Splits the bar between this frame's new sash and its neighbour at the cover strip on it;
    // the part on the side of the sash's hinges becomes a frame bar (RebuildAroundImpost).
    // Nothing changes without a strip or a hinged sash bar; always true.
    bool SplitBarAtCoverStrip(TMainFrame *sash, TImpost *bar);
    // The sash's sizes by side for its hardware; flags bit 1 leaves the handle height 0.
    void GetExtents(TSashExtents &out, int32_t flags);
    // The length (mm) of the first frame or sash bar without side flag; unchanged without one.
    void GetSlopedTopLength(double &length) const;
    // The size records of the sashes, depth first, from index on; index advances per sash and
    // stops at the end of the array.
    void FillSashSizes(std::span<TSashSizeRec> sizes, qsizetype &index);
    // The first handle's height above its bar's inner edge, whole millimetres; 0 without one.
    int32_t GetHandleMarkerHeight() const;
    // Square metres, millimetres of the first outer opening; 0 without one.
    double GetArea() const;
    int32_t GetOuterWidth() const;
    int32_t GetOuterHeight() const;
    void FillShapeInfo(TShapeInfo &info) const;
    // The opening that holds the order glass, in this frame or its sashes: its glass, glass box
    // (mm, less 10 each) and whether the frame's common glass is the one given.
    TPlane *FindPlaneByGlassId(int32_t glassId, TGlassDescr *&glass, double &width, double &height,
                               bool &commonGlass) const;
    // A frame or sash bar lies on a bar drawn as its axis only.
    bool HasLineOnlyAttachedBar() const;
    bool IsStulpSash() const;
    // The order glass ids of all corner glass descriptors of the tree go to 0.
    void ClearBarCutMarks();
    // The bars' list entries of the tree shown again.
    void RefreshBarItems();
    void ClearHighlight();
    using THighlight = decltype(HighlightedElement);
    // The highlighted element of this frame, else of the first sash that has one.
    THighlight GetHighlighted() const;
    // The highlighted element of the same sort (bar or opening) as the element, the sashes asked
    // first; a bar asked of a frame without a highlighted bar clears the frame's selection.
    THighlight GetHighlighted(const THighlight &element);
    // The width (mm) across the bar, or across the frame bar a sash bar lies on; false when a
    // sash bar rests on no frame bar.
    bool GetBarWidthAcross(TImpost *bar, double &width, double &second) const;
    // A circle around the hovered bar end of the joint tool, here and in the sashes.
    void DrawEndMarker(vh::gdi::DeviceContext &dc) const;
    // The frame centred in a picture of that size at 10 mm per unit, framed black; the frame
    // keeps its place and scale.
    void DrawPreview(vh::gdi::DeviceContext &dc, int32_t width, int32_t height);

    // ---- Dimension lines of the frame tree.
    // What CountElements does: count the dimension points of the frame tree or collect them, with
    // or without the sash bars' points.
    enum class TDimPointCollect : uint8_t { Count = 1, Fill = 2, CountWithSashBars = 11, FillWithSashBars = 12 };
    // Stores the mode (0 chained, 1 cumulative) and lays the lines out again.
    void SetSizeLineMode(uint8_t mode);
    // The lines of an automation picture into the list, every one with its value, short ones
    // dropped and duplicates merged; the drawing parameters give the spacing, the mode and the
    // direction and whether sash bars are dimensioned. False, the list untouched, without
    // parameters or without dimension points.
    bool BuildAutomationSizeLines(TSizeLineList &lines);
    // The dimension points of the tree: Count and CountWithSashBars add how many the bars give to
    // count, Fill and FillWithSashBars append them to points. Sashes are left out of an outline
    // picture.
    void CountElements(std::vector<TSizeRef> &points, int32_t &count, TDimPointCollect type);

    // ---- Work elements the user switched off: the look-up, the switch, changed openings.
    // The stored override with the key's frame, owner, element id, kind and extra; none.
    const TWorkElem *WorkElemOverride(const TWorkElem &key) const;
    // The stored override of the key in the given mode; none without a key. Read copies the
    // stored switch into the key (0 when none is stored). Store keeps a key whose switch is set
    // (the stored one takes the switch, or a copy is appended) and deletes a stored key whose
    // switch is clear (the result is then none); for a bar's key (kind Bar with an owner) it also
    // takes the bar's row out of the window's element list, or puts it back when it has none.
    TWorkElem *WorkElemOverride(TWorkElem *key, TOverrideMode mode);
    // Some opening's side lengths differ from those it remembered (TPlane::SideLengthsChanged,
    // which remembers the change); the openings after it are not asked.
    bool HasPlaneFlag();
    // ---- Hardware kit of a sash: its markers, the kit check with its key, the info lines.
    // Destroys every marker of the sash and places its kind's layout again. With keep the handle
    // keeps its mode (a free handle its millimetres) and, for opening shape 0, the markers stay
    // on the bars that carried them. An explicit height (millimetres, plus W2 with addW2) places
    // the handle there. True when the kind's layout was placed.
    bool BuildFurniture(bool keep = false, bool explicitHeight = false, double height = 0, bool addW2 = false);
    // Moves the handle (what 0) or the hinges (what 1) of the sash to the bar; true when markers
    // were placed.
    bool PlaceHandleOrHinges(TImpost *bar, uint8_t what);
    // Checks the kits of the tree's sashes, asking the hardware module for those whose key
    // changed; with the price pass the kits' prices go to the root. Each sash once, the stulp
    // leaves of a frame before its other sashes. False when the module refused a kit of this
    // frame's sashes: the later ones are left as they are.
    bool CheckFurniture(bool pricePass, bool ignoreSwitches);
    // A sash whose kit was put together by hand: priced with the price pass, shown as such.
    bool IsKitManual(bool pricePass);
    // For opening shape 0: the side lengths from the bars that carry the markers.
    void FitLengthsToMarkers(TSashExtents &extents);
    // The module's rows become the sash's hardware and info lines when they differ from the
    // lines it has; rows switched off are left out unless takeAll.
    void TakeKitFromResult(const TSashHardwareResult &result, bool takeAll);
    static TKitKey MakeKitKey(const TFurGrpHE *settings, const TSashExtents &extents, int32_t handleId,
                              int32_t overlayColorId, int32_t extraColorId, int32_t stulpId, bool active, bool passive,
                              int32_t profileId, TFrameKind kind, int32_t handleMode, int32_t handleHeight);
    static bool KitKeyEquals(const TKitKey &a, const TKitKey &b);
    // Gives the tree the hardware system; a sash whose system changes takes the new system's
    // first common kit. True when any frame's system changed.
    bool SetFurnitureSystem(int32_t furSysId);
    // Appends the tree's info lines, each with its sash: mode 0 the nets, mode 1 the sub-kits and
    // the handle. Nothing without an active window; the set's hardware module when given.
    void GetFurnitureInfo(uint8_t mode, QList<TFurInfoLine> &lines, const TDataModuleSet *modules);
    // The net lines in the design window.
    void ShowFurnitureInfo();
    // Every sash's info lines into the design window's sash list.
    void ListSashes();
    // The stored kit priced into the root.
    void AddKitPrices();
    // The root's purchase sum gains the purchase, its price the sale.
    void AddToRootPrice(double sale, double purchase);
    // The sash's item of the window's hardware list; nothing without an active window.
    void SetFurInfo(const QString &text, bool error);
    void RemoveFurInfo();
    // The row of a kit component is switched off for the sash.
    bool IsKitRowSwitchedOff(int32_t componentId) const;
    // One sash's check in the stulp leaves' pass or the other one; false when the module refused.
    bool CheckSashKit(bool firstPass, bool pricePass, bool ignoreSwitches);
    // The hinge markers of the kind's layout on the bar.
    void PlaceHingeMarkers(TImpost *bar);
    // A transom's handle: the middle of the bar, mode 2.
    void PlaceTransomHandle(TImpost *bar);

    // ---- Decorative bars.
    // The overlay colour text of a wood-aluminium frame; empty for any other frame.
    virtual QString OverlayColorText() const { return {}; }

    // ---- Snapshot and design stream.
    // A new snapshot of the frame and its sashes. With flag 0 an outer frame of a commercial
    // offer's main position also keeps the first frames of its sub-positions (extras key 31),
    // each taken with flag 1.
    TSaveFrame SaveToSvFrame(uint8_t flag = 0) const;
    // The snapshot (flag 0) written as one frame record of a design stream.
    void SaveToStream(vh::bin::BinaryWriter &out) const;
    // The hardware lines of a hand-made kit as the frame extras keep them: a count, then per
    // line its element id, sale, purchase, quantity and zone.
    QByteArray WriteFurnitureLines() const;

    // ---- What the profile-system conditions check: the tree's sashes, openings and bars.
    // Every sash of the tree: the frame's own, each followed by its own sashes; none twice.
    void CollectAllSashes(QList<TMainFrame *> &list) const;
    // The openings that no direct sash takes, of this frame and then of each sash: those that
    // hold glass or a filling.
    void CollectPlainPlanes(QList<TPlane *> &list) const;
    // The bars of the kind, of this frame and then of each sash.
    void CollectBarsOfKind(QList<TImpost *> &list, TBarKind kind) const;
    // For each sash its hardware system, followed by those of its own sashes.
    void CollectFurnitureSystems(QList<int32_t> &list) const;

    // ---- Glass pricing, bead choice, vent valves and laminated bars of the price pass.
    // Prices the glass units, fillings and glazing bars of the openings no sash covers into their
    // glass descriptors and adds them to the sums; counter counts the priced openings. The share
    // area of an opening is its part of the window area by glass area. A database error passes
    // to the caller.
    void CalcGlassPrices(double &purchase, double &sale, int32_t &counter, double windowArea, double totalGlassArea,
                         double &weight, bool ignoreSwitches);
    // Adds the glass areas (m2) of the openings no sash covers that hold glass or a filling,
    // then those of the sashes.
    void SumGlassAreas(double &area) const;
    // Chooses bead and bead gasket of every opening among the beads compatible with the frame's
    // profile; an opening without a bead keeps its own after a message.
    void ReselectBeadsByCompatibility();
    // Chooses bead and bead gasket of every glazed opening by its thickness; false when one has
    // none (after an error box each), the others still chosen.
    bool ReselectBeads();
    // Makes the frame's vent valves from the order's stored vent-valve items of the position.
    void CreateVentValves(int32_t orderId, int32_t positionNumber);
    // Puts the stored valve (its bar index, offset, sash reference, sizes and amounts) back on the
    // frame. A valve the frame made at its loading for the same place and not yet tied to an
    // item is taken instead of a second one.
    enum class TValveRestore : uint8_t { Made, NoBar, NoSash, Overlaps };
    struct TValveRestoreResult {
        TValveRestore Status = TValveRestore::NoBar;
        TVentValve *Valve = nullptr; // the frame's, when made
        // The sash reference to store: a reference 1 (the sash bar of the bar's side) becomes the
        // running number of the valve's sash plus 1; others stay.
        int32_t SashRef = 0;
    };
    TValveRestoreResult RestoreVentValve(const TStoredDop &row);
    // Adds the tree's laminated bars to the groups, one group per profile and paint flags, as
    // many copies of each as the position's quantity.
    void CollectLaminatedBars(std::vector<TLaminatedGroup> &groups) const;

    // ---- Bill of materials: the lines of the material slots, their switches and the hardware
    // lines read back from a stored design.
    // The slots of Materials: beads and bead gaskets, reinforcement and connectors, sash gaskets,
    // extra profiles, (one left open), drainage caps, other elements.
    enum TMaterialSlot : uint8_t {
        BeadSlot = 0,
        ReinforcementSlot = 1,
        GasketSlot = 2,
        ExtraProfileSlot = 3,
        DrainageSlot = 5,
        OtherSlot = 6
    };
    // Appends a line of the element priced by the hardware module (the purpose names it in the
    // module's messages) and adds its amounts to the sums; nothing when its key {this, owner,
    // element, kind, extra} is switched off, unless switches are ignored.
    void AddWorkElem(std::vector<TWorkLine> &lines, int32_t elemId, const QString &purpose, int32_t quantity,
                     uint8_t paintFlags, double &sale, double &purchase, const void *owner, int32_t extra, int32_t kind,
                     bool ignoreSwitches);
    // The element, then its linked elements, which come even when the element is switched off.
    void AddWorkElemWithLinked(std::vector<TWorkLine> &lines, int32_t elemId, const QString &purpose, int32_t quantity,
                               uint8_t paintFlags, double &sale, double &purchase, const void *owner, int32_t extra,
                               int32_t kind, bool ignoreSwitches);
    // One priced line per item linked to the element, in list order, each passed over when its
    // own key is switched off; nothing for element 0.
    void AddLinkedElems(std::vector<TWorkLine> &lines, int32_t elemId, double &purchase, double &sale,
                        const void *owner, int32_t extra, int32_t kind, bool ignoreSwitches);
    // The key {this, owner, element, kind, extra} is stored switched off.
    bool IsSwitchedOff(const void *owner, int32_t elemId, int32_t kind, int32_t extra = 0) const;
    // The whole frame is switched off.
    bool IsExcludedFromWork() const;
    // Some material slot holds a line.
    bool HasWorkElems() const;
    // Prices the line through the hardware module: the element as one piece of that amount,
    // position 0, the name in its messages, plain cost, the frame's material letter.
    void PriceWorkLine(TWorkLine &line, const QString &name, uint8_t paintFlags, double amount);
    // The painting surcharge of an element (the PaintSurcharge seam) at the hardware module's
    // price part, from 0; none while the seam is empty. False when a price was missing.
    bool PaintSurchargeFor(int32_t elemId, double amount, uint8_t paintFlags, char kind, bool firstOfKind,
                           double &purchase, double &sale);
    // The design window shown in takes the colour as the gasket colour, and so does the frame;
    // nothing without one.
    void TakeGasketColor(int32_t colorId);
    // The bars' other elements and their linked elements into the other-elements slot.
    void CalcOtherElements(double &purchase, double &sale, bool ignoreSwitches);
    // Replaces the hardware lines and their zones by those of a stored block: an int32 count,
    // then per line its element, sale, purchase, quantity and zone. False, nothing changed, for a
    // damaged block.
    bool ReadFurnitureLines(const QByteArray &stream);

    // ---- Drawing of the frame tree: the order of openings, bars, sashes and marks, the bitmap
    // pictures and the parts of the automation pictures.
    // The inner corners of a sash found by DrawBars, where its opening marks meet.
    struct TSashCorners {
        TGeoPoint TopLeft, TopRight, BottomRight, BottomLeft;
    };
    // The number the next sash label shows; on the root, set to 1 by every picture.
    int32_t PictureSashNumber = 1;
    // Draws each sash, passing the drawing parameters on, and writes its running number in each
    // of its own outer openings when no window shows it (or the parameters ask for numbers).
    void DrawSashes(vh::gdi::DeviceContext *dc, TDesignWindow *window, int32_t width, int32_t height);
    // Draws the sorted bars (cover strips only with coverStrips, nothing without draw) and finds
    // the sash's inner corners; true when a left and a right sash bar were seen.
    bool DrawBars(vh::gdi::DeviceContext *dc, TDesignWindow *window, TSashCorners &corners, bool coverStrips,
                  bool draw);
    void DrawCoverStrips(vh::gdi::DeviceContext *dc, TDesignWindow *window, bool draw);
    // The lines that show how the sash opens, by its kind, between its inner corners.
    void DrawOpeningMarks(vh::gdi::DeviceContext *dc, TDesignWindow *window, const TSashCorners &corners);
    void DrawVentValves(vh::gdi::DeviceContext *dc);
    // Forgets the bar end marked under the cursor, here and in all sashes.
    void ClearEndMarker();
    // The opening (no sash in it) or sash whose running number, counted in the drawing
    // parameters, is their target; the sash whose id is the target. None without parameters.
    TPlane *FindDrawTargetPlane();
    TMainFrame *FindDrawTargetSash();
    TMainFrame *FindDrawTargetFrame();
    // The numbers of horizontal and vertical levels of the automation dimension lines; 0 and 0
    // without drawing parameters.
    void MeasureAutomationSizeLines(int32_t &horizontal, int32_t &vertical);
    void DrawAutomationSizeLines(vh::gdi::DeviceContext &dc);
    // The decorative bars of the target opening, drawn as copies with their dimension lines
    // unless only measured; room, when given, receives what those lines take. Nothing without a
    // target or when it holds none.
    void DrawAutomationSizes(vh::gdi::DeviceContext *dc, bool measureOnly, TPlane::TDecorLinesRoom *room = nullptr);
    // Fits the frame into the bitmap less the margin (pixels) and the room its dimension lines
    // and radius labels need, draws it with the parameters, and puts the frame's place, scale and
    // dimension lines back, also when drawing throws.
    void DrawFrameToBitmap(QImage &bitmap, int32_t margin, TDrawParams &params);
    // The room the radius labels of the frame's arc bars need beyond the box given by its
    // extreme points: extra width and height (drawing units) and the label rows (1, 1 when a
    // label lies outside). All 0 without drawing parameters.
    void MeasureArcLabels(TGeoPoint minX, TGeoPoint maxX, TGeoPoint minY, TGeoPoint maxY, int32_t &extraWidth,
                          int32_t &extraHeight, int32_t &rowsHorizontal, int32_t &rowsVertical);
    // The document picture: colour unless the local setting "BlackWhite" is "Y", opening numbers
    // when "ShowStvorNum" is "Y", dimension lines and radius labels.
    void DrawToBitmap(QImage &bitmap);
    // The template-button picture; selectAll marks every opening of the tree, else none.
    void DrawNumbersToBitmap(QImage &bitmap, bool selectAll);

    // ---- Counts over the frame tree (labour cost and documents).
    // Bars of the kind (with any of the position flags; -1 any) not switched off, not drawn as a
    // line and not decorative.
    int32_t CountBarsOfKind(uint8_t kind, int32_t positionMask) const;
    // Cover strips (profile role 6 or 12) with any of the position flags (-1 any), not switched off.
    int32_t CountCoverStrips(int32_t positionMask) const;
    // Counts the glazed openings and appends their glass areas, square metres, when given a list.
    void SumPlaneAreas(int32_t &count, QVector<double> *areas) const;
    // Counts the sashes in work and appends their outer sizes when given lists.
    void CollectSashSizes(int32_t &count, QVector<double> *widths, QVector<double> *heights) const;
    // Adds the count of type 0 to 7 over the tree.
    void SumBarQuantities(int type, int32_t &count) const;
    // A bar that is numbered and cut: no cover strip, not of profile type 2, not drawn as a line,
    // not decorative.
    static bool IsNumberedBar(const TImpost &bar);

    // ---- Cutting lists, bar numbers and tables of the tree.
    // The records FillCutRecords gives: the numbered bars that are not excluded, a split impost 4.
    int32_t CountCutRecords() const;
    // The same for the bars of the kind, or of all kinds.
    int32_t CountCutRecordsOfKind(TBarKind kind, bool allKinds) const;
    // The bar GetImpostNumber numbers so, counter carrying the count across sashes; none.
    TImpost *GetImpostByNumber(int32_t number, int32_t &counter) const;
    // For a sash: the index of the parent's first bar that has the point among its points, and
    // the point's index in it; both unchanged for an outer frame or when no bar has it.
    void FindParentJoint(const TGeoPoint *point, int32_t &barIndex, int32_t &pointIndex) const;
    // The document rows of the decorative bars in the openings no sash holds, over the tree,
    // rows with equal keys merged by summing their quantities: count rows of
    // TDImpost::ReportRowSize bytes.
    void BuildBarTable(QByteArray &records, int32_t &count) const;
    // An impost of the tree is an arc (decorative bars aside).
    bool HasArcImpost() const;
    // A decorative bar of the tree is an arc, or neither vertical nor horizontal.
    bool HasSlantedDecor() const;
    // An opening of the tree holds muntins with an arc or a slanted segment.
    bool HasShapedMuntins() const;

    // ---- The construction picture of a position and its sash size records.
    // Writes the picture stream of the tree. The outer frame starts it: the aspect of its first
    // outer opening, the flags of the partial dimension lines left out, the dimension lines, and
    // it sets the transform (origin and divisor from that opening, tick length 40) and the
    // counter; then each frame writes its outer contour, bars, opening marks and the numbers of
    // its free openings (counted over the tree from 1), its sashes following depth first. False,
    // nothing written, for an outer frame without an outer opening.
    bool WritePlaneContours(vh::bin::BinaryWriter &stream, TPictureTransform &transform, int32_t &counter);
    // What FillSashSizeRecord does: count the sashes or fill their records.
    enum class TSashSizeMode : uint8_t { Count = 0, Fill = 1 };
    // Count adds the number of sashes of the tree to count; Fill fills the records of the sashes
    // from the cursor on, a sash before its own sashes, the cursor advancing per sash and stopping
    // at the end of the array. A record: the bottom side, the right side (mm) and the handle code;
    // a sash whose handle mode is none of 0 to 3 keeps the code it had.
    void FillSashSizeRecord(int32_t &count, std::span<TSashSizeRec> records, qsizetype &cursor, TSashSizeMode mode);
    // The record as the position stores it: 20 bytes.
    static void WriteSashSizeRecord(vh::bin::BinaryWriter &stream, const TSashSizeRec &record);

    // ---- Profile system and colour of the tree.
    // Whether the system and colour can be applied to the whole tree: the frame and every sash
    // have a compatibility list, and every glass of the frames a bead of the style (0 or -1: the
    // system's default). Only the pending colours change; false after the message.
    bool ApplyProfileColor(int32_t profSysId, int32_t colorId, int32_t beadStyle);
    // Switches the tree to the profile system: every bar takes a compatible profile of its type;
    // a bead style of 0 keeps the frame's, one the system lacks becomes its default. The frames'
    // and the bars' profiles are all looked up first: when one is missing nothing changes after
    // the message.
    void ChangeProfileSystem(int32_t profSysId, int32_t colorId, uint8_t windowType, int32_t beadStyle);
    // Replaces the old profile by the new one in the whole tree, from the new profile's own
    // compatibility row; nothing when it has none. The root recalculates and is marked modified.
    void ChangeProfile(int32_t oldProfId, int32_t newProfId);
    // ChangeProfile's part on this frame and its sashes: the bars of the old profile, and the
    // frame's own profile when it is the old one, take the row's; the sashes are fitted again.
    void ReplaceProfileInTree(int32_t oldProfId, int32_t newProfId, const TCompatRow &row);
    // After a bar of the section letter changed its profile: a sash under a T section takes its
    // parent's hinge sign, any other sash turns its sign when it differs from the parent's.
    void ApplyHingeSignRule(char zt);
    // Gives the bar the profile chosen in the compatible-profile dialog (the compatibility list
    // stands on its row, which also gives the colour), with the option text in its list entry;
    // unless the profile type is 2 also the bars round the bar's contour that are no additional
    // profiles or lines, and the attached bars; the frame then takes the profile and the type.
    void ReplaceContourProfile(TImpost *bar, int32_t profId, int32_t profType, const QString &option);
    // The bead style of the tree and the bead colour of every glass: this frame's as given, a
    // sash's that of the sash colour (0: of its first bar's profile colour) on both sides.
    void SetColor(int32_t beadColor, int32_t beadStyle, int32_t sashColor);
    // Chooses the sandwich panels of the tree's fillings again in the frame colour: with force
    // every filling, else those that are not a bare thickness. Nothing when both flags are clear.
    void ApplyFillingColors(bool force, bool second);
    // The colour settings of the new-window dialog; none changes nothing.
    void ApplyWindowParams(const TNewWindowParams *dialog, const int32_t (&paintIds)[4]);
    // The paint text and its value on the frame, every bar and every sash.
    void SetProfileSetting(const QString &text, int32_t value);
    // Every bar's and every opening's dump, then those of the sashes.
    void DumpDebug() const;

    // ---- Rebuilding a frame tree from a snapshot, and template frames.
    // The frame tree of the snapshot with its sashes, in the owning window (none) and the parent
    // frame (none for an outer frame): geometry, links, glass, exclusions, overrides, muntins
    // and header values restored, the rest recomputed. A stored system 3 is read, and corrected
    // in the snapshot, as 2. None, and nothing touched, after the integrity message when an
    // extras blob of the tree is damaged or a sash's parent has no opening to hold it.
    static std::unique_ptr<TMainFrame> CreateFromSvFrame(TSaveFrame &saved, TDesignWindow *owner, TMainFrame *parent,
                                                         uint8_t keepGlass, TGlassDescr glass,
                                                         const TDataModuleSet *modules);
    // An empty frame of the material a snapshot's flags name: wooden for wood, plain otherwise.
    static std::unique_ptr<TMainFrame> NewFrameOfMaterial(int32_t savedFlags);
    // A new outer frame of width by height millimetres from the template: the snapshot when
    // given, else the first record of the template file. None, after the message naming the
    // file, when there is neither; none after the integrity message for a damaged template.
    static std::unique_ptr<TMainFrame> CreateRect(double width, double height, const QString &templateFile,
                                                  TSaveFrame *saved, TDesignWindow *owner, TMainFrame *parent,
                                                  const QString &marking, uint8_t flag);

    // ---- Price of a construction, and what the recalculation timer refreshes.
    // On the root: the hardware of the sashes, the material pass and the nets, then the order's
    // markup, the active window's extra price (0 without one) and the order's discount. Stores
    // and answers the price, rounded to hundredths, and the purchase sum; ignoreSwitches prices
    // what the user switched off as well.
    double CalculateAllPrice(bool ignoreSwitches);
    // The material pass of the frame, then of its sashes, added to the sums: main profiles (with
    // withMainProfiles), material slots, glass, the labour on the root, the vent valves. The root
    // works out the window area and the total glass area (m2) that its sashes are given.
    void CalcMaterials(double &purchase, double &sale, bool withMainProfiles, double windowArea, double totalGlassArea,
                       double &weight, int32_t &glazedCount, bool ignoreSwitches);
    // The bars' main profiles and their painting surcharges, added to the sums, their weight to
    // weight.
    void CalcMainProfiles(double &purchase, double &sale, double &weight, bool ignoreSwitches);
    // The root's labour cost into LabourSums from its counts, which FrameCounts keeps.
    void CalcLabour();
    void SetPrice(double price) { Price = price; }
    double GetPrice() const { return Price; }
    // The price and the purchase sum less multiplier times the parts of the mask: bit 0 the
    // reserved sums, bit 1 the net sums.
    void GetPriceParts(int32_t mask, int32_t multiplier, double &purchase, double &price) const;
    // Prices the mosquito nets of the frame and its sashes into the sums, and updates their
    // additional items; nothing without an active window.
    void CalcNetPrices(double &purchase, double &sale);
    // No part of the price is reserved: the sums stay as they are.
    void CalcReservedPart(double &purchase, double &sale);
    // NetSums and ReservedSums priced again.
    void UpdateNetAndReservedSums();
    // The price part a construction is priced at: 10 for a root switched off from work with a
    // sash below it in work, else 0.
    int32_t PricePartForWork() const;
    // Adds "имп=", "ств=" and "рам=" lines (imposts, sash bars, other bars) with the articles
    // of the tree's profiles, each article once per line, comma-separated.
    void CollectArticles(QStringList &list) const;
    // The size texts of every bar of the tree; a failure leaves the rest as they are.
    void RefreshBarSizeTexts();
    // The first outer opening has a bottom edge of non-zero length.
    bool HasBottomEdge() const;

    // ---- Selection and edit tools: the tool's pause, the marks of openings and bars, the hit
    // tests under the pointer and the three pointer handlers the design window calls, sashes
    // before their frame.
    // What lies under the pointer: a bar, an opening, or a handle marker of a bar.
    using TFrameElement = std::variant<std::monostate, TImpost *, TPlane *, TFittings *>;
    // With pause the frame tree goes to the tool None and keeps the tool it had as the one to come
    // back to; without pause it goes back to that tool.
    void PauseEditMode(bool pause);
    // Marks every opening of the tree selected.
    void SelectAllPlanes();
    // The first opening of this frame sharing more than one vertex with the sash's own plane
    // becomes the one selected opening.
    void FindSashPlane(const TMainFrame *sash);
    // Clears the excluded-from-work flag of every bar and opening of the tree.
    void ClearMarks();
    // The button press (button 0 left, 1 right, 2 middle); whether the frame used it.
    bool HandleEditClick(int32_t x, int32_t y, uint8_t button, Qt::KeyboardModifiers shift);
    // The pointer move: the frame that handled it, or none.
    TMainFrame *MouseMoveAt(int32_t x, int32_t y);
    // The drag step of the frame's tool with the element under the pointer: the frame when a bar
    // was dragged or hit, none otherwise.
    TMainFrame *DragAt(int32_t x, int32_t y, const TFrameElement &element);
    // The button release: whether a bar or an opening took it.
    bool MouseUpAt(int32_t x, int32_t y);
    // Re-derives the bars' geometry after a drag: straightened outlines, imposts laid again on
    // their own middles, checked ends, and every axis set from its own ends.
    void NormaliseBars();
    // The element under the pointer, the sashes first; none outside the frame's outer openings.
    TFrameElement ElementAt(int32_t x, int32_t y) const;
    // Some vent valve of the frame stands on the bar.
    bool CarriesVentValve(const TImpost *bar) const;
    // Places the impost being inserted, then in every sash (a right press turns it by a quarter
    // turn instead); the insertion tool gives the bodies.
    virtual void FinishImpostInsert();
    virtual void TurnInsertedImpost();

    // ---- Finders over the frame tree for the tools and the window's commands.
    // Appends every opening no direct sash occupies, this frame's before its sashes'.
    void CollectFreePlanes(QList<TPlane *> &list) const;
    // The bar is one of the tree's bars.
    bool ContainsImpost(const TImpost *bar) const;
    // The element is an opening, outer opening, bar or sash of the tree, or a dimension line.
    bool OwnsElement(const void *element) const;
    // The first bar of this frame with a marker in that handle position mode; none.
    TImpost *FindBarWithMarker(uint8_t posMode) const;
    // The bars along the first outer opening's sides, as GetSelectedPlaneSides finds them.
    void GetOuterSides(TImpost *&up, TImpost *&down, TImpost *&left) const;
    // The bar whose element-list row is the item, this frame's before its sashes'; none.
    TImpost *FindImpostById(const TListItem *item) const;
    // Some opening of the tree holds inner decorative bars.
    bool HasInnerBarPlane() const;
    // Some opening no direct sash occupies holds glass that can be turned over; and the command
    // "Инвертировать сторону" that turns the glass of all of them.
    bool HasPlaneOfKind() const;
    void ApplyToFreePlanes();
    // Some opening holds a glazing-bar set and glass of pack type 2.
    bool HasFlatPlane() const;

    // ---- Saved kit of an order position: the hardware lines of the sashes and the material
    // lines of the frames as the position's rows, and the hardware lines read back.
    // Writes the frame's hardware rows under the running number, its material rows (unless the
    // block keeps no materials), then those of each sash under the next numbers, depth first.
    // Runs in the caller's write transaction; a database error passes to the caller.
    void SavePositionKit(int32_t winId, int32_t &number);
    // Reloads a sash's hardware lines: a manual kit from the snapshot's extras inside an offer,
    // else from the position's stored rows; an automatic kit also gets its kit key again.
    void LoadPositionKit(const TSaveFrame *saved);
    // The kit key of the sash for the extents, as its kit check makes it.
    TKitKey SashKitKey(const TSashExtents &extents) const;

    // ---- Impost insertion and removal: the temporary bar across the selected opening, its snap
    // list, and the removal of attached bars.
    // Starts inserting a vertical or horizontal bar across the selected opening; the pointer of
    // the window goes to the bar's middle. Whether the bar was made.
    bool BeginImpostInsert(TDesignWindow *window, bool vertical);
    // The snap list: the attached bars that meet the opening's sides on a straight impost the
    // opening touches; none when there is none.
    void CollectInsertSegments(TPlane *plane);
    // Whether the bar may cut through the extension bars of the bars it ends on: false when a
    // chain of two or more of them starts with a bar crossing it.
    bool ExtensionChainsBlock(const TImpost &bar) const;
    // The temporary bar of this frame or, depth first, of the first sash with one; none.
    TImpost *GetInsertingImpost() const;
    // Takes the temporary bar away with a plane rebuild; nothing without one.
    void DropInsertedBar();
    // Owns InsertedBar while it is not in the bar list.
    std::unique_ptr<TImpost> InsertedBarHolder;

    // ---- The side the construction is shown from, for the canvas's side text and side menu.
    uint8_t DecorSideFlags = 0; // decor lies on a side of the construction
    uint8_t InsideView = 0;     // shown as seen from inside

    // ---- The bars at an opening's vertex, the numbers of the openings on their decorative bars,
    // and the extension bars inside an opening.
    // The bars along the sides before and after the vertex at p of the first opening of the tree
    // with a vertex there, found in that opening's frame: first the one on the turned side
    // (d.y, -d.x) of the direction d from `from` to `to`, as GetBarsAroundEnd orders them,
    // second the other. False, outs untouched, without the opening or either bar.
    bool GetBarsAtVertex(TGeoPoint p, TGeoPoint from, TGeoPoint to, TImpost *&first, TImpost *&second) const;
    // Numbers the openings no direct sash occupies, this frame's before its sashes', from the
    // counter's value plus one on, and stamps the number on the decorative bars inside each.
    void NumberInnerBars(int32_t &counter) const;
    // Removes and destroys the attached extension bars along a side of the opening and lays the
    // openings out again. For a selected opening the new opening over its light is selected and
    // returned; none otherwise.
    TPlane *RemoveBarsInPlane(TPlane *plane);

    // ---- The window's non-standard check box.
    // The non-standard flags computed again and shown in the window's check box, its change
    // handlers quiet meanwhile: forced on by milling or slanted bars, else as the user set it or
    // as the painting and the bar lengths ask.
    void RefreshNonStandard(TDesignWindow &window);

    // ---- The corner of an opening that a bar's end is set into.
    // The first opening of this frame with v as a corner (that very point, else a corner at its
    // place) and the bars along its two sides that meet there: bar1 is the one whose far corner
    // lies on the +1 side of the line p1-p2 (SideOfLine), bar2 the other. False, both none, when
    // no opening has the corner or a side has no bar.
    bool FindCornerBars(const TGeoPoint *v, TImpost *&bar1, TImpost *&bar2, TGeoPoint p1, TGeoPoint p2) const;

protected:
    // CreateRect, CreateFromContour and CreateFromPoints on a frame just made (the frame is
    // returned, or none).
    static std::unique_ptr<TMainFrame> CreateRectOn(std::unique_ptr<TMainFrame> frame, double width, double height,
                                                    const QString &templateFile, TSaveFrame *saved,
                                                    TDesignWindow *owner, TMainFrame *parent, const QString &marking,
                                                    uint8_t flag);
    static std::unique_ptr<TMainFrame> CreateFromContourOn(std::unique_ptr<TMainFrame> frame, double width,
                                                           double height, double scale, Extended x, Extended y,
                                                           uint8_t windowType, TDesignWindow *owner, int32_t profSys,
                                                           int32_t colorId, const TGlassDescr &glass,
                                                           uint8_t openingType);
    static std::unique_ptr<TMainFrame> CreateFromPointsOn(std::unique_ptr<TMainFrame> frame,
                                                          const TShapeContour &contour, double scale,
                                                          uint8_t windowType, TDesignWindow *owner, int32_t profSys,
                                                          int32_t colorId);

private:
    // The rebuild on a frame just made; false when the sash has no opening to go in.
    bool RebuildFromSvFrame(TSaveFrame &saved, TDesignWindow *owner, TMainFrame *parent, uint8_t keepGlass,
                            const TGlassDescr &glass, const TDataModuleSet *modules);
    // The frame profile of the id, narrowed by W2 for window type 1 and twice for type 3.
    void LoadSavedFrameProfile(int32_t profId);
    // Begin and end neighbours, abutting bars and parent bars from the stored indices; indices
    // outside the lists are ignored.
    void RestoreBarLinks(const TSaveFrame &saved);
    // The stored markers on their bars; with handleModes a handle takes its position mode from
    // its flag bits, which are cleared, and its height is computed again, and split-bar data
    // (kind 3) make no marker.
    void RestoreMarkers(const TSaveFrame &saved, bool handleModes);
    // The height of a rebuilt handle on the bar in that mode, drawing units.
    double SavedHandleHeight(const TImpost &bar, uint8_t mode) const;
    // The body of CreateRect on a frame just made, from a checked template already stretched to
    // the size: its scale from the block manager's, else from the width and the template's
    // width in stored units.
    void InitFromTemplate(double width, double templateWidth, TSaveFrame &saved, TDesignWindow *owner,
                          TMainFrame *parent, std::optional<double> blockScale, uint8_t flag);

    // ---- Selection and edit tools.
    // The drag step; sizesRebuilt, when given, receives the frame whose dimension lines it laid
    // out again.
    TMainFrame *DragStep(int32_t x, int32_t y, const TFrameElement &element, TMainFrame **sizesRebuilt);
    // The press of step "by tool" once the bars and openings had it.
    bool ToolPress(int32_t x, int32_t y, uint8_t button, Qt::KeyboardModifiers shift);
    bool StraightenArcAt(int32_t x, int32_t y, uint8_t button, Qt::KeyboardModifiers shift);
    bool MakeArcAt(int32_t x, int32_t y, uint8_t button, Qt::KeyboardModifiers shift);
    bool DeleteBarAt(int32_t x, int32_t y, uint8_t button);
    // The bars' axes set again from their own ends, the openings, dimension lines and block laid
    // out again, and the construction marked.
    void RebuildAfterShapeChange();
};

// The opening of the frame or, searched depth first, of one of its sashes that no sash occupies
// and whose contour holds the whole-unit point; none when there is none.
TPlane *FindFreePlaneAt(const TMainFrame *frame, int x, int y);

// The hardware kind group of a frame kind: 1 turn, 2 transom, 3 tilt-turn, 4 stulp, 5 top-hung,
// 6 sliding, 0 none.
int32_t GetFrameKindGroup(TFrameKind kind);
// The hinge-side letter of a frame kind: "L", "R" or empty.
QString GetFrameKindSides(TFrameKind kind);
// Adds 1 to counter for every sash of the root's tree, depth first, up to and with the sash;
// whether it was found. From 0 it gives the sash's running number.
bool FindSashOrdinal(const TMainFrame *root, const TMainFrame *sash, int32_t &counter);
// The factor on the prices of a glazing-bar system's segments and connectors for its junction
// count: 1 without a hardware module, without a mark-up row or with a factor of 0. A database
// error passes to the caller.
double GetShprosPriceFactor(int32_t shSys, int32_t junctions, THardwareLookup *module);
// The outermost frame of the frame's parent chain.
TMainFrame *GetRootFrame(TMainFrame *frame);
inline const TMainFrame *GetRootFrame(const TMainFrame *frame) { return GetRootFrame(const_cast<TMainFrame *>(frame)); }
// Closes the bars into a ring: each ends on the one before it (b) and the one after it (e) and is
// listed among the bars abutting on both.
void LinkRing(std::span<TImpost *const> ring);
// Raises max with the frame's sash number and those of its sashes, all the way down.
void GetMaxSashNumberIn(const TMainFrame *frame, int32_t &max);
// Negative when x comes before y in the numbering of bars, positive after, 0 when equal: the frame
// and sash bars first, then the bars that others end on before those bars.
int CompareBarsForNumbering(const TImpost *x, const TImpost *y);
// Removes from the list every bar with the two ends of the given bar, in either direction.
void RemoveSameEndBars(QList<TImpost *> &bars, const TImpost *bar);
// False only when each bar is the other's begin or end neighbour.
bool AreNotMutualNeighbours(const TImpost *a, const TImpost *b);
// The points two bars are measured between across a splitting bar: their midpoints, or for a bar
// attached to the other (abutting without being its neighbour) its midpoint and the other's end
// across the splitting bar from it.
void SplitReferencePoints(TImpost *a, TGeoPoint &pa, TImpost *b, TGeoPoint &pb, const TImpost *splitter);
