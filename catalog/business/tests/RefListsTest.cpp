/*
 * Drives the currency, region and workshop frames as a user would, through buttons, datasets and
 * grid models, and compares what the database then holds. A test that needs special rows or
 * constraints calls prepare before show, because show reads the lists at once. Results are read
 * with committed, so a change has to reach the database and not just the grid. Several tests also
 * expect dm->TrW to be inactive at the end, which means no write transaction was left open.
 */
#include "catalog/business/CurrencyFrame.h"
#include "catalog/business/RegionFrame.h"
#include "catalog/business/WShopsFrame.h"

#include "testsupport/CatalogTest.h"
#include "testsupport/MouseClicks.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QTableView>
#include <QToolButton>
#include <QTreeView>

namespace {

using vh::db::Value;

// The demo's currencies EUR, RUB, STU, UAH and USD; regions 1 "Город" and 2 "Область"; workshops
// 1 "Цех ПВХ" (parameters 1 and 2) and 2 "Столярный цех" (parameter 3).
class RefListsTest : public vh::test::CatalogTest {
protected:
    // Builds the frame into the fixture member passed in, so it outlives the call and the returned
    // reference holds until that member is replaced. The data module is started here if the test
    // has not done so, since the frame's constructor needs it.
    template <class Frame>
    Frame &show(std::unique_ptr<Frame> &frame)
    {
        if (!dm)
            start();
        frame = std::make_unique<Frame>(*dm);
        frame->resize(800, 600);
        frame->show();
        frame->RefreshData();
        return *frame;
    }

    // Runs the events already queued, for changes that are written without an explicit post.
    static void settle() { QCoreApplication::processEvents(); }

    // Members of the derived class are destroyed before its base, so these frames go before
    // anything CatalogTest itself still holds.
    std::unique_ptr<TfrCurrency> currency;
    std::unique_ptr<Tfr_Region> regions;
    std::unique_ptr<TfrWShops> shops;
};

TEST_F(RefListsTest, CurrenciesAreCheckedAndKeepTheirCode)
{
    TfrCurrency &f = show(currency);
    struct Case {
        const char *id, *name, *shortName;
        const char *message;
    };
    // An empty message marks the case that must be accepted. Three spaces count as an unfilled ID,
    // and the blanks around the last name must be gone in the stored row.
    const Case cases[] = {
        {"   ", "Фунт", "ф.", "Поле \"ID\" не заполнено."},
        {"GBP", " ", "ф.", "Поле \"Полное наименование\" не заполнено."},
        {"GBP", "Фунт", "", "Поле \"Сокр. наименование\" не заполнено."},
        {"GBP", " Фунт стерлингов ", "ф.ст.", ""},
    };
    for (const Case &c : cases) {
        const int before = static_cast<int>(ui.messages().size());
        // The answer has to be ready before the click, because click runs its handlers, message
        // box included, before it returns.
        if (*c.message)
            ui.answer(vh::ui::IdOk);
        f.edId->setText(c.id);
        f.edName->setText(c.name);
        f.edShortName->setText(c.shortName);
        f.seCode->setValue(826);
        f.chActive->setChecked(true);
        f.btAdd->click();
        // An assertion that stops the test, since back() below needs at least one message.
        ASSERT_EQ(ui.messages().size(), before + (*c.message ? 1 : 0)) << c.id;
        if (*c.message) {
            EXPECT_EQ(ui.messages().back().text, c.message);
        }
    }
    EXPECT_EQ(committed("select ID, NAME, SHORT_NAME, CODE, NOT_ENABLED, VISIBLE from K_CURRENCY where ID = 'GBP'"),
              QStringList({"GBP|Фунт стерлингов|ф.ст.|826|0|1"}));

    // The list calls the key CURR_ID, while the table's own column is ID.
    ASSERT_TRUE(f.List.locate("CURR_ID", Value("USD")));
    f.LoadCurrent();
    EXPECT_EQ(f.edId->text(), "USD");
    EXPECT_TRUE(f.chActive->isChecked());
    f.edId->setText("XYZ");
    f.edName->setText("Доллар");
    f.chActive->setChecked(false);
    f.btUpd->click();
    // The row is sought by its new name, so the result shows which ID it carries: the typed XYZ is
    // ignored and USD stays. Clearing the active box is stored as NOT_ENABLED 1.
    EXPECT_EQ(committed("select ID, NAME, NOT_ENABLED from K_CURRENCY where NAME = 'Доллар'"),
              QStringList({"USD|Доллар|1"}));
    EXPECT_EQ(f.List.fieldByName("CURR_ID").asString(), "USD") << "back on the row that was current";

    ASSERT_TRUE(f.List.locate("CURR_ID", Value("GBP")));
    f.btDel->click();
    EXPECT_EQ(committed("select count(*) from K_CURRENCY where ID = 'GBP'").value(0), "0");
}

TEST_F(RefListsTest, OnAnEmptyCurrencyListChangeAndDeleteDoNothing)
{
    prepare({"delete from K_CURRENCY_EXC", "delete from K_CURRENCY"});
    TfrCurrency &f = show(currency);
    f.btUpd->click(); // an empty panel would be refused with a message
    f.btDel->click();
    EXPECT_TRUE(ui.messages().isEmpty());
    EXPECT_FALSE(dm->TrW.isActive());
}

TEST_F(RefListsTest, RegionsAreWrittenAtOnceInSTU)
{
    // Region 2 starts in USD, so the STU found later can only come from the write under test.
    prepare({"update K_REGION set CURR_ID = 'USD' where ID = 2"});
    Tfr_Region &f = show(regions);
    f.Regions.append();
    f.Regions.fieldByName("DESCR").setValue("Пригород");
    f.Regions.post();
    // Only DESCR was set by the test; the cost 0, the currency STU and the enabled flag 1 are
    // filled in on the way.
    EXPECT_EQ(committed("select DESCR, DELIVERY_COST, CURR_ID, ENABLED from K_REGION where ID > 2"),
              QStringList({"Пригород|0|STU|1"}));
    const QModelIndex price = vh::test::recordIndex(*f.tvRegions, f.Regions, 3, 1);
    EXPECT_EQ(price.data().toString(), "0,0000");

    // Writing through the model only edits the row; the post below stores it. 2750.125 times 100
    // is 275012.5, and the half is expected to round up to 275013.
    ASSERT_TRUE(f.tvRegions->model()->setData(vh::test::recordIndex(*f.tvRegions, f.Regions, 2, 1), 2750.125));
    f.Regions.post();
    EXPECT_EQ(committed("select cast(DELIVERY_COST * 100 as integer), CURR_ID from K_REGION where ID = 2"),
              QStringList({"275013|STU"}))
        << "the other currency is replaced";

    ASSERT_TRUE(f.Regions.locate("ID", Value(3)));
    f.Regions.deleteRecord();
    EXPECT_EQ(committed("select count(*) from K_REGION").value(0), "2");
    EXPECT_TRUE(ui.messages().isEmpty());
    EXPECT_FALSE(dm->TrW.isActive());
}

TEST_F(RefListsTest, AFailedRegionWriteIsShownAndTheListReadAgain)
{
    // The constraint refuses one name, so the two demo regions still satisfy it and just the
    // appended row fails.
    prepare({"alter table K_REGION add constraint CHK_REGION_CLOSED check (DESCR <> 'Пригород')"});
    Tfr_Region &f = show(regions);
    ui.answer(vh::ui::IdOk);
    f.Regions.append();
    f.Regions.fieldByName("DESCR").setValue("Пригород");
    f.Regions.post();
    ASSERT_EQ(ui.messages().size(), 1);
    // The constraint's name must appear, which a fixed text such as TDM::DatabaseErrorText would
    // not give.
    EXPECT_TRUE(ui.messages()[0].text.contains("CHK_REGION_CLOSED")) << ui.messages()[0].text.toStdString();
    EXPECT_EQ(ui.messages()[0].icon(), vh::ui::Icon::Error);
    EXPECT_EQ(f.Regions.recordCount(), 2) << "the unsaved row is gone";
    // Nothing may stay in the cache, or a later apply would send the refused row again.
    EXPECT_FALSE(f.Regions.updatesPending());
    EXPECT_FALSE(dm->TrW.isActive());
}

TEST_F(RefListsTest, WorkshopParametersFollowTheWorkshopAndKeepTheOtherColumns)
{
    // INTG and STR get recognisable values, so an edit of the value that overwrote them would
    // show.
    prepare({"update WSHOP_PARAMS set INTG = 7, STR = 'x' where ID = 2"});
    TfrWShops &f = show(shops);
    // Collects the IDs in display order, reading by row number instead of scrolling the dataset.
    auto params = [&f] {
        QStringList names;
        for (int row = 0; row < f.WShopParams.recordCount(); ++row)
            names << f.WShopParams.valueAt(row, f.WShopParams.fieldByName("ID").index()).asString();
        return names;
    };
    ASSERT_TRUE(f.WShops.locate("ID", Value(1)));
    EXPECT_EQ(params(), QStringList({"2", "1"})) << "by group, then name";
    ASSERT_TRUE(f.WShops.locate("ID", Value(2)));
    EXPECT_EQ(params(), QStringList({"3"}));
    // Back to workshop 1, whose list contains the parameter 2 edited below.
    ASSERT_TRUE(f.WShops.locate("ID", Value(1)));

    struct Case {
        const char *typed;
        const char *stored; // FLT*100|INTG|STR
    };
    // VAL keeps the text as typed, while FLT takes the number read from it with a dot as decimal
    // sign: "1,5" stops at the comma and gives 1, stored times 100 as 100; "1.5" gives 150; "abc"
    // gives 0.
    const Case cases[] = {{"1,5", "100|7|x"}, {"1.5", "150|7|x"}, {"abc", "0|7|x"}};
    for (const Case &c : cases) {
        // The third argument is the record's ID, not its position: parameter 2 stands first in
        // this list. The index is fetched anew on each pass because a write may have made the
        // previous one stale.
        const QModelIndex value = vh::test::recordIndex(*f.tvParams, f.WShopParams, 2, 3);
        ASSERT_TRUE(value.isValid());
        ASSERT_TRUE(f.tvParams->model()->setData(value, QString(c.typed)));
        settle();
        EXPECT_EQ(committed("select cast(FLT * 100 as integer), INTG, STR, VAL from WSHOP_PARAMS where ID = 2"),
                  QStringList({QString(c.stored) + "|" + c.typed}));
    }
    const QModelIndex name = vh::test::recordIndex(*f.tvParams, f.WShopParams, 2, 1);
    EXPECT_FALSE(f.tvParams->model()->flags(name) & Qt::ItemIsEditable) << "only the value is edited";
    EXPECT_FALSE(dm->TrW.isActive());
}

TEST_F(RefListsTest, WorkshopsAreWrittenAtOnce)
{
    TfrWShops &f = show(shops);
    f.WShops.append();
    f.WShops.fieldByName("DESCR").setValue("Алюминиевый цех");
    f.WShops.fieldByName("MATERIAL").setValue("A");
    f.WShops.fieldByName("MILL").setValue(1);
    f.WShops.post();
    EXPECT_EQ(committed("select DESCR, MATERIAL, MILL from WORKSHOP where ID > 2"),
              QStringList({"Алюминиевый цех|A|1"}));
    // The box shows the opposite of the field: workshop 1 is ticked with MILL 0.
    const QModelIndex mill = vh::test::recordIndex(*f.tvWShops, f.WShops, 1, 1);
    EXPECT_EQ(mill.data(Qt::CheckStateRole).toInt(), Qt::Checked) << "MILL 0 is non-standard";
    EXPECT_EQ(vh::test::recordIndex(*f.tvWShops, f.WShops, 1, 3).data().toString(), "Пластик");
    f.WShops.deleteRecord();
    EXPECT_EQ(committed("select count(*) from WORKSHOP").value(0), "2");
}

} // namespace
