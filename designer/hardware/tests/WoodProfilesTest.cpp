/*
 * Tests how the wood module picks profiles by width and overlays by depth, width and element type,
 * and how it lists the overlay sizes on offer. Each case inserts its own profiles and parameters
 * with prepare, or uses the demo's, and then creates the module on that database with empty
 * caches. Counters on the module's queries tell a cached answer from a fresh read. The last test
 * covers the range container by itself, because the overlay listing relies on it to merge sizes
 * and drop those already held.
 */
#include "designer/hardware/tests/DataSetProbes.h"
#include "designer/hardware/tests/WoodDMFixture.h"

#include <gtest/gtest.h>

namespace {

class WoodProfilesTest : public vh::test::WoodDMFixture {
protected:
    // An overlay of overlay profile type 9, a default for the element types given.
    static QStringList overlay(int32_t id, double gabar, const char *depth, QList<int> defaultFor)
    {
        // Parameter ids are derived from the overlay's id: 9201 uses 92010 to 92013 for the fixed
        // rows. The depth is pasted in as SQL text, so "null" makes a row that exists but has no
        // value.
        QStringList rows{
            QString("insert into PROFILE (ID, GABAR, DESCR, PURP) values (%1, %2, 'Накладка %1', 'WANK')")
                .arg(id)
                .arg(gabar),
            QString("insert into PROF_PARAMS (ID, PROF_ID, PAR_NAME, VAL_I) values (%1, %2, 'WDAL_PROF_TYPE', 9)")
                .arg(id * 10)
                .arg(id),
            QString("insert into PROF_PARAMS (ID, PROF_ID, PAR_NAME, VAL_F) values (%1, %2, 'WDAL_DEPTH', %3)")
                .arg(id * 10 + 1)
                .arg(id)
                .arg(depth),
            QString("insert into PROF_PARAMS (ID, PROF_ID, PAR_NAME, VAL_F) values (%1, %2, 'WDAL_ANGLE', 15)")
                .arg(id * 10 + 2)
                .arg(id),
            QString("insert into PROF_PARAMS (ID, PROF_ID, PAR_NAME, VAL_I) values (%1, %2, 'WDAL_HOR_LINE_CNT', 3)")
                .arg(id * 10 + 3)
                .arg(id)};
        // One row per element type, numbered from id x 10 + 4. Up to six fit before the ids run
        // into those of the next overlay.
        for (int i = 0; i < defaultFor.size(); ++i)
            rows << QString(
                        "insert into PROF_PARAMS (ID, PROF_ID, PAR_NAME, VAL_I) values (%1, %2, 'WDAL_DEF_TYPE', %3)")
                        .arg(id * 10 + 4 + i)
                        .arg(id)
                        .arg(defaultFor[i]);
        return rows;
    }

    // Everything starts at -1, so a test can tell an output set to 0 from one never written.
    struct Found {
        bool ok = false;
        int32_t id = -1;
        double depth = -1, angle = -1, gabar = -1;
        int32_t hor = -1, horDop = -1, ver = -1, verDop = -1;
    };
    Found find(int32_t elemType, double maxDepth, bool sizeMustMatch, double size, int32_t preferred)
    {
        // Uses the wood member directly, so createWoodDM has to run first. The overlay profile
        // type is fixed at 9, the one that overlay() inserts.
        Found f;
        f.ok = wood->FindOverlay(9, elemType, maxDepth, sizeMustMatch, size, preferred, f.id, f.depth, f.angle, f.gabar,
                                 f.hor, f.horDop, f.ver, f.verDop);
        return f;
    }
};

} // namespace

// The narrowest compatible profile at least as wide; the size is taken as a float.
TEST_F(WoodProfilesTest, AProfileForASizeIsTheNarrowestWideEnough)
{
    // The wider profile comes first in the compatibility rows, so a lookup that took the first row
    // would fail for the small sizes.
    prepare({"insert into PROFILE (ID, GABAR, DESCR) values (9101, 58, 'Доборный 58')",
             "insert into PROFILE (ID, GABAR, DESCR) values (9102, 68, 'Доборный 68')",
             "insert into COMPATIBLE1 (ID, SYS_ID, WIN_TP_ID, PROF_TP_ID, PROF_ID) values (9101, 77, 1, 18, 9102)",
             "insert into COMPATIBLE1 (ID, SYS_ID, WIN_TP_ID, PROF_TP_ID, PROF_ID) values (9102, 77, 1, 18, 9101)"});
    TWoodDM &wood = createWoodDM();
    // A width equal to the size is enough, so 58 still gives the 58 mm profile, while 58.01 moves
    // on to 68. Beyond the widest the answer is 0.
    const struct {
        float size;
        int32_t id;
    } cases[] = {{0, 9101}, {57.9f, 9101}, {58, 9101}, {58.01f, 9102}, {68, 9102}, {68.1f, 0}};
    for (const auto &c : cases)
        EXPECT_EQ(wood.GetProfForSize(77, 1, 18, c.size), c.id) << c.size;
    EXPECT_EQ(wood.GetProfForSize(77, 2, 18, 10), 0);
}

TEST_F(WoodProfilesTest, TheWidestProfileIsCachedAndItsAbsenceToldAtEveryCall)
{
    TWoodDM &wood = createWoodDM();
    vh::test::OpenCounter runs(wood.LstProfCompat);
    // The demo's extension bars of the wooden system: 20, 40 and 60 mm.
    const int32_t widest = wood.GetProfForSizeOrWarn(2, 1, 18);
    EXPECT_EQ(wood.GetProfForSizeOrWarn(2, 1, 18), widest);
    // A size of 41 is just over the 40 mm bar and leaves the 60 mm one, which ties the cached
    // answer to the widest profile without naming its id.
    EXPECT_EQ(wood.GetProfForSize(2, 1, 18, 41), widest);
    EXPECT_EQ(runs.count, 1);
    EXPECT_TRUE(ui.messages().isEmpty());

    // One answer for each of the two calls, since each shows its own message.
    ui.answer(vh::ui::IdOk).answer(vh::ui::IdOk);
    EXPECT_EQ(wood.GetProfForSizeOrWarn(1, 52, 3), 0);
    EXPECT_EQ(wood.GetProfForSizeOrWarn(1, 52, 3), 0);
    ASSERT_EQ(ui.messages().size(), 2);
    for (const vh::ui::MessageRequest &m : ui.messages()) {
        // The number is the three arguments written one after another: 1, 52 and 3.
        EXPECT_EQ(m.text, "Нет профиля для 1523 в списке совместимости");
        EXPECT_EQ(m.buttons(), vh::ui::Buttons::Ok);
    }
    // One read for the profile found and two for the missing one: a failed lookup is not cached,
    // so a profile added later is found.
    EXPECT_EQ(runs.count, 3);

    // After "Очистить кэш" the widest profile is read again, once.
    wood.ClearCaches();
    EXPECT_EQ(wood.GetProfForSizeOrWarn(2, 1, 18), widest);
    EXPECT_EQ(wood.GetProfForSizeOrWarn(2, 1, 18), widest);
    EXPECT_EQ(runs.count, 4);
}

// Rows come deepest first; an overlay qualifies when it is a default for the element type, is
// shallower than the limit and, when asked, exactly as wide as the size.
TEST_F(WoodProfilesTest, TheOverlayChosenIsTheFirstThatQualifiesOrThePreferredOne)
{
    QStringList rows;
    // By depth the order is 9203 (25), 9201 (20), 9202 (18) and 9204, whose null depth counts as
    // 0. This differs from the order of insertion.
    rows << overlay(9201, 70, "20", {1}) << overlay(9202, 90, "18", {1, 3}) << overlay(9203, 70, "25", {2})
         << overlay(9204, 80, "null", {1});
    prepare(rows);
    createWoodDM();
    // A preferred overlay wins when it qualifies by itself; otherwise the choice falls back to the
    // first in depth order. The limit is exclusive: with 20 the overlay 20 deep drops out and
    // 9202, at 18, is taken.
    const struct {
        const char *name;
        int32_t elemType;
        double maxDepth;
        bool sizeMustMatch;
        double size;
        int32_t preferred;
        int32_t id;
    } cases[] = {
        {"the deepest default", 1, 100, false, 0, 0, 9201},
        {"the preferred one", 1, 100, false, 0, 9202, 9202},
        {"a preferred one that is no default", 1, 100, false, 0, 9203, 9201},
        {"as deep as the limit", 1, 20, false, 0, 0, 9202},
        {"a missing depth reads 0", 1, 100, true, 80, 0, 9204},
        {"the size must match", 1, 100, true, 90, 0, 9202},
        {"another element type", 2, 100, false, 0, 0, 9203},
        {"the second element type of an overlay", 3, 100, false, 0, 0, 9202},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const Found f = find(c.elemType, c.maxDepth, c.sizeMustMatch, c.size, c.preferred);
        EXPECT_TRUE(f.ok);
        EXPECT_EQ(f.id, c.id);
    }
    const Found deepest = find(1, 100, false, 0, 0);
    EXPECT_EQ(deepest.depth, 20);
    EXPECT_EQ(deepest.angle, 15);
    EXPECT_EQ(deepest.gabar, 70);
    EXPECT_EQ(deepest.hor, 3);
    EXPECT_EQ(deepest.horDop, 0); // line counts without a row read 0
    EXPECT_EQ(deepest.ver, 0);

    // None qualifies: everything but the width is zeroed.
    const Found none = find(1, 100, true, 75, 0);
    EXPECT_FALSE(none.ok);
    EXPECT_EQ(none.id, 0);
    EXPECT_EQ(none.depth, 0);
    EXPECT_EQ(none.angle, 0);
    EXPECT_EQ(none.hor, 0);
    // The width keeps its starting -1, so after a false answer a caller finds there whatever it
    // had before.
    EXPECT_EQ(none.gabar, -1);
}

TEST_F(WoodProfilesTest, OverlaySizesAreListedAsNormalisedRanges)
{
    QStringList rows;
    // Two overlays share the width 1000, one belongs to another element type and one is deeper
    // than the first limit of 25.
    rows << overlay(9201, 1000, "20", {1}) << overlay(9202, 1000, "18", {1}) << overlay(9203, 1200, "16", {2})
         << overlay(9204, 1500, "30", {1});
    prepare(rows);
    TWoodDM &wood = createWoodDM();
    TSizeRanges ranges;
    TIdTextList list{{"старое", 1}};
    QString text = "старый";
    // With the flag false the element type does not restrict the list, so 9203 appears too, while
    // 9204 is too deep at 30. The equal widths give a single range, but both overlays stay in the
    // list, deepest first.
    ASSERT_TRUE(wood.ListOverlays(9, 1, false, 25, 0, &ranges, &list, text));
    EXPECT_EQ(text, "1000,1200");
    EXPECT_EQ(ranges.Ranges(), (std::vector<TSizeRanges::TRange>{{1000, 1000}, {1200, 1200}}));
    EXPECT_EQ(list, TIdTextList({{"Накладка 9201", 9201}, {"Накладка 9202", 9202}, {"Накладка 9203", 9203}}));

    // Only the element type's own, with an offset, into ranges the caller had: 1000.5 lies in one.
    TSizeRanges held;
    held.Add(900, 1100);
    held.Add(1490, 1490);
    // The offset is added to each width: 1000 becomes 1000.5, already inside 900...1100, and 1500
    // becomes 1500.5. The text uses a decimal comma, so its last item "1500,5" is one number and
    // not two.
    ASSERT_TRUE(wood.ListOverlays(9, 1, true, 100, 0.5, &held, nullptr, text));
    EXPECT_EQ(text, "900...1100,1490,1500,5");

    // Nothing found, or no ranges to fill: false with an empty list and text.
    EXPECT_FALSE(wood.ListOverlays(8, 1, false, 100, 0, &ranges, &list, text));
    EXPECT_TRUE(list.isEmpty());
    EXPECT_TRUE(text.isEmpty());
    // Filled again because the previous call emptied it; otherwise the check below would pass
    // without the call doing anything.
    list = {{"старое", 1}};
    EXPECT_FALSE(wood.ListOverlays(9, 1, false, 100, 0, nullptr, &list, text));
    EXPECT_TRUE(list.isEmpty());
}

TEST(SizeRangesTest, RangesHeldAreNotAddedAndNormalisingMergesOverlaps)
{
    TSizeRanges r;
    r.Add(5, 8);
    r.Add(1, 3);
    r.Add(6, 7); // held by the first
    r.Add(2, 5); // touches it
    r.Add(10, 10);
    r.Add(9.5, 10);
    // A span counts as held when a single range covers all of it: 6 to 8 lies in 5 to 8, whereas 7
    // to 9 sticks out at the end.
    EXPECT_TRUE(r.Contains(6, 8));
    EXPECT_FALSE(r.Contains(7, 9));
    // Six additions leave five ranges, because adding merges nothing and skips just what is
    // already held. The range from 9.5 to 10 is stored beside the 10 it covers.
    EXPECT_EQ(r.Ranges().size(), 5u);
    r.Normalize();
    // Normalising sorts and then joins: 1 to 3 overlaps 2 to 5, which meets 5 to 8 at its end,
    // giving 1 to 8. The gap up to 9.5 keeps the second range apart.
    EXPECT_EQ(r.Ranges(), (std::vector<TSizeRanges::TRange>{{1, 8}, {9.5, 10}}));
}
