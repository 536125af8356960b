#include "designer/ui/design/DesignRoutines.h"

#include "designer/model/frame/MainFrame.h"
#include "designer/model/tests/ModelTestSupport.h"

#include <gtest/gtest.h>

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
