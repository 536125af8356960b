// The sashes resting on a bar, as its cutting record lists them: where their fixed handles sit,
// between which limits a freely placed handle may go, their numbers and the lock element.
#include "designer/core/CutRecord.h"
#include "designer/model/dimension/Fittings.h"
#include "designer/model/bar/Impost.h"
#include "designer/model/joint/ImpostCutPass.h"
#include "designer/model/frame/MainFrame.h"

namespace {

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

// The lock element of a stulp leaf's cover strip, else of the last door leaf with a fixed handle.
void FillLockElement(TImpost &bar, const QList<TImpost *> &fixedBars, TCutRecord &record)
{
    if (TImpost *strip = bar.StulpCoverStrip()) {
        const int32_t lock = GetRootFrame(bar.Owner)->FindCoverStripLockElement(strip);
        if (lock != -1)
            record.LockElemId = lock;
        return;
    }
    for (TImpost *sashBar : fixedBars) {
        const TMainFrame *frame = sashBar->Owner;
        if (frame->KindCode != TFrameKind::Outer && IsDoorOpening(frame->OpeningType))
            record.LockElemId = frame->FindLockElement();
    }
}

} // namespace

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
                if (freeBars.isEmpty())
                    freeSide = side;
                else if (side != freeSide && !pass.SecondPass)
                    return false;
                freeBars.append(sashBar);
                // The second pass keeps a sash on the other side, but looks no further into it.
                if (side != freeSide)
                    break;
            } else if (marker->PosMode == TFittings::ModeFixed) {
                fixedBars.append(sashBar);
            }
        }
    }

    if (!freeBars.isEmpty())
        record.Flags |= 16;

    for (TImpost *sashBar : fixedBars) {
        const double v = pass.SignedDistance(pass.Project(FirstHandle(*sashBar)->Centre)) + pass.HandleAllowance();
        PosListAdd(&handles, v, SashOrdinal(sashBar->Owner));
    }

    // The second pass leaves the lock element out.
    if (!pass.SecondPass)
        FillLockElement(bar, fixedBars, record);

    for (TImpost *sashBar : freeBars) {
        const double dist9 = pass.SignedDistance(pass.Project(sashBar->DimPntB)) + pass.HandleAllowance();
        const double dist10 = pass.SignedDistance(pass.Project(sashBar->DimPntE)) + pass.HandleAllowance();
        TCutFreeHandle limits;
        limits.NearLimit = dist10 <= dist9 ? dist10 : dist9;
        limits.FarLimit = dist10 <= dist9 ? dist9 : dist10;
        const bool vertical = (bar.PosFlags & 0x10) != 0, horizontal = (bar.PosFlags & 0x20) != 0;
        if (pass.SecondPass)
            limits.SashSide = bar.SideOfAxis(sashBar->b) < 0;
        else
            limits.SashSide = (vertical && bar.b.X * s < sashBar->b.X * s) || (horizontal && sashBar->b.Y < bar.b.Y);
        record.FreeHandles.append(limits);
        PosListAdd(&sashes, 0.0, SashOrdinal(sashBar->Owner));
    }
    if (freeBars.isEmpty()) {
        QList<int32_t> numbers;
        owner.CollectSashNumbers(numbers);
        for (int32_t number : numbers)
            PosListAdd(&sashes, 0.0, number);
    }
    return true;
}
