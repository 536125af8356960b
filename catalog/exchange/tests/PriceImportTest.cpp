#include "catalog/exchange/PriceImport.h"

#include "catalog/exchange/ExportFile.h"
#include "catalog/exchange/NetExport.h"
#include "catalog/exchange/PriceExport.h"
#include "catalog/exchange/PriceKinds.h"
#include "platform/db/Statement.h"
#include "platform/ui/testing/ScriptedUi.h"
#include "platform/xlsx/testing/XlwtWriter.h"
#include "testsupport/DbFixture.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <map>
#include <gtest/gtest.h>

using vh::ui::IdAbort;
using vh::ui::IdIgnore;
using vh::ui::IdNo;
using vh::ui::IdRetry;
using vh::ui::IdYes;

namespace {

// Workbooks written by the export, edited as a user would, read back by the import.
class PriceImportTest : public vh::test::DbTest {
protected:
    // The export's workbook of the chosen kinds (no nets unless asked).
    vh::xlsx::Workbook exported(TPriceExportOptions options)
    {
        vh::xlsx::Workbook book;
        ExportPrices(tr, book, options, [] { return true; });
        tr.commitIfActive();
        return book;
    }
    static TPriceExportOptions only(bool TPriceExportOptions::*kind)
    {
        TPriceExportOptions options{false, false, false, false, false, false, false, false, false};
        options.*kind = true;
        return options;
    }

    // Imports the saved book, every sheet ticked unless given; true when it committed.
    bool import(const vh::xlsx::Workbook &book, std::vector<bool> ticked = {})
    {
        vh::xlsx::writeWorkbook(book, path());
        if (ticked.empty())
            ticked.assign(book.sheets.size(), true);
        return importFile(path(), ticked);
    }
    bool importFile(const QString &file, const std::vector<bool> &ticked)
    {
        run.reset();
        tr2 = std::make_unique<vh::db::Transaction>(db);
        run = std::make_unique<TPriceImport>(tr, *tr2, file, view);
        try {
            run->Run(ticked);
            tr2->commit();
            tr.commitIfActive();
            return true;
        } catch (const std::exception &error) {
            failure = QString::fromUtf8(error.what());
            tr2->rollbackIfActive();
            tr.rollbackIfActive();
            return false;
        }
    }

    QStringList rows(const QString &sql)
    {
        vh::db::Transaction read(db);
        read.start();
        vh::db::Statement st(read, sql);
        st.execute();
        QStringList out;
        while (st.fetch()) {
            QStringList cells;
            for (int c = 0; c < st.columnCount(); ++c)
                cells << st.value(c).asString();
            out << cells.join('|');
        }
        return out;
    }

    QString path() const { return dir.filePath("prices.xlsx"); }

    // Every cell's value as "sheet!A1=value", to compare workbooks by what they hold.
    static QStringList values(const vh::xlsx::Workbook &book)
    {
        QStringList out;
        for (const vh::xlsx::Sheet &s : book.sheets)
            for (const auto &[place, cell] : s.cells())
                out << s.name + '!' + vh::xlsx::cellName(place.first, place.second) + '=' +
                           (cell.kind == vh::xlsx::Cell::Kind::Text ? cell.text : QString::number(cell.number, 'g', 15));
        return out;
    }

    QTemporaryDir dir;
    vh::ui::ScriptedUi ui;
    TImportView view;
    std::unique_ptr<vh::db::Transaction> tr2; // goes after the import's statements
    std::unique_ptr<TPriceImport> run;
    QString failure;
};

} // namespace

TEST_F(PriceImportTest, TheCountPhraseFollowsTheNumber)
{
    const std::pair<int, const char *> cases[] = {
        {1, "1 строка"}, {2, "2 строки"}, {3, "3 строки"}, {4, "4 строки"}, {5, "5 строк"}, {21, "21 строк"}};
    for (const auto &[count, phrase] : cases)
        EXPECT_EQ(TPriceImport::CountPhrase(count), QString::fromUtf8(phrase));
}

// Prices come back to the cent; a new material without paint cells gets no paint row and a colour
// name that matches nothing gives no colour.
TEST_F(PriceImportTest, MaterialsKeepTheirPricesAndInsertNewOnes)
{
    vh::xlsx::Workbook book = exported(only(&TPriceExportOptions::Materials));
    vh::xlsx::Sheet &sheet = book.sheets.front();
    sheet.setNumber(2, 9, 12345.67);
    const QString id = QString::number(sheet.find(2, 1)->number);
    const int row = sheet.lastRow() + 1;
    sheet.setText(row, 5, "Новый материал");
    sheet.setText(row, 8, "Нет такого цвета");
    sheet.setNumber(row, 9, 0.1);
    ASSERT_TRUE(import(book)) << failure.toStdString();
    EXPECT_EQ(rows("select cast(COST_ZKUP * 10000 as bigint) from PROFILE where ID = " + id), QStringList({"123456700"}));
    EXPECT_EQ(rows("select coalesce(P.COLOR_ID, -1), cast(P.COST_ZKUP * 100 as integer), (select count(*) from "
                   "S_KRAS_LAMIN K where K.ID = P.ID) from PROFILE P where P.DESCR = 'Новый материал'"),
              QStringList({"-1|10|0"}));
    EXPECT_EQ(run->ErrorCount, 0);
}

// The sheet writes the standard units it holds: a row deleted from it stays as stored, a row without
// ID is added with a new one, -4 is kept when 4 is a size, "Сендвич" reads as a sandwich; faulty rows
// skipped keep their stored values and are counted.
TEST_F(PriceImportTest, StandardUnitsWriteTheRowsOfTheSheet)
{
    vh::xlsx::Workbook book = exported(only(&TPriceExportOptions::StdUnits));
    vh::xlsx::Sheet &sheet = book.sheets.front();
    ASSERT_EQ(sheet.find(1, 1)->text, "Стеклопакеты");
    // Rows 2..8 hold 800..806 in the export's order; find them by ID.
    std::map<int, int> at;
    for (int r = 2; r <= sheet.lastRow(); ++r)
        at[static_cast<int>(sheet.find(r, 1)->number)] = r;
    ASSERT_EQ(at.size(), 7u);
    sheet.setNumber(at[800], 1, 0);      // a new ID
    sheet.setText(at[801], 3, "Сендвич"); // one pane
    sheet.setNumber(at[802], 4, -4);
    sheet.setNumber(at[803], 4, 5); // no such size: skipped
    // 804 deleted: the rows below it move up.
    vh::xlsx::Sheet shorter(sheet.name);
    for (const auto &[place, cell] : sheet.cells())
        if (place.first != at[804])
            shorter.cell(place.first > at[804] ? place.first - 1 : place.first, place.second) = cell;
    sheet = shorter;
    ui.answer(IdIgnore).answer(IdNo);
    ASSERT_TRUE(import(book)) << failure.toStdString();
    EXPECT_EQ(rows("select ID from GLASS_STD_COST order by ID"),
              QStringList({"800", "801", "802", "803", "804", "805", "806", "807"}));
    EXPECT_EQ(rows("select G1 from GLASS_STD_COST where ID = 803"), QStringList({"4"}));
    EXPECT_EQ(rows("select PACK_TYPE, G1, coalesce(G2, 0), coalesce(F1, 0) from GLASS_STD_COST where ID = 801"),
              QStringList({"-1|4|0|0"}));
    EXPECT_EQ(rows("select G1 from GLASS_STD_COST where ID = 802"), QStringList({"-4"}));
    EXPECT_EQ(run->ErrorCount, 1);
    ASSERT_EQ(ui.messages().size(), 2);
    EXPECT_TRUE(ui.messages()[0].text.contains("Не существующий размер стекла"));
    EXPECT_TRUE(ui.messages()[0].text.contains("ячейка D")) << "the cell is named";

    // And back: the sandwich is written with its usual name.
    const vh::xlsx::Workbook again = exported(only(&TPriceExportOptions::StdUnits));
    bool sandwich = false;
    for (int r = 2; r <= again.sheets.front().lastRow(); ++r)
        sandwich = sandwich || again.sheets.front().find(r, 3)->text == "Сэндвич";
    EXPECT_TRUE(sandwich);
}

// A supplier missing from the catalog is asked for once per name and found by the later rows.
TEST_F(PriceImportTest, ANewSupplierIsAskedForOnce)
{
    vh::xlsx::Workbook book = exported(only(&TPriceExportOptions::StdUnits));
    vh::xlsx::Sheet &sheet = book.sheets.front();
    for (int r = 2; r <= sheet.lastRow(); ++r)
        sheet.setText(r, 2, "Новый завод");
    ui.answer(IdYes);
    ASSERT_TRUE(import(book)) << failure.toStdString();
    EXPECT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(rows("select count(*) from GLASS_PROVIDERS where DESCR = 'Новый завод'"), QStringList({"1"}));
    EXPECT_EQ(rows("select count(distinct PROV) from GLASS_STD_COST"), QStringList({"1"}));

    // Refused: the import ends and nothing stays.
    sheet.setText(2, 2, "Другой завод");
    ui.answer(IdNo);
    EXPECT_FALSE(import(book));
    EXPECT_EQ(failure, "Неизвестный поставщик: Другой завод");
}

// A retry reads the file again: a row the user corrected and saved meanwhile is taken, uncounted.
TEST_F(PriceImportTest, ARetryTakesTheCorrectedFile)
{
    vh::xlsx::Workbook book = exported(only(&TPriceExportOptions::StdUnits));
    book.sheets.front().setNumber(2, 4, 5);
    int opened = 0;
    view.OpenWorkbook = [&](const QString &file) {
        ++opened;
        vh::xlsx::Workbook fixed = book;
        fixed.sheets.front().setNumber(2, 4, 6);
        vh::xlsx::writeWorkbook(fixed, file);
    };
    ui.answer(IdRetry);
    ASSERT_TRUE(import(book)) << failure.toStdString();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(run->ErrorCount, 0);
    EXPECT_EQ(rows("select count(*) from GLASS_STD_COST where G1 = 6"), QStringList({"1"}));
}

// A price cell holding a formula that another program saved without its value (openpyxl does)
// refuses the import by its sheet and cell instead of writing 0; nothing is written.
TEST_F(PriceImportTest, AFormulaWithoutItsValueIsRefusedByItsCell)
{
    const QStringList before = rows("select ID, COST_ZKUP from PROFILE order by ID");
    const vh::xlsx::Workbook book = exported(only(&TPriceExportOptions::Materials));
    vh::xlsx::writeWorkbook(book, path());
    QProcess python;
    python.start("/usr/bin/python3", {"-c", "import sys, openpyxl\n"
                                            "wb = openpyxl.load_workbook(sys.argv[1])\n"
                                            "wb.worksheets[0]['I2'] = '=2*3'\n"
                                            "wb.save(sys.argv[1])\n",
                                      path()});
    ASSERT_TRUE(python.waitForFinished(30000));
    ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();

    EXPECT_FALSE(importFile(path(), {true}));
    EXPECT_TRUE(failure.startsWith("Лист \"" + book.sheets.front().name + "\", ячейка I2: формула без сохраненного значения."))
        << failure.toStdString();
    EXPECT_TRUE(failure.contains("сохраните ее")) << failure.toStdString();
    EXPECT_EQ(rows("select ID, COST_ZKUP from PROFILE order by ID"), before);
}

// An abort on the fifth sheet undoes the four before it; an unticked sheet and an unknown A1 are
// not read.
TEST_F(PriceImportTest, AnAbortUndoesEverySheetAndUntickedSheetsAreNotRead)
{
    const QStringList before = rows("select ID, COST_ZKUP from PROFILE order by ID");
    vh::xlsx::Workbook book = exported({});
    for (vh::xlsx::Sheet &s : book.sheets)
        if (s.find(1, 1)->text == "Материалы")
            for (int r = 2; r <= s.lastRow(); ++r)
                s.setNumber(r, 9, 1);
    ASSERT_GE(book.sheets.size(), 5u);
    // The fifth sheet: a glass replacement with an unknown size.
    vh::xlsx::Workbook five;
    for (const char *kind : {"Материалы", "Фурнитура", "Стеклопакеты", "Замена стекол"})
        for (const vh::xlsx::Sheet &s : book.sheets)
            if (s.find(1, 1)->text == kind)
                five.sheets.push_back(s);
    vh::xlsx::Sheet faulty = five.sheets[3];
    faulty.name = "Замена 2";
    faulty.setNumber(2, 3, 5);
    five.sheets.push_back(faulty);
    ui.answer(IdAbort);
    EXPECT_FALSE(import(five));
    EXPECT_EQ(failure, "Импорт отменен пользователем");
    EXPECT_EQ(run->CurrentSheet, faulty.name + "\r\n");
    EXPECT_EQ(rows("select ID, COST_ZKUP from PROFILE order by ID"), before);

    // Unticked, the faulty sheet is not read; a sheet of another A1 is passed over.
    five.sheets[1].setText(1, 1, "Прочее");
    ASSERT_TRUE(import(five, {true, true, true, true, false})) << failure.toStdString();
    EXPECT_EQ(rows("select count(*) from PROFILE where COST_ZKUP = 1"),
              rows("select count(*) from PROFILE where DESCR <> ''"));
}

// A net sheet's three heights by four widths give twelve cost rows beside the demo's two other
// ranges, which stay; 12,9 keeps its decimals.
TEST_F(PriceImportTest, NetTablesInsertEveryRangePair)
{
    const QStringList pair = rows("select first 1 P.DESCR, T.DESCR from MOSKIT_PR_TYPES U join MOSKIT_PROV P on P.ID = "
                                  "U.PROV join MOSKIT_TYPES T on T.ID = U.MOS_TP");
    ASSERT_EQ(pair.size(), 1);
    vh::xlsx::Workbook book;
    vh::xlsx::Sheet &s = book.addSheet("Москитки");
    s.setText(1, 1, "Москитки");
    s.setText(2, 1, pair[0].section('|', 0, 0));
    s.setText(3, 1, pair[0].section('|', 1, 1));
    const int header = 4;
    s.setText(header, 1, "СеткаЗ");
    for (int w = 0; w < 4; ++w)
        s.setText(header, 2 + w, QString("%1 - %2").arg(w * 100).arg(w * 100 + 99));
    for (int h = 0; h < 3; ++h) {
        s.setText(header + 1 + h, 1, QString("%1 - %2").arg(h * 500).arg(h * 500 + 499));
        for (int w = 0; w < 4; ++w)
            s.setNumber(header + 1 + h, 2 + w, 12.9);
    }
    ASSERT_TRUE(import(book)) << failure.toStdString();
    EXPECT_EQ(rows("select count(*), cast(min(SETKA_ZKUP) * 100 as integer), cast(max(SETKA_ZKUP) * 100 as integer), "
                   "max(W2), max(H2) from MOSKIT_COSTS C join "
                   "MOSKIT_PROV P on P.ID = C.MOS_PROV where P.DESCR = '" +
                   pair[0].section('|', 0, 0) + "' and C.W2 < 1000 and C.H2 < 2000"),
              QStringList({"12|1290|1290|399|1499"}));
    EXPECT_EQ(rows("select ID, cast(SETKA_ZKUP * 100 as integer) from MOSKIT_COSTS where ID <= 2 order by ID"),
              QStringList({"1|300", "2|400"}));
}

// The same edited sheets saved in the old binary format by an independent writer import as their
// .xlsx twin does, a faulty row retried after the user saved the file again included; a damaged one
// changes nothing.
TEST_F(PriceImportTest, AnOldFormatWorkbookImportsAsItsXlsxTwin)
{
    const vh::xlsx::Workbook original = exported({});
    vh::xlsx::Workbook book = original;
    vh::xlsx::Sheet *materials = book.sheet("Материалы");
    ASSERT_NE(materials, nullptr);
    for (int r = 2; r <= materials->lastRow(); ++r)
        materials->setNumber(r, 9, 100 + r + 0.25);
    vh::xlsx::Sheet *units = book.sheet("Стеклопакеты");
    ASSERT_NE(units, nullptr);
    units->setText(2, 3, "Сендвич");
    const std::vector<bool> all(book.sheets.size(), true);

    // A damaged file: nothing is written.
    const QString binary = dir.filePath("prices.xls");
    vh::xlsx::writeWithXlwt(book, binary);
    QFile file(binary);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray good = file.readAll();
    file.close();
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(good.left(good.size() / 2));
    file.close();
    EXPECT_FALSE(importFile(binary, all));
    EXPECT_TRUE(failure.startsWith("Книга повреждена: ")) << failure.toStdString();
    EXPECT_EQ(values(exported({})), values(original));

    // A size the catalog lacks: the user corrects it in the file, saves it, and the row is read again.
    vh::xlsx::Workbook faulty = book;
    faulty.sheet("Стеклопакеты")->setNumber(3, 4, 5);
    vh::xlsx::writeWithXlwt(faulty, binary);
    view.OpenWorkbook = [&](const QString &shown) {
        EXPECT_EQ(shown, binary);
        vh::xlsx::writeWithXlwt(book, binary);
    };
    ui.answer(IdRetry);
    ASSERT_TRUE(importFile(binary, all)) << failure.toStdString();
    EXPECT_EQ(run->ErrorCount, 0);
    vh::xlsx::Workbook afterBinary = exported({});
    EXPECT_NE(values(afterBinary), values(original));
    EXPECT_EQ(afterBinary.sheet("Материалы")->find(2, 9)->number, 102.25);

    view.OpenWorkbook = nullptr;
    ASSERT_TRUE(import(book)) << failure.toStdString();
    EXPECT_EQ(values(exported({})), values(afterBinary));
}

// An export read back unchanged changes nothing: every priced table keeps its rows, their IDs and
// the columns the workbook does not carry (the sale coefficients K_ID, the non-standard unit for any
// construction type). A price changed in the workbook changes that cell alone.
TEST_F(PriceImportTest, AnExportReadBackKeepsEveryRowAndColumn)
{
    const QStringList tables[] = {
        {"GLASS_STD_COST", "select * from GLASS_STD_COST order by ID"},
        {"GLASS_NOSTAND", "select * from GLASS_NOSTAND order by ID"},
        {"GLASS_COST_CHG", "select * from GLASS_COST_CHG order by ID"},
        {"FRAME_COST_CHG", "select * from FRAME_COST_CHG order by ID"},
        {"MOSKIT_COSTS", "select * from MOSKIT_COSTS order by ID"},
        {"PROFILE", "select ID, COST_ZKUP, COST_PROD, COST_PROD_DOP, K_ID from PROFILE order by ID"},
        {"FUR_COMPONENTS", "select ID, COST_ZKUP, COST_PROD, K_ID from FUR_COMPONENTS order by ID"},
    };
    std::map<QString, QStringList> before;
    for (const QStringList &t : tables)
        before[t[0]] = rows(t[1]);
    ASSERT_FALSE(before["GLASS_NOSTAND"].isEmpty());
    ASSERT_FALSE(before["MOSKIT_COSTS"].isEmpty());

    vh::xlsx::Workbook book = exported({});
    ASSERT_TRUE(import(book)) << failure.toStdString();
    EXPECT_EQ(run->ErrorCount, 0);
    for (const QStringList &t : tables)
        EXPECT_EQ(rows(t[1]), before[t[0]]) << t[0].toStdString();

    // The table of the width's sale price on the demo's net sheet: its first range pair.
    vh::xlsx::Sheet *nets = nullptr;
    for (vh::xlsx::Sheet &s : book.sheets)
        if (s.find(1, 1) && s.find(1, 1)->text == "Москитки")
            nets = &s;
    ASSERT_NE(nets, nullptr);
    QString caption;
    for (const auto &[text, column] : NetCostColumns())
        if (column == "WIDTH_PROD")
            caption = text;
    int widthProd = 0;
    for (int r = 4; r <= nets->lastRow() && !widthProd; ++r)
        if (nets->find(r, 1) && nets->find(r, 1)->text == caption)
            widthProd = r;
    ASSERT_GT(widthProd, 0);
    nets->setNumber(widthProd + 1, 2, 21.5);
    ASSERT_TRUE(import(book)) << failure.toStdString();
    EXPECT_EQ(rows("select ID, WIDTH_ZKUP, WIDTH_PROD, S_PROD, K_ID from MOSKIT_COSTS order by ID"),
              QStringList({"1|15|21,5|100|", "2|18|24|120|1"}));
}
