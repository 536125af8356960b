/*
 * Drives a currency edit through synthetic focus events and compares its text with its value.
 * Focus coming in swaps the formatted text for the plain number; focus going out parses what was
 * typed, keeps or replaces the value, and formats again. The helpers below send those events
 * directly, so no window has to be shown or activated. The read-only test checks that the same
 * path leaves the value alone and that the base colour follows the mode.
 */
#include "platform/ui/CurrencyEdit.h"
#include "platform/text/Numbers.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFocusEvent>
#include <gtest/gtest.h>

using vh::ui::TCurrencyEdit;

namespace {

void focus(TCurrencyEdit &edit, QEvent::Type type)
{
    QFocusEvent event(type, Qt::OtherFocusReason);
    QCoreApplication::sendEvent(&edit, &event);
}

// Types text as the user would: into the focused edit, then the focus leaves.
void type(TCurrencyEdit &edit, const QString &text)
{
    focus(edit, QEvent::FocusIn);
    edit.setText(text);
    focus(edit, QEvent::FocusOut);
}

} // namespace

TEST(CurrencyEdit, ShowsTheValueThroughItsFormatAndThePlainNumberWhileEdited)
{
    const QChar nbsp(0x00A0);
    struct Case {
        QString format;
        long double value;
        QString shown;
        QString edited;
    };
    // The plain form drops grouping and padding: 1234.5 shows as "1 234,50у.е." with a no-break
    // space, but is edited as "1234,5".
    const Case cases[] = {
        {TCurrencyEdit::defaultDisplayFormat(), 1234.5L, QString("1") + nbsp + "234,50у.е.", "1234,5"},
        {TCurrencyEdit::defaultDisplayFormat(), -5, "-5,00у.е.", "-5"},
        {TCurrencyEdit::defaultDisplayFormat(), 0, "0,00у.е.", "0"},
        {",0.00EUR'.';-,0.00EUR'.'", 29, "29,00EUR.", "29"},
    };
    for (const Case &c : cases) {
        TCurrencyEdit edit;
        edit.setDisplayFormat(c.format);
        edit.setValue(c.value);
        EXPECT_EQ(edit.text(), c.shown) << c.format.toStdString();
        focus(edit, QEvent::FocusIn);
        EXPECT_EQ(edit.text(), c.edited);
        // Leaving without typing must bring back the same formatted text, so a mere visit to the
        // field alters nothing.
        focus(edit, QEvent::FocusOut);
        EXPECT_EQ(edit.text(), c.shown);
    }
}

TEST(CurrencyEdit, TakesTypedNumbersWithEitherPointAndRefusesTheRest)
{
    struct Case {
        QString typed;
        long double value;
        int changes;
    };
    // An empty text counts as 0, outer spaces are ignored, and retyping 100 is accepted without a
    // change signal. A refused text, including a number too large such as 1e99999, leaves the 100
    // set beforehand.
    const Case cases[] = {
        {"12.5", 12.5L, 1}, {"7,25", 7.25L, 1}, {" 3 ", 3, 1},     {"", 0, 1},          {"100", 100, 0},
        {"abc", 100, 0},    {"1 000", 100, 0},  {"1,2,3", 100, 0}, {"1e99999", 100, 0},
    };
    for (const Case &c : cases) {
        TCurrencyEdit edit;
        edit.setValue(100);
        int changes = 0, leaves = 0;
        // Connected after setValue(100), so the starting value isn't counted.
        QObject::connect(&edit, &TCurrencyEdit::valueChanged, [&] { ++changes; });
        QObject::connect(&edit, &TCurrencyEdit::left, [&] { ++leaves; });
        type(edit, c.typed);
        EXPECT_EQ(edit.value(), c.value) << c.typed.toStdString();
        EXPECT_EQ(changes, c.changes) << c.typed.toStdString();
        EXPECT_EQ(leaves, 1);
        EXPECT_EQ(edit.text(), vh::text::formatFloat(edit.displayFormat(), c.value));
    }
}

TEST(CurrencyEdit, ReadOnlyEditsTakeNoTextAndAnInactiveColour)
{
    TCurrencyEdit edit;
    // Taken from the application rather than from the edit, whose own palette changes with the
    // read-only mode.
    const QPalette system = QApplication::palette(&edit);
    EXPECT_EQ(edit.palette().color(QPalette::Base), system.color(QPalette::Active, QPalette::Base));
    edit.setReadOnly(true);
    EXPECT_EQ(edit.palette().color(QPalette::Base), system.color(QPalette::Inactive, QPalette::Window));
    // If the two system colours were equal, the colour checks here could not tell the modes apart.
    EXPECT_NE(system.color(QPalette::Inactive, QPalette::Window), system.color(QPalette::Active, QPalette::Base));

    edit.setValue(5);
    type(edit, "9");
    EXPECT_EQ(edit.value(), 5);
    edit.setReadOnly(false);
    EXPECT_EQ(edit.palette().color(QPalette::Base), system.color(QPalette::Active, QPalette::Base));
}
