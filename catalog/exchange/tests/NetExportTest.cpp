/*
 * Runs ExportNets on a small set of suppliers, net types and costs and checks the sheets cell by
 * cell. SetUp replaces the net tables' rows with known ones, so sheet names, table positions and
 * gaps can be worked out by hand. The export writes through a TExportBook into a plain Workbook in
 * memory, and its callback decides whether it goes on.
 */
#include "catalog/exchange/NetExport.h"

#include "platform/db/Statement.h"
#include "testsupport/DbFixture.h"

#include <gtest/gtest.h>

namespace {

// A supplier with two net types: "Рулонная" priced for two widths by three heights, one pair without a
// cost row; a type with a long name and no ranges; a second supplier that uses no type.
class NetExportTest : public vh::test::DbTest {
protected:
    // Rows that carry supplier and type IDs are deleted before the suppliers and types themselves.
    // The link of supplier 902 has USED 0, which is why that supplier gets no sheet.
    void SetUp() override
    {
        DbTest::SetUp();
        for (const char *sql :
             {"delete from MOSKIT_COSTS", "delete from MOSKIT_PR_TYPES", "delete from MOSKIT_DELTA",
              "delete from MOSKIT_TYPES", "delete from MOSKIT_PROV",
              "insert into MOSKIT_PROV (ID, DESCR) values (901, 'Сетки-Юг')",
              "insert into MOSKIT_PROV (ID, DESCR) values (902, 'Без типов')",
              "insert into MOSKIT_TYPES (ID, DESCR) values (801, 'Рулонная')",
              "insert into MOSKIT_TYPES (ID, DESCR) values (802, 'Рамочная сетка повышенной прочности')",
              "insert into MOSKIT_PR_TYPES (ID, PROV, MOS_TP, USED) values (1, 901, 801, 1)",
              "insert into MOSKIT_PR_TYPES (ID, PROV, MOS_TP, USED) values (2, 901, 802, 1)",
              "insert into MOSKIT_PR_TYPES (ID, PROV, MOS_TP, USED) values (3, 902, 801, 0)"})
            run(sql);
        int id = 1;
        for (auto [w1, w2] : {std::pair{500, 700}, std::pair{700, 900}})
            for (auto [h1, h2] : {std::pair{0, 1000}, std::pair{1000, 1500}, std::pair{1500, 2000}}) {
                // Two widths by three heights would give six rows; leaving out 700 - 900 by 1500 -
                // 2000 leaves five, with IDs 1 to 5.
                if (w1 == 700 && h1 == 1500)
                    continue;
                run(QString("insert into MOSKIT_COSTS (ID, MOS_PROV, MOS_TP, W1, W2, H1, H2, SETKA_ZKUP, S_PROD) "
                            "values (%1, 901, 801, %2, %3, %4, %5, %6, 1.5)")
                        .arg(id++)
                        .arg(w1)
                        .arg(w2)
                        .arg(h1)
                        .arg(h2)
                        .arg(w1 == 500 && h1 == 0 ? "12.9" : "3"));
            }
    }

    void run(const QString &sql)
    {
        vh::db::Statement st(tr, sql);
        st.execute();
    }

    // Returns "-" for a cell that does not exist, as distinct from "" for one with empty text. The
    // name must be a valid cell name, since the parsed result is used unchecked. With 17 digits a
    // rounded price would show: 12.9 prints as 12.9, but after passing through a float as
    // 12.899999618530273.
    static QString text(const vh::xlsx::Sheet &s, const char *cell)
    {
        const auto [row, column] = *vh::xlsx::parseCellName(QString::fromLatin1(cell));
        const vh::xlsx::Cell *c = s.find(row, column);
        if (!c)
            return "-";
        return c->kind == vh::xlsx::Cell::Kind::Number ? QString::number(c->number, 'g', 17) : c->text;
    }
};

TEST_F(NetExportTest, OneSheetPerSupplierAndTypeWithEightTables)
{
    vh::xlsx::Workbook book;
    TExportBook sheets(book);
    ExportNets(tr, sheets, [] { return true; });
    ASSERT_EQ(book.sheets.size(), 2u) << "a supplier without types gives no sheet";
    EXPECT_EQ(book.sheets[0].name.toStdString(), "2 Сетки-Юг Рамочная сетка повыш") << "cut to 31 characters";
    EXPECT_EQ(book.sheets[1].name.toStdString(), "1 Сетки-Юг Рулонная");

    const vh::xlsx::Sheet &s = book.sheets[1];
    struct Case {
        const char *cell, *value;
    };
    // With three heights a table takes five rows: the header, the heights and an empty row. Table
    // k, counted from 0, starts at row 4 + 5k, so the second is at row 9 and the eighth at 39. C7
    // and C42 are the pair without a cost row.
    const Case cases[] = {
        {"A1", "Москитки"},  {"A2", "Сетки-Юг"},    {"A3", "Рулонная"},     {"F3", ""},
        {"A4", "СеткаЗ"},    {"B4", "500 - 700"},   {"C4", "700 - 900"},    {"D4", "-"},
        {"A5", "0 - 1000"},  {"A7", "1500 - 2000"}, {"B5", "12.9"},         {"C6", "3"},
        {"C7", "-"},         {"A8", "-"},           {"A9", "СеткаП"},       {"B10", "-"},
        {"A39", "ПлощадьП"}, {"C39", "700 - 900"},  {"A42", "1500 - 2000"}, {"B42", "1.5"},
        {"C42", "-"},        {"A43", "-"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(text(s, c.cell).toStdString(), c.value) << c.cell;

    const vh::xlsx::Sheet &empty = book.sheets[0];
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ(empty.find(4 + 2 * k, 1)->text, NetCostColumns()[static_cast<size_t>(k)].first) << k;
    // Without ranges a table is its caption and an empty row, so the captions stand at rows 4, 6
    // and so on to 18.
    EXPECT_EQ(empty.find(4, 2), nullptr) << "no width ranges";
    EXPECT_EQ(empty.find(5, 1), nullptr) << "no height ranges";
}

TEST_F(NetExportTest, ACancelStopsBeforeTheNextType)
{
    vh::xlsx::Workbook book;
    TExportBook sheets(book);
    bool going = true;
    int checks = 0;
    ExportNets(tr, sheets, [&] {
        // Checks are counted only while the book holds one sheet. The first three let the export
        // go on and the fourth stops it, so the sheet already begun stays and the second is never
        // added.
        if (book.sheets.size() == 1 && ++checks > 3)
            going = false;
        return going;
    });
    EXPECT_EQ(book.sheets.size(), 1u);
}

} // namespace
