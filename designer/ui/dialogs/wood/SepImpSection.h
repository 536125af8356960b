#pragma once
#include "designer/geometry/GeoTypes.h"

#include <QPoint>
#include <cstdint>
#include <optional>
#include <vector>

class TWSepImpost;
class TWoodLookup;

// One milling's drawing in millimetres, 78 wide, and the points whose x and y make its reference
// point (indices, so the reference follows the contour when it moves).
struct TMillContour {
    std::vector<TGeoPoint> Points;
    std::optional<size_t> RefX, RefY;

    bool HasReference() const { return RefX && RefY; }
    TGeoPoint Reference() const { return {Points[*RefX].X, Points[*RefY].Y}; }
    void MoveBy(TGeoPoint offset);
};

// The milling drawing as a chain of points: segments read from WD_FREZ.PIC (LINE entities only),
// mirrored about the x axis, chained from the free end with the smaller x, shifted to x 0 and
// scaled to 78 wide, then mirrored back when asked; none without points or without width.
std::optional<TMillContour> LoadMillContour(TWoodLookup &wood, int32_t millingId, bool mirror);
// The segment ends in chain order when exactly two ends are free, else as given.
std::vector<TGeoPoint> ChainSegments(const std::vector<TGeoPoint> &ends);

// The cross-section of a split impost: the contours of its two side millings and its two part
// millings, placed so that side 2 lies the total width from side 1 and the parts meet at the
// part 1 distance.
class TSepImpSection {
public:
    // The side contours, placed with distance 0 and the bar's width.
    explicit TSepImpSection(TWSepImpost &bar);
    // The part contours loaded again and everything placed at the part 1 distance.
    void ReloadParts(double distance);

    // What the dialog paints, in pixels: polygon 1 (part 1, or the whole section without part
    // contours) and polygon 2, turned by the bar's direction and shifted to start at 140, 140;
    // the side and part 1 reference points likewise when all three exist.
    struct TPicture {
        std::vector<QPoint> First, Second;
        std::optional<QPoint> A, B, P;
    };
    TPicture Picture(double dpiX, double dpiY) const;

    std::optional<TMillContour> Side1, Side2, Part1, Part2;

private:
    void Place(double distance, double width);
    // Part 1 mirrored when b1 lies below b2 in the bar's own frame.
    bool Part1Flag() const;

    TWSepImpost &Bar;
};
