#pragma once
#include "designer/core/GlassDescr.h"
#include "designer/core/ProfileRecord.h"
#include "designer/geometry/GeoTypes.h"
#include "designer/model/bar/BarDetailPicture.h"
#include "designer/model/bar/BarKinds.h"
#include "designer/model/bar/BarLinks.h"
#include "designer/model/edit/BarPointerTool.h"
#include "designer/model/bar/EndJoint.h"
#include "designer/model/bar/ManualOperation.h"
#include "designer/model/OwnedList.h"
#include "designer/model/bar/SideSeg.h"
#include "platform/gdi/Region.h"

#include <QList>
#include <QString>
#include <Qt>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class TMainFrame;
class TListItem;
class TFittings;
class TProfileLookup;
struct TCompatRow;
class THardwareLookup;
class TColorLookup;
class TWoodLookup;
struct TSaveImpost;
struct TCutBar;
struct TCutHole;
struct TPointPair;
class TPlane;
class TVentValve;
class TPopupMenu;
struct TPictureTransform;

// The lines of a bar whose corners are pinned by hand, each given by two points, and their
// direction.
struct TCornerLines {
    TGeoPoint Axis[2];
    TGeoPoint Side1[2]; // through the b1-e2 side
    TGeoPoint Side2[2]; // through the b2-e1 side
    TGeoPoint Dir;
};
namespace vh::gdi {
class DeviceContext;
}
namespace vh::bin {
class BinaryWriter;
}

// One profile bar of a construction: a side of a frame, door frame or sash, or an impost that
// divides an opening; straight or an arc. Geometry is kept in drawing units (and, for straight
// bars, in millimetres), the profile in millimetres.
//
// Other bars, frames, markers and dimension lines hold the addresses of a bar's points (StopB,
// CornerPnt, LinkB, dimension references) and compare them as identities: a bar lives on the
// heap, never moves and is never copied as a value. A copy is a new bar made by CreateCopy. A bar
// that goes takes itself out of everything in its frame tree that points at it.
class TImpost {
public:
    // Corner codes of side segments.
    enum : int32_t { CodeB1 = 1, CodeE2 = 2, CodeB2 = 3, CodeE1 = 4 };
    // Modes of SideEndPoint: the end, what to set, the corner of that end.
    enum : uint8_t { AtB = 0x10, AtE = 0x20, SetStart = 0x04, SetEnd = 0x08, Corner1 = 1, Corner2 = 2 };

    // A new bar of that profile type with the first compatible profile of the system; reports a
    // system without compatible profiles and still makes the bar.
    static std::unique_ptr<TImpost> CreateByProfile(TMainFrame *owner, uint8_t profType, int32_t profSys,
                                                    int32_t colorId);
    // As CreateByProfile for the given opening type, taking the first compatible profile with the
    // section letter zt when zt is not empty.
    static std::unique_ptr<TImpost> CreateByProfileEx(TMainFrame *owner, uint8_t profType, int32_t openingType,
                                                      int32_t profSys, int32_t colorId, const QString &zt);
    // A full copy: same geometry, profile, neighbours and list entries, and markers of its own
    // placed as the source's, anchored to the copy's points. Independent otherwise.
    static std::unique_ptr<TImpost> CreateCopy(const TImpost &source);
    // A bar rebuilt from its snapshot record. A stored profile system 3 is read, and corrected in
    // the record, as 2. Damaged extras throw vh::bin::FormatError.
    static std::unique_ptr<TImpost> CreateFromSaved(TMainFrame *owner, TSaveImpost &saved);

    virtual ~TImpost();
    TImpost(const TImpost &) = delete;
    TImpost &operator=(const TImpost &) = delete;

    // ---- Virtual operations, in slot order.
    // Slot 0 does nothing: the slot order is part of the design and later bar kinds override the
    // slots after it.
    virtual void EmptyOperation() {}
    virtual void Draw(vh::gdi::DeviceContext *dc);
    virtual void DrawExtra(vh::gdi::DeviceContext *) {}
    // The pointer slots hand the press, drag and release to the bar's pointer tool.
    virtual bool ShowPopupMenu(int32_t x, int32_t y, uint8_t button, Qt::KeyboardModifiers shift)
    {
        return Pointer.Press(x, y, button, shift);
    }
    virtual void TransformPoints(TGeoPoint v);
    virtual void Rescale(TGeoPoint origin, double newScale);
    // 0 nothing exchanged, 1 sides exchanged, 2 ends exchanged.
    virtual int Mirror(TGeoPoint direction, const TGeoLine &axis);
    virtual void FindNeighbours();
    // The first cutting pass: fills the bar's record and its entries of the side arrays; false,
    // the entry untouched, for a bar it does not take (slanted, free handles on both sides, a
    // frame of non-standard production 2 or 4).
    virtual bool FillCutRecord(TCutBar &bar);
    // Takes the profile of the compatibility list's current row, where the caller has put it.
    void SetProfile(int32_t profId, int32_t profType);
    // Takes the profile of a compatibility row the caller read.
    virtual void SetProfile(int32_t profId, int32_t profType, const TCompatRow &row);
    // The first compatible profile of another system (with keepProfile the present one when the
    // system has it); false, the bar unchanged, when there is none. The colour is not used here.
    virtual bool ReplaceProfile(int32_t profSys, int32_t colorId, int32_t profType, bool keepProfile);
    // Sets Mid to (b + e) / 2 and answers the outer end point of that end on the axis line.
    virtual TGeoPoint GetEndExtent(bool atBegin);
    virtual bool JoinEndAtCorner(const TGeoPoint *end);
    virtual void JoinEnd(const TGeoPoint *end, TImpost *neighbour);
    virtual void JoinEndOutline(TImpost *neighbour, const TGeoPoint *end);
    virtual void JoinWith(TImpost *neighbour);
    // The cut length in millimetres with the allowances of both ends.
    virtual double EndCutAllowances(double &stripLength, double &allowanceB, double &allowanceE);
    virtual void JoinEndArc(TImpost *neighbour, const TGeoPoint *end, TJointKind jointKind);
    // Copies of b, e, b1, b2, e1, e2.
    virtual void GetPoints(TGeoPoint &pb, TGeoPoint &pe, TGeoPoint &pb1, TGeoPoint &pb2, TGeoPoint &pe1,
                           TGeoPoint &pe2);
    // The depth of the glass milling below the transom milling on the b1 side (or the other
    // side), drawing units: the openings' sides run along a wooden bar's milling line. None for
    // a bar without milling.
    virtual std::optional<double> MillingDepth(bool /*b1Side*/) const { return std::nullopt; }
    // The depth of the glass milling on the b1 side (or the other side), drawing units; 0 for a
    // bar without milling.
    virtual double GlassMillingDepth(bool /*b1Side*/) const { return 0; }

    // ---- Owner, list entry, profile and small services.
    void BindOwner(TMainFrame *owner);
    void SetLineOnly(bool lineOnly);
    // Stores the colour text (outside, inside and rebate colours joined by '@') and its mode,
    // with the two faces and their mode bits (0 with 1, 2 with 3) exchanged when the root
    // frame's side and the T sections above the owner ask for it.
    void ApplyParamString(const QString &text, int32_t value);
    bool IsExcluded() const;
    // Adds the bar's row to the owning window's element list; false when no row was made.
    bool AddListItem();
    void RemoveListItem();
    QString GetCaption() const;
    // Widths in drawing units from Prof and the owner's scale; millimetre points of a straight bar.
    void RefreshWidths();
    void AddManualOperation(const TImpostManualSettedOperation &op) { ManualOps.push_back(op); }
    // For a sash bar: its links into the parent frame's bars from the stored extras (keys 10 to 13).
    void RestoreLinks(const TSaveImpost &saved);
    bool IsArc() const { return Shape == TBarShape::Arc; }

    // ---- Point identity, point tests and neighbour accessors.
    TGeoPoint *PointByIndex(int index);
    // The index of the bar's own point at that address, -1 for any other address.
    int IndexOfPoint(const TGeoPoint *point) const;
    // The first indexed point that equals p (PntEqual), or is near it (PntNear) with near set.
    TGeoPoint *FindPoint(TGeoPoint p, bool near);
    bool HasOutlineCorner(const TGeoPoint *point);
    // The glass descriptor of the outline corner at the point (the corner itself, or within
    // 0.01 in x and y); none when no corner is there.
    TGlassDescr *GlassDescrAtCorner(const TGeoPoint *point);
    bool PointOnAxis(TGeoPoint p) const;
    // p is one of the bar's points or lies on one of its long sides.
    bool ContainsPoint(TGeoPoint p);
    bool ContainsBoth(TGeoPoint p1, TGeoPoint p2);
    bool PointOnSideLines(TGeoPoint p) const;

    TGeoPoint *OtherEnd(const TGeoPoint *end);
    TImpost *NeighbourAtEnd(const TGeoPoint *end) const;
    TImpost *OtherEndNeighbour(const TGeoPoint *end) const;
    // The end whose neighbour is bar; none when bar is neither neighbour.
    TGeoPoint *EndAtNeighbour(const TImpost *bar);
    TGeoPoint *EndAwayFromNeighbour(const TImpost *bar);
    TImpost *OtherNeighbour(const TImpost *bar) const;
    int32_t NbSideOf(const TImpost *bar) const;
    TGeoPoint *EndOfCorner(const TGeoPoint *corner);
    TGeoPoint *EndOfDimPnt(const TGeoPoint *dimPnt);
    // The joint kind and joint record of an end; both none for a reference that is no end.
    std::pair<TJointKind *, TEndJoint *> EndJoint(const TGeoPoint *end);

    TGeoPoint *CornerAcross(TGeoPoint p);
    TGeoPoint *CornerAlong(TGeoPoint p);
    TImpost *BarWithSideAt(TGeoPoint p) const;
    bool TouchesBar(TGeoPoint p1, TGeoPoint p2, const TImpost *q);

    // ---- Corner neighbours.
    // This bar is one of x's corner neighbours.
    bool IsCornerNeighbourOf(const TImpost *x) const;
    bool HasCornerNeighboursAt(bool atBegin) const;
    // Bits 8 and 16 when a corner of this bar's end lies on other's axis line on the side of its
    // b from its midpoint, 32 and 64 on the side of its e; true when a corner lies on that line.
    bool CornersOnAxis(const TImpost *other, int32_t &flags, bool atBegin) const;
    // The outline corner of x at which this bar, with its given end, cuts x; none unless this bar
    // is a corner neighbour of x.
    TGeoPoint *CornerCutBy(TImpost *x, bool atBegin) const;
    // 1 when other's axis segment holds b1 or b2, 2 when it holds e1 or e2, else 0.
    int EndTouchedBy(const TImpost *other) const;

    // ---- Regions and side tests.
    // The outline as whole pixels: 4 corners, or the 202 points of both outline arcs.
    std::vector<vh::gdi::TPoint> OutlinePolygon() const;
    vh::gdi::Region GetRegion() const;
    // The 202-point region of two arcs; none when either is missing.
    static std::optional<vh::gdi::Region> RegionOfArcs(const TGeoArc *arc1, const TGeoArc *arc2);
    void DrawSegment(vh::gdi::DeviceContext &dc, double x1, double y1, double x2, double y2);
    // Answers false: the design window calls it before it removes a bar and ignores the answer.
    bool PointHook(bool flag, TGeoPoint point, double value1, double value2);

    int SideOfAxis(TGeoPoint p) const;
    // The distance along the axis line from the foot of s to the foot of p, negative when the
    // foot of p lies against the unit direction dir.
    Extended ProjectedOffset(TGeoPoint dir, TGeoPoint p, TGeoPoint s) const;
    int SideOfAxisEnd(TGeoPoint p, bool atBegin) const;
    int SignedSideOfAxisLine(TGeoPoint p) const;
    // The side of this bar on which the other bar's far end lies.
    int SideOfBarEnd(const TImpost *other) const;
    // Of the two corners of bar's end the one nearer to p; b2 or e2 on a tie.
    static TGeoPoint *NearestEndCorner(TImpost *bar, bool atBegin, TGeoPoint p);
    // The corner along the same long side at the other end and the corner across from it.
    void CornerCodeStep(int32_t code, TGeoPoint *&along, int32_t &alongCode, TGeoPoint *&across,
                        int32_t &acrossCode);

    // ---- Side segments: the stretches of the long sides between the bars abutting on them.
    std::vector<TSideSeg> GetSideSegments();
    std::vector<TSideSeg> GetSideSegmentsSimple();
    void CollectEndEntries(std::vector<TEndEntry> &entries, bool withOwnEnds);
    bool HasEntryOnSide(const std::vector<TEndEntry> &entries, TGeoPoint p) const;
    void SideEndPoint(TSideSeg &seg, uint8_t mode);

    // ---- Joints: the outline corners, and the overlap corners beside them, of one end cut
    // against the bar met there. Corner 1 of an end is b1 or e1, corner 2 is b2 or e2.
    // A welded corner of two straight frame or sash sides: a mitre. True when every corner of
    // the end was set.
    bool JoinWelded(TImpost *neighbour);
    // Two arc bars meeting at the end: cut along the bisector of their corner.
    void JoinArcs(TImpost *neighbour, bool atBegin);
    // An end lying where two bars meet: corner 1 is cut by the first, corner 2 by the second.
    // True when both corners were set; when either crossing is missing nothing changes.
    bool JoinNeighbours(TImpost *first, TImpost *second);
    // The edge line of the other (straight) bar on this bar's side.
    TGeoLine EdgeLineFacing(const TImpost *other) const;
    // For an arc bar: its edge circle that this bar's axis meets nearer this bar's middle
    // (centre and radius of out; radius 0 when none). False, out untouched, for a straight bar.
    bool EdgeCircleFacing(const TImpost *other, TGeoArc &out) const;
    // The side line of this straight bar away from x, where x's outer corner lies.
    TGeoLine SideLineFacing(const TImpost *x) const;
    // For an arc bar: its outline arc on x's side as a new arc; none for a straight bar.
    std::unique_ptr<TGeoArc> SideArcFacing(const TImpost *x) const;

    // ---- Geometry check and dimension points.
    // Re-cuts both ends against their neighbours; a bar whose axis is not a number is left alone.
    void CheckGeometry();
    // Recomputes DimPntB and DimPntE; each out is the address of that field, or none for an end
    // without a dimension point (and both for a decorative bar).
    void DimensionPoints(TGeoPoint *&atB, TGeoPoint *&atE);
    // The dimension points of an arched frame bar's e1-b2 arc into ArcDim1 to ArcDim3; the outs
    // named get their addresses, the others stay as the caller set them.
    void ArcDimPoints(TGeoPoint *&o1, TGeoPoint *&o2, TGeoPoint *&o3);
    // Moves the axis end of the dimension point p (DimPntB: b, else e) so that p would lie at v
    // in x (flag 1) and/or y (flag 2); only imposts and frame bars with position flags move. The
    // caller sets the axis again.
    void ShiftCoordinate(uint8_t flags, const TGeoPoint *p, Extended v);
    // How many dimension points the bar gives: mode 3 at b, 4 at e, 1 the whole bar, 11 with
    // sash bars too.
    int32_t DimPointCount(uint8_t mode);
    void AddAbutting(TImpost *bar)
    {
        if (!Links.Abutting.contains(bar))
            Links.Abutting.append(bar);
    }
    void RemoveAbutting(TImpost *bar) { Links.Abutting.removeOne(bar); }
    // Every link, list, marker, dimension line and valve of the frame, the parent frame and the
    // sashes that points at this bar or one of its points points at the heir and its point instead.
    void HandOverTo(TImpost &heir);
    // The angle between the line p1-p2 and the axis: 1 square, 0 at 45 degrees (not for an
    // impost), 2 any other, 255 when it cannot be measured.
    uint8_t CutAngleClass(TGeoPoint p1, TGeoPoint p2) const;
    // Mode 0 makes an arc bar straight along its outer chord, its ends on the neighbours' axes;
    // mode 1 makes the bar an arc through b, ArcMid and e (also to rebuild an edited arc). The
    // neighbours are set again; the caller sets this bar's axis after mode 0.
    void SetArcMode(uint8_t mode);

    // ---- Axis and what follows from it.
    // A straight bar takes p1 and p2 as its axis ends; an arc bar, whose axis arc and corners are
    // already placed, ignores them. Outline, orientation, handle, end regions, dimension points
    // and stored length follow.
    void SetAxis(TGeoPoint p1, TGeoPoint p2);
    // The vertical or horizontal bit of PosFlags, with the side bit of a sash or frame bar: from
    // its begin neighbour's far end, or in a frame of fewer than four bars from the opening's
    // centre.
    void ClassifyOrientation();
    // Circles around both ends for hit tests.
    void RebuildEndRegions();
    // Some corner of other is pinned to a point of this bar.
    bool HasCornersOf(const TImpost *other) const;
    // Places the bar from its pinned corners again; false when they give no axis.
    bool RestoreManualCorners();

    // ---- Fitting the ends to the neighbours after a change of geometry.
    // A straight bar is fitted to the bars its axis line crosses and its axis set; an arc bar is
    // fitted to its straight neighbours. False when a straight bar's end lands on no bar.
    bool Move();
    // Finds the bars the axis line crosses nearest the middle of the bar and puts the ends on
    // them, adopting them as neighbours. False when an end lands on no bar: nothing is found
    // within reach and no through joint crosses the old neighbour.
    bool FitAlongAxis();
    // Both ends onto the axis lines (or axis circles) of the present neighbours.
    void ExtendToNeighbours();
    // An arc bar's ends onto its straight neighbours, the axis arc rebuilt between them.
    void MoveArc();
    // The end at oldNb goes to p and onto newNb.
    void ReplaceNeighbour(TImpost *oldNb, TImpost *newNb, TGeoPoint p);
    // The neighbour at the end that p lies toward from the midpoint, on the axis line only.
    TImpost *NeighbourTowards(TGeoPoint p);
    // NeighbourTowards(p) into nb; it is the result only when p lies nearer the midpoint than
    // that end.
    TImpost *NeighbourTowardsInner(TImpost *&nb, TGeoPoint p);

    // ---- Outline geometry.
    // The axis and side lines implied by the pinned corners: 0 none, 1 one corner, 2 two corners
    // of one long side, 3 two opposite corners.
    int ManualCornerLines(TCornerLines &lines) const;
    // The axis ends on the axis those pinned corners imply (stop points aside): the present ends
    // projected on it. False, nothing computed, for any other set of pinned corners.
    bool AxisFromCorners(TGeoPoint &pb, TGeoPoint &pe) const;
    // Radius, height and chord of the outer arc, millimetres.
    void GetArcParams(double &radius, double &height, double &chord) const;
    // The axis of a bar from its edge points and its neighbours' (the vertices of the frame's
    // contour): half the widths inside the contour lines, or for an arc frame bar inside the
    // contour circle. An end whose crossing is missing stays where it was.
    void AxisFromContour();
    // The axis circle of an arc frame bar whose edge points moved to edgeE and edgeB, keeping
    // the radius (arc by radius) or the height (arc by height) of its contour arc. False, the
    // outs not to be used, when neither is kept or no circle fits.
    bool FitContourArc(TGeoPoint edgeE, TGeoPoint edgeB, TGeoPoint &centre, double &radius) const;
    // b and e on the bisectors of the welded corners at b1 and e2, half the width from both sides.
    void AxisEndsFromCorners();
    // The axis half the width away from the edge line DimPntB-DimPntE, on the side it lies now. A
    // straight bar keeps only a 2 long stub of it for the caller to extend; an arc bar takes the
    // radius, and moves the ends it shares with concentric arc neighbours.
    void AxisFromEdge();
    // The first or the last polyline point of the arc, whichever is strictly nearer to p; the last
    // on a tie.
    static TGeoPoint *NearerArcEnd(TGeoArc &arc, TGeoPoint p);
    // The first of the outline arcs and the axis arc whose circle passes within 1 of p.
    TGeoArc *ArcAtPoint(TGeoPoint p) const;
    // An arc bar's axis arc through b, ArcMid and e again, then this bar, its neighbours and the
    // bars abutting on it set again on their own ends.
    void RecalcArcChain();

    // ---- Trial edits: every operation saves the points of the bars it changes and puts them
    // back when the result is refused.
    // Saves b .. DimPntE into SavedPoints.
    void SavePoints();
    // Copies SavedPoints back over b .. DimPntE.
    void RestorePoints();
    // Puts the ends on the neighbours' axes again after a neighbour moved; false, nothing
    // changed, when a crossing is missing.
    bool RefitEnds();
    // An end region overlaps the end region of the bar next to it on the same neighbour.
    bool EndRegionsOverlap();
    // The end region of an abutting bar overlaps an end region of a bar that does not abut here.
    bool AbuttingRegionsOverlap();
    bool IsCoverStrip() const { return ProfType == 6 || ProfType == 12; }
    // Some marker on the bar is a hinge.
    bool HasHingeMarker() const;
    // Some handle marker on the bar is in the position mode "Постоянное"; in "Произвольное" or
    // "Среднее". Hinge markers carry no position mode of their own and do not count.
    bool HasConstantHandle() const;
    bool HasFreePositionHandle() const;
    // Moves the bar parallel to itself so that its middle goes to p; keepNeighbours keeps the
    // present neighbours, rebuild lets pinned corners rebuild the openings.
    bool MoveTo(TGeoPoint p, bool keepNeighbours, bool rebuild);
    // Turns the bar about its end pivot (b or e) so that its axis passes through p.
    bool RotateAbout(TGeoPoint *pivot, TGeoPoint p, bool rebuild, bool throughPivot);
    // Lays a sash, door-frame or frame bar through p, parallel to itself.
    void MoveThroughPoint(TGeoPoint p);
    // Moves the sash bar s so that its axis runs through q along d, keeping its neighbours.
    static bool MoveSashBarParallel(TImpost *s, TGeoPoint q, TGeoPoint d);

    // ---- Pointer tools: see TBarPointerTool.
    uint8_t DragTo(int32_t x, int32_t y) { return Pointer.DragTo(x, y); }
    bool ReleaseGrab(int32_t x, int32_t y) { return Pointer.Release(x, y); }

    // ---- Straightening: an impost or frame bar within 10 units of vertical or horizontal is
    // made exactly so; only the axis points and Mid change.
    void RecalcOutlineOrtho();

    // ---- Snapping a moved bar so that its axis or a side line passes through a nearby corner
    // of the bar it ends on or of an impost abutting there. False, the bar untouched, when nothing
    // is near or the new axis cannot be built; bFree and eFree say which ends may move.
    bool SnapToCorners(TGeoPoint p, bool rebuild, bool bFree, bool eFree);
    // The middle of p1 and p2 lies on the same side of this bar's axis as x.
    bool SameSideOfAxis(TGeoPoint p1, TGeoPoint p2, TGeoPoint x) const;

    // ---- Detail picture: see TBarDetailPicture.
    void DrawDetails(vh::gdi::DeviceContext *dc, uint8_t drawing, Extended (&out)[6]) { Detail.Draw(dc, drawing, out); }
    void MeasureDetails(Extended &width, Extended &height, Extended &top, Extended &bottom, Extended &left,
                        Extended &right)
    {
        Detail.Measure(width, height, top, bottom, left, right);
    }

    // ---- Rescale and mirror: every point the bar keeps, its arcs, cover-strip points and markers.
    // The point moved away from (or toward) the origin by the ratio of the bar's scale to the new
    // one; a point at the origin stays.
    void ScalePointAbout(TGeoPoint &p, TGeoPoint origin, double newScale) const;
    // The view flip: every point but the handle point mirrored along the direction across the
    // axis, markers too; nothing exchanged, no outline or orientation recomputed.
    void MirrorPoints(TGeoPoint direction, const TGeoLine &axis);
    // An arc bar's axis and outline polylines again from their ends, along the sweep through
    // their middle points; nothing for a straight bar.
    void RebuildArcPolylines();

    // ---- Corner neighbours, limiting corners and side lengths.
    bool HasCornerNeighbours() const;
    // This bar's b when other is the corner neighbour of b1 or b2, e when of e1 or e2 (e wins);
    // none otherwise.
    TGeoPoint *EndRestingOn(const TImpost *other);
    // Appends the corners of the corner neighbour nb that lie on this bar's axis segment on the
    // given side of the line from the midpoint along dir.
    void CollectCornersOnAxis(TImpost *nb, TGeoPoint dir, int side, std::vector<TGeoPoint *> &corners) const;
    // Of the corners of that end's corner neighbours on the axis segment, on the end's half, the
    // one nearest the midpoint; none when there is none.
    TGeoPoint *NearestLimitPoint(bool atBegin) const;
    // Bit 1 when a corner of other lies on this bar's axis segment nearer to b, bit 2 otherwise.
    int EndsTouchedByCorners(const TImpost *other) const;
    // The lengths of the side pieces, millimetres, next to openings without a sash and with one,
    // and of the former those above a horizontal bar. All 0 without an owner.
    void SideLengthsBySash(double &noSash, double &withSash, double &noSashAbove);

    // ---- Fields.
    TBarShape Shape = TBarShape::Straight;
    uint8_t PosFlags = 0;  // 1 left, 2 right, 4 bottom, 8 top, 0x10 vertical, 0x20 horizontal
    TBarKind Kind = TBarKind::Impost;
    TBarLinks Links;
    TBarEnds Ends;
    TBarPointerTool Pointer{*this};
    TBarDetailPicture Detail{*this};
    uint8_t IsDecor = 0;
    uint8_t Added = 0;     // laid alongside another bar; no corner partner of the neighbour search
    uint8_t Aligned = 0;   // made by the wooden impost's sash alignment
    // An extension bar ("доборник") of a wooden frame, laid along the bar it extends; the wooden
    // module that makes it sets the flag.
    uint8_t ExtensionBar = 0;
    TGeoPoint b, e, Mid;
    TGeoPoint b1, b2, e1, e2; // b1-e2 and b2-e1 are the long sides
    TGeoPoint OverlapB2, OverlapE1; // the b2-e1 side widened by W2
    TGeoPoint DimPntB, DimPntE;
    TGeoPoint OverlapB1, OverlapE2; // the b1-e2 side widened by W2
    TGeoPoint PointsMm[13];         // millimetre copies of b .. OverlapE2 (straight bars)
    TGeoPoint CoverB1, CoverB2, CoverE1, CoverE2;
    TGlassDescr GlassB1, GlassB2, GlassE1, GlassE2;
    TGeoPoint HandlePnt;
    double HandleH = 0;   // drawing units
    double HandleHmm = 0;
    uint8_t HandleMode = 0;
    TOwnedList<TFittings> Fittings; // handle and hinge markers, owned by this bar
    QList<TImpost *> SashBars;   // sash bars resting on this bar
    QList<TImpost *> ParentBars; // a sash bar's bars of the parent frame
    TGeoPoint ArcMid;
    std::unique_ptr<TGeoArc> be;   // axis arc
    std::unique_ptr<TGeoArc> b1e2; // outline arcs
    std::unique_ptr<TGeoArc> e1b2;
    TGeoPoint ArcDim1, ArcDim2, ArcDim3;
    uint8_t ArcFlag1 = 0;
    uint8_t ArcFlag2 = 0;
    uint8_t ArcFlag3 = 0;
    QString ColorText;      // outside, inside and rebate colours joined by '@'
    int32_t ColorMode = 0;  // non-zero when the bar has its own painting or lamination
    double Scale = 0;       // the owner's millimetres per drawing unit at the last refresh
    int32_t ProfDrawId = 0; // the profile head in drawing units
    double Width = 0;
    double W1 = 0;
    double W2 = 0;
    double W3 = 0;
    char ZT = 0;
    TProfileRecord Prof;    // the profile in millimetres; GABAR is the visible width
    int32_t ProfSys = 0;
    int32_t ProfId = 0;
    int32_t ProfColor = 0;
    int32_t ProfType = 0;   // 2 takes no overlap off the width; 6 and 12 are cover strips
    uint8_t Bound = 0;      // fully placed
    TListItem *ListItem = nullptr;
    uint8_t Inserted = 0;
    uint8_t NotifyLen = 0;  // a change of the stored length marks the owner modified
    double StoredLength = 0; // cut length with the end allowances, millimetres
    uint8_t HandleHFixed = 0;
    uint8_t Excluded = 0;
    std::vector<TImpostManualSettedOperation> ManualOps;
    uint8_t LineOnly = 0;
    TGeoPoint SavedPoints[11]; // b .. DimPntE taken before a trial edit
    TMainFrame *Owner = nullptr;
    THardwareLookup *FurDM = nullptr;
    TProfileLookup *OVBase = nullptr;
    TColorLookup *ColorDM = nullptr;
    TWoodLookup *WoodDM = nullptr;

    // ---- Profile settings, connectors and corner glass.
    // Makes the bar a plain additional profile standing on its b2-e1 side, its connector ids
    // dropped, or with lineOnly a line of that width (millimetres) beside that side.
    void UpdateSettings(bool lineOnly, double width, int32_t profId);
    // Chooses the connector articles of the ends that want one and answers the number of
    // connector pieces, each with the items attached to it. Wooden bars answer in their own way.
    virtual int32_t ConnectorArticles();
    // The variant letter of an impost's connector at that end from what lies around the joint:
    // the openings at its corners and across the neighbour, with or without a sash. False for a
    // bar that is no impost or has no neighbour there.
    bool SelectConnectorVariant(bool atBegin, QString &variant);
    // The stretches of the b1 side between the bars abutting on it, from b to e.
    std::vector<TSideSeg> GetFirstSidePieces();
    void SetAllGlassDescr(const TGlassDescr &descr);
    // Gives the openings at the points the corners are pinned to the glass this bar carries, so
    // that they keep it when bars attached to this one go.
    void SyncGlassDescr();
    bool IsAdditionalProfile() const { return ProfType == 2; }
    vh::gdi::Color DrawColor = 0; // the fill of the bar, from the profile's colour

    // ---- Picture record, list entry, size texts, debug dump and small services.
    // Appends the bar's outline record (type 1) to a construction picture: 4 points, or 40 for
    // an arc bar, each mapped by the transform.
    void WritePicture(vh::bin::BinaryWriter &stream, const TPictureTransform &transform) const;
    // The row made again: removed, added, and its size texts written.
    void RefreshListItem();
    // Caption, length, radius and arc height into the row, when the bar has one.
    void FormatSizeTexts();
    // The profile column (the first sub-item) of the bar's row in the element list.
    void SetListProfileText(const QString &text);
    // The stored length as the element list and the work-element tree show it: whole millimetres.
    virtual QString LengthText() const;
    // The ends, and an arc bar's radii, to the debug log.
    void DumpDebug() const;
    bool DrawAsLineOnly() const { return LineOnly != 0; }
    // The colour text when the bar has its own painting or lamination, else empty.
    QString GetPaintText() const;
    // Puts one of the bar's indexed points at (x, y) and marks it set by hand; false, nothing
    // changed, for any other point.
    bool SetManualPoint(TGeoPoint *point, Extended x, Extended y);
    bool PointsValid() const;
    // Some handle or hinge marker is in the position mode "Постоянное"; in "Произвольное" or
    // "Среднее".
    bool HasFixedMarker() const;
    bool HasMovableMarker() const;
    // This attached bar lies along other: both corners of one of its long sides are on it.
    bool IsOnSameLine(TImpost *other) const;
    // The first attached bar of the frame along the neighbour at that end whose axis crosses
    // this bar's axis; none when there is none.
    TImpost *AttachedBarAcross(bool atBegin) const;
    // The abutting bars in order of their ends along this bar from b; a bar that does not end
    // here goes last.
    QList<TImpost *> AbuttingInOrder() const;
    // What a kind of bar changes in the element menu prepared for a right press at (x, y) before
    // it pops up; false keeps it from popping up. A plain bar changes nothing.
    virtual bool AdjustElementMenu(TPopupMenu & /*menu*/, int32_t /*x*/, int32_t /*y*/) { return true; }
    // ---- Decorative bars: the face a decorative bar is laid on, 1 outside, 2 inside, 3 both;
    // 0 for every other bar.
    virtual uint8_t GetSide() const { return 0; }

    // ---- Lengths for the frame's hardware sizes.
    // The length (mm) of the b2-e1 side between the neighbours' b2-e1 sides; 0 without both.
    double InnerLength() const;

    // ---- Cutting record: reinforcement, hole sides, connectors and cut angles of the first pass.
    // The reinforcement's length (mm) after what each end keeps free for its joint; 0 for an arc.
    double ReinforcementLength();
    // The cut angle of x, degrees, at the end where it meets y (at b when y is its begin
    // neighbour); at a butt joint measured where the cut line crosses the axis.
    static double EndCutAngle(const TImpost &x, const TImpost *y);
    double EndCutAngleDeg(bool atBegin) const;
    // How far along its bar, in millimetres from p, the middle of the valve lies, plus delta.
    static double VentValveOffset(const TVentValve &valve, TGeoPoint p, double delta);
    // The connector of bar's end that meets this bar, chosen first when it has not been yet.
    int32_t ConnectorAtJoint(TImpost *bar);
    // The side mark of a hole at p cleared by a degenerate side piece at p, or whenever this bar
    // is a corner neighbour of bar; plane gets the opening at p. False, nothing changed, else.
    bool HoleSideAtPiece(const std::vector<TPointPair> &pieces, TGeoPoint p, uint8_t &sides, TPlane *&plane,
                         uint8_t mode, const TImpost *bar);
    // Marks the side of q by the first opening with a corner at q: cleared when a direct sash
    // fills it, set otherwise. That opening, or none when no opening has a corner at q.
    TPlane *MarkHoleSideH(TGeoPoint q, TCutHole &hole, bool flag);
    TPlane *MarkHoleSideV(TGeoPoint q, TCutHole &hole);
    // Corrects the side of q by the side piece that holds q, beyond the corners of opening p:
    // cleared toward the outer contour or another sash's opening. Nothing without p.
    void RefineHoleSideH(const TPlane *p, TGeoPoint q, TCutHole &hole, const std::vector<TPointPair> &pieces);
    void RefineHoleSideV(const TPlane *p, TGeoPoint q, TCutHole &hole, const std::vector<TPointPair> &pieces,
                         bool flag);
    // The cover strip lying against this bar when the owner is a stulp leaf; none otherwise.
    TImpost *StulpCoverStrip() const;
    // The bar has no stulp cover strip fixed to it, so one resting on it stays free.
    bool HasFreeConnection() const { return StulpCoverStrip() == nullptr; }
    // ---- Hardware kit: the markers a copy takes over, the stulp id of a cover strip.
    // New markers like the source's; an anchor on one of the source's points moves to the same
    // point of this bar.
    void CopyMarkersFrom(const TImpost &source);
    int32_t StulpId = 0; // a cover strip: the stulp gearbox its stulp leaf's kit chose

    // ---- Cut services: stored length, exclusion by the frame, measuring end, paired
    // neighbours, the frame bar under a sash bar, the second cutting pass and the screws.
    double GetStoredLength() const { return StoredLength; }
    // Stores a cut length (mm) that differs by 0.1 or more and marks the owner modified when the
    // bar notifies; a smaller change is not stored and marks the owner only while one of its
    // openings changed (TMainFrame::HasPlaneFlag). An owner being built is never marked.
    void SetStoredLength(double length);
    // The owner frame has the bar's work element (kind Bar, its index in the bar list) stored
    // as switched off.
    bool IsExcludedInFrame() const;
    // The end extent a measure starts from. With another bar and a reference point: at b when
    // the point lies on b's side of that bar's axis, else at e. Without them by orientation: a
    // horizontal bar at its left end, a vertical one (which wins) at its upper end, any other
    // at b.
    TGeoPoint MeasuringEndPoint(const TImpost *other, const TGeoPoint *reference);
    // The four corner neighbours from the snapshot's word: a byte each (b1, b2, e1, e2) indexing
    // the owner's bar list; a word of 0, or a byte that indexes no bar (255 among them), gives
    // none.
    void RestorePairedNeighbours(const TSaveImpost &saved);
    // The frame bar under a sash bar, following first parent bars through the sash bars of
    // nested sashes; none when the chain reaches an impost or ends.
    TImpost *BaseFrameBar() const;
    // The reinforcement's screws: none when the span between the end distances is too short,
    // else one at each end and as many between as the largest spacing of a coloured or an
    // uncoloured bar asks.
    int32_t ReinforcementScrewCount();
    // The second cutting pass: any bar, measured from its b end; the angle at e goes first. An
    // arc bar gets its record head, its arc and its angles only. Never refuses.
    void FillCutRecordAlt(TCutBar &bar);

    // ---- Snapshot: the bar's record in a frame snapshot.
    // Fills the record from the bar. Bars are named by their index in the owner's bar list, a
    // sash bar's parent bars and source points by their index in the parent frame's list.
    void SaveToSvFrame(TSaveImpost &saved) const;
    // What a kind of bar adds of its own to its record, after the common fields and extras
    // (a decorative bar: its side bits, two ids and extras keys 8 and 9); a plain bar adds
    // nothing.
    virtual void SaveOwnToSvFrame(TSaveImpost & /*saved*/) const {}

    // ---- Profile system change of the tree.
    // Whether ReplaceProfile would find a profile of the system and type with the owner frame as
    // it is now; the bar stays unchanged (the reference data may show its own message).
    virtual bool CanReplaceProfile(int32_t profSys, int32_t profType);

protected:
    // An end cut against its neighbour (none: square) when neither the two bars meeting there nor
    // pinned corners settle it: what JoinEnd does after those tests.
    virtual void JoinEndPlain(const TGeoPoint *end, TImpost *neighbour);
    // How far beyond the side 2 (b2-e1) or side 1 edge the overlap corners of a mechanical joint
    // lie: the overlap W2; a wooden bar's end there is its milling depth.
    virtual Extended OverlapWidth(bool /*side2*/) const { return W2; }

    // The constructors behind the Create functions, for subclasses.
    TImpost();
    explicit TImpost(const TImpost *source);
    TImpost(TMainFrame *owner, TSaveImpost &saved);
    TImpost(TMainFrame *owner, uint8_t profType, int32_t profSys, int32_t colorId);
    TImpost(TMainFrame *owner, uint8_t profType, int32_t openingType, int32_t profSys, int32_t colorId,
            const QString &zt);

    // The defaults every constructor starts from; the fields themselves start at zero.
    void InitFields();

private:
    // Takes the bar out of every link, list, marker, dimension line and valve of its frame, the
    // parent frame and its sashes that points at it or at one of its points.
    void Unlink();
    // Unlink, with the heir (when given) taking the bar's place and its points' places.
    void Relink(TImpost *heir);
    void SearchCrossingBars(int type, Extended &distB, Extended &distE, TGeoPoint &foundB, TGeoPoint &foundE,
                            int &idxB, int &idxE);
    bool SnapToNeighbourCorner(TGeoPoint p1, TGeoPoint p2, TImpost *nb, bool atBegin, TGeoPoint &out);
    bool SnapToAbuttingCorner(TGeoPoint p1, TGeoPoint p2, TImpost *nb, bool atBegin, TGeoPoint &out);
    bool CornerWithinReach(TGeoPoint p1, TGeoPoint p2, TImpost *q, bool beginCorners, TGeoPoint &out,
                           Extended reach, const TGeoArc *arc, TGeoPoint r);
    void PlaceHandle();
    void WidthFromProfile();
    void MeasureLineWidth();
    void SetDrawWidths();
    void AddOrUpdateListItem();
    void ReadSavedExtras(const QByteArray &extras);
    void CollectSegmentsOfSide(bool sideB1, const std::vector<TEndEntry> &entries, std::vector<TSideSeg> &segs);
    void CollectSimpleSegmentsOfSide(bool sideB1, std::vector<TSideSeg> &segs);
    void AddEndFaces(std::vector<TSideSeg> &segs);
    int SideOfSideStart(const TGeoPoint &corner) const;
    void SortAbutting();
};

// 0 when v lies between a and b (or equals both when they coincide within 0.0001), -1 below,
// +1 above and for a value that is not a number.
int32_t CompareRange(double a, double b, Extended v);
