/*
 * Turns stored frames into the five lines that describe a design (profile system, colour,
 * hardware, bead style, extra text) and compares them with the expected ones. Stored builds the
 * record, ParamModules supplies the reference data in which its ids are looked up, and ScriptedUi
 * catches the warning shown for an unknown colour. The ids in Stored and ParamModules have to
 * agree, or lines would lose their names.
 */
#include "designer/model/frame/DesignParamLines.h"
#include "designer/model/tests/DImpostTestSupport.h"
#include "designer/util/BufData.h"
#include "libs/designreader/SvFrame.h"
#include "platform/ui/testing/ScriptedUi.h"

#include <gtest/gtest.h>

namespace {

// The colour module of the parameter lines: its white colour is colour 7.
class WhiteColors final : public DecorColors {
public:
    // Must be an id listed in ParamModules, whose name the test of a missing colour expects.
    int32_t GetWhiteColor() override { return 7; }
};

// Reference data with profile system 58 of PVC, colours 5 "Белый" and 7 "Дуб", hardware system 3
// and bead style 2 of system 58.
struct ParamModules {
    FakeProfileLookup Lookup;
    FakeHardwareLookup Hardware;
    WhiteColors Colors;
    // Points at the members above, so a copied ParamModules would still refer to the original's
    // modules.
    TDataModuleSet Set{.OVBase = &Lookup, .FurDM = &Hardware, .ColorDM = &Colors};

    ParamModules()
    {
        // Keyed by material and system together: system 58 asked for under material "W" is not
        // found, and its line stays empty.
        Lookup.ProfSysNames[{QStringLiteral("P"), 58}] = QStringLiteral("ACME 58");
        Lookup.Colors = {{5, {QStringLiteral("Белый"), 0}}, {7, {QStringLiteral("Дуб"), 0}}};
        Hardware.FurSystemNames[3] = QStringLiteral("Roto NT");
        Hardware.ShtapStyleNames[{58, 2}] = QStringLiteral("Овальный");
    }
};

TSaveFrame Stored(int32_t colorId, int32_t paint = 0, QByteArray extras = {})
{
    TSaveFrame saved;
    saved.ProfSys = 58;
    saved.FrameColorId = colorId;
    saved.FurSys = 3;
    saved.BeadStyle = 2;
    saved.PaintParam = paint;
    saved.Extras = std::move(extras);
    return saved;
}

// Packs the text under key 10, the entry from which the fifth line is taken.
QByteArray ExtraText(const QString &text)
{
    TBufData data;
    data.SetString(10, text);
    return data.Serialize();
}

TEST(DesignParamLines, FiveLinesInOrder)
{
    struct Case {
        const char *Name;
        TSaveFrame Saved;
        QString Material;
        QStringList Lines;
    };
    // The masks 2 | 8 and 16 | 4 share no bit yet give the same two suffixes, so each suffix
    // answers to more than one bit. Damaged extras count as absent: the last line is "-" and no
    // message appears.
    const Case cases[] = {
        {"plain",
         Stored(5),
         QStringLiteral("P"),
         {QStringLiteral("ACME 58"), QStringLiteral("Белый"), QStringLiteral("Roto NT"), QStringLiteral("Овальный"),
          QStringLiteral("-")}},
        {"painted and laminated",
         Stored(5, 2 | 8),
         QStringLiteral("P"),
         {QStringLiteral("ACME 58"), QStringLiteral("Белый(покраска)(ламинация)"), QStringLiteral("Roto NT"),
          QStringLiteral("Овальный"), QStringLiteral("-")}},
        {"painting bit 16, lamination bit 4",
         Stored(5, 16 | 4),
         QStringLiteral("P"),
         {QStringLiteral("ACME 58"), QStringLiteral("Белый(покраска)(ламинация)"), QStringLiteral("Roto NT"),
          QStringLiteral("Овальный"), QStringLiteral("-")}},
        {"extra text, system of another material",
         Stored(5, 0, ExtraText(QStringLiteral("Заметка"))),
         QStringLiteral("W"),
         {QString(), QStringLiteral("Белый"), QStringLiteral("Roto NT"), QStringLiteral("Овальный"),
          QStringLiteral("Заметка")}},
        {"damaged extras",
         Stored(5, 0, QByteArray::fromHex("0a000000040000")),
         QStringLiteral("P"),
         {QStringLiteral("ACME 58"), QStringLiteral("Белый"), QStringLiteral("Roto NT"), QStringLiteral("Овальный"),
          QStringLiteral("-")}},
    };
    for (const Case &c : cases) {
        ParamModules modules;
        vh::ui::ScriptedUi ui;
        // A copy, because the call may write a replacement colour into the frame it is given.
        TSaveFrame saved = c.Saved;
        // The entry already present must survive: the five lines are appended.
        QStringList lines{QStringLiteral("kept")};
        GetDesignParamLines(saved, lines, c.Material, &modules.Set);
        EXPECT_EQ(lines, QStringList{QStringLiteral("kept")} + c.Lines) << c.Name;
        EXPECT_TRUE(ui.messages().isEmpty()) << c.Name;
        EXPECT_EQ(saved.FrameColorId, 5);
    }
}

// The replacement reaches the stored frame as well as the line: colour 0 or 99 becomes 7 in the
// record, and the paint suffix follows the new name.
TEST(DesignParamLines, AMissingColourIsReplacedByTheDefaultAfterAWarning)
{
    struct Case {
        int32_t ColorId;
        QString Message;
    };
    for (const Case &c : {Case{0, QStringLiteral("Не существующий цвет (0).\nБудет подставлен цвет: Дуб")},
                          Case{99, QStringLiteral("Не существующий цвет (99).\nБудет подставлен цвет: Дуб")}}) {
        ParamModules modules;
        vh::ui::ScriptedUi ui;
        ui.answer(vh::ui::IdOk);
        TSaveFrame saved = Stored(c.ColorId, 1);
        QStringList lines;
        GetDesignParamLines(saved, lines, QStringLiteral("P"), &modules.Set);
        ASSERT_EQ(lines.size(), 5);
        EXPECT_EQ(lines[1], QStringLiteral("Дуб(покраска)"));
        EXPECT_EQ(saved.FrameColorId, 7);
        ASSERT_EQ(ui.messages().size(), 1);
        EXPECT_EQ(ui.messages()[0].text, c.Message);
        EXPECT_EQ(ui.messages()[0].icon(), vh::ui::Icon::Warning);
    }
}

} // namespace
