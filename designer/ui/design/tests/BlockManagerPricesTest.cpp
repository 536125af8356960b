/*
 * Tests how a design window's block manager works out the sale and purchase totals of a position,
 * shows prices and areas in the main window's status panels and describes the position in a
 * record. The fixture keeps one window with a fake position button; a test adds rectangles with
 * set prices, runs an update or a description, then compares totals, panel texts or record fields.
 * The item-count edit says 3 and the button 2, so an expected number tells which of the two it was
 * multiplied by.
 */
#include "designer/model/frame/MainFrame.h"
#include "designer/model/tests/ModelTestSupport.h"
#include "designer/ui/design/Form2.h"
#include "designer/ui/design/block/BlockManager.h"
#include "designer/ui/design/tests/DesignTestSupport.h"

#include <QLineEdit>
#include <QSpinBox>
#include <gtest/gtest.h>

namespace {

TDesignParams EmptyPosition(uint8_t blockPosition = 0)
{
    TDesignParams p;
    p.Mat = 1;
    p.BlockPosition = blockPosition;
    return p;
}

// The price is set after the contour is built, so a test starts from a known stored price instead
// of a computed one. The caller owns the result.
std::unique_ptr<TMainFrame> PricedRectangle(double w, double h, double price = 0,
                                            TOpeningType type = TOpeningType::WindowSash)
{
    auto frame = TMainFrame::CreateFromContour(w, h, 1, 0, 0, 1, nullptr, 1, 1, TGlassDescr{}, 1);
    frame->SetPrice(price);
    frame->OpeningType = type;
    return frame;
}

// A position window without constructions of its own: the test adds them. Its position button
// counts 2 items; its item-count edit says 3.
struct PricesTest : testing::Test {
    PricesTest()
    {
        // Set before the button is there, so that the edit's change handler leaves the button's count.
        Window.CSpinEdit1->setValue(3);
        // The arguments are position number 3 and item count 2: descriptions in these tests begin
        // with "П.3" and give a count of 2.
        Window.PositionButton = std::make_unique<FakeSpeedPos>(3, 2, &Released);
    }
    // Adds a rectangle to the window's block and returns a plain pointer for later changes. The
    // pointer is taken before the move, because afterwards the block owns the frame and the local
    // unique_ptr is empty.
    TMainFrame *Add(double w, double h, double price, double purchase = 0)
    {
        std::unique_ptr<TMainFrame> frame = PricedRectangle(w, h, price);
        frame->PurchaseSum = purchase;
        TMainFrame *added = frame.get();
        Block().AddFrame(std::move(frame));
        return added;
    }
    TBlockManager &Block() { return *Window.BlockManager; }
    // The marker text tells a panel that was never written from one that was written with an empty
    // text.
    QString Panel(int index) const
    {
        const auto found = Main.StatusPanels.find(index);
        return found == Main.StatusPanels.end() ? QStringLiteral("<untouched>") : found->second;
    }

    DesignMainWindow Main;
    GlobalProfiles Profiles;
    // Declared before Window, whose button holds its address: members are destroyed in reverse
    // order, so the flag outlives the button.
    bool Released = false;
    TForm2 Window{nullptr, EmptyPosition()};
};

using PriceUpdate = void (TBlockManager::*)();
// Both updates as member pointers, so one loop can hold them to the same results. Where they
// differ, as in rounding a typed price, a test calls them by name.
const std::pair<const char *, PriceUpdate> PriceUpdates[] = {{"UpdatePrices", &TBlockManager::UpdatePrices},
                                                             {"UpdatePricesAll", &TBlockManager::UpdatePricesAll}};

} // namespace

TEST_F(PricesTest, SeveralFramesShowThePlainSumAndLeaveTheItemPanels)
{
    Add(1000, 800, 100.25, 50);
    Add(600, 800, 150.5, 70);
    for (const auto &[name, update] : PriceUpdates) {
        SCOPED_TRACE(name);
        // Without this the second update could pass on the texts left by the first.
        Main.StatusPanels.clear();
        (Block().*update)();
        EXPECT_EQ(Panel(5), QStringLiteral("Цена позиции: 250,75"));
        for (int untouched : {3, 6, 7, 8})
            EXPECT_EQ(Panel(untouched), QStringLiteral("<untouched>")) << untouched;
        // Not multiplied by the item count.
        EXPECT_EQ(Block().SaleTotal, 250.75);
        // 50 + 70; like the sale sum 100.25 + 150.5, it is not multiplied by 3.
        EXPECT_EQ(Block().PurchaseTotal, 120);
        EXPECT_FALSE(Block().PricesShown());
    }
}

TEST_F(PricesTest, OneFrameShowsItsItemPriceAndTheCountedTotals)
{
    // With a single construction the totals are multiplied by the edit's 3: 100 * 3 = 300 for the
    // sale and 40 * 3 = 120 for the purchase.
    Add(1000, 800, 100, 40);
    for (const auto &[name, update] : PriceUpdates) {
        SCOPED_TRACE(name);
        Main.StatusPanels.clear();
        (Block().*update)();
        EXPECT_EQ(Panel(7), QStringLiteral("Цена изделия: 100"));
        EXPECT_EQ(Panel(5), QStringLiteral("Цена позиции: 300"));
        EXPECT_EQ(Block().SaleTotal, 300);
        EXPECT_EQ(Block().PurchaseTotal, 120);
        // One item 0.8 m2; the position button's 2 items, not the edit's 3.
        EXPECT_EQ(Panel(8), QStringLiteral("S:0,80"));
        EXPECT_EQ(Panel(6), QStringLiteral("S:1,60"));
        EXPECT_EQ(Panel(3), QStringLiteral("<untouched>"));
    }
    // The general number form: 15 significant digits, no grouping, the process separator.
    Block().Frames().first()->SetPrice(1234567.125);
    Block().UpdatePrices();
    EXPECT_EQ(Panel(7), QStringLiteral("Цена изделия: 1234567,125"));
    EXPECT_EQ(Panel(5), QStringLiteral("Цена позиции: 3703701,375"));
}

TEST_F(PricesTest, UnprojectedPositionTakesTheTypedPrice)
{
    Window.SetUnprojected(true);
    // Typed with a point, although the panels print a comma. UpdatePrices rounds the value to
    // 1234.57, while UpdatePricesAll takes 1234.567 as it is. With no construction in the block it
    // is not multiplied by the item count.
    Window.ePrice->setText(QStringLiteral("1234.567"));
    Block().UpdatePrices();
    EXPECT_EQ(Block().SaleTotal, 1234.57);
    EXPECT_EQ(Panel(5), QStringLiteral("Цена позиции: 1234,57"));
    Block().UpdatePricesAll();
    EXPECT_EQ(Block().SaleTotal, 1234.567);
    EXPECT_EQ(Panel(5), QStringLiteral("Цена позиции: 1234,567"));
    // Neither update has written a rounded or reformatted price back into the edit.
    EXPECT_EQ(Window.ePrice->text(), QStringLiteral("1234.567"));

    // Typed with the process separator, with one construction: the purchase is dropped and the
    // typed price is that of one item.
    TMainFrame *frame = Add(1000, 800, 99.5, 40);
    Window.ePrice->setText(QStringLiteral("10,126"));
    Block().UpdatePrices();
    EXPECT_EQ(Panel(7), QStringLiteral("Цена изделия: 10,13"));
    // 10.126 is rounded to 10.13 first and multiplied afterwards: 10.13 * 3 = 30.39. Multiplying
    // first would give 30.378.
    EXPECT_DOUBLE_EQ(Block().SaleTotal, 30.39);
    EXPECT_EQ(Block().PurchaseTotal, 0);

    // Work elements switched off: the edit shows the constructions' price instead.
    frame->Overrides.push_back({.Frame = frame, .ElemId = 7, .Kind = WorkElemKind::OtherElement, .Excluded = 1});
    Block().UpdatePrices();
    EXPECT_EQ(Window.ePrice->text(), QStringLiteral("99,50"));
    // 99.5 * 3, and the purchase is back as 40 * 3 = 120.
    EXPECT_EQ(Block().SaleTotal, 298.5);
    EXPECT_EQ(Block().PurchaseTotal, 120);
}

TEST_F(PricesTest, OutOfDatePricesShowTheNoTextsButKeepTotalsAndAreas)
{
    TMainFrame *frame = Add(1000, 800, 100, 40);
    // With true the three price panels say "нет" and PricesShown() returns true; it stays so until
    // UpdatePricesAll.
    Block().ShowPrices(true);
    EXPECT_TRUE(Block().PricesShown());
    const QString none[] = {QStringLiteral("Цена заказа: нет"), QStringLiteral("Цена позиции: нет"),
                            QStringLiteral("Цена изделия: нет")};
    EXPECT_EQ(Panel(3), none[0]);
    EXPECT_EQ(Panel(5), none[1]);
    EXPECT_EQ(Panel(7), none[2]);
    EXPECT_EQ(Panel(8), QStringLiteral("S:0,80"));

    // The panels are cleared so that the "нет" texts checked next must come from UpdatePrices
    // itself.
    Main.StatusPanels.clear();
    frame->SetPrice(120);
    Block().UpdatePrices();
    EXPECT_EQ(Panel(3), none[0]);
    EXPECT_EQ(Panel(5), none[1]);
    EXPECT_EQ(Panel(7), none[2]);
    EXPECT_EQ(Panel(8), QStringLiteral("S:0,80"));
    EXPECT_EQ(Panel(6), QStringLiteral("S:1,60"));
    EXPECT_EQ(Block().SaleTotal, 120) << "stored, not multiplied";
    EXPECT_EQ(Block().PurchaseTotal, 40);
    EXPECT_TRUE(Block().PricesShown());

    // The full update computes the price again and makes the prices valid; the order price is
    // never written back.
    Main.StatusPanels.clear();
    Block().UpdatePricesAll();
    EXPECT_FALSE(Block().PricesShown());
    EXPECT_NE(frame->GetPrice(), 120);
    // Once the prices are valid again the item count applies as before, to the recomputed price.
    EXPECT_EQ(Block().SaleTotal, frame->GetPrice() * 3);
    EXPECT_EQ(Panel(3), QStringLiteral("<untouched>"));
    EXPECT_NE(Panel(5), none[1]);
}

TEST_F(PricesTest, ForcedSaveRecomputesAndSuppressedDrawingShowsNothing)
{
    TMainFrame *frame = Add(1000, 800, 100);
    // Without the forced save UpdatePricesAll keeps a set price, as the one-frame test shows with
    // its 100; with it the price is computed again.
    Window.ForcedSave = 1;
    Block().UpdatePricesAll();
    EXPECT_NE(frame->GetPrice(), 100);

    Main.StatusPanels.clear();
    Main.Suppressed = true;
    frame->SetPrice(55);
    Block().UpdatePrices();
    EXPECT_TRUE(Main.StatusPanels.empty());
    // 165 would be 55 * 3. While drawing is suppressed the totals are not brought up to date
    // either, and DescribePosition refuses.
    EXPECT_NE(Block().SaleTotal, 165);
    TPositionDescr record;
    EXPECT_FALSE(Block().DescribePosition(&record));
}

TEST_F(PricesTest, PriceButtonDoesNothing)
{
    Add(1000, 800, 100);
    Window.B_CalcPriceClick();
    EXPECT_TRUE(Main.StatusPanels.empty());
    // Also shows that adding a frame does not by itself touch the totals or the panels.
    EXPECT_EQ(Block().SaleTotal, 0);
}

TEST_F(PricesTest, SingleFrameOnlyOutsideTheBlockLayout)
{
    EXPECT_EQ(Block().GetSingleFrame(), nullptr);
    TMainFrame *frame = Add(1000, 800, 0);
    EXPECT_EQ(Block().GetSingleFrame(), frame);
    Window.SetEditMode(TEditMode::BlockLayout);
    EXPECT_EQ(Block().GetSingleFrame(), nullptr);
    Window.SetEditMode(TEditMode::Measuring);
    EXPECT_EQ(Block().GetSingleFrame(), frame);
    Add(600, 800, 0);
    EXPECT_EQ(Block().GetSingleFrame(), nullptr);
}

TEST_F(PricesTest, PositionIsDescribedByItsFirstFrame)
{
    // The sizes fix the measures checked below: bottom 1.2 m, rest of the perimeter 2 * 1.4 + 1.2
    // = 4.0 m, area 1.2 * 1.4 = 1.68 m2. The price is expected as stored, not multiplied by the
    // count.
    TMainFrame *frame = Add(1200, 1400, 321.5);
    struct Case {
        TOpeningType kind;
        const char *text;
    } cases[] = {
        {TOpeningType::WindowSash, "П.3 Оконный блок Прямоугольник 1200x1400"},
        {TOpeningType::BalconyDoor, "П.3 Балконная дверь Прямоугольник 1200x1400"},
        {TOpeningType::LightDoor, "П.3 Легкая дверь Прямоугольник 1200x1400"},
        {TOpeningType::EntranceDoor, "П.3 Входная дверь Прямоугольник 1200x1400"},
        {TOpeningType::None, "П.3  Прямоугольник 1200x1400"},
    };
    for (const Case &c : cases) {
        frame->OpeningType = c.kind;
        TPositionDescr record;
        // A value other than the expected 0, so the check proves that the field is written.
        record.Last = 9;
        ASSERT_TRUE(Block().DescribePosition(&record));
        EXPECT_EQ(record.Text, QString::fromUtf8(c.text));
        EXPECT_EQ(record.Kind, int32_t(c.kind));
        EXPECT_EQ(record.Shape, 1);
        EXPECT_EQ(record.Position, 3);
        EXPECT_EQ(record.Count, 2);
        EXPECT_EQ(record.Mark, 2);
        EXPECT_EQ(record.Last, 0);
        EXPECT_EQ(record.Factor, 1.0);
        EXPECT_EQ(record.Price, 321.5);
        EXPECT_NEAR(record.Value1, 1.2, 1e-9); // the bottom, metres
        EXPECT_NEAR(record.Value2, 4.0, 1e-9); // the rest of the perimeter
        EXPECT_NEAR(record.Value3, 1.68, 1e-9);
    }
    EXPECT_FALSE(Block().DescribePosition(nullptr));
}

TEST_F(PricesTest, EmptyPositionIsNotDescribed)
{
    TPositionDescr record;
    // A refused description must leave the caller's record as it was.
    record.Text = QStringLiteral("kept");
    EXPECT_FALSE(Block().DescribePosition(&record));
    EXPECT_EQ(record.Text, QStringLiteral("kept"));
}

// A balcony block of a product: a window of position 4 and a balcony door of position 2 placed
// side by side in the block window of position 7.
TEST_F(PricesTest, BalconyBlockIsDescribedWithItsBlockSizes)
{
    bool released = false;
    TForm2 windowPos{nullptr, EmptyPosition()};
    windowPos.PositionButton = std::make_unique<FakeSpeedPos>(4, 1, &released);
    TForm2 doorPos{nullptr, EmptyPosition()};
    doorPos.PositionButton = std::make_unique<FakeSpeedPos>(2, 1, &released);
    // The two frames stay owned by this test. They are declared after the forms they point to and
    // before the block window, so they are destroyed after the block window and before their owner
    // forms.
    std::unique_ptr<TMainFrame> window = PricedRectangle(1200, 1400, 100, TOpeningType::WindowSash);
    std::unique_ptr<TMainFrame> door = PricedRectangle(900, 2100, 200, TOpeningType::BalconyDoor);
    window->OwnerForm = &windowPos;
    door->OwnerForm = &doorPos;

    TForm2 blockWindow{nullptr, EmptyPosition(1)};
    blockWindow.PositionButton = std::make_unique<FakeSpeedPos>(7, 5, &released);
    blockWindow.ProductWindow = 1;
    TBlockManager &block = *blockWindow.BlockManager;
    block.SizeLines.clear(); // the block layout's own overall lines
    // LinkFrame takes a plain pointer and leaves the ownership here, unlike AddFrame; hence the
    // ForgetFrame calls at the end, before the frames are destroyed.
    block.LinkFrame(window.get());
    block.LinkFrame(door.get());
    auto width = std::make_unique<TBlockSizeLine>(0, 0, uint8_t(5), block.Scale, &block);
    width->Value = 2100;
    block.SizeLines.append(std::move(width));
    auto height = std::make_unique<TBlockSizeLine>(0, 0, uint8_t(6), block.Scale, &block);
    // The fraction shows that the caption cuts the size off: 2100.7 is printed as 2100, where
    // rounding would give 2101.
    height->Value = 2100.7;
    block.SizeLines.append(std::move(height));

    TPositionDescr record;
    ASSERT_TRUE(block.DescribePosition(&record));
    EXPECT_EQ(record.Text, QStringLiteral("БП.7 Балконный блок Прямоугольник 2100x2100"));
    EXPECT_EQ(record.Kind, 5);
    EXPECT_EQ(record.Shape, 1);
    EXPECT_NEAR(record.Value1, 2.1, 1e-12);
    // 4.0 for the window plus 5.1 for the door, 9.1 m together; the areas add up likewise, 1.68 +
    // 1.89 = 3.57 m2.
    EXPECT_NEAR(record.Value2, (1400 * 2 + 1200) / 1000.0 + (2100 * 2 + 900) / 1000.0, 1e-9);
    EXPECT_NEAR(record.Value3, 1.2 * 1.4 + 0.9 * 2.1, 1e-9);
    EXPECT_EQ(record.Price, 300);
    EXPECT_EQ(record.Factor, 1.0);
    EXPECT_EQ(record.Count, 5);
    // The door's position number, while the caption carries the block's own 7 and the count is
    // that of the block's button.
    EXPECT_EQ(record.Position, 2);
    EXPECT_EQ(record.Mark, 2);

    // Not a product, or not a balcony block: nothing is described.
    blockWindow.ProductWindow = 0;
    EXPECT_FALSE(block.DescribePosition(&record));
    blockWindow.ProductWindow = 1;
    // With two window sashes and no door the block no longer counts as a balcony block.
    door->OpeningType = TOpeningType::WindowSash;
    EXPECT_FALSE(block.DescribePosition(&record));
    block.ForgetFrame(window.get());
    block.ForgetFrame(door.get());
}
