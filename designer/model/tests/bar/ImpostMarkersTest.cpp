/*
 * Checks two queries on a bar: what its handle markers say about the handle position, and the
 * signed distance between two points measured along its axis. Both are table tests that build a
 * fresh RectangleFrame per case, so markers and geometry do not carry over.
 */
#include "designer/geometry/Points.h"
#include "designer/model/dimension/Fittings.h"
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
    const Marker fixed{TFittings::Handle, TFittings::ModeFixed};
    const Marker free{TFittings::Handle, TFittings::ModeFree};
    const Marker middle{TFittings::Handle, TFittings::ModeMiddle};
    const Marker balcony{TFittings::Handle, TFittings::ModeBalcony};
    // A hinge keeps the default mode 0, which says nothing of a handle.
    const Marker hinge{TFittings::Hinge1, TFittings::ModeFixed};
    // Its mode would mean a free position on a handle, so this case fails if the kind is not
    // checked first.
    const Marker hinge2{TFittings::Hinge2, TFittings::ModeMiddle};
    const struct {
        const char *name;
        std::vector<Marker> markers;
        bool constant, freePosition;
    } cases[] = {
        {"no markers", {}, false, false},
        {"fixed handle", {fixed}, true, false},
        {"free handle", {free}, false, true},
        {"middle handle", {middle}, false, true},
        {"balcony handle", {balcony}, false, false},
        {"hinges only", {hinge, hinge2}, false, false},
        {"hinge before a middle handle", {hinge, middle}, false, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        RectangleFrame r;
        for (const Marker &m : c.markers) {
            // The list owns the marker; the returned pointer only serves to fill it in.
            TFittings *marker = r.Left->Fittings.append(std::make_unique<TFittings>(nullptr));
            marker->MarkerKind = m.kind;
            marker->PosMode = m.mode;
        }
        EXPECT_EQ(r.Left->HasConstantHandle(), c.constant);
        EXPECT_EQ(r.Left->HasFreePositionHandle(), c.freePosition);
    }
}

TEST(ImpostMarkers, ProjectedOffsetAlongTheAxisWithTheSignOfTheDirection)
{
    const TGeoPoint up{0, 1};
    // Normalizing hardly changes x, so the two directions stay on either side of the 0.01 limit.
    const TGeoPoint nearlyDown = VectNormalize({0.0099L, -1});
    const TGeoPoint lessNearlyDown = VectNormalize({0.0101L, -1});
    const struct {
        const char *name;
        // The offset runs from the foot of s to the foot of p on the axis b-e. On the slanted
        // axis, p = (10, 5) and s at the origin give 10 * 0.6 + 5 * 0.8 = 10.
        TGeoPoint b, e, dir, p, s;
        long double offset;
    } cases[] = {
        {"feet on a vertical axis", {30, 30}, {30, 570}, up, {100, 250}, {0, 0}, 250},
        {"behind the start", {30, 30}, {30, 570}, up, {-5, -20}, {0, 0}, -20},
        {"against the direction", {30, 30}, {30, 570}, {0, -1}, {100, 250}, {0, 0}, -250},
        {"the same foot", {30, 30}, {30, 570}, {0, -1}, {7, 5}, {-3, 5}, 0},
        {"slanted axis", {0, 0}, {30, 40}, {0.6L, 0.8L}, {10, 5}, {0, 0}, 10},
        {"perpendicular to a slanted axis", {0, 0}, {30, 40}, {0.6L, 0.8L}, {-40, 30}, {0, 0}, 0},
        // Only a direction within 0.01 of the opposite makes the sign negative.
        {"direction 0.0099 off the opposite", {30, 30}, {30, 570}, nearlyDown, {0, 100}, {0, 0}, -100},
        {"direction 0.0101 off the opposite", {30, 30}, {30, 570}, lessNearlyDown, {0, 100}, {0, 0}, 100},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        RectangleFrame r;
        // The corners are all left at the origin, as the expected offsets follow from the axis
        // alone.
        SetStraight(*r.Mullion, c.b, c.e, {}, {}, {}, {});
        EXPECT_NEAR(double(r.Mullion->ProjectedOffset(c.dir, c.p, c.s)), double(c.offset), 1e-9);
    }
}

} // namespace
