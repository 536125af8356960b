/*
 * Drives a shown sketch window the way a user would, through its buttons, coordinate boxes, keys
 * and mouse, and checks both the window and the sketch behind it. Tests on DrawingFormTest start
 * after the fixture has set the base point, so a pixel less 100 is a model point. A tool button
 * sets the sketch's mode, clicks or typed values feed the sketch's current item, and a completed
 * item moves into Items, where undo, redo and the closing question act on it. Two tests build
 * their own window because they need other item classes or no base point yet.
 */
#include "designer/geometry/Points.h"
#include "designer/sketch/DArc.h"
#include "designer/sketch/DCircleRC.h"
#include "designer/sketch/DSeg.h"
#include "designer/sketch/DUndo.h"
#include "designer/sketch/DrwPoint.h"
#include "designer/sketch/forms/DrawingArea.h"
#include "designer/sketch/forms/tests/DrawingFormFixture.h"
#include "platform/text/Numbers.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// An item of the point tool that counts the presses and releases the sketch hands it.
class PressCounter : public TDrawingItem {
public:
    using TDrawingItem::TDrawingItem;
    // Counts first and then returns true by the comma operator. The item never completes itself,
    // so it stays the sketch's current item and one counter sees several clicks.
    bool MouseDown(Qt::MouseButton, Qt::KeyboardModifiers, int, int) override { return ++Presses, true; }
    bool MouseUp(Qt::MouseButton, Qt::KeyboardModifiers, int, int) override { return ++Releases, true; }
    int Presses = 0;
    int Releases = 0;
};

// Takes the editor's own table and replaces the factory of one mode, so the other tools keep their
// real item classes.
TSketchItemKinds CountingKinds()
{
    TSketchItemKinds kinds = SketchItemKinds();
    kinds.Tools[TDrawMode::dmPoint] = [](TVHDrawing &d) { return std::make_unique<PressCounter>(&d); };
    return kinds;
}

struct DrawingFormTest : DrawingFormFixture, testing::Test {
    // Reads the checked state from the buttons themselves and not from the sketch's mode, so a
    // button left down after its tool has ended shows up in the list.
    QList<QToolButton *> DownButtons() const
    {
        QList<QToolButton *> down;
        for (QToolButton *b : Form->TBar->findChildren<QToolButton *>())
            if (b->isChecked())
                down << b;
        return down;
    }
    // Sends real key presses, because setText would bypass the filtering of keys. The box is
    // emptied first so that the keys make up the whole text, and it gets the focus because that is
    // what puts the window into coordinate entry.
    void TypeInto(QLineEdit *box, const QString &keys)
    {
        box->clear();
        box->setFocus();
        QTest::keyClicks(box, keys);
    }
};

} // namespace

TEST_F(DrawingFormTest, ToolBarInItsOrderWithHintsAndCaptions)
{
    EXPECT_EQ(Form->windowTitle(), QStringLiteral("Эскиз"));
    QStringList order;
    // Walks the actions and not the child buttons, since the actions keep the order of the bar and
    // include the separators.
    for (QAction *action : Form->TBar->actions()) {
        if (action->isSeparator()) {
            order << QStringLiteral("|");
            continue;
        }
        auto *b = qobject_cast<QToolButton *>(Form->TBar->widgetForAction(action));
        ASSERT_NE(b, nullptr);
        order << b->objectName() + QLatin1Char(':') + b->toolTip() + QLatin1Char(':') + b->text();
        EXPECT_EQ(b->size(), QSize(40, 40));
        // tbShowAll is the one button that does not stay down.
        EXPECT_EQ(b->isCheckable(), b != Form->tbShowAll);
    }
    EXPECT_EQ(order, (QStringList{"tbPoint:Точка:", "tbSegment:Отрезок:L", "tbCircle:Окружность:C", "tbArc:Арка:A",
                                  "tbOval:Овал:", "|", "tbExtend:Удлинить:", "tbErase:Обрезать:", "tbSopr:Сопряжения:",
                                  "|", "tbLinearSize:Линейный размер:", "tbParalSize:Параллельный размер:", "|",
                                  "tbProfiled:Установка профиля:", "|", "tbShowAll:Показать все:"}));
    for (QToolButton *b : {Form->tbProfiled})
        EXPECT_FALSE(b->isEnabled()) << "nothing behind " << b->objectName().toStdString();
    for (QToolButton *b : {Form->tbPoint, Form->tbSegment, Form->tbCircle, Form->tbArc, Form->tbOval, Form->tbExtend,
                           Form->tbSopr, Form->tbErase, Form->tbLinearSize, Form->tbParalSize})
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    // A button is enabled only if the table has a factory for its mode; erasing dmOval must
    // disable tbOval.
    TSketchItemKinds pointsOnly = SketchItemKinds();
    pointsOnly.Tools.erase(TDrawMode::dmOval);
    EXPECT_FALSE(TfmDrawing(nullptr, pointsOnly).tbOval->isEnabled()) << "a tool without its item class";
    EXPECT_EQ(Form->pnButt->height(), 41);
    EXPECT_EQ(Form->eX->focusPolicy(), Qt::ClickFocus) << "not a tab stop";

    // The drawing area is what remains between the tool bar above and the button panel below, in
    // the window's coordinates. The items layer has to match the area's size.
    vh::gdi::TPoint topLeft, bottomRight;
    Form->GetDrawArea(topLeft, bottomRight);
    EXPECT_EQ(topLeft.Y, Form->TBar->height());
    EXPECT_EQ(bottomRight.Y, Form->pnButt->y());
    EXPECT_EQ(Form->ItemsLayer().size(), Form->Area->size());

    // One click folds the property panel to 10 pixels and the next restores 365. The width is read
    // after processEvents because the layout is applied through events.
    Form->btSpltBtn->click();
    QApplication::processEvents();
    EXPECT_EQ(Form->pnProps->width(), 10);
    Form->btSpltBtn->click();
    QApplication::processEvents();
    EXPECT_EQ(Form->pnProps->width(), 365);
}

TEST_F(DrawingFormTest, AToolButtonPressedAgainReleasesAndLeavesNoTool)
{
    Form->tbSegment->click();
    EXPECT_EQ(Drawing().GetMode(), TDrawMode::dmSegment);
    EXPECT_EQ(Form->lbCommand->text(), QStringLiteral("Выбор первой точки"));
    Click(150, 150);
    ASSERT_NE(Drawing().Current(), nullptr);

    // Changing the tool after one point of a segment must drop the half-made item, or the next
    // tool would start with a foreign current item.
    Form->tbArc->click();
    EXPECT_EQ(DownButtons(), QList<QToolButton *>{Form->tbArc}) << "one tool at a time";
    EXPECT_EQ(Drawing().Current(), nullptr) << "the unfinished segment is dropped";
    Form->tbArc->click();
    EXPECT_TRUE(DownButtons().isEmpty());
    EXPECT_EQ(Drawing().GetMode(), TDrawMode::dmNone);
    // With no mode set a click creates nothing, so Items stays empty.
    Click(150, 150);
    EXPECT_TRUE(Drawing().Items().empty());
}

TEST_F(DrawingFormTest, ToolsWaitForTheBasePoint)
{
    // A second window that did not get the fixture's base point click. Choosing a tool here
    // neither complains nor changes the prompt; the button just stays down.
    TfmDrawing fresh;
    EXPECT_EQ(fresh.lbCommand->text(), QStringLiteral("Укажите базовую точку"));
    fresh.tbCircle->click();
    EXPECT_TRUE(Ui.messages().isEmpty());
    EXPECT_TRUE(fresh.tbCircle->isChecked()) << "kept for after the base point";
    EXPECT_EQ(fresh.lbCommand->text(), QStringLiteral("Укажите базовую точку"));
}

TEST_F(DrawingFormTest, EscReleasesEveryButtonAndEndsCoordinateEntry)
{
    Form->tbSegment->click();
    Click(150, 150);
    Form->eX->setFocus();
    EXPECT_TRUE(Form->EnteringCoords());
    // Esc is sent to the box that has the focus, so it must work from there too: it drops the
    // started segment, releases the tool and hands the focus back to the window.
    QTest::keyClick(Form->eX, Qt::Key_Escape);
    EXPECT_TRUE(DownButtons().isEmpty());
    EXPECT_EQ(Drawing().GetMode(), TDrawMode::dmNone);
    EXPECT_EQ(Drawing().Current(), nullptr);
    EXPECT_FALSE(Form->EnteringCoords());
    EXPECT_EQ(QApplication::focusWidget(), Form.get());
    EXPECT_TRUE(Form->isVisible()) << "Esc does not close the window";
}

TEST_F(DrawingFormTest, TypedCoordinatesEnterThePointWithYUpwards)
{
    Form->tbPoint->click();
    // Key by key: 1, 2 and the first comma are taken, the second comma is dropped, 5 is taken, x
    // and the late minus are dropped, which leaves 12,5.
    TypeInto(Form->eX, QStringLiteral("12,,5x-"));
    EXPECT_EQ(Form->eX->text(), QStringLiteral("12,5")) << "a second comma and other characters are refused";
    QTest::keyClick(Form->eX, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), Form->eY) << "Tab goes to the other box";
    Form->eY->clear();
    QTest::keyClicks(Form->eY, QStringLiteral("3"));
    // eX takes the focus by click only, so Qt's own tab order would skip it; the window has to
    // move the focus between the two boxes itself.
    QTest::keyClick(Form->eY, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), Form->eX);
    QTest::keyClick(Form->eX, Qt::Key_Return);

    ASSERT_EQ(Drawing().Items().size(), 1u);
    auto *point = dynamic_cast<TDrwPoint *>(Drawing().Items()[0]);
    ASSERT_NE(point, nullptr);
    // Typed Y counts upwards while the model's Y grows downwards like the pixels, so the typed 3
    // is stored as -3. X keeps its sign.
    EXPECT_TRUE(PntCompare(point->Point(), {12.5L, -3}));
    EXPECT_FALSE(Form->EnteringCoords());
}

TEST_F(DrawingFormTest, TheMouseShowsTheModelPointInTheBoxes)
{
    // The expected texts are written with a comma, so the separator is set here and not left to
    // the locale.
    vh::text::setDecimalSeparator(QLatin1Char(','));
    // Pixel (150, 70) less the base point is (50, -30) in the model, and the Y box shows it with
    // the sign turned: 30,00.
    Form->AreaMouseMove({}, 150, 70);
    EXPECT_EQ(Form->eX->text(), QStringLiteral("50,00"));
    EXPECT_EQ(Form->eY->text(), QStringLiteral("30,00"));
    EXPECT_TRUE(Form->CursorHidden()) << "the sketch draws its own cursor";
    Form->AreaMouseLeft();
    EXPECT_FALSE(Form->CursorHidden());
}

TEST(DrawingFormInput, WhileABoxHasTheFocusPressesStayOutOfTheSketchButReleasesReachIt)
{
    // Builds the fixture by hand, because TEST_F would construct it with the default item classes.
    DrawingFormFixture fixture(CountingKinds());
    TfmDrawing &form = *fixture.Form;
    form.tbPoint->click();
    QTest::mouseClick(form.Area, Qt::LeftButton, {}, QPoint(200, 200));
    auto *counter = dynamic_cast<PressCounter *>(form.Drawing().Current());
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->Presses, 1);
    EXPECT_EQ(counter->Releases, 1);

    // From here on the window is in coordinate entry: the press is held back, so Presses stays 1,
    // but the release is passed on and Releases becomes 2. The click must not take the focus from
    // the box either.
    form.eX->setFocus();
    QTest::mouseClick(form.Area, Qt::LeftButton, {}, QPoint(210, 200));
    EXPECT_EQ(counter->Presses, 1);
    EXPECT_EQ(counter->Releases, 2);
    EXPECT_EQ(QApplication::focusWidget(), form.eX);
}

TEST_F(DrawingFormTest, UndoAndRedoShortcutsEvenFromABox)
{
    Form->tbSegment->click();
    Click(150, 150);
    Click(250, 150);
    ASSERT_EQ(Drawing().Items().size(), 1u);
    // Ctrl+Z undoes and Ctrl+Alt+Z redoes. The second is sent to a focused box, so the shortcut
    // must get past the line edit to the sketch.
    QTest::keyClick(Form.get(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(Drawing().Items().empty());
    Form->eX->setFocus();
    QTest::keyClick(Form->eX, Qt::Key_Z, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(Drawing().Items().size(), 1u);
}

TEST_F(DrawingFormTest, TheRadiusTypedIntoTheLiveBoxCompletesTheCircle)
{
    Form->tbCircle->click();
    Click(150, 150);
    // The centre is (50, 50) in the model and the mouse is at (83, 67), so the circle is live with
    // a radius of about 37.12, and its box is shown with the focus.
    Form->AreaMouseMove({}, 183, 167);
    auto *circle = dynamic_cast<TDCircleRC *>(Drawing().Current());
    ASSERT_NE(circle, nullptr);
    QLineEdit *box = Form->EditBox(*circle->RadiusEdit());
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), box);
    EXPECT_EQ(box->text(), circle->RadiusEdit()->Text());
    // The sketch's edit keeps its position in window coordinates, so the real box has to be mapped
    // to the window before the two are compared.
    EXPECT_EQ(box->mapTo(Form.get(), QPoint(0, 0)), QPoint(circle->RadiusEdit()->Left(), circle->RadiusEdit()->Top()));

    // Nothing clears the box first: the keys replace the radius shown there, and the second comma
    // is dropped.
    QTest::keyClicks(box, QStringLiteral("12,,5"));
    EXPECT_EQ(box->text(), QStringLiteral("12,5"));
    // Enter completes the very item that was current, so the pointer in Items equals circle, and
    // the box is hidden with it.
    QTest::keyClick(box, Qt::Key_Return);
    ASSERT_EQ(Drawing().Items().size(), 1u);
    EXPECT_EQ(Drawing().Items()[0], circle);
    EXPECT_EQ(circle->Radius(), 12.5);
    EXPECT_FALSE(box->isVisible());
}

TEST_F(DrawingFormTest, ClosingAnUnexportedSketchAsks)
{
    Form->btCancel->click();
    EXPECT_TRUE(Ui.messages().isEmpty()) << "nothing drawn, nothing asked";
    EXPECT_FALSE(Form->isVisible());

    Form->show();
    Form->tbSegment->click();
    Click(150, 150);
    Click(250, 150);
    // The answer is supplied before the click, because the question is asked and answered within
    // it.
    Ui.answer(vh::ui::IdNo);
    Form->btOk->click();
    ASSERT_EQ(Ui.messages().size(), 1);
    EXPECT_EQ(Ui.messages()[0].text, QStringLiteral("Эскиз не сохранен в файл. Закрыть окно?"));
    EXPECT_EQ(Ui.messages()[0].flags, vh::ui::MbYesNo | vh::ui::MbIconWarning);
    EXPECT_TRUE(Form->isVisible()) << "No keeps it open";

    Ui.answer(vh::ui::IdYes);
    // Closing after a Yes gives Rejected, while btOk without a question further down gives
    // Accepted.
    Form->close();
    EXPECT_FALSE(Form->isVisible());
    EXPECT_EQ(Form->result(), QDialog::Rejected);

    Form->show();
    // Undoing the only segment returns the sketch to its opened state, so the count stays at the
    // two earlier questions.
    Drawing().Undo()->Undo();
    Form->btOk->click();
    EXPECT_EQ(Ui.messages().size(), 2) << "undone back to the opened sketch";
    EXPECT_EQ(Form->result(), QDialog::Accepted);
}

TEST_F(DrawingFormTest, AFullRedrawMatchesTheGoldenItemsLayer)
{
    TVHDrawing &d = Drawing();
    d.AddItem(std::make_unique<TDSeg>(&d, TGeoPoint{-50, 20}, TGeoPoint{180, -60}), false);
    d.AddItem(std::make_unique<TDCircle>(&d, TGeoPoint{60, 40}, 45), false);
    d.AddItem(std::make_unique<TDArc>(&d, TGeoPoint{150, 100}, TGeoPoint{250, 100}, TGeoPoint{200, 50},
                                      TGeoPoint{200, 100}, 50),
              false);
    d.AddItem(std::make_unique<TDrwPoint>(&d, TGeoPoint{-20, 120}), false);
    Form->Redraw(true);
    // A fixed corner of the layer keeps the picture independent of the window's size. Both
    // pictures are brought to the same format, since images of different formats would not compare
    // pixel for pixel.
    const QImage picture = Form->ItemsLayer().copy(0, 0, 400, 260).convertToFormat(QImage::Format_RGB32);
    const QString golden =
        qEnvironmentVariable("ORV_SOURCE_DIR") + QStringLiteral("/designer/sketch/forms/tests/ItemsLayer.png");
    // With this variable set the picture is written first and then read back as the expected one,
    // so such a run renews the file and does not test the drawing.
    if (qEnvironmentVariableIsSet("ORV_UPDATE_GOLDEN"))
        picture.save(golden);
    const QImage expected = QImage(golden).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(expected.isNull()) << golden.toStdString();
    EXPECT_TRUE(picture == expected);

    // A mouse move redraws only the composite, which is the items layer with the cursor over it.
    Form->AreaMouseMove({}, 300, 300);
    EXPECT_TRUE(Form->ItemsLayer().copy(0, 0, 400, 260) == picture) << "a plain redraw leaves the items layer";
    EXPECT_NE(Form->Composite().pixel(300, 300), QColor(Qt::white).rgb()) << "the cursor is on the composite";
}

// A new sketch as the user meets it, shown: a tool chosen first waits, the first click on the
// sketch sets the base point, and the tool draws with the clicks after it.
TEST(DrawingFormBasePoint, TheFirstClickSetsTheBasePointAndTheToolDrawsAfterIt)
{
    // Declared before the window, so it outlives it.
    vh::ui::ScriptedUi ui;
    TfmDrawing form;
    form.resize(900, 600);
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    form.tbSegment->click();
    // This click is used up by the base point and gives the waiting segment no first point; the
    // prompt still asks for one. Hence three clicks make one segment.
    QTest::mouseClick(form.Area, Qt::LeftButton, {}, QPoint(100, 100));
    EXPECT_TRUE(form.Drawing().OriginSet());
    EXPECT_EQ(form.lbCommand->text(), QStringLiteral("Выбор первой точки"));
    QTest::mouseClick(form.Area, Qt::LeftButton, {}, QPoint(150, 150));
    QTest::mouseClick(form.Area, Qt::LeftButton, {}, QPoint(250, 150));
    EXPECT_EQ(form.Drawing().Items().size(), 1u);
    EXPECT_TRUE(form.tbSegment->isChecked());
    EXPECT_TRUE(ui.messages().isEmpty());
}
