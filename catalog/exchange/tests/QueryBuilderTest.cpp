/*
 * Works the visual query builder through its widgets and checks the SQL it writes into edSQL.
 * Panels are opened from nodes of the object tree, their fields are ticked or linked by
 * FieldDragDrop(), and form->Builder keeps the panels and links from which the text follows. The
 * text is read straight after each action, with no refresh in between, so every change has to
 * reach it at once.
 */
#include "catalog/exchange/QueryBuilder.h"
#include "catalog/exchange/tests/ScriptsFixture.h"

#include <QListWidget>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QTreeWidget>

namespace {

// The builder of the script tool over the demo database's object tree.
class QueryBuilderTest : public vh::test::ScriptsFixture {
protected:
    // Looks below the first top-level item only; group 0 holds the tables, and group 1 the
    // procedure used below. Returns null if the group has no such name.
    const QTreeWidgetItem *node(int group, const char *name) const
    {
        const QTreeWidgetItem *parent = form->tvTables->topLevelItem(0)->child(group);
        for (int i = 0; i < parent->childCount(); ++i)
            if (parent->child(i)->text(0) == QLatin1String(name))
                return parent->child(i);
        return nullptr;
    }
    // Gives null when the builder refuses, for example a table that already has a panel. Each
    // panel is asked for at the same point, so tests about placement must not open panels this
    // way.
    TFieldsFrm *open(const char *table, int group = 0)
    {
        return form->Builder->OpenTablePanel(node(group, table), QPoint(0, 0));
    }
    // Item 0 is "all fields", so the fields themselves start at 1; FieldDragDrop() takes the same
    // numbers.
    static int item(const TFieldsFrm *panel, const char *field)
    {
        return static_cast<int>(
            panel->clbFields->row(panel->clbFields->findItems(QLatin1String(field), Qt::MatchExactly).value(0)));
    }
    static void tick(TFieldsFrm *panel, int row, bool on = true)
    {
        panel->clbFields->item(row)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    }
    std::string text() const { return form->edSQL->toPlainText().toStdString(); }
};

} // namespace

TEST_F(QueryBuilderTest, TickedFieldsAndAllFields)
{
    TFieldsFrm *profile = open("PROFILE");
    ASSERT_TRUE(profile);
    EXPECT_EQ(profile->clbFields->item(0)->text().toStdString(), "Все поля");
    EXPECT_FALSE(open("PROFILE")) << "the same table cannot open twice";
    EXPECT_EQ(form->Builder->Panels().size(), 1u);
    tick(profile, item(profile, "ID"));
    tick(profile, item(profile, "DESCR"));
    EXPECT_EQ(text(), "SELECT PROFILE.ID,PROFILE.DESCR\nFROM PROFILE");
    // Item 0 ticks every field with it and turns the list of columns into PROFILE.*; taking away
    // one field must clear item 0 again.
    tick(profile, 0);
    EXPECT_EQ(text(), "SELECT PROFILE.*\nFROM PROFILE");
    EXPECT_EQ(profile->clbFields->item(item(profile, "ART"))->checkState(), Qt::Checked) << "every field ticked";
    tick(profile, item(profile, "ART"), false);
    EXPECT_EQ(profile->clbFields->item(0)->checkState(), Qt::Unchecked);
    // Ticked and cleared again, item 0 has to take all the fields with it, or some columns would
    // remain in the SELECT.
    tick(profile, 0);
    tick(profile, 0, false);
    EXPECT_EQ(text(), "SELECT *\nFROM ") << "nothing ticked";
}

// Panels opened by a double click in the object tree stand side by side, none over another.
TEST_F(QueryBuilderTest, DoubleClickedPanelsDoNotCoverEachOther)
{
    // Emits the tree's own signal, so the form's handler chooses the position. The cast is needed
    // because node() returns a const item and the signal takes a mutable one.
    for (const char *table : {"PROFILE", "COLORS", "WIN_TYPES"})
        emit form->tvTables->itemDoubleClicked(const_cast<QTreeWidgetItem *>(node(0, table)), 0);
    const auto &panels = form->Builder->Panels();
    ASSERT_EQ(panels.size(), 3u);
    for (size_t i = 0; i < panels.size(); ++i)
        for (size_t k = i + 1; k < panels.size(); ++k)
            EXPECT_FALSE(panels[i]->Window->geometry().intersects(panels[k]->Window->geometry()))
                << panels[i]->TableName.toStdString() << " and " << panels[k]->TableName.toStdString();
}

TEST_F(QueryBuilderTest, LinksBecomeJoinsAndGoWithTheirFieldOrPanel)
{
    TFieldsFrm *profile = open("PROFILE");
    TFieldsFrm *colors = open("COLORS");
    ASSERT_TRUE(profile && colors);
    tick(profile, item(profile, "ID"));
    struct Refused {
        const char *what;
        TFieldsFrm *source;
        int sourceItem;
        TFieldsFrm *target;
        int targetItem;
    };
    // Item 0 names no single column to join on, and a link within one panel would join a table to
    // itself.
    const Refused refused[] = {
        {"onto all fields", profile, item(profile, "COLOR_ID"), colors, 0},
        {"from all fields", profile, 0, colors, item(colors, "ID")},
        {"within one panel", profile, item(profile, "COLOR_ID"), profile, item(profile, "ID")},
    };
    for (const Refused &r : refused)
        EXPECT_FALSE(form->Builder->FieldDragDrop(r.source, r.sourceItem, r.target, r.targetItem)) << r.what;
    EXPECT_TRUE(form->Builder->FieldDragDrop(profile, item(profile, "COLOR_ID"), colors, item(colors, "ID")));
    EXPECT_EQ(text(), "SELECT PROFILE.ID\nFROM PROFILE\n\nINNER JOIN COLORS ON COLORS.ID = PROFILE.COLOR_ID");

    // The drag did not tick COLOR_ID, as the SELECT above shows, so it is ticked first to make the
    // unticking a real change. With the link gone, COLORS returns to the comma list.
    tick(profile, item(profile, "COLOR_ID"));
    tick(profile, item(profile, "COLOR_ID"), false);
    EXPECT_TRUE(form->Builder->Links().empty()) << "unticking a linked field removes its link";
    EXPECT_EQ(text(), "SELECT PROFILE.ID\nFROM PROFILE,COLORS");

    // The link is made again so that closing the panel has one to remove. After close() the colors
    // pointer is not used any more.
    form->Builder->FieldDragDrop(profile, item(profile, "COLOR_ID"), colors, item(colors, "ID"));
    colors->Window->close();
    EXPECT_EQ(form->Builder->Panels().size(), 1u);
    EXPECT_TRUE(form->Builder->Links().empty());
    EXPECT_EQ(text(), "SELECT PROFILE.ID\nFROM PROFILE") << "a closed panel leaves the text";
}

TEST_F(QueryBuilderTest, AProcedurePanelIsNeverLinked)
{
    TFieldsFrm *profile = open("PROFILE");
    TFieldsFrm *users = open("USERS_WITH_RIGHT", 1);
    ASSERT_TRUE(users);
    EXPECT_TRUE(users->Procedure);
    tick(users, item(users, "LOGIN"));
    EXPECT_FALSE(form->Builder->FieldDragDrop(profile, item(profile, "ID"), users, item(users, "LOGIN")));
    // The procedure is the second panel, hence the alias T2, and its input parameter appears as
    // :RGHT. The refused link leaves both sources separated by a comma.
    EXPECT_EQ(text(), "SELECT T2.LOGIN\nFROM PROFILE,USERS_WITH_RIGHT(:RGHT) T2");
    EXPECT_FALSE(open("LOGIN", 1)) << "only tables and procedures open";
}
