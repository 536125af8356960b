/*
 * Shared geometry and output for the sample templates. A template takes the centre of the contour,
 * stretches lines through it to the contour's edge, may look up the frame bars beyond, and hands
 * the finished bars to answerTemplate, which lays them out as one malloc'd block. Both contourSpan
 * and barAcross rest on segmentCrossings, which gives positions as multiples of the direction
 * passed in. The button picture is drawn separately from lines in a unit square.
 */
#include "libs/dekplugins/SampleTemplate.h"

#include "libs/buttonpicture/ButtonImage.h"
#include "platform/binary/BinaryIO.h"

#include <QPainter>
#include <QPen>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace vh::dek {
namespace {

// Zero for parallel vectors; otherwise the sign tells on which side of a the vector b lies.
double cross(TDekPoint a, TDekPoint b) { return a.x * b.y - a.y * b.x; }
TDekPoint minus(TDekPoint a, TDekPoint b) { return {a.x - b.x, a.y - b.y}; }

// The parameters t of p + t d on the segment.
void segmentCrossings(const TDekSegment &s, TDekPoint p, TDekPoint d, std::vector<double> &ts)
{
    if (s.kind != 1) {
        const TDekPoint r = minus(s.end, s.start);
        const double den = cross(d, r);
        // A parallel line yields no crossing, even when it runs along the segment, and the
        // divisions below need a denominator clear of zero.
        if (std::fabs(den) < 1e-12)
            return;
        const TDekPoint q = minus(s.start, p);
        const double u = cross(q, d) / den;
        // u is the place on the segment, from 0 to 1. The small tolerance keeps a line through a
        // corner from slipping between two segments; it may then report that corner twice. From
        // (0,0) along (1,0), the segment (5,-5) to (5,5) gives u = 0.5 and t = 5.
        if (u >= -1e-9 && u <= 1 + 1e-9)
            ts.push_back(cross(q, r) / den);
        return;
    }
    // An arc: the circle's crossings on the middle's side of the chord.
    const TDekPoint f = minus(p, s.centre);
    const double a = d.x * d.x + d.y * d.y;
    const double bh = f.x * d.x + f.y * d.y;
    // With bh as half the linear term, the roots are (-bh ± sqrt(disc)) / a, free of the usual
    // factors 2 and 4.
    const double disc = bh * bh - a * (f.x * f.x + f.y * f.y - s.radius * s.radius);
    if (a == 0 || disc < 0)
        return;
    const TDekPoint chord = minus(s.end, s.start);
    const double middleSide = cross(chord, minus(s.middle, s.start));
    for (const double sign : {-1.0, 1.0}) {
        const double t = (-bh + sign * std::sqrt(disc)) / a;
        const TDekPoint x{p.x + t * d.x, p.y + t * d.y};
        // The circle may be met on both sides of the chord; a point on the side of the arc's
        // middle belongs to the arc. Zero is let in so that the arc's own ends count.
        if (cross(chord, minus(x, s.start)) * middleSide >= 0)
            ts.push_back(t);
    }
}

} // namespace

bool contourCentre(const TDekContext &context, TDekPoint &centre)
{
    if (!context.contour || context.segmentCount <= 0)
        return false;
    double minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;
    for (int i = 0; i < context.segmentCount; ++i) {
        const TDekSegment &s = context.contour[i];
        const TDekPoint points[] = {s.start, s.end, s.middle};
        // The middle is read for arcs only, where it widens the box beyond the two ends.
        for (int k = 0; k < (s.kind == 1 ? 3 : 2); ++k) {
            const TDekPoint q = points[k];
            minX = std::min(minX, q.x);
            maxX = std::max(maxX, q.x);
            minY = std::min(minY, q.y);
            maxY = std::max(maxY, q.y);
        }
    }
    centre = {(minX + maxX) / 2, (minY + maxY) / 2};
    // An infinite coordinate leaves a centre that is not finite, and that is refused.
    return std::isfinite(centre.x) && std::isfinite(centre.y);
}

bool contourSpan(const TDekContext &context, TDekPoint p, TDekPoint d, TDekPoint &first, TDekPoint &last)
{
    std::vector<double> ts;
    for (int i = 0; context.contour && i < context.segmentCount; ++i)
        segmentCrossings(context.contour[i], p, d, ts);
    if (ts.size() < 2)
        return false;
    // Of several crossings the outermost two are taken, so on a contour with a notch the span can
    // bridge the gap. first lies back against d and last forward along it.
    const auto [lo, hi] = std::minmax_element(ts.begin(), ts.end());
    first = {p.x + *lo * d.x, p.y + *lo * d.y};
    last = {p.x + *hi * d.x, p.y + *hi * d.y};
    // A line that just touches a corner finds the same point twice and has no length. The outputs
    // are already written by then, so a caller must heed the answer.
    return *hi - *lo > 1e-6;
}

std::int32_t barAcross(const TDekContext &context, TDekPoint p, TDekPoint d)
{
    std::int32_t found = 0;
    double nearest = 1e300;
    for (int i = 0; context.bars && i < context.barCount; ++i) {
        const TDekBar &bar = context.bars[i];
        if (bar.shape != 0)
            continue;
        // The bar's axis is passed as a straight segment, so the same crossing code serves bars
        // and contours.
        const TDekSegment axis{bar.b, bar.e, 0, 0, 0, {}, {}};
        std::vector<double> ts;
        segmentCrossings(axis, p, d, ts);
        // Crossings behind p are dropped and the nearest one ahead wins; on a tie the earlier bar
        // stays. The result counts from 1, leaving 0 for no bar.
        for (const double t : ts)
            if (t >= 0 && t < nearest) {
                nearest = t;
                found = i + 1;
            }
    }
    return found;
}

bool answerTemplate(const std::vector<TemplateBar> &bars, void **records, std::int32_t *count, std::int32_t *byteSize)
{
    vh::bin::BinaryWriter out;
    const auto point = [&out](TDekPoint q) {
        out.extended(q.x);
        out.extended(q.y);
    };
    for (const TemplateBar &bar : bars) {
        point(bar.b);
        point(bar.e);
        // The two points take 40 bytes, so these zeros bring the shape byte to offset 120.
        out.zeros(80);
        out.u8(bar.arc ? 1 : 0);
        out.zeros(3);
        out.i32(bar.neighbourB);
        out.i32(bar.neighbourE);
        // The neighbours end at offset 132; 16 zeros put the corner flags at 148, and 7 more after
        // them complete the 156 bytes.
        out.zeros(16);
        out.u8(bar.cornerFlags);
        out.zeros(7);
    }
    // Arc records follow after the last bar record, 52 bytes each and in bar order, so one arched
    // bar makes 156 + 52 = 208 bytes.
    for (const TemplateBar &bar : bars) {
        if (!bar.arc)
            continue;
        point(bar.arcA);
        point(bar.arcB);
        out.zeros(8);
        out.u8(bar.towardsA ? 1 : 0);
        out.zeros(3);
    }
    const QByteArray &block = out.buffer();
    void *memory = std::malloc(size_t(block.size()));
    // The outputs are set only after this point, so a failed allocation leaves the caller's values
    // untouched.
    if (!memory)
        return false;
    std::memcpy(memory, block.constData(), size_t(block.size()));
    *records = memory;
    *count = std::int32_t(bars.size());
    *byteSize = std::int32_t(block.size());
    return true;
}

void drawTemplatePicture(const TButtonBitmap *bitmap, const std::vector<QPolygonF> &lines)
{
    QImage image = vh::plugin::wrapButtonBitmap(bitmap);
    if (image.isNull())
        return;
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor faces[] = {Qt::white, Qt::lightGray, QColor(200, 220, 255), Qt::white};
    // Four faces of 75 pixels stand side by side; a box of 59 with a margin of 8 on either side
    // fills one. Face 2 starts its box at 2 * 75 + 8 = 158.
    for (int glyph = 0; glyph < 4; ++glyph) {
        const QRectF box(glyph * 75 + 8, 8, 59, 59);
        painter.fillRect(box, faces[glyph]);
        painter.setPen(QPen(glyph == 1 ? Qt::gray : Qt::black, 2));
        painter.drawRect(box);
        for (const QPolygonF &line : lines) {
            QPolygonF mapped;
            // Unit coordinates are scaled into the box, with y = 0 at its top edge.
            for (const QPointF &q : line)
                mapped << QPointF(box.left() + q.x() * box.width(), box.top() + q.y() * box.height());
            painter.drawPolyline(mapped);
        }
    }
}

} // namespace vh::dek
