// "Исключить из работы" and "Включить в работу": bars and openings of an unprojected position
// taken out of work and back in.
#include "designer/model/bar/Impost.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/opening/Plane.h"
#include "designer/ui/design/Form2.h"

namespace {

// The element the menu was opened on, unless two or more elements are selected: then those.
QList<TForm2::TSelectedElement> ElementsActedOn(TForm2 &window)
{
    if (window.Selection.size() >= 2)
        return window.Selection;
    const TMenuTag &tag = window.PopupMenu1().Tag;
    if (TImpost *const *bar = std::get_if<TImpost *>(&tag))
        return {*bar};
    if (TPlane *const *plane = std::get_if<TPlane *>(&tag))
        return {*plane};
    return {};
}

} // namespace

void TForm2::SetWorkMarks(bool excluded)
{
    bool changed = false;
    for (const TSelectedElement &element : ElementsActedOn(*this)) {
        TMainFrame *owner = nullptr;
        if (TImpost *const *bar = std::get_if<TImpost *>(&element); bar && *bar) {
            (*bar)->Excluded = excluded ? 1 : 0;
            // Back in work the bar's row comes back with its sizes, never twice.
            if (excluded)
                (*bar)->RemoveListItem();
            else
                (*bar)->RefreshListItem();
            owner = (*bar)->Owner;
        } else if (TPlane *const *plane = std::get_if<TPlane *>(&element); plane && *plane) {
            (*plane)->Excluded = excluded ? 1 : 0;
            owner = (*plane)->Owner;
        } else {
            continue;
        }
        if (owner)
            owner->SetModified(true);
        changed = true;
    }
    if (!changed)
        return;
    SetModified(true);
    RedrawConstruction();
}

void TForm2::miNotWrkClick() { SetWorkMarks(true); }

void TForm2::miInWrkClick() { SetWorkMarks(false); }
