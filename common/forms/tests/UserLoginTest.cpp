/*
 * Runs UserLogin against a prepared database while ScriptedUi plays the user, then checks the
 * dialogs, the messages and the login state left behind. Answers are queued before the call in the
 * order the login meets them: dialog, message box, dialog again. The state is global
 * (CurrentUserId, CurrentLogin, CurrentPassword), so the fixture clears it on both sides of a
 * test. The dialog's own buttons and keys are tested apart, without the fixture.
 */
#include "common/forms/UserLogin.h"
#include "common/forms/UserFrm.h"
#include "designer/data/KnownLogins.h"
#include "designer/data/UserDM.h"
#include "platform/ui/testing/ScriptedUi.h"
#include "testsupport/DesignerInstallation.h"
#include "testsupport/SmallDisk.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

using vh::ui::ScriptedUi;

class UserLoginTest : public vh::test::DesignerInstallation {
protected:
    void SetUp() override
    {
        DesignerInstallation::SetUp();
        // One cause of refusal per account: CLERK has both an enabled row and the role, GONE has
        // the role but a disabled row, NOBODY has the role but no row in USERS. The tests expect
        // MANAGER with ID 1 from the installation itself, so the IDs added here start at 2.
        prepare({"insert into USERS (ID, LOGIN, DISABLED) values (2, 'CLERK', 0)",
                 "insert into USERS (ID, LOGIN, DISABLED) values (3, 'GONE', 1)", "grant DESIGNER to CLERK",
                 "grant DESIGNER to GONE", "grant DESIGNER to NOBODY"});
        CurrentUserId = 0;
        CurrentLogin.clear();
        CurrentPassword.clear();
    }

    void TearDown() override
    {
        CurrentUserId = 0;
        CurrentLogin.clear();
        CurrentPassword.clear();
        DesignerInstallation::TearDown();
    }

    // Builds the callback that fills the dialog when it opens. Both strings are captured by value
    // because the callback runs inside UserLogin, after the arguments given here may be gone. The
    // lambda returns nothing, which the fatal ASSERT_NE needs, and a failure there leaves only the
    // callback, not the test.
    static ScriptedUi::FormFill typing(const QString &login, const QString &password)
    {
        return [=](QObject *form) {
            auto *f = qobject_cast<TUserFrm *>(form);
            ASSERT_NE(f, nullptr);
            f->edUser->setCurrentText(login);
            f->edPass->setText(password);
        };
    }
};

} // namespace

TEST_F(UserLoginTest, ADesignerUserWithAnEnabledRowLogsIn)
{
    setRegistry("Logins", "CLERK;MANAGER");
    ScriptedUi ui;
    QStringList offered;
    ui.answerModal(vh::ui::mrOk, [&](QObject *form) {
        auto *f = qobject_cast<TUserFrm *>(form);
        for (int i = 0; i < f->edUser->count(); ++i)
            offered << f->edUser->itemText(i);
        typing("manager", "Secret-1")(form);
    });
    ASSERT_TRUE(UserLogin(DesignerRole));
    // The logins of this computer, not the users of the database.
    EXPECT_EQ(offered, QStringList({"CLERK", "MANAGER"}));
    EXPECT_EQ(CurrentUserId, 1);
    EXPECT_EQ(CurrentLogin, "manager");
    EXPECT_EQ(CurrentPassword, "Secret-1");
    EXPECT_EQ(CurrentDatabase, database);
    // Starting from CLERK;MANAGER, the name just used moves to the front as it was typed and
    // replaces the entry that differs only in case.
    EXPECT_EQ(KnownLogins(), QStringList({"manager", "CLERK"}));
    EXPECT_TRUE(ui.messages().isEmpty());
}

TEST_F(UserLoginTest, ARefusedLoginIsSaidAndAskedAgainUntilCancelled)
{
    struct Case {
        QString login;
        bool reachable;
        QString message;
    } cases[] = {
        {"NOBODY", true, "Имя пользователя или пароль не приняты. Проверьте их и повторите вход."}, // no USERS row
        {"GONE", true, "Имя пользователя или пароль не приняты. Проверьте их и повторите вход."},   // disabled
        {"", true, "Имя пользователя или пароль не приняты. Проверьте их и повторите вход."},
        {QString(300, 'M'), true, LoginTooLongText()},
        {"MANAGER", false, "Не удалось открыть базу данных «%1»."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.login.left(20).toStdString());
        const QString base = c.reachable ? database : database + ".missing";
        setRegistry("DataBase", base);
        ScriptedUi ui;
        // OK with the bad login, OK to the message, then Cancel in the dialog that comes back: two
        // forms and one message, as counted below.
        ui.answerModal(vh::ui::mrOk, typing(c.login, "Secret-1")).answer(vh::ui::IdOk).answerModal(vh::ui::mrCancel);
        EXPECT_FALSE(UserLogin(DesignerRole));
        EXPECT_EQ(ui.forms().size(), 2);
        ASSERT_EQ(ui.messages().size(), 1);
        EXPECT_EQ(ui.messages()[0].text, c.message.contains("%1") ? c.message.arg(base) : c.message);
        EXPECT_EQ(ui.messages()[0].caption, "Проверка пользователя");
        EXPECT_EQ(ui.messages()[0].icon(), c.reachable ? vh::ui::Icon::Warning : vh::ui::Icon::Error);
        EXPECT_EQ(CurrentUserId, 0);
        EXPECT_TRUE(CurrentLogin.isEmpty());
        EXPECT_TRUE(CurrentPassword.isEmpty());
        EXPECT_TRUE(KnownLogins().isEmpty());
    }
}

TEST_F(UserLoginTest, ALoginIsRetriedInTheSameDialogAfterAWrongName)
{
    ScriptedUi ui;
    QObject *first = nullptr;
    QObject *second = nullptr;
    QString keptLogin, keptPassword;
    ui.answerModal(vh::ui::mrOk,
                   [&](QObject *form) {
                       first = form;
                       typing("MANAGR", "Secret-1")(form);
                   })
        .answer(vh::ui::IdOk)
        .answerModal(vh::ui::mrOk, [&](QObject *form) {
            second = form;
            auto *f = qobject_cast<TUserFrm *>(form);
            keptLogin = f->edUser->currentText();
            keptPassword = f->edPass->text();
            typing("MANAGER", "Secret-1")(form);
        });
    ASSERT_TRUE(UserLogin(DesignerRole));
    // Equal addresses mean that the same dialog was shown twice. The pointers are only compared,
    // so it does not matter that the form may be gone by now.
    EXPECT_EQ(first, second);
    EXPECT_EQ(keptLogin, "MANAGR");
    EXPECT_TRUE(keptPassword.isEmpty());
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_TRUE(ui.messages()[0].text.startsWith("Имя пользователя или пароль не приняты."));
    EXPECT_EQ(CurrentUserId, 1);
    EXPECT_EQ(CurrentLogin, "MANAGER");
    EXPECT_EQ(KnownLogins(), QStringList({"MANAGER"}));
}

TEST_F(UserLoginTest, CancelIsSilent)
{
    ScriptedUi ui;
    ui.answerModal(vh::ui::mrCancel, typing("MANAGER", ""));
    EXPECT_FALSE(UserLogin(DesignerRole));
    EXPECT_TRUE(ui.messages().isEmpty());
    EXPECT_EQ(CurrentUserId, 0);
}

// The catalog's login: one attempt asking for the catalog's role; a refusal is the caller's to say.
TEST_F(UserLoginTest, TheCatalogsLoginEndsAtTheFirstRefusalAndTellsACancel)
{
    struct Case {
        const char *login;
        int result;
        bool loggedIn;
        bool cancelled;
    } cases[] = {
        {"NOBODY", vh::ui::mrOk, false, false},
        {"GONE", vh::ui::mrOk, false, false},
        {"MANAGER", vh::ui::mrCancel, false, true},
        {"MANAGER", vh::ui::mrOk, true, false},
    };
    // The successful case comes last: the loop does not reset CurrentUserId, so the three before
    // it start from the zero set in SetUp.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.login);
        ScriptedUi ui;
        ui.answerModal(c.result, typing(c.login, "Secret-1"));
        // One scripted answer is enough here, since a refusal ends the call with no message and no
        // second dialog; LoginCancelled then tells a cancel from a refusal, both of which return
        // false.
        EXPECT_EQ(UserLogin("CATALOG", TLoginRefusal::End), c.loggedIn);
        EXPECT_TRUE(ui.messages().isEmpty());
        EXPECT_EQ(LoginCancelled, c.cancelled);
        EXPECT_EQ(CurrentUserId, c.loggedIn ? 1 : 0);
    }
}

// On the first of April the captions change but not the results: btOk reads as the exit and still
// gives mrOk, btCancel reads as the entry and still gives mrCancel. Two different years show that
// the year plays no part, and 31 March and 2 April are the days on either side.
TEST(UserFrm, EscCancelsAndTheButtonsKeepTheirResultsOnTheFirstOfApril)
{
    struct Case {
        QDate today;
        const char *ok;
        const char *cancel;
    } cases[] = {{QDate(2026, 4, 1), "Выход", "Вход"},
                 {QDate(2025, 4, 1), "Выход", "Вход"},
                 {QDate(2026, 4, 2), "Вход", "Отмена"},
                 {QDate(2026, 3, 31), "Вход", "Отмена"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.today.toString().toStdString());
        {
            TUserFrm form(nullptr, c.today);
            EXPECT_EQ(form.btOk->text(), QString::fromUtf8(c.ok));
            EXPECT_EQ(form.btCancel->text(), QString::fromUtf8(c.cancel));
            form.btOk->click();
            EXPECT_EQ(form.result(), vh::ui::mrOk);
            form.btCancel->click();
            EXPECT_EQ(form.result(), vh::ui::mrCancel);
        }
        // A fresh form, because the one above already holds mrCancel from its last click and would
        // pass the Esc check without handling the key.
        TUserFrm form(nullptr, c.today);
        form.show();
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&form, &esc);
        EXPECT_EQ(form.result(), vh::ui::mrCancel);
        EXPECT_FALSE(form.isVisible());
    }
    TUserFrm form;
    EXPECT_EQ(form.edPass->echoMode(), QLineEdit::Password);
}

// A login of 32 bytes or more ends the Debian server before it authenticates anybody: it never
// leaves the dialog. A Cyrillic login typed in lower case is the account the server keeps upper-case.
TEST_F(UserLoginTest, ALongLoginNeverReachesTheServerAndCyrillicLoginsAreTheServersUpperCase)
{
    // The role is granted to a quoted name because unquoted identifiers in Firebird take Latin
    // letters only.
    prepare({"insert into USERS (ID, LOGIN, DISABLED) values (4, 'ИВАН', 0)", "grant DESIGNER to \"ИВАН\""});
    // The limit counts UTF-8 bytes, not characters: 16 letters Ж make 32 bytes and are refused in
    // the dialog like 32 Latin letters, while 15 make 30 and reach the server, which refuses an
    // unknown account.
    const struct {
        QString login;
        bool loggedIn;
        QStringList messages;
    } cases[] = {
        {QString(16, QChar(u'Ж')), false, {LoginTooLongText()}},
        {QString(32, QChar(u'A')), false, {LoginTooLongText()}},
        {QStringLiteral("иван"), true, {}},
        {QString(15, QChar(u'Ж')), false, {"Имя пользователя или пароль не приняты. Проверьте их и повторите вход."}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.login.toStdString());
        ScriptedUi ui;
        ui.answerModal(vh::ui::mrOk, typing(c.login, "Secret-1"));
        if (!c.loggedIn)
            ui.answer(vh::ui::IdOk).answerModal(vh::ui::mrCancel); // the message, then the dialog again
        EXPECT_EQ(UserLogin("DESIGNER", TLoginRefusal::AskAgain), c.loggedIn);
        QStringList shown;
        for (const auto &m : ui.messages())
            shown << m.text;
        EXPECT_EQ(shown, c.messages);
        EXPECT_EQ(CurrentUserId, c.loggedIn ? 4 : 0);
        // Needed because the case after the successful one expects 0 again.
        CurrentUserId = 0;
    }
}

// A full disk (fault injection: the database on a small tmpfs, its room taken): the login says so
// instead of the engine ending the program when its lock files grow.
TEST_F(UserLoginTest, AFullDiskIsSaidAtTheLogin)
{
    vh::test::SmallDisk disk;
    if (!disk.failure().isEmpty())
        GTEST_SKIP() << disk.failure().toStdString();
    // Move first, fill second: a full disk would have no room for the database.
    moveDatabaseTo(disk.path());
    ASSERT_TRUE(disk.fill());
    ScriptedUi ui;
    ui.answerModal(vh::ui::mrOk, typing("MANAGER", "Secret-1")).answer(vh::ui::IdOk).answerModal(vh::ui::mrCancel);
    EXPECT_FALSE(UserLogin(DesignerRole));
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_TRUE(ui.messages()[0].text.startsWith("На диске недостаточно места для работы с базой данных"))
        << ui.messages()[0].text.toStdString();
}
