/*
 * Checks the totals a frame tree gives: bars by kind and position, cover strips, glazed areas,
 * sash sizes and the numbered quantities of SumBarQuantities. Each test builds a small
 * construction, compares a count with hand-worked numbers and in most cases changes a property or
 * switches an element off and counts again. Sashes take part, so a bar put into a sash shows up
 * when the root frame is asked. Frames own what is appended to them; the raw pointers kept by the
 * tests serve for later changes.
 */
#include "designer/model/tests/GlazedRectangle.h"
#include "designer/model/tests/ModelTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

// The rectangle with its sides and the mullion flagged by position.
struct FlaggedRectangle : RectangleFrame {
    // Each side carries a side bit and a direction bit, the mullion a direction bit alone. The
    // masks below rely on this: Vertical covers Left, Right and Mullion, while Left | Right passes
    // the mullion by.
    FlaggedRectangle()
    {
        Left->PosFlags = PosFlag::Left | PosFlag::Vertical;
        Bottom->PosFlags = PosFlag::Bottom | PosFlag::Horizontal;
        Right->PosFlags = PosFlag::Right | PosFlag::Vertical;
        Top->PosFlags = PosFlag::Top | PosFlag::Horizontal;
        Mullion->PosFlags = PosFlag::Vertical;
    }
};

// A straight bar 600 long whose start cut makes angle a (degrees) with the axis and whose end
// cut angle b, measured as the counts measure them.
TImpost *CutBar(TMainFrame &frame, TBarKind kind, double a, double b)
{
    // The frame owns the bar; the returned pointer lasts as long as the bar stays in the frame.
    TImpost *bar = frame.Bars.append(std::make_unique<OpeningBar>(&frame));
    bar->Kind = kind;
    // Each cut corner lies 30 from the end of the axis, turned by the given angle. At 45 degrees
    // b1 is about (21.2, 21.2) with (-21.2, -21.2) opposite; at 90 it is (30, 0), a square cut.
    const double ra = a * std::numbers::pi / 180, rb = b * std::numbers::pi / 180;
    const TGeoPoint start{0, 0}, end{0, 600};
    // Along the axis is +y, across it +x.
    const TGeoPoint b1{30 * std::sin(ra), 30 * std::cos(ra)};
    // The end cut is measured back from y = 600: at 45 degrees e2 is about (21.2, 578.8). Its
    // opposite corner is e2 reflected through (0, 600), which is what 1200 - Y gives, here (-21.2,
    // 621.2), so the axis end stays the middle of the cut.
    const TGeoPoint e2{30 * std::sin(rb), 600 - 30 * std::cos(rb)};
    SetStraight(*bar, start, end, b1, {-b1.X, -b1.Y}, {-e2.X, 1200 - e2.Y}, e2);
    return bar;
}

int32_t Quantity(const TMainFrame &frame, int type)
{
    // SumBarQuantities hands its result back through the reference, so a fresh zero keeps one
    // type's result out of the next.
    int32_t count = 0;
    frame.SumBarQuantities(type, count);
    return count;
}

TEST(MainFrameCounts, BarsOfKindTakeTheMaskAndLeaveSwitchedOffLinesAndDecorOut)
{
    FlaggedRectangle r;
    TMainFrame *sash = r.FillWithSash(r.AddOpening({&r.Left->b2, &r.Mullion->b1, &r.Mullion->e2, &r.Left->e1}));
    TImpost *sashBar = sash->Bars.append(std::make_unique<OpeningBar>(sash));
    sashBar->Kind = TBarKind::FrameBar;
    sashBar->PosFlags = PosFlag::Left;
    const uint8_t frameBar = static_cast<uint8_t>(TBarKind::FrameBar);
    const uint8_t impost = static_cast<uint8_t>(TBarKind::Impost);

    struct Case {
        uint8_t Kind;
        int32_t Mask;
        int32_t Expected;
    };
    // A mask of -1 has every bit set: four sides and the sash's bar make 5. One shared bit is
    // enough, so Left | Right finds Left, Right and the sash bar, 3. The mullion is the one impost
    // and is vertical, so Horizontal finds none.
    for (const Case &c : {Case{frameBar, -1, 5}, Case{frameBar, PosFlag::Left | PosFlag::Right, 3}, Case{impost, -1, 1},
                          Case{impost, PosFlag::Horizontal, 0}})
        EXPECT_EQ(r.Frame.CountBarsOfKind(c.Kind, c.Mask), c.Expected) << int(c.Kind) << " " << c.Mask;

    SwitchOffBar(*r.Left);
    r.Right->SetLineOnly(true);
    r.Bottom->IsDecor = 1;
    r.Top->Excluded = 1; // its own flag alone does not take it out of the count
    // Left, Right and Bottom are each out for a different reason; Top and the sash's bar remain.
    EXPECT_EQ(r.Frame.CountBarsOfKind(frameBar, -1), 2);
}

TEST(MainFrameCounts, CoverStripsByMaskNotSwitchedOff)
{
    FlaggedRectangle r;
    // Profile types 6 and 12 both count as cover strips. The vertical mask finds the mullion
    // alone, and switching that off leaves the top bar.
    r.Mullion->ProfType = 6;
    r.Top->ProfType = 12;
    EXPECT_EQ(r.Frame.CountCoverStrips(-1), 2);
    EXPECT_EQ(r.Frame.CountCoverStrips(PosFlag::Vertical), 1);
    SwitchOffBar(*r.Mullion);
    EXPECT_EQ(r.Frame.CountCoverStrips(-1), 1);
}

TEST(MainFrameCounts, GlazedOpeningsLeaveOutSashesSwitchedOffGlassAndMissingKinds)
{
    enum class Change { None, SashInLeft, LeftGlassSwitchedOff, LeftKindBelowFilling, LeftFilling };
    struct Case {
        Change What;
        int32_t Expected;
    };
    for (const Case c : {Case{Change::None, 2}, Case{Change::SashInLeft, 1}, Case{Change::LeftGlassSwitchedOff, 1},
                         Case{Change::LeftKindBelowFilling, 1}, Case{Change::LeftFilling, 2}}) {
        GlazedRectangle g;
        switch (c.What) {
        case Change::SashInLeft:
            g.R.FillWithSash(g.LeftPlane);
            break;
        case Change::LeftGlassSwitchedOff:
            // The override names the glass by the address of its description, so it has to be
            // taken from the opening itself and not from a copy.
            g.R.Frame.Overrides.push_back({.Frame = &g.R.Frame,
                                           .Owner = g.LeftPlane->GetGlassDescr(),
                                           .Kind = WorkElemKind::Opening,
                                           .Excluded = 1});
            break;
        case Change::LeftKindBelowFilling: {
            // Changed on a copy and set back. With -2 as its kind the left glass drops out, while
            // the filling of the next case still counts.
            TGlassDescr glass = *g.LeftPlane->GetGlassDescr();
            glass.PckTp = -2;
            g.LeftPlane->SetGlassDescr(glass);
            break;
        }
        case Change::LeftFilling:
            g.LeftPlane->SetGlassDescr(GlazedRectangle::Filling());
            break;
        case Change::None:
            break;
        }
        int32_t count = 0;
        QVector<double> areas;
        g.R.Frame.SumPlaneAreas(count, &areas);
        EXPECT_EQ(count, c.Expected) << int(c.What);
        ASSERT_EQ(areas.size(), c.Expected);
        // The right opening is untouched in every case and comes last, so its area closes the list
        // whether one or two openings are counted.
        EXPECT_DOUBLE_EQ(areas.last(), double(g.RightPlane->GlassArea()));
        EXPECT_GT(areas.last(), 0);

        // The list of areas is optional; without it the count must come out the same.
        int32_t countOnly = 0;
        g.R.Frame.SumPlaneAreas(countOnly, nullptr);
        EXPECT_EQ(countOnly, c.Expected);
    }
}

TEST(MainFrameCounts, SashSizesTakeTheOuterOpeningOrAHundredMetres)
{
    GlazedRectangle g;
    g.R.Frame.Scale = 2;
    // A sash with an outer opening 410 x 480 units, one without, and inside the one switched off
    // from work a sash of its own.
    TMainFrame *measured = g.R.FillWithSash(g.LeftPlane);
    measured->OuterPlanes.append(TPlane::CreateCopy(*g.LeftPlane));
    TMainFrame *bare = g.R.FillWithSash(g.RightPlane);
    bare->Overrides.push_back({.Frame = bare, .Kind = WorkElemKind::Frame, .Excluded = 1});
    auto inner = std::make_unique<TMainFrame>();
    inner->ParentFrame = bare;
    bare->Sashes.append(std::move(inner));

    int32_t count = 0;
    QVector<double> widths, heights;
    g.R.Frame.CollectSashSizes(count, &widths, &heights);
    // Three sashes hang below the root, but two sizes come back, as the switched-off frame takes
    // one out. Sizes are units times the root's scale: 410 x 2 = 820 and 480 x 2 = 960. A sash
    // without an outer opening gives 100000 both ways.
    EXPECT_EQ(count, 2);
    EXPECT_EQ(widths, (QVector<double>{820, 100000}));
    EXPECT_EQ(heights, (QVector<double>{960, 100000}));
}

TEST(MainFrameCounts, EndAnglesOfType1)
{
    struct Case {
        TBarKind Kind;
        double A, B;
        bool ArcNeighbourAtStart;
        int32_t Expected;
    };
    // An impost end should be square, a frame bar end square or at 45 degrees. Half a degree off
    // is let pass, while 88.9 and 91.2, both more than a degree off, count. An end that meets an
    // arc bar is not judged, so 80 degrees there gives 0.
    for (const Case &c : {Case{TBarKind::Impost, 89.5, 90, false, 0}, Case{TBarKind::Impost, 88.9, 90, false, 1},
                          Case{TBarKind::Impost, 90, 91.2, false, 1}, Case{TBarKind::Impost, 80, 90, true, 0},
                          Case{TBarKind::FrameBar, 45.5, 90, false, 0}, Case{TBarKind::FrameBar, 60, 90, false, 1},
                          Case{TBarKind::FrameBar, 45, 30, false, 1}}) {
        TMainFrame frame;
        TImpost *bar = CutBar(frame, c.Kind, c.A, c.B);
        TImpost *arc = frame.Bars.append(std::make_unique<OpeningBar>(&frame));
        arc->Shape = TBarShape::Arc;
        if (c.ArcNeighbourAtStart)
            bar->Links.NeighbourB = arc;
        EXPECT_EQ(Quantity(frame, 1), c.Expected) << c.A << " " << c.B;
        SwitchOffBar(*bar);
        EXPECT_EQ(Quantity(frame, 1), 0);
    }
}

TEST(MainFrameCounts, AcuteAndObtuseEndsOfTypes4And5)
{
    struct Case {
        double A, B;
        int32_t Acute, Obtuse;
    };
    // Below 45 degrees an end is acute, between 45 and 90 obtuse, so 30 with 60 gives one of each.
    // Ends within a small tolerance of 45 or 90 belong to neither, as 44.5, 45.5 and 89.2 show.
    for (const Case &c : {Case{45, 45, 0, 0}, Case{44.5, 45.5, 0, 0}, Case{30, 90, 1, 0}, Case{60, 90, 0, 1},
                          Case{30, 60, 1, 1}, Case{90, 90, 0, 0}, Case{90, 89.2, 0, 0}}) {
        TMainFrame frame;
        TImpost *bar = CutBar(frame, TBarKind::FrameBar, c.A, c.B);
        EXPECT_EQ(Quantity(frame, 4), c.Acute) << c.A << " " << c.B;
        EXPECT_EQ(Quantity(frame, 5), c.Obtuse) << c.A << " " << c.B;
        bar->IsDecor = 1; // only bars that are cut count
        EXPECT_EQ(Quantity(frame, 4) + Quantity(frame, 5), 0);
    }
}

TEST(MainFrameCounts, PerTypeCountsOverTheTree)
{
    RectangleFrame r;
    TPlane *left = r.AddOpening({&r.Left->b2, &r.Mullion->b1, &r.Mullion->e2, &r.Left->e1});
    TMainFrame *first = r.FillWithSash(left);
    TMainFrame *second = r.FillWithSash(left);
    auto inner = std::make_unique<TMainFrame>();
    inner->ParentFrame = first;
    first->Sashes.append(std::move(inner));
    EXPECT_EQ(Quantity(r.Frame, 3), 4); // the frame and its three sashes

    // Three welded ends in a sash make one welded corner.
    TImpost *a = CutBar(*second, TBarKind::SashBar, 45, 45);
    TImpost *b = CutBar(*second, TBarKind::SashBar, 45, 45);
    // Ends are halved with the remainder dropped: 3 / 2 = 1.
    a->Ends.JointKindB = a->Ends.JointKindE = TJointKind::Welded;
    b->Ends.JointKindB = TJointKind::Welded;
    b->Ends.JointKindE = TJointKind::Mechanical;
    // The root's bars are set to mechanical joints so that they add no welded ends of their own.
    for (TImpost *bar : r.Frame.Bars)
        bar->Ends.JointKindB = bar->Ends.JointKindE = TJointKind::Mechanical;
    EXPECT_EQ(Quantity(r.Frame, 6), 1);

    // Arc bars not switched off; decorative bars all.
    r.Top->Shape = TBarShape::Arc;
    a->Shape = TBarShape::Arc;
    SwitchOffBar(*a);
    EXPECT_EQ(Quantity(r.Frame, 0), 1);
    b->IsDecor = 1;
    r.Mullion->IsDecor = 1;
    SwitchOffBar(*r.Mullion);
    EXPECT_EQ(Quantity(r.Frame, 7), 2);
}

} // namespace
