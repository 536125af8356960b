/*
 * Drives the sketch's number edit through typing, Tab and Return, value formatting and painting.
 * Keys go in one at a time through KeyPress or KeyDown, and the text, value and live state are
 * read back. A fake window stands in for the real one and records the focus, and a recording
 * device context keeps the drawing calls as text so that exact pixels can be compared.
 */
#include "designer/sketch/tests/SketchFixtures.h"
#include "platform/gdi/RecordingDeviceContext.h"
#include "platform/text/Numbers.h"

#include <gtest/gtest.h>

using namespace vh::gdi;

namespace {

// Types the text key by key as the window's edit box would: accepted keys are appended.
QString Type(TDrwEdit &edit, const QString &keys)
{
    // The loop works on a copy of each character because KeyPress may overwrite the one it is
    // given.
    for (QChar key : keys)
        if (edit.KeyPress(key))
            edit.SetText(edit.Text() + key);
    return edit.Text();
}

} // namespace

TEST(DrwEdit, TakesDigitsAndOneCommaAndReadsCommaOrPoint)
{
    FakeDrawingWindow window;
    struct Case {
        const char *keys;
        const char *text;
        double value;
    };
    // Typing is stricter than reading: "1.5" loses its point and becomes 15, and the second comma
    // of "1,2,3" is dropped to leave 1,23.
    const Case cases[] = {
        {"1,5", "1,5", 1.5}, {"1,2,3", "1,23", 1.23}, {"1.5", "15", 15}, {"a12b", "12", 12}, {"", "", 0},
    };
    for (const Case &c : cases) {
        TDrwEdit edit(&window, TDrwEditKind::dekLength);
        EXPECT_EQ(Type(edit, QString::fromUtf8(c.keys)), QString::fromUtf8(c.text)) << c.keys;
        EXPECT_DOUBLE_EQ(edit.Value(), c.value) << c.keys;
        EXPECT_EQ(edit.Modified(), *c.text != 0) << c.keys;
    }
    QChar letter('x');
    TDrwEdit edit(&window, TDrwEditKind::dekLength);
    EXPECT_FALSE(edit.KeyPress(letter));
    EXPECT_EQ(letter, QChar(0)) << "a refused key is cleared";
    // Backspace is a control character, not a digit, yet it has to pass the filter or the user
    // could not correct the text.
    QChar backspace(8);
    EXPECT_TRUE(edit.KeyPress(backspace));

    struct Read {
        const char *text;
        double value;
    };
    // Reading stops at a second separator, so "12,5,1" gives 12.5, and text without a number gives
    // 0.
    const Read reads[] = {{"12,5", 12.5}, {"3.25", 3.25},   {"7,", 7}, {",5", 0.5},
                          {"abc", 0},     {"12,5,1", 12.5}, {"-4", -4}};
    for (const Read &r : reads)
        EXPECT_DOUBLE_EQ(ReadDecimalText(QString::fromUtf8(r.text)), r.value) << r.text;
}

TEST(DrwEdit, TabInTheLastEditMakesTheFirstLive)
{
    TestSketch sketch;
    TDrwPoint *item = sketch.AddPoint({0, 0});
    TDrwEdit *length = item->AddEdit(TDrwEditKind::dekLength);
    TDrwEdit *angle = item->AddEdit(TDrwEditKind::dekAngle);
    EXPECT_EQ(item->ActiveEdit(), nullptr);
    length->SetActive(true);
    angle->SetActive(false);
    EXPECT_EQ(item->ActiveEdit(), length);
    EXPECT_TRUE(length->KeyDown(Qt::Key_Tab));
    EXPECT_EQ(item->ActiveEdit(), angle);
    angle->KeyDown(Qt::Key_Tab);
    EXPECT_EQ(item->ActiveEdit(), length);
    EXPECT_TRUE(length->Visible());
    EXPECT_FALSE(angle->Visible());

    int entered = 0;
    length->SetOnEnter([&](TDrwEdit &) { ++entered; });
    EXPECT_TRUE(length->KeyDown(Qt::Key_Return));
    // Delete is reported as not handled, and the count of 1 below shows that Return alone called
    // the handler.
    EXPECT_FALSE(length->KeyDown(Qt::Key_Delete));
    EXPECT_EQ(entered, 1);
}

TEST(DrwEdit, ShowsItsValueSizedToTheTextAndPaintsOnlyWhenShowable)
{
    // The separator is set outside the edit, so it has to be in place before SetLength formats the
    // text.
    vh::text::setDecimalSeparator(QLatin1Char(','));
    FakeDrawingWindow window;
    TDrwEdit length(&window, TDrwEditKind::dekLength);
    length.SetActive(true);
    length.SetLength(12.5);
    EXPECT_EQ(length.Text(), QStringLiteral("12,50"));
    EXPECT_EQ(length.Width(), 30);
    EXPECT_EQ(length.Height(), 13);
    EXPECT_EQ(window.Focused, &length) << "a live edit takes the focus with its text";

    TDrwEdit angle(&window, TDrwEditKind::dekAngle);
    angle.SetAngle(44.6);
    EXPECT_EQ(angle.Text(), QStringLiteral("45"));
    angle.SetPos(20, 10);
    // Top is 60 for a y of 10, while the painted box starts at 18, so the two are not measured
    // from the same origin.
    EXPECT_EQ(angle.Top(), 60) << "below the tool bar";

    RecordingDeviceContext dc;
    angle.PaintTo(dc);
    // The box (8, 18)–(29, 35): filled, the text, the degree sign, the frame.
    EXPECT_EQ(dc.callTexts(), (QStringList{"FillRect(8, 18, 29, 35)", "TextOut(10, 20, \"45\")",
                                           "Ellipse(23, 22, 27, 26)", "FrameRect(8, 18, 29, 35)"}));
    // Clearing keeps the calls of the previous paint out of the next comparison.
    dc.clear();
    angle.SetActive(true);
    angle.PaintTo(dc);
    EXPECT_EQ(dc.callTexts(), QStringList{"FrameRect(8, 18, 29, 35)"}) << "the live edit's box shows the text";
    dc.clear();
    angle.SetShowable(false);
    angle.PaintTo(dc);
    EXPECT_TRUE(dc.calls().empty());
    EXPECT_FALSE(angle.Visible());
}
