// What the markers on a bar say about it: hinges, and the position modes of its handle and of
// all its markers.
#include "designer/model/dimension/Fittings.h"
#include "designer/model/bar/Impost.h"

#include <algorithm>
#include <initializer_list>

namespace {

// Some marker in one of the modes; only handles when handlesOnly is set.
bool HasMarkerIn(const TOwnedList<TFittings> &markers, std::initializer_list<uint8_t> modes, bool handlesOnly)
{
    return std::any_of(markers.begin(), markers.end(), [&](const TFittings *m) {
        return (!handlesOnly || m->MarkerKind == TFittings::Handle) &&
               std::find(modes.begin(), modes.end(), m->PosMode) != modes.end();
    });
}

} // namespace

bool TImpost::HasHingeMarker() const
{
    return std::any_of(Fittings.begin(), Fittings.end(), [](const TFittings *m) { return m->IsHinge(); });
}

bool TImpost::HasConstantHandle() const { return HasMarkerIn(Fittings, {TFittings::ModeFixed}, true); }

bool TImpost::HasFreePositionHandle() const
{
    return HasMarkerIn(Fittings, {TFittings::ModeFree, TFittings::ModeMiddle}, true);
}

bool TImpost::HasFixedMarker() const { return HasMarkerIn(Fittings, {TFittings::ModeFixed}, false); }

bool TImpost::HasMovableMarker() const
{
    return HasMarkerIn(Fittings, {TFittings::ModeFree, TFittings::ModeMiddle}, false);
}
