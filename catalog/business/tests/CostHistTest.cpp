/*
 * Drives the TfrCostHist frame against a test database and compares what it shows with what has
 * been committed. A test that needs more rows hands them to prepare before it calls frame(), which
 * starts the catalog, builds the frame and loads the list. From there the tests act through the
 * dataset, the grid's model, a button or the popup handler. The dealer tool's path and the
 * function that starts it are replaced through members of the frame, so no process is run.
 */
#include "catalog/business/CostHist.h"

#include "testsupport/CatalogTest.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>

namespace {

// The demo holds period 1; MANAGER holds right 55 in the demo.
class CostHistTest : public vh::test::CatalogTest {
protected:
    TfrCostHist &frame()
    {
        start();
        editor = std::make_unique<TfrCostHist>(*dm);
        editor->resize(800, 400);
        editor->show();
        editor->RefreshData();
        return *editor;
    }
    std::unique_ptr<TfrCostHist> editor;
};

} // namespace

TEST_F(CostHistTest, TheFilesItemFollowsWhoIsEditingThePeriod)
{
    // %1 is the period's ID and %2 the login in EDIT_USER; EDITED is 1 in each inserted row, so
    // these periods differ only in who edits them. Period 3 holds "Manager" while the session's
    // login is MANAGER: a difference in letter case must not lock users out of their own period.
    const QString period = "insert into S_COST_HYST (ID, DBNAME, DESCR, ENABLED, \"CURRENT\", \"ACTIVE\", EDITED, "
                           "EDIT_USER) values (%1, 'x.gdb', 'p', 1, 0, 1, 1, '%2')";
    prepare({"insert into USERS (ID, LOGIN, FNAME, MNAME, LNAME) values (5, 'OTHER', 'Петр', 'Ильич', 'Орлов')",
             period.arg(2).arg("OTHER"), period.arg(3).arg("Manager"), period.arg(4).arg("NOBODY")});
    TfrCostHist &f = frame();
    // NOBODY has no row in USERS, so the name parts come out empty and only the two blanks between
    // them stay inside the parentheses.
    const struct {
        int id;
        bool enabled;
        const char *caption;
    } cases[] = {
        {1, true, "Файлы"},
        {2, false, "Файлы редактируются пользователем OTHER (Орлов Петр Ильич)"},
        {3, true, "Файлы"},
        {4, false, "Файлы редактируются пользователем NOBODY (  )"},
    };
    for (const auto &c : cases) {
        ASSERT_TRUE(f.qrCostHist.locate("ID", vh::db::Value(c.id)));
        // The handler sets the item from the current record, so locate has to come first.
        f.cxGridPopupMenu1Popup();
        EXPECT_EQ(f.miFiles->isEnabled(), c.enabled) << c.id;
        EXPECT_EQ(f.miFiles->text(), QString::fromUtf8(c.caption)) << c.id;
    }
}

TEST_F(CostHistTest, AChangedFlagIsWrittenAtOnceAndTheSamePeriodStaysCurrent)
{
    prepare({"insert into S_COST_HYST (ID, DBNAME, DESCR, ENABLED, \"CURRENT\", \"ACTIVE\") "
             "values (2, 'b.gdb', 'второй', 1, 0, 1)"});
    TfrCostHist &f = frame();
    ASSERT_TRUE(f.qrCostHist.locate("ID", vh::db::Value(2)));
    f.qrCostHist.edit();
    f.qrCostHist.fieldByName("DESCR").setValue(vh::db::Value(QString("Весна")));
    f.qrCostHist.fieldByName("EDITED").setValue(vh::db::Value(1));
    f.qrCostHist.post();
    EXPECT_EQ(committed("select DESCR, EDITED, EDIT_USER from S_COST_HYST where ID = 2"),
              QStringList({"Весна|1|MANAGER"}));
    EXPECT_EQ(f.qrCostHist.fieldByName("ID").asInteger(), 2) << "back on the same period";
    EXPECT_EQ(f.qrCostHist.fieldByName("EDIT_USER").asString(), "MANAGER") << "the list was reopened";
}

// "Создать" starts the dealer tool of the catalog's folder, never one of the search path, and tells
// when that tool is missing or does not start.
TEST_F(CostHistTest, CreateStartsTheDealerToolBesideTheCatalog)
{
    QTemporaryDir folder;
    const QString tool = folder.filePath("dealersync");
    QFile program(tool);
    ASSERT_TRUE(program.open(QIODevice::WriteOnly));
    program.close();
    program.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const struct {
        const char *name;
        QString path;
        bool starts;
        QStringList started;
        const char *told; // the message's first line, or nothing
    } cases[] = {
        {"installed", tool, true, {tool + " /page:2"}, ""},
        {"does not start", tool, false, {tool + " /page:2"}, "Не удалось запустить программу работы с дилерами:"},
        {"missing", folder.filePath("none/dealersync"), true, {}, "Не найдена программа работы с дилерами:"},
    };
    TfrCostHist &f = frame();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QStringList started;
        f.DealerTool = c.path;
        // Records the program with its arguments and returns the case's result in place of a real
        // start. For the missing path the list must stay empty: no start is even tried.
        f.StartDetached = [&](const QString &program, const QStringList &args) {
            started << program + " " + args.join(' ');
            return c.starts;
        };
        vh::ui::ScriptedUi told;
        if (*c.told)
            told.answer(vh::ui::IdOk);
        f.findChild<QToolButton *>("ToolButton1")->click();
        EXPECT_EQ(started, c.started);
        ASSERT_EQ(told.messages().size(), *c.told ? 1 : 0);
        if (*c.told) {
            EXPECT_EQ(told.messages()[0].text, QString(c.told) + "\r\n" + QDir::toNativeSeparators(c.path));
        }
    }
}

TEST_F(CostHistTest, AReadOnlyGridDropsAToggledCheckBox)
{
    TfrCostHist &f = frame();
    QAbstractItemModel *rows = f.tvCostHist->model();
    const QModelIndex enabled = rows->index(0, 6);
    ASSERT_EQ(rows->headerData(6, Qt::Horizontal).toString(), "Включен");
    const QStringList before = committed("select ENABLED from S_COST_HYST where ID = 1");
    const Qt::CheckState was = rows->data(enabled, Qt::CheckStateRole).value<Qt::CheckState>();
    const Qt::CheckState toggled = was == Qt::Checked ? Qt::Unchecked : Qt::Checked;
    // Read-only goes first: it must leave both the table and the box as they were, so before and
    // was still hold for the second pass, where the same toggle has to be written.
    for (bool readOnly : {true, false}) {
        f.tvCostHist->setEditTriggers(readOnly ? QAbstractItemView::NoEditTriggers : QAbstractItemView::DoubleClicked);
        // The index is taken anew for each use, because writing a flag reopens the list and an
        // older index need not survive that.
        rows->setData(rows->index(0, 6), toggled, Qt::CheckStateRole);
        wait(50);
        const bool changed = committed("select ENABLED from S_COST_HYST where ID = 1") != before;
        EXPECT_EQ(changed, !readOnly) << readOnly;
        EXPECT_EQ(rows->data(rows->index(0, 6), Qt::CheckStateRole).value<Qt::CheckState>(), readOnly ? was : toggled);
    }
}
