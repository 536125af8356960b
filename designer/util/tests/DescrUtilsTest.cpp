/*
 * Runs text helpers through tables of input and expected result. SplitText cuts at a separator,
 * SplitDescr3 and GetDescrVariant pick parts of a text joined by @, and ElemDisplayName builds a
 * Russian name from a kind, flag bits and an arc value. The tables share no state, and a failing
 * row prints its input.
 */
#include "designer/util/DescrUtils.h"

#include <gtest/gtest.h>

TEST(SplitText, KeepsEmptyPartsAndGivesNothingWithoutTheSeparator)
{
    struct Case {
        QString text;
        QStringList parts;
    };
    const Case cases[] = {
        {"abc", {}},
        {"", {}},
        {"a@b", {"a", "b"}},
        {"a@", {"a", ""}},
        {"@a", {"", "a"}},
        {"a@@b", {"a", "", "b"}},
        {"@", {"", ""}},
        {"RAL9016@Дуб@", {"RAL9016", "Дуб", ""}},
    };
    for (const Case &c : cases) {
        // The list starts filled, so rows that expect no parts also prove that old contents are
        // dropped.
        QStringList list{"left over"};
        SplitText(u'@', c.text, list);
        EXPECT_EQ(list, c.parts) << c.text.toStdString();
    }
    QStringList list;
    SplitText(u';', "a;b@c", list);
    EXPECT_EQ(list, QStringList({"a", "b@c"}));
}

TEST(SplitDescr3, GivesThreePartsEachEmptyWhenMissing)
{
    struct Case {
        QString text, first, second, third;
    };
    const Case cases[] = {
        {"x@y", "x", "y", ""},
        {"x@y@z@w", "x", "y", "z"},
        {"@@", "", "", ""},
        {"abc", "", "", ""},
        {"Белый@Орех@Белый", "Белый", "Орех", "Белый"},
    };
    for (const Case &c : cases) {
        // None of the rows expects "?", so a part left unwritten shows up as a failure.
        QString first = "?", second = "?", third = "?";
        SplitDescr3(c.text, first, second, third);
        EXPECT_EQ(first, c.first) << c.text.toStdString();
        EXPECT_EQ(second, c.second) << c.text.toStdString();
        EXPECT_EQ(third, c.third) << c.text.toStdString();
    }
}

TEST(GetDescrVariant, TakesTheOutsideOrInsidePartWithTheMarker)
{
    struct Case {
        QString text;
        int which;
        QString result;
    };
    // Which 0 takes the first part, 1 and 5 the second. An empty part gives an empty result
    // without "@@".
    const Case cases[] = {
        {"x@y", 0, "x@@"},
        {"x@y", 1, "y@@"},
        {"x@y@z", 5, "y@@"},
        {"x@", 1, ""},
        {"@y", 0, ""},
        {"abc", 0, ""},
        {"abc", 1, ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(GetDescrVariant(c.text, c.which), c.result) << c.text.toStdString() << " " << c.which;
}

TEST(ElemDisplayName, NamesTheKindThenEachSideFlagThenTheArc)
{
    struct Case {
        int kind;
        uint8_t flags;
        int arched;
        QString name;
    };
    // Kind 0 reads bits 0x30 and ignores 0x0F; kinds 1 to 3 do the reverse, so 0x3A leaves 0x0A,
    // "П В". Arc value 2 adds no "А".
    const Case cases[] = {
        {0, 0x00, 0, "Импост"},
        {0, 0x30, 0, "Импост В Г"},
        {0, 0x0F, 1, "Импост А"},
        {1, 0x05, 1, "Створка Л Н А"},
        {1, 0x3A, 0, "Створка П В"},
        {2, 0x0F, 0, "Рама дв Л П Н В"},
        {3, 0x08, 2, "Рама В"},
        {4, 0x01, 1, ""},
        {-1, 0x01, 0, ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ElemDisplayName(c.kind, c.flags, c.arched), c.name) << c.kind << " " << int(c.flags);
}
