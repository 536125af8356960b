// The glued blanks of a wooden arc bar in its detail picture: the straight boards the arch is
// milled from, laid symmetrically about the middle of the arc, with their end angle and sizes.
#include "designer/model/bar/BarDetailPicture.h"

#include "designer/core/SystemParams.h"
#include "designer/geometry/GeoDraw.h"
#include "designer/geometry/Vec2d.h"
#include "designer/model/DrawParams.h"
#include "designer/model/bar/Impost.h"
#include "designer/model/wood/WImpost.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/text/Numbers.h"

#include <array>
#include <cmath>
#include <numbers>
#include <vector>

using namespace vh::gdi;

namespace {

constexpr double RadiansPerDegree = std::numbers::pi / 180;

// The four corners of a board: outer edge from its start to its end, inner edge back.
using TBlankCorners = std::array<TVec2d, 4>;

TVec2d VecOf(TGeoPoint p) { return {double(p.X), double(p.Y)}; }
TGeoPoint PointOf(TVec2d v) { return {v.X, v.Y}; }

} // namespace

void TBarDetailPicture::DrawGluedBlanks(DeviceContext *dc, const TDrawParams &params)
{
    TWImpost *wood = AsWooden(&Bar);
    if (!wood || !Bar.IsArc() || !Bar.b1e2 || !Bar.e1b2 || Bar.Scale == 0)
        return;
    if (wood->BlankProfile.ID == 0)
        wood->LoadBlankProfile();
    TArcSegments segments;
    if (!wood->CalcArcSegments(segments) || segments.SegCount <= 0)
        return;

    // The board under the middle of the arc, in the turned picture.
    TDetailLayout &layout = Layout;
    const TGeoArc &outer = Bar.b1e2->Radius > Bar.e1b2->Radius ? *Bar.b1e2 : *Bar.e1b2;
    TGeoPoint turned[] = {outer.Centre, outer.Points[ArcPointCount / 2]};
    RotatePoints(turned, layout.Dir.X, layout.Dir.Y, layout.Centre);
    const TVec2d centre = VecOf(turned[0]);
    const TVec2d out = VecOf(turned[1]).Minus(centre).Divided(VecOf(turned[1]).Minus(centre).Length());
    const TVec2d along{-out.Y, out.X};
    const double scale = Bar.Scale;
    const double outerRadius = double(outer.Radius) + WARC_FREZ / scale;
    const double width = segments.BlankWidth / scale;
    const double outerHalf = segments.OuterLength / scale / 2, innerHalf = segments.InnerLength / scale / 2;
    const TVec2d outerMid = centre.Plus(out.Scaled(outerRadius)),
                 innerMid = centre.Plus(out.Scaled(outerRadius - width));
    const TBlankCorners middle{outerMid.Minus(along.Scaled(outerHalf)), outerMid.Plus(along.Scaled(outerHalf)),
                               innerMid.Plus(along.Scaled(innerHalf)), innerMid.Minus(along.Scaled(innerHalf))};

    // Each board covers the angle at the centre between its end cuts; an odd count has a middle
    // board, an even one a middle joint.
    const double perBlank = (180 - segments.JointAngle) * RadiansPerDegree;
    const int n = segments.SegCount;
    std::vector<TBlankCorners> blanks;
    for (int i = 0; i < n; ++i) {
        TBlankCorners corners = middle;
        for (TVec2d &c : corners)
            TVec2d::RotateAbout(c, centre, (i - (n - 1) / 2.0) * perBlank);
        blanks.push_back(corners);
    }

    // Board i's outer size stands at the end of a leader out of the arch, each a little longer.
    const int step = params.SizeWidth;
    const auto outward = [&centre](const TBlankCorners &c) {
        const TVec2d v = c[0].Plus(c[1]).Scaled(0.5).Minus(centre);
        return v.Divided(v.Length());
    };
    const auto leaderEnd = [&](int i) {
        const TBlankCorners &c = blanks[size_t(i)];
        return c[0].Plus(c[1]).Scaled(0.5).Plus(outward(c).Scaled(static_cast<int>((1 + 0.3 * i) * step)));
    };
    std::vector<TGeoPoint> reach;
    for (int i = 0; i < n; ++i) {
        for (const TVec2d &corner : blanks[size_t(i)])
            reach.push_back(PointOf(corner));
        reach.push_back(PointOf(leaderEnd(i)));
    }
    const TDetailBox box = BoxOfPoints(reach);
    BoxUnion(layout.Extent, box.MinX, box.MinY, box.MaxX, box.MaxY);
    if (!layout.Drawing || !dc)
        return;

    Font font;
    font.name = params.FontName;
    font.height = params.FontSize;
    font.weight = 700;
    const Font previousFont = dc->SelectFont(font);
    const unsigned previousAlign = dc->GetTextAlign();
    const QString angleText = vh::text::formatFixed(segments.EndAngle, 2) + QChar(0x00B0);
    const QString outerText = vh::text::formatFixed(segments.OuterLength, 2);
    const QString innerText = vh::text::formatFixed(segments.InnerLength, 2);
    for (int i = 0; i < n; ++i) {
        const TBlankCorners &c = blanks[size_t(i)];
        for (size_t k = 0; k < c.size(); ++k)
            GeoDrawSegment(*dc, PointOf(c[k]), PointOf(c[(k + 1) % c.size()]));

        // Texts run along the board's outer edge.
        const TVec2d direction = outward(c).UnitNormal();
        Font turnedFont = font;
        turnedFont.escapement = static_cast<int>(900 - direction.Angle() / RadiansPerDegree * 10);
        dc->SelectFont(turnedFont);

        // The end angle at the board's first outer corner, between its outer edge and its end cut.
        const int radius = std::max(step / 2, 1);
        const TVec2d corner = c[0];
        const TVec2d onEdge = corner.Plus(c[1].Minus(corner).Divided(c[1].Minus(corner).Length()).Scaled(radius));
        const TVec2d onCut = corner.Plus(c[3].Minus(corner).Divided(c[3].Minus(corner).Length()).Scaled(radius));
        dc->Arc(int(corner.X) - radius, int(corner.Y) - radius, int(corner.X) + radius, int(corner.Y) + radius,
                int(onCut.X), int(onCut.Y), int(onEdge.X), int(onEdge.Y));
        dc->SetTextAlign(TA_BOTTOM | TA_LEFT);
        dc->TextOut(int(onEdge.X), int(onEdge.Y), angleText);

        // The outer length at the end of the board's leader, the inner length inside its edge.
        const TVec2d outerEdgeMid = c[0].Plus(c[1]).Scaled(0.5), end = leaderEnd(i);
        GeoDrawSegment(*dc, PointOf(outerEdgeMid), PointOf(end));
        dc->SetTextAlign(TA_BOTTOM | TA_CENTER);
        dc->TextOut(int(end.X), int(end.Y), outerText);
        const TVec2d innerEdgeMid = c[2].Plus(c[3]).Scaled(0.5);
        dc->SetTextAlign(TA_TOP | TA_CENTER);
        dc->TextOut(int(innerEdgeMid.X), int(innerEdgeMid.Y), innerText);
    }
    dc->SetTextAlign(previousAlign);
    dc->SelectFont(previousFont);
}
