// Loading a stored position into its window, a construction from a snapshot record, and the check
// whether a stored position has parts handed over, on a real database.
#include "designer/hardware/tests/FurDMFixture.h"
#include "designer/model/opening/Plane.h"
#include "designer/model/opening/VentValve.h"
#include "designer/model/stream/DesignStreamWriter.h"
#include "designer/model/stream/SnapshotKeys.h"
#include "designer/model/tests/ModelTestSupport.h"
#include "designer/ui/design/block/BlockManager.h"
#include "designer/ui/design/tests/DesignTestSupport.h"
#include "designer/ui/design/tests/FakeSelDops.h"
#include "designer/util/BufData.h"
#include "platform/binary/BinaryIO.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiHandler.h"
#include "platform/zip/Archive.h"

#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QScopeGuard>
#include <QSpinBox>
#include <gtest/gtest.h>
#include <limits>
#include <optional>

namespace {

constexpr int Order = 1; // the test main window's open order
// The row inserts in this fixture and its tests spell order 1 and position 3 out as literals, so a
// change of either constant has to be made in the SQL too.
constexpr int Position = 3;
const QString DamagedText =
    QStringLiteral("Нарушение целостности конструкции.\nСохранённые данные конструкции повреждены.");

// An empty list still gives a readable stream: OpenFrames answers it with one placeholder record
// of scale 0, not with a failure.
QByteArray BlockStream(const std::vector<TSaveFrame> &records)
{
    QByteArray stream;
    vh::bin::BinaryWriter out(&stream);
    WriteSvFrameBlock(records, out);
    return stream;
}

// The snapshots of constructions of these widths (800 high), made in a PVC window.
std::vector<TSaveFrame> Snapshots(std::initializer_list<double> widths)
{
    // The window and its frames exist just long enough to be snapshotted. Each frame dies with its
    // statement and the window on return, so the records carry everything the tests need.
    TForm2 source{nullptr, PvcParams()};
    std::vector<TSaveFrame> records;
    for (double width : widths)
        records.push_back(TMainFrame::CreateFromContour(width, 800, -1.0, 100, 100, 1, &source, 1, 1, TGlassDescr{}, 1)
                              ->SaveToSvFrame());
    return records;
}

// The width of the frame's outer contour, in millimetres.
double WidthOf(const TMainFrame &frame)
{
    // The bounds start inside out, left at 1e9 and right at -1e9, so that the first contour point
    // replaces each of them.
    TGeoPoint left{1e9, 0}, right{-1e9, 0}, top{0, 1e9}, bottom{0, -1e9};
    frame.OuterPlanes.first()->GetBoundsEx(left, right, top, bottom);
    // Contour points are in drawing units and Scale is millimetres per unit: 400 units at a scale
    // of 2.5 are 1000 mm.
    return static_cast<double>((right.X - left.X) * frame.Scale);
}

// Order 1 with its position 3 stored in the database, the reference and hardware modules as the
// program's, and a new position window of 1200 x 800 to load it into.
class PositionLoadTest : public vh::test::FurDMFixture {
protected:
    // The order matters: the base fixture brings up the database, the rows go in next, then the
    // hardware module is made, and the window comes last.
    void SetUp() override
    {
        FurDMFixture::SetUp();
        // Besides order 1, these are the rows the transfer check refers to: its glass case is
        // handed over under 5001 of GLASS_TRANS and its net case uses net type 5001.
        prepare({"insert into ORDERS (ID, NUMBER, STAGE) values (1, '5001', 1)",
                 "insert into GLASS_TRANS (ID, STATE) values (5001, 1200)",
                 "insert into MOSKIT_TYPES (ID, DESCR, COLOR_ID) values (5001, 'Сетка', 1)"});
        createFurDM();
        // A borrowed pointer: furDM keeps the ownership, and TearDown clears this one before the
        // base fixture is torn down.
        FurDM = furDM.get();
        Main.NoFirst = true;
        // Rebuilt bars look their profile up by id.
        Profiles.Lookup.Profiles[101] = Profiles.Lookup.CompatRows.front();
        Window = std::make_unique<TForm2>(nullptr, PvcParams());
        Window->resize(1200, 800);
        // The window has not been shown, so the resize alone would leave the children's geometry
        // pending; running the layout here gives them their sizes before a frame is loaded.
        Window->layout()->activate();
    }
    // The window goes first, while the hardware module and the database behind it still exist.
    void TearDown() override
    {
        Window.reset();
        FurDM = nullptr;
        FurDMFixture::TearDown();
    }

    // Stores a window row of the position with the design stream, then makes the order, the
    // position and that row current as the order opening does; the stream as stored.
    QByteArray Store(const QByteArray &design, const QString &sql = {})
    {
        // The GRAPH column holds an archive, with the design stream as its WINDATA entry.
        vh::zip::Archive archive(vh::zip::NameCodePage::Cp1251);
        archive.add(QStringLiteral("WINDATA"), design);
        // The default row is window 5001 of position 3 with a marking, a price and a purchase sum,
        // the values the load tests expect on the frames. A statement passed in instead must keep
        // the :GRAPH parameter, which is set below in either case.
        vh::db::Statement st(base->TrW, sql.isEmpty()
                                            ? QStringLiteral("insert into WINS (ID, \"ORDER\", POS, GRAPH, DESCR, "
                                                             "COST_PROD, COST_ZKUP, IS_INFO_ONLY, STATE) values "
                                                             "(5001, 1, 3, :GRAPH, 'М-7', 1234.5678, 987.125, 0, 1000)")
                                            : sql);
        st.setParam(QStringLiteral("GRAPH"), archive.bytes());
        st.execute();
        base->TrW.commit();
        // The result is the stream read back through the database, not the argument, so a test
        // that opens it covers the archive round trip as well.
        return Current();
    }
    // Reads the order, its positions and the position's window rows again. A test that changes
    // WINS after Store calls this once more, or the load would work from the rows as they were
    // before the change.
    QByteArray Current()
    {
        // Closed first so that the parameters set below take effect when the dataset is opened
        // again.
        base->LocOrders.close();
        base->LocOrders.setParam(QStringLiteral("ORD_BY"), QStringLiteral("SINGLE"));
        base->LocOrders.setParam(QStringLiteral("ARCH"), 1);
        base->LocOrders.setParam(QStringLiteral("ORD_ID"), Order);
        base->LocOrders.open();
        base->OpenPositions(Order);
        // An EXPECT, because gtest's ASSERT macros return without a value and cannot be used in a
        // function that returns one.
        EXPECT_TRUE(base->Positions.locate(QStringLiteral("POS"), Position));
        return base->LoadPositionWindows(Order, Position).Design;
    }
    TBlockManager &Block() { return *Window->BlockManager; }
    // The block empty and nothing of a construction left in the window's lists.
    void ExpectEmptyWindow()
    {
        EXPECT_TRUE(Block().Frames().isEmpty());
        EXPECT_EQ(Window->CurrentFrame, nullptr);
        EXPECT_EQ(Window->LstSubFur->count(), 0);
        EXPECT_EQ(Window->LstMoskNet->count(), 0);
    }

    // The main window and the reference module are declared before Window, so they are built
    // before any position window and outlive it.
    DesignMainWindow Main;
    GlobalProfiles Profiles;
    std::unique_ptr<TForm2> Window;
};

} // namespace

// The construction comes from the stream, while price, purchase sum and marking come from the WINS
// row. The two widths differ so that the order of the frames can be checked too.
TEST_F(PositionLoadTest, AStoredPositionOfTwoFramesLoadsBothPricedAndMarkedFromItsRow)
{
    const QByteArray design = Store(BlockStream(Snapshots({1000, 600})));
    // Marked modified beforehand, so that the 0 expected after the load shows that loading clears
    // the mark.
    Window->SetModified(true);

    const std::optional<std::vector<TSaveFrame>> records = Block().OpenFrames(design);

    ASSERT_TRUE(records);
    EXPECT_EQ(records->size(), 2u);
    ASSERT_EQ(Block().Frames().size(), 2);
    EXPECT_NEAR(WidthOf(*Block().Frames()[0]), 1000, 1);
    EXPECT_NEAR(WidthOf(*Block().Frames()[1]), 600, 1);
    EXPECT_GT(Window->Scale, 0);
    for (const TMainFrame *frame : Block().Frames()) {
        // Both frames share the window's scale, although 1000 mm and 600 mm wide constructions
        // would fit it differently on their own.
        EXPECT_EQ(frame->Scale, Window->Scale);
        // Each frame gets the row's whole price; it is not split between the two.
        EXPECT_EQ(frame->GetPrice(), 1234.5678);
        EXPECT_EQ(frame->PurchaseSum, 987.125);
        EXPECT_EQ(frame->Marking, QStringLiteral("М-7"));
        EXPECT_TRUE(frame->DisplayFlags & 2);
    }
    // The frame loaded last becomes the current one.
    EXPECT_EQ(Window->CurrentFrame, Block().Frames()[1]);
    EXPECT_EQ(Window->Edit2->text(), QStringLiteral("М-7"));
    EXPECT_EQ(Window->windowTitle(), QStringLiteral("позиция № 3"));
    EXPECT_EQ(Window->OrderId, Order);
    EXPECT_EQ(Window->PosNumber, Position);
    // The item count follows the position's window rows, here the single row 5001; with three rows
    // it is 3, as the production test shows.
    EXPECT_EQ(Window->CSpinEdit1->value(), 1);
    EXPECT_EQ(Window->Mat, 1);
    EXPECT_EQ(Window->Modified, 0);
    EXPECT_EQ(Block().Transferred, 0);
    // These labels make up the production notice, which stays hidden with nothing in production
    // and no part handed over.
    for (const QLabel *label : {Window->Label7, Window->Label8, Window->Label9})
        EXPECT_TRUE(label->isHidden()) << label->objectName().toStdString();
    EXPECT_TRUE(ui.messages().empty());
}

// A block without constructions loads successfully but builds no frame. Whether the window then
// takes its caption, order and item count from the rows depends on IS_INFO_ONLY: with 0 it keeps
// its own values, with 1 it becomes an unprojected position and takes them.
TEST_F(PositionLoadTest, AnEmptyPlaceholderGivesNoFrameAndAnUnprojectedPositionStillTakesItsRows)
{
    struct Case {
        int InfoOnly;
        QString Caption; // the window's own when the rows are not taken
        int OrderId;
    };
    for (const Case &c : {Case{0, QStringLiteral("без имени"), -1}, Case{1, QStringLiteral("позиция № 3"), Order}}) {
        SCOPED_TRACE(c.InfoOnly);
        // Both cases insert window 5001, so the row of the previous case has to go first.
        write(QStringLiteral("delete from WINS"));
        // A fresh window for each case, because the caption and order taken by one load would
        // otherwise show in the next.
        Window = std::make_unique<TForm2>(nullptr, PvcParams());
        const QByteArray design =
            Store(BlockStream({}), QStringLiteral("insert into WINS (ID, \"ORDER\", POS, GRAPH, IS_INFO_ONLY) "
                                                  "values (5001, 1, 3, :GRAPH, %1)")
                                       .arg(c.InfoOnly));

        const std::optional<std::vector<TSaveFrame>> records = Block().OpenFrames(design);

        ASSERT_TRUE(records);
        // One record of scale 0 stands for "read, but nothing drawn", which keeps an empty
        // position apart from an unreadable stream, where OpenFrames returns no value.
        ASSERT_EQ(records->size(), 1u);
        EXPECT_EQ(records->front().Scale, 0);
        EXPECT_TRUE(Block().Frames().isEmpty());
        EXPECT_EQ(Window->Unprojected, c.InfoOnly);
        EXPECT_EQ(Window->windowTitle(), c.Caption);
        EXPECT_EQ(Window->OrderId, c.OrderId);
        if (c.InfoOnly) {
            EXPECT_EQ(Window->PosNumber, Position);
            EXPECT_EQ(Window->CSpinEdit1->value(), 1);
        }
    }
}

// The material bits in a record's Flags choose what is built from it. The first record keeps its
// PVC mask and the second gets the case's, so each case also shows that the two are judged
// separately.
TEST_F(PositionLoadTest, TheMaterialMaskDecidesWhatIsBuilt)
{
    struct Case {
        const char *Name;
        int32_t Mask;
        bool Loaded;
        int Frames;
        int32_t Material; // the window's, after the load
        TWoodKind Kind;   // of the second record's frame
    };
    // A mask of -1 has every bit set, the wood ones too, yet it counts as no mask and builds a PVC
    // frame. NetValid alone names no material: the load succeeds but the second record is skipped,
    // leaving 1 + 0 = 1 frame. OtherMaterial wins over Pvc when both are set, giving material 3.
    const Case cases[] = {
        {"no mask", -1, true, 1, 1, TWoodKind::None},
        {"PVC", SavedFlag::Pvc | SavedFlag::NetValid, true, 1, 1, TWoodKind::None},
        {"no material", SavedFlag::NetValid, true, 0, 1, TWoodKind::None},
        {"wood", SavedFlag::Wood | SavedFlag::NetValid, true, 1, 2, TWoodKind::Wood},
        {"wood-aluminium", SavedFlag::OtherMaterial | SavedFlag::Pvc, true, 1, 3, TWoodKind::WoodAluminium},
    };
    std::vector<TSaveFrame> records = Snapshots({1000, 700});
    const QByteArray first = BlockStream({records[0]});
    // Stored just to make the order, the position and its row current; the streams that are opened
    // are built case by case below.
    Store(first);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        Window = std::make_unique<TForm2>(nullptr, PvcParams());
        // A good PVC construction first: it must not stay behind when the second fails.
        records[1].Flags = c.Mask;
        const std::optional<std::vector<TSaveFrame>> read = Block().OpenFrames(BlockStream(records));
        EXPECT_EQ(read.has_value(), c.Loaded);
        EXPECT_EQ(Block().Frames().size(), c.Loaded ? 1 + c.Frames : 0);
        // The window ends with the second record's material, 2 or 3, even though a PVC frame was
        // loaded before it. A skipped record leaves it at 1.
        EXPECT_EQ(Window->Mat, c.Material);
        // Without a second frame there is no Frames()[1] to look at.
        if (c.Frames == 1) {
            EXPECT_EQ(Block().Frames()[0]->WoodKind(), TWoodKind::None);
            EXPECT_EQ(Block().Frames()[1]->WoodKind(), c.Kind);
        }
        if (!c.Loaded)
            ExpectEmptyWindow();
    }
}

// Three window rows make three items. The stored one has state 1000 and is not counted as in
// production; those with states 1100 and 1200 are, so the notice says 2.
TEST_F(PositionLoadTest, APositionWithItemsInProductionShowsTheirCountAndHoldsTheItemCount)
{
    Store(BlockStream(Snapshots({1000})));
    write(QStringLiteral("insert into WINS (ID, \"ORDER\", POS, STATE) values (5002, 1, 3, 1100)"));
    write(QStringLiteral("insert into WINS (ID, \"ORDER\", POS, STATE) values (5003, 1, 3, 1200)"));
    // Read again, because what Store made current dates from before the two rows were added.
    const QByteArray design = Current();

    ASSERT_TRUE(Block().OpenFrames(design));

    for (const QLabel *label : {Window->Label7, Window->Label8, Window->Label9})
        EXPECT_FALSE(label->isHidden()) << label->objectName().toStdString();
    EXPECT_EQ(Window->Label9->text(), QStringLiteral("2"));
    EXPECT_EQ(Window->CSpinEdit1->value(), 3);
    // Asking for 1 item is held at 2: the count cannot drop below the items already in production.
    Window->CSpinEdit1->setValue(1);
    EXPECT_EQ(Window->CSpinEdit1->value(), 2);
}

// OpenFrames returns no value in each of these cases and takes back whatever it had built. Bad
// stream bytes fail silently, while a record that reads but cannot be built gives one message.
TEST_F(PositionLoadTest, AStreamThatCannotBeReadOrARecordThatCannotBeBuiltLeavesAnEmptyBlock)
{
    TBufData good;
    good.SetByte(14, 0);
    // A valid extras buffer cut short. The stream around it is still well formed, so reading
    // succeeds and the failure comes while the second frame is being built.
    const QByteArray cutExtras = good.Serialize().left(7);
    std::vector<TSaveFrame> records = Snapshots({1000, 700});
    // Made before the second record is damaged, so that the truncated case starts from a good
    // stream and fails for its missing 9 bytes alone.
    const QByteArray whole = Store(BlockStream(records));
    records[1].Extras = cutExtras;
    struct Case {
        const char *Name;
        QByteArray Stream;
        bool Message; // the construction's own notice of damaged data
    };
    const Case cases[] = {
        {"truncated", whole.left(whole.size() - 9), false},
        {"empty", QByteArray(), false},
        {"second record damaged", BlockStream(records), true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        Window = std::make_unique<TForm2>(nullptr, PvcParams());
        // Hides the fixture's own ui, so the messages are counted from zero in each case.
        vh::ui::ScriptedUi ui;
        if (c.Message)
            ui.answer(vh::ui::IdOk);
        EXPECT_FALSE(Block().OpenFrames(c.Stream));
        // Matters most for the damaged second record: the first one is good, and its frame must
        // not stay in the block.
        ExpectEmptyWindow();
        ASSERT_EQ(ui.messages().size(), c.Message ? 1u : 0u);
        if (c.Message) {
            EXPECT_EQ(ui.messages()[0].text, DamagedText);
        }
    }
}

// A part counts as handed over when its hand-over column is neither null nor 0. Glass and nets are
// found by order and position; bars, hardware and additional items through the window row they
// belong to.
TEST_F(PositionLoadTest, TheTransferCheckFindsEachSourceAndLeavesAdditionalItemsOutWhenAsked)
{
    Store(BlockStream(Snapshots({1000})));
    // Gives position 4 a window row, which the parts tied to a window need in order to lie in
    // another position.
    write(QStringLiteral("insert into WINS (ID, \"ORDER\", POS) values (5009, 1, 4)"));
    struct Case {
        const char *Name;
        const char *Insert; // %1 the row id, %2 position 3 or 4 (or its window row), %3 the hand-over
        bool ByWindow;
        const char *PassedOn;
        bool WithoutDops;
    };
    // The last value is the answer expected when additional items are left out. It is false just
    // for the additional item, since nothing else in that case is handed over.
    const Case cases[] = {
        {"glass", "insert into GLASSES (ID, ORD_ID, POS, TRANS, UNPROJ) values (%1, 1, %2, %3, 0)", false, "5001",
         true},
        {"net", "insert into MOSKITKI (ID, ORD_ID, POS, MOS_TP, TRANS) values (%1, 1, %2, 5001, %3)", false, "7", true},
        {"bar", "insert into ELEMS (ID, WIN, TRANS_ORD) values (%1, %2, %3)", true, "7", true},
        {"hardware", "insert into FURNITURA (ID, WIN_ID, TRANS) values (%1, %2, %3)", true, "7", true},
        {"additional item", "insert into DOP_ELEMS (ID, ORD_ID, WIN_ID, TRANS) values (%1, 1, %2, %3)", true, "7",
         false},
    };
    // Asked position by position, or as an order's opening asks: from one read of the whole
    // order while its rows are kept.
    for (const bool kept : {false, true})
        for (const Case &c : cases) {
            SCOPED_TRACE(c.Name);
            SCOPED_TRACE(kept);
            // Emptied before each case, so that a part found can come only from the table the case
            // is about, and so that the ids can be used again.
            for (const char *table : {"GLASSES", "MOSKITKI", "ELEMS", "FURNITURA", "DOP_ELEMS"})
                write(QStringLiteral("delete from ") + QLatin1String(table));
            const auto insert = [&](int id, int position, const char *handOver) {
                // The position becomes a window row where the table needs one. For the bar case,
                // insert(5103, 4, "7") runs "values (5103, 5009, 7)"; for the net case it runs
                // "values (5103, 1, 4, 5001, 7)".
                const int where = c.ByWindow ? (position == Position ? 5001 : 5009) : position;
                write(QString::fromLatin1(c.Insert).arg(id).arg(where).arg(QLatin1String(handOver)));
            };
            const auto transferred = [&](bool includeDops) {
                // The keeping lasts for one question. If it lived across the inserts, the second
                // answer would still come from rows read before the handed-over part was added.
                std::optional<TFurDM::TKeepOrderRows> keep;
                if (kept)
                    keep.emplace(FurDM);
                return Block().IsPositionTransferred(Order, Position, includeDops);
            };
            // Not handed over, or handed over in another position: nothing found.
            insert(5101, Position, "0");
            insert(5102, Position, "null");
            insert(5103, 4, c.PassedOn);
            EXPECT_FALSE(transferred(true));
            // The same hand-over value as for position 4 just before, now in the position asked
            // about, so the position alone turns the answer.
            insert(5104, Position, c.PassedOn);
            EXPECT_TRUE(transferred(true));
            EXPECT_EQ(transferred(false), c.WithoutDops);
        }

    // The kept answer is the order's at its first read; the next keeping reads it again.
    write(QStringLiteral("delete from DOP_ELEMS"));
    {
        const TFurDM::TKeepOrderRows keep(FurDM);
        // The last case left rows in DOP_ELEMS alone, and those have just been deleted, so no part
        // is left to find. This question also does the read that is then kept.
        EXPECT_FALSE(Block().IsPositionTransferred(Order, Position, true));
        write(QStringLiteral("insert into ELEMS (ID, WIN, TRANS_ORD) values (5105, 5001, 7)"));
        // The new bar is in the database, but the answer still comes from the kept rows.
        EXPECT_FALSE(Block().IsPositionTransferred(Order, Position, true));
    }
    const TFurDM::TKeepOrderRows keep(FurDM);
    EXPECT_TRUE(Block().IsPositionTransferred(Order, Position, true));
}

// One bar handed over is enough for the notice, even with the window row itself at state 1000.
// Label9, the number of items in production, stays hidden because there are none.
TEST_F(PositionLoadTest, ALoadedPositionWithAPartHandedOverShowsTheProductionNotice)
{
    const QByteArray design = Store(BlockStream(Snapshots({1000})));
    write(QStringLiteral("insert into ELEMS (ID, WIN, TRANS_ORD) values (5101, 5001, 7)"));

    ASSERT_TRUE(Block().OpenFrames(design));

    EXPECT_EQ(Block().Transferred, 1);
    EXPECT_FALSE(Window->Label7->isHidden());
    EXPECT_FALSE(Window->Label8->isHidden());
    EXPECT_TRUE(Window->Label9->isHidden());
}

// Here a construction is added from a record with its position number, item count and sum as
// arguments, without an order. With a price, the sum is shared among the items, 1000 / 4 = 250 for
// the frame, and nothing is marked modified. Without one, the price is 0 and both frame and window
// are modified.
TEST_F(PositionLoadTest, AFrameFromASnapshotWithAPriceLeavesTheWindowUnmodified)
{
    struct Case {
        bool WithPrice;
        double Sale;
        uint8_t Modified;
    };
    for (const Case &c : {Case{true, 250, 0}, Case{false, 0, 1}}) {
        SCOPED_TRACE(c.WithPrice);
        Window = std::make_unique<TForm2>(nullptr, PvcParams());
        TSaveFrame record = Snapshots({1000}).front();

        Block().AddFrame(record, 7, 4, 1000, c.WithPrice, nullptr);

        ASSERT_EQ(Block().Frames().size(), 1);
        const TMainFrame *frame = Block().Frames().front();
        EXPECT_EQ(frame->GetPrice(), c.Sale);
        EXPECT_EQ(frame->PurchaseSum, 0);
        EXPECT_EQ(frame->Modified, c.Modified);
        EXPECT_EQ(Window->Modified, c.Modified);
        EXPECT_EQ(Window->OrderId, -1);
        EXPECT_EQ(Window->PosNumber, 7);
        EXPECT_EQ(Window->CSpinEdit1->value(), 4);
        // With no items in production the count has no lower bound above 0.
        EXPECT_EQ(Window->CSpinEdit1->minimum(), 0);
        EXPECT_EQ(Window->windowTitle(), QStringLiteral("позиция № 7"));
        EXPECT_EQ(Window->CurrentFrame, frame);
        EXPECT_EQ(Window->Scale, frame->Scale);
    }
}

// A vent valve stored with the position comes back on its bar, 100 mm from the bar's start, in
// its profile's colour, and finds its line among the order's additional items.
TEST_F(PositionLoadTest, AStoredVentValveComesBackOnItsBarAndLine)
{
    TForm2 source{nullptr, PvcParams()};
    const std::unique_ptr<TMainFrame> made =
        TMainFrame::CreateFromContour(1000, 800, -1.0, 100, 100, 1, &source, 1, 1, TGlassDescr{}, 1);
    // Y grows downwards, so the bar whose middle has the greatest Y is the lowest one.
    const auto lowest = std::max_element(made->Bars.begin(), made->Bars.end(),
                                         [](const TImpost *a, const TImpost *b) { return a->Mid.Y < b->Mid.Y; });
    // The valve is stored with its bar's index, not a pointer, so the rebuilt frame must list its
    // bars in the same order for the valve to return to the right one.
    const int32_t barIndex = int32_t(made->Bars.indexOf(*lowest));
    const QByteArray design = Store(BlockStream({made->SaveToSvFrame()}));

    TDopItem item;
    item.ElemId = 930;
    item.Cnt = 1;
    item.Width = 20;
    item.Length = 400;
    item.Purp = QStringLiteral("VEVA");
    TDopPlace place;
    place.VentBarIndex = barIndex;
    place.VentFrom = 100;
    furDM->SaveDopForPos(Order, Position, item, place, QString());
    base->TrW.commit();

    // The program's hardware module, which reads the stored valves and their colours.
    GlobalDataModules.FurDM = furDM.get();
    // A guard rather than a plain line at the end: a failed ASSERT leaves the test early, and the
    // global pointer would then outlive the module owned by the fixture.
    const auto unlink = qScopeGuard([] { GlobalDataModules.FurDM = nullptr; });
    FakeSelDops dops;
    // Adds an additional item's line and returns the LOC_ID it has after posting, the value the
    // loaded valve is expected to report as its item id.
    const auto line = [&dops](int32_t pos, int32_t barIndex) {
        vh::db::MemDataSet &rows = dops.DopInf;
        rows.append();
        rows.fieldByName(QStringLiteral("PURP")).setAsString(QStringLiteral("VEVA"));
        rows.fieldByName(QStringLiteral("POS")).setAsInteger(pos);
        rows.fieldByName(QStringLiteral("ID")).setAsInteger(930);
        rows.fieldByName(QStringLiteral("VENT_VALVE_INSTALLED_PROFILE_ID")).setAsInteger(barIndex);
        rows.fieldByName(QStringLiteral("VENT_VALVE_FROM")).setAsInteger(100);
        rows.post();
        return rows.fieldByName(QStringLiteral("LOC_ID")).asInteger();
    };
    // Differs from the right line in position alone; a search by element, bar and distance without
    // the position could settle on this one.
    line(Position + 1, barIndex); // another position's valve
    const int32_t locId = line(Position, barIndex);

    ASSERT_TRUE(Block().OpenFrames(design));
    ASSERT_EQ(Block().Frames().size(), 1);
    TMainFrame *frame = Block().Frames()[0];
    ASSERT_EQ(frame->VentValves.size(), 1);
    const TVentValve *valve = frame->VentValves[0];
    EXPECT_EQ(valve->GetImpost(), frame->Bars[barIndex]);
    EXPECT_EQ(valve->ProfId, 930);
    EXPECT_EQ(valve->GetDopId(), locId);
    EXPECT_EQ(valve->Fill, vh::gdi::Brush::solid(14737632)) << "the demo valve's VEVA_COLOR";
    const TImpost *bar = valve->GetImpost();
    const vh::gdi::TRect r = valve->GetRect();
    // The rectangle is in drawing units, so the 400 mm length and the 100 mm distance are compared
    // after scaling, with two units of slack for rounding.
    EXPECT_NEAR((r.Right - r.Left) * frame->Scale, 400, 2 * frame->Scale);
    // The smaller X of the two corner points is the bar's left end, whichever way the bar runs.
    EXPECT_NEAR((r.Left - std::min(bar->b1.X, bar->e2.X)) * frame->Scale, 100, 2 * frame->Scale);
}

namespace {

// Answers every message with OK: how many notices a damaged construction gives is not the point.
struct QuietUi : vh::ui::UiHandler {
    // Installs itself over the current handler and puts that one back when destroyed, so it has to
    // be destroyed before the handler it replaced.
    QuietUi() : Previous(vh::ui::setUiHandler(this)) {}
    ~QuietUi() override { vh::ui::setUiHandler(Previous); }
    int messageBox(const vh::ui::MessageRequest &) override { return vh::ui::IdOk; }
    int showModal(QObject *) override { return vh::ui::mrCancel; }
    bool inputQuery(const vh::ui::InputRequest &, QString &) override { return false; }
    vh::ui::UiHandler *Previous;
};

} // namespace

// Stored numbers no construction has (no number at all, infinities, magnitudes far beyond any
// drawing, a scale of zero or below) in the scale, a bar's points or an opening's vertex: the
// position loads or is refused, and a loaded one is drawn, without a fault.
TEST_F(PositionLoadTest, ExtremeStoredNumbersLoadOrAreRefusedAndDrawWithoutFault)
{
    const std::vector<TSaveFrame> good = Snapshots({1000});
    Store(BlockStream(good));
    // The loops below change the first bar, the first opening and its first vertex, and front() on
    // an empty vector is undefined.
    ASSERT_FALSE(good.front().Imposts.empty());
    ASSERT_FALSE(good.front().Planes.empty());
    ASSERT_FALSE(good.front().Planes.front().Vertices.empty());
    // Among these, 3e9 is an ordinary double but lies beyond a 32-bit integer's limit of
    // 2147483647, so it tests conversions to whole coordinates. Zero and -1 matter mainly as
    // scales.
    const double values[] = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity(), 1e300, -1e300, 3e9, 0, -1};
    enum class Field { Scale, BarPoint, Vertex };
    for (const Field field : {Field::Scale, Field::BarPoint, Field::Vertex})
        for (const double value : values) {
            SCOPED_TRACE(testing::Message() << int(field) << " = " << value);
            // A fresh copy each time, so that exactly one field is off in each of the 3 x 8 = 24
            // combinations.
            std::vector<TSaveFrame> records = good;
            TSaveFrame &record = records.front();
            switch (field) {
            case Field::Scale:
                record.Scale = value;
                break;
            case Field::BarPoint:
                record.Imposts.front().Points[0] = {value, value};
                break;
            case Field::Vertex:
                record.Planes.front().Vertices.front().Point = {value, 100};
                break;
            }
            Window = std::make_unique<TForm2>(nullptr, PvcParams());
            Window->resize(1200, 800);
            QuietUi ui;
            // Either outcome passes, but a refusal must leave nothing behind.
            if (!Block().OpenFrames(BlockStream(records))) {
                ExpectEmptyWindow();
                continue;
            }
            Window->RedrawConstruction();
            QApplication::processEvents();
            // Grabbing renders the canvas into an image, so the drawing code runs even though the
            // window was not shown.
            EXPECT_FALSE(Window->Canvas->grab().toImage().isNull());
        }
}
