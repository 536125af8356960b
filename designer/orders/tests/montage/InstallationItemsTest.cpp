/*
 * Checks how order lines become installation records for separately mounted elements such as nets
 * and sills. The fixture adds an installation operation for nets to the demo data, creates the
 * store and defines an in-memory dataset that stands for the order's lines. The test fills it
 * through line() and passes it with the store to CollectInstallationItems, which appends to a
 * vector that already holds a product.
 */
#include "designer/orders/montage/InstallationItems.h"
#include "designer/orders/tests/montage/MntgFixture.h"

#include <gtest/gtest.h>

namespace {

using vh::db::FieldType;

// The installation of the demo, whose sill 21 is installable, with nets of type 1 installable too.
class InstallationItemsTest : public vh::test::MntgFixture {
protected:
    void SetUp() override
    {
        MntgFixture::SetUp();
        prepareInstallableNet();
        createStore();
        for (const char *name : {"PURP", "DESCR"})
            items.addFieldDef(QLatin1String(name), FieldType::VarChar, 60);
        for (const char *name : {"ID", "W", "L", "CNT"})
            items.addFieldDef(QLatin1String(name), FieldType::Integer);
        items.createDataSet();
    }
    void prepareInstallableNet()
    {
        // Gives element 1 of table 2 an operation; the net lines in the test use this id and
        // expect this table.
        run(path, {"insert into MON_DOPS (ID, ELEM_ID, TABLE_ID, DOPS_GROUP_ID, USE, MON_PROV_ID) "
                   "values (20, 1, 2, 1, 1, 1)"});
    }
    void line(const char *purp, int id, int w, int l, int count, const char *descr)
    {
        // append() opens a new record, the setters fill it and post() stores it, so each call adds
        // one finished line.
        items.append();
        items.fieldByName("PURP").setAsString(QLatin1String(purp));
        items.fieldByName("DESCR").setAsString(QString::fromUtf8(descr));
        items.fieldByName("ID").setAsInteger(id);
        items.fieldByName("W").setAsInteger(w);
        items.fieldByName("L").setAsInteger(l);
        items.fieldByName("CNT").setAsInteger(count);
        items.post();
    }

    vh::db::MemDataSet items;
};

} // namespace

// Equal nets of two positions make one element record counting both lines; a sill of another size
// makes its own; glass lines and articles without an installation operation make none. Records
// already there stay first.
TEST_F(InstallationItemsTest, ElementRecordsByArticleAndSize)
{
    // This line and the MSKO line below share article and size but not purpose, and give one
    // record with the count 2 + 3 = 5.
    line("MSKP", 1, 600, 1000, 2, "Сетка");
    line("PDK1", 21, 300, 1500, 1, "Подоконник");
    line("MSKO", 1, 600, 1000, 3, "Сетка");
    // Same id and size as the first sill: if the purpose were ignored, that sill would count 5
    // instead of 1.
    line("GLSP", 21, 300, 1500, 4, "Стеклопакет");
    line("PROF", 9999, 0, 1000, 1, "Профиль");
    line("PDK1", 21, 350, 1500, 1, "Подоконник");
    // Leaves the second line current, so that a walk over the dataset that didn't return to its
    // place would be noticed at the end.
    items.first();
    items.next();

    MontageInputRec product;
    product.MON_GROUP = 2;
    product.NumPos = 1;
    std::vector<MontageInputRec> records = {product};
    CollectInstallationItems(items, *store, records);

    struct Expected {
        int elem, table, count;
        double w, l;
        const char *descr;
    } expected[] = {{1, 2, 5, 600, 1000, "Сетка 600x1000"},
                    {21, 1, 1, 300, 1500, "Подоконник 300x1500"},
                    {21, 1, 1, 350, 1500, "Подоконник 350x1500"}};
    // One product and three elements; an assertion, because the loop below indexes up to
    // records[3]. The elements follow in the order in which their article and size first appear.
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[0].MON_GROUP, 2);
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const MontageInputRec &r = records[i + 1];
        EXPECT_EQ(r.MON_GROUP, 3);
        EXPECT_EQ(r.ELEM_ID, expected[i].elem);
        EXPECT_EQ(r.TABLE_ID, expected[i].table);
        EXPECT_EQ(r.WinCnt, expected[i].count);
        EXPECT_EQ(r.W, expected[i].w);
        EXPECT_EQ(r.L, expected[i].l);
        EXPECT_EQ(r.DESCR, QString::fromUtf8(expected[i].descr));
    }
    EXPECT_EQ(items.recNo(), 2) << "the current line is kept";
}
