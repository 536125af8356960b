// The split impost: its width from the parts, the frame bar of each part for cutting, its stored
// split record through the design stream; the cutting records and rings of a wooden frame.
#include "designer/model/wood/WSepImpost.h"
#include "designer/core/CutRecord.h"
#include "designer/geometry/Lines.h"
#include "designer/geometry/Points.h"
#include "designer/model/DrawParams.h"
#include "designer/model/edit/ImpostMenu.h"
#include "designer/model/stream/DesignStreamWriter.h"
#include "designer/model/tests/ReferenceConstruction.h"
#include "designer/model/tests/wood/WoodBarFixture.h"
#include "designer/model/tests/wood/WoodFrameData.h"
#include "designer/model/wood/CutCopiesScope.h"
#include "designer/model/wood/WFrame.h"
#include "libs/designreader/DesignReader.h"
#include "libs/designreader/tests/FrameCompare.h"
#include "platform/gdi/RecordingDeviceContext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace {

using Rect = WoodRectangle;

// The mullion of the wooden rectangle made a split impost: part widths 60 and 50, part millings
// cutting 10 and 8 mm, both side millings 12 mm.
struct Split {
    Rect t;
    std::unique_ptr<TWSepImpost> Bar;
    Split()
    {
        t.Wood.AddMilling(41, 1, Rect::System, 10);
        t.Wood.AddMilling(42, 1, Rect::System, 8);
        t.Wood.AddMilling(43, 1, Rect::System, 12);
        Bar = TWSepImpost::CreateCopy(Rect::W(t.R.Mullion));
        Bar->MillSide1.Id = Bar->MillSide2.Id = 43;
        Bar->Part1Milling.Id = 41;
        Bar->Part2Milling.Id = 42;
        Bar->Part1Width = 60;
        Bar->Part2Width = 50;
        Bar->ReloadMilling();
    }
};

// How far p lies from the bar's axis towards side 2 (plus n).
double Across(const TImpost &bar, TGeoPoint p)
{
    const TGeoPoint n = VecTurnedCw(UnitVector(bar.b, bar.e));
    return double(PntDot(PntSub(p, bar.b), n));
}

} // namespace

// 60 and 50 wide parts less their millings give 50 and 42, together 92, drawn 68 between the side
// millings; cut, part 2 lies 19 mm towards side 2 at its own width 50 and part 1 15 mm towards
// side 1 at 60, the two meeting 4 mm from the axis on side 2, each a frame bar on the bars the
// split impost ends on.
TEST(WSepImpost, PartsOfTheExample)
{
    Split s;
    TWSepImpost &bar = *s.Bar;
    EXPECT_DOUBLE_EQ(bar.PartDistance(true), 50);
    EXPECT_DOUBLE_EQ(bar.PartDistance(false), 42);
    EXPECT_DOUBLE_EQ(bar.BaseSize, 68);
    EXPECT_DOUBLE_EQ(bar.Prof.GABAR, 68);
    EXPECT_EQ(bar.SizeFixed, 1);

    std::vector<TWImpost *> list;
    std::vector<TWoodPiece> pieces;
    bar.SplitAtSepImposts(list, pieces);
    ASSERT_EQ(list.size(), 2u);
    ASSERT_EQ(pieces.size(), 2u);
    struct Want {
        double Offset, BaseSize, Width;
    };
    const Want want[] = {{19, 50, 30}, {-15, 60, 38}};
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const TWImpost &part = *list[i];
        EXPECT_EQ(pieces[i].Source, &bar);
        EXPECT_NEAR(Across(bar, part.b), want[i].Offset, 1e-9);
        EXPECT_NEAR(Across(bar, part.e), want[i].Offset, 1e-9);
        EXPECT_DOUBLE_EQ(part.BaseSize, want[i].BaseSize);
        EXPECT_NEAR(double(part.Width), want[i].Width, 1e-9);
        EXPECT_EQ(part.Kind, TBarKind::FrameBar);
        EXPECT_EQ(part.ProfType, 1);
        for (const TImpost *nb : {bar.Links.NeighbourB, bar.Links.NeighbourE})
            EXPECT_TRUE(PntOnLine(nb == bar.Links.NeighbourB ? part.b : part.e, LineByPoints(nb->b, nb->e)));
    }
    EXPECT_NEAR(want[0].Offset - want[0].Width / 2, 4, 1e-9);
    EXPECT_NEAR(want[1].Offset + want[1].Width / 2, 4, 1e-9);
    EXPECT_EQ(list[0]->MillSide1.Id, 42);
    EXPECT_EQ(list[1]->MillSide2.Id, 41);
}

// Widths still 0 keep the base size instead of a negative one.
TEST(WSepImpost, WidthsNotYetSetKeepTheBaseSize)
{
    Split s;
    s.Bar->Part1Width = 0;
    s.Bar->BaseSize = 70;
    s.Bar->ReloadMilling();
    EXPECT_DOUBLE_EQ(s.Bar->BaseSize, 70);
}

// The split record's 61 bytes: part 1 milling, the two widths, 0, the kind 3, part 2 milling and
// the joint milling, zeros after.
TEST(WSepImpost, SplitRecordBytes)
{
    const TSplitRecord record{11, 60.0, 50.25, 22, 33};
    const std::string want = "0b000000"
                             "0000000000004e40"
                             "0000000000204940"
                             "00000000"
                             "03000000"
                             "16000000"
                             "21000000" +
                             std::string(2 * 25, '0');
    EXPECT_EQ(record.Bytes().toHex().toStdString(), want);
}

// A split impost written into a design stream and read back keeps its record bit for bit, also
// with widths whose bytes make no ordinary 80-bit number, and comes back with its ids and widths;
// a record without one reads as a split impost with widths 0.
TEST(WSepImpost, SplitRecordThroughTheDesignStream)
{
    for (const bool withRecord : {true, false}) {
        SCOPED_TRACE(withRecord);
        Split s;
        s.Bar->Part1Width = 60.3;
        s.Bar->Part2Width = 50.7;
        s.Bar->JointMilling = 77;
        TSaveFrame frame;
        frame.Scale = 1;
        TSaveImpost saved;
        s.Bar->SaveToSvFrame(saved);
        ASSERT_TRUE(saved.Flags & TSplitRecord::BarFlag);
        if (!withRecord)
            saved.Connections.pop_back();
        frame.Imposts = {saved};
        vh::bin::BinaryWriter out;
        WriteSvFrameBlock(std::vector<TSaveFrame>{frame}, out);
        const QByteArray bytes = out.take();
        EXPECT_EQ(bytes.contains(s.Bar->Split().Bytes()), withRecord);

        TSvStream stream = svtest::streamOver(bytes);
        int32_t count = 0;
        TSaveFrame *read = StreamBlockToSvFrame(&stream, count);
        ASSERT_NE(read, nullptr);
        ASSERT_EQ(count, 1);
        ASSERT_EQ(read->Imposts.size(), 1u);
        std::unique_ptr<TWSepImpost> back = TWSepImpost::CreateFromSaved(&s.t.R.Frame, read->Imposts[0]);
        if (withRecord) {
            const TSaveConnection &c = read->Imposts[0].Connections.back();
            EXPECT_EQ(TSplitRecord::FromConnection(c)->Bytes(), s.Bar->Split().Bytes());
        }
        EXPECT_EQ(back->Part1Milling.Id, withRecord ? 41 : 0);
        EXPECT_EQ(back->Part2Milling.Id, withRecord ? 42 : 0);
        EXPECT_EQ(back->JointMilling, withRecord ? 77 : 0);
        EXPECT_EQ(back->Part1Width, withRecord ? 60.3 : 0);
        EXPECT_EQ(back->Part2Width, withRecord ? 50.7 : 0);
        svFrameDelete();
    }
}

// "Убрать разделение" gives a wooden bar with the millings and sizes and no split data.
TEST(WSepImpost, UndoingTheSplitKeepsMillingsAndSizes)
{
    Split s;
    std::unique_ptr<TWImpost> plain = TWImpost::CreateCopy(*s.Bar);
    EXPECT_EQ(AsSplit(plain.get()), nullptr);
    EXPECT_EQ(plain->MillSide1, s.Bar->MillSide1);
    EXPECT_EQ(plain->MillSide2, s.Bar->MillSide2);
    EXPECT_DOUBLE_EQ(plain->BaseSize, 68);
    EXPECT_EQ(plain->SizeFixed, 1);
    TSaveImpost saved;
    plain->SaveToSvFrame(saved);
    EXPECT_FALSE(saved.Flags & TSplitRecord::BarFlag);
    EXPECT_TRUE(saved.Connections.empty());
}

namespace {

// A wooden rectangle of 1000 x 600 mm at 1 mm per unit; a split impost from its top to its
// bottom bar at x = 500 on request, and an impost from the left bar to it at y = 300.
struct CutFrame {
    WoodData Data;
    FakeHardwareLookup Hardware;
    std::unique_ptr<TWFrame> Frame;
    TWSepImpost *Split = nullptr;
    TImpost *Transom = nullptr;

    explicit CutFrame(bool split)
    {
        GlobalDataModules.FurDM = &Hardware;
        Data.Lookup.CompatRows = {Profile(101, 80, 10, 'T', 1)};
        TGlassDescr glass;
        glass.IsSet = 1;
        Frame = TWFrame::CreateFromContour(1000, 600, 1, 0, 0, 1, nullptr, 1, 1, glass, 1);
        if (!split)
            return;
        TImpost *top = Side(PosFlag::Top), *bottom = Side(PosFlag::Bottom), *left = Side(PosFlag::Left);
        TImpost *plain = AddImpostBetween(*Frame, top, bottom, {500, top->b.Y}, {500, bottom->b.Y});
        Split = static_cast<TWSepImpost *>(Frame->Bars.append(TWSepImpost::CreateCopy(*AsWooden(plain))));
        for (TImpost *nb : {top, bottom})
            nb->Links.Abutting.append(Split);
        Frame->RemoveImpost(plain, false).reset();
        Split->Part1Width = 60;
        Split->Part2Width = 50;
        Split->SetAxis(Split->b, Split->e);
        Transom = AddImpostBetween(*Frame, left, Split, {left->b.X, 300}, {500, 300});
    }
    ~CutFrame()
    {
        Frame.reset();
        GlobalDataModules.FurDM = nullptr;
    }
    TImpost *Side(uint8_t flag) const
    {
        for (TImpost *bar : Frame->Bars)
            if (bar->Kind == TBarKind::FrameBar && (bar->PosFlags & flag))
                return bar;
        return nullptr;
    }
};

} // namespace

// Without split imposts the frame records its own bars, falling in cutting key and numbered as
// the frame numbers them; a bar of role 2 gets no record and no copies are made.
TEST(WFrameCutting, OwnBarsInFallingKeyWithoutSplitImposts)
{
    CutFrame f(false);
    EXPECT_FALSE(f.Frame->HasSepImposts());
    f.Side(PosFlag::Bottom)->ProfType = 2;
    QVector<TCutBar> cuts;
    ASSERT_TRUE(f.Frame->FillCutRecords(cuts, 0));
    EXPECT_TRUE(f.Frame->CutBarCopies.empty());
    ASSERT_EQ(cuts.size(), 3);
    int32_t lastKey = std::numeric_limits<int32_t>::max();
    for (const TCutBar &cut : cuts) {
        int32_t counter = 0;
        const TImpost *bar = f.Frame->GetImpostByNumber(cut.Record.Number, counter);
        ASSERT_NE(bar, nullptr);
        EXPECT_NE(bar->ProfType, 2);
        const int32_t key = AsWooden(bar)->CutOrderKey();
        EXPECT_LE(key, lastKey);
        lastKey = key;
        EXPECT_EQ(cut.Transom, 0);
    }
}

// An impost ending on a split impost is cut at the part its axis meets nearest its middle (part 1,
// the left one), and linked to that part only; the copies are gone after the pass.
TEST(WFrameCutting, ImpostEndsOnTheNearestPart)
{
    CutFrame f(true);
    ASSERT_TRUE(f.Frame->HasSepImposts());
    std::vector<std::unique_ptr<TWImpost>> copies = f.Frame->BuildCutBarCopies();
    ASSERT_EQ(copies.size(), f.Frame->Bars.size() + 3) << "two parts, top and bottom cut in two";
    TWImpost *transom = nullptr;
    std::vector<TWImpost *> parts;
    for (const auto &c : copies) {
        if (c->Kind == TBarKind::Impost)
            transom = c.get();
        else if (std::abs(double(c->Mid.X) - 500) < 50)
            parts.push_back(c.get());
    }
    ASSERT_NE(transom, nullptr);
    ASSERT_EQ(parts.size(), 2u);
    TWImpost *left = parts[0]->Mid.X < parts[1]->Mid.X ? parts[0] : parts[1];
    TWImpost *right = left == parts[0] ? parts[1] : parts[0];
    EXPECT_EQ(transom->Links.NeighbourE, left);
    EXPECT_NEAR(double(transom->e.X), double(left->b.X), 1e-6);
    EXPECT_TRUE(left->Links.Abutting.contains(transom));
    EXPECT_FALSE(right->Links.Abutting.contains(transom));
    EXPECT_FALSE(right->Links.Abutting.contains(f.Transom));

    QVector<TCutBar> cuts;
    ASSERT_TRUE(f.Frame->FillCutRecords(cuts, 0));
    EXPECT_TRUE(f.Frame->CutBarCopies.empty());
    EXPECT_EQ(cuts.size(), qsizetype(copies.size()));
    EXPECT_EQ(f.Frame->CountCutRecords(), cuts.size());
    EXPECT_EQ(f.Frame->CountCutRecordsOfKind(TBarKind::Impost, false), 5) << "the split impost and the transom";
}

// The top and bottom bars are cut where the split impost ends on them: each half holds the
// reference point of the part on its side, ends at that part's axis and is its neighbour there.
TEST(WFrameCutting, FrameBarCopiesEndOnThePartReferencePoints)
{
    CutFrame f(true);
    std::vector<std::unique_ptr<TWImpost>> copies = f.Frame->BuildCutBarCopies();
    int checked = 0;
    for (const auto &part : copies) {
        if (part->Kind != TBarKind::FrameBar || std::abs(double(part->Mid.X) - 500) > 50)
            continue;
        for (const bool atBegin : {true, false}) {
            const TImpost *half = atBegin ? part->Links.NeighbourB : part->Links.NeighbourE;
            ASSERT_NE(half, nullptr);
            EXPECT_NE(half, f.Side(PosFlag::Top));
            EXPECT_NE(half, f.Side(PosFlag::Bottom));
            EXPECT_TRUE(half->Links.NeighbourB == part.get() || half->Links.NeighbourE == part.get());
            const TGeoPoint end = half->Links.NeighbourB == part.get() ? half->b : half->e;
            EXPECT_TRUE(PointNear(end, atBegin ? part->b : part->e, 1e-6L));
            const TGeoPoint ref = atBegin ? part->SplitRefBeg : part->SplitRefEnd;
            EXPECT_TRUE(PointNear(ref, half->b, 1e-6L) || PointNear(ref, half->e, 1e-6L) ||
                        PntBetween(ref, half->b, half->e));
            // The half lies on its part's side of the axis.
            EXPECT_EQ(half->Mid.X < 500, part->Mid.X < 500);
            ++checked;
        }
    }
    EXPECT_EQ(checked, 4);
}

// The frame bars of a closed ring are taken in ring order; a chain that does not close is left
// in the list, and the walk ends.
TEST(WFrameCutting, FrameBarRings)
{
    CutFrame f(false);
    QList<TImpost *> all(f.Frame->Bars.begin(), f.Frame->Bars.end());
    QList<TImpost *> list = all;
    const QList<TImpost *> ring = TWFrame::TakeFrameBarRing(list);
    EXPECT_EQ(ring.size(), 4);
    EXPECT_TRUE(list.isEmpty());

    list = all;
    TImpost *broken = f.Side(PosFlag::Top);
    TImpost *kept = broken->Links.NeighbourE;
    broken->Links.NeighbourE = nullptr;
    EXPECT_TRUE(TWFrame::TakeFrameBarRing(list).isEmpty());
    EXPECT_EQ(list, all);
    broken->Links.NeighbourE = kept;
}

// The element menu offers splitting for a wooden impost between two frame sides, joining for a
// split one, and neither for an impost that ends on another impost.
TEST(WFrameCutting, SplitItemsOfTheElementMenu)
{
    FakeDesignWindow window;
    struct Case {
        const char *name;
        bool split;
        std::function<TImpost *(CutFrame &)> bar;
        bool splitShown, joinShown;
    } cases[] = {
        {"a wooden impost between two sides", false,
         [](CutFrame &f) {
             return AddImpostBetween(*f.Frame, f.Side(PosFlag::Top), f.Side(PosFlag::Bottom), {500, 30}, {500, 570});
         },
         true, false},
        {"a split impost", true, [](CutFrame &f) { return f.Split; }, false, true},
        {"an impost ending on the split impost", true, [](CutFrame &f) { return f.Transom; }, false, false},
    };
    for (const Case &c : cases) {
        CutFrame f(c.split);
        f.Frame->OwnerForm = &window;
        TImpost *bar = c.bar(f);
        ShowElementMenu(*bar, int(bar->Mid.X), int(bar->Mid.Y));
        EXPECT_EQ(window.Menu.Item(QStringLiteral("N2"))->isVisible(), c.splitShown) << c.name;
        EXPECT_EQ(window.Menu.Item(QStringLiteral("N70"))->isVisible(), c.joinShown) << c.name;
        EXPECT_EQ(std::get<TImpost *>(window.Menu.Tag), bar) << c.name;
        f.Frame->OwnerForm = nullptr;
    }
}

namespace {

// Every point another bar holds (pinned corners, stops, links) is a point of a bar of the frame.
bool HeldPointsAreLive(const TWFrame &frame)
{
    const auto live = [&frame](const TGeoPoint *p) {
        return !p || std::any_of(frame.Bars.begin(), frame.Bars.end(), [p](TImpost *x) { return x->IndexOfPoint(p) >= 0; });
    };
    return std::all_of(frame.Bars.begin(), frame.Bars.end(), [&](TImpost *x) {
        const TBarLinks &l = x->Links;
        return std::all_of(std::begin(l.CornerPnt), std::end(l.CornerPnt), live) && live(l.StopB) && live(l.StopE);
    });
}

} // namespace

// Splitting puts the split impost in the wooden impost's list place and in every link to it;
// joining puts a plain wooden bar back the same way. A bar that does not stand between two
// frame bars, or is already in the asked state, is left alone.
TEST(WFrameSplit, SplittingAndJoiningTakeTheBarsPlace)
{
    CutFrame f(false);
    TImpost *top = f.Side(PosFlag::Top), *bottom = f.Side(PosFlag::Bottom), *left = f.Side(PosFlag::Left);
    TImpost *plain = AddImpostBetween(*f.Frame, top, bottom, {500, top->b.Y}, {500, bottom->b.Y});
    TImpost *transom = AddImpostBetween(*f.Frame, left, plain, {left->b.X, 300}, {500, 300});
    AsWooden(plain)->MillSide1.Id = 61;
    f.Frame->RebuildPlanes();
    ASSERT_EQ(f.Frame->Planes.size(), 3);
    const qsizetype place = f.Frame->Bars.indexOf(plain);
    const qsizetype bars = f.Frame->Bars.size(), planes = f.Frame->Planes.size();

    EXPECT_EQ(f.Frame->SplitImpost(transom), nullptr) << "it ends on an impost";
    EXPECT_EQ(f.Frame->JoinSplitImpost(plain), nullptr) << "not split";
    TWSepImpost *split = f.Frame->SplitImpost(plain);
    ASSERT_NE(split, nullptr);
    EXPECT_EQ(f.Frame->Bars.indexOf(split), place);
    EXPECT_EQ(f.Frame->Bars.size(), bars);
    EXPECT_EQ(f.Frame->Planes.size(), planes);
    EXPECT_EQ(split->MillSide1.Id, 61);
    EXPECT_EQ(transom->Links.NeighbourE, split);
    EXPECT_EQ(f.Frame->SeparatedImpostsOf(top), QList<TImpost *>{split});
    EXPECT_EQ(f.Frame->SeparatedImpostsOf(bottom), QList<TImpost *>{split});
    EXPECT_TRUE(split->Links.Abutting.contains(transom));
    EXPECT_TRUE(HeldPointsAreLive(*f.Frame));
    EXPECT_TRUE(f.Frame->HasSepImposts());
    EXPECT_EQ(f.Frame->SplitImpost(split), nullptr) << "already split";

    TWImpost *joined = f.Frame->JoinSplitImpost(split);
    ASSERT_NE(joined, nullptr);
    EXPECT_EQ(AsSplit(joined), nullptr);
    EXPECT_EQ(f.Frame->Bars.indexOf(joined), place);
    EXPECT_EQ(f.Frame->Planes.size(), planes);
    EXPECT_EQ(joined->MillSide1.Id, 61);
    EXPECT_EQ(transom->Links.NeighbourE, joined);
    EXPECT_TRUE(top->Links.Abutting.contains(joined));
    EXPECT_TRUE(f.Frame->SeparatedImpostsOf(top).isEmpty());
    EXPECT_TRUE(HeldPointsAreLive(*f.Frame));
    EXPECT_FALSE(f.Frame->HasSepImposts());
}

// In a frame with split imposts a picture highlights the bar the frame redraws in its second
// pass, whatever the bar's number; without them the number decides. A split impost strokes its
// axis.
TEST(WFrameSplit, PictureHighlightFollowsTheSecondPassWithSplitImposts)
{
    const vh::gdi::Brush grey = vh::gdi::Brush::solid(vh::gdi::RGB(127, 127, 127));
    const struct {
        const char *name;
        bool split;
        bool hiliteOwnNumber;
        uint8_t secondPass;
        bool highlighted;
    } cases[] = {
        {"plain frame, own number", false, true, 0, true},
        {"plain frame, other number", false, false, 1, false},
        {"split frame, own number, first pass", true, true, 0, false},
        {"split frame, other number, second pass", true, false, 1, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        CutFrame f(c.split);
        TImpost *bar = c.split ? static_cast<TImpost *>(f.Split) : f.Side(PosFlag::Top);
        TDrawParams params;
        f.Frame->DrawParams = &params;
        int32_t counter = 0;
        const int32_t own = f.Frame->GetImpostNumber(bar, counter);
        params.HiliteElem = c.hiliteOwnNumber ? own : own + 1;
        params.SecondPass = c.secondPass;
        vh::gdi::RecordingDeviceContext dc;
        bar->Draw(&dc);
        bool greyFill = false;
        for (const vh::gdi::RecordedCall *call : dc.callsNamed(QStringLiteral("FillRgn")))
            greyFill = greyFill || *call->brush == grey;
        EXPECT_EQ(greyFill, c.highlighted);
        // The joint of the parts is stroked along the axis of a split impost only (to the pixel).
        const auto near = [](const vh::gdi::RecordedCall *call, TGeoPoint p) {
            return call->args.size() == 2 && std::abs(call->args[0] - double(p.X)) <= 1 &&
                   std::abs(call->args[1] - double(p.Y)) <= 1;
        };
        const auto moves = dc.callsNamed(QStringLiteral("MoveTo")), lines = dc.callsNamed(QStringLiteral("LineTo"));
        const bool axis = std::any_of(moves.begin(), moves.end(), [&](auto *m) { return near(m, bar->b); }) &&
                          std::any_of(lines.begin(), lines.end(), [&](auto *l) { return near(l, bar->e); });
        EXPECT_EQ(axis, c.split);
        f.Frame->DrawParams = nullptr;
    }
}

// A split impost's dimension points lie where its axis meets the inner side of the frame bars it
// ends on, not at its axis ends.
TEST(WFrameSplit, DimensionPointsOfASplitImpostOnTheFrameSides)
{
    CutFrame f(true);
    TGeoPoint *atB = nullptr, *atE = nullptr;
    f.Split->DimensionPoints(atB, atE);
    ASSERT_NE(atB, nullptr);
    ASSERT_NE(atE, nullptr);
    for (const bool begin : {true, false}) {
        const TImpost &q = *(begin ? f.Split->Links.NeighbourB : f.Split->Links.NeighbourE);
        TGeoPoint expected;
        ASSERT_TRUE(LinesCross(LineByPoints(f.Split->b, f.Split->e), LineByPoints(q.b2, q.e1), expected));
        EXPECT_TRUE(PointNear(begin ? *atB : *atE, expected, 1e-6L)) << begin;
    }
    EXPECT_NEAR(double(atB->X), double(f.Split->b.X), 1e-6);
    EXPECT_GT(std::abs(double(atB->Y - f.Split->b.Y)), 1.0) << "not the axis end";
}

namespace {

// The frame with the split impost and a wooden sash in its first opening.
struct CutFrameWithSash : CutFrame {
    TWFrame *Sash = nullptr;
    CutFrameWithSash() : CutFrame(true)
    {
        Frame->RebuildPlanes();
        if (Frame->Planes.isEmpty())
            return;
        Sash = static_cast<TWFrame *>(Frame->Sashes.append(TWFrame::CreateSash(
            TFrameKind::TurnL, Frame->Planes[0], nullptr, Frame.get(), 1, 1, 0, TOpeningType::WindowSash, QString())));
    }
};

QList<TImpost *> NumberedOf(const QList<TImpost *> &bars)
{
    QList<TImpost *> numbered;
    for (TImpost *bar : bars)
        if (TMainFrame::IsNumberedBar(*bar))
            numbered.append(bar);
    return numbered;
}

} // namespace

// While the copies exist the frame's numbers run over them, the split impost itself has none and
// the sash's bars follow the copies; a scope inside another keeps the copies, and the outer one
// frees them.
TEST(WFrameCutting, NumbersRunOverTheCopiesThenTheSash)
{
    CutFrameWithSash f;
    ASSERT_NE(f.Sash, nullptr);
    TImpost *sashBar = f.Sash->Bars[0];
    const qsizetype ownBars = NumberedOf(QList<TImpost *>(f.Frame->Bars.begin(), f.Frame->Bars.end())).size();
    int32_t counter = 0;
    EXPECT_EQ(f.Frame->GetImpostNumber(sashBar, counter), ownBars);
    {
        const TCutCopiesScope scope(*f.Frame);
        ASSERT_FALSE(f.Frame->CutBarCopies.empty());
        const QList<TImpost *> copies = NumberedOf(f.Frame->NumberingBars());
        EXPECT_EQ(copies.size(), ownBars + 3) << "two parts, top and bottom cut in two";
        for (qsizetype i = 0; i < copies.size(); ++i) {
            counter = 0;
            EXPECT_EQ(f.Frame->GetImpostByNumber(int32_t(i), counter), copies[i]) << i;
            counter = 0;
            EXPECT_EQ(f.Frame->GetImpostNumber(copies[i], counter), i);
        }
        counter = 0;
        EXPECT_EQ(f.Frame->GetImpostNumber(sashBar, counter), copies.size());
        counter = 0;
        EXPECT_EQ(f.Frame->GetImpostByNumber(int32_t(copies.size()), counter), sashBar);
        counter = 0;
        EXPECT_EQ(f.Frame->GetImpostNumber(f.Split, counter), -1);
        {
            const TCutCopiesScope inner(*f.Frame);
        }
        EXPECT_FALSE(f.Frame->CutBarCopies.empty());

        // The sash's records come first but number after the frame's copies.
        QVector<TCutBar> cuts;
        ASSERT_TRUE(f.Frame->FillCutRecords(cuts, 0));
        ASSERT_EQ(cuts.size(), copies.size() + f.Sash->Bars.size());
        for (qsizetype i = 0; i < cuts.size(); ++i) {
            const bool sashRecord = i < f.Sash->Bars.size();
            EXPECT_EQ(cuts[i].Record.Number >= copies.size(), sashRecord) << i;
            EXPECT_EQ(cuts[i].Transom, sashRecord ? 1 : 0) << i;
        }
        EXPECT_FALSE(f.Frame->CutBarCopies.empty()) << "the pass leaves the picture's copies";
    }
    EXPECT_TRUE(f.Frame->CutBarCopies.empty());
    // A sash makes no copies of its own.
    const TCutCopiesScope sashScope(*f.Sash);
    EXPECT_TRUE(f.Sash->CutBarCopies.empty());
}

// With a split impost the records start with the frame bars of a closed ring, each ring in falling
// cutting key, and the impost that is no frame bar comes last.
TEST(WFrameCutting, RingsFirstWithSplitImposts)
{
    CutFrame f(true);
    const TCutCopiesScope scope(*f.Frame);
    QVector<TCutBar> cuts;
    ASSERT_TRUE(f.Frame->FillCutRecords(cuts, 0));
    QList<TImpost *> order;
    for (const TCutBar &cut : cuts) {
        int32_t counter = 0;
        TImpost *bar = f.Frame->GetImpostByNumber(cut.Record.Number, counter);
        ASSERT_NE(bar, nullptr);
        order.append(bar);
    }
    ASSERT_EQ(order.size(), 9);
    EXPECT_EQ(order.back()->Kind, TBarKind::Impost);
    // Two rings of four: each bar's end neighbours lie in its own ring.
    for (const qsizetype start : {0, 4}) {
        const QList<TImpost *> ring = order.mid(start, 4);
        for (qsizetype i = 0; i < ring.size(); ++i) {
            SCOPED_TRACE(start + i);
            EXPECT_EQ(ring[i]->Kind, TBarKind::FrameBar);
            EXPECT_TRUE(ring.contains(ring[i]->Links.NeighbourB));
            EXPECT_TRUE(ring.contains(ring[i]->Links.NeighbourE));
            if (i > 0) {
                EXPECT_GE(AsWooden(ring[i - 1])->CutOrderKey(), AsWooden(ring[i])->CutOrderKey());
            }
        }
    }
}

// Cover strips, bars of role 2, excluded, line-only and decorative bars get no record, with or
// without split imposts.
TEST(WFrameCutting, BarsThatGetNoRecord)
{
    const struct {
        const char *name;
        std::function<void(TImpost &)> mark;
    } cases[] = {
        {"cover strip 6", [](TImpost &bar) { bar.ProfType = 6; }},
        {"cover strip 12", [](TImpost &bar) { bar.ProfType = 12; }},
        {"role 2", [](TImpost &bar) { bar.ProfType = 2; }},
        {"excluded", [](TImpost &bar) { bar.Excluded = 1; }},
        {"line only", [](TImpost &bar) { bar.LineOnly = 1; }},
        {"decorative", [](TImpost &bar) { bar.IsDecor = 1; }},
    };
    for (const bool split : {false, true})
        for (const auto &c : cases) {
            // A decorative bar is no wooden bar: the copies never hold one.
            if (split && std::string(c.name) == "decorative")
                continue;
            SCOPED_TRACE(std::string(c.name) + (split ? ", split" : ""));
            CutFrame f(split);
            QVector<TCutBar> before;
            ASSERT_TRUE(f.Frame->FillCutRecords(before, 0));
            c.mark(*f.Side(PosFlag::Left));
            QVector<TCutBar> after;
            ASSERT_TRUE(f.Frame->FillCutRecords(after, 0));
            EXPECT_EQ(after.size(), before.size() - 1);
            EXPECT_EQ(f.Frame->CountCutRecords(), after.size());
        }
}

// A sash whose bar cannot be recorded stops the walk with false; the copies are freed.
TEST(WFrameCutting, AFailingSashStopsTheWalk)
{
    CutFrameWithSash f;
    ASSERT_NE(f.Sash, nullptr);
    std::unique_ptr<TImpost> plain = TImpost::CreateCopy(*f.Sash->Bars[0]);
    plain->PosFlags = 0; // neither vertical nor horizontal: a plain bar refuses its record
    f.Sash->Bars.append(std::move(plain));
    QVector<TCutBar> cuts;
    EXPECT_FALSE(f.Frame->FillCutRecords(cuts, 0));
    EXPECT_TRUE(f.Frame->CutBarCopies.empty());
    EXPECT_LE(cuts.size(), f.Sash->Bars.size());
}

// Detail reference points are kept per copy while the copies exist, per bar otherwise.
TEST(WFrameCutting, DetailReferencePointsOverTheCopies)
{
    CutFrame f(true);
    {
        const TCutCopiesScope scope(*f.Frame);
        f.Frame->BuildDetailRefPoints();
        const QList<TImpost *> copies = f.Frame->NumberingBars();
        ASSERT_EQ(f.Frame->DetailRefPoints.size(), size_t(copies.size()));
        for (TImpost *copy : copies) {
            const TGeoPoint *ref = f.Frame->GetDetailRefPoint(copy);
            ASSERT_NE(ref, nullptr);
            EXPECT_TRUE(PointNear(*ref, copy->GetEndExtent(true), 1e-9L) ||
                        PointNear(*ref, copy->GetEndExtent(false), 1e-9L));
        }
        EXPECT_EQ(f.Frame->GetDetailRefPoint(f.Split), nullptr);
    }
    f.Frame->BuildDetailRefPoints();
    EXPECT_EQ(f.Frame->DetailRefPoints.size(), size_t(f.Frame->Bars.size()));
    EXPECT_NE(f.Frame->GetDetailRefPoint(f.Split), nullptr);
}

// The copies a picture keeps move and rescale with the frame.
TEST(WFrameCutting, CopiesFollowTheFrame)
{
    CutFrame f(true);
    const TCutCopiesScope scope(*f.Frame);
    const TImpost *copy = f.Frame->CutBarCopies.front().get();
    const TGeoPoint before = copy->b;
    f.Frame->Move({10, 20});
    EXPECT_TRUE(PointNear(copy->b, {before.X + 10, before.Y + 20}, 1e-9L));
    f.Frame->SetScale({0, 0}, 2, false);
    EXPECT_DOUBLE_EQ(copy->Scale, 2);
    EXPECT_TRUE(PointNear(copy->b, {(before.X + 10) / 2, (before.Y + 20) / 2}, 1e-9L));
}

// An extension bar laid along another extension bar is measured across the one it lies along;
// one laid along a frame bar across itself.
TEST(WFrameCutting, WidthAcrossAnExtensionChain)
{
    CutFrame f(false);
    TImpost *left = f.Side(PosFlag::Left);
    std::unique_ptr<TWImpost> inner = TWImpost::CreateCopy(*AsWooden(left));
    std::unique_ptr<TWImpost> outer = TWImpost::CreateCopy(*AsWooden(left));
    inner->Added = outer->Added = 1;
    inner->LinkedBar = AsWooden(left);
    outer->LinkedBar = inner.get();
    // The inner extension is 30 units narrower: its side-2 edge moved towards side 1.
    const TGeoPoint n = VecTurnedCw(UnitVector(inner->b, inner->e));
    for (TGeoPoint *p : {&inner->b2, &inner->e1})
        *p = PntSub(*p, PntScale(n, 30));
    double own = 0, inner30 = 0, second = 1;
    ASSERT_TRUE(f.Frame->GetBarWidthAcross(left, own, second));
    EXPECT_EQ(second, 0);
    ASSERT_TRUE(f.Frame->GetBarWidthAcross(inner.get(), inner30, second));
    EXPECT_NEAR(inner30, own - 30, 1e-6) << "along a frame bar: itself";
    double measured = 0;
    ASSERT_TRUE(f.Frame->GetBarWidthAcross(outer.get(), measured, second));
    EXPECT_NEAR(measured, inner30, 1e-6);
}

// Only the highlighted parts are hatched red across, each on its own side of the axis.
TEST(WSepImpost, OnlyTheHighlightedPartIsHatched)
{
    const vh::gdi::Brush red = vh::gdi::Brush::hatched(vh::gdi::HatchStyle::DiagCross, vh::gdi::RGB(255, 0, 0));
    const struct {
        uint8_t Part1, Part2;
        int Fills;
    } cases[] = {{0, 0, 0}, {1, 0, 1}, {0, 1, 1}, {1, 1, 2}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.Part1) << int(c.Part2));
        Split s;
        s.Bar->Part1Highlight = c.Part1;
        s.Bar->Part2Highlight = c.Part2;
        vh::gdi::RecordingDeviceContext dc;
        s.Bar->DrawExtra(&dc);
        int fills = 0;
        for (const vh::gdi::RecordedCall *call : dc.callsNamed(QStringLiteral("FillRgn")))
            fills += *call->brush == red;
        EXPECT_EQ(fills, c.Fills);
    }
    Split s;
    s.Bar->Part1Highlight = 1;
    s.Bar->DrawExtra(nullptr); // no device context: nothing
}
