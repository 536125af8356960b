/*
 * Converts between an arc's height and radius over a bar's chord, and bends the bar's ends and its
 * neighbours onto a new arc. Prepare must run first, since it stores the bar and scale that the
 * other methods use. HeightChanged and RadiusChanged then answer each edit with the text for the
 * other one, and each raises a flag that makes the other skip the change this causes. Apply takes
 * its geometry from the height, writes the ends and leaves the axis middle in Middle. Texts are in
 * millimetres and points in drawing units, so Scale is applied at each crossing between them.
 */
#include "designer/model/edit/ArcParams.h"
#include "designer/geometry/Arcs.h"
#include "designer/geometry/CircleCross.h"
#include "designer/geometry/Circles.h"
#include "designer/geometry/LineCircle.h"
#include "designer/geometry/Lines.h"
#include "designer/geometry/Measure.h"
#include "designer/geometry/Points.h"
#include "designer/model/bar/Impost.h"
#include "platform/text/Numbers.h"

#include <cmath>

namespace {

bool HasEdgeArc(const TImpost &bar) { return bar.IsArc() && bar.e1b2; }

double MmOf(const QString &text) { return double(vh::text::strToFloatDef(text, 0)); }

// The middle of a neighbour's edge b1-e2 (first) or b2-e1: of its edge arc, or of its corners.
TGeoPoint EdgeMiddle(const TImpost &bar, bool firstEdge)
{
    if (bar.IsArc()) {
        const std::unique_ptr<TGeoArc> &arc = firstEdge ? bar.b1e2 : bar.e1b2;
        if (arc)
            return arc->Middle;
    }
    return firstEdge ? PntMidpoint(bar.b1, bar.e2) : PntMidpoint(bar.b2, bar.e1);
}

// The chord end on the neighbour's edge that lies farther from p (b1-e2 on a tie), along the line
// through p in direction u; the end stays when the lines do not cross.
void ChordEndOnNeighbour(const TImpost *nb, TGeoPoint p, TGeoPoint u, TGeoPoint &end)
{
    if (!nb)
        return;
    // The edge farther from p counts as the neighbour's outer one, so the chord end lands on the
    // outside of the corner whichever way the neighbour's own b and e run.
    const bool firstEdge = PntDistance(EdgeMiddle(*nb, true), p) >= PntDistance(EdgeMiddle(*nb, false), p);
    const TGeoLine edge = firstEdge ? LineByPoints(nb->b1, nb->e2) : LineByPoints(nb->b2, nb->e1);
    TGeoPoint cross;
    if (LinesCross(LineByPoints(p, PntAdd(p, u)), edge, cross))
        end = cross;
}

// The crossing of the new axis circle with the neighbour's axis nearer to near (the second on a
// tie); none when they do not meet.
std::optional<TGeoPoint> CrossWithNeighbour(const TGeoArc &axis, const TImpost &nb, TGeoPoint near)
{
    TGeoPoint p1, p2;
    const bool crossed =
        nb.IsArc() && nb.be ? ArcCirclesCross(&axis, nb.be.get(), p1, p2) : LineCircleCross2(&axis, nb.b, nb.e, p1, p2);
    if (!crossed)
        return std::nullopt;
    return PntDistance(p1, near) < PntDistance(p2, near) ? p1 : p2;
}

} // namespace

QString ArcMmText(long double mm) { return vh::text::floatToStr(vh::text::roundTo(mm, -1)); }

TArcParams::TShown TArcParams::Prepare(TImpost &bar)
{
    Bar = &bar;
    Scale = bar.Scale;
    Oblique = false;
    KeepSize = true;
    bool noChoiceStored = false;
    if (bar.IsArc() && bar.be) {
        KeepSize = bar.ArcFlag3 != 0;
        ByHeight = bar.ArcFlag1 != 0;
        ByRadius = bar.ArcFlag2 != 0;
        noChoiceStored = !bar.ArcFlag1 && !bar.ArcFlag2;
    }
    // An axis counts as parallel to a coordinate when its ends differ there by no more than 0.001
    // drawing units. Apply skips the lowered chord for an oblique bar.
    Oblique = std::fabs(double(bar.b.X - bar.e.X)) > 0.001 && std::fabs(double(bar.b.Y - bar.e.Y)) > 0.001;
    TShown shown{TEdit::Height, QStringLiteral("100")};
    if (HasEdgeArc(bar)) {
        const TGeoArc &arc = *bar.e1b2;
        // The foot of e1 on the line from centre to middle is the chord's midpoint, so its
        // distance from the middle is the arc's height. With radius 100 and half chord 60 that is
        // 20 for the short arc and 180 for the long one.
        const TGeoPoint foot = ProjectPntOnLine(LineByPoints(arc.Centre, arc.Middle), bar.e1);
        const Extended height = PntDistance(arc.Middle, foot);
        // A radius fits both the short and the long arc over a chord, so past a half circle only
        // the height describes the arc. The 1e-6 keeps an exact half circle on the first branch.
        if (height <= arc.Radius + 1e-6) {
            if (noChoiceStored) {
                // This writes to the bar itself, so the choice stays stored even when Apply is
                // never called.
                bar.ArcFlag1 = 1;
                ByHeight = true;
                ByRadius = false;
            }
            shown = bar.ArcFlag1 ? TShown{TEdit::Height, ArcMmText(height * Scale)}
                                 : TShown{TEdit::Radius, ArcMmText(arc.Radius * Scale)};
        } else {
            shown = {TEdit::Height, ArcMmText(height * Scale)};
            ByHeight = true;
            ByRadius = false;
        }
    }
    ClearEchoes();
    return shown;
}

std::optional<QString> TArcParams::HeightChanged(const QString &text)
{
    if (text.isEmpty() || !Bar)
        return std::nullopt;
    if (HeightEcho) {
        HeightEcho = false;
        return std::nullopt;
    }
    const double h = MmOf(text);
    Extended r = 0;
    // The chord is b2 to e1 in drawing units, hence the division here and the multiplication by
    // Scale below. A zero or non-numeric height leaves r at 0, which empties the radius edit.
    if (h != 0 && Scale != 0)
        r = ArcRadiusByHeight(h / Scale, Bar->b2, Bar->e1);
    RadiusEcho = true;
    return r != 0 && std::isfinite(double(r)) ? ArcMmText(r * Scale) : QString();
}

std::optional<QString> TArcParams::RadiusChanged(const QString &text)
{
    if (text.isEmpty() || !Bar)
        return std::nullopt;
    if (RadiusEcho) {
        RadiusEcho = false;
        return std::nullopt;
    }
    const long double radius = vh::text::roundTo(std::fabs(MmOf(text)), -1);
    // Both lengths are compared at the 0.1 mm the dialog shows. A chord of 1000.04 becomes 1000.0,
    // so a radius of 500 passes as a half circle; unrounded it would be refused.
    const long double chord = vh::text::roundTo(PntDistance(Bar->b2, Bar->e1) * Scale, -1);
    HeightEcho = true;
    if (2 * radius < chord)
        return QString();
    return ArcMmText(ArcSagitta(Extended(radius), Extended(chord)));
}

void TArcParams::KeepSizeChord(TGeoPoint shift, TGeoPoint &a, TGeoPoint &b) const
{
    const TImpost &bar = *Bar;
    const TGeoPoint top = HasEdgeArc(bar) ? bar.e1b2->Middle : PntMidpoint(a, b);
    // Lowering the chord by the height puts the new arc's top level with the present top, so the
    // bar keeps its outer extent while the chord ends slide along the neighbours.
    const TGeoPoint lowered = PntSub(top, shift);
    const TGeoPoint u = UnitVector(a, b);
    ChordEndOnNeighbour(bar.Links.NeighbourB, lowered, u, a);
    ChordEndOnNeighbour(bar.Links.NeighbourE, lowered, u, b);
}

bool TArcParams::Apply(const QString &heightText, const QString &radiusText, bool keepSize)
{
    if (!Bar || Scale == 0)
        return false;
    const double h = MmOf(heightText);
    // The radius only has to be non-zero here; the circle is built from the height alone.
    if (h == 0 || MmOf(radiusText) == 0)
        return false;
    TImpost &bar = *Bar;
    const int sign = h < 0 ? -1 : 1;
    TGeoPoint a = bar.b2;
    TGeoPoint b = bar.e1;
    // A straight bar that need not keep its size is bent along its axis b-e, so the circle found
    // below is already the axis circle.
    if (!keepSize && !HasEdgeArc(bar)) {
        a = bar.b;
        b = bar.e;
    }
    const TGeoPoint u = UnitVector(a, b);
    // The chord direction is turned a quarter, so u = (1, 0) gives (0, -1). A height of 200 mm at
    // scale 10 shifts by 20 units, and a negative height shifts to the opposite side.
    const TGeoPoint shift = PntScale(TGeoPoint{u.Y, -u.X}, Extended(h / Scale));
    if (keepSize && !Oblique && sign > 0)
        KeepSizeChord(shift, a, b);
    TGeoPoint middle = PntAdd(PntMidpoint(a, b), shift);

    TGeoArc axis;
    if (!CircleBy3Points(middle, a, b, axis.Centre, axis.Radius))
        return false;
    // The circle was laid through the edge b2-e1, and the axis lies half a width from it. With
    // radius 1000 and width 60 the axis gets 970 for a positive height and 1030 for a negative
    // one.
    if (keepSize || HasEdgeArc(bar))
        axis.Radius -= sign * Extended(bar.Width) / 2;

    // Every return of false lies above, before anything is written to the bar. A frame or sash
    // corner is shared, so the neighbour's end gets the same point and an arched neighbour needs
    // its polyline made again; an impost leaves its neighbours alone.
    const bool frameOrSash = bar.Kind != TBarKind::Impost;
    if (TImpost *nb = bar.Links.NeighbourB)
        if (const std::optional<TGeoPoint> p = CrossWithNeighbour(axis, *nb, a)) {
            bar.b = *p;
            if (frameOrSash) {
                nb->e = *p;
                if (nb->IsArc() && nb->be)
                    ArcMakePolyline(&nb->b, &nb->e, *nb->be, true);
            }
        }
    if (TImpost *nb = bar.Links.NeighbourE)
        if (const std::optional<TGeoPoint> p = CrossWithNeighbour(axis, *nb, b)) {
            bar.e = *p;
            if (frameOrSash) {
                nb->b = *p;
                if (nb->IsArc() && nb->be)
                    ArcMakePolyline(&nb->b, &nb->e, *nb->be, true);
            }
        }
    // The middle found earlier may lie on the edge circle, so it is projected from the centre onto
    // the axis radius.
    Middle = PntAdd(axis.Centre, PntScale(UnitVector(axis.Centre, middle), axis.Radius));
    return true;
}
