/*
 * Types texts into the handle height dialog and presses OK, while a scripted user interface
 * answers and records the message boxes, so each case checks both how the dialog ends and what the
 * user is told.
 */
#include "designer/hardware/forms/HandleSzFrm.h"

#include "platform/text/Numbers.h"
#include "platform/ui/Application.h"
#include "platform/ui/testing/ScriptedUi.h"

#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

// OK closes the dialog only on a number in the process's notation; anything else is refused with
// the message and the dialog stays open.
TEST(HandleSzFrm, AcceptsOnlyNumbers)
{
    // The cases assume a decimal comma; with another separator "1050,5" would not count as a
    // number.
    ASSERT_EQ(vh::text::decimalSeparator(), QLatin1Char(','));
    struct Case {
        const char *text;
        bool accepted;
    };
    const Case cases[] = {{"abc", false}, {"1050,5", true}, {"", false}, {"1050", true}, {"10 50", false}};
    for (const Case &c : cases) {
        vh::ui::ScriptedUi ui;
        // An answer is queued only where a message is expected, and it must be there before the
        // click that raises it.
        if (!c.accepted)
            ui.answer(vh::ui::IdOk);
        THandleSzFrm form;
        EXPECT_EQ(form.windowTitle(), "Установка высоты ручки");
        EXPECT_TRUE(form.Button1->isDefault());
        EXPECT_EQ(form.focusProxy(), form.Edit1);
        form.Edit1->setText(QString::fromUtf8(c.text));
        form.Button1->click();
        EXPECT_EQ(form.result(), c.accepted ? vh::ui::mrOk : vh::ui::mrNone) << c.text;
        if (!c.accepted) {
            ASSERT_EQ(ui.messages().size(), 1) << c.text;
            EXPECT_EQ(ui.messages()[0].text, "Введите правильный размер!!!");
            EXPECT_EQ(ui.messages()[0].caption, vh::ui::applicationTitle());
        } else {
            EXPECT_TRUE(ui.messages().isEmpty()) << c.text;
        }
    }
}
