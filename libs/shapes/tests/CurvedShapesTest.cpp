/*
 * Runs the lunette, round and honeycomb shapes on tables of size texts: first which sizes their
 * checks refuse and which texts they leave behind, then which contours their points give. The
 * contour tables call points without a check before it, so they hand over the sizes they need
 * themselves. Values travel as text, as in the dialog's edits, and the fixture fixes the decimal
 * separator they are written with. The last test calls circleThrough directly, with no texts
 * involved.
 */
#include "libs/shapes/CircleThrough.h"
#include "libs/shapes/CurvedShapes.h"

#include "platform/text/Numbers.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace vh::shapes;

namespace {

// An expected entry: a corner (x, y), or an arc with its centre, middle point and radius.
struct Expected {
    bool arc;
    double x, y;
    // Corners leave these at 0, and expectEntries does not compare them.
    double middleX = 0, middleY = 0, radius = 0;
};

// Compares a contour entry by entry. A wrong count ends this helper before the loop can index past
// expected, but the calling test goes on with its next case.
void expectEntries(const std::vector<ShapeEntry> &entries, const std::vector<Expected> &expected, const char *what)
{
    ASSERT_EQ(entries.size(), expected.size()) << what;
    for (size_t i = 0; i < entries.size(); ++i) {
        const ShapeEntry &e = entries[i];
        const Expected &x = expected[i];
        EXPECT_EQ(e.arc, x.arc) << what << " entry " << i;
        // EXPECT_NEAR works on doubles, hence the casts. The tolerance of 1e-6 leaves room for
        // rounding in roots and sines.
        EXPECT_NEAR(static_cast<double>(e.x), x.x, 1e-6) << what << " entry " << i;
        EXPECT_NEAR(static_cast<double>(e.y), x.y, 1e-6) << what << " entry " << i;
        // For a corner the position is all there is to compare.
        if (!x.arc)
            continue;
        EXPECT_NEAR(static_cast<double>(e.middleX), x.middleX, 1e-6) << what << " entry " << i;
        EXPECT_NEAR(static_cast<double>(e.middleY), x.middleY, 1e-6) << what << " entry " << i;
        EXPECT_NEAR(e.radius, x.radius, 1e-6) << what << " entry " << i;
        // Expected of every arc in these tables, so it has no column in Expected.
        EXPECT_EQ(e.sense, 1);
    }
}

// Builds sizes from field and text pairs and ticks the named boxes. A field left out stays empty,
// which the checks treat differently from a field holding 0.
ShapeSizes sizesOf(std::initializer_list<std::pair<QString, QString>> texts, QStringList ticked = {})
{
    ShapeSizes s(texts);
    for (const QString &box : ticked)
        s.setChecked(box, true);
    return s;
}

class CurvedShapes : public ::testing::Test {
protected:
    // The separator is process-wide, so it is set before every test; a value left by another test
    // would change the texts the checks write.
    void SetUp() override { vh::text::setDecimalSeparator(','); }
};

// From r = (h² + (w/2)²) / 2h: (90000 + 250000) / 600 = 566.666...
const double R3 = 1700.0 / 3; // 566.666..., the circle of a 300 high, 1000 wide arch
// On the circle of radius 500 about (500, 500) this is both x and y of the point at 45 degrees;
// 1000 - Half = 853.553... is its mirror image.
const double Half = 500 - 500 * std::sqrt(0.5); // 146.4466..., 45 degrees round from the left corner

} // namespace

// An arch may be at most as high as half its width: 500 passes for a width of 1000 and 501 is
// refused. There is no lower tolerance, since 1e-9 passes. Zero, negative and unreadable sizes
// share one refusal, while an empty field has its own.
TEST_F(CurvedShapes, LunetteChecks)
{
    struct Case {
        const char *what;
        ShapeSizes sizes;
        std::optional<QString> refusal;
    };
    const QString noArc = "Не правильно введены значения! Нельзя построить дугу с введенными значениями";
    const Case cases[] = {
        {"semicircle", sizesOf({{"H", "500"}, {"W", "1000"}}), std::nullopt},
        {"flatter", sizesOf({{"H", "300,5"}, {"W", "1000"}}), std::nullopt},
        {"nearly flat", sizesOf({{"H", "1e-9"}, {"W", "1000"}}), std::nullopt},
        {"higher than the radius", sizesOf({{"H", "501"}, {"W", "1000"}}),
         "Конструкции с высотой большей радиуса не поддерживаются!"},
        {"height 0", sizesOf({{"H", "0"}, {"W", "1000"}}), noArc},
        {"negative height", sizesOf({{"H", "-100"}, {"W", "1000"}}), noArc},
        {"negative width", sizesOf({{"H", "100"}, {"W", "-1000"}}), noArc},
        {"not a number", sizesOf({{"H", "abc"}, {"W", "1000"}}), noArc},
        {"empty width", sizesOf({{"H", "500"}}), "Должны быть установлены все размеры!"},
        {"empty height", sizesOf({{"W", "500"}}), "Должны быть установлены все размеры!"},
    };
    for (const Case &c : cases) {
        // The check takes its sizes by reference and may write to them, so it works on a copy of
        // the constant table's entry.
        ShapeSizes sizes = c.sizes;
        EXPECT_EQ(lunetteShape().check(sizes), c.refusal) << c.what;
    }
}

// The contour runs from the left foot (0, H) over the top to the right foot (W, H). It alternates
// corners and arcs, so n segments give 2n + 1 entries: 3 for one segment, 5 for two.
TEST_F(CurvedShapes, LunetteContours)
{
    struct Case {
        const char *what;
        ShapeSizes sizes;
        std::vector<Expected> entries;
    };
    // In the flatter arch the centre lies at y = 566.666..., below the feet at y = 300, because
    // the arc is less than a semicircle. The last case mixes ',' and '.' in one set of sizes and
    // must give that same contour.
    const Case cases[] = {
        {"one segment", sizesOf({{"H", "500"}, {"W", "1000"}, {"NumSeg", "1"}}),
         {{false, 0, 500}, {true, 500, 500, 500, 0, 500}, {false, 1000, 500}}},
        {"two segments", sizesOf({{"H", "500"}, {"W", "1000"}, {"NumSeg", "2"}}),
         {{false, 0, 500},
          {true, 500, 500, Half, Half, 500},
          {false, 500, 0},
          {true, 500, 500, 1000 - Half, Half, 500},
          {false, 1000, 500}}},
        {"flatter arch", sizesOf({{"H", "300"}, {"W", "1000"}, {"NumSeg", "1"}}),
         {{false, 0, 300}, {true, 500, R3, 500, 0, R3}, {false, 1000, 300}}},
        {"with a comma", sizesOf({{"H", "300,0"}, {"W", "1000.0"}, {"NumSeg", "1"}}),
         {{false, 0, 300}, {true, 500, R3, 500, 0, R3}, {false, 1000, 300}}},
    };
    for (const Case &c : cases)
        expectEntries(lunetteShape().points(c.sizes), c.entries, c.what);
}

// A filled radius decides alone: R 500 beats D 2000, and R -5 is refused although D 100 would do.
// With R empty the radius is half the diameter, 2000 giving 1000.
TEST_F(CurvedShapes, RoundChecksAndRadius)
{
    struct Case {
        const char *what;
        ShapeSizes sizes;
        std::optional<QString> refusal;
        // Stays 0 in the refused cases, where the loop goes on before reading it.
        double radius = 0;
    };
    const QString positive = "Радиус должен быть больше нуля!";
    const Case cases[] = {
        {"radius wins", sizesOf({{"R", "500"}, {"D", "2000"}}), std::nullopt, 500},
        {"diameter alone", sizesOf({{"D", "2000"}}), std::nullopt, 1000},
        {"both empty", sizesOf({}), "Хотя бы один размер должен быть установлен"},
        {"radius 0", sizesOf({{"R", "0"}}), positive},
        {"radius -5", sizesOf({{"R", "-5"}, {"D", "100"}}), positive},
        {"radius not a number", sizesOf({{"R", "abc"}}), positive},
        {"diameter 0", sizesOf({{"D", "0"}}), positive},
    };
    for (const Case &c : cases) {
        ShapeSizes sizes = c.sizes;
        EXPECT_EQ(roundShape().check(sizes), c.refusal) << c.what;
        if (c.refusal)
            continue;
        // Two segments give corner, arc, corner, arc, so entry 1 is the first arc. Its centre's x
        // equals the radius because the circle touches x = 0.
        sizes.setText("NumSeg", "2");
        const std::vector<ShapeEntry> entries = roundShape().points(sizes);
        // Guards the indexing below; as it stands in the test body, a failure here ends the whole
        // test.
        ASSERT_EQ(entries.size(), 4u) << c.what;
        EXPECT_NEAR(entries[1].radius, c.radius, 1e-9) << c.what;
        EXPECT_NEAR(static_cast<double>(entries[1].x), c.radius, 1e-9) << c.what;
    }
}

// Angle 0 starts at the leftmost point and the contour goes over the top to the right, so 90
// starts at (500, 0). The last arc leads back to the first corner, which is not repeated: n
// segments give 2n entries, one fewer than an open arch. An unreadable angle counts as 0.
TEST_F(CurvedShapes, RoundContours)
{
    struct Case {
        const char *what;
        ShapeSizes sizes;
        std::vector<Expected> entries;
    };
    const Case cases[] = {
        {"two segments from 0", sizesOf({{"R", "500"}, {"NumSeg", "2"}, {"StartAngle", "0"}}),
         {{false, 0, 500}, {true, 500, 500, 500, 0, 500}, {false, 1000, 500}, {true, 500, 500, 500, 1000, 500}}},
        {"angle not a number", sizesOf({{"R", "500"}, {"NumSeg", "2"}, {"StartAngle", "abc"}}),
         {{false, 0, 500}, {true, 500, 500, 500, 0, 500}, {false, 1000, 500}, {true, 500, 500, 500, 1000, 500}}},
        {"four segments from 90", sizesOf({{"R", "500"}, {"NumSeg", "4"}, {"StartAngle", "90"}}),
         {{false, 500, 0},
          {true, 500, 500, 1000 - Half, Half, 500},
          {false, 1000, 500},
          {true, 500, 500, 1000 - Half, 1000 - Half, 500},
          {false, 500, 1000},
          {true, 500, 500, Half, 1000 - Half, 500},
          {false, 0, 500},
          {true, 500, 500, Half, Half, 500}}},
    };
    for (const Case &c : cases)
        expectEntries(roundShape().points(c.sizes), c.entries, c.what);
}

// The boxes choose the rule. cxCheckBox2 asks for SideLen and overrides cxCheckBox1, which fits a
// regular hexagon to W or H; with neither ticked, the parts are completed freely.
TEST_F(CurvedShapes, HoneycombChecks)
{
    struct Case {
        const char *what;
        ShapeSizes sizes;
        std::optional<QString> refusal;
        // Texts the check must leave in these fields, compared after a refusal too. An empty text
        // means the field must still be empty.
        std::vector<std::pair<QString, QString>> after{};
    };
    const QString wrongW = "Не правильно установлен горизонтальный размер";
    const QString wrongH = "Не правильно установлен вертикальный размер";
    // In the free cases a missing middle is the rest, 780 - 200 - 200 = 380, and missing sides
    // share it, (780 - 380) / 2 = 200. W1 and W3 alone make W 400 and leave nothing for W2, hence
    // the refusal. Widths come before heights: W 900 is split into three times 300 even though the
    // heights are then refused. A third of 1000 is written with 15 significant digits.
    const Case cases[] = {
        {"side length", sizesOf({{"SideLen", "100"}}, {"cxCheckBox2"}), std::nullopt},
        {"no side length", sizesOf({{"W", "1000"}}, {"cxCheckBox2"}), "Не установлен размер стороны"},
        {"side length 0", sizesOf({{"SideLen", "0"}}, {"cxCheckBox2"}), "Не установлен размер стороны"},
        {"both regular boxes", sizesOf({{"SideLen", "-1"}, {"W", "1000"}}, {"cxCheckBox1", "cxCheckBox2"}),
         "Не установлен размер стороны"},
        {"fitted without sizes", sizesOf({}, {"cxCheckBox1"}), "Не полностью установлены размеры"},
        {"fitted width -5", sizesOf({{"W", "-5"}, {"H", "100"}}, {"cxCheckBox1"}), wrongW},
        {"fitted height 0", sizesOf({{"H", "0"}}, {"cxCheckBox1"}), wrongH},
        {"free, middle worked out", sizesOf({{"W", "780"}, {"W1", "200"}, {"W3", "200"}, {"H", "600"}, {"H1", "300"}}),
         std::nullopt, {{"W2", "380"}, {"H2", "300"}}},
        {"free, sides shared", sizesOf({{"W", "780"}, {"W2", "380"}, {"H", "600"}, {"H2", "200"}}), std::nullopt,
         {{"W1", "200"}, {"W3", "200"}, {"H1", "400"}}},
        {"free, total from the parts", sizesOf({{"W1", "200"}, {"W2", "380"}, {"W3", "200"}, {"H", "600"}, {"H1", "300"}}),
         std::nullopt, {{"W", "780"}}},
        {"free, no middle", sizesOf({{"W1", "200"}, {"W3", "200"}, {"H", "600"}, {"H1", "300"}}), wrongW,
         {{"W", "400"}, {"W2", ""}}},
        {"free, no widths", sizesOf({{"H", "600"}}), "Не полностью установлены горизонтальные размеры"},
        {"free, no heights", sizesOf({{"W", "900"}}), "Не полностью установлены вертикальные размеры",
         {{"W1", "300"}, {"W2", "300"}, {"W3", "300"}}},
        {"free, corners below the bottom", sizesOf({{"W", "900"}, {"H", "600"}, {"H1", "600"}, {"H2", "1"}}), wrongH},
        {"free, a third", sizesOf({{"W", "1000"}, {"H", "600"}, {"H1", "300"}}), std::nullopt,
         {{"W1", "333,333333333333"}}},
    };
    for (const Case &c : cases) {
        ShapeSizes sizes = c.sizes;
        // Must run before the loop below, which reads the texts it has filled in.
        EXPECT_EQ(honeycombShape().check(sizes), c.refusal) << c.what;
        for (const auto &[field, text] : c.after)
            EXPECT_EQ(sizes.text(field), text) << c.what << ": " << field.toStdString();
    }
}

TEST_F(CurvedShapes, HoneycombContours)
{
    // 100 · sin 60°, half the height of a regular hexagon with side 100.
    const double c = 86.60254037844386;
    struct Case {
        const char *what;
        ShapeSizes sizes;
        std::vector<Expected> entries;
    };
    // Side 100 spans 200 by 2c, starting at the left corner and going over the top; cxCheckBox3
    // swaps the two directions. A fitted width of 1000 means side 500, so the height is 10c =
    // 866.025..., and a fitted height of 2c leads back to side 100. The free contour takes its
    // corners from running sums such as 200 + 380 = 580.
    const Case cases[] = {
        {"side 100", sizesOf({{"SideLen", "100"}}, {"cxCheckBox2"}),
         {{false, 0, c}, {false, 50, 0}, {false, 150, 0}, {false, 200, c}, {false, 150, 2 * c}, {false, 50, 2 * c}}},
        {"side 100 turned", sizesOf({{"SideLen", "100"}}, {"cxCheckBox2", "cxCheckBox3"}),
         {{false, 0, 50}, {false, c, 0}, {false, 2 * c, 50}, {false, 2 * c, 150}, {false, c, 200}, {false, 0, 150}}},
        {"both boxes: the side rules", sizesOf({{"SideLen", "100"}, {"W", "1000"}}, {"cxCheckBox1", "cxCheckBox2"}),
         {{false, 0, c}, {false, 50, 0}, {false, 150, 0}, {false, 200, c}, {false, 150, 2 * c}, {false, 50, 2 * c}}},
        {"fitted width 1000", sizesOf({{"W", "1000"}}, {"cxCheckBox1"}),
         {{false, 0, 5 * c}, {false, 250, 0}, {false, 750, 0}, {false, 1000, 5 * c}, {false, 750, 10 * c},
          {false, 250, 10 * c}}},
        {"fitted height", sizesOf({{"H", "173.20508075688772"}}, {"cxCheckBox1"}),
         {{false, 0, c}, {false, 50, 0}, {false, 150, 0}, {false, 200, c}, {false, 150, 2 * c}, {false, 50, 2 * c}}},
        {"free", sizesOf({{"W", "780"}, {"W1", "200"}, {"W2", "380"}, {"W3", "200"}, {"H", "600"}, {"H1", "300"}}),
         {{false, 0, 300}, {false, 200, 0}, {false, 580, 0}, {false, 780, 300}, {false, 580, 600}, {false, 200, 600}}},
    };
    for (const Case &cs : cases)
        expectEntries(honeycombShape().points(cs.sizes), cs.entries, cs.what);
}

// The first three points lie on the circle about (500, 500) with radius 500. Needs no fixture, as
// no text is read or written.
TEST(CircleThrough, SolvesTheGeneralEquationWithoutTolerance)
{
    TGeoPoint centre;
    Extended radius = 0;
    ASSERT_TRUE(circleThrough({500, 0}, {0, 500}, {1000, 500}, centre, radius));
    EXPECT_NEAR(static_cast<double>(centre.X), 500, 1e-9);
    EXPECT_NEAR(static_cast<double>(centre.Y), 500, 1e-9);
    EXPECT_NEAR(static_cast<double>(radius), 500, 1e-9);
    // A tiny height is still an arch.
    EXPECT_TRUE(circleThrough({500, 0}, {0, 1e-9}, {1000, 1e-9}, centre, radius));
    // Points on one line have no circle, and neither do three points of which two coincide.
    EXPECT_FALSE(circleThrough({500, 0}, {0, 0}, {1000, 0}, centre, radius));
    EXPECT_FALSE(circleThrough({1, 1}, {1, 1}, {5, 7}, centre, radius));
}
