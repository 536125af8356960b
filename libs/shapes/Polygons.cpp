/*
 * Describes the straight-sided shapes: trapezoids, triangles, a rectangle with one cut corner on
 * either side and an eight-cornered one. Each description starts from polygon() and gains a check,
 * a function for the corners, and a sample with its dimension lines. The corner functions test
 * nothing themselves and rely on the check having passed on the same sizes. They list corners
 * clockwise with y downwards, in a box that starts at (0, 0).
 */
#include "libs/shapes/Polygons.h"

#include "libs/shapes/ShapeEntries.h"
#include "libs/shapes/SizeChecks.h"

#include <cmath>

namespace vh::shapes {

namespace {

// Where the dimension lines stand off the sample shapes, in their millimetres.
constexpr double Off = 150;

// Runs the steps in order and stops at the first refusal.
template <typename... Steps>
Refusal firstRefusal(Steps &&...steps)
{
    // The comma fold goes from left to right. Once a refusal is set, the conditional passes it on
    // and doesn't call the remaining steps, so a range check never runs on sizes that an earlier
    // step refused.
    Refusal refusal;
    ((refusal = refusal ? refusal : steps()), ...);
    return refusal;
}

const QString Trapezoid = QStringLiteral("Трапеция");
const QString LeftCaption = QStringLiteral("Левосторонняя трапеция");
const QString Triangle = QStringLiteral("Треугольник");
const QPoint StoredPosition(598, 349);

ShapeDescr polygon(QString name, QString caption, std::int32_t count, QStringList fields)
{
    ShapeDescr d;
    d.name = std::move(name);
    d.caption = std::move(caption);
    d.pointCount = count;
    d.fields = std::move(fields);
    // Reads the stored list because the parameter has been moved from. The list must not be empty.
    d.firstFocus = d.fields.first();
    d.position = StoredPosition;
    return d;
}

const auto H = Direction::Horizontal;
const auto V = Direction::Vertical;

ShapeDescr makeLeftSlope()
{
    ShapeDescr d = polygon(Trapezoid, QStringLiteral("Правосторонняя трапеция"), 5, {"H2", "H1", "H", "W1", "W2", "W"});
    // The triples are handled before the range checks, which need W1, W, H1 and H. W2 and H2 get
    // no range check, as the corners don't use them.
    d.check = [](ShapeSizes &s) {
        return firstRefusal([&] { return completeTriple(s, "W1", "W2", "W", H); },
                            [&] { return completeTriple(s, "H1", "H2", "H", V); },
                            [&] { return requireInside(s, {"W1"}, "W", H); },
                            [&] { return requireInside(s, {"H1"}, "H", V); });
    };
    d.points = [](const ShapeSizes &s) {
        const double w = s.value("W"), w1 = s.value("W1"), h = s.value("H"), h1 = s.value("H1");
        // The upper right corner is cut. The sample gives (0, 0), (650, 0), (1000, 350), (1000,
        // 1000) and (0, 1000).
        return cornerEntries({{0, 0}, {w1, 0}, {w, h1}, {w, h}, {0, h}});
    };
    d.sample = {{"W", "1000"}, {"W1", "650"}, {"W2", "350"}, {"H", "1000"}, {"H1", "350"}, {"H2", "650"}};
    // The part sizes stand on the sides where the cut is, 150 off the sample, and the overall
    // sizes on the opposite sides.
    d.dimensions = {{"W1", true, 0, 650, -Off},   {"W2", true, 650, 1000, -Off},    {"W", true, 0, 1000, 1000 + Off},
                    {"H1", false, 0, 350, 1000 + Off}, {"H2", false, 350, 1000, 1000 + Off}, {"H", false, 0, 1000, -Off}};
    return d;
}

ShapeDescr makeRightSlope()
{
    ShapeDescr d = polygon(Trapezoid, LeftCaption, 5, {"H2", "H1", "H", "W1", "W2", "W"});
    // Taken from a temporary description; it fits because both shapes use the same six field
    // names. A change to the other check changes this one too.
    d.check = makeLeftSlope().check;
    d.points = [](const ShapeSizes &s) {
        const double w = s.value("W"), w1 = s.value("W1"), h = s.value("H"), h1 = s.value("H1");
        // Here the upper left corner is cut, so W1 is the width of the cut and not of the
        // remaining top edge: the sample starts (0, 350), (350, 0), (1000, 0).
        return cornerEntries({{0, h1}, {w1, 0}, {w, 0}, {w, h}, {0, h}});
    };
    d.sample = {{"W", "1000"}, {"W1", "350"}, {"W2", "650"}, {"H", "1000"}, {"H1", "350"}, {"H2", "650"}};
    d.dimensions = {{"W1", true, 0, 350, -Off},  {"W2", true, 350, 1000, -Off},  {"W", true, 0, 1000, 1000 + Off},
                    {"H1", false, 0, 350, -Off}, {"H2", false, 350, 1000, -Off}, {"H", false, 0, 1000, 1000 + Off}};
    return d;
}

ShapeDescr makeTrap()
{
    ShapeDescr d = polygon(QStringLiteral("Равнобедренная Трапеция"), QStringLiteral("Равнобедренная трапеция"), 6,
                           {"H2", "H1", "H", "W1", "W2", "W3", "W"});
    d.check = [](ShapeSizes &s) {
        return firstRefusal([&] { return shareRemainder(s, "W", {"W1", "W2", "W3"}, H); },
                            [&] { return shareRemainder(s, "H", {"H1", "H2"}, V); },
                            [&] { return requireInside(s, {"W1", "W2"}, "W", H); },
                            [&] { return requireInside(s, {"H1"}, "H", V); });
    };
    d.points = [](const ShapeSizes &s) {
        const double w = s.value("W"), w1 = s.value("W1"), w2 = s.value("W2"), h = s.value("H"), h1 = s.value("H1");
        // Both upper corners are cut down to the same H1. W3 isn't read: the right cut takes what
        // W1 and W2 leave of W, 1000 - 300 - 400 = 300 in the sample.
        return cornerEntries({{0, h1}, {w1, 0}, {w1 + w2, 0}, {w, h1}, {w, h}, {0, h}});
    };
    d.sample = {{"W", "1000"}, {"W1", "300"}, {"W2", "400"}, {"W3", "300"},
                {"H", "1000"}, {"H1", "300"}, {"H2", "700"}};
    d.dimensions = {{"W1", true, 0, 300, -Off},       {"W2", true, 300, 700, -Off},  {"W3", true, 700, 1000, -Off},
                    {"W", true, 0, 1000, 1000 + Off}, {"H1", false, 0, 300, -Off},   {"H2", false, 300, 1000, -Off},
                    {"H", false, 0, 1000, 1000 + Off}};
    return d;
}

ShapeDescr makeEightfold()
{
    ShapeDescr d = polygon(QStringLiteral("Октаедр"), QStringLiteral("Октаэдр"), 8,
                           {"H1", "H2", "H3", "H", "W1", "W2", "W3", "W"});
    // Drops the position that polygon() has just set, so this description carries none.
    d.position.reset();
    // Range checks cover H3 and H2, not H1, because the corners are measured from the top and the
    // heights are numbered from the bottom.
    d.check = [](ShapeSizes &s) {
        return firstRefusal([&] { return shareRemainder(s, "W", {"W1", "W2", "W3"}, H); },
                            [&] { return shareRemainder(s, "H", {"H1", "H2", "H3"}, V); },
                            [&] { return requireInside(s, {"W1", "W2"}, "W", H); },
                            [&] { return requireInside(s, {"H3", "H2"}, "H", V); });
    };
    d.points = [](const ShapeSizes &s) {
        const double w = s.value("W"), w1 = s.value("W1"), w2 = s.value("W2");
        const double h = s.value("H"), h2 = s.value("H2"), h3 = s.value("H3");
        // In the sample the side corners lie at 300 and 300 + 400 = 700, and the lower cuts reach
        // down to 1000.
        return cornerEntries({{0, h3}, {w1, 0}, {w1 + w2, 0}, {w, h3}, {w, h3 + h2}, {w1 + w2, h}, {w1, h}, {0, h3 + h2}});
    };
    d.sample = {{"W", "1000"}, {"W1", "300"}, {"W2", "400"}, {"W3", "300"},
                {"H", "1000"}, {"H1", "300"}, {"H2", "400"}, {"H3", "300"}};
    d.dimensions = {{"W1", true, 0, 300, -Off},     {"W2", true, 300, 700, -Off},   {"W3", true, 700, 1000, -Off},
                    {"W", true, 0, 1000, 1000 + Off}, {"H3", false, 0, 300, -Off},  {"H2", false, 300, 700, -Off},
                    {"H1", false, 700, 1000, -Off}, {"H", false, 0, 1000, 1000 + Off}};
    return d;
}

Refusal slope4Check(ShapeSizes &s)
{
    // W has no parts to be worked out from, so it must be entered. A missing W is refused before
    // the heights are looked at, a W that isn't positive only after them.
    return firstRefusal([&] { return requirePresent(s, "W", H); },
                        [&] { return shareRemainder(s, "H", {"H1", "H2"}, V); },
                        [&] { return requirePositive(s, "W", H); },
                        [&] { return requireInside(s, {"H1"}, "H", V); });
}

ShapeDescr makeRightSlope4()
{
    ShapeDescr d = polygon(Trapezoid, LeftCaption, 4, {"H2", "H1", "H", "W"});
    d.check = slope4Check;
    d.points = [](const ShapeSizes &s) {
        const double w = s.value("W"), h = s.value("H"), h1 = s.value("H1");
        // The top edge slopes over the whole width, from H1 on the left up to 0 on the right: (0,
        // 350), (1000, 0) in the sample.
        return cornerEntries({{0, h1}, {w, 0}, {w, h}, {0, h}});
    };
    d.sample = {{"W", "1000"}, {"H", "1000"}, {"H1", "350"}, {"H2", "650"}};
    d.dimensions = {{"H1", false, 0, 350, -Off}, {"H2", false, 350, 1000, -Off}, {"H", false, 0, 1000, 1000 + Off},
                    {"W", true, 0, 1000, 1000 + Off}};
    return d;
}

ShapeDescr makeLeftSlope4()
{
    ShapeDescr d = polygon(Trapezoid, LeftCaption, 4, {"H2", "H1", "H", "W"});
    d.check = slope4Check;
    d.points = [](const ShapeSizes &s) {
        const double w = s.value("W"), h = s.value("H"), h1 = s.value("H1");
        // Mirrored: the top edge falls from 0 on the left to H1 on the right, which is why H1 and
        // H2 are dimensioned on the right.
        return cornerEntries({{0, 0}, {w, h1}, {w, h}, {0, h}});
    };
    d.sample = {{"W", "1000"}, {"H", "1000"}, {"H1", "350"}, {"H2", "650"}};
    d.dimensions = {{"H1", false, 0, 350, 1000 + Off}, {"H2", false, 350, 1000, 1000 + Off},
                    {"H", false, 0, 1000, -Off}, {"W", true, 0, 1000, 1000 + Off}};
    return d;
}

Refusal triangleCheck(ShapeSizes &s)
{
    // Both sizes must be present before either is tested for being positive, so an empty field is
    // refused as missing first.
    return firstRefusal([&] { return requirePresent(s, "W", H); }, [&] { return requirePresent(s, "H", V); },
                        [&] { return requirePositive(s, "W", H); }, [&] { return requirePositive(s, "H", V); });
}

ShapeDescr makeLeftSlope3()
{
    ShapeDescr d = polygon(Triangle, LeftCaption, 3, {"H", "W"});
    // Clears the first field that polygon() chose for the focus.
    d.firstFocus.clear();
    d.position = QPoint(566, 334);
    d.clientSize = QSize(277, 300);
    d.extras = {{ControlKind::CheckBox, "IsRB", QStringLiteral("равнобедренный с длиной стороны"), {4, 246}, {204, 17}},
                {ControlKind::PlainEdit, "LenRB", {}, {208, 244}, {44, 21}, false},
                {ControlKind::Label, "Label1", QStringLiteral("мм"), {255, 248}, {20, 13}}};
    // With IsRB ticked only the side length is tested, since the corners then ignore H and W. The
    // return type is spelled out because the returns differ in type.
    d.check = [](ShapeSizes &s) -> Refusal {
        if (!s.isChecked("IsRB"))
            return triangleCheck(s);
        if (!(s.value("LenRB") > 0))
            return QStringLiteral("Не установлена длина стороны треугольника");
        return std::nullopt;
    };
    // The name of the clicked box can be ignored: IsRB is the only check box among the extras. H
    // and W are open exactly when LenRB is closed.
    d.clicked = [](const QString &, const ShapeSizes &s) {
        const bool isosceles = s.isChecked("IsRB");
        return std::vector<std::pair<QString, bool>>{{"H", !isosceles}, {"W", !isosceles}, {"LenRB", isosceles}};
    };
    d.points = [](const ShapeSizes &s) {
        if (s.isChecked("IsRB")) {
            const double l = s.value("LenRB");
            // A length of 1000 gives a rise of about 866 and the corners (0, 866), (500, 0) and
            // (1000, 866), so all three sides are 1000 long.
            const double rise = l * std::sin(1.0471975511965976);
            return cornerEntries({{0, rise}, {0.5 * l, 0}, {l, rise}});
        }
        const double w = s.value("W"), h = s.value("H");
        // The right angle is at the lower left, and the slope falls from the upper left to the
        // lower right.
        return cornerEntries({{0, 0}, {w, h}, {0, h}});
    };
    d.sample = {{"W", "1000"}, {"H", "1000"}};
    d.dimensions = {{"H", false, 0, 1000, -Off}, {"W", true, 0, 1000, 1000 + Off}};
    return d;
}

ShapeDescr makeRightSlope3()
{
    ShapeDescr d = polygon(Triangle, LeftCaption, 3, {"H", "W"});
    d.firstFocus.clear();
    d.check = triangleCheck;
    d.points = [](const ShapeSizes &s) {
        const double w = s.value("W"), h = s.value("H");
        // The right angle is at the lower right, and the slope climbs from the lower left to the
        // upper right.
        return cornerEntries({{0, h}, {w, 0}, {w, h}});
    };
    d.sample = {{"W", "1000"}, {"H", "1000"}};
    d.dimensions = {{"H", false, 0, 1000, 1000 + Off}, {"W", true, 0, 1000, 1000 + Off}};
    return d;
}

} // namespace

const ShapeDescr &leftSlopeShape()
{
    // Built once, on the first call, and kept until the program ends, so callers may hold the
    // reference. The functions below work the same way.
    static const ShapeDescr d = makeLeftSlope();
    return d;
}

const ShapeDescr &rightSlopeShape()
{
    static const ShapeDescr d = makeRightSlope();
    return d;
}

const ShapeDescr &trapShape()
{
    static const ShapeDescr d = makeTrap();
    return d;
}

const ShapeDescr &eightfoldShape()
{
    static const ShapeDescr d = makeEightfold();
    return d;
}

const ShapeDescr &rightSlope4Shape()
{
    static const ShapeDescr d = makeRightSlope4();
    return d;
}

const ShapeDescr &leftSlope4Shape()
{
    static const ShapeDescr d = makeLeftSlope4();
    return d;
}

const ShapeDescr &leftSlope3Shape()
{
    static const ShapeDescr d = makeLeftSlope3();
    return d;
}

const ShapeDescr &rightSlope3Shape()
{
    static const ShapeDescr d = makeRightSlope3();
    return d;
}

} // namespace vh::shapes
