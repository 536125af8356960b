/*
 * Holds the calculations and code tables of the element dialog as free functions without state or
 * widgets. Number conversion and arc completion serve the edits, and the purpose, position and
 * milling functions translate between list indexes and stored codes. WoodEndCut and ArcBlankLayout
 * turn the entered angles and arc into cutting data. Where input has no solution, the arc
 * functions return an empty optional, which the caller must test.
 */
#include "designer/ui/dialogs/unproj/UnprojImpRules.h"
#include "designer/geometry/Circles.h"
#include "designer/geometry/Vec2d.h"
#include "platform/text/Numbers.h"

#include <cmath>
#include <numbers>

// Accepts a comma as the decimal sign by turning it into a point first, so "12,5" is read as 12.5.
double ReadEditNumber(const QString &text)
{
    QString plain = text;
    plain.replace(QLatin1Char(','), QLatin1Char('.'));
    return vh::text::leadingFloat(plain);
}

QString WriteEditNumber(double value) { return vh::text::floatToStr(value); }

namespace {

// The radius of the arc of that chord and height: the circle through its ends and its top.
std::optional<double> RadiusOf(double chord, double height)
{
    TGeoPoint centre;
    Extended radius = 0;
    // The top lies above the middle of the chord. A chord of 1600 and a height of 400 give the
    // points (800, 400), (0, 0) and (1600, 0), and a radius of 1000.
    if (!CircleBy3Points({chord / 2, height}, {0, 0}, {chord, 0}, centre, radius))
        return std::nullopt;
    return static_cast<double>(radius);
}

// Half the arc's angle has the cosine 1 - height / radius. For 1000 and 400 that is 0.6, its sine
// is 0.8, and the chord is 1600. The height must not exceed twice the radius.
double ChordOf(double radius, double height) { return 2 * radius * std::sin(std::acos(1 - height / radius)); }

// Gives the smaller of the two possible heights, at most the radius. The chord must not exceed the
// diameter, or the root has a negative argument.
double HeightOf(double radius, double chord) { return radius - std::sqrt(radius * radius - chord * chord / 4); }

double Radians(double degrees) { return degrees * std::numbers::pi / 180; }

} // namespace

// Computes the missing third value when the changed one is positive, one other is positive and the
// last is exactly 0. With all three filled it returns nothing, which also ends the chain of
// textChanged signals in the dialog. The comparisons with r keep the helpers inside their domain.
std::optional<TArcCompletion> CompleteArc(TArcField changed, const TArcValues &arc)
{
    const double r = arc.Radius, h = arc.Height, c = arc.Chord;
    switch (changed) {
    case TArcField::Radius:
        if (r <= 0)
            return std::nullopt;
        if (h == 0 && c > 0 && c <= 2 * r)
            return TArcCompletion{TArcField::Height, HeightOf(r, c)};
        if (h > 0 && c == 0 && r > h)
            return TArcCompletion{TArcField::Chord, ChordOf(r, h)};
        return std::nullopt;
    case TArcField::Height:
        if (h <= 0)
            return std::nullopt;
        if (r == 0 && c > 0) {
            const std::optional<double> radius = RadiusOf(c, h);
            return radius ? std::optional(TArcCompletion{TArcField::Radius, *radius}) : std::nullopt;
        }
        if (r > 0 && c == 0 && h < r)
            return TArcCompletion{TArcField::Chord, ChordOf(r, h)};
        return std::nullopt;
    case TArcField::Chord:
        if (c <= 0)
            return std::nullopt;
        if (r == 0 && h > 0) {
            const std::optional<double> radius = RadiusOf(c, h);
            return radius ? std::optional(TArcCompletion{TArcField::Radius, *radius}) : std::nullopt;
        }
        if (h == 0 && r > 0 && c <= 2 * r)
            return TArcCompletion{TArcField::Height, HeightOf(r, c)};
        return std::nullopt;
    }
    return std::nullopt;
}

// Returns the cut's deviation from square and the resulting length. With length 1000, FrzDepth 5
// and depth 10, a square end gives 0 and 990 - 10 = 980. The angle must lie strictly between 0 and
// 180, because both slanted formulas divide by its sine; Apply checks this first.
TWoodEndCut WoodEndCut(double endAngle, double length, double fullWidth, double depth, const TWoodEndParams &params)
{
    const double straight = length - 2 * params.FrzDepth;
    if (std::abs(endAngle - 90) <= 0.0001)
        return {0, straight - depth};
    const double a = Radians(endAngle);
    // With AxisW 20, AxisH 30, full width 80 and depth 10, an angle of 45 gives g = 156.57. From a
    // straight length of 990 the result is then 990 - 156.57 + 30 = 863.43. Near 90 both branches
    // tend to AxisH + depth, which agrees with the square case.
    const double g =
        endAngle < 90
            ? (std::sin(Radians(90 - endAngle)) * (params.AxisW + fullWidth) + params.AxisH + depth) / std::sin(a)
            : (params.AxisH + depth - std::sin(Radians(endAngle - 90)) * params.AxisW) /
                  std::sin(Radians(180 - endAngle));
    return {endAngle - 90, straight - g + params.AxisH};
}

uint8_t PurposeType(int purposeIndex)
{
    switch (purposeIndex) {
    case 0:
        return 3;
    case 1:
        return 1;
    case 2:
        return 0;
    default:
        return 255;
    }
}

// The inverse of PurposeType. An unknown code gives -1, which selects nothing in the box, and
// PurposeType turns -1 into 255.
int PurposeIndex(uint8_t purposeType)
{
    switch (purposeType) {
    case 3:
        return 0;
    case 1:
        return 1;
    case 0:
        return 2;
    default:
        return -1;
    }
}

// Supplies the item texts, the selected index and the position to store. Only a posType of 0 is
// replaced by the default, 16 for an impost and 8 otherwise.
TUnprojPositionChoices PositionList(uint8_t purposeType, uint8_t posType)
{
    TUnprojPositionChoices list;
    if (purposeType == 0) {
        list.Items = QStringLiteral("Вертикальный;Горизонтальный");
        list.Index = (posType & 32) ? 1 : 0;
        list.PosType = posType ? posType : 16;
        return list;
    }
    list.Items = QStringLiteral("Верх;Низ;Справа;Слева");
    // If several bits are set, 4 wins over 8, then 2, then 1: a value of 12 selects item 1. The
    // indexes must match the order of sides in PositionType.
    list.Index = (posType & 4) ? 1 : (posType & 8) ? 0 : (posType & 2) ? 2 : (posType & 1) ? 3 : 0;
    list.PosType = posType ? posType : 8;
    return list;
}

uint8_t PositionType(uint8_t purposeType, int positionIndex)
{
    if (purposeType == 0)
        return positionIndex == 0 ? 16 : 32;
    static constexpr uint8_t sides[] = {8, 4, 2, 1};
    return positionIndex >= 0 && positionIndex < 4 ? sides[positionIndex] : 0;
}

int32_t MillingOperationMask(uint8_t purposeType, int32_t constructionType)
{
    switch (purposeType) {
    case 1:
        return 16;
    case 3:
        // Only a frame's mask depends on the construction type: 64 for types 3 and 4, 32 for the
        // others.
        return constructionType == 3 || constructionType == 4 ? 64 : 32;
    default:
        return 8;
    }
}

// Classifies a code by length alone: three or four characters mean paint, five or more mean
// laminate. An empty or shorter code ticks neither box but still gets the RAL system.
TPaintRow PaintRowOf(const QString &code)
{
    TPaintRow row;
    row.System = code.size() < 5 ? QStringLiteral("RAL") : QStringLiteral("REN");
    row.Paint = code.size() == 3 || code.size() == 4;
    row.Laminate = code.size() > 4;
    return row;
}

QString JoinPaintCodes(const QString &outside, bool outsideOn, const QString &inside, bool insideOn,
                       const QString &rebate, bool rebateOn)
{
    // Both separators are written even when a part is off, so each code keeps its place: an inner
    // code X alone gives "@X@".
    return (outsideOn ? outside : QString()) + QLatin1Char('@') + (insideOn ? inside : QString()) + QLatin1Char('@') +
           (rebateOn ? rebate : QString());
}

namespace {

// The inner corner of an end: where the cut through the end point meets the line square to the
// radius at the needed width inwards.
std::optional<TVec2d> InnerCorner(TVec2d end, TVec2d centre, TVec2d cut, double width)
{
    // A unit vector from the end towards the centre. The two points must differ, or this divides
    // by zero.
    const TVec2d inwards = centre.Minus(end).Divided(centre.Minus(end).Length());
    const TVec2d across = end.Plus(inwards.Scaled(width));
    const TVec2d square{-inwards.Y, inwards.X};
    TVec2d corner;
    if (!LineIntersect(corner, end, end.Plus(cut), across, across.Plus(square)))
        return std::nullopt;
    return corner;
}

} // namespace

// Lays the chord on the x axis and finds the inner corners of both ends, from which CalcArcBlanks
// computes the boards. A needed width equal to the blank size is still accepted.
std::optional<TArcBlankLayout> ArcBlankLayout(const TArcValues &arc, double ang1, double ang2, double neededWidth,
                                              double blankSize)
{
    if (neededWidth > blankSize || arc.Radius <= 0 || arc.Chord <= 0)
        return std::nullopt;
    // The centre lies Radius below the top of the arc. Chord 1600, height 400 and radius 1000 put
    // it at (800, -600), which is 1000 from both ends.
    const TVec2d start{0, 0}, end{arc.Chord, 0}, centre{arc.Chord / 2, arc.Height - arc.Radius};
    const TVec2d toCentre1 = centre.Minus(start), toCentre2 = centre.Minus(end);
    // Each cut starts as the tangent at its end, pointing along the arc, and is then turned by the
    // end angle. The two ends mirror each other, hence the opposite signs; at 90 degrees the cut
    // lies on the radius.
    TVec2d cut1 = TVec2d{-toCentre1.Y, toCentre1.X}.Divided(toCentre1.Length());
    TVec2d cut2 = TVec2d{toCentre2.Y, -toCentre2.X}.Divided(toCentre2.Length());
    TVec2d::RotateAbout(cut1, {0, 0}, -Radians(ang1));
    TVec2d::RotateAbout(cut2, {0, 0}, Radians(ang2));
    const std::optional<TVec2d> inner1 = InnerCorner(start, centre, cut1, neededWidth);
    const std::optional<TVec2d> inner2 = InnerCorner(end, centre, cut2, neededWidth);
    if (!inner1 || !inner2)
        return std::nullopt;
    int32_t count = 0;
    double outerLength = 0, innerLength = 0, endAngle = 0;
    // The inner arc shares the centre and has its radius reduced by the needed width. endAngle
    // comes back in radians: a value equal to 80 degrees gives a board angle of 180 - 160 = 20.
    if (!CalcArcBlanks(count, outerLength, innerLength, endAngle, blankSize,
                       {*inner1, *inner2, centre, arc.Radius - neededWidth}, {start, end, centre, arc.Radius}))
        return std::nullopt;
    // A board's end cuts stand at endAngle to its outer edge, so it covers the rest of a half turn.
    return TArcBlankLayout{count, 180 - 2 * endAngle * 180 / std::numbers::pi, outerLength + 10};
}
