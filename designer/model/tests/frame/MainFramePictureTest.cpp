/*
 * Checks three lookups of a frame on a small rectangle with a mullion: the running number of a
 * bar, the outer plane under a point, and the reference point of a bar. The first two go on from
 * the frame's own bars and planes to those of its sashes. The reference points depend on one
 * another across bars, so they are built for the frame before they are read.
 */
#include "designer/model/opening/Plane.h"
#include "designer/model/tests/JointTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Bars without a number use none up: with bottom, right and top left out, the left bar is 0, the
// mullion 1 and the sash bar 2.
TEST(MainFramePicture, BarsAreNumberedFrameFirstSkippingUnnumberedBars)
{
    PlainRectangle r;
    auto *sash = new TMainFrame;
    sash->ParentFrame = &r.Frame;
    sash->OVBase = &r.Lookup;
    r.Frame.Sashes.append(std::unique_ptr<TMainFrame>(sash));
    TImpost *sashBar = PlainBar::Make(sash, 1).release();
    sash->Bars.append(std::unique_ptr<TImpost>(sashBar));
    r.Bottom->ProfType = 6; // a cover strip
    r.Right->LineOnly = 1;
    r.Top->IsDecor = 1;

    struct Case {
        const TImpost *bar;
        int32_t number;
    };
    const Case cases[] = {{r.Left, 0}, {r.Mullion, 1}, {sashBar, 2}, {r.Bottom, -1}, {r.Right, -1}, {r.Top, -1}};
    for (const Case &c : cases) {
        // A fresh counter for each lookup keeps the expected number independent of the cases
        // before it.
        int32_t counter = 0;
        EXPECT_EQ(r.Frame.GetImpostNumber(c.bar, counter), c.number);
    }
    r.Bottom->ProfType = 2;
    int32_t counter = 0;
    EXPECT_EQ(r.Frame.GetImpostNumber(r.Bottom, counter), -1) << "profile type 2 is not numbered";
}

TEST(MainFramePicture, OuterPlaneOfTheFrameBeforeItsSashes)
{
    PlainRectangle r;
    auto *sash = new TMainFrame;
    sash->ParentFrame = &r.Frame;
    r.Frame.Sashes.append(std::unique_ptr<TMainFrame>(sash));
    auto *left = new TPlane(&r.Frame, {});
    // This plane covers only the part left of the mullion, while the sash's plane below covers the
    // whole rectangle, so the two overlap there.
    for (TGeoPoint *p : {&r.Left->b1, &r.Mullion->b1, &r.Mullion->e2, &r.Bottom->b1})
        left->AddVertex(p, nullptr);
    r.Frame.OuterPlanes.append(std::unique_ptr<TPlane>(left));
    auto *whole = new TPlane(sash, {});
    for (TGeoPoint *p : {&r.Left->b1, &r.Right->e2, &r.Right->b1, &r.Bottom->b1})
        whole->AddVertex(p, nullptr);
    sash->OuterPlanes.append(std::unique_ptr<TPlane>(whole));

    // x = 100 lies in both planes and the frame's own wins; x = 800 lies only in the sash's; x =
    // 1200 lies in neither.
    EXPECT_EQ(r.Frame.FindOuterPlaneAt(100, 100), left);
    EXPECT_EQ(r.Frame.FindOuterPlaneAt(800, 100), whole);
    EXPECT_EQ(r.Frame.FindOuterPlaneAt(1200, 100), nullptr);
}

TEST(MainFramePicture, DetailReferencePointsFollowBarsAcross)
{
    PlainRectangle r;
    // 0x10 marks the vertical bars and 0x20 the horizontal ones; y grows downwards, so the lower
    // end has the larger y.
    r.Left->PosFlags = r.Right->PosFlags = r.Mullion->PosFlags = 0x10;
    r.Top->PosFlags = r.Bottom->PosFlags = 0x20;
    // The mullion runs from the bottom up; a transom joins it to the left frame bar.
    std::swap(r.Mullion->b, r.Mullion->e);
    TImpost *transom = r.AddTransom(300, true);
    transom->PosFlags = 0x20;
    r.Frame.BuildDetailRefPoints();

    struct Case {
        const char *name;
        const TImpost *bar;
        TGeoPoint expected;
    };
    const Case cases[] = {
        {"vertical: the lower end", r.Left, {30, 570}},
        {"horizontal: the left end", r.Bottom, {30, 570}},
        {"across the mullion: the side of the bottom bar's point", r.Top, {30, 30}},
        {"across the transom: the side of the left bar's point", r.Mullion, {500, 570}},
        {"the transom itself: its left end", transom, {30, 300}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const TGeoPoint *p = r.Frame.GetDetailRefPoint(c.bar);
        ASSERT_NE(p, nullptr);
        EXPECT_POINT(*p, c.expected);
    }
    // A bar that names the frame as its parent but is not in its list has no point.
    PlainBar stranger(&r.Frame, 1);
    EXPECT_EQ(r.Frame.GetDetailRefPoint(&stranger), nullptr);
}

TEST(MainFramePicture, AcrossBarDecidesAgainstTheBarsOwnDirection)
{
    PlainRectangle r;
    r.Left->PosFlags = r.Mullion->PosFlags = 0x10;
    r.AddTransom(300, true);
    // The left frame bar's point is made to lie above the transom: the mullion follows it
    // although a vertical bar would start from its lower end.
    r.Frame.BuildDetailRefPoints();
    *r.Frame.DetailRefPoints[0] = {30, 30};
    // The left bar's changed point at y = 30 is above the transom at 300, so the mullion gives its
    // upper end, not the one at 570.
    EXPECT_POINT(r.Frame.DetailRefPointOf(r.Mullion), (TGeoPoint{500, 30}));
}

} // namespace
