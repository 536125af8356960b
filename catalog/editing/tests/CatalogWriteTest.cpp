/*
 * Checks that RunCatalogWrite treats two statements as one unit and shows the right message, and
 * that the double click action runs for data cells alone. The write cases come from a table and go
 * through one loop, which compares the result, the state of TrW, the committed rows and the
 * messages shown.
 */
#include "catalog/editing/CatalogWrite.h"

#include "catalog/editing/DataCell.h"
#include "platform/db/Statement.h"
#include "testsupport/CatalogTest.h"
#include "testsupport/MouseClicks.h"

#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>

namespace {

using CatalogWriteTest = vh::test::CatalogTest;

// Executes in TrW without committing, since ending the transaction is the task of RunCatalogWrite.
void run(TDM &m, const QString &sql)
{
    vh::db::Statement st(m.TrW, sql);
    st.execute();
}

TEST_F(CatalogWriteTest, AWriteIsCommittedOrRolledBackWithItsMessage)
{
    TDM &m = start();
    struct Case {
        const char *name;
        const char *second; // the statement after a good insert
        const char *fixedText;
        bool stored;
        const char *shown; // the start of the message, none for a good write
    };
    // The first insert is good in each case, so a missing row 901 proves that the failing second
    // statement undid it too.
    const Case cases[] = {
        {"good", "update COST_GROUPS set DESCR = 'B' where ID = 901", nullptr, true, nullptr},
        {"server's text", "insert into COST_GROUPS (ID, DESCR) values (901, 'twice')", nullptr, false,
         "Нарушено ограничение первичного или уникального ключа \"PK_COST_GROUPS\""},
        {"fixed text", "update NO_SUCH_TABLE set X = 1", "Не удалось изменить запись.", false,
         "Не удалось изменить запись."},
    };
    for (const Case &c : cases) {
        // The answer has to be queued before the call, because the message box opens inside
        // RunCatalogWrite.
        if (c.shown)
            ui.answer(vh::ui::IdOk);
        const qsizetype before = ui.messages().size();
        const bool done = RunCatalogWrite(
            m,
            [&] {
                run(m, "insert into COST_GROUPS (ID, DESCR) values (901, 'A')");
                run(m, c.second);
            },
            c.fixedText ? QString::fromUtf8(c.fixedText) : QString());
        EXPECT_EQ(done, c.stored) << c.name;
        EXPECT_FALSE(m.TrW.isActive()) << c.name;
        // The good case expects B, not the inserted A, which shows that both statements were
        // committed.
        EXPECT_EQ(committed("select DESCR from COST_GROUPS where ID = 901"),
                  c.stored ? QStringList{"B"} : QStringList{})
            << c.name;
        if (c.shown) {
            // An assertion that ends the test, so that last() below is not called on an empty
            // list.
            ASSERT_EQ(ui.messages().size(), before + 1) << c.name;
            EXPECT_TRUE(ui.messages().last().text.contains(QString::fromUtf8(c.shown), Qt::CaseInsensitive))
                << c.name << ": " << ui.messages().last().text.toStdString();
            EXPECT_EQ(ui.messages().last().icon(), vh::ui::Icon::Error);
            EXPECT_EQ(ui.messages().last().caption, "Varnholt.Справочник");
        } else {
            EXPECT_EQ(ui.messages().size(), before) << c.name;
        }
        // Row 901 is committed by now. Left in place, it would make the next case fail on its
        // first insert instead of its second statement.
        if (c.stored)
            prepare({"delete from COST_GROUPS where ID = 901"});
    }
}

TEST(DataCellTest, OnlyADataCellRunsTheAction)
{
    QStandardItemModel model(2, 2);
    QTableView view;
    view.setModel(&model);
    view.resize(400, 300);
    view.show();
    int runs = 0;
    OnDataCellDoubleClick(view, [&] { ++runs; });
    using vh::test::doubleClick;
    doubleClick(view.viewport(), QPoint(380, 280)); // below the rows
    doubleClick(view.horizontalHeader()->viewport(), QPoint(20, 5));
    doubleClick(view.verticalHeader()->viewport(), QPoint(5, 5));
    EXPECT_EQ(runs, 0);
    // The same handler must answer here, which shows that the zero above does not come from an
    // unconnected view.
    doubleClick(view.viewport(), view.visualRect(model.index(1, 1)).center());
    EXPECT_EQ(runs, 1);
}

} // namespace
