// Sash numbers in a frame tree, the numbering order of a frame's bars and the bar nearest to two
// points.
#include "designer/geometry/Points.h"
#include "designer/model/bar/Impost.h"
#include "designer/model/frame/MainFrame.h"

#include <algorithm>

namespace {

// Ranks a frame's bars for numbering, finds the highest sash number in a tree, and picks or drops
// bars by where their ends lie. SortImposts copies Bars into SortedBars and orders the copy with
// CompareBarsForNumbering, so Bars keeps its own order.
bool IsSideBar(const TImpost *bar) { return bar && bar->Kind != TBarKind::Impost; }

// Frame and sash bars weigh most; an impost weighs by the side bars it ends on.
int NumberingWeight(const TImpost *bar)
{
    int weight = bar->Links.Abutting.isEmpty() ? 0 : 1;
    if (IsSideBar(bar))
        return weight + 3;
    return weight + IsSideBar(bar->Links.NeighbourB) + IsSideBar(bar->Links.NeighbourE);
}

bool EndsOn(const TImpost *x, const TImpost *y) { return x->Links.NeighbourB == y || x->Links.NeighbourE == y; }

} // namespace

void GetMaxSashNumberIn(const TMainFrame *frame, int32_t &max)
{
    max = std::max(max, frame->SashNumber);
    for (const TMainFrame *sash : frame->Sashes)
        GetMaxSashNumberIn(sash, max);
}

int32_t TMainFrame::GetMaxSashNumber()
{
    // Counting from the root gives the same answer from whichever frame it is asked, and never
    // less than 0.
    int32_t max = 0;
    GetMaxSashNumberIn(GetRootFrame(this), max);
    return max;
}

int CompareBarsForNumbering(const TImpost *x, const TImpost *y)
{
    // A bar gains a point when the other ends on it: two imposts weighing 2 each compare as 3 to 2
    // if the second ends on the first, which then goes first.
    const int wx = NumberingWeight(x) + EndsOn(y, x);
    const int wy = NumberingWeight(y) + EndsOn(x, y);
    return wx == wy ? 0 : wx > wy ? -1 : 1;
}

void TMainFrame::SortImposts()
{
    SortedBars.clear();
    for (TImpost *bar : Bars)
        SortedBars.append(bar);
    // Stable, so bars that compare equal keep their order in Bars.
    std::stable_sort(SortedBars.begin(), SortedBars.end(),
                     [](const TImpost *x, const TImpost *y) { return CompareBarsForNumbering(x, y) < 0; });
}

int32_t TMainFrame::FindNearestBar(TGeoPoint a, TGeoPoint b) const
{
    Extended bestA = 1000000, bestB = 1000000;
    int32_t result = -1;
    for (int32_t i = 0; i < static_cast<int32_t>(Bars.size()); ++i) {
        const TImpost *bar = Bars[i];
        const Extended dA = PntDistance(a, bar->b), dB = PntDistance(b, bar->b);
        const Extended eA = PntDistance(a, bar->e), eB = PntDistance(b, bar->e);
        // One end farther than the best from both points rules a bar out; a tie does not, so a
        // later bar can replace an equal one.
        if ((dA > bestA && dB > bestB) || (eA > bestA && eB > bestB))
            continue;
        result = i;
        if (dA < bestA && dA < eA)
            bestA = dA;
        else if (eA < bestA && eA < dA)
            bestA = eA;
        if (dB < bestB && dB < eB)
            bestB = dB;
        else if (eB < bestB && eB < dB)
            bestB = eB;
    }
    return result;
}

void RemoveSameEndBars(QList<TImpost *> &bars, const TImpost *bar)
{
    // Ends match in either direction; only the pointers leave the list, the bars are not deleted.
    bars.removeIf([bar](const TImpost *x) {
        return (PntEqual(&x->b, &bar->b) && PntEqual(&x->e, &bar->e)) ||
               (PntEqual(&x->b, &bar->e) && PntEqual(&x->e, &bar->b));
    });
}
