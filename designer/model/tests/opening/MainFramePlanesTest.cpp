#include "designer/geometry/Points.h"
#include "designer/model/tests/JointTestSupport.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

namespace {

// The opening of the frame whose corner box starts at that left edge, none when there is none.
TPlane *PlaneFrom(const TMainFrame &frame, int left, int top = -1)
{
    for (TPlane *plane : frame.Planes) {
        const vh::gdi::TRect box = CornerBox(*plane);
        if (box.Left == left && (top == -1 || box.Top == top))
            return plane;
    }
    return nullptr;
}

// A design window with or without elements picked together for alignment.
struct PickingWindow : FakeDesignWindow {
    bool Picked = false;
    bool MultiSelectionEmpty() const override { return !Picked; }
};

// A design window whose multi-selection check fails, to break a rebuild half way.
struct ThrowingWindow : FakeDesignWindow {
    bool MultiSelectionEmpty() const override { throw std::runtime_error("multi-selection"); }
};

} // namespace

// A new rectangular window: the frame bars close one inner opening along their inner corners and
// one outer opening along the outer ones; the outline's box corner is the window's origin.
TEST(MainFramePlanes, RectangleFromTheConstructor)
{
    GlobalProfiles profiles;
    const std::unique_ptr<TMainFrame> f =
        TMainFrame::CreateFromContour(1000, 600, 1, 10, 20, 0, nullptr, 1, 0, TGlassDescr{}, 1);
    ASSERT_EQ(f->Planes.size(), 1);
    ASSERT_EQ(f->OuterPlanes.size(), 1);
    const int width = int(f->Bars[0]->Width);
    EXPECT_EQ(f->Planes[0]->Vertices.size(), 4);
    EXPECT_EQ(f->OuterPlanes[0]->Vertices.size(), 4);
    EXPECT_EQ(CornerBox(*f->OuterPlanes[0]), (vh::gdi::TRect{10, 20, 1010, 620}));
    EXPECT_EQ(CornerBox(*f->Planes[0]), (vh::gdi::TRect{10 + width, 20 + width, 1010 - width, 620 - width}));
    EXPECT_POINT(f->OuterBoxCorner, (TGeoPoint{10, 20}));
    EXPECT_EQ(f->Planes[0]->Owner, f.get());
    EXPECT_FALSE(f->OuterContour.Segs.empty());
}

// The rectangle with a mullion: two inner openings either side of it, one outer opening; without
// the mullion one inner opening.
TEST(MainFramePlanes, ImpostSplitsTheOpening)
{
    for (const bool withMullion : {true, false}) {
        SCOPED_TRACE(withMullion);
        RectangleFrame r;
        if (!withMullion)
            r.Frame.Bars.removeAt(r.Frame.Bars.indexOf(r.Mullion));
        r.Frame.RebuildPlanes();
        ASSERT_EQ(r.Frame.OuterPlanes.size(), 1);
        EXPECT_EQ(CornerBox(*r.Frame.OuterPlanes[0]), (vh::gdi::TRect{0, 0, 1000, 600}));
        if (withMullion) {
            ASSERT_EQ(r.Frame.Planes.size(), 2);
            ASSERT_TRUE(PlaneFrom(r.Frame, 60));
            ASSERT_TRUE(PlaneFrom(r.Frame, 530));
            EXPECT_EQ(CornerBox(*PlaneFrom(r.Frame, 60)), (vh::gdi::TRect{60, 60, 470, 540}));
            EXPECT_EQ(CornerBox(*PlaneFrom(r.Frame, 530)), (vh::gdi::TRect{530, 60, 940, 540}));
        } else {
            ASSERT_EQ(r.Frame.Planes.size(), 1);
            EXPECT_EQ(CornerBox(*r.Frame.Planes[0]), (vh::gdi::TRect{60, 60, 940, 540}));
        }
        for (const TPlane *plane : r.Frame.Planes)
            EXPECT_EQ(plane->SideLengths.size(), size_t(plane->Vertices.size()));
    }
}

// An arc bar over a straight bar: the inner and the outer opening have two corners each, kept
// because one side is an arc.
TEST(MainFramePlanes, ArcOverStraightGivesTwoCornerOpenings)
{
    GlobalProfiles profiles;
    const std::unique_ptr<TMainFrame> f = TMainFrame::CreateFromPoints(ArchOverSillContour(), 1, 0, nullptr, 1, 0);
    ASSERT_TRUE(f);
    ASSERT_EQ(f->Bars.size(), 2);
    ASSERT_EQ(f->Planes.size(), 1);
    ASSERT_EQ(f->OuterPlanes.size(), 1);
    EXPECT_EQ(f->Planes[0]->Vertices.size(), 2);
    EXPECT_EQ(f->OuterPlanes[0]->Vertices.size(), 2);
    // The outline's region follows the circle about the arc's centre through its corners up to
    // the top.
    const double radius = double(PntDistance({500, 700}, *f->OuterPlanes[0]->Vertices[0].Corner));
    const vh::gdi::TRect box = f->CreateContourRegion(f->OuterPlanes[0]).boundingBox();
    EXPECT_NEAR(box.Top, 700 - radius, 1);
    EXPECT_LT(box.Top, 100);
    EXPECT_POINT(f->OuterBoxCorner, PntFromInts(box.Left, box.Top));
}

// Pieces chain when their ends lie less than 0.01 apart in x and in y, at the next piece's start
// or, failing that, its end; a gap of 0.01 stops the trace.
TEST(MainFramePlanes, TraceJoinsPieceEndsCloserThanAHundredth)
{
    struct Case {
        Extended Gap;
        bool Reversed; // the second piece runs toward the first
        qsizetype Vertices;
    } cases[] = {
        {0.0099L, false, 2},
        {0.0099L, true, 2},
        {0.01L, false, 1},
        {0.01L, true, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(double(c.Gap));
        SCOPED_TRACE(c.Reversed);
        TMainFrame frame;
        TGeoPoint a{0, 0}, b{100, 0}, bNear{100 + c.Gap, c.Gap}, d{100, 100};
        TSideSeg second;
        second.PStart = c.Reversed ? &d : &bNear;
        second.PEnd = c.Reversed ? &bNear : &d;
        std::vector<TSideSeg> pool = {second};
        QList<TPlaneVertex> vertices = {{&a, nullptr}};
        const bool appended = frame.TracePlaneContour(pool, vertices, b);
        EXPECT_EQ(appended, c.Vertices == 2);
        ASSERT_EQ(vertices.size(), c.Vertices);
        EXPECT_EQ(pool.empty(), c.Vertices == 2);
        if (c.Vertices == 2) {
            EXPECT_EQ(vertices[1].Corner, &bNear);
        }
    }
}

// A rebuild that splits the selected opening selects the half whose inner region overlaps the
// old one more: the lower half for a transom high up, the upper one for a transom low down. With
// elements picked together in the window no opening is selected again.
TEST(MainFramePlanes, SplitSelectionGoesToTheLargerOverlap)
{
    struct Case {
        double TransomY;
        bool MultiSelection;
        int SelectedTop; // -1: none selected
    } cases[] = {{200, false, 230}, {400, false, 60}, {200, true, -1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.TransomY);
        SCOPED_TRACE(c.MultiSelection);
        PickingWindow window;
        window.Picked = c.MultiSelection;
        RectangleFrame r;
        r.Frame.OwnerForm = &window;
        r.Frame.RebuildPlanes();
        ASSERT_TRUE(PlaneFrom(r.Frame, 60));
        PlaneFrom(r.Frame, 60)->Selected = 1;
        r.AddTransom(c.TransomY, true);
        r.Frame.RebuildPlanes();
        ASSERT_EQ(r.Frame.Planes.size(), 3);
        for (const TPlane *plane : r.Frame.Planes) {
            const vh::gdi::TRect box = CornerBox(*plane);
            EXPECT_EQ(plane->Selected, box.Left == 60 && box.Top == c.SelectedTop) << box.Left << " " << box.Top;
        }
    }
}

// The exclusion flags stay with the new opening that shares two corners with the old one; the
// openings split off elsewhere take none.
TEST(MainFramePlanes, ExcludedOpeningStaysExcluded)
{
    RectangleFrame r;
    r.Frame.RebuildPlanes();
    ASSERT_TRUE(PlaneFrom(r.Frame, 60));
    PlaneFrom(r.Frame, 60)->Excluded = 1;
    PlaneFrom(r.Frame, 530)->BeadExcluded = 1;
    r.AddTransom(300, false);
    r.Frame.RebuildPlanes();
    ASSERT_EQ(r.Frame.Planes.size(), 3);
    const TPlane *left = PlaneFrom(r.Frame, 60);
    const TPlane *upperRight = PlaneFrom(r.Frame, 530, 60);
    const TPlane *lowerRight = PlaneFrom(r.Frame, 530, 330);
    ASSERT_TRUE(left && upperRight && lowerRight);
    EXPECT_EQ(left->Excluded, 1);
    EXPECT_EQ(left->BeadExcluded, 0);
    // Each right half shares two corners with the old right opening.
    EXPECT_EQ(upperRight->BeadExcluded, 1);
    EXPECT_EQ(lowerRight->BeadExcluded, 1);
    EXPECT_EQ(upperRight->Excluded, 0);
}

namespace {

// The rectangle with a mullion and one sash whose own plane and glass plane the test places.
struct SashInRectangle {
    RectangleFrame R;
    TMainFrame *Sash = nullptr;
    std::vector<std::unique_ptr<TGeoPoint>> Points; // corners of the sash's planes

    SashInRectangle()
    {
        R.Frame.RebuildPlanes();
        Sash = R.Frame.Sashes.append(TMainFrame::CreateEmpty());
        Sash->ParentFrame = &R.Frame;
        Sash->Planes.append(std::make_unique<TPlane>(Sash, TProfileRecord{}));
    }
    TPlane *Rectangle(TPlane &plane, int left, int top, int right, int bottom)
    {
        plane.Vertices.clear();
        for (const TGeoPoint p :
             {TGeoPoint{Extended(left), Extended(top)}, TGeoPoint{Extended(right), Extended(top)},
              TGeoPoint{Extended(right), Extended(bottom)}, TGeoPoint{Extended(left), Extended(bottom)}}) {
            Points.push_back(std::make_unique<TGeoPoint>(p));
            plane.AddVertex(Points.back().get(), nullptr);
        }
        return &plane;
    }
    void Glass(int left, int top, int right, int bottom) { Rectangle(*Sash->Planes[0], left, top, right, bottom); }
    TPlane *Own(int left, int top, int right, int bottom)
    {
        Sash->OwnPlane = std::make_unique<TPlane>(nullptr, TProfileRecord{});
        return Rectangle(*Sash->OwnPlane, left, top, right, bottom);
    }
};

} // namespace

// A sash keeps the opening with its own plane's corners; when that is gone it takes the opening
// its glass overlaps most, and with no overlap it keeps its own plane. Doors beside a bar that
// takes no overlap match an opening by one shared corner.
TEST(MainFramePlanes, SashTakesTheOpeningItFills)
{
    struct Case {
        const char *Name;
        int Glass[4];
        int Own[4];
        bool NoOverlapDoor;
        int ExpectedLeft; // left edge of the opening copied, -1 for the old own plane kept
    } cases[] = {
        {"own corners", {600, 100, 900, 500}, {60, 60, 470, 540}, false, 60},
        {"gone: most overlap", {400, 100, 900, 500}, {10, 10, 20, 20}, false, 530},
        {"gone: no overlap", {2000, 100, 2300, 500}, {10, 10, 20, 20}, false, -1},
        {"door by one corner", {100, 100, 400, 500}, {940, 540, 1500, 1500}, true, 530},
        {"window needs all corners", {100, 100, 400, 500}, {940, 540, 1500, 1500}, false, 60},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        SashInRectangle s;
        s.Glass(c.Glass[0], c.Glass[1], c.Glass[2], c.Glass[3]);
        const TPlane *own = s.Own(c.Own[0], c.Own[1], c.Own[2], c.Own[3]);
        if (c.NoOverlapDoor) {
            s.R.Left->ProfType = 2;
            s.Sash->OpeningType = TOpeningType::BalconyDoor;
        }
        s.R.Frame.RebuildPlanes();
        ASSERT_TRUE(s.Sash->OwnPlane);
        if (c.ExpectedLeft == -1) {
            EXPECT_EQ(s.Sash->OwnPlane.get(), own);
            continue;
        }
        const TPlane *source = PlaneFrom(s.R.Frame, c.ExpectedLeft);
        ASSERT_TRUE(source);
        EXPECT_EQ(s.Sash->OwnPlane->Owner, nullptr);
        ASSERT_EQ(s.Sash->OwnPlane->Vertices.size(), source->Vertices.size());
        for (qsizetype i = 0; i < source->Vertices.size(); ++i)
            EXPECT_EQ(s.Sash->OwnPlane->Vertices[i].Corner, source->Vertices[i].Corner);
        EXPECT_EQ(s.R.Frame.MatchSashPlanes(), 1);
    }
}

// Bar orientations are classified again only when the outline changed: not for a mullion moved
// inside, but once nothing is cached.
TEST(MainFramePlanes, OrientationFollowsOnlyAChangedOutline)
{
    RectangleFrame r;
    r.Frame.RebuildPlanes();
    const std::vector<TPrimInf> cached = r.Frame.OuterContour.Segs;
    for (TImpost *bar : r.Frame.Bars)
        bar->PosFlags = 0x7F;
    SetStraight(*r.Mullion, {400, 30}, {400, 570}, {370, 60}, {430, 60}, {430, 540}, {370, 540});
    r.Frame.RebuildPlanes();
    ASSERT_EQ(r.Frame.Planes.size(), 2);
    for (const TImpost *bar : r.Frame.Bars)
        EXPECT_EQ(bar->PosFlags, 0x7F);
    EXPECT_EQ(r.Frame.OuterContour.Segs.size(), cached.size());

    r.Frame.OuterContour.Segs.clear();
    r.Frame.RebuildPlanes();
    for (const TImpost *bar : r.Frame.Bars)
        EXPECT_NE(bar->PosFlags, 0x7F);
    EXPECT_EQ(r.Mullion->PosFlags, 0x10);
    EXPECT_FALSE(r.Frame.OuterContour.Segs.empty());
}

// An opening's glass is the descriptor of its first corner whose bar holds glassed glass; an
// opening without one keeps what its bars hold.
TEST(MainFramePlanes, GlassFromTheFirstGlassedCorner)
{
    RectangleFrame r;
    r.Frame.RebuildPlanes();
    TPlane *left = PlaneFrom(r.Frame, 60);
    ASSERT_TRUE(left);
    const QList<TPlaneVertex> corners = left->Vertices;
    ASSERT_EQ(corners.size(), 4);
    r.Frame.GetPlaneGlass(corners[0].Corner)->IdProv = 5; // not glassed
    for (const int i : {1, 2}) {
        TGlassDescr *glass = r.Frame.GetPlaneGlass(corners[i].Corner);
        glass->IsSet = 1;
        glass->IdProv = 6 + i;
    }
    r.Frame.RebuildPlanes();
    left = PlaneFrom(r.Frame, 60);
    ASSERT_TRUE(left);
    for (const TPlaneVertex &v : left->Vertices) {
        const TGlassDescr *glass = r.Frame.GetPlaneGlass(v.Corner);
        EXPECT_EQ(glass->IdProv, 7);
        EXPECT_EQ(glass->IsSet, 1);
    }
    for (const TPlaneVertex &v : PlaneFrom(r.Frame, 530)->Vertices)
        EXPECT_EQ(r.Frame.GetPlaneGlass(v.Corner)->IdProv, 0);
}

// A muntin set loses its opening while the openings are traced again and is linked to the new
// opening that holds one of its junctions.
TEST(MainFramePlanes, MuntinSetLinkedToItsNewOpening)
{
    RectangleFrame r;
    TShpros *set = r.Frame.Shpros.append(std::make_unique<TShpros>());
    set->Juncs->Items.push_back({.Pos = {700, 300}});
    TShpros *elsewhere = r.Frame.Shpros.append(std::make_unique<TShpros>());
    elsewhere->Juncs->Items.push_back({.Pos = {2000, 300}});
    r.Frame.RebuildPlanes();
    EXPECT_EQ(set->Plane, PlaneFrom(r.Frame, 530));
    EXPECT_EQ(elsewhere->Plane, nullptr);
    elsewhere->Plane = set->Plane;
    r.Frame.RebuildPlanes();
    EXPECT_EQ(set->Plane, PlaneFrom(r.Frame, 530));
    EXPECT_EQ(elsewhere->Plane, nullptr);
}

// A frame without bars ends with no openings, nothing cached and the box corner at (0, 0).
TEST(MainFramePlanes, FrameWithoutBars)
{
    TMainFrame frame;
    frame.OuterBoxCorner = {5, 5};
    frame.RebuildAllPlanes();
    EXPECT_TRUE(frame.Planes.isEmpty());
    EXPECT_TRUE(frame.OuterPlanes.isEmpty());
    EXPECT_TRUE(frame.OuterContour.Segs.empty());
    EXPECT_POINT(frame.OuterBoxCorner, (TGeoPoint{0, 0}));
}

// The window's decor opening moves to the rebuilt opening that shares two corners with it: the
// opening in its place, or the last of the halves it was split into.
TEST(MainFramePlanes, DecorPlaneFollowsTheRebuild)
{
    for (const bool split : {false, true}) {
        SCOPED_TRACE(split);
        FakeDesignWindow window;
        RectangleFrame r;
        r.Frame.OwnerForm = &window;
        r.Frame.RebuildPlanes();
        window.DecorPlane = PlaneFrom(r.Frame, 60);
        if (split)
            r.AddTransom(300, true);
        r.Frame.RebuildPlanes();
        const TPlane *last = nullptr;
        for (TPlane *plane : r.Frame.Planes)
            if (CornerBox(*plane).Left == 60)
                last = plane;
        ASSERT_TRUE(last);
        EXPECT_EQ(window.DecorPlane, last);
    }
}

// The rebuild holds the frame's lock, which its own thread may take again; an exception thrown
// inside the rebuild leaves it free for other threads.
TEST(MainFramePlanes, LockIsReentrantAndReleasedOnException)
{
    ThrowingWindow window;
    RectangleFrame r;
    {
        std::lock_guard<QRecursiveMutex> held(r.Frame.Lock);
        r.Frame.RebuildPlanes();
    }
    ASSERT_EQ(r.Frame.Planes.size(), 2);
    r.Frame.OwnerForm = &window;
    EXPECT_THROW(r.Frame.RebuildPlanes(), std::runtime_error);
    bool taken = false;
    std::thread other([&] {
        taken = r.Frame.Lock.try_lock();
        if (taken)
            r.Frame.Lock.unlock();
    });
    other.join();
    EXPECT_TRUE(taken);
    r.Frame.OwnerForm = nullptr;
}

// Duplicate corners go: each one equal to the corner kept before it, and a last one equal to the
// first. Openings are the same by all corners, or share one, only with equal counts.
TEST(MainFramePlanes, VertexSetsOfAnOpening)
{
    TGeoPoint a{0, 0}, b{100, 0}, b2{100, 0.000001L}, c{100, 100}, a2{0, 0};
    TPlane plane(nullptr, TProfileRecord{});
    for (TGeoPoint *p : {&a, &b, &b2, &c, &a2})
        plane.AddVertex(p, nullptr);
    plane.RemoveDuplicateVertices();
    ASSERT_EQ(plane.Vertices.size(), 3);
    EXPECT_EQ(plane.Vertices[1].Corner, &b);
    EXPECT_EQ(plane.Vertices[2].Corner, &c);

    TGeoPoint d{100.00005L, 100}, e{500, 500};
    TPlane same(nullptr, TProfileRecord{}), one(nullptr, TProfileRecord{}), fewer(nullptr, TProfileRecord{});
    for (TGeoPoint *p : {&c, &b, &a})
        same.AddVertex(p, nullptr);
    for (TGeoPoint *p : {&d, &e, &e})
        one.AddVertex(p, nullptr);
    for (TGeoPoint *p : {&a, &b})
        fewer.AddVertex(p, nullptr);
    EXPECT_TRUE(TPlane::SameVertexSet(plane, same));
    EXPECT_FALSE(TPlane::SameVertexSet(plane, one));
    EXPECT_TRUE(TPlane::SharesAnyVertex(one, plane));
    EXPECT_FALSE(TPlane::SharesAnyVertex(plane, fewer));
}
