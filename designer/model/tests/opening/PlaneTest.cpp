// The opening's relations to other openings and bars, its detached copy, its glass and the
// match with a saved opening.
#include "designer/model/tests/JointTestSupport.h"
#include "designer/model/tests/PlaneTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// An opening over free-standing corners, no bars, no owner.
struct FreePlane {
    explicit FreePlane(std::vector<TGeoPoint> corners) : Corners(std::move(corners))
    {
        for (TGeoPoint &p : Corners)
            Plane.AddVertex(&p, nullptr);
    }
    std::vector<TGeoPoint> Corners;
    TPlane Plane{nullptr, {}};
};

std::vector<TGeoPoint> Shifted(std::vector<TGeoPoint> corners, Extended d)
{
    for (TGeoPoint &p : corners)
        p = {p.X + d, p.Y + d};
    return corners;
}

const std::vector<TGeoPoint> Square{{0, 0}, {500, 0}, {500, 500}, {0, 500}};

} // namespace

TEST(PlaneVertices, SharingNeedsTwoVerticesWithinAThousandth)
{
    struct Case {
        const char *Name;
        std::vector<TGeoPoint> Other;
        bool Shares;     // the square's vertices found in the other
        bool SharedBack; // the other's vertices found in the square
    };
    const Case cases[] = {
        {"a common side", {{500, 0}, {1000, 0}, {1000, 500}, {500, 500}}, true, true},
        {"touching at one corner", {{500, 500}, {1000, 500}, {1000, 1000}, {500, 1000}}, false, false},
        {"the same corners 0.005 off", Shifted(Square, 0.005L), false, false},
        {"the same corners 0.0005 off", Shifted(Square, 0.0005L), true, true},
        // Each vertex of the asking opening counts once, whatever it matches.
        {"one corner twice", {{0, 0}, {0, 0}, {-500, 0}}, false, true},
    };
    FreePlane square(Square);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        FreePlane other(c.Other);
        EXPECT_EQ(square.Plane.SharesVertices(&other.Plane), c.Shares);
        EXPECT_EQ(other.Plane.SharesVertices(&square.Plane), c.SharedBack);
    }
    EXPECT_FALSE(square.Plane.SharesVertices(nullptr));
    // Entries without a corner are skipped on both sides.
    FreePlane holes({{0, 0}, {500, 0}});
    holes.Plane.AddVertex(nullptr, nullptr);
    EXPECT_TRUE(holes.Plane.SharesVertices(&square.Plane));
    EXPECT_TRUE(square.Plane.SharesVertices(&holes.Plane));
}

TEST(PlaneVertices, HasVertexAtWithinAHundredth)
{
    FreePlane square(Square);
    const struct {
        TGeoPoint P;
        bool Has;
    } cases[] = {
        {{0.005, 0.005}, true}, // counts here, not for SharesVertices
        {{499.991, 500.0099}, true},
        {{0.01, 0}, false},
        {{250, 0}, false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(square.Plane.HasVertexAt(c.P), c.Has) << static_cast<double>(c.P.X);
}

TEST(PlaneCopy, KeepsTheContourAndTheBeadExclusionOnly)
{
    OpeningFixture f;
    TPlane *source = f.Rectangle({0, 0}, {1000, 500});
    source->Profile.ID = 7;
    source->Selected = 1;
    source->BeadExcluded = 1;
    source->Excluded = 1;
    const std::unique_ptr<TPlane> copy = TPlane::CreateCopy(*source);
    ASSERT_EQ(copy->Vertices.size(), 4);
    for (qsizetype i = 0; i < 4; ++i) {
        EXPECT_EQ(copy->Vertices[i].Corner, source->Vertices[i].Corner);
        EXPECT_EQ(copy->Vertices[i].SideBar, source->Vertices[i].SideBar);
    }
    EXPECT_EQ(copy->Owner, nullptr);
    EXPECT_EQ(copy->Profile.ID, 0);
    EXPECT_EQ(copy->BeadExcluded, 1);
    EXPECT_EQ(copy->Excluded, 0);
    EXPECT_EQ(copy->Selected, 0);
    EXPECT_FALSE(copy->DecorBars.has_value());
    EXPECT_TRUE(copy->SharesVertices(source));
    // Without an owner the copy has no glass.
    EXPECT_EQ(copy->GetGlassDescr(), nullptr);
    copy->SetGlassColor(5);
    EXPECT_EQ(f.Bars[0]->GlassB2.IdShtpClr, 0);
}

TEST(PlaneCopy, DecorEditingReopensEmptyOnACopy)
{
    OpeningFixture f;
    TPlane *source = f.Rectangle({0, 0}, {1000, 500});
    auto *decor = new OpeningBar(&f.Frame);
    f.Frame.Bars.append(std::unique_ptr<TImpost>(decor));
    decor->IsDecor = 1;
    decor->Mid = {500, 250};
    source->HasDecor = 1;
    const std::unique_ptr<TPlane> copy = TPlane::CreateCopy(*source);
    ASSERT_TRUE(copy->DecorBars.has_value());
    ASSERT_TRUE(copy->DecorLines.has_value());
    EXPECT_TRUE(copy->DecorBars->isEmpty());
    EXPECT_TRUE(copy->DecorLines->isEmpty());
    EXPECT_EQ(copy->HasDecor, 0);
}

TEST(PlaneBars, CornerSharedWithABarInCornerOrder)
{
    PlainRectangle r;
    // The opening left of the mullion, as the plane rebuild chains it.
    TPlane left(&r.Frame, {});
    left.AddVertex(&r.Left->b2, r.Left);
    left.AddVertex(&r.Bottom->b2, r.Bottom);
    left.AddVertex(&r.Mullion->e2, r.Mullion);
    left.AddVertex(&r.Mullion->b1, r.Top);
    struct Case {
        const char *Name;
        TImpost *Bar;
        TGeoPoint *Corner; // none: no corner shared
    };
    const Case cases[] = {
        // The first vertex that meets the bar wins: (60, 60) is the left bar's b2.
        {"left frame bar", r.Left, &r.Left->b2},
        {"bottom frame bar", r.Bottom, &r.Bottom->b2},
        // (470, 540) meets the mullion's e2 before (470, 60) meets its b1.
        {"mullion", r.Mullion, &r.Mullion->e2},
        {"top frame bar", r.Top, &r.Top->e1},
        {"right frame bar", r.Right, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        TGeoPoint *corner = nullptr;
        EXPECT_EQ(left.SharesCornerWithBar(c.Bar, &corner), c.Corner != nullptr);
        EXPECT_EQ(corner, c.Corner);
        EXPECT_EQ(left.SharesCornerWithBar(c.Bar), c.Corner != nullptr);
        EXPECT_EQ(left.AdjoinsBar(c.Bar), c.Corner != nullptr);
    }
}

TEST(PlaneBars, WoodenFrameAdjoinsThroughSeparatedImposts)
{
    auto wooden = std::make_unique<WoodenFrame>();
    WoodenFrame &frame = *wooden;
    OpeningFixture f(std::move(wooden));
    TPlane *plane = f.Rectangle({0, 0}, {1000, 500});
    TPlane *other = f.Rectangle({2000, 0}, {3000, 500});
    TImpost *far = f.Bars[0];
    EXPECT_FALSE(plane->AdjoinsBar(far));
    frame.Separated[far] = {f.Bars[1], f.Bars[2]};
    EXPECT_FALSE(plane->AdjoinsBar(far));
    EXPECT_TRUE(other->AdjoinsBar(far)); // its own bar
    // A separated impost of the far bar that closes this opening.
    frame.Separated[far] = {f.Bars[1], plane->Vertices[2].SideBar};
    EXPECT_TRUE(plane->AdjoinsBar(far));
    EXPECT_FALSE(plane->SharesCornerWithBar(far));
}

TEST(PlaneBars, CollectInnerBarsByTheirMiddle)
{
    OpeningFixture f;
    TPlane *plane = f.Rectangle({0, 0}, {1000, 500}); // its region: 42 to 958 by 42 to 458
    struct BarCase {
        const char *Name;
        bool Decor, Arc;
        TGeoPoint Mid, ArcMiddle;
    };
    const BarCase cases[] = {
        {"straight inside", true, false, {500, 250}, {}},
        {"straight on the bars", true, false, {20, 250}, {}},
        {"not decorative", false, false, {500, 250}, {}},
        {"arc by its axis middle", true, true, {500, 470}, {300, 100}},
        {"arc whose axis middle is outside", true, true, {500, 250}, {300, 470}},
        {"truncated to 41.9 stays out", true, false, {41.9, 250}, {}},
    };
    std::vector<TImpost *> bars;
    for (const BarCase &s : cases) {
        auto *bar = new OpeningBar(&f.Frame);
        f.Frame.Bars.append(std::unique_ptr<TImpost>(bar));
        bar->IsDecor = s.Decor ? 1 : 0;
        bar->Mid = s.Mid;
        if (s.Arc) {
            bar->Shape = TBarShape::Arc;
            bar->be = std::make_unique<TGeoArc>();
            bar->be->Middle = s.ArcMiddle;
        }
        bars.push_back(bar);
    }
    QList<TImpost *> found;
    plane->CollectInnerBars(nullptr, found);
    EXPECT_EQ(found, (QList<TImpost *>{bars[0], bars[3]}));
    // A bar already listed is not added again; a given region replaces the opening's.
    const vh::gdi::Region left = vh::gdi::Region::rect(0, 0, 100, 500);
    plane->CollectInnerBars(&left, found);
    EXPECT_EQ(found, (QList<TImpost *>{bars[0], bars[3], bars[1], bars[5]}));
    // A detached copy has no owner and finds nothing.
    QList<TImpost *> none;
    TPlane::CreateCopy(*plane)->CollectInnerBars(nullptr, none);
    EXPECT_TRUE(none.isEmpty());
}

TEST(PlaneGlass, ReadAtTheFirstVertexWrittenAtEveryCorner)
{
    OpeningFixture f;
    TPlane *plane = f.Rectangle({0, 0}, {1000, 500});
    // Vertex 0 at (0, 0) is a corner of bar 0 and of bar 3: bar order decides.
    const std::vector<OpeningBar *> bars = f.Bars;
    TGlassDescr *first = plane->GetGlassDescr();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, bars[0]->GlassDescrAtCorner(plane->Vertices[0].Corner));
    EXPECT_EQ(first, f.Frame.GetPlaneGlass(plane->Vertices[0].Corner));

    TGlassDescr glass;
    glass.IdProv = 3;
    glass.PckTp = 1;
    plane->SetGlassDescr(glass);
    int written = 0;
    for (OpeningBar *bar : bars) {
        for (const TGlassDescr *g : {&bar->GlassB1, &bar->GlassB2, &bar->GlassE1, &bar->GlassE2}) {
            if (g->IsSet) {
                ++written;
                EXPECT_EQ(g->IdProv, 3);
                EXPECT_EQ(g->PckTp, 1);
            }
        }
        // The outer corners meet no vertex.
        EXPECT_EQ(bar->GlassB1.IsSet, 0);
        EXPECT_EQ(bar->GlassE2.IsSet, 0);
    }
    EXPECT_EQ(written, 8);

    plane->SetGlassColor(9);
    EXPECT_EQ(first->IdShtpClr, 9);
    int coloured = 0;
    for (OpeningBar *bar : bars)
        for (const TGlassDescr *g : {&bar->GlassB2, &bar->GlassE1})
            coloured += g->IdShtpClr == 9;
    EXPECT_EQ(coloured, 4); // one descriptor per vertex: the first bar's
}

TEST(PlaneGlass, NoneWithoutVertices)
{
    OpeningFixture f;
    TPlane empty(&f.Frame, {});
    EXPECT_EQ(empty.GetGlassDescr(), nullptr);
    TGeoPoint nowhere{5, 5};
    EXPECT_EQ(f.Frame.GetPlaneGlass(&nowhere), nullptr);
}

TEST(PlaneMatch, SavedOpeningByCentreOrOverlap)
{
    struct Case {
        const char *Name;
        std::vector<TGeoPoint> Saved;
        double Scale;
        bool Matches;
    };
    // The inner region covers 42 <= x < 958, 42 <= y < 458; each strip below is one row high
    // and its centre lies outside.
    const Case cases[] = {
        {"the same opening", {{0, 0}, {1000, 0}, {1000, 500}, {0, 500}}, 1, true},
        {"centre inside, small", {{499, 249}, {501, 249}, {501, 251}}, 1, true},
        {"overlap of exactly 100", {{858, 100}, {1158, 100}, {1158, 101}, {858, 101}}, 1, false},
        {"overlap of 101", {{857, 100}, {1157, 100}, {1157, 101}, {857, 101}}, 1, true},
        {"overlap of 25 at scale 2 is 100", {{933, 100}, {1233, 100}, {1233, 101}, {933, 101}}, 2, false},
        {"overlap of 26 at scale 2 is 104", {{932, 100}, {1232, 100}, {1232, 101}, {932, 101}}, 2, true},
        {"apart", {{2000, 0}, {3000, 0}, {3000, 500}}, 1, false},
        {"two points make no region", {{0, 0}, {1000, 500}}, 1, false},
        {"nothing saved", {}, 1, false},
        {"far out in the 32-bit range", {{2.1e9, 2.1e9}, {2.14e9, 2.1e9}, {2.14e9, 2.14e9}, {2.1e9, 2.14e9}}, 1, false},
        {"not a number", {{NAN, 0}, {1000, NAN}, {1000, 500}}, 1, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        OpeningFixture f;
        f.Frame.Scale = c.Scale;
        const TPlane *plane = f.Rectangle({0, 0}, {1000, 500});
        EXPECT_EQ(plane->MatchesSavedPlane(c.Saved), c.Matches);
    }
}
