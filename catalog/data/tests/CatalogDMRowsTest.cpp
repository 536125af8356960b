/*
 * Drives single datasets of the data module against a demo database: asking before an insert,
 * refusing or allowing a deletion, filtering by words, renumbering a key and abandoning a post. A
 * test changes the database or the hooks first, then calls start(), sets the dataset's parameters
 * and opens it. Results are checked twice, in the dataset's rows and through committed(), which
 * reads what the database has stored. TrW is the write transaction the editing datasets share:
 * some edits have saved by the time post() or deleteRecord() returns, others wait for the test to
 * commit.
 */
#include "catalog/data/tests/CatalogDMFixture.h"
#include "platform/db/DbError.h"

using vh::db::Value;

namespace {
// Reads by row number and field index, so no current record has to be moved to collect the column.
QStringList Column(const vh::db::DataSet &ds, const char *field)
{
    QStringList values;
    const int f = ds.fieldByName(field).index();
    for (int row = 0; row < ds.recordCount(); ++row)
        values << ds.valueAt(row, f).asString();
    return values;
}
} // namespace

// A new colour asks first; "Нет" adds nothing, "Да" gives it the current system and saves at once.
TEST_F(CatalogDMTest, ANewColourIsAskedForAndBelongsToTheCurrentSystem)
{
    TDM &m = start();
    m.Colors.setParam("PROF_SYS", 1);
    m.Colors.open();
    const int before = m.Colors.recordCount();
    vh::ui::ScriptedUi ui;
    // The answer has to be scripted beforehand, because insert() puts the question while it runs.
    ui.answer(vh::ui::IdNo);
    m.Colors.insert();
    EXPECT_EQ(m.Colors.state(), vh::db::DataSetState::Browse);
    EXPECT_EQ(m.Colors.recordCount(), before);
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages()[0].caption, "Новая запись");
    EXPECT_EQ(ui.messages()[0].text, "Добавить запись?");
    EXPECT_EQ(ui.messages()[0].icon(), vh::ui::Icon::Question);
    // A refusal must leave no write transaction behind.
    EXPECT_FALSE(m.TrW.isActive());

    ui.answer(vh::ui::IdYes);
    m.Colors.insert();
    EXPECT_EQ(m.Colors.fieldByName("P_SYS").asInteger(), 1);
    // The key is already there before the post; it is kept to show that posting does not replace
    // it.
    const int id = m.Colors.fieldByName("ID").asInteger();
    m.Colors.fieldByName("DESCR").setAsString("Махагон");
    m.Colors.fieldByName("SIDES").setAsInteger(1);
    m.Colors.fieldByName("USED").setAsString("Y");
    m.Colors.post();
    EXPECT_FALSE(m.TrW.isActive()); // the colour's update object commits
    EXPECT_EQ(m.Colors.recordCount(), before + 1);
    EXPECT_EQ(m.Colors.fieldByName("ID").asInteger(), id);
    // One post has to fill two tables: the join finds a row only if COLORS and the link to system
    // 1 in PROF_SYS_COLORS were both saved.
    EXPECT_EQ(committed(QString("select C.DESCR, S.PROF_SYS_ID, S.USED from COLORS C join PROF_SYS_COLORS S on "
                                "S.COLOR_ID = C.ID where C.ID = %1")
                            .arg(id)),
              QStringList{"Махагон|1|Y"});
    // The lookup is a dataset of its own, yet it must know the new colour without being reopened
    // by the test.
    EXPECT_TRUE(m.ColorsLookup.locate("ID", Value(id)));
}

TEST_F(CatalogDMTest, ARangeTheDatabaseMadeCannotBeDeleted)
{
    // Two ranges under the same PROV differ in AUTO_CRT: 800 has 1 and must stay, 801 has 0 and
    // may go.
    prepare({"update GLASS_NOSTAND set AUTO_CRT = 1 where ID = 800",
             "insert into GLASS_NOSTAND (ID, PROV, GLASS_GEO, G_TYPE, K, B, AUTO_CRT) values (801, 1, 3, 1, 2, 0, 0)"});
    TDM &m = start();
    m.GlassNStand.setParam("PROV_ID", 1);
    m.GlassNStand.open();
    ASSERT_TRUE(m.GlassNStand.locate("ID", Value(800)));
    try {
        m.GlassNStand.deleteRecord();
        FAIL() << "deleted";
    } catch (const vh::db::DbError &e) {
        EXPECT_EQ(e.message(), "Нельзя удалить автоматически созданный диапазон.");
    }
    EXPECT_EQ(m.GlassNStand.recordCount(), 2);
    EXPECT_TRUE(m.GlassNStand.locate("ID", Value(801)));
    // GLASS_GEO 3 from the inserted row is shown by its description.
    EXPECT_EQ(m.GlassNStand.fieldByName("GLASS_GEO_DESCR").asString(), "Трапеция");
    m.GlassNStand.deleteRecord();
    EXPECT_EQ(committed("select ID from GLASS_NOSTAND order by ID"), QStringList{"800"});
    EXPECT_EQ(Column(m.GlassNStand, "ID"), QStringList{"800"});
}

TEST_F(CatalogDMTest, TheGroupFilterShowsGroupsWithEveryWord)
{
    TDM &m = start();
    m.FurGroups.setParam("SYST", 1);
    m.FurGroups.open();
    // The order of the words does not matter, but their case does: "win" finds nothing. A blank
    // filter also shows no group, although five exist without a filter.
    struct Case {
        const char *words;
        QStringList codes;
    } cases[] = {
        {"WIN RTFL", {"WIN&(ROT|RTFL)", "WIN&RTFL"}},
        {"RTFL WIN", {"WIN&(ROT|RTFL)", "WIN&RTFL"}},
        {"WIN ROT", {"WIN&(ROT|RTFL)"}},
        {"win", {}},
        {"  ", {}},
    };
    for (const Case &c : cases) {
        m.FurGroupFilterText = c.words;
        // Assigning the text is only a member write; switching the filter off and on has the rows
        // judged by the new words.
        m.FurGroups.setFiltered(false);
        m.FurGroups.setFiltered(true);
        EXPECT_EQ(Column(m.FurGroups, "CODE"), c.codes) << c.words;
    }
    m.FurGroups.setFiltered(false);
    EXPECT_EQ(m.FurGroups.recordCount(), 5);
}

// Renumbering a standard glass unit parks it under a temporary key that the column can hold.
TEST_F(CatalogDMTest, TheTemporaryKeyOfAStandardGlassUnitIsDeleted)
{
    TDM &m = start();
    const QStringList before = committed("select ID from GLASS_STD_COST order by ID");
    ASSERT_FALSE(before.isEmpty());
    // StdGlDelTmp gets no parameter here, so the unit must carry the temporary key before it runs.
    // With keys 1, 2 and 3, unit 1 is moved and deleted, and 2 and 3 remain.
    m.StdGlChgID.setParam("NEW_ID", TDM::StdGlTempId);
    m.StdGlChgID.setParam("ID", before.first().toInt());
    m.StdGlChgID.execSql();
    m.StdGlDelTmp.execSql();
    m.TrW.commit();
    EXPECT_EQ(committed("select ID from GLASS_STD_COST order by ID"), before.mid(1));
}

TEST_F(CatalogDMTest, TheDependencyCheckCanAbandonAProfileChange)
{
    QList<std::pair<int, int>> asked;
    bool allow = false;
    // The hook notes each question and answers with allow, which stays false for the whole test.
    hooks.CheckDependencies = [&](int32_t id, int kind) {
        asked.append({id, kind});
        return allow;
    };
    TDM &m = start();
    m.Profs.setParam("PROF_SYS", 1);
    m.Profs.open();
    const int id = m.Profs.fieldByName("ID").asInteger();
    const QString descr = m.Profs.fieldByName("DESCR").asString();
    m.Profs.edit();
    m.Profs.fieldByName("DESCR").setAsString("Другое имя");
    EXPECT_THROW(m.Profs.post(), vh::db::Abort);
    EXPECT_EQ(asked, (QList<std::pair<int, int>>{{id, 0}}));
    // The aborted post leaves the edit open, so it is cancelled before the next one begins.
    m.Profs.cancel();
    EXPECT_FALSE(m.TrW.isActive());

    // With the flag set the hook is not asked at all: the post succeeds although allow is still
    // false, and the count of questions stays at 1.
    m.SkipDependencyCheck = true;
    m.Profs.edit();
    m.Profs.fieldByName("DESCR").setAsString("Другое имя");
    m.Profs.post();
    EXPECT_EQ(asked.size(), 1);
    m.TrW.commit();
    EXPECT_EQ(committed(QString("select DESCR from PROFILE where ID = %1").arg(id)), QStringList{"Другое имя"});
    // Makes sure the name really changed; otherwise the committed text would prove nothing.
    EXPECT_NE(descr, "Другое имя");
}
