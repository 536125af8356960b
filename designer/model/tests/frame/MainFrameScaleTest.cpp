#include "designer/geometry/Points.h"
#include "designer/model/tests/JointTestSupport.h"
#include "designer/model/tests/PlaneTestSupport.h"
#include "platform/gdi/RecordingDeviceContext.h"

#include <gtest/gtest.h>

namespace {

// A frame whose drawing records the scale and the outer opening's box at the time.
struct PreviewFrame : TMainFrame {
    std::vector<std::pair<double, vh::gdi::TRect>> Drawn;
    bool Draw(vh::gdi::DeviceContext *, TDesignWindow *window, int32_t width, int32_t height) override
    {
        double w = 0, h = 0;
        OuterPlanes[0]->GetSize(w, h);
        const TGeoPoint c = OuterPlanes[0]->GetBoxCentre();
        Drawn.push_back({Scale, {int(c.X), int(c.Y), int(w), int(h)}});
        EXPECT_EQ(window, nullptr);
        EXPECT_EQ(width, 200);
        EXPECT_EQ(height, 100);
        return true;
    }
};

} // namespace

// Scaling about the outer box corner leaves the corner where it is; about another point the
// corner moves toward it, and the bars and the sashes scale with the frame.
TEST(MainFrameScale, AboutThePoint)
{
    for (const bool aboutCorner : {true, false}) {
        SCOPED_TRACE(aboutCorner);
        RectangleFrame r;
        r.Frame.RebuildPlanes();
        TMainFrame *sash = r.Frame.Sashes.append(std::make_unique<TMainFrame>());
        sash->ParentFrame = &r.Frame;
        sash->Scale = 1;
        r.Frame.OuterBoxCorner = {10, 20};
        const TGeoPoint p = aboutCorner ? TGeoPoint{10, 20} : TGeoPoint{110, 220};
        r.Frame.SetScale(p, 2, false);
        EXPECT_EQ(r.Frame.Scale, 2);
        EXPECT_EQ(sash->Scale, 2);
        EXPECT_TRUE(PointNear(r.Frame.OuterBoxCorner, aboutCorner ? TGeoPoint{10, 20} : TGeoPoint{60, 120}));
        EXPECT_TRUE(PointNear(r.Mullion->b, PntAdd(p, PntScale(PntSub({500, 30}, p), 0.5L)), 1e-6L));
    }
}

// Moving shifts the box corner and every bar, the sashes' too.
TEST(MainFrameScale, Move)
{
    RectangleFrame r;
    r.Frame.OuterBoxCorner = {10, 20};
    const std::vector<TGeoPoint> before = AllBarPoints(r.Frame);
    r.Frame.Move({5, -7});
    EXPECT_TRUE(SamePoint(r.Frame.OuterBoxCorner, {15, 13}));
    const std::vector<TGeoPoint> after = AllBarPoints(r.Frame);
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_TRUE(PointNear(after[i], PntAdd(before[i], {5, -7}), 1e-9L)) << i;
}

// The preview draws the frame centred at 10 mm a unit, frames the picture in black and leaves the
// frame where and as large as it was.
TEST(MainFrameScale, Preview)
{
    OpeningFixture f(std::make_unique<PreviewFrame>());
    auto &frame = static_cast<PreviewFrame &>(f.Frame);
    Shapes::Rectangle(f);
    frame.OuterPlanes.append(frame.Planes.takeAt(0));
    const std::vector<TGeoPoint> before = AllBarPoints(frame);
    vh::gdi::RecordingDeviceContext dc;
    frame.DrawPreview(dc, 200, 100);
    ASSERT_EQ(frame.Drawn.size(), 1u);
    EXPECT_EQ(frame.Drawn[0].first, 10);
    EXPECT_EQ(frame.Drawn[0].second, (vh::gdi::TRect{100, 50, 100, 50}));
    EXPECT_EQ(dc.callsNamed(QStringLiteral("FrameRgn")).size(), 1u);
    EXPECT_EQ(frame.Scale, 1);
    const std::vector<TGeoPoint> after = AllBarPoints(frame);
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_TRUE(PointNear(after[i], before[i], 1e-6L)) << i;
}
