/*
 * Drives the dialog through its widgets: the tests find controls by object name, set texts, click
 * and send keys, then read the state back from the controls. Refusals are caught by a host whose
 * message box writes to a log; tests that expect none pass a null host. The remaining tests
 * compare layout, tab order, enabling and the generated pictures with fixed values. As with all Qt
 * widgets, a QApplication must exist before a form is built.
 */
#include "libs/shapes/CurvedShapes.h"
#include "libs/shapes/Polygons.h"
#include "libs/shapes/ShapePictures.h"
#include "libs/shapes/TGmtFrm.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <gtest/gtest.h>

using namespace vh::shapes;

namespace {

// Records the refusals a dialog shows through its host.
struct MessageLog {
    // Copies of what was shown, since the form's text pointers are good for the duration of the
    // call.
    struct Shown {
        QString text;
        QString caption;
        int flags;
    };
    std::vector<Shown> shown;
    // The first member is the context handed back to messageBox. It points at this very object, so
    // a log must not be copied or moved, and it has to outlive the form using it.
    TGmtHost host{this, nullptr, nullptr, &MessageLog::messageBox, nullptr, ','};

    // Static, because the host holds a plain function pointer; context leads back to the log. A
    // null caption is recorded as an empty string.
    static std::int32_t messageBox(void *context, const char *text, const char *caption, std::int32_t flags)
    {
        static_cast<MessageLog *>(context)->shown.push_back(
            {QString::fromUtf8(text), caption ? QString::fromUtf8(caption) : QString(), flags});
        return 1;
    }
};

// Null when the form has no edit of that name, so a misspelt name crashes the callers that do not
// test the result.
QLineEdit *edit(TGmtFrm &form, const char *name)
{
    return form.findChild<QLineEdit *>(QString::fromLatin1(name));
}

// Delivered at once through the target's event filters, which is the path the form uses to catch
// Enter and Escape.
void press(QWidget *target, int key)
{
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(target, &down);
}

} // namespace

TEST(GmtFrm, EnterAndEscapeInASizeEditMoveOnAndCloseNothing)
{
    MessageLog log;
    TGmtFrm form(leftSlopeShape(), &log.host);
    // Without show() the form would never be visible, and the checks that it stays open would mean
    // nothing.
    form.show();
    QLineEdit *h2 = edit(form, "H2");
    ASSERT_TRUE(h2);
    h2->setFocus();
    const char *expected[] = {"H1", "H", "W1"};
    int step = 0;
    for (int key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
        // Each key goes to whichever edit the previous one moved to, so the three presses walk
        // from H2 to H1, H and W1.
        press(form.focusWidget(), key);
        EXPECT_TRUE(form.isVisible()) << key;
        EXPECT_EQ(form.result(), 0) << key;
        EXPECT_EQ(form.focusWidget()->objectName(), expected[step++]) << key;
    }
    // Escape on the form itself: no cancel button, so nothing happens.
    press(&form, Qt::Key_Escape);
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(log.shown.empty());
}

// In the first round W1 is worked out as 300 - 500 = -200 and refused, yet stays in its field. The
// second round overwrites W and W1 and gives the heights, so H2 becomes 1500 - 400 = 1100 and the
// form closes with 1.
TEST(GmtFrm, ARefusalShowsTheShapesBoxAndKeepsWhatWasWorkedOut)
{
    MessageLog log;
    TGmtFrm form(leftSlopeShape(), &log.host);
    edit(form, "W")->setText("300");
    edit(form, "W2")->setText("500");
    form.findChild<QPushButton *>("cxButton1")->click();
    ASSERT_EQ(log.shown.size(), 1u);
    EXPECT_EQ(log.shown[0].text, "Не правильно установлен горизонтальный размер");
    EXPECT_EQ(log.shown[0].caption, "Размеры???");
    EXPECT_EQ(log.shown[0].flags, 0);
    EXPECT_EQ(edit(form, "W1")->text(), "-200");
    EXPECT_EQ(form.result(), 0);

    // W2 still holds 500, so the parts add up to 1200 against a width of 1000. The check passes
    // all the same: a full set of widths is not compared with its sum.
    for (auto [field, text] : {std::pair{"W", "1000"}, {"W1", "700"}, {"H", "1500"}, {"H1", "400"}})
        edit(form, field)->setText(text);
    form.findChild<QPushButton *>("cxButton1")->click();
    // Still the one box from the first round.
    EXPECT_EQ(log.shown.size(), 1u);
    EXPECT_EQ(form.result(), 1);
    EXPECT_EQ(edit(form, "H2")->text(), "1100");
    EXPECT_EQ(form.ComputePoints().size(), 5u);
}

TEST(GmtFrm, TheIsoscelesBoxSwapsTheEnabledFields)
{
    TGmtFrm form(leftSlope3Shape(), nullptr);
    auto *isRB = form.findChild<QCheckBox *>("IsRB");
    ASSERT_TRUE(isRB);
    EXPECT_FALSE(edit(form, "LenRB")->isEnabled());
    EXPECT_TRUE(edit(form, "H")->isEnabled());
    edit(form, "H")->setText("700");
    // click() rather than setChecked(), since the form listens to clicked. Disabling H must keep
    // its text, 700.
    isRB->click();
    EXPECT_TRUE(edit(form, "LenRB")->isEnabled());
    EXPECT_FALSE(edit(form, "H")->isEnabled());
    EXPECT_FALSE(edit(form, "W")->isEnabled());
    EXPECT_EQ(edit(form, "H")->text(), "700");
    isRB->click();
    EXPECT_FALSE(edit(form, "LenRB")->isEnabled());
    EXPECT_TRUE(edit(form, "W")->isEnabled());
}

TEST(GmtFrm, TheFormHasTheShapesCaptionSizeAndTabOrder)
{
    TGmtFrm form(trapShape(), nullptr);
    EXPECT_EQ(form.windowTitle(), "Равнобедренная трапеция");
    EXPECT_EQ(form.size(), QSize(276, 300));
    EXPECT_EQ(form.pos(), QPoint(598, 349));
    QStringList order;
    QWidget *w = edit(form, "H2");
    // Nine steps for seven edits and two buttons, so a named tab stop slipping in between would
    // push one of them out of the list.
    for (int i = 0; i < 9 && w; ++i, w = w->nextInFocusChain())
        if (!w->objectName().isEmpty() && w->focusPolicy() & Qt::TabFocus)
            order << w->objectName();
    EXPECT_EQ(order.mid(0, 9), (QStringList{"H2", "H1", "H", "W1", "W2", "W3", "W", "cxButton1", "cxButton2"}));
    for (const char *button : {"cxButton1", "cxButton2"}) {
        auto *b = form.findChild<QPushButton *>(button);
        EXPECT_FALSE(b->isDefault() || b->autoDefault()) << button;
    }
}

TEST(GmtFrm, TheButtonPictureHasFourCellsOnRed)
{
    // Four cells of 75 pixels side by side. Their middles are at x = 37, 112, 187 and 262; the
    // first cell has its own colour and the other three share one.
    const QImage picture = buttonPicture(leftSlopeShape());
    ASSERT_EQ(picture.size(), QSize(300, 75));
    EXPECT_EQ(picture.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(picture.pixel(299, 74), qRgb(255, 0, 0));
    // The middle of every cell lies inside the shape.
    EXPECT_EQ(picture.pixel(37, 37), qRgb(80, 255, 255));
    for (int cell = 1; cell < 4; ++cell)
        EXPECT_EQ(picture.pixel(cell * 75 + 37, 37), qRgb(255, 180, 170)) << cell;
    const QImage drawing = shapeDrawing(leftSlopeShape());
    EXPECT_EQ(drawing.size(), QSize(274, 274));
}

// The clicks build on each other, so their order matters: cxCheckBox1 stays ticked from its first
// click until the last one unticks it.
TEST(GmtFrm, TheHoneycombBoxesEnableAndDisableTheEdits)
{
    TGmtFrm form(honeycombShape(), nullptr);
    const QStringList parts = {"H1", "H2", "W1", "W2", "W3"};
    const QStringList sizes = {"H", "H1", "H2", "W", "W1", "W2", "W3"};
    // Keeps the order of names, so the result can be compared with a plain list.
    auto enabled = [&](const QStringList &names) {
        QStringList on;
        for (const QString &name : names)
            if (form.findChild<QWidget *>(name)->isEnabled())
                on << name;
        return on;
    };
    auto click = [&](const char *box) { form.findChild<QCheckBox *>(box)->click(); };
    EXPECT_EQ(enabled(sizes + QStringList{"SideLen"}), sizes + QStringList{"SideLen"});
    click("cxCheckBox1");
    EXPECT_EQ(enabled(sizes), (QStringList{"H", "W"}));
    click("cxCheckBox2");
    EXPECT_EQ(enabled(sizes + QStringList{"SideLen"}), QStringList{"SideLen"});
    // Unticking the side length enables all seven, whatever the first box shows.
    click("cxCheckBox2");
    EXPECT_EQ(enabled(sizes + QStringList{"SideLen"}), sizes);
    // cxCheckBox3 has no say in what is enabled.
    click("cxCheckBox3");
    EXPECT_EQ(enabled(sizes), sizes);
    click("cxCheckBox1");
    EXPECT_EQ(enabled(parts), parts);
}

TEST(GmtFrm, OnlyTheHoneycombsUpperHeightSitsAtTheBottomOfItsEdit)
{
    TGmtFrm form(honeycombShape(), nullptr);
    for (const char *name : {"H", "H1", "H2", "W", "W1", "W2", "W3"}) {
        SCOPED_TRACE(name);
        // QByteArray compares the characters; comparing the bare pointers would not.
        const bool bottom = QByteArray(name) == "H1";
        EXPECT_EQ(bool(edit(form, name)->alignment() & Qt::AlignBottom), bottom);
    }
}

TEST(GmtFrm, TheCurvedDialogsHaveTheirPlacesAndCounters)
{
    struct Layout {
        // A function rather than an object, so the table can name shapes without copying their
        // descriptions.
        const ShapeDescr &(*shape)();
        const char *caption;
        QSize size;
        QPoint position;
        QRect firstEdit;
        int spinMinimum, spinMaximum, spinValue;
        int buttonTop;
    };
    const Layout layouts[] = {
        {lunetteShape, "Полукруг", {276, 364}, {600, 305}, {118, 109, 33, 21}, 1, 10, 1, 336},
        {roundShape, "Круг", {276, 384}, {600, 305}, {230, 13, 33, 21}, 2, 10, 2, 352},
        {honeycombShape, "Шестиугольник", {276, 364}, {598, 349}, {51, 122, 33, 21}, 0, 0, 0, 336},
    };
    for (const Layout &l : layouts) {
        TGmtFrm form(l.shape(), nullptr);
        SCOPED_TRACE(l.caption);
        EXPECT_EQ(form.windowTitle(), QString::fromUtf8(l.caption));
        EXPECT_EQ(form.size(), l.size);
        EXPECT_EQ(form.pos(), l.position);
        EXPECT_EQ(edit(form, l.shape().fields.first().toLatin1().constData())->geometry(), l.firstEdit);
        EXPECT_EQ(form.findChild<QPushButton *>("cxButton1")->y(), l.buttonTop);
        // The honeycomb has no such counter, so the zeros in its row are never compared.
        if (auto *spin = form.findChild<QSpinBox *>("NumSeg")) {
            EXPECT_EQ(spin->minimum(), l.spinMinimum);
            EXPECT_EQ(spin->maximum(), l.spinMaximum);
            EXPECT_EQ(spin->value(), l.spinValue);
            // The counter leaves the form as text, like the edits.
            EXPECT_EQ(form.sizes().text("NumSeg"), QString::number(l.spinValue));
        }
    }
    TGmtFrm round(roundShape(), nullptr);
    QLineEdit *angle = edit(round, "StartAngle");
    EXPECT_EQ(angle->text(), "0");
    // No key handler: Enter stays in the angle's edit.
    angle->setFocus();
    press(angle, Qt::Key_Return);
    EXPECT_EQ(round.focusWidget(), angle);
}
