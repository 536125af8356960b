#include "designer/geometry/Lines.h"
#include "designer/geometry/tests/GeoTestSupport.h"
#include "designer/model/opening/Plane.h"
#include "designer/model/stream/DesignStreamWriter.h"
#include "designer/model/stream/SnapshotIntegrity.h"
#include "designer/model/tests/wood/WoodBarFixture.h"
#include "designer/util/BufData.h"
#include "platform/binary/BinaryIO.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

using Rect = WoodRectangle;

bool Near(TGeoPoint a, TGeoPoint b) { return static_cast<bool>(PointNear(a, b, 1e-9L)); }

// The point of a line nearest the origin's foot on the line x = 500 (for vertical lines) or
// y = 300 (for horizontal ones).
TGeoPoint CrossAt(const TGeoLine &line, bool vertical)
{
    TGeoPoint p;
    LinesCross(line, vertical ? LineByPoints({0, 300}, {1, 300}) : LineByPoints({500, 0}, {500, 1}), p);
    return p;
}

} // namespace

// Built from its record a bar reads its end machining; a kind of 0 has no allowance or parameter.
TEST(WImpost, EndMachiningFromTheRecordCountsOnlyWithAKind)
{
    Rect t;
    TSaveImpost saved;
    t.R.Mullion->SaveToSvFrame(saved);
    TBufData extras(saved.Extras);
    const int32_t values[] = {0, 5, 7, 3, 10, 12};
    for (int32_t key = 1; key <= 6; ++key)
        extras.SetInt(key, values[key - 1]);
    saved.Extras = extras.Serialize();
    std::unique_ptr<TWImpost> bar = TWImpost::CreateFromSaved(&t.R.Frame, saved);
    EXPECT_EQ(bar->BegMachining, TEndMachining{});
    EXPECT_EQ(bar->EndMachining, (TEndMachining{3, 10, 12}));
}

// A copy keeps millings, sizes and the link; not the end machining, operation sets or corners.
TEST(WImpost, ACopyKeepsMillingsSizesAndLinkButNotTheEndMachining)
{
    Rect t;
    TWImpost &src = Rect::W(t.R.Mullion);
    src.MillSide1 = {.Id = 5, .DepthTrans = 18, .Kept = 1};
    src.MillSide2 = {.Id = 6, .DepthTrans = 16};
    src.OperSide1 = 8;
    src.BaseSize = 78;
    src.RawSize = 88;
    src.SizeFixed = 1;
    src.LinkedBar = &Rect::W(t.R.Top);
    src.BegMachining = {1, 4, 0};
    src.EndMachining = {3, 2, 9};
    src.MillCorners[0] = {1, 2};
    src.CoverStripOpen = 1;
    src.Prof.GABAR = 44;
    const std::unique_ptr<TWImpost> copies[] = {TWImpost::CreateCopy(src),
                                                TWImpost::CreateFromTemplate(&t.R.Frame, 4, 2, 0, src)};
    for (const std::unique_ptr<TWImpost> &copy : copies) {
        EXPECT_EQ(copy->MillSide1, src.MillSide1);
        EXPECT_EQ(copy->MillSide2, src.MillSide2);
        EXPECT_EQ(copy->BaseSize, 78);
        EXPECT_EQ(copy->RawSize, 88);
        EXPECT_EQ(copy->SizeFixed, 1);
        EXPECT_EQ(copy->LinkedBar, src.LinkedBar);
        EXPECT_EQ(copy->Prof.GABAR, 44);
        EXPECT_EQ(copy->OperSide1, 0);
        EXPECT_EQ(copy->BegMachining, TEndMachining{});
        EXPECT_EQ(copy->EndMachining, TEndMachining{});
        EXPECT_TRUE(Near(copy->MillCorners[0], {}));
        EXPECT_EQ(copy->CoverStripOpen, 0);
    }
    // The end machining of a point is the bar's own begin or end, never an equal point elsewhere.
    const TGeoPoint elsewhere = src.b;
    EXPECT_EQ(ImpostEndJoint(&src, &src.b), &src.BegMachining);
    EXPECT_EQ(ImpostEndJoint(&src, &src.e), &src.EndMachining);
    EXPECT_EQ(ImpostEndJoint(&src, &elsewhere), nullptr);
    EXPECT_EQ(ImpostEndJoint(t.SashBarsMade.emplace_back(PlainBar::Make(nullptr, 3)).get(), &src.b), nullptr);
    // Painting and drip edges measure twice the system's depth and twice the base size.
    t.R.Lookup.SysDepths[2] = 68;
    EXPECT_EQ(src.GetPaintWidth(), 2 * 68 + 2 * 78);
    EXPECT_EQ(src.ConnectorArticles(), 0);
}

// Through the snapshot, the stream writer, the design reader and back the wood fields stay; the
// base size is written rounded (68.1 mm is 6809.99... hundredths in binary).
TEST(WImpost, TheWoodFieldsSurviveTheDesignStream)
{
    Rect t;
    t.Wood.AddMilling(11, 4242, Rect::System, 18);
    t.Wood.AddMilling(12, 4243, Rect::System, 16);
    TWImpost &w = Rect::W(t.R.Mullion);
    w.MillSide1 = {.Id = 11, .Kept = 1};
    w.MillSide2 = {.Id = 12};
    w.BaseSize = 68.1;
    w.SizeFixed = 1;
    w.Added = 1;
    w.ExtensionBar = 1;
    w.LinkedBar = &Rect::W(t.R.Left);
    w.BegMachining = {3, 10, 7};
    w.EndMachining = {1, 5, 2};
    const TSaveFrame frame = t.R.Frame.SaveToSvFrame();
    const TSaveImpost &saved = frame.Imposts[4];
    EXPECT_EQ(saved.Flags & WoodSaved::SizeFixedFlag, WoodSaved::SizeFixedFlag);
    EXPECT_EQ(saved.WoodValue, 6810);

    vh::bin::BinaryWriter out;
    WriteSvFrameBlock({&frame, 1}, out);
    const QByteArray bytes = out.take();
    // Wood bits 1, ids 11 and 12, linked bar 0 (the left bar), 6810 hundredths.
    EXPECT_TRUE(bytes.toHex().contains("01000b0000000c00000000009a1a"));

    const std::optional<std::vector<TSaveFrame>> read = ReadSvFrameBlock(bytes);
    ASSERT_TRUE(read && read->size() == 1 && (*read)[0].Imposts.size() == 5);
    TSaveImpost back = (*read)[0].Imposts[4];
    std::unique_ptr<TWImpost> bar = TWImpost::CreateFromSaved(&t.R.Frame, back);
    ReadWoodFields(*bar, back, t.R.Frame.Bars);
    EXPECT_EQ(bar->MillSide1.Id, 11);
    EXPECT_EQ(bar->MillSide1.Kept, 1);
    EXPECT_EQ(bar->MillSide1.DepthTrans, 18);
    EXPECT_EQ(bar->MillSide2.Id, 12);
    EXPECT_EQ(bar->MillSide2.Kept, 0);
    EXPECT_NEAR(bar->BaseSize, 68.10, 1e-9);
    EXPECT_EQ(bar->SizeFixed, 1);
    EXPECT_EQ(bar->ExtensionBar, 1);
    EXPECT_EQ(bar->LinkedBar, t.R.Left);
    EXPECT_EQ(bar->BegMachining, (TEndMachining{3, 10, 7}));
    EXPECT_EQ(bar->EndMachining, (TEndMachining{1, 5, 2}));
}

// Older records kept whole millimetres: a value below 400 is millimetres, from 400 hundredths
// (a size fixed by hand, so that the profile does not give it).
TEST(WImpost, BaseSizesOfOldAndNewRecords)
{
    Rect t;
    const struct {
        uint16_t stored;
        double size;
    } cases[] = {{350, 350}, {399, 399}, {400, 4.00}, {1525, 15.25}, {65535, 655.35}};
    for (const auto &c : cases) {
        TSaveImpost saved;
        t.R.Mullion->SaveToSvFrame(saved);
        saved.WoodValue = c.stored;
        saved.SpecialId1 = saved.SpecialId2 = 0;
        saved.LinkedBar = 9; // beyond the bar list: no link
        saved.Flags |= TSaveImpost::AddedFlag | WoodSaved::SizeFixedFlag;
        std::unique_ptr<TWImpost> bar = TWImpost::CreateFromSaved(&t.R.Frame, saved);
        ReadWoodFields(*bar, saved, t.R.Frame.Bars);
        EXPECT_NEAR(bar->BaseSize, c.size, 1e-9) << c.stored;
        EXPECT_EQ(bar->LinkedBar, nullptr);
        EXPECT_EQ(bar->ExtensionBar, 0);
    }
}

// The milling lines of a frame bar with a T or Z section lie at its W2; those of a door frame
// bar are not drawn; edge and bottom lines are straight bars', arcs arched bars'.
TEST(WImpostMilling, MillingLinesBySectionKindAndShape)
{
    Rect t;
    TWImpost &left = Rect::W(t.R.Left);
    left.Width = 60;
    left.W2 = 8;
    left.MillSide1 = {.DepthImpost = 4, .DepthTrans = 18, .DepthGlass = 14};
    left.MillSide2 = {.DepthTrans = 6};
    struct Case {
        const char *name;
        char zt;
        TBarKind kind;
        int millingKind;
        double side1X, side2X; // where side 1's and side 2's lines cross y = 300
    };
    // The left bar runs down from (30, 30): n = (1, 0), side 1 at x < 30.
    const Case cases[] = {
        {"sash lines", 0, TBarKind::FrameBar, 1, 30 - 48, 30 + 36},
        {"impost lines", 0, TBarKind::FrameBar, 0, 30 - 44, 30 + 36},
        {"T section: at W2", 'T', TBarKind::FrameBar, 1, 30 - 38, 30 + 38},
        {"Z section: at W2", 'Z', TBarKind::FrameBar, 1, 30 - 38, 30 + 38},
        {"T section of a sash bar: its millings", 'T', TBarKind::SashBar, 1, 30 - 48, 30 + 36},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        left.Prof.ZT = c.zt;
        left.Kind = c.kind;
        TGeoLine side2, side1, centre;
        left.GetMillingCentreLine(c.millingKind, side2, side1, centre);
        EXPECT_NEAR(static_cast<double>(CrossAt(side1, true).X), c.side1X, 1e-9);
        EXPECT_NEAR(static_cast<double>(CrossAt(side2, true).X), c.side2X, 1e-9);
        EXPECT_NEAR(static_cast<double>(CrossAt(centre, true).X), (c.side1X + c.side2X) / 2, 1e-9);
    }
    left.Kind = TBarKind::DoorFrameBar;
    TGeoPoint p2{1, 1}, p1{2, 2}, p2d{3, 3}, p1d{4, 4};
    left.GetMillingPoints(1, p2, p1, p2d, p1d);
    EXPECT_TRUE(Near(p2, {1, 1}) && Near(p1, {2, 2}) && Near(p2d, {3, 3}) && Near(p1d, {4, 4}));
    left.GetMillingPoints(0, p2, p1, p2d, p1d);
    EXPECT_TRUE(Near(p1, {30 - 44, 300}));
    EXPECT_TRUE(Near(p1d, {30 - 44, 301}));

    TGeoLine s1, s2;
    ASSERT_TRUE(left.GetMillingEdgeLines(s1, s2));
    EXPECT_NEAR(static_cast<double>(CrossAt(s1, true).X), 30 - 48, 1e-9);
    ASSERT_TRUE(left.GetMillingBottomLines(s1, s2));
    EXPECT_NEAR(static_cast<double>(CrossAt(s1, true).X), 30 - 34, 1e-9);
    EXPECT_NEAR(static_cast<double>(CrossAt(s2, true).X), 30 + 36, 1e-9);
    EXPECT_NEAR(left.SideLinesDistance(0, 2, 1, 2), 48 + 36, 1e-9);
    EXPECT_NEAR(left.SideLinesDistance(2, 0, 0, 1), 44, 1e-9);
    TGeoArc a1, a2;
    EXPECT_FALSE(left.GetMillingArcs(a1, a2));
    // The side of a point and the far side of another bar.
    EXPECT_EQ(left.MillingOfSideAt({0, 300}).DepthTrans, 18);
    EXPECT_EQ(left.MillingOfSideAt({100, 300}).DepthTrans, 6);
    left.Kind = TBarKind::FrameBar;
    left.Prof.ZT = 0;
    TGeoLine far;
    ASSERT_TRUE(left.GetFarMillingLine(t.R.Bottom, far)); // the bottom bar begins at x = 30
    EXPECT_NEAR(static_cast<double>(CrossAt(far, true).X), 30 - 48, 1e-9);

    ArchFrame arch;
    ASSERT_TRUE(arch.Arch->be);
    auto arcBar = TWImpost::CreateCopy(left);
    arcBar->Shape = TBarShape::Arc;
    arcBar->b = arch.Arch->b;
    arcBar->e = arch.Arch->e;
    arcBar->be = std::make_unique<TGeoArc>(*arch.Arch->be);
    EXPECT_FALSE(arcBar->GetMillingEdgeLines(s1, s2));
    EXPECT_FALSE(arcBar->GetMillingBottomLines(s1, s2));
    ASSERT_TRUE(arcBar->GetMillingArcs(a1, a2));
    EXPECT_TRUE(Near(a1.Centre, arch.Arch->be->Centre));
    EXPECT_NEAR(std::fabs(static_cast<double>(a1.Radius - a2.Radius)), 48 + 36, 1e-9);
}

TEST(WImpostMilling, ExtensionChainsLeadToTheirRoot)
{
    Rect t;
    TWImpost &top = Rect::W(t.R.Top);
    TWImpost &first = Rect::W(t.R.AddBar(TBarKind::Impost));
    TWImpost &second = Rect::W(t.R.AddBar(TBarKind::Impost));
    TWImpost &other = Rect::W(t.R.AddBar(TBarKind::Impost));
    int32_t count = -1;
    EXPECT_EQ(first.GetExtensionRoot(count), nullptr); // no extension bar
    first.ExtensionBar = second.ExtensionBar = other.ExtensionBar = 1;
    EXPECT_EQ(first.GetExtensionRoot(count), nullptr); // an extension bar without its link
    first.LinkedBar = &top;
    second.LinkedBar = &first;
    other.LinkedBar = &top;
    EXPECT_EQ(second.GetExtensionRoot(count), &top);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(first.GetExtensionRoot(count), &top);
    EXPECT_EQ(count, 0);
    std::vector<QList<TWImpost *>> chains;
    top.CollectExtensionChains(chains);
    ASSERT_EQ(chains.size(), 2u);
    EXPECT_EQ(chains[0], (QList<TWImpost *>{&first, &second}));
    EXPECT_EQ(chains[1], QList<TWImpost *>{&other});
    // The root's edge facing an extension bar above it: its outer b1-e2 edge at y = 0.
    SetStraight(first, {970, -20}, {30, -20}, {1000, -40}, {1000, 0}, {0, 0}, {0, -40});
    TGeoLine edge;
    ASSERT_TRUE(first.GetBaseEdgeLine(edge));
    EXPECT_NEAR(static_cast<double>(CrossAt(edge, false).Y), 0, 1e-9);
}

// An opening beside a wooden bar runs along its milling line: it is narrower by the sash-line
// less the glass-line depth.
TEST(WImpostMilling, AnOpeningBesideAWoodenBarIsNarrowerByItsMilling)
{
    Rect t;
    TImpost *l = t.R.Left, *m = t.R.Mullion;
    auto opening = std::make_unique<TPlane>(&t.R.Frame, TProfileRecord{});
    opening->AddVertex(&l->b2, l);
    opening->AddVertex(&l->e1, t.R.Bottom);
    opening->AddVertex(&m->e2, m);
    opening->AddVertex(&m->b1, t.R.Top);
    const double plain = opening->GetContourRegion().area();
    Rect::W(m).MillSide1 = {.DepthTrans = 20, .DepthGlass = 14};
    EXPECT_NEAR(opening->GetContourRegion().area(), plain - 6 * 480, 480);
    EXPECT_LT(opening->GetContourRegion().area(), plain);
}

// Straightening leaves a wooden frame bar's axis alone; its midpoint follows the ends.
TEST(WImpostMilling, StraighteningLeavesAWoodenFrameBarAlone)
{
    Rect t;
    TImpost *bottom = t.R.Bottom;
    bottom->Bound = 1;
    bottom->e = {970, 575};
    bottom->RecalcOutlineOrtho();
    EXPECT_TRUE(Near(bottom->e, {970, 575}));
    EXPECT_TRUE(Near(bottom->Mid, {500, 572.5}));
}
