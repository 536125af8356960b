#include "designer/ui/design/DesignRoutines.h"

#include "designer/model/frame/MainFrame.h"
#include "designer/model/tests/ModelTestSupport.h"

#include <gtest/gtest.h>

TEST(DesignRoutines, ExtendRectToPointNormalisesThenWidensWithTruncatedCoordinates)
{
    using vh::gdi::TRect;
    const struct {
        const char *what;
        TRect rect;
        Extended x, y;
        TRect want;
    } cases[] = {
        {"inside", {0, 0, 10, 10}, 5, 5, {0, 0, 10, 10}},
        {"right and below", {0, 0, 10, 10}, 15.9L, 20.7L, {0, 0, 15, 20}},
        {"left and above, negative", {0, 0, 10, 10}, -3.7L, -0.9L, {-3, 0, 10, 10}},
        {"swapped sides", {10, 10, 0, 0}, 5, 5, {0, 0, 10, 10}},
        {"swapped, then widened", {10, 8, 2, 1}, -1.5L, 9.99L, {-1, 1, 10, 9}},
        {"a fraction past the edges", {0, 0, 10, 10}, 10.4L, -0.4L, {0, 0, 10, 10}},
        {"beyond the int range", {0, 0, 10, 10}, 1e12L, -1e12L, {0, INT32_MIN, INT32_MAX, 10}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        TRect r = c.rect;
        ExtendRectToPoint(r, c.x, c.y);
        EXPECT_EQ(r, c.want);
    }
}

// Without an override of its own work a frame counts when it is a sash; with one, when one of its
// sashes, at any depth, counts.
TEST(DesignRoutines, FrameTreeHasWorkFlag)
{
    GlobalProfiles profiles;
    const auto excludeOwnWork = [](TMainFrame &frame) {
        TWorkElem key;
        key.Frame = &frame;
        key.Excluded = 1;
        frame.Overrides.push_back(key);
    };
    TMainFrame outer;
    EXPECT_FALSE(FrameTreeHasWorkFlag(&outer));
    excludeOwnWork(outer);
    EXPECT_FALSE(FrameTreeHasWorkFlag(&outer));

    TMainFrame *sash = outer.Sashes.append(std::make_unique<TMainFrame>());
    sash->KindCode = TFrameKind::TurnL;
    EXPECT_TRUE(FrameTreeHasWorkFlag(sash));
    EXPECT_TRUE(FrameTreeHasWorkFlag(&outer));

    // A sash whose own work is switched off counts only through a sash of its own.
    excludeOwnWork(*sash);
    EXPECT_FALSE(FrameTreeHasWorkFlag(&outer));
    TMainFrame *inner = sash->Sashes.append(std::make_unique<TMainFrame>());
    inner->KindCode = TFrameKind::TiltTurnR;
    EXPECT_TRUE(FrameTreeHasWorkFlag(&outer));

    // An override of anything else is not the frame's own work.
    TMainFrame other;
    other.KindCode = TFrameKind::TurnR;
    TWorkElem bar;
    bar.Frame = &other;
    bar.Kind = WorkElemKind::Bar;
    bar.Excluded = 1;
    other.Overrides.push_back(bar);
    EXPECT_TRUE(FrameTreeHasWorkFlag(&other));
}
