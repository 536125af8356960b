#pragma once
#include <compare>
#include <cstdint>

// The integer value types of the drawing layer: pixels, rectangles and colours as the
// Windows GDI has them, so drawing code keeps its integer arithmetic unchanged.
namespace vh::gdi {

struct TPoint {
    std::int32_t X = 0;
    std::int32_t Y = 0;
    friend bool operator==(const TPoint &, const TPoint &) = default;
};

struct TSize {
    std::int32_t cx = 0;
    std::int32_t cy = 0;
    friend bool operator==(const TSize &, const TSize &) = default;
};

// Right and Bottom are exclusive: a point on them is outside (PtInRect).
struct TRect {
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Right = 0;
    std::int32_t Bottom = 0;
    friend bool operator==(const TRect &, const TRect &) = default;
};

bool PtInRect(const TRect &rect, TPoint point);
bool IsRectEmpty(const TRect &rect);
// The smallest rectangle holding both; an empty rectangle adds nothing, two give all zero.
TRect UnionRect(const TRect &a, const TRect &b);

// A COLORREF: 0x00BBGGRR.
using Color = std::uint32_t;

constexpr Color RGB(int red, int green, int blue)
{
    return Color(red & 0xFF) | (Color(green & 0xFF) << 8) | (Color(blue & 0xFF) << 16);
}
constexpr int GetRValue(Color c) { return int(c & 0xFF); }
constexpr int GetGValue(Color c) { return int((c >> 8) & 0xFF); }
constexpr int GetBValue(Color c) { return int((c >> 16) & 0xFF); }

// Polygon fill modes with the GDI values.
enum class FillMode { Alternate = 1, Winding = 2 };

} // namespace vh::gdi
