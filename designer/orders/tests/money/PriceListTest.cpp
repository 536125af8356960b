/*
 * Checks how a price record turns into a list of KEY=value lines and how an edited list goes back
 * into the record. The fixture holds a zeroed buffer with a record laid over it, so setting a
 * field changes the buffer. FormatPriceInfo writes the list, GetPriceValue reads one value by key,
 * and ApplyPriceChange takes a list from panelList, which formats the record as it stands and
 * edits single lines. A test therefore sets its fields before it builds the list.
 */
#include "designer/orders/money/PriceList.h"

#include <QByteArray>
#include <functional>
#include <gtest/gtest.h>
#include <map>

namespace {

using A = TPriceAmount;
using F = TPriceFlag;

class PriceListTest : public ::testing::Test {
protected:
    // Must stay declared before block: members are initialised in declaration order, and block
    // takes its address from this buffer.
    QByteArray bytes = QByteArray(TPriceStruct::Size, '\0');
    TPriceStruct block{bytes.data()};

    static QStringList keys(const QStringList &list)
    {
        QStringList result;
        for (const QString &line : list)
            result << line.section('=', 0, 0);
        return result;
    }
    static QString value(const QStringList &list, const QString &key)
    {
        for (const QString &line : list)
            if (line.section('=', 0, 0) == key)
                return line.section('=', 1);
        return "<none>";
    }
    // The list the panel would send back unchanged, with some lines replaced or removed.
    QStringList panelList(const std::map<QString, QString> &replaced, const QStringList &removed = {}) const
    {
        // Removal wins over replacement, and a replacement for a key the record doesn't list adds
        // nothing. With {"DOP", "500"} the DOP line becomes "DOP=500" in its old place.
        QStringList list;
        for (const QString &line : FormatPriceInfo(block, {}))
            if (!removed.contains(line.section('=', 0, 0)))
                list << (replaced.count(line.section('=', 0, 0))
                             ? line.section('=', 0, 0) + "=" + replaced.at(line.section('=', 0, 0))
                             : line);
        return list;
    }
};

TEST_F(PriceListTest, ListsTheFortyFourPartsThenTheCurrency)
{
    const QStringList parts{
        "WIN",       "KONS_WIN",    "AL_WIN",  "DOP",        "OTLIV",    "PODOK",    "SETKI",      "DELIV",
        "FLOOR",     "PACK",        "MONT",    "DEMONT",     "OTDELKA",  "C_WIN",    "C_DOP",      "C_OTLIV",
        "C_PODOK",   "C_SETKI",     "H_DOP",   "H_OTLIV",    "H_PODOK",  "H_SETKI",  "TOTAL",      "CHARGE",
        "DISCHARGE", "H_DISCHARGE", "H_FLOOR", "H_DELIVERY", "H_CHARGE", "C_FLOOR",  "C_DELIVERY", "C_DISCHARGE",
        "C_CHARGE",  "C_PACK",      "H_PACK",  "C_MONT",     "H_MONT",   "C_DEMONT", "H_DEMONT",   "C_OTDELKA",
        "H_OTDELKA", "OTKOS",       "H_OTKOS", "C_OTKOS"};
    ASSERT_EQ(parts.size(), 44);
    EXPECT_EQ(keys(FormatPriceInfo(block, {})), parts + QStringList{"CURR_VAL"});
    // An empty currency leaves CURR_VAL alone; a filled one puts the name before it and the id
    // after it. The comparison covers the order of the lines too.
    EXPECT_EQ(keys(FormatPriceInfo(block, {"$", 92.5, "USD"})),
              parts + QStringList({"CURR_NAME", "CURR_VAL", "CURR_ID"}));
    EXPECT_EQ(value(FormatPriceInfo(block, {"$", 92.5, "USD"}), "CURR_VAL"), "92,5");
}

TEST_F(PriceListTest, AmountsAreWholeTwoDecimalsOrPlain)
{
    // One amount in four fields shows the formats side by side: 1234.5 is rounded to 1235 for WIN,
    // padded to 1234,50 for AL_WIN and left as 1234,5 for CHARGE.
    for (A field : {A::winprice, A::al_win, A::charge_kons, A::dop_kons})
        block.Set(field, 1234.5f);
    block.Set(A::otkos_kons, -2.7f);
    block.Set(F::is_change_dop_price, true);
    const QStringList list = FormatPriceInfo(block, {});
    EXPECT_EQ(value(list, "WIN"), "1235");
    EXPECT_EQ(value(list, "AL_WIN"), "1234,50");
    EXPECT_EQ(value(list, "CHARGE"), "1234,5");
    EXPECT_EQ(value(list, "DOP"), "1234,50") << "an item group keeps its kopecks";
    EXPECT_EQ(value(list, "OTKOS"), "-2,70");
    EXPECT_EQ(value(list, "C_DOP"), "1");
    EXPECT_EQ(value(list, "C_WIN"), "0");
    // Read back with the comma, fractions included.
    EXPECT_FLOAT_EQ(GetPriceValue(block, {}, "AL_WIN"), 1234.5f);
    EXPECT_FLOAT_EQ(GetPriceValue(block, {}, "CHARGE"), 1234.5f);
    // The value read back is the listed one, so the half lost by rounding WIN doesn't return. An
    // unknown key reads as 0.
    EXPECT_FLOAT_EQ(GetPriceValue(block, {}, "WIN"), 1235.0f);
    EXPECT_FLOAT_EQ(GetPriceValue(block, {}, "NO_SUCH"), 0.0f);
    // The key is found in lower case although the list spells it C_OTKOS.
    EXPECT_TRUE(HasValueName(list, "c_otkos"));
    EXPECT_FALSE(HasValueName(list, "CURR_ID"));
}

TEST_F(PriceListTest, PanelChangesGoIntoHandOrCalculatedSlotsByTheirFlags)
{
    struct Case {
        const char *name;
        std::map<QString, QString> replaced;
        QStringList removed;
        std::function<void(const TPriceStruct &)> check;
    };
    block.Set(F::is_change_floor, true);
    // Two different non-zero amounts, so that a write to the wrong slot, or to either slot when
    // none is due, shows up.
    block.Set(A::otkos, 7);
    block.Set(A::otkos_kons, 8);
    block.Set(F::is_change_otkos, true);
    const std::vector<Case> cases{
        {"C_DOP 1: the hand value",
         {{"C_DOP", "1"}, {"DOP", "500"}},
         {},
         [](const TPriceStruct &b) {
             EXPECT_FLOAT_EQ(b.Get(A::dop), 500);
             EXPECT_FLOAT_EQ(b.Get(A::dop_kons), 0);
             EXPECT_TRUE(b.Get(F::is_change_dop_price));
         }},
        {"C_DOP 0: the calculated value",
         {{"C_DOP", "0"}, {"DOP", "500"}},
         {},
         [](const TPriceStruct &b) {
             EXPECT_FLOAT_EQ(b.Get(A::dop), 0);
             EXPECT_FLOAT_EQ(b.Get(A::dop_kons), 500);
             EXPECT_FALSE(b.Get(F::is_change_dop_price));
         }},
        {"no C_FLOOR: calculated, flag kept",
         {{"FLOOR", "250,75"}},
         {"C_FLOOR"},
         [](const TPriceStruct &b) {
             // The record's own flag is set, yet without a C_FLOOR line the amount goes to the
             // calculated slot.
             EXPECT_FLOAT_EQ(b.Get(A::floor_kons), 250.75f);
             EXPECT_FLOAT_EQ(b.Get(A::floor), 0);
             EXPECT_TRUE(b.Get(F::is_change_floor));
         }},
        {"no C_OTKOS: reveals untouched",
         {{"OTKOS", "99"}},
         {"C_OTKOS"},
         [](const TPriceStruct &b) {
             EXPECT_FLOAT_EQ(b.Get(A::otkos), 7);
             EXPECT_FLOAT_EQ(b.Get(A::otkos_kons), 8);
             EXPECT_TRUE(b.Get(F::is_change_otkos));
         }},
        {"C_OTKOS 1: the hand value",
         {{"OTKOS", "99"}, {"C_OTKOS", "1"}},
         {},
         [](const TPriceStruct &b) {
             // Only the slot chosen by the flag is written: 99 replaces the 7, while the
             // calculated 8 stays.
             EXPECT_FLOAT_EQ(b.Get(A::otkos), 99);
             EXPECT_FLOAT_EQ(b.Get(A::otkos_kons), 8);
         }},
        {"no CHARGE flag: loading untouched",
         {{"CHARGE", "40"}},
         {"C_CHARGE"},
         [](const TPriceStruct &b) {
             EXPECT_FLOAT_EQ(b.Get(A::charge_kons), 0);
             EXPECT_FLOAT_EQ(b.Get(A::charge), 0);
         }},
    };
    const QByteArray start = bytes;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        bytes = start;
        // Assigning start shares its buffer, and the non-const data() then detaches a private
        // copy. The record has to be laid over that copy, or it would go on writing to the former
        // buffer and carry one case into the next.
        block = TPriceStruct(bytes.data());
        EXPECT_TRUE(ApplyPriceChange(block, panelList(c.replaced, c.removed)));
        c.check(block);
    }
}

TEST_F(PriceListTest, ABadValueRefusesTheWholeList)
{
    block.Set(A::winprice, 10);
    const QByteArray before = bytes;
    // Text that is no number, an empty value and a number beyond the range of a double. WIN
    // carries a good 777 each time, so one bad line is enough to refuse the list.
    for (const auto &[key, bad] :
         std::vector<std::pair<QString, QString>>{{"TOTAL", "abc"}, {"MONT", ""}, {"OTKOS", "1e999"}}) {
        SCOPED_TRACE(key.toStdString());
        QStringList list = panelList({{"WIN", "777"}, {key, bad}, {"C_OTKOS", "0"}});
        EXPECT_FALSE(ApplyPriceChange(block, list));
        EXPECT_EQ(bytes, before);
    }
    // The removal overrides the replacement, so this list has no WIN line at all. Unlike the C_
    // flags left out in the cases above, a missing WIN is an error.
    EXPECT_FALSE(ApplyPriceChange(block, panelList({{"WIN", "777"}}, {"WIN"})));
    EXPECT_FALSE(ApplyPriceChange(block, {"garbage", "=", "WIN="}));
    EXPECT_EQ(bytes, before);
}

} // namespace
