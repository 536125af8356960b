// The sashes resting on a bar, as its cutting record lists them: where their fixed handles sit,
// between which limits a freely placed handle may go, their numbers and the lock element.
#include "designer/core/CutRecord.h"
#include "designer/model/Fittings.h"
#include "designer/model/Impost.h"
#include "designer/model/ImpostCutPass.h"
#include "designer/model/MainFrame.h"

namespace {

// Markers are tried in list order and hinges skipped, so a later non-hinge marker on the same bar
// has no effect. The result is null for a bar with hinges only; FillCutSashes tests for that once
// while sorting and then uses it unchecked for the bars in fixedBars.
TFittings *FirstHandle(const TImpost &bar)
{
    for (TFittings *marker : bar.Fittings)
        if (!marker->IsHinge())
            return marker;
    return nullptr;
}

// The running number of the sash in its root's tree.
int32_t SashOrdinal(TMainFrame *sash)
{
    int32_t counter = 0;
    FindSashOrdinal(GetRootFrame(sash), sash, counter);
    return counter;
}

} // namespace

// Sorts the sash bars first and writes afterwards, so a false return leaves the record and both
// lists as they were.
bool FillCutSashes(const TCutPass &pass, TCutRecord &record, TPosList &handles, TPosList &sashes)
{
    TImpost &bar = *pass.Bar;
    TMainFrame &owner = *bar.Owner;
    const int32_t s = pass.Sign;

    // F: sash bars with a freely placed handle (all on one side of the bar); K: with a fixed one.
    QList<TImpost *> freeBars, fixedBars;
    int freeSide = 0;
    for (TMainFrame *sash : owner.Sashes) {
        for (TImpost *sashBar : sash->Bars) {
            const TFittings *marker = FirstHandle(*sashBar);
            if (!marker || !sashBar->ParentBars.contains(&bar))
                continue;
            if (marker->PosMode == TFittings::ModeFree || marker->PosMode == TFittings::ModeMiddle) {
                const int side = bar.SignedSideOfAxisLine(sashBar->b);
                // The side is judged at the sash bar's b end alone, and the first free bar sets
                // the side the others must match.
                if (freeBars.isEmpty())
                    freeSide = side;
                else if (side != freeSide)
                    return false;
                freeBars.append(sashBar);
            } else if (marker->PosMode == TFittings::ModeFixed) {
                fixedBars.append(sashBar);
            }
        }
    }

    if (!freeBars.isEmpty())
        record.Flags |= 16;

    for (TImpost *sashBar : fixedBars) {
        // The handle's foot on the measuring line gives its position: a foot 300 mm past P1 with
        // an allowance of 5 is listed at 305, one 20 mm behind P1 at -15.
        const double v = pass.SignedDistance(pass.Project(FirstHandle(*sashBar)->Centre)) + pass.HandleAllowance();
        PosListAdd(&handles, v, SashOrdinal(sashBar->Owner));
    }

    // With a cover strip the fixed sashes are not asked for a lock, and -1 leaves LockElemId
    // alone. Without one, the last fixed door sash in the list decides.
    if (TImpost *strip = bar.StulpCoverStrip()) {
        const int32_t lock = GetRootFrame(&owner)->FindCoverStripLockElement(strip);
        if (lock != -1)
            record.LockElemId = lock;
    } else {
        for (TImpost *sashBar : fixedBars) {
            const TMainFrame *frame = sashBar->Owner;
            if (frame->KindCode != TFrameKind::Outer && IsDoorOpening(frame->OpeningType))
                record.LockElemId = frame->FindLockElement();
        }
    }

    for (TImpost *sashBar : freeBars) {
        const double dist9 = pass.SignedDistance(pass.Project(sashBar->DimPntB)) + pass.HandleAllowance();
        const double dist10 = pass.SignedDistance(pass.Project(sashBar->DimPntE)) + pass.HandleAllowance();
        TCutFreeHandle limits;
        // The sash bar may run against the measuring line, so the two ends are ordered here: 900
        // at b and 200 at e give limits 200 and 900.
        limits.NearLimit = dist10 <= dist9 ? dist10 : dist9;
        limits.FarLimit = dist10 <= dist9 ? dist9 : dist10;
        const bool vertical = (bar.PosFlags & 0x10) != 0, horizontal = (bar.PosFlags & 0x20) != 0;
        // The hinge sign mirrors only the x test. With bar.b.X at 100 and sashBar->b.X at 150 the
        // flag is set for sign 1, but -100 < -150 fails for sign -1.
        limits.SashSide = (vertical && bar.b.X * s < sashBar->b.X * s) || (horizontal && sashBar->b.Y < bar.b.Y);
        record.FreeHandles.append(limits);
        PosListAdd(&sashes, 0.0, SashOrdinal(sashBar->Owner));
    }
    // The sash list is filled either way: from the free bars above, with position 0 as they have
    // limits instead, or else from the owner's own numbering.
    if (freeBars.isEmpty()) {
        QList<int32_t> numbers;
        owner.CollectSashNumbers(numbers);
        for (int32_t number : numbers)
            PosListAdd(&sashes, 0.0, number);
    }
    return true;
}
