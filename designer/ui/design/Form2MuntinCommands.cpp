// Glazing-bar commands of the tool bar and the context menu.
#include "designer/model/MainFrame.h"
#include "designer/model/Plane.h"
#include "designer/model/Shpros.h"
#include "designer/ui/design/Form2.h"
#include "designer/util/MessageUtils.h"
#include "platform/ui/MessageBox.h"

namespace {

// The junction where the first selected bar of the set begins; the set has one.
TGeoPoint FirstSelectedStart(const TShpros &set)
{
    // BeginJunc is an index into the junctions of the same set. Without a selected bar the result
    // is a default point.
    for (const TShSegment &s : set.Segms->Items)
        if (s.Selected)
            return set.Juncs->Items[size_t(s.BeginJunc)].Pos;
    return {};
}

} // namespace

// The mark goes to the root frame and to the window; a null frame leaves just the window's mark
// and the redraw.
void TForm2::MarkMuntinsChanged(TMainFrame *frame)
{
    if (frame)
        GetRootFrame(frame)->SetModified(true);
    SetModified(true);
    RedrawConstruction();
}

// Deletes the selected bars of the set being edited, whereas miShprosDelClick removes the clicked
// plane's whole set.
void TForm2::ShDelClick()
{
    if (EditMode != TEditMode::MuntinEditing || !EditedShpros)
        return;
    EditedShpros->DeleteSelected();
    MarkMuntinsChanged(EditedShpros->Plane ? EditedShpros->Plane->Owner : nullptr);
}

void TForm2::miShprosDelClick()
{
    TPlane *plane = TagPlane();
    TShpros *set = plane ? plane->FindMuntinSet() : nullptr;
    if (!set || !plane->Owner || !plane->Owner->DeleteShpros(set))
        return;
    MarkMuntinsChanged(plane->Owner);
}

// Aligns the selected bars of the other sets with those of the first. The first set's selection
// must run in one direction, as that decides the coordinate: horizontal bars starting at y = 300
// bring the others to 300, vertical ones pass on their x.
void TForm2::miShprosViravClick()
{
    if (ShprosSets.size() < 2) {
        ShowMsg(QStringLiteral("Не выделены шпросы в нескольких проемах."), vh::ui::MbOk | vh::ui::MbIconError);
        return;
    }
    TShpros *reference = ShprosSets.first();
    const bool horizontal = reference->AllSelectedHorizontal();
    if (!horizontal && !reference->AllSelectedVertical()) {
        ShowMsg(QStringLiteral("Первый выделенный шпрос содержит множественное выделение."),
                vh::ui::MbOk | vh::ui::MbIconError);
        return;
    }
    const TGeoPoint start = FirstSelectedStart(*reference);
    // mid(1) leaves out the reference, which stays where it is.
    for (TShpros *set : ShprosSets.mid(1))
        set->AlignSelected(horizontal ? start.Y : start.X, !horizontal);
    reference->ClearSelection();
    ShprosSets.clear();
    RedrawConstruction();
    SetModified(true);
}
