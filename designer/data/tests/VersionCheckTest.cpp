/*
 * Runs CheckProgramVersion against an installed test database and compares its answer and the
 * message boxes it raises. The cases replace or drop the stored procedure CHECK_VERSION, empty its
 * version table or point the registry at another database name, while a ScriptedUi answers the box
 * and records its text, caption and icon. The last test calls ParseProgramVersion alone and needs
 * no database.
 */
#include "designer/data/VersionCheck.h"
#include "designer/data/UserDM.h"
#include "platform/ui/Application.h"
#include "platform/ui/testing/ScriptedUi.h"
#include "testsupport/DesignerInstallation.h"

#include <gtest/gtest.h>

namespace {

using VersionCheckTest = vh::test::DesignerInstallation;

// A CHECK_VERSION that answers with a fixed result and error text; ERR null: the arguments it got.
QString answering(const QString &result, const QString &err)
{
    return "create or alter procedure CHECK_VERSION (MAJOR integer, MINOR integer, VERS integer, PROGRAM varchar(31)) "
           "returns (RESULT integer, ERR varchar(255)) as begin RESULT = " +
           result + "; ERR = " + (err.isNull() ? "MAJOR || '.' || MINOR || '.' || VERS || ' ' || PROGRAM" : err) +
           "; suspend; end";
}

} // namespace

TEST_F(VersionCheckTest, TheDatabaseDecides)
{
    // A false goesOn with a null message is a silent refusal, expected for "1.0" and for an empty
    // version.
    struct Case {
        const char *name;
        QStringList prepare;
        QString version;
        bool goesOn;
        // An empty string that is not null still expects one box, with no text in it.
        QString message; // null: none shown
    } cases[] = {
        {"accepted", {}, "1.0.0.0", true, QString()},
        {"the build number takes no part", {}, "1.0.0.615", true, QString()},
        {"not accepted",
         {},
         "1.7.0.615",
         false,
         "Версия программы 1.7.0 не допускается к работе с этой базой данных. Обратитесь к администратору."},
        {"sends major, minor and release", {answering("0", QString())}, "1.7.0.615", false, "1.7.0 VHConstructor"},
        {"an empty refusal", {answering("0", "''")}, "1.0.0.0", false, ""},
        {"a negative result goes on", {answering("-1", "'x'")}, "1.0.0.0", true, QString()},
        {"no row",
         {"delete from PROGRAM_VERSIONS"},
         "1.0.0.0",
         false,
         "В базе данных отсутствует информация о версии программы."},
        {"no version information", {}, "1.0", false, QString()},
        {"no version information", {}, "", false, QString()},
    };
    vh::ui::setApplicationTitle("Varnholt.Vozovadiduv");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Cases replace CHECK_VERSION or delete rows, so each one starts afresh before its own
        // statements run.
        startAgain();
        prepare(c.prepare);
        vh::ui::ScriptedUi ui;
        if (!c.message.isNull())
            ui.answer(vh::ui::IdOk);
        EXPECT_EQ(CheckProgramVersion("VHConstructor", DesignerConnectionParams("MANAGER", ""), c.version), c.goesOn);
        // Stops the test on a wrong count, because messages()[0] is read below.
        ASSERT_EQ(ui.messages().size(), c.message.isNull() ? 0 : 1);
        if (!c.message.isNull()) {
            EXPECT_EQ(ui.messages()[0].text, c.message);
            EXPECT_EQ(ui.messages()[0].caption, "Varnholt.Vozovadiduv");
            EXPECT_EQ(ui.messages()[0].icon(), vh::ui::Icon::Error);
        }
    }
}

TEST_F(VersionCheckTest, AMissingProcedureShowsTheDatabasesText)
{
    prepare({"drop procedure CHECK_VERSION"});
    vh::ui::ScriptedUi ui;
    ui.answer(vh::ui::IdOk);
    EXPECT_FALSE(CheckProgramVersion("VHConstructor", DesignerConnectionParams("MANAGER", ""), "1.0.0.0"));
    ASSERT_EQ(ui.messages().size(), 1);
    // The wording belongs to the database server, so only the procedure's name is looked for, in
    // either case.
    EXPECT_TRUE(ui.messages()[0].text.contains("CHECK_VERSION", Qt::CaseInsensitive))
        << ui.messages()[0].text.toStdString();
}

TEST_F(VersionCheckTest, AnUnreachableDatabaseIsAnAccessError)
{
    // Has to precede the check, which is then expected to report a fixed text instead of the
    // server's own.
    setRegistry("DataBase", database + ".missing");
    vh::ui::ScriptedUi ui;
    ui.answer(vh::ui::IdOk);
    EXPECT_FALSE(CheckProgramVersion("VHConstructor", DesignerConnectionParams("MANAGER", ""), "1.0.0.0"));
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages()[0].text, "Ошибка доступа к базе данных.");
}

TEST(ProgramVersion, TakesMajorMinorAndReleaseOfFourNumbers)
{
    const std::optional<TProgramVersion> v = ParseProgramVersion("1.7.0.615");
    ASSERT_TRUE(v);
    EXPECT_EQ(v->Major, 1);
    EXPECT_EQ(v->Minor, 7);
    EXPECT_EQ(v->Release, 0);
    // Rejected are a wrong count of numbers, letters, a negative part, a six-digit part and a
    // leading space.
    for (const char *text : {"", "1.7.0", "1.7.0.615.1", "a.b.c.d", "1.7.-1.0", "123456.0.0.0", " 1.7.0.615"})
        EXPECT_FALSE(ParseProgramVersion(text)) << text;
}
