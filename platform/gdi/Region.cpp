/*
 * Builds pixel regions from rectangles, ellipses and polygons and combines them by set operations
 * in integer arithmetic. Shapes and combinations are made from top to bottom and handed to
 * appendBand, which drops empty rows and merges equal neighbours; that single representation lets
 * regions be compared band by band. The set operations sweep both operands over their sorted
 * edges, first in y and then in x, and ask an Op about each cell between two edges. A finished
 * region is not modified, so its bands can be shared; the one changing state is the per-thread
 * store of recent ellipses.
 */
#include "platform/gdi/Region.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

namespace vh::gdi {

namespace {

using Span = Region::Span;
using Band = Region::Band;
using Spans = std::vector<Span>;
using Wide = __int128; // products of two 32-bit coordinate differences and a doubled coordinate

// Rounds num / den up to an integer; den is not zero.
std::int64_t ceilDiv(Wide num, Wide den)
{
    // A positive denominator leaves the sign of the result to num alone, which the rounding test
    // below depends on. Upward polygon edges do pass a negative one.
    if (den < 0) {
        num = -num;
        den = -den;
    }
    Wide q = num / den;
    // Division truncates towards zero, which is already the ceiling of a negative quotient: -7 / 2
    // gives -3. A positive inexact one needs one more: 7 / 2 gives 3, then 4.
    if (num % den != 0 && num > 0)
        ++q;
    return std::int64_t(q);
}

// Adds rows top <= y < bottom, joining them to the previous band when they continue it unchanged,
// so that equal regions always have equal bands.
void appendBand(std::vector<Band> &bands, int top, int bottom, Spans spans)
{
    // Rows without spans become a gap between bands, not a band of their own. boundingBox relies
    // on this when it takes front() and back() of the spans.
    if (spans.empty() || top >= bottom)
        return;
    // Only the last band is looked at, so callers must add rows in ascending order. Rows 0 to 1
    // and then 1 to 2 with equal spans become one band 0 to 2.
    if (!bands.empty() && bands.back().bottom == top && bands.back().spans == spans) {
        bands.back().bottom = bottom;
        return;
    }
    bands.push_back({top, bottom, std::move(spans)});
}

// Spans must arrive from left to right. One that touches or overlaps the last is merged into it:
// [2, 5) followed by [5, 9) leaves [2, 9), which keeps the spans non-touching.
void appendSpan(Spans &spans, int left, int right)
{
    if (left >= right)
        return;
    if (!spans.empty() && spans.back().right >= left)
        spans.back().right = std::max(spans.back().right, right);
    else
        spans.push_back({left, right});
}

using Op = bool (*)(bool inA, bool inB);

// The caller keeps index from one call to the next and it only moves forward, so x must not
// decrease during a sweep. In return a whole sweep passes each span once.
bool isCovered(const Spans &spans, std::size_t &index, int x)
{
    while (index < spans.size() && spans[index].right <= x)
        ++index;
    return index < spans.size() && spans[index].left <= x;
}

// Neither operand changes between two neighbouring edges, so testing the left end decides the
// whole cell. For [0, 10) minus [4, 6) the edges are 0, 4, 6, 10 and the result is [0, 4) and [6,
// 10).
Spans combineSpans(const Spans &a, const Spans &b, Op op)
{
    std::vector<int> xs;
    xs.reserve(2 * (a.size() + b.size()));
    for (const Spans *spans : {&a, &b})
        for (const Span &s : *spans) {
            xs.push_back(s.left);
            xs.push_back(s.right);
        }
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());

    Spans out;
    std::size_t ia = 0, ib = 0;
    // Written as k + 1 < size because size() - 1 would wrap round for an empty list.
    for (std::size_t k = 0; k + 1 < xs.size(); ++k) {
        const bool inA = isCovered(a, ia, xs[k]);
        const bool inB = isCovered(b, ib, xs[k]);
        if (op(inA, inB))
            appendSpan(out, xs[k], xs[k + 1]);
    }
    return out;
}

// The same forward-only cursor as in isCovered, for rows. The result refers into bands or to the
// shared empty list, so it must not outlive bands.
const Spans &spansAt(const std::vector<Band> &bands, std::size_t &index, int y)
{
    static const Spans none;
    while (index < bands.size() && bands[index].bottom <= y)
        ++index;
    return index < bands.size() && bands[index].top <= y ? bands[index].spans : none;
}

// Does for rows what combineSpans does for columns. Cells beyond the outermost edges are not
// examined, so op has to give false when both inputs are false, as the four operations below do.
std::vector<Band> combine(const std::vector<Band> &a, const std::vector<Band> &b, Op op)
{
    std::vector<int> ys;
    ys.reserve(2 * (a.size() + b.size()));
    for (const std::vector<Band> *bands : {&a, &b})
        for (const Band &band : *bands) {
            ys.push_back(band.top);
            ys.push_back(band.bottom);
        }
    std::sort(ys.begin(), ys.end());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());

    std::vector<Band> out;
    std::size_t ia = 0, ib = 0;
    for (std::size_t k = 0; k + 1 < ys.size(); ++k) {
        const Spans &sa = spansAt(a, ia, ys[k]);
        const Spans &sb = spansAt(b, ib, ys[k]);
        appendBand(out, ys[k], ys[k + 1], combineSpans(sa, sb, op));
    }
    return out;
}

// Coordinates are widened to 64 bits so that differences and doubling cannot overflow; top and
// bottom fit an int again because the ends come from 32-bit points.
struct Edge {
    std::int64_t x0, y0, x1, y1;
    int direction; // +1 downwards, -1 upwards
    int top() const { return int(std::min(y0, y1)); }
    int bottom() const { return int(std::max(y0, y1)); }
};

// The first pixel whose centre lies at or right of the edge on row y: ceil(x(y + 0.5) - 0.5),
// worked out on doubled coordinates so that it stays exact.
int crossingPixel(const Edge &e, int y)
{
    // Not zero, because polygon leaves out level edges. For the edge (0, 0) to (4, 8) on row 1, dy
    // is 8 and num is -8 + 12 = 4, so 4 / 16 rounds up to pixel 1: the edge is at x = 0.75, right
    // of the centre of pixel 0.
    const Wide dy = e.y1 - e.y0;
    const Wide num = Wide(2 * e.x0 - 1) * dy + Wide(2 * std::int64_t(y) + 1 - 2 * e.y0) * (e.x1 - e.x0);
    return int(ceilDiv(num, 2 * dy));
}

// Walks the crossings from left to right with a running count. Nested squares of the same
// direction, crossed at 0, 2, 8 and 10, count 1, 2, 1, 0: Winding fills [0, 10), Alternate fills
// [0, 2) and [8, 10).
Spans polygonRow(const std::vector<const Edge *> &active, int y, FillMode mode)
{
    std::vector<std::pair<int, int>> crossings; // pixel, direction
    crossings.reserve(active.size());
    for (const Edge *e : active)
        crossings.emplace_back(crossingPixel(*e, y), e->direction);
    std::sort(crossings.begin(), crossings.end());

    Spans spans;
    int count = 0;
    int start = 0;
    for (const auto &[x, direction] : crossings) {
        // Each crossing changes the count by one up or down, so its lowest bit is the parity of
        // the crossings even when the count is negative.
        const bool wasInside = mode == FillMode::Winding ? count != 0 : (count & 1) != 0;
        count += direction;
        const bool isInside = mode == FillMode::Winding ? count != 0 : (count & 1) != 0;
        if (!wasInside && isInside)
            start = x;
        else if (wasInside && !isInside)
            appendSpan(spans, start, x);
    }
    return spans;
}

} // namespace

const std::vector<Region::Band> &Region::noBands()
{
    static const std::vector<Band> none;
    return none;
}

// An empty list is stored as null, since isEmpty tests only the pointer.
Region::Region(std::vector<Band> bands)
    : m_bands(bands.empty() ? nullptr : std::make_shared<const std::vector<Band>>(std::move(bands)))
{}

Region Region::rect(int left, int top, int right, int bottom)
{
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
    std::vector<Band> bands;
    // appendBand checks the rows but not the width of a span, so a rectangle without width has to
    // be stopped here.
    if (left < right)
        appendBand(bands, top, bottom, {{left, right}});
    return Region(std::move(bands));
}

Region Region::rect(const TRect &r) { return rect(r.Left, r.Top, r.Right, r.Bottom); }

Region Region::ellipse(int left, int top, int right, int bottom)
{
    // The move checks ask the same few end circles again and again; a region is immutable and
    // shared, so a remembered one costs nothing to hand out.
    struct Remembered {
        TRect box;
        Region region;
    };
    // One store per thread, so no lock is needed. Once it is full, the oldest entry is overwritten
    // first.
    thread_local std::array<Remembered, 128> remembered;
    thread_local std::size_t next = 0;
    const TRect box{left, top, right, bottom};
    // Unused slots hold an all-zero box with an empty region; the isEmpty test keeps them from
    // counting as a hit.
    for (const Remembered &r : remembered)
        if (r.box == box && !r.region.isEmpty())
            return r.region;
    Region made = makeEllipse(left, top, right, bottom);
    if (std::int64_t(bottom) - top <= 4096) { // a huge one is not kept alive
        remembered[next] = {box, made};
        next = (next + 1) % remembered.size();
    }
    return made;
}

Region Region::makeEllipse(int left, int top, int right, int bottom)
{
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
    const std::int64_t a = std::int64_t(right) - left; // doubled semi-axes
    const std::int64_t b = std::int64_t(bottom) - top;
    std::vector<Band> bands;
    if (a <= 0 || b <= 0)
        return Region();

    bands.reserve(std::size_t(bottom - top));
    std::int64_t last = left;
    for (int y = top; y < bottom; ++y) {
        // Pixel centres in doubled coordinates relative to the centre: X = 2x + 1 - (l + r).
        const std::int64_t dy = 2 * std::int64_t(y) + 1 - (std::int64_t(top) + bottom);
        // The ellipse equation multiplied by a² b², which avoids division. In the box (0, 0)-(4,
        // 4), row 0 has dy = -3 and limit 16 * (16 - 9) = 112; x = 2 gives 16 and is inside, x = 3
        // gives 144 and is not, so the row is [1, 3).
        const Wide limit = Wide(a) * a * (Wide(b) * b - Wide(dy) * dy);
        auto inside = [&](std::int64_t x) {
            const std::int64_t dx = 2 * x + 1 - (std::int64_t(left) + right);
            return Wide(dx) * dx * b * b <= limit;
        };
        const std::int64_t centre = (std::int64_t(left) + right - 1) / 2; // a pixel nearest the centre
        // If the pixel nearest the centre is outside, the whole row is. This also guarantees that
        // the walk below starts from, or falls back to, an inside pixel.
        if (!inside(centre))
            continue;
        // The last inside pixel moves little from one row to the next: walk from the last row's.
        std::int64_t lo = std::clamp(last, centre, std::int64_t(right) - 1);
        while (lo > centre && !inside(lo))
            --lo;
        while (lo + 1 < right && inside(lo + 1))
            ++lo;
        last = lo;
        const int first = int(std::int64_t(left) + right - 1 - lo); // mirror image of the last
        appendBand(bands, y, y + 1, {{first, int(lo + 1)}});
    }
    return Region(std::move(bands));
}

Region Region::polygon(std::span<const TPoint> points, FillMode mode)
{
    std::vector<Edge> edges;
    std::vector<int> ys;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const TPoint &p = points[i];
        const TPoint &q = points[(i + 1) % points.size()];
        ys.push_back(p.Y);
        // A level edge crosses no row centre and would make crossingPixel divide by zero. Its y is
        // still recorded above as a corner row.
        if (p.Y != q.Y)
            edges.push_back({p.X, p.Y, q.X, q.Y, q.Y > p.Y ? 1 : -1});
    }
    std::sort(ys.begin(), ys.end());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());

    // Between two successive corner rows the set of crossed edges stays the same; where all of
    // them are vertical the rows are equal and make one band.
    std::vector<Band> bands;
    std::vector<const Edge *> active;
    for (std::size_t k = 0; k + 1 < ys.size(); ++k) {
        const int top = ys[k];
        const int bottom = ys[k + 1];
        active.clear();
        bool allVertical = true;
        // No corner lies strictly between top and bottom, so an edge either spans the whole strip
        // or misses it.
        for (const Edge &e : edges)
            if (e.top() <= top && e.bottom() >= bottom) {
                active.push_back(&e);
                allVertical = allVertical && e.x0 == e.x1;
            }
        if (active.empty())
            continue;
        if (allVertical) {
            appendBand(bands, top, bottom, polygonRow(active, top, mode));
            continue;
        }
        for (int y = top; y < bottom; ++y)
            appendBand(bands, y, y + 1, polygonRow(active, y, mode));
    }
    return Region(std::move(bands));
}

Region Region::united(const Region &other) const
{
    return Region(combine(bands(), other.bands(), [](bool a, bool b) { return a || b; }));
}

Region Region::intersected(const Region &other) const
{
    return Region(combine(bands(), other.bands(), [](bool a, bool b) { return a && b; }));
}

Region Region::subtracted(const Region &other) const
{
    return Region(combine(bands(), other.bands(), [](bool a, bool b) { return a && !b; }));
}

Region Region::xored(const Region &other) const
{
    return Region(combine(bands(), other.bands(), [](bool a, bool b) { return a != b; }));
}

// Works on a copy because the bands may be shared. Shifting everything by the same amount keeps
// order and gaps, so the bands need no merging again.
Region Region::translated(int dx, int dy) const
{
    std::vector<Band> bands = this->bands();
    for (Band &band : bands) {
        band.top += dy;
        band.bottom += dy;
        for (Span &s : band.spans) {
            s.left += dx;
            s.right += dx;
        }
    }
    return Region(std::move(bands));
}

Region Region::border(int width, int height) const
{
    Region inner = *this;
    // Every distance up to width is tried, because one shift by the full width would jump over
    // narrow holes: with a hole at x = 5 and width 3 it would drop only 2 and 8 from inner, not 3,
    // 4, 6 and 7.
    for (int k = 1; k <= width; ++k)
        inner = inner.intersected(translated(k, 0)).intersected(translated(-k, 0));
    for (int k = 1; k <= height; ++k)
        inner = inner.intersected(translated(0, k)).intersected(translated(0, -k));
    return subtracted(inner);
}

bool Region::contains(int x, int y) const
{
    // Finds the first band ending below y, by binary search over the sorted bands; y may still lie
    // in the gap above it. The spans are searched the same way.
    const auto band =
        std::upper_bound(bands().begin(), bands().end(), y, [](int value, const Band &b) { return value < b.bottom; });
    if (band == bands().end() || band->top > y)
        return false;
    const auto span = std::upper_bound(band->spans.begin(), band->spans.end(), x,
                                       [](int value, const Span &s) { return value < s.right; });
    return span != band->spans.end() && span->left <= x;
}

TRect Region::boundingBox() const
{
    if (bands().empty())
        return {};
    TRect box{bands().front().spans.front().left, bands().front().top, bands().front().spans.back().right,
              bands().back().bottom};
    // Top and bottom follow from the first and last band, but any band may reach furthest left or
    // right.
    for (const Band &band : bands()) {
        box.Left = std::min(box.Left, band.spans.front().left);
        box.Right = std::max(box.Right, band.spans.back().right);
    }
    return box;
}

long long Region::area() const
{
    long long total = 0;
    for (const Band &band : bands()) {
        long long width = 0;
        for (const Span &s : band.spans)
            width += s.right - s.left;
        total += width * (band.bottom - band.top);
    }
    return total;
}

} // namespace vh::gdi
