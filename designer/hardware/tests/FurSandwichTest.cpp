#include "designer/hardware/tests/FurDMFixture.h"

#include <gtest/gtest.h>

namespace {

// Beside the demo panels (24 and 32 mm, white 30 and 32, golden oak 31 and 33): a mahogany
// foil whose panel is 32 mm only.
const QStringList MahoganyRows = {
    "insert into COLORS (ID, DESCR, SIDES, INTR, EXTR, BODY) values (14, 'Сэндвич махагон', 17, 1, 1, 1)",
    "insert into COLORS_COMPAT (ID, SIDES, KRAS, C_COLOR, C_KRAS) values (30, 17, '2052089', 14, '2052089')",
    "insert into PROFILE (ID, GABAR, DESCR, COLOR_ID, SYS, COST_PROD, PURP, UN_USE) "
    "values (45, 32, 'Сэндвич 32 мм', 14, 1, 2500, 'SAND', 0)"};

// What one choice gives; the outputs a choice leaves alone stay -1.
struct TChoice {
    bool Ok = false;
    QString Msg;
    int32_t Width = -1, Inner = -1, Outer = -1, Flags = -1, Profile = -1;
};

class FurSandwichTest : public vh::test::FurDMFixture {
protected:
    TChoice choose(int32_t profSys, int32_t colour, char material, int32_t width, const QString &text)
    {
        TChoice c;
        c.Ok = furDM->SelectSandwich(profSys, colour, c.Msg, c.Width, c.Inner, c.Outer, c.Flags, c.Profile, material,
                                     TWoodColors(), width, text);
        return c;
    }
};

} // namespace

TEST_F(FurSandwichTest, PanelOfTheMatchedColourOrTheFirstOfTheWidth)
{
    prepare(MahoganyRows);
    createFurDM();
    const QString note = TFurDM::SandwichNote;
    struct Case {
        const char *name;
        int32_t colour, width;
        const char *text;
        int32_t profile, outer, inner, flags;
        QString msg;
    };
    const Case cases[] = {
        {"white", 1, 24, "", 30, 0, 0, 0, ""},
        {"golden oak", 2, 24, "", 31, 0, 0, 0, ""},
        {"golden oak, wider", 2, 32, "@@", 33, 0, 0, 0, ""},
        {"no colour", 0, 32, "", 32, -1, -1, -1, ""},
        {"outside foil", 0, 32, "2052089@2178001@", 45, 2052089, 2178001, 0x2C, ""},
        // No mahogany panel of 24 mm: the inside foil's panel.
        {"inside foil", 0, 24, "2052089@2178001@", 31, 2052089, 2178001, 0x2C, ""},
        {"no compatible colour", 3, 24, "", 30, 0, 0, 0, note},
        {"no panel of the codes", 0, 24, "2000001@2000001@", 30, 2000001, 2000001, 0x0C, note},
        // Sandwich panels take no RAL painting: the code is dropped, the colour still chooses.
        {"RAL code dropped", 1, 24, "9016@@", 30, 0, 0, 0,
         "Тип материалов \"Сэндвич-панели\" не поддерживает покраску по RAL."},
    };
    for (const Case &c : cases) {
        const TChoice got = choose(1, c.colour, 'P', c.width, c.text);
        EXPECT_TRUE(got.Ok) << c.name;
        EXPECT_EQ(got.Width, c.width) << c.name;
        EXPECT_EQ(got.Profile, c.profile) << c.name;
        EXPECT_EQ(got.Outer, c.outer) << c.name;
        EXPECT_EQ(got.Inner, c.inner) << c.name;
        EXPECT_EQ(got.Flags, c.flags) << c.name;
        EXPECT_EQ(got.Msg, c.msg) << c.name;
    }
    EXPECT_EQ(furDM->qrSand.transaction(), &base->Tr1);
}

TEST_F(FurSandwichTest, NoPanelOfTheWidth)
{
    prepare({"update PROFILE set UN_USE = 1 where ID = 33"});
    createFurDM();
    for (int32_t width : {24, 32}) // a width whose only other panel is retired is still there
        EXPECT_TRUE(choose(1, 1, 'P', width, "").Ok) << width;
    for (const char material : {'P', 'W'}) {
        const TChoice got = choose(1, 1, material, 40, "");
        EXPECT_FALSE(got.Ok) << material;
        EXPECT_EQ(got.Msg, "Нет сэндвичей размера 40") << material;
        EXPECT_EQ(got.Profile, -1) << material;
        EXPECT_EQ(got.Width, -1) << material;
    }
    const TChoice got = choose(1, 1, 'P', 24, "");
    EXPECT_TRUE(got.Ok);
    EXPECT_EQ(got.Profile, 30);
}

TEST_F(FurSandwichTest, WoodenSystemsTakeTheirCheapestPanel)
{
    // The golden-oak 24 mm panel belongs to the wooden system too, priced below the white one.
    prepare({"update PROFILE set SYS = 2, COST_PROD = 1000 where ID = 31",
             "insert into PROFILE (ID, GABAR, DESCR, COLOR_ID, SYS, COST_PROD, PURP, UN_USE) "
             "values (46, 24, 'Сэндвич 24 мм', 12, 2, 1200, 'SAND', 0)"});
    createFurDM();
    for (const char material : {'W', 'V'}) {
        TChoice got = choose(2, 1, material, 24, "9016@@");
        EXPECT_TRUE(got.Ok) << material;
        EXPECT_EQ(got.Profile, 31) << material;
        EXPECT_EQ(got.Msg, "") << material;
        EXPECT_EQ(got.Width, 24) << material;
        EXPECT_EQ(got.Outer, -1) << material;
        EXPECT_EQ(got.Flags, -1) << material;

        // No panel of this width in the wooden system.
        got = choose(2, 1, material, 32, "");
        EXPECT_TRUE(got.Ok) << material;
        EXPECT_EQ(got.Msg, "Выберите сэндвич вручную!\nНе настроены сэндвичи для выбранного материала!") << material;
        EXPECT_EQ(got.Profile, -1) << material;
        EXPECT_EQ(got.Width, 32) << material;
    }
}
