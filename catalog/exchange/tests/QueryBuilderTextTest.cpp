/*
 * Checks the SELECT text built from plain descriptions of panels and links, without any widgets.
 * The first tests compare strings only; the last one also executes its text against the database,
 * to show that the joins come in an order the server accepts. Ticks and link ends share one
 * numbering, where item 0 means all fields and field i of the list, counted from 0, is item i + 1.
 */
#include "catalog/exchange/QueryBuilderText.h"

#include "platform/db/Statement.h"
#include "testsupport/DbFixture.h"

#include <gtest/gtest.h>

namespace {

// Describes a table panel: no procedure and no parameters. A ticked list shorter than the fields
// leaves the rest unticked, so {false, true} picks only the first field and an empty list picks
// none.
TBuilderPanel Table(const char *name, QStringList fields, std::vector<bool> ticked = {})
{
    return {QString::fromUtf8(name), false, {}, std::move(fields), std::move(ticked)};
}

// With "all fields" at 0, COLOR_ID is item 3 here and ID is item 1; the links below depend on this
// order.
const QStringList ProfileFields{QStringLiteral("ID"), QStringLiteral("DESCR"), QStringLiteral("COLOR_ID")};
const QStringList ColorFields{QStringLiteral("ID"), QStringLiteral("DESCR")};

} // namespace

TEST(QueryBuilderText, NamesAreQuotedWhereSqlNeedsIt)
{
    struct Case {
        const char *name, *written;
    };
    // A plain upper-case name stays bare, also with a $ in it. Reserved words, lower-case letters,
    // blanks and a leading digit call for quotes, and a quote inside the name is doubled.
    const Case cases[] = {
        {"PROFILE", "PROFILE"},       {"USER", "\"USER\""},   {"date", "\"DATE\""},         {"Profile", "\"Profile\""},
        {"MY TABLE", "\"MY TABLE\""}, {"A\"B", "\"A\"\"B\""}, {"RDB$FIELDS", "RDB$FIELDS"}, {"1ST", "\"1ST\""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(QuoteIdentifier(QString::fromUtf8(c.name)).toStdString(), c.written) << c.name;
}

TEST(QueryBuilderText, SelectAndFromOfThePanels)
{
    struct Case {
        const char *what;
        std::vector<TBuilderPanel> panels;
        std::vector<TBuilderLink> links;
        const char *text;
    };
    // Has the inputs A and B and the result R. Only results can be ticked; the inputs turn into :A
    // and :B in the FROM part.
    const TBuilderPanel procedure{
        QStringLiteral("P"), true, {QStringLiteral("A"), QStringLiteral("B")}, {QStringLiteral("R")}, {false, true}};
    // A link reads panel, item, panel, item: {0, 3, 1, 1} ties PROFILE.COLOR_ID to COLORS.ID. Its
    // reverse {1, 1, 0, 3} must give the same text, since the later panel is the one joined,
    // whichever end the drag began at.
    const Case cases[] = {
        {"no panel", {}, {}, "SELECT *\nFROM "},
        {"nothing ticked", {Table("PROFILE", ProfileFields)}, {}, "SELECT *\nFROM "},
        {"two fields",
         {Table("PROFILE", ProfileFields, {false, true, true})},
         {},
         "SELECT PROFILE.ID,PROFILE.DESCR\nFROM PROFILE"},
        {"every field wins",
         {Table("PROFILE", ProfileFields, {true, true, false, true})},
         {},
         "SELECT PROFILE.*\nFROM PROFILE"},
        {"reserved and lower-case names",
         {Table("USER", {QStringLiteral("DATE")}, {false, true}),
          Table("orders", {QStringLiteral("id")}, {false, true})},
         {},
         "SELECT \"USER\".\"DATE\",\"orders\".\"id\"\nFROM \"USER\",\"orders\""},
        {"a procedure as the second panel",
         {Table("PROFILE", ProfileFields, {false, true}), procedure},
         {},
         "SELECT PROFILE.ID,T2.R\nFROM PROFILE,P(:A,:B) T2"},
        {"a link from the earlier panel",
         {Table("PROFILE", ProfileFields, {false, true}), Table("COLORS", ColorFields)},
         {{0, 3, 1, 1}},
         "SELECT PROFILE.ID\nFROM PROFILE\n\nINNER JOIN COLORS ON COLORS.ID = PROFILE.COLOR_ID"},
        {"a link from the later panel",
         {Table("PROFILE", ProfileFields, {false, true}), Table("COLORS", ColorFields)},
         {{1, 1, 0, 3}},
         "SELECT PROFILE.ID\nFROM PROFILE\n\nINNER JOIN COLORS ON COLORS.ID = PROFILE.COLOR_ID"},
        {"links only, nothing ticked",
         {Table("PROFILE", ProfileFields), Table("COLORS", ColorFields)},
         {{0, 3, 1, 1}},
         "SELECT *\nFROM PROFILE\n\nINNER JOIN COLORS ON COLORS.ID = PROFILE.COLOR_ID"},
        {"links to a procedure, item 0 or the same panel make none",
         {Table("PROFILE", ProfileFields, {false, true}), procedure, Table("COLORS", ColorFields)},
         {{0, 1, 1, 1}, {0, 3, 2, 0}, {0, 1, 0, 2}},
         "SELECT PROFILE.ID,T2.R\nFROM PROFILE,P(:A,:B) T2,COLORS"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(BuildSelectText(c.panels, c.links).toStdString(), c.text);
    }
}

namespace {

// Supplies the transaction tr; the tests above use plain TEST because they need no database.
class QueryBuilderRunTest : public vh::test::DbTest {};

} // namespace

TEST_F(QueryBuilderRunTest, TablesLinkedInAnyOrderAreEachNamedOnceAndRun)
{
    // COLORS opened first, then PROFILE and PROFILE_COPY: links dragged from later panels onto
    // earlier ones, one of them closing a ring, and an unlinked table beside them.
    const std::vector<TBuilderPanel> panels{
        Table("COLORS", ColorFields, {false, false, true}),
        Table("PROFILE", ProfileFields, {false, true}),
        Table("PROFILE_COPY", {QStringLiteral("ID"), QStringLiteral("COLOR_ID")}, {false, true}),
        Table("COLORS_SPARE", {QStringLiteral("ID")}, {false, true}),
    };
    // In order: PROFILE.COLOR_ID to COLORS.ID, PROFILE_COPY.ID to PROFILE.ID,
    // PROFILE_COPY.COLOR_ID to COLORS.ID. The last two both end at PROFILE_COPY, so they have to
    // share one ON clause with AND; a join for each link would name that table twice.
    const std::vector<TBuilderLink> links{{1, 3, 0, 1}, {2, 1, 1, 1}, {2, 2, 0, 1}};
    const QString text = BuildSelectText(panels, links);
    EXPECT_EQ(text.toStdString(), "SELECT COLORS.DESCR,PROFILE.ID,PROFILE_COPY.ID,COLORS_SPARE.ID\n"
                                  "FROM COLORS\n\n"
                                  "INNER JOIN PROFILE ON PROFILE.COLOR_ID = COLORS.ID\n"
                                  "INNER JOIN PROFILE_COPY ON PROFILE_COPY.COLOR_ID = COLORS.ID AND "
                                  "PROFILE_COPY.ID = PROFILE.ID,COLORS_SPARE");
    // The two extra tables are created only now, as the text is built from the panels alone. Each
    // is committed so that the query below can use it.
    for (const char *sql :
         {"create table PROFILE_COPY (ID integer, COLOR_ID integer)", "create table COLORS_SPARE (ID integer)"}) {
        vh::db::Statement create(tr, QString::fromUtf8(sql));
        create.execute();
        tr.commit();
    }
    // The new tables are empty and no rows are compared; it is enough that the server accepts the
    // statement and runs it.
    vh::db::Statement run(tr, text);
    EXPECT_NO_THROW(run.execute());
}
