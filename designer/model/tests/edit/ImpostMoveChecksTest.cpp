#include "designer/model/tests/TrialTestSupport.h"

#include <gtest/gtest.h>

namespace {

using vh::gdi::Region;

TEST(ImpostMoveChecks, EndRegionsAreEllipsesOfTheTruncatedBoxAroundTheEndCorners)
{
    // The corners 10 apart with W2 2 give a circle of radius 7 about their midpoint.
    struct Case {
        const char *name;
        TGeoPoint b1, b2;
        Region expected;
    } cases[] = {
        {"positive fractions", {10.7, 20.9}, {10.7, 30.9}, Region::ellipse(3, 18, 17, 32)},
        {"negative fractions truncate toward zero", {-10.7, -20.9}, {-10.7, -30.9}, Region::ellipse(-17, -32, -3, -18)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PlainRectangle r;
        TImpost *t = r.AddTransom(300, true);
        t->b1 = c.b1;
        t->b2 = c.b2;
        t->W2 = 2;
        t->RebuildEndRegions();
        ASSERT_TRUE(t->Ends.RgnB);
        EXPECT_EQ(*t->Ends.RgnB, c.expected);
    }
}

TEST(ImpostMoveChecks, EndCirclesSharingOnePixelOverlap)
{
    // The left bar's begin region against its begin neighbour's (the top bar's) own region: the
    // top bar has fewer than three bars ending on it.
    const Region own = Region::ellipse(0, 0, 20, 20);
    struct Case {
        int dx;
        long long shared;
    } cases[] = {{19, 1}, {20, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.dx);
        const Region other = Region::ellipse(c.dx, 5, c.dx + 20, 25);
        ASSERT_EQ(own.intersected(other).area(), c.shared);
        PlainRectangle r;
        r.Top->Links.Abutting = {r.Right, r.Left};
        r.Bottom->Links.Abutting = {r.Left, r.Right};
        r.Left->Ends.RgnB = own;
        r.Top->Ends.RgnB = other;
        EXPECT_EQ(r.Left->EndRegionsOverlap(), c.shared != 0);
    }
}

TEST(ImpostMoveChecks, TheBarsNextToAnImpostAreFoundAlongTheNeighbourNotInItsList)
{
    // Three transoms left of the mullion at 200, 300 and 340: the one at 300 crowds the one at
    // 340, whatever the order in which the mullion lists them (a moved bar keeps its place in the
    // list).
    const int orders[][3] = {{0, 1, 2}, {1, 0, 2}, {1, 2, 0}, {2, 1, 0}};
    for (const auto &order : orders) {
        SCOPED_TRACE(testing::Message() << order[0] << order[1] << order[2]);
        TrialRectangle rf;
        TImpost *transoms[] = {rf.AddTransom(300, true), rf.AddTransom(200, true), rf.AddTransom(340, true)};
        rf.Place();
        rf.Mullion->Links.Abutting = {transoms[order[0]], transoms[order[1]], transoms[order[2]]};
        EXPECT_TRUE(transoms[0]->EndRegionsOverlap());
        EXPECT_FALSE(transoms[1]->EndRegionsOverlap());
    }
}

// A window that counts how often it is marked modified.
class CountingWindow : public FakeDesignWindow {
public:
    void SetModified(bool modified) override
    {
        ++Marks;
        FakeDesignWindow::SetModified(modified);
    }
    int Marks = 0;
};

TEST(ImpostMoveChecks, AKeptMoveMarksTheConstructionOnceARefusedOneNotAtAll)
{
    // Moving the mullion changes the length of a transom on each side of it.
    struct Case {
        TGeoPoint P;
        bool Moved;
    } cases[] = {{{520, 300}, true}, {{1100, 300}, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Moved);
        CountingWindow window; // outlives the frame, which takes its leave of it
        TrialRectangle rf;
        TImpost *left = rf.AddTransom(300, true);
        TImpost *right = rf.AddTransom(200, false);
        rf.Place();
        rf.Recording.OwnerForm = &window;
        rf.ClearModified();
        const double leftLength = left->StoredLength;
        const double rightLength = right->StoredLength;
        PointsRecord before({rf.Mullion, left, right});

        EXPECT_EQ(rf.Mullion->MoveTo(c.P, false, true), c.Moved);
        EXPECT_EQ(window.Marks, c.Moved ? 1 : 0);
        EXPECT_EQ(rf.Recording.Modified, c.Moved ? 1 : 0);
        if (c.Moved) {
            EXPECT_NE(left->StoredLength, leftLength);
            EXPECT_NE(right->StoredLength, rightLength);
            continue;
        }
        EXPECT_TRUE(before.Unchanged());
        EXPECT_EQ(left->StoredLength, leftLength);
        EXPECT_EQ(right->StoredLength, rightLength);
    }
}

} // namespace
