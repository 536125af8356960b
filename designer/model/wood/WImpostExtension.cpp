// Extension bars: narrow bars laid along a side of a wooden bar, milled with the counter-milling
// of that side, that bring an opening or a sash flush; the alignment of an impost side to the
// sashes against it; and the replacement of a wooden bar's profile by a compatible one.
#include "designer/core/ProfileLookup.h"
#include "designer/core/SystemParams.h"
#include "designer/model/DesignWindow.h"
#include "designer/model/WoodLookup.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/opening/Plane.h"
#include "designer/model/wood/SashChoice.h"
#include "designer/model/wood/WImpost.h"
#include "designer/model/wood/WoodGeometry.h"
#include "designer/util/MessageUtils.h"
#include "platform/ui/MessageBox.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr uint8_t ExtensionRole = 18;

// The milling of that id read into the side; without a row only the id stays.
void ReadMilling(TWoodLookup *wood, int32_t id, TBarFrez &mill)
{
    mill = {.Id = id};
    if (wood)
        wood->GetFrezById(id, mill.Depth, mill.NeedsExt, mill.DepthGlass, mill.DepthTrans, mill.DepthImpost,
                          mill.VodBort);
}

// The fill of a wooden bar in its profile colour (red in the low byte): a colour with a dark
// channel and no full one is lightened by half the headroom of its brightest channel.
vh::gdi::Color WoodFillColor(int32_t rgb)
{
    int channels[3] = {rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF};
    const int lowest = *std::min_element(std::begin(channels), std::end(channels));
    const int highest = *std::max_element(std::begin(channels), std::end(channels));
    if (lowest < 150 && highest != 255)
        for (int &c : channels)
            c += (255 - highest) / 2;
    return vh::gdi::RGB(channels[0], channels[1], channels[2]);
}

} // namespace

std::unique_ptr<TWImpost> TWImpost::NewExtensionBar(uint8_t role)
{
    return CreateByProfile(Owner, role, ProfSys, ProfColor);
}

TWImpost *TWImpost::AddExtensionBar(TGeoPoint start, TGeoPoint end, bool side1, bool sizeFixed, double size,
                                    int32_t profId)
{
    if (!Owner)
        return nullptr;
    const TAxisFrame a = AxisOf(*this);
    std::unique_ptr<TWImpost> made = NewExtensionBar(ExtensionRole);
    TWImpost &x = *made;

    // The side facing this bar carries the counter-milling, the other the impost milling.
    int32_t impostId = 0, counterId = 0;
    double depthSum = 0, impostTrans = 0;
    GetCounterFrez(MillingOfSide(!side1).Id, false, impostId, counterId, depthSum, impostTrans);
    ReadMilling(WoodDM, side1 ? impostId : counterId, x.MillSide1);
    ReadMilling(WoodDM, side1 ? counterId : impostId, x.MillSide2);

    QString descr;
    if (x.OVBase)
        descr = x.OVBase->GetProfDescr(profId != 0 ? profId : x.Prof.ID, x.Prof);
    x.SizeFixed = sizeFixed ? 1 : 0;
    x.ProfId = x.Prof.ID;
    if (sizeFixed) {
        x.BaseSize = size;
        x.Prof.GABAR = size - depthSum;
    } else {
        x.Prof.GABAR -= depthSum;
        x.BaseSize = x.Prof.GABAR;
    }
    x.RawSize = x.BaseSize + 2 * W_FRZDPT3;
    x.RefreshWidths();
    x.ZT = x.Prof.ZT;
    x.Kind = TBarKind::Impost;

    const TGeoPoint mid = ParallelPoint({a.D, a.N, PntMidpoint(start, end)}, !side1, x.Width / 2);
    x.b = PntSub(mid, a.D);
    x.e = PntAdd(mid, a.D);
    x.Ends.JointKindB = x.Ends.JointKindE = TJointKind::Mechanical;
    x.Ends.JointB.Flags = x.Ends.JointE.Flags = WoodJoint::Both;
    x.Bound = 1;
    x.ExtensionBar = 1;
    // Laid alongside: its link to this bar goes with the attached flag into the snapshot.
    x.Added = 1;

    TWImpost *bar = &x;
    Owner->Bars.append(std::move(made));
    bar->Move();
    bar->FindNeighbours();
    bar->SetAxis(bar->b, bar->e);
    bar->FindNeighbours();
    if (const TGlassDescr *glass = Owner->GetPlaneGlass(&start)) {
        const TGlassDescr copy = *glass;
        bar->SetAllGlassDescr(copy);
    }
    bar->LinkedBar = this;
    bar->FindNeighbours();
    bar->SetAxis(bar->b, bar->e);
    if (bar->AddListItem())
        bar->SetListProfileText(descr);
    return bar;
}

double TWImpost::ExtensionWidth(const TImpost *sashBar)
{
    if (!sashBar)
        return 0;
    const TGeoPoint sashMid = PntMidpoint(sashBar->b, sashBar->e);
    const bool side1 = SideOfAxis(sashMid) == SideOfAxis(b1);
    const TGeoLine edge = side1 ? LineByPoints(b1, e2) : LineByPoints(e1, b2);
    // The sash bar's outer corner: on the side of its axis away from this bar.
    const bool barOnB1Side = sashBar->SideOfAxis(PntMidpoint(b, e)) == sashBar->SideOfAxis(sashBar->b1);
    const TGeoPoint q = barOnB1Side ? sashBar->b2 : sashBar->b1;
    int32_t impostId = 0, counterId = 0;
    double depthSum = 0, impostTrans = 0;
    GetCounterFrez(MillingOfSide(!side1).Id, false, impostId, counterId, depthSum, impostTrans);
    const TGeoPoint n = AxisOf(*this).N;
    TGeoPoint x;
    if (!LinesCross(LineByPoints(q, PntAdd(q, n)), edge, x))
        return impostTrans;
    return static_cast<double>(PntDistance(q, x)) * Scale + impostTrans;
}

bool TWImpost::AlignWithExtensionBar(bool side1)
{
    if (!Owner)
        return true;
    const TGeoLine edge = side1 ? LineByPoints(b1, e2) : LineByPoints(b2, e1);
    std::vector<TSideSeg> pieces;
    for (const TSideSeg &seg : GetSideSegments())
        if (seg.PStart && seg.PEnd && PntDiffers(*seg.PStart, *seg.PEnd) && PntOnLine(*seg.PStart, edge) &&
            PntOnLine(*seg.PEnd, edge))
            pieces.push_back(seg);

    // Pieces a sash fills are covered; the sashes are noted.
    QList<TMainFrame *> noted;
    for (TMainFrame *sash : Owner->Sashes) {
        if (!sash->OwnPlane)
            continue;
        const auto covered = [&sash](const TSideSeg &seg) {
            return sash->OwnPlane->IndexOfVertexPoint(*seg.PStart) >= 0 &&
                   sash->OwnPlane->IndexOfVertexPoint(*seg.PEnd) >= 0;
        };
        const auto kept = std::remove_if(pieces.begin(), pieces.end(), covered);
        if (kept != pieces.end() && !noted.contains(sash))
            noted.append(sash);
        pieces.erase(kept, pieces.end());
    }
    // Pieces an extension bar already lies on.
    std::erase_if(pieces, [this](const TSideSeg &seg) {
        return std::any_of(Owner->Bars.begin(), Owner->Bars.end(), [&](TImpost *x) {
            return x != this && x->ExtensionBar && x->ContainsPoint(*seg.PStart) && x->ContainsPoint(*seg.PEnd);
        });
    });

    std::vector<TImpost *> candidates;
    for (TMainFrame *sash : noted)
        for (TImpost *sashBar : sash->Bars)
            if (SashBars.contains(sashBar) || sashBar->ParentBars.contains(this))
                candidates.push_back(sashBar);
    // Nothing to lie flush with: no bar is laid.
    if (candidates.empty() || pieces.empty())
        return true;
    const TImpost *chosen = PickAlignmentSashBar(candidates);
    const double w = ExtensionWidth(chosen);
    for (const TSideSeg &seg : pieces) {
        const int32_t profile = WoodDM
                                    ? WoodDM->GetProfForSize(Owner->ProfSysId, static_cast<int32_t>(Owner->OpeningType),
                                                             ExtensionRole, static_cast<float>(w))
                                    : 0;
        if (profile == 0)
            return false;
        TWImpost *x = AddExtensionBar(*seg.PStart, *seg.PEnd, side1, true, w, profile);
        if (!x)
            return false;
        x->LinkedBar = this;
        x->Aligned = 1;
    }
    return true;
}

bool TWImpost::HasNoLinkedExtension() const
{
    if (!Owner)
        return true;
    return std::none_of(Owner->Bars.begin(), Owner->Bars.end(), [this](TImpost *bar) {
        const TWImpost *x = AsWooden(bar);
        return x && x != this && x->ExtensionBar && x->LinkedBar == this;
    });
}

bool TWImpost::ReplaceProfile(int32_t profSys, int32_t /*colorId*/, int32_t role, bool keepProfile)
{
    if (!OVBase)
        return false;
    const int32_t frameColor = Owner ? Owner->FrameColorId : 0;
    const int32_t winType = Owner ? static_cast<int32_t>(Owner->OpeningType) : 0;
    const bool sashOwnBar = Owner && Owner->KindCode != TFrameKind::Outer && Kind != TBarKind::Impost;
    const bool strip = role == 6 || role == 12;
    TProfileRecord head = Prof;
    int32_t newRole = role;
    if (strip) {
        head.GABAR = 4.0;
        head.W1 = head.W2 = head.W3 = 0;
        newRole = 12;
    } else {
        const bool compatible = sashOwnBar ? OVBase->CheckProfileCompat(profSys, role, true, false, frameColor, winType)
                                           : OVBase->OpenCompatProfiles(profSys, role, true, false,
                                                                        keepProfile ? ProfId : -1, frameColor, winType);
        if (!compatible)
            return false;
        if (sashOwnBar)
            OVBase->GetProfileParams(head, ZT, false, frameColor);
        else
            OVBase->GetProfileParamsShort(head);
        if (role == 6 && OVBase->FindIron(head.ID, QStringLiteral("CRCK"), QString()) == 0)
            newRole = 12;
    }
    // A bar of fixed size keeps its size: without a profile of that size it stays as it is.
    double rawSize = RawSize;
    if (SizeFixed) {
        const int32_t sized = WoodDM ? WoodDM->GetProfForSize(profSys, winType, role, static_cast<float>(BaseSize)) : 0;
        if (sized == 0) {
            ShowMsg(QStringLiteral("Не возможна замена на данный профиль! Проверьте соответствие размеров выбранных "
                                   "профилей!!!"),
                    vh::ui::MbOk | vh::ui::MbIconWarning);
            return false;
        }
        OVBase->GetProfDescr(sized, head);
        head.GABAR = BaseSize;
        rawSize = BaseSize + (role == 2 ? 0 : 2 * W_FRZDPT3);
        OVBase->OpenCompatProfiles(profSys, role, false, false, sized, frameColor, winType);
    }
    Prof = head;
    RawSize = rawSize;
    ProfSys = profSys;
    ProfId = Prof.ID;
    ProfColor = Prof.COLOR_ID;
    ProfType = newRole;
    const int k = newRole == 2 ? 0 : Prof.ZT == 'L' ? 1 : 2;
    Prof.GABAR -= k * Prof.W2;
    RefreshWidths();
    ZT = Prof.ZT;
    Ends.JointB.Flags &= ~WoodJoint::Connector;
    Ends.JointE.Flags &= ~WoodJoint::Connector;
    SetListProfileText(Prof.ID == -1 ? QStringLiteral("-") : OVBase->GetCompatDescr());
    int32_t rgb = 0;
    OVBase->GetColorDescr(ProfColor, rgb);
    DrawColor = WoodFillColor(rgb);
    SelectProfile(false);
    // A frame placed from its edges keeps its outer edge.
    if (Kind == TBarKind::FrameBar && Owner && Owner->HorzSizesKnown && Owner->VertSizesKnown)
        AxisFromEdge();
    return true;
}
