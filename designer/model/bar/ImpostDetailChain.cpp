// The dimension chain under a bar's detail strip: every point measured from the reference end.
#include "designer/model/bar/Impost.h"
#include "designer/model/bar/ImpostDetailPoints.h"
#include "designer/model/dimension/SizeLineLayout.h"

#include <algorithm>
#include <utility>

int TBarDetailPicture::DrawDetailChain(vh::gdi::DeviceContext *dc, TDetailPoints &points, int step,
                                       const TDetailFonts &fonts)
{
    TDetailLayout &layout = Layout;
    const std::span<TSizeRef> refs = points.Refs();
    for (TSizeRef &ref : refs)
        ref.Pnt->Y = layout.Extent.MaxY;
    // Cumulative from the reference end, which may lie on the right.
    const bool fromRight = refs.size() >= 2 && refs[0].Pnt->X >= refs[1].Pnt->X;
    // Owned from the start, so that a drawing that throws frees them too.
    TSizeLineList lines;
    BuildSizeLinesFromArray(refs, Bar.Scale, 1, fromRight, lines, step, step);

    for (qsizetype i = lines.size() - 1; i >= 0; --i) {
        TSizeLine *line = lines[i];
        if (line->IsVertical()) {
            lines.removeAt(i);
            continue;
        }
        if (line->X1 > line->X2)
            std::swap(line->X1, line->X2);
        line->X1 = std::max(line->X1, double(layout.Extent.MinX));
        line->X2 = std::min(line->X2, double(layout.Extent.MaxX));
    }
    layout.Extent.MaxY += Extended(step) * lines.size();

    if (layout.Drawing && dc)
        for (TSizeLine *line : lines)
            line->Draw(dc, fonts.Vertical, fonts.Horizontal, false, QStringLiteral("#"));
    return int(lines.size());
}
