#include "designer/model/dimension/Fittings.h"
#include "designer/model/tests/JointTestSupport.h"

#include <gtest/gtest.h>

namespace {

// The rectangle without its mullion as a sash of plain sash bars at 1 mm a unit: the inner sides
// are 480 high and 880 wide; the left bar's handle position is 100, the right one's 200, W2 10.
struct SashExtents {
    PlainRectangle Parent; // its bars are the bars the sash bars lie on
    PlainRectangle Rf;
    FakeHardwareLookup Hardware;
    SashExtents()
    {
        Rf.Frame.Bars.removeAt(Rf.Frame.Bars.indexOf(Rf.Mullion));
        Rf.Frame.FurDM = &Hardware;
        for (TImpost *bar : Rf.Frame.Bars) {
            bar->Kind = TBarKind::SashBar;
            bar->Scale = 1;
        }
        Rf.Left->PosFlags = PosFlag::Left | PosFlag::Vertical;
        Rf.Right->PosFlags = PosFlag::Right | PosFlag::Vertical;
        Rf.Bottom->PosFlags = PosFlag::Bottom | PosFlag::Horizontal;
        Rf.Top->PosFlags = PosFlag::Top | PosFlag::Horizontal;
        Rf.Left->HandleH = 100;
        Rf.Right->HandleH = 200;
    }
    TMainFrame &Sash() { return Rf.Frame; }
};

void ExpectExtents(const TSashExtents &x, const std::array<double, 7> &expected)
{
    const double got[7] = {x.HandleHeight, x.HandleSide, x.Bottom, x.HingeSide, x.Top, x.Stulp, x.CoverStrip};
    for (size_t i = 0; i < 7; ++i)
        EXPECT_NEAR(got[i], expected[i], 1e-9) << "field " << i;
}

} // namespace

// The sizes by the sash kind: the handle side and hinge side by the kind's hinge letter, the
// handle height by the position mode, a stulp pair without handle height, the transom's handle
// in the middle of its top, nothing for the outer frame and kinds 8 and 9.
TEST(MainFrameExtents, SizesBySashKind)
{
    struct Case {
        const char *Name;
        TFrameKind Kind;
        uint8_t Mode;
        int32_t Flags;
        std::array<double, 7> Expected;
        int32_t HardwareSize; // the side length asked of the hardware, -1 when not asked
    } cases[] = {
        {"turn left, fixed", TFrameKind::TurnL, 0, 0, {300, 480, 880, 480, 880, 0, 0}, 480},
        {"turn left, balcony", TFrameKind::TurnL, 3, 0, {300, 480, 880, 480, 880, 0, 0}, 480},
        {"turn left, free", TFrameKind::TurnL, 1, 0, {190, 480, 880, 480, 880, 0, 0}, -1},
        {"turn right, free", TFrameKind::TurnR, 1, 0, {90, 480, 880, 480, 880, 0, 0}, -1},
        {"tilt-turn right, middle", TFrameKind::TiltTurnR, 2, 0, {240, 480, 880, 480, 880, 0, 0}, -1},
        {"sliding, no height", TFrameKind::Sliding1, 0, 2, {0, 480, 880, 480, 880, 0, 0}, -1},
        {"stulp", TFrameKind::StulpR, 0, 0, {0, 480, 880, 480, 880, 1, 0}, -1},
        {"transom", TFrameKind::Transom, 0, 0, {440, 480, 880, 480, 880, 0, 0}, -1},
        {"transom, no height", TFrameKind::Transom, 0, 2, {0, 480, 880, 480, 880, 0, 0}, -1},
        {"outer frame", TFrameKind::Outer, 0, 0, {}, -1},
        {"unnamed", TFrameKind::Unnamed, 0, 0, {}, -1},
        {"top-hung", TFrameKind::TopHung, 0, 0, {}, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        SashExtents f;
        f.Sash().KindCode = c.Kind;
        f.Sash().HandleMode = c.Mode;
        TSashExtents out;
        out.Top = 99;
        f.Sash().GetExtents(out, c.Flags);
        ExpectExtents(out, c.Expected);
        if (c.HardwareSize < 0) {
            EXPECT_TRUE(f.Hardware.Calls.empty());
        } else {
            ASSERT_EQ(f.Hardware.Calls.size(), 1u);
            EXPECT_EQ(f.Hardware.Calls[0].first, &f.Sash().SettingsBlock);
            EXPECT_EQ(f.Hardware.Calls[0].second, c.HardwareSize);
        }
    }
}

// A cover strip under the handle side of a turn sash gives the pair (0, 1) and is remembered; one
// under the hinge side is not; a stulp sash remembers a strip under any bar and keeps its pair.
TEST(MainFrameExtents, CoverStripUnderTheHandleSide)
{
    struct Case {
        const char *Name;
        TFrameKind Kind;
        bool UnderRight;
        int32_t StripType;
        double Pair[2];
        bool Remembered;
    } cases[] = {
        {"turn left, handle side", TFrameKind::TurnL, true, 12, {0, 1}, true},
        {"turn left, type 6", TFrameKind::TurnL, true, 6, {0, 1}, true},
        {"turn left, no strip", TFrameKind::TurnL, true, 2, {0, 0}, false},
        {"turn right, hinge side", TFrameKind::TurnR, true, 12, {0, 0}, false},
        {"stulp, any bar", TFrameKind::StulpL, false, 12, {1, 0}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        SashExtents f;
        f.Sash().KindCode = c.Kind;
        TImpost *strip = f.Parent.Mullion;
        strip->ProfType = c.StripType;
        (c.UnderRight ? f.Rf.Right : f.Rf.Bottom)->ParentBars.append(strip);
        f.Sash().StulpStrip = f.Parent.Top;
        TSashExtents out;
        f.Sash().GetExtents(out, 0);
        EXPECT_EQ(out.Stulp, c.Pair[0]);
        EXPECT_EQ(out.CoverStrip, c.Pair[1]);
        EXPECT_EQ(f.Sash().StulpStrip, c.Remembered ? strip : nullptr);
    }
}

// Without a top bar the top is the sloped top bar's inner side, and a transom's handle sits at
// half of it.
TEST(MainFrameExtents, SlopedTop)
{
    SashExtents f;
    f.Sash().KindCode = TFrameKind::Transom;
    f.Rf.Top->PosFlags = PosFlag::Horizontal;
    f.Rf.Top->b2 = {940, 70};
    TSashExtents out;
    f.Sash().GetExtents(out, 0);
    const double sloped = std::hypot(880.0, 10.0);
    EXPECT_NEAR(out.Top, sloped, 1e-9);
    EXPECT_NEAR(out.HandleHeight, sloped / 2, 1e-9);

    double length = -1;
    f.Rf.Top->PosFlags = PosFlag::Top;
    f.Sash().GetSlopedTopLength(length);
    EXPECT_EQ(length, -1); // no bar without side: unchanged
}

// The inner length runs between the neighbours' inner sides; an end without neighbour gives 0.
TEST(MainFrameExtents, InnerLength)
{
    PlainRectangle rf;
    for (TImpost *bar : rf.Frame.Bars)
        bar->Scale = 2;
    EXPECT_DOUBLE_EQ(rf.Left->InnerLength(), 960);
    EXPECT_DOUBLE_EQ(rf.Top->InnerLength(), 1760);
    rf.Left->Links.NeighbourE = nullptr;
    EXPECT_DOUBLE_EQ(rf.Left->InnerLength(), 0);
}

// The first handle's height above its bar's inner edge in whole millimetres, halves to even; 0
// without a handle marker.
TEST(MainFrameExtents, HandleMarkerHeightRoundsHalvesToEven)
{
    struct Case {
        double HandleH;
        uint8_t Kind;
        int32_t Expected;
    } cases[] = {{22.5, TFittings::Handle, 12},
                 {23.5, TFittings::Handle, 14},
                 {23.4, TFittings::Handle, 13},
                 {22.5, TFittings::Hinge1, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.HandleH);
        PlainRectangle rf;
        rf.Frame.Scale = 1;
        rf.Right->Fittings.append(std::make_unique<TFittings>(rf.Right))->MarkerKind = c.Kind;
        rf.Right->HandleH = c.HandleH;
        rf.Right->Prof.W2 = 10;
        EXPECT_EQ(rf.Frame.GetHandleMarkerHeight(), c.Expected);
    }
}

// The size records of the sashes, depth first: the sash bars' longer sides by orientation, the
// handle code by the handle's position mode, -4 for a stulp sash; the index stops at the end of
// the array.
TEST(MainFrameExtents, SashSizeRecords)
{
    PlainRectangle outer;
    auto makeSash = [](TMainFrame &parent, TFrameKind kind) {
        TMainFrame *sash = parent.Sashes.append(std::make_unique<TMainFrame>());
        sash->ParentFrame = &parent;
        sash->KindCode = kind;
        sash->Scale = 1;
        return sash;
    };
    SashExtents inner;
    // The fixture's sash bars move over to a sash of the outer frame.
    TMainFrame *first = makeSash(outer.Frame, TFrameKind::TurnL);
    first->Scale = 2;
    while (!inner.Sash().Bars.isEmpty())
        first->Bars.append(inner.Sash().Bars.takeAt(0));
    for (TImpost *bar : first->Bars) {
        bar->BindOwner(first);
        bar->Scale = 2;
    }
    TFittings &handle = *first->Bars[2]->Fittings.append(std::make_unique<TFittings>(first->Bars[2]));
    handle.PosMode = TFittings::ModeFree;
    first->Bars[2]->HandleH = 100.7;
    first->Bars[2]->HandleHFixed = 1; // the axis set again keeps the height
    makeSash(*first, TFrameKind::StulpR);
    makeSash(outer.Frame, TFrameKind::TurnR);

    std::vector<TSashSizeRec> sizes(2);
    qsizetype index = 0;
    outer.Frame.FillSashSizes(sizes, index);
    EXPECT_EQ(index, 2);
    EXPECT_DOUBLE_EQ(sizes[0].Width, 2000);
    EXPECT_DOUBLE_EQ(sizes[0].Height, 1200);
    EXPECT_EQ(sizes[0].HandleCode, 201);
    EXPECT_EQ(sizes[1].HandleCode, -4);

    for (const auto &[mode, code] : {std::pair{TFittings::ModeFixed, -1}, std::pair{TFittings::ModeMiddle, -2},
                                     std::pair{TFittings::ModeBalcony, -3}}) {
        handle.PosMode = mode;
        std::vector<TSashSizeRec> all(3);
        index = 0;
        outer.Frame.FillSashSizes(all, index);
        EXPECT_EQ(index, 3);
        EXPECT_EQ(all[0].HandleCode, code);
        EXPECT_EQ(all[2].HandleCode, 0);
    }
}
