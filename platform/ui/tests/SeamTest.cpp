/*
 * Checks the layer between program code and whatever shows its dialogs. Requests go to one
 * installed handler shared by the process, flags are decoded from a single number, and exceptions
 * caught by the guard become message boxes. ScriptedUi installs itself as the handler for its
 * lifetime, so its scope decides where requests end up. The last tests follow exceptions from the
 * throw to the text shown.
 */
#include "platform/ui/Application.h"
#include "platform/dataset/DataSet.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/ui/UiHandler.h"
#include "platform/ui/testing/ScriptedUi.h"

#include <gtest/gtest.h>
#include <functional>
#include <stdexcept>

using namespace vh::ui;

TEST(UiSeam, RefusesToShowAnythingWithoutAHandler)
{
    // Must hold before the rest means anything: a handler left installed by another test would
    // take the requests and nothing would be thrown.
    ASSERT_EQ(uiHandler(), nullptr);
    QString value;
    EXPECT_THROW(messageBox("text", "caption", MbOk), std::logic_error);
    EXPECT_THROW(inputQuery("caption", "prompt", value), std::logic_error);
}

TEST(UiSeam, DecodesButtonsIconAndDefaultFromTheFlags)
{
    struct Case {
        int flags;
        Buttons buttons;
        Icon icon;
        int defaultButton;
        bool topMost;
    };
    // The flags are sums of separate parts. 262212 is 262144 + 64 + 4: topmost, the information
    // icon and Yes/No. Likewise 52 is 48 + 4, a warning with Yes/No, and 35 is 32 + 3, a question
    // with Yes/No/Cancel. The default button counts from 0, so MbDefButton3 gives 2.
    const Case cases[] = {
        {0, Buttons::Ok, Icon::None, 0, false},
        {16, Buttons::Ok, Icon::Error, 0, false},
        {0x30, Buttons::Ok, Icon::Warning, 0, false},
        {36, Buttons::YesNo, Icon::Question, 0, false},
        {35, Buttons::YesNoCancel, Icon::Question, 0, false},
        {52, Buttons::YesNo, Icon::Warning, 0, false},
        {64 | MbOkCancel, Buttons::OkCancel, Icon::Information, 0, false},
        {MbAbortRetryIgnore | MbDefButton3, Buttons::AbortRetryIgnore, Icon::None, 2, false},
        {MbRetryCancel | MbDefButton2, Buttons::RetryCancel, Icon::None, 1, false},
        {262160, Buttons::Ok, Icon::Error, 0, true},
        {262212, Buttons::YesNo, Icon::Information, 0, true},
    };
    for (const Case &c : cases) {
        const MessageRequest r{"", "", c.flags};
        EXPECT_EQ(r.buttons(), c.buttons) << c.flags;
        EXPECT_EQ(r.icon(), c.icon) << c.flags;
        EXPECT_EQ(r.defaultButton(), c.defaultButton) << c.flags;
        EXPECT_EQ(r.topMost(), c.topMost) << c.flags;
    }
}

TEST(UiSeam, PassesRequestsToTheInstalledHandlerAndRestoresThePreviousOne)
{
    {
        // The inner scope ends the script's life before the final check that no handler remains,
        // as none was there before it.
        ScriptedUi ui;
        ui.answer(IdNo).answerInput("12,5");
        EXPECT_EQ(messageBox("Сохранить?", "Varnholt.Vozovadiduv", 36), IdNo);
        QString angle = "0,00";
        EXPECT_TRUE(inputQuery("Поворот", "Угол", angle));
        EXPECT_EQ(angle, "12,5");

        ASSERT_EQ(ui.messages().size(), 1);
        EXPECT_EQ(ui.messages()[0].caption, "Varnholt.Vozovadiduv");
        EXPECT_EQ(ui.messages()[0].text, "Сохранить?");
        EXPECT_EQ(ui.messages()[0].flags, 36);
        ASSERT_EQ(ui.inputs().size(), 1);
        EXPECT_EQ(ui.inputs()[0].caption, "Поворот");
        EXPECT_EQ(ui.inputs()[0].prompt, "Угол");
        // The record keeps the value offered to the user, not the "12,5" that was answered.
        EXPECT_EQ(ui.inputs()[0].value, "0,00");
    }
    EXPECT_EQ(uiHandler(), nullptr);
}

TEST(ExceptionBox, ShowsTheMessageCaptionedWithTheApplicationTitle)
{
    // The title is shared state, so the test clears it at the end to keep it out of later tests.
    setApplicationTitle("Varnholt.Vozovadiduv");
    ScriptedUi ui;
    // Two answers for three guarded calls: the one that throws nothing shows no box and returns
    // true.
    ui.answer(IdOk).answer(IdOk);

    EXPECT_FALSE(runGuarded([] { throw std::runtime_error("Ошибка доступа к базе данных."); }));
    // Anything that is not a std::exception is shown with an empty message.
    EXPECT_FALSE(runGuarded([] { throw 42; }));
    EXPECT_TRUE(runGuarded([] {}));

    ASSERT_EQ(ui.messages().size(), 2);
    EXPECT_EQ(ui.messages()[0].caption, "Varnholt.Vozovadiduv");
    EXPECT_EQ(ui.messages()[0].text, "Ошибка доступа к базе данных.");
    EXPECT_EQ(ui.messages()[0].icon(), Icon::Error);
    EXPECT_EQ(ui.messages()[0].buttons(), Buttons::Ok);
    EXPECT_EQ(ui.messages()[1].text, QString());
    setApplicationTitle(QString());
}

// What the box says for a database error: a lost connection in the programs' words, whichever of
// the engine's codes told it; any other error as it is; an abort, told by whoever aborted, not at all.
TEST(ExceptionBox, SaysALostConnectionInWordsAndLeavesAnAbortUnshown)
{
    using vh::db::DbError;
    struct Case {
        std::function<void()> error;
        QStringList shown;
    };
    const QString lost = vh::db::Database::connectionLostText();
    // The four lost connections share the code -902 and differ in the last one and in their own
    // text, yet must all give the same words. The lock conflict keeps its message, and the abort
    // has an empty list because no box may appear.
    const Case cases[] = {
        {[] { throw DbError("Error reading data from the connection.", -902, isc_net_read_err); }, {lost}},
        {[] { throw DbError("Error writing data to the connection.", -902, isc_net_write_err); }, {lost}},
        {[] { throw DbError("connection shutdown", -902, isc_att_shutdown); }, {lost}},
        {[] { throw DbError("Unable to complete network request", -902, isc_network_error); }, {lost}},
        {[] { throw DbError("lock conflict on no wait transaction", -913, isc_lock_conflict); },
         {"lock conflict on no wait transaction"}},
        {[] { throw vh::db::Abort(); }, {}},
    };
    for (const Case &c : cases) {
        ScriptedUi ui;
        // An answer is queued only where a box is due. For the abort the script stays empty, so a
        // box would fail the test as unexpected.
        if (!c.shown.isEmpty())
            ui.answer(IdOk);
        // The guard reports failure for the abort too, so a caller can tell that the action was
        // not completed even when nothing was shown.
        EXPECT_FALSE(runGuarded(c.error));
        QStringList shown;
        for (const MessageRequest &message : ui.messages())
            shown << message.text;
        EXPECT_EQ(shown, c.shown);
    }
}
