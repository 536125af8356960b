/*
 * Tests the supplier export through its two dialogs: choosing a supplier, then marking items and
 * saving the catalogue XML into the supplier's REF_XML. The usual path is open(), mark(), save()
 * and then stored(), which reads the bytes back in a transaction of its own, so a save has to be
 * committed before it can be seen. store() puts an earlier catalogue in place for the tests of
 * merging and of damaged data. Message answers are queued on ui before the click that needs them.
 */
#include "catalog/exchange/ExpVEZ.h"
#include "catalog/exchange/GetPostDlg.h"
#include "catalog/exchange/SupplierCatalogue.h"

#include "designer/util/FileUtils.h"
#include "platform/text/Encoding.h"
#include "platform/ui/DataSetGroupModel.h"
#include "testsupport/CatalogTest.h"

#include <QComboBox>
#include <QFile>
#include <QItemSelectionModel>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeView>

namespace {

// Two items of types of their own that sort after the demo's: 9013 ("ЯЯ Прочие", an unknown unit,
// no colour) before 9012 ("ЯЯ Тестовые", square metres).
class SupplierExportTest : public vh::test::CatalogTest {
protected:
    // The temporary folder, the registry value and the extra rows are all in place before start().
    // The firm name set here is the one that later appears in the default headers.
    void SetUp() override
    {
        CatalogTest::SetUp();
        qputenv("TMPDIR", dir.filePath("tmp").toLocal8Bit()); // reference.xml of this test alone
        QDir().mkpath(dir.filePath("tmp"));
        setRegistry("FirmShortName", "Оконный двор");
        prepare({"insert into DOP_ELEM_PURPS (ID, DESCR, UNT) values ('TST1', 'ЯЯ Тестовые', 'S')",
                 "insert into DOP_ELEM_PURPS (ID, DESCR, UNT) values ('TST2', 'ЯЯ Прочие', 'X')",
                 "insert into PROFILE (ID, GABAR, ART, DESCR, COLOR_ID, PURP) "
                 "values (9012, 62.9, 'A-12', 'Штульп \"Север\" & Ко', 1, 'TST1')",
                 "insert into PROFILE (ID, GABAR, ART, DESCR, COLOR_ID, PURP) values (9013, -0.5, 'A-13', 'Лента', "
                 "null, 'TST2')"});
        start();
    }

    // The dialog is built on *dm, so it goes before the base class tears down. TMPDIR belongs to
    // the whole process and is removed so that later tests do not inherit it.
    void TearDown() override
    {
        dialog.reset();
        CatalogTest::TearDown();
        qunsetenv("TMPDIR");
    }

    // The new dialog is built before the previous one is destroyed by the assignment, after which
    // any reference returned earlier is dangling.
    TfmExpVEZ &open(const QString &supplier = "Профсклад")
    {
        dialog = std::make_unique<TfmExpVEZ>(*dm, supplier);
        return *dialog;
    }

    // Sets EX to 1 through the data set itself, without the tree's selection. A failed ASSERT
    // leaves this helper but not the calling test.
    void mark(std::initializer_list<int32_t> ids)
    {
        for (int32_t id : ids) {
            ASSERT_TRUE(dialog->Items.locate("ID", vh::db::Value(id))) << id;
            dialog->Items.edit();
            dialog->Items.fieldByName("EX").setValue(vh::db::Value(1));
            dialog->Items.post();
        }
    }

    // Saves in a mode; the success message is expected, and the idle commit made.
    void save(bool replace)
    {
        ui.answer(vh::ui::IdOk);
        (replace ? dialog->btOK : dialog->btSaveNew)->click();
        // stored() reads in another transaction and would not see the saved catalogue without this
        // commit.
        if (dm->TrW.isActive())
            dm->TrW.commit();
    }

    // Without bytes the column is set to NULL, the state of a supplier that has had no export. The
    // commit makes the value visible to the transactions that read it later.
    void store(const std::optional<QByteArray> &bytes)
    {
        vh::db::Statement st(dm->TrW, "update K_STORAGE set REF_XML = :X where ID = 1");
        st.setParam("X", bytes ? vh::db::Value(*bytes) : vh::db::Value());
        st.execute();
        dm->TrW.commit();
    }

    // A new transaction for each call sees what has been committed by then. NULL comes back as
    // nullopt, which keeps it apart from an empty catalogue.
    std::optional<QByteArray> stored()
    {
        vh::db::Transaction tr(dm->IB);
        vh::db::Statement st(tr, "select REF_XML from K_STORAGE where ID = 1");
        st.execute();
        EXPECT_TRUE(st.fetch());
        return st.value(0).isNull() ? std::nullopt : std::optional<QByteArray>(st.value(0).asBytes());
    }

    // The EX value of each row in data set order. A row that was not touched is null, which
    // differs from the 0 that a reset writes.
    std::vector<vh::db::Value> marks()
    {
        std::vector<vh::db::Value> result;
        const int ex = dialog->Items.fieldByName("EX").index();
        for (int row = 0; row < dialog->Items.recordCount(); ++row)
            result.push_back(dialog->Items.valueAt(row, ex));
        return result;
    }

    std::unique_ptr<TfmExpVEZ> dialog;
};

// What the rows from SetUp() must become: 62.9 is cut to 62, unit S is written as кв.м, and colour
// 1 by its name.
const TCatalogueRecord Item9012{"9012", "", "1", "Штульп \"Север\" & Ко", "Белый", "62", "кв.м"};
// Size -0.5 becomes 0, and both the unknown unit X and the missing colour become empty texts.
const TCatalogueRecord Item9013{"9013", "", "1", "Лента", "", "0", ""};

TEST_F(SupplierExportTest, TheChoiceDialogFindsASupplierByItsExactName)
{
    // The second name differs from the third only in the case of its first letter, and that is
    // enough for the search to fail.
    const struct {
        const char *typed;
        const char *message;
        vh::ui::Icon icon;
    } cases[] = {
        {"", "Необходимо выбрать значение", vh::ui::Icon::Information},
        {"профсклад", "Ошибка при поиске значения по названию", vh::ui::Icon::Error},
        {"Профсклад", nullptr, vh::ui::Icon::None},
    };
    for (const auto &c : cases) {
        TGetPostDlgForm choice(*dm);
        EXPECT_EQ(choice.windowTitle(), "Выбор поставщика");
        ASSERT_EQ(choice.CBX->count(), 2);
        EXPECT_EQ(choice.CBX->itemText(0), "Профсклад");
        EXPECT_EQ(choice.CBX->itemText(1), "Стеклобаза");
        choice.CBX->setEditText(c.typed);
        // Messages pile up over the cases, so each case counts from where it started.
        const qsizetype before = ui.messages().size();
        if (c.message)
            ui.answer(vh::ui::IdOk);
        choice.OKButton->click();
        if (c.message) {
            ASSERT_EQ(ui.messages().size(), before + 1) << c.typed;
            EXPECT_EQ(ui.messages().last().text, c.message);
            EXPECT_EQ(ui.messages().last().icon(), c.icon);
            // Rejected is also what result() returns before a dialog has been closed, so this
            // holds while it is still open.
            EXPECT_EQ(choice.result(), QDialog::Rejected) << "the dialog stays open";
            EXPECT_EQ(choice.Result(), QString());
        } else {
            EXPECT_EQ(ui.messages().size(), before);
            EXPECT_EQ(choice.result(), QDialog::Accepted);
            EXPECT_EQ(choice.Result(), c.typed);
        }
    }
}

TEST_F(SupplierExportTest, AFirstExportWritesTheDefaultHeadersAndTheMarkedItems)
{
    TfmExpVEZ &d = open();
    EXPECT_EQ(d.windowTitle(), "Экспорт XML -> Профсклад");
    mark({9012, 9013});
    save(true);
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages()[0].text, "Файл XML сохранен в БД");
    EXPECT_EQ(ui.messages()[0].icon(), vh::ui::Icon::Information);

    const std::optional<QByteArray> bytes = stored();
    ASSERT_TRUE(bytes);
    EXPECT_TRUE(bytes->startsWith("<?xml version=\"1.0\" encoding=\"windows-1251\" ?>"));
    EXPECT_TRUE(bytes->contains(vh::text::toCp1251("\"Оконный двор\"")));
    // The quotes and the ampersand in the description have to be escaped in the stored XML.
    EXPECT_TRUE(bytes->contains(vh::text::toCp1251("Штульп &quot;Север&quot; &amp; Ко")));
    const TSupplierCatalogue catalogue = ReadSupplierCatalogue(*bytes);
    EXPECT_EQ(catalogue.Headers, DefaultCatalogueHeaders("Оконный двор"));
    EXPECT_EQ(catalogue.Items, (std::vector<TCatalogueRecord>{Item9013, Item9012})) << "in list order";

    EXPECT_TRUE(QFile::exists(TempFolder() + "/reference.xml")) << "the new file stays";
    EXPECT_FALSE(QFile::exists(TempFolder() + "/reference_old.xml"));
    EXPECT_EQ(d.PB->value(), 0);
    EXPECT_EQ(d.Items.recNo(), 1) << "the list is back on its first row";

    // The marks are the dialog's own: a new dialog starts without any, and saving no item
    // leaves the headers and an empty Data.
    open();
    for (const vh::db::Value &mark : marks())
        EXPECT_TRUE(mark.isNull());
    // A stored catalogue exists by now, so this save merges with it: its headers are kept, and
    // both items go because neither is marked in the new dialog.
    save(false);
    const TSupplierCatalogue emptied = ReadSupplierCatalogue(*stored());
    EXPECT_EQ(emptied.Headers, DefaultCatalogueHeaders("Оконный двор")) << "no new default headers";
    EXPECT_TRUE(emptied.Items.empty());
}

TEST_F(SupplierExportTest, AStoredCatalogueKeepsItsHeadersAndItsTextsInTheNewOnlyMode)
{
    // " 9012" with its blank must still match item 9012, the third header checks that extra
    // headers are kept, and the unmarked 9999 has to disappear.
    const QByteArray old = vh::text::toCp1251(
        "<?xml version=\"1.0\" encoding=\"windows-1251\"?><root>"
        "<Header Nummer=\"01/\" Name1=\"Своя\"/><Header Nummer=\"02/\"/><Header Nummer=\"03/\" Kunde=\"К\"/>"
        "<Data><d id=\" 9012\" article=\"ART-12\" koeff=\"1,4\" descr=\"Старое имя\" color=\"c\" gabar=\"61\" "
        "edizm=\"шт\"/><d id=\"9999\" descr=\"не отмечен\"/></Data></root>");
    const struct {
        bool replace;
        TCatalogueRecord first;
    } cases[] = {
        {false, {"9012", "ART-12", "1,4", "Старое имя", "c", "61", "шт"}},
        {true, Item9012},
    };
    for (const auto &c : cases) {
        // Stored again for each mode, because the save in the previous round has overwritten it.
        store(old);
        open();
        mark({9012, 9013});
        save(c.replace);
        const TSupplierCatalogue catalogue = ReadSupplierCatalogue(*stored());
        ASSERT_EQ(catalogue.Headers.size(), 3u) << c.replace;
        EXPECT_EQ(catalogue.Headers[0][3], "Своя");
        EXPECT_EQ(catalogue.Headers[2][2], "К");
        // The items follow the dialog's list, so 9013 comes first although only 9012 was in the
        // stored catalogue.
        EXPECT_EQ(catalogue.Items, (std::vector<TCatalogueRecord>{Item9013, c.first})) << c.replace;
    }
}

TEST_F(SupplierExportTest, ADamagedStoredCatalogueIsReplacedOnlyWhenTheUserSaysSo)
{
    // Ten bytes short, this catalogue no longer has complete closing tags.
    const QByteArray good = WriteSupplierCatalogue({DefaultCatalogueHeaders("X"), {Item9012}});
    const struct {
        const char *name;
        QByteArray bytes;
        int answer;
    } cases[] = {
        {"truncated, kept", good.left(good.size() - 10), vh::ui::IdNo},
        {"deeply nested, kept", "<root><Data>" + QByteArray("<d>").repeated(200000), vh::ui::IdNo},
        {"no Data, replaced", "<root><Header Nummer=\"05/\"/></root>", vh::ui::IdYes},
    };
    for (const auto &c : cases) {
        store(c.bytes);
        open();
        mark({9013});
        const qsizetype before = ui.messages().size();
        // The first answer is for the question whether to replace. The success message follows
        // only after a yes, so only then is a second answer queued.
        ui.answer(c.answer);
        if (c.answer == vh::ui::IdYes)
            ui.answer(vh::ui::IdOk);
        dialog->btSaveNew->click();
        // Committed after a no as well, so that anything written by mistake would show up in
        // stored().
        if (dm->TrW.isActive())
            dm->TrW.commit();
        ASSERT_GT(ui.messages().size(), before) << c.name;
        EXPECT_EQ(ui.messages()[before].text, "Сохранённый каталог поставщика не читается. Заменить его новым?");
        EXPECT_EQ(ui.messages()[before].buttons(), vh::ui::Buttons::YesNo);
        if (c.answer == vh::ui::IdNo) {
            // After a no the damaged bytes must still be there unchanged.
            EXPECT_EQ(stored(), c.bytes) << c.name;
            EXPECT_EQ(ui.messages().size(), before + 1) << c.name;
        } else {
            const TSupplierCatalogue catalogue = ReadSupplierCatalogue(*stored());
            // Header 05/ could be read, but the file has no Data and so is dropped as a whole,
            // headers included.
            EXPECT_EQ(catalogue.Headers, DefaultCatalogueHeaders("Оконный двор")) << "as when none was stored";
            EXPECT_EQ(catalogue.Items, std::vector<TCatalogueRecord>{Item9013});
        }
        EXPECT_FALSE(QFile::exists(TempFolder() + "/reference_old.xml"));
    }
}

TEST_F(SupplierExportTest, MarkingActsOnTheSelectedItemRowsOnly)
{
    TfmExpVEZ &d = open();
    // The tree shows group rows as well as items, so its rows are not those of the data set;
    // indexOfSourceRow() translates from one to the other.
    auto *groups = static_cast<vh::ui::DataSetGroupModel *>(d.tvItems->model());
    ASSERT_TRUE(d.Items.locate("ID", vh::db::Value(9012)));
    // locate() moves the current record, so each row number is taken before the next search.
    const int row9012 = d.Items.currentRow();
    ASSERT_TRUE(d.Items.locate("ID", vh::db::Value(9013)));
    const int row9013 = d.Items.currentRow();
    const QModelIndex item9012 = groups->indexOfSourceRow(row9012);
    ASSERT_TRUE(item9012.isValid());
    QItemSelectionModel &selection = *d.tvItems->selectionModel();
    const auto rows = QItemSelectionModel::Select | QItemSelectionModel::Rows;
    selection.select(item9012, rows);
    selection.select(item9012.parent(), rows); // its group row
    selection.select(groups->indexOfSourceRow(row9013), rows);
    d.btSet->click();
    // Starts with a null for each row, so the comparison also proves that no unselected item was
    // marked.
    std::vector<vh::db::Value> expected(d.Items.recordCount());
    expected[row9012] = expected[row9013] = vh::db::Value(1);
    EXPECT_EQ(marks(), expected);

    selection.clearSelection();
    selection.select(groups->indexOfSourceRow(row9013), rows);
    d.btReset->click();
    // Reset writes 0 rather than null, and 9012, no longer selected, keeps its 1.
    expected[row9013] = vh::db::Value(0);
    EXPECT_EQ(marks(), expected);
    EXPECT_TRUE(d.tvItems->isEnabled());
    // Column 6 shows the mark as a check box, while column 2 stands for the columns that cannot be
    // edited.
    EXPECT_EQ(groups->data(groups->indexOfSourceRow(row9012, 6), Qt::CheckStateRole), Qt::Checked);
    EXPECT_TRUE(groups->flags(groups->indexOfSourceRow(row9012, 6)) & Qt::ItemIsUserCheckable);
    EXPECT_FALSE(groups->flags(groups->indexOfSourceRow(row9012, 2)) & Qt::ItemIsEditable) << "only Исп. is edited";
}

TEST_F(SupplierExportTest, ASupplierMissingAtSaveTimeWritesNothing)
{
    // The dialog opens for an unknown name without complaint, because the supplier is looked up
    // when saving.
    open("Нет такого");
    mark({9012});
    ui.answer(vh::ui::IdOk);
    dialog->btOK->click();
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages()[0].text, "Ошибка при поиске значения по названию");
    EXPECT_EQ(ui.messages()[0].icon(), vh::ui::Icon::Error);
    // Neither the database nor the temporary folder may change: the search fails before
    // reference.xml is written.
    EXPECT_EQ(stored(), std::nullopt);
    EXPECT_FALSE(QFile::exists(TempFolder() + "/reference.xml"));
}

} // namespace
