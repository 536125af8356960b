/*
 * Drives the editor of order number templates through its own widgets and checks the committed
 * rows as well as what the panel shows afterwards. A test puts its rows in place with prepare()
 * and then calls frame(), which builds the editor over one of two tables and remembers the table
 * name, so that parts() reads back the same one. Message boxes are scripted: the answer is queued
 * before the click that raises the box. Tests that build the editor several times drop it before
 * the data module it was built on.
 */
#include "catalog/business/OrderNumberFrame.h"

#include "testsupport/CatalogTest.h"
#include "testsupport/MouseClicks.h"

#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QToolButton>

namespace {

// The quotes let SQL keywords such as ORDER and VALUE serve as column names. A row comes back as
// one string with its columns joined by "|": "Номер||N|6|1" has an empty VALUE. Sorting by ID
// keeps the rows in the order in which the tests add them.
const QString Parts = "select NAME, \"VALUE\", \"TYPE\", \"LENGTH\", \"ORDER\" from %1 order by ID";

// The demo's factory template is N(5), Y(2), S "-З"; the dealers' is D, N(5), Y(2).
class OrderNumberTest : public vh::test::CatalogTest {
protected:
    // The returned reference is good only until editor is reset or frame() runs again. Rows have
    // to be prepared before the call if the first RefreshData() is to show them.
    TfrOrderNumber &frame(bool dealers)
    {
        start();
        table = dealers ? "NUMBER_TEMPLATE_DEALER" : "NUMBER_TEMPLATE";
        editor = std::make_unique<TfrOrderNumber>(*dm, table, dealers);
        editor->resize(600, 500);
        editor->show();
        editor->RefreshData();
        return *editor;
    }

    // Double-clicks the first cell of the row of a part.
    void load(int32_t id)
    {
        // A failed ASSERT leaves only this helper; the calling test runs on with the panel
        // unloaded.
        ASSERT_TRUE(vh::test::doubleClickRowOf(*editor->tvList, editor->List, id)) << "no part " << id;
    }

    // Needs frame() to have run, because it takes the table name from there.
    QStringList parts() { return committed(Parts.arg(table)); }

    QString table;
    std::unique_ptr<TfrOrderNumber> editor;
};

TEST_F(OrderNumberTest, AddingChecksThePanelInOrder)
{
    prepare({"delete from NUMBER_TEMPLATE"});
    TfrOrderNumber &f = frame(false);
    struct Case {
        const char *name;
        int type; // entry of the type box, -1 for none
        const char *value;
        int length, order;
        const char *message; // empty when the part is stored
        const char *stored;
    };
    // The rows fix the order of the checks: a blank name is reported even when the type is missing
    // too, and a missing type before an empty value. Only type entry 2 (S) needs a value, since N
    // and Y are stored without one. The name is trimmed ("  Номер " becomes "Номер"), while the
    // value " / " keeps its spaces.
    const Case cases[] = {
        {"   ", 2, "", 1, 0, "Название пусто.", nullptr},
        {"   ", -1, "", 1, 0, "Название пусто.", nullptr},
        {"Номер", -1, "", 1, 0, "Тип не выбран.", nullptr},
        {"Строка", 2, "", 1, 0, "Значение пусто.", nullptr},
        {"  Номер ", 0, "", 6, 1, "", "Номер||N|6|1"},
        {"Год", 1, "", 4, 2, "", "Год||Y|4|2"},
        {"Разделитель", 2, " / ", 3, 3, "", "Разделитель| / |S|3|3"},
    };
    // Grows with each accepted case and is compared after every case, so a refused one must leave
    // the table exactly as it was.
    QStringList stored;
    for (const Case &c : cases) {
        const qsizetype said = ui.messages().size();
        f.edName->setText(c.name);
        f.cbType->setCurrentIndex(c.type);
        f.edValue->setText(c.value);
        f.seLength->setValue(c.length);
        f.seOrder->setValue(c.order);
        // Queued only for refused cases; an accepted part must raise no box at all.
        if (*c.message)
            ui.answer(vh::ui::IdOk);
        f.btAdd->click();
        if (*c.message) {
            ASSERT_EQ(ui.messages().size(), said + 1) << c.name;
            EXPECT_EQ(ui.messages().back().text, c.message) << c.name;
            EXPECT_EQ(ui.messages().back().icon(), vh::ui::Icon::Error);
            EXPECT_EQ(f.edName->text(), c.name) << "a refused panel keeps its contents";
        } else {
            stored << c.stored;
            EXPECT_EQ(ui.messages().size(), said) << c.name;
            EXPECT_EQ(f.edName->text(), "") << "the panel is emptied";
            EXPECT_EQ(f.cbType->currentIndex(), -1);
            EXPECT_EQ(f.seLength->value(), 1);
        }
        EXPECT_EQ(parts(), stored) << c.name;
    }
    // The editor's own list, not just the table, has to hold the three accepted parts.
    EXPECT_EQ(f.List.recordCount(), 3);
}

TEST_F(OrderNumberTest, LoadingChoosesTheTypeByItsLetter)
{
    struct Case {
        bool dealers;
        const char *type;
        int entry;
    };
    // Entries 0 to 3 stand for N, Y, S and D. D exists only in the dealers' box, so in the
    // factory's table it ends at -1 just like the unknown X.
    const Case cases[] = {{false, "Y", 1}, {false, "X", -1}, {false, "D", -1}, {true, "D", 3}, {true, "S", 2}};
    for (const Case &c : cases) {
        const char *tableName = c.dealers ? "NUMBER_TEMPLATE_DEALER" : "NUMBER_TEMPLATE";
        prepare({QString("delete from %1").arg(tableName),
                 QString("insert into %1 (ID, NAME, \"VALUE\", \"ORDER\", \"TYPE\", \"LENGTH\") "
                         "values (7, 'Часть', 'AB', 4, '%2', 3)")
                     .arg(tableName, c.type)});
        TfrOrderNumber &f = frame(c.dealers);
        EXPECT_EQ(f.cbType->count(), c.dealers ? 4 : 3);
        // Starts from a chosen entry, so that -1 afterwards can only come from loading and not
        // from the box's initial state.
        f.cbType->setCurrentIndex(0);
        load(7);
        EXPECT_EQ(f.cbType->currentIndex(), c.entry) << c.type;
        EXPECT_EQ(f.edName->text(), "Часть");
        EXPECT_EQ(f.edValue->text(), "AB");
        EXPECT_EQ(f.seLength->value(), 3);
        EXPECT_EQ(f.seOrder->value(), 4);
        EXPECT_EQ(f.btTestNumber == nullptr, c.dealers) << "only the factory's template has the test number";
        EXPECT_TRUE(ui.messages().isEmpty()) << "loading writes nothing";
        // The editor goes first because it was built on *dm; the next case then starts with a
        // fresh pair.
        editor.reset();
        dm.reset();
    }
}

TEST_F(OrderNumberTest, AnUnknownTypeIsRefusedUntilOneIsChosen)
{
    // X matches no entry of the type box, so loading this part leaves the type unchosen.
    prepare({"update NUMBER_TEMPLATE set \"TYPE\" = 'X' where ID = 2"});
    TfrOrderNumber &f = frame(false);
    load(2);
    ui.answer(vh::ui::IdOk);
    f.btUpd->click();
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages()[0].text, "Тип не выбран.");

    // Entry 1 is stored as Y. No answer is queued for the second click, as this change must go
    // through without a message.
    f.cbType->setCurrentIndex(1);
    f.edName->setText(" Год заказа ");
    f.btUpd->click();
    EXPECT_EQ(committed("select NAME, \"TYPE\" from NUMBER_TEMPLATE where ID = 2"), QStringList({"Год заказа|Y"}));
    EXPECT_EQ(f.edName->text(), "");
    EXPECT_EQ(CurrentId(f.List), 2) << "the list stays on the changed part";
}

TEST_F(OrderNumberTest, ChangeAndDeleteOnAnEmptyListDoNothingAndDeleteKeepsThePanel)
{
    prepare({"delete from NUMBER_TEMPLATE_DEALER"});
    TfrOrderNumber &f = frame(true);
    f.btUpd->click(); // an empty panel would say "Название пусто." if it were read
    f.btDel->click();
    EXPECT_TRUE(ui.messages().isEmpty());
    EXPECT_FALSE(dm->TrW.isActive());

    prepare(
        {"insert into NUMBER_TEMPLATE_DEALER (NAME, \"ORDER\", \"TYPE\", \"LENGTH\") values ('Префикс', 1, 'D', 4)"});
    // The row was inserted behind the editor's back, so the list has to be read again before there
    // is a part to delete.
    f.RefreshData();
    // The text differs from the part's name, which shows that deleting neither loads the part into
    // the panel nor empties it.
    f.edName->setText("набрано");
    f.btDel->click();
    EXPECT_EQ(parts(), QStringList());
    EXPECT_EQ(f.edName->text(), "набрано");
    EXPECT_TRUE(ui.messages().isEmpty()) << "no question is asked";
}

TEST_F(OrderNumberTest, TheTestNumberIsEmptyWhenTheTemplateGivesNone)
{
    // The Y(2) part takes the last two digits of the year: 2026 gives "26".
    const QString year = QString::number(QDate::currentDate().year()).right(2);
    struct Case {
        const char *name;
        QStringList prepare;
        QString number;
    };
    // The generator is advanced before use, so 41 gives 42, padded to five digits as "00042". From
    // 1234566 it goes to 1234567, of which N(5) keeps the last five digits, "34567"; there the
    // other parts are deleted, so nothing follows the number.
    const Case cases[] = {
        {"the demo's template", {"set generator GEN_ORDERS_ID to 41"}, "00042" + year + "-З"},
        {"a long number is cut to its last digits",
         {"set generator GEN_ORDERS_ID to 1234566", "delete from NUMBER_TEMPLATE where ID <> 1"},
         "34567"},
        {"no parts", {"delete from NUMBER_TEMPLATE"}, ""},
        {"a number longer than the procedure's text fails",
         {"insert into NUMBER_TEMPLATE (NAME, \"VALUE\", \"ORDER\", \"TYPE\", \"LENGTH\") "
          "select 'Строка', '0123456789', 10 + ID, 'S', 10 from NUMBER_TEMPLATE"},
         ""},
    };
    for (const Case &c : cases) {
        prepare(c.prepare);
        TfrOrderNumber &f = frame(false);
        // The field holds "00000" before the first click, so an empty text later is the button's
        // result and not the starting state.
        EXPECT_EQ(f.edTestNumber->text(), "00000");
        EXPECT_TRUE(f.edTestNumber->isReadOnly());
        f.btTestNumber->click();
        EXPECT_EQ(f.edTestNumber->text(), c.number) << c.name;
        EXPECT_TRUE(ui.messages().isEmpty()) << c.name;
        editor.reset();
        dm.reset();
    }
}

} // namespace
