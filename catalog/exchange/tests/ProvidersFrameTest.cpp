/*
 * Drives the supplier editor as a user would, through its input panel, buttons and list, and then
 * checks the database, the list and the messages shown. A test puts its extra rows in with
 * prepare(), opens the editor with frame(), and reads results back with committed(), which gives
 * each row as one string with its fields joined by "|". The demo's own rows are part of the
 * expected values, so a change to them shows up here.
 */
#include "catalog/exchange/ProvidersFrame.h"

#include "catalog/data/CatalogDM.h"
#include "testsupport/CatalogTest.h"
#include "testsupport/MouseClicks.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTableView>
#include <QToolButton>

namespace {

// Entry i of both arrays belongs to entry i of cbPurp: the code is what PURP stores, the caption
// is what the list shows. Reordering one of the three breaks the tests.
const char *const KindCodes[] = {"PDK_", "OTL_", "DPRF", "SAND", "OTKS"};
const char *const KindCaptions[] = {"Подоконники", "Отливы", "Доп. профиль", "Сэндвичи", "Откосы"};

// The demo holds the storage suppliers 1 "Профсклад" (DOP 1) and 2 "Стеклобаза" (DOP 0), and the
// supplier 1 "Подоконники Север" of storage supplier 1.
class ProvidersFrameTest : public vh::test::CatalogTest {
protected:
    // Rows added by prepare() should be in before this call, since RefreshData() loads the editor
    // here. A second call in the same test would destroy the first editor and leave earlier
    // references dangling.
    TfrProviders &frame()
    {
        start();
        editor = std::make_unique<TfrProviders>(*dm);
        editor->resize(700, 500);
        editor->show();
        editor->RefreshData();
        return *editor;
    }

    // Reads through editor, so frame() has to come first.
    QStringList boxItems() const
    {
        QStringList items;
        for (int i = 0; i < editor->cbStore->count(); ++i)
            items << editor->cbStore->itemText(i);
        return items;
    }

    // A kind of -1 clears the type box, and a store name the box does not offer does the same
    // there, because findText() then returns -1. The incomplete cases rely on this.
    void fill(const QString &name, int kind, const QString &store)
    {
        editor->edDescr->setText(name);
        editor->cbPurp->setCurrentIndex(kind);
        editor->cbStore->setCurrentIndex(editor->cbStore->findText(store));
    }

    // Held by the derived fixture, so it is destroyed before the base part.
    std::unique_ptr<TfrProviders> editor;
};

TEST_F(ProvidersFrameTest, EachKindIsAddedAndChangedAndTheStorageSupplierStays)
{
    prepare({"insert into K_STORAGE (ID, SHORT_NAME, DOP) values (5, 'Окна-Опт', 1)"});
    TfrProviders &f = frame();
    for (int kind = 0; kind < 5; ++kind) {
        // The blanks at both ends must not reach the table: for kind 0 the stored row is
        // "Поставщик 0|PDK_|5".
        fill(QString("  Поставщик %1 ").arg(kind), kind, "Окна-Опт");
        f.btAdd->click();
        // The row just added is found as the one with the highest ID.
        const QString id = committed(QString("select max(ID) from DOP_PROV")).value(0);
        EXPECT_EQ(committed("select DESCR, PURP, STORE_ID from DOP_PROV where ID = " + id),
                  QStringList{QString("Поставщик %1|%2|5").arg(kind).arg(KindCodes[kind])});
        EXPECT_EQ(f.edDescr->text(), QString()) << KindCaptions[kind];
        EXPECT_EQ(f.cbPurp->currentIndex(), -1);
        EXPECT_EQ(f.cbStore->currentText(), "Окна-Опт") << "kept for the next entry";

        // Loaded by a double click and changed to the next kind and the other storage supplier.
        ASSERT_TRUE(vh::test::doubleClickRowOf(*f.tvList, f.List, id.toInt()));
        EXPECT_EQ(f.cbPurp->currentIndex(), kind);
        EXPECT_EQ(f.edDescr->text(), QString("Поставщик %1").arg(kind));
        // Wraps round at the end, so kind 4 changes from OTKS back to PDK_ and each code is also
        // the target of an update.
        const int next = (kind + 1) % 5;
        fill("Сменён", next, "Профсклад");
        f.btUpd->click();
        EXPECT_EQ(committed("select DESCR, PURP, STORE_ID from DOP_PROV where ID = " + id),
                  QStringList{QString("Сменён|%1|1").arg(KindCodes[next])});
        // After the update the list must still stand on the changed record, as the row to inspect
        // is taken from its current position.
        const int row = f.List.currentRow();
        EXPECT_EQ(f.tvList->model()->index(row, 1).data().toString(), KindCaptions[next]);
        EXPECT_EQ(f.tvList->model()->index(row, 2).data().toString(), "Профсклад");
    }
    EXPECT_TRUE(ui.messages().isEmpty());
}

TEST_F(ProvidersFrameTest, IncompleteInputIsRefusedInOrder)
{
    TfrProviders &f = frame();
    // The cases pin the order of the checks: name, storage supplier, type. With everything missing
    // the name is reported; with a name but neither choice made, the supplier comes before the
    // type.
    const struct {
        const char *name;
        int kind;
        const char *store;
        const char *message;
    } cases[] = {
        {"   ", 0, "Профсклад", "Название пусто."},
        {"", -1, "", "Название пусто."},
        {"Новый", -1, "", "Поставщик (складской) не выбран."},
        {"Новый", -1, "Профсклад", "Тип не выбран."},
    };
    for (const auto &c : cases) {
        fill(c.name, c.kind, c.store);
        // The answer is set before the click, because the message comes up while the click is
        // being handled.
        ui.answer(vh::ui::IdOk);
        f.btAdd->click();
        ASSERT_FALSE(ui.messages().isEmpty());
        EXPECT_EQ(ui.messages().last().text, c.message) << c.name << c.store;
        EXPECT_EQ(ui.messages().last().icon(), vh::ui::Icon::Error);
        EXPECT_EQ(f.edDescr->text(), c.name) << "the panel keeps its contents";
    }
    // Only the demo's own supplier is left, so no refused entry was written.
    EXPECT_EQ(committed("select count(*) from DOP_PROV").value(0), "1");
}

TEST_F(ProvidersFrameTest, ASupplierInUseIsNotDeletedAndAnotherGoesWithoutAQuestion)
{
    // Element 900 refers to supplier 2 and so blocks its deletion; supplier 1 has no such row.
    prepare({"insert into DOP_PROV (ID, DESCR, PURP, STORE_ID) values (2, 'Отливы Юг', 'OTL_', 1)",
             "insert into DOP_ELEMS (ID, PURP, PROV) values (900, 'OTLV', 2)"});
    TfrProviders &f = frame();
    ASSERT_TRUE(f.List.locate("ID", vh::db::Value(2)));
    ui.answer(vh::ui::IdOk);
    f.btDel->click();
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages()[0].text, "Поставщик участвует в операциях с доп. комплектацией.\nУдаление невозможно.");
    EXPECT_EQ(ui.messages()[0].icon(), vh::ui::Icon::Error);
    EXPECT_EQ(committed("select ID from DOP_PROV order by ID"), QStringList({"1", "2"}));

    ASSERT_TRUE(f.List.locate("ID", vh::db::Value(1)));
    f.btDel->click();
    EXPECT_EQ(ui.messages().size(), 1) << "no question is asked";
    EXPECT_EQ(committed("select ID from DOP_PROV"), QStringList({"2"}));
    EXPECT_EQ(f.List.recordCount(), 1);
}

TEST_F(ProvidersFrameTest, TheBoxOffersMarkedStorageSuppliersWhileTheListKeepsAnyOne)
{
    // Comparing character codes would put "Бета" before "альфа", since capitals come first there.
    // "Гамма" with a null DOP must stay out, just like the demo's supplier with DOP 0.
    prepare({"insert into K_STORAGE (ID, SHORT_NAME, DOP) values (6, 'Бета', 1)",
             "insert into K_STORAGE (ID, SHORT_NAME, DOP) values (7, 'альфа', 1)",
             "insert into K_STORAGE (ID, SHORT_NAME, DOP) values (8, 'Гамма', null)"});
    TfrProviders &f = frame();
    EXPECT_EQ(boxItems(), QStringList({"альфа", "Бета", "Профсклад"})) << "by name regardless of case";

    // The mark is removed while the editor is open, so the box can only learn of it through the
    // refresh button.
    prepare({"update K_STORAGE set DOP = 0 where ID = 1"});
    f.btCompRefresh->click();
    EXPECT_EQ(boxItems(), QStringList({"альфа", "Бета"}));
    ASSERT_EQ(f.List.recordCount(), 1);
    EXPECT_EQ(f.List.fieldByName("PROV").asString(), "Профсклад");
    ASSERT_TRUE(vh::test::doubleClickRowOf(*f.tvList, f.List, 1));
    EXPECT_EQ(f.cbStore->currentIndex(), -1) << "its storage supplier is not offered any more";
    EXPECT_EQ(f.cbPurp->currentText(), "Подоконники");
}

} // namespace
