/*
 * Checks the Russian wording of money amounts at three levels: the plural form chosen for a
 * number, the text of roubles with or without kopecks, and the whole amount with an order's
 * currency. Tables pair an input with its exact text, and one helper compares the rouble texts
 * after turning the UTF-8 literal into a QString. Texts without kopecks end in a space, so spacing
 * is pinned as well as grammar.
 */
#include "designer/reports/AmountInWords.h"

#include <gtest/gtest.h>

namespace {

TEST(RussianPluralForm, FollowsTheLastDigitsExceptTeens)
{
    // The last two digits decide before the last one does: 21 and 101 take form 1, yet 11 and 111
    // take form 3, and so does 112 although it ends in 2.
    const struct { int n, form; } cases[] = {
        {0, 3}, {1, 1}, {2, 2}, {3, 2}, {4, 2}, {5, 3}, {9, 3}, {10, 3}, {11, 3}, {12, 3},
        {14, 3}, {19, 3}, {20, 3}, {21, 1}, {22, 2}, {25, 3}, {101, 1}, {111, 3}, {112, 3},
        {121, 1}, {1000, 3}, {1001, 1},
    };
    for (const auto &c : cases)
        EXPECT_EQ(RussianPluralForm(c.n), c.form) << c.n;
}

struct WordsCase {
    double amount;
    bool withKopecks;
    const char *words;
};

void expectWords(const WordsCase &c, bool allCapitals = false)
{
    EXPECT_EQ(NumberToWords(c.amount, c.withKopecks, allCapitals), QString::fromUtf8(c.words))
        << c.amount << (c.withKopecks ? " with kopecks" : "");
}

TEST(NumberToWords, WritesRoublesWithTheRightForms)
{
    // The thousand is feminine and the rouble masculine, so 2000 needs "Две" while 2 needs "Два".
    // Without kopecks the fraction is dropped, not rounded: 0.5 gives zero roubles.
    const WordsCase cases[] = {
        {1, false, "Один рубль "},
        {2, false, "Два рубля "},
        {5, false, "Пять рублей "},
        {10, false, "Десять рублей "},
        {11, false, "Одиннадцать рублей "},
        {21, false, "Двадцать один рубль "},
        {100, false, "Сто рублей "},
        {111, false, "Сто одиннадцать рублей "},
        {1000, false, "Одна тысяча рублей "},
        {1012, false, "Одна тысяча двенадцать рублей "},
        {2000, false, "Две тысячи рублей "},
        {5000, false, "Пять тысяч рублей "},
        {21001, false, "Двадцать одна тысяча один рубль "},
        {1000000, false, "Один миллион рублей "},
        {3001000, false, "Три миллиона одна тысяча рублей "},
        {2000000000, false, "Два миллиарда рублей "},
        {0.5, false, "Ноль рублей "},
    };
    for (const WordsCase &c : cases)
        expectWords(c);
}

TEST(NumberToWords, AddsKopecksAsTwoDigits)
{
    // With kopecks the amount is rounded to hundredths before it is split, so 0.999 carries over
    // into one rouble and 00 kopecks, while 12.344 stays at 34.
    const WordsCase cases[] = {
        {0.5, true, "Ноль рублей 50 копеек"},
        {12.34, true, "Двенадцать рублей 34 копейки"},
        {1.01, true, "Один рубль 01 копейка"},
        {3.11, true, "Три рубля 11 копеек"},
        {7.21, true, "Семь рублей 21 копейка"},
        {1000, true, "Одна тысяча рублей 00 копеек"},
        {0.999, true, "Один рубль 00 копеек"},
        {12.344, true, "Двенадцать рублей 34 копейки"},
        {999999999999.99, true,
         "Девятьсот девяносто девять миллиардов девятьсот девяносто девять миллионов девятьсот "
         "девяносто девять тысяч девятьсот девяносто девять рублей 99 копеек"},
    };
    for (const WordsCase &c : cases)
        expectWords(c);
}

TEST(NumberToWords, KopecksAreExactForEveryCent)
{
    const QString roubles = QStringLiteral("Сто двадцать три рубля ");
    for (int cents = 1; cents < 100; ++cents) {
        // Many hundredths have no exact binary form, so cutting off instead of rounding could
        // print one kopeck too few.
        const QString words = NumberToWords(123 + cents / 100.0, true, false);
        EXPECT_TRUE(words.startsWith(roubles)) << words.toStdString();
        EXPECT_EQ(words.mid(roubles.size(), 2), QString::asprintf("%02d", cents)) << words.toStdString();
    }
}

TEST(NumberToWords, AmountsOutOfRangeGiveNothing)
{
    // 0.009 is refused although it would round to 0.01, so the lower bound applies to the amount
    // as given. At the top 1e12 is refused, while 999999999999.99 still has words.
    for (double amount : {0.009, 0.0, -5.0, -0.5, 1e12, 2e12})
        for (bool withKopecks : {false, true})
            EXPECT_EQ(NumberToWords(amount, withKopecks, false), QString()) << amount;
}

TEST(NumberToWords, AllCapitalsOrOnlyTheFirstLetter)
{
    expectWords({1234567.89, true,
                 "ОДИН МИЛЛИОН ДВЕСТИ ТРИДЦАТЬ ЧЕТЫРЕ ТЫСЯЧИ ПЯТЬСОТ ШЕСТЬДЕСЯТ СЕМЬ РУБЛЕЙ 89 КОПЕЕК"},
                true);
    expectWords({1234567.89, true,
                 "Один миллион двести тридцать четыре тысячи пятьсот шестьдесят семь рублей 89 копеек"},
                false);
}

// The whole amount with the order's currency: roubles take their Russian forms, another currency's
// name follows the number as written; kopecks are dropped.
TEST(WholeAmountInWords, FollowsTheCurrency)
{
    const struct {
        double amount;
        const char *currency, *words;
    } cases[] = {
        {315.75, "у.е.", "Триста пятнадцать у.е."},
        {1001, "у.е.", "Одна тысяча один у.е."},
        {2, "руб.", "Два рубля "},
        {2, "", "Два рубля "},
        {0, "у.е.", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(WholeAmountInWords(c.amount, QString::fromUtf8(c.currency)), QString::fromUtf8(c.words))
            << c.amount << ' ' << c.currency;
}

} // namespace
