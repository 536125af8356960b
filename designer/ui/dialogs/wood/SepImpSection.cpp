// The true-size cross-section of a split impost from the drawings of its millings.
#include "designer/ui/dialogs/wood/SepImpSection.h"

#include "designer/geometry/Points.h"
#include "designer/geometry/Transforms.h"
#include "designer/model/WoodLookup.h"
#include "designer/model/wood/WSepImpost.h"
#include "designer/sketch/Dxf.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Builds the cross-section from contours in millimetres and turns them into pixels only when a
// picture is asked for. LoadMillContour makes each contour, one of the two reference functions
// picks its reference point, and Place moves side 2 and the parts onto the line that starts at
// side 1's reference. The reference has to be found before Place runs, because a contour without
// one is not moved. The constructor loads the sides once, ReloadParts loads the parts anew on each
// call, and Picture changes none of the contours.
constexpr double SameEnd = 1e-10;
constexpr double DrawnWidth = 78;
constexpr int Margin = 140;

// Ends of adjoining lines can differ by rounding, so they are compared within a tolerance, each
// coordinate by itself.
bool Same(TGeoPoint a, TGeoPoint b) { return std::abs(double(a.X - b.X)) < SameEnd && std::abs(double(a.Y - b.Y)) < SameEnd; }

// Side reference: the first point of largest x; the first of largest y with the flag, of smallest
// y without.
void FindSideReference(TMillContour &c, bool flag)
{
    // The points must not be empty, which LoadMillContour ensures. X and y may come from different
    // points: for (0,0), (78,5) and (40,20) with the flag, the reference is (78,20), which is no
    // point of the contour.
    const auto &p = c.Points;
    c.RefX = size_t(std::max_element(p.begin(), p.end(), [](auto a, auto b) { return a.X < b.X; }) - p.begin());
    const auto y = flag ? std::max_element(p.begin(), p.end(), [](auto a, auto b) { return a.Y < b.Y; })
                        : std::min_element(p.begin(), p.end(), [](auto a, auto b) { return a.Y < b.Y; });
    c.RefY = size_t(y - p.begin());
}

// Part reference: x of the right one of the ends; y of the first point at the milling's depth
// from the face, the tolerance growing tenfold up to 1.
void FindPartReference(TMillContour &c, bool flag, TWoodLookup &wood, int32_t millingId)
{
    const auto &p = c.Points;
    c.RefX = p.back().X > p.front().X ? p.size() - 1 : 0;
    // Cleared first, so that a failed lookup or search leaves the contour without a reference and
    // Place skips it.
    c.RefY.reset();
    double depth = 0, glass = 0, trans = 0, impost = 0;
    int32_t needsExt = 0, vodBort = 0;
    if (!wood.GetFrezById(millingId, depth, needsExt, glass, trans, impost, vodBort))
        return;
    const auto [low, high] = std::minmax_element(p.begin(), p.end(), [](auto a, auto b) { return a.Y < b.Y; });
    // With a lowest y of 0 and a depth of 12 the level is 12; with the flag and a highest y of 30
    // it is 18.
    const double level = flag ? double(high->Y) - trans : double(low->Y) + trans;
    // All points are tried at one tolerance before it grows, so a close match late in the contour
    // wins over a rough one near its start.
    for (double tolerance = 0.00001; tolerance < 1; tolerance *= 10)
        for (size_t i = 0; i < p.size(); ++i)
            if (std::abs(double(p[i].Y) - level) < tolerance) {
                c.RefY = i;
                return;
            }
}

std::vector<QPoint> ToPixels(const std::vector<TGeoPoint> &points, double dpiX, double dpiY, bool reversed)
{
    std::vector<QPoint> pixels;
    // There are 25.4 mm to the inch and the fraction is cut off: at 96 dpi, 78 mm become 294
    // pixels.
    for (const TGeoPoint &p : points)
        pixels.emplace_back(int(double(p.X) * dpiX / 25.4), int(double(p.Y) * dpiY / 25.4));
    if (reversed)
        std::reverse(pixels.begin(), pixels.end());
    return pixels;
}

// Must convert exactly as ToPixels does, or the reference points would drift off the drawn
// contours.
QPoint ToPixel(TGeoPoint p, double dpiX, double dpiY) { return {int(double(p.X) * dpiX / 25.4), int(double(p.Y) * dpiY / 25.4)}; }

void Rotate(TGeoPoint d, std::vector<QPoint> &points)
{
    // The rotation works on its own point type, so the pixels are copied over and back, keeping
    // their order and number.
    std::vector<vh::gdi::TPoint> turned;
    for (const QPoint &p : points)
        turned.push_back({.X = p.x(), .Y = p.y()});
    TPointsRotateByDir(d, turned);
    for (size_t i = 0; i < points.size(); ++i)
        points[i] = {turned[i].X, turned[i].Y};
}

} // namespace

void TMillContour::MoveBy(TGeoPoint offset)
{
    for (TGeoPoint &p : Points)
        PntAddAssign(p, offset);
}

std::vector<TGeoPoint> ChainSegments(const std::vector<TGeoPoint> &ends)
{
    std::vector<TGeoPoint> free;
    for (size_t i = 0; i < ends.size(); ++i) {
        // The address check keeps an end from matching itself. An end that coincides with no other
        // is a loose end of the drawing.
        const bool alone = std::none_of(ends.begin(), ends.end(), [&](const TGeoPoint &q) {
            return &q != &ends[i] && Same(q, ends[i]);
        });
        if (alone)
            free.push_back(ends[i]);
    }
    // A closed outline has no free end and a drawing in several pieces has more than two; neither
    // has a clear start and finish.
    if (free.size() != 2)
        return ends;
    std::vector<std::pair<TGeoPoint, TGeoPoint>> segments;
    // Each two consecutive entries are the ends of one segment; an odd entry at the end is left
    // out.
    for (size_t i = 0; i + 1 < ends.size(); i += 2)
        segments.emplace_back(ends[i], ends[i + 1]);
    TGeoPoint current = free[0].X <= free[1].X ? free[0] : free[1];
    std::vector<TGeoPoint> chain;
    // A drawing that does not go on from the current point ends the chain there.
    for (;;) {
        const auto next = std::find_if(segments.begin(), segments.end(), [&](const auto &s) {
            return Same(s.first, current) || Same(s.second, current);
        });
        if (next == segments.end())
            break;
        // A segment may be stored in either direction, so the walk goes on from whichever end is
        // not the current one. Erasing the segment keeps the walk from turning back and makes sure
        // the loop ends.
        current = Same(next->first, current) ? next->second : next->first;
        chain.push_back(current);
        segments.erase(next);
    }
    return chain;
}

std::optional<TMillContour> LoadMillContour(TWoodLookup &wood, int32_t millingId, bool mirror)
{
    std::vector<TGeoPoint> ends;
    TDXF dxf;
    if (!dxf.ParseContours(wood.GetFrezDrawing(millingId).toLatin1(), ends) || ends.empty())
        return std::nullopt;
    // DXF y grows upwards and pixel y downwards.
    for (TGeoPoint &p : ends)
        p.Y = -p.Y;
    TMillContour c;
    c.Points = ChainSegments(ends);
    if (c.Points.empty())
        return std::nullopt;
    const auto [left, right] =
        std::minmax_element(c.Points.begin(), c.Points.end(), [](auto a, auto b) { return a.X < b.X; });
    // Copied out before the loop, because left and right point into the contour that the loop
    // changes.
    const Extended minX = left->X, extent = right->X - left->X;
    // A drawing without width has no scale: it counts as no drawing.
    if (!(extent > 0))
        return std::nullopt;
    for (TGeoPoint &p : c.Points) {
        p.X -= minX;
        // One factor for x and y keeps the proportions: a drawing from x 10 to 49 is 39 wide and
        // is doubled, so (49,5) becomes (78,10).
        p = PntScale(p, DrawnWidth / extent);
        if (mirror)
            p.Y = -p.Y;
    }
    return c;
}

TSepImpSection::TSepImpSection(TWSepImpost &bar) : Bar(bar)
{
    if (!Bar.WoodDM)
        return;
    const TGeoPoint d = UnitVector(Bar.b, Bar.e);
    // The opposite of Part1Flag, except when both points lie equally high; then neither is
    // mirrored.
    const bool side1Mirrored = PntToDirFrame(d, Bar.b1).Y > PntToDirFrame(d, Bar.b2).Y;
    Side1 = LoadMillContour(*Bar.WoodDM, Bar.MillSide1.Id, side1Mirrored);
    // Side 2 is loaded only when side 1 exists, since Place needs the references of both.
    if (Side1) {
        FindSideReference(*Side1, side1Mirrored);
        Side2 = LoadMillContour(*Bar.WoodDM, Bar.MillSide2.Id, Part1Flag());
        if (Side2)
            FindSideReference(*Side2, Part1Flag());
    }
    // No part is loaded yet, so the distance of 0 has no effect here.
    Place(0, Bar.BaseSize);
}

bool TSepImpSection::Part1Flag() const
{
    const TGeoPoint d = UnitVector(Bar.b, Bar.e);
    return PntToDirFrame(d, Bar.b1).Y < PntToDirFrame(d, Bar.b2).Y;
}

void TSepImpSection::ReloadParts(double distance)
{
    // Cleared before the check, so that contours of earlier millings do not stay when there is no
    // WoodDM.
    Part1.reset();
    Part2.reset();
    if (!Bar.WoodDM)
        return;
    const bool flag = Part1Flag();
    Part1 = LoadMillContour(*Bar.WoodDM, Bar.Part1Milling.Id, flag);
    if (Part1)
        FindPartReference(*Part1, flag, *Bar.WoodDM, Bar.Part1Milling.Id);
    // Takes the opposite flag to part 1, so the two contours are mirrored against each other.
    Part2 = LoadMillContour(*Bar.WoodDM, Bar.Part2Milling.Id, !flag);
    if (Part2)
        FindPartReference(*Part2, !flag, *Bar.WoodDM, Bar.Part2Milling.Id);
    Place(distance, Bar.BaseSize + Bar.MillSide1.DepthTrans + Bar.MillSide2.DepthTrans);
}

void TSepImpSection::Place(double distance, double width)
{
    if (!Side1 || !Side1->HasReference() || !Side2 || !Side2->HasReference())
        return;
    // The point at the given length from side 1's reference, towards side 2's.
    const auto target = [this](double along) {
        const TGeoPoint a = Side1->Reference();
        return PntAdd(a, PntScale(UnitVector(a, Side2->Reference()), along));
    };
    // The move is the difference to the target, so repeated calls do not add up. With references
    // at (78,5) and (78,20) and a width of 120, the target is (78,125) and side 2 moves by 105. It
    // stays on the same line, so the parts placed next still find the right direction.
    Side2->MoveBy(PntSub(target(width), Side2->Reference()));
    for (std::optional<TMillContour> *part : {&Part1, &Part2})
        if (*part && (*part)->HasReference())
            (*part)->MoveBy(PntSub(target(distance), (*part)->Reference()));
}

TSepImpSection::TPicture TSepImpSection::Picture(double dpiX, double dpiY) const
{
    TPicture picture;
    const auto pixels = [&](const std::optional<TMillContour> &c, bool reversed) {
        return c ? ToPixels(c->Points, dpiX, dpiY, reversed) : std::vector<QPoint>{};
    };
    // A polygon is one contour followed by another read backwards, so the outline runs out along
    // the first and back along the second. Side 1 is reversed only when it follows part 1; without
    // part 1 it leads.
    const std::vector<QPoint> side1 = pixels(Side1, Part1.has_value()), side2 = pixels(Side2, true);
    picture.First = Part1 ? pixels(Part1, false) : side1;
    picture.First.insert(picture.First.end(), (Part1 ? side1 : side2).begin(), (Part1 ? side1 : side2).end());
    if (Part1) {
        picture.Second = pixels(Part2, false);
        picture.Second.insert(picture.Second.end(), side2.begin(), side2.end());
    }
    const TGeoPoint d = UnitVector(Bar.b, Bar.e);
    Rotate(d, picture.First);
    Rotate(d, picture.Second);
    // Measured after the rotation, since turning the polygons changes their smallest x and y.
    int minX = std::numeric_limits<int>::max(), minY = minX;
    for (const std::vector<QPoint> *polygon : {&picture.First, &picture.Second})
        for (const QPoint &p : *polygon) {
            minX = std::min(minX, p.x());
            minY = std::min(minY, p.y());
        }
    // Without any point the minimums still hold the largest int and would give a meaningless
    // shift.
    if (picture.First.empty() && picture.Second.empty())
        return picture;
    const QPoint shift(Margin - minX, Margin - minY);
    for (std::vector<QPoint> *polygon : {&picture.First, &picture.Second})
        for (QPoint &p : *polygon)
            p += shift;
    if (Side1 && Side1->HasReference() && Side2 && Side2->HasReference() && Part1 && Part1->HasReference()) {
        // The references go through the same rounding, rotation and shift as the polygons, so they
        // stay in place on the contours. They are set all three together or not at all.
        std::vector<QPoint> refs{ToPixel(Side1->Reference(), dpiX, dpiY), ToPixel(Side2->Reference(), dpiX, dpiY),
                                 ToPixel(Part1->Reference(), dpiX, dpiY)};
        Rotate(d, refs);
        picture.A = refs[0] + shift;
        picture.B = refs[1] + shift;
        picture.P = refs[2] + shift;
    }
    return picture;
}
