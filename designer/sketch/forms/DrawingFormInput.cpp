// The sketch window's mouse and keys: what reaches the sketch, the coordinate boxes and the edit
// boxes of the items.
#include "designer/sketch/DrwEdit.h"
#include "designer/sketch/VHDrawing.h"
#include "designer/sketch/forms/DrawingArea.h"
#include "designer/sketch/forms/DrawingForm.h"
#include "designer/sketch/forms/NumberKeys.h"

#include <QAction>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>

void TfmDrawing::AreaMouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y)
{
    // While a coordinate box is being filled in, presses and moves are kept from the sketch;
    // FEnteringCoords goes back to false on Enter or Escape.
    if (!FEnteringCoords)
        FDrawing->MouseDown(Button, Shift, X, Y);
    UpdateCursorVisibility(X, Y);
}

void TfmDrawing::AreaMouseMove(Qt::KeyboardModifiers Shift, int X, int Y)
{
    UpdateCursorVisibility(X, Y);
    if (!FEnteringCoords)
        FDrawing->MouseMove(Shift, X, Y);
}

void TfmDrawing::AreaMouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y)
{
    // Unlike a press or a move, a release is passed on even during coordinate entry, so a press
    // the sketch has already seen still gets its end.
    FDrawing->MouseUp(Button, Shift, X, Y);
    UpdateCursorVisibility(X, Y);
}

void TfmDrawing::AreaMouseWheel(Qt::KeyboardModifiers Shift, int WheelDelta, QPoint Pos)
{
    // MouseWheel needs somewhere to report whether it used the turn; the answer is not needed
    // here.
    bool handled = false;
    FDrawing->MouseWheel(Shift, WheelDelta, {Pos.x(), Pos.y()}, handled);
}

void TfmDrawing::AreaMouseLeft() { SetCursorHidden(false); }

void TfmDrawing::UpdateCursorVisibility(int X, int Y)
{
    // The borders count as outside: with a width of 400, X from 1 to 399 hides the system cursor,
    // while 0 and 400 show it.
    SetCursorHidden(X > 0 && Y > 0 && X < Area->width() && Y < Area->height());
}

void TfmDrawing::SetCursorHidden(bool Hidden)
{
    // The sketch draws its own cursor inside the area.
    if (Hidden == FCursorHidden)
        return;
    // Remembered so that the widget's cursor is set on a change and not on each mouse move.
    FCursorHidden = Hidden;
    Area->setCursor(Hidden ? Qt::BlankCursor : Qt::ArrowCursor);
}

void TfmDrawing::WatchKeys(QWidget *Widget)
{
    // A widget that cannot take the focus gets no key presses, so it needs no filter.
    if (Widget->focusPolicy() != Qt::NoFocus)
        Widget->installEventFilter(this);
}

void TfmDrawing::FormKeyDown(int Key, Qt::KeyboardModifiers Shift)
{
    // The sketch gets a copy, so the Escape test below still sees the key that was pressed.
    int key = Key;
    FDrawing->KeyDown(key, Shift);
    if (Key != Qt::Key_Escape)
        return;
    // Escape reaches the sketch first, then drops the tool, its pressed button, the focus and the
    // coordinate entry, which lets the mouse act on the sketch again.
    FDrawing->SetMode(TDrawMode::dmNone);
    ReleaseToolButtons(nullptr);
    ClearActiveControl();
    FEnteringCoords = false;
}

void TfmDrawing::keyPressEvent(QKeyEvent *Event)
{
    // A key that a control with the focus passed up was seen already; none closes the window or
    // presses a button.
    QWidget *focus = focusWidget();
    if (!focus || focus == this)
        FormKeyDown(Event->key(), Event->modifiers());
    Event->accept();
}

bool TfmDrawing::eventFilter(QObject *Watched, QEvent *Event)
{
    // Entering either box starts coordinate entry. Leaving it does not end it, so the mouse stays
    // cut off from the sketch until Enter or Escape.
    if (Event->type() == QEvent::FocusIn && (Watched == eX || Watched == eY))
        FEnteringCoords = true;
    if (Event->type() == QEvent::ShortcutOverride) {
        // The undo shortcuts are the window's even in a box.
        const auto *key = static_cast<QKeyEvent *>(Event);
        const QKeySequence pressed(key->keyCombination());
        // Returning true keeps the event from the box. A line edit would accept it for its own
        // undo, and the window's shortcut would then not fire.
        return pressed == miUndo->shortcut() || pressed == miRedo->shortcut();
    }
    if (Event->type() != QEvent::KeyPress)
        return false;
    auto *key = static_cast<QKeyEvent *>(Event);
    // Runs before the box handles the key, so the sketch sees keys typed into boxes too. Escape
    // ends here, the rest goes on to the rules of the box in question.
    FormKeyDown(key->key(), key->modifiers());
    if (key->key() == Qt::Key_Escape)
        return true;
    if (Watched == eX || Watched == eY)
        return CoordKey(static_cast<QLineEdit *>(Watched), key);
    if (TDrwEdit *edit = EditOfBox(Watched))
        return EditKey(*edit, key);
    // Tab moves nowhere by itself.
    return key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
}

bool TfmDrawing::CoordKey(QLineEdit *Box, QKeyEvent *Event)
{
    // With two boxes, Tab and Backtab do the same: each moves to the other box.
    switch (Event->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        (Box == eX ? eY : eX)->setFocus(Qt::OtherFocusReason);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        EnterCoordinates();
        return true;
    default:
        return RefusedNumberKey(*Event, Box->text());
    }
}

bool TfmDrawing::EditKey(TDrwEdit &Edit, QKeyEvent *Event)
{
    // The edit is offered the key code first, then the character. A key without a printable
    // character, such as Backspace, goes on to the box.
    if (Edit.KeyDown(Event->key()))
        return true;
    const QString typed = Event->text();
    if (typed.isEmpty() || !typed[0].isPrint())
        return false;
    QChar c = typed[0];
    // KeyPress tells whether the character is welcome, while a filter returns true to swallow it,
    // hence the negation.
    return !Edit.KeyPress(c);
}

void TfmDrawing::EnterCoordinates()
{
    // The boxes take y upwards and the sketch counts it downwards: 100 and 50 give the point (100,
    // -50).
    const TGeoPoint p{Extended(ReadDecimalText(eX->text())), -Extended(ReadDecimalText(eY->text()))};
    if (TDrawingItem *item = FDrawing->CreateToolItem())
        item->EnterPoint(p);
    // Entry ends even when there was no tool item to take the point.
    FEnteringCoords = false;
}
