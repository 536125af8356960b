// Whether an opening, or its glazing bead, is excluded from work: its own flags, kept across a
// plane rebuild, or the owner frame's switched-off work elements of its glass.
#include "designer/model/frame/MainFrame.h"
#include "designer/model/opening/Plane.h"

namespace {

// The frame's keys of an opening's work elements: the whole opening by its glass, and its bead
// by the glass and the bead profile.
constexpr int32_t BeadKind = 4;
constexpr int32_t OpeningKind = 9;

bool SwitchedOff(TMainFrame *frame, const TGlassDescr *glass, int32_t kind, int32_t elemId)
{
    const TWorkElem *stored = frame->WorkElemOverride({.Frame = frame, .Owner = glass, .ElemId = elemId, .Kind = kind});
    return stored && stored->Excluded != 0;
}

bool OpeningSwitchedOff(TMainFrame *frame, const TGlassDescr *glass)
{
    return SwitchedOff(frame, glass, OpeningKind, 0);
}

bool BeadSwitchedOff(TMainFrame *frame, const TGlassDescr &glass)
{
    return SwitchedOff(frame, &glass, BeadKind, glass.IdShtp);
}

} // namespace

bool TPlane::IsExcluded() const { return Excluded != 0 || (Owner && OpeningSwitchedOff(Owner, GetGlassDescr())); }

bool TPlane::IsBeadExcluded() const
{
    if (BeadExcluded != 0)
        return true;
    // Glass is read through the owner: there is none without one.
    const TGlassDescr *glass = GetGlassDescr();
    return glass && BeadSwitchedOff(Owner, *glass);
}

bool TPlane::IsFullyExcluded() const
{
    const TGlassDescr *glass = GetGlassDescr();
    return glass && OpeningSwitchedOff(Owner, glass) && BeadSwitchedOff(Owner, *glass);
}

bool TPlane::IsGlassSwitchedOff() const
{
    const TGlassDescr *glass = GetGlassDescr();
    return glass && OpeningSwitchedOff(Owner, glass);
}
