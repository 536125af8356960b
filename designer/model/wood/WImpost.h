#pragma once
#include "designer/model/OwnedList.h"
#include "designer/model/bar/Impost.h"
#include "designer/model/wood/WoodBar.h"

#include <QList>
#include <array>
#include <memory>
#include <optional>
#include <vector>

class TWImpost;
struct TCutArc;
struct TCutBar;
struct TMillingEntry;

// How an arched bar is glued from straight blanks, millimetres and degrees.
struct TArcSegments {
    int32_t SegCount = 0;   // blanks
    double EndAngle = 0;    // a blank's end cut against its outer edge
    double JointAngle = 0;  // twice EndAngle
    double ProfWidth = 0;   // GABAR of the bar's profile
    double BlankWidth = 0;  // GABAR of the blank profile
    double NeedWidth = 0;   // the timber width the arch needs with its milling allowances
    double OuterLength = 0; // a blank along its outer edge
    double InnerLength = 0; // along its inner edge
    double CutLength = 0;   // OuterLength and the saw allowance
    // Room for the chord lengths along the inner edge, one per blank: its size is the capacity;
    // with less room than blanks none is written.
    std::vector<double> Chords;
};

// A piece cut from a wooden bar for production and the bar it was cut from.
struct TWoodPiece {
    std::unique_ptr<TWImpost> Piece;
    TWImpost *Source = nullptr;
};

// The bar of a wooden or wood-aluminium construction: a TImpost whose two long sides are milled
// (side 1 the b1-e2 edge, towards minus n; side 2 the b2-e1 edge, towards plus n, with n the unit
// normal (d.y, -d.x) of the axis direction d), whose ends are machined, and which may extend
// another bar. Millimetre values become drawing units by division by the bar's scale.
class TWImpost : public TImpost {
public:
    // The first compatible profile of the role for the frame's opening type and the colour.
    static std::unique_ptr<TWImpost> CreateByProfile(TMainFrame *owner, uint8_t role, int32_t profSys, int32_t colorId);
    // The same for the product type, with the section letter zt when it is not empty.
    static std::unique_ptr<TWImpost> CreateByProfileEx(TMainFrame *owner, uint8_t role, int32_t productType,
                                                       int32_t profSys, int32_t colorId, const QString &zt);
    // A bar from its snapshot record with its end machining (extras keys 1 to 6); millings,
    // sizes and the link come with ReadWoodFields. Damaged extras throw vh::bin::FormatError.
    static std::unique_ptr<TWImpost> CreateFromSaved(TMainFrame *owner, TSaveImpost &saved);
    // As CreateByProfile, then the template's sizes, link, millings and profile head.
    static std::unique_ptr<TWImpost> CreateFromTemplate(TMainFrame *owner, uint8_t role, int32_t profSys,
                                                        int32_t colorId, const TWImpost &templateBar);
    // A copy with the source's sizes, link, millings and profile head; not its operation sets,
    // cover-strip marks, end machining, blank profile, outside-axes mark or milling corners.
    static std::unique_ptr<TWImpost> CreateCopy(const TWImpost &source);

    // ---- Virtual operations of the bar.
    using TImpost::SetProfile;
    // The base's, then the millings chosen anew.
    void SetProfile(int32_t profId, int32_t profType, const TCompatRow &row) override;
    // A wooden bar's connectors are its joints: no connector pieces.
    int32_t ConnectorArticles() override { return 0; }
    // From the milling of the b1 side or the other: the sash-line depth less the glass-line
    // depth, and the glass-line depth, in drawing units.
    std::optional<double> MillingDepth(bool b1Side) const override;
    double GlassMillingDepth(bool b1Side) const override;
    // The length less the timber allowance of both ends, to a tenth of a millimetre.
    QString LengthText() const override;
    // The size-fixed flag, the base size in hundredths, the milling ids with their kept flags,
    // the linked bar's index and the end machining (extras keys 1 to 6).
    void SaveOwnToSvFrame(TSaveImpost &saved) const override;
    // "Свойства" only for a bottom horizontal bar, no profile replacement for an extension bar,
    // no deletion of a bar another extension bar lies along, no dowels; no menu at all for a
    // press on a handle or hinge marker.
    bool AdjustElementMenu(TPopupMenu &menu, int32_t x, int32_t y) override;
    // The first compatible profile of the system and role (the requested one with keepProfile);
    // a bar of fixed size takes the system's profile of its size. False, the bar unchanged,
    // when the system has no compatible profile or none of the fixed size.
    bool ReplaceProfile(int32_t profSys, int32_t colorId, int32_t role, bool keepProfile) override;
    // The end point on the axis where the bar meets its neighbour's milling at that end.
    TGeoPoint GetEndExtent(bool atBegin) override;
    // An end whose corners touch other bars ends on the neighbour's face away from the bar.
    bool JoinEndAtCorner(const TGeoPoint *end) override;
    // The base's joints, then the milling corners of the end at the neighbour.
    void JoinEndPlain(const TGeoPoint *end, TImpost *neighbour) override;
    void JoinEndOutline(TImpost *neighbour, const TGeoPoint *end) override;
    void JoinWith(TImpost *neighbour) override;
    void JoinEndArc(TImpost *neighbour, const TGeoPoint *end, TJointKind jointKind) override;
    // The cut length in mm with the timber allowances and the ends' machining; tenonB and tenonE
    // the tenon or lug lengths of the ends (added for sash and frame bars, reported for imposts),
    // stripLength a cover strip's length.
    double EndCutAllowances(double &stripLength, double &tenonB, double &tenonE) override;
    // With SizeOutAxes an impost's points on its neighbours' milling centre lines.
    void GetPoints(TGeoPoint &pb, TGeoPoint &pe, TGeoPoint &pb1, TGeoPoint &pb2, TGeoPoint &pe1,
                   TGeoPoint &pe2) override;
    // The corner contacts with the frame's bars, extension bars other than the linked bar left out.
    void FindNeighbours() override;
    // The base's moves, the milling corners with them.
    void TransformPoints(TGeoPoint v) override;
    void Rescale(TGeoPoint origin, double newScale) override;
    // The base's mirror; the milling corners, and with the ends (2) or the sides (1) exchanged
    // the end machining or the side millings, follow.
    int Mirror(TGeoPoint direction, const TGeoLine &axis) override;
    // The wooden record for production: rounded and net lengths, timber sizes and profile, flags,
    // the side millings and the machining of both ends; an arched bar takes the widest blank
    // profile of its system and its glued-blank data. Always true.
    bool FillCutRecord(TCutBar &bar) override;

    // ---- The wooden bar's own virtual operations, in slot order.
    // Zeroes the millings, operation sets, link, sizes, end machining, blank profile and the
    // outside-axes mark; the cover-strip marks, Visited and the milling corners stay.
    virtual void ClearWood();
    // Chooses both millings from where the bar lies and what lies against it, and the widths
    // that follow; answers the base operation set, 0 for a bar that takes no milling.
    virtual int32_t SelectProfile(bool removeUnneededExtensions);
    // Reads both millings again by their ids and the widths that follow; chooses nothing.
    virtual void ReloadMilling();
    // kind 0 the impost lines, 1 the sash lines: p2 and p2d on side 2's line, p1 and p1d on side
    // 1's, the second of each one unit along the axis. A door frame bar has no kind-1 lines: the
    // points stay as given.
    virtual void GetMillingPoints(int kind, TGeoPoint &p2, TGeoPoint &p1, TGeoPoint &p2d, TGeoPoint &p1d);
    // The pieces the bar is cut into for production, appended with this bar as their source: one
    // copy of the bar, cut where split imposts end on it; a split impost gives one bar per part.
    virtual void SplitAtSepImposts(std::vector<TWImpost *> &list, std::vector<TWoodPiece> &pieces);

    // ---- Arches and cutting.
    // The blanks an arched bar is glued from, its blank profile given; false, the record
    // untouched, for a straight bar, without a blank profile or with an end margin wider than the
    // arch. When the blanks cannot be laid out the answer is true and the record untouched.
    bool CalcArcSegments(TArcSegments &r) const;
    // The widest compatible blank profile of the system for the frame's opening type and the
    // bar's colour into BlankProfile; empty when there is none.
    void LoadBlankProfile();
    // The sort key among the cutting records: frame bars before sash bars before the rest, then
    // by where the bar lies.
    int32_t CutOrderKey() const;
    // The cutter, depth, angle (less 90) and machining length of one end at the neighbour, by the
    // end's machining kind; angle in degrees, jointByte the end's own joint kind.
    void FillEndTool(TImpost *neighbour, const TEndMachining &end, bool impost, uint8_t jointKind, double angle,
                     TMillingEntry &entry, uint8_t jointByte);
    // The joint cutter of the neighbour's milling facing the bar (impost, lug or pin) and its
    // depth.
    void EndToolAndLength(TImpost *neighbour, bool impost, uint8_t jointKind, TMillingEntry &entry, double &depth);

    // ---- Milling choice.
    // The operation set SelectProfile uses for a side, without a lookup.
    int32_t GetSideOper(bool side1);
    // The counter-milling of a milling (its id and sash-line depth) and the system's impost
    // milling (its id and sash-line depth); depthSum is both depths. True only when asked
    // (wantNeedsExt) and the impost milling needs an extension bar.
    bool GetCounterFrez(int32_t frezId, bool wantNeedsExt, int32_t &impostFrezId, int32_t &counterId, double &depthSum,
                        double &impostTrans);
    // 0 when other holds this bar's b1 and e2, 1 when it holds b2 and e1, else -1.
    int32_t SideOnBar(TImpost *other);
    // The milling id of bar's side that touches other; -1 when neither of other's long sides
    // lies on bar.
    static int32_t FrezFacing(TWImpost &bar, const TImpost *other);

    // ---- Milling geometry.
    // The milling lines of side 2 and side 1 (GetMillingPoints).
    void GetMillingLines(int kind, TGeoLine &side2, TGeoLine &side1);
    // The two milling lines and the line midway between them.
    void GetMillingCentreLine(int kind, TGeoLine &side2, TGeoLine &side1, TGeoLine &centre);
    // The sash milling line of the side away from other's begin point.
    bool GetFarMillingLine(const TImpost *other, TGeoLine &line);
    // The lines of the milled edges; false for an arched bar.
    bool GetMillingEdgeLines(TGeoLine &side1, TGeoLine &side2) const;
    // The lines of the millings' glass bottoms; false for an arched bar.
    bool GetMillingBottomLines(TGeoLine &side1, TGeoLine &side2) const;
    // The milled edges of an arched bar as circles about its axis arc's centre (Centre and
    // Radius set); false for a straight bar.
    bool GetMillingArcs(TGeoArc &side1, TGeoArc &side2) const;
    // which 0 side 1, 1 side 2, 2 the axis; offset kind 0 the glass bottom, 1 the impost line,
    // 2 the milled edge.
    TGeoLine GetSideLine(int which, int offsetKind) const;
    // Across the bar at its midpoint, the distance between two side lines; 0 when a crossing
    // fails.
    double SideLinesDistance(int which1, int offsetKind1, int which2, int offsetKind2) const;
    // The milling id of neighbour's side near to bar (or away from it).
    static int32_t FrezOnSide(const TWImpost &neighbour, const TImpost *bar, bool nearSide);
    TBarFrez MillingOfSide(bool side2) const { return side2 ? MillSide2 : MillSide1; }
    // The milling of the side on which p lies.
    TBarFrez MillingOfSideAt(TGeoPoint p) const;
    // The bar at the end of an extension bar's chain of linked bars, with the number of links
    // followed less one; none for a bar that is no extension bar or one without a link.
    TWImpost *GetExtensionRoot(int32_t &count) const;
    // The long edge of the chain root that faces this bar; false without a root.
    bool GetBaseEdgeLine(TGeoLine &line);
    // Appends a chain per extension bar linked to this bar, holding it and every deeper extension
    // bar whose chain leads to it.
    void CollectExtensionChains(std::vector<QList<TWImpost *>> &chains) const;

    // ---- Joints.
    // The two milling corners of the end at the neighbour.
    void UpdateMillCorners(TImpost *neighbour);
    // The line of neighbour against which bar's milling ends: its milling line on bar's side, on
    // the far side for a lug end of bar; false when either bar is arched.
    static bool NeighbourJointLine(const TWImpost &neighbour, const TWImpost &bar, TGeoLine &line);
    // The tenon (pin end) or lug length, mm, of the end at the neighbour from the neighbour's
    // milling away from the bar; 0 without one.
    double TenonLength(const TImpost *neighbour) const;
    // A tenon length measured square to the end cut, as a length along the bar.
    void AdjustTenonLength(bool atBegin, double &length);

    // ---- Extension bars.
    // A new extension bar along the segment on side 1 (side1) or side 2, fixed at size mm or as
    // wide as its profile less the milling; profId 0 keeps the role's first profile. The owner
    // frame owns it.
    TWImpost *AddExtensionBar(TGeoPoint start, TGeoPoint end, bool side1, bool sizeFixed, double size, int32_t profId);
    // How wide an extension bar must be, mm, to bring this bar's side flush with the outer edge
    // of the sash bar; 0 without one.
    double ExtensionWidth(const TImpost *sashBar);
    // Lays extension bars along the pieces of the side that no sash covers, wide enough for the
    // sash bars against the bar; false when no profile is that wide.
    bool AlignWithExtensionBar(bool side1);
    // No other bar of the owner frame is an extension bar lying along this one.
    bool HasNoLinkedExtension() const;

    // ---- Small services.
    // Twice the system's wood depth plus twice the base size, mm: what painting and drip edges
    // measure.
    double GetPaintWidth() const;

    // ---- Fields, in this order.
    TBarFrez MillSide1;
    TBarFrez MillSide2;
    int32_t OperSide1 = 0; // the operation set MillSide1 was chosen with
    int32_t OperSide2 = 0;
    TWImpost *LinkedBar = nullptr; // an extension bar's bar it lies along; not owned
    uint8_t SizeFixed = 0;
    double BaseSize = 0; // GABAR before the milling depths, mm
    double RawSize = 0;  // BaseSize plus the timber allowance of both faces, mm
    uint8_t CoverStripOpen = 0;
    uint8_t CoverStripClosed = 0;
    uint8_t Visited = 0;
    TGeoPoint SplitRefBeg;
    TGeoPoint SplitRefEnd;
    TEndMachining BegMachining;
    TEndMachining EndMachining;
    TProfileRecord BlankProfile; // the timber an arched bar is glued from
    uint8_t SizeOutAxes = 0;
    // Begin side 1, begin side 2, end side 2, end side 1.
    std::array<TGeoPoint, 4> MillCorners{};

protected:
    TWImpost(TMainFrame *owner, uint8_t role, int32_t profSys, int32_t colorId);
    TWImpost(TMainFrame *owner, uint8_t role, int32_t productType, int32_t profSys, int32_t colorId, const QString &zt);
    TWImpost(TMainFrame *owner, TSaveImpost &saved);
    explicit TWImpost(const TWImpost *source);

    // Takes the sizes, link, millings and profile head of another wooden bar.
    void TakeWoodOf(const TWImpost &source);
    // A wooden bar's overlap corners end its milling-depth lines.
    Extended OverlapWidth(bool side2) const override;
    // The bar of the role that AddExtensionBar lays along this one, in the system and colour of
    // this bar: a bar of this bar's own kind.
    virtual std::unique_ptr<TWImpost> NewExtensionBar(uint8_t role);

private:
    // A millimetre value in drawing units.
    double Units(double mm) const { return Scale != 0 ? mm / Scale : 0; }
    // The distance of a side's line from the axis, drawing units.
    double MillingOffset(int kind, const TBarFrez &side) const;
    // Reloads the profile head by its id and takes the base and raw sizes.
    void ReloadProfileHead();
    // The head narrowed by the millings: its scaled copy and side letter follow.
    void NarrowByMillings(double depth);
    // Which long sides have sash bars against them, and the base operation set (in step order).
    struct TSideSashes {
        bool Side1 = false, Side2 = false;
    };
    int32_t BaseOperation(TSideSashes &sashes) const;
    // The side whose corner lies higher (smaller y): true for side 1.
    bool UpperIsSide1() const { return b1.Y < b2.Y; }
    // Two points of the milled edge of side 1 or side 2 of a straight bar.
    void MillingEdgePoints(bool side2, TGeoPoint &p, TGeoPoint &q) const;
    // The joint kind of the end at the neighbour (WoodJoint bits).
    uint8_t JointKindAt(const TImpost *neighbour) const;
};

// The wooden bar the bar is, or none.
inline TWImpost *AsWooden(TImpost *bar) { return dynamic_cast<TWImpost *>(bar); }
inline const TWImpost *AsWooden(const TImpost *bar) { return dynamic_cast<const TWImpost *>(bar); }

// The end machining of a wooden bar's own begin or end point (the same object, not an equal
// point); none for any other point or bar.
const TEndMachining *ImpostEndJoint(const TImpost *bar, const TGeoPoint *end);

// The glued-blank figures of a cutting record's arc data: blank count, end angle, blank length
// with its allowance and blank profile, for a wooden arched bar with a blank profile; the arc
// data is left as it is otherwise.
void FillArcBlankData(const TImpost &bar, TCutArc &arc);

// A wooden bar's fields from its snapshot record, bars being the frame's bar list: the linked bar
// (with the attached flag and an index in range, which makes it an extension bar), the size-fixed
// flag, the base size (hundredths of a millimetre, whole millimetres in records below 400), the
// milling ids and kept flags; then the millings are read again, or chosen anew when both ids are
// -1.
void ReadWoodFields(TWImpost &bar, const TSaveImpost &saved, const TOwnedList<TImpost> &bars);
