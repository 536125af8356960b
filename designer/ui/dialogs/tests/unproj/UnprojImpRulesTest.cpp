/*
 * Checks the calculations and code tables of the unprojected element dialog as plain functions,
 * with no form or database. Most tests run a table of inputs through one function and compare the
 * result, while the position test passes the index from PositionList on to PositionType, as a list
 * choice would go. The decimal separator is the one piece of shared state, and the test that
 * changes it puts it back.
 */
#include "designer/ui/dialogs/unproj/UnprojImpRules.h"
#include "platform/text/Numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

TEST(UnprojImpRulesTest, EditNumbersSurviveARoundTripWithEitherSeparator)
{
    // Reading takes either separator whatever the current one is, skips leading spaces and ignores
    // text after the number, so " -3,25 мм" gives -3.25. Text without a number and empty text give
    // 0.
    const struct {
        QString text;
        double value;
    } cases[] = {
        {QStringLiteral("12,5"), 12.5}, {QStringLiteral("12.5"), 12.5}, {QStringLiteral(" -3,25 мм"), -3.25},
        {QStringLiteral("800"), 800},   {QStringLiteral("abc"), 0},     {QString(), 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_DOUBLE_EQ(ReadEditNumber(c.text), c.value);
    }
    for (const QChar separator : {QLatin1Char(','), QLatin1Char('.')}) {
        const QChar before = vh::text::decimalSeparator();
        vh::text::setDecimalSeparator(separator);
        EXPECT_DOUBLE_EQ(ReadEditNumber(WriteEditNumber(12.5)), 12.5) << "12,5 mm stays 12,5 at every edit";
        // 0.1 has no exact binary form, so two passes show that repeated editing does not make the
        // value drift.
        EXPECT_DOUBLE_EQ(ReadEditNumber(WriteEditNumber(ReadEditNumber(WriteEditNumber(0.1)))), 0.1);
        vh::text::setDecimalSeparator(before);
    }
}

TEST(UnprojImpRulesTest, AnArcEditCompletesTheOtherTwo)
{
    using F = TArcField;
    // The arc values stand in the order radius, height, chord, and 0 means not set. A result needs
    // a positive changed value, one other value set and the third empty. Height 200 and chord 800
    // give (400² + 200²) / (2 * 200) = 500. A chord equal to the diameter still works, as the half
    // circle shows, but a longer one gives nothing.
    const struct {
        const char *name;
        F changed;
        TArcValues arc;
        std::optional<F> fills;
        double value;
    } cases[] = {
        {"radius over a chord", F::Radius, {500, 0, 800}, F::Height, 200},
        {"chord under a height", F::Chord, {0, 200, 800}, F::Radius, 500},
        {"radius over a height", F::Radius, {500, 200, 0}, F::Chord, 800},
        {"height over a chord", F::Height, {0, 200, 800}, F::Radius, 500},
        {"height under a radius", F::Height, {500, 200, 0}, F::Chord, 800},
        {"chord under a radius", F::Chord, {500, 0, 800}, F::Height, 200},
        {"a half circle", F::Radius, {400, 0, 800}, F::Height, 400},
        {"chord longer than the diameter", F::Radius, {300, 0, 800}, std::nullopt, 0},
        {"height not below the radius", F::Height, {200, 200, 0}, std::nullopt, 0},
        {"all three set", F::Radius, {500, 200, 800}, std::nullopt, 0},
        {"radius emptied", F::Radius, {0, 200, 800}, std::nullopt, 0},
        {"negative height", F::Height, {0, -200, 800}, std::nullopt, 0},
        {"chord alone", F::Chord, {0, 0, 800}, std::nullopt, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<TArcCompletion> done = CompleteArc(c.changed, c.arc);
        ASSERT_EQ(done.has_value(), c.fills.has_value());
        if (!done)
            continue;
        EXPECT_EQ(done->Field, *c.fills);
        EXPECT_NEAR(done->Value, c.value, 1e-6);
    }
}

TEST(UnprojImpRulesTest, AWoodenEndTakesItsAngleAndLength)
{
    const TWoodEndParams params{5, 10, 15};
    const double s = std::sin(std::numbers::pi / 3), h = std::sin(std::numbers::pi / 6);
    // The cut angle is the difference from 90: 60 becomes -30 and 120 becomes 30. For 60 the
    // length is 1000 - 10 - (39 + 35) / 0.866 + 15, about 919.55, and for 120 it is 1000 - 10 -
    // (35 - 5) / 0.866 + 15, about 970.36. An angle of 90.00005 counts as square and gives exactly
    // 0.
    const struct {
        double angle, depth;
        TWoodEndCut cut;
    } cases[] = {
        {90, 20, {0, 1000 - 10 - 20}},
        {90.00005, 0, {0, 1000 - 10}},
        {60, 20, {-30, 1000 - 10 - (h * (10 + 68) + 15 + 20) / s + 15}},
        {120, 20, {30, 1000 - 10 - (15 + 20 - h * 10) / s + 15}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.angle);
        const TWoodEndCut cut = WoodEndCut(c.angle, 1000, 68, c.depth, params);
        EXPECT_NEAR(cut.Angle, c.cut.Angle, 1e-9);
        EXPECT_NEAR(cut.Len, c.cut.Len, 1e-9);
    }
}

TEST(UnprojImpRulesTest, ThePurposeAndPositionListsGiveTheirTypes)
{
    // Starts at -1, so that no selection also survives the way there and back, through type 255.
    for (int index = -1; index < 3; ++index)
        EXPECT_EQ(PurposeIndex(PurposeType(index)), index);
    EXPECT_EQ(PurposeType(0), 3) << "\"Рама\"";
    EXPECT_EQ(PurposeType(-1), 255);

    // The position codes are single bits that may be combined. shown is what the list keeps and
    // applied what a choice stores: 4 | 8 stays 12 while shown, but the list stands on "Низ", so 4
    // is applied. A code of 0 takes the first entry's value.
    const struct {
        const char *name;
        uint8_t purpose, posType;
        QString items;
        int index;
        uint8_t shown, applied;
    } cases[] = {
        {"new frame element", 3, 0, QStringLiteral("Верх;Низ;Справа;Слева"), 0, 8, 8},
        {"bottom wins over top", 3, 4 | 8, QStringLiteral("Верх;Низ;Справа;Слева"), 1, 12, 4},
        {"sash on the left", 1, 1, QStringLiteral("Верх;Низ;Справа;Слева"), 3, 1, 1},
        {"right before left", 1, 2 | 1, QStringLiteral("Верх;Низ;Справа;Слева"), 2, 3, 2},
        {"new impost", 0, 0, QStringLiteral("Вертикальный;Горизонтальный"), 0, 16, 16},
        {"horizontal impost", 0, 32, QStringLiteral("Вертикальный;Горизонтальный"), 1, 32, 32},
        {"no purpose", 255, 0, QStringLiteral("Верх;Низ;Справа;Слева"), 0, 8, 8},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const TUnprojPositionChoices list = PositionList(c.purpose, c.posType);
        EXPECT_EQ(list.Items, c.items);
        EXPECT_EQ(list.Index, c.index);
        EXPECT_EQ(list.PosType, c.shown);
        EXPECT_EQ(PositionType(c.purpose, list.Index), c.applied);
    }
    // Without a selection a frame gets 0, but an impost gets 32, the same as horizontal.
    EXPECT_EQ(PositionType(3, -1), 0) << "no position chosen";
    EXPECT_EQ(PositionType(0, -1), 32);
}

TEST(UnprojImpRulesTest, TheMillingMaskFollowsTheElementKind)
{
    // Construction matters only for purpose 3 in these cases, where 1 and 2 give 32 and 3 and 4
    // give 64. Purpose 255 goes with the impost here, although the position list treats it like a
    // frame.
    const struct {
        uint8_t purpose;
        int32_t construction, mask;
    } cases[] = {{0, 1, 8}, {255, 1, 8}, {1, 4, 16}, {3, 1, 32}, {3, 2, 32}, {3, 3, 64}, {3, 4, 64}};
    for (const auto &c : cases)
        EXPECT_EQ(MillingOperationMask(c.purpose, c.construction), c.mask)
            << int(c.purpose) << " in construction " << c.construction;
}

TEST(UnprojImpRulesTest, PaintingCodesShowAndJoinByTheirRows)
{
    // An empty or unrecognised code ticks nothing and falls back to RAL. Digits alone do not mean
    // paint: 9016 does, but 2052089 is a laminate.
    const struct {
        QString code;
        QString system;
        bool paint, laminate;
    } cases[] = {
        {QString(), QStringLiteral("RAL"), false, false},
        {QStringLiteral("90"), QStringLiteral("RAL"), false, false},
        {QStringLiteral("9016"), QStringLiteral("RAL"), true, false},
        {QStringLiteral("701"), QStringLiteral("RAL"), true, false},
        {QStringLiteral("F4362"), QStringLiteral("REN"), false, true},
        {QStringLiteral("2052089"), QStringLiteral("REN"), false, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code.toStdString());
        const TPaintRow row = PaintRowOf(c.code);
        EXPECT_EQ(row.System, c.system);
        EXPECT_EQ(row.Paint, c.paint);
        EXPECT_EQ(row.Laminate, c.laminate);
    }
    const QString out = QStringLiteral("9016"), in = QStringLiteral("F4362"), rebate = QStringLiteral("7016");
    // The flags decide, not the codes: an unticked row loses its code, while both separators stay
    // so that the other codes keep their places.
    EXPECT_EQ(JoinPaintCodes(out, false, in, false, rebate, false), QStringLiteral("@@"));
    EXPECT_EQ(JoinPaintCodes(out, true, in, true, rebate, true), QStringLiteral("9016@F4362@7016"));
    EXPECT_EQ(JoinPaintCodes(out, false, in, true, rebate, false), QStringLiteral("@F4362@"));
}
