// Editing a wooden frame in its window: the impost tool, added sashes, the stulp cover strip, the
// contour a wooden sash is fitted to, the bar order, attached bars, the lines of decorative bars,
// the frame bar that replaces the bar between sashes and the dimension lines of extension bars.
#include "designer/geometry/Lines.h"
#include "designer/geometry/Points.h"
#include "designer/model/dimension/Fittings.h"
#include "designer/model/muntin/DImpost.h"
#include "designer/model/opening/Plane.h"
#include "designer/model/stream/DesignStreamWriter.h"
#include "designer/model/stream/SnapshotIntegrity.h"
#include "designer/model/stream/SnapshotKeys.h"
#include "designer/model/tests/ModelTestSupport.h"
#include "designer/model/tests/wood/WoodFrameData.h"
#include "designer/model/wood/WFrame.h"
#include "designer/model/wood/WImpost.h"
#include "designer/util/BufData.h"
#include "platform/binary/BinaryIO.h"
#include "platform/gdi/RecordingDeviceContext.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/testing/ScriptedUi.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <tuple>
#include <vector>

namespace {

// A wooden window of 1000 x 600 mm at 1 mm per unit in white, shown in a window, frame profile
// 80 wide with W1 10.
struct WoodWindow {
    WoodData Data;
    FakeHardwareLookup Hardware;
    FakeDesignWindow Window;
    std::unique_ptr<TWFrame> Frame;

    // The frame made, or the rectangle when there is no maker.
    explicit WoodWindow(const std::function<std::unique_ptr<TWFrame>()> &make = {})
    {
        GlobalDataModules.FurDM = &Hardware;
        Data.Lookup.CompatRows = {Profile(101, 80, 10, 'T', 1)};
        Data.Lookup.Colors[1] = {QStringLiteral("Белый"), 0};
        TGlassDescr glass;
        glass.IsSet = 1;
        Frame = make ? make() : TWFrame::CreateFromContour(1000, 600, 1, 0, 0, 1, nullptr, 1, 1, glass, 1);
        if (!Frame)
            return;
        Frame->OwnerForm = &Window;
        Window.Frames = {Frame.get()};
    }
    ~WoodWindow()
    {
        Frame.reset();
        GlobalDataModules.FurDM = nullptr;
    }
    // Selects the opening whose box centre lies left or right of x = 500 (or the only one).
    TPlane *Select(bool left)
    {
        Frame->DeselectPlanesExcept(nullptr);
        for (TPlane *plane : Frame->Planes)
            if (Frame->Planes.size() == 1 || (plane->GetBoxCentre().X < 500) == left) {
                plane->Selected = 1;
                return plane;
            }
        return nullptr;
    }
    // A vertical impost through the middle, placed by the impost tool.
    TImpost *AddMullion()
    {
        Select(true);
        if (!Frame->StartVertImpost())
            return nullptr;
        TImpost *bar = Frame->InsertedBar;
        Frame->FinishImpostInsert();
        return Frame->Bars.contains(bar) ? bar : nullptr;
    }
    TWFrame *AddSash(bool left, TFrameKind kind)
    {
        Select(left);
        return static_cast<TWFrame *>(Frame->AddSash(kind, TOpeningType::WindowSash, QString(), 0));
    }
};

// The bar of the sash that rests on the frame bar, or none.
TWImpost *BarOn(const TMainFrame &sash, const TImpost *frameBar)
{
    for (TImpost *bar : sash.Bars)
        if (bar->ParentBars.contains(frameBar))
            return AsWooden(bar);
    return nullptr;
}

} // namespace

// The tool starts a wooden impost of role 4 at the integer middle of the opening's box, both ends
// joined as an impost; an opening that already holds bars gets a decorative bar.
TEST(WFrameEditing, ImpostToolStartsAWoodenImpostOrADecorativeBar)
{
    for (const bool withDecor : {false, true}) {
        SCOPED_TRACE(withDecor);
        WoodWindow w;
        if (withDecor) {
            std::unique_ptr<TImpost> decor = TImpost::CreateByProfile(w.Frame.get(), 19, 1, 0);
            decor->IsDecor = 1;
            decor->Mid = {300, 250};
            w.Frame->Bars.append(std::move(decor));
        }
        TPlane *plane = w.Select(true);
        ASSERT_NE(plane, nullptr);
        const vh::gdi::TRect box = w.Frame->CreateContourRegion(plane).boundingBox();
        ASSERT_TRUE(w.Frame->StartVertImpost());
        const TImpost *bar = w.Frame->InsertedBar;
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->b.X, Extended((box.Left + box.Right) / 2));
        EXPECT_EQ(bar->b.Y, Extended(box.Top));
        EXPECT_EQ(bar->e.Y, Extended(box.Bottom));
        if (withDecor) {
            EXPECT_NE(dynamic_cast<const TDImpost *>(bar), nullptr);
            EXPECT_EQ(bar->ProfType, TDImpost::DecorRole);
            continue;
        }
        EXPECT_NE(AsWooden(bar), nullptr);
        EXPECT_EQ(bar->ProfType, 4);
        EXPECT_EQ(bar->Kind, TBarKind::Impost);
        EXPECT_EQ(bar->Ends.JointB.Flags, WoodJoint::Both);
        EXPECT_EQ(bar->Ends.JointE.Flags, WoodJoint::Both);
    }
}

// A stulp leaf beside a turn sash turns the mullion between them into a wooden cover strip: the
// leaf's bar on it, which carries the strip, is marked closed, the turn sash's open, all other
// bars unmarked. Without a selected opening no sash is added.
TEST(WFrameEditing, StulpLeafTurnsTheSharedBarIntoACoverStrip)
{
    WoodWindow w;
    TImpost *mullion = w.AddMullion();
    ASSERT_NE(mullion, nullptr);
    ASSERT_NE(AsWooden(mullion), nullptr);
    ASSERT_EQ(w.Frame->Planes.size(), 2);

    w.Frame->DeselectPlanesExcept(nullptr);
    EXPECT_EQ(w.Frame->AddSash(TFrameKind::TurnL, TOpeningType::WindowSash, QString(), 0), nullptr);

    TWFrame *turn = w.AddSash(true, TFrameKind::TurnL);
    ASSERT_NE(turn, nullptr);
    EXPECT_EQ(turn->GetMaterialCode(), 'W');
    EXPECT_EQ(turn->ParentFrame, w.Frame.get());
    EXPECT_EQ(mullion->ProfType, 4);
    TWImpost *turnBar = BarOn(*turn, mullion);
    ASSERT_NE(turnBar, nullptr);
    if (turnBar->Fittings.isEmpty()) // the handle goes on the bar against the leaf
        turnBar->Fittings.append(std::make_unique<TFittings>(turnBar))->MarkerKind = TFittings::Handle;

    TWFrame *leaf = w.AddSash(false, TFrameKind::StulpR);
    ASSERT_NE(leaf, nullptr);
    EXPECT_EQ(w.Frame->Sashes.size(), 2);
    EXPECT_EQ(w.Window.CurrentFrame, w.Frame.get());
    EXPECT_TRUE(mullion->IsCoverStrip()) << mullion->ProfType;
    EXPECT_NE(AsWooden(mullion), nullptr);
    TWImpost *leafBar = BarOn(*leaf, mullion);
    ASSERT_NE(leafBar, nullptr);
    for (const TMainFrame *sash : {static_cast<TMainFrame *>(turn), static_cast<TMainFrame *>(leaf)})
        for (const TImpost *bar : sash->Bars) {
            const TWImpost &wood = *AsWooden(bar);
            EXPECT_EQ(wood.CoverStripOpen, &wood == turnBar ? 1 : 0);
            EXPECT_EQ(wood.CoverStripClosed, &wood == leafBar ? 1 : 0);
        }
    EXPECT_EQ(turn->FindCoverStripSashBar(), turnBar);
    EXPECT_EQ(leaf->FindCoverStripSashBar(), leafBar);
    EXPECT_EQ(w.Frame->FindCoverStripSashBar(), nullptr);

    // The leaf's side on the strip is measured from the strip's axis, by half its own bar and
    // the impost depth of its second milling.
    leafBar->MillSide2.DepthImpost = 7;
    int32_t orientation = 0;
    const std::vector<TOffsetSide> sides = leaf->BuildOffsetContour(leaf->OwnPlane.get(), orientation);
    const double want = mullion->Mid.X + (leafBar->Prof.GABAR * 0.5 + 7) / leaf->Scale;
    bool found = false;
    for (const TOffsetSide &side : sides)
        if (!side.Arc && std::abs(double(side.Start.X - side.End.X)) < 1e-6) // a vertical side
            if (std::abs(double(side.Start.X) - want) < 1e-6)
                found = true;
    EXPECT_TRUE(found) << "a vertical side at x = " << want;
}

namespace {

// A design window that records what the pointer hover draws.
class HoverWindow final : public FakeDesignWindow {
public:
    void DrawOpeningHover(TPlane *plane, qsizetype side) override { Drawn.emplace_back(plane, side); }
    std::vector<std::pair<TPlane *, qsizetype>> Drawn;
};

} // namespace

// Moving over the openings highlights the side nearest to the pointer: a new side of the same
// opening clears its old mark first, another opening clears the old opening. Once a sash fills
// the opening the pointer is over, the sash answers and the old highlight is dropped.
TEST(WFrameEditing, PointerOverAnOpeningHighlightsItsNearestSide)
{
    HoverWindow window; // outlives the frames that draw in it
    WoodWindow w;
    w.Frame->OwnerForm = &window;
    TImpost *mullion = w.AddMullion();
    ASSERT_NE(mullion, nullptr);
    TPlane *left = w.Select(true);
    TPlane *right = w.Select(false);
    w.Frame->DeselectPlanesExcept(nullptr);
    const auto barOf = [](TPlane *plane, qsizetype side) { return side < 0 ? nullptr : plane->BarAt(side); };
    TImpost *leftBar = nullptr, *topBar = nullptr, *rightBar = nullptr;
    for (TImpost *bar : w.Frame->Bars) {
        if (bar->PosFlags == (PosFlag::Left | PosFlag::Vertical))
            leftBar = bar;
        if (bar->PosFlags == (PosFlag::Top | PosFlag::Horizontal))
            topBar = bar;
        if (bar->PosFlags == (PosFlag::Right | PosFlag::Vertical))
            rightBar = bar;
    }
    ASSERT_TRUE(leftBar && topBar && rightBar);

    struct Move {
        int X, Y;
        TPlane *Plane;
        TImpost *Side;
        std::vector<std::pair<TPlane *, TImpost *>> Drawn; // opening and the bar of its marked side
    } moves[] = {
        {60, 300, left, leftBar, {{left, leftBar}}},
        {250, 60, left, topBar, {{left, nullptr}, {left, topBar}}},
        {250, 70, left, topBar, {{left, topBar}}},
        {900, 300, right, rightBar, {{left, nullptr}, {right, rightBar}}},
    };
    for (const Move &m : moves) {
        SCOPED_TRACE(testing::Message() << m.X << "," << m.Y);
        window.Drawn.clear();
        EXPECT_EQ(w.Frame->HoverAt(m.X, m.Y), w.Frame.get());
        EXPECT_EQ(w.Frame->HoverPlane, m.Plane);
        EXPECT_EQ(barOf(m.Plane, w.Frame->HoverSide), m.Side);
        std::vector<std::pair<TPlane *, TImpost *>> drawn;
        for (const auto &[plane, side] : window.Drawn)
            drawn.emplace_back(plane, barOf(plane, side));
        EXPECT_EQ(drawn, m.Drawn);
    }

    TWFrame *sash = w.AddSash(false, TFrameKind::TurnL);
    ASSERT_NE(sash, nullptr);
    sash->OwnerForm = &window;
    window.Drawn.clear();
    TMainFrame *hit = w.Frame->HoverAt(700, 300);
    EXPECT_TRUE(hit == sash || hit == w.Frame.get());
    EXPECT_EQ(w.Frame->HoverPlane, nullptr) << "the filled opening is no longer highlighted";
    for (const auto &[plane, side] : window.Drawn)
        EXPECT_NE(plane, right);
}

// A colour set reaches every sash and the frame's paint text; an equal set changes nothing, and
// a new sash takes its parent's set.
TEST(WFrameEditing, ColourSetGoesToTheWholeTree)
{
    WoodWindow w;
    ASSERT_NE(w.AddMullion(), nullptr);
    TWFrame *first = w.AddSash(true, TFrameKind::TurnL);
    ASSERT_NE(first, nullptr);
    TWoodColors colors;
    colors.Mode = 2;
    colors.TwoColors = 1;
    colors.Description = QStringLiteral("Дуб@Сосна@");
    w.Frame->SetWoodColors(colors);
    EXPECT_FALSE(WoodColorsDiffer(w.Frame->GetWoodColors(), colors));
    EXPECT_FALSE(WoodColorsDiffer(first->GetWoodColors(), colors));
    EXPECT_EQ(w.Frame->PaintText, QStringLiteral("Дуб@Сосна@"));
    EXPECT_EQ(first->PaintText, QStringLiteral("Дуб@Сосна@"));

    w.Frame->PaintText = QStringLiteral("kept");
    first->WoodColors.Mode = 5; // the sash's own set now differs, but the frame's does not
    w.Frame->SetWoodColors(colors);
    EXPECT_EQ(w.Frame->PaintText, QStringLiteral("kept"));
    EXPECT_EQ(first->WoodColors.Mode, 5);

    colors.Mode = 3;
    EXPECT_TRUE(WoodColorsDiffer(colors, w.Frame->GetWoodColors()));
    w.Frame->SetWoodColors(colors);
    EXPECT_EQ(first->WoodColors.Mode, 3);

    TWFrame *second = w.AddSash(false, TFrameKind::TurnR);
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(WoodColorsDiffer(second->GetWoodColors(), colors));
    EXPECT_EQ(second->PaintText, QStringLiteral("Дуб@Сосна@"));
}

namespace {

// The contour of an arched wooden frame whose top arc runs about (500, 700) from (0, 300) to
// (1000, 300); with arcBelow the bottom is the mirrored arc about (500, -100) instead of three
// straight sides.
std::unique_ptr<TWFrame> ArchedFrame(bool arcBelow)
{
    const double r = std::hypot(500.0, 400.0);
    Contour c;
    if (arcBelow)
        c.Corner({0, 300}).Arc({500, 700}, {500, 700 - r}, r).Corner({1000, 300}).Arc({500, -100}, {500, r - 100}, r);
    else
        c.Corner({0, 600}).Corner({0, 300}).Arc({500, 700}, {500, 700 - r}, r).Corner({1000, 300}).Corner({1000, 600});
    return TWFrame::CreateFromPoints(c.C, 1, 1, nullptr, 1, 0);
}

} // namespace

// A wooden sash under an arch is fitted to an offset arc about the arch's centre, inside it by
// half the frame bar, its W1 and half the sash's own bar; where two arc sides meet, the corner
// is the crossing of their offset circles nearer the opening's vertex.
TEST(WFrameEditing, ArcSidesOfTheSashContour)
{
    for (const bool arcBelow : {false, true}) {
        SCOPED_TRACE(arcBelow);
        WoodWindow w([arcBelow] { return ArchedFrame(arcBelow); });
        ASSERT_TRUE(w.Frame);
        ASSERT_FALSE(w.Frame->Planes.isEmpty());
        TWFrame *sash = w.AddSash(true, TFrameKind::TurnL);
        ASSERT_NE(sash, nullptr);
        TPlane *own = sash->OwnPlane.get();
        ASSERT_NE(own, nullptr);
        int32_t orientation = 0;
        const std::vector<TOffsetSide> sides = sash->BuildOffsetContour(own, orientation);
        ASSERT_EQ(qsizetype(sides.size()), own->Vertices.size());
        int arcs = 0;
        for (qsizetype i = 0; i < own->Vertices.size(); ++i) {
            const TOffsetSide &side = sides[size_t(i)];
            const TImpost *opening = own->BarAt(i);
            if (!opening || !opening->IsArc())
                continue;
            ++arcs;
            const TImpost *frameBar = w.Frame->FindImpost(own->CornerAt(i), own->CornerAt(i + 1));
            const TImpost *sashBar = sash->Bars.value(i);
            ASSERT_TRUE(frameBar && sashBar);
            ASSERT_EQ(side.Arc, 1);
            const double reach = frameBar->Width * 0.5 + frameBar->W1 + sashBar->Width * 0.5;
            EXPECT_NEAR(side.Radius, double(opening->be->Radius) - reach, 1e-6);
            EXPECT_NEAR(double(PntDistance(side.Centre, opening->be->Centre)), 0, 1e-6);
        }
        EXPECT_EQ(arcs, arcBelow ? 2 : 1);
        if (!arcBelow)
            continue;
        // Each corner lies on both offset circles, next to the vertex the two arcs share.
        for (size_t i = 0; i < sides.size(); ++i) {
            const TOffsetSide &side = sides[i];
            const TOffsetSide &next = sides[(i + 1) % sides.size()];
            for (const TGeoPoint corner : {side.Start, side.End}) {
                EXPECT_NEAR(double(PntDistance(corner, side.Centre)), side.Radius, 1e-6);
                EXPECT_NEAR(double(PntDistance(corner, next.Centre)), next.Radius, 1e-6);
                EXPECT_LT(std::min(PntDistance(corner, side.SourceStart), PntDistance(corner, side.SourceEnd)), 200);
            }
        }
    }
}

// Two sashes side by side run along the bottom bar from the left sash's outer corner to the
// right sash's, and along the mullion from one opening's top corner to the other's bottom corner
// across it; a frame that fills no opening gives 0.
TEST(WFrameEditing, SpanOfTwoSashesAlongABar)
{
    WoodWindow w;
    TImpost *mullion = w.AddMullion();
    ASSERT_NE(mullion, nullptr);
    TWFrame *left = w.AddSash(true, TFrameKind::TurnL);
    TWFrame *right = w.AddSash(false, TFrameKind::TurnR);
    ASSERT_TRUE(left && right);
    TImpost *bottom = nullptr;
    for (TImpost *bar : w.Frame->Bars)
        if (bar->PosFlags == (PosFlag::Bottom | PosFlag::Horizontal))
            bottom = bar;
    ASSERT_NE(bottom, nullptr);
    const vh::gdi::TRect l = left->OwnPlane->GetVertexRegion().boundingBox();
    const vh::gdi::TRect r = right->OwnPlane->GetVertexRegion().boundingBox();
    const struct {
        const char *what;
        const TMainFrame *a, *b;
        TImpost *bar;
        double span;
    } cases[] = {
        {"bottom", left, right, bottom, double(r.Right - l.Left)},
        {"mullion", left, right, mullion, std::hypot(double(l.Bottom - l.Top), double(r.Left - l.Right))},
        {"the outer frame fills nothing", left, w.Frame.get(), bottom, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(TWFrame::SpanAlongBar(*c.a, *c.b, c.bar), c.span, 1.5);
    }
}

namespace {

// A straight decorative bar of the frame from b to e of the width, b1 and e2 on one side.
TDImpost *AddDecorBar(TWFrame &frame, TGeoPoint b, TGeoPoint e, double width)
{
    auto made = TDImpost::Create(&frame, TDImpost::DecorRole, frame.ProfSysId, frame.FrameColorId, TDecorSide::Both);
    TDImpost *bar = made.get();
    frame.Bars.append(std::move(made));
    const TGeoPoint n = PntScale(VecTurnedCw(UnitVector(b, e)), width / 2);
    SetStraight(*bar, b, e, PntAdd(b, n), PntSub(b, n), PntSub(e, n), PntAdd(e, n));
    bar->IsDecor = 1;
    bar->Width = width;
    return bar;
}

TImpost *FrameBarAt(const TMainFrame &frame, uint8_t side)
{
    for (TImpost *bar : frame.Bars)
        if (bar->Kind == TBarKind::FrameBar && (bar->PosFlags & side))
            return bar;
    return nullptr;
}

} // namespace

// Segments of one line within 0.0001 of one width make one bar of kind 2 from end to end; a
// wider one on the line stays alone; a lone bar crossing a merged line takes kind 2, one that
// crosses none keeps kind 1.
TEST(WFrameEditing, DecorativeSegmentsOfOneLineAndWidthMerge)
{
    WoodWindow w;
    TWFrame &f = *w.Frame;
    AddDecorBar(f, {100, 300}, {300, 300}, 20);
    AddDecorBar(f, {300, 300}, {500, 300}, 20);
    AddDecorBar(f, {500, 300}, {700, 300}, 20.00005);
    AddDecorBar(f, {700, 300}, {900, 300}, 20.001);
    AddDecorBar(f, {400, 150}, {400, 450}, 20);
    AddDecorBar(f, {850, 100}, {850, 200}, 20);
    std::vector<std::unique_ptr<TDImpost>> merged;
    f.CollectCollinearBars(merged);
    struct Want {
        TGeoPoint From, To;
        int32_t Kind;
    };
    const Want want[] = {{{100, 300}, {700, 300}, 2},
                         {{700, 300}, {900, 300}, -1},
                         {{400, 150}, {400, 450}, 2},
                         {{850, 100}, {850, 200}, 1}};
    ASSERT_EQ(merged.size(), std::size(want));
    for (size_t i = 0; i < merged.size(); ++i) {
        SCOPED_TRACE(i);
        const TDImpost &bar = *merged[i];
        const bool forward = PntDistance(bar.b, want[i].From) < 1e-9;
        EXPECT_TRUE(forward || PntDistance(bar.b, want[i].To) < 1e-9);
        EXPECT_LT(PntDistance(bar.e, forward ? want[i].To : want[i].From), 1e-9);
        if (want[i].Kind > 0) {
            EXPECT_EQ(bar.JoinedMarker, want[i].Kind);
        }
    }
}

// Two segments on one line pointing opposite ways, toward each other or apart, merge from the
// outer end of one to the outer end of the other, with those ends' neighbours and b1, e2 on one
// side of the new axis.
TEST(WFrameEditing, OppositeSegmentsMergeOuterEndToOuterEnd)
{
    struct Case {
        TGeoPoint B1, E1, B2, E2;
    };
    const Case cases[] = {{{100, 300}, {300, 300}, {500, 300}, {300, 300}},
                          {{300, 300}, {100, 300}, {300, 300}, {500, 300}},
                          {{300, 300}, {100, 300}, {500, 300}, {300, 300}}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.B1.X);
        WoodWindow w;
        TWFrame &f = *w.Frame;
        TImpost *left = FrameBarAt(f, PosFlag::Left);
        TImpost *right = FrameBarAt(f, PosFlag::Right);
        ASSERT_TRUE(left && right);
        TDImpost *one = AddDecorBar(f, c.B1, c.E1, 20);
        TDImpost *two = AddDecorBar(f, c.B2, c.E2, 20);
        (c.B1.X < c.E1.X ? one->Links.NeighbourB : one->Links.NeighbourE) = left;
        (c.B2.X > c.E2.X ? two->Links.NeighbourB : two->Links.NeighbourE) = right;
        const std::unique_ptr<TDImpost> m = TWFrame::MergeBarGroup({one, two});
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->JoinedMarker, 2);
        const TGeoPoint &atLeft = m->b.X < m->e.X ? m->b : m->e;
        const TGeoPoint &atRight = m->b.X < m->e.X ? m->e : m->b;
        EXPECT_EQ(atLeft.X, 100);
        EXPECT_EQ(atRight.X, 500);
        EXPECT_EQ(&atLeft == &m->b ? m->Links.NeighbourB : m->Links.NeighbourE, left);
        EXPECT_EQ(&atRight == &m->b ? m->Links.NeighbourB : m->Links.NeighbourE, right);
        EXPECT_EQ(SideOfLine(m->b, m->e, m->b1), SideOfLine(m->b, m->e, m->e2));
        EXPECT_NE(SideOfLine(m->b, m->e, m->b1), SideOfLine(m->b, m->e, m->b2));
    }
}

// The frame bars come before the mullion, every bar once, and sorting again changes nothing.
TEST(WFrameEditing, BarOrderPutsFrameBarsBeforeImposts)
{
    WoodWindow w;
    TImpost *mullion = w.AddMullion();
    ASSERT_NE(mullion, nullptr);
    w.Frame->SortImposts();
    const QList<TImpost *> order = w.Frame->SortedBars;
    ASSERT_EQ(order.size(), w.Frame->Bars.size());
    for (TImpost *bar : w.Frame->Bars)
        EXPECT_EQ(order.count(bar), 1);
    EXPECT_EQ(order.back(), mullion);
    w.Frame->SortImposts();
    EXPECT_EQ(w.Frame->SortedBars, order);
}

// An attached bar along the top bar leaves with it unless a wooden bar extends it; then it stays
// and only loses its attached flag.
TEST(WFrameEditing, AttachedBarThatAnotherExtendsStays)
{
    for (const bool extended : {false, true}) {
        SCOPED_TRACE(extended);
        WoodWindow w;
        TWFrame &f = *w.Frame;
        TImpost *top = FrameBarAt(f, PosFlag::Top);
        ASSERT_NE(top, nullptr);
        std::unique_ptr<TImpost> made = f.NewBarByProfile(4, 1, 1);
        TImpost *attached = made.get();
        f.Bars.append(std::move(made));
        // Along the top bar's inner side, the long side with the larger y.
        const bool firstSide = top->b1.Y > top->b2.Y;
        const TGeoPoint s1 = firstSide ? top->b1 : top->b2;
        const TGeoPoint s2 = firstSide ? top->e2 : top->e1;
        const TGeoPoint p = PntAdd(s1, PntScale(PntSub(s2, s1), 0.25L));
        const TGeoPoint q = PntAdd(s1, PntScale(PntSub(s2, s1), 0.75L));
        const TGeoPoint depth{0, 40};
        SetStraight(*attached, PntAdd(p, {0, 20}), PntAdd(q, {0, 20}), p, PntAdd(p, depth), PntAdd(q, depth), q);
        attached->Added = 1;
        if (extended) {
            std::unique_ptr<TImpost> ext = f.NewBarByProfile(4, 1, 1);
            AsWooden(ext.get())->LinkedBar = AsWooden(attached);
            f.Bars.append(std::move(ext));
        }
        f.RemoveAttachedImposts(top);
        EXPECT_EQ(f.Bars.contains(attached), extended);
        if (extended) {
            EXPECT_EQ(attached->Added, 0);
        }
    }
}

// The backset of a wooden sash comes from its first sash bar with a handle marker: the head's
// DORM, or for a bar of fixed size the stored profile's DORM less GABAR plus the base size; a
// sash without a handle gives 0. The sash's hardware is asked with it.
TEST(WFrameEditing, SashBacksetFromTheBarWithTheHandle)
{
    struct Case {
        const char *Name;
        bool Handle;
        bool Fixed;
        int32_t Want;
    };
    const Case cases[] = {{"no handle", false, false, 0},
                          {"handle", true, false, 15},
                          {"handle on a bar of fixed size", true, true, 20 - 80 + 72}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        WoodWindow w;
        TWFrame *sash = w.AddSash(true, TFrameKind::TurnL);
        ASSERT_NE(sash, nullptr);
        TWImpost *bar = nullptr;
        for (TImpost *x : sash->Bars)
            if (x->Kind == TBarKind::SashBar && !bar)
                bar = AsWooden(x);
        ASSERT_NE(bar, nullptr);
        bar->Prof.DORM = 15;
        TProfileRecord stored = bar->Prof;
        stored.DORM = 20;
        stored.GABAR = 80;
        w.Data.Lookup.Profiles[bar->Prof.ID] = stored;
        bar->SizeFixed = c.Fixed ? 1 : 0;
        bar->BaseSize = 72.6;
        if (c.Handle)
            bar->Fittings.append(std::make_unique<TFittings>(bar));
        EXPECT_EQ(sash->GetSashBackset(), c.Want);
        EXPECT_EQ(w.Frame->GetSashBackset(), 0) << "the frame's own bars carry no handle";
        sash->FurDM = &w.Hardware;
        w.Frame->CheckFurniture(false, false);
        ASSERT_FALSE(w.Hardware.SashRequests.empty());
        EXPECT_EQ(w.Hardware.SashRequests.back().Backset, c.Want) << "the hardware is asked with it";
    }
}

namespace {

// The long side of a horizontal bar with the larger y (inner for a top bar), as corners in the
// order AddExtensionBar takes them, and whether it is the bar's side 1.
struct LowerSide {
    TGeoPoint From, To;
    bool Side1;
};
LowerSide LowerSideOf(const TImpost &bar)
{
    const bool side1 = bar.b1.Y > bar.b2.Y;
    return side1 ? LowerSide{bar.b1, bar.e2, true} : LowerSide{bar.e1, bar.b2, false};
}

// An extension bar of the size under the bar, along its lower side.
TWImpost *ExtendBelow(TImpost *bar, double size)
{
    const LowerSide s = LowerSideOf(*bar);
    return AsWooden(bar)->AddExtensionBar(s.From, s.To, s.Side1, true, size, 0);
}

double UpperY(const TImpost &bar) { return double(std::min(bar.b1.Y, bar.b2.Y)); }
double LowerY(const TImpost &bar) { return double(std::max(bar.b1.Y, bar.b2.Y)); }

// The texts a frame's DrawSizeLines writes.
QStringList DrawnLabels(TMainFrame &frame)
{
    vh::gdi::RecordingDeviceContext dc;
    frame.DrawSizeLines(&dc);
    QStringList texts;
    for (const vh::gdi::RecordedCall *call : dc.callsNamed(QStringLiteral("TextOut")))
        texts.append(call->text);
    return texts;
}

} // namespace

// One line per chain of extension bars, from the far milling edge of the bar the chain starts at
// (the frame bar under a sash bar) to the far edge of its outermost bar, its length in whole
// millimetres at the midpoint; a frame without extension bars has none.
TEST(WFrameSizeLines, OneLinePerExtensionChain)
{
    struct Case {
        const char *Name;
        int OnFrame;    // extension bars stacked under the top frame bar
        bool UnderSash; // one under the top bar of a sash in the left opening
    };
    const Case cases[] = {{"no extension bars", 0, false},
                          {"two stacked on the frame bar", 2, false},
                          {"a chain from a sash bar", 0, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        WoodWindow w;
        TWFrame &f = *w.Frame;
        TImpost *top = FrameBarAt(f, PosFlag::Top);
        ASSERT_NE(top, nullptr);
        TWFrame *sash = c.UnderSash ? w.AddSash(true, TFrameKind::TurnL) : nullptr;
        TImpost *last = c.UnderSash ? BarOn(*sash, top) : top;
        ASSERT_NE(last, nullptr);
        for (int i = 0; i < c.OnFrame + (c.UnderSash ? 1 : 0); ++i) {
            last = ExtendBelow(last, 20.3);
            ASSERT_NE(last, nullptr);
        }
        f.DisplayFlags |= 2;
        f.BuildSizeLines(0);

        TWFrame &owner = c.UnderSash ? *sash : f;
        if (c.OnFrame == 0 && !c.UnderSash) {
            EXPECT_TRUE(f.ExtSizeLines.empty());
            continue;
        }
        ASSERT_EQ(owner.ExtSizeLines.size(), 1u);
        const TExtSizeLine &line = owner.ExtSizeLines.front();
        EXPECT_EQ(line.BaseBar, top);
        EXPECT_EQ(line.OuterBar, last);
        // The T-shaped frame bar's milling line lies W2 beyond its outer edge.
        const double from = UpperY(*top) - double(top->W2);
        EXPECT_NEAR(double(line.A.Y), from, 1e-6) << "from the frame bar's far milling line";
        EXPECT_NEAR(double(line.B.Y), LowerY(*last), 1e-6);
        EXPECT_NEAR(double(line.A.X), double(last->Mid.X), 1e-6);
        EXPECT_NEAR(line.Length, LowerY(*last) - from, 1e-6);
        EXPECT_TRUE(DrawnLabels(owner).contains(QString::number(std::lround(line.Length))));
        if (sash) {
            EXPECT_TRUE(f.ExtSizeLines.empty());
            EXPECT_EQ(DrawnLabels(*sash).size(), 1) << "a sash draws its chain, not the frame's lines";
            EXPECT_GT(DrawnLabels(f).size(), 1);
        }
    }
}

// Three imposts each an end neighbour of the next weigh a cycle against each other; the order is
// still one order, frame bars first and the three as listed, the same every time.
TEST(WFrameEditing, BarOrderWithWeightsThatDisagree)
{
    WoodWindow w;
    TWFrame &f = *w.Frame;
    TImpost *made[3];
    for (TImpost *&bar : made)
        bar = f.Bars.append(f.NewBarByProfile(4, 1, 1));
    made[1]->Links.NeighbourB = made[0];
    made[2]->Links.NeighbourB = made[1];
    made[0]->Links.NeighbourB = made[2];
    f.SortImposts();
    const QList<TImpost *> order = f.SortedBars;
    ASSERT_EQ(order.size(), f.Bars.size());
    EXPECT_EQ(order.mid(order.size() - 3), (QList<TImpost *>{made[0], made[1], made[2]}));
    f.SortImposts();
    EXPECT_EQ(f.SortedBars, order);
}

// The bar between two sashes made a frame bar keeps its face on the -n side in place, replaced by
// a new wooden bar or converted; a replacement's ends on frame bars are lug ends set by hand and
// the frame bars it takes over get pin ends against it; a conversion keeps the joints.
TEST(WFrameEditing, FrameBarInPlaceOfTheBarBetweenSashes)
{
    for (const bool replace : {true, false}) {
        SCOPED_TRACE(replace ? "replaced" : "converted");
        WoodWindow w;
        TWFrame &f = *w.Frame;
        TImpost *mullion = w.AddMullion();
        ASSERT_NE(mullion, nullptr);
        mullion->Width = 44;
        mullion->Ends.JointB.Flags = 3;
        const TGeoPoint n = PntNeg(VecTurnedCw(UnitVector(mullion->b, mullion->e)));
        const auto face = [&n](const TImpost &bar) {
            return double(PntDot(PntSub(bar.Mid, PntScale(n, bar.Width / 2)), n));
        };
        const double before = face(*mullion);
        TImpost *top = FrameBarAt(f, PosFlag::Top);
        ASSERT_TRUE(replace ? f.ReplaceBarByFrameBar(mullion) : f.ConvertToFrameBar(mullion));
        TImpost *after = mullion;
        if (replace) {
            EXPECT_FALSE(f.Bars.contains(mullion));
            after = nullptr;
            for (TImpost *bar : f.Bars)
                if (bar->Kind == TBarKind::FrameBar && (bar->PosFlags & PosFlag::Vertical) &&
                    std::abs(double(bar->Mid.X) - 500) < 100)
                    after = bar;
            ASSERT_NE(after, nullptr);
            EXPECT_NE(AsWooden(after), nullptr);
            for (const bool atBegin : {true, false}) {
                const TEndJoint &joint = atBegin ? after->Ends.JointB : after->Ends.JointE;
                const TJointKind kind = atBegin ? after->Ends.JointKindB : after->Ends.JointKindE;
                EXPECT_EQ(joint.Flags, 1);
                EXPECT_EQ(kind, TJointKind::Mechanical);
            }
            TGeoPoint *topEnd = top->EndAtNeighbour(after);
            ASSERT_NE(topEnd, nullptr);
            EXPECT_EQ((topEnd == &top->b ? top->Ends.JointB : top->Ends.JointE).Flags, 2);
        } else {
            EXPECT_EQ(mullion->ProfType, 1);
            EXPECT_EQ(mullion->Ends.JointB.Flags, 3) << "the joints stay";
        }
        EXPECT_EQ(after->Width, top->Width);
        EXPECT_NE(after->Width, 44);
        EXPECT_NEAR(face(*after), before, 1e-6);
    }
}

// Sizes outside the axes go to every wooden impost of the tree, and the root's lines are built
// again with them.
TEST(WFrameEditing, SizesOutsideTheAxesReachEveryImpost)
{
    WoodWindow w;
    TWFrame &f = *w.Frame;
    TImpost *mullion = w.AddMullion();
    TWFrame *sash = w.AddSash(false, TFrameKind::TurnL);
    ASSERT_TRUE(mullion && sash);
    sash->Bars.append(sash->NewBarByProfile(4, 1, 1))->Kind = TBarKind::Impost;
    f.DisplayFlags |= 2;
    for (const bool outside : {true, false}) {
        f.SizeLines.clear();
        w.Window.Redraws = 0;
        f.SetSizeOutAxes(outside);
        for (TMainFrame *frame : {static_cast<TMainFrame *>(&f), static_cast<TMainFrame *>(sash)})
            for (TImpost *bar : frame->Bars)
                if (bar->Kind == TBarKind::Impost) {
                    EXPECT_EQ(AsWooden(bar)->SizeOutAxes, outside ? 1 : 0);
                }
        EXPECT_FALSE(f.SizeLines.isEmpty()) << "the root's lines rebuilt";
        EXPECT_GE(w.Window.Redraws, 1);
    }
}

// An impost placed across an extension bar asks whether it divides it: Yes cuts through a single
// extension bar, No ends the impost on it, and both mark the extension bars as set by hand; a
// chain of two crossing it must go first, and the impost stays temporary.
TEST(WFrameEditing, AnImpostAcrossAnExtensionBarAsks)
{
    struct Case {
        const char *Name;
        int Stacked;
        int Answer;
        bool Placed;
        bool FirstKept;
    };
    const Case cases[] = {{"yes, one extension bar", 1, vh::ui::IdYes, true, false},
                          {"no, one extension bar", 1, vh::ui::IdNo, true, true},
                          {"yes, a chain of two", 2, vh::ui::IdYes, false, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        WoodWindow w;
        TWFrame &f = *w.Frame;
        TImpost *first = ExtendBelow(FrameBarAt(f, PosFlag::Top), 20);
        ASSERT_NE(first, nullptr);
        if (c.Stacked > 1) {
            ASSERT_NE(ExtendBelow(first, 20), nullptr);
        }
        f.SetManualFlags(0);
        vh::ui::ScriptedUi ui;
        ui.answer(c.Answer);
        if (!c.Placed)
            ui.answer(vh::ui::IdOk);
        w.Select(true);
        ASSERT_TRUE(f.StartVertImpost());
        TImpost *bar = f.InsertedBar;
        f.FinishImpostInsert();

        ASSERT_GE(ui.messages().size(), 1);
        EXPECT_EQ(ui.messages()[0].text, QStringLiteral("Добавляемый импост разделяет доборник?"));
        EXPECT_EQ(ui.messages()[0].caption, QStringLiteral("Вопрос"));
        EXPECT_EQ(f.Bars.contains(bar), c.Placed);
        EXPECT_EQ(f.Bars.contains(first), c.FirstKept);
        if (!c.Placed) {
            EXPECT_EQ(ui.messages().back().text, QStringLiteral("Сначала удалите доборники!"));
            EXPECT_EQ(f.InsertedBar, bar);
            EXPECT_EQ(f.GetManualFlags(), 0);
            continue;
        }
        EXPECT_EQ(f.GetManualFlags() & TWFrame::ManualExtensionBars, TWFrame::ManualExtensionBars);
        EXPECT_EQ(bar->Inserted, c.Answer == vh::ui::IdYes ? 1 : 0);
        if (c.FirstKept) {
            EXPECT_TRUE(bar->Links.NeighbourB == first || bar->Links.NeighbourE == first)
                << "the impost ends on the extension bar";
        }
    }
}

namespace {

QByteArray StreamOf(const TMainFrame &frame)
{
    const TSaveFrame saved = frame.SaveToSvFrame();
    vh::bin::BinaryWriter out;
    WriteSvFrameBlock(std::span<const TSaveFrame>(&saved, 1), out);
    return out.take();
}

// Both trees wooden alike: frame classes, and every bar's class, role, profile, ends, size and
// millings.
void ExpectSameWoodenTree(const TMainFrame &a, const TMainFrame &b)
{
    ASSERT_NE(dynamic_cast<const TWFrame *>(&b), nullptr);
    ASSERT_EQ(a.Bars.size(), b.Bars.size());
    for (qsizetype i = 0; i < a.Bars.size(); ++i) {
        SCOPED_TRACE(i);
        const TWImpost *x = AsWooden(a.Bars[i]), *y = AsWooden(b.Bars[i]);
        ASSERT_NE(x, nullptr);
        ASSERT_NE(y, nullptr);
        EXPECT_EQ(typeid(*x), typeid(*y));
        EXPECT_EQ(x->Kind, y->Kind);
        EXPECT_EQ(x->ProfType, y->ProfType);
        EXPECT_EQ(x->Prof.ID, y->Prof.ID);
        EXPECT_TRUE(PointNear(x->b, y->b, 1e-6L) && PointNear(x->e, y->e, 1e-6L));
        EXPECT_NEAR(x->BaseSize, y->BaseSize, 1e-9);
        EXPECT_EQ(x->SizeFixed, y->SizeFixed);
        EXPECT_EQ(x->MillSide1.Id, y->MillSide1.Id);
        EXPECT_EQ(x->MillSide1.Kept, y->MillSide1.Kept);
        EXPECT_EQ(x->MillSide2.Id, y->MillSide2.Id);
        EXPECT_EQ(x->MillSide2.Kept, y->MillSide2.Kept);
        EXPECT_EQ(x->BegMachining, y->BegMachining);
        EXPECT_EQ(x->EndMachining, y->EndMachining);
    }
    ASSERT_EQ(a.Sashes.size(), b.Sashes.size());
    for (qsizetype i = 0; i < a.Sashes.size(); ++i)
        ExpectSameWoodenTree(*a.Sashes[i], *b.Sashes[i]);
}

} // namespace

// A wooden frame's snapshot says it is wooden, without a window too, and comes back as a wooden
// tree of the same bars, sizes and millings, whose snapshot writes the same bytes.
TEST(WFrameRebuild, AWoodenTreeComesBackWoodenFromItsSnapshot)
{
    const struct {
        const char *Name;
        bool Mullion, Sash, HandSizes;
    } cases[] = {
        {"a plain frame", false, false, false},
        {"a mullion and a sash", true, true, false},
        {"a size fixed by hand, a kept milling and machined ends", true, false, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        // The rebuild reads the profile's head by its id, as the new bars do.
        WoodWindow w([] {
            auto &lookup = *static_cast<FakeProfileLookup *>(GlobalDataModules.OVBase);
            lookup.Profiles[101] = lookup.CompatRows[0];
            TGlassDescr glass;
            glass.IsSet = 1;
            return TWFrame::CreateFromContour(1000, 600, 1, 0, 0, 1, nullptr, 1, 1, glass, 1);
        });
        ASSERT_NE(w.Frame, nullptr);
        if (c.Mullion) {
            ASSERT_NE(w.AddMullion(), nullptr);
        }
        if (c.Sash) {
            ASSERT_NE(w.AddSash(true, TFrameKind::TurnL), nullptr);
        }
        if (c.HandSizes) {
            TWImpost &bar = *AsWooden(w.Frame->Bars.last());
            bar.SizeFixed = 1;
            bar.BaseSize = 68.1;
            bar.MillSide1.Kept = 1;
            bar.BegMachining = {3, 10, 7};
        }
        // The bars' millings and sizes as the price timer leaves them.
        w.Frame->SelectImpostProfile(false, true);
        w.Frame->OwnerForm = nullptr;
        const TSaveFrame saved = w.Frame->SaveToSvFrame();
        EXPECT_EQ(saved.Flags & (SavedFlag::Wood | SavedFlag::Pvc), SavedFlag::Wood);

        const QByteArray bytes = StreamOf(*w.Frame);
        std::optional<std::vector<TSaveFrame>> read = ReadSvFrameBlock(bytes);
        ASSERT_TRUE(read && read->size() == 1);
        const auto rebuilt = TMainFrame::CreateFromSvFrame(read->front(), nullptr, nullptr, 1, {}, nullptr);
        ASSERT_NE(rebuilt, nullptr);
        ExpectSameWoodenTree(*w.Frame, *rebuilt);
        EXPECT_EQ(StreamOf(*rebuilt).toHex(), bytes.toHex());
    }
}

// A plain record, and one older than the material mask, stay plain; a wooden or wood-aluminium
// one ignores the stored side flag, drainage and handle side; a damaged wooden record is refused
// with the integrity message.
TEST(WFrameRebuild, TheRecordsMaterialChoosesTheFrameAndDamageIsRefused)
{
    WoodWindow w;
    ASSERT_NE(w.Frame, nullptr);
    w.Frame->OwnerForm = nullptr;
    const struct {
        const char *Name;
        int32_t Flags;
        TWoodKind Kind;
    } cases[] = {
        {"wood", SavedFlag::Wood | SavedFlag::NetValid, TWoodKind::Wood},
        {"PVC", SavedFlag::Pvc | SavedFlag::NetValid, TWoodKind::None},
        {"no mask", -1, TWoodKind::None},
        {"wood-aluminium", SavedFlag::OtherMaterial | SavedFlag::NetValid, TWoodKind::WoodAluminium},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        const bool wooden = c.Kind != TWoodKind::None;
        TSaveFrame saved = w.Frame->SaveToSvFrame();
        // Drainage none and the handle on the reverse side, where the mask leaves those bits.
        saved.Flags = c.Flags == -1 ? -1 : c.Flags | 2 << SavedFlag::DrainageShift | 1 << SavedFlag::ReverseHandleShift;
        saved.SideFlag = 0;
        const auto rebuilt = TMainFrame::CreateFromSvFrame(saved, nullptr, nullptr, 1, {}, nullptr);
        ASSERT_NE(rebuilt, nullptr);
        EXPECT_EQ(rebuilt->WoodKind(), c.Kind);
        EXPECT_EQ(AsWooden(rebuilt->Bars[0]) != nullptr, wooden);
        EXPECT_EQ(rebuilt->SideFlag, wooden ? 1 : 0);
        if (c.Flags != -1) {
            EXPECT_EQ(rebuilt->DrainageMode, wooden ? 0 : 2);
            EXPECT_EQ(rebuilt->ReverseHandle, wooden ? 0 : 1);
        }
    }

    TBufData good;
    good.SetInt(WoodSaved::BegKindKey, 3);
    TSaveFrame saved = w.Frame->SaveToSvFrame();
    saved.Imposts[1].Extras = good.Serialize().left(7);
    vh::ui::ScriptedUi ui;
    ui.answer(vh::ui::IdOk);
    EXPECT_EQ(TMainFrame::CreateFromSvFrame(saved, nullptr, nullptr, 1, {}, nullptr), nullptr);
    EXPECT_EQ(ui.messages().size(), 1u);
}

// The colour set goes with the snapshot and comes back in a window only: the two-colour flag from
// the definitions, the description of both colours' names, manual descriptions cut to 50.
TEST(WFrameRebuild, TheColourSetComesBackInAWindow)
{
    const QString longText(60, QLatin1Char('x'));
    const struct {
        const char *Name;
        int32_t OutsideId;
        bool InWindow;
        int32_t TwoColors;
        const char16_t *Description;
    } cases[] = {
        {"two colours in a window", 8, true, 1, u"Белый@Дуб@"},
        {"equal colours", 7, true, 0, u"Дуб@Дуб@"},
        {"no window", 8, false, 0, u""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        WoodWindow w([] {
            auto &lookup = *static_cast<FakeProfileLookup *>(GlobalDataModules.OVBase);
            lookup.Profiles[101] = lookup.CompatRows[0];
            TGlassDescr glass;
            glass.IsSet = 1;
            return TWFrame::CreateFromContour(1000, 600, 1, 0, 0, 1, nullptr, 1, 1, glass, 1);
        });
        ASSERT_NE(w.Frame, nullptr);
        w.Data.Wood.ColorTexts = {{7, QStringLiteral("Дуб")}, {8, QStringLiteral("Белый")}};
        TWoodColors colors;
        colors.Mode = 2;
        for (TColorDef *def : {&colors.Inside, &colors.Outside}) {
            def->ColorId = def == &colors.Inside ? 7 : c.OutsideId;
            def->Type = 3;
            def->RAL = def == &colors.Inside ? 0 : 9016;
            def->Manual = 1;
            def->Description = longText;
        }
        if (c.OutsideId == 7)
            colors.Outside = colors.Inside;
        w.Frame->SetWoodColors(colors);
        TSaveFrame saved = w.Frame->SaveToSvFrame();

        const auto rebuilt =
            TMainFrame::CreateFromSvFrame(saved, c.InWindow ? &w.Window : nullptr, nullptr, 1, {}, nullptr);
        ASSERT_NE(rebuilt, nullptr);
        const TWoodColors back = rebuilt->GetWoodColors();
        EXPECT_EQ(back.TwoColors, c.TwoColors);
        EXPECT_EQ(back.Description.text(), QString::fromUtf16(c.Description));
        if (!c.InWindow) {
            EXPECT_EQ(back.Inside.ColorId, 0);
            continue;
        }
        EXPECT_EQ(back.Mode, 2);
        EXPECT_EQ(back.Inside.ColorId, 7);
        EXPECT_EQ(back.Outside.ColorId, c.OutsideId);
        EXPECT_EQ(back.Outside.RAL, c.OutsideId == 7 ? 0 : 9016);
        EXPECT_EQ(back.Outside.Type, 3);
        EXPECT_EQ(back.Outside.Manual, 1);
        EXPECT_EQ(back.Inside.Description.text(), longText.left(50));
    }
}

namespace {

// The pieces of this frame alone, without the cover-strip faces.
std::vector<TPaintPiece> PiecesOf(const TWFrame &frame)
{
    std::vector<TPaintPiece> pieces;
    frame.ForEachPaintPiece([&](const TPaintPiece &piece) { pieces.push_back(piece); }, false);
    return pieces;
}

} // namespace

// Every wooden bar gives one piece on both faces; a filling gives, in one colour, one piece as
// long as its larger size and twice as wide as its smaller on both faces, in two colours one
// piece of its size per face; an opening holding a sash gives nothing, the sash covers it.
TEST(WFramePainting, BarsFillingsAndOpeningsWithSashes)
{
    const struct {
        const char *Name;
        int32_t TwoColors;
        bool Sash;
    } cases[] = {
        {"one colour", 0, false},
        {"two colours", 1, false},
        {"a sash in the left opening", 0, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        WoodWindow w;
        ASSERT_NE(w.AddMullion(), nullptr);
        TGlassDescr filling;
        filling.IsSet = 1;
        filling.PckTp = -1;
        for (TPlane *plane : w.Frame->Planes)
            plane->SetGlassDescr(filling);
        TPlane *left = w.Select(true);
        ASSERT_NE(left, nullptr);
        double width = 0, height = 0;
        ASSERT_TRUE(left->GlassSizeByDelta(width, height));
        ASSERT_GT(height, width) << "a tall opening: its height is the larger size";
        if (c.Sash) {
            ASSERT_NE(w.AddSash(true, TFrameKind::TurnL), nullptr);
            left = w.Frame->Planes.first()->HasSash() ? w.Frame->Planes.first() : w.Frame->Planes.last();
        }
        TWoodColors colors;
        colors.Mode = 1;
        colors.TwoColors = c.TwoColors;
        w.Frame->SetWoodColors(colors);

        const std::vector<TPaintPiece> pieces = PiecesOf(*w.Frame);
        int bars = 0;
        std::vector<TPaintPiece> fills;
        for (const TPaintPiece &piece : pieces) {
            if (piece.Bar) {
                ++bars;
                EXPECT_EQ(piece.Side, 3);
                EXPECT_NEAR(piece.Width, AsWooden(piece.Bar)->GetPaintWidth(), 1e-9);
                EXPECT_NEAR(piece.Length, piece.Bar->GetStoredLength(), 1e-9);
            } else if (piece.Plane == left && piece.Width > 0) {
                fills.push_back(piece); // the bead runs of a unit without a bead have no width
            }
        }
        EXPECT_EQ(bars, 5) << "four frame bars and the mullion";
        if (c.Sash) {
            EXPECT_TRUE(fills.empty());
            continue;
        }
        if (c.TwoColors) {
            ASSERT_EQ(fills.size(), 2u);
            for (int i = 0; i < 2; ++i) {
                EXPECT_EQ(fills[size_t(i)].Side, i + 1);
                EXPECT_NEAR(fills[size_t(i)].Length, height, 1e-9);
                EXPECT_NEAR(fills[size_t(i)].Width, width, 1e-9);
            }
        } else {
            ASSERT_EQ(fills.size(), 1u);
            EXPECT_EQ(fills[0].Side, 3);
            EXPECT_NEAR(fills[0].Length, height, 1e-9);
            EXPECT_NEAR(fills[0].Width, 2 * width, 1e-9);
        }
    }
}

// A bar drawn as its axis line only, or of role 2, is not painted; the paint cost walks the
// sashes too.
TEST(WFramePainting, UnpaintedBarsAndTheSashesOfTheCost)
{
    WoodWindow w;
    TImpost *mullion = w.AddMullion();
    ASSERT_NE(mullion, nullptr);
    const size_t before = PiecesOf(*w.Frame).size();
    mullion->LineOnly = 1;
    EXPECT_EQ(PiecesOf(*w.Frame).size(), before - 1);
    mullion->LineOnly = 0;
    w.Frame->Bars.first()->ProfType = 2;
    EXPECT_EQ(PiecesOf(*w.Frame).size(), before - 1);

    TWFrame *sash = w.AddSash(false, TFrameKind::TurnR);
    ASSERT_NE(sash, nullptr);
    w.Data.Wood.PaintCalls.clear();
    TPaintComponents components{{9, 1, 1}};
    w.Frame->CalcPaintCost(components);
    EXPECT_TRUE(components.empty()) << "the fake module adds no components; the list starts empty";
    EXPECT_EQ(w.Data.Wood.PaintCalls.size(), PiecesOf(*w.Frame).size() + PiecesOf(*sash).size());
}

// Sashes sharing the frame's set give one entry; a sash of its own set another, unless only the
// root is asked. The stored ids go back to every frame whose set equals an entry's.
TEST(WFramePainting, ColourSetsOfAPositionAndTheirStoredIds)
{
    WoodWindow w;
    ASSERT_NE(w.AddMullion(), nullptr);
    TWFrame *left = w.AddSash(true, TFrameKind::TurnL);
    TWFrame *right = w.AddSash(false, TFrameKind::TurnR);
    ASSERT_TRUE(left && right);
    TWoodColors shared;
    shared.Mode = 1;
    shared.Inside.ColorId = shared.Outside.ColorId = 7;
    w.Frame->SetWoodColors(shared);
    std::vector<TColorSetEntry> sets;
    w.Frame->CollectColorSets(sets, false);
    EXPECT_EQ(sets.size(), 1u);

    TWoodColors own = shared;
    own.Mode = 2;
    own.TwoColors = 1;
    own.Outside.ColorId = 8;
    right->SetWoodColors(own);
    sets.clear();
    w.Frame->CollectColorSets(sets, true);
    EXPECT_EQ(sets.size(), 1u) << "the root alone";
    sets.clear();
    w.Frame->CollectColorSets(sets, false);
    ASSERT_EQ(sets.size(), 2u);
    EXPECT_TRUE(TWoodColors::Equals(sets[1].Colors, own));

    sets[0].InsideId = 11;
    sets[0].OutsideId = 12;
    sets[1].InsideId = 21;
    sets[1].OutsideId = 22;
    w.Frame->ApplyUserColorIds(sets);
    for (const auto &[frame, in, out] :
         {std::tuple<TWFrame *, int, int>{w.Frame.get(), 11, 12}, std::tuple<TWFrame *, int, int>{left, 11, 12},
          std::tuple<TWFrame *, int, int>{right, 21, 22}}) {
        EXPECT_EQ(frame->GetWoodColors().Inside.UserColorId, in);
        EXPECT_EQ(frame->GetWoodColors().Outside.UserColorId, out);
    }
}

// Without a window the dimension fonts follow the main window's picture size; with an order open
// the snapshot's colour keys are not read, the position's stored colours are asked instead (none
// stored here, so the set stays cleared).
TEST(WFrameRebuild, FontsWithoutAWindowAndColoursOfAnOpenOrder)
{
    WoodWindow w([] {
        auto &lookup = *static_cast<FakeProfileLookup *>(GlobalDataModules.OVBase);
        lookup.Profiles[101] = lookup.CompatRows[0];
        TGlassDescr glass;
        glass.IsSet = 1;
        return TWFrame::CreateFromContour(1000, 600, 1, 0, 0, 1, nullptr, 1, 1, glass, 1);
    });
    ASSERT_NE(w.Frame, nullptr);
    w.Data.Wood.ColorTexts = {{7, QStringLiteral("Дуб")}};
    TWoodColors colors;
    colors.Mode = 1;
    colors.Inside.ColorId = colors.Outside.ColorId = 7;
    w.Frame->SetWoodColors(colors);
    FakeMainWindow main;
    for (const bool large : {true, false}) {
        main.Large = large;
        TSaveFrame saved = w.Frame->SaveToSvFrame();
        const auto rebuilt = TMainFrame::CreateFromSvFrame(saved, nullptr, nullptr, 1, {}, nullptr);
        ASSERT_NE(rebuilt, nullptr);
        EXPECT_EQ(rebuilt->LabelFont.height, large ? 35 : 15);
        EXPECT_EQ(rebuilt->VertLabelFont.height, large ? 35 : 15);
    }
    main.Order = 7;
    TSaveFrame saved = w.Frame->SaveToSvFrame();
    const auto rebuilt = TMainFrame::CreateFromSvFrame(saved, &w.Window, nullptr, 1, {}, nullptr);
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_EQ(rebuilt->LabelFont.height, 20);
    EXPECT_EQ(rebuilt->GetWoodColors().Inside.ColorId, 0);
    EXPECT_EQ(rebuilt->GetWoodColors().Mode, 0);
}

// With as many openings as stored, stored opening i gives opening i its glass; with fewer stored,
// each stored opening goes to the opening that lies over it, and the other keeps none of it.
TEST(WFrameRebuild, OpeningsAreMatchedByGeometryWhenTheCountsDiffer)
{
    WoodWindow w([] {
        auto &lookup = *static_cast<FakeProfileLookup *>(GlobalDataModules.OVBase);
        lookup.Profiles[101] = lookup.CompatRows[0];
        TGlassDescr glass;
        glass.IsSet = 1;
        return TWFrame::CreateFromContour(1000, 600, 1, 0, 0, 1, nullptr, 1, 1, glass, 1);
    });
    ASSERT_NE(w.Frame, nullptr);
    ASSERT_NE(w.AddMullion(), nullptr);
    ASSERT_EQ(w.Frame->Planes.size(), 2);
    for (TPlane *plane : w.Frame->Planes) {
        TGlassDescr glass;
        glass.IsSet = 1;
        glass.PckTp = 1;
        glass.GlsSz[0] = plane->GetBoxCentre().X < 500 ? 4 : 6; // tells the two apart
        plane->SetGlassDescr(glass);
    }
    w.Frame->OwnerForm = nullptr;
    const auto paneOf = [](const TMainFrame &frame, bool left) {
        for (const TPlane *plane : frame.Planes)
            if ((plane->GetBoxCentre().X < 500) == left)
                return plane->GetGlassDescr() ? plane->GetGlassDescr()->GlsSz[0] : -1;
        return -2;
    };
    const struct {
        const char *Name;
        bool DropLeft;
        int Left, Right;
    } cases[] = {{"as many as stored", false, 4, 6}, {"the left one not stored", true, 0, 6}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        TSaveFrame saved = w.Frame->SaveToSvFrame();
        ASSERT_EQ(saved.Planes.size(), 2u);
        if (c.DropLeft) {
            const TGeoPoint first = saved.Planes[0].Vertices.front().Point;
            const bool firstIsLeft = first.X < 500;
            saved.Planes.erase(saved.Planes.begin() + (firstIsLeft ? 0 : 1));
            // Its first vertex on the mullion, which the left opening shares.
            auto &vertices = saved.Planes[0].Vertices;
            std::rotate(vertices.begin(),
                        std::min_element(vertices.begin(), vertices.end(),
                                         [](const auto &a, const auto &b) { return a.Point.X < b.Point.X; }),
                        vertices.end());
        }
        const auto rebuilt = TMainFrame::CreateFromSvFrame(saved, nullptr, nullptr, 1, {}, nullptr);
        ASSERT_NE(rebuilt, nullptr);
        if (c.DropLeft) {
            EXPECT_NE(paneOf(*rebuilt, true), 4) << "nothing stored for it";
            EXPECT_NE(paneOf(*rebuilt, true), 6) << "the right one's, though they share a vertex";
        } else {
            EXPECT_EQ(paneOf(*rebuilt, true), c.Left);
        }
        EXPECT_EQ(paneOf(*rebuilt, false), c.Right);
    }
}

// What the plastic rebuild restores from the outer frame's extras a wooden one restores too: a
// switched-off bar element stays switched off on its bar, and the extra price stays.
TEST(WFrameRebuild, SwitchedOffElementsAndTheExtraPriceSurviveReopening)
{
    WoodWindow w([] {
        auto &lookup = *static_cast<FakeProfileLookup *>(GlobalDataModules.OVBase);
        lookup.Profiles[101] = lookup.CompatRows[0];
        TGlassDescr glass;
        glass.IsSet = 1;
        return TWFrame::CreateFromContour(1000, 600, 1, 0, 0, 1, nullptr, 1, 1, glass, 1);
    });
    ASSERT_NE(w.Frame, nullptr);
    w.Frame->OwnerForm = nullptr;
    TWorkElem off;
    off.Frame = w.Frame.get();
    off.Owner = w.Frame->Bars[1];
    off.Kind = 1;
    off.ElemId = 5;
    off.Excluded = 1;
    w.Frame->Overrides.push_back(off);
    w.Frame->ExtraPrice = 125.5;
    TSaveFrame saved = w.Frame->SaveToSvFrame();
    const auto rebuilt = TMainFrame::CreateFromSvFrame(saved, nullptr, nullptr, 1, {}, nullptr);
    ASSERT_NE(rebuilt, nullptr);
    ASSERT_NE(AsWoodenFrame(rebuilt.get()), nullptr);
    ASSERT_EQ(rebuilt->Overrides.size(), 1u);
    EXPECT_EQ(rebuilt->Overrides[0].Excluded, 1);
    EXPECT_EQ(rebuilt->Overrides[0].ElemId, 5);
    EXPECT_EQ(rebuilt->Overrides[0].Owner, rebuilt->Bars[1]);
    EXPECT_DOUBLE_EQ(rebuilt->ExtraPrice, 125.5);
}
