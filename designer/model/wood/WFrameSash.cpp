// A wooden sash put into the selected opening, and the marks of the sash bars a stulp cover strip
// rests on.
#include "designer/core/ProfileLookup.h"
#include "designer/geometry/Points.h"
#include "designer/model/DesignWindow.h"
#include "designer/model/bar/Impost.h"
#include "designer/model/opening/Plane.h"
#include "designer/model/wood/WFrame.h"
#include "designer/model/wood/WImpost.h"

#include <algorithm>

// Everything here works on the selected opening, and RemoveBarsInPlane may hand back a different
// plane, which is then used in its stead. For a stulp kind the neighbouring sash and the impost
// shared with it are looked up before the new sash exists. Once the sash is in the list, the
// shared impost gets its new profile and axis, and the cover strip marks of the sash bars are
// worked out afresh. FindCoverStripSashBar reads those marks, while SpanAlongBar measures how far
// two sashes reach along one bar.
TMainFrame *TWFrame::AddSash(TFrameKind kind, TOpeningType openingType, const QString &zt, uint8_t check)
{
    TPlane *plane = GetOwnSelectedPlane();
    if (!plane)
        return nullptr;
    if (TPlane *cleared = RemoveBarsInPlane(plane))
        plane = cleared;
    const uint8_t shape = plane->ShapeKind();
    TMainFrame *partner = nullptr;
    TImpost *shared =
        IsStulpKind(kind) ? FindNeighbourSash(nullptr, plane, kind == TFrameKind::StulpR, partner) : nullptr;
    // With check 0 or without OVBase no compatibility is asked for. A refusal returns before a
    // sash is made or added.
    if (check != 0 && OVBase &&
        !OVBase->CheckProfileCompat(ProfSysId, 3, true, zt == QLatin1String("T"), FrameColorId,
                                    static_cast<int32_t>(openingType)))
        return nullptr;
    std::unique_ptr<TWFrame> made = MakeSash(kind, plane, openingType, zt);
    if (partner)
        made->KitName = partner->KitName;
    made->OpeningShape = shape;
    made->SetEditMode(EditMode);
    TMainFrame *sash = Sashes.append(std::move(made));
    if (shared) {
        shared->ReplaceProfile(ProfSysId, FrameColorId, 6, false);
        shared->ConnectorArticles();
        shared->SetAxis(shared->b, shared->e);
        // The marks are worked out by walking Sashes, so the new sash must already be in that
        // list, and the shared impost must have its new profile by now.
        MarkCoverStripBars();
        RecalcBars();
    }
    if (OwnerForm)
        OwnerForm->SetCurrentFrame(this);
    return sash;
}

void TWFrame::MarkCoverStripBars()
{
    // All marks are cleared first, so a bar that no longer rests on a cover strip does not keep an
    // old one.
    for (TMainFrame *sash : Sashes)
        for (TImpost *bar : sash->Bars)
            if (TWImpost *wood = AsWooden(bar))
                wood->CoverStripOpen = wood->CoverStripClosed = 0;
    for (TMainFrame *sash : Sashes)
        for (TImpost *bar : sash->Bars) {
            TWImpost *wood = AsWooden(bar);
            if (!wood)
                continue;
            for (TImpost *parentBar : bar->ParentBars)
                if (AsWooden(parentBar) && parentBar->IsCoverStrip()) {
                    // Exactly one of the two marks is set: a free connection gives Open 1 and
                    // Closed 0, otherwise Open 0 and Closed 1. With several cover strip parents
                    // the result is the same, since the answer depends on bar alone.
                    const bool free = bar->HasFreeConnection();
                    wood->CoverStripOpen = free ? 1 : 0;
                    wood->CoverStripClosed = free ? 0 : 1;
                }
        }
}

TWImpost *TWFrame::FindCoverStripSashBar() const
{
    for (TImpost *bar : Bars)
        if (TWImpost *wood = AsWooden(bar); wood && (wood->CoverStripOpen || wood->CoverStripClosed))
            return wood;
    return nullptr;
}

double TWFrame::SpanAlongBar(const TMainFrame &frameA, const TMainFrame &frameB, TImpost *bar)
{
    TGeoPoint points[4];
    if (!frameA.OwnPlane || !frameB.OwnPlane || !frameA.OwnPlane->SideOnBar(bar, points[0], points[1]) ||
        !frameB.OwnPlane->SideOnBar(bar, points[2], points[3]))
        return 0;
    // The longest of the six distances between the four side ends covers both sides and the gap
    // between them. Sides from 0 to 10 and from 12 to 20 along the bar give 20, which Scale then
    // turns into the result.
    Extended longest = 0;
    for (int i = 0; i < 4; ++i)
        for (int j = i + 1; j < 4; ++j)
            longest = std::max(longest, PntDistance(points[i], points[j]));
    return static_cast<double>(longest) * bar->Scale;
}
