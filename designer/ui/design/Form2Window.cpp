// What the construction model asks of the design window (TDesignWindow).
#include "designer/model/frame/MainFrame.h"
#include "designer/ui/design/ActionMenu.h"
#include "designer/ui/design/Form2.h"
#include "designer/ui/design/LineSizeEdit.h"
#include "designer/ui/design/UndoCls.h"
#include "designer/ui/design/block/BlockManager.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QSpinBox>

// Answers the construction model's requests through the window's widgets, its size menu and the
// block manager. Queries work before those exist: without a block manager there are no frames and
// no scale, and without the axes check box the axis view is off.
void TForm2::SetBlockModified()
{
    // Sets the lowest bit and keeps the other flags, so 4 becomes 5.
    if (BlockManager)
        BlockManager->ChangeFlags |= 1;
}

TPopupMenu &TForm2::PopupMenu1() { return *FPopupMenu1; }

vh::gdi::TPoint TForm2::ClientToScreen(vh::gdi::TPoint client) const
{
    const QPoint screen = mapToGlobal(QPoint(client.X, client.Y));
    return {screen.x(), screen.y()};
}

std::unique_ptr<TSizeEdit> TForm2::CreateSizeEdit(TSizeLine *line) { return std::make_unique<TLineSizeEdit>(this, line); }

// Gives the focus to the editor's line edit, which Editor makes if needed. A null edit, another
// editor type or a window already gone takes the focus from the child that has it.
void TForm2::SetActiveControl(TSizeEdit *edit)
{
    QLineEdit *editor = nullptr;
    if (auto *own = dynamic_cast<TLineSizeEdit *>(edit))
        editor = own->Editor();
    if (editor)
        editor->setFocus();
    else if (QWidget *focused = focusWidget())
        focused->clearFocus();
}

void TForm2::SetSizeModeButtonEnabled(bool enabled) { SetSizeTB->setEnabled(enabled); }

void TForm2::SetSizeMenuItemsEnabled(bool enabled)
{
    // The items are found by object name, so renaming N36 or N37 would leave them out without an
    // error.
    for (QAction *item : PopupSize.actions())
        if (item->objectName() == QLatin1String("N36") || item->objectName() == QLatin1String("N37"))
            item->setEnabled(enabled);
}

TPositionParams TForm2::PositionParams() const
{
    return {.IdShtp = IdShtp, .IdShtpStyle = IdShtpStyle, .IdShtpRes = IdShtpRes, .IdFurSys = IdFurSys,
            .IdSubFur = IdSubFur};
}

// Makes the window, the block manager and the undo stack drop the frame. CurrentFrame is cleared
// first, so it no longer points to the frame while the other two let go of it.
void TForm2::RemoveFrame(TMainFrame *frame)
{
    if (CurrentFrame == frame)
        CurrentFrame = nullptr;
    if (BlockManager)
        BlockManager->ForgetFrame(frame);
    if (UndoStack)
        UndoStack->ForgetFrame(frame);
}

QList<TMainFrame *> TForm2::BlockFrames() const { return BlockManager ? BlockManager->Frames() : QList<TMainFrame *>(); }

int32_t TForm2::Quantity() const { return CSpinEdit1->value(); }

std::optional<double> TForm2::BlockScale() const
{
    // An empty result means that there is no block manager, which a number could not express.
    return BlockManager ? std::optional<double>(BlockManager->Scale) : std::nullopt;
}

bool TForm2::AxisView() const
{
    const QCheckBox *axes = CheckBox1.ifBuilt();
    return axes && axes->isChecked();
}
