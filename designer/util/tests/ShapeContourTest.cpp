/*
 * Checks that ReadShapeContour accepts only well-formed plug-in answers. Each table row is written
 * into two byte streams, one of flags and one of points, and then read back with an entry count. A
 * row is refused for its order of entries, its values or a wrong stream length.
 */
#include "designer/util/ShapeContour.h"

#include "platform/binary/BinaryIO.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

constexpr long double NaN = std::numeric_limits<long double>::quiet_NaN();
constexpr long double Inf = std::numeric_limits<long double>::infinity();

// One entry as a test writes it: a corner, or an arc with its radius.
struct Entry {
    // 0 is a corner and 1 an arc; 2 stands for a flag the reader does not know.
    int flag;
    long double x = 0;
    // The default is a valid radius, so only rows that set another one test the radius check.
    double radius = 100;
};

struct Answer {
    QByteArray flags;
    QByteArray points;
};

// Writes a flag and a point for each entry; an arc adds two more coordinates, its radius and a
// closing 1.
Answer answerOf(const std::vector<Entry> &entries)
{
    vh::bin::BinaryWriter flags, points;
    for (const Entry &e : entries) {
        flags.i32(e.flag);
        points.extended(e.x);
        points.extended(0);
        // An unknown flag is written like a corner, so its stream has no arc data.
        if (e.flag != 1)
            continue;
        points.extended(0);
        points.extended(0);
        points.f64(e.radius);
        points.i32(1);
    }
    return {flags.take(), points.take()};
}

} // namespace

TEST(ShapeContour, ChecksAPlugInsAnswer)
{
    struct Case {
        const char *what;
        std::vector<Entry> entries;
        bool accepted;
        int extraBytes = 0;
    };
    // Three entries are the fewest accepted here. An arc needs a corner before it, but may come
    // last, where the contour closes back to the first corner.
    const Case cases[] = {
        {"four corners", {{0}, {0, 700}, {0, 1000}, {0}}, true},
        {"arc between corners", {{0}, {1}, {0, 1000}}, true},
        {"arc after the last corner", {{0}, {0, 1000}, {1}}, true},
        {"two entries", {{0}, {0, 10}}, false},
        {"unknown flag", {{0}, {2}, {0}}, false},
        {"arc first", {{1}, {0}, {0}, {0}}, false},
        {"two arcs in a row", {{0}, {1}, {1}, {0}}, false},
        {"one byte short", {{0}, {0}, {0}}, false, -1},
        {"one byte over", {{0}, {0}, {0}}, false, 1},
        {"NaN corner", {{0}, {0, NaN}, {0}}, false},
        {"infinite corner", {{0}, {0, Inf}, {0}}, false},
        {"radius 0", {{0}, {1, 0, 0}, {0}}, false},
        {"negative radius", {{0}, {1, 0, -5}, {0}}, false},
        {"NaN radius", {{0}, {1, 0, std::numeric_limits<double>::quiet_NaN()}, {0}}, false},
    };
    for (const Case &c : cases) {
        Answer a = answerOf(c.entries);
        // A negative number cuts bytes off the end and a positive one adds zero bytes; 0 leaves
        // the stream as written.
        if (c.extraBytes < 0)
            a.points.chop(-c.extraBytes);
        else
            a.points.append(c.extraBytes, '\0');
        const auto count = static_cast<std::int32_t>(c.entries.size());
        const std::optional<TShapeContour> contour = ReadShapeContour(a.flags, a.points, count);
        ASSERT_EQ(contour.has_value(), c.accepted) << c.what;
        if (contour) {
            EXPECT_EQ(contour->Flags.size(), c.entries.size()) << c.what;
            // The accepted points are kept byte for byte.
            EXPECT_EQ(contour->Points, a.points) << c.what;
        }
    }
}

TEST(ShapeContour, TheCountMustMatchTheFlags)
{
    // Four good corners, so the refusals with 3, 5 and -4 come from the count alone.
    const Answer a = answerOf({{0}, {0}, {0}, {0}});
    EXPECT_FALSE(ReadShapeContour(a.flags, a.points, 3));
    EXPECT_FALSE(ReadShapeContour(a.flags, a.points, 5));
    EXPECT_FALSE(ReadShapeContour(a.flags, a.points, -4));
    // Here count and flags agree, but an empty contour is still refused.
    EXPECT_FALSE(ReadShapeContour({}, {}, 0));
}
