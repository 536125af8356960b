// The cutting records and bar numbers of a wooden frame: frame bars ring by ring in falling
// cutting key, and with split imposts over copies of the bars in which each split impost is one
// frame bar per part and the bars meeting it are cut at its parts.
#include "designer/core/CutRecord.h"
#include "designer/geometry/Lines.h"
#include "designer/geometry/Points.h"
#include "designer/model/bar/Impost.h"
#include "designer/model/wood/CutCopiesScope.h"
#include "designer/model/wood/WFrame.h"
#include "designer/model/wood/WImpost.h"
#include "designer/model/wood/WSepImpost.h"

#include <algorithm>
#include <map>

namespace {

// Writes the cutting records and bar numbers of a wooden frame. FillWoodCutRecords holds a
// TCutCopiesScope, which on a frame without a parent that has split imposts fills CutBarCopies
// with re-linked pieces. While that list is filled, CutOrder and NumberingBars both read it
// instead of Bars, so the bars being written and the bars being numbered are the same objects.
// Sashes write their records first, then the frame its own in cutting order.
bool IsFrameBar(const TImpost *bar) { return bar && bar->Kind == TBarKind::FrameBar; }

bool SamePoint(TGeoPoint a, TGeoPoint b) { return PntEqual(&a, &b); }

// The end of bar at which it meets other: its end end unless its begin neighbour is other.
TImpost *&EndTowards(TImpost &bar, const TImpost *other, TGeoPoint *&point)
{
    // Falls back to the end when neither neighbour is the other bar, so the answer means something
    // only for bars known to meet.
    const bool atBegin = bar.Links.NeighbourB == other;
    point = atBegin ? &bar.b : &bar.e;
    return atBegin ? bar.Links.NeighbourB : bar.Links.NeighbourE;
}

// Links a part's end to the ordinary copy made from its neighbour there when the part's
// reference point lies on that copy; the copy's end that met the split impost moves to the part.
void LinkPartEnd(TWImpost &part, bool atBegin, TWImpost &copy, const TImpost *copyOrigin, const TImpost *partOrigin)
{
    TImpost *&neighbour = atBegin ? part.Links.NeighbourB : part.Links.NeighbourE;
    const TGeoPoint ref = atBegin ? part.SplitRefBeg : part.SplitRefEnd;
    // Several copies can stem from one original, so the reference point decides which of them the
    // part meets.
    if (neighbour != copyOrigin || !PntBetween(ref, copy.b, copy.e))
        return;
    // Once this link is rewritten it no longer equals the original, and the remaining copies are
    // passed over for this end.
    neighbour = &copy;
    TGeoPoint *end = nullptr;
    // The end is picked while the copy still names the split impost as its neighbour; only then is
    // the link replaced and the point moved.
    EndTowards(copy, partOrigin, end) = &part;
    *end = atBegin ? part.b : part.e;
}

// The part of the split impost whose line crosses the impost's axis nearest its middle.
TWImpost *NearestPart(const TWImpost &impost, const std::vector<TWoodPiece> &pieces, const TImpost *split,
                      TGeoPoint &crossing)
{
    // Stays null when no part of this split impost crosses the axis, and crossing is then left as
    // the caller passed it.
    TWImpost *best = nullptr;
    Extended bestDistance = 1e14;
    const TGeoLine axis = LineByPoints(impost.b, impost.e);
    for (const TWoodPiece &piece : pieces) {
        TGeoPoint cross;
        if (piece.Source != split || !LinesCross(LineByPoints(piece.Piece->b, piece.Piece->e), axis, cross))
            continue;
        const Extended distance = PntLength(PntSub(cross, impost.Mid));
        if (distance < bestDistance) {
            bestDistance = distance;
            best = piece.Piece.get();
            crossing = cross;
        }
    }
    return best;
}

// Gives -1 when a has the larger key, so keys 30 and 10 put a first. A bar that is not wooden
// counts as key 0.
int CompareKeys(const TImpost *a, const TImpost *b)
{
    const TWImpost *wa = AsWooden(a);
    const TWImpost *wb = AsWooden(b);
    const int32_t ka = wa ? wa->CutOrderKey() : 0;
    const int32_t kb = wb ? wb->CutOrderKey() : 0;
    return ka == kb ? 0 : ka < kb ? 1 : -1;
}

// Falling cutting key, equal keys in list order.
void SortForCutting(QList<TImpost *> &bars)
{
    std::stable_sort(bars.begin(), bars.end(),
                     [](const TImpost *a, const TImpost *b) { return TWFrame::CompareBarsForCutting(a, b) < 0; });
}

bool IsCutBar(const TImpost &bar) { return TMainFrame::IsNumberedBar(bar) && !bar.IsExcluded(); }

} // namespace

int TWFrame::CompareBarsForCutting(const TImpost *a, const TImpost *b) { return CompareKeys(a, b); }

// Answers true only for an outer frame, so a sash with such imposts does not lead to copies of its
// own.
bool TWFrame::HasSepImposts() const
{
    return KindCode == TFrameKind::Outer &&
           std::any_of(Bars.begin(), Bars.end(), [](const TImpost *bar) { return AsSplit(bar) != nullptr; });
}

// The order of steps matters: pieces are cut, parts and copies linked, ends moved to the
// crossings, joined lists translated, corners linked by position, and lengths computed last from
// the final ends.
std::vector<std::unique_ptr<TWImpost>> TWFrame::BuildCutBarCopies()
{
    std::vector<TWImpost *> list;
    // Parts of split imposts are kept apart from the other pieces because the linking below treats
    // the two sides differently.
    std::vector<TWoodPiece> ordinary, parts;
    for (TImpost *bar : Bars) {
        TWImpost *w = AsWooden(bar);
        if (!w)
            continue;
        std::vector<TWImpost *> made;
        w->SplitAtSepImposts(made, AsSplit(w) ? parts : ordinary);
    }
    // Remembers which original each piece came from, keyed by its address, since the pieces are
    // moved out of their vectors before the joined lists need this.
    std::map<const TImpost *, const TImpost *> origin;
    for (const std::vector<TWoodPiece> *pieces : {&ordinary, &parts})
        for (const TWoodPiece &piece : *pieces)
            origin[piece.Piece.get()] = piece.Source;

    for (TWoodPiece &part : parts)
        for (TWoodPiece &copy : ordinary) {
            LinkPartEnd(*part.Piece, true, *copy.Piece, copy.Source, part.Source);
            LinkPartEnd(*part.Piece, false, *copy.Piece, copy.Source, part.Source);
        }
    for (TWoodPiece &copy : ordinary) {
        TWImpost &impost = *copy.Piece;
        if (impost.Kind != TBarKind::Impost)
            continue;
        // Handles the impost ends that still point at a split impost: each is tied to the one part
        // nearest the impost's middle and cut at that part's line.
        for (const bool atBegin : {true, false}) {
            TImpost *&neighbour = atBegin ? impost.Links.NeighbourB : impost.Links.NeighbourE;
            if (!AsSplit(neighbour))
                continue;
            TGeoPoint crossing;
            TWImpost *part = NearestPart(impost, parts, neighbour, crossing);
            if (!part)
                continue;
            // The original impost is struck from the joined lists of this split impost's parts,
            // then its copy is entered on the chosen part alone.
            for (TWoodPiece &other : parts)
                if (other.Source == neighbour)
                    other.Piece->Links.Abutting.removeAll(copy.Source);
            part->Links.Abutting.append(&impost);
            // This reference is the impost's own link, so it is overwritten only after the loop
            // above has finished comparing against it.
            neighbour = part;
            (atBegin ? impost.b : impost.e) = crossing;
        }
    }

    std::vector<std::unique_ptr<TWImpost>> copies;
    // Ordinary pieces come before the parts, and this order settles equal cutting keys later on.
    for (std::vector<TWoodPiece> *pieces : {&ordinary, &parts})
        for (TWoodPiece &piece : *pieces)
            copies.push_back(std::move(piece.Piece));

    // Joined lists over the copies: an entry another copy stands for is replaced by it.
    const auto inList = [&copies](const TImpost *bar) {
        return std::any_of(copies.begin(), copies.end(), [bar](const auto &c) { return c.get() == bar; });
    };
    for (const std::unique_ptr<TWImpost> &c : copies) {
        QList<TImpost *> &joined = c->Links.Abutting;
        // Runs backwards so that removeAt does not shift entries still to be visited.
        for (qsizetype i = joined.size() - 1; i >= 0; --i) {
            TImpost *entry = joined[i];
            if (entry == c->Links.NeighbourB || entry == c->Links.NeighbourE || inList(entry))
                continue;
            // A copy stands for an entry when both end points agree, in either direction.
            const auto same = std::find_if(copies.begin(), copies.end(), [entry](const auto &x) {
                return (SamePoint(x->b, entry->b) && SamePoint(x->e, entry->e)) ||
                       (SamePoint(x->b, entry->e) && SamePoint(x->e, entry->b));
            });
            if (same == copies.end()) {
                joined.removeAt(i);
                continue;
            }
            joined[i] = same->get();
            // The matched copy must also point back at this one instead of at its original. If it
            // runs opposite to the entry, the link belongs to its other end, which the point
            // comparison finds out.
            const TImpost *cOrigin = origin[c.get()];
            TImpost &x = **same;
            if (entry->Links.NeighbourB == cOrigin)
                (SamePoint(x.b, entry->b) ? x.Links.NeighbourB : x.Links.NeighbourE) = c.get();
            else if (entry->Links.NeighbourE == cOrigin)
                (SamePoint(x.e, entry->e) ? x.Links.NeighbourE : x.Links.NeighbourB) = c.get();
        }
    }
    // Frame bars become neighbours where their ends coincide. Each pair is visited in both orders,
    // so both bars receive the link and the joined entry.
    for (const std::unique_ptr<TWImpost> &a : copies)
        for (const std::unique_ptr<TWImpost> &b : copies) {
            if (a == b || !IsFrameBar(a.get()) || !IsFrameBar(b.get()))
                continue;
            for (const bool aBegin : {true, false})
                for (const bool bBegin : {true, false})
                    if (SamePoint(aBegin ? a->b : a->e, bBegin ? b->b : b->e)) {
                        (aBegin ? a->Links.NeighbourB : a->Links.NeighbourE) = b.get();
                        a->AddAbutting(b.get());
                    }
        }
    // Middle, geometry, stored length and orientation are refreshed only now, as the steps above
    // still moved ends and changed neighbours.
    for (const std::unique_ptr<TWImpost> &c : copies) {
        c->Mid = PntMidpoint(c->b, c->e);
        c->CheckGeometry();
        double strip = 0, tenonB = 0, tenonE = 0;
        c->SetStoredLength(c->EndCutAllowances(strip, tenonB, tenonE));
        c->ClassifyOrientation();
    }
    return copies;
}

// Walks from a frame bar through its end neighbour and onwards by OtherNeighbour, whichever way
// each bar runs, until it is back at the start. Bars of a closed ring are taken out of the list;
// an empty result means that no closed ring is left.
QList<TImpost *> TWFrame::TakeFrameBarRing(QList<TImpost *> &list)
{
    for (TImpost *first : list) {
        if (!IsFrameBar(first))
            continue;
        QList<TImpost *> ring{first};
        TImpost *previous = first;
        TImpost *next = first->Links.NeighbourE;
        // A chain that does not close ends at a missing neighbour or after as many steps as bars.
        while (next && next != first && ring.size() <= list.size() && list.contains(next) && !ring.contains(next)) {
            ring.append(next);
            TImpost *after = next->OtherNeighbour(previous);
            previous = next;
            next = after;
        }
        if (next != first)
            continue;
        // Changing the list inside the loop over it works only because the method returns straight
        // afterwards.
        for (TImpost *bar : ring)
            list.removeOne(bar);
        return ring;
    }
    return {};
}

// Without copies the bars are sorted as one list. With copies each closed ring is sorted by
// itself, and bars outside the rings follow in their list order.
QList<TImpost *> TWFrame::CutOrder()
{
    if (CutBarCopies.empty()) {
        QList<TImpost *> order(Bars.begin(), Bars.end());
        SortForCutting(order);
        return order;
    }
    QList<TImpost *> rest;
    for (const std::unique_ptr<TWImpost> &c : CutBarCopies)
        rest.append(c.get());
    QList<TImpost *> order;
    // Ends because each ring found removes its bars from the rest.
    for (QList<TImpost *> ring = TakeFrameBarRing(rest); !ring.isEmpty(); ring = TakeFrameBarRing(rest)) {
        SortForCutting(ring);
        order += ring;
    }
    return order + rest;
}

int32_t TWFrame::CutBarNumber(const TImpost *bar) const
{
    // Over the root's copies while they exist (NumberingBars).
    int32_t counter = 0;
    return GetRootFrame(const_cast<TWFrame *>(this))->GetImpostNumber(bar, counter);
}

// Sashes get consecutive numbers after frameNumber: called with 0, a frame with two sashes passes
// on 1 and 2. A sash without sashes of its own writes its number as Transom, while a frame without
// a parent writes 0.
bool TWFrame::FillWoodCutRecords(QVector<TCutBar> &bars, int32_t frameNumber, bool secondPass)
{
    // The copies live for this pass only, also when a sash stops it.
    const TCutCopiesScope copies(*this);
    int32_t counter = frameNumber;
    for (TMainFrame *sash : Sashes) {
        ++counter;
        const bool ok = secondPass ? sash->FillCutRecordsAlt(bars, counter) : sash->FillCutRecords(bars, counter);
        if (!ok)
            return false;
    }
    for (TImpost *bar : CutOrder()) {
        if (!IsCutBar(*bar))
            continue;
        TCutBar cut;
        if (secondPass)
            bar->FillCutRecordAlt(cut);
        else if (!bar->FillCutRecord(cut))
            return false;
        // A colour text consisting only of "@@" is stored as an empty one.
        if (secondPass)
            cut.Kras = bar->ColorText == QStringLiteral("@@") ? QString() : bar->ColorText;
        cut.Record.Number = CutBarNumber(bar);
        cut.Transom = ParentFrame ? counter : 0;
        bars.append(cut);
    }
    return true;
}

bool TWFrame::FillCutRecords(QVector<TCutBar> &bars, int32_t frameNumber)
{
    return FillWoodCutRecords(bars, frameNumber, false);
}

bool TWFrame::FillCutRecordsAlt(QVector<TCutBar> &bars, int32_t frameNumber)
{
    FillWoodCutRecords(bars, frameNumber, true);
    return true;
}

// Must list the same objects as CutOrder, because a bar's number is looked up by its pointer.
QList<TImpost *> TWFrame::NumberingBars() const
{
    if (CutBarCopies.empty())
        return TMainFrame::NumberingBars();
    QList<TImpost *> copies;
    for (const std::unique_ptr<TWImpost> &c : CutBarCopies)
        copies.append(c.get());
    return copies;
}

// Does nothing on a sash, on a frame without split imposts or where copies already exist, so
// scopes may be nested and only the one that built the copies clears them.
TCutCopiesScope::TCutCopiesScope(TMainFrame &root)
{
    TWFrame *frame = AsWoodenFrame(&root);
    if (!frame || frame->ParentFrame || !frame->CutBarCopies.empty() || !frame->HasSepImposts())
        return;
    // The copies are built completely before they are stored, so during the build the frame still
    // numbers by its own bars.
    frame->CutBarCopies = frame->BuildCutBarCopies();
    Made = frame;
}

// Destroys the copies; pointers obtained from CutOrder or NumberingBars during the scope must not
// be kept beyond it.
TCutCopiesScope::~TCutCopiesScope()
{
    if (Made)
        Made->CutBarCopies.clear();
}
