// The small services of a bar that the cutting lists and the frame rely on: the stored cut
// length, the exclusion through the frame's switches, the end a measure starts from, the corner
// neighbours of a snapshot and the frame bar under a sash bar.
#include "designer/model/bar/Impost.h"

#include "designer/geometry/Points.h"
#include "designer/model/frame/MainFrame.h"
#include "libs/designreader/SvFrame.h"

#include <cmath>

namespace {

constexpr double LengthTolerance = 0.1; // millimetres
constexpr qsizetype NoPairedBar = 255;  // the stored byte of a free corner

} // namespace

void TImpost::SetStoredLength(double length)
{
    const bool canMark = Owner && !Owner->Building && NotifyLen;
    if (std::fabs(length - StoredLength) >= LengthTolerance) {
        StoredLength = length;
        if (canMark)
            Owner->SetModified(true);
    } else if (canMark && Owner->HasPlaneFlag()) {
        Owner->SetModified(true);
    }
}

bool TImpost::IsExcludedInFrame() const
{
    // Asked on every exclusion test: most frames store no switches, and the bar's index is a search.
    if (!Owner || Owner->Overrides.empty())
        return false;
    const TWorkElem key{.Frame = Owner,
                        .Owner = this,
                        .ElemId = static_cast<int32_t>(Owner->Bars.indexOf(this)),
                        .Kind = WorkElemKind::Bar};
    const TWorkElem *stored = Owner->WorkElemOverride(key);
    return stored && stored->Excluded != 0;
}

TGeoPoint TImpost::MeasuringEndPoint(const TImpost *other, const TGeoPoint *reference)
{
    if (other && reference)
        return GetEndExtent(other->SideOfAxis(*reference) == other->SideOfAxis(b));
    bool atBegin = true;
    if (PosFlags & PosFlag::Horizontal)
        atBegin = e.X > b.X;
    if (PosFlags & PosFlag::Vertical)
        atBegin = !(e.Y > b.Y);
    return GetEndExtent(atBegin);
}

void TImpost::RestorePairedNeighbours(const TSaveImpost &saved)
{
    TImpost **paired[4] = {&Links.NeighbourB1, &Links.NeighbourB2, &Links.NeighbourE1, &Links.NeighbourE2};
    for (int i = 0; i < 4; ++i) {
        // A byte that names no bar of the list (255 is the stored none) leaves the corner free:
        // a damaged or foreign snapshot must not reach past the list.
        const qsizetype index = (saved.CornerNbs >> (8 * i)) & 0xFF;
        *paired[i] = saved.CornerNbs != 0 && Owner && index != NoPairedBar ? Owner->Bars.value(index) : nullptr;
    }
}

TImpost *TImpost::BaseFrameBar() const
{
    // A damaged chain of parents could lead in a circle; a bar met twice ends the walk.
    QList<const TImpost *> seen{this};
    TImpost *bar = ParentBars.value(0);
    while (bar && !seen.contains(bar)) {
        if (bar->Kind == TBarKind::FrameBar || bar->Kind == TBarKind::DoorFrameBar)
            return bar;
        if (bar->Kind != TBarKind::SashBar)
            return nullptr;
        seen.append(bar);
        bar = bar->ParentBars.value(0);
    }
    return nullptr;
}
