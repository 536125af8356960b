// A bar's profile: taken from the compatibility list, moved to another profile system, or replaced
// by the sash and transom builder's plain settings.
#include "designer/model/bar/Impost.h"

#include "designer/core/ProfileLookup.h"
#include "designer/geometry/Arcs.h"
#include "designer/geometry/LineCircle.h"
#include "designer/geometry/Lines.h"
#include "designer/geometry/Points.h"
#include "designer/model/DesignWindow.h"
#include "designer/model/frame/MainFrame.h"

#include <algorithm>

namespace {

// A cover strip (type 6) priced by its own "CRCK" item; without one it is type 12.
int32_t StripTypeOf(TProfileLookup &lookup, int32_t profId, int32_t profType)
{
    if (profType == 6 && lookup.FindIron(profId, QStringLiteral("CRCK"), QString()) == 0)
        return 12;
    return profType;
}

// The fill of a bar in a profile colour (red in the low byte): a colour with a dark channel is
// lightened until its brightest channel is full, unless one channel already is.
vh::gdi::Color BarFillColor(int32_t rgb)
{
    int channels[3] = {rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF};
    const int lowest = *std::min_element(std::begin(channels), std::end(channels));
    const int highest = *std::max_element(std::begin(channels), std::end(channels));
    if (lowest < 150 && highest < 255)
        for (int &c : channels)
            c += 255 - highest;
    return vh::gdi::RGB(channels[0], channels[1], channels[2]);
}

// The frame's dimension lines carry their values in both directions: its frame bars are placed
// from their edges.
bool PlacedFromEdges(const TMainFrame *frame)
{
    return frame && frame->HorzSizesKnown != 0 && frame->VertSizesKnown != 0;
}

// An arc frame bar's end half the width in from its edge point, on the line from the edge point
// towards the present end; the end stays when the line misses the circle.
void ArcEndFromEdge(TGeoPoint edge, TGeoPoint &end, TGeoPoint centre, Extended width)
{
    const TGeoPoint q = PntAdd(edge, PntScale(UnitVector(edge, centre), width / 2));
    TGeoArc circle{};
    circle.Centre = centre;
    circle.Radius = PntDistance(centre, q);
    TGeoPoint x;
    if (LineCircleCrossNear(&circle, edge, PntAdd(edge, UnitVector(edge, end)), edge, x))
        end = x;
}

// The profile ReplaceProfile gives the bar, with the owner frame's colour and opening type;
// what the list's row does not give stays as the present profile has it.
std::optional<TProfileRecord> FindReplacement(const TImpost &bar, int32_t profSys, int32_t profType, bool keepProfile)
{
    TProfileLookup &lookup = *bar.OVBase;
    const TMainFrame *owner = bar.Owner;
    const int32_t frameColor = owner ? owner->FrameColorId : 0;
    const int32_t winType = owner ? static_cast<int32_t>(owner->OpeningType) : 0;
    TProfileRecord record = bar.Prof;
    if (owner && owner->KindCode != TFrameKind::Outer && bar.Kind != TBarKind::Impost) {
        // A sash's own bar keeps its section letter in the frame's colour; a system without that
        // profile has none to give.
        if (!lookup.CheckProfileCompat(profSys, profType, true, false, frameColor, winType) ||
            !lookup.GetProfileParams(record, bar.Prof.ZT, false, frameColor))
            return std::nullopt;
    } else {
        if (!lookup.GetCompatProfile(profSys, profType, true, false, keepProfile ? bar.ProfId : -1, frameColor,
                                     winType))
            return std::nullopt;
        lookup.GetProfileParamsShort(record);
    }
    return record;
}

} // namespace

void TImpost::SetProfile(int32_t profId, int32_t profType)
{
    // A list without a current row leaves the record as it is.
    TCompatRow row{Prof, QString()};
    if (OVBase) {
        OVBase->GetProfileParamsShort(row.Prof);
        if (ListItem)
            row.Descr = OVBase->GetCompatDescr();
    }
    SetProfile(profId, profType, row);
}

void TImpost::SetProfile(int32_t profId, int32_t profType, const TCompatRow &row)
{
    ProfId = profId;
    if (!OVBase)
        return;
    Prof = row.Prof;
    ProfType = StripTypeOf(*OVBase, ProfId, profType);
    if (ListItem) {
        QStringList subItems = ListItem->SubItems();
        if (!subItems.isEmpty()) {
            subItems[0] = profId == -1 ? QStringLiteral("-") : row.Descr;
            ListItem->SetSubItems(subItems);
        }
    }
    ProfId = Prof.ID;
    ProfColor = Prof.COLOR_ID;
    WidthFromProfile();
    // An unknown colour is the reference data's error; the profile has been taken by then.
    int32_t rgb = 0;
    OVBase->GetColorDescr(ProfColor, rgb);
    DrawColor = BarFillColor(rgb);
    if (Kind == TBarKind::FrameBar && PlacedFromEdges(Owner))
        AxisFromEdge();
}

bool TImpost::CanReplaceProfile(int32_t profSys, int32_t profType)
{
    return OVBase && FindReplacement(*this, profSys, profType, false);
}

bool TImpost::ReplaceProfile(int32_t profSys, int32_t /*colorId*/, int32_t profType, bool keepProfile)
{
    if (!OVBase)
        return false;
    const std::optional<TProfileRecord> record = FindReplacement(*this, profSys, profType, keepProfile);
    if (!record)
        return false;
    Prof = *record;
    ProfType = StripTypeOf(*OVBase, Prof.ID, profType);
    ProfSys = profSys;
    ProfId = Prof.ID;
    ProfColor = Prof.COLOR_ID;
    WidthFromProfile();
    // The connectors belong to the old profile.
    Ends.JointB.Flags &= ~JointFlag::ConnectorChosen;
    Ends.JointE.Flags &= ~JointFlag::ConnectorChosen;
    if (ListItem) {
        TProfileRecord scratch;
        ListItem->SetSubItems({Prof.ID == -1 ? QStringLiteral("-") : OVBase->GetProfDescr(Prof.ID, scratch)});
    }
    if (Kind != TBarKind::FrameBar || !PlacedFromEdges(Owner))
        return true;
    if (!IsArc()) {
        AxisFromEdge();
        return true;
    }
    if (!be || !b1e2 || !e1b2)
        return true;
    const TGeoPoint centre = be->Centre;
    if (Ends.JointKindB == TJointKind::Welded)
        ArcEndFromEdge(DimPntB, b, centre, Width);
    if (Ends.JointKindE == TJointKind::Welded)
        ArcEndFromEdge(DimPntE, e, centre, Width);
    be->Radius = PntDistance(e, centre);
    const int side = PntDistance(e1b2->Middle, centre) < PntDistance(b1e2->Middle, centre) ? -1 : 1;
    be->Middle = PntAdd(centre, PntScale(UnitVector(centre, be->Middle), side * be->Radius));
    ArcMakePolyline(&b, &e, *be, true);
    return true;
}

void TImpost::UpdateSettings(bool lineOnly, double width, int32_t profId)
{
    if (lineOnly) {
        SetLineOnly(true);
        const double drawWidth = Scale != 0 ? width / Scale : 0;
        b1 = PntAdd(b2, PntScale(UnitVector(b2, b1), drawWidth));
        e2 = PntAdd(e1, PntScale(UnitVector(e1, e2), drawWidth));
        b.Y = e.Y = PntMidpoint(b1, b2).Y;
        Width = drawWidth;
        Prof.GABAR = width;
    } else {
        SetLineOnly(false);
        ProfType = 2;
        QString descr;
        if (OVBase) {
            OVBase->GetProfDescr(profId, Prof);
            ProfId = Prof.ID;
            TProfileRecord scratch;
            descr = OVBase->GetProfDescr(ProfId, scratch);
        }
        if (Owner && Owner->GetActiveForm()) {
            if (!ListItem) {
                AddListItem();
            } else {
                ListItem->SetSubItems({descr});
                ListItem->SetCaption(GetCaption());
            }
        }
        ProfColor = Prof.COLOR_ID;
        if (Owner)
            Scale = Owner->Scale;
        SetDrawWidths();
        ZT = Prof.ZT;
        // The axis half the width in from the b2-e1 side, stretched to the neighbours.
        const TGeoPoint d = UnitVector(b2, e1);
        const TGeoPoint inward = PntNeg(VecTurnedCw(d));
        const TGeoPoint p = PntAdd(PntMidpoint(b2, e1), PntScale(inward, Width / 2));
        b = PntSub(p, d);
        e = PntAdd(p, d);
        ExtendToNeighbours();
        CheckGeometry();
        Ends.JointB.ConnectorId = 0;
        Ends.JointE.ConnectorId = 0;
    }
    Mid = PntMidpoint(b, e);
}
