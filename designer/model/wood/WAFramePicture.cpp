// The overlay picture of a wood-aluminium frame: only the overlay strips, with the overall
// dimensions of their outline points.
#include "designer/model/DrawParams.h"
#include "designer/model/dimension/SizeLine.h"
#include "designer/model/dimension/SizeLineLayout.h"
#include "designer/model/wood/WAFrame.h"
#include "designer/model/wood/WAImpost.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/SelectedObject.h"

#include <cmath>
#include <optional>

namespace {

constexpr int DefaultLevelDistance = 40;

// The dimension lines through the points into the list, as the picture's parameters (or none)
// lay them out; false, the list untouched, when the picture wants none or there is no point.
bool BuildOverlaySizeLines(std::vector<TGeoPoint> &points, const TDrawParams *params, double scale,
                           TSizeLineList &lines)
{
    if (params && !(params->Flags & TDrawParams::SizeLines))
        return false;
    // The layout reads the last point of each row: without a point there is nothing to measure.
    if (points.empty())
        return false;
    std::vector<TSizeRef> byX;
    byX.reserve(points.size());
    for (TGeoPoint &p : points)
        byX.push_back({.Pnt = &p});
    std::vector<TSizeRef> byY = byX;
    const int distance = params ? params->SizeWidth : DefaultLevelDistance;
    const uint8_t mode = params && (params->SizeMode & 0x1) ? 1 : 0;
    const bool reverse = params && (params->SizeMode & 0x10000);
    TSizeLineTarget target{lines, 0, scale};
    BuildSizeLinesBoth(byX, byY, target, distance, distance, mode, reverse, 0, false, false);
    return true;
}

} // namespace

std::vector<TGeoPoint> TWAFrame::CollectOverlayPoints(vh::gdi::DeviceContext *dc)
{
    std::vector<TGeoPoint> points;
    for (TImpost *bar : Bars)
        if (TWAImpost *wa = AsWoodAlu(bar))
            wa->DrawOverlay(dc, points);
    return points;
}

void TWAFrame::CalcOverlaySizeLevels(int32_t (&levels)[2])
{
    levels[0] = levels[1] = 0;
    std::vector<TGeoPoint> points = CollectOverlayPoints(nullptr);
    TSizeLineList lines;
    if (BuildOverlaySizeLines(points, DrawParams, Scale, lines))
        CollectSizeLevels(lines, levels);
}

void TWAFrame::DrawOverlayPicture(vh::gdi::DeviceContext &dc)
{
    std::vector<TGeoPoint> points = CollectOverlayPoints(&dc);
    TSizeLineList lines;
    if (!BuildOverlaySizeLines(points, DrawParams, Scale, lines))
        return;
    const TDrawParams *params = DrawParams;
    std::optional<vh::gdi::SelectedPen> pen;
    vh::gdi::Font across = LabelFont, upright = VertLabelFont;
    if (params) {
        pen.emplace(dc, vh::gdi::Pen::solid(vh::gdi::RGB(0, 0, 0), params->LineWidth));
        across = {.name = params->FontName, .height = params->FontSize, .weight = 700};
        upright = across;
        upright.escapement = 900;
    }
    for (TSizeLine *line : lines) {
        line->HasValue = 1;
        line->Value = std::fabs(line->X2 - line->X1) * line->Scale;
        line->Draw(&dc, upright, across, false, QStringLiteral("#"));
    }
}
