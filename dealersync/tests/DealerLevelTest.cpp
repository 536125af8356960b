/*
 * Checks two rewrites of in-memory tables made for a dealer: adding a price level row on top of
 * the existing levels, and turning the dealer parts of a number template into fixed text. The data
 * sets are built by hand, so no database is needed. The level cases run through one table of
 * inputs and expected pairs, with helpers that pad short lists to the full number of parts.
 */
#include "dealersync/DealerLevel.h"
#include "platform/dataset/MemDataSet.h"

#include <gtest/gtest.h>

using namespace vh::dealersync;
using vh::db::FieldType;
using vh::db::MemDataSet;
using vh::db::Value;

namespace {

using Pairs = std::vector<std::pair<double, double>>;

struct GuidRow {
    int id;
    int lvl;
    QByteArray koeff;
};

// The values of appendRecord follow the order of the field definitions, so the two must change
// together.
void fillGuids(MemDataSet &guids, const std::vector<GuidRow> &rows)
{
    guids.addFieldDef("ID", FieldType::Integer);
    guids.addFieldDef("GUID", FieldType::Integer);
    guids.addFieldDef("LVL", FieldType::Integer);
    guids.addFieldDef("DESCR", FieldType::VarChar, 256);
    guids.addFieldDef("KOEFF", FieldType::Blob);
    guids.createDataSet();
    for (const GuidRow &r : rows)
        guids.appendRecord({Value(r.id), Value(1000 + r.id), Value(r.lvl), Value("уровень"), Value(r.koeff)});
}

// Entries past the given ones keep the defaults of TPricePair. The input must not be longer than
// DealerPartCount, as the result is indexed without a check.
std::vector<TPricePair> pairsOf(const Pairs &pairs)
{
    std::vector<TPricePair> result(DealerPartCount);
    for (size_t i = 0; i < pairs.size(); ++i)
        result[i] = {pairs[i].first, pairs[i].second};
    return result;
}

// Pads with K 1 and B 0, the pair that leaves a price unchanged.
Pairs nine(Pairs head)
{
    head.resize(DealerPartCount, {1.0, 0.0});
    return head;
}

// The level above is applied first and the dealer's pair to its result: K is the product, and B is
// the upper B times the dealer's K plus the dealer's B. For part 1, {1.1, 5} under {1.2, 2} gives
// K 1.32 and B 5 * 1.2 + 2 = 8.
TEST(DealerLevelTest, TheNewLevelComposesTheDealersPairsWithTheFirstRowOfTheHighestLevel)
{
    const QByteArray above = WriteKoeffPairs(pairsOf({{1.1, 5.0}, {2.0, 1.0}, {3.0, 0.5}}));
    // A pair is two doubles, 16 bytes, so this makes the 32 bytes of the short case.
    const QByteArray twoPairs = WriteKoeffPairs({{1.5, 1.0}, {0.5, 2.0}});
    const Pairs own = nine({{1.2, 2.0}, {1.0, 0.0}, {1.0, 0.0}, {2.0, 3.0}});
    const struct {
        const char *what;
        std::vector<GuidRow> rows;
        // One more than the highest ID, whatever the row order: IDs 1, 7 and 3 give 8.
        int newId;
        int newLevel;
        Pairs expected;
    } cases[] = {
        {"no rows: the dealer's own pairs", {}, 1, 1, own},
        {"only the maker's row at level 0", {{1, 0, above}}, 2, 1, own},
        {"a level above", {{4, 1, above}}, 5, 2,
         nine({{1.32, 8.0}, {2.0, 1.0}, {3.0, 0.5}, {2.0, 3.0}, {1, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 0}})},
        {"32 bytes: two pairs, the rest neutral", {{2, 1, twoPairs}}, 3, 2,
         nine({{1.8, 3.2}, {0.5, 2.0}, {1, 0}, {2.0, 3.0}})},
        {"two rows of the highest level: the first", {{1, 1, QByteArray()}, {7, 2, twoPairs}, {3, 2, above}}, 8, 3,
         nine({{1.8, 3.2}, {0.5, 2.0}, {1, 0}, {2.0, 3.0}})},
        {"a KOEFF longer than nine pairs", {{1, 1, above + QByteArray(200, '\x40')}}, 2, 2,
         nine({{1.32, 8.0}, {2.0, 1.0}, {3.0, 0.5}, {2.0, 3.0}})},
    };
    for (const auto &c : cases) {
        MemDataSet guids;
        fillGuids(guids, c.rows);
        AddDealerLevel(guids, 4242, "ООО «Клён»", pairsOf(own));
        ASSERT_EQ(guids.recordCount(), static_cast<int>(c.rows.size()) + 1) << c.what;
        guids.last();
        EXPECT_EQ(guids.fieldByName("ID").asInteger(), c.newId) << c.what;
        EXPECT_EQ(guids.fieldByName("GUID").asInteger(), 4242) << c.what;
        EXPECT_EQ(guids.fieldByName("LVL").asInteger(), c.newLevel) << c.what;
        EXPECT_EQ(guids.fieldByName("DESCR").asString(), "ООО «Клён»") << c.what;
        const QByteArray koeff = guids.fieldByName("KOEFF").asBytes();
        ASSERT_EQ(koeff.size(), 144) << c.what;
        Pairs read;
        for (const TPricePair &p : ReadKoeffPairs(koeff, DealerPartCount))
            read.emplace_back(p.K, p.B);
        // Compared with a tolerance of a few units in the last place, since a product such as 1.1
        // * 1.2 need not equal the literal 1.32 bit for bit.
        for (int i = 0; i < DealerPartCount; ++i) {
            EXPECT_DOUBLE_EQ(read[i].first, c.expected[i].first) << c.what << " part " << i + 1;
            EXPECT_DOUBLE_EQ(read[i].second, c.expected[i].second) << c.what << " part " << i + 1;
        }
    }
}

TEST(DealerLevelTest, DealerPartsOfTheTemplateBecomeFixedTextWithThePrefix)
{
    MemDataSet rows;
    rows.addFieldDef("ID", FieldType::Integer);
    rows.addFieldDef("VALUE", FieldType::VarChar, 10);
    rows.addFieldDef("TYPE", FieldType::Char, 1);
    rows.createDataSet();
    rows.appendRecord({Value(1), Value(), Value("D")});
    rows.appendRecord({Value(2), Value(), Value("N")});
    rows.appendRecord({Value(3), Value("-"), Value("S")});
    // A dealer part that already holds text is overwritten as well, while the N and S rows above
    // must come through unchanged.
    rows.appendRecord({Value(4), Value("x"), Value("D")});
    RewriteDealerPrefix(rows, "KLN");
    QStringList parts;
    for (rows.first(); !rows.eof(); rows.next())
        parts << rows.fieldByName("TYPE").asString() + ":" + rows.fieldByName("VALUE").asString();
    EXPECT_EQ(parts, QStringList({"S:KLN", "N:", "S:-", "S:KLN"}));
}

} // namespace
