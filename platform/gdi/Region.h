#pragma once
#include "platform/gdi/Types.h"

#include <memory>
#include <span>
#include <vector>

namespace vh::gdi {

// A set of whole pixels kept as horizontal bands of half-open x-spans, as GDI keeps its
// regions. Decisions of the model (openings, hit tests, move checks) are taken on these, so
// everything here is exact integer arithmetic and gives the same answer on every machine.
//
// Fill rule: pixel (x, y) belongs to a polygon or an ellipse when its centre (x + 0.5, y + 0.5)
// lies inside the shape; a centre exactly on a left edge is inside, exactly on a right edge is
// outside. With integer corners this is the GDI rule: a rectangle polygon (l, t)-(r, b) covers
// the pixels l <= x < r, t <= y < b, the same as the rectangle region.
class Region {
public:
    struct Span {
        std::int32_t left = 0;  // first covered x
        std::int32_t right = 0; // first x after the span
        friend bool operator==(const Span &, const Span &) = default;
    };
    // Rows top <= y < bottom share the same sorted, disjoint, non-touching spans.
    struct Band {
        std::int32_t top = 0;
        std::int32_t bottom = 0;
        std::vector<Span> spans;
        friend bool operator==(const Band &, const Band &) = default;
    };

    Region() = default; // empty

    // CreateRectRgn: corners in any order; the right and bottom edges are excluded.
    static Region rect(int left, int top, int right, int bottom);
    static Region rect(const TRect &r);
    // CreateEllipticRgn: the ellipse inscribed in the box, right and bottom excluded.
    static Region ellipse(int left, int top, int right, int bottom);
    // CreatePolygonRgn: closed polygon through the points (the last joins the first).
    static Region polygon(std::span<const TPoint> points, FillMode mode);

    Region united(const Region &other) const;      // RGN_OR
    Region intersected(const Region &other) const; // RGN_AND
    Region subtracted(const Region &other) const;  // RGN_DIFF
    Region xored(const Region &other) const;       // RGN_XOR: in exactly one of the two
    Region translated(int dx, int dy) const;       // OffsetRgn
    // The pixels of the region less than width columns or height rows away from a pixel
    // outside it: what FrameRgn paints.
    Region border(int width, int height) const;

    bool isEmpty() const { return !m_bands; }
    bool contains(int x, int y) const; // PtInRegion
    bool contains(TPoint p) const { return contains(p.X, p.Y); }
    TRect boundingBox() const; // GetRgnBox; (0, 0, 0, 0) for an empty region
    long long area() const;    // number of covered pixels

    const std::vector<Band> &bands() const { return m_bands ? *m_bands : noBands(); }

    friend bool operator==(const Region &a, const Region &b) { return a.bands() == b.bands(); }

private:
    explicit Region(std::vector<Band> bands);
    static const std::vector<Band> &noBands();
    static Region makeEllipse(int left, int top, int right, int bottom);
    // Never changed once made, so copies share it: a copied region allocates nothing. Null
    // for an empty region.
    std::shared_ptr<const std::vector<Band>> m_bands;
};

} // namespace vh::gdi
