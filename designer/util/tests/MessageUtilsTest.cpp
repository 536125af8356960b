/*
 * Checks how ShowMsg chooses between a silent default, a logged answer and a real question.
 * ScriptedUi supplies queued answers in order and records each message shown, so the message count
 * tells which calls reached the user. SilentMode and the message log outlive a single call, so the
 * fixture resets both after each test. ResetMsgLog(false) starts an empty log and
 * ResetMsgLog(true) stops logging.
 */
#include "designer/util/MessageUtils.h"

#include "platform/ui/testing/ScriptedUi.h"

#include <gtest/gtest.h>

using namespace vh::ui;

namespace {

class ShowMsgTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        // Without this, a logged answer or silent mode would leak into the next test and suppress
        // its questions.
        ResetMsgLog(true);
        SilentMode = false;
    }
    ScriptedUi ui;
};

} // namespace

TEST_F(ShowMsgTest, SilentModeAnswersWithTheDefaultOfTheButtonsAndShowsNothing)
{
    struct Case {
        int flags;
        int answer;
    };
    // The low bits of the flags choose the buttons and the icon bits do not matter: 16 has no
    // button bits and gives OK, while 262212 ends in 4, Yes and No, and gives Yes.
    const Case cases[] = {
        {MbOk, IdOk},
        {MbOkCancel | MbIconQuestion, IdOk},
        {MbAbortRetryIgnore, IdIgnore},
        {MbYesNoCancel | MbIconQuestion, IdCancel},
        {MbYesNo | MbIconWarning, IdYes},
        {MbRetryCancel, IdCancel},
        {16, IdOk},
        {262212, IdYes},
    };
    SilentMode = true;
    for (const Case &c : cases) {
        EXPECT_EQ(ShowMsg("Вопрос", c.flags), c.answer) << c.flags;
        EXPECT_EQ(ShowMsg("Вопрос", c.flags, true), c.answer) << c.flags;
    }
    EXPECT_TRUE(ui.messages().isEmpty());
}

TEST_F(ShowMsgTest, ShowsTheTextWithTheDesignerCaptionAndFlags)
{
    ui.answer(IdNo);
    EXPECT_EQ(ShowMsg("Сохранить изменения?", 36), IdNo);
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages()[0].caption, "Varnholt.Vozovadiduv");
    EXPECT_EQ(ui.messages()[0].text, "Сохранить изменения?");
    EXPECT_EQ(ui.messages()[0].flags, 36);
}

TEST_F(ShowMsgTest, WithoutALogEveryMessageIsAsked)
{
    ui.answer(IdYes).answer(IdNo);
    EXPECT_EQ(ShowMsg("Вопрос", MbYesNo), IdYes);
    EXPECT_EQ(ShowMsg("Вопрос", MbYesNo), IdNo);
    EXPECT_EQ(ui.messages().size(), 2);
}

TEST_F(ShowMsgTest, TheLogAsksEachQuestionOnceWhileAnOrderIsOpen)
{
    ResetMsgLog(false);
    // Seven calls follow but only five answers are queued, because two of the calls are answered
    // from the log.
    ui.answer(IdNo).answer(IdYes).answer(IdYes).answer(IdOk).answer(IdOk);

    EXPECT_EQ(ShowMsg("Ширина полки меньше 60.\nСохранить?", 52), IdNo);
    EXPECT_EQ(ShowMsg("Ширина полки меньше 60.\nСохранить?", 52), IdNo);
    // Texts match exactly, letter case included.
    EXPECT_EQ(ShowMsg("ширина полки меньше 60.\nСохранить?", 52), IdYes);
    // Bypassing the log always asks and logs nothing.
    EXPECT_EQ(ShowMsg("Ширина полки меньше 60.\nСохранить?", 52, true), IdYes);
    // The bypassing call above got Yes, yet the log still holds the first answer, No.
    EXPECT_EQ(ShowMsg("Ширина полки меньше 60.\nСохранить?", 52), IdNo);
    // An empty message is asked every time.
    EXPECT_EQ(ShowMsg("", MbOk), IdOk);
    EXPECT_EQ(ShowMsg("", MbOk), IdOk);

    ASSERT_EQ(ui.messages().size(), 5);
    EXPECT_EQ(ui.messages()[0].text, "Ширина полки меньше 60.\nСохранить?");
    EXPECT_EQ(ui.messages()[1].text, "ширина полки меньше 60.\nСохранить?");
}

TEST_F(ShowMsgTest, ANewLogForgetsTheAnswersAndAStoppedLogKeepsNone)
{
    ResetMsgLog(false);
    // The calls give No, then Yes after the new log, then Yes from that log; with logging stopped,
    // No and Yes are both asked. That makes four messages for five calls.
    ui.answer(IdNo).answer(IdYes).answer(IdNo).answer(IdYes);
    EXPECT_EQ(ShowMsg("Вопрос", MbYesNo), IdNo);
    ResetMsgLog(false);
    EXPECT_EQ(ShowMsg("Вопрос", MbYesNo), IdYes);
    EXPECT_EQ(ShowMsg("Вопрос", MbYesNo), IdYes);
    ResetMsgLog(true);
    EXPECT_EQ(ShowMsg("Вопрос", MbYesNo), IdNo);
    EXPECT_EQ(ShowMsg("Вопрос", MbYesNo), IdYes);
    EXPECT_EQ(ui.messages().size(), 4);
}

TEST_F(ShowMsgTest, ASilentAnswerIsLoggedAndReusedAfterSilentModeEnds)
{
    ResetMsgLog(false);
    SilentMode = true;
    // No answer is queued in this test: Yes comes from the silent default first and from the log
    // afterwards.
    EXPECT_EQ(ShowMsg("Заменить стеклопакет?", MbYesNo), IdYes);
    SilentMode = false;
    EXPECT_EQ(ShowMsg("Заменить стеклопакет?", MbYesNo), IdYes);
    EXPECT_TRUE(ui.messages().isEmpty());
}
