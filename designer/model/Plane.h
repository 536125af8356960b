#pragma once
#include "designer/core/GlassDescr.h"
#include "designer/core/ProfileRecord.h"
#include "designer/geometry/Contours.h"
#include "designer/geometry/GeoTypes.h"
#include "designer/model/DecorAnchor.h"
#include "designer/model/OwnedList.h"
#include "designer/model/PictureTransform.h"
#include "designer/model/SizeLineDekor.h"
#include "platform/gdi/Region.h"

#include <QList>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

class TImpost;
class TMainFrame;
namespace vh::bin {
class BinaryWriter;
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
    // The bead exclusion stored on the opening.
    bool IsBeadExcluded() const { return BeadExcluded != 0; }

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
    // Whether the whole-pixel point lies in the opening.
    bool PointInside(int x, int y) const;

    // ---- Sides.
    // The line through the leftmost (or rightmost) vertex and the last vertex straight above or
    // below it; through (0, 0) when there is none. ends receives the two points.
    TGeoLine GetVerticalSide(bool leftmost, TGeoPoint (*ends)[2] = nullptr) const;
    // The horizontal line at the top (minY) or bottom of the bounds, from min x to max x.
    TGeoLine GetBoxSide(bool minY, TGeoPoint (*ends)[2] = nullptr) const;
    // GetBoxSide, or on a wooden frame the line of its separated horizontal impost there.
    TGeoLine GetHorizontalSide(bool minY) const;
    // Some vertex lies within 0.01 of the line.
    bool HasVertexOnLine(const TGeoLine &line) const;

    // ---- Contour: one segment per side along the bars' inner edges, owned by the caller.
    std::vector<TPrimInf> BaseContour() const;
    // The polygon of a contour of this opening, arcs by 101-point polylines; empty when none.
    vh::gdi::Region RegionOfSegments(std::span<const TPrimInf> segments) const;
    vh::gdi::Region GetContourRegion() const;

    // ---- Picture: one polyline record of the vertex contour, arcs by 20 points.
    void WriteContourPolyline(vh::bin::BinaryWriter &stream, const TPictureTransform &transform) const;

    QList<TPlaneVertex> Vertices;
    uint8_t Selected = 0;
    uint8_t QuietDecorReopen = 0; // decor editing reopens on a rebuilt opening without repainting
    TMainFrame *Owner = nullptr;  // none in a detached copy
    TProfileRecord Profile;
    // Decor editing state: present only while decor editing is open.
    std::optional<TOwnedList<TSizeLineDekor>> DecorLines;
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
