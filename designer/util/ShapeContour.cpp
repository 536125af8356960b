/*
 * Validates a plug-in's contour in two passes. The flags come first, because they fix the exact
 * size of the point array; once that size matches, the second pass can read the packed values
 * without running out of bytes.
 */
#include "designer/util/ShapeContour.h"

#include "libs/shapes/ShapePlugIn.h"
#include "platform/binary/BinaryIO.h"

#include <cmath>

std::optional<TShapeContour> ReadShapeContour(const QByteArray &flags, const QByteArray &points, std::int32_t count)
{
    // Widening count before multiplying keeps a huge count from overflowing 32 bits.
    if (count < 3 || flags.size() != static_cast<qsizetype>(count) * 4)
        return std::nullopt;
    TShapeContour contour;
    vh::bin::BinaryReader flagIn(flags);
    qsizetype expected = 0;
    for (std::int32_t i = 0; i < count; ++i) {
        const std::int32_t flag = flagIn.i32();
        const bool afterArc = !contour.Flags.empty() && contour.Flags.back() == SHAPE_ARC_FLAG;
        if (flag == SHAPE_CORNER_FLAG)
            expected += SHAPE_CORNER_BYTES;
        else if (flag == SHAPE_ARC_FLAG && i > 0 && !afterArc)
            expected += SHAPE_ARC_BYTES;
        else
            return std::nullopt;
        contour.Flags.push_back(flag);
    }
    // Flags 0, 1, 0 demand 20 + 52 + 20 = 92 bytes; one byte more or less is refused.
    if (points.size() != expected)
        return std::nullopt;
    vh::bin::BinaryReader in(points);
    for (const std::int32_t flag : contour.Flags) {
        // A corner is two 10-byte extended values; an arc is four of them, an 8-byte radius and a
        // 4-byte sense, 52 bytes together.
        const int coordinates = flag == SHAPE_ARC_FLAG ? 4 : 2;
        for (int c = 0; c < coordinates; ++c)
            if (!std::isfinite(in.extended()))
                return std::nullopt;
        if (flag == SHAPE_ARC_FLAG) {
            const double radius = in.f64();
            if (!std::isfinite(radius) || !(radius > 0))
                return std::nullopt;
            in.i32(); // the sense: any value, its lowest bit decides
        }
    }
    contour.Points = points;
    return contour;
}
