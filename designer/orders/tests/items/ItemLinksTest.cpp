#include "designer/orders/tests/items/ItemPricesFixture.h"

#include <gtest/gtest.h>

namespace {

// The articles of the price fixture with these attached to the extra profile 9106:
//  IRON 901: 9103 cap ZPDK, variant "S"       IRON 903: 9106 itself, 2 a piece, outside and inside
//  IRON 902: 9103 cap ZPDK, 1 a piece          IRON 904: 9107 panel (square metres), 1 a piece
// and three more caps "Заглушка" in the colour 83: 9111 retired, 9112, 9114. The standard colour
// 9016 stands for colour 83 in caps; 7016 has no link.
class ItemLinksTest : public vh::test::ItemPricesFixture {
protected:
    void SetUp() override
    {
        ItemPricesFixture::SetUp();
        QStringList rows;
        for (int id : {9111, 9112, 9114})
            rows << QStringLiteral("insert into PROFILE (ID, DESCR, PURP, COST_PROD, COST_PROD_DOP, COST_ZKUP, "
                                   "COST_GROUP, UNITS, NORM, COLOR_ID, UN_USE) values (%1, 'Заглушка', 'ZPDK', 45, 45, "
                                   "30, 1, 1, 0, 83, %2)")
                        .arg(id)
                        .arg(id == 9111 ? 1 : 0);
        rows << "insert into IRON (ID, PROF_ID, IRN_ID, CNT, VAR, INT_COL, OUT_COL) values (901, 9106, 9103, 1, 'S', "
                "0, 1)"
             << "insert into IRON (ID, PROF_ID, IRN_ID, CNT, VAR, INT_COL, OUT_COL) values (902, 9106, 9103, 1, '', 0, "
                "1)"
             << "insert into IRON (ID, PROF_ID, IRN_ID, CNT, INT_COL, OUT_COL, INVERT_COL, NO_RAL) "
                "values (903, 9106, 9106, 2, 1, 1, 1, 1)"
             << "insert into IRON (ID, PROF_ID, IRN_ID, CNT) values (904, 9106, 9107, 1)"
             << "insert into K_COLOR_LINK (ID, STANDART_COLOR_ID, PURP, COLOR_ID) values (901, 10, 'ZPDK', 83)";
        prepare(rows);
        store->FLinkReady = true;
    }

    // An AddInf row as the filling makes it, with these values.
    void link(int32_t article, const char *purp, int32_t perPiece, const char *colors, int32_t bits, bool ticked = true,
              const QString &descr = {})
    {
        store->AddInf.append();
        set("ID", article);
        set("IRON_ID", article - 9000);
        set("PURP", QString::fromLatin1(purp));
        set("CNT", perPiece);
        set("DESCR", descr);
        set("KRAS", QString::fromLatin1(colors));
        set("KRS_POSIB", bits);
        set("KRS_CHECK", 0);
        set("USE", ticked);
        set("HAND_PRICE", false);
        store->AddInf.post();
    }
    void set(const char *field, const vh::db::Value &value)
    {
        store->AddInf.fieldByName(QLatin1String(field)).setValue(value);
    }
    // The AddInf row of an attached item.
    bool linkOf(int32_t ironId) { return store->AddInf.locate("IRON_ID", ironId); }
    QString linkText(const char *field) { return store->AddInf.fieldByName(QLatin1String(field)).asString(); }
    int32_t linkInt(const char *field) { return store->AddInf.fieldByName(QLatin1String(field)).asInteger(); }
};

// The list holds every attached item; a cap of variant "S" arrives unticked, the others ticked;
// the rule bits are kept only with the rules asked for and a colour string.
TEST_F(ItemLinksTest, FillingTheList)
{
    store->FillLinkedItems(9106, "9016@7016@", true);
    ASSERT_EQ(store->AddInf.recordCount(), 4);
    struct Case {
        int32_t iron, article, count;
        bool ticked;
        int32_t bits;
    };
    const Case cases[] = {{901, 9103, 1, false, 2},
                          {902, 9103, 1, true, 2},
                          {903, 9106, 2, true, 1 | 2 | 8 | 16},
                          {904, 9107, 1, true, 0}};
    for (const Case &c : cases) {
        ASSERT_TRUE(linkOf(c.iron)) << c.iron;
        EXPECT_EQ(linkInt("ID"), c.article) << c.iron;
        EXPECT_EQ(linkInt("CNT"), c.count) << c.iron;
        EXPECT_EQ(store->AddInf.fieldByName("USE").asBoolean(), c.ticked) << c.iron;
        EXPECT_EQ(linkInt("KRS_POSIB"), c.bits) << c.iron;
        EXPECT_EQ(linkText("KRAS"), "9016@7016@") << c.iron;
        EXPECT_EQ(linkInt("KRS_CHECK"), 0) << c.iron;
    }
    linkOf(902);
    EXPECT_EQ(linkText("DESCR"), "Заглушка");

    store->FillLinkedItems(9106, "9016@7016@", false);
    linkOf(903);
    EXPECT_EQ(linkInt("KRS_POSIB"), 0) << "rules not asked for";
    store->FillLinkedItems(9106, "", true);
    linkOf(903);
    EXPECT_EQ(linkInt("KRS_POSIB"), 0) << "no colour string";

    store->FillLinkedItems(9101, "", true);
    EXPECT_TRUE(store->AddInf.isEmpty()) << "an article without attached items empties the list";
    store->FillLinkedItems(9106, "", true);
    store->FLinkReady = false;
    store->FillLinkedItems(9101, "", true);
    EXPECT_EQ(store->AddInf.recordCount(), 4) << "nothing happens while the list is not ready";
}

// Each row keeps the sides it takes; an item that cannot carry the finish becomes the article of
// its description in the linked colour (not retired, the smallest id), or is listed without one.
TEST_F(ItemLinksTest, ColourRules)
{
    struct Case {
        const char *name;
        const char *colors;
        int32_t bits;
        int32_t checked; // KRS_CHECK before
        const char *result;
        int32_t article, checkedAfter;
        bool listed;
    };
    const Case cases[] = {
        {"outside, swapped", "9016@7016@", 2 | 8, 0, "7016@@", 9103, 1, false},
        {"inside", "9016@7016@", 1, 0, "@7016@", 9103, 1, false},
        {"rebate", "9016@7016@1234", 4, 0, "@@1234", 9103, 1, false},
        {"no side", "9016@7016@", 0, 0, "9016@7016@", 9103, 0, false},
        {"blank colours", "@@", 2, 0, "@@", 9103, 0, false},
        {"checked before", "9016@7016@", 2, 1, "9016@7016@", 9103, 1, false},
        {"unpaintable, outside linked", "9016@7016@", 2 | 16, 0, "", 9112, 1, false},
        {"unlaminable, swapped to a linked outside", "7016@9016@", 2 | 8 | 32, 0, "", 9112, 1, false},
        {"unpaintable, no link for 7016", "7016@9016@", 2 | 16, 0, "", 9103, 0, true},
        {"unpaintable, rule naming two sides", "9016@9016@", 1 | 2 | 16, 0, "", 9103, 0, true},
    };
    for (const Case &c : cases) {
        store->AddInf.emptyDataSet();
        link(9103, "ZPDK", 1, c.colors, c.bits, true, QStringLiteral("Заглушка"));
        store->AddInf.edit();
        set("KRS_CHECK", c.checked);
        store->AddInf.post();
        const int32_t number = linkInt("NUM_ELEM");
        const bool wrongRule = QLatin1String(c.name).contains(QLatin1String("two sides"));
        const qsizetype shown = ui.messages().size();
        if (wrongRule)
            ui.answer(vh::ui::IdOk);
        const QList<int32_t> listed = store->CheckLinkedColors();
        store->AddInf.first();
        EXPECT_EQ(linkText("KRAS"), QString::fromLatin1(c.result)) << c.name;
        EXPECT_EQ(linkInt("ID"), c.article) << c.name;
        EXPECT_EQ(linkInt("KRS_CHECK"), c.checkedAfter) << c.name;
        EXPECT_EQ(listed, c.listed ? QList<int32_t>{number} : QList<int32_t>{}) << c.name;
        ASSERT_EQ(ui.messages().size() - shown, wrongRule ? 1 : 0) << c.name;
        if (wrongRule) {
            EXPECT_EQ(ui.messages().back().text, "Неправильно настроены доп цвета для элементов конструктива!");
        }
    }
    link(9103, "ZPDK", 1, "9016@@", 2 | 16, true, QStringLiteral("Заглушка"));
    store->CheckLinkedColors();
    ASSERT_TRUE(store->AddInf.locate("ID", 9112));
    EXPECT_EQ(linkText("COLOR"), "Коричневый") << "the switched article's colour";
}

// Extra profiles of 1200 mm, three of them: the profile's own link (2 a piece, per metre) and the
// cap (1 a piece) priced for the whole count, the panel by area at 0, a hand price kept, an
// unticked item left out.
TEST_F(ItemLinksTest, PricingForAnExtraProfile)
{
    link(9106, "PROF", 2, "", 0);
    link(9103, "ZPDK", 1, "", 0);
    link(9107, "PROF", 1, "", 0);
    link(9102, "PDK1", 1, "", 0, false);
    link(9109, "OTKS", 1, "", 0);
    store->AddInf.edit();
    set("HAND_PRICE", true);
    set("COST_PROD", 77.0);
    set("COST_ZCUP", 55.0);
    store->AddInf.post();

    double purchase = -1;
    EXPECT_DOUBLE_EQ(store->PriceLinkedItems(1200, 3, purchase), 3 * 2.4 * 60 + 3 * 40 + 77);
    EXPECT_DOUBLE_EQ(purchase, 3 * 2.4 * 50 + 3 * 40 + 55);
    store->AddInf.locate("ID", 9107);
    EXPECT_DOUBLE_EQ(store->AddInf.fieldByName("COST_PROD").asFloat(), 0) << "an area article has no quantity";

    EXPECT_DOUBLE_EQ(store->PriceLinkedItems(1200, 1, purchase), 2.4 * 60 + 40 + 77) << "the hand price is kept";
    store->AddInf.locate("ID", 9103);
    store->AddInf.edit();
    set("USE", false);
    store->AddInf.post();
    EXPECT_DOUBLE_EQ(store->PriceLinkedItems(1200, 1, purchase), 2.4 * 60 + 77) << "unticked, the cap's price goes";

    store->FLinkReady = false;
    EXPECT_EQ(store->PriceLinkedItems(1200, 1, purchase), 0);
    EXPECT_EQ(purchase, 0);
}

// Window boards: each item is priced for the count, the total is that of one board.
TEST_F(ItemLinksTest, PricingForWindowBoards)
{
    link(9103, "ZPDK", 2, "", 0);
    link(9109, "OTKS", 1, "", 0);
    store->AddInf.edit();
    set("HAND_PRICE", true);
    set("COST_PROD", 77.0);
    store->AddInf.post();

    EXPECT_DOUBLE_EQ(store->PriceLinkedItemsByCount(3, 1000), 40 + 77);
    store->AddInf.locate("ID", 9103);
    EXPECT_DOUBLE_EQ(store->AddInf.fieldByName("COST_PROD").asFloat(), 3 * 40);
    EXPECT_DOUBLE_EQ(store->AddInf.fieldByName("COST_ZCUP").asFloat(), 3 * 40);
    store->FLinkReady = false;
    EXPECT_EQ(store->PriceLinkedItemsByCount(3, 1000), 0);
}

// As lines of their own: by the unit of each article; as components of a composite line: the
// old components replaced, the line's characteristic on each.
TEST_F(ItemLinksTest, AddingTheTickedItems)
{
    link(9106, "PROF", 2, "9016@@", 0);
    link(9103, "ZPDK", 1, "", 0);
    link(9107, "PROF", 1, "", 0);
    link(9102, "PDK1", 1, "", 0, false);
    double purchase = 0;
    store->PriceLinkedItems(1200, 3, purchase);
    vh::test::PositionEntries entries;
    store->FPosList = &entries;
    store->FPos = 4;
    store->AddLinkedItems(1200, 3, true);
    store->FPosList = nullptr;

    struct Case {
        int32_t article;
        int32_t length, count, summ, units;
    };
    const Case cases[] = {{9106, 1200, 6, 2, 1000}, {9103, 0, 3, 0, 1}, {9107, 0, 0, 1, 1000000}};
    ASSERT_EQ(store->DopInf.recordCount(), 3);
    for (const Case &c : cases) {
        ASSERT_TRUE(store->DopInf.locate("ID", c.article)) << c.article;
        EXPECT_EQ(text("L").toInt(), c.length) << c.article;
        EXPECT_EQ(text("CNT").toInt(), c.count) << c.article;
        EXPECT_EQ(text("CNT_SUMM").toInt(), c.summ) << c.article;
        EXPECT_EQ(text("UNITS").toInt(), c.units) << c.article;
        EXPECT_EQ(text("POS").toInt(), 4) << c.article;
    }
    store->DopInf.locate("ID", 9106);
    EXPECT_EQ(text("KRAS"), "9016@@");
    EXPECT_TRUE(store->DopInf.fieldByName("KRSLMN").asBoolean());
    EXPECT_EQ(text("GROUP"), store->GetGroupName("PROF"));
    EXPECT_DOUBLE_EQ(value("COST_PROD"), 3 * 2.4 * 60 * 1.0 + 3 * 2.4 * 10) << "the linked row's price";
    ASSERT_EQ(entries.Added.size(), 3);
    EXPECT_TRUE(entries.Added[0].first.endsWith(" 6шт.")) << entries.Added[0].first.toStdString();
    EXPECT_EQ(entries.Added[0].second, store->DopInf.fieldByName("LOC_ID").asInteger());

    // A composite line takes them as its components, replacing the ones it had.
    const int32_t owner = add(9106, 3, 0, 1200, "PROF");
    store->AddComponent(9109, 0, 1, 0, 1000, "OTKS", "", 0, 0, false, 1, 1, 0, 0, 0);
    store->LocateItem(owner);
    const QString ownerText = text("CHARACT");
    store->AddInf.locate("ID", 9103);
    store->AddInf.edit();
    set("HAND_PRICE", true);
    store->AddInf.post();
    store->AddLinkedItems(1200, 3, false);
    store->LocateItem(owner);
    vh::db::MemDataSet &parts = store->ConstrInf;
    ASSERT_EQ(parts.recordCount(), 3);
    EXPECT_FALSE(parts.locate("ID", 9109)) << "the old component is gone";
    ASSERT_TRUE(parts.locate("ID", 9103));
    EXPECT_TRUE(parts.fieldByName("HAND_PRICE").asBoolean());
    EXPECT_EQ(parts.fieldByName("IRON_ID").asInteger(), 103);
    EXPECT_EQ(parts.fieldByName("CNT").asInteger(), 3);
    EXPECT_EQ(parts.fieldByName("CHARACT").asString(), ownerText);
}

// A line written from outside the window (a joint block's profile of the whole order) takes its
// accessories whatever the window was opened for: as lines of the order or as the components of
// a composite line, priced either way the same; taking the line out takes its accessory lines too.
TEST_F(ItemLinksTest, AccessoriesOfALineWrittenFromOutsideTheWindow)
{
    struct Case {
        const char *name;
        bool composite;
        int lines, components;
    };
    const Case cases[] = {{"lines of their own", false, 4, 0}, {"components", true, 1, 3}};
    // 3 pieces of 1200 mm: the line 3 x 1.2 m, its own link 6 x 1.2 m, the cap 3 pieces (and the
    // panel, which has no quantity).
    const double sale = 3 * 1.2 * 60 + 6 * 1.2 * 60 + 3 * 40;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        store->ClearItems();
        vh::test::PositionEntries entries;
        store->FLinkReady = false;
        store->FPos = 4;
        store->FPosList = &entries;
        const int32_t owner = add(9106, 3, 0, 1200, "PROF");
        store->DopInf.edit();
        store->DopInf.fieldByName("CONSTRUCT").setAsInteger(c.composite ? 1 : 0);
        store->DopInf.post();
        store->LoadArticleLinks(9106, QString(), c.composite);
        store->AppendArticleLinks(1200, 3, c.composite);
        EXPECT_EQ(store->DopInf.fieldByName("LOC_ID").asInteger(), owner) << "the line stays current";
        store->RepriceCurrentItem();
        EXPECT_EQ(store->DopInf.recordCount(), c.lines);
        store->LocateItem(owner);
        EXPECT_EQ(store->ConstrInf.recordCount(), c.components);
        for (store->DopInf.first(); !store->DopInf.eof(); store->DopInf.next())
            EXPECT_EQ(text("POS").toInt(), 0) << "with the line's position";
        double purchase = 0, total = 0;
        store->SumAll(purchase, total);
        EXPECT_NEAR(total, sale, 1e-6);
        EXPECT_FALSE(store->FLinkReady) << "the window's state is kept";
        EXPECT_EQ(store->FPos, 4);
        EXPECT_TRUE(entries.Added.isEmpty()) << "nothing in the list of the position the window shows";

        EXPECT_TRUE(store->ReduceArticleWithLinks(9106, 1200, false, false, 3));
        EXPECT_TRUE(store->DopInf.isEmpty()) << "no accessory line outlives its line";
        store->FPosList = nullptr;
    }
}

} // namespace
