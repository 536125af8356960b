#include "catalog/ui/UsersFrame.h"
#include "catalog/forms/SetPassFrm.h"
#include "catalog/ui/tests/MainFormFixture.h"
#include "designer/data/UserDM.h"
#include "platform/db/DbError.h"
#include "platform/db/Statement.h"
#include "platform/ui/Application.h"
#include "platform/ui/Command.h"
#include "platform/ui/DataSetModel.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QTableView>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

using vh::ui::ScriptedUi;

// The users editor on a demo database that is its own security database (the staged alias
// catalog_users_test), the catalog connected as login.
class UsersFrameTest : public MainFormTest {
protected:
    void SetUp() override
    {
        MainFormTest::SetUp();
        // SYSDBA may manage the server's accounts; as a catalog user it holds right 1.
        prepare({"insert into USERS (ID, LOGIN, FNAME, LNAME, DISABLED) values (3, 'gone', 'Пётр', 'Иванов', 1)",
                 "insert into USERS (ID, LOGIN, DISABLED) values (9, 'SYSDBA', 0)",
                 "insert into RIGHTS_FOR_USR (USR, RGHT) values (9, 1)",
                 "insert into RIGHTS_FOR_USR (USR, RGHT) values (9, 3)",
                 // MANAGER without right 7, which a case ticks.
                 "delete from RIGHTS_FOR_USR where USR = 1 and RGHT = 7"});
        QDir().mkpath(QFileInfo(USERS_TEST_DATABASE).absolutePath());
        QFile::remove(USERS_TEST_DATABASE);
        ASSERT_TRUE(QFile::copy(database, USERS_TEST_DATABASE));
        setRegistry("DataBase", "catalog_users_test");
    }

    void TearDown() override
    {
        MainFormTest::TearDown();
        QFile::remove(USERS_TEST_DATABASE);
    }

    TfrUsers &frame(const QString &login)
    {
        start(login, {}, {},
              {{"frUsers1", [](QWidget *page, TDM &dm) -> QWidget * { return new TfrUsers(page, dm); }}});
        auto *users = dynamic_cast<TfrUsers *>(form->FindFrame("frUsers1"));
        EXPECT_NE(users, nullptr);
        form->ShowPage("TabSheet12");
        return *users;
    }

    // The server's accounts as SYSDBA sees them: name, active, first and last name.
    QStringList accounts()
    {
        // A security database that never held an account has no list yet.
        if (rows("select 1 from RDB$RELATIONS where RDB$RELATION_NAME = 'PLG$SRP'").isEmpty())
            return {};
        return rows("select trim(SEC$USER_NAME), SEC$ACTIVE, trim(SEC$FIRST_NAME), trim(SEC$LAST_NAME) from SEC$USERS "
                    "where SEC$USER_NAME <> 'SYSDBA' order by 1");
    }

    QStringList rows(const QString &sql)
    {
        vh::db::Database db;
        db.setDatabaseName("catalog_users_test");
        // The server lists its accounts' names in Unicode only.
        db.setParams({"user_name=SYSDBA", "lc_ctype=UTF8"});
        db.open();
        vh::db::Transaction tr(db);
        vh::db::Statement st(tr, sql);
        st.execute();
        QStringList result;
        while (st.fetch()) {
            QStringList cells;
            for (int c = 0; c < st.columnCount(); ++c)
                cells << st.value(c).asString();
            result << cells.join('|');
        }
        return result;
    }

    // refused: the server refuses it, with a message box.
    void setPassword(TfrUsers &users, const QString &login, const QString &password, ScriptedUi &ui,
                     bool refused = false)
    {
        ASSERT_TRUE(users.Users.locate("LOGIN", vh::db::Value(login)));
        ui.answerModal(vh::ui::mrOk, [=](QObject *form) {
            auto *dialog = qobject_cast<TSetPassFrm *>(form);
            dialog->edPass1->setText(password);
            dialog->edPass2->setText(password);
        });
        if (refused)
            ui.answer(vh::ui::IdOk);
        users.miSetUserPassword->trigger();
    }
};

} // namespace

TEST_F(UsersFrameTest, TheUsersAndTheirRightsAreListedWithoutPasswords)
{
    TfrUsers &users = frame("SYSDBA");
    EXPECT_TRUE(users.pnUMain->isVisibleTo(form.get()));
    EXPECT_EQ(users.Users.findField("PASS"), nullptr);
    ASSERT_TRUE(users.Users.locate("LOGIN", vh::db::Value("gone")));
    // A disabled user is kept, ticked.
    const QModelIndex disabled = users.grUsers->model()->index(users.Users.currentRow(), 10);
    EXPECT_EQ(users.grUsers->model()->data(disabled, Qt::CheckStateRole).toInt(), Qt::Checked);

    ASSERT_TRUE(users.Users.locate("LOGIN", vh::db::Value("MANAGER")));
    QStringList marks;
    for (int row = 0; row < users.UserRights.recordCount(); ++row)
        marks << users.UserRights.valueAt(row, users.UserRights.fieldByName("RGHT").index()).asString() + ":" +
                     users.UserRights.valueAt(row, users.UserRights.fieldByName("CHCK").index()).asString();
    EXPECT_EQ(marks, (QStringList{"1:+", "3:+", "2:+", "7:-", "6:+", "55:+"}));
    // The mark's column has no caption of its own.
    EXPECT_EQ(users.grRights->model()->headerData(0, Qt::Horizontal).toString().trimmed(), "");
    // Rows take the colour of their group.
    const QColor first =
        users.grRights->model()->data(users.grRights->model()->index(0, 1), Qt::BackgroundRole).value<QColor>();
    const QColor third =
        users.grRights->model()->data(users.grRights->model()->index(2, 1), Qt::BackgroundRole).value<QColor>();
    const QColor fifth =
        users.grRights->model()->data(users.grRights->model()->index(4, 1), Qt::BackgroundRole).value<QColor>();
    EXPECT_EQ(first, dm->Style("stMoneyGreen")->Background);
    EXPECT_EQ(third, dm->Style("stSkyBlue")->Background);
    EXPECT_EQ(fifth, dm->Style("stSilver")->Background);

    // Ticking a right writes it through the procedure.
    ASSERT_TRUE(users.UserRights.locate("RGHT", vh::db::Value(7)));
    users.UserRights.edit();
    users.UserRights.fieldByName("CHCK").setAsString("+");
    users.UserRights.post();
    dm->TrW.commit();
    EXPECT_EQ(rows("select RGHT from RIGHTS_FOR_USR where USR = 1 and RGHT = 7"), QStringList{"7"});
}

// A password creates the missing account, or changes the existing one's, and makes it active.
TEST_F(UsersFrameTest, ThePasswordCreatesOrChangesTheServerAccount)
{
    TfrUsers &users = frame("SYSDBA");
    ScriptedUi ui;
    setPassword(users, "gone", "Первый'1:", ui);
    EXPECT_TRUE(ui.messages().isEmpty());
    EXPECT_EQ(accounts(), QStringList{"GONE|True|Пётр|Иванов"});
    const QStringList verifier = rows("select PLG$VERIFIER from PLG$SRP where PLG$USER_NAME = 'GONE'");
    ASSERT_EQ(verifier.size(), 1);

    setPassword(users, "gone", "Второй", ui);
    EXPECT_TRUE(ui.messages().isEmpty());
    EXPECT_EQ(accounts(), QStringList{"GONE|True|Пётр|Иванов"});
    EXPECT_NE(rows("select PLG$VERIFIER from PLG$SRP where PLG$USER_NAME = 'GONE'"), verifier);

    // Cancel changes nothing.
    ui.answerModal(vh::ui::mrCancel);
    users.miSetSystemPassword->trigger();
    EXPECT_EQ(accounts(), QStringList{"GONE|True|Пётр|Иванов"});
}

TEST_F(UsersFrameTest, RefreshingTheServerAccountsAddsOnlyTheMissingOnesInactive)
{
    TfrUsers &users = frame("SYSDBA");
    ScriptedUi ui;
    users.miRefreshSystemUsers->trigger();
    EXPECT_TRUE(ui.messages().isEmpty());
    // (SYSDBA's account, which the embedded test database lacks, is left out of the list.)
    const QStringList inactive{"CLERK|False||", "DEALER|False||", "GONE|False||", "MANAGER|False||"};
    EXPECT_EQ(accounts(), inactive);
    users.miRefreshSystemUsers->trigger();
    EXPECT_EQ(accounts(), inactive);
    setPassword(users, "MANAGER", "Секрет", ui);
    EXPECT_EQ(accounts(),
              (QStringList{"CLERK|False||", "DEALER|False||", "GONE|False||", "MANAGER|True|Иван|Соколов"}));
}

TEST_F(UsersFrameTest, AUserWhoMayNotManageAccountsSeesTheServersRefusal)
{
    TfrUsers &users = frame("MANAGER");
    ScriptedUi ui;
    setPassword(users, "gone", "Первый", ui, true);
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages()[0].text, "Сервер не позволяет пользователю MANAGER управлять учётными записями.")
        << ui.messages()[0].text.toStdString();
    EXPECT_EQ(ui.messages()[0].caption, vh::ui::applicationTitle());
    EXPECT_EQ(ui.messages()[0].icon(), vh::ui::Icon::Error);
    EXPECT_TRUE(accounts().isEmpty());
}

// The procedures behind the editor refuse a caller without right 1, whatever program calls them.
TEST_F(UsersFrameTest, TheDatabaseRefusesUserWritesWithoutRight1)
{
    struct Case {
        const char *login;
        bool allowed;
    } cases[] = {{"CLERK", false}, {"MANAGER", true}};
    const QStringList calls = {
        "execute procedure USERS_IU(0, 'NEWBIE', 'Н', null, 'Новиков', null, null, 0, 0, 0, 0, 0)",
        "execute procedure USER_RIGHTS_SET(2, 1, '+')",
        "select * from USER_RIGHTS_SEL(2)",
        "execute procedure USERS_D(3)",
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.login);
        vh::db::Database db;
        db.setDatabaseName("catalog_users_test");
        db.setParams(CatalogConnectionParams(c.login, "any"));
        db.open();
        vh::db::Transaction tr(db);
        for (const QString &sql : calls) {
            vh::db::Statement st(tr, sql);
            if (c.allowed) {
                EXPECT_NO_THROW(st.execute()) << sql.toStdString();
                continue;
            }
            try {
                st.execute();
                st.fetch();
                ADD_FAILURE() << "allowed: " << sql.toStdString();
            } catch (const vh::db::DbError &e) {
                EXPECT_TRUE(e.message().contains("Нет прав на выполнение операции.")) << e.message().toStdString();
            }
        }
        tr.rollbackIfActive();
    }
}

// A refused write undoes its own row only: another editor's change stays in the write transaction.
TEST_F(UsersFrameTest, AFailedUserPostKeepsTheOtherPendingChanges)
{
    TfrUsers &users = frame("MANAGER");
    ASSERT_TRUE(dm->WinTypes.locate("ID", vh::db::Value(1)));
    dm->WinTypes.edit();
    dm->WinTypes.fieldByName("DESCR").setAsString("Окно ПВХ");
    dm->WinTypes.post();

    ScriptedUi ui;
    ui.answer(vh::ui::IdOk);
    ASSERT_TRUE(users.Users.locate("LOGIN", vh::db::Value("gone")));
    users.Users.edit();
    users.Users.fieldByName("LOGIN").setAsString("MANAGER"); // the login of another user
    EXPECT_THROW(users.Users.post(), vh::db::Abort);
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages()[0].text, TDM::DatabaseErrorText());
    EXPECT_TRUE(users.Users.locate("LOGIN", vh::db::Value("gone")));
    EXPECT_FALSE(users.Users.updatesPending());
    dm->TrW.commit();
    EXPECT_EQ(rows("select DESCR from WIN_TYPES where ID = 1"), QStringList{"Окно ПВХ"});
}

// "+" gives a blank row under the cursor: what is typed there is stored as a new user, and the
// user the cursor stood on keeps its login.
TEST_F(UsersFrameTest, PlusAddsANewUserWhereTheCursorGoes)
{
    TfrUsers &users = frame("SYSDBA");
    const QStringList before = rows("select LOGIN from USERS order by ID");
    ASSERT_TRUE(users.Users.locate("LOGIN", vh::db::Value("DEALER")));
    users.grUsers->setCurrentIndex(users.grUsers->model()->index(users.Users.currentRow(), 0));
    ScriptedUi ui;
    auto *plus = users.findChild<QToolButton *>("nbInsert");
    ASSERT_NE(plus, nullptr);
    plus->click();

    const QModelIndex cursor = users.grUsers->currentIndex();
    ASSERT_TRUE(cursor.isValid());
    EXPECT_EQ(cursor.row(), users.Users.currentRow());
    EXPECT_TRUE(users.grUsers->model()->setData(cursor.siblingAtColumn(0), "NEWUSER"));
    EXPECT_TRUE(users.grUsers->model()->setData(cursor.siblingAtColumn(1), "Новиков"));
    // The user clicks the row he typed into, then posts it.
    users.grUsers->setCurrentIndex(cursor.siblingAtColumn(2));
    plus->parentWidget()->findChild<QToolButton *>("nbPost")->click();
    dm->TrW.commitIfActive();

    EXPECT_TRUE(ui.messages().isEmpty()) << ui.messages().value(0).text.toStdString();
    EXPECT_EQ(rows("select LOGIN from USERS order by ID"), before + QStringList{"NEWUSER"});
    EXPECT_EQ(rows("select LNAME from USERS where LOGIN = 'NEWUSER'"), QStringList{"Новиков"});
}

// The demo database opened by the embedded engine, as the catalog starts on it: the password
// commands say that such a database keeps no server accounts.
class EmbeddedUsersFrameTest : public MainFormTest {};

TEST_F(EmbeddedUsersFrameTest, AnEmbeddedDatabaseKeepsNoServerAccounts)
{
    start("MANAGER", {}, {}, {{"frUsers1", [](QWidget *page, TDM &dm) -> QWidget * { return new TfrUsers(page, dm); }}});
    auto *users = dynamic_cast<TfrUsers *>(form->FindFrame("frUsers1"));
    ASSERT_NE(users, nullptr);
    form->ShowPage("TabSheet12");
    ASSERT_TRUE(users->Users.locate("LOGIN", vh::db::Value("MANAGER")));
    for (vh::ui::Command *command : {users->miSetUserPassword, users->miRefreshSystemUsers}) {
        SCOPED_TRACE(command->text().toStdString());
        ScriptedUi ui;
        if (command == users->miSetUserPassword)
            ui.answerModal(vh::ui::mrOk, [](QObject *form) {
                auto *dialog = qobject_cast<TSetPassFrm *>(form);
                dialog->edPass1->setText("Пароль1");
                dialog->edPass2->setText("Пароль1");
            });
        ui.answer(vh::ui::IdOk);
        command->trigger();
        ASSERT_EQ(ui.messages().size(), 1);
        EXPECT_EQ(ui.messages()[0].text, "Встроенная база данных не хранит учетных записей сервера: пароли задаются "
                                          "для базы на сервере Firebird.");
    }
}

// A login of 32 bytes or more (16 Cyrillic letters) would end the Debian server before it
// authenticates anybody: the editor neither stores such a row nor makes its account.
TEST_F(UsersFrameTest, ALoginTheServerCannotTakeIsRefusedBeforeItIsStored)
{
    TfrUsers &users = frame("SYSDBA");
    ScriptedUi ui;
    ui.answer(vh::ui::IdOk);
    ASSERT_TRUE(users.Users.locate("LOGIN", vh::db::Value("gone")));
    users.Users.edit();
    users.Users.fieldByName("LOGIN").setAsString(QString(16, QChar(u'Ж')));
    EXPECT_THROW(users.Users.post(), vh::db::Abort);
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages()[0].text, LoginTooLongText());
    users.Users.cancel();
    EXPECT_EQ(rows("select count(*) from USERS where ID = 3 and LOGIN = 'gone'"), QStringList{"1"});

    users.Users.edit();
    users.Users.fieldByName("LOGIN").setAsString(QString(15, QChar(u'Ж')));
    users.Users.post();
    setPassword(users, QString(15, QChar(u'Ж')), "Первый", ui);
    EXPECT_EQ(ui.messages().size(), 1) << ui.messages().last().text.toStdString();
    EXPECT_EQ(accounts(), QStringList{QString(15, QChar(u'Ж')) + "|True|Пётр|Иванов"});
}
