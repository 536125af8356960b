/*
 * Checks the buttons that stand for positions, products and block layouts in the main window's
 * bars: their order and size, renumbering, drag and drop, context menu, and going to a position. A
 * test main window supplies real bar widgets and records what the buttons ask of it. A button
 * belongs to its design window through PositionButton and is also a child widget of a bar, so
 * either may go first, and IsClosing decides whether the remaining products are put in order. Many
 * tests start from MakeOffer and then delete, drop or go to one of its buttons.
 */
#include "designer/ui/design/SpeedPos.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/tests/ModelTestSupport.h"
#include "designer/ui/design/Form2.h"
#include "designer/ui/design/WindowTool.h"
#include "designer/ui/design/block/BlockManager.h"
#include "designer/ui/design/tests/DesignTestSupport.h"
#include "platform/ui/testing/ScriptedUi.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollArea>
#include <QTest>
#include <gtest/gtest.h>
#include <optional>

namespace {

using TBar = TMainWindowLink::TPositionBar;

// The main window's three bars (the positions and products each in a scroll area) and what the
// buttons ask of it.
class BarsMainWindow final : public DesignMainWindow {
public:
    BarsMainWindow()
    {
        Host.resize(600, 200);
        // Creates a scroll area, stores it through the reference to the member and returns the bar
        // inside it. setWidget() gives the bar to the area, and the area belongs to Host.
        auto scrolled = [this](QScrollArea *&area) {
            area = new QScrollArea(&Host);
            area->setWidgetResizable(true);
            auto *bar = new QWidget;
            area->setWidget(bar);
            return bar;
        };
        Positions = scrolled(PositionScroller);
        Products = scrolled(ProductScroller);
        Blocks = new QWidget(&Host);
        // The product bar starts out hidden, as there are no products yet. Refresh shows it once
        // it holds a button; MakeOffer shows it by hand.
        ProductScroller->hide();
        NoFirst = true;
    }
    // The bars go with the host while the program counts as ending.
    ~BarsMainWindow() override { IsClosing = true; }

    QWidget *PositionBar(TBar bar) const override
    {
        // Any value other than Positions and Products gives the bar of the block layouts.
        return bar == TBar::Positions ? Positions : bar == TBar::Products ? Products : Blocks;
    }
    void RelayoutPositionBars() override { ++Relayouts; }
    void MakeMdiChild(TDesignWindow *window) override { MadeChildren << window; }
    QMenu *PositionButtonMenu() const override { return Menu; }
    void SetLastMarking(const QString &text) override { Marking = text; }
    void ReloadDiscountsAndRecalc() override { ++Reloads; }

    // Owns the scroll areas and bars as child widgets; the pointers below own nothing. A member is
    // destroyed after the destructor's body has run, so IsClosing is already set when the bars go.
    QWidget Host;
    QScrollArea *PositionScroller = nullptr;
    QScrollArea *ProductScroller = nullptr;
    QWidget *Positions = nullptr;
    QWidget *Products = nullptr;
    QWidget *Blocks = nullptr;
    QMenu *Menu = nullptr;
    int Relayouts = 0;
    int Reloads = 0;
    QList<TDesignWindow *> MadeChildren;
    QString Marking;
};

// A measuring tool that notes its end.
struct NotingTool final : TWindowTool {
    explicit NotingTool(bool *ended) : Ended(ended) {}
    // The flag belongs to the test and must outlive the tool. It lets the test see that the tool
    // was destroyed and not just put aside.
    ~NotingTool() override { *Ended = true; }
    bool *Ended;
};

QStringList CaptionsLeftToRight(const QWidget *bar)
{
    // findChildren does not go by place on the screen, so the buttons are sorted by x. The result
    // then shows the layout and not the order in which they were made.
    QList<TSpeedPos *> buttons = bar->findChildren<TSpeedPos *>(Qt::FindDirectChildrenOnly);
    std::sort(buttons.begin(), buttons.end(), [](auto *a, auto *b) { return a->x() < b->x(); });
    QStringList captions;
    for (const TSpeedPos *button : buttons)
        captions << button->text();
    return captions;
}

bool Highlighted(const TSpeedPos *button)
{
    // Bold type and red text must both be there; one alone does not count.
    return button->font().bold() && button->palette().color(QPalette::ButtonText) == QColor(Qt::red);
}

struct SpeedPosTest : testing::Test {
    // A window of the position with its button in the bar; a product of base when base is given.
    TForm2 *AddWindow(TBar bar, int32_t number, int32_t product = 0, TForm2 *base = nullptr, int32_t quantity = 1)
    {
        // The vector holds pointers, so the window addresses handed out stay good when it grows.
        Windows.push_back(std::make_unique<TForm2>(nullptr, PvcParams()));
        TForm2 *window = Windows.back().get();
        window->Loading = 0;
        window->DelegateWindow = base;
        window->ProductIndex = product;
        // The window's PositionButton owns the button, while the bar is its parent widget. The
        // last argument leads back from the button to its window.
        window->PositionButton =
            std::make_unique<TSpeedPos>(Main.PositionBar(bar), product, false, number, quantity, 1, window);
        if (base) {
            window->setWindowTitle(
                QStringLiteral("позиция № %1, продукт %2").arg(number).arg(TSpeedPos::ProductLetter(product)));
            // The base keeps plain pointers to the buttons of its products. They have to leave
            // this list when a button is deleted.
            base->ProductButtons << window->PositionButton.get();
        }
        return window;
    }
    TMainFrame *AddFrame(TForm2 &window, const QString &marking)
    {
        window.BlockManager->AddFrame(
            TMainFrame::CreateFromContour(1000, 800, 1, 0, 0, 1, &window, 1, 1, TGlassDescr{}, 1));
        window.BlockFrames().last()->Marking = marking;
        return window.BlockFrames().last();
    }
    static TSpeedPos *Button(TForm2 *window) { return window->PositionButton.get(); }

    // Position 5 with products А and Б, and position 6.
    void MakeOffer()
    {
        // The quantity 4 differs from the 1 of the other windows, so the count shown after going
        // to a position tells whose it is.
        Five = AddWindow(TBar::Positions, 5, 0, nullptr, 4);
        Five->setWindowTitle(QStringLiteral("позиция № 5"));
        Six = AddWindow(TBar::Positions, 6);
        A = AddWindow(TBar::Products, 5, 1, Five);
        B = AddWindow(TBar::Products, 5, 2, Five);
        Main.ProductScroller->show();
    }

    // Declared before Windows and so destroyed after it: at the end of a test the windows and
    // their buttons go while the bars still exist.
    BarsMainWindow Main;
    GlobalProfiles Profiles;
    vh::ui::ScriptedUi Ui;
    std::vector<std::unique_ptr<TForm2>> Windows;
    // These four point into Windows and are stale after Windows.clear() until MakeOffer sets them
    // again.
    TForm2 *Five = nullptr;
    TForm2 *Six = nullptr;
    TForm2 *A = nullptr;
    TForm2 *B = nullptr;
};

TEST_F(SpeedPosTest, BarShowsItsButtonsSortedSideBySide)
{
    struct Made {
        int32_t Number;
        int32_t Product;
        bool Compact;
    };
    // Positions sort by number and not as text, or 10 would stand before 9. A position's button is
    // 40 wide, a product's 30 and a compact one 23, whether it is a position or a product.
    const struct {
        const char *name;
        std::vector<Made> made;
        QStringList order;
        QList<int> widths; // in that order
    } cases[] = {
        {"ten between nine and eleven",
         {{9, 0, false}, {11, 0, false}, {10, 0, false}},
         {"9", "10", "11"},
         {40, 40, 40}},
        {"products after their position, by letter",
         {{5, 2, false}, {6, 0, false}, {5, 0, false}, {5, 1, false}},
         {"5", "5А", "5Б", "6"},
         {40, 30, 30, 40}},
        {"compact buttons", {{2, 0, true}, {1, 0, false}, {3, 1, true}}, {"1", "2", "3А"}, {40, 23, 23}},
    };
    // Made one by one, or in a batch (nested too) that lays the bar out once at its end.
    for (const int batches : {0, 1, 2})
        for (const auto &c : cases) {
            SCOPED_TRACE(batches);
            // The buttons have no window to tell when the bar deletes them, so the bar is declared
            // first and outlives them.
            QWidget bar;
            std::vector<std::unique_ptr<TSpeedPos>> buttons;
            {
                // The batches end with this block, the inner one first. The bar is laid out when
                // the outermost ends, so its minimum width is still 0 inside the block and correct
                // after it.
                std::optional<TSpeedPos::TLayoutBatch> outer, inner;
                if (batches > 0)
                    outer.emplace();
                if (batches > 1)
                    inner.emplace();
                for (const Made &m : c.made)
                    buttons.push_back(std::make_unique<TSpeedPos>(&bar, m.Product, m.Compact, m.Number, 1, 1, nullptr));
                if (batches > 0) {
                    EXPECT_EQ(bar.minimumWidth(), 0) << c.name << ": laid out at the batch's end";
                }
            }
            EXPECT_EQ(CaptionsLeftToRight(&bar), c.order) << c.name;
            int left = 0;
            for (int i = 0; i < c.order.size(); ++i) {
                // The buttons were made in another order than they are shown in, so each is looked
                // up by its caption, which is unique within a case.
                const auto it = std::find_if(buttons.begin(), buttons.end(),
                                             [&](const auto &b) { return b->text() == c.order[i]; });
                EXPECT_EQ((*it)->x(), left) << c.name << " " << c.order[i].toStdString();
                EXPECT_EQ((*it)->width(), c.widths[i]) << c.name << " " << c.order[i].toStdString();
                left += c.widths[i];
            }
            // The bar is as wide as its buttons together, 40 + 30 + 30 + 40 = 140 in the second
            // case.
            EXPECT_EQ(bar.minimumWidth(), left) << c.name;
        }
    // The digits at the start are read and the letter ignored. No digits give 0, and a number too
    // large is held at 999999999.
    EXPECT_EQ(TSpeedPos::CaptionNumber(QStringLiteral("12Б")), 12);
    EXPECT_EQ(TSpeedPos::CaptionNumber(QStringLiteral("А")), 0);
    EXPECT_EQ(TSpeedPos::CaptionNumber(QStringLiteral("99999999999999")), 999999999);
}

TEST_F(SpeedPosTest, DeletingAProductRenumbersTheOthersUnlessTheProgramEnds)
{
    for (const bool ending : {false, true}) {
        Windows.clear();
        Main.IsClosing = false;
        MakeOffer();
        TSpeedPos *buttonB = Button(B);
        // Set just before the deletion, so that the setup itself runs as in a working program.
        Main.IsClosing = ending;
        // In a working program product Б moves up to number 1 and takes the letter А, and the list
        // of Five shrinks to one. While the program ends nothing is renumbered and the list keeps
        // its two entries.
        A->PositionButton.reset();
        EXPECT_EQ(B->ProductIndex, ending ? 2 : 1) << ending;
        EXPECT_EQ(B->windowTitle(),
                  ending ? QStringLiteral("позиция № 5, продукт Б") : QStringLiteral("позиция № 5, продукт А"))
            << ending;
        EXPECT_EQ(Five->ProductButtons.size(), ending ? 2 : 1) << ending;
        EXPECT_TRUE(Five->ProductButtons.contains(buttonB)) << ending;
        EXPECT_FALSE(Main.ProductScroller->isHidden()) << ending;
        // Back to normal, so that the next Windows.clear() does its ordinary cleanup.
        Main.IsClosing = false;
    }
    // The last product gone, the product bar hides and the bars are laid out again.
    Windows.clear();
    MakeOffer();
    A->PositionButton.reset();
    // Read after the first deletion, so that the difference below counts the hiding of the bar
    // alone.
    const int relayouts = Main.Relayouts;
    B->PositionButton.reset();
    EXPECT_TRUE(Main.ProductScroller->isHidden());
    EXPECT_EQ(Main.Relayouts, relayouts + 1);
    EXPECT_TRUE(Five->ProductButtons.isEmpty());
    // Refresh shows it again once it holds a button.
    AddWindow(TBar::Products, 5, 1, Five);
    // Adding the window has not shown the bar by itself; Refresh does it and asks for one more
    // layout, the second since the count was taken.
    TSpeedPos::Refresh();
    EXPECT_FALSE(Main.ProductScroller->isHidden());
    EXPECT_EQ(Main.Relayouts, relayouts + 2);
}

TEST_F(SpeedPosTest, ABarThatGoesFreesItsButtonsOnce)
{
    MakeOffer();
    // The bars go only with the main window, at the end of the program.
    Main.IsClosing = true;
    // Deletes the bar inside and with it the two product buttons, which their windows own as well.
    // Each button has to clear its window's PositionButton on the way out, or Windows.clear()
    // below would delete it a second time.
    delete Main.ProductScroller;
    Main.ProductScroller = nullptr;
    EXPECT_FALSE(A->PositionButton);
    EXPECT_FALSE(B->PositionButton);
    Windows.clear();
}

TEST_F(SpeedPosTest, AProductDroppedOnItsPositionBecomesTheMainVersion)
{
    MakeOffer();
    // Kept because the drop exchanges the buttons between the windows: afterwards
    // Five->PositionButton is the product's button.
    TSpeedPos *five = Button(Five), *six = Button(Six), *productA = Button(A);
    // The caller owns the drag data. It is used for several drops here, as it describes the button
    // and not the window behind it.
    std::unique_ptr<QMimeData> data(productA->CreateDragData());
    // A drag over the target, then the drop when the target accepts it.
    auto drop = [&](TSpeedPos *target, const QMimeData *mime) {
        QDragEnterEvent enter(QPoint(5, 5), Qt::MoveAction, mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        // A target that refuses the drag gets no drop, just as in a real drag.
        if (!enter.isAccepted())
            return false;
        QDropEvent event(QPointF(5, 5), Qt::MoveAction, mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &event);
        return event.isAccepted();
    };
    // Another position, a product button and another program's data are refused.
    QMimeData foreign;
    // The right type name is not enough: this data did not come from CreateDragData, and the
    // position refuses it.
    foreign.setData(QString::fromLatin1(TSpeedPos::MimeType), "1 5 1");
    EXPECT_FALSE(drop(six, data.get()));
    EXPECT_FALSE(drop(productA, data.get()));
    EXPECT_FALSE(drop(five, &foreign));
    EXPECT_EQ(five->FWindow, Five);
    EXPECT_EQ(Main.Reloads, 0);

    EXPECT_TRUE(drop(five, data.get()));
    // The buttons stay where they are and the windows behind them change places, along with the
    // ownership in PositionButton. Checking both directions guards against a half-done swap.
    EXPECT_EQ(five->FWindow, A);
    EXPECT_EQ(productA->FWindow, Five);
    EXPECT_EQ(A->PositionButton.get(), five);
    EXPECT_EQ(Five->PositionButton.get(), productA);
    EXPECT_EQ(A->ProductIndex, 0);
    EXPECT_EQ(Five->ProductIndex, 1);
    EXPECT_EQ(A->windowTitle(), QStringLiteral("позиция № 5"));
    EXPECT_EQ(Five->windowTitle(), QStringLiteral("позиция № 5, продукт А"));
    EXPECT_EQ(A->DelegateWindow, nullptr);
    EXPECT_EQ(Five->DelegateWindow, A);
    // Product Б took no part in the drop, yet it must follow the new main version too, and the
    // list of product buttons moves to A in its old order.
    EXPECT_EQ(B->DelegateWindow, A);
    EXPECT_EQ(A->ProductButtons, (QList<TSpeedPos *>{productA, Button(B)}));
    EXPECT_TRUE(Five->ProductButtons.isEmpty());
    EXPECT_TRUE(five->isChecked());
    EXPECT_FALSE(productA->isChecked());
    EXPECT_EQ(Main.Reloads, 1);
    // The old main version is a product now: it can be swapped back.
    EXPECT_TRUE(drop(five, data.get()));
    EXPECT_EQ(five->FWindow, Five);
    EXPECT_EQ(B->DelegateWindow, Five);
}

TEST_F(SpeedPosTest, ProductButtonsHintTheShiftDragSwap)
{
    MakeOffer();
    Main.Host.show();
    // The second case uses the same button as the first, so it also shows that holding Shift takes
    // an earlier hint away.
    const struct {
        TForm2 *window;
        Qt::KeyboardModifiers keys;
        bool hint;
    } cases[] = {{A, Qt::NoModifier, true}, {A, Qt::ShiftModifier, false}, {Five, Qt::NoModifier, false}};
    for (const auto &c : cases) {
        TSpeedPos *button = Button(c.window);
        QMouseEvent move(QEvent::MouseMove, QPointF(3, 3), button->mapToGlobal(QPointF(3, 3)), Qt::NoButton,
                         Qt::NoButton, c.keys);
        QApplication::sendEvent(button, &move);
        EXPECT_EQ(button->toolTip(), c.hint ? QStringLiteral("Shift для смены продукта") : QString())
            << button->text().toStdString() << int(c.keys);
    }
}

TEST_F(SpeedPosTest, TheRightButtonOpensTheMenuOfThePressedButtonOnly)
{
    MakeOffer();
    QMenu menu;
    menu.addAction(QStringLiteral("Удалить позицию"));
    Main.Menu = &menu;
    // The unpressed button comes first and must leave the menu closed; the same event on the
    // pressed one opens it.
    for (const bool pressed : {false, true}) {
        Button(Five)->setChecked(pressed);
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(3, 3), QPoint(3, 3));
        QApplication::sendEvent(Button(Five), &event);
        EXPECT_EQ(menu.isVisible(), pressed);
        menu.hide();
    }
}

TEST_F(SpeedPosTest, GoingToAPositionPressesItsButtonAndHighlightsItsLists)
{
    const struct {
        const char *name;
        bool product; // the button of product А, else of position 5
        bool production;
    } cases[] = {{"main version", false, false}, {"product", true, false}, {"in production", false, true}};
    for (const auto &c : cases) {
        Windows.clear();
        MakeOffer();
        // With this window each of the three bars has a pressed button that must be released.
        TForm2 *block = AddWindow(TBar::BlockPositions, 9);
        TForm2 *active = AddWindow(TBar::Positions, 7);
        // Two frames in Five and one in A: the marking expected for Five is that of its last
        // frame, М2.
        AddFrame(*Five, QStringLiteral("М1"));
        AddFrame(*Five, QStringLiteral("М2"));
        AddFrame(*A, QStringLiteral("МА"));
        // Both possible targets link to the button of position 6, so it has to be highlighted in
        // each case.
        Five->BlockLinkButtons << Button(Six);
        A->BlockLinkButtons << Button(Six);
        for (TForm2 *w : {Six, B, block, active})
            Button(w)->setChecked(true);
        // Highlights are set beforehand on buttons that must end up plain, so leaving an old
        // highlight in place would fail the test.
        for (TForm2 *w : {Five, Six, A, B, block})
            Button(w)->SetHighlighted(true);
        // The active window measures; the position it shows may be in production.
        bool ended = false;
        // The window being left is given a running tool, a pressed tool button, the measuring mode
        // and disabled editing. Going elsewhere has to undo all four, except that editing stays
        // off while Label7 marks the position as in production.
        Main.Active = active;
        active->MeasuringTool = std::make_unique<NotingTool>(&ended);
        active->ToolButton1->setChecked(true);
        active->SetEditMode(TEditMode::Measuring);
        active->SetEditEnabled(false);
        active->Label7->setVisible(c.production);

        TForm2 *target = c.product ? A : Five;
        Button(target)->GoToPosition();

        EXPECT_TRUE(ended) << c.name;
        EXPECT_EQ(active->EditMode, TEditMode::Main) << c.name;
        EXPECT_FALSE(active->ToolButton1->isChecked()) << c.name;
        EXPECT_EQ(active->EditEnabled, c.production ? 0 : 1) << c.name;
        EXPECT_TRUE(Main.MadeChildren.contains(target)) << c.name;
        EXPECT_TRUE(Button(target)->isChecked()) << c.name;
        // Every other button of the three bars is released.
        for (TForm2 *w : {Five, Six, A, B, block, active}) {
            if (w != target) {
                EXPECT_FALSE(Button(w)->isChecked()) << c.name << " " << Button(w)->text().toStdString();
            }
        }
        // The window's two lists are drawn highlighted, every other button plain.
        EXPECT_TRUE(Highlighted(Button(Six))) << c.name;
        // The product buttons belong to the list of Five and are highlighted when going there.
        // Product А has no products of its own, so going to it leaves them plain.
        EXPECT_EQ(Highlighted(Button(A)), !c.product) << c.name;
        EXPECT_EQ(Highlighted(Button(B)), !c.product) << c.name;
        EXPECT_FALSE(Highlighted(Button(Five))) << c.name;
        EXPECT_FALSE(Highlighted(Button(block))) << c.name;
        EXPECT_EQ(Main.Marking, c.product ? QStringLiteral("МА") : QStringLiteral("М2")) << c.name;
        EXPECT_EQ(Main.CountText, c.product ? QStringLiteral("1") : QStringLiteral("4")) << c.name;
        // The next round destroys this window, so the main window must not go on pointing to it.
        Main.Active = nullptr;
    }
}

TEST_F(SpeedPosTest, GoingToABlockLayoutPausesAndPutsBackItsConstructions)
{
    MakeOffer();
    TMainFrame *frame = AddFrame(*Five, QStringLiteral("М1"));
    // A tool is running on the frame, so the test can see it set aside in PrevEditMode and taken
    // up again later.
    frame->SetEditMode(TToolMode::Move);
    Five->SetEditMode(TEditMode::BlockLayout);
    Five->BlockManager->Scale = 5;
    TGeoPoint *base = PointsOf(*frame).front().Pnt;
    // Asks for the frame's first point to be at (100, 200) in the layout. Going to the position
    // has to move the frame there and give it the manager's scale of 5.
    Five->BlockManager->Placements.append(std::make_unique<TBasePntDescr>(TBasePntDescr{base, {100, 200}, {}, frame}));
    Five->BlockManager->ChangeFlags = 0;
    for (TForm2 *w : {Six, A, B})
        Button(w)->setChecked(true);
    // With the product list emptied just the link to position 6 is left to highlight, and the
    // button of product А has to stay plain.
    Five->ProductButtons.clear();
    Five->BlockLinkButtons << Button(Six);

    Button(Five)->GoToPosition();

    EXPECT_EQ(frame->EditMode, TToolMode::None);
    EXPECT_EQ(frame->PrevEditMode, TToolMode::Move);
    EXPECT_EQ(frame->ShownInOwnerWindow, 1);
    EXPECT_EQ(frame->Scale, 5);
    EXPECT_NEAR(double(base->X), 100, 1e-9);
    EXPECT_NEAR(double(base->Y), 200, 1e-9);
    // The flags were cleared above, so the lowest bit shows that placing the frame was noted as a
    // change. The other bits are not checked.
    EXPECT_EQ(Five->BlockManager->ChangeFlags & 1, 1);
    EXPECT_FALSE(Five->Edit2->isEnabled());
    EXPECT_FALSE(Five->edAddPrice->isEnabled());
    for (TForm2 *w : {Six, A, B})
        EXPECT_FALSE(Button(w)->isChecked()) << Button(w)->text().toStdString();
    EXPECT_TRUE(Highlighted(Button(Six)));
    EXPECT_FALSE(Highlighted(Button(A)));
    // Back in the normal mode the constructions resume their tools.
    Five->SetEditMode(TEditMode::Main);
    // The second call finds the window in its main mode and has to reverse the first: the Move
    // tool is back and the frame no longer counts as shown in the owner window.
    Button(Five)->GoToPosition();
    EXPECT_EQ(frame->EditMode, TToolMode::Move);
    EXPECT_EQ(frame->ShownInOwnerWindow, 0);
}

} // namespace
