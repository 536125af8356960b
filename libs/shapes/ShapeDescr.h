#pragma once
#include "libs/shapes/ShapeSizes.h"

#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

// What one shape plug-in is: its names, its dialog's fields and places, its check and its point
// formulas. TGmtFrm and the exports are built from it; the logic runs without widgets.
namespace vh::shapes {

// One entry of the contour (ShapePlugIn.h): a corner, or an arc between two corners.
struct ShapeEntry {
    bool arc = false;
    long double x = 0; // the corner, or the arc's centre
    long double y = 0;
    long double middleX = 0; // arcs only
    long double middleY = 0;
    double radius = 0;
    std::int32_t sense = 1;
};

// A dimension line of the drawing, in the millimetres of the shape's sample sizes: from and to
// along its direction, at across it. The field's edit sits on its middle.
struct DimensionLine {
    QString field;
    bool horizontal = true;
    double from = 0;
    double to = 0;
    double at = 0;
};

enum class ControlKind : std::uint8_t { SizeEdit, PlainEdit, CheckBox, Label };

// A control after the buttons in the tab order, placed by the shape.
struct ExtraControl {
    ControlKind kind = ControlKind::PlainEdit;
    QString name;
    QString caption;
    QPoint place;
    QSize size;
};

struct ShapeDescr {
    QString name;    // _GetName
    QString caption; // the dialog's title
    std::int32_t pointCount = 0;
    QStringList fields; // the size edits in tab order, each with the Enter/Escape handler
    QString firstFocus; // empty: the first in the tab order
    std::optional<QPoint> position; // none: the middle of the screen
    QSize clientSize{276, 300};
    std::vector<ExtraControl> extras;
    QString refusalCaption = QStringLiteral("Размеры???");
    // The OK check: completes the sizes and returns the refusal text, if any.
    std::function<std::optional<QString>(ShapeSizes &)> check;
    // Whether a control is enabled for the present ticks; null: all are.
    std::function<bool(const QString &control, const ShapeSizes &)> enabled;
    std::function<std::vector<ShapeEntry>(const ShapeSizes &)> points;
    // The sizes the pictures are drawn for, and the drawing's dimension lines.
    ShapeSizes sample;
    std::vector<DimensionLine> dimensions;
};

} // namespace vh::shapes
