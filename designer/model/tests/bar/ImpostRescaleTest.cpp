#include "designer/geometry/Arcs.h"
#include "designer/geometry/Points.h"
#include "designer/model/dimension/Fittings.h"
#include "designer/model/tests/JointTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A loose arc bar drawn at 2 mm per unit, its profile 80 wide with W2 10, a cover strip of type
// 6 with a marker; every point away from the origin (100, 100) but b1, which lies on it.
struct ScaledBar {
    PlainBar Bar{nullptr, 6};
    TFittings *Marker = Bar.Fittings.append(std::make_unique<TFittings>(&Bar));

    ScaledBar()
    {
        Bar.Scale = 2;
        Bar.Prof = Profile(1, 80, 10, 'T');
        Bar.Width = Bar.W1 = Bar.W2 = Bar.W3 = 0; // stale until the next refresh
        SetStraight(Bar, {100, 300}, {700, 300}, {100, 100}, {100, 270}, {700, 270}, {700, 330});
        MakeArc(Bar, {100, 300}, {700, 300}, {400, 200});
        Bar.ArcMid = {400, 200};
        Bar.b1e2 = ArcOf(Bar.be->Centre, Bar.be->Radius + 30, Bar.b1, Bar.e2);
        Bar.e1b2 = ArcOf(Bar.be->Centre, Bar.be->Radius - 30, Bar.e1, Bar.b2);
        Bar.ProfType = 6;
        Bar.CoverB1 = {120, 320};
        Bar.HandlePnt = {300, 300};
        Bar.HandleH = 50;
        Marker->Scale = 2;
        Marker->Centre = {300, 100};
    }
};

const TGeoPoint Origin{100, 100};

// origin + (p - origin) * k
TGeoPoint About(TGeoPoint p, Extended k) { return PntAdd(Origin, PntScale(PntSub(p, Origin), k)); }

} // namespace

// Going from 2 to 4 mm per unit halves every distance from the origin: points, arc centres,
// middles and radii, cover-strip points, the handle position and the markers; the widths in
// drawing units follow the new scale, the polylines the moved ends. A point on the origin stays;
// the same scale moves nothing and only refreshes the widths; a scale of 0 changes nothing.
TEST(ImpostRescale, PointsMoveAboutTheOriginByTheRatioOfTheScales)
{
    struct Case {
        const char *Name;
        double NewScale;
        double Scale; // the bar's afterwards
        Extended K;   // distances from the origin grow by
        double Width; // in drawing units afterwards
    } cases[] = {
        {"2 to 4", 4, 4, 0.5L, 20},
        {"2 to 1", 1, 1, 2, 80},
        {"same scale", 2, 2, 1, 40},
        {"scale 0", 0, 2, 1, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        ScaledBar s;
        TImpost &bar = s.Bar;
        const TGeoPoint b = bar.b, e2 = bar.e2, mid = bar.Mid, cover = bar.CoverB1, handle = bar.HandlePnt,
                        arcMid = bar.ArcMid, centre = bar.be->Centre, middle = bar.b1e2->Middle,
                        marker = s.Marker->Centre;
        const Extended radius = bar.e1b2->Radius;

        bar.Rescale(Origin, c.NewScale);

        EXPECT_EQ(bar.Scale, c.Scale);
        EXPECT_DOUBLE_EQ(bar.Width, c.Width);
        EXPECT_DOUBLE_EQ(bar.W2, c.Width / 8);
        EXPECT_DOUBLE_EQ(bar.HandleH, double(50 * c.K));
        EXPECT_POINT(bar.b1, Origin);
        EXPECT_POINT(bar.b, About(b, c.K));
        EXPECT_POINT(bar.e2, About(e2, c.K));
        EXPECT_POINT(bar.Mid, About(mid, c.K));
        EXPECT_POINT(bar.CoverB1, About(cover, c.K));
        EXPECT_POINT(bar.HandlePnt, About(handle, c.K));
        EXPECT_POINT(bar.ArcMid, About(arcMid, c.K));
        EXPECT_POINT(bar.be->Centre, About(centre, c.K));
        EXPECT_POINT(bar.b1e2->Middle, About(middle, c.K));
        EXPECT_NEAR(double(bar.e1b2->Radius), double(radius * c.K), 1e-9);
        EXPECT_POINT(bar.be->Points[0], bar.b);
        EXPECT_POINT(bar.be->Points[ArcPointCount - 1], bar.e);
        EXPECT_POINT(s.Marker->Centre, About(marker, c.K));
        EXPECT_EQ(s.Marker->Scale, c.Scale);
    }
}

// Only a cover strip of type 6 scales its own four points.
TEST(ImpostRescale, CoverPointsOnlyOfACoverStripOfType6)
{
    for (const int32_t type : {6, 12, 4}) {
        SCOPED_TRACE(type);
        ScaledBar s;
        s.Bar.ProfType = type;
        s.Bar.Rescale(Origin, 4);
        const TGeoPoint expected = type == 6 ? About({120, 320}, 0.5L) : TGeoPoint{120, 320};
        EXPECT_POINT(s.Bar.CoverB1, expected);
    }
}
