// The element menu of a wooden bar: the base's items, less what does not fit wood.
#include "designer/model/DesignMenu.h"
#include "designer/model/dimension/Fittings.h"
#include "designer/model/wood/WImpost.h"

#include <QAction>
#include <cstdlib>

namespace {

// A press this close to a marker's centre, in x and in y, belongs to the marker.
constexpr int MarkerReach = 15;

void Show(TPopupMenu &menu, const char *name, bool shown)
{
    if (QAction *item = menu.Item(QString::fromLatin1(name)))
        item->setVisible(shown);
}

} // namespace

bool TWImpost::AdjustElementMenu(TPopupMenu &menu, int32_t x, int32_t y)
{
    for (const TFittings *marker : Fittings)
        if (!marker->Dragging && std::abs(x - int(marker->Centre.X)) <= MarkerReach &&
            std::abs(y - int(marker->Centre.Y)) <= MarkerReach)
            return false;
    // The bar's properties are those of a bottom horizontal bar.
    const bool properties = (PosFlags & PosFlag::Bottom) && (PosFlags & PosFlag::Horizontal);
    Show(menu, "N66", properties);
    if (properties)
        menu.Tag = static_cast<TImpost *>(this);
    if (ExtensionBar) {
        Show(menu, "N1", false);
        if (!HasNoLinkedExtension())
            Show(menu, "N3", false);
    }
    // Dowels are set on plastic bars only.
    Show(menu, "miSetOperation", false);
    return true;
}
