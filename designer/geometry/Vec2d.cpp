/*
 * Plane vector arithmetic and the line, circle and angle calculations built on it, ending in the
 * count and cut of straight boards along a curved ring. Coordinates are largely combined in
 * Vec2dWide and rounded to double when a result is stored. CalcArcBlanks uses the intersection and
 * angle functions in turn: it aligns the arc ends, places one board, and divides the ring's angle
 * by the board's.
 */
#include "designer/geometry/Vec2d.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace {

constexpr Vec2dWide VecPi = std::numbers::pi_v<Vec2dWide>;

TVec2d Stored(Vec2dWide x, Vec2dWide y) { return {static_cast<double>(x), static_cast<double>(y)}; }

} // namespace

int SignOf(double value) { return value == 0 ? 0 : value > 0 ? 1 : -1; }

double SquareOf(double value) { return static_cast<double>(Vec2dWide(value) * value); }

TVec2d TVec2d::Negated() const { return {-X, -Y}; }

TVec2d TVec2d::Minus(double x, double y) const { return Stored(Vec2dWide(X) - x, Vec2dWide(Y) - y); }

TVec2d TVec2d::Subtract(double x, double y) { return *this = Minus(x, y); }

TVec2d TVec2d::Plus(double x, double y) const { return Stored(Vec2dWide(X) + x, Vec2dWide(Y) + y); }

TVec2d TVec2d::Add(double x, double y) { return *this = Plus(x, y); }

TVec2d TVec2d::Scaled(double f) const { return Stored(Vec2dWide(X) * f, Vec2dWide(Y) * f); }

TVec2d TVec2d::Scale(double f) { return *this = Scaled(f); }

Vec2dWide TVec2d::Dot(double x, double y) const { return Vec2dWide(X) * x + Vec2dWide(Y) * y; }

TVec2d TVec2d::Divided(double f) const
{
    if (f == 0)
        return *this;
    return Stored(Vec2dWide(X) / f, Vec2dWide(Y) / f);
}

double TVec2d::Length() const { return std::hypot(X, Y); }

// This is (Y, -X) divided by the length, found without the length itself: (3, 4) gives t = -0.75,
// s = 0.8 and the normal (0.8, -0.6). The zero vector gives (0, 0).
TVec2d TVec2d::UnitNormal() const
{
    TVec2d n;
    if (Y != 0) {
        // In long double t² cannot overflow for any pair of doubles.
        const Vec2dWide t = -Vec2dWide(X) / Y;
        const Vec2dWide s = std::sqrt(1 / (t * t + 1));
        n = Stored(s, t * s);
    } else {
        n = {0, static_cast<double>(-SignOf(X))};
    }
    return Y < 0 ? n.Negated() : n;
}

// Measured from the +Y direction through -X: (0, 1) gives 0, (-1, 0) gives π/2, (0, -1) gives π
// and (1, 0) gives 3π/2. The arctangent covers only half a turn, so the sign of X selects the
// offset; the zero vector gives 0.
double TVec2d::Angle() const
{
    if (X == 0)
        return Y >= 0 ? 0 : static_cast<double>(VecPi);
    const Vec2dWide a = std::atan(Vec2dWide(Y) / X);
    return static_cast<double>(X > 0 ? a + 3 * VecPi / 2 : a + VecPi / 2);
}

TVec2d TVec2d::RotateAbout(TVec2d &p, TVec2d centre, double angle)
{
    const Vec2dWide x = Vec2dWide(p.X) - centre.X, y = Vec2dWide(p.Y) - centre.Y;
    const Vec2dWide c = std::cos(Vec2dWide(angle)), s = std::sin(Vec2dWide(angle));
    p = Stored(x * c - y * s + centre.X, x * s + y * c + centre.Y);
    return p;
}

void TVec2d::Swap(TVec2d &a, TVec2d &b) { std::swap(a, b); }

// Solves a·t² + b·t + cc = 0 for the position p2 + t·(p1 - p2) on the unbounded line. With two
// crossings out1 takes the larger t, so it lies further toward p1. With one crossing out2 is left
// alone, with none both are.
int LineCircleIntersect(TVec2d &out1, TVec2d &out2, TVec2d p1, TVec2d p2, double r, TVec2d c)
{
    const Vec2dWide dx = Vec2dWide(p1.X) - p2.X, dy = Vec2dWide(p1.Y) - p2.Y;
    const Vec2dWide a = dx * dx + dy * dy;
    if (a == 0)
        return 0;
    const Vec2dWide b = 2 * (dx * (Vec2dWide(p2.X) - c.X) + dy * (Vec2dWide(p2.Y) - c.Y));
    const Vec2dWide cc = Vec2dWide(c.X) * c.X + Vec2dWide(c.Y) * c.Y + Vec2dWide(p2.X) * p2.X + Vec2dWide(p2.Y) * p2.Y -
                         2 * (Vec2dWide(c.X) * p2.X + Vec2dWide(c.Y) * p2.Y) - Vec2dWide(r) * r;
    const Vec2dWide disc = b * b - 4 * a * cc;
    const auto at = [&](Vec2dWide t) { return Stored(p2.X + dx * t, p2.Y + dy * t); };
    if (!(disc >= 0)) // also a NaN
        return 0;
    if (disc == 0) {
        out1 = at(-b / (2 * a));
        return 1;
    }
    const Vec2dWide root = std::sqrt(disc);
    out1 = at((-b + root) / (2 * a));
    out2 = at((-b - root) / (2 * a));
    return 2;
}

// p comes by value, so out may be the same variable, as in the calls from CalcArcBlanks. Without a
// crossing out keeps its value; at equal distances the second crossing wins.
int LineCircleNearest(TVec2d &out, TVec2d p, TVec2d l1, TVec2d l2, double r, TVec2d c)
{
    TVec2d x1, x2;
    const int n = LineCircleIntersect(x1, x2, l1, l2, r, c);
    if (n == 1)
        out = x1;
    else if (n == 2)
        out = p.Minus(x1).Length() < p.Minus(x2).Length() ? x1 : x2;
    return n;
}

double AngleAtPoint(TVec2d v, TVec2d p, TVec2d q)
{
    const TVec2d toQ = q.Minus(v), toP = p.Minus(v);
    const double l1 = toQ.Length(), l2 = toP.Length();
    if (l1 == 0 || l2 == 0)
        return 0;
    // Rounding can carry the cosine of nearly opposite (or equal) directions past ±1.
    const double cosine = static_cast<double>(toQ.Dot(toP) / l1 / l2);
    return std::acos(std::clamp(cosine, -1.0, 1.0));
}

// The lines are unbounded, and t runs from p4 to p3. den is 0 when they are parallel or when the
// two points of a line coincide; out then stays unchanged.
bool LineIntersect(TVec2d &out, TVec2d p1, TVec2d p2, TVec2d p3, TVec2d p4)
{
    const Vec2dWide den =
        (Vec2dWide(p1.Y) - p2.Y) * (Vec2dWide(p3.X) - p4.X) - (Vec2dWide(p1.X) - p2.X) * (Vec2dWide(p3.Y) - p4.Y);
    if (den == 0)
        return false;
    const Vec2dWide t =
        ((Vec2dWide(p1.X) - p2.X) * (Vec2dWide(p4.Y) - p2.Y) - (Vec2dWide(p1.Y) - p2.Y) * (Vec2dWide(p4.X) - p2.X)) /
        den;
    out = Stored(p4.X + (Vec2dWide(p3.X) - p4.X) * t, p4.Y + (Vec2dWide(p3.Y) - p4.Y) * t);
    return true;
}

bool CalcArcBlanks(int32_t &count, double &outerLength, double &innerLength, double &endAngle, double blankWidth,
                   TVecArc inner, TVecArc outer)
{
    const double d = blankWidth;
    // Beyond this limit the board's inner edge would not cross the inner circle twice.
    if (!(std::fabs(outer.Radius - inner.Radius) < d))
        return false;
    if (outer.Centre.Differs(inner.Centre))
        return false;
    if (outer.Radius < inner.Radius)
        std::swap(inner, outer);
    TVecArc &a = inner, &b = outer;
    const TVec2d c = b.Centre;

    // The shorter arc's ends are brought onto the radii through the longer arc's ends.
    if (AngleAtPoint(c, b.P2, b.P1) > AngleAtPoint(c, a.P2, a.P1)) {
        LineCircleNearest(a.P1, a.P1, c, b.P1, a.Radius, c);
        LineCircleNearest(a.P2, a.P2, c, b.P2, a.Radius, c);
    } else {
        LineCircleNearest(b.P1, b.P1, c, a.P1, b.Radius, c);
        LineCircleNearest(b.P2, b.P2, c, a.P2, b.Radius, c);
    }

    // The board lies square under the outermost point of the ring: its inner edge crosses the
    // inner circle, its ends run along the radii through those crossings.
    const double innerY = static_cast<double>(Vec2dWide(c.Y) - b.Radius + d);
    TVec2d x1, x2;
    if (LineCircleIntersect(x1, x2, {c.X, innerY}, {c.X + 1, innerY}, a.Radius, c) != 2)
        return false;
    if (x1.X > x2.X)
        TVec2d::Swap(x1, x2);
    const double outerY = static_cast<double>(Vec2dWide(c.Y) - b.Radius);
    const TVec2d o1{c.X, outerY}, o2{c.X + 1, outerY};
    TVec2d t1, t2;
    LineIntersect(t1, o1, o2, x1, c);
    LineIntersect(t2, o1, o2, x2, c);

    // For the centre (0, 0), radii 5 and 6 and a width of 3, innerY is -3 and the crossings (-4,
    // -3) and (4, -3) are carried out to (-8, -6) and (8, -6). innerLength is 8, outerLength 16,
    // endAngle about 36.9° and blankAngle about 106.3°, both held in radians; a ring of 180° takes
    // ceil(1.69) = 2 boards.
    const double blankAngle = AngleAtPoint(c, x2, x1);
    const double total = AngleAtPoint(c, b.P2, b.P1);
    if (!(blankAngle > 0))
        return false;
    const double blanks = std::ceil(total / blankAngle);
    // A count past the 32-bit range is refused before the cast, which would be undefined for it.
    if (!(blanks <= std::numeric_limits<int32_t>::max()))
        return false;

    // The results are written only here, so a false return leaves them unchanged.
    outerLength = t1.Minus(t2).Length();
    innerLength = x1.Minus(x2).Length();
    endAngle = AngleAtPoint(t1, t2, x1);
    count = static_cast<int32_t>(blanks);
    return true;
}
