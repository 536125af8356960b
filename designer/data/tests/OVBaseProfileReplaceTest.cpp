/*
 * Checks that a profile's row can be found by its id alone, and that swapping one profile for
 * another in a frame does not disturb the shared list LocCompat. The second test opens that list,
 * changes the profile in a tree of bars, then compares the query text and reads the list again for
 * two profile types.
 */
#include "designer/data/tests/LookupFixture.h"
#include "designer/model/Impost.h"
#include "designer/model/MainFrame.h"
#include "designer/model/tests/ModelTestSupport.h"

#include <gtest/gtest.h>

using vh::test::LookupFixture;

namespace {

// Returns the ids in list order and leaves the cursor at eof, so a caller that needs a current row
// must position the list again.
QList<int> compIds(vh::db::DataSet &list)
{
    QList<int> ids;
    for (list.first(); !list.eof(); list.next())
        ids << list.fieldByName("COMP_ID").asInteger();
    return ids;
}

} // namespace

class OVBaseProfileReplaceTest : public LookupFixture {};

TEST_F(OVBaseProfileReplaceTest, AProfilesOwnRowWhateverItsSystemAndTypes)
{
    TOVBase &ov = linked();
    const std::optional<TCompatRow> row = ov.FindProfileCompatRow(3);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->Prof.ID, 3);
    EXPECT_EQ(row->Prof.GABAR, 77);
    EXPECT_EQ(row->Prof.W2, 45);
    EXPECT_EQ(row->Prof.ZT, 'Z');
    EXPECT_EQ(row->Prof.COLOR_ID, 1);
    EXPECT_EQ(row->Prof.ARM_GABAR, 30);
    EXPECT_EQ(row->Descr, "Створка 77");
    EXPECT_FALSE(ov.FindProfileCompatRow(999)) << "a profile in no list";
    EXPECT_TRUE(ui.messages().isEmpty());
}

// Replacing a profile in a tree reads the new profile by a statement of its own: the shared
// compatibility list keeps its query and answers as before.
TEST_F(OVBaseProfileReplaceTest, ReplacingAProfileLeavesTheCompatibilityListWorking)
{
    TOVBase &ov = linked();
    ASSERT_TRUE(ov.GetCompatProfile(1, 1, false, false, 0, -1, 1));
    const QString sharedSql = ov.LocCompat.sql();
    RectangleFrame r;
    r.Frame.OVBase = &ov;
    for (TImpost *bar : r.Frame.Bars) {
        bar->OVBase = &ov;
        // The mullion starts with profile 5, so the change from 1 to 2 must pass it by and reach
        // the other bars.
        bar->ProfId = bar == r.Mullion ? 5 : 1;
    }

    r.Frame.ChangeProfile(1, 2);

    for (TImpost *bar : r.Frame.Bars) {
        EXPECT_EQ(bar->ProfId, bar == r.Mullion ? 5 : 2);
        if (bar != r.Mullion)
            EXPECT_EQ(bar->ProfColor, 2);
    }
    EXPECT_EQ(ov.LocCompat.sql(), sharedSql);
    EXPECT_TRUE(ov.GetCompatProfile(1, 1, false, false, 0, -1, 1));
    EXPECT_EQ(compIds(ov.LocCompat), QList<int>({1, 2}));
    EXPECT_TRUE(ov.GetCompatProfile(1, 3, false, false, 0, -1, 1));
    EXPECT_EQ(compIds(ov.LocCompat), QList<int>({3, 4}));
    EXPECT_TRUE(ui.messages().isEmpty());
}
