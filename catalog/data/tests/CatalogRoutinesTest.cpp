/*
 * Checks the catalog's text routines and its message box without a database, mostly by tables of
 * inputs and expected results. The state they share is the decimal separator, which the fixture
 * sets to a comma before each test and puts back afterwards.
 */
#include "catalog/data/CatalogRoutines.h"
#include "platform/text/Numbers.h"
#include "platform/ui/testing/ScriptedUi.h"

#include <gtest/gtest.h>

namespace {

// The routines read the process-wide decimal separator; each test sets its own.
class CatalogRoutinesTest : public ::testing::Test {
protected:
    // The old separator is kept because it outlives the test: without restoring it, later tests in
    // the same process would run with this one.
    void SetUp() override
    {
        saved = vh::text::decimalSeparator();
        vh::text::setDecimalSeparator(u',');
    }
    void TearDown() override { vh::text::setDecimalSeparator(saved); }
    QChar saved;
};

} // namespace

TEST_F(CatalogRoutinesTest, NumberTextsUseTheLocaleSeparator)
{
    EXPECT_EQ(FloatToLocalText2(2.5), "2,50");
    EXPECT_EQ(FloatToLocalText2(-1.5), "-1,50");
    // Two decimals and no grouping of thousands.
    EXPECT_EQ(FloatToLocalText2(1234567.891), "1234567,89");
    // Reading takes the number at the start and ignores what follows, so "3,5мм" gives 3.5; text
    // without a number gives 0, and the digit before the separator may be missing.
    struct Case {
        const char *text;
        double value;
    } cases[] = {
        {"12,75", 12.75}, {"3,5мм", 3.5}, {"  7", 7}, {"-1,25", -1.25}, {"мм", 0}, {"", 0}, {",5", 0.5},
    };
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(LocalTextToFloat(QString::fromUtf8(c.text)), c.value) << c.text;
    vh::text::setDecimalSeparator(u'.');
    EXPECT_EQ(FloatToLocalText2(2.5), "2.50");
    EXPECT_DOUBLE_EQ(LocalTextToFloat("12.75"), 12.75);
}

TEST_F(CatalogRoutinesTest, TheWordFilterNeedsEveryWord)
{
    // An empty or blank pattern matches nothing. Order, repeated spaces and punctuation between
    // words do not matter, but case does.
    struct Case {
        const char *text;
        const char *pattern;
        bool match;
    } cases[] = {
        {"ab cd", "", false},           {"ab cd", "   ", false},     {"xx cd ab", "ab cd", true},
        {"cd-ab", "  ab   cd ", true},  {"ab only", "ab cd", false}, {"AB CD", "ab", false},
        {"WIN&RTFL", "WIN RTFL", true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ContainsAllWords(c.text, c.pattern), c.match) << c.text << " / " << c.pattern;
}

TEST_F(CatalogRoutinesTest, MaterialLettersAndTheirListIndexes)
{
    const char letters[] = {' ', 'P', 'W', 'A'};
    // Each index must survive the round trip: 1 gives P, and P gives 1 again.
    for (int index = 0; index < 4; ++index) {
        EXPECT_EQ(MaterialIndexToCode(index), QChar(letters[index]));
        EXPECT_EQ(MaterialCodeToIndex(QChar(letters[index])), index);
    }
    // Indexes outside 0 to 3 fall back to the blank letter, and unknown letters, a lower-case p
    // among them, to index 0.
    EXPECT_EQ(MaterialIndexToCode(4), QChar(' '));
    EXPECT_EQ(MaterialIndexToCode(-1), QChar(' '));
    EXPECT_EQ(MaterialCodeToIndex('V'), 0);
    EXPECT_EQ(MaterialCodeToIndex('p'), 0);
}

TEST_F(CatalogRoutinesTest, TheMessageBoxHasTheCatalogCaptionAndAnswers)
{
    vh::ui::ScriptedUi ui;
    ui.answer(vh::ui::IdNo);
    EXPECT_EQ(AppMessageBox("Удалить?", vh::ui::MbYesNo | vh::ui::MbIconQuestion), vh::ui::IdNo);
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages()[0].caption, "Varnholt.Справочник");
    EXPECT_EQ(ui.messages()[0].icon(), vh::ui::Icon::Question);
}
