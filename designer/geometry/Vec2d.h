#pragma once
// A plain double-precision 2-D vector with its line and circle helpers, and the layout of an
// arched bar as straight glued blanks. Values are stored as doubles; the arithmetic runs in long
// double and is rounded when it is stored. Angles are radians. Nothing here allocates or throws:
// a case without a result answers through the return value.

#include <cstdint>

using Vec2dWide = long double;

// 0 for exactly 0, else 1 or -1.
int SignOf(double value);
double SquareOf(double value);

struct TVec2d {
    double X = 0;
    double Y = 0;

    TVec2d() = default;
    TVec2d(double x, double y) : X(x), Y(y) {}

    TVec2d Negated() const;
    TVec2d Minus(double x, double y) const;
    TVec2d Minus(TVec2d v) const { return Minus(v.X, v.Y); }
    // In place; answers a copy of the changed vector.
    TVec2d Subtract(double x, double y);
    TVec2d Plus(double x, double y) const;
    TVec2d Plus(TVec2d v) const { return Plus(v.X, v.Y); }
    TVec2d Add(double x, double y);
    TVec2d Scaled(double f) const;
    TVec2d Scale(double f);
    Vec2dWide Dot(double x, double y) const;
    Vec2dWide Dot(TVec2d v) const { return Dot(v.X, v.Y); }
    // Divided by exactly 0: an unchanged copy.
    TVec2d Divided(double f) const;
    // An exact comparison.
    bool Differs(double x, double y) const { return X != x || Y != y; }
    bool Differs(TVec2d v) const { return Differs(v.X, v.Y); }
    double Length() const;
    // (Y, -X) over the length; the zero vector gives (0, 0).
    TVec2d UnitNormal() const;
    // The direction in [0, 2π) measured from +Y turning towards -X: (0, 1) 0, (-1, 0) π/2,
    // (0, -1) π, (1, 0) 3π/2; the zero vector 0.
    double Angle() const;
    // Turns p about the centre, a positive angle from +X towards +Y; answers a copy of p.
    static TVec2d RotateAbout(TVec2d &p, TVec2d centre, double angle);
    static void Swap(TVec2d &a, TVec2d &b);
};

// An arc by its two ends, its centre and its radius.
struct TVecArc {
    TVec2d P1, P2, Centre;
    double Radius = 0;
};

// The crossings (0, 1 or 2) of the infinite line p1-p2 with the circle (c, r); out2 is written
// only for two. Equal p1 and p2 make no line: 0.
int LineCircleIntersect(TVec2d &out1, TVec2d &out2, TVec2d p1, TVec2d p2, double r, TVec2d c);
// The crossing of the line l1-l2 with the circle nearest to p (the second one on a tie), out
// untouched when there is none; answers the crossing count.
int LineCircleNearest(TVec2d &out, TVec2d p, TVec2d l1, TVec2d l2, double r, TVec2d c);
// The angle at v between v->p and v->q in [0, π]; 0 when p or q is v.
double AngleAtPoint(TVec2d v, TVec2d p, TVec2d q);
// The crossing of the infinite lines p1-p2 and p3-p4; false, out untouched, when they are
// parallel.
bool LineIntersect(TVec2d &out, TVec2d p1, TVec2d p2, TVec2d p3, TVec2d p4);

// Lays the ring between two concentric arcs out as straight boards of width blankWidth, each
// placed square under the ring's outermost point: the number of boards covering the ring (the
// shorter arc's ends are first brought onto the radii through the longer one's), a board's outer
// and inner edge lengths and the angle of its end cut against its outer edge. False, the outputs untouched, when the
// ring is at least as thick as the board, the centres differ, or a board's inner edge does not cross the inner circle
// twice.
bool CalcArcBlanks(int32_t &count, double &outerLength, double &innerLength, double &endAngle, double blankWidth,
                   TVecArc inner, TVecArc outer);
