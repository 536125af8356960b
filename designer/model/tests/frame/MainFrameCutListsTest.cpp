/*
 * Checks the lists of bars to be cut and the report rows of decorative bars. The first tests share
 * one construction with excluded, switched-off and line-only bars, and compare how many cut
 * records are announced, which bars are filled in and which numbers they carry. Numbering and
 * listing follow different rules: a bar can be left out of the list and still use up a number. The
 * second fixture puts decorative bars across a rectangle and checks how rows merge and which
 * shapes the frame reports.
 */
#include "designer/model/tests/CutRecordTestSupport.h"
#include "designer/model/tests/DImpostTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// The cutting fixture with a second sash in the lower left opening; the mullion excluded by its
// own flag, the top bar switched off, the bottom bar a line.
struct CutLists : CutFixture {
    TMainFrame *Second = nullptr;
    TImpost *SecondBar = nullptr;

    CutLists()
    {
        Second = AddSash(LeftBottom, TOpeningType::WindowSash);
        SecondBar = AddSashBar(Second, Transom, TFittings::ModeFixed, {100, 400}, {100, 330}, {100, 340}, {100, 500});
        // Three ways to leave a bar out. The excluded mullion and the switched-off top bar lose
        // their record but keep their number; the bottom bar, a line, has neither.
        Mullion->Excluded = 1;
        SwitchOffBar(*Top);
        Bottom->SetLineOnly(true);
        Left->ColorText = QStringLiteral("@@");
        Right->ColorText = QStringLiteral("Белый@Дуб@");
    }
};

TEST(MainFrameCutLists, CountAndFillAgreeOnExcludedBars)
{
    CutLists f;
    // Left, Right and the transom of the frame, then a bar in each sash.
    const std::vector<TImpost *> expected = {f.Left, f.Right, f.Transom, f.SashBar, f.SecondBar};
    EXPECT_EQ(f.Frame.CountCutRecords(), 5);

    for (const bool second : {false, true}) {
        SCOPED_TRACE(second ? "second fill" : "first fill");
        QVector<TCutBar> bars;
        // Both fills have to give the same bars in the same order; they differ in the pass mark
        // checked at the end of the loop.
        EXPECT_TRUE(second ? f.Frame.FillCutRecordsAlt(bars, 0) : f.Frame.FillCutRecords(bars, 0));
        // The count is taken by a separate method, so the two must apply the same rules for
        // leaving bars out.
        ASSERT_EQ(bars.size(), f.Frame.CountCutRecords());
        for (qsizetype i = 0; i < bars.size(); ++i) {
            // The counter runs on through the tree while the bar is searched for, so each lookup
            // needs its own zero.
            int32_t counter = 0;
            EXPECT_EQ(bars[i].Record.Number, f.Frame.GetImpostNumber(expected[size_t(i)], counter)) << i;
            EXPECT_NE(bars[i].Record.ProfId, 0) << i;
        }
        // The switched-off top bar and the excluded mullion keep their numbers; the line has none.
        EXPECT_EQ((std::vector<int32_t>{bars[0].Record.Number, bars[2].Record.Number, bars[4].Record.Number}),
                  (std::vector<int32_t>{0, 4, 6}));
        // Despite its name the field tells here which frame the bar belongs to: 0 for the root's
        // own bars, transom included, then 1 and 2 for the sashes in order.
        EXPECT_EQ((std::vector<int32_t>{bars[0].Transom, bars[2].Transom, bars[3].Transom, bars[4].Transom}),
                  (std::vector<int32_t>{0, 0, 1, 2}));
        // A colour text of separators alone comes out empty, while one that names colours is
        // passed on unchanged.
        EXPECT_EQ(bars[0].Kras, QString());
        EXPECT_EQ(bars[1].Kras, QStringLiteral("Белый@Дуб@"));
        // The first fill takes the frame bars, the second fill every bar.
        EXPECT_EQ(bars[1].Record.FirstPass, second ? 0 : 1);
    }
}

TEST(MainFrameCutLists, CountsByKind)
{
    CutLists f;
    struct Case {
        TBarKind Kind;
        bool All;
        int32_t Expected;
    };
    // Left and Right are the frame bars left to cut, the transom the one impost. With All set the
    // kind is ignored: no bar is a door frame bar, yet all 5 records are counted.
    for (const Case &c :
         {Case{TBarKind::FrameBar, false, 2}, Case{TBarKind::Impost, false, 1}, Case{TBarKind::SashBar, false, 2},
          Case{TBarKind::DoorFrameBar, false, 0}, Case{TBarKind::DoorFrameBar, true, 5}})
        EXPECT_EQ(f.Frame.CountCutRecordsOfKind(c.Kind, c.All), c.Expected) << int(c.Kind);
}

TEST(MainFrameCutLists, BarsByNumberLeaveCoverStripsOut)
{
    CutLists f;
    // As a cover strip the mullion gives up its number as well, so the bars after it move down by
    // one: the transom goes from 4 to 3 and the last sash bar from 6 to 5. Number 6 then finds
    // nothing.
    f.Mullion->ProfType = 6;
    int32_t counter = 0;
    EXPECT_EQ(f.Frame.GetImpostNumber(f.Mullion, counter), -1);

    struct Case {
        int32_t Number;
        TImpost *Bar;
    };
    // The bottom bar is a line: it has no number either.
    for (const Case &c : {Case{0, f.Left}, Case{2, f.Top}, Case{3, f.Transom}, Case{4, f.SashBar}, Case{5, f.SecondBar},
                          Case{6, nullptr}}) {
        counter = 0;
        EXPECT_EQ(f.Frame.GetImpostByNumber(c.Number, counter), c.Bar) << c.Number;
        if (c.Bar) {
            // The way back must give the same number, again from a fresh counter.
            counter = 0;
            EXPECT_EQ(f.Frame.GetImpostNumber(c.Bar, counter), c.Number);
        }
    }
}

TEST(MainFrameCutLists, JointOfASashInItsParent)
{
    CutLists f;
    struct Case {
        const TMainFrame *Frame;
        const TGeoPoint *Point;
        int32_t Bar, Index;
    };
    const int32_t mullion = static_cast<int32_t>(f.Frame.Bars.indexOf(f.Mullion));
    // Points are looked up by address among the parent's bars. A point of the sash's own bar is
    // not found there, and the root frame has no parent to search; in both cases the outputs keep
    // the -7 they came with.
    for (const Case &c : {Case{f.Sash, &f.Mullion->e1, mullion, f.Mullion->IndexOfPoint(&f.Mullion->e1)},
                          Case{f.Sash, &f.SashBar->b, -7, -7}, Case{&f.Frame, &f.Mullion->e1, -7, -7}}) {
        int32_t bar = -7, index = -7;
        c.Frame->FindParentJoint(c.Point, bar, index);
        EXPECT_EQ(bar, c.Bar);
        EXPECT_EQ(index, c.Index);
    }
}

// Decorative bars across the rectangle: one-sided outside overlays of profile 301 at 0.5 per
// millimetre, of two lengths, and one inside overlay of profile 302.
struct DecorTable : ::testing::Test {
    DecorModules Modules;
    // Frame refers into Opening, so Opening has to be declared, and with that built, before it.
    OpeningFixture Opening{std::make_unique<DecorFrame>()};
    TMainFrame &Frame = Opening.Frame;

    DecorTable()
    {
        Modules.Bind(Frame);
        Opening.Rectangle({0, 0}, {1000, 500}, 0);
        Modules.Hardware.ProfilePrices = {{301, 0.5}, {302, 1}};
    }
    TDImpost *Add(Extended y, TDecorSide side, double length)
    {
        auto bar = TDImpost::Create(&Frame, TDImpost::DecorRole, 7, 50, side);
        SetStraight(*bar, {100, y}, {900, y}, {100, y - 20}, {100, y + 20}, {900, y + 20}, {900, y - 20});
        bar->PosFlags = PosFlag::Horizontal;
        // The quantity comes from this stored length and not from the drawn one: the bars are 800
        // long on the drawing, while the tests give them 3, 4 and 10.
        bar->StoredLength = length;
        return static_cast<TDImpost *>(Frame.Bars.append(std::move(bar)));
    }
};

float QuantityAt(const QByteArray &records, int row)
{
    float quantity = 0;
    // The quantity is a float at byte 1281 of its row. The offset is odd, so the bytes are copied
    // out instead of being read through a float pointer.
    std::memcpy(&quantity, records.constData() + row * TDImpost::ReportRowSize + 1281, sizeof quantity);
    return quantity;
}

TEST_F(DecorTable, EqualKeysMerge)
{
    TDImpost *first = Add(100, TDecorSide::Outside, 3);
    Add(200, TDecorSide::Inside, 10);
    Add(300, TDecorSide::Outside, 4);
    ASSERT_EQ(first->OutProf.ID, 301);

    QByteArray records;
    int32_t count = -1;
    Frame.BuildBarTable(records, count);
    ASSERT_EQ(count, 2);
    ASSERT_EQ(records.size(), 2 * TDImpost::ReportRowSize);
    // The two outside bars share a row: (3 + 4) x 0.5 = 3.5. The inside bar has profile 302 and a
    // row of its own: 10 x 1 = 10.
    EXPECT_EQ(QuantityAt(records, 0), 3.5f);
    EXPECT_EQ(QuantityAt(records, 1), 10.0f);
    EXPECT_EQ(records[1280], '\0');

    // An opening that holds a sash gives no rows.
    auto sash = std::make_unique<TMainFrame>();
    sash->OwnPlane = TPlane::CreateCopy(*Frame.Planes.first());
    sash->ParentFrame = &Frame;
    Frame.Sashes.append(std::move(sash));
    // The same buffer and count are handed in again: the call replaces the two earlier rows and
    // does not add to them.
    Frame.BuildBarTable(records, count);
    EXPECT_EQ(count, 0);
    EXPECT_TRUE(records.isEmpty());
}

TEST_F(DecorTable, ArcImpostsAndSlantedDecor)
{
    TDImpost *decor = Add(100, TDecorSide::Outside, 3);
    TImpost *impost = Frame.Bars.append(std::make_unique<OpeningBar>(&Frame));
    impost->Kind = TBarKind::Impost;
    // This impost has a side flag next to its direction, which in a decorative bar would count as
    // slanted. It is not decorative, so the straight case still expects false.
    impost->PosFlags = PosFlag::Vertical | PosFlag::Left;
    auto sash = std::make_unique<TMainFrame>();
    sash->ParentFrame = &Frame;
    TMainFrame *inner = Frame.Sashes.append(std::move(sash));
    TImpost *sashImpost = inner->Bars.append(std::make_unique<OpeningBar>(inner));
    sashImpost->Kind = TBarKind::Impost;

    struct Case {
        const char *Name;
        std::function<void()> Change;
        bool ArcImpost, SlantedDecor;
    };
    // A decorative bar is slanted when it is an arc or has a side flag beside its direction;
    // purely horizontal or vertical it is not. An arc impost is found inside a sash too, but
    // neither a decorative bar nor a frame bar of that shape counts as one.
    const Case cases[] = {
        {"straight", [] {}, false, false},
        {"decor with a side flag", [&] { decor->PosFlags = PosFlag::Horizontal | PosFlag::Top; }, false, true},
        {"decor vertical", [&] { decor->PosFlags = PosFlag::Vertical; }, false, false},
        {"decor arc", [&] { decor->Shape = TBarShape::Arc; }, false, true},
        {"impost arc in a sash", [&] { sashImpost->Shape = TBarShape::Arc; }, true, false},
        {"arc impost marked decorative",
         [&] {
             sashImpost->Shape = TBarShape::Arc;
             sashImpost->IsDecor = 1;
         },
         false, false},
        {"arc frame bar",
         [&] {
             sashImpost->Shape = TBarShape::Arc;
             sashImpost->Kind = TBarKind::FrameBar;
         },
         false, false},
    };
    for (const Case &c : cases) {
        // The cases share one construction, so whatever a case may change is set back before the
        // next one.
        decor->PosFlags = PosFlag::Horizontal;
        decor->Shape = TBarShape::Straight;
        sashImpost->Shape = TBarShape::Straight;
        sashImpost->Kind = TBarKind::Impost;
        sashImpost->IsDecor = 0;
        c.Change();
        EXPECT_EQ(Frame.HasArcImpost(), c.ArcImpost) << c.Name;
        EXPECT_EQ(Frame.HasSlantedDecor(), c.SlantedDecor) << c.Name;
    }
}

} // namespace
