#include "designer/model/opening/ValvePlacement.h"
#include "designer/model/dimension/Fittings.h"
#include "designer/model/tests/ModelTestSupport.h"

#include <gtest/gtest.h>

namespace {

// The rectangle frame at 1 mm per unit, its sides flagged. With transoms, one at y = 200 abuts
// the left frame bar and another the right one: measured along either bar from y = 0, their
// inner sides are then free on (60, 170) and (230, 540), else on (60, 540).
struct ValveFrame : RectangleFrame {
    explicit ValveFrame(bool transoms = false)
    {
        if (transoms) {
            AddTransom(200, true);
            AddTransom(200, false);
        }
        Top->PosFlags = PosFlag::Top | PosFlag::Horizontal;
        Left->PosFlags = PosFlag::Left | PosFlag::Vertical;
        Right->PosFlags = PosFlag::Right | PosFlag::Vertical;
        for (TImpost *bar : Frame.Bars)
            bar->Scale = 1;
    }

    // A sash bar along the left frame bar, its axis at x = 90 from y = 90 to 510 (upwards when
    // turned), outer side at x = 60 and inner side at x = 120.
    TImpost *AddSashBar(bool turned = false)
    {
        TImpost *bar = AddBar(TBarKind::SashBar);
        if (turned)
            SetStraight(*bar, {90, 510}, {90, 90}, {60, 540}, {120, 480}, {120, 120}, {60, 60});
        else
            SetStraight(*bar, {90, 90}, {90, 510}, {60, 60}, {120, 120}, {120, 480}, {60, 540});
        bar->PosFlags = PosFlag::Left | PosFlag::Vertical;
        bar->Scale = 1;
        return bar;
    }
};

void MarkHandle(TImpost &bar, uint8_t mode)
{
    TFittings *marker = bar.Fittings.append(std::make_unique<TFittings>(nullptr));
    marker->MarkerKind = TFittings::Handle;
    marker->PosMode = mode;
}

TEST(ValvePlacement, AbuttingBarsSplitTheFreeStretch)
{
    enum Bar { Top, Left, Right };
    const struct {
        const char *name;
        Bar bar;
        double scale;
        int32_t d;
        double zaglen;
        bool allowed;
    } cases[] = {
        // Along the top bar from x = 0: free (60, 470) and (530, 940) beside the mullion.
        {"centred over the mullion", Top, 1, 0, 300, false},
        {"left of the mullion", Top, 1, 100, 300, true},
        {"right of the mullion", Top, 1, 600, 300, true},
        {"ending at the mullion's side", Top, 1, 170, 300, true},
        {"reaching into the mullion", Top, 1, 171, 300, false},
        {"starting in the corner", Top, 1, 40, 300, false},
        // Along the left and right bars from y = 0, whichever way the bar runs.
        {"left: exactly the stretch below the top", Left, 1, 60, 110, true},
        {"left: one past it", Left, 1, 61, 110, false},
        {"left: over the transom", Left, 1, 150, 100, false},
        {"left: centred below the transom", Left, 1, 0, 100, true},
        {"right: exactly the stretch below the top", Right, 1, 60, 110, true},
        {"right: one past it", Right, 1, 61, 110, false},
        {"right: over the transom", Right, 1, 150, 100, false},
        {"right: centred below the transom", Right, 1, 0, 100, true},
        // At 2 mm a unit the millimetres are halved: (230, 330) and (150, 200).
        {"left at 2 mm a unit, below the transom", Left, 2, 460, 200, true},
        {"left at 2 mm a unit, over the transom", Left, 2, 300, 100, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ValveFrame r(true);
        TImpost *bar = c.bar == Top ? r.Top : c.bar == Left ? r.Left : r.Right;
        bar->Scale = c.scale;
        EXPECT_EQ(ValvePlacementAllowed(*bar, nullptr, c.d, c.zaglen), c.allowed);
    }
}

TEST(ValvePlacement, KeepsClearOfAFixedHandle)
{
    // The sash bar's handle at y = 300, measured from the sash bar's corner at y = 60 along the
    // left frame bar: free (0, 140) and (340, 480), the frame bar's inner side ending at 480.
    const struct {
        const char *name;
        bool turned;
        double sashScale;
        int32_t d;
        double zaglen;
        bool allowed;
    } cases[] = {
        {"ending exactly 100 mm before the handle", false, 1, 40, 100, true},
        {"reaching 1 mm into the handle's clearance", false, 1, 41, 100, false},
        {"over the handle", false, 1, 200, 100, false},
        {"starting exactly 100 mm after the handle", false, 1, 340, 100, true},
        {"ending 100 mm before the handle, sash bar turned", true, 1, 40, 100, true},
        {"1 mm into the clearance, sash bar turned", true, 1, 41, 100, false},
        // The sash bar's own scale measures the clearance: 50 units at 2 mm a unit.
        {"clearance on the sash bar's scale", false, 2, 90, 100, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ValveFrame r;
        TImpost *sash = r.AddSashBar(c.turned);
        sash->Scale = c.sashScale;
        sash->HandlePnt = {90, 300};
        MarkHandle(*sash, TFittings::ModeFixed);
        EXPECT_EQ(ValvePlacementAllowed(*r.Left, sash, c.d, c.zaglen), c.allowed);
    }
}

TEST(ValvePlacement, FixedHandlesOfTheSashBarsOnAPlacementBarWithoutAlignment)
{
    // Measured along the left frame bar from y = 0: its free stretch (60, 540) less the fixed
    // handle's clearance (200, 400).
    const struct {
        const char *name;
        bool coverStrip;
        bool alignedToPlainSashBar;
        int32_t d;
        bool allowed;
    } cases[] = {
        {"below the handle's clearance", false, false, 420, true},
        {"in the handle's clearance", false, false, 300, false},
        {"a cover strip ignores the handles", true, false, 300, true},
        {"aligned to a sash bar without a handle", false, true, 300, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ValveFrame r;
        TImpost *withHandle = r.AddSashBar();
        withHandle->HandlePnt = {90, 300};
        MarkHandle(*withHandle, TFittings::ModeFixed);
        r.Left->SashBars.append(withHandle);
        TImpost *plain = nullptr;
        if (c.alignedToPlainSashBar) {
            plain = r.AddSashBar(true); // its b1 at y = 540: measured from y = 60 as well
            r.Left->SashBars.append(plain);
        }
        if (c.coverStrip)
            r.Left->ProfType = 6;
        const int32_t d = c.alignedToPlainSashBar ? c.d - 60 : c.d;
        EXPECT_EQ(ValvePlacementAllowed(*r.Left, plain, d, 100), c.allowed);
    }
}

TEST(ValvePlacement, KeepsOutOfTheCornersOfASashWithAFreeHandle)
{
    // From the sash bar's corner at y = 60: the inner corners at 60 and 420, so free (0, 60),
    // (160, 320) and (420, 480).
    const struct {
        const char *name;
        uint8_t mode;
        bool turned;
        int32_t d;
        double zaglen;
        bool allowed;
    } cases[] = {
        {"within 100 mm after the first corner", TFittings::ModeMiddle, false, 100, 50, false},
        {"from 100 mm after the first corner", TFittings::ModeMiddle, false, 160, 100, true},
        {"within 100 mm before the second corner", TFittings::ModeMiddle, false, 250, 100, false},
        {"ending 100 mm before the second corner", TFittings::ModeMiddle, false, 220, 100, true},
        {"outside the first corner", TFittings::ModeMiddle, false, 10, 50, true},
        {"outside the second corner", TFittings::ModeMiddle, false, 420, 60, true},
        {"turned: within 100 mm after e1", TFittings::ModeMiddle, true, 100, 50, false},
        {"turned: from 100 mm after e1", TFittings::ModeMiddle, true, 160, 100, true},
        {"free mode alike", TFittings::ModeFree, false, 100, 50, false},
        {"a fixed handle leaves the corners", TFittings::ModeFixed, false, 10, 100, true},
        {"a balcony handle constrains nothing", TFittings::ModeBalcony, false, 100, 300, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ValveFrame r;
        TImpost *sash = r.AddSashBar(c.turned);
        sash->HandlePnt = {90, 400};
        MarkHandle(*sash, c.mode);
        EXPECT_EQ(ValvePlacementAllowed(*r.Left, sash, c.d, c.zaglen), c.allowed);
    }
}

TEST(ValvePlacement, ALaterConstraintStandsAloneWhenTheEarlierLeftNothing)
{
    // At 4 units a millimetre the clearance of 100 mm is 400 units: the fixed handle at y = 300
    // leaves nothing of the frame bar's free stretch (60, 540), and the zones of
    // the free handle's corners at 120 and 480 from y = 0, (0, 120), (80, 520) and (480, 600),
    // are taken as they are.
    for (const bool withFreeHandle : {false, true}) {
        SCOPED_TRACE(withFreeHandle);
        ValveFrame r;
        for (TImpost *bar : r.Frame.Bars)
            bar->Scale = 0.25;
        TImpost *a = r.AddSashBar();
        a->Scale = 0.25;
        a->HandlePnt = {90, 300};
        MarkHandle(*a, TFittings::ModeFixed);
        r.Left->SashBars.append(a);
        if (withFreeHandle) {
            TImpost *b = r.AddSashBar();
            b->Scale = 0.25;
            MarkHandle(*b, TFittings::ModeMiddle);
            r.Left->SashBars.append(b);
        }
        // In the fixed handle's clearance: (148, 248).
        EXPECT_EQ(ValvePlacementAllowed(*r.Left, nullptr, 37, 25), withFreeHandle);
        // Beside the top bar, outside the frame bar's free stretches: (4, 40).
        EXPECT_EQ(ValvePlacementAllowed(*r.Left, nullptr, 1, 9), withFreeHandle);
    }
}

} // namespace
