/*
 * Runs the polygon shapes on tables of given texts, with the refusal, completed texts and corners
 * expected of each. The main helper runs the check first and then builds the contour from the same
 * sizes, so the corners also prove that the completed texts are usable. Completion comes in two
 * kinds, a total with two parts and a total with three, and triangles have rules of their own. A
 * final test compares the fixed names and point counts.
 */
#include "libs/shapes/Polygons.h"
#include "libs/shapes/SizeChecks.h"

#include "platform/text/Numbers.h"

#include <gtest/gtest.h>

using namespace vh::shapes;

namespace {

using Texts = std::vector<std::pair<QString, QString>>;
using Corners = std::vector<std::pair<double, double>>;

const QString IncompleteW = "Не полностью установлены горизонтальные размеры";
const QString IncompleteH = "Не полностью установлены вертикальные размеры";
// Differs from IncompleteH in number alone and is easily mixed up with it: leftSlope answers with
// this one, trap and rightSlope3 with the other.
const QString IncompleteTripleH = "Не полностью установлен вертикальный размер";
const QString WrongW = "Не правильно установлен горизонтальный размер";
const QString WrongH = "Не правильно установлен вертикальный размер";
const QString NoSide = "Не установлена длина стороны треугольника";

struct Case {
    const char *what;
    const ShapeDescr &(*shape)();
    Texts given;
    // Empty when the check must pass.
    std::optional<QString> refusal;
    // Fields not listed here are not compared; an empty text demands that the field was left
    // empty.
    Texts after{};     // texts the check leaves in these fields
    Corners corners{}; // the contour when the check passes
    // Ticks IsRB, which switches leftSlope3 from W and H to LenRB.
    bool isosceles = false;
};

ShapeSizes sizesOf(const Case &c)
{
    ShapeSizes sizes;
    for (const auto &[field, text] : c.given)
        sizes.setText(field, text);
    // Set for every shape, including those without such a box.
    sizes.setChecked("IsRB", c.isosceles);
    return sizes;
}

// Compares the texts before looking at the refusal, because a refusing check may have completed
// some fields already. After a refusal there is no contour to compare.
void expectCase(const Case &c, ShapeSizes &sizes)
{
    const ShapeDescr &shape = c.shape();
    EXPECT_EQ(shape.check(sizes), c.refusal) << c.what;
    for (const auto &[field, text] : c.after)
        EXPECT_EQ(sizes.text(field), text) << c.what << ": " << field.toStdString();
    if (c.refusal)
        return;
    const std::vector<ShapeEntry> entries = shape.points(sizes);
    // Ends the helper on a wrong count, before the loop indexes corners.
    ASSERT_EQ(entries.size(), c.corners.size()) << c.what;
    // Ties the count the description declares to the contour actually built.
    EXPECT_EQ(static_cast<int>(entries.size()), shape.pointCount) << c.what;
    for (size_t i = 0; i < entries.size(); ++i) {
        EXPECT_FALSE(entries[i].arc);
        // 1e-4 is far wider than the loss from passing sizes through texts of 15 digits.
        EXPECT_NEAR(static_cast<double>(entries[i].x), c.corners[i].first, 1e-4) << c.what << " corner " << i;
        EXPECT_NEAR(static_cast<double>(entries[i].y), c.corners[i].second, 1e-4) << c.what << " corner " << i;
    }
}

class ShapeChecks : public ::testing::Test {
protected:
    // Both the expected texts and those the checks write depend on this process-wide setting.
    void SetUp() override { vh::text::setDecimalSeparator(','); }
};

} // namespace

// In these shapes W = W1 + W2 and H = H1 + H2, and an empty member follows from the other two.
TEST_F(ShapeChecks, CompletingTheTriples)
{
    // 1000 - 300 gives W1 700, and 600 + 250,5 gives W 850,5. Widths are settled first: after 300
    // - 500 = -200 is refused, H2 is still empty. With all three filled nothing is worked out, but
    // W1 1200 in a width of 1000 is refused. A blank is not an empty field: W1 keeps its space and
    // is refused instead of becoming 200.
    const Case cases[] = {
        {"worked out", leftSlopeShape, {{"W", "1000"}, {"W2", "300"}, {"H", "1500"}, {"H1", "400"}}, {},
         {{"W1", "700"}, {"H2", "1100"}}, {{0, 0}, {700, 0}, {1000, 400}, {1000, 1500}, {0, 1500}}},
        {"negative remainder", leftSlopeShape, {{"W", "300"}, {"W2", "500"}, {"H", "1500"}, {"H1", "400"}}, WrongW,
         {{"W1", "-200"}, {"H2", ""}}},
        {"second OK on -200", leftSlopeShape,
         {{"W", "300"}, {"W1", "-200"}, {"W2", "500"}, {"H", "1500"}, {"H1", "400"}}, WrongW},
        {"sum of the parts", leftSlopeShape, {{"W1", "600"}, {"W2", "250,5"}, {"H", "1000"}, {"H2", "700"}}, {},
         {{"W", "850,5"}, {"H1", "300"}}, {{0, 0}, {600, 0}, {850.5, 300}, {850.5, 1000}, {0, 1000}}},
        {"total alone", leftSlopeShape, {{"W", "1000"}}, IncompleteW},
        {"heights missing", leftSlopeShape, {{"W", "1000"}, {"W1", "600"}, {"H", "1000"}}, IncompleteTripleH,
         {{"W2", "400"}}},
        {"slope wider than the shape", leftSlopeShape,
         {{"W", "1000"}, {"W1", "1200"}, {"W2", "1"}, {"H", "1000"}, {"H1", "300"}, {"H2", "700"}}, WrongW},
        {"drop below the bottom", rightSlopeShape,
         {{"W", "1000"}, {"W1", "200"}, {"W2", "800"}, {"H", "1000"}, {"H1", "1000"}, {"H2", "5"}}, WrongH},
        {"blank counts as filled", rightSlopeShape,
         {{"W", "1000"}, {"W1", " "}, {"W2", "800"}, {"H", "1000"}, {"H1", "300"}, {"H2", "700"}}, WrongW,
         {{"W1", " "}}},
        {"a third read back whole", rightSlopeShape, {{"W", "1000"}, {"W2", "666,666666666667"}, {"H", "900"}, {"H1", "300"}},
         {}, {{"W1", "333,333333333333"}}, {{0, 300}, {333.333333333333, 0}, {1000, 0}, {1000, 900}, {0, 900}}},
    };
    for (const Case &c : cases) {
        // Fresh sizes for each case, since the check writes into them.
        ShapeSizes sizes = sizesOf(c);
        expectCase(c, sizes);
    }
}

// The first press leaves -200 in W1, so the second finds all three widths filled and has nothing
// to work out. It must refuse the negative part all the same, or pressing OK twice would get round
// the check.
TEST_F(ShapeChecks, ARefusedValueIsRefusedAgainOnTheNextOk)
{
    ShapeSizes sizes{{"W", "300"}, {"W2", "500"}, {"H", "1500"}, {"H1", "400"}};
    for (int press = 0; press < 2; ++press)
        EXPECT_EQ(leftSlopeShape().check(sizes), WrongW) << "press " << press;
    EXPECT_EQ(sizes.text("W1"), "-200");
}

// Empty parts share equally what the filled ones leave of the total: 1200 / 3 = 400, or (1200 -
// 200) / 2 = 500 once W1 is 200.
TEST_F(ShapeChecks, SharingTheRemainder)
{
    // W2 alone sets W to 600 and leaves nothing for W1 and W3, so they stay empty and the width is
    // refused. Parts larger than the total give a negative rest, 1000 - 600 - 500 = -100, which is
    // written before the refusal. The four-cornered shapes have a single width, and without it the
    // heights are not completed. For leftSlope4 a drop of 1000 - 1000 = 0 is refused.
    const Case cases[] = {
        {"trap shares the width", trapShape, {{"W", "1200"}, {"H", "900"}, {"H1", "300"}}, {},
         {{"W1", "400"}, {"W2", "400"}, {"W3", "400"}, {"H2", "600"}},
         {{0, 300}, {400, 0}, {800, 0}, {1200, 300}, {1200, 900}, {0, 900}}},
        {"trap shares what is left", trapShape, {{"W", "1200"}, {"W1", "200"}, {"H", "900"}, {"H1", "300"}}, {},
         {{"W2", "500"}, {"W3", "500"}}, {{0, 300}, {200, 0}, {700, 0}, {1200, 300}, {1200, 900}, {0, 900}}},
        {"trap with only W2", trapShape, {{"W2", "600"}, {"H", "900"}, {"H1", "300"}}, WrongW,
         {{"W", "600"}, {"W1", ""}, {"W3", ""}}},
        {"trap without widths", trapShape, {{"H", "900"}}, IncompleteW},
        {"trap without heights", trapShape, {{"W", "900"}}, IncompleteH, {{"W1", "300"}}},
        {"trap parts overflow", trapShape, {{"W", "1000"}, {"W1", "600"}, {"W2", "500"}, {"H", "900"}, {"H1", "300"}},
         WrongW, {{"W3", "-100"}}},
        {"trap drop below the bottom", trapShape, {{"W", "900"}, {"H", "900"}, {"H1", "950"}}, WrongH},
        {"eightfold shares the height", eightfoldShape, {{"W", "900"}, {"H", "900"}}, {},
         {{"H1", "300"}, {"H2", "300"}, {"H3", "300"}},
         {{0, 300}, {300, 0}, {600, 0}, {900, 300}, {900, 600}, {600, 900}, {300, 900}, {0, 600}}},
        {"eightfold cuts overflow", eightfoldShape, {{"W", "900"}, {"H", "900"}, {"H3", "500"}, {"H2", "500"}}, WrongH,
         {{"H1", "-100"}}},
        {"eightfold in thirds", eightfoldShape, {{"W", "1000"}, {"H", "1000"}}, {},
         {{"W1", "333,333333333333"}}, {}},
        {"rightslope4", rightSlope4Shape, {{"W", "800"}, {"H", "1000"}, {"H1", "250"}}, {}, {{"H2", "750"}},
         {{0, 250}, {800, 0}, {800, 1000}, {0, 1000}}},
        {"rightslope4 without width", rightSlope4Shape, {{"H", "1000"}, {"H1", "250"}}, IncompleteW, {{"H2", ""}}},
        {"rightslope4 width 0", rightSlope4Shape, {{"W", "0"}, {"H", "1000"}, {"H1", "250"}}, WrongW},
        {"leftslope4", leftSlope4Shape, {{"W", "800"}, {"H", "1000"}, {"H2", "600"}}, {}, {{"H1", "400"}},
         {{0, 0}, {800, 400}, {800, 1000}, {0, 1000}}},
        {"leftslope4 without drop", leftSlope4Shape, {{"W", "800"}, {"H", "1000"}, {"H2", "1000"}}, WrongH},
    };
    for (const Case &c : cases) {
        ShapeSizes sizes = sizesOf(c);
        // A passing case without corners compares texts alone; expectCase would take the empty
        // list as a contour of no points.
        if (c.corners.empty() && !c.refusal) {
            EXPECT_EQ(c.shape().check(sizes), std::nullopt) << c.what;
            for (const auto &[field, text] : c.after)
                EXPECT_EQ(sizes.text(field), text) << c.what;
            continue;
        }
        expectCase(c, sizes);
    }
}

TEST_F(ShapeChecks, Triangles)
{
    // 1000 · sin 60°, the height of a triangle whose three sides are 1000.
    const double rise = 866.0254037844386;
    // With the box ticked LenRB is the one size that counts: W -5 does no harm, and W 800 with H
    // 600 does not make up for a missing side. Unticked, W and H are the legs, and the right angle
    // is at the bottom left for leftSlope3 and at the bottom right for rightSlope3.
    const Case cases[] = {
        {"right angle bottom left", leftSlope3Shape, {{"W", "800"}, {"H", "600"}}, {}, {}, {{0, 0}, {800, 600}, {0, 600}}},
        {"isosceles", leftSlope3Shape, {{"LenRB", "1000"}, {"W", "-5"}}, {}, {}, {{0, rise}, {500, 0}, {1000, rise}}, true},
        {"isosceles without side", leftSlope3Shape, {{"W", "800"}, {"H", "600"}}, NoSide, {}, {}, true},
        {"isosceles side -3", leftSlope3Shape, {{"LenRB", "-3"}}, NoSide, {}, {}, true},
        {"no width", leftSlope3Shape, {{"H", "600"}}, IncompleteW},
        {"height 0", leftSlope3Shape, {{"W", "800"}, {"H", "0"}}, WrongH},
        {"right angle bottom right", rightSlope3Shape, {{"W", "800"}, {"H", "600"}}, {}, {}, {{0, 600}, {800, 0}, {800, 600}}},
        {"no height", rightSlope3Shape, {{"W", "800"}}, IncompleteH},
        {"negative width", rightSlope3Shape, {{"W", "-800"}, {"H", "600"}}, WrongW},
    };
    for (const Case &c : cases) {
        ShapeSizes sizes = sizesOf(c);
        expectCase(c, sizes);
    }
}

TEST_F(ShapeChecks, NamesAndCounts)
{
    // Name and caption are separate strings and are compared exactly, case included: trap's two
    // differ in a single capital letter.
    struct Entry {
        const ShapeDescr &(*shape)();
        const char *name;
        const char *caption;
        int count;
    };
    const Entry entries[] = {
        {leftSlopeShape, "Трапеция", "Правосторонняя трапеция", 5},
        {rightSlopeShape, "Трапеция", "Левосторонняя трапеция", 5},
        {trapShape, "Равнобедренная Трапеция", "Равнобедренная трапеция", 6},
        {eightfoldShape, "Октаедр", "Октаэдр", 8},
        {rightSlope4Shape, "Трапеция", "Левосторонняя трапеция", 4},
        {leftSlope4Shape, "Трапеция", "Левосторонняя трапеция", 4},
        {leftSlope3Shape, "Треугольник", "Левосторонняя трапеция", 3},
        {rightSlope3Shape, "Треугольник", "Левосторонняя трапеция", 3},
    };
    for (const Entry &e : entries) {
        const ShapeDescr &shape = e.shape();
        EXPECT_EQ(shape.name, QString::fromUtf8(e.name));
        EXPECT_EQ(shape.caption, QString::fromUtf8(e.caption));
        EXPECT_EQ(shape.pointCount, e.count);
        // Every size field has its dimension line on the drawing.
        for (const QString &field : shape.fields)
            EXPECT_TRUE(std::any_of(shape.dimensions.begin(), shape.dimensions.end(),
                                    [&](const DimensionLine &d) { return d.field == field; }))
                << e.name << " " << field.toStdString();
    }
}
