// What the markers on a bar say about it: hinges, and the position mode of its handle.
#include "designer/model/Fittings.h"
#include "designer/model/Impost.h"

#include <algorithm>
#include <initializer_list>

namespace {

bool HasHandleIn(const QList<TFittings *> &markers, std::initializer_list<uint8_t> modes)
{
    return std::any_of(markers.begin(), markers.end(), [&](const TFittings *m) {
        return m->MarkerKind == TFittings::Handle && std::find(modes.begin(), modes.end(), m->PosMode) != modes.end();
    });
}

} // namespace

bool TImpost::HasHingeMarker() const
{
    return std::any_of(Fittings.begin(), Fittings.end(), [](const TFittings *m) { return m->IsHinge(); });
}

bool TImpost::HasConstantHandle() const { return HasHandleIn(Fittings, {TFittings::ModeFixed}); }

bool TImpost::HasFreePositionHandle() const
{
    return HasHandleIn(Fittings, {TFittings::ModeFree, TFittings::ModeMiddle});
}
