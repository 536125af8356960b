// The dimensions of an opening's automation picture: the extents of its glass (or net) contour,
// the room its dimension lines and arc labels need, and their drawing.
#include "designer/geometry/Arcs.h"
#include "designer/geometry/Points.h"
#include "designer/model/DrawParams.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/opening/Plane.h"
#include "designer/model/opening/PlanePictureParts.h"
#include "designer/model/muntin/Shpros.h"
#include "designer/model/dimension/SizeLineLayout.h"
#include "platform/gdi/DeviceContext.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <optional>
#include <set>

namespace {

// Measures and draws the dimensions around an opening's picture. MeasureGlassDimensions gives the
// contour's bounds and the four margins needed, and DrawGlassDimensions paints the arc labels and
// size lines. Both take the contour from AutomationContour and the lines from BuildPictureLines,
// so a change there affects the reserved room and the drawing together. Missing DrawParams are
// replaced by defaults throughout.
constexpr int DefaultSizeWidth = 20;
// One tolerance for two uses: distances in drawing units when arcs are joined, and millimetres
// when labels are compared.
constexpr double Near = 1;

// The dimension lines of an automation picture with the points they refer to.
struct TPictureLines {
    // A deque, because push_back leaves its existing elements where they are, while a vector could
    // move them and break the pointers.
    std::deque<TGeoPoint> Points; // the lines refer to these
    // Points are told apart by address, so a muntin point at the same place as a corner still
    // counts as a muntin point.
    std::set<const TGeoPoint *> MuntinPoints;
    TSizeLineList Lines;
    bool Muntins = false;
};

// One arc label: an arc side, or several arc sides of one circle joined end to end.
struct TJoinedArc {
    TGeoArc Arc;
    TGeoPoint First, Last;
    double Height = 0; // mm
    bool FullCircle = false;
};

TDrawParams *ParamsOf(const TPlane &plane) { return plane.Owner ? GetRootFrame(plane.Owner)->DrawParams : nullptr; }

bool NetScaling(const TPlane &plane)
{
    const TDrawParams *params = ParamsOf(plane);
    // Non-null params imply an owner, so Owner is read here without a test.
    return params && params->Mode == 7 && plane.Owner->MosNetItemId != -1 && (params->Flags & 0x10000);
}

} // namespace

bool TPlane::CountsAsCircularInPicture(std::span<const TPrimInf> contour)
{
    const size_t n = contour.size();
    // Two straight sides in a row, the last and first included, make the shape not circular. Arc,
    // line, arc, line passes; arc, line, line does not. An empty contour is not circular either.
    for (size_t i = 0; i < n; ++i)
        if (contour[i].Kind != 1 && contour[(i + 1) % n].Kind != 1)
            return false;
    return n > 0;
}

std::vector<TPrimInf> TPlane::AutomationContour() const
{
    const TDrawParams *params = ParamsOf(*this);
    // In mode 7 the frame's own plane is measured in place of this opening, and the contour is
    // empty if there is none.
    if (params && params->Mode == 7)
        return Owner->OwnPlane ? Owner->OwnPlane->OffsetContour(0) : std::vector<TPrimInf>{};
    return GlassContour();
}

namespace {

// Lays out the picture's lines as the automation picture has them.
void BuildPictureLines(const TPlane &plane, std::span<const TPrimInf> contour, TPictureLines &out)
{
    const TDrawParams *params = ParamsOf(plane);
    const double scale = plane.Owner->Scale;
    // The bounds start inside out, so that the first point replaces them.
    TGeoPoint min{1e8L, 1e8L}, max{-1e8L, -1e8L};
    ContourSegmentsBounds(contour, min, max);
    const bool net = NetScaling(plane);
    TShpros *muntins = params && (params->Flags & 4096) && !net ? plane.FindMuntinSet() : nullptr;
    out.Muntins = muntins != nullptr;
    if (muntins) {
        muntins->Attach(const_cast<TPlane *>(&plane)); // binds the layout; the opening stays as it is
        const size_t before = out.Points.size();
        AddMuntinPoints(*muntins, min, max, out.Points);
        for (size_t i = before; i < out.Points.size(); ++i)
            out.MuntinPoints.insert(&out.Points[i]);
    }
    // A shape that counts as circular is measured by the corners of its box alone, without the
    // starts of its segments.
    if (!TPlane::CountsAsCircularInPicture(contour))
        for (const TPrimInf &seg : contour)
            out.Points.push_back(seg.Start);
    for (const TGeoPoint corner : {min, TGeoPoint{max.X, min.Y}, TGeoPoint{min.X, max.Y}, max})
        out.Points.push_back(corner);

    bool lowWider = false, leftTaller = false;
    if (muntins)
        TPlane::ContourLopsided(contour, lowWider, leftTaller);
    std::vector<TSizeRef> byX;
    // Pointers into the finished list of points; both directions start from the same refs.
    for (TGeoPoint &p : out.Points)
        byX.push_back({.Pnt = &p});
    std::vector<TSizeRef> byY = byX;
    TSizeLineTarget target{out.Lines, 0, scale};
    const int width = params ? params->SizeWidth : DefaultSizeWidth;
    const uint8_t mode = params && (params->SizeMode & 1) ? 1 : 0;
    const bool reverse = params && (params->SizeMode & 0x10000);
    BuildSizeLinesBoth(byX, byY, target, width, width, mode, reverse, 0, lowWider, leftTaller);
    for (TSizeLine *line : out.Lines) {
        line->HasValue = 1;
        // Positions are in drawing units and the value in millimetres: 0 to 300 at scale 2 reads
        // 600.
        line->Value = std::fabs(line->X2 - line->X1) * scale;
    }
    PruneSizeLines(out.Lines, muntins != nullptr, lowWider, leftTaller);
    // Scales the values so that they add up to the net's size instead of the contour's. With a
    // contour 1000 wide and a net of 980, a line of 500 reads 490. Zero extents are left out to
    // avoid dividing by them.
    if (net && !TPlane::CountsAsCircularInPicture(contour)) {
        int32_t netWidth = 0, netHeight = 0;
        plane.Owner->GetNetSize(plane.Owner->MosNetType, netWidth, netHeight);
        double width = 0, height = 0;
        plane.ContourBoxSize(contour, width, height);
        for (TSizeLine *line : out.Lines) {
            if (line->IsHorizontal() && width != 0)
                line->Value *= netWidth / width;
            else if (line->IsVertical() && height != 0)
                line->Value *= netHeight / height;
        }
    }
}

// The arc sides joined where they continue one circle; each with its height in millimetres.
std::vector<TJoinedArc> JoinArcSides(std::span<const TPrimInf> contour, double scale)
{
    std::vector<TJoinedArc> arcs;
    const size_t n = contour.size();
    for (size_t i = 0; i < n; ++i) {
        const TPrimInf &seg = contour[i];
        if (seg.Kind != 1)
            continue;
        const TGeoPoint start = seg.Start, end = contour[(i + 1) % n].Start;
        bool joined = false;
        for (TJoinedArc &a : arcs) {
            // Only sides with the same radius and centre can belong to one circle.
            if (std::fabs(static_cast<double>(a.Arc.Radius - seg.Radius)) > Near ||
                PntDistance(a.Arc.Centre, seg.Centre) > Near)
                continue;
            // A side may continue the arc at its end or lead into its start. The second case joins
            // a circle whose contour begins partway round.
            if (PntDistance(a.Last, start) <= Near)
                a.Last = end;
            else if (PntDistance(a.First, end) <= Near)
                a.First = start;
            else
                continue;
            // The ends have changed, so the arc's points are worked out anew between them.
            ArcFillPoints(&a.First, &a.Last, a.Arc, StreamArcPoints, true);
            joined = true;
            break;
        }
        if (joined)
            continue;
        TStreamSide side = StreamSideOf(seg, contour[(i + 1) % n], scale);
        arcs.push_back({.Arc = *side.Arc, .First = start, .Last = end, .Height = side.Height});
    }
    for (TJoinedArc &a : arcs) {
        // Ends that meet again close the circle, and its height is then the diameter: a radius of
        // 250 at scale 2 gives 1000.
        a.FullCircle = PntDistance(a.First, a.Last) <= Near;
        if (a.FullCircle)
            a.Height = static_cast<double>(2 * a.Arc.Radius) * scale;
    }
    return arcs;
}

} // namespace

void TPlane::MeasureGlassDimensions(TGeoPoint &min, TGeoPoint &max, double (&margins)[4]) const
{
    margins[0] = margins[1] = margins[2] = margins[3] = 0;
    if (!Owner)
        return;
    const std::vector<TPrimInf> contour = AutomationContour();
    min = {1e8L, 1e8L};
    max = {-1e8L, -1e8L};
    ContourSegmentsBounds(contour, min, max);
    const TDrawParams *params = ParamsOf(*this);
    // The bounds are already filled in, so with flag 16 clear the caller gets them with zero
    // margins.
    if (contour.empty() || (params && !(params->Flags & 16)))
        return;
    TPictureLines lines;
    BuildPictureLines(*this, contour, lines);
    // Distinct rows by orientation, muntin lines apart from the others.
    std::set<double> rows[2][2]; // [vertical][muntin]
    for (const TSizeLine *line : lines.Lines) {
        // A line counts as a muntin line only if all its points are muntin points. The empty test
        // is needed because all_of is true for an empty list.
        const bool muntin = !line->Refs.empty() && std::all_of(line->Refs.begin(), line->Refs.end(), [&](const TSizeRef &r) {
            return lines.MuntinPoints.contains(r.Pnt);
        });
        // Lines at the same offset share one row, and the set counts that row once.
        rows[line->IsVertical() ? 1 : 0][muntin ? 1 : 0].insert(line->Offset);
    }
    int labels = 0;
    std::optional<std::pair<double, double>> last;
    for (size_t i = 0; i < contour.size(); ++i) {
        const TStreamSide side = StreamSideOf(contour[i], contour[(i + 1) % contour.size()], Owner->Scale);
        if (!side.Arc)
            continue;
        const double radius = static_cast<double>(side.Arc->Radius) * Owner->Scale;
        // A side that repeats the previous radius and height gets no label of its own, by the same
        // rule as in the drawing.
        if (last && std::fabs(radius - last->first) <= Near && std::fabs(side.Height - last->second) <= Near)
            continue;
        last = {radius, side.Height};
        ++labels;
    }
    const double s = params ? params->SizeWidth : DefaultSizeWidth;
    const double font = params ? params->FontSize : 0;
    const auto count = [&](int vertical, int muntin) { return static_cast<double>(rows[vertical][muntin].size()); };
    // With a row width of 20, a font of 14, one arc label, two ordinary and one muntin row across,
    // and one of each upright, the margins are 54, 60, 34 and 20. The font is added where ordinary
    // rows need room for their text.
    margins[0] = s * (labels + count(0, 1)) + (count(0, 0) > 0 && lines.Muntins ? font : 0);
    margins[1] = s * (count(0, 0) + count(0, 1));
    margins[2] = s * count(1, 0) + (count(1, 0) > 0 ? font : 0);
    margins[3] = s * count(1, 1);
}

void TPlane::DrawGlassDimensions(vh::gdi::DeviceContext *dc) const
{
    if (!dc || !Owner)
        return;
    const std::vector<TPrimInf> contour = AutomationContour();
    if (contour.empty())
        return;
    const TDrawParams *params = ParamsOf(*this);
    const double scale = Owner->Scale;
    TGeoPoint min{1e8L, 1e8L}, max{-1e8L, -1e8L};
    ContourSegmentsBounds(contour, min, max);
    const vh::gdi::Pen previousPen = dc->SelectPen(vh::gdi::Pen::solid(0, params ? params->LineWidth : 1));
    vh::gdi::Font across, upright;
    if (params) {
        across = {.name = params->FontName, .height = params->FontSize, .weight = 700};
        upright = across;
        // Tenths of a degree, so the text of this font is turned by 90 degrees.
        upright.escapement = 900;
    }
    const vh::gdi::Font previousFont = dc->SelectFont(across);

    // Radii and heights are both scaled by the ratio of the heights, as one label has one factor.
    double netFactor = 1;
    if (NetScaling(*this)) {
        int32_t netWidth = 0, netHeight = 0;
        Owner->GetNetSize(Owner->MosNetType, netWidth, netHeight);
        double width = 0, height = 0;
        ContourBoxSize(contour, width, height);
        if (height != 0)
            netFactor = netHeight / height;
    }
    dc->SetTextAlign(vh::gdi::TA_BOTTOM | vh::gdi::TA_RIGHT);
    dc->SetBkMode(vh::gdi::BkMode::Transparent);
    const int step = params ? params->SizeWidth : DefaultSizeWidth;
    // Labels are stacked upward from 5 units above the contour. With the top at 100 and a step of
    // 20 they stand at 95, 75 and so on, ending at the right edge.
    int y = static_cast<int>(min.Y) - 5;
    std::optional<std::pair<double, double>> last;
    for (const TJoinedArc &a : JoinArcSides(contour, scale)) {
        const double radius = static_cast<double>(a.Arc.Radius) * scale * netFactor;
        const double height = a.Height * netFactor;
        // Compares with the last label written, so equal arcs that follow one another are labelled
        // once.
        if (last && std::fabs(radius - last->first) <= Near && std::fabs(height - last->second) <= Near)
            continue;
        last = {radius, height};
        const QString text = a.FullCircle ? QString::asprintf("R=%0.0f", radius)
                                          : QString::asprintf("R=%0.0f H=%0.0f", radius, height);
        dc->TextOut(static_cast<int>(max.X), y, text);
        y -= step;
    }

    // Lives until the drawing is done, because the lines point into its list of points.
    TPictureLines lines;
    BuildPictureLines(*this, contour, lines);
    // The arc labels were aligned right, so the alignment is changed before the lines write their
    // values.
    dc->SetTextAlign(vh::gdi::TA_BOTTOM | vh::gdi::TA_CENTER);
    for (TSizeLine *line : lines.Lines)
        line->Draw(dc, upright, across, false, QStringLiteral("#"));
    dc->SelectFont(previousFont);
    dc->SelectPen(previousPen);
}
