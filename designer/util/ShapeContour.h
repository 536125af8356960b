#pragma once
#include <QByteArray>
#include <cstdint>
#include <optional>
#include <vector>

// A shape plug-in's contour as the frame's points constructor takes it: one flag per entry (0 a
// corner of 20 bytes, 1 an arc of 52 bytes) and the packed entries (libs/shapes/ShapePlugIn.h).
struct TShapeContour {
    std::vector<std::int32_t> Flags;
    QByteArray Points;
};

// Checks a plug-in's answer: count entries, flags the bytes of the flag array (4 per entry),
// points the bytes of the point array. None unless there are at least 3 entries, every flag is
// 0 or 1, the first entry is a corner and no two arcs follow each other, the point array holds
// exactly 20 bytes per corner and 52 per arc, every value is finite and every radius above 0.
std::optional<TShapeContour> ReadShapeContour(const QByteArray &flags, const QByteArray &points, std::int32_t count);
