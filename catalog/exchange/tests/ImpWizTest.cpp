#include "catalog/exchange/ImpWiz.h"

#include "catalog/exchange/ImportCells.h"
#include "common/files/ShellVerbs.h"
#include "platform/xlsx/testing/XlwtWriter.h"
#include "testsupport/CatalogTest.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QStackedWidget>

namespace {

// The wizard over the demo's profiles; the desktop's program is a recorded call.
class ImpWizTest : public vh::test::CatalogTest {
protected:
    void SetUp() override
    {
        CatalogTest::SetUp();
        previous = SetFileOpener([this](const QString &path) {
            opened << path;
            return true;
        });
        start();
        wizard = std::make_unique<TImpWiz>(*dm);
    }
    void TearDown() override
    {
        wizard.reset();
        SetFileOpener(previous);
        CatalogTest::TearDown();
    }

    // The first page's export, then the book as the user edits it.
    vh::xlsx::Workbook exported()
    {
        wizard->Button1Click();
        EXPECT_EQ(opened, QStringList({TImpWiz::WorkbookPath()}));
        QFile file(TImpWiz::WorkbookPath());
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return vh::xlsx::readWorkbook(file.readAll());
    }
    static void save(const vh::xlsx::Workbook &book) { vh::xlsx::writeWorkbook(book, TImpWiz::WorkbookPath()); }

    TFileOpener previous;
    QStringList opened;
    std::unique_ptr<TImpWiz> wizard;
};

} // namespace

// The profiles' 21 fields go out; edited names and prices come back, colours stay.
TEST_F(ImpWizTest, EditedProfilesComeBackAndKeepTheirColours)
{
    vh::xlsx::Workbook book = exported();
    vh::xlsx::Sheet &sheet = book.sheets.front();
    EXPECT_EQ(CellText(sheet.find(1, 1)), "ID");
    EXPECT_EQ(CellText(sheet.find(1, 21)), "NORM");
    EXPECT_EQ(QString::number(sheet.lastRow() - 1), committed("select count(*) from PROFILE").value(0));
    const QString id = CellText(sheet.find(2, 1));
    const QString colour = committed("select COLOR_ID from PROFILE where ID = " + id).value(0);
    sheet.setText(2, 4, "Переименован");
    sheet.setNumber(2, 5, 12345.67);
    sheet.setNumber(2, 8, 0);
    save(book);
    EXPECT_EQ(wizard->Pages->currentIndex(), 1);
    wizard->Button1Click();
    EXPECT_EQ(wizard->Pages->currentIndex(), 2);
    EXPECT_EQ(wizard->Button1->text(), "Финиш");
    EXPECT_EQ(committed("select DESCR, cast(COST_ZKUP * 100 as integer), COLOR_ID from PROFILE where ID = " + id),
              QStringList({"Переименован|1234567|" + colour}));
    EXPECT_TRUE(ui.messages().isEmpty());
}

// The spreadsheet program may save the wizard's file in the old binary format under the same name.
TEST_F(ImpWizTest, AFileSavedInTheOldFormatIsReadToo)
{
    vh::xlsx::Workbook book = exported();
    vh::xlsx::Sheet &sheet = book.sheets.front();
    const QString id = CellText(sheet.find(2, 1));
    sheet.setText(2, 4, "Сохранён как .xls");
    sheet.setNumber(2, 5, 765.43);
    vh::xlsx::writeWithXlwt(book, TImpWiz::WorkbookPath());
    wizard->Button1Click();
    EXPECT_EQ(wizard->Pages->currentIndex(), 2);
    EXPECT_EQ(committed("select DESCR, cast(COST_ZKUP * 100 as integer) from PROFILE where ID = " + id),
              QStringList({"Сохранён как .xls|76543"}));
    EXPECT_TRUE(ui.messages().isEmpty());
}

// "Отменить импорт" reads nothing; an empty sheet imports nothing and still goes on.
TEST_F(ImpWizTest, SkippedOrEmptyImportsChangeNothing)
{
    const QStringList before = committed("select ID, DESCR, COST_ZKUP from PROFILE order by ID");
    vh::xlsx::Workbook book = exported();
    book.sheets.front().setText(2, 4, "Не должно попасть");
    save(book);
    wizard->cbSkipImport->setChecked(true);
    wizard->Button1Click();
    EXPECT_EQ(wizard->Pages->currentIndex(), 2);
    wizard->Button2Click();
    wizard->cbSkipImport->setChecked(false);
    vh::xlsx::Workbook empty;
    empty.addSheet("PROFILE").setText(1, 1, "ID");
    save(empty);
    wizard->Button1Click();
    EXPECT_EQ(wizard->Pages->currentIndex(), 2);
    EXPECT_FALSE(dm->TrW.isActive());
    EXPECT_EQ(committed("select ID, DESCR, COST_ZKUP from PROFILE order by ID"), before);
}

// A faulty row rolls the whole import back, is shown with its row and keeps the wizard on page 2.
TEST_F(ImpWizTest, AFaultyRowRollsTheImportBack)
{
    const QStringList before = committed("select ID, DESCR from PROFILE order by ID");
    vh::xlsx::Workbook book = exported();
    book.sheets.front().setText(2, 4, "Первый изменён");
    book.sheets.front().setText(3, 1, "не число");
    save(book);
    ui.answer(vh::ui::IdOk);
    wizard->Button1Click();
    EXPECT_EQ(wizard->Pages->currentIndex(), 1);
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_TRUE(ui.messages()[0].text.startsWith("Строка 3")) << ui.messages()[0].text.toStdString();
    EXPECT_EQ(committed("select ID, DESCR from PROFILE order by ID"), before);
}

// A round trip writes nothing but what the user changed: the demo's empty sizes, prices and
// marks stay NULL, and a row is written (with its time) only for its changed cell.
TEST_F(ImpWizTest, ARoundTripWritesOnlyTheChangedCellsAndKeepsNulls)
{
    const QString all = "select ID, GABAR, ART, DESCR, COST_ZKUP, COST_PROD, LASTUPD, W1, W2, W3, ZAGLEN, ZT "
                        "from PROFILE order by ID";
    const QStringList before = committed(all);
    const QString nulls = "select count(*) from PROFILE where %1 is null";
    const char *fields[] = {"W1", "W2", "W3", "ZAGLEN", "COST_ZKUP", "ZT"};
    QStringList nullsBefore;
    for (const char *f : fields)
        nullsBefore << committed(nulls.arg(f)).value(0);
    ASSERT_NE(nullsBefore, QStringList({"0", "0", "0", "0", "0", "0"})) << "the demo has empty cells";

    vh::xlsx::Workbook book = exported();
    save(book);
    wizard->Button1Click();
    EXPECT_EQ(wizard->Pages->currentIndex(), 2);
    EXPECT_EQ(committed(all), before) << "an unchanged workbook writes nothing";

    // One cell changed: its row alone, and in it that cell and the time.
    const QString id = committed("select first 1 ID from PROFILE where W1 is null and ZT is null order by ID").value(0);
    ASSERT_FALSE(id.isEmpty());
    int at = 0;
    for (int r = 2; r <= book.sheets.front().lastRow() && !at; ++r)
        if (CellText(book.sheets.front().find(r, 1)) == id)
            at = r;
    ASSERT_GT(at, 0);
    book.sheets.front().setNumber(at, 9, 60);
    wizard->Button2Click(); // back to the import
    save(book);
    wizard->Button1Click();
    const QStringList after = committed(all);
    ASSERT_EQ(after.size(), before.size());
    for (int i = 0; i < after.size(); ++i) {
        if (before[i].section('|', 0, 0) != id) {
            EXPECT_EQ(after[i], before[i]);
            continue;
        }
        EXPECT_NE(after[i].section('|', 6, 6), before[i].section('|', 6, 6)) << "the time of the change";
        EXPECT_EQ(after[i].section('|', 7, 7), "60");
        EXPECT_EQ(after[i].section('|', 0, 5) + after[i].section('|', 8), before[i].section('|', 0, 5) + before[i].section('|', 8));
    }
    EXPECT_TRUE(ui.messages().isEmpty());
}

// Without a program to open it, the workbook's place is told.
TEST_F(ImpWizTest, TheWorkbooksPlaceIsToldWhenNothingOpensIt)
{
    SetFileOpener([](const QString &) { return false; });
    ui.answer(vh::ui::IdOk);
    wizard->Button1Click();
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_TRUE(ui.messages()[0].text.contains(QDir::toNativeSeparators(TImpWiz::WorkbookPath())));
    EXPECT_EQ(wizard->Pages->currentIndex(), 1);
}
