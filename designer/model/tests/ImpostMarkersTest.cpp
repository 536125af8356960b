/*
 * Checks two queries on a bar of the rectangle frame: what its markers say about the handle, and
 * the signed distance between two points measured along its axis. Each case builds a fresh frame,
 * so no markers or axis changes carry over to the next.
 */
#include "designer/geometry/Points.h"
#include "designer/model/Fittings.h"
#include "designer/model/tests/ModelTestSupport.h"

#include <gtest/gtest.h>

#include <deque>
#include <vector>

namespace {

TEST(ImpostMarkers, HandleModesCountOnHandleMarkersOnly)
{
    struct Marker {
        uint8_t kind, mode;
    };
    const struct {
        const char *name;
        std::vector<Marker> markers;
        // A fixed handle counts as constant, a free or middle one as free in position, and a
        // balcony handle as neither.
        bool constant, freePosition;
    } cases[] = {
        {"no markers", {}, false, false},
        {"fixed handle", {{TFittings::Handle, TFittings::ModeFixed}}, true, false},
        {"free handle", {{TFittings::Handle, TFittings::ModeFree}}, false, true},
        {"middle handle", {{TFittings::Handle, TFittings::ModeMiddle}}, false, true},
        {"balcony handle", {{TFittings::Handle, TFittings::ModeBalcony}}, false, false},
        // A hinge keeps the default mode 0, which says nothing of a handle.
        {"hinges only", {{TFittings::Hinge1, TFittings::ModeFixed}, {TFittings::Hinge2, TFittings::ModeMiddle}}, false,
         false},
        {"hinge before a middle handle",
         {{TFittings::Hinge1, TFittings::ModeFixed}, {TFittings::Handle, TFittings::ModeMiddle}}, false, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The bar's list is given element addresses, and a deque keeps them valid while
        // emplace_back adds more; a growing vector could move its elements.
        std::deque<TFittings> markers; // outlive the frame whose bar lists them
        RectangleFrame r;
        for (const Marker &m : c.markers) {
            TFittings &marker = markers.emplace_back(nullptr);
            marker.MarkerKind = m.kind;
            marker.PosMode = m.mode;
            r.Left->Fittings.append(&marker);
        }
        EXPECT_EQ(r.Left->HasConstantHandle(), c.constant);
        EXPECT_EQ(r.Left->HasFreePositionHandle(), c.freePosition);
    }
}

// The offset runs from the foot of s to the foot of p, not from the axis start: with s at y = 0
// and p at y = 250 it is 250, although the axis begins at 30. On the slanted axis (10, 5) gives 10
// * 0.6 + 5 * 0.8 = 10.
TEST(ImpostMarkers, ProjectedOffsetAlongTheAxisWithTheSignOfTheDirection)
{
    const TGeoPoint up{0, 1};
    const struct {
        const char *name;
        TGeoPoint b, e, dir, p, s;
        // The direction sets the sign and not the length. In the last case it points almost
        // against the axis, yet the result is +100, where a projection onto the direction itself
        // would be about -100.
        long double offset;
    } cases[] = {
        {"feet on a vertical axis", {30, 30}, {30, 570}, up, {100, 250}, {0, 0}, 250},
        {"behind the start", {30, 30}, {30, 570}, up, {-5, -20}, {0, 0}, -20},
        {"against the direction", {30, 30}, {30, 570}, {0, -1}, {100, 250}, {0, 0}, -250},
        {"the same foot", {30, 30}, {30, 570}, {0, -1}, {7, 5}, {-3, 5}, 0},
        {"slanted axis", {0, 0}, {30, 40}, {0.6L, 0.8L}, {10, 5}, {0, 0}, 10},
        {"perpendicular to a slanted axis", {0, 0}, {30, 40}, {0.6L, 0.8L}, {-40, 30}, {0, 0}, 0},
        // Only a direction within 0.01 of the opposite makes the sign negative.
        {"direction 0.0099 off the opposite", {30, 30}, {30, 570}, VectNormalize({0.0099L, -1}), {0, 100}, {0, 0},
         -100},
        {"direction 0.0101 off the opposite", {30, 30}, {30, 570}, VectNormalize({0.0101L, -1}), {0, 100}, {0, 0},
         100},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        RectangleFrame r;
        // The outline points are left at zero, so the expected offsets rest on the axis alone.
        SetStraight(*r.Mullion, c.b, c.e, {}, {}, {}, {});
        EXPECT_NEAR(double(r.Mullion->ProjectedOffset(c.dir, c.p, c.s)), double(c.offset), 1e-9);
    }
}

} // namespace
