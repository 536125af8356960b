/*
 * Checks the scripted handler that stands in for the user in tests. Answers are queued beforehand,
 * requests take them and are recorded, and both a request without a fitting answer and an answer
 * left over fail the test.
 */
#include "platform/ui/testing/ScriptedUi.h"

#include <QDialog>
#include <QLineEdit>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

using namespace vh::ui;

TEST(ScriptedUi, FillsAModalFormBeforeItClosesAndRecordsIt)
{
    QDialog form;
    form.setObjectName("SizeForm");
    form.setWindowTitle("Размеры");
    auto *edWidth = new QLineEdit(&form);
    edWidth->setObjectName("edWidth");

    ScriptedUi ui;
    ui.answerModal(mrOk, [](QObject *f) { f->findChild<QLineEdit *>("edWidth")->setText("1200"); })
        .answerModal(mrCancel);
    // The callback fills the form before the result is returned. The second call takes the second
    // answer, so the order of queuing matters.
    EXPECT_EQ(showModal(&form), mrOk);
    EXPECT_EQ(edWidth->text(), "1200");
    EXPECT_EQ(showModal(&form), mrCancel);

    ASSERT_EQ(ui.forms().size(), 2);
    EXPECT_EQ(ui.forms()[0].formClass, "QDialog");
    EXPECT_EQ(ui.forms()[0].formName, "SizeForm");
    EXPECT_EQ(ui.forms()[0].title, "Размеры");
}

TEST(ScriptedUi, ACancelledInputLeavesTheValue)
{
    ScriptedUi ui;
    ui.cancelInput();
    QString value = "0,00";
    EXPECT_FALSE(inputQuery("Поворот", "Угол", value));
    EXPECT_EQ(value, "0,00");
}

// The macro expects exactly one failure from its block. In the second block the input request
// therefore uses up "5", which would otherwise be reported as left over.
TEST(ScriptedUi, FailsTheTestOnABoxNobodyExpected)
{
    int answer = 0;
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedUi ui;
            answer = messageBox("Нет штапика", "Varnholt.Vozovadiduv", MbIconError);
        },
        "unexpected message box: Нет штапика");
    // The failing box still returns an answer, Cancel, so the code under test can run on.
    EXPECT_EQ(answer, IdCancel);

    // An answer of another kind is not taken by the wrong request.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedUi ui;
            ui.answerInput("5");
            messageBox("Вопрос", "", MbYesNo);
            QString value;
            inputQuery("", "", value);
        },
        "unexpected message box: Вопрос");
}

TEST(ScriptedUi, FailsTheTestWhenAnExpectedBoxNeverCame)
{
    // The script lives inside the block because the unused answer is reported when it is
    // destroyed.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedUi ui;
            ui.answer(IdYes);
        },
        "1 scripted answer(s) were never asked for");
}
