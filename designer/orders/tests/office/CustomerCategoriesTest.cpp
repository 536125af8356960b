/*
 * Compares the customer category tree, built from database rows, with expected text listings, with
 * and without a search text. The fixture commits the rows first; then a TCustomerCategories over
 * base->Tr1 builds the tree and dump flattens it to one line per node. Further tests look up a
 * category in a built tree, close cycles through LINK, and read the details of single categories.
 */
#include "designer/orders/office/CustomerCategories.h"

#include "designer/orders/tests/office/OfficeFixture.h"

#include <gtest/gtest.h>

namespace {

// Categories: "Дилеры" (enabled) with "Окна Юг", "Окна Север" and the disabled "Закрытый";
// the disabled "Архив" with the enabled "Старый клиент"; the disabled "Пустой архив" whose only
// child is disabled; the enabled "Частные" without children.
class CustomerCategoriesTest : public vh::test::OfficeFixture {
protected:
    void SetUp() override
    {
        OfficeFixture::SetUp();
        // LINK names the parent's ID, and 0 means the top level. Under 10 the SORT values run
        // against both the IDs and the alphabet, so a listing with 12 before 11 shows that
        // siblings follow SORT.
        replaceCategories({{10, 0, 1, 1, "Дилеры"},
                           {11, 10, 2, 1, "Окна Север"},
                           {12, 10, 1, 1, "Окна Юг"},
                           {13, 10, 3, 0, "Закрытый"},
                           {20, 0, 2, 0, "Архив"},
                           {21, 20, 1, 1, "Старый клиент"},
                           {30, 0, 3, 0, "Пустой архив"},
                           {31, 30, 1, 0, "Забытый"},
                           {40, 0, 4, 1, "Частные"}});
    }

    // One line per node: its depth in dots, its text, "(dim)" when inactive, "+" when expanded,
    // and the image.
    static void dump(const TCategoryNode &node, int depth, QStringList &lines)
    {
        lines << QStringLiteral("%1%2%3%4 %5")
                     .arg(QString(depth, '.'), node.Text, node.Inactive ? " (dim)" : "", node.Expanded ? " +" : "")
                     .arg(node.Image);
        for (const auto &child : node.Children)
            dump(*child, depth + 1, lines);
    }
    static QStringList dump(const TCategoryNode &root)
    {
        QStringList lines;
        dump(root, 0, lines);
        return lines;
    }
};

// With these rows a disabled category stays, dimmed, when other rows hang below it: 13 and 31 are
// left out, while 30 stays although its only child is not listed. The image follows the rows as
// well, so 30 has image 1 with no lines below it.
TEST_F(CustomerCategoriesTest, TreeKeepsWhatIsActiveOrHasChildren)
{
    struct Case {
        const char *search;
        QStringList tree;
    };
    // "Дилеры" and "Архив" are expanded only where the search matches one of their children; the
    // empty search lists the same children but leaves both closed.
    const std::vector<Case> cases{
        {"",
         {"Заказчики + 1", ".Дилеры 1", "..Окна Юг 0", "..Окна Север 0", ".Архив (dim) 1", "..Старый клиент 0",
          ".Пустой архив (dim) 1", ".Частные 0"}},
        // Matching ignores case; what does not match is dimmed or, without children, left out.
        {"ОКНА",
         {"Заказчики + 1", ".Дилеры (dim) + 1", "..Окна Юг 0", "..Окна Север 0", ".Архив (dim) 1",
          ".Пустой архив (dim) 1"}},
        {"клиент",
         {"Заказчики + 1", ".Дилеры (dim) 1", ".Архив (dim) + 1", "..Старый клиент 0", ".Пустой архив (dim) 1"}},
        {"xyz", {"Заказчики + 1", ".Дилеры (dim) 1", ".Архив (dim) 1", ".Пустой архив (dim) 1"}},
    };
    TCustomerCategories categories(base->Tr1);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.search);
        EXPECT_EQ(dump(*categories.BuildTree(c.search)), c.tree);
    }
}

TEST_F(CustomerCategoriesTest, RootIsExpandedAndSearchFindsTheFirstCategoryInTreeOrder)
{
    TCustomerCategories categories(base->Tr1);
    auto tree = categories.BuildTree("окна");
    EXPECT_TRUE(tree->Expanded);
    struct Case {
        const char *text;
        std::optional<int32_t> id;
    };
    // The tree searched is the one already narrowed to "окна". 12 is found before 11 because of
    // its lower SORT, and "ил" matches inside "Дилеры".
    for (const Case &c : std::vector<Case>{
             {"окна", 12}, {"СЕВЕР", 11}, {"ил", 10}, {"заказчики", std::nullopt}, {"xyz", std::nullopt}}) {
        SCOPED_TRACE(c.text);
        const TCategoryNode *found = TCustomerCategories::FindFirst(*tree, c.text);
        // No node and a node without an Id compare alike here, so the root's caption expects the
        // same result as "xyz".
        EXPECT_EQ(found ? found->Id : std::nullopt, c.id);
    }
}

TEST_F(CustomerCategoriesTest, ACategoryUnderItselfIsNotEnteredAgain)
{
    // A category 0 at the top would list the top again below itself.
    execute("insert into COMPANY (ID, NAME, ISENABLED) values (0, 'Ноль', 1)");
    execute("insert into S_CUSTOMERS (ID, LINK, \"SORT\", DESCR) values (0, 0, 9, 'Ноль')");
    TCustomerCategories categories(base->Tr1);
    const QStringList tree = dump(*categories.BuildTree(""));
    EXPECT_EQ(tree.last(), ".Ноль 0");
    // The root and the categories from SetUp make eight lines; the ninth is category 0, listed
    // once and, with SORT 9, last.
    EXPECT_EQ(tree.size(), 9);
}

TEST_F(CustomerCategoriesTest, CyclesAndAnEmptyTable)
{
    struct Case {
        const char *what;
        std::vector<CategoryRow> rows;
        QStringList tree;
    };
    // The LINK chain runs from 0 to 5, to 6 and back to 0. In the second case "Б" keeps image 1,
    // because its child row exists even though it is not listed.
    const std::vector<Case> cases{
        // Category 0 two levels down would list the top's children again: shown, never entered.
        {"a LINK cycle two levels deep",
         {{5, 0, 1, 1, "А"}, {6, 5, 1, 1, "Б"}, {0, 6, 1, 1, "Ноль"}},
         {"Заказчики + 1", ".А 1", "..Б 1", "...Ноль 0"}},
        {"a disabled category closing a cycle goes",
         {{5, 0, 1, 1, "А"}, {6, 5, 1, 1, "Б"}, {0, 6, 1, 0, "Ноль"}},
         {"Заказчики + 1", ".А 1", "..Б 1"}},
        {"no categories", {}, {"Заказчики + 0"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        replaceCategories(c.rows);
        TCustomerCategories categories(base->Tr1);
        EXPECT_EQ(dump(*categories.BuildTree("")), c.tree);
    }
}

TEST_F(CustomerCategoriesTest, DetailsReadOnlyWhatTheDialogShows)
{
    TCustomerCategories categories(base->Tr1);
    const std::optional<TCategoryDetails> archive = categories.Details(20);
    ASSERT_TRUE(archive);
    EXPECT_EQ(archive->Address, "Адрес 20");
    EXPECT_EQ(archive->Phone, "Тел 20");
    EXPECT_EQ(archive->Person, "Лицо 20");
    EXPECT_FALSE(archive->Active);
    EXPECT_TRUE(categories.Details(12)->Active);
    // An unknown ID gives an empty optional, whereas the disabled category 20 above still has
    // details, with Active false.
    EXPECT_FALSE(categories.Details(999));
    for (vh::db::QueryDataSet *query : {&categories.qChildren, &categories.qDetails})
        EXPECT_FALSE(query->sql().contains("WEB_", Qt::CaseInsensitive));
}

} // namespace
