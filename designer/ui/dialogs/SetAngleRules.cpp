/*
 * Finds the vertex, reference and far end for a pair of bars, measures their angle, and works out
 * and applies the turned position. TurnedEnd and TurnSecondBar rely on the points from
 * AnglePointsOf, which must still match the bars.
 */
#include "designer/ui/dialogs/SetAngleRules.h"

#include "designer/geometry/Angles.h"
#include "designer/geometry/Points.h"
#include "designer/model/bar/Impost.h"

#include <cmath>

std::optional<TAnglePoints> AnglePointsOf(const TImpost &first, const TImpost &second)
{
    const bool firstFrame = first.Kind == TBarKind::FrameBar;
    const bool firstImpost = first.Kind == TBarKind::Impost;
    const bool secondFrame = second.Kind == TBarKind::FrameBar;
    const bool secondImpost = second.Kind == TBarKind::Impost;
    TGeoPoint reference = first.b;
    if (firstFrame && secondFrame) {
        // When the second bar joins the first one's begin, that begin is the shared corner, so the
        // reference becomes the other end.
        if (first.Links.NeighbourB == &second)
            reference = first.e;
    } else if (firstImpost && secondImpost) {
        // Only an impost that rests on the first one, the first not resting on it.
        if (!first.Links.Abutting.contains(&second) || second.Links.Abutting.contains(&first))
            return std::nullopt;
    } else if (!(firstFrame && secondImpost)) {
        return std::nullopt;
    }
    // Without a link to the first bar at its begin, the second bar is taken to meet it at its end.
    const bool atBegin = second.Links.NeighbourB == &first;
    return TAnglePoints{atBegin ? second.b : second.e, reference, atBegin ? second.e : second.b, atBegin};
}

double MeasuredAngle(const TAnglePoints &points)
{
    return AngleAtVertex(points.Reference, points.Moving, points.Vertex);
}

TGeoPoint TurnedEnd(const TAnglePoints &points, double angle)
{
    const Extended length = PntDistance(points.Vertex, points.Moving);
    const TGeoPoint u = UnitVector(points.Vertex, points.Reference);
    const Extended c = std::cos(angle), s = std::sin(angle);
    // Rotates the unit vector, then restores the length: vertex (0, 0), reference (100, 0), length
    // 50 and 90 degrees give (0, 50).
    return PntAdd(points.Vertex, PntScale(TGeoPoint{c * u.X - s * u.Y, s * u.X + c * u.Y}, length));
}

bool TurnSecondBar(TImpost &second, const TAnglePoints &points, double angle)
{
    // The pivot is the bar's own end, not the copy held in points.
    TGeoPoint *pivot = points.VertexAtBegin ? &second.b : &second.e;
    return second.RotateAbout(pivot, TurnedEnd(points, angle), true, true);
}
