/*
 * Checks how a construction's colour becomes the colour of a hardware part, against a demo
 * database extended with wood paint rows. MatchPaintColor is tried first on its own, through the
 * compatibility table; GetOverlayColor is then tried with the further limit that the chosen
 * hardware groups must offer the colour, with defaults and a warning when they don't. The last
 * test covers the lists of standard colour codes and the system a code belongs to. Each test
 * builds its own data module, and extra rows or a dropped table are prepared before it is created.
 */
#include "designer/data/tests/LookupFixture.h"
#include "designer/hardware/tests/DataSetProbes.h"
#include "designer/hardware/tests/FurDMFixture.h"

#include <gtest/gtest.h>

using vh::ui::IdOk;

namespace {

// The overlay cases join one of the first two texts with the third by a line break, since both
// parts arrive in a single message.
const QString NoDefault = QStringLiteral("Не указано умолчание цвета накладок.");
const QString NotOffered = QStringLiteral("Для накладок цвет соответствия отсутствует.");
const QString FirstColour = QStringLiteral("Будет выбран первый цвет из списка.");

// Beside the demo compatibilities: wood paint 501 and the paint code 1015 for overlays, a
// white-outside golden-oak profile colour without a compatibility, and a golden-oak overlay
// on balcony doors (group 3).
const QStringList WoodRows = {
    "insert into COLORS_COMPAT (ID, SIDES, COLOR, WD_COLOR, KRAS, C_COLOR, C_WD_COLOR, C_KRAS) "
    "values (20, 19, NULL, NULL, '1015', 11, 602, '1015')",
    "insert into COLORS_COMPAT (ID, SIDES, COLOR, WD_COLOR, KRAS, C_COLOR, C_WD_COLOR, C_KRAS) "
    "values (21, 19, NULL, 501, NULL, 10, 601, NULL)",
    "insert into COLORS (ID, DESCR, SIDES, INTR, EXTR, BODY) values (20, 'Дуб/белый', 1, 1, 2, 1)",
    "insert into FUR_EDGES (ID, GROUP_ID, ZONE, COMPON_ID, PURP) values (40, 3, 5, 61, 'Накладка')"};

class FurColorsTest : public vh::test::FurDMFixture {
protected:
    // Used by the tests that need wood colours: the rows go in first, then the module is created
    // and bound to a colour source that reads the same base.
    TFurDM &createWithColours()
    {
        prepare(WoodRows);
        TFurDM &fd = createFurDM();
        colors = std::make_unique<vh::test::FakeColors>(*base);
        const TFurBinding binding{nullptr, colors.get()};
        fd.BindReferenceData(&binding);
        return fd;
    }
    // The colour source was built on the fixture's base, so it is released before the fixture's
    // own teardown.
    void TearDown() override
    {
        colors.reset();
        FurDMFixture::TearDown();
    }

    // Builds a wood colour definition. A paint code sets RAL to 1 and becomes the description;
    // without one RAL is 0 and the text is empty. A colour id of 0 leaves the paint code as the
    // only thing to match.
    static TColorDef woodDef(int32_t woodColour, const char *paintCode = nullptr, int32_t manual = 0)
    {
        TColorDef def;
        def.ColorId = woodColour;
        def.RAL = paintCode ? 1 : 0;
        def.Description = QString::fromUtf8(paintCode ? paintCode : "");
        def.Manual = manual;
        return def;
    }

    // Only the group list is filled in; the other fields keep their defaults.
    static TFurGrpHE groups(const char *list)
    {
        TFurGrpHE g;
        g.Groups = QString::fromLatin1(list);
        return g;
    }

    std::unique_ptr<vh::test::FakeColors> colors;
};

} // namespace

TEST_F(FurColorsTest, MatchOfAConstructionColourOrCode)
{
    TFurDM &fd = createWithColours();
    const QString noRen = QStringLiteral("Тип материалов \"Накладки фурнитуры\" не поддерживает ламинацию.");
    const QString noRal = QStringLiteral("Тип материалов \"Сэндвич-панели\" не поддерживает покраску по RAL.");
    struct Case {
        const char *name;
        int32_t sides, colour;
        char material;
        const char *codeText;
        TColorDef def;
        bool found;
        int32_t partColour, woodColour;
        const char *code;
        QString msg;
    };
    // Material 'P' is matched by the colour id and the code text, 'W' by the definition: the wood
    // colour row passes 9016 as text and still gets an empty code. A code of a system the part
    // type does not support is dropped with a message and the colour id is used instead, so
    // 2052089 on overlays ends at part colour 10. A code that is merely unmatched stays in the
    // output, as 7016 does.
    const Case cases[] = {
        {"PVC colour", 19, 1, 'P', "", {}, true, 10, -1, "", ""},
        {"PVC RAL code", 19, 0, 'P', "8017", {}, true, 11, -1, "8017", ""},
        {"PVC REN code", 17, 0, 'P', "2178001", {}, true, 13, -1, "2178001", ""},
        {"REN code on overlays", 19, 1, 'P', "2052089", {}, true, 10, -1, "", noRen},
        {"RAL code on sandwiches", 17, 1, 'P', "9016", {}, true, 12, -1, "", noRal},
        {"no compatibility", 19, 3, 'P', "", {}, false, -1, -1, "", ""},
        {"no compatibility keeps the code", 19, 3, 'P', "7016", {}, false, -1, -1, "7016", ""},
        {"wood colour", 19, 0, 'W', "9016", woodDef(501), true, 10, 601, "", ""},
        {"wood paint code", 19, 0, 'W', "", woodDef(0, "1015"), true, 11, 602, "1015", ""},
        // The wood colour decides even when the paint code matched.
        {"wood colour over paint code", 19, 0, 'W', "", woodDef(501, "1015"), true, 10, 601, "", ""},
        {"wood colour without a row", 19, 0, 'W', "", woodDef(999, "1015"), false, -1, -1, "1015", ""},
        {"wood colour by hand", 19, 1, 'W', "", woodDef(501, "1015", 1), false, -1, -1, "",
         "Невозможно найти соответствие для вручную введенной покраски."},
    };
    for (const Case &c : cases) {
        // The old texts show that the call overwrites both strings even when it finds nothing. The
        // ids start at -1, the value expected when there is no match.
        QString msg = "old", code = "old";
        int32_t wood = -1, part = -1;
        EXPECT_EQ(fd.MatchPaintColor(c.sides, c.colour, msg, code, wood, part, c.material, c.codeText, c.def), c.found)
            << c.name;
        EXPECT_EQ(part, c.partColour) << c.name;
        EXPECT_EQ(wood, c.woodColour) << c.name;
        EXPECT_EQ(code, c.code) << c.name;
        EXPECT_EQ(msg, c.msg) << c.name;
    }
    // The compatibility query has to run in the base's Tr1 transaction.
    EXPECT_EQ(fd.qrColComp.transaction(), &base->Tr1);
}

TEST_F(FurColorsTest, AMatchWithoutItsTableAnswersFalse)
{
    // With the table gone the query cannot run; the caller must get a plain false, and the part
    // colour keeps the 0 it came with.
    prepare({"drop table COLORS_COMPAT"});
    TFurDM &fd = createFurDM();
    QString msg, code;
    int32_t wood = 0, part = 0;
    EXPECT_FALSE(fd.MatchPaintColor(19, 1, msg, code, wood, part, 'P', "", TColorDef()));
    EXPECT_EQ(part, 0);
}

TEST_F(FurColorsTest, OverlayColourAmongThoseTheHardwareOffers)
{
    TFurDM &fd = createWithColours();
    // Only the outside has a wood colour, which row 21 turns into 10; the inner side has nothing
    // to match.
    TWoodColors wood;
    wood.Outside.ColorId = 501;
    struct Case {
        const char *name;
        const char *groups;
        int32_t profColour;
        char material, side;
        const char *text;
        int32_t result;
        QString msg;
    };
    // Side 'T' takes the outside code and 'I' the inside one, and a matching code wins over the
    // profile colour: 9016 gives 10 although colour 2 alone gives 11. Colour 20 has no
    // compatibility, so its outer default 2 leads to 11 and its inner default 1 to 10. Group 3
    // offers just 11, so a match of 10 ends there with a warning; group 1 offers nothing and the
    // result is 0.
    const Case cases[] = {
        {"profile colour", "4", 1, 'P', 'T', "", 10, ""},
        {"golden oak", "4", 2, 'P', 'I', "@@", 11, ""},
        // Only an inside code: the outer side matches no code and takes the profile colour.
        {"inside code, outer side", "4", 1, 'P', 'T', "@8017@", 10, ""},
        {"inside code, inner side", "4", 1, 'P', 'I', "@8017@", 11, ""},
        {"outside code", "4", 2, 'P', 'T', "9016", 10, ""},
        {"default of the outer part", "4", 20, 'P', 'T', "", 11, ""},
        {"default of the inner part", "4", 20, 'P', 'I', "", 10, ""},
        {"no default", "4", 3, 'P', 'T', "", 10, NoDefault + "\n" + FirstColour},
        {"not offered", "3", 1, 'P', 'T', "", 11, NotOffered + "\n" + FirstColour},
        {"nothing offered", "1", 1, 'P', 'T', "", 0, NotOffered + "\n" + FirstColour},
        {"wood colour set", "4", 3, 'W', 'T', "8017@@", 10, ""},
        {"wood without a match", "4", 3, 'W', 'I', "", 10, NoDefault + "\n" + FirstColour},
    };
    for (const Case &c : cases) {
        // A fresh scripted UI for each case keeps the message count from carrying over; an answer
        // is queued only where a warning is expected.
        vh::ui::ScriptedUi ui;
        if (!c.msg.isEmpty())
            ui.answer(IdOk);
        const TFurGrpHE g = groups(c.groups);
        EXPECT_EQ(fd.GetOverlayColor(&g, c.profColour, c.material, wood, c.side, c.text), c.result) << c.name;
        if (c.msg.isEmpty()) {
            EXPECT_TRUE(ui.messages().isEmpty()) << c.name;
            continue;
        }
        ASSERT_EQ(ui.messages().size(), 1) << c.name;
        EXPECT_EQ(ui.messages()[0].text, c.msg) << c.name;
        EXPECT_EQ(ui.messages()[0].icon(), vh::ui::Icon::Warning) << c.name;
    }
}

TEST_F(FurColorsTest, StandardColoursOfASystem)
{
    TFurDM &fd = createFurDM();
    vh::test::OpenCounter opened(fd.Ral_Ren_Color);
    EXPECT_TRUE(fd.OpenStdColors("RAL", "8017"));
    EXPECT_EQ(fd.Ral_Ren_Color.fieldByName("DESCR").asString().trimmed(), "8017");
    // Reading the column moves the dataset to its last row, so the row found by the call above has
    // to be checked before this.
    EXPECT_EQ(vh::test::column(fd.Ral_Ren_Color, "DESCR"), QStringList({"7016", "8017", "9016"}));
    EXPECT_FALSE(fd.OpenStdColors("RAL", "2178001"));
    EXPECT_FALSE(fd.OpenStdColors("RAL", ""));
    // Three calls for RAL, two of them without a match, cost one opening; changing to REN costs
    // the second.
    EXPECT_EQ(opened.count, 1); // the same system is not read again
    EXPECT_TRUE(fd.OpenStdColors("REN", "2178001"));
    EXPECT_EQ(opened.count, 2);
    EXPECT_EQ(vh::test::column(fd.Ral_Ren_Color, "DESCR"), QStringList({"2052089", "2178001"}));

    struct Case {
        const char *descr;
        int32_t system;
    };
    // A code found in neither list counts as system 1, and so does an empty one. Length does not
    // decide: 1234567 has seven characters like the REN codes and still gives 1.
    const Case cases[] = {{"2178001", 2}, {"2052089", 2}, {"9016", 1}, {"", 1}, {"1234567", 1}};
    THardwareLookup &lookup = fd;
    for (const Case &c : cases)
        EXPECT_EQ(lookup.GetColorSystem(c.descr), c.system) << c.descr;
}
