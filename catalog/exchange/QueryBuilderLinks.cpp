/*
 * Computes the four-point line of a link from the edges of its two panels, and finds a link under
 * a point by testing a band hung below each of those lines.
 */
#include "catalog/exchange/QueryBuilderLinks.h"

#include "platform/gdi/Region.h"

namespace {

constexpr int Gap = 2;    // between a panel's edge and the line's end
constexpr int Reach = 20; // the line's straight run beside a panel
constexpr int BandHeight = 8;

// Leaving the right edge of from, entering the left edge of to.
std::array<vh::gdi::TPoint, 4> Across(const TLinkEnd &from, const TLinkEnd &to)
{
    // With panels at 0..130 and 200..330 the x values are 132, 152, 178 and 198.
    return {{{from.Right + Gap, from.Y},
             {from.Right + Gap + Reach, from.Y},
             {to.Left - Gap - Reach, to.Y},
             {to.Left - Gap, to.Y}}};
}

} // namespace

std::array<vh::gdi::TPoint, 4> LinkPoints(const TLinkEnd &origin, const TLinkEnd &other)
{
    // The comparison is strict, so panels whose edges share a column count as overlapping.
    if (origin.Right < other.Left)
        return Across(origin, other);
    if (other.Right < origin.Left)
        return Across(other, origin);
    return {{{origin.Right + Gap, origin.Y},
             {origin.Right + Gap + Reach, origin.Y},
             {other.Right + Gap + Reach, other.Y},
             {other.Right + Gap, other.Y}}};
}

std::optional<size_t> LinkAtPoint(const std::vector<std::array<vh::gdi::TPoint, 4>> &links, vh::gdi::TPoint point)
{
    for (size_t index = 0; index < links.size(); ++index) {
        const std::array<vh::gdi::TPoint, 4> &line = links[index];
        std::array<vh::gdi::TPoint, 8> band;
        for (size_t i = 0; i < 4; ++i) {
            // The line fills slots 0 to 3 and its lowered copy slots 7 down to 4, so the outline
            // runs there and back without crossing itself.
            band[i] = line[i];
            band[7 - i] = {line[i].X, line[i].Y + BandHeight};
        }
        if (vh::gdi::Region::polygon(band, vh::gdi::FillMode::Winding).contains(point))
            return index;
    }
    return std::nullopt;
}
