/*
 * Checks the row a bar has in the window's element list: its caption and the sub-item texts for
 * length, radius and height. ListedFrame puts a fake window behind the frame and adds the
 * mullion's row, and the tests then set StoredLength or the arc geometry, call FormatSizeTexts or
 * RefreshListItem, and read the row back. A row must exist before FormatSizeTexts has anything to
 * write to.
 */
#include "designer/model/tests/JointTestSupport.h"

#include <gtest/gtest.h>

namespace {

// A frame shown in a window whose element list holds a row for the mullion.
struct ListedFrame : PlainRectangle {
    FakeDesignWindow Window;
    FakeDesignWindow::Item *Row = nullptr;

    ListedFrame()
    {
        // The window and the profile have to be in place before AddListItem, since the row is made
        // in that window.
        Frame.OwnerForm = &Window;
        Lookup.Profiles[Mullion->ProfId] = Profile(Mullion->ProfId, 80, 10, 'T');
        Mullion->Scale = 1;
        Mullion->ZT = 'L';
        EXPECT_TRUE(Mullion->AddListItem());
        Row = Window.ItemOf(Mullion);
    }
    // The window goes first: the bars must not reach for its rows.
    ~ListedFrame() { Frame.OwnerForm = nullptr; }
    // The mullion as an arc bar whose outline arcs have the radius and height given, b1-e2 the
    // larger side.
    void MakeArcOf(double radius, double height)
    {
        Mullion->Shape = TBarShape::Arc;
        Mullion->be = std::make_unique<TGeoArc>();
        Mullion->b1e2 = std::make_unique<TGeoArc>();
        Mullion->e1b2 = std::make_unique<TGeoArc>();
        Mullion->b1e2->Radius = radius;
        Mullion->e1b2->Radius = radius - 60;
        Mullion->b1 = {0, height};
        Mullion->e2 = {1000, height};
        // The chord b1-e2 lies at y = height and the arc's middle at y = 0, so the rise is exactly
        // the height given.
        Mullion->b1e2->Middle = {500, 0};
    }
};

TEST(ImpostListItem, SizeTextsFollowTheRowsSubItems)
{
    const QString profile = QStringLiteral("Профиль %1").arg(101);
    struct Case {
        const char *name;
        QStringList before;
        QStringList after;
    } cases[] = {
        {"the profile only: sizes appended", {profile}, {profile, "1000", "-", "-"}},
        {"no sub-items: the length comes first", {}, {"1000", "-", "-"}},
        {"all there: replaced", {profile, "1", "2", "3", "4"}, {profile, "1000", "-", "-", "4"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ListedFrame f;
        ASSERT_NE(f.Row, nullptr);
        f.Row->Sub = c.before;
        // Emptied so that a caption left over from AddListItem cannot satisfy the check below.
        f.Row->Caption.clear();
        f.Mullion->StoredLength = 1000.4;
        f.Mullion->FormatSizeTexts();
        EXPECT_EQ(f.Row->Sub, c.after);
        EXPECT_EQ(f.Row->Caption, f.Mullion->GetCaption());
    }
}

TEST(ImpostListItem, AnArcBarShowsItsRadiusAndHeightRoundedHalvesToEven)
{
    // Halves on both sides of an even number tell this rounding from plain half-up: 1000.5 gives
    // 1000, but 1001.5 gives 1002.
    struct Case {
        double radius, height;
        const char *r, *h;
    } cases[] = {
        {1000.5, 2.5, "1000", "2"},
        {1001.5, 3.5, "1002", "4"},
        {1200.4, 150.6, "1200", "151"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.radius);
        ListedFrame f;
        f.MakeArcOf(c.radius, c.height);
        f.Mullion->StoredLength = 1500;
        f.Mullion->FormatSizeTexts();
        EXPECT_EQ(f.Row->Sub, (QStringList{QStringLiteral("Профиль 101"), "1500", c.r, c.h}));
    }
}

TEST(ImpostListItem, ABarWithoutRowGetsNoTexts)
{
    PlainRectangle r;
    r.Mullion->StoredLength = 1000;
    // Formatting must neither fail without a row nor create one.
    r.Mullion->FormatSizeTexts();
    EXPECT_EQ(r.Mullion->ListItem, nullptr);
}

TEST(ImpostListItem, RefreshMakesTheRowAgainWithItsTexts)
{
    for (const bool excluded : {false, true}) {
        SCOPED_TRACE(excluded);
        ListedFrame f;
        f.Row->Sub = {"stale", "1", "2", "3"};
        f.Mullion->StoredLength = 540;
        f.Mullion->Excluded = excluded ? 1 : 0;
        f.Mullion->RefreshListItem();
        if (excluded) {
            EXPECT_TRUE(f.Window.Items.empty());
            EXPECT_EQ(f.Mullion->ListItem, nullptr);
            continue;
        }
        // Read through the window, not through f.Row, which was taken before the row was made
        // again.
        ASSERT_EQ(f.Window.Items.size(), 1u);
        EXPECT_EQ(f.Mullion->ListItem, f.Window.Items.front().get());
        EXPECT_EQ(f.Window.Items.front()->Sub, (QStringList{QStringLiteral("Профиль 101"), "540", "-", "-"}));
    }
}

} // namespace
