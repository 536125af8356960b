// The dimension lines of a wooden frame's extension bar chains: the depth a chain adds, from the
// far milling edge of the bar it starts at to the far milling edge of its outermost bar.
#include "designer/geometry/Lines.h"
#include "designer/geometry/Points.h"
#include "designer/model/bar/Impost.h"
#include "designer/model/dimension/SizeLine.h"
#include "designer/model/wood/WFrame.h"
#include "designer/model/wood/WImpost.h"
#include "platform/gdi/DeviceContext.h"

namespace {

// The bar a chain is measured from: a sash bar resting on a frame bar (not an impost) is measured
// from that frame bar.
TWImpost *ChainBase(TWImpost *root)
{
    if (root->Kind == TBarKind::SashBar && !root->ParentBars.isEmpty() &&
        root->ParentBars.first()->Kind != TBarKind::Impost)
        if (TWImpost *parent = AsWooden(root->ParentBars.first()))
            return parent;
    return root;
}

} // namespace

TWImpost *TWFrame::FindOuterExtensionBar(const TWImpost *start)
{
    for (TImpost *bar : Bars) {
        TWImpost *w = AsWooden(bar);
        if (!w || !w->ExtensionBar || w->LinkedBar != start || w->Visited)
            continue;
        w->Visited = 1;
        TWImpost *deeper = FindOuterExtensionBar(w);
        return deeper ? deeper : w;
    }
    return nullptr;
}

void TWFrame::BuildSizeLines(int spacing)
{
    if (KindCode == TFrameKind::Outer)
        TMainFrame::BuildSizeLines(spacing);
    ExtSizeLines.clear();
    for (TImpost *bar : Bars)
        if (TWImpost *w = AsWooden(bar))
            w->Visited = 0;
    for (TImpost *bar : Bars) {
        TWImpost *w = AsWooden(bar);
        if (!w || !w->ExtensionBar || w->Visited)
            continue;
        int32_t links = 0;
        TWImpost *root = w->GetExtensionRoot(links);
        // A flagged bar without a link starts no chain.
        TWImpost *outer = root ? FindOuterExtensionBar(root) : nullptr;
        if (!outer)
            continue;
        TWImpost *base = ChainBase(root);
        TGeoLine baseLine, outerLine;
        if (!base->GetFarMillingLine(outer, baseLine) || !outer->GetFarMillingLine(base, outerLine))
            continue;
        const TGeoPoint normal = VecTurnedCw(UnitVector(outer->b, outer->e));
        const TGeoLine across = LineByPoints(outer->Mid, PntAdd(outer->Mid, normal));
        TExtSizeLine line;
        if (!LinesCross(across, baseLine, line.A) || !LinesCross(across, outerLine, line.B))
            continue;
        line.Length = static_cast<double>(PntDistance(line.A, line.B)) * Scale;
        line.OuterBar = outer;
        line.BaseBar = base;
        ExtSizeLines.push_back(line);
    }
    for (TMainFrame *sash : Sashes)
        sash->BuildSizeLines(spacing);
}

bool TWFrame::DrawSizeLines(vh::gdi::DeviceContext *dc)
{
    if (KindCode == TFrameKind::Outer && !TMainFrame::DrawSizeLines(dc))
        return false;
    if (dc)
        for (const TExtSizeLine &line : ExtSizeLines)
            DrawExtSizeLine(*dc, line, LabelFont, vh::gdi::TA_CENTER | vh::gdi::TA_TOP);
    for (TMainFrame *sash : Sashes)
        sash->DrawSizeLines(dc);
    return true;
}
