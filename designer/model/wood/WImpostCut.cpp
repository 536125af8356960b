// What production needs of a wooden bar: its cutting record with the millings of both long sides
// and the machining of both ends, its place in the cutting order, the pieces it is cut into, and
// the transforms that move the milling corners with the bar.
#include "designer/model/wood/WImpost.h"

#include "designer/core/CutRecord.h"
#include "designer/core/ProfileLookup.h"
#include "designer/core/SystemParams.h"
#include "designer/geometry/Angles.h"
#include "designer/geometry/Lines.h"
#include "designer/geometry/Points.h"
#include "designer/geometry/Transforms.h"
#include "designer/model/WoodLookup.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/wood/WSepImpost.h"
#include "platform/text/Numbers.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace {

constexpr double SquareEnd = 0.0001; // degrees from 90 that still count as a square end

// Machining entry types.
constexpr int32_t SideMillingType = 1;
constexpr int32_t EndMachiningType = 2;
constexpr int32_t ObgonSideType = 3; // side 2 of a sash bar, milled after the overtaking

// Record flags of a wooden bar.
namespace WoodCutFlag {
// This value already fills the two lowest bits and each other flag is one separate higher bit. A
// straight horizontal top frame bar that is no extension gets 3 | 8 | 0x40 | 0x80 = 0xCB.
constexpr int32_t Always = 3;
constexpr int32_t SashBar = 4;
constexpr int32_t FrameBar = 8;
constexpr int32_t Horizontal = 0x40;
constexpr int32_t ViewSide = 0x80;
constexpr int32_t Extension = 0x800;
} // namespace WoodCutFlag

double Radians(double degrees) { return degrees * std::numbers::pi / 180; }

// One end of the bar as the record takes it.
struct TCutEnd {
    TImpost *Neighbour = nullptr;
    const TEndMachining *Machining = nullptr;
    // Bit 0 picks the lug instead of the pin in EndToolAndLength. FillCutRecord zeroes the field
    // for roles other than 1 and 3.
    uint8_t JointKind = 0;
};

// The order of the two ends and sides in the record.
struct TCutOrder {
    bool BeginFirst = true;
    bool Impost = false;      // the ends meet their neighbours as an impost does
    bool SwapAngles = false;  // the end angles are read the other way round
    bool KeepCorners = false; // b1 and e1 are the first and second corner either way
};

TCutOrder ArrangeEnds(const TWImpost &bar)
{
    const uint8_t p = bar.PosFlags;
    const bool vertical = p & PosFlag::Vertical, horizontal = p & PosFlag::Horizontal;
    TCutOrder order;
    switch (bar.ProfType) {
    case 1:
        // A top bar with sash bars starts from its end, a bottom bar from its begin. Among the
        // rest, left and top bars start from the begin, and a right bar does so when it is arched.
        if ((!bar.SashBars.isEmpty() && (p & PosFlag::Top)) || (p & PosFlag::Bottom))
            order.BeginFirst = !(p & PosFlag::Top);
        else
            order.BeginFirst = (p & (PosFlag::Left | PosFlag::Top)) || bar.IsArc();
        break;
    case 4:
    case 18:
    case 23:
        order.Impost = order.KeepCorners = true;
        order.SwapAngles = bar.ProfType == 18;
        // The vertical flag wins if both are set, and a bar with neither keeps begin first. The
        // comparison is strict, so equal coordinates put the end first.
        if (vertical)
            order.BeginFirst = bar.b.Y < bar.e.Y;
        else if (horizontal)
            order.BeginFirst = bar.b.X < bar.e.X;
        break;
    default:
        // Role 3 begin first; so is any other role, which is passed no joint kinds.
        break;
    }
    return order;
}

// The angle at an arched bar's corner between the tangent of the b2-e1 arc, pointing along the
// arc, and the other corner of the end.
double ArcEndAngle(const TGeoArc &arc, TGeoPoint corner, TGeoPoint along, TGeoPoint other)
{
    TGeoPoint tangent = VecTurnedCw(UnitVector(arc.Centre, corner));
    // Turning the radius gives a tangent that may point either way along the circle. A negative
    // dot product means it runs away from the arc's other corner, and unflipped it would yield the
    // supplementary angle.
    if (PntDot(tangent, PntSub(along, corner)) < 0)
        tangent = PntNeg(tangent);
    return AngleAtVertexDeg(PntAdd(corner, tangent), other, corner);
}

TMillingEntry Entry(int32_t tool, int32_t type) { return {tool, type, 0, 0, 0}; }

} // namespace

// Fixes the order of the ends first, because sides, angles and end tools all follow it, then lets
// FillEndTool complete the two end entries. It is not const: for an arch it reloads BlankProfile.
bool TWImpost::FillCutRecord(TCutBar &out)
{
    TCutRecord r;
    const TCutOrder order = ArrangeEnds(*this);
    const TCutEnd begin{Links.NeighbourB, &BegMachining, Ends.JointB.Flags};
    const TCutEnd end{Links.NeighbourE, &EndMachining, Ends.JointE.Flags};
    TCutEnd first = order.BeginFirst ? begin : end, second = order.BeginFirst ? end : begin;
    const bool passKinds = ProfType == 1 || ProfType == 3;
    if (!passKinds)
        first.JointKind = second.JointKind = 0;
    // Taking the bar from its other end also exchanges its long sides, so side A is side 2 when
    // the begin comes first and side 1 otherwise.
    TMillingEntry sideA = Entry(order.BeginFirst ? MillSide2.Id : MillSide1.Id, SideMillingType);
    const TMillingEntry sideB = Entry(order.BeginFirst ? MillSide1.Id : MillSide2.Id, SideMillingType);
    TMillingEntry obgon = Entry(0, SideMillingType);
    if (ProfType == 3) {
        if (WoodDM)
            obgon.FrezId = WoodDM->GetObgonFrez(ProfSys);
        // Role 3 is arranged begin first, so side A is side 2 here, as the entry type demands.
        sideA.Tp = ObgonSideType;
    }

    double angle1 = 0, angle2 = 0;
    if (IsArc() && e1b2) {
        angle1 = ArcEndAngle(*e1b2, b2, e1, b1);
        angle2 = ArcEndAngle(*e1b2, e1, b2, e2);
    } else {
        const bool atB1 = order.BeginFirst || order.KeepCorners;
        const TGeoPoint firstCorner = atB1 ? b1 : e1, secondCorner = atB1 ? e1 : b1;
        angle1 = AngleAtVertexDeg(e2, b2, firstCorner);
        angle2 = AngleAtVertexDeg(b2, e2, secondCorner);
    }
    if (order.SwapAngles)
        std::swap(angle1, angle2);

    TMillingEntry firstEnd = Entry(0, EndMachiningType), secondEnd = Entry(0, EndMachiningType);
    // The neighbour's joint byte goes in separately from JointKind, which may have been zeroed
    // above. It decides whether an end of kind 2 counts as an impost joint.
    FillEndTool(first.Neighbour, *first.Machining, order.Impost, first.JointKind, angle1, firstEnd,
                JointKindAt(first.Neighbour));
    FillEndTool(second.Neighbour, *second.Machining, order.Impost, second.JointKind, angle2, secondEnd,
                JointKindAt(second.Neighbour));

    // The added half reaches this field alone; IronLength and the Prizim of the end entries start
    // from the plain StoredLength.
    r.Length = static_cast<double>(vh::text::roundTo(StoredLength + 0.5L, 1));
    r.WoodFrameWidth = RawSize;
    r.WoodSashWidth = BaseSize;
    r.IronLength = StoredLength - 2 * W_FRZDPT1;
    r.ProfId = Prof.WD_PROF_BRUS;
    const int32_t productType = Owner ? static_cast<int32_t>(Owner->OpeningType) : 0;
    if (IsArc()) {
        // Must run before FillArcBlankData below, which leaves the blank fields untouched while
        // BlankProfile.ID is 0. If no blank is found, the bar's own timber stays in the record.
        LoadBlankProfile();
        if (BlankProfile.ID != 0)
            r.ProfId = BlankProfile.WD_PROF_BRUS;
    }

    const int32_t sign = Owner ? Owner->HingeSign : 1;
    const uint8_t p = PosFlags;
    r.Flags = WoodCutFlag::Always;
    if (ProfType == 1)
        r.Flags |= WoodCutFlag::FrameBar;
    if (ProfType == 3)
        r.Flags |= WoodCutFlag::SashBar;
    // With HingeSign 1, also assumed when there is no owner, right bars get the flag and left bars
    // do not; with -1 it is the reverse. Top bars get it either way.
    if (((p & PosFlag::Left) && sign == -1) || ((p & PosFlag::Right) && sign == 1) || (p & PosFlag::Top))
        r.Flags |= WoodCutFlag::ViewSide;
    if (p & PosFlag::Horizontal)
        r.Flags |= WoodCutFlag::Horizontal;
    if (ExtensionBar)
        r.Flags |= WoodCutFlag::Extension;
    if (IsArc())
        r.Flags |= TCutRecord::ArcFlag;

    // The list order differs for a sash bar: the overtaking comes first and side 2 moves behind
    // side 1, since it is milled after the overtaking.
    if (ProfType == 3)
        r.Millings = {obgon, sideB, sideA, firstEnd, secondEnd};
    else
        r.Millings = {sideA, sideB, firstEnd, secondEnd};
    r.ZT = Prof.ZT;
    r.FirstPass = 1;
    r.WinTp = productType;

    out.Record = std::move(r);
    if (IsArc() && be) {
        GetArcParams(out.Arc.Radius, out.Arc.Height, out.Arc.Chord);
        FillArcBlankData(*this, out.Arc);
    }
    return true;
}

// Works in two steps: the kind of end selects a tool and a depth, then depth, tool correction and
// angle are turned into the entry's Prizim and Angle. An end for which no tool is found keeps tool
// 0 and depth 0 but still gets both values.
void TWImpost::FillEndTool(TImpost *neighbour, const TEndMachining &end, bool impost, uint8_t jointKind, double angle,
                           TMillingEntry &entry, uint8_t jointByte)
{
    double depth = 0;
    const auto purposeMilling = [&] {
        if (WoodDM)
            WoodDM->GetPurpFrez(ProfSys, entry.FrezId, depth);
    };
    switch (end.Kind) {
    case 0:
    case 4:
        if (neighbour && (neighbour->ProfType == 2 || neighbour->DrawAsLineOnly()))
            purposeMilling();
        else
            EndToolAndLength(neighbour, impost, jointKind, entry, depth);
        break;
    case 1:
        purposeMilling();
        // Forces the square branch below whatever the geometry says, so Angle becomes 0.
        angle = 90;
        break;
    case 2:
        // With a zero Param, a straight bar and bit 0 of the joint byte clear, the end is tooled
        // as an impost's, even if the bar is none.
        if (end.Param != 0 || IsArc() || (jointByte & 1))
            purposeMilling();
        else
            EndToolAndLength(neighbour, true, jointKind, entry, depth);
        break;
    case 3:
        if (end.Param != 0) {
            // The tool is taken from Param even when its lookup fails; the depth then stays 0.
            entry.FrezId = end.Param;
            double d = 0, glass = 0, trans = 0, impostDepth = 0;
            int32_t needsExt = 0, vodBort = 0;
            if (WoodDM && WoodDM->GetFrezById(end.Param, d, needsExt, glass, trans, impostDepth, vodBort))
                depth = d;
        } else {
            purposeMilling();
        }
        break;
    default:
        break;
    }
    entry.Depth = depth;

    double instrDelta = 0;
    if (!WoodDM || !WoodDM->GetFrezInstrDelta(entry.FrezId, instrDelta))
        instrDelta = 0;
    const double net = StoredLength - 2 * W_FRZDPT1;
    // Example: StoredLength 1000, W_FRZDPT1 3, depth 40 and tool correction 2 give net 994 and
    // Prizim 952.
    if (std::fabs(angle - 90) <= SquareEnd) {
        entry.Angle = 0;
        entry.Prizim = net - depth - instrDelta;
        return;
    }
    const double a = W_AXR_H, b = W_AXR_W;
    double x = 0;
    if (angle < 90) {
        // The sine is zero at an angle of 0, and in the other branch at 180; x is then set to 0
        // instead of dividing. An acute angle brings in the bar's RawSize, an obtuse one does not.
        const double s = std::sin(Radians(angle));
        x = s != 0 ? (std::sin(Radians(90 - angle)) * (b + RawSize) + a + depth + instrDelta) / s : 0;
    } else {
        const double s = std::sin(Radians(180 - angle));
        x = s != 0 ? (a + depth - std::sin(Radians(angle - 90)) * b + instrDelta) / s : 0;
    }
    // Adding W_AXR_H back joins the slanted formulas to the square one: towards 90 degrees x tends
    // to a + depth + instrDelta, leaving net - depth - instrDelta. The stored angle is signed, 45
    // becoming -45 and 135 becoming 45.
    entry.Prizim = net - x + a;
    entry.Angle = angle - 90;
}

// Leaves entry and depth as they came when the neighbour is not wooden or there is no WoodDM.
void TWImpost::EndToolAndLength(TImpost *neighbour, bool impost, uint8_t jointKind, TMillingEntry &entry, double &depth)
{
    const TWImpost *wood = AsWooden(neighbour);
    if (!wood || !WoodDM)
        return;
    const int32_t facing = FrezOnSide(*wood, this, true);
    int32_t pin = 0, lug = 0, impostTool = 0;
    WoodDM->GetPinLug(facing, pin, lug, impostTool);
    // An arched neighbour is handled like an impost joint: the depth is the milling's impostDepth,
    // not its general depth d.
    if (impost || wood->IsArc()) {
        entry.FrezId = impostTool;
        double d = 0, glass = 0, trans = 0, impostDepth = 0;
        int32_t needsExt = 0, vodBort = 0;
        if (WoodDM->GetFrezById(facing, d, needsExt, glass, trans, impostDepth, vodBort))
            depth = impostDepth;
        return;
    }
    entry.FrezId = (jointKind & 1) ? lug : pin;
    double pinLength = 0, lugLength = 0;
    // The lengths come from a second FrezOnSide call with a different last argument, the same one
    // TenonLength uses, so the id in facing cannot be reused. With BaseSize 68 and a pin length of
    // 12 the depth is 80.
    WoodDM->GetPinLugLengths(FrezOnSide(*wood, this, false), pinLength, lugLength);
    depth = wood->BaseSize + ((jointKind & 1) ? lugLength : pinLength);
}

// Builds the key from position, then adds 20 for a frame bar or 10 for a sash bar. For bars that
// are not imposts, a frame without sash bars gives left 24, right 23, top 22, bottom 21; with sash
// bars top and bottom trade places, 21 and 22. Sash bars give 14, 13, 12 and 11.
int32_t TWImpost::CutOrderKey() const
{
    const uint8_t p = PosFlags;
    int32_t k = Kind == TBarKind::Impost && !ExtensionBar ? 1 : 0;
    if (p & PosFlag::Left)
        k += 4;
    if (p & PosFlag::Right)
        k += 3;
    int32_t c = 0, d = 0;
    if (ProfType == 1 && !SashBars.isEmpty()) {
        c = (p & PosFlag::Top) ? k + 1 : k;
        d = c + 2;
    } else {
        c = (p & PosFlag::Top) ? k + 2 : k;
        d = c + 1;
    }
    int32_t key = (p & PosFlag::Bottom) ? d : c;
    if (ProfType == 1)
        key += 20;
    if (ProfType == 3)
        key += 10;
    return key;
}

// Walks the joined bars outward from the begin point and closes a piece at each splitting bar, so
// two splits at 400 and 900 on a bar of 1500 give 0-400, 400-900 and 900-1500. The bar itself is
// not changed.
void TWImpost::SplitAtSepImposts(std::vector<TWImpost *> &list, std::vector<TWoodPiece> &pieces)
{
    const auto start = [&]() -> TWImpost & {
        std::unique_ptr<TWImpost> copy = CreateCopy(*this);
        TWImpost &made = *copy;
        // The raw pointer has to be taken before the move. Ownership lies with pieces, so the
        // entries of list are valid only while pieces keeps the copies; growth of either vector
        // does not move the bars themselves.
        list.push_back(copy.get());
        pieces.push_back({std::move(copy), this});
        return made;
    };
    // The joined bars by how far from the begin point each meets this bar; a bar that does not
    // end on this one keeps its place in the list at the far end.
    std::vector<std::pair<Extended, TImpost *>> joined;
    bool anySplit = false;
    for (TImpost *bar : Links.Abutting) {
        if (!bar)
            continue;
        const TGeoPoint *meet = bar->EndAtNeighbour(this);
        joined.emplace_back(meet ? PntLength(PntSub(*meet, b)) : Extended(1e14), bar);
        anySplit = anySplit || (meet && AsSplit(bar));
    }
    if (!anySplit) {
        start();
        return;
    }
    // Stable, so bars meeting at the same distance keep their order from Links.Abutting.
    std::stable_sort(joined.begin(), joined.end(), [](const auto &x, const auto &y) { return x.first < y.first; });
    TWImpost *current = &start();
    // Emptied because the loop deals the joined bars out again, each to the piece it meets.
    current->Links.Abutting.clear();
    for (const auto &[distance, bar] : joined) {
        current->Links.Abutting.append(bar);
        const TGeoPoint *meet = bar->EndAtNeighbour(this);
        if (!meet || !AsSplit(bar))
            continue;
        current->e = *meet;
        current->Links.NeighbourE = bar;
        current = &start();
        current->b = *meet;
        current->Links.NeighbourB = bar;
        // The splitting bar belongs to both pieces: it was appended to the one it ends and is the
        // first entry of the one it begins.
        current->Links.Abutting = {bar};
    }
}

void TWImpost::TransformPoints(TGeoPoint v)
{
    TImpost::TransformPoints(v);
    for (TGeoPoint &corner : MillCorners)
        PntAddAssign(corner, v);
}

void TWImpost::Rescale(TGeoPoint origin, double newScale)
{
    // The corners move by the scale the bar has before the base takes the new one.
    if (newScale != 0)
        for (TGeoPoint &corner : MillCorners)
            ScalePointAbout(corner, origin, newScale);
    TImpost::Rescale(origin, newScale);
}

int TWImpost::Mirror(TGeoPoint direction, const TGeoLine &axis)
{
    const int mode = TImpost::Mirror(direction, axis);
    // Corners are reflected first and reordered afterwards, so each index keeps its meaning. Mode
    // 2 exchanges the ends and mode 1 the sides, and the machinings must be swapped along with the
    // corners; any other mode only reflects.
    for (TGeoPoint &corner : MillCorners)
        MirrorPoint(corner, direction, axis);
    // MillCorners: begin side 1, begin side 2, end side 2, end side 1.
    if (mode == 2) {
        std::swap(BegMachining, EndMachining);
        std::swap(MillCorners[0], MillCorners[3]);
        std::swap(MillCorners[1], MillCorners[2]);
    } else if (mode == 1) {
        std::swap(MillSide1, MillSide2);
        std::swap(OperSide1, OperSide2);
        std::swap(MillCorners[0], MillCorners[1]);
        std::swap(MillCorners[3], MillCorners[2]);
    }
    return mode;
}
