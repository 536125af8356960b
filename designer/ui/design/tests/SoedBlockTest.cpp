/*
 * Checks connector blocks: the binary record they are saved in, the corners and length worked out
 * from axis, pieces, offset and scale, the link to a neighbouring block, and the drawn and
 * selectable regions. The tests put blocks straight into the manager's Connectors list, which owns
 * them, and change their fields by hand. Corners, sides and the note of a changed length follow
 * from Rebuild, so a test that sets a field calls it before looking. The record tests share one
 * valid byte record, and the damaged ones are made by cutting or patching it.
 */
#include "designer/ui/design/block/SoedBlock.h"

#include "designer/model/tests/ModelTestSupport.h"
#include "designer/ui/design/block/BlockManager.h"
#include "designer/ui/design/tests/DesignTestSupport.h"
#include "designer/ui/design/tests/FakeSelDops.h"
#include "platform/binary/BinaryIO.h"
#include "platform/gdi/RecordingDeviceContext.h"
#include "platform/ui/testing/ScriptedUi.h"

#include <QListWidget>
#include <gtest/gtest.h>
#include <optional>
#include <random>

namespace {

QByteArray Hex(const char *text) { return QByteArray::fromHex(text); }

// Two pieces: 2 × 20 mm "Сб" (profile 780) and 1 × 40 mm without a name (782); offset 5 along
// (1, 0); the axis from (100, 50) to (100, 850).
const QByteArray GoldenRecord = Hex("02000000"
                                    "02000000"
                                    "0c030000"
                                    "0000000000003440"
                                    "02000000"
                                    "d1e1"
                                    "01000000"
                                    "0e030000"
                                    "0000000000004440"
                                    "00000000"
                                    "0000000000001440"
                                    "000000000000f03f"
                                    "0000000000000000"
                                    "0000000000005940"
                                    "0000000000004940"
                                    "0000000000005940"
                                    "0000000000908a40");

// A block manager without a window; an order is open.
struct SoedBlockTest : testing::Test {
    // Declared before Block, so it exists while the manager is built and is still there when the
    // manager is destroyed.
    DesignMainWindow Main;
    TBlockManager Block{nullptr};

    TSoedBlock &Add(std::vector<TDescrSoedBlock> pieces, TGeoPoint start, TGeoPoint end, double scale = 1)
    {
        // The reference stays good as long as the block is in Connectors. Tests that want an
        // offset set OffsetDir and OffsetDist on the result.
        return *static_cast<TSoedBlock *>(
            Block.Connectors.append(std::make_unique<TSoedBlock>(pieces, &Block, start, end, TGeoPoint{}, 0, scale)));
    }
};

} // namespace

TEST_F(SoedBlockTest, RecordGoldenBytesReadBackWithoutTheConstructionFlag)
{
    // The last argument of the first piece sets its construction flag. The record has no place for
    // it, so the copy read back below has 0.
    TSoedBlock &block = Add({SoedPiece("Сб", 780, 20, 2, 1), SoedPiece("", 782, 40, 1)}, {100, 50}, {100, 850});
    block.OffsetDir = {1, 0};
    block.OffsetDist = 5;
    EXPECT_EQ(Block.SaveConnectors(), GoldenRecord);

    // Records follow one another with nothing between them and are read until the bytes run out,
    // so the same record twice gives two.
    const std::vector<TSoedBlockRecord> records = ReadSoedBlockRecords(GoldenRecord + GoldenRecord);
    ASSERT_EQ(records.size(), 2u);
    // The scale is not part of the record either; the block takes the 2.5 given here. Its total
    // width, 2 × 20 + 40 = 80, is worked out anew from the pieces.
    TSoedBlock copy(records[0], &Block, 2.5);
    ASSERT_EQ(copy.Pieces.size(), 2u);
    EXPECT_EQ(copy.Pieces[0].Descr, "Сб");
    EXPECT_EQ(copy.Pieces[0].ProfId, 780);
    EXPECT_EQ(copy.Pieces[0].Width, 20);
    EXPECT_EQ(copy.Pieces[0].Count, 2);
    EXPECT_EQ(copy.Pieces[0].ConstrFlag, 0);
    EXPECT_EQ(copy.Pieces[1].Descr, "");
    EXPECT_EQ(copy.Pieces[1].ProfId, 782);
    EXPECT_EQ(copy.OffsetDist, 5);
    EXPECT_EQ(copy.OffsetDir.X, 1);
    EXPECT_EQ(copy.StartPoint()->Y, 50);
    EXPECT_EQ(copy.EndPoint()->Y, 850);
    EXPECT_EQ(copy.Scale, 2.5);
    EXPECT_EQ(copy.TotalWidth, 80);
    EXPECT_EQ(copy.LengthChanged, 0) << "its items are already in the position";
    EXPECT_EQ(copy.ItemsPending, 0);
    // No bytes at all is valid input and means no blocks, not damage.
    EXPECT_TRUE(ReadSoedBlockRecords({}).empty());
}

TEST_F(SoedBlockTest, DamagedRecordsAreRefusedAndRestoreNothing)
{
    vh::ui::ScriptedUi ui;
    const auto withCount = [](const char *count) { return Hex(count) + GoldenRecord.mid(4); };
    const QByteArray nan = Hex("000000000000f87f");
    // The cuts follow the record's layout: the piece count takes bytes 0 to 3, the first width
    // bytes 12 to 19 and the length of its name bytes 20 to 23; the last 8 bytes belong to a
    // point. A change of the layout has to move these positions too.
    struct Case {
        const char *name;
        QByteArray bytes;
    } cases[] = {
        {"negative piece count", withCount("ffffffff")},
        {"piece count the bytes cannot hold", withCount("ffffff7f")},
        {"one piece more than the record holds", withCount("03000000")},
        {"name longer than the bytes", GoldenRecord.left(20) + Hex("ffffff7f") + GoldenRecord.mid(24)},
        {"negative name length", GoldenRecord.left(20) + Hex("feffffff") + GoldenRecord.mid(24)},
        {"width not a number", GoldenRecord.left(12) + nan + GoldenRecord.mid(20)},
        {"point not a number", GoldenRecord.left(GoldenRecord.size() - 8) + nan},
        {"second record cut short", GoldenRecord + GoldenRecord.left(60)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(ReadSoedBlockRecords(c.bytes), vh::bin::FormatError);
        // RestoreConnectors reports damage in a message box, while ReadSoedBlockRecords just
        // throws. One answer per case is therefore enough, and the number of messages must equal
        // the number of cases.
        ui.answer(vh::ui::IdOk);
        EXPECT_FALSE(Block.RestoreConnectors(c.bytes));
        // Restoring is all or nothing: in the last case the first record is whole, and still no
        // block may be added.
        EXPECT_TRUE(Block.Connectors.isEmpty());
    }
    ASSERT_EQ(ui.messages().size(), std::size(cases));
    EXPECT_EQ(ui.messages()[0].text, "Соединители блока не прочитаны: данные повреждены.");

    // Every cut of a valid record, and blobs of random bytes: refused, or read whole.
    for (int cut = 1; cut < GoldenRecord.size(); ++cut)
        EXPECT_THROW(ReadSoedBlockRecords(GoldenRecord.left(cut)), vh::bin::FormatError) << cut;
    // The fixed seed gives the same blobs on each run, so a failure can be repeated.
    std::mt19937 random(128);
    for (int i = 0; i < 2000; ++i) {
        QByteArray bytes(int(random() % 160), '\0');
        for (char &b : bytes)
            b = char(random());
        // Every other blob gets a piece count of one, which lets the reader get past the count and
        // into the fields. The left() keeps a blob shorter than 4 bytes at its own length.
        if (i % 2)
            bytes.replace(0, std::min<qsizetype>(4, bytes.size()), Hex("01000000").left(bytes.size()));
        // The list is not emptied between rounds, so a blob that happens to be valid is judged by
        // how much the list grows.
        const qsizetype before = Block.Connectors.size();
        std::optional<size_t> count;
        try {
            count = ReadSoedBlockRecords(bytes).size();
        } catch (const vh::bin::FormatError &) {
            // An answer is queued just when the direct read has thrown. That read also tells what
            // RestoreConnectors must return, and an empty blob counts as read with 0 records.
            ui.answer(vh::ui::IdOk);
        }
        EXPECT_EQ(Block.RestoreConnectors(bytes), count.has_value());
        EXPECT_EQ(Block.Connectors.size(), before + qsizetype(count.value_or(0)));
    }
}

TEST_F(SoedBlockTest, OrientationWidthAndOffset)
{
    // Orientation 1 needs exactly equal x, which coinciding points have too. There is no
    // tolerance: a difference of 1e-9 is enough for 2.
    struct Case {
        const char *name;
        TGeoPoint start, end;
        uint8_t orientation;
    } cases[] = {
        {"equal x", {5, 0}, {5, 100}, 1},
        {"coinciding points", {5, 5}, {5, 5}, 1},
        {"x apart by a trifle", {0, 0}, {1e-9L, 100}, 2},
        {"level", {0, 0}, {100, 0}, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Add({SoedPiece("С", 1, 20, 1)}, c.start, c.end).Orientation(), c.orientation);
    }

    // 2 × 20 + 40 mm at 2 mm per unit: 20 units on each side of the axis moved 5 units along x.
    TSoedBlock &block = Add({SoedPiece("С", 1, 20, 2), SoedPiece("Д", 2, 40, 1)}, {0, 0}, {0, 1000}, 2);
    EXPECT_EQ(block.TotalWidth, 80);
    block.OffsetDir = {1, 0};
    block.OffsetDist = 10;
    block.Rebuild();
    // The scale divides both millimetre values: half the width is 40 / 2 = 20 units and the offset
    // 10 / 2 = 5, which gives -20 + 5 = -15 and 20 + 5 = 25. TotalWidth itself stays in
    // millimetres, and AxisCoord stays on the unshifted axis.
    EXPECT_EQ(block.CornerA1.X, -15);
    EXPECT_EQ(block.CornerB1.X, 25);
    EXPECT_EQ(block.CornerB2.Y, 1000);
    EXPECT_EQ(block.SideMax, 25);
    EXPECT_EQ(block.SideMin, -15);
    EXPECT_EQ(block.AxisCoord, 0);
    EXPECT_EQ(block.CalcLength(), 2000);
}

TEST_F(SoedBlockTest, LengthKeepsAFractionOfNinetyFiveHundredths)
{
    // The length is cut to a whole number, except that a fraction from 0.95 up counts as a full
    // one: 1233.96 gives 1234, while 1234.94 stays 1234.
    const struct {
        Extended end;
        int32_t length;
    } cases[] = {{1234.94L, 1234}, {1234.95L, 1235}, {1234.0L, 1234}, {1233.96L, 1234}};
    for (const auto &c : cases) {
        SCOPED_TRACE(double(c.end));
        EXPECT_EQ(Add({SoedPiece("С", 1, 20, 1)}, {0, 0}, {c.end, 0}).CalcLength(), c.length);
    }
}

// A block whose start lies on a neighbour's axis ends on the neighbour's side that faces its far
// end; its length is counted from there.
TEST_F(SoedBlockTest, AStartOnANeighboursAxisEndsOnItsFacingSide)
{
    // The 20 mm width puts the sides of this block at x = 90 and x = 110.
    TSoedBlock &upright = Add({SoedPiece("С", 1, 20, 1)}, {100, 0}, {100, 1000});
    for (const Extended far : {600.0L, -400.0L}) {
        SCOPED_TRACE(double(far));
        TSoedBlock &level = Add({SoedPiece("С", 1, 10, 1)}, {100, 500}, {far, 500});
        Block.RelinkConnectors(false);
        EXPECT_EQ(level.StartBlock, &upright);
        EXPECT_EQ(level.EndBlock, nullptr);
        // Towards 600 the level block begins at 110, towards -400 at 90. The length is 490 both
        // times, not the 500 between its points.
        const Extended side = far > 100 ? 110 : 90;
        EXPECT_EQ(level.CornerA1.X, side);
        EXPECT_EQ(level.CornerB1.X, side);
        EXPECT_EQ(level.CalcLength(), int32_t(std::fabs(double(far - side))));
        // take() hands the block over and reset() destroys it, so the next round links against the
        // upright block alone.
        Block.Connectors.take(&level).reset();
    }
}

TEST_F(SoedBlockTest, MovedMirroredAndRescaledBlocksRebuildAndNoteTheirLength)
{
    TSoedBlock &block = Add({SoedPiece("С", 1, 20, 1)}, {0, 0}, {0, 1000});
    // Cleared here so that the checks below see what the later calls set.
    block.LengthChanged = 0;
    block.Move({50, 0});
    EXPECT_EQ(block.CornerA1.X, 40);
    EXPECT_EQ(block.LengthChanged, 0) << "same length";
    // At 2 mm per unit the axis goes from 50 to 25 and the half width from 10 to 5, so the corner
    // is at 20. The end at 500 units is still 1000 mm.
    block.Rescale({0, 0}, 2);
    EXPECT_EQ(block.StartPoint()->X, 25);
    EXPECT_EQ(block.EndPoint()->Y, 500);
    EXPECT_EQ(block.CornerA1.X, 20);
    EXPECT_EQ(block.LengthChanged, 0) << "1000 mm at the new scale too";
    // The line is x - 100 = 0, so 25 is mirrored to 175.
    block.Mirror({1, 0, -100}, {1, 0});
    EXPECT_EQ(block.StartPoint()->X, 175);
    EXPECT_EQ(block.EndPoint()->X, 175);
    block.Move({0, 0});
    // The block now spans 400 units, which is 800 mm. Rebuild notes the change, and StoredLength
    // still gives the 1000 it had before.
    block.StartPoint()->Y = 100;
    block.Rebuild();
    EXPECT_EQ(block.LengthChanged, 1);
    EXPECT_EQ(block.StoredLength, 1000);
}

TEST_F(SoedBlockTest, SideOnLineFindsSideAFirst)
{
    TSoedBlock &block = Add({SoedPiece("С", 1, 20, 1)}, {0, 0}, {0, 1000});
    // The sevens show whether the outputs were written. A line {1, 0, 10} means x + 10 = 0 and
    // meets the side at -10, {1, 0, -10} the one at 10. {1, 0, 0} is the axis, which is no side,
    // so the call fails and leaves both points alone.
    TGeoPoint first{7, 7}, second{7, 7};
    EXPECT_TRUE(block.SideOnLine({1, 0, 10}, first, second));
    EXPECT_EQ(first.X, -10);
    EXPECT_EQ(second.Y, 1000);
    EXPECT_TRUE(block.SideOnLine({1, 0, -10}, first, second));
    EXPECT_EQ(first.X, 10);
    first = {7, 7};
    EXPECT_FALSE(block.SideOnLine({1, 0, 0}, first, second));
    EXPECT_EQ(first.X, 7);
}

TEST_F(SoedBlockTest, DrawFillsWhiteOrTheWiderSelectionInBlue)
{
    // The outline covers x from 90 to 110. The selection region reaches further sideways, to 88 at
    // least, but not past the ends: (100, 102) is outside it.
    TSoedBlock &block = Add({SoedPiece("С", 1, 20, 1)}, {100, 0}, {100, 100});
    EXPECT_TRUE(block.OutlineRegion().contains(95, 50));
    EXPECT_FALSE(block.OutlineRegion().contains(88, 50));
    EXPECT_TRUE(block.SelectionRegion().contains(88, 50));
    EXPECT_FALSE(block.SelectionRegion().contains(100, 102));
    EXPECT_TRUE(block.HitTest(95, 50, 0));
    EXPECT_FALSE(block.HitTest(120, 50, 0));
    for (const uint8_t selected : {0, 1}) {
        block.Selected = selected;
        vh::gdi::RecordingDeviceContext dc;
        block.Draw(&dc);
        ASSERT_FALSE(dc.calls().empty());
        EXPECT_EQ(dc.calls().front().name, "FillRgn");
        EXPECT_EQ(dc.calls().front().brush->color, selected ? vh::gdi::RGB(0, 0, 255) : vh::gdi::RGB(255, 255, 255));
        EXPECT_EQ(dc.calls().size(), 7u) << "the fill, a move and five lines";
    }
}
