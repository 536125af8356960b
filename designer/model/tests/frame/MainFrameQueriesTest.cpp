#include "designer/geometry/Points.h"
#include "designer/model/tests/JointTestSupport.h"

#include <cfenv>
#include <gtest/gtest.h>

namespace {

// The opening of the frame whose first corner lies left of x.
TPlane *PlaneLeftOf(const TMainFrame &frame, Extended x)
{
    for (TPlane *plane : frame.Planes)
        if (plane->CornerAt(0).X < x)
            return plane;
    return nullptr;
}

} // namespace

// The outer opening's sizes: area in square metres, width and height rounded, the shape record of
// the outer frame; zeros for a sash and for a frame without outer opening.
TEST(MainFrameQueries, OuterSizesAndShape)
{
    RectangleFrame r;
    TShapeInfo info;
    info.Price = 5;
    r.Frame.FillShapeInfo(info);
    EXPECT_EQ(info.One, 0);
    EXPECT_EQ(info.Price, 0);
    EXPECT_EQ(r.Frame.GetArea(), 0);
    EXPECT_EQ(r.Frame.GetOuterWidth(), 0);

    r.Frame.RebuildPlanes();
    r.Frame.Price = 123.5;
    r.Frame.OpeningType = TOpeningType::WindowSash;
    EXPECT_DOUBLE_EQ(r.Frame.GetArea(), 0.6);
    EXPECT_EQ(r.Frame.GetOuterWidth(), 1000);
    EXPECT_EQ(r.Frame.GetOuterHeight(), 600);
    r.Frame.FillShapeInfo(info);
    EXPECT_EQ(info.OpeningType, 1);
    EXPECT_EQ(info.ShapeKind, 1);
    EXPECT_DOUBLE_EQ(info.BottomLength, 1.0);
    EXPECT_DOUBLE_EQ(info.OtherLength, 2.2);
    EXPECT_DOUBLE_EQ(info.BoxArea, 0.6);
    EXPECT_EQ(info.One, 1.0);
    EXPECT_EQ(info.Price, 123.5);

    TMainFrame sash;
    sash.ParentFrame = &r.Frame;
    r.Frame.FillShapeInfo(info);
    sash.FillShapeInfo(info);
    EXPECT_EQ(info.One, 0);
}

// The outer measures hold the caller's floating-point flags: the same sizes whatever the caller
// left raised, and exactly its flags after (the kernel's own answered faults do not leak).
TEST(MainFrameQueries, OuterSizesKeepTheCallersFloatFlags)
{
    RectangleFrame r;
    r.Frame.RebuildPlanes();
    for (const int callerFlags : {0, FE_INVALID, FE_DIVBYZERO | FE_OVERFLOW}) {
        SCOPED_TRACE(callerFlags);
        std::feclearexcept(FE_ALL_EXCEPT);
        std::feraiseexcept(callerFlags);
        const double area = r.Frame.GetArea();
        const int32_t width = r.Frame.GetOuterWidth(), height = r.Frame.GetOuterHeight();
        EXPECT_EQ(std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW), callerFlags);
        std::feclearexcept(FE_ALL_EXCEPT);
        EXPECT_DOUBLE_EQ(area, 0.6);
        EXPECT_EQ(width, 1000);
        EXPECT_EQ(height, 600);
    }
}

// The openings either side of a mullion do not overlap; one laid over another does.
TEST(MainFrameQueries, OverlappingPlanes)
{
    RectangleFrame r;
    r.Frame.RebuildPlanes();
    ASSERT_EQ(r.Frame.Planes.size(), 2);
    EXPECT_FALSE(r.Frame.HasOverlappingPlanes());
    TPlane *copy = r.Frame.Planes.append(std::make_unique<TPlane>(&r.Frame, r.Frame.FrameProf));
    for (const TPlaneVertex &v : r.Frame.Planes[0]->Vertices)
        copy->AddVertex(v.Corner, v.SideBar);
    EXPECT_TRUE(r.Frame.HasOverlappingPlanes());
}

// The opening holding the order glass: its glass, its box less 10 mm each way, and whether the
// root's common glass is that glass; none for another id, for an opening whose bead is excluded
// and for one a sash fills.
TEST(MainFrameQueries, PlaneByGlassId)
{
    struct Case {
        const char *Name;
        int32_t Asked;
        bool BeadExcluded, Filled;
        bool Found;
    } cases[] = {
        {"found", 77, false, false, true},
        {"other id", 78, false, false, false},
        {"bead excluded", 77, true, false, false},
        {"sash fills it", 77, false, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        RectangleFrame r;
        r.Frame.RebuildPlanes();
        TPlane *left = PlaneLeftOf(r.Frame, 300);
        ASSERT_TRUE(left);
        TGlassDescr glass;
        glass.IdProv = 4;
        glass.Trans = 77;
        left->SetGlassDescr(glass);
        r.Frame.CommonGlass = glass;
        left->BeadExcluded = c.BeadExcluded ? 1 : 0;
        if (c.Filled) {
            TMainFrame *sash = r.Frame.Sashes.append(std::make_unique<TMainFrame>());
            sash->OwnPlane = TPlane::CreateCopy(*left);
        }
        TGlassDescr *found = nullptr;
        double width = 0, height = 0;
        bool common = false;
        TPlane *plane = r.Frame.FindPlaneByGlassId(c.Asked, found, width, height, common);
        EXPECT_EQ(plane, c.Found ? left : nullptr);
        if (!c.Found)
            continue;
        ASSERT_TRUE(found);
        EXPECT_EQ(found->Trans, 77);
        EXPECT_DOUBLE_EQ(width, 400);
        EXPECT_DOUBLE_EQ(height, 470);
        EXPECT_TRUE(common);
    }
}

// The width across a bar, or across the frame bar a sash bar rests on; a sash bar resting on
// nothing, or on an impost, has none.
TEST(MainFrameQueries, BarWidthAcross)
{
    RectangleFrame r;
    r.Frame.Scale = 2;
    double width = 0, second = 5;
    ASSERT_TRUE(r.Frame.GetBarWidthAcross(r.Left, width, second));
    EXPECT_DOUBLE_EQ(width, 120);
    EXPECT_EQ(second, 0);

    PlainRectangle sash;
    TImpost *sashBar = sash.Left;
    sashBar->Kind = TBarKind::SashBar;
    EXPECT_FALSE(r.Frame.GetBarWidthAcross(sashBar, width, second));
    sashBar->ParentBars.append(r.Top);
    ASSERT_TRUE(r.Frame.GetBarWidthAcross(sashBar, width, second));
    EXPECT_DOUBLE_EQ(width, 120);
    sashBar->ParentBars = {r.Mullion};
    EXPECT_FALSE(r.Frame.GetBarWidthAcross(sashBar, width, second));
    sashBar->ParentBars.clear();
}

// Two bars are mutual neighbours only when each ends on the other.
TEST(MainFrameQueries, MutualNeighbours)
{
    RectangleFrame r;
    EXPECT_FALSE(AreNotMutualNeighbours(r.Left, r.Bottom));
    EXPECT_FALSE(AreNotMutualNeighbours(r.Bottom, r.Left));
    EXPECT_TRUE(AreNotMutualNeighbours(r.Mullion, r.Top)); // the top does not end on the mullion
    EXPECT_TRUE(AreNotMutualNeighbours(r.Left, r.Right));
}

// Reference points across a splitting bar: midpoints, or for a bar lying along the other its
// midpoint and the other's end across the splitter from it.
TEST(MainFrameQueries, SplitReferencePoints)
{
    for (const double y : {400.0, 200.0}) {
        SCOPED_TRACE(y);
        RectangleFrame r;
        TImpost *splitter = r.AddTransom(300, true);
        TImpost *along = r.AddTransom(y, false); // lies along the mullion
        const TGeoPoint across = y > 300 ? r.Mullion->b : r.Mullion->e;
        TGeoPoint pa, pb;
        SplitReferencePoints(r.Mullion, pa, along, pb, splitter);
        EXPECT_TRUE(SamePoint(pa, across));
        EXPECT_TRUE(SamePoint(pb, along->Mid));
        SplitReferencePoints(along, pa, r.Mullion, pb, splitter);
        EXPECT_TRUE(SamePoint(pa, along->Mid));
        EXPECT_TRUE(SamePoint(pb, across));
        SplitReferencePoints(r.Left, pa, r.Right, pb, splitter);
        EXPECT_TRUE(SamePoint(pa, r.Left->Mid));
        EXPECT_TRUE(SamePoint(pb, r.Right->Mid));
    }
}

// After a bar moved, imposts pinned to its points follow, unless each ends on the other or the
// pin's bit is clear.
TEST(MainFrameQueries, NeighbourJointsFollowPinnedCorners)
{
    struct Case {
        const char *Name;
        bool Mutual, Flag;
        bool Follows;
    } cases[] = {{"pinned", false, true, true}, {"mutual", true, true, false}, {"stale", false, false, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        PlainRectangle r;
        TImpost *transom = r.AddTransom(300, true);
        transom->Links.CornerPnt[2] = &r.Mullion->b1; // e1
        transom->Links.CornerFlags = c.Flag ? CornerFlag::PinE1 : 0;
        if (c.Mutual)
            r.Mullion->Links.NeighbourB = transom;
        r.Mullion->b1 = {471, 250};
        r.Frame.UpdateNeighbourJoints(r.Mullion);
        EXPECT_EQ(SamePoint(transom->e1, {471, 250}), c.Follows);
    }
}

// The highlighted element: the frame's, else the first sash's. Asked with an element: the sashes
// first, then the frame's element of the same sort; a bar asked of a frame without one clears the
// frame's highlight and opening selection.
TEST(MainFrameQueries, Highlighted)
{
    RectangleFrame r;
    r.Frame.RebuildPlanes();
    TMainFrame *sash = r.Frame.Sashes.append(std::make_unique<TMainFrame>());
    sash->ParentFrame = &r.Frame;
    TPlane *plane = r.Frame.Planes[0];

    EXPECT_TRUE(std::holds_alternative<std::monostate>(r.Frame.GetHighlighted()));
    sash->HighlightedElement = r.Left;
    EXPECT_EQ(std::get<TImpost *>(r.Frame.GetHighlighted()), r.Left);
    r.Frame.HighlightedElement = plane;
    EXPECT_EQ(std::get<TPlane *>(r.Frame.GetHighlighted()), plane);

    // The sash answers a bar first.
    EXPECT_EQ(std::get<TImpost *>(r.Frame.GetHighlighted(TMainFrame::THighlight(r.Top))), r.Left);
    sash->HighlightedElement = std::monostate{};
    EXPECT_EQ(std::get<TPlane *>(r.Frame.GetHighlighted(TMainFrame::THighlight(plane))), plane);
    plane->Selected = 1;
    EXPECT_TRUE(std::holds_alternative<std::monostate>(r.Frame.GetHighlighted(TMainFrame::THighlight(r.Top))));
    EXPECT_TRUE(std::holds_alternative<std::monostate>(r.Frame.HighlightedElement));
    EXPECT_EQ(plane->Selected, 0);

    r.Frame.HighlightedElement = r.Top;
    sash->HighlightedElement = plane;
    r.Frame.ClearHighlight();
    EXPECT_TRUE(std::holds_alternative<std::monostate>(r.Frame.GetHighlighted()));
}

// The order glass ids of every corner descriptor, sashes too, go to 0; nothing else does.
TEST(MainFrameQueries, ClearBarCutMarks)
{
    RectangleFrame r;
    PlainRectangle inSash;
    r.Left->GlassB2.Trans = 5;
    r.Left->GlassB2.IdProv = 3;
    r.Top->GlassE1.Trans = 6;
    r.Frame.ClearBarCutMarks();
    EXPECT_EQ(r.Left->GlassB2.Trans, 0);
    EXPECT_EQ(r.Left->GlassB2.IdProv, 3);
    EXPECT_EQ(r.Top->GlassE1.Trans, 0);
}

// A contour bar lying on a bar drawn as its axis only; imposts and other parent bars do not
// count. Stulp sashes are kinds 5 and 6.
TEST(MainFrameQueries, LineOnlyParentAndStulp)
{
    RectangleFrame parent;
    PlainRectangle sash;
    EXPECT_FALSE(sash.Frame.HasLineOnlyAttachedBar());
    sash.Left->ParentBars.append(parent.Left);
    sash.Mullion->ParentBars.append(parent.Top);
    parent.Top->LineOnly = 1;
    EXPECT_FALSE(sash.Frame.HasLineOnlyAttachedBar());
    parent.Left->LineOnly = 1;
    EXPECT_TRUE(sash.Frame.HasLineOnlyAttachedBar());
    sash.Left->ParentBars.clear();
    sash.Mullion->ParentBars.clear();

    for (const auto &[kind, stulp] : {std::pair{TFrameKind::StulpR, true}, std::pair{TFrameKind::StulpL, true},
                                      std::pair{TFrameKind::TurnL, false}, std::pair{TFrameKind::Outer, false}}) {
        sash.Frame.KindCode = kind;
        EXPECT_EQ(sash.Frame.IsStulpSash(), stulp);
    }
}

// Every bar's row, the sashes' too, is made again with its texts.
TEST(MainFrameQueries, RefreshBarItems)
{
    PlainRectangle r;
    FakeDesignWindow window;
    r.Frame.OwnerForm = &window;
    TMainFrame *sash = r.Frame.Sashes.append(std::make_unique<TMainFrame>());
    sash->ParentFrame = &r.Frame;
    sash->OVBase = &r.Lookup;
    TImpost *sashBar = sash->Bars.append(PlainBar::Make(sash, 3));
    sash->OwnerForm = &window;
    for (TImpost *bar : {r.Mullion, sashBar}) {
        ASSERT_TRUE(bar->AddListItem());
        window.ItemOf(bar)->Sub = {"stale"};
    }
    r.Frame.RefreshBarItems();
    for (TImpost *bar : {r.Mullion, sashBar}) {
        ASSERT_TRUE(window.ItemOf(bar));
        EXPECT_NE(window.ItemOf(bar)->Sub, QStringList{"stale"});
    }
    sash->OwnerForm = nullptr;
    r.Frame.OwnerForm = nullptr;
}
