/*
 * Checks how TImpost::ClassifyOrientation turns a bar's ends into the position bits of PosFlags. A
 * table gives the geometry, and for every row a new frame of three or four bars is built, its
 * first bar being classified and its second serving as the begin neighbour. The expected bytes
 * show the bits in use: 0x10 upright with 0x01 left or 0x02 right, 0x20 level with 0x04 bottom or
 * 0x08 top. Y grows downwards, so a bar at y 100 with the opening's centre at y 300 is a top bar.
 */
#include "designer/model/tests/JointTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// The side of a sash or frame bar from its begin neighbour's far end, x counted with the hinge
// sign; in a frame of fewer than four bars whose outline is cached, from the centre of its
// opening instead, for every bar but an impost. Ends exactly 5 apart are not upright.
TEST(ImpostOrientation, SideFromTheNeighbourOrInSmallFramesFromTheOpeningCentre)
{
    struct Case {
        const char *Name;
        TBarKind Kind;
        TGeoPoint B, E;
        TGeoPoint FarEnd; // of the begin neighbour
        int32_t Sign;
        int BarCount;
        bool Cached;
        TGeoPoint Centre;
        uint8_t Flags;
    } cases[] = {
        {"neighbour towards larger x, sign -1: left",
         TBarKind::FrameBar,
         {100, 0},
         {100, 500},
         {600, 0},
         -1,
         4,
         true,
         {},
         0x11},
        {"the same after a view flip: right", TBarKind::FrameBar, {100, 0}, {100, 500}, {600, 0}, 1, 4, true, {}, 0x12},
        {"ends 5 apart are not upright", TBarKind::FrameBar, {100, 0}, {105, 500}, {600, 0}, -1, 4, true, {}, 0x07},
        {"three bars: top from the centre below",
         TBarKind::FrameBar,
         {0, 100},
         {500, 100},
         {0, 0},
         -1,
         3,
         true,
         {250, 300},
         0x28},
        {"three bars: bottom from the centre above",
         TBarKind::SashBar,
         {0, 500},
         {500, 500},
         {0, 900},
         -1,
         3,
         true,
         {250, 300},
         0x24},
        {"three bars, sign -1: left of the centre",
         TBarKind::FrameBar,
         {100, 0},
         {100, 500},
         {0, 0},
         -1,
         3,
         true,
         {300, 250},
         0x11},
        {"three bars, sign +1: right", TBarKind::FrameBar, {100, 0}, {100, 500}, {0, 0}, 1, 3, true, {300, 250}, 0x12},
        {"a door-frame bar takes the centre's side",
         TBarKind::DoorFrameBar,
         {0, 100},
         {500, 100},
         {0, 0},
         -1,
         3,
         true,
         {250, 300},
         0x28},
        {"an impost takes none", TBarKind::Impost, {0, 100}, {500, 100}, {0, 0}, -1, 3, true, {250, 300}, 0x20},
        {"four bars: the neighbour", TBarKind::FrameBar, {0, 100}, {500, 100}, {0, 0}, -1, 4, true, {250, 300}, 0x24},
        {"nothing cached: the neighbour",
         TBarKind::FrameBar,
         {0, 100},
         {500, 100},
         {0, 0},
         -1,
         3,
         false,
         {250, 300},
         0x24},
        {"three bars, slanted: flags kept",
         TBarKind::FrameBar,
         {0, 0},
         {500, 500},
         {0, 0},
         -1,
         3,
         true,
         {250, 300},
         0x07},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        TMainFrame frame;
        frame.HingeSign = c.Sign;
        frame.OuterCentre = c.Centre;
        // Three segments make the outline count as cached in the four-bar row too, so there the
        // bar count alone rules the centre out.
        if (c.Cached)
            frame.OuterContour.Segs.resize(3);
        std::vector<TImpost *> bars;
        // frame.Bars owns the bars and the vector only borrows them; every row needs at least two,
        // the second being the neighbour below.
        for (int i = 0; i < c.BarCount; ++i) {
            bars.push_back(frame.Bars.append(std::make_unique<PlainBar>(nullptr, 1)));
            bars.back()->Owner = &frame;
        }
        TImpost *bar = bars[0];
        TImpost *neighbour = bars[1];
        bar->Kind = c.Kind;
        bar->b = c.B;
        bar->e = c.E;
        // The neighbour ends on the bar, so its far end is its b, which is where FarEnd goes.
        bar->Links.NeighbourB = neighbour;
        neighbour->Links.NeighbourE = bar;
        neighbour->b = c.FarEnd;
        // The seed holds left, right and bottom at once: an upright bar must lose the stale bits
        // (0x07 becomes 0x11), while a slanted one keeps 0x07.
        bar->PosFlags = 0x07;
        bar->ClassifyOrientation();
        EXPECT_EQ(bar->PosFlags, c.Flags);
    }
}
