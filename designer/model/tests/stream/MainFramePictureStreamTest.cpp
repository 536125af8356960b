/*
 * Checks the picture stream that a frame writes with WritePlaneContours, and the sash size records
 * filled by FillSashSizeRecord. WritePicture runs the writer on a frame, and StreamRecords reads
 * the bytes back into a header and a list of records, which the tests then pick by type number.
 * The types used here are 1 for bars, 2 for contours, 3 for opening marks, 4 for dimension lines
 * and 8 for opening numbers. Fixtures that start from a plain rectangle add an outer opening
 * first, because a frame without one writes nothing.
 */
#include "designer/core/PictureStream.h"
#include "designer/model/bar/PictureFloatPoints.h"
#include "designer/model/tests/GlazedRectangle.h"
#include "designer/model/tests/ModelTestSupport.h"
#include "designer/model/tests/ReferenceConstruction.h"
#include "platform/binary/BinaryIO.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The header of a picture stream and its records, as the codec reads them.
struct StreamRecords {
    double Aspect = 0;
    uint8_t Flags = 0;
    std::vector<TPictureRecordData> Records;

    explicit StreamRecords(const QByteArray &bytes)
    {
        TPictureStreamReader reader(bytes);
        Aspect = reader.Header().Ratio;
        Flags = reader.Header().Layout;
        TPictureRecordData r;
        // The reader fills the same record again and again, so each one is copied into the list
        // before the next read.
        while (reader.Next(r))
            Records.push_back(r);
        // Catches a record whose length is wrong or bytes left over at the end, which the record
        // list alone would not show.
        EXPECT_EQ(reader.Position(), bytes.size()) << "the whole stream is read";
    }
    std::vector<int32_t> Types() const
    {
        std::vector<int32_t> types;
        for (const TPictureRecordData &r : Records)
            types.push_back(static_cast<int32_t>(r.Kind));
        return types;
    }
    // The pointers lead into Records and are good only while this object lives and its list does
    // not change.
    std::vector<const TPictureRecordData *> OfType(int32_t type) const
    {
        std::vector<const TPictureRecordData *> found;
        for (const TPictureRecordData &r : Records)
            if (static_cast<int32_t>(r.Kind) == type)
                found.push_back(&r);
        return found;
    }
};

TFloatPoint FloatPointOf(TPicturePoint p) { return {p.X, p.Y}; }

QByteArray WritePicture(TMainFrame &frame, bool *written = nullptr, int32_t *counter = nullptr)
{
    QByteArray bytes;
    vh::bin::BinaryWriter out(&bytes);
    TPictureTransform transform;
    // Starts at -1, so a result of 2 for two openings shows that the call sets the counter itself
    // and does not add to what it finds.
    int32_t count = -1;
    const bool ok = frame.WritePlaneContours(out, transform, count);
    if (written)
        *written = ok;
    if (counter)
        *counter = count;
    return bytes;
}

// The rectangle with its outer opening along the outer corners of its frame bars.
struct OutlinedRectangle : RectangleFrame {
    OutlinedRectangle()
    {
        // The outer opening goes through the b1 corner of each bar in ring order. It has to be in
        // OuterPlanes before the picture is written.
        auto outer = std::make_unique<TPlane>(&Frame, TProfileRecord{});
        for (TImpost *bar : {Left, Bottom, Right, Top})
            outer->AddVertex(&bar->b1, bar);
        Frame.OuterPlanes.append(std::move(outer));
    }
    // Adds a dimension line with a fixed value. The flags choose its direction and whether it is a
    // partial or an overall line; the frame owns it.
    TSizeLine *AddLine(uint8_t flags, double value)
    {
        auto line = std::make_unique<TSizeLine>(0, -50, flags, 1, &Frame, nullptr);
        line->X2 = value;
        line->Value = value;
        line->HasValue = 1;
        return Frame.SizeLines.append(std::move(line));
    }
};

TEST(MainFramePictureStream, AFrameWithoutOuterOpeningWritesNothing)
{
    TMainFrame frame;
    bool written = true;
    // The flag starts as true, so the check below cannot pass unless the call reports false.
    EXPECT_TRUE(WritePicture(frame, &written).isEmpty());
    EXPECT_FALSE(written);
}

TEST(MainFramePictureStream, PartialLinesRepeatingTheOverallOneAreLeftOut)
{
    // Partial lines are dropped when they differ from the overall line by less than 0.9: 1000
    // against 1000.5 leaves three lines, while a gap of exactly 0.9 keeps all four. Flag 1 in the
    // header marks a horizontal row without partial lines, whether they were dropped or never
    // there.
    struct Case {
        const char *Name;
        double Partial, Overall;
        bool WithPartial;
        uint8_t Flags;
        int32_t Lines;
    };
    // The vertical row has a partial line of its own in every case; 1.0 - 0.1 is 0.9 exactly.
    ASSERT_EQ(1.0 - 0.1, 0.9);
    const Case cases[] = {
        {"within 0.9", 1000, 1000.5, true, 1, 3},
        {"exactly 0.9 apart", 0.1, 1.0, true, 0, 4},
        {"no partial line", 0, 1000, false, 1, 3},
    };
    for (const Case &c : cases) {
        OutlinedRectangle r;
        if (c.WithPartial)
            r.AddLine(TSizeLine::Horizontal, c.Partial);
        r.AddLine(TSizeLine::Vertical, 300);
        r.AddLine(TSizeLine::Horizontal | TSizeLine::Overall, c.Overall);
        r.AddLine(TSizeLine::Vertical | TSizeLine::Overall, 600);
        // In the last case this would be the only partial line of its row, 5 against 1000, and
        // would clear the flag if hidden lines counted.
        r.AddLine(TSizeLine::Horizontal, 5)->Active = 0; // hidden: neither counted nor written
        const StreamRecords p(WritePicture(r.Frame));
        EXPECT_EQ(p.Flags, c.Flags) << c.Name;
        EXPECT_EQ(int32_t(p.OfType(4).size()), c.Lines) << c.Name;
    }
}

// A sash of the rectangle with a left and a right sash bar whose inner corners are known.
struct SashWithMarkCorners : OutlinedRectangle {
    TMainFrame *Sash = nullptr;
    SashWithMarkCorners(TFrameKind kind)
    {
        // The sash fills the left opening. Its marks come from the corner points set below, not
        // from the opening's outline.
        Sash = FillWithSash(AddOpening({&Left->b2, &Mullion->b1, &Mullion->e2, &Left->e1}));
        Sash->KindCode = kind;
        // The left bar runs from y 100 to 500 and the right one back from 500 to 100, as in a
        // ring. So the left bar's end faces the right bar's begin.
        for (const auto &[flags, b1, e2] : {std::tuple{PosFlag::Left, TGeoPoint{100, 100}, TGeoPoint{100, 500}},
                                            std::tuple{PosFlag::Right, TGeoPoint{400, 500}, TGeoPoint{400, 100}}}) {
            TImpost *bar = Sash->Bars.append(std::make_unique<OpeningBar>(Sash));
            bar->Kind = TBarKind::SashBar;
            // The side flags tell the left bar from the right one, and the marks depend on which
            // is which.
            bar->PosFlags = flags;
            bar->LineOnly = 1; // no outline record
            bar->OverlapB1 = b1;
            bar->OverlapE2 = e2;
        }
    }
};

TEST(MainFramePictureStream, OpeningMarksByKind)
{
    // In picture units (origin 0, divisor 1000): L1 (0.1, 0.1), L2 (0.1, 0.5), R1 (0.4, 0.5),
    // R2 (0.4, 0.1); the middle of the box (0.25, 0.3).
    const TFloatPoint l1{0.1f, 0.1f}, l2{0.1f, 0.5f}, r1{0.4f, 0.5f}, r2{0.4f, 0.1f};
    const auto mid = [](TFloatPoint p, TFloatPoint q) { return TFloatPoint{(p.X + q.X) / 2, (p.Y + q.Y) / 2}; };
    const float cx = (0.1f + 0.4f) / 2, cy = (0.1f + 0.5f) / 2;
    // Half the width and the height of the sliding mark, 30 and 20 units, scaled like the points.
    const float dx = static_cast<float>(30.0f / 1000.0), dy = static_cast<float>(20.0f / 1000.0);
    struct Case {
        TFrameKind Kind;
        std::vector<std::vector<TFloatPoint>> Marks;
    };
    // A turn mark runs from one side's corners to the middle of the opposite side: for TurnL (0.1,
    // 0.5), (0.4, 0.3), (0.1, 0.1). A tilt mark has its tip at (0.25, 0.5), and tilt-turn kinds
    // write the turn mark before it. Sliding1 gives (0.28, 0.28), (0.28, 0.3), (0.22, 0.3), and
    // Sliding2 is its mirror image. The last two kinds still write one mark, with three zero
    // points.
    const Case cases[] = {
        {TFrameKind::TurnL, {{l2, mid(r1, r2), l1}}},
        {TFrameKind::StulpL, {{l2, mid(r1, r2), l1}}},
        {TFrameKind::TurnR, {{r1, mid(l2, l1), r2}}},
        {TFrameKind::TiltTurnL, {{l2, mid(r1, r2), l1}, {l1, mid(l2, r1), r2}}},
        {TFrameKind::TiltTurnR, {{r1, mid(l2, l1), r2}, {l1, mid(l2, r1), r2}}},
        {TFrameKind::Transom, {{l1, mid(l2, r1), r2}}},
        {TFrameKind::Sliding1, {{{cx + dx, cy - dy}, {cx + dx, cy}, {cx - dx, cy}}}},
        {TFrameKind::Sliding2, {{{cx - dx, cy - dy}, {cx - dx, cy}, {cx + dx, cy}}}},
        {TFrameKind::Unnamed, {{{}, {}, {}}}},
        {TFrameKind::TopHung, {{{}, {}, {}}}},
    };
    for (const Case &c : cases) {
        SashWithMarkCorners s(c.Kind);
        const StreamRecords p(WritePicture(s.Frame));
        const std::vector<const TPictureRecordData *> marks = p.OfType(3);
        ASSERT_EQ(marks.size(), c.Marks.size()) << int(c.Kind);
        for (size_t i = 0; i < marks.size(); ++i) {
            // Three points of two four-byte floats.
            EXPECT_EQ(marks[i]->Length, 24);
            ASSERT_EQ(marks[i]->Points.size(), 3u);
            for (size_t k = 0; k < 3; ++k) {
                const TFloatPoint point = FloatPointOf(marks[i]->Points[k]);
                // Compared with a small tolerance, as the middles may be rounded differently in
                // the last bit.
                EXPECT_FLOAT_EQ(point.X, c.Marks[i][k].X) << int(c.Kind) << " " << i << " " << k;
                EXPECT_FLOAT_EQ(point.Y, c.Marks[i][k].Y) << int(c.Kind) << " " << i << " " << k;
            }
        }
    }
}

TEST(MainFramePictureStream, FreeOpeningsAreNumberedOverTheTree)
{
    GlazedRectangle g;
    auto outer = std::make_unique<TPlane>(&g.R.Frame, TProfileRecord{});
    for (TImpost *bar : {g.R.Left, g.R.Bottom, g.R.Right, g.R.Top})
        outer->AddVertex(&bar->b1, bar);
    g.R.Frame.OuterPlanes.append(std::move(outer));
    // A sash in the left opening with one opening of its own; the right opening stays free.
    HandSash sash(g.R.Frame, *g.LeftPlane, {100, 100}, {400, 500});

    int32_t counter = 0;
    const StreamRecords p(WritePicture(g.R.Frame, nullptr, &counter));
    // Two of the three openings are free: the frame's right one and the one in the sash. The left
    // opening holds the sash and gets no number.
    EXPECT_EQ(counter, 2);
    const std::vector<const TPictureRecordData *> numbers = p.OfType(8);
    ASSERT_EQ(numbers.size(), 2u);
    EXPECT_EQ(numbers[0]->Number, 1);
    EXPECT_EQ(numbers[1]->Number, 2);
    // The centre of the free opening's inner box, taken to floats and then mapped.
    const vh::gdi::TPoint centre = g.RightPlane->InnerCentre();
    // Number 1 lies in the right opening, so a frame numbers its own free openings before those of
    // its sashes.
    ASSERT_EQ(numbers[0]->Points.size(), 1u);
    EXPECT_EQ(FloatPointOf(numbers[0]->Points[0]),
              FloatPointDiv(MakeFloatPoint({Extended(centre.X), Extended(centre.Y)}), 1000));
}

// A frame 1200 x 800 with a mullion at 600: a turn sash on the left, a tilt-turn sash on the
// right.
struct TurnAndTiltTurn : ReferenceConstruction {
    TurnAndTiltTurn() : ReferenceConstruction(1200, 800, {600}, false)
    {
        // Only the second sash is changed. It adds a tilt mark to the turn mark, so its part has
        // one more record of type 3.
        Frame->Sashes[1]->KindCode = TFrameKind::TiltTurnR;
    }
};

TEST(MainFramePictureStream, TurnAndTiltTurnSashesMatchTheirGoldenBytes)
{
    TurnAndTiltTurn t;
    int32_t counter = -1;
    const QByteArray bytes = WritePicture(*t.Frame, nullptr, &counter);
    const StreamRecords p(bytes);
    EXPECT_DOUBLE_EQ(p.Aspect, 1.5);
    // The outer frame: its contour, four frame bars and the mullion; each sash: its contour, four
    // sash bars and its marks. Both openings of the frame hold a sash.
    std::vector<int32_t> expected(p.OfType(4).size(), 4);
    // The parts follow the walk: the frame, then its first and its second sash. The number of
    // dimension lines is taken from the stream itself, so this list only proves that they come
    // first; the golden bytes fix how many there are.
    for (const std::vector<int32_t> &part :
         {std::vector<int32_t>{2, 1, 1, 1, 1, 1}, {2, 1, 1, 1, 1, 3, 8}, {2, 1, 1, 1, 1, 3, 3, 8}})
        expected.insert(expected.end(), part.begin(), part.end());
    EXPECT_EQ(p.Types(), expected);
    // The two numbered openings are those inside the sashes.
    EXPECT_EQ(counter, 2);

    const QByteArray golden = QByteArray::fromHex(
        "000000000000f83f030400000010000000000000002222223f0000803f2222223f0000000000c0924005040000001000"
        "00008988083d000000008988083dabaa2a3f000000000000894006020000002000000000000000000000000000803f00"
        "0000800000803fabaa2a3f00000080abaa2a3f0100000020000000efee6e3defee6e3d00000000000000000000803f00"
        "0000001111713fefee6e3d01000000200000001111713fefee6e3d0000803f000000800000803fabaa2a3f1111713fbc"
        "bb1b3f01000000200000001111713fbcbb1b3f0000803fabaa2a3f00000000abaa2a3fefee6e3dbcbb1b3f0100000020"
        "000000efee6e3dbcbb1b3f00000080abaa2a3f0000008000000080efee6e3defee6e3d01000000200000001111f13eef"
        "ee6e3d7777073fefee6e3d7777073fbcbb1b3f1111f13ebcbb1b3f02000000200000001111913d1111913dabaaea3e11"
        "11913dabaaea3e8988183f1111913d8988183f01000000200000000000803d0000803d4444043e4444043ecdcccc3e44"
        "44043eefeeee3e0000803d0100000020000000efeeee3e0000803dcdcccc3e4444043ecdcccc3e9a99093fefeeee3eab"
        "aa1a3f0100000020000000efeeee3eabaa1a3fcdcccc3e9a99093f4444043e9a99093f0000803dabaa1a3f0100000020"
        "0000000000803dabaa1a3f4444043e9a99093f4444043e4444043e0000803d0000803d0300000018000000cdcc0c3ecd"
        "cc0c3e8988c83eaaaaaa3ecdcc0c3e7777073f0800000008000000da40873eabaaaa3e010000000200000020000000ab"
        "aa0a3f1111913ddedd6d3f1111913ddedd6d3f8988183fabaa0a3f8988183f01000000200000008988083f0000803d9a"
        "99193f4444043eefee5e3f4444043e0000703f0000803d01000000200000000000703f0000803defee5e3f4444043eef"
        "ee5e3f9a99093f0000703fabaa1a3f01000000200000000000703fabaa1a3fefee5e3f9a99093f9a99193f9a99093f89"
        "88083fabaa1a3f01000000200000008988083fabaa1a3f9a99193f9a99093f9a99193f4444043e8988083f0000803d03"
        "00000018000000cdcc5c3fcdcc0c3ebcbb1b3faaaaaa3ecdcc5c3f7777073f0300000018000000bcbb1b3f7777073f44"
        "443c3fcdcc0c3ecdcc5c3f7777073f0800000008000000f6283c3fabaaaa3e02000000");
    // Both sides are turned into hex text so that a failure prints a readable difference. Changes
    // to the ReferenceConstruction fixture can alter these bytes as well.
    EXPECT_EQ(bytes.toHex().toStdString(), golden.toHex().toStdString());
}

// A frame of 1200 x 800 with one fixed glass, built as the designer builds a new position.
TEST(MainFramePictureStream, ARectangleWithOneFixedGlass)
{
    FakeProfileLookup lookup;
    lookup.CompatRows = {Profile(101, 80, 10, 'L')};
    FakeHardwareLookup hardware;
    // The lookups are set as globals before the frame is created, as CreateFromContour is not
    // given them as arguments.
    GlobalDataModules.OVBase = &lookup;
    GlobalDataModules.FurDM = &hardware;
    TGlassDescr glass;
    glass.IsSet = 1;
    std::unique_ptr<TMainFrame> frame = TMainFrame::CreateFromContour(1200, 800, 1, 0, 0, 0, nullptr, 1, 0, glass, 1);
    const StreamRecords p(WritePicture(*frame));
    // The frame is destroyed while the global lookups are still set, and the globals are cleared
    // before the local fakes disappear. The checks that can end the test early come after this, so
    // a failure leaves no dangling pointers for other tests.
    frame.reset();
    GlobalDataModules.OVBase = nullptr;
    GlobalDataModules.FurDM = nullptr;

    EXPECT_DOUBLE_EQ(p.Aspect, 1.5);
    const size_t dimensions = p.OfType(4).size();
    EXPECT_GE(dimensions, 2u) << "the overall width and height at least";
    std::vector<int32_t> expected(dimensions, 4);
    // One contour, four bars and one number. A fixed glass has no opening mark, and its opening is
    // free and numbered.
    expected.insert(expected.end(), {2, 1, 1, 1, 1, 8});
    EXPECT_EQ(p.Types(), expected);
    for (const TPictureRecordData *bar : p.OfType(1))
        EXPECT_EQ(bar->Points.size(), 4u);
    ASSERT_EQ(p.OfType(8).size(), 1u);
    EXPECT_EQ(p.OfType(8)[0]->Number, 1);
}

TEST(MainFramePictureStream, SashSizeRecordsInWalkOrder)
{
    TurnAndTiltTurn t;
    TMainFrame *first = t.Frame->Sashes[0];
    TMainFrame *second = t.Frame->Sashes[1];
    // A sash inside the first sash, to show the order of the walk. It has no bars, so its sizes
    // are not checked below.
    auto inner = std::make_unique<TMainFrame>();
    inner->ParentFrame = first;
    inner->KindCode = TFrameKind::StulpL;
    first->Sashes.append(std::move(inner));
    first->HandleMode = TFittings::ModeFixed;
    second->HandleMode = 7; // no mode of a handle: the code stays

    int32_t count = 0;
    qsizetype cursor = 0;
    // Counting needs no array: it gets an empty one, returns the three sashes of the whole tree
    // and leaves the cursor at 0.
    t.Frame->FillSashSizeRecord(count, {}, cursor, TMainFrame::TSashSizeMode::Count);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(cursor, 0);

    // The 99 is a marker that shows later which handle codes were left untouched.
    std::vector<TSashSizeRec> records(3, TSashSizeRec{.HandleCode = 99});
    // Filling uses and advances the cursor but leaves the count at 3.
    t.Frame->FillSashSizeRecord(count, records, cursor, TMainFrame::TSashSizeMode::Fill);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(cursor, 3);
    // The sash inside comes between the two outer ones, so the walk goes down before it goes on.
    // ModeFixed gives -1, the inner sash with its handle mode left alone gives -4, and the unknown
    // mode 7 keeps the 99.
    EXPECT_EQ((std::vector<int32_t>{records[0].HandleCode, records[1].HandleCode, records[2].HandleCode}),
              (std::vector<int32_t>{-1, -4, 99}));
    // The bottom and the right side of the sash by its sizes for the hardware.
    for (const auto &[sash, record] : {std::pair{first, records[0]}, std::pair{second, records[2]}}) {
        TImpost *bottom = nullptr, *right = nullptr;
        for (TImpost *bar : sash->Bars) {
            // Bars that divide the sash are skipped; only those on its edge give the size.
            if (bar->Kind == TBarKind::Impost)
                continue;
            if (bar->PosFlags & PosFlag::Bottom)
                bottom = bar;
            if (bar->PosFlags & PosFlag::Right)
                right = bar;
        }
        ASSERT_TRUE(bottom && right);
        // The width is the inner length of the bottom bar and the height that of the right bar.
        // Matching the second sash with record 2 confirms the order of the walk.
        EXPECT_DOUBLE_EQ(record.Width, bottom->InnerLength());
        EXPECT_DOUBLE_EQ(record.Height, right->InnerLength());
        EXPECT_GT(record.Width, 0);
    }

    // A full array stops the cursor.
    cursor = 1;
    // Starting at 1 with three sashes, the cursor would reach 4. The array has only three places,
    // so it must stay at 3 and nothing may be written past the end.
    t.Frame->FillSashSizeRecord(count, records, cursor, TMainFrame::TSashSizeMode::Fill);
    EXPECT_EQ(cursor, 3);
}

TEST(MainFramePictureStream, SashSizeRecordBytes)
{
    QByteArray bytes;
    vh::bin::BinaryWriter out(&bytes);
    // The record is 20 bytes without padding: 1.5 and 2.0 as doubles, then -4 as a four-byte
    // number, fcffffff.
    TMainFrame::WriteSashSizeRecord(out, {.Width = 1.5, .Height = 2.0, .HandleCode = -4});
    EXPECT_EQ(bytes.toHex(), QByteArray("000000000000f83f0000000000000040fcffffff"));
}

} // namespace
