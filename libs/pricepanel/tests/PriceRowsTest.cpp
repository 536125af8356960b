/*
 * Loads key=value lists into the price rows and checks the row values and boxes, the rounded
 * total, the second currency and the list that goes back out. Inputs start from a base list in
 * which single keys are set or dropped, and the results are read through the accessors after load.
 * Numbers in these lists have a comma as their decimal separator.
 */
#include "libs/pricepanel/PriceRows.h"
#include "libs/pricepanel/tests/DesignerList.h"

#include <climits>
#include <cmath>
#include <gtest/gtest.h>

using namespace vh::pricepanel;
using namespace vh::pricepanel::test;

TEST(PriceRows, LoadTakesHandValuesAndBoxesByEachRowsPresenceRule)
{
    struct Case {
        const char *what;
        PriceList earlier; // loaded first, to show which boxes keep their state
        PriceList list;
        PriceRow row;
        long double value;
        bool checked;
    };
    const PriceList everyBoxTicked = [] {
        PriceList list = designerList();
        // A row with an empty flag key is skipped by looking at the key's first character, so the
        // table has to hold an empty string there and not a null pointer.
        for (const PriceRowEntry &entry : priceRowTable())
            if (*entry.flagKey)
                list.setValue(entry.flagKey, "1");
        return list;
    }();
    const PriceList base = designerList();
    // A ticked row takes its hand key and an unticked one its computed key: C_DOP=1 gives
    // H_DOP=250, C_DOP=0 gives DOP=300. Windows are the exception, with WIN as the hand value and
    // KONS_WIN as the computed one. A ticked lift without H_FLOOR falls back to 1300. Loading and
    // unloading depend on each other: without C_DISCHARGE both read 0, even though C_CHARGE is 1.
    const Case cases[] = {
        {"hand profile", base, with(base, {"C_DOP=1", "H_DOP=250", "DOP=300"}), PriceRow::Dop, 250, true},
        {"computed profile", everyBoxTicked, with(base, {"C_DOP=0", "H_DOP=250", "DOP=300"}), PriceRow::Dop, 300,
         false},
        {"hand windows", base, with(base, {"C_WIN=1", "WIN=5,5", "KONS_WIN=4"}), PriceRow::Win, 5.5L, true},
        {"computed windows", base, with(base, {"WIN=5", "KONS_WIN=4"}), PriceRow::Win, 4, false},
        {"aluminium", base, with(base, {"AL_WIN=12,25"}), PriceRow::AlWin, 12.25L, false},
        {"only \"1\" sets a flag", base, with(base, {"C_SETKI=1 ", "H_SETKI=9"}), PriceRow::Setki, 700, false},
        {"lift without its hand key", base, without(with(base, {"C_FLOOR=1"}), {"H_FLOOR"}), PriceRow::Floor, 1300,
         true},
        {"lift by hand", base, with(base, {"C_FLOOR=1", "H_FLOOR=7"}), PriceRow::Floor, 7, true},
        {"packing without its flag", everyBoxTicked, without(everyBoxTicked, {"C_PACK"}), PriceRow::Pack, 800, true},
        {"loading without unloading's flag", everyBoxTicked, without(with(base, {"C_CHARGE=1"}), {"C_DISCHARGE"}),
         PriceRow::Charge, 0, true},
        {"unloading without its flag", everyBoxTicked, without(with(base, {"C_CHARGE=1"}), {"C_DISCHARGE"}),
         PriceRow::Discharge, 0, true},
        {"loading by hand", base, with(base, {"C_CHARGE=1", "H_CHARGE=3"}), PriceRow::Charge, 3, true},
        {"unloading computed", base, with(base, {"C_CHARGE=1"}), PriceRow::Discharge, 1500, false},
        {"slopes without their flag", everyBoxTicked, without(everyBoxTicked, {"C_OTKOS"}), PriceRow::Otkos, 500, true},
        {"slopes by hand", base, with(base, {"C_OTKOS=1"}), PriceRow::Otkos, 501, true},
        {"one and a half", base, with(base, {"DELIV=1,5"}), PriceRow::Delivery, 1.5L, false},
        {"one and a half with two decimals", base, with(base, {"DELIV=1,50"}), PriceRow::Delivery, 1.5L, false},
        {"no number", base, with(base, {"MONT=abc"}), PriceRow::Mont, 0, false},
        {"a point is no decimal separator", base, with(base, {"MONT=1.5"}), PriceRow::Mont, 0, false},
        {"missing computed value", base, without(base, {"DEMONT"}), PriceRow::Demont, 0, false},
    };
    for (const Case &c : cases) {
        PriceRows rows;
        rows.load(c.earlier);
        rows.load(c.list);
        // The fractions expected here, 5.5, 12.25 and 1.5, are exact in binary, so the values can
        // be compared without a tolerance.
        EXPECT_EQ(rows.value(c.row), c.value) << c.what;
        EXPECT_EQ(rows.checked(c.row), c.checked) << c.what;
    }
}

TEST(PriceRows, TotalIsTheRowsSumRoundedHalfAwayFromZero)
{
    struct Case {
        QStringList values;
        long long total;
    };
    // The rows are added up before rounding: 333,3 + 333,2 + 333 is 999,5 and gives 1000, while
    // rounding each row first would give 999.
    const Case cases[] = {
        {{"KONS_WIN=999,5"}, 1000},    {{"KONS_WIN=999,49"}, 999}, {{"KONS_WIN=333,3", "DOP=333,2", "OTLIV=333"}, 1000},
        {{"KONS_WIN=-1234,5"}, -1235}, {{"KONS_WIN=-0,4"}, 0},     {{"KONS_WIN=1234,49"}, 1234},
    };
    for (const Case &c : cases) {
        // TOTAL=5 is there to be ignored, since the total comes from the rows alone.
        const PriceList list = with(PriceList({"TOTAL=5"}), c.values);
        PriceRows rows;
        rows.load(list);
        EXPECT_EQ(rows.total(), c.total) << c.values.join(' ').toStdString();
    }
}

TEST(PriceRows, WholeAmountsRoundHalvesAwayFromZero)
{
    struct Case {
        long double value;
        long long whole;
    };
    // 0.0285 has no exact binary form, so 1000 times it need not be exactly 28.5, yet it has to
    // give 29, while 28.499 must stay 28. NaN becomes 0, and values beyond the range of long long
    // end at its limits.
    const Case cases[] = {
        {1234.49L, 1234}, {1234.5L, 1235},    {-1234.5L, -1235},      {-1234.49L, -1234},    {-0.4L, 0},
        {-0.5L, -1},      {0.5L, 1},          {1000.0L * 0.0285, 29}, {1000.0L * 0.0045, 5}, {28.499L, 28},
        {NAN, 0},         {1e30L, LLONG_MAX}, {-INFINITY, LLONG_MIN},
    };
    for (const Case &c : cases)
        EXPECT_EQ(wholeAmount(c.value), c.whole) << static_cast<double>(c.value);
}

TEST(PriceRows, SecondCurrencyIsShownOnlyWithAllThreeKeysAndNotForTheOwnCurrency)
{
    struct Case {
        QStringList currency;
        CurrencyDisplay display;
        long long converted;
        QString format;
    };
    // With a total of 1000, the rate 0,0285 gives 28.5 and so 29, and 0,0115 gives 11.5 and so 12.
    // A rate that is no number still counts as present and leaves the amount at 1000. The id STU
    // marks the own currency, which has no converted total even when all three keys are there.
    const Case cases[] = {
        {{"CURR_NAME=EUR", "CURR_VAL=0,0285", "CURR_ID=EUR"},
         CurrencyDisplay::Converted,
         29,
         ",0.00EUR'.';-,0.00EUR'.'"},
        {{"CURR_NAME=USD", "CURR_VAL=0,0115", "CURR_ID=USD"},
         CurrencyDisplay::Converted,
         12,
         ",0.00USD'.';-,0.00USD'.'"},
        {{"CURR_NAME=у.е.", "CURR_VAL=2", "CURR_ID=STU"}, CurrencyDisplay::OwnCurrency, 0, ""},
        {{"CURR_NAME=EUR", "CURR_ID=EUR"}, CurrencyDisplay::TotalOnly, 0, ""},
        {{"CURR_VAL=2", "CURR_ID=EUR"}, CurrencyDisplay::TotalOnly, 0, ""},
        {{"CURR_NAME=USD", "CURR_VAL=x", "CURR_ID=USD"}, CurrencyDisplay::Converted, 1000, ",0.00USD'.';-,0.00USD'.'"},
    };
    for (const Case &c : cases) {
        const PriceList list = with(PriceList({"KONS_WIN=1000"}), c.currency);
        PriceRows rows;
        rows.load(list);
        // The converted amounts below are worked out from this total, so a wrong one ends the test
        // here.
        ASSERT_EQ(rows.total(), 1000);
        EXPECT_EQ(rows.currencyDisplay(), c.display) << c.currency.join(' ').toStdString();
        EXPECT_EQ(rows.convertedTotal(), c.converted) << c.currency.join(' ').toStdString();
        EXPECT_EQ(rows.convertedFormat(), c.format) << c.currency.join(' ').toStdString();
    }
}

TEST(PriceRows, SendListHoldsTheThirtyKeysInTheirOrderWithRowValuesAndFlags)
{
    PriceRows rows;
    // Hand values come in under H_ keys and windows under KONS_WIN, but none of these names is
    // sent: the row's value goes out under its plain key.
    rows.load(with(designerList(), {"C_DOP=1", "H_DOP=1,50", "C_OTKOS=1", "AL_WIN=0,25", "KONS_WIN=1234,5"}));
    rows.setValue(PriceRow::Mont, -2.75L);
    rows.setChecked(PriceRow::Mont, true);
    const QStringList sent = rows.sendList().lines();

    QStringList names;
    for (const QString &line : sent)
        names << line.section('=', 0, 0);
    EXPECT_EQ(names.join(';'), "WIN;C_WIN;AL_WIN;DOP;C_DOP;OTLIV;C_OTLIV;PODOK;C_PODOK;SETKI;C_SETKI;DELIV;FLOOR;"
                               "PACK;MONT;DEMONT;OTDELKA;TOTAL;C_FLOOR;C_DELIVERY;C_DISCHARGE;C_CHARGE;CHARGE;"
                               "DISCHARGE;C_PACK;C_MONT;C_DEMONT;C_OTDELKA;OTKOS;C_OTKOS");
    const PriceList list(sent);
    struct Case {
        const char *key;
        const char *value;
    };
    // 1,50 comes back as 1,5 because trailing zeros are dropped. The four fractional values set
    // above add up to 1233,5, yet TOTAL is sent as a whole number.
    const Case cases[] = {
        {"WIN", "1234,5"}, {"C_WIN", "0"},    {"AL_WIN", "0,25"}, {"DOP", "1,5"},  {"C_DOP", "1"},
        {"OTKOS", "501"},  {"C_OTKOS", "1"},  {"MONT", "-2,75"},  {"C_MONT", "1"}, {"OTLIV", "400"},
        {"C_OTLIV", "0"},  {"DELIV", "1200"}, {"TOTAL", "12637"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(list.value(c.key), QString(c.value)) << c.key;
}
