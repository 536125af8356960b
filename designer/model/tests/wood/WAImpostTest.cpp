// The wood-aluminium bar: which overlay it asks for and takes, its snapshot keys, its fixing
// counts, and the overlay strip's length, end angles and drawing.
#include "designer/model/wood/WAImpost.h"
#include "designer/core/SystemParams.h"
#include "designer/model/stream/DesignStreamWriter.h"
#include "designer/model/tests/ParamScope.h"
#include "designer/model/tests/wood/WoodBarFixture.h"
#include "designer/util/BufData.h"
#include "libs/designreader/SvFrame.h"
#include "platform/gdi/RecordingDeviceContext.h"

#include <gtest/gtest.h>

namespace {

// The model tests' rectangle (frame bars 60 wide, mullion at x = 500 from the top bar to the
// bottom one) made of wood-aluminium bars at 1 mm per unit. Every bar's milling lines lie on its
// outline edges; milling 21 (side type 2, 5 mm from the edge) is on the outer sides of the frame
// bars, milling 28 (side type 8) on their inner sides and on both sides of the mullion.
struct AluRectangle {
    static constexpr int32_t Outer = 21, Inner = 28;
    FakeWoodLookup Wood;
    RectangleFrame R{[this](TMainFrame *owner, uint8_t profType) -> std::unique_ptr<TImpost> {
        owner->WoodDM = &Wood;
        return TWAImpost::CreateByProfile(owner, profType, 2, 0);
    }};

    AluRectangle()
    {
        Wood.Millings[Outer] = {.Id = Outer, .Descr = {}, .WankSide = 2, .AlDistance = 5, .Drawing = {}};
        Wood.Millings[Inner] = {.Id = Inner, .Descr = {}, .WankSide = 8, .Drawing = {}};
        R.Left->PosFlags = PosFlag::Left | PosFlag::Vertical;
        R.Bottom->PosFlags = PosFlag::Bottom | PosFlag::Horizontal;
        R.Right->PosFlags = PosFlag::Right | PosFlag::Vertical;
        R.Top->PosFlags = PosFlag::Top | PosFlag::Horizontal;
        R.Mullion->PosFlags = PosFlag::Vertical;
        for (TImpost *bar : R.Frame.Bars) {
            TWAImpost &w = A(bar);
            w.Width = 60;
            w.Prof.ZT = 0;
            w.Scale = 1;
            w.BaseSize = 60;
            w.MillSide1 = {.Id = bar == R.Mullion ? Inner : Outer};
            w.MillSide2 = {.Id = Inner};
        }
    }
    static TWAImpost &A(TImpost *bar) { return *AsWoodAlu(bar); }
    // Overlays of the frame bars (type 3: sides 2 and 8) 50 wide, of the bottom bar (type 6) and of
    // the mullion (type 2: sides 8 and 8) 60 wide, each of that depth.
    void OfferOverlays(double frameDepth, double impostDepth)
    {
        Wood.Overlays[3] = {{.Id = 301, .Descr = {}, .Gabar = 50, .Depth = frameDepth, .Angle = 0, .DefaultFor = {1}}};
        Wood.Overlays[6] = {{.Id = 601, .Descr = {}, .Gabar = 50, .Depth = frameDepth, .Angle = 0, .DefaultFor = {1}}};
        Wood.Overlays[2] = {{.Id = 201, .Descr = {}, .Gabar = 60, .Depth = impostDepth, .Angle = 0, .DefaultFor = {3}}};
    }
    void SelectAll()
    {
        for (TImpost *bar : R.Frame.Bars)
            A(bar).SelectOverlay();
    }
};

} // namespace

// The overlay type of a bar from its two side types, with the lower horizontal bars apart.
TEST(WAImpost, OverlayCaseBySideTypesAndPlace)
{
    struct Case {
        TBarKind Kind;
        uint8_t Pos;
        bool InSash;
        uint8_t Extension;
        int32_t Type1, Type2, Expected;
    };
    const Case cases[] = {
        {TBarKind::FrameBar, PosFlag::Bottom | PosFlag::Horizontal, false, 0, 2, 8, 6},
        {TBarKind::FrameBar, PosFlag::Bottom | PosFlag::Horizontal, false, 0, 8, 2, 6},
        {TBarKind::FrameBar, PosFlag::Left | PosFlag::Vertical, false, 0, 2, 8, 3},
        {TBarKind::FrameBar, PosFlag::Top | PosFlag::Horizontal, false, 0, 2, 2, 1},
        {TBarKind::FrameBar, PosFlag::Bottom | PosFlag::Horizontal, false, 0, 2, 2, 4},
        {TBarKind::FrameBar, PosFlag::Bottom | PosFlag::Horizontal, false, 0, 8, 8, 5},
        {TBarKind::SashBar, PosFlag::Bottom | PosFlag::Horizontal, true, 0, 8, 8, 2},
        {TBarKind::Impost, PosFlag::Horizontal, false, 0, 2, 8, 6},
        {TBarKind::Impost, PosFlag::Horizontal, true, 0, 2, 8, 3},
        {TBarKind::Impost, PosFlag::Horizontal, false, 1, 2, 8, 3},
        {TBarKind::Impost, PosFlag::Vertical, false, 0, 8, 8, 2},
        {TBarKind::Impost, PosFlag::Vertical, false, 0, 0, 2, 0},
        {TBarKind::Impost, PosFlag::Vertical, false, 0, 4, 4, 0},
    };
    for (const Case &c : cases) {
        AluRectangle t;
        TMainFrame parent;
        if (c.InSash)
            t.R.Frame.ParentFrame = &parent;
        TWAImpost &bar = AluRectangle::A(t.R.Mullion);
        bar.Kind = c.Kind;
        bar.PosFlags = c.Pos;
        bar.ExtensionBar = c.Extension;
        bar.SideOverlayType1 = c.Type1;
        bar.SideOverlayType2 = c.Type2;
        EXPECT_EQ(bar.GetOverlayCase(), c.Expected) << c.Type1 << '/' << c.Type2 << " pos " << int(c.Pos);
        t.R.Frame.ParentFrame = nullptr;
    }
}

TEST(WAImpost, ExactWidthByTypeAndFlags)
{
    struct Case {
        int32_t OverlayCase, Type1;
        bool Exact1;
        int32_t Type2;
        bool Exact2, Expected;
    };
    const Case cases[] = {
        {1, 2, false, 2, false, true}, {4, 2, false, 2, false, true}, {2, 8, true, 8, false, false},
        {2, 8, true, 8, true, true},   {5, 8, true, 8, true, true},   {3, 2, true, 8, false, false},
        {3, 2, false, 8, true, true},  {6, 8, true, 2, false, true},  {0, 8, true, 8, true, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(OverlayNeedsExactWidth(c.OverlayCase, c.Type1, c.Exact1, c.Type2, c.Exact2), c.Expected)
            << c.OverlayCase << ' ' << c.Type1 << c.Exact1 << ' ' << c.Type2 << c.Exact2;
}

// The choice: the width left between the sides, the depth limit of an impost's neighbours, the
// current overlay kept while it qualifies, nothing changed without a milling row.
TEST(WAImpost, ChoiceOfTheOverlay)
{
    AluRectangle t;
    t.Wood.Overlays[3] = {
        {.Id = 310, .Descr = {}, .Gabar = 55, .Depth = 40, .Angle = 12, .DefaultFor = {1}, .VerLines = 2},
        {.Id = 311, .Descr = {}, .Gabar = 55, .Depth = 30, .Angle = 12, .DefaultFor = {1}},
    };
    t.Wood.Overlays[2] = {
        {.Id = 210, .Descr = {}, .Gabar = 60, .Depth = 28, .Angle = 0, .DefaultFor = {3}},
        {.Id = 211, .Descr = {}, .Gabar = 60, .Depth = 20, .Angle = 0, .DefaultFor = {3}},
    };
    TWAImpost &left = AluRectangle::A(t.R.Left);
    left.SelectOverlay();
    EXPECT_EQ(left.OverlayId, 310); // a frame bar takes any depth below 10000: the first, deepest
    EXPECT_EQ(left.OverlayWidth, 55);
    EXPECT_EQ(left.OverlayDepth, 40);
    EXPECT_EQ(left.EdgeAngle1, 12);  // side type 2
    EXPECT_EQ(left.EdgeAngle2, -12); // side type 8
    EXPECT_EQ(left.VerLineCount, 2);
    EXPECT_EQ(left.SideAlDepth1, 5);

    // A qualifying current overlay stays although a deeper default exists.
    left.OverlayId = 311;
    left.SelectOverlay();
    EXPECT_EQ(left.OverlayId, 311);
    EXPECT_EQ(left.OverlayDepth, 30);

    // Between overlays 30 and 25 deep the mullion only takes one shallower than 25.
    AluRectangle::A(t.R.Top).OverlayDepth = 30;
    AluRectangle::A(t.R.Bottom).OverlayDepth = 25;
    TWAImpost &mullion = AluRectangle::A(t.R.Mullion);
    mullion.SelectOverlay();
    EXPECT_EQ(mullion.OverlayId, 211);

    AluRectangle u;
    u.Wood.Overlays[3] = {{.Id = 312, .Descr = {}, .Gabar = 50, .Depth = 5, .Angle = 7, .DefaultFor = {2}}};
    TWAImpost &lone = AluRectangle::A(u.R.Left);
    lone.EdgeAngle1 = 3;
    lone.VerLineCount = 4;
    lone.OverlayId = 99;
    lone.OverlayWidth = lone.OverlayDepth = 9;
    lone.SelectOverlay(); // 312 is no default of frame bars
    EXPECT_EQ(lone.OverlayId, 0);
    EXPECT_EQ(lone.OverlayWidth, 0);
    EXPECT_EQ(lone.OverlayDepth, 0);
    EXPECT_EQ(lone.EdgeAngle1, 3);
    EXPECT_EQ(lone.VerLineCount, 4);

    // A side milling without a row: nothing changes.
    lone.OverlayId = 77;
    lone.MillSide2.Id = 999;
    lone.SelectOverlay();
    EXPECT_EQ(lone.OverlayId, 77);
}

// Keys 7 and 16 of the record: written with the wooden fields and read back; an overlay id of 0
// makes the bar choose once its millings are known.
TEST(WAImpost, SnapshotKeysAndTheChoiceOfAStoredBarWithoutOverlay)
{
    AluRectangle t;
    t.OfferOverlays(30, 20);
    TWAImpost &left = AluRectangle::A(t.R.Left);
    left.OverlayColor = QStringLiteral("RAL 7016@@");
    left.OverlayId = 555;
    TSaveImpost saved;
    left.SaveToSvFrame(saved);
    TBufData extras(saved.Extras);
    QString colour;
    int32_t id = 0, kind = -1;
    EXPECT_TRUE(extras.GetString(7, colour));
    EXPECT_TRUE(extras.GetInt(16, id));
    EXPECT_TRUE(extras.GetInt(1, kind)); // the wooden end machining is still written
    EXPECT_EQ(colour, QStringLiteral("RAL 7016@@"));
    EXPECT_EQ(id, 555);

    std::unique_ptr<TWAImpost> kept = TWAImpost::CreateFromSaved(&t.R.Frame, saved);
    EXPECT_EQ(kept->OverlayId, 555);
    EXPECT_EQ(kept->OverlayColor, QStringLiteral("RAL 7016@@"));
    EXPECT_FALSE(kept->ChooseOverlayPending);

    extras.SetInt(16, 0);
    saved.Extras = extras.Serialize();
    std::unique_ptr<TWAImpost> chosen = TWAImpost::CreateFromSaved(&t.R.Frame, saved);
    EXPECT_TRUE(chosen->ChooseOverlayPending);
    ReadWoodFields(*chosen, saved, t.R.Frame.Bars);
    chosen->SelectOverlay();
    EXPECT_EQ(chosen->OverlayId, 301);

    TSaveImpost bare;
    std::unique_ptr<TWAImpost> plain = TWAImpost::CreateFromSaved(&t.R.Frame, bare);
    EXPECT_EQ(plain->OverlayColor, TWAImpost::NoOverlayColor);
    EXPECT_EQ(plain->OverlayFlag, 1);
    EXPECT_FALSE(plain->ChooseOverlayPending);
}

// Fixings: stored length / step + 0.5, rounded half to even, times the line counts of the
// direction; a step not above 0 gives none.
TEST(WAImpost, FixingCountsByStep)
{
    struct Case {
        TBarKind Kind;
        uint8_t Pos;
        double Length, Step;
        int32_t Expected, ExpectedExtra;
    };
    const Case cases[] = {
        {TBarKind::Impost, PosFlag::Vertical, 1000, 400, 6, 3},
        {TBarKind::Impost, PosFlag::Vertical, 1000, 500, 4, 2},
        {TBarKind::Impost, PosFlag::Vertical, 1000, 0, 0, 0},
        {TBarKind::Impost, PosFlag::Vertical, 1000, -5, 0, 0},
        {TBarKind::Impost, PosFlag::Horizontal, 700, 200, 20, 0},
        {TBarKind::Impost, 0, 700, 200, 20, 0},
        {TBarKind::SashBar, PosFlag::Horizontal, 900, 300, 20, 0},
        {TBarKind::FrameBar, PosFlag::Vertical, 1500, 600, 6, 3},
    };
    for (const Case &c : cases) {
        AluRectangle t;
        TWAImpost &bar = AluRectangle::A(t.R.Mullion);
        bar.Kind = c.Kind;
        bar.PosFlags = c.Pos;
        bar.StoredLength = c.Length;
        bar.VerLineCount = 2;
        bar.VerExtraLineCount = 1;
        bar.HorLineCount = 5;
        const ParamScope<double> v(WA_I_STPV, c.Kind == TBarKind::Impost ? c.Step : 1);
        const ParamScope<double> h(WA_I_STPH, c.Kind == TBarKind::Impost ? c.Step : 1);
        const ParamScope<double> s(WA_S_STP, c.Kind == TBarKind::SashBar ? c.Step : 1);
        const ParamScope<double> r(WA_R_STP, c.Kind == TBarKind::FrameBar ? c.Step : 1);
        int32_t extra = -1;
        EXPECT_EQ(bar.CalcOverlayFixings(extra), c.Expected) << c.Length << '/' << c.Step;
        EXPECT_EQ(extra, c.ExpectedExtra) << c.Length << '/' << c.Step;
    }
}

// Overlay lengths: a frame bar from its neighbours' outer edge lines, the mullion between the
// faces of the frame bars' overlays, moved by the neighbours' edge angle and its own depth.
TEST(WAImpost, OverlayLengthsAlongTheNeighbours)
{
    AluRectangle t;
    t.OfferOverlays(30, 10);
    t.SelectAll();
    ASSERT_EQ(AluRectangle::A(t.R.Mullion).OverlayDepth, 10);
    EXPECT_NEAR(AluRectangle::A(t.R.Left).CalcOverlayLength(), 590, 1e-9); // 600 less 5 at each end
    EXPECT_NEAR(AluRectangle::A(t.R.Top).OverlayLength, 0, 1e-9);          // not measured yet
    EXPECT_NEAR(AluRectangle::A(t.R.Top).CalcOverlayLength(), 990, 1e-9);
    TWAImpost &mullion = AluRectangle::A(t.R.Mullion);
    EXPECT_NEAR(mullion.CalcOverlayLength(), 490, 1e-9); // from y = 55 to y = 545
    // A 45 degree edge of the neighbours moves each end 10 (the mullion's depth) outwards.
    AluRectangle::A(t.R.Top).EdgeAngle1 = 45;
    AluRectangle::A(t.R.Bottom).EdgeAngle1 = 45;
    EXPECT_NEAR(mullion.CalcOverlayLength(), 510, 1e-9);
    EXPECT_NEAR(mullion.OverlayLength, 510, 1e-9);

    // One neighbour: length 0 and nothing drawn.
    mullion.Links.NeighbourE = nullptr;
    EXPECT_EQ(mullion.CalcOverlayLength(), 0);
    std::vector<TGeoPoint> points;
    vh::gdi::RecordingDeviceContext dc;
    mullion.DrawOverlay(&dc, points);
    EXPECT_TRUE(points.empty());
    EXPECT_TRUE(dc.calls().empty());

    // A neighbour parallel to the bar gives no corner: length 0, not a length to the origin.
    mullion.Links.NeighbourE = t.R.Left;
    EXPECT_EQ(mullion.CalcOverlayLength(), 0);
    mullion.DrawOverlay(&dc, points);
    EXPECT_TRUE(points.empty());
}

TEST(WAImpost, EndAnglesAtCornersAndImposts)
{
    AluRectangle t;
    double atBegin = -1, atEnd = -1;
    AluRectangle::A(t.R.Left).GetOverlayEndAngles(atBegin, atEnd);
    EXPECT_NEAR(atBegin, 45, 1e-9);
    EXPECT_NEAR(atEnd, 45, 1e-9);
    AluRectangle::A(t.R.Mullion).GetOverlayEndAngles(atBegin, atEnd);
    EXPECT_NEAR(atBegin, 90, 1e-9);
    EXPECT_NEAR(atEnd, 90, 1e-9);
    // An end without a neighbour keeps the value given.
    t.R.Mullion->Links.NeighbourE = nullptr;
    atEnd = -7;
    AluRectangle::A(t.R.Mullion).GetOverlayEndAngles(atBegin, atEnd);
    EXPECT_EQ(atEnd, -7);
}

// The strip of a frame bar is filled white and outlined; it hands its inner corners on, the
// mullion the crossings of its centre line with the frame bars' inner edges.
TEST(WAImpost, DrawnStripAndItsPoints)
{
    AluRectangle t;
    t.OfferOverlays(10, 10);
    t.SelectAll();
    std::vector<TGeoPoint> points;
    vh::gdi::RecordingDeviceContext dc;
    AluRectangle::A(t.R.Left).DrawOverlay(&dc, points);
    ASSERT_EQ(points.size(), 2u);
    EXPECT_NEAR(points[0].X, 55, 1e-9);
    EXPECT_NEAR(points[0].Y, 55, 1e-9);
    EXPECT_NEAR(points[1].X, 55, 1e-9);
    EXPECT_NEAR(points[1].Y, 545, 1e-9);
    EXPECT_FALSE(dc.calls().empty());

    AluRectangle::A(t.R.Mullion).DrawOverlay(nullptr, points);
    ASSERT_EQ(points.size(), 4u);
    EXPECT_NEAR(points[2].X, 500, 1e-9);
    EXPECT_NEAR(points[3].X, 500, 1e-9);
    // The frame bars' lines away from the mullion: their outer overlay edges.
    EXPECT_NEAR(points[2].Y, 5, 1e-9);
    EXPECT_NEAR(points[3].Y, 595, 1e-9);

    // A cover strip draws nothing.
    t.R.Mullion->ProfType = 6;
    AluRectangle::A(t.R.Mullion).DrawOverlay(nullptr, points);
    EXPECT_EQ(points.size(), 4u);
}

TEST(WAImpost, JoinRankPutsFrameBarsFirst)
{
    AluRectangle t;
    EXPECT_EQ(AluRectangle::A(t.R.Left).GetJoinRank(), 10000);
    EXPECT_EQ(AluRectangle::A(t.R.Mullion).GetJoinRank(), 0);
    t.R.Mullion->Links.Abutting.append(t.R.Left);
    EXPECT_EQ(AluRectangle::A(t.R.Mullion).GetJoinRank(), 10);
    EXPECT_EQ(CompareBarsByJoinRank(t.R.Left, t.R.Mullion), -1);
    EXPECT_EQ(CompareBarsByJoinRank(t.R.Mullion, t.R.Left), 1);
    EXPECT_EQ(CompareBarsByJoinRank(t.R.Top, t.R.Left), 0);
}
