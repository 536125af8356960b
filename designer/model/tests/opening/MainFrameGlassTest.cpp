#include "designer/model/muntin/Shpros.h"
#include "designer/model/tests/GlazedRectangle.h"
#include "designer/model/tests/ModelTestSupport.h"
#include "designer/model/tests/PlaneTestSupport.h"
#include "platform/binary/BinaryIO.h"

#include <gtest/gtest.h>

// The common glass keeps its set flag as given while every corner of the frame's bars is marked
// set; the sashes' bars keep theirs.
TEST(MainFrameGlass, GlassForAllMarksEveryCornerButKeepsTheCommonFlag)
{
    GlazedRectangle g;
    HandSash sash(g.R.Frame, *g.RightPlane, {600, 100}, {900, 500});
    TGlassDescr glass = GlazedRectangle::Unit(6);
    glass.IsSet = 0;
    g.R.Frame.SetGlassForAll(glass);
    EXPECT_EQ(g.R.Frame.CommonGlass.IsSet, 0);
    EXPECT_EQ(g.R.Frame.CommonGlass.GlsSz[0], 6);
    for (TImpost *bar : g.R.Frame.Bars)
        for (const TGlassDescr *corner : {&bar->GlassB1, &bar->GlassB2, &bar->GlassE1, &bar->GlassE2}) {
            EXPECT_EQ(corner->IsSet, 1);
            EXPECT_EQ(corner->GlsSz[0], 6);
        }
    for (TImpost *bar : sash.Frame->Bars)
        EXPECT_EQ(bar->GlassB1.IsSet, 0);
}

// A sash occupies the openings its own plane shares two vertices with; a sash of a sash leaves the
// opening free of direct sashes but not of sashes at any depth.
TEST(MainFrameGlass, OccupiedOpeningsAndTheSelectedOne)
{
    GlazedRectangle g;
    HandSash sash(g.R.Frame, *g.RightPlane, {600, 100}, {900, 500});
    EXPECT_TRUE(g.R.Frame.IsPlaneOccupied(g.RightPlane));
    EXPECT_FALSE(g.R.Frame.IsPlaneOccupied(g.LeftPlane));
    EXPECT_TRUE(g.RightPlane->HasSash());

    HandSash inner(*sash.Frame, *g.LeftPlane, {100, 100}, {400, 500});
    EXPECT_FALSE(g.R.Frame.IsPlaneOccupied(g.LeftPlane));
    EXPECT_FALSE(g.R.Frame.IsPlaneFreeOfSashes(g.LeftPlane));
    EXPECT_FALSE(g.R.Frame.IsPlaneFreeOfSashes(g.RightPlane));
    EXPECT_TRUE(inner.Frame->IsPlaneFreeOfSashes(g.LeftPlane));

    EXPECT_EQ(g.R.Frame.GetSelectedPlane(), nullptr);
    g.LeftPlane->Selected = 1;
    EXPECT_EQ(g.R.Frame.GetSelectedPlane(), g.LeftPlane);
    inner.Plane->Selected = 1;
    EXPECT_EQ(g.R.Frame.GetSelectedPlane(), inner.Plane) << "a sash's selection comes first, depth first";
}

// One item per glass text: equal texts share an item with the count and the summed area, an
// excluded opening and one a sash fills show nowhere, the window's own items stay apart, and a
// refresh lists everything afresh.
TEST(MainFrameGlass, GlassUnitListMergesEqualTexts)
{
    GlazedRectangle g;
    auto own = std::make_unique<TGlassItemRecord>();
    own->Own = 1;
    g.Window.AddGlassItem(QStringLiteral("4-16-4"), 1, 1, std::move(own));

    g.R.Frame.RefreshOwnerWindow();
    g.R.Frame.RefreshOwnerWindow();
    ASSERT_EQ(g.Window.GlassItems.size(), 2u);
    const TGlassListItem &merged = *g.Window.GlassItems[1];
    EXPECT_EQ(merged.Caption, "4-16-4");
    EXPECT_EQ(merged.SubItems, (QStringList{"0,3936", "2"})); // 2 x 410 x 480 mm
    EXPECT_EQ(merged.Record->Planes, (QList<TPlane *>{g.LeftPlane, g.RightPlane}));
    EXPECT_DOUBLE_EQ(merged.Record->Area, 2 * 0.1968);
    EXPECT_EQ(g.Window.GlassItems[0]->SubItems, (QStringList{"1,0000", "1"})) << "the window's own item is untouched";

    struct Case {
        const char *Name;
        std::function<void(GlazedRectangle &)> Change;
        QStringList Captions; // of the generated items
    } cases[] = {
        {"excluded", [](GlazedRectangle &g) { g.LeftPlane->Excluded = 1; }, {"4-16-4"}},
        {"filling",
         [](GlazedRectangle &g) { g.LeftPlane->SetGlassDescr(GlazedRectangle::Filling()); },
         {"4-16-4", "Сэндвич 24"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        GlazedRectangle h;
        c.Change(h);
        h.R.Frame.RefreshOwnerWindow();
        QStringList captions;
        for (const auto &item : h.Window.GlassItems)
            captions.append(item->Caption);
        captions.sort();
        EXPECT_EQ(captions, c.Captions);
        EXPECT_EQ(h.Window.GlassItems.back()->SubItems.value(1), "1");
    }

    GlazedRectangle s;
    HandSash sash(s.R.Frame, *s.RightPlane, {600, 100}, {900, 500});
    sash.Plane->SetGlassDescr(GlazedRectangle::Filling());
    s.R.Frame.RefreshOwnerWindow();
    ASSERT_EQ(s.Window.GlassItems.size(), 2u);
    EXPECT_EQ(s.Window.GlassItems[0]->Record->Planes, QList<TPlane *>{s.LeftPlane});
    EXPECT_EQ(s.Window.GlassItems[1]->Record->Planes, QList<TPlane *>{sash.Plane});
}

// The new glass goes, with its bead, to the openings the kind names, then into the sashes. With no
// bead for it only Matching goes on into the sashes.
TEST(MainFrameGlass, ReplaceGlassByKind)
{
    enum Where { Left = 1, Right = 2, SashPlane = 4 };
    struct Case {
        TMainFrame::TGlassReplace Kind;
        bool Bead;   // the frame finds a bead for the new glass
        int Changed; // the openings that take it
        bool OldFromOpening = false; // the old glass is the left opening's own descriptor
    } cases[] = {
        {TMainFrame::TGlassReplace::All, true, Left | Right | SashPlane},
        {TMainFrame::TGlassReplace::Units, true, Left | SashPlane},
        {TMainFrame::TGlassReplace::Fillings, true, Right},
        {TMainFrame::TGlassReplace::Matching, true, Left | SashPlane},
        {TMainFrame::TGlassReplace::All, false, 0},
        {TMainFrame::TGlassReplace::Units, false, 0},
        {TMainFrame::TGlassReplace::Fillings, false, 0},
        {TMainFrame::TGlassReplace::Matching, false, SashPlane},
        {TMainFrame::TGlassReplace::Matching, true, Left | SashPlane, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.Kind) * 100 + c.Bead * 10 + c.OldFromOpening);
        GlazedRectangle g;
        // The sash fills a third opening below, so both frame openings stay free.
        g.R.AddTransom(300, true);
        g.R.Frame.RebuildPlanes();
        TPlane *left = g.PlaneAround(250, 150);
        TPlane *lower = g.PlaneAround(250, 450);
        TPlane *right = g.PlaneAround(750, 300);
        ASSERT_TRUE(left && lower && right);
        left->SetGlassDescr(GlazedRectangle::Unit(4));
        lower->SetGlassDescr(GlazedRectangle::Unit(4));
        right->SetGlassDescr(GlazedRectangle::Filling());
        HandSash sash(g.R.Frame, *lower, {100, 350}, {400, 500});
        FakeHardwareLookup sashHardware; // finds every bead
        sash.Frame->FurDM = &sashHardware;
        sash.Plane->SetGlassDescr(GlazedRectangle::Unit(4));

        TGlassDescr fresh = GlazedRectangle::Unit(5);
        fresh.IdShtpClr = 9;
        if (!c.Bead)
            g.Hardware.NoBeadThickness = fresh.GetThickness();
        g.R.Frame.BeadStyleId = 3;
        g.R.Frame.ProfSysId = 7;
        const TGlassDescr unit = GlazedRectangle::Unit(4);
        const TGlassDescr &old = c.OldFromOpening ? *left->GetGlassDescr() : unit;
        g.R.Frame.ReplaceGlass(c.Kind, old, fresh);

        ASSERT_EQ(g.Hardware.BeadCalls.size(), 1u);
        EXPECT_EQ(g.Hardware.BeadCalls[0].Thickness, 26);
        EXPECT_EQ(g.Hardware.BeadCalls[0].Style, 3);
        EXPECT_TRUE(g.Hardware.BeadCalls[0].NotWooden);
        EXPECT_EQ(g.Hardware.BeadCalls[0].ProfSys, 7);
        EXPECT_EQ(g.Hardware.BeadCalls[0].ColorId, 9);
        const std::pair<TPlane *, int> planes[] = {{left, Left}, {right, Right}, {sash.Plane, SashPlane}};
        for (const auto &[plane, bit] : planes) {
            const TGlassDescr *glass = plane->GetGlassDescr();
            ASSERT_NE(glass, nullptr);
            const bool changed = glass->GlsSz[0] == 5;
            EXPECT_EQ(changed, (c.Changed & bit) != 0) << bit;
            if (changed) {
                EXPECT_EQ(glass->IdShtp, 1026);
            }
        }
        EXPECT_EQ(lower->GetGlassDescr()->GlsSz[0], 4) << "the opening the sash fills is not glazed by its frame";
    }
}

// Every free opening's glass once with the distinct flag, every one in the second list.
TEST(MainFrameGlass, CollectGlassDescrsDistinct)
{
    GlazedRectangle g;
    g.R.AddTransom(300, true);
    g.R.Frame.RebuildPlanes();
    g.R.Frame.SetGlassForAll(GlazedRectangle::Unit(4));
    TPlane *lower = g.PlaneAround(250, 450);
    ASSERT_NE(lower, nullptr);
    HandSash sash(g.R.Frame, *lower, {100, 350}, {400, 500});
    sash.Plane->SetGlassDescr(GlazedRectangle::Unit(4));

    QList<TGlassDescr *> distinct, all;
    g.R.Frame.CollectGlassDescrs(distinct, &all, true);
    EXPECT_EQ(distinct.size(), 1);
    EXPECT_EQ(all.size(), 3) << "two free openings of the frame and the sash's one";
    QList<TGlassDescr *> every;
    g.R.Frame.CollectGlassDescrs(every, nullptr, false);
    EXPECT_EQ(every, all);
}

// Deleting a glazing-bar set: only the frame's own, and it leaves the window's list too; the
// openings' sets and decorative bars go in the frame and its sashes.
TEST(MainFrameGlass, DeletingGlazingBarSetsAndDecorativeBars)
{
    GlazedRectangle g;
    auto *set = g.R.Frame.Shpros.append(std::make_unique<TShpros>());
    set->Juncs->FindOrAdd({200, 200});
    g.Window.ShprosSets = {set};
    TShpros foreign;
    EXPECT_FALSE(g.R.Frame.DeleteShpros(&foreign));
    g.R.Frame.DeleteAllShpros();
    EXPECT_TRUE(g.R.Frame.Shpros.isEmpty());
    EXPECT_TRUE(g.Window.ShprosSets.isEmpty());
    EXPECT_TRUE(g.Window.Modified);

    TImpost *decor = g.R.AddBar(TBarKind::Impost);
    SetStraight(*decor, {100, 300}, {400, 300}, {100, 290}, {100, 310}, {400, 310}, {400, 290});
    decor->IsDecor = 1;
    TImpost *outside = g.R.AddBar(TBarKind::Impost);
    SetStraight(*outside, {1100, 300}, {1400, 300}, {1100, 290}, {1100, 310}, {1400, 310}, {1400, 290});
    outside->IsDecor = 1;
    const qsizetype before = g.R.Frame.Bars.size();
    g.R.Frame.DeleteInnerBars();
    EXPECT_EQ(g.R.Frame.Bars.size(), before - 1);
    EXPECT_FALSE(g.R.Frame.Bars.contains(decor));
    EXPECT_TRUE(g.R.Frame.Bars.contains(outside));
}

// The glass rows of a frame: the glass size less the allowance rounded half to even, the unrounded
// area, the default mark, the provider only when chosen, the running number used up by an excluded
// opening, and each row's id back in the opening's glass.
TEST(MainFrameGlass, GlassOrderRows)
{
    FakeMainWindow main;
    main.Order = 77;
    GlazedRectangle g;
    g.Window.Position = 3;
    g.Window.Count = 2;
    g.R.Frame.Workshop = 4;
    g.R.Frame.SideFlag = 2;
    for (TPlane *plane : g.R.Frame.Planes)
        g.R.Lookup.GlassDeltas[{0, plane->SideProfile()}] = 0.75; // 408.5 x 478.5 mm
    TGlassDescr chosen = GlazedRectangle::Unit(4);
    chosen.IdProv = 5;
    chosen.ProvSet = 1;
    chosen.IdGlass = 40;
    g.RightPlane->SetGlassDescr(chosen);
    g.R.Lookup.NextGlassId = 90;

    ASSERT_EQ(g.R.Frame.Planes[0], g.LeftPlane) << "the left opening comes first";
    struct Case {
        const char *Name;
        bool ExcludeLeft;
    } cases[] = {{"both", false}, {"left excluded", true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        g.R.Lookup.SavedGlass.clear();
        g.LeftPlane->Excluded = c.ExcludeLeft;
        int32_t number = 1;
        g.R.Frame.CollectGlassOrder(number);
        EXPECT_EQ(number, 3);
        ASSERT_EQ(g.R.Lookup.SavedGlass.size(), c.ExcludeLeft ? 1u : 2u);
        const TGlassUnitSave &row = g.R.Lookup.SavedGlass.back();
        EXPECT_EQ(row.N, 2);
        EXPECT_EQ(row.Width, 408);
        EXPECT_EQ(row.Height, 478);
        EXPECT_DOUBLE_EQ(row.Square, 408.5 * 478.5 * 1e-6);
        EXPECT_EQ(row.Glass.IdProv, 5);
        EXPECT_EQ(row.OrderId, 77);
        EXPECT_EQ(row.Pos, 3);
        EXPECT_EQ(row.Count, 2);
        EXPECT_EQ(row.WShop, 4);
        EXPECT_EQ(row.Side, 2);
        EXPECT_EQ(row.Decor, "N");
        EXPECT_EQ(row.Geo, 0);
        EXPECT_FALSE(row.Defective) << "the opening's glass is not the common one";
        EXPECT_TRUE(row.Picture.isEmpty());
        EXPECT_EQ(g.RightPlane->GetGlassDescr()->IdGlass, g.R.Lookup.NextGlassId - 1);
        if (!c.ExcludeLeft) {
            const TGlassUnitSave &first = g.R.Lookup.SavedGlass.front();
            EXPECT_EQ(first.N, 1);
            EXPECT_EQ(first.Glass.IdProv, 0);
            EXPECT_TRUE(first.Defective);
        }
    }
    EXPECT_EQ(g.R.Lookup.SavedGlass.back().Id, 91) << "the second save passes the id of the first";
}

// The glass row's picture of an opening: the aspect of its box, the layout byte with bit 16, the
// dimension records, then the contour with 49 points per arc and the arc's radius and height in
// millimetres, all in units of the box's larger side.
TEST(MainFrameGlass, GlassContourPictureOfAnArchedOpening)
{
    FakeProfileLookup lookup;
    OpeningFixture f;
    f.Frame.OVBase = &lookup;
    f.Frame.Scale = 2;
    TPlane *arched = Shapes::ArchedTop(f); // chord 1000, rise 200: radius 725
    vh::bin::BinaryReader in(arched->WriteGlassContourPlain());
    EXPECT_NEAR(in.f64(), 2.0, 0.01); // the arc sampled by 20 points for the box
    EXPECT_EQ(in.u8() & 16, 16);
    std::vector<int32_t> types;
    std::vector<double> values;
    int32_t contourPoints = 0;
    float lastX = 0;
    while (!in.atEnd()) {
        const int32_t type = in.i32();
        const int32_t length = in.i32();
        types.push_back(type);
        if (type == 4) {
            in.skip(16);
            EXPECT_GT(in.f64(), 0);
            in.u8();
        } else if (type == 2) {
            contourPoints = length / 8;
            for (int i = 0; i < contourPoints; ++i) {
                lastX = in.f32();
                in.f32();
            }
        } else if (type == 6 || type == 7) {
            in.skip(16);
            values.push_back(in.f64());
        } else {
            EXPECT_EQ(type, 9);
            EXPECT_EQ(length, 0);
        }
    }
    const auto dims = std::count(types.begin(), types.end(), 4);
    EXPECT_GE(dims, 2) << "a width and a height at least";
    const std::vector<int32_t> tail(types.begin() + dims, types.end());
    EXPECT_EQ(tail, (std::vector<int32_t>{9, 2, 6, 7}));
    EXPECT_EQ(contourPoints, 3 + 49);
    EXPECT_FLOAT_EQ(lastX, 0) << "the last side ends where the first begins, at the left";
    ASSERT_EQ(values.size(), 2u);
    EXPECT_NEAR(values[0], 725 * 2, 1e-6);
    EXPECT_NEAR(values[1], 200 * 2, 1e-6);

    f.Frame.OVBase = nullptr;
    EXPECT_TRUE(arched->WriteGlassContourPlain().isEmpty()) << "no picture without reference data";
}
