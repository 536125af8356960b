// Glazing-bar commands of the tool bar and the context menu.
#include "designer/model/frame/MainFrame.h"
#include "designer/model/muntin/Shpros.h"
#include "designer/model/opening/Plane.h"
#include "designer/ui/design/ActionMenu.h"
#include "designer/ui/design/Form2.h"
#include "designer/ui/design/ShProps.h"
#include "designer/ui/design/SpeedPos.h"
#include "designer/util/MessageUtils.h"
#include "platform/ui/MessageBox.h"

#include <QAction>
#include <QActionGroup>
#include <QToolBar>
#include <exception>

namespace {

// A property panel at most this wide is already collapsed.
constexpr int CollapsedPanelWidth = 20;

// Gives null when the set lies in no plane; MarkConstructionChanged takes that null and then marks
// the window alone.
TMainFrame *FrameOf(const TShpros &set) { return set.Plane ? set.Plane->Owner : nullptr; }

// The window takes the set under edit in mode 4 with its properties form filled.
void EditMuntinSet(TForm2 &window, TShpros &set, TPlane &plane, bool fromBlock)
{
    window.EditedShpros = &set;
    if (fromBlock)
        set.FromBlock = 1;
    // Attached before the form is filled, so the set already belongs to the plane whose glass is
    // read below.
    set.Attach(&plane);
    if (TShPropsForm *form = window.ShPropsForm()) {
        form->SetProfile(set.GetProfile());
        const TGlassDescr *glass = plane.GetGlassDescr();
        // A plane without a glass description passes 0, so the form does not keep the value of the
        // set edited before.
        form->SetChamberCount(glass ? glass->PckTp : 0);
        form->SetChamber(set.Chamber);
        form->SetEditMode(set.EditMode);
    }
    // At a width of 21 the splitter button is clicked, at 20 it is not: a collapsed panel must not
    // get the click again.
    if (window.pnProps->width() > CollapsedPanelWidth)
        window.btSpltBtnClick();
    window.SetEditMode(TEditMode::MuntinEditing);
    set.Attach(&plane);
    window.RedrawConstruction();
}

// The junction where the first selected bar of the set begins; the set has one.
TGeoPoint FirstSelectedStart(const TShpros &set)
{
    // List order decides, not the position on the drawing. BeginJunc is an index into Juncs of the
    // same set.
    for (const TShSegment &s : set.Segms->Items)
        if (s.Selected)
            return set.Juncs->Items[size_t(s.BeginJunc)].Pos;
    return {};
}

} // namespace

// The frame may be a nested sash: the modified mark goes to its root, then to this window, and the
// redraw comes last.
void TForm2::MarkConstructionChanged(TMainFrame *frame)
{
    if (frame)
        GetRootFrame(frame)->SetModified(true);
    SetModified(true);
    RedrawConstruction();
}

void TForm2::ConnectMuntinTools()
{
    // Each button carries its line mode as an integer in its action data, which ShModeSelClick
    // casts back to TShLineMode.
    for (QAction *button : ShModeGroup->actions())
        connect(button, &QAction::triggered, this, [this, button] { ShModeSelClick(button); });
    connect(ShDel, &QAction::triggered, this, &TForm2::ShDelClick);
    connect(ShShowProps, &QAction::triggered, this, &TForm2::ShShowPropsClick);
    connect(btCell, &QAction::triggered, this, &TForm2::btCellClick);
    connect(FPopupMenu1->AddItem(QStringLiteral("miShprosEdit"), QStringLiteral("Редактировать шпрос")),
            &QAction::triggered, this, &TForm2::miShprosEditClick);
}

void TForm2::ShModeSelClick(QAction *sender)
{
    if (EditMode == TEditMode::MuntinEditing && EditedShpros)
        EditedShpros->LineMode = static_cast<TShLineMode>(sender->data().toInt());
}

void TForm2::PressShModeSel() { ShModeSel->setChecked(true); }

void TForm2::ShShowPropsClick()
{
    if (EditMode != TEditMode::MuntinEditing || !EditedShpros)
        return;
    GlazingBarProps()->SetEditMode(1);
    GlazingBarProps()->show();
}

void TForm2::btCellClick()
{
    if (!EditedShpros || !Dialogs)
        return;
    // A null widget means the tool bar shows none for the action; the picker then opens at point
    // (0, 0).
    QWidget *button = PanShpros->widgetForAction(btCell);
    const QPoint corner = button ? button->mapToGlobal(QPoint(0, button->height())) : QPoint();
    try {
        const std::optional<TGridSize> size = Dialogs->PickGridSize(corner);
        if (!size)
            return;
        // The choice counts cells and the grid takes the lines between them: 3 columns and 2 rows
        // pass 2 and 1, a single cell passes 0 and 0.
        EditedShpros->BuildGrid(size->Cols - 1, size->Rows - 1);
        EditedShpros->CountJuncs();
    } catch (const std::exception &) {
        return; // a failed grid is given up without a word
    }
    // Reached only with a finished grid: a cancelled choice or an exception has returned above,
    // without marks or redraw.
    MarkConstructionChanged(FrameOf(*EditedShpros));
}

void TForm2::miShprosEditClick()
{
    TPlane *plane = TagPlane();
    TShpros *set = plane ? plane->FindMuntinSet() : nullptr;
    if (!set || !plane->Owner)
        return;
    const bool fromBlock = EditMode == TEditMode::BlockLayout;
    TForm2 *window = this;
    if (fromBlock) {
        // The block shows the construction; its own position window edits it.
        window = dynamic_cast<TForm2 *>(GetRootFrame(plane->Owner)->GetOwnerForm());
        // The cast also gives null for a root frame whose owner form is not a TForm2; the command
        // then ends with nothing changed.
        if (!window)
            return;
        // The position is brought up before EditMuntinSet switches that window's mode and redraws
        // it.
        if (window->PositionButton)
            window->PositionButton->GoToPosition();
    }
    EditMuntinSet(*window, *set, *plane, fromBlock);
}

void TForm2::ShDelClick()
{
    if (EditMode != TEditMode::MuntinEditing || !EditedShpros)
        return;
    EditedShpros->DeleteSelected();
    MarkConstructionChanged(FrameOf(*EditedShpros));
}

void TForm2::miShprosDelClick()
{
    TPlane *plane = TagPlane();
    TShpros *set = plane ? plane->FindMuntinSet() : nullptr;
    // After a successful deletion the set is not touched again, so the frame to mark comes from
    // the plane and not from FrameOf.
    if (!set || !plane->Owner || !plane->Owner->DeleteShpros(set))
        return;
    MarkConstructionChanged(plane->Owner);
}

void TForm2::miShprosViravClick()
{
    // The first set is the reference and the others follow it, so fewer than two leave nothing to
    // align.
    if (ShprosSets.size() < 2) {
        ShowMsg(QStringLiteral("Не выделены шпросы в нескольких проемах."), vh::ui::MbOk | vh::ui::MbIconError);
        return;
    }
    TShpros *reference = ShprosSets.first();
    // The reference must have one direction throughout, as it decides which coordinate is shared.
    const bool horizontal = reference->AllSelectedHorizontal();
    if (!horizontal && !reference->AllSelectedVertical()) {
        ShowMsg(QStringLiteral("Первый выделенный шпрос содержит множественное выделение."),
                vh::ui::MbOk | vh::ui::MbIconError);
        return;
    }
    // With a start at (100, 400), a horizontal reference hands the other sets 400 and false, a
    // vertical one 100 and true.
    const TGeoPoint start = FirstSelectedStart(*reference);
    for (TShpros *set : ShprosSets.mid(1))
        set->AlignSelected(horizontal ? start.Y : start.X, !horizontal);
    reference->ClearSelection();
    // The list is emptied with the command, so a second alignment needs a fresh selection; until
    // then it ends in the first message.
    ShprosSets.clear();
    RedrawConstruction();
    SetModified(true);
}
