// The mosquito net of a sash: its size, across a stulp pair unless the sash has its own, and the
// net types saved with an order position.
#include "designer/model/HardwareLookup.h"
#include "designer/model/MainFrame.h"
#include "designer/model/Plane.h"

#include <cmath>

namespace {

// Whole millimetres, halves to even.
int32_t RoundMm(long double value) { return static_cast<int32_t>(std::nearbyint(value)); }

// Depth first: a sash is compared before the sashes inside it, and the first match wins. The
// starting frame itself is not compared.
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

// Results are in millimetres. Width and height stay as the caller set them when this sash or its
// stulp partner has no opening, or the partner is of neither stulp kind.
void TMainFrame::GetNetSize(int32_t netType, int32_t &width, int32_t &height)
{
    if (!OwnPlane)
        return;
    double delta = 0, deltaH = 0;
    if (FurDM)
        FurDM->GetNetDeltas(FurDM->GetNetSupplier(netType), netType, ProfSysId, delta, deltaH);
    TGeoPoint left, right, low, high;
    OwnPlane->GetBoundsEx(left, right, low, high);
    const long double w2 = 2 * FrameProf.W2;
    const long double spanY = (high.Y - low.Y) * Scale;
    const TMainFrame *partner = FindStulpPartner();
    if (!partner || OwnNet) {
        // The extent is cut to whole millimetres before the deductions, unlike for a pair below:
        // 1200.7 with w2 20 and delta 0.5 gives 1180.5, rounded to 1180, where a pair gets 1181.
        width = RoundMm(std::trunc((right.X - left.X) * Scale) - w2 + delta);
        height = RoundMm(std::trunc(spanY) - w2 + deltaH);
        return;
    }
    if (!partner->OwnPlane)
        return;
    TGeoPoint pLeft, pRight, pLow, pHigh;
    partner->OwnPlane->GetBoundsEx(pLeft, pRight, pLow, pHigh);
    Extended span = 0;
    // The width runs across both leaves, from the partner's far edge to this sash's opposite edge;
    // the height comes from this sash alone.
    if (partner->KindCode == TFrameKind::StulpR)
        span = right.X - pLeft.X;
    else if (partner->KindCode == TFrameKind::StulpL)
        span = pRight.X - left.X;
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

// A number that no sash in the tree has changes nothing.
void TMainFrame::SetSashNet(int32_t sashNumber, int32_t itemId, int32_t netType)
{
    if (TMainFrame *sash = FindSashById(sashNumber)) {
        sash->MosNetItemId = itemId;
        sash->MosNetType = netType;
    }
}

// Starting at the root lets a call on any frame reach sashes in other branches.
TMainFrame *TMainFrame::FindSashById(int32_t sashNumber) { return FindSashIn(GetRootFrame(this), sashNumber); }
