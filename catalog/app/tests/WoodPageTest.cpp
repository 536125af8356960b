#include "catalog/app/CatalogRegistry.h"
#include "catalog/materials/WoodDM.h"
#include "catalog/ui/pages/WoodCutterPage.h"
#include "catalog/ui/tests/MainFormFixture.h"

#include <QColor>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QImage>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QStyleOptionViewItem>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTableWidget>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// The page "Дерево" over the wood module, on the demo's wooden profile system 2 with its cutters.
class WoodPageTest : public MainFormTest {
protected:
    // As the program frees them: the window, then the wood module, then the main module.
    void TearDown() override
    {
        form.reset();
        catalog::WoodDM = nullptr;
        wood.reset();
        MainFormTest::TearDown();
    }

    TForm1 &open(TCatalogDialogs dialogs = {})
    {
        TForm1 &f = start("MANAGER", {}, std::move(dialogs), {}, CatalogHooks());
        wood = std::make_unique<catalog::TWoodDM>(*dm, f);
        catalog::WoodDM = wood.get();
        wood->DataModuleCreate();
        EXPECT_TRUE(dm->ProfSys.locate("ID", vh::db::Value(2)));
        wood->ReopenCutters(2);
        f.WoodCutterPage->SetData(
            TWoodCutterData{&wood->Frez, &wood->Oper, &wood->FrezOper, &wood->WoodSorts, &wood->FrezLookup});
        f.ClickNavItem("nvRefItem5");
        return f;
    }

    // The cutter grid's row of the cutter, -1 when it is not listed.
    int cutterRow(int32_t id)
    {
        QAbstractItemModel *rows = form->WoodCutterPage->tvFrez->model();
        const int idColumn = form->WoodCutterPage->CutterColumn("ID");
        for (int r = 0; r < rows->rowCount(); ++r)
            if (rows->index(r, idColumn).data().toInt() == id)
                return r;
        return -1;
    }

    // Clicks a navigator button of the grid.
    static void press(QTableView *grid, const char *button)
    {
        auto *b = grid->parentWidget()->findChild<QToolButton *>(QLatin1String(button));
        ASSERT_NE(b, nullptr) << button;
        b->click();
    }

    static void type(QTableView *grid, int row, int column, const QString &text)
    {
        grid->setCurrentIndex(grid->model()->index(row, column));
        ASSERT_TRUE(grid->model()->setData(grid->model()->index(row, column), text));
    }

    std::unique_ptr<catalog::TWoodDM> wood;
};

} // namespace

// The cutter of the counter-profile of the frame's glass rebate shows every value of its row, its
// related cutters by name, and "Корр длины" in red; a click on "Парам." opens its milling
// parameters.
TEST_F(WoodPageTest, TheCutterGridShowsEveryColumnAndOpensTheParameters)
{
    QList<int32_t> opened;
    TCatalogDialogs dialogs;
    dialogs.WoodFrezPrm = [&opened](int32_t cutter) { opened << cutter; };
    TForm1 &f = open(dialogs);
    QTableView *grid = f.WoodCutterPage->tvFrez;
    const int row = cutterRow(8);
    ASSERT_GE(row, 0);
    const struct {
        const char *caption;
        const char *text;
    } cells[] = {{"Описание", "Контрпрофиль: Рама: фальц под стеклопакет 68"},
                 {"Операция", "Контрпрофиль"},
                 {"Корр длины", "0,00"},
                 {"Глубина фрезеровки", "20,00"},
                 {"Глубина под пакет", "0,00"},
                 {"Глубина под створку", "20,00"},
                 {"Глубина под импост", "0,00"},
                 {"Контрфреза", "Рама: фальц под стеклопакет 68"},
                 {"Шип", "Шип 68"},
                 {"Проушина", "Проушина 68"},
                 {"Импост", "Импостный шип 68"},
                 {"Парам.", "0"},
                 {"Выборка штапика", ""},
                 {"Корр. длины шипа", "2"},
                 {"Корр. длины проушины", "1"},
                 {"Обгонка", ""},
                 {"Водоотлив. борт.", "0"},
                 {"Корр инстр", "0,5"},
                 {"ID", "8"},
                 {"Разворот углов", ""}};
    QAbstractItemModel *rows = grid->model();
    ASSERT_EQ(rows->columnCount(), int(std::size(cells)));
    for (int c = 0; c < rows->columnCount(); ++c) {
        SCOPED_TRACE(cells[c].caption);
        EXPECT_EQ(rows->headerData(c, Qt::Horizontal).toString(), QString::fromUtf8(cells[c].caption));
        EXPECT_EQ(rows->index(row, c).data().toString(), QString::fromUtf8(cells[c].text));
    }
    // Drawn as the grid draws its cells: red text in "Корр длины" alone.
    const auto redPixels = [grid](const QModelIndex &cell) {
        QImage image(100, 30, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        QStyleOptionViewItem option;
        option.initFrom(grid);
        option.rect = image.rect();
        grid->itemDelegateForIndex(cell)->paint(&painter, option, cell);
        painter.end();
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                count += c.red() > 180 && c.green() < 90 && c.blue() < 90;
            }
        return count;
    };
    EXPECT_GT(redPixels(rows->index(row, f.WoodCutterPage->CutterColumn("CORRECT_LENGTH"))), 0);
    EXPECT_EQ(redPixels(rows->index(row, f.WoodCutterPage->CutterColumn("DEPTH"))), 0);

    emit grid->clicked(rows->index(row, 0));
    EXPECT_TRUE(opened.isEmpty()) << "another column";
    const QModelIndex params = rows->index(row, f.WoodCutterPage->CutterColumn("PURP"));
    grid->setCurrentIndex(params);
    emit grid->clicked(params);
    EXPECT_EQ(opened, QList<int32_t>{8});
}

// The navigators add and delete a cutter of the current system, the cutter-by-operation grid
// following, and a wood sort.
TEST_F(WoodPageTest, TheNavigatorsAddAndDeleteCuttersAndSorts)
{
    TForm1 &f = open();
    TWoodCutterPage &page = *f.WoodCutterPage;
    const int cutters = page.WoodGrid->rowCount();
    press(page.tvFrez, "nbInsert");
    const int added = wood->Frez.currentRow();
    type(page.tvFrez, added, 0, "Фреза новая");
    press(page.tvFrez, "nbPost");
    EXPECT_EQ(committed("select SYS from WD_FREZ where DESCR = 'Фреза новая'"), QStringList{"2"});
    EXPECT_EQ(page.WoodGrid->rowCount(), cutters + 1) << "the new cutter's row";
    const int32_t id = committed("select ID from WD_FREZ where DESCR = 'Фреза новая'").value(0).toInt();
    ASSERT_GE(cutterRow(id), 0);
    page.tvFrez->setCurrentIndex(page.tvFrez->model()->index(cutterRow(id), 0));
    vh::ui::ScriptedUi ui;
    ui.answer(vh::ui::IdOk).answer(vh::ui::IdOk); // "Удалить запись?", for the cutter and the sort
    press(page.tvFrez, "nbDelete");
    EXPECT_EQ(committed("select count(*) from WD_FREZ where DESCR = 'Фреза новая'"), QStringList{"0"});
    EXPECT_EQ(page.WoodGrid->rowCount(), cutters);

    QTableView *sorts = page.tvWoodSorts;
    press(sorts, "nbInsert");
    const int sort = wood->WoodSorts.currentRow();
    type(sorts, sort, 0, "Дуб");
    type(sorts, sort, 1, "Д");
    press(sorts, "nbPost");
    dm->TrW.commitIfActive(); // the main module's commit after a second without activity
    EXPECT_EQ(committed("select FAB from WD_SORT where DESCR = 'Дуб'"), QStringList{"Д"});
    sorts->setCurrentIndex(sorts->model()->index(sort, 0));
    press(sorts, "nbDelete");
    dm->TrW.commitIfActive();
    EXPECT_EQ(committed("select count(*) from WD_SORT where DESCR = 'Дуб'"), QStringList{"0"});
    EXPECT_EQ(committed("select count(*) from WD_SORT"), QStringList{"2"}) << "the demo's two sorts stay";
}

// A cutter's values are edited in its row as the user edits them, each through the editor its
// column opens (a number, a related cutter chosen by name, a box ticked), and posted values reach
// the database and stay shown on the row.
TEST_F(WoodPageTest, ACuttersValuesAreEditedInItsRow)
{
    TForm1 &f = open();
    QTableView *grid = f.WoodCutterPage->tvFrez;
    QAbstractItemModel *rows = grid->model();
    const int row = cutterRow(8);
    ASSERT_GE(row, 0);
    const struct {
        const char *field;
        const char *entered; // typed, or the name chosen from the list
        const char *shown;
    } edits[] = {{"DPTH_GLASS", "12,5", "12,50"},
                 {"INSTR_DELTA", "1,5", "1,5"},
                 {"CONTR", "Рама: фальц под доборный брус 68", "Рама: фальц под доборный брус 68"},
                 {"IMPOST", "Шип 68", "Шип 68"},
                 {"LNGTH_PIN", "3", "3"}};
    for (const auto &e : edits) {
        SCOPED_TRACE(e.field);
        const QModelIndex cell = rows->index(row, f.WoodCutterPage->CutterColumn(e.field));
        ASSERT_TRUE(cell.flags() & Qt::ItemIsEditable);
        grid->setCurrentIndex(cell);
        QAbstractItemDelegate *delegate = grid->itemDelegateForIndex(cell);
        QStyleOptionViewItem option;
        option.initFrom(grid);
        QWidget *editor = delegate->createEditor(grid->viewport(), option, cell);
        ASSERT_NE(editor, nullptr);
        delegate->setEditorData(editor, cell);
        const QString entered = QString::fromUtf8(e.entered);
        if (auto *box = qobject_cast<QComboBox *>(editor)) {
            const int item = box->findText(entered);
            ASSERT_GE(item, 0) << "offered among the system's cutters";
            box->setCurrentIndex(item);
        } else if (auto *number = qobject_cast<QDoubleSpinBox *>(editor)) {
            number->setValue(QLocale(QLocale::Russian).toDouble(entered));
        } else if (auto *line = qobject_cast<QLineEdit *>(editor)) {
            line->setText(entered);
        } else {
            FAIL() << "an editor of another kind: " << editor->metaObject()->className();
        }
        delegate->setModelData(editor, rows, cell);
        delete editor;
    }
    const QModelIndex overrun = rows->index(row, f.WoodCutterPage->CutterColumn("OBGON"));
    ASSERT_TRUE(rows->setData(overrun, Qt::Checked, Qt::CheckStateRole));
    press(grid, "nbPost");
    EXPECT_EQ(committed("select DPTH_GLASS, INSTR_DELTA, CONTR, IMPOST, LNGTH_PIN, OBGON from WD_FREZ where ID = 8"),
              QStringList{"12,5|1,5|9|1|3|1"});
    const int shownRow = cutterRow(8);
    ASSERT_GE(shownRow, 0);
    for (const auto &e : edits)
        EXPECT_EQ(rows->index(shownRow, f.WoodCutterPage->CutterColumn(e.field)).data().toString(),
                  QString::fromUtf8(e.shown))
            << e.field;
    EXPECT_EQ(rows->index(shownRow, f.WoodCutterPage->CutterColumn("OBGON")).data(Qt::CheckStateRole).toInt(),
              int(Qt::Checked));
}
