// The catalog on a Firebird server (scripts/test-firebird-server.sh starts it and names it in
// ORV_TEST_SERVER) whose connection goes away while a page is edited.
#include "catalog/ui/tests/MainFormFixture.h"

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
