// The mosquito net of a sash: its size, across a stulp pair unless the sash has its own, and the
// net types saved with an order position.
#include "designer/model/HardwareLookup.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/opening/Plane.h"

#include <cmath>

namespace {

// The box of an opening: its leftmost, rightmost, lowest and highest points.
struct TBox {
    TGeoPoint Left{1e8L, 1e8L}, Right{-1e8L, -1e8L}, Low{1e8L, 1e8L}, High{-1e8L, -1e8L};
    explicit TBox(const TPlane &plane) { plane.GetBoundsEx(Left, Right, Low, High); }
};

// Whole millimetres, halves to even.
int32_t RoundMm(long double value) { return static_cast<int32_t>(std::nearbyint(value)); }

// The frame passed in is not compared itself, so its own number finds nothing. Among duplicates
// the first in depth-first order wins.
TMainFrame *FindSashIn(TMainFrame *frame, int32_t sashNumber)
{
    for (TMainFrame *sash : frame->Sashes) {
        if (sash->SashNumber == sashNumber)
            return sash;
        if (TMainFrame *found = FindSashIn(sash, sashNumber))
            return found;
    }
    return nullptr;
}

} // namespace

// Leaves width and height as they were when this sash or its partner has no plane, or when the
// partner is neither StulpR nor StulpL, so the caller sets them beforehand.
void TMainFrame::GetNetSize(int32_t netType, int32_t &width, int32_t &height)
{
    if (!OwnPlane)
        return;
    double delta = 0, deltaH = 0;
    if (FurDM)
        FurDM->GetNetDeltas(FurDM->GetNetSupplier(netType), netType, ProfSysId, delta, deltaH);
    const TBox own(*OwnPlane);
    const long double w2 = 2 * FrameProf.W2;
    const long double spanY = (own.High.Y - own.Low.Y) * Scale;
    const TMainFrame *partner = FindStulpPartner();
    if (!partner || OwnNet) {
        // The scaled size is cut to whole millimetres before the corrections: 600.8 with w2 40 and
        // delta 1 gives 600 - 40 + 1 = 561. The width over a pair is not cut first.
        width = RoundMm(std::trunc((own.Right.X - own.Left.X) * Scale) - w2 + delta);
        height = RoundMm(std::trunc(spanY) - w2 + deltaH);
        return;
    }
    if (!partner->OwnPlane)
        return;
    const TBox other(*partner->OwnPlane);
    Extended span = 0;
    // A StulpR partner is taken to lie on the left, so the span runs from its left edge to the
    // right edge of this sash; StulpL is the mirror case.
    if (partner->KindCode == TFrameKind::StulpR)
        span = own.Right.X - other.Left.X;
    else if (partner->KindCode == TFrameKind::StulpL)
        span = other.Right.X - own.Left.X;
    else
        return;
    width = RoundMm(span * Scale - w2 + delta);
    height = RoundMm(spanY - w2 + deltaH);
}

void TMainFrame::LoadNets(int32_t orderId, int32_t pos)
{
    if (!FurDM)
        return;
    for (const TSavedNet &net : FurDM->SavedNets(orderId, pos))
        if (net.SashNumber != 0)
            SetSashNet(net.SashNumber, 0, net.NetType);
}

// May be called on any frame of the tree, as the search starts at the root. An unknown number is
// ignored.
void TMainFrame::SetSashNet(int32_t sashNumber, int32_t itemId, int32_t netType)
{
    if (TMainFrame *sash = FindSashById(sashNumber)) {
        sash->MosNetItemId = itemId;
        sash->MosNetType = netType;
    }
}

TMainFrame *TMainFrame::FindSashById(int32_t sashNumber) { return FindSashIn(GetRootFrame(this), sashNumber); }
