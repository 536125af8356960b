#pragma once
#include "designer/core/GlassDescr.h"
#include "designer/core/ProfileRecord.h"
#include "designer/geometry/Contours.h"
#include "designer/geometry/GeoTypes.h"
#include "designer/model/muntin/DecorAnchor.h"
#include "designer/model/OwnedList.h"
#include "designer/model/bar/PictureTransform.h"
#include "designer/model/dimension/SizeLineDekor.h"
#include "platform/gdi/Region.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <Qt>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

class TImpost;
class TMainFrame;
class TShpros;
class TProfileLookup;
class QBuffer;
namespace vh::bin {
class BinaryWriter;
}
namespace vh::gdi {
class DeviceContext;
}

// One corner of an opening: an outline corner that belongs to a bar, and the bar along whose
// inner edge the side from this corner to the next one runs.
struct TPlaneVertex {
    TGeoPoint *Corner = nullptr;
    TImpost *SideBar = nullptr;
};

// One side of the inset polygon of GetRegion: whether it is an arc, the inset corner at its
// end, and the inset arc it follows (none for a straight side).
struct TPlaneSide {
    int32_t IsArc = 0;
    TGeoPoint End;
    std::unique_ptr<TGeoArc> Arc;
};

// An opening of a frame, closed on every side by bars: the field that takes glass, a filling or
// a sash. Its vertices point at the bars' corners, so every measure follows the bars when they
// move; the frame finds its openings again after every change of its bars. What it stores is
// the state that must outlive such a rebuild: exclusion flags and the decor editing state.
class TPlane {
public:
    TPlane(TMainFrame *owner, const TProfileRecord &profile);
    // A detached copy that keeps the contour across a rebuild: the same corners and bars, no
    // owner, no profile, only the bead exclusion.
    static std::unique_ptr<TPlane> CreateCopy(const TPlane &source);
    // Also releases decor editing state that was left open.
    virtual ~TPlane();
    TPlane(const TPlane &) = delete;
    TPlane &operator=(const TPlane &) = delete;

    // The opening's own slot; it does nothing.
    virtual void EmptyOperation() {}

    void AddVertex(TGeoPoint *corner, TImpost *sideBar);
    // The corner and the side bar of vertex i, counted round the contour (i may be -1 or the
    // count); (0, 0) and none for a missing one.
    TGeoPoint CornerAt(qsizetype i) const;
    TImpost *BarAt(qsizetype i) const;
    // The side bar of vertex i is an arc bar.
    bool IsArcSide(qsizetype i) const;

    // ---- Vertices and bars.
    // Some vertex lies within 0.01 of the point in x and y.
    bool HasVertexAt(TGeoPoint p) const;
    // Two or more vertices of this opening have a vertex of the other within 0.001.
    bool SharesVertices(const TPlane *other) const;
    // Drops every vertex equal (PntEqual) to the vertex kept before it, then a last vertex equal
    // to the first.
    void RemoveDuplicateVertices();
    // The same vertex count, and every vertex of a (SameVertexSet) or some vertex of a
    // (SharesAnyVertex) lies closer than 0.0001 to a vertex of b.
    static bool SameVertexSet(const TPlane &a, const TPlane &b);
    static bool SharesAnyVertex(const TPlane &a, const TPlane &b);
    // The length of each side in millimetres, the last one back to vertex 0; zeros without owner.
    std::vector<double> ComputeSideLengths() const;
    // Remembers the side lengths afresh.
    void ResetSideLengths();
    // Both points lie on one side: within 0.001 of a side's line, or of the circle of an arc
    // side's outline arc.
    bool SideContainsPoints(TGeoPoint p1, TGeoPoint p2) const;
    // A sash of the owner frame sits in this opening.
    bool HasSash() const;
    // The first vertex that coincides (within 0.001) with an outline corner of the bar, tried
    // b1, b2, e1, e2; corner, when given, receives that corner of the bar.
    bool SharesCornerWithBar(TImpost *bar, TGeoPoint **corner = nullptr) const;
    // SharesCornerWithBar, or on a wooden frame with one of the bar's separated imposts.
    bool AdjoinsBar(TImpost *bar) const;
    // Appends the owner's decorative bars whose middle lies in the region (the opening's own
    // region when none is given), each once, in bar order.
    void CollectInnerBars(const vh::gdi::Region *region, QList<TImpost *> &list) const;
    // The bead is excluded from work: by the opening's own flag, else by the owner frame's
    // switched-off bead of the opening's glass.
    bool IsBeadExcluded() const;

    // ---- Glass: it lives on the bars' corners, read at the first vertex.
    TGlassDescr *GetGlassDescr() const;
    // The colour of the descriptor at every vertex that has one.
    void SetGlassColor(int32_t colorId);
    // Writes the descriptor, marked set, at every bar corner on a vertex. Needs the owner.
    void SetGlassDescr(const TGlassDescr &descr);

    // Whether the saved opening with these vertex points is this one: its centre lies in the
    // inner region, or the two overlap by more than 100 square model units.
    bool MatchesSavedPlane(std::span<const TGeoPoint> saved) const;

    // ---- Measures and shape.
    // Moves the four points outward to the extremes of the opening; arc sides by 20 samples.
    // The caller sets the start values: minima 1e8, maxima 0.
    void GetBoundsEx(TGeoPoint &minX, TGeoPoint &maxX, TGeoPoint &minY, TGeoPoint &maxY) const;
    // Width and height of the bounds, drawing units.
    void GetSize(double &width, double &height) const;
    TGeoPoint GetBoxCentre() const;
    // A corner of the box of the points and, for every arc side, points 1 to a - 2 of its arc
    // sampled with a points from its start point: type 0 (min x, min y), 1 (max x, min y),
    // 2 (min x, max y), 3 (max x, max y). Minima start at 1e8, maxima at 0.
    static TGeoPoint ExtremePoint(std::span<const TPlaneSide> sides, int a, std::span<const TGeoPoint> points,
                                  int type);
    // Points of the polygon of the vertex list: one per entry, 99 more per arc side (101 when
    // the arc's ends are asked for too).
    static int PolygonPointCount(const QList<TPlaneVertex> &list, bool innerOnly);
    // 1 rectangular, 2 arched (an arc side) or two-sided, 3 other four-sided, 0 unclassified.
    uint8_t ShapeKind() const;
    // As ShapeKind with the stricter tolerance 0.1, and 4 for a triangle; never 0.
    uint8_t ShapeKindEx() const;
    // The shape code of the glass tables: 1 other four-sided, 2 arched, 3 triangle, 0 rectangular.
    int32_t GlassShapeCode() const;
    // The stored glass geometry code of a shape kind (2 gives 2, 3 gives 1, 4 gives 3, others 0).
    static int32_t GlassShapeCodeOf(int32_t shapeKind);
    // Straight sides only, every corner a right angle, in any orientation.
    bool IsRectangular() const;
    // The turning sense of the vertex polygon, arc sides as chords: -1 or +1 (-1 when all
    // corners are straight).
    int32_t Orientation() const;

    // ---- Regions (winding fill, whole units truncated toward zero).
    // The vertex polygon, arc sides followed along their bars' arcs.
    vh::gdi::Region GetVertexRegion() const;
    // The base contour's polygon.
    vh::gdi::Region GetOutlineRegion() const;
    // The base contour moved inward by the side bars' W2: the region the opening is filled,
    // framed and hit with. The outputs, when given, receive the contour corners, the inset
    // corners (one per side) and the per-side records.
    vh::gdi::Region GetRegion(std::vector<vh::gdi::TPoint> *corners = nullptr,
                              std::vector<vh::gdi::TPoint> *inner = nullptr,
                              std::vector<TPlaneSide> *sides = nullptr) const;
    // The vertex polygon moved inward by the side bars' W2; the outputs receive the vertex
    // corners and the inset corners.
    vh::gdi::Region GetInnerRegion(std::vector<vh::gdi::TPoint> *corners = nullptr,
                                   std::vector<vh::gdi::TPoint> *inner = nullptr) const;

    // ---- Sides.
    // The line through the leftmost (or rightmost) vertex and the last vertex straight above or
    // below it; through (0, 0) when there is none. ends receives the two points.
    TGeoLine GetVerticalSide(bool leftmost, TGeoPoint (*ends)[2] = nullptr) const;
    // The horizontal line at the top (minY) or bottom of the bounds, from min x to max x.
    TGeoLine GetBoxSide(bool minY, TGeoPoint (*ends)[2] = nullptr) const;
    // GetBoxSide, or on a wooden frame the line of its separated horizontal impost there; ends
    // receives the box side's two points.
    TGeoLine GetHorizontalSide(bool minY, TGeoPoint (*ends)[2] = nullptr) const;
    // Some vertex lies within 0.01 of the line.
    bool HasVertexOnLine(const TGeoLine &line) const;
    // The side nearest to the point (an arc side measured to its bar's axis circle): the index of
    // its first vertex, or -1 for an opening of fewer than two vertices.
    qsizetype SideAt(int32_t x, int32_t y) const;
    // The first side, the closing one last, with both corners on the bar; -1 when none.
    qsizetype SideIndexOnBar(TImpost *bar) const;
    // That side's corners: first receives the later one, second the earlier. False, both
    // untouched, when no side lies on the bar.
    bool SideOnBar(TImpost *bar, TGeoPoint &first, TGeoPoint &second) const;

    // ---- Contour: one segment per side along the bars' inner edges, owned by the caller.
    std::vector<TPrimInf> BaseContour() const;
    // The polygon of a contour of this opening, arcs by 101-point polylines; empty when none.
    vh::gdi::Region RegionOfSegments(std::span<const TPrimInf> segments) const;
    vh::gdi::Region GetContourRegion() const;
    // Every side moved by the offset (drawing units): a negative offset into the opening.
    // Empty when the contour region cannot be made.
    std::vector<TPrimInf> OffsetContour(double offset) const;
    // The offset contour followed, when asked, by one straight record per muntin of the
    // opening's layout, from its begin junction to its end junction, not joined.
    std::vector<TPrimInf> OffsetContourEx(bool withMuntins, double offset) const;
    // The visible opening: every side moved by the offset less the width that covers it.
    std::vector<TPrimInf> LightContour(double offset) const;

    // ---- Sizes of a contour of this opening.
    // Width and height of the contour's box in millimetres, arcs by 101 points.
    void ContourBoxSize(std::span<const TPrimInf> segments, double &width, double &height) const;
    // Whether the part below the contour's box centre is wider than the part above (by more
    // than 0.5), and the part left of it taller than the part right of it.
    static void ContourLopsided(std::span<const TPrimInf> segments, bool &lowWider, bool &leftTaller);
    // The side lengths (mm) of a four-cornered opening turned off the axes, each less twice the
    // offset (mm); false for another shape or a first side parallel to an axis.
    bool RotatedRectangleSize(double &width, double &height, double offset) const;
    // The same on a contour of four straight segments, from their starts.
    bool RotatedRectangleSizeOfContour(std::span<const TPrimInf> segments, double &width, double &height) const;

    // ---- Glass.
    // The size (mm) of the contour moved by the offset (drawing units): its box, or the true
    // sides of a turned rectangle outside wooden frames. False when the contour cannot be made;
    // a turned rectangle is then sized from its corners.
    bool GlassSize(double &width, double &height, double offset) const;
    // GlassSize moved inward by the glass allowance of the profile system.
    bool GlassSizeByDelta(double &width, double &height) const;
    // The profile that selects the glass allowance: that of the first bar along the sides from
    // vertex 0 on (the closing side not looked at) whose profile type is not 2; 0 when none.
    int32_t SideProfile() const;
    // "<glass unit>. Размер пакета 700 x 1200", or "<sandwich> Размер 700 x 1200"; empty
    // without glass.
    QString GlassCaption() const;
    QString GlassDescription() const;
    // Whether muntins may go into the glass unit: the panes around their chamber uncoated and
    // its spacer at least 12 mm. With show, a refusal is explained to the user.
    bool CheckMuntin(bool show) const;

    // ---- Measures (mm, square metres); 0 without owner.
    long double BoxArea() const;
    // The glass size by the allowance in whole millimetres, halves to even.
    long double GlassArea() const;
    // Only side code 4 (bottom; bits 16 and 32 ignored): the run of horizontal sides at the
    // lowest level, each side rounded on its own. first and last receive the run's ends.
    long double BottomLength(int32_t sideCode, TGeoPoint *first, TGeoPoint *last) const;
    // Straight sides by their chords, arc sides by their arcs.
    long double Perimeter() const;
    // The first side with both corners on the bar; a gets its end corner, b its start corner.
    bool EdgeLengthOnBar(TImpost *bar, double &length) const;
    bool EdgeOnBar(TImpost *bar, TGeoPoint &a, TGeoPoint &b) const;
    // The largest distance of another vertex from the line through vertices i and j.
    double EdgeDepth(int i, int j) const;

    // ---- Look-ups and hit tests.
    // -1 when none.
    int IndexOfVertex(const TGeoPoint *corner) const;
    int IndexOfVertexPoint(TGeoPoint p) const;
    // Whether the whole-pixel point lies in the contour region.
    bool PointInside(int x, int y) const;
    bool OverlapsRegion(const vh::gdi::Region &region) const;
    // The centre of the inner region's box; (0, 0) when it is empty.
    vh::gdi::TPoint InnerCentre() const;
    bool HasInnerBars() const;
    // The owner's first muntin layout with a junction inside the opening.
    TShpros *FindMuntinSet() const;
    // The side whose line has the nearest foot of the perpendicular from the point; -1 when
    // none is within 1e7.
    int NearestEdgeIndex(int x, int y) const;
    bool NearestEdge(int x, int y, const TPlaneVertex *&first, const TPlaneVertex *&second) const;
    // The owner's bar along the nearest side: side 1 when the side's first corner is on the
    // bar's b1 side, else 2; depth (mm) is the opening's depth behind that side.
    TImpost *EdgeBarAt(int x, int y, int32_t &side, double &depth) const;
    // Lays wooden extension bars into the opening along the side nearest to the point: count
    // bars, or with the wood rules as many as the total size takes.
    void AddExtensionBars(int x, int y, int count, bool woodRules, double totalSize, bool byWidth, double width);
    void DumpDebug() const;

    // ---- Decor anchors.
    void ResetDecorAnchors();
    TGeoPoint *AddAnchorPoint(TGeoPoint p);
    void ClearAnchorPoints();

    // ---- Decor editing: the decorative bars of the opening are placed by typing into chains of
    // dimension lines through their ends and the corners of the light, and their overlays are set
    // in the false-bar dialog.
    // Opens decor editing (the window enters its decor layout, when it is in its main mode, with
    // the dialog and the decor tool bar) or closes it; closing with another state than at opening
    // marks the design modified.
    void SetDecorEditing(bool open);
    bool IsDecorOpen() const { return HasDecor != 0; }
    // Lays the decor lines out again through the bars of DecorBars and the light's corners;
    // false, no lines, without decorative bars.
    bool DecorSizeLines();
    // The number of lines, then each line's value and flags, as plain decimal text.
    QString DecorStateSummary() const;
    // Overlay faces of the decorative bars inside the opening: one per covered face.
    int32_t DecorFaceCount() const;
    // The document rows of the decorative bars inside the opening, in the frame's bar order.
    void CollectDecorReportRows(vh::bin::BinaryWriter &rows) const;
    // What the decor lines of an automation picture take beside the construction (drawing
    // units), the two outputs kept for the picture's caller (always 0), and the light's bounds.
    struct TDecorLinesRoom {
        double Vertical = 0;
        double Horizontal = 0;
        int32_t Further[2] = {};
        TGeoPoint Min, Max; // untouched without a light contour
    };
    // The decor lines of an automation picture through the given bars alone, their overlay ends
    // extended to what is cut, laid out by the frame's picture parameters; room, when given,
    // receives what they take. False for no bars.
    bool AutomationDecorSizeLines(const QList<TImpost *> &bars, TSizeLineList &lines, TDecorLinesRoom *room = nullptr);

    // ---- Picture: one polyline record of the vertex contour, arcs by 20 points.
    void WriteContourPolyline(vh::bin::BinaryWriter &stream, const TPictureTransform &transform) const;

    // ---- The order's glass row: exclusion, glass text, the row's contour streams and the
    // decorative bars.
    // Excluded from work: by the opening's own flag, else by the owner frame's switched-off
    // opening of its glass.
    bool IsExcluded() const;
    // The glass text of a descriptor: a sandwich filling's text, else the short glass-unit text.
    static QString GlassText(TProfileLookup &lookup, const TGlassDescr &glass);
    // The picture stream of the glass contour alone (the glass row's GRAPH): the aspect of the
    // opening's box, the dimension lines, the contour with its arcs by 49 points, and each arc's
    // radius and height labels. Empty without reference data or a contour.
    QByteArray WriteGlassContourPlain() const;
    // The picture streams of the light contour with the decorative bars inside it, of the glass
    // contour with its muntins, and of the bare glass contour, each written into the buffer (opened
    // when closed) and left at position 0.
    void WriteContourWithBars(QBuffer &stream) const;
    void WriteGlassContour(QBuffer &stream) const;
    void WriteGlassContourPlain(QBuffer &stream) const;
    // The picture stream of a contour of this opening: aspect, layout byte, dimension lines,
    // marker, the contour polyline, the arcs' radius and height labels, then the bars' or the
    // muntins' records. Every picture of one opening shares the transform of PictureTransform.
    void WriteContour(std::span<const TPrimInf> contour, vh::bin::BinaryWriter &stream, bool withBars,
                      bool withMuntins) const;
    // The contour shrunk by the glass allowance; empty without reference data.
    std::vector<TPrimInf> GlassContour() const;
    // Origin at the smallest x and y of the opening's bounds, divisor its larger side; aspect,
    // when asked, receives width / height.
    TPictureTransform PictureTransform(double *aspect = nullptr) const;
    // ---- The automation picture's dimensions (the root frame's drawing parameters, when any).
    // The contour it dimensions: in the net picture (mode 7) the host opening of the frame, else
    // the glass contour.
    std::vector<TPrimInf> AutomationContour() const;
    // Whether the automation picture takes the contour as round: no straight side has a straight
    // neighbour.
    static bool CountsAsCircularInPicture(std::span<const TPrimInf> contour);
    // The contour's extents and the room around it that the arc labels and dimension rows need:
    // above for labels and horizontal muntin rows, below, left and right.
    void MeasureGlassDimensions(TGeoPoint &min, TGeoPoint &max, double (&margins)[4]) const;
    // The arc labels (arc sides of one circle joined) and the dimension lines.
    void DrawGlassDimensions(vh::gdi::DeviceContext *dc) const;
    // Removes and destroys the decorative bars inside the opening, the most attached first.
    void DeleteInnerBars();

    // ---- What the frame model and the window ask of an opening: vertices, sides, exclusion,
    // turning the glass over, and the export records of a contour's dimension lines.
    // The corner of vertex i, -1 the last one; none for another index.
    TGeoPoint *VertexPoint(qsizetype i) const;
    // Copies of the corner points.
    std::vector<TGeoPoint> GetVertexArray() const;
    // count: how many (point, vertex) pairs are equal (PntEqual); true when any.
    bool CountVerticesIn(std::span<const TGeoPoint> points, int &count) const;
    // The side from the vertex's corner to next: a straight side's chord, an arc side along the
    // bar's arc holding the corner (0 when none does). Drawing units.
    static double SideLength(const TPlaneVertex &vertex, TGeoPoint next);
    // Whether the side lengths changed since they were remembered: another count, or a side
    // more than 0.1 mm off. A change is remembered.
    bool SideLengthsChanged();
    // Both the opening and its bead are switched off in the owner frame; the own flags do not
    // count. False without owner or glass.
    bool IsFullyExcluded() const;
    // The opening's glass with all its beads is switched off in the owner frame; the own flags
    // do not count. False without owner or glass.
    bool IsGlassSwitchedOff() const;
    // Turning the glass changes it, or moves muntins of a two-chamber unit to the other chamber.
    bool CanFlipGlass() const;
    // Turns the glass over and moves the muntins of a two-chamber unit to the other chamber;
    // false without glass.
    bool FlipGlass();
    // Both rows of dimension lines of a contour of this opening, measured through its segment
    // starts and the corners of its box (arcs by 50 points), short lines pruned; the prune
    // result.
    static uint8_t ContourSizeLines(std::span<const TPrimInf> contour, double scale, TSizeLineList &lines);
    // The export records of those lines at the owner's scale; none without owner.
    std::vector<TPrimInf> ContourDimensionRecords(std::span<const TPrimInf> contour) const;

    // ---- Drawing on a device context (nothing is drawn without one).
    // The opening: fill, hatches, outline; always true.
    bool Draw(vh::gdi::DeviceContext *dc, bool full, bool outlineOnly);
    // The angle marks of corners that are not a multiple of 90 degrees.
    void DrawDimensions(vh::gdi::DeviceContext *dc, bool always);
    // The running number of the opening in a circle (automation pictures only); true.
    bool DrawNumber(vh::gdi::DeviceContext *dc, bool skip);
    // Draw with the full flag and without outline-only, for the wooden frame's painting.
    void DrawOutline(vh::gdi::DeviceContext *dc);
    // A dashed line 50 mm inside the side of the vertex, between its neighbouring sides; false
    // for an index outside the vertex list.
    bool DrawSideMark(vh::gdi::DeviceContext *dc, qsizetype vertex);
    // The contour shrunk by the glass allowance, as a region.
    vh::gdi::Region GlassRegion() const;
    // The end of the outline-only line of side i at its first or second corner, moved along the
    // bars' widths by the kind of joint there; the corner itself when a bar or joint is missing.
    TGeoPoint OutlineEndPoint(qsizetype i, bool atFirst) const;

    // ---- Clicks in the main mode and the decor layout mode.
    // The opening's region does not hold the point: false. Otherwise the muntins inside take the
    // click first; Shift selects, a left click toggles the selection, a right click shows the
    // design window's menu with the items that apply to the opening.
    bool ShowPopupMenu(int32_t x, int32_t y, uint8_t button, Qt::KeyboardModifiers shift);
    // The opening as the decor layout shows it: the light filled and framed, its decorative bars,
    // their size lines and the highlighted section; true.
    bool DrawDecorLayout(vh::gdi::DeviceContext *dc);
    // Dragging a grabbed decorative bar, or highlighting the section of one under the mouse.
    bool HandleDecorMouse(int32_t x, int32_t y);
    // A click in the decor layout mode: the size lines, the inset picture (which closes decor
    // editing) and the decorative bars.
    bool HitTestDecor(int32_t x, int32_t y, uint8_t button, Qt::KeyboardModifiers shift);
    // The first of DecorBars whose region holds the point; none when none does.
    TImpost *DecorBarAt(int32_t x, int32_t y) const;
    // The quadrilateral a→b widened by the half width on both sides, corners truncated.
    static vh::gdi::Region SectionRegion(TGeoPoint a, TGeoPoint b, double halfWidth);

    QList<TPlaneVertex> Vertices;
    uint8_t Selected = 0;
    uint8_t QuietDecorReopen = 0; // decor editing reopens on a rebuilt opening without repainting
    TMainFrame *Owner = nullptr;  // none in a detached copy
    TProfileRecord Profile;
    // Decor editing state: present only while decor editing is open.
    std::optional<TSizeLineList> DecorLines; // TSizeLineDekor lines
    std::optional<QList<TImpost *>> DecorBars; // bars not owned
    uint8_t BeadExcluded = 0;
    uint8_t Excluded = 0;
    QString DecorStateText;                              // the state when decor editing opened
    std::optional<TOwnedList<TSizeLine>> ContourScratch; // lines of the contour writers
    std::optional<std::vector<DecorAnchor>> DecorAnchors;
    std::optional<std::vector<DecorAnchor>> DecorAnchorsWork;
    std::optional<std::vector<std::unique_ptr<TGeoPoint>>> AnchorPoints;
    uint8_t HasDecor = 0;
    std::optional<vh::gdi::Region> HighlightRegion; // the decor section under the mouse
    std::vector<double> SideLengths;                // millimetres, at the last side check
};

// The segment of the side from vertex v to next along v's bar, before joining: a straight
// side's line through Start and End (one unit apart), an arc side's circle and middle point.
// An arc side whose corner lies on no arc of its bar gives an all-zero segment.
void BaseContourSegment(TPrimInf &seg, const TPlaneVertex &v, const TPlaneVertex &next);
// Cuts a segment and the next at their crossing: A's End and C's Start become it. Lines that
// do not meet leave both.
void JoinContourSegments(TPrimInf &a, TPrimInf &c);
// The segment of the side moved by the offset: a negative offset into the region, a positive
// one out of it.
void OffsetContourSegment(TPrimInf &seg, const vh::gdi::Region &region, double offset, const TPlaneVertex &v,
                          const TPlaneVertex &next);
// The arc of an arc segment sampled with that many points from its start to its end.
TGeoArc ContourSegmentArc(const TPrimInf &seg, int points);
// The box of a contour in drawing units; untouched for no segments.
void ContourSegmentsBounds(std::span<const TPrimInf> segments, TGeoPoint &min, TGeoPoint &max);
// Drawing units; arcs by 101 points; 0 for an unknown kind.
Extended ContourSegmentLength(const TPrimInf &seg);
// The weight of a glass unit of a by b mm in the unit of GLS_WGHT; 0 without descriptor.
double GlassWeight(const TGlassDescr *descr, double a, double b);
// The sum of the panes' thicknesses, mm; 0 for none.
double GlassPaneThickness(const TGlassDescr *descr);
