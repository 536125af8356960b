/*
 * Checks how a mullion takes its connector from the linked database and how the text of the
 * current compatibility row is read. The first test builds a small frame in memory and joins its
 * bars by hand, then lets ConnectorArticles fill in the joints. The second moves through the
 * compatibility list and reads the description after each move.
 */
#include "designer/data/tests/LookupFixture.h"
#include "designer/model/bar/Impost.h"
#include "designer/model/frame/MainFrame.h"

#include <gtest/gtest.h>

using vh::test::LookupFixture;

namespace {

// A bar of a frame at 1 mm per drawing unit, its profile set by the test.
class FrameBar : public TImpost {
public:
    FrameBar(TMainFrame *owner, TBarKind kind, TGeoPoint from, TGeoPoint to)
    {
        BindOwner(owner);
        Kind = kind;
        b = from;
        e = to;
        // Mid is worked out once from the ends, so a bar moved later needs it set again; the
        // mullion below gets (500, 300).
        Mid = {(from.X + to.X) / 2, (from.Y + to.Y) / 2};
    }
};

} // namespace

class OVBaseConnectorsTest : public LookupFixture {};

// The demo mullion profile has a connector for square joints with two screws of its own.
TEST_F(OVBaseConnectorsTest, ASquareMullionTakesItsConnectorWithTheItemsAttachedToIt)
{
    TOVBase &ov = linked();
    EXPECT_EQ(ov.FindIron(5, "FERB", ""), 700);
    EXPECT_EQ(ov.CountIron(700), 1);

    TMainFrame frame;
    frame.OVBase = &ov;
    frame.Scale = 1;
    FrameBar top(&frame, TBarKind::FrameBar, {970, 30}, {30, 30});
    FrameBar bottom(&frame, TBarKind::FrameBar, {30, 570}, {970, 570});
    FrameBar mullion(&frame, TBarKind::Impost, {500, 30}, {500, 570});
    ASSERT_TRUE(ov.GetCompatProfile(1, 4, false, false, 5, 1, 1));
    mullion.SetProfile(5, 4);
    EXPECT_EQ(mullion.ProfId, 5);
    EXPECT_EQ(mullion.ZT, 'Z');
    EXPECT_EQ(mullion.DrawColor, vh::gdi::RGB(255, 255, 255));

    mullion.Links.NeighbourB = &top;
    mullion.Links.NeighbourE = &bottom;
    mullion.Ends.JointKindB = mullion.Ends.JointKindE = TJointKind::Mechanical;
    mullion.Ends.JointB.Flags = mullion.Ends.JointE.Flags = JointFlag::ConnectorWanted;
    // Each end adds two articles: connector 700 and the one attached row that CountIron found for
    // it.
    EXPECT_EQ(mullion.ConnectorArticles(), 2 + 2);
    EXPECT_EQ(mullion.Ends.JointB.ConnectorId, 700);
    EXPECT_EQ(mullion.Ends.JointE.ConnectorId, 700);
    EXPECT_TRUE(ui.messages().isEmpty());
}

TEST_F(OVBaseConnectorsTest, TheDescriptionOfTheCurrentCompatibilityRow)
{
    TOVBase &ov = linked();
    EXPECT_EQ(ov.GetCompatDescr(), "") << "no list yet";
    ASSERT_TRUE(ov.GetCompatProfile(1, 3, false, false, 4, -1, 1));
    EXPECT_EQ(ov.GetCompatDescr(), "Створка 77");
    // No row fits profile 99, so the search leaves the list without a current row and the earlier
    // text must not linger.
    EXPECT_FALSE(ov.CheckProfileCompat(1, 3, false, false, 99, 1));
    EXPECT_EQ(ov.GetCompatDescr(), "") << "past the last row";
}
