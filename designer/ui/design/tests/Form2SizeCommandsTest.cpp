#include "designer/model/MouseButton.h"
#include "designer/model/bar/Impost.h"
#include "designer/model/dimension/SizeLine.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/tests/ModelTestSupport.h"
#include "designer/ui/design/DesignDialogs.h"
#include "designer/ui/design/Form2.h"
#include "designer/ui/design/LineSizeEdit.h"
#include "designer/ui/design/block/BlockManager.h"
#include "designer/ui/design/canvas/DirectDraw.h"
#include "designer/ui/design/commands/MeasureLenght.h"
#include "designer/ui/design/commands/ScaleLenght.h"
#include "designer/ui/design/tests/DesignTestSupport.h"
#include "platform/gdi/RecordingDeviceContext.h"
#include "platform/ui/testing/ScriptedUi.h"

#include <QAction>
#include <QApplication>
#include <QTest>
#include <QLayout>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

using vh::ui::ScriptedUi;

const QString ValveRefusal =
    QStringLiteral("Невозможно ввести ВСЕ НОВЫЕ РАЗМЕРЫ т.к. присутствует вентиляционный клапан");
const QString AllQuestion = QStringLiteral("Вы действительно хотите ввести ВСЕ НОВЫЕ РАЗМЕРЫ?");

// A position window with one 1000 x 800 construction at 1 mm per drawing unit whose dimension
// lines are laid out and drawn (their value boxes known), its sizes not entered yet.
struct SizeCommandTest : testing::Test {
    SizeCommandTest()
    {
        GlobalDataModules.FurDM = &Hardware;
        Main.Draw = &Draw;
        Window = std::make_unique<TForm2>(nullptr, PvcParams());
        Window->resize(1200, 800);
        Window->layout()->activate();
        Frame = AddFrame(0);
        Window->SetArcToolsEnabled(true);
    }
    ~SizeCommandTest() override
    {
        Window.reset();
        GlobalDataModules.FurDM = nullptr;
    }
    TMainFrame *AddFrame(Extended x)
    {
        Window->BlockManager->AddFrame(
            TMainFrame::CreateFromContour(1000, 800, 1, x, 0, 1, Window.get(), 1, 1, TGlassDescr{}, 1));
        TMainFrame *frame = Window->BlockFrames().last();
        frame->BuildSizeLines(0);
        vh::gdi::RecordingDeviceContext dc;
        frame->DrawSizeLines(&dc);
        frame->HorzSizesKnown = 0;
        frame->VertSizesKnown = 0;
        for (TSizeLine *line : frame->SizeLines)
            line->HasValue = 1;
        return frame;
    }
    // The line whose editor is shown; none.
    TSizeLine *OpenLine() const
    {
        for (TSizeLine *line : Frame->SizeLines)
            if (line->Edit && line->Edit->IsVisible())
                return line;
        return nullptr;
    }
    int LinesWithValue() const
    {
        return int(std::count_if(Frame->SizeLines.begin(), Frame->SizeLines.end(),
                                 [](const TSizeLine *l) { return l->HasValue != 0; }));
    }

    DesignMainWindow Main;
    GlobalProfiles Profiles;
    FakeHardwareLookup Hardware;
    TDirectDraw Draw; // draws the lines, which places their value boxes
    std::unique_ptr<TForm2> Window;
    TMainFrame *Frame = nullptr;
};

} // namespace

// A digit typed while no entry runs starts "ввести новые": after the question the values are
// cleared and the last upright part line opens with the digit, the caret after it.
TEST_F(SizeCommandTest, ATypedDigitStartsTheEntryOfAllSizesWithTheDigitInTheFirstEditor)
{
    ScriptedUi ui;
    ui.answer(vh::ui::IdOk);
    Window->btMove->setChecked(true);
    Window->btMoveClick();

    EXPECT_TRUE(Window->FormKeyDown(Qt::Key_7, {}));

    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages()[0].text, AllQuestion);
    EXPECT_EQ(ui.messages()[0].caption, QStringLiteral("Вопрос"));
    TSizeLine *open = OpenLine();
    ASSERT_NE(open, nullptr);
    EXPECT_TRUE(open->IsVertical() && !open->IsOverall());
    EXPECT_EQ(open, Frame->SizeLines[5]) << "the last upright part line that takes a value";
    QLineEdit *editor = static_cast<TLineSizeEdit *>(open->Edit.get())->Editor();
    EXPECT_EQ(editor->text(), QStringLiteral("7"));
    EXPECT_EQ(editor->cursorPosition(), 1);
    EXPECT_FALSE(editor->hasSelectedText());
    EXPECT_TRUE(Window->PendingSizeText.isEmpty());
    EXPECT_EQ(LinesWithValue(), 0);
    EXPECT_EQ(Window->SizeEntryMode, 3);
    EXPECT_EQ(Window->SizeEntryPending, 1);
    EXPECT_FALSE(Window->SetSizeTB->isEnabled());
    EXPECT_EQ(Window->SetSizeTB->property("ImageIndex").toInt(), 9);
    EXPECT_FALSE(Window->btMove->isChecked());
    EXPECT_EQ(Frame->EditMode, TToolMode::None);
    EXPECT_TRUE(Window->ToolButton4->isChecked());
    EXPECT_EQ(Window->Modified, 1);
}

// With a vent valve and the arc tools enabled "ввести новые" is refused and the digit waits; the
// upright and level entries ask without the check.
TEST_F(SizeCommandTest, AVentValveRefusesOnlyTheEntryOfAllSizes)
{
    Frame->VentValves.append(std::make_unique<TVentValve>(Frame->Bars.first(), vh::gdi::TRect{}));
    {
        ScriptedUi ui;
        ui.answer(vh::ui::IdOk);
        EXPECT_TRUE(Window->FormKeyDown(Qt::Key_5, {}));
        ASSERT_EQ(ui.messages().size(), 1);
        EXPECT_EQ(ui.messages()[0].text, ValveRefusal);
        EXPECT_EQ(Window->PendingSizeText, QStringLiteral("5"));
        EXPECT_EQ(LinesWithValue(), Frame->SizeLines.size());
        EXPECT_EQ(Window->Modified, 0);
    }
    const struct {
        void (TForm2::*command)();
        const char *question;
        int image;
        uint8_t cleared; // the flag of the lines whose values go
    } cases[] = {
        {&TForm2::N36Click, "Вы действительно хотите ввести ВСЕ НОВЫЕ ВЕРТИКАЛЬНЫЕ РАЗМЕРЫ?", 17, TSizeLine::Vertical},
        {&TForm2::N37Click, "Вы действительно хотите ввести ВСЕ НОВЫЕ ГОРИЗОНТАЛЬНЫЕ РАЗМЕРЫ?", 16,
         TSizeLine::Horizontal},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.image);
        // Entered sizes: the lines laid out again keep their values.
        Frame->HorzSizesKnown = 1;
        Frame->VertSizesKnown = 1;
        ScriptedUi ui;
        ui.answer(vh::ui::IdOk);
        (Window.get()->*c.command)();
        ASSERT_EQ(ui.messages().size(), 1);
        EXPECT_EQ(ui.messages()[0].text, QString::fromUtf8(c.question));
        for (const TSizeLine *line : Frame->SizeLines)
            EXPECT_EQ(line->HasValue, (line->Flags & c.cleared) ? 0 : 1);
        EXPECT_EQ(Frame->VertSizesKnown, c.cleared == TSizeLine::Vertical ? 0 : 1);
        EXPECT_EQ(Frame->HorzSizesKnown, c.cleared == TSizeLine::Horizontal ? 0 : 1);
        EXPECT_EQ(Window->SizeEntryMode, 2);
        EXPECT_TRUE(Window->SetSizeTB->isEnabled());
        EXPECT_EQ(Window->SetSizeTB->property("ImageIndex").toInt(), c.image);
        EXPECT_EQ(Window->PendingSizeText, QStringLiteral("5")) << "the level entries take no digit";
    }
}

// Cancel in the question leaves the lines, the move tool and the window as they were.
TEST_F(SizeCommandTest, CancelInTheQuestionChangesNothing)
{
    Window->btMove->setChecked(true);
    Window->btMoveClick();
    for (void (TForm2::*command)() : {&TForm2::N39Click, &TForm2::N36Click, &TForm2::N37Click}) {
        ScriptedUi ui;
        ui.answer(vh::ui::IdCancel);
        (Window.get()->*command)();
        EXPECT_EQ(ui.messages().size(), 1);
        EXPECT_EQ(LinesWithValue(), Frame->SizeLines.size());
        EXPECT_TRUE(Window->btMove->isChecked());
        EXPECT_EQ(Frame->EditMode, TToolMode::Move);
        EXPECT_EQ(Window->SizeEntryPending, 0);
        EXPECT_EQ(Window->Modified, 0);
        EXPECT_EQ(OpenLine(), nullptr);
    }
}

// The layout buttons: with one construction exactly one is down and the lines take its mode and
// direction; with two only the two-row button acts, and only by marking the window modified.
TEST_F(SizeCommandTest, TheLayoutButtonsActOnASingleConstructionOnly)
{
    const struct {
        QAction *TForm2::*button;
        void (TForm2::*command)();
        uint8_t mode, reverse;
    } cases[] = {
        {&TForm2::ToolButton12, &TForm2::ToolButton12Click, 1, 0},
        {&TForm2::ToolButton13, &TForm2::ToolButton13Click, 1, 1},
        {&TForm2::ToolButton4, &TForm2::ToolButton4Click, 0, 0},
    };
    for (const auto &c : cases) {
        Window->Modified = 0;
        (Window.get()->*c.command)();
        for (QAction *button : {Window->ToolButton4, Window->ToolButton12, Window->ToolButton13})
            EXPECT_EQ(button->isChecked(), button == Window.get()->*c.button);
        EXPECT_EQ(Frame->SizeLineMode, c.mode);
        EXPECT_EQ(Frame->SizeLineReverse, c.reverse);
        EXPECT_EQ(Window->Modified, 1);
    }

    AddFrame(1200);
    for (const auto &c : cases) {
        Window->Modified = 0;
        (Window.get()->*c.command)();
        EXPECT_TRUE(Window->ToolButton4->isChecked());
        EXPECT_EQ(Frame->SizeLineMode, 0);
        EXPECT_EQ(Window->Modified, c.button == &TForm2::ToolButton4 ? 1 : 0);
    }

    // The outer-axes button has nothing to do on a plastic construction.
    const std::vector<TGeoPoint> before{Frame->Bars.first()->b, Frame->Bars.first()->e};
    Window->Modified = 0;
    Window->tbSizeOutAxes->trigger();
    EXPECT_EQ(Frame->Bars.first()->b.X, before[0].X);
    EXPECT_EQ(Window->Modified, 0);
}

// The measuring mode measures the block's first construction only, with editing off while it
// lasts; the second click of its button ends it.
TEST_F(SizeCommandTest, TheMeasuringModeMeasuresTheFirstConstructionOnly)
{
    TMainFrame *second = AddFrame(1200);
    Window->ToolButton1->trigger();
    ASSERT_EQ(Window->EditMode, TEditMode::Measuring);
    auto *tool = dynamic_cast<TMeasureLenght *>(Window->MeasuringTool.get());
    ASSERT_NE(tool, nullptr);
    EXPECT_FALSE(Window->EditEnabled);
    ASSERT_FALSE(tool->Segments.empty());
    for (const auto &seg : tool->Segments)
        EXPECT_NE(GetRootFrame(seg->Bar ? seg->Bar->Owner : Frame), second);
    const TImpost *far = second->Bars.first();
    EXPECT_TRUE(Window->CanvasToolPress(TForm2::TCanvasTool::Measuring, 0, {}, int(far->Mid.X), int(far->Mid.Y)));
    EXPECT_EQ(tool->First.Segment, nullptr);

    Window->ToolButton1->trigger();
    EXPECT_EQ(Window->EditMode, TEditMode::Main);
    EXPECT_EQ(Window->MeasuringTool, nullptr);
    EXPECT_TRUE(Window->EditEnabled);
}

// The distance mode makes its measuring line for the first construction and hands it the canvas's
// presses, left adding a point and right taking one back; the measuring button does nothing
// meanwhile, and leaving the mode ends the line.
TEST_F(SizeCommandTest, TheDistanceModeHandsThePressesToItsMeasuringLine)
{
    Window->ToolButton3->trigger();
    ASSERT_EQ(Window->EditMode, TEditMode::DistanceMeasuring);
    auto *tool = dynamic_cast<TScaleLenght *>(Window->DistanceTool.get());
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(tool->Frame, Frame);
    EXPECT_TRUE(Window->CanvasToolPress(TForm2::TCanvasTool::Distance, MouseButton::Left, {}, 10, 20));
    EXPECT_TRUE(Window->CanvasToolPress(TForm2::TCanvasTool::Distance, MouseButton::Left, {}, 30, 20));
    EXPECT_FALSE(Window->CanvasToolPress(TForm2::TCanvasTool::Measuring, MouseButton::Left, {}, 10, 20));
    EXPECT_TRUE(Window->CanvasToolPress(TForm2::TCanvasTool::Distance, MouseButton::Right, {}, 0, 0));
    ASSERT_EQ(tool->Points.size(), 1u);
    EXPECT_EQ(tool->Points[0].X, 10);
    EXPECT_TRUE(Window->CanvasToolMove(TForm2::TCanvasTool::Distance, 40, 50));
    EXPECT_EQ(tool->Pointer.Y, 50);

    Window->ToolButton1Click();
    EXPECT_EQ(Window->EditMode, TEditMode::DistanceMeasuring);
    EXPECT_EQ(Window->MeasuringTool, nullptr);

    Window->ToolButton3->trigger();
    EXPECT_EQ(Window->EditMode, TEditMode::Main);
    EXPECT_EQ(Window->DistanceTool, nullptr);
}

// "все" lays every construction's lines out again and shows them.
TEST_F(SizeCommandTest, AllLinesAreBuiltAgainAndShown)
{
    Frame->SizeLines.clear();
    Frame->DisplayFlags &= ~2;
    Window->N35Click();
    EXPECT_FALSE(Frame->SizeLines.isEmpty());
    EXPECT_TRUE(Frame->DisplayFlags & 2);
}

// In the block layout a typed digit starts the entry of the block's sizes: the lines lose their
// values and the first line along y opens with the digit.
TEST_F(SizeCommandTest, InTheBlockLayoutTheDigitOpensTheFirstBlockLineAlongY)
{
    Window->SetEditMode(TEditMode::BlockLayout);
    TBlockManager &block = *Window->BlockManager;
    ASSERT_EQ(block.SizeLines.size(), 2);
    block.HorzSizesSet = block.VertSizesSet = 1;
    ScriptedUi ui;
    ui.answer(vh::ui::IdOk);

    EXPECT_TRUE(Window->FormKeyDown(Qt::Key_3, {}));

    const auto alongY = std::find_if(block.SizeLines.begin(), block.SizeLines.end(),
                                     [](const TBlockSizeLine *l) { return (l->Flags & TBlockSizeLine::AlongY) != 0; });
    ASSERT_NE(alongY, block.SizeLines.end());
    ASSERT_NE((*alongY)->Editor, nullptr);
    EXPECT_TRUE((*alongY)->Editor->IsVisible());
    EXPECT_EQ((*alongY)->Editor->Text(), QStringLiteral("3"));
    EXPECT_TRUE(Window->PendingSizeText.isEmpty());
    EXPECT_EQ(block.HorzSizesSet, 0);
    EXPECT_EQ(block.VertSizesSet, 0);
    EXPECT_EQ(Window->SizeEntryMode, 3);
    EXPECT_FALSE(Window->SetSizeTB->isEnabled());
}

// A click on a value starts "ввести новые" at the last upright part line: the clicked line's
// editor closes, so that the two editors do not take the focus from each other for ever, and the
// one left open has the focus.
TEST_F(SizeCommandTest, AClickOnAValueLeavesOnlyTheEntrysFirstEditorOpen)
{
    Window->show();
    Window->activateWindow();
    QApplication::setActiveWindow(Window.get());
    const TSizeLine *first = Frame->SizeLines[5]; // the last upright part line
    TSizeLine *overallWidth = nullptr;
    for (TSizeLine *line : Frame->SizeLines)
        if (line->IsHorizontal() && line->IsOverall())
            overallWidth = line;
    ASSERT_NE(overallWidth, nullptr);
    ScriptedUi ui;
    ui.answer(vh::ui::IdOk);
    const vh::gdi::TRect at = overallWidth->TextRect;

    ASSERT_TRUE(Frame->HandleEditClick(at.Left + 2, at.Top + 2, MouseButton::Left, {}));
    QApplication::processEvents();

    QList<qsizetype> open;
    for (const TSizeLine *line : Frame->SizeLines)
        if (line->Edit && line->Edit->IsVisible())
            open << Frame->SizeLines.indexOf(line);
    EXPECT_EQ(open, QList<qsizetype>{5});
    EXPECT_EQ(QApplication::focusWidget(), static_cast<TLineSizeEdit *>(first->Edit.get())->Editor());
    EXPECT_EQ(Window->SizeEntryMode, 3);
}

// "ввести новые" through the keyboard: each typed value stays with its line and the next line
// that takes a value opens, passing over the parts kept by the frame (the 10 mm at each end): the
// upright part, the height, the level part, the width; then the construction has its sizes. Each
// editor shows inside the window, and none hides a value typed before it.
TEST_F(SizeCommandTest, TheEntryOfAllSizesTakesEachTypedValueInTurn)
{
    Window->show();
    Window->activateWindow();
    QApplication::setActiveWindow(Window.get());
    ScriptedUi ui;
    ui.answer(vh::ui::IdOk);
    ASSERT_TRUE(Window->FormKeyDown(Qt::Key_1, {})); // the first digit starts the entry
    const struct {
        const char *typed;
        qsizetype line, next; // the line typed into, the one open after Enter (-1: none)
        double value;
    } steps[] = {
        {"400", 5, 7, 1400}, {"1420", 7, 1, 1420}, {"1300", 1, 3, 1300}, {"1320", 3, -1, 1320},
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.typed);
        ASSERT_EQ(OpenLine(), Frame->SizeLines[step.line]);
        QLineEdit *editor = static_cast<TLineSizeEdit *>(OpenLine()->Edit.get())->Editor();
        // Shown where the user sees it: inside the window, above its tool panels.
        EXPECT_TRUE(Window->rect().contains(editor->geometry())) << editor->x() << "," << editor->y();
        EXPECT_EQ(Window->childAt(editor->geometry().center()), editor);
        QTest::keyClicks(editor, step.typed);
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(Frame->SizeLines[step.line]->HasValue, 1);
        EXPECT_EQ(Frame->SizeLines[step.line]->Value, step.value);
        EXPECT_EQ(OpenLine(), step.next < 0 ? nullptr : Frame->SizeLines[step.next]);
        if (!OpenLine())
            continue;
        // The open editor leaves the values typed before readable.
        const QRect open = static_cast<TLineSizeEdit *>(OpenLine()->Edit.get())->Editor()->geometry();
        for (const TSizeLine *line : Frame->SizeLines) {
            const vh::gdi::TRect &r = line->TextRect;
            if (line != OpenLine() && line->HasValue)
                EXPECT_FALSE(open.intersects(QRect(QPoint(r.Left, r.Top), QPoint(r.Right - 1, r.Bottom - 1))))
                    << "covers the value of line " << Frame->SizeLines.indexOf(line);
        }
    }
    EXPECT_EQ(Frame->HorzSizesKnown, 1);
    EXPECT_EQ(Frame->VertSizesKnown, 1);
    EXPECT_EQ(Window->SizeEntryMode, 1);
    EXPECT_EQ(Window->SizeEntryPending, 0);
}

// A click on a part's value while the editors get no focus, as when the question box has taken it:
// the clicked line's editor closes for the entry, and when the entry comes to that line again the
// value typed there is applied like every other. Clicked: the entry's first line (the last
// upright part) and a level part, which the entry reaches after the height.
TEST_F(SizeCommandTest, AValueTypedIntoTheClickedLineAfterTheQuestionIsApplied)
{
    Window->show(); // not active while the value is clicked and the question answered
    const struct {
        const char *typed;
        qsizetype line;
        double value;
    } steps[] = {{"400", 5, 400}, {"420", 7, 420}, {"1300", 1, 1300}, {"1320", 3, 1320}};
    for (const qsizetype clicked : {5, 1}) {
        SCOPED_TRACE(clicked);
        ScriptedUi ui;
        ui.answer(vh::ui::IdOk);
        const vh::gdi::TRect at = Frame->SizeLines[clicked]->TextRect;
        ASSERT_TRUE(Frame->HandleEditClick(at.Left + 2, at.Top + 2, MouseButton::Left, {}));
        QApplication::processEvents();
        // The box gone, the window takes the keyboard again.
        Window->activateWindow();
        QApplication::setActiveWindow(Window.get());
        for (const auto &step : steps) {
            SCOPED_TRACE(step.typed);
            ASSERT_EQ(OpenLine(), Frame->SizeLines[step.line]);
            QLineEdit *editor = static_cast<TLineSizeEdit *>(OpenLine()->Edit.get())->Editor();
            QTest::keyClicks(editor, step.typed);
            QTest::keyClick(editor, Qt::Key_Return);
            QApplication::processEvents();
            EXPECT_EQ(Frame->SizeLines[step.line]->HasValue, 1);
            EXPECT_EQ(Frame->SizeLines[step.line]->Value, step.value);
        }
        EXPECT_EQ(OpenLine(), nullptr);
        EXPECT_EQ(Frame->HorzSizesKnown, 1);
        EXPECT_EQ(Frame->VertSizesKnown, 1);
        QApplication::setActiveWindow(nullptr);
    }
}

