/*
 * Covers the supplier catalogue as plain data: writing it to XML bytes, reading it back, and
 * merging a stored catalogue with newly marked items. A record is seven texts addressed by
 * position, for headers and items alike. Reading is lenient about extra or missing content but
 * throws TCatalogueUnreadable when there is no usable catalogue. Stored IDs are texts that
 * StoredItemId turns into numbers, and that is how the merge finds an item again.
 */
#include "catalog/exchange/SupplierCatalogue.h"

#include "platform/text/Encoding.h"

#include <gtest/gtest.h>

namespace {

// The number is slot 0 and Name1 slot 3; the other slots stay empty, as attributes missing from
// the XML would read.
TCatalogueRecord Header(const char *number, const char *name1 = "")
{
    return {number, "", "", QString::fromUtf8(name1), "", "", ""};
}

// The slots in order are id, article, koeff, descr, color, gabar and edizm; the last three are
// fixed here.
TCatalogueRecord Item(const char *id, const char *article, const char *koeff, const char *descr)
{
    return {id, article, koeff, QString::fromUtf8(descr), "белый", "60", "м"};
}

TEST(SupplierCatalogue, WritesWindows1251WithEscapingAndReadsItBack)
{
    TSupplierCatalogue catalogue;
    // The second header has a different text in each slot, so two attributes swapped between
    // writing and reading would fail the comparison below.
    catalogue.Headers = {Header("01/", "Оконный двор"), {"02/", "a", "b", "c", "d", "e", "f"}};
    catalogue.Items = {Item("7", "A-1", "1", "Штульп \"Север\" & <Ко>"), Item("9", "", "1,5", "Подоконник")};
    const QByteArray bytes = WriteSupplierCatalogue(catalogue);

    EXPECT_TRUE(bytes.startsWith("<?xml version=\"1.0\" encoding=\"windows-1251\" ?>")) << bytes.left(60).constData();
    EXPECT_TRUE(bytes.contains(vh::text::toCp1251("Штульп &quot;Север&quot; &amp; &lt;Ко&gt;")));
    EXPECT_TRUE(bytes.contains(vh::text::toCp1251("Оконный двор")));
    EXPECT_FALSE(bytes.contains(QString("Подоконник").toUtf8())) << "Cyrillic is written as Windows-1251";
    EXPECT_TRUE(bytes.contains("<Header Nummer=\"01/\" Herkunft=\"\" Kunde=\"\" Name1=\""))
        << "attributes in their order";
    EXPECT_TRUE(bytes.contains("<d id=\"7\" article=\"A-1\" koeff=\"1\" descr=")) << bytes.constData();

    const TSupplierCatalogue back = ReadSupplierCatalogue(bytes);
    EXPECT_EQ(back.Headers, catalogue.Headers);
    EXPECT_EQ(back.Items, catalogue.Items);

    // A catalogue without items still gets its Data element. That matters on reading, where a
    // missing Data is refused but an empty one is an empty list.
    const QByteArray empty = WriteSupplierCatalogue({DefaultCatalogueHeaders("Фирма"), {}});
    EXPECT_TRUE(empty.contains("<Data />")) << empty.constData();
    EXPECT_TRUE(ReadSupplierCatalogue(empty).Items.empty());
}

TEST(SupplierCatalogue, ReadsAStoredCatalogueLeniently)
{
    // The declaration names no encoding, yet the Windows-1251 texts must read correctly. Note and
    // x are passed over, the bare d becomes a record of empty texts, item 99 in the second Data is
    // dropped, and the element after the root does no harm. The blank in " 12" is kept as stored.
    const QByteArray stored =
        vh::text::toCp1251("<?xml version=\"1.0\"?><!-- saved --><katalog>"
                           "<Header Nummer=\"01/\" Extra=\"x\" Name1=\"Фирма\"/><Note/><Header Nummer=\"02/\"/>"
                           "<Data><d id=\" 12\" descr=\"Профиль\" koeff=\"2\"/><x id=\"5\"/><d/></Data>"
                           "<Header Nummer=\"03/\"/><Data><d id=\"99\"/></Data></katalog><other/>");
    const TSupplierCatalogue catalogue = ReadSupplierCatalogue(stored);
    ASSERT_EQ(catalogue.Headers.size(), 3u) << "every Header child of the root, whatever its name";
    EXPECT_EQ(catalogue.Headers[0], Header("01/", "Фирма")) << "other attributes are dropped";
    EXPECT_EQ(catalogue.Headers[2][0], "03/");
    ASSERT_EQ(catalogue.Items.size(), 2u) << "the d children of the first Data only";
    EXPECT_EQ(catalogue.Items[0], (TCatalogueRecord{" 12", "", "2", "Профиль", "", "", ""}));
    EXPECT_EQ(catalogue.Items[1], TCatalogueRecord{}) << "missing attributes read as empty texts";
}

TEST(SupplierCatalogue, RefusesWhatIsNotACatalogue)
{
    // A valid catalogue to cut short: without its last 12 bytes the closing tags are incomplete.
    const QByteArray good = WriteSupplierCatalogue({DefaultCatalogueHeaders("Фирма"), {Item("1", "", "1", "x")}});
    const struct {
        const char *name;
        QByteArray bytes;
    } cases[] = {
        {"empty", {}},
        {"truncated", good.left(good.size() - 12)},
        {"not XML", "Каталог"},
        {"binary", QByteArray("\x00\x01\xff<root>", 9)},
        {"declaration only", "<?xml version=\"1.0\"?>"},
        {"no Data", "<root><Header Nummer=\"01/\"/></root>"},
        {"deeply nested", QByteArray("<root><Data>") + QByteArray("<d>").repeated(100000)},
        {"nested and closed", QByteArray("<a>").repeated(5000) + QByteArray("</a>").repeated(5000)},
    };
    // The two nested cases are thousands of levels deep; they must end in the same exception as
    // the rest, not in an exhausted stack. The binary case gives its length of 9 explicitly
    // because its first byte is zero and would otherwise end the text.
    for (const auto &c : cases)
        EXPECT_THROW(ReadSupplierCatalogue(c.bytes), TCatalogueUnreadable) << c.name;
}

TEST(SupplierCatalogue, StoredIdsAreLeadingIntegers)
{
    // Leading blanks and tabs are skipped, one sign is accepted, and the digits count up to the
    // first other character, so "12abc" gives 12 and "1 2" gives 1. Without a digit, or with a
    // number too large for 64 bits, there is no ID.
    const struct {
        const char *text;
        std::optional<int64_t> id;
    } cases[] = {
        {"12", 12},
        {" 12", 12},
        {"\t 7", 7},
        {"12abc", 12},
        {"+5", 5},
        {"-3", -3},
        {"", std::nullopt},
        {"abc", std::nullopt},
        {" -", std::nullopt},
        {"1 2", 1},
        {"99999999999999999999999", std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(StoredItemId(c.text), c.id) << '"' << c.text << '"';
}

TEST(SupplierCatalogue, NewItemsCutTheSizeAndTrimTheUnit)
{
    // The size is cut toward zero, so 62.9 gives 62 and -7.9 gives -7, while -0.5 gives "0"
    // without a sign. A missing size and one far out of integer range, such as 1e300, also give
    // "0". Units lose blanks at both ends, and a missing unit is an empty text.
    const struct {
        std::optional<double> gabar;
        std::optional<QString> units;
        const char *gabarText;
        const char *edizm;
    } cases[] = {
        {62.9, "шт  ", "62", "шт"},     {-0.5, "кв.м", "0", "кв.м"}, {-7.9, std::nullopt, "-7", ""},
        {std::nullopt, " м", "0", "м"}, {1e300, "л", "0", "л"},
    };
    for (const auto &c : cases) {
        const TCatalogueRecord record = NewCatalogueRecord({41, "Профиль", "белый", c.gabar, c.units});
        EXPECT_EQ(record,
                  (TCatalogueRecord{"41", "", "1", "Профиль", "белый", c.gabarText, QString::fromUtf8(c.edizm)}))
            << c.gabarText;
    }
}

TEST(SupplierCatalogue, MergesWithTheStoredCatalogueInBothModes)
{
    const std::vector<TCatalogueItem> marked = {{12, "Новое имя", "белый", 60.0, "м"}, {13, "Другой", "", 5.0, {}}};
    // Without a stored catalogue the headers are the two defaults, with the firm's name in the
    // first.
    EXPECT_EQ(MergeSupplierCatalogue(std::nullopt, {}, true, "Фирма").Headers, DefaultCatalogueHeaders("Фирма"));
    EXPECT_EQ(DefaultCatalogueHeaders("Фирма")[0], Header("01/", "Фирма"));
    EXPECT_EQ(DefaultCatalogueHeaders("Фирма")[1], Header("02/"));

    TSupplierCatalogue stored;
    stored.Headers = {Header("01/"), Header("02/"), Header("03/")};
    // "x12" has no leading integer and so does not match the marked 12, whereas " 12" does. 40 has
    // a valid ID but is not marked.
    stored.Items = {{"x12", "X", "9", "никогда", "", "", ""},
                    {" 12", "A-12", "1,3", "Старое имя", "красный", "59", "шт"},
                    {"40", "A-40", "2", "Не отмечен", "", "", ""}};
    // The flag chooses what a marked item that is already stored keeps: false preserves its stored
    // texts, true builds it anew. Items that were not stored, such as 13, come out the same in
    // both modes.
    const TSupplierCatalogue newOnly = MergeSupplierCatalogue(stored, marked, false, "Фирма");
    const TSupplierCatalogue replaced = MergeSupplierCatalogue(stored, marked, true, "Фирма");
    for (const TSupplierCatalogue *merged : {&newOnly, &replaced}) {
        EXPECT_EQ(merged->Headers, stored.Headers) << "the stored headers survive, the defaults stay out";
        ASSERT_EQ(merged->Items.size(), 2u) << "an unmarked stored item is left out";
        EXPECT_EQ(merged->Items[1], NewCatalogueRecord(marked[1]));
    }
    // The stored texts survive, but the ID is written afresh from the number, so " 12" becomes
    // "12".
    EXPECT_EQ(newOnly.Items[0], (TCatalogueRecord{"12", "A-12", "1,3", "Старое имя", "красный", "59", "шт"}));
    // Replacing also resets the article to empty and koeff to 1, along with the name, colour, size
    // and unit.
    EXPECT_EQ(replaced.Items[0], (TCatalogueRecord{"12", "", "1", "Новое имя", "белый", "60", "м"}));
    // With nothing marked the result has no items, whatever was stored.
    EXPECT_TRUE(MergeSupplierCatalogue(stored, {}, false, "").Items.empty());
}

} // namespace
