// The corner joints of wooden frames and sashes: which end of a corner carries the lug and which
// the pin, and the ends that meet an arched bar.
#include "designer/model/bar/Impost.h"
#include "designer/model/wood/WFrame.h"
#include "designer/model/wood/WImpost.h"

namespace {

// One end of a bar as the joint rules see it.
struct TWoodEnd {
    TJointKind *Set = nullptr; // Mechanical: the joint of the end is set
    uint8_t *Kind = nullptr;   // lug, pin or both
    TEndMachining *Machining = nullptr;

    explicit operator bool() const { return Set != nullptr; }
};

TWoodEnd BeginOf(TImpost *bar)
{
    TWImpost *wood = AsWooden(bar);
    return {&bar->Ends.JointKindB, &bar->Ends.JointB.Flags, wood ? &wood->BegMachining : nullptr};
}

TWoodEnd EndOf(TImpost *bar)
{
    TWImpost *wood = AsWooden(bar);
    return {&bar->Ends.JointKindE, &bar->Ends.JointE.Flags, wood ? &wood->EndMachining : nullptr};
}

// The end of neighbour that meets bar; with skipBegin its end end even when both of its ends
// meet bar (an arch closed by one straight bar).
TWoodEnd MeetingEnd(TImpost *neighbour, const TImpost *bar, bool skipBegin = false)
{
    if (!neighbour)
        return {};
    if (neighbour->Links.NeighbourB == bar && !skipBegin)
        return BeginOf(neighbour);
    if (neighbour->Links.NeighbourE == bar)
        return EndOf(neighbour);
    return {};
}

void SetMachiningKind(const TWoodEnd &end, uint8_t kind)
{
    if (end.Machining)
        end.Machining->Kind = kind;
}

bool IsArchedSide(const TImpost *bar) { return bar->Kind != TBarKind::Impost && bar->Shape == TBarShape::Arc; }

// Complements the kind of the neighbour's meeting end: 1 when that is still unset or not a lug.
uint8_t KindAgainst(const TWoodEnd &neighbourEnd)
{
    const uint8_t k = neighbourEnd ? *neighbourEnd.Kind : 0;
    return k == WoodJoint::Lug ? WoodJoint::Pin : WoodJoint::Lug;
}

constexpr uint8_t LugOrPin = WoodJoint::Lug | WoodJoint::Pin;

// A left, right, bottom or top side, which takes its corner kind from where it lies.
bool IsAxisParallelSide(const TImpost *bar)
{
    switch (bar->PosFlags) {
    case PosFlag::Vertical | PosFlag::Left:
    case PosFlag::Vertical | PosFlag::Right:
    case PosFlag::Horizontal | PosFlag::Bottom:
    case PosFlag::Horizontal | PosFlag::Top:
        return true;
    default:
        return false;
    }
}

} // namespace

uint8_t WoodFrameDefaultJointKind(const TImpost *bar)
{
    if (!bar || !bar->Owner)
        return 0;
    if (!IsAxisParallelSide(bar))
        return 0;
    const bool sash = bar->Owner->ParentFrame != nullptr;
    const bool vertical = bar->PosFlags & PosFlag::Vertical;
    return vertical == sash ? WoodJoint::Lug : WoodJoint::Pin;
}

void WoodFrameSetBarJoint(TMainFrame &frame, TImpost *bar, bool beginFlag, bool bothFlag)
{
    if (!bar || bar->Kind == TBarKind::Impost)
        return;
    const uint8_t machining = bar->Kind == TBarKind::SashBar && IsDoorOpening(frame.OpeningType) ? 2 : 0;
    for (const TWoodEnd &end :
         {beginFlag || bothFlag ? BeginOf(bar) : TWoodEnd{}, !beginFlag || bothFlag ? EndOf(bar) : TWoodEnd{}}) {
        if (!end)
            continue;
        *end.Set = TJointKind::Mechanical;
        *end.Kind = WoodFrameDefaultJointKind(bar);
        SetMachiningKind(end, machining);
    }
}

void WoodFrameSetSashJoint(TMainFrame & /*frame*/, TImpost *bar, bool beginFlag, bool bothFlag)
{
    if (!bar || !IsArchedSide(bar))
        return;
    auto meetArch = [](const TWoodEnd &own, const TWoodEnd &neighbour) {
        *own.Set = TJointKind::Welded;
        SetMachiningKind(own, 3);
        if (!neighbour)
            return;
        if (neighbour.Machining)
            *neighbour.Machining = TEndMachining{3, 0, 0};
        *neighbour.Set = TJointKind::Welded;
    };
    TImpost *before = bar->Links.NeighbourB, *after = bar->Links.NeighbourE;
    const TWoodEnd beginMeets = MeetingEnd(before, bar);
    if (beginFlag || bothFlag)
        meetArch(BeginOf(bar), beginMeets);
    if (!beginFlag || bothFlag) {
        // One bar closing the arch meets it with both of its ends: the end takes the other one.
        const bool sameBar = before && before == after;
        meetArch(EndOf(bar), MeetingEnd(after, bar, sameBar && beginMeets.Kind == &before->Ends.JointB.Flags));
    }
}

void WoodFrameInitBarJoints(TMainFrame &frame)
{
    for (TImpost *bar : frame.Bars) {
        if (bar->Kind == TBarKind::Impost)
            continue;
        if (!(bar->Ends.JointB.Flags & LugOrPin))
            bar->Ends.JointB.Flags = KindAgainst(MeetingEnd(bar->Links.NeighbourB, bar));
        if (!(bar->Ends.JointE.Flags & LugOrPin))
            bar->Ends.JointE.Flags = KindAgainst(MeetingEnd(bar->Links.NeighbourE, bar));
    }
}

void TWFrame::SetInitialJoints()
{
    for (TImpost *bar : Bars)
        WoodFrameSetBarJoint(*this, bar, true, true);
    for (TImpost *bar : Bars)
        WoodFrameSetSashJoint(*this, bar, true, true);
    WoodFrameInitBarJoints(*this);
}

void TWFrame::SetSashCornerKinds()
{
    for (TImpost *bar : Bars) {
        if (!IsArchedSide(bar))
            continue;
        for (const auto &[own, neighbour] : {std::pair{BeginOf(bar), MeetingEnd(bar->Links.NeighbourB, bar)},
                                             std::pair{EndOf(bar), MeetingEnd(bar->Links.NeighbourE, bar)}}) {
            *own.Set = TJointKind::Welded;
            SetMachiningKind(own, 3);
            if (neighbour) {
                SetMachiningKind(neighbour, 3);
                *neighbour.Set = TJointKind::Welded;
            }
        }
    }
    // Sides that are not axis-parallel: the complement of the neighbour's facing end.
    for (TImpost *bar : Bars) {
        if (bar->Kind == TBarKind::Impost || IsAxisParallelSide(bar))
            continue;
        const TImpost *before = bar->Links.NeighbourB, *after = bar->Links.NeighbourE;
        bar->Ends.JointB.Flags = before && (before->Ends.JointE.Flags & 1) ? WoodJoint::Pin : WoodJoint::Lug;
        bar->Ends.JointE.Flags = after && (after->Ends.JointB.Flags & 1) ? WoodJoint::Pin : WoodJoint::Lug;
    }
    // Ends still without a kind: a neighbour's lug gives a pin, its pin a lug (both bits: a lug).
    for (TImpost *bar : Bars) {
        if (bar->Kind == TBarKind::Impost || bar->Ends.JointB.Flags != 0)
            continue;
        auto fromNeighbour = [](const TImpost *neighbour, bool neighbourBegin) -> uint8_t {
            const uint8_t k = !neighbour       ? 0
                              : neighbourBegin ? neighbour->Ends.JointB.Flags
                                               : neighbour->Ends.JointE.Flags;
            uint8_t kind = 0;
            if (k & WoodJoint::Lug)
                kind = WoodJoint::Pin;
            if (k & WoodJoint::Pin)
                kind = WoodJoint::Lug;
            return kind;
        };
        bar->Ends.JointB.Flags = fromNeighbour(bar->Links.NeighbourB, false);
        bar->Ends.JointE.Flags = fromNeighbour(bar->Links.NeighbourE, true);
    }
}

void TWFrame::FixBottomTopFrameJoints()
{
    for (TImpost *bar : Bars)
        bar->ClassifyOrientation();
    for (TImpost *bar : Bars) {
        const uint8_t place = bar->PosFlags & (PosFlag::Bottom | PosFlag::Top);
        if (bar->Kind != TBarKind::FrameBar || !(bar->PosFlags & PosFlag::Horizontal) || !place)
            continue;
        if (bar->Ends.JointB.Flags != WoodJoint::Lug) {
            bar->Ends.JointB.Flags = WoodJoint::Lug;
            if (bar->Links.NeighbourB)
                bar->Links.NeighbourB->Ends.JointE.Flags = WoodJoint::Pin;
        }
        if (bar->Ends.JointE.Flags != WoodJoint::Lug) {
            bar->Ends.JointE.Flags = WoodJoint::Lug;
            if (bar->Links.NeighbourE)
                bar->Links.NeighbourE->Ends.JointB.Flags = WoodJoint::Pin;
        }
    }
    for (TImpost *bar : Bars)
        bar->SetAxis(bar->b, bar->e);
}
