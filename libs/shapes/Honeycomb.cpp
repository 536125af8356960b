/*
 * Describes a six-sided shape for the shape dialog and computes its corners. There are three
 * modes: from a side length, fitted to one overall size, or from freely entered widths and
 * heights. The check and the points both choose the mode through bySide and fitted, so the sizes
 * that were checked are the ones used. Corners run clockwise from the left, with y downwards and
 * the shape touching both axes.
 */
#include "libs/shapes/CurvedShapes.h"
#include "libs/shapes/ShapeEntries.h"
#include "libs/shapes/SizeChecks.h"

#include <cmath>

namespace vh::shapes {

namespace {

const QStringList SizeEdits = {"H", "H1", "H2", "W", "W1", "W2", "W3"};

bool bySide(const ShapeSizes &s)
{
    return s.isChecked("cxCheckBox2");
}

bool fitted(const ShapeSizes &s)
{
    // The side length wins when both boxes are ticked.
    return !bySide(s) && s.isChecked("cxCheckBox1");
}

Refusal checkHoneycomb(ShapeSizes &s)
{
    if (bySide(s)) {
        if (!(s.value("SideLen") > 0))
            return QStringLiteral("Не установлен размер стороны");
        return std::nullopt;
    }
    if (fitted(s)) {
        if (s.isEmpty("W") && s.isEmpty("H"))
            return QStringLiteral("Не полностью установлены размеры");
        // The width decides when both sizes are given, and the height counts only if the width is
        // empty. honeycombPoints must keep the same preference.
        return s.isEmpty("W") ? requirePositive(s, "H", Direction::Vertical) : requirePositive(s, "W", Direction::Horizontal);
    }
    if (Refusal r = shareRemainder(s, "W", {"W1", "W2", "W3"}, Direction::Horizontal))
        return r;
    if (Refusal r = shareRemainder(s, "H", {"H1", "H2"}, Direction::Vertical))
        return r;
    // W3 and H2 are left out because the points are built from W, W1, W2, H and H1 alone.
    if (Refusal r = requireInside(s, {"W1", "W2"}, "W", Direction::Horizontal))
        return r;
    return requireInside(s, {"H1"}, "H", Direction::Vertical);
}

std::vector<ShapeEntry> honeycombPoints(const ShapeSizes &s)
{
    const double angle = 0.5235987755982988;
    // For this angle sn is 0.5 and cs about 0.866.
    const double sn = std::sin(angle), cs = std::cos(angle);
    const bool turned = s.isChecked("cxCheckBox3");
    if (bySide(s)) {
        const double l = s.value("SideLen");
        if (!turned) {
            // A side of 100 gives a = 100 and b = 86.6: the corners are (0, 86.6), (50, 0), (150,
            // 0), (200, 86.6), (150, 173.2) and (50, 173.2).
            const double a = l * 0.5 / sn, b = cs * (l * 0.5 / sn);
            return cornerEntries({{0, b}, {a - l / 2, 0}, {a + l / 2, 0}, {2 * a, b}, {a + l / 2, 2 * b}, {a - l / 2, 2 * b}});
        }
        // Turned, a and b change roles: a side of 100 gives a shape 173.2 wide and 200 high.
        const double a = cs * (l * 0.5 / sn), b = l * 0.5 / sn;
        return cornerEntries({{0, b - l / 2}, {a, 0}, {2 * a, b - l / 2}, {2 * a, b + l / 2}, {a, 2 * b}, {0, b + l / 2}});
    }
    if (fitted(s) && !s.isEmpty("W")) {
        // A width of 1000 gives p = 250 and q = 866, so the top edge runs from 250 to 750 and the
        // side corners lie at 433, the same shape as the sample below.
        const double w = s.value("W"), p = sn * w / 2, q = cs * w;
        if (!turned)
            return cornerEntries({{0, q / 2}, {w / 2 - p, 0}, {w / 2 + p, 0}, {w, q / 2}, {w / 2 + p, q}, {w / 2 - p, q}});
        // W still measures from corner to opposite corner, which now stand above each other: 1000
        // gives a shape 866 wide and 1000 high.
        return cornerEntries({{0, w / 2 - p}, {q / 2, 0}, {q, w / 2 - p}, {q, w / 2 + p}, {q / 2, w}, {0, w / 2 + p}});
    }
    if (fitted(s)) {
        // Here the height is known and the side l follows from it: 866 gives l = 500 and p = 250,
        // so the shape is 1000 wide.
        const double h = s.value("H"), l = (h / 2) / cs, p = sn * l;
        if (!turned)
            return cornerEntries({{0, h / 2}, {l - p, 0}, {l + p, 0}, {2 * l, h / 2}, {l + p, h}, {l - p, h}});
        // H remains the distance between two parallel sides, which now stand upright, so it
        // becomes the width.
        return cornerEntries({{0, l - p}, {h / 2, 0}, {h, l - p}, {h, l + p}, {h / 2, 2 * l}, {0, l + p}});
    }
    // Free sizes: the lower edge repeats the upper one and both side corners share H1. The turning
    // box has no effect in this mode.
    const double w = s.value("W"), w1 = s.value("W1"), w2 = s.value("W2"), h = s.value("H"), h1 = s.value("H1");
    return cornerEntries({{0, h1}, {w1, 0}, {w1 + w2, 0}, {w, h1}, {w1 + w2, h}, {w1, h}});
}

// What a click on a check box enables and disables; cxCheckBox3 changes nothing.
std::vector<std::pair<QString, bool>> honeycombClicked(const QString &box, const ShapeSizes &s)
{
    std::vector<std::pair<QString, bool>> changes;
    const bool checked = s.isChecked(box);
    if (box == "cxCheckBox1") {
        for (const char *part : {"H1", "H2", "W1", "W2", "W3"})
            changes.emplace_back(part, !checked);
        // Ticking the box enables both overall sizes, since either may be the one to fit.
        // Unticking it leaves them as they are.
        if (checked)
            changes.insert(changes.end(), {{"H", true}, {"W", true}});
    } else if (box == "cxCheckBox2") {
        for (const QString &edit : SizeEdits)
            changes.emplace_back(edit, !checked);
        // The side length is open exactly when the other sizes are closed.
        changes.emplace_back("SideLen", checked);
    }
    return changes;
}

ShapeDescr makeHoneycomb()
{
    ShapeDescr d;
    d.name = QStringLiteral("Шестигранник");
    d.caption = QStringLiteral("Шестиугольник");
    d.pointCount = 6;
    d.fields = {"H2", "H1", "H", "W1", "W2", "W3", "W"};
    d.firstFocus = "H2";
    d.position = QPoint(598, 349);
    d.clientSize = QSize(276, 364);
    d.buttonTop = 336;
    d.fieldPlaces = {{"H", QRect(14, 85, 33, 21)},   {"H1", QRect(49, 51, 35, 21)},  {"H2", QRect(51, 122, 33, 21)},
                     {"W1", QRect(113, 184, 37, 21)}, {"W2", QRect(171, 183, 35, 21)}, {"W3", QRect(230, 184, 35, 21)},
                     {"W", QRect(170, 216, 36, 21)}};
    d.bottomAlignedFields = {"H1"};
    d.extras = {
        {ControlKind::CheckBox, "cxCheckBox1", QStringLiteral("Равнобедренный в указанный габарит"), {8, 268}, {225, 17}},
        {ControlKind::CheckBox, "cxCheckBox2", QStringLiteral("С длиной стороны   = "), {8, 289}, {136, 17}},
        {ControlKind::PlainEdit, "SideLen", {}, {143, 288}, {42, 21}},
        {ControlKind::Label, "Label1", QStringLiteral("мм"), {192, 293}, {20, 13}},
        {ControlKind::CheckBox, "cxCheckBox3", QStringLiteral("Развернуть на 90 град"), {8, 312}, {145, 17}},
    };
    d.check = checkHoneycomb;
    d.clicked = honeycombClicked;
    d.points = honeycombPoints;
    d.sample = {{"W", "1000"}, {"W1", "250"}, {"W2", "500"}, {"W3", "250"}, {"H", "866"}, {"H1", "433"}, {"H2", "433"}};
    // The last number places each line outside the 1000 by 866 sample: 966 is 100 below it, -100
    // and -200 are to its left.
    d.dimensions = {{"W1", true, 0, 250, 966}, {"W2", true, 250, 750, 966}, {"W3", true, 750, 1000, 966},
                    {"W", true, 0, 1000, 1116},  {"H1", false, 0, 433, -100},  {"H2", false, 433, 866, -100},
                    {"H", false, 0, 866, -200}};
    d.drawingArea = QRectF(30, 1, 240, 223.2);
    return d;
}

} // namespace

const ShapeDescr &honeycombShape()
{
    // Built on the first call and kept, so the returned reference stays valid.
    static const ShapeDescr d = makeHoneycomb();
    return d;
}

} // namespace vh::shapes
