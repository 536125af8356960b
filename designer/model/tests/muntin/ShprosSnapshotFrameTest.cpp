/*
 * Takes the layouts of a whole frame through SaveShprosToSvFrame and RestoreShpros and checks what
 * arrives. A FourOpenings frame gets its layouts from AddLayout, Save turns them into a
 * TSaveFrame, and a second, fresh FourOpenings receives the restore. A record names its opening by
 * index, so source and target need the same openings in the same order. Some tests spoil a layout
 * or a saved record in between to see which layouts are left out.
 */
#include "designer/model/muntin/ShprosSnapshot.h"

#include "designer/model/frame/MainFrame.h"
#include "designer/model/muntin/ShSizeLines.h"
#include "designer/model/tests/PlaneTestSupport.h"
#include "libs/designreader/SvFrame.h"

#include <gtest/gtest.h>

namespace {

// A frame at scale 1 with four openings side by side.
struct FourOpenings {
    // Opening i covers x from i * 1000 to i * 1000 + 900. AddLayout computes its bar positions
    // from the same step of 1000, so the two must change together.
    FourOpenings()
    {
        for (int i = 0; i < 4; ++i)
            f.Rectangle({i * 1000.0, 0}, {i * 1000.0 + 900, 800});
    }
    // A new layout of the frame on the opening with a cross and the given chamber.
    TShpros *AddLayout(int32_t plane, int32_t chamber)
    {
        // The frame's list owns the layout; the pointer returned is only borrowed.
        TShpros *layout = f.Frame.Shpros.append(std::make_unique<TShpros>());
        layout->Attach(f.Frame.Planes[plane]);
        layout->Chamber = chamber;
        const double x = plane * 1000.0;
        // The upright ends on the middle of the first bar without splitting it, so the layout has
        // two segments and four junctions, 0 to 3.
        layout->Segms->AddStraightAt({x + 100, 400}, {x + 800, 400});
        layout->Segms->AddStraightAt({x + 450, 100}, {x + 450, 400});
        // Junction 1 is the right end of the first bar. Its connector id differs from opening to
        // opening, which would reveal layouts restored in the wrong order.
        layout->Juncs->Items[1].ConnectorId = 40 + plane;
        layout->Juncs->Items[1].ConnColorId = 7;
        layout->Segms->Items[1].ProfileId = 55;
        return layout;
    }
    TSaveFrame Save() const
    {
        TSaveFrame saved;
        saved.Scale = 1;
        SaveShprosToSvFrame(saved, f.Frame);
        return saved;
    }
    OpeningFixture f;
};

} // namespace

TEST(ShprosSnapshotFrame, FrameWithoutLayoutsSavesNoneAndRestoresNone)
{
    FourOpenings frame;
    TSaveFrame saved = frame.Save();
    EXPECT_TRUE(saved.Shpros.empty());
    FourOpenings target;
    RestoreShpros(saved, target.f.Frame);
    EXPECT_TRUE(target.f.Frame.Shpros.isEmpty());
}

TEST(ShprosSnapshotFrame, ChamberAndOpeningTravelInThePlaneWord)
{
    FourOpenings frame;
    frame.AddLayout(3, 2);
    const TSaveFrame saved = frame.Save();
    ASSERT_EQ(saved.Shpros.size(), 1u);
    // The top byte holds chamber 2, the low 24 bits hold opening index 3.
    EXPECT_EQ(uint32_t(saved.Shpros[0].PlaneWord), 0x02000003u);

    FourOpenings target;
    RestoreShpros(saved, target.f.Frame);
    ASSERT_EQ(target.f.Frame.Shpros.size(), 1);
    const TShpros &layout = *target.f.Frame.Shpros[0];
    // The target has opening objects of its own, so the restored pointer must be the target's
    // fourth opening, not the source's.
    EXPECT_EQ(layout.Plane, target.f.Frame.Planes[3]);
    EXPECT_EQ(layout.Chamber, 2);
    EXPECT_EQ(layout.Scale, 1);
    EXPECT_FALSE(layout.SizeLines->VertLines.isEmpty()) << "dimension lines rebuilt";
}

TEST(ShprosSnapshotFrame, LayoutOfAMissingOpeningSavesAllOnesAndIsSkipped)
{
    FourOpenings frame;
    // Without an opening the index is -1, which fills the low 24 bits; chamber 1 stays in the top
    // byte. Read back, the index is 0xFFFFFF, far past the four openings, so the restore passes
    // over the record.
    frame.AddLayout(1, 1)->Plane = nullptr;
    const TSaveFrame saved = frame.Save();
    ASSERT_EQ(saved.Shpros.size(), 1u);
    EXPECT_EQ(uint32_t(saved.Shpros[0].PlaneWord), 0x01FFFFFFu);
    FourOpenings target;
    RestoreShpros(saved, target.f.Frame);
    EXPECT_TRUE(target.f.Frame.Shpros.isEmpty());
}

TEST(ShprosSnapshotFrame, RoundTripKeepsJunctionsSegmentsAndConnectorsInOrder)
{
    FourOpenings frame;
    const TShpros &original = *frame.AddLayout(0, 1);
    frame.AddLayout(2, 2);
    // New bars are selected. Without this check the expectation of no selection after the restore
    // could hold for a trivial reason.
    ASSERT_GT(original.SelectedCount(), 0);
    const TSaveFrame saved = frame.Save();

    FourOpenings target;
    RestoreShpros(saved, target.f.Frame);
    ASSERT_EQ(target.f.Frame.Shpros.size(), 2);
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(k);
        const TShpros &from = *frame.f.Frame.Shpros[k];
        const TShpros &to = *target.f.Frame.Shpros[k];
        // Openings are compared by index, because the two frames hold different objects.
        EXPECT_EQ(target.f.Frame.Planes.indexOf(to.Plane), frame.f.Frame.Planes.indexOf(from.Plane));
        ASSERT_EQ(to.Juncs->Count(), from.Juncs->Count());
        for (int32_t i = 0; i < from.Juncs->Count(); ++i) {
            const TShJunction &a = from.Juncs->Items[size_t(i)], &b = to.Juncs->Items[size_t(i)];
            EXPECT_EQ(std::tie(b.ConnectorId, b.ConnColorId, b.Reserved, b.BarCount),
                      std::tie(a.ConnectorId, a.ConnColorId, a.Reserved, a.BarCount));
            EXPECT_EQ(b.Pos.X, a.Pos.X);
            EXPECT_EQ(b.Pos.Y, a.Pos.Y);
        }
        ASSERT_EQ(to.Segms->Count(), from.Segms->Count());
        for (int32_t i = 0; i < from.Segms->Count(); ++i) {
            const TShSegment &a = from.Segms->Items[size_t(i)], &b = to.Segms->Items[size_t(i)];
            EXPECT_EQ(std::tie(b.ProfileId, b.ColorId, b.BeginJunc, b.EndJunc, b.Kind),
                      std::tie(a.ProfileId, a.ColorId, a.BeginJunc, a.EndJunc, a.Kind));
        }
        EXPECT_EQ(to.SelectedCount(), 0);
    }
}

TEST(ShprosSnapshotFrame, DamagedRecordIsDroppedAndTheOthersRestored)
{
    // Each case spoils one property of a sound record. Opening 4 is the first index past the four
    // openings, 0 to 3.
    const struct {
        const char *Name;
        void (*Damage)(TSaveShpros &);
    } cases[] = {
        {"opening out of range", [](TSaveShpros &r) { r.PlaneWord = TSaveShpros::MakePlaneWord(4, 1); }},
        {"junction outside the list",
         [](TSaveShpros &r) {
             // Offset 8 follows the 4-byte profile and colour ids. Junctions run from 0 to 3, so 9
             // is outside. The next two cases write to EndJunc at offset 12 and Kind at 16.
             r.Segms[8] = 9; // the first segment's BeginJunc, low byte
         }},
        {"negative junction", [](TSaveShpros &r) { r.Segms.replace(12, 4, QByteArray(4, '\xff')); }},
        {"kind 2", [](TSaveShpros &r) { r.Segms[16] = 2; }},
        {"partial junction entry", [](TSaveShpros &r) { r.Juncs.chop(1); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        FourOpenings frame;
        frame.AddLayout(0, 1);
        frame.AddLayout(1, 1);
        frame.AddLayout(2, 2);
        TSaveFrame saved = frame.Save();
        // The middle record is damaged, so a restore that stopped at the first bad one would give
        // one layout instead of two.
        c.Damage(saved.Shpros[1]);
        FourOpenings target;
        RestoreShpros(saved, target.f.Frame);
        ASSERT_EQ(target.f.Frame.Shpros.size(), 2);
        EXPECT_EQ(target.f.Frame.Shpros[0]->Plane, target.f.Frame.Planes[0]);
        // The list closes up: the third record's layout is now second, recognisable by opening 2
        // and chamber 2.
        EXPECT_EQ(target.f.Frame.Shpros[1]->Plane, target.f.Frame.Planes[2]);
        EXPECT_EQ(target.f.Frame.Shpros[1]->Chamber, 2);
        EXPECT_EQ(target.f.Frame.Shpros[1]->Segms->Count(), 2);
    }
}
