/*
 * Checks the text conditions that tie hardware kits to a window or door. MakeCode turns a
 * TConditionState into a code such as (WIN|BDOR)&ROT, and ParseCode reads one back, relying on
 * whole-word matching as HasToken does it. GetGroupHint words a code for people, and MakeFilter
 * builds a list of search words from chosen positions. States and filters hold no kit names, just
 * positions in the lists of Kits(), so the same kits must be passed when writing and when reading.
 */
#include "designer/core/HardwareCondition.h"

#include <gtest/gtest.h>

namespace {

using L = TConditionList;
using M = TKitMark;

// Kits of one hardware system: additional K2, K5, K7, K9, main M1, M2, handle type H1.
TConditionKits Kits()
{
    // Each group pairs marks with captions by position: K5 is the second mark and "Щель" the
    // second caption. The order also gives the flags in the tests their meaning, so Additional[1]
    // speaks of K5.
    return {{{"K2", "K5", "K7", "K9"}, {"Микро", "Щель", "Замок", "Петля"}},
            {{"M1", "M2"}, {"Стандарт", "Усиленный"}},
            {{"H1"}, {"Офисная"}}};
}

// A state with the named fixed tokens checked.
TConditionState Checked(const QStringList &tokens)
{
    TConditionState state;
    // Goes through the whole table so that each fixed list gets one flag for each of its words, in
    // table order. A word that is not in the table checks nothing and raises no error.
    for (const TConditionToken &t : ConditionTokens)
        state.Fixed[size_t(t.List)].push_back(tokens.contains(QString::fromLatin1(t.Token)));
    return state;
}

TEST(HardwareCondition, VocabularyIsSeventeenWordsNoneInsideAnother)
{
    EXPECT_EQ(ConditionListTokens(L::Construction), QStringList({"WIN", "BDOR", "LDOR", "EDOR"}));
    EXPECT_EQ(ConditionListTokens(L::Opening), QStringList({"ROT", "RTFL", "FOLD", "HANG", "SHFT", "STLP"}));
    EXPECT_EQ(ConditionListTokens(L::HandlePosition), QStringList({"CNS", "MID", "VAR", "BLK"}));
    EXPECT_EQ(ConditionListCaptions(L::Geometry), QStringList({"Прямоугольные", "Косоугольные", "Арочные"}));
    EXPECT_EQ(ConditionFilterCaption(L::Construction), "Изделие");
    EXPECT_EQ(ConditionListCaption(L::Opening), "Типы открывания");
    // Geometry has three words, so position 3 is just past the end and gives an empty string.
    EXPECT_EQ(ConditionToken(L::Geometry, 3), QString());
    // Since no fixed word is part of another, finding one in a code cannot be a hit inside a
    // different fixed word. A new word has to keep to this.
    for (const TConditionToken &a : ConditionTokens) {
        for (const TConditionToken &b : ConditionTokens) {
            if (&a != &b) {
                EXPECT_FALSE(QString::fromLatin1(a.Token).contains(QString::fromLatin1(b.Token))) << a.Token;
            }
        }
    }
}

TEST(HardwareCondition, TheFullExample)
{
    TConditionState state = Checked({"WIN", "BDOR", "ROT", "CNS", "BOX"});
    // The three marks are written differently: K2 checked stands as it is, K5 and K7 unchecked are
    // negated, and K9 grayed is left out. Main has two states, so the unchosen M2 simply does not
    // appear.
    state.Additional = {M::Checked, M::Unchecked, M::Unchecked, M::Grayed};
    state.Main = {true, false};
    state.Width = {true, "<", "750"};
    state.Height = {true, ">=", "1200"};
    const QString code = MakeCode(state, Kits());
    EXPECT_EQ(code, "(WIN|BDOR)&ROT&CNS&BOX&K2&!K5&!K7&M1&(WD<750)&(HD>1200)");

    const TConditionState back = ParseCode(code, Kits());
    EXPECT_EQ(back.Fixed, state.Fixed);
    EXPECT_EQ(back.Additional, state.Additional);
    EXPECT_EQ(back.Main, state.Main);
    // The state written above had no handle flags at all; reading gives one for each handle type
    // of the kits.
    EXPECT_EQ(back.HandleTypes, std::vector<bool>{false});
    EXPECT_EQ(back.Width.Comparison, "<");
    // The code holds ">" for "at least", and reading turns it back into ">=". That is why a second
    // MakeCode gives the same text.
    EXPECT_EQ(back.Height.Comparison, ">=");
    EXPECT_EQ(back.Height.Value, "1200");
    EXPECT_TRUE(back.Width.On && back.Height.On);
    EXPECT_EQ(MakeCode(back, Kits()), code);
}

TEST(HardwareCondition, WritingEdgeCases)
{
    struct Case {
        const char *name;
        TConditionState state;
        const char *code;
    };
    TConditionState widthOnly;
    widthOnly.Width = {true, "<", "750"};
    TConditionState heightAtLeast;
    heightAtLeast.Height = {true, ">=", "1500"};
    TConditionState allGrayed = Checked({"EDOR"});
    allGrayed.Additional = {M::Grayed, M::Grayed, M::Grayed, M::Grayed};
    TConditionState allUnchecked;
    allUnchecked.Additional = {M::Unchecked, M::Unchecked, M::Unchecked, M::Unchecked};
    TConditionState kitsOnly;
    // Checked kits are alternatives and share one bracket joined by "|", while negated ones are
    // joined by "&", as the case above shows.
    kitsOnly.Additional = {M::Checked, M::Grayed, M::Checked, M::Grayed};
    kitsOnly.HandleTypes = {true};
    TConditionState typedSize = Checked({"ARC"});
    // The size is free text here: blanks and letters go into the code unchanged.
    typedSize.Width = {true, "<", " 7 5x"};

    const Case cases[] = {
        {"nothing", TConditionState{}, ""},
        {"width only", widthOnly, "(WD<750)"},
        {"at least is written >", heightAtLeast, "(HD>1500)"},
        {"one item has no brackets", Checked({"ROT"}), "ROT"},
        {"two items are bracketed", Checked({"ROT", "STLP"}), "(ROT|STLP)"},
        {"all grayed adds nothing", allGrayed, "EDOR"},
        {"all unchecked", allUnchecked, "!K2&!K5&!K7&!K9"},
        {"kits", kitsOnly, "(K2|K7)&H1"},
        {"size text as typed", typedSize, "ARC&(WD< 7 5x)"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(MakeCode(c.state, Kits()), c.code) << c.name;
}

TEST(HardwareCondition, ReadingEdgeCases)
{
    const TConditionKits kits = Kits();
    const TConditionState doors = ParseCode("BDOR|LDOR", kits);
    // An "or" without brackets is read too. BDOR and LDOR are the second and third construction
    // words, hence the two middle flags.
    EXPECT_EQ(doors.Fixed[0], std::vector<bool>({false, true, true, false}));
    EXPECT_FALSE(doors.Width.On);
    EXPECT_EQ(doors.Width.Comparison, QString());
    EXPECT_EQ(doors.Width.Value, QString());

    // K5 stands only negated, K9 not at all; M2 negated is not chosen.
    const TConditionState marks = ParseCode("K2&!K5&!M2&M1", kits);
    EXPECT_EQ(marks.Additional, std::vector<M>({M::Checked, M::Unchecked, M::Grayed, M::Grayed}));
    EXPECT_EQ(marks.Main, std::vector<bool>({true, false}));

    struct Size {
        const char *code;
        bool on;
        const char *comparison, *value;
    };
    // The presence of WD switches the size on, even with no number. Without a "<" the comparison
    // reads as ">=", and the value is what stands between the sign and the closing bracket, so a
    // missing bracket leaves it empty.
    const Size sizes[] = {
        {"(WD<)", true, "<", ""}, {"(WD>900)", true, ">=", "900"}, {"WIN&(WD<750", true, "<", ""}, // no closing bracket
        {"WD", true, ">=", ""},   {"WIN", false, "", ""},
    };
    for (const Size &s : sizes) {
        const TConditionState state = ParseCode(s.code, kits);
        EXPECT_EQ(state.Width.On, s.on) << s.code;
        EXPECT_EQ(state.Width.Comparison, s.comparison) << s.code;
        EXPECT_EQ(state.Width.Value, s.value) << s.code;
    }
}

TEST(HardwareCondition, TokenPresence)
{
    struct Case {
        const char *code, *token;
        bool present;
    };
    // A word counts when it ends where the token ends: K1 is not found in K12, but the search goes
    // on and finds it after the "&". The negation sign belongs to the token, and an empty token is
    // not present in any code.
    const Case cases[] = {
        {"K12&K1", "K1", true}, // a later occurrence counts
        {"K12", "K1", false},      {"K1", "K1", true}, {"K1)", "K1", true}, {"!K1&K1", "!K1", true},
        {"K1&!K12", "!K1", false}, {"", "K1", false},  {"WIN", "", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(HasToken(c.code, c.token), c.present) << c.code << " " << c.token;
    // Unlike the fixed words, kit marks can begin with one another, so ParseCode needs the
    // whole-word match to tell K1 from K12.
    EXPECT_EQ(ParseCode("K12&K1", {{{"K1", "K12"}, {"a", "b"}}, {}, {}}).Additional,
              std::vector<M>({M::Checked, M::Checked}));
}

TEST(HardwareCondition, Hints)
{
    struct Case {
        const char *code;
        const char *hint;
    };
    // Negated kits such as !M1 and !K5 get no line. A size is shown when its value is a number
    // above zero; an empty value, "abc" and "0" are passed over, and a code with nothing else
    // gives an empty hint without headings.
    const Case cases[] = {
        {"WIN&(WD>900)", "Конструкции:\r\n   Окно\r\n   Ширина ств.по фальцу >= 900\r\n"},
        {"(WD<)", ""},
        {"(HD<abc)&(WD<0)", ""},
        {"(ROT|FOLD)&VAR&TRP&M2&!M1&K7&!K5&H1&(HD<1400)",
         "Открывание:\r\n   Поворотная\r\n   Откидная\r\nРучка:\r\n   Переменная\r\nГеометрия:\r\n   Косоугольные\r\n"
         "Осн.компл:\r\n   Усиленный\r\nДоп.компл:\r\n   Замок\r\nТип ручки:\r\n   Офисная\r\n"
         "   Высота ств.по фальцу < 1400\r\n"},
        {"", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(GetGroupHint(c.code, Kits()), c.hint) << c.code;
}

TEST(HardwareCondition, FilterWords)
{
    TConditionFilter filter;
    // One position per fixed list, -1 for no choice: 1 is BDOR, the opening is skipped, 2 is VAR
    // and 0 is BOX.
    filter.Fixed = {1, -1, 2, 0};
    filter.Main = 1;
    // Three flags for four kits: K9 has no flag and is treated as not chosen.
    filter.Additional = {true, false, true};
    filter.HandleType = 0;
    // While All is set, which is its default, the other choices have no effect.
    EXPECT_EQ(MakeFilter(filter, Kits()), QString()) << "\"Все\" checked";
    filter.All = false;
    EXPECT_EQ(MakeFilter(filter, Kits()), "BDOR VAR BOX M2 K2 K7 H1");
    filter.HandleType = -1;
    filter.Main = -1;
    filter.Fixed = {-1, 5, -1, -1};
    EXPECT_EQ(MakeFilter(filter, Kits()), "STLP K2 K7");
}

} // namespace
