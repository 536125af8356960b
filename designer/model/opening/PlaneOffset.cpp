// The offset and light contours of an opening: its sides moved by one offset, or by the offset
// less the width that covers each side.
#include "designer/core/ProfileLookup.h"
#include "designer/model/bar/Impost.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/opening/Plane.h"

namespace {

// The contour of the sides moved by their offsets, joined; empty without a contour region.
std::vector<TPrimInf> MovedContour(const TPlane &plane, const std::vector<double> &offsets)
{
    const qsizetype n = plane.Vertices.size();
    const vh::gdi::Region region = plane.GetContourRegion();
    if (n == 0 || region.isEmpty())
        return {};
    std::vector<TPrimInf> segs(static_cast<size_t>(n));
    for (qsizetype i = 0; i < n; ++i)
        OffsetContourSegment(segs[size_t(i)], region, offsets[size_t(i)], plane.Vertices[i],
                             plane.Vertices[(i + 1) % n]);
    for (qsizetype i = 0; i < n; ++i)
        JoinContourSegments(segs[size_t(i)], segs[size_t((i + 1) % n)]);
    return segs;
}

// The width (drawing units) a wooden frame's bar covers of the glass on the side of the
// corner: its glass milling, or without one the bead's width (less the overlay's W2 on wood
// and aluminium).
double WoodenCover(const TMainFrame &frame, TGeoPoint p, TGeoPoint q, double beadWidth)
{
    TImpost *bar = frame.FindImpost(p, q);
    if (!bar)
        return 0;
    const double depth = bar->GlassMillingDepth(bar->SideOfAxis(p) == bar->SideOfAxis(bar->b1));
    if (depth != 0)
        return depth;
    double cover = bar->Scale != 0 ? beadWidth / bar->Scale : 0;
    if (frame.WoodKind() == TWoodKind::WoodAluminium)
        cover -= bar->W2;
    return cover;
}

} // namespace

std::vector<TPrimInf> TPlane::OffsetContour(double offset) const { return OffsetContourEx(false, offset); }

std::vector<TPrimInf> TPlane::OffsetContourEx(bool withMuntins, double offset) const
{
    std::vector<TPrimInf> segs = MovedContour(*this, std::vector<double>(size_t(Vertices.size()), offset));
    if (segs.empty() || !withMuntins)
        return segs;
    if (const TShpros *layout = FindMuntinSet()) {
        const auto position = [layout](int32_t junction) {
            return junction >= 0 && junction < layout->Juncs->Count() ? layout->Juncs->Items[size_t(junction)].Pos
                                                                      : TGeoPoint{};
        };
        for (const TShSegment &muntin : layout->Segms->Items) {
            TPrimInf seg;
            seg.Start = position(muntin.BeginJunc);
            seg.End = position(muntin.EndJunc);
            segs.push_back(seg);
        }
    }
    return segs;
}

std::vector<TPrimInf> TPlane::LightContour(double offset) const
{
    const qsizetype n = Vertices.size();
    std::vector<double> offsets(size_t(n), offset);
    if (Owner && Owner->WoodKind() != TWoodKind::None) {
        double beadWidth = 0;
        if (const TGlassDescr *glass = GetGlassDescr(); glass && Owner->OVBase) {
            TProfileRecord bead;
            Owner->OVBase->GetProfDescr(glass->IdShtp, bead);
            beadWidth = bead.GABAR;
        }
        for (qsizetype i = 0; i < n; ++i)
            offsets[size_t(i)] -= WoodenCover(*Owner, CornerAt(i), CornerAt(i + 1), beadWidth);
    } else {
        // Each side is covered by its own bar's W2, as in the opening's region.
        for (qsizetype i = 0; i < n; ++i)
            if (const TImpost *bar = BarAt(i))
                offsets[size_t(i)] -= bar->W2;
    }
    return MovedContour(*this, offsets);
}
