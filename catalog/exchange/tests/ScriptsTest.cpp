/*
 * Drives the script form as a user would: text goes into edSQL, the buttons are clicked, and the
 * tree, the result grid and the commit buttons are checked afterwards. Dialogs and messages are
 * modal, so their answers are queued on ui before the click that raises them and are used up in
 * that order. A run leaves its changes pending on the write transaction until btCommit or
 * btRollback ends it.
 */
#include "catalog/exchange/Scripts.h"

#include "catalog/exchange/ParamsFrm.h"
#include "catalog/exchange/QueryBuilder.h"
#include "catalog/exchange/tests/ScriptsFixture.h"
#include "platform/db/Statement.h"

#include <QDialog>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QToolButton>
#include <QTreeWidget>

namespace {

class ScriptsTest : public vh::test::ScriptsFixture {
protected:
    // The first-column texts of the direct children, in tree order, so that a position in the list
    // is also the child's index.
    QStringList children(const QTreeWidgetItem *item) const
    {
        QStringList names;
        for (int i = 0; i < item->childCount(); ++i)
            names << item->child(i)->text(0);
        return names;
    }
    // The tree has one root with the groups below it: index 0 holds the tables and index 1 the
    // procedures.
    QTreeWidgetItem *group(int index) const { return form->tvTables->topLevelItem(0)->child(index); }

    // Goes through the editor and the button rather than calling RunScript, so the form's own
    // handling of results and errors is part of what is tested.
    void run(const QString &script)
    {
        form->edSQL->setPlainText(script);
        form->btExecute->click();
    }
};

} // namespace

TEST_F(ScriptsTest, TheTreeListsTablesAndProceduresWithOutputs)
{
    EXPECT_EQ(form->edSQL->toPlainText().toStdString(), "SELECT *\nFROM ");
    EXPECT_EQ(group(0)->text(0).toStdString(), "Таблицы");
    const QStringList tables = children(group(0));
    EXPECT_TRUE(tables.contains(QStringLiteral("PROFILE")));
    for (const char *hidden : {"USERS_PUBLIC", "PROPOSAL_LIST", "RDB$RELATIONS"})
        EXPECT_FALSE(tables.contains(QString::fromLatin1(hidden)))
            << hidden << ": views and system tables are left out";
    // Taking the index from the name list is valid because children() keeps the tree's order.
    const QTreeWidgetItem *profile = group(0)->child(static_cast<int>(tables.indexOf(QStringLiteral("PROFILE"))));
    EXPECT_EQ(children(profile).value(0).toStdString(), "ID") << "fields in their order";

    const QStringList procedures = children(group(1));
    EXPECT_TRUE(procedures.contains(QStringLiteral("USERS_WITH_RIGHT")));
    EXPECT_FALSE(procedures.contains(QStringLiteral("DELETE_ORDERID"))) << "no outputs";
    const QTreeWidgetItem *users =
        group(1)->child(static_cast<int>(procedures.indexOf(QStringLiteral("USERS_WITH_RIGHT"))));
    EXPECT_EQ(children(users), (QStringList{QStringLiteral("LOGIN"), QStringLiteral("FULL_NAME")}));
    // The node's children are the output fields; the input parameter names are kept apart, as a
    // string list in the node's user data.
    EXPECT_EQ(users->data(0, Qt::UserRole).toStringList(), QStringList{QStringLiteral("RGHT")});
    // Levels count from the root as 0: root 0, group 1, procedure 2.
    EXPECT_EQ(TreeLevel(users), 2);
}

TEST_F(ScriptsTest, ARunShowsTheLastSelectAndRollBackClearsIt)
{
    EXPECT_FALSE(form->btCommit->isEnabled());
    // The select comes first on purpose: the update after it must not take its result off the
    // grid, and it leaves a pending change that enables both transaction buttons.
    run(QStringLiteral("select * from PROFILE;\nupdate PROFILE set ART = 'Y' where ID = 1"));
    EXPECT_EQ(form->grResults->model()->columnCount(), dm->ScriptRead.fieldCount());
    EXPECT_GT(form->grResults->model()->rowCount(), 0);
    EXPECT_EQ(form->PageControl1->currentIndex(), 2) << "the results page";
    EXPECT_FALSE(form->tvTables->isEnabled()) << "the tree rests on the results page";
    EXPECT_TRUE(form->btCommit->isEnabled());
    EXPECT_TRUE(form->btRollback->isEnabled());
    form->btRollback->click();
    EXPECT_EQ(form->grResults->model()->columnCount(), 0);
    EXPECT_FALSE(form->btCommit->isEnabled());
}

TEST_F(ScriptsTest, ParametersAreAskedInOneDialogAndACancelSkipsTheStatement)
{
    // The first queued answer serves the update and the second the select. The callback runs while
    // the dialog is open and fills the value column of both rows.
    ui.answerModal(QDialog::Accepted, [](QObject *dialog) {
        auto *params = qobject_cast<TParamsFrm *>(dialog);
        ASSERT_TRUE(params);
        ASSERT_EQ(params->Inspector->rowCount(), 2);
        EXPECT_EQ(params->Inspector->item(0, 0)->text().toStdString(), "B") << "in order of appearance";
        EXPECT_EQ(params->Inspector->item(1, 0)->text().toStdString(), "A");
        params->Inspector->item(0, 1)->setText(QStringLiteral("Z"));
        params->Inspector->item(1, 1)->setText(QStringLiteral("1"));
    });
    ui.answerModal(QDialog::Rejected);
    // B appears before A in the text, which is the order the dialog's rows must follow, not the
    // alphabetical one.
    run(QStringLiteral("update PROFILE set ART = :B where ID = :A;\nselect * from PROFILE where ID = :X"));
    // Two statements with parameters make two dialogs, although the first statement has two
    // parameters.
    ASSERT_EQ(ui.forms().size(), 2);
    EXPECT_EQ(ui.forms().first().formClass.toStdString(), "TParamsFrm");
    EXPECT_EQ(form->grResults->model()->columnCount(), 0) << "the cancelled select left no result";
    // Cancelling the select did not undo the update before it, which still waits for a commit.
    EXPECT_TRUE(form->btCommit->isEnabled());
    form->btCommit->click();
    EXPECT_FALSE(dm->TrW.isActive());
    // Read on the read transaction, which sees the new value because the commit has ended the
    // write transaction.
    vh::db::Statement art(dm->TrR, QStringLiteral("select ART from PROFILE where ID = 1"));
    art.execute();
    ASSERT_TRUE(art.fetch());
    EXPECT_EQ(art.value(0).asString().toStdString(), "Z");
}

TEST_F(ScriptsTest, AnErrorIsShownAndAMissingFileReported)
{
    ui.answer(vh::ui::IdOk);
    // The first select succeeds, so the empty grid below shows that an error later in the script
    // keeps even a good result from being displayed.
    run(QStringLiteral("select * from PROFILE; select * from NO_SUCH_TABLE"));
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_TRUE(ui.messages().back().text.contains(QLatin1String("NO_SUCH_TABLE")));
    EXPECT_EQ(form->grResults->model()->columnCount(), 0) << "the grid is not rebuilt after an error";

    ui.answer(vh::ui::IdOk);
    form->LoadFile(QStringLiteral("/no/such/folder/query.sql"));
    // The message names the file without its folder.
    EXPECT_EQ(ui.messages().back().text.toStdString(), "Файл query.sql не существует!");
}

TEST_F(ScriptsTest, ATreeNodeDraggedOutCarriesItsName)
{
    QTreeWidgetItem *tables = form->tvTables->topLevelItem(0)->child(0);
    QTreeWidgetItem *table = tables->child(0);
    const QAbstractItemModel *model = form->tvTables->model();
    // Asks the model for the same data a drag would carry. mimeData() hands over ownership, hence
    // the unique_ptr, and a null or textless result is read as an empty string.
    const auto dragged = [&](QTreeWidgetItem *item) {
        const QModelIndex index = form->tvTables->indexFromItem(item);
        std::unique_ptr<QMimeData> data(model->mimeData({index}));
        return data && data->hasText() ? data->text() : QString();
    };
    EXPECT_EQ(dragged(table), table->text(0));
    EXPECT_EQ(dragged(table->child(0)), table->child(0)->text(0)) << "a field too";
    EXPECT_EQ(dragged(tables), QString()) << "a group is no name to insert";
}
