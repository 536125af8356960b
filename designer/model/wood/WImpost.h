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
    // The size-fixed flag, the base size in hundredths, the milling ids with their kept flags,
    // the linked bar's index and the end machining (extras keys 1 to 6).
    void SaveOwnToSvFrame(TSaveImpost &saved) const override;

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
    // The pieces the bar is cut into for production, appended with this bar as their source.
    // Until split imposts exist every bar gives one piece, a copy of itself.
    virtual void SplitAtSepImposts(std::vector<TWImpost *> &list, std::vector<TWoodPiece> &pieces);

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
};

// The wooden bar the bar is, or none.
inline TWImpost *AsWooden(TImpost *bar) { return dynamic_cast<TWImpost *>(bar); }
inline const TWImpost *AsWooden(const TImpost *bar) { return dynamic_cast<const TWImpost *>(bar); }

// The end machining of a wooden bar's own begin or end point (the same object, not an equal
// point); none for any other point or bar.
const TEndMachining *ImpostEndJoint(const TImpost *bar, const TGeoPoint *end);

// A wooden bar's fields from its snapshot record, bars being the frame's bar list: the linked bar
// (with the attached flag and an index in range, which makes it an extension bar), the size-fixed
// flag, the base size (hundredths of a millimetre, whole millimetres in records below 400), the
// milling ids and kept flags; then the millings are read again, or chosen anew when both ids are
// -1.
void ReadWoodFields(TWImpost &bar, const TSaveImpost &saved, const TOwnedList<TImpost> &bars);
