// The design window's side of the undo stack: the stack as the model reaches it, the buttons of
// PanUnd, and the check box, workshops and references an undo puts right.
#include "designer/data/OVBase.h"
#include "designer/model/frame/ConstructionCheck.h"
#include "designer/model/DataModules.h"
#include "designer/model/bar/Impost.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/MainWindowLink.h"
#include "designer/model/opening/Plane.h"
#include "designer/model/muntin/Shpros.h"
#include "designer/ui/design/canvas/DirectDraw.h"
#include "designer/ui/design/Form2.h"
#include "designer/ui/design/commands/InAngleImpost.h"
#include "designer/ui/design/UndoCls.h"

#include <QAction>
#include <QCheckBox>
#include <QToolBar>

namespace {

// Whether the construction is the frame or one of its sashes at any depth.
bool InTree(const TMainFrame *owner, const TMainFrame *frame)
{
    // Climbs from the owner through its parents. For a sash within a sash of frame F, the second
    // step up reaches F and gives true; a null owner gives false at once.
    for (; owner; owner = owner->ParentFrame)
        if (owner == frame)
            return true;
    return false;
}

// Whether the element of the selection belongs to the frame's tree.
bool InTree(const TForm2::TSelectedElement &element, const TMainFrame *frame)
{
    // An element that is neither a bar nor a plane, or holds a null pointer, leaves the owner null
    // and so counts as outside the tree.
    TMainFrame *owner = nullptr;
    if (TImpost *const *bar = std::get_if<TImpost *>(&element); bar && *bar)
        owner = (*bar)->Owner;
    else if (TPlane *const *plane = std::get_if<TPlane *>(&element); plane && *plane)
        owner = (*plane)->Owner;
    return InTree(owner, frame);
}

bool InTree(const TShpros *set, const TMainFrame *frame)
{
    // A set without a plane belongs to no frame.
    return set && set->Plane && InTree(set->Plane->Owner, frame);
}

} // namespace

void TForm2::BuildUndoTools()
{
    // UndoButt must exist before this call, whereas ToolButton14 is created here.
    UndoButt->setToolTip(QStringLiteral("Отмена последнего действия"));
    connect(UndoButt, &QAction::triggered, this, &TForm2::UndoButtClick);
    ToolButton14 = AddBarAction(PanUnd, QStringLiteral("ToolButton14"), QString());
    connect(ToolButton14, &QAction::triggered, this, &TForm2::ToolButton14Click);
}

void TForm2::SaveUndoState() { UndoStack->SaveState(); }

void TForm2::DropLastUndoState() { UndoStack->DropLast(); }

void TForm2::Undo() { UndoStack->Undo(); }

// Keeps a change only if the construction passes the rules. It relies on a state saved before that
// change, since that is what the undo returns to. A null root is neither checked nor undone.
void TForm2::CheckOrUndo(TMainFrame *root)
{
    if (root && !CheckConstructionRules(root))
        UndoStack->Undo();
}

void TForm2::UndoButtClick()
{
    // The click goes through the main window instead of straight to UndoStack, and does nothing
    // without one.
    if (MainWindow)
        MainWindow->UndoClick();
}

void TForm2::ToolButton14Click()
{
    // Acts only while a decor layout is being edited and its plane is known; otherwise the click
    // has no effect.
    if (EditMode == TEditMode::DecorLayout && DecorPlane)
        DecorPlane->SetDecorEditing(false);
}

void TForm2::SetNonStandardChecked(bool checked) { CB_un_stand->setChecked(checked); }

void TForm2::SetNonStandardEnabled(bool enabled) { CB_un_stand->setEnabled(enabled); }

TIdTextList TForm2::WorkshopList(int32_t mill, QChar material) const
{
    TIdTextList list;
    // FillWorkshops is reached through TOVBase, so a missing module or another kind of lookup
    // yields an empty list.
    if (auto *module = dynamic_cast<TOVBase *>(GlobalDataModules.OVBase))
        module->FillWorkshops(mill, &list, material);
    return list;
}

// Drops the window's references into a frame's tree, its sashes included: selection, muntin sets,
// edit mode, drawing and bar tool. It must run while the frames are still alive, because InTree
// follows their Owner and ParentFrame pointers.
void TForm2::ForgetElementsOf(const TMainFrame *frame)
{
    Selection.removeIf([frame](const TSelectedElement &element) { return InTree(element, frame); });
    ShprosSets.removeIf([frame](const TShpros *set) { return InTree(set, frame); });
    if (InTree(EditedShpros, frame))
        SetEditMode(TEditMode::Main);
    // The active frame may be a nested sash, so the whole chain of parents is tested, not just
    // equality with the frame.
    if (BoundDraw && InTree(BoundDraw->ActiveFrame, frame))
        BoundDraw->ActiveFrame = nullptr;
    if (InAngleTool)
        InAngleTool->ForgetFrame(frame);
}
