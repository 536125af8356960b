#pragma once
#include "libs/shapes/ShapeSizes.h"

#include <QMap>
#include <QPoint>
#include <QRect>
#include <QRectF>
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

enum class ControlKind : std::uint8_t { SizeEdit, PlainEdit, SpinBox, CheckBox, Label };

// A control after the buttons in the tab order, placed by the shape. text is a label's or check
// box's caption, an edit's first text or a spin box's first value.
struct ExtraControl {
    ControlKind kind = ControlKind::PlainEdit;
    QString name;
    QString text;
    QPoint place;
    QSize size;
    bool enabled = true;
    int minimum = 0; // spin boxes
    int maximum = 0;
};

struct ShapeDescr {
    QString name;    // _GetName
    QString caption; // the dialog's title
    std::int32_t pointCount = 0;
    QStringList fields; // the size edits in tab order, each with the Enter/Escape handler
    QString firstFocus; // empty: the first in the tab order
    std::optional<QPoint> position; // none: the middle of the screen
    QSize clientSize{276, 300};
    int buttonTop = 272;
    // Where size edits lie when the shape fixes it; the others lie on their dimension lines.
    QMap<QString, QRect> fieldPlaces;
    // Size edits whose text sits at the bottom of the edit; the others are centred vertically.
    QStringList bottomAlignedFields;
    std::vector<ExtraControl> extras;
    // The caption of refusals; empty: the designer's plain box with its title.
    QString refusalCaption = QStringLiteral("Размеры???");
    // The OK check: completes the sizes and returns the refusal text, if any.
    std::function<std::optional<QString>(ShapeSizes &)> check;
    // The controls a click on a check box enables (true) or disables, given the ticks after it.
    std::function<std::vector<std::pair<QString, bool>>(const QString &box, const ShapeSizes &)> clicked;
    std::function<std::vector<ShapeEntry>(const ShapeSizes &)> points;
    // The sizes the pictures are drawn for, and the drawing's dimension lines.
    ShapeSizes sample;
    std::vector<DimensionLine> dimensions;
    // Where on the drawing the shape and its dimension lines go, when its edits have fixed places.
    std::optional<QRectF> drawingArea;
};

} // namespace vh::shapes
