/*
 * Checks how parameter text turns into numbers, what the table of parameter definitions holds and
 * in which order the drip tables are looked up. The table lookup is passed in as a callable, so
 * the tests can record the names asked for without a database. The decimal separator is
 * process-wide state, so the test that changes it works through a scope object that puts it back.
 */
#include "designer/data/SystemParamDefs.h"

#include "platform/text/Numbers.h"

#include <QSet>
#include <climits>
#include <gtest/gtest.h>

namespace {

// Runs with the given process-wide decimal separator and puts the previous one back.
class SeparatorScope {
public:
    explicit SeparatorScope(QChar separator) : previous_(vh::text::decimalSeparator())
    {
        vh::text::setDecimalSeparator(separator);
    }
    ~SeparatorScope() { vh::text::setDecimalSeparator(previous_); }

private:
    QChar previous_;
};

} // namespace

TEST(SystemParams, RealsReadWithEitherSeparatorWhateverTheProcessUses)
{
    struct Case {
        const char *text;
        double expected;
    };
    // A real must be a number as a whole: "1,5мм" gives 0, not 1.5, whereas the integers below
    // accept trailing text.
    const Case cases[] = {
        {"1,5", 1.5}, {"1.5", 1.5}, {"-0,25", -0.25}, {"200", 200}, {"", 0}, {"abc", 0}, {"1,5мм", 0}, {"1,2,3", 0},
    };
    for (QChar separator : {QChar(u','), QChar(u'.')}) {
        SeparatorScope scope(separator);
        for (const Case &c : cases)
            EXPECT_DOUBLE_EQ(ParamToReal(QString::fromUtf8(c.text)), c.expected)
                << "'" << c.text << "' with separator " << separator.toLatin1();
    }
}

TEST(SystemParams, IntegersAreTheLeadingNumberHeldToThirtyTwoBits)
{
    // Eleven digits do not fit into 32 bits; the result stays at the nearest limit instead of
    // wrapping.
    EXPECT_EQ(ParamToInteger("99999999999"), INT32_MAX);
    EXPECT_EQ(ParamToInteger("-99999999999"), INT32_MIN);
    EXPECT_EQ(ParamToInteger("+42 мм"), 42);
}

TEST(SystemParams, SixtyTwoDistinctParametersWithoutTheSilentFlag)
{
    QSet<QString> names;
    for (const TSysParamDef &def : SysParamDefs())
        names.insert(QString::fromLatin1(def.Name));
    EXPECT_EQ(SysParamDefs().size(), 62u);
    EXPECT_EQ(names.size(), 62);
    EXPECT_FALSE(names.contains("SILENT_PRM"));
    EXPECT_STREQ(SysParamDefs().front().Name, "VNT_MINDST");
    EXPECT_STREQ(SysParamDefs().back().Name, "SYNC_URL");
}

TEST(SystemParams, DripTableLookupsStopAtTheFirstMissingTable)
{
    QStringList asked;
    auto existsExceptGroups = [&](const QString &table) {
        asked << table;
        return table != "VODOTL_GRP";
    };
    EXPECT_FALSE(DripTablesExist(existsExceptGroups));
    // The second answer was false, so the other two names are not asked for.
    EXPECT_EQ(asked, QStringList({"VODOTL_COMP", "VODOTL_GRP"}));

    asked.clear();
    EXPECT_TRUE(DripTablesExist([&](const QString &table) {
        asked << table;
        return true;
    }));
    EXPECT_EQ(asked, QStringList({"VODOTL_COMP", "VODOTL_GRP", "VODOTL_PIC", "DOPS_OTLV"}));
}
