// The catalog on a Firebird server (scripts/test-firebird-server.sh starts it and names it in
// ORV_TEST_SERVER) whose connection goes away while a page is edited.
#include "catalog/ui/tests/MainFormFixture.h"

#include "catalog/editing/CatalogWrite.h"
#include "platform/db/Statement.h"
#include "platform/ui/Application.h"
#include "platform/ui/ReconnectAtCommand.h"

#include <QComboBox>
#include <QTest>
#include <functional>

#include <gtest/gtest.h>

namespace {

// MANAGER holds the role CATALOG on the served demo copy.
class ServerCatalogPostTest : public MainFormTest {
protected:
    void SetUp() override
    {
        if (!serveThroughTestServer())
            GTEST_SKIP() << "no Firebird server: run scripts/test-firebird-server.sh";
        MainFormTest::SetUp();
        prepare({"grant CATALOG to MANAGER"});
        password = testServerPassword("MANAGER");
    }

    void TearDown() override
    {
        if (!server.isEmpty())
            prepare({"alter user MANAGER active"});
        MainFormTest::TearDown();
    }

    void editWindowType(int32_t id, const QString &descr)
    {
        ASSERT_TRUE(dm->WinTypes.locate("ID", vh::db::Value(id)));
        dm->WinTypes.edit();
        dm->WinTypes.fieldByName("DESCR").setAsString(descr);
    }

    // The administrator ends MANAGER's connections and lets no new one in, as a server that is down.
    void stopServer() { prepare({"alter user MANAGER inactive", "delete from MON$ATTACHMENTS where MON$USER = 'MANAGER'"}); }
    void restartServer() { prepare({"alter user MANAGER active"}); }

    // The messages shown since the first'th.
    QStringList said(qsizetype first)
    {
        QStringList texts;
        for (qsizetype i = first; i < ui.messages().size(); ++i)
            texts << ui.messages()[i].text;
        return texts;
    }

    // The demo's glass range 800, edited and posted.
    void setGlassRangeFactor(double k)
    {
        ASSERT_TRUE(dm->GlassNStand.locate("ID", vh::db::Value(800)));
        dm->GlassNStand.edit();
        dm->GlassNStand.fieldByName("K").setAsFloat(k);
        dm->GlassNStand.post();
    }

    vh::ui::ScriptedUi ui;
};

} // namespace

// The server goes away while a window type is edited (fault injection: the administrator ends
// MANAGER's connections and lets no new one in, as a server that is down): the post says once that
// the connection is lost and the edit stays in the grid; once the server takes MANAGER again, the
// next post opens the connections again and "Сохранить" stores both edits.
TEST_F(ServerCatalogPostTest, ALostServerIsSaidTheEditStaysAndTheNextPostReconnects)
{
    TForm1 &f = start("MANAGER");
    f.show();
    prepare({"alter user MANAGER inactive", "delete from MON$ATTACHMENTS where MON$USER = 'MANAGER'"});
    ui.answer(vh::ui::IdOk);
    editWindowType(1, "Окно ПВХ");
    EXPECT_THROW(dm->WinTypes.post(), vh::db::Abort);
    QStringList said;
    for (const vh::ui::MessageRequest &message : ui.messages())
        said << message.text;
    EXPECT_EQ(said, QStringList{vh::db::Database::connectionLostText()});
    ASSERT_TRUE(dm->WinTypes.locate("ID", vh::db::Value(1)));
    EXPECT_EQ(dm->WinTypes.fieldByName("DESCR").asString(), "Окно ПВХ");
    EXPECT_TRUE(dm->WinTypes.updatesPending());

    prepare({"alter user MANAGER active"});
    editWindowType(2, "Дверь ПВХ");
    dm->WinTypes.post();
    f.miSave->trigger();
    EXPECT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(committed("select ID, DESCR from WIN_TYPES where ID in (1, 2) order by ID"),
              (QStringList{"1|Окно ПВХ", "2|Дверь ПВХ"}));
}

// Commands that meet the stopped server, run as the event loop runs them (an escaping exception goes
// to the exception box), then again after the user's next click once the server is back: each says
// the connection is lost in the programs' words, keeps what was not stored, and works once reconnected.
TEST_F(ServerCatalogPostTest, CommandsThatMeetAStoppedServerSayItAndWorkAfterTheNextClick)
{
    struct Command {
        const char *name;
        std::function<void()> before; // with the server still there
        std::function<void(TForm1 &)> run;
        std::function<void(TForm1 &)> afterLoss;
        std::function<void(TForm1 &)> afterReconnect;
    };
    const auto renameWindowType = [this] {
        return RunCatalogWrite(*dm, [this] {
            vh::db::Statement(dm->TrW, "update WIN_TYPES set DESCR = 'Окно ПВХ' where ID = 1").execute();
        });
    };
    const Command commands[] = {
        {"a page's refresh", [] {},
         [](TForm1 &f) {
             f.ShowPage("tbStart");
             f.ShowPage("TabSheet4");
         },
         [](TForm1 &) {},
         [](TForm1 &f) {
             f.ShowPage("tbStart");
             f.ShowPage("TabSheet4");
             QStringList sizes;
             for (int i = 0; i < f.ComboBox2->count(); ++i)
                 sizes << f.ComboBox2->itemText(i);
             EXPECT_EQ(sizes, (QStringList{"4", "6", "24"}));
         }},
        {"a simple editor's write", [] {}, [&](TForm1 &) { EXPECT_FALSE(renameWindowType()); }, [](TForm1 &) {},
         [&](TForm1 &) {
             EXPECT_TRUE(renameWindowType());
             EXPECT_EQ(committed("select DESCR from WIN_TYPES where ID = 1"), QStringList{"Окно ПВХ"});
         }},
        {"closing with an edit that could not be stored", [] {},
         [this](TForm1 &f) {
             ASSERT_TRUE(dm->WinTypes.locate("ID", vh::db::Value(2)));
             dm->WinTypes.edit();
             dm->WinTypes.fieldByName("DESCR").setAsString("Дверь ПВХ");
             EXPECT_THROW(dm->WinTypes.post(), vh::db::Abort);
             ui.answer(vh::ui::IdOk);
             EXPECT_FALSE(f.close());
         },
         [this](TForm1 &f) {
             EXPECT_TRUE(f.isVisible());
             EXPECT_TRUE(dm->WinTypes.updatesPending());
         },
         [this](TForm1 &f) {
             dm->Apply(dm->WinTypes, true);
             f.miSave->trigger();
             EXPECT_EQ(committed("select DESCR from WIN_TYPES where ID = 2"), QStringList{"Дверь ПВХ"});
         }},
        {"a glass range's post",
         [this] {
             dm->GlassNStand.setParam("PROV_ID", 1);
             dm->GlassNStand.open();
         },
         [this](TForm1 &) { EXPECT_THROW(setGlassRangeFactor(2.5), vh::db::Abort); },
         [this](TForm1 &) { EXPECT_TRUE(dm->GlassNStand.updatesPending()); },
         [this](TForm1 &) {
             setGlassRangeFactor(2.5);
             EXPECT_EQ(committed("select cast(K * 10 as integer) from GLASS_NOSTAND where ID = 800"),
                       QStringList{"25"});
         }},
    };
    vh::ui::ReconnectAtCommand reconnect;
    qApp->installEventFilter(&reconnect);
    for (const Command &command : commands) {
        SCOPED_TRACE(command.name);
        TForm1 &f = start("MANAGER");
        f.show();
        command.before();
        stopServer();
        ui.answer(vh::ui::IdOk);
        qsizetype first = ui.messages().size();
        vh::ui::runGuarded([&] { command.run(f); });
        const QStringList lost = said(first);
        EXPECT_FALSE(lost.isEmpty());
        for (const QString &text : lost)
            EXPECT_EQ(text, vh::db::Database::connectionLostText());
        command.afterLoss(f);
        EXPECT_FALSE(dm->IB.isConnected());

        restartServer();
        QTest::mouseClick(f.pgMain, Qt::LeftButton);
        EXPECT_TRUE(dm->IB.isConnected());
        first = ui.messages().size();
        command.afterReconnect(f);
        EXPECT_EQ(said(first), QStringList{});
    }
    qApp->removeEventFilter(&reconnect);
}
