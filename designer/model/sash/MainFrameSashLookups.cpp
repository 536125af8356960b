// Lookups and counters over the sashes of a construction, walked depth first: a sash before its
// own sashes, then its next sibling.
#include "designer/model/HardwareLookup.h"
#include "designer/model/bar/Impost.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/opening/Plane.h"

#include <set>

namespace {

// Answers questions about the sashes below a frame by recursion over Sashes: which one holds the
// selection, what ordinal each has, how many there are and which of their bars end on a given
// frame bar. Counters and lists come in by reference and are added to, so the caller chooses the
// starting value. Ordinals are counted from the root frame, whichever frame is asked, while
// HasTSash and HasKind4Sash look at direct sashes only.
bool HoldsSelectedPlane(const TMainFrame &frame)
{
    return std::any_of(frame.Planes.begin(), frame.Planes.end(), [](const TPlane *p) { return p->Selected != 0; }) ||
           std::any_of(frame.Sashes.begin(), frame.Sashes.end(),
                       [](const TMainFrame *s) { return HoldsSelectedPlane(*s); });
}

} // namespace

// The counter rises before the comparison, so from a start of 0 a sash A with a child B, followed
// by C, gives A 1, B 2 and C 3. After a miss it has grown by the number of sashes searched.
bool FindSashOrdinal(const TMainFrame *root, const TMainFrame *sash, int32_t &counter)
{
    for (const TMainFrame *s : root->Sashes) {
        ++counter;
        if (s == sash || FindSashOrdinal(s, sash, counter))
            return true;
    }
    return false;
}

TMainFrame *TMainFrame::GetSelectedSash() const
{
    for (TMainFrame *sash : Sashes)
        if (HoldsSelectedPlane(*sash)) {
            // The deepest sash wins. A null from the inner call means that the selected plane
            // belongs to this sash itself.
            TMainFrame *inner = sash->GetSelectedSash();
            return inner ? inner : sash;
        }
    return nullptr;
}

void TMainFrame::CollectSashNumbers(QList<int32_t> &numbers)
{
    const TMainFrame *root = GetRootFrame(this);
    for (TMainFrame *sash : Sashes) {
        // Starts from 0 for each sash, because the search begins at the root again.
        int32_t ordinal = 0;
        FindSashOrdinal(root, sash, ordinal);
        numbers.append(ordinal);
        sash->CollectSashNumbers(numbers);
    }
}

void TMainFrame::CollectSashSideBars(const TImpost *bar, QList<TImpost *> &bars) const
{
    for (const TMainFrame *sash : Sashes) {
        for (TImpost *own : sash->Bars) {
            if (own->Kind != TBarKind::SashBar)
                continue;
            // The chain of first parent bars; a bar met twice ends it.
            QList<TImpost *> chain;
            std::set<const TImpost *> seen{own};
            const TImpost *end = own;
            while (!end->ParentBars.isEmpty() && seen.insert(end->ParentBars[0]).second) {
                chain.append(end->ParentBars[0]);
                end = end->ParentBars[0];
            }
            if (end != bar || chain.isEmpty())
                continue;
            // A sash bar replaces the bars it rests on. If own lies on P and P on bar, both P and
            // bar leave the list and own enters it.
            for (TImpost *met : chain)
                bars.removeAll(met);
            if (!bars.contains(own))
                bars.append(own);
        }
        sash->CollectSashSideBars(bar, bars);
    }
}

void TMainFrame::CountAllSashes(int32_t &count) const
{
    for (const TMainFrame *sash : Sashes) {
        ++count;
        sash->CountAllSashes(count);
    }
}

void TMainFrame::CountSashesOfType(int32_t &count, TOpeningType type) const
{
    for (const TMainFrame *sash : Sashes) {
        if (sash->OpeningType == type)
            ++count;
        sash->CountSashesOfType(count, type);
    }
}

bool TMainFrame::HasTSash() const
{
    return std::any_of(Sashes.begin(), Sashes.end(), [](const TMainFrame *s) { return s->FrameProf.ZT == 'T'; });
}

bool TMainFrame::HasKind4Sash() const
{
    return std::any_of(Sashes.begin(), Sashes.end(), [](const TMainFrame *s) { return IsDoorOpening(s->OpeningType); });
}

int32_t TMainFrame::FindCoverStripLockElement(const TImpost *bar) const
{
    for (const TMainFrame *sash : Sashes) {
        // The first sash with a cover strip bar lying on this bar decides, even when its own lock
        // search gives -1.
        if (sash->HasCoverStripSashBar() &&
            std::any_of(sash->Bars.begin(), sash->Bars.end(),
                        [bar](const TImpost *own) { return own->ParentBars.contains(bar); }))
            return sash->FindLockElement();
        if (const int32_t inner = sash->FindCoverStripLockElement(bar); inner != -1)
            return inner;
    }
    return -1;
}

int32_t TMainFrame::FindLockElement() const
{
    if (KindCode == TFrameKind::Outer || !FurDM)
        return -1;
    for (const TWorkLine &line : FurLines) {
        const QString purpose = FurDM->GetFurPurp(line.ElemId);
        if (purpose == QLatin1String("GETR") || purpose == QLatin1String("LOCK"))
            return line.ElemId;
    }
    return -1;
}

// A wood kind counts as painted all over, whatever the paint bits say. Without one, a PaintParam
// of 5 satisfies both this test and the partial one.
bool TMainFrame::IsFramePaintAll() const { return WoodKind() != TWoodKind::None || (PaintParam & 3) != 0; }

bool TMainFrame::IsFramePaintPart() const { return WoodKind() == TWoodKind::None && (PaintParam & 12) != 0; }

void TMainFrame::ClearSashOptionBlock()
{
    KitKey = {};
    for (TMainFrame *sash : Sashes)
        sash->ClearSashOptionBlock();
}

void TMainFrame::ClearWorkElemOverrides(bool onlyThis)
{
    Overrides.clear();
    if (!onlyThis)
        for (TMainFrame *sash : Sashes)
            sash->ClearWorkElemOverrides(false);
}

bool TMainFrame::HasWorkElemOverrides() const
{
    return !Overrides.empty() ||
           std::any_of(Sashes.begin(), Sashes.end(), [](const TMainFrame *s) { return s->HasWorkElemOverrides(); });
}
