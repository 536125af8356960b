/*
 * Checks lookup and replacement in a list of name=value lines, where a name is matched whole and
 * without regard to case.
 */
#include "libs/pricepanel/PriceList.h"

#include <gtest/gtest.h>

using vh::pricepanel::PriceList;

TEST(PriceList, FindsTheFirstLineOfANameWhateverItsCase)
{
    const PriceList list({"WINX=7", "win=1,5", "WIN=2", "DOP", "=3", "EMPTY="});
    struct Case {
        QString name;
        std::optional<QString> value;
    };
    const Case cases[] = {
        {"WIN", "1,5"},        {"Win", "1,5"}, {"WINX", "7"}, {"WI", std::nullopt},
        {"DOP", std::nullopt}, {"", "3"},      {"EMPTY", ""}, {"MISSING", std::nullopt},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(list.value(c.name), c.value) << c.name.toStdString();
        EXPECT_EQ(list.contains(c.name), c.value.has_value()) << c.name.toStdString();
    }
}

TEST(PriceList, SetValueReplacesTheFirstLineOrAppends)
{
    // Setting a replaces A=1 and takes over the caller's spelling, while the later a=3 stays
    // behind as a duplicate that lookups no longer reach.
    PriceList list({"A=1", "B=2", "a=3"});
    list.setValue("a", "9");
    list.setValue("C", "4");
    EXPECT_EQ(list.lines(), QStringList({"a=9", "B=2", "a=3", "C=4"}));
}
