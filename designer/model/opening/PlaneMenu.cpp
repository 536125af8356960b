// A click on an opening in the main mode: the muntins inside take it first, then selection, and a
// right click shows the items of the design window's menu that apply to the opening.
#include "designer/model/muntin/DImpost.h"
#include "designer/model/DesignWindow.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/MouseButton.h"
#include "designer/model/opening/Plane.h"
#include "designer/model/muntin/Shpros.h"

#include <QAction>
#include <algorithm>

namespace {

// The item by its name, else the first top-level item with that caption.
QAction *FindItem(TPopupMenu &menu, const char *name, const QString &caption)
{
    // The name takes priority. The caption is a fallback and must equal the item's text exactly.
    if (QAction *item = menu.Item(QString::fromLatin1(name)))
        return item;
    for (QAction *item : menu.Items())
        if (item->text() == caption)
            return item;
    return nullptr;
}

// Sets visibility in both directions, so a false condition also hides an item shown earlier. An
// item that is not in the menu is passed over.
void Show(TPopupMenu &menu, const char *name, const QString &caption, bool shown)
{
    if (QAction *item = FindItem(menu, name, caption))
        item->setVisible(shown);
}

// An opening without an owner does not count as being in a sash.
bool InSash(const TPlane *plane) { return plane->Owner && plane->Owner->KindCode != TFrameKind::Outer; }

// The items for several objects selected together.
void ApplySelectionRules(TPlane &plane, TPopupMenu &menu, TDesignWindow &window, bool hasMuntins)
{
    const QList<TPlane *> planes = window.SelectedPlanes();
    // True when the selection holds nothing but openings: three openings and one bar compare 3
    // with 4 and fail.
    const bool allPlanes = planes.size() == window.SelectedObjectCount();
    const bool wooden = plane.Owner && plane.Owner->WoodKind() != TWoodKind::None;
    Show(menu, "N65", QStringLiteral("Выровнять доборником по створке"),
         wooden && allPlanes && std::any_of(planes.begin(), planes.end(), InSash));
    Show(menu, "N26", QStringLiteral("Выровнять по свету"), allPlanes);
    Show(menu, "N17", QStringLiteral("Стекло/заполнение"), true);
    // Aligning needs a second muntin set in the window besides the one in this opening.
    Show(menu, "miShprosVirav", QStringLiteral("Выровнять шпрос"), hasMuntins && window.ShprosSets.size() > 1);
    const auto excluded = [](const TPlane *p) { return p->IsExcluded(); };
    // Offered while at least one selected opening is still in work, and the next item while at
    // least one is excluded, so a mixed selection shows both. With no openings selected, all_of is
    // true and any_of is false, which hides both.
    Show(menu, "miNotWrk", QStringLiteral("Исключить из работы"),
         window.Unprojected && !std::all_of(planes.begin(), planes.end(), excluded));
    Show(menu, "miInWrk", QStringLiteral("Включить в работу"),
         window.Unprojected && std::any_of(planes.begin(), planes.end(), excluded));
}

// The items for this opening alone.
void ApplySingleRules(TPlane &plane, TPopupMenu &menu, TDesignWindow &window, bool hasMuntins,
                      const vh::gdi::Region &region)
{
    // Needs an owner; ShowPopupMenu checks for one before it gets here.
    TMainFrame &frame = *plane.Owner;
    const bool sash = frame.KindCode != TFrameKind::Outer;
    // An item id of -1 means that the sash has no net.
    const bool net = sash && frame.MosNetItemId != -1;
    const bool partner = frame.GetStulpPartner() != nullptr;
    QList<TImpost *> inner;
    // Limits the search to the clicked opening's region, so decor elsewhere in the frame does not
    // bring up the decor items.
    plane.CollectInnerBars(&region, inner);
    const bool decor = std::any_of(inner.begin(), inner.end(), [](TImpost *bar) { return AsDecor(bar); });
    const bool unprojected = window.Unprojected != 0;

    // The captions are plain char literals here, hence the conversion from UTF-8.
    for (const auto &[name, caption] : {std::pair{"N17", "Стекло/заполнение"}, std::pair{"N63", "Копировать"},
                                        std::pair{"DXF1", "DXF"}, std::pair{"N51", "Цвет штапика"},
                                        std::pair{"N55", "Напоминание по стеклопакету"}})
        Show(menu, name, QString::fromUtf8(caption), true);
    // This item stays visible but is greyed out while any window has unsaved changes.
    if (QAction *reminder = FindItem(menu, "N55", QStringLiteral("Напоминание по стеклопакету")))
        reminder->setEnabled(!window.AnyWindowModified());
    Show(menu, "N59", QStringLiteral("Доборник"), window.Material() == 2 || window.Material() == 3);
    Show(menu, "miShprosEdit", QStringLiteral("Редактировать шпрос"), hasMuntins);
    Show(menu, "miShprosDel", QStringLiteral("Удалить шпрос"), hasMuntins);
    Show(menu, "miShprosVirav", QStringLiteral("Выровнять шпрос"), hasMuntins && window.ShprosSets.size() > 1);
    // Exactly one of this pair is shown in an unprojected window, unlike the rules for a selection
    // of several objects. The bead pair below works in the same way.
    Show(menu, "miNotWrk", QStringLiteral("Исключить из работы"), unprojected && !plane.IsExcluded());
    Show(menu, "miInWrk", QStringLiteral("Включить в работу"), unprojected && plane.IsExcluded());
    Show(menu, "miShtpDis", QStringLiteral("Исключить ШТАПИК из работы"), unprojected && !plane.IsBeadExcluded());
    Show(menu, "miShtpEn", QStringLiteral("Включить ШТАПИК в работу"), unprojected && plane.IsBeadExcluded());
    Show(menu, "N57", QStringLiteral("Удалить москитную сетку"), net);
    // The frame's own-net flag set: the net can be spread over the whole opening of the pair.
    Show(menu, "N71", QStringLiteral("Москитную сетку на весь проем"), net && frame.OwnNet && partner);
    // OwnNet separates this item from the previous one, so the two are not shown together.
    Show(menu, "N72", QStringLiteral("Москитную сетку на основную створку"), net && !frame.OwnNet && partner);
    Show(menu, "N62", QStringLiteral("Установить размеры декора"), decor);
    Show(menu, "N61", QStringLiteral("Удалить декор"), decor);
    Show(menu, "N3", QStringLiteral("Удалить"), sash);
    Show(menu, "N60", QStringLiteral("Проверить возможность открывания"), sash);
    Show(menu, "miGoToPos", QStringLiteral("Перейти к позиции"), GetRootFrame(&frame)->GetOwnerForm() != nullptr);
}

} // namespace

// Returns true once the click falls in the opening's region, even if no menu could be shown, and
// false when it falls outside and is left to others.
bool TPlane::ShowPopupMenu(int32_t x, int32_t y, uint8_t button, Qt::KeyboardModifiers shift)
{
    const vh::gdi::Region region = GetRegion();
    if (!region.contains(x, y))
        return false;
    TShpros *muntins = FindMuntinSet();
    if (muntins) {
        // The set has to be bound to this opening before it tests the click. If it accepts the
        // click, the opening's selection and the menu are left alone.
        muntins->Attach(this);
        if (muntins->ClickSelect(button, shift, x, y))
            return true;
    }
    // Shift is tested before the button, so with any button it selects the opening and does not
    // toggle it; a second Shift click leaves it selected. A plain left click toggles.
    if (shift & Qt::ShiftModifier) {
        Selected = 1;
    } else if (button == MouseButton::Left) {
        Selected = Selected ? 0 : 1;
    } else if (button == MouseButton::Right && Owner) {
        // A right click leaves the selection as it is, so the opening under the cursor need not be
        // selected itself.
        TDesignWindow *window = GetRootFrame(Owner)->GetActiveForm();
        if (!window)
            return true;
        TPopupMenu &menu = window->PopupMenu1();
        // Hides everything but the separators first, because the menu is shared and would
        // otherwise keep items from the previous click. The rules below then switch on what
        // applies.
        for (QAction *item : menu.Items())
            if (item->text() != QStringLiteral("-") && !item->isSeparator())
                item->setVisible(false);
        // Records the clicked opening on the shared menu before it pops up.
        menu.Tag = this;
        // With one selected object or none, the rules look at the clicked opening alone.
        if (window->SelectedObjectCount() > 1)
            ApplySelectionRules(*this, menu, *window, muntins != nullptr);
        else
            ApplySingleRules(*this, menu, *window, muntins != nullptr, region);
        // The click is in window coordinates, while the popup is placed in screen coordinates.
        menu.Popup(window->ClientToScreen({x, y}));
    }
    return true;
}
