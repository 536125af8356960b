// The canvas's pointer events handed to the edit mode's tool, and the cursors they set.
#include "designer/model/frame/MainFrame.h"
#include "designer/model/MainWindowLink.h"
#include "designer/model/opening/Plane.h"
#include "designer/model/muntin/Shpros.h"
#include "designer/model/wood/WFrame.h"
#include "designer/ui/design/ActionMenu.h"
#include "designer/ui/design/canvas/DirectDraw.h"
#include "designer/ui/design/Form2.h"
#include "designer/ui/design/commands/InAngleImpost.h"
#include "designer/ui/design/block/BlockManager.h"
#include "platform/gdi/PaintDeviceContext.h"

#include <QCursor>
#include <QFontMetrics>
#include <QHash>
#include <QLabel>
#include <QTreeWidget>

namespace {

// Cursor numbers of the system cursors the tools use; 5 to 11 are the designer's own.
constexpr int DefaultCursor = 0;
// Negative numbers keep these apart from the designer's own cursors, which share the same number
// space in CursorOf.
constexpr int CrossCursor = -3;
constexpr int HandCursor = -21;
constexpr int SizeAllCursor = -22;

// The table is created on the first call and shared by every TDirectDraw. SetDesignerCursor fills
// it and CursorOf reads it.
QHash<int, QCursor> &DesignerCursors()
{
    static QHash<int, QCursor> cursors;
    return cursors;
}

QCursor CursorOf(int number)
{
    switch (number) {
    case CrossCursor:
        return Qt::CrossCursor;
    case HandCursor:
        return Qt::PointingHandCursor;
    case SizeAllCursor:
        return Qt::SizeAllCursor;
    default:
        // A number with no loaded cursor gives the plain arrow. DefaultCursor takes this way too.
        return DesignerCursors().value(number, QCursor(Qt::ArrowCursor));
    }
}

// The cursor of a frame's bar tool under the pointer.
int ToolCursor(TToolMode mode)
{
    // The modes are matched by their numeric values, so renumbering TToolMode changes the cursors
    // chosen here. Values without a case, such as 2 and 4, get the default cursor.
    switch (static_cast<int>(mode)) {
    case 0:
        return SizeAllCursor;
    case 1:
        return 10;
    case 3:
        return 5;
    case 5:
        return 7;
    case 6:
        return 6;
    case 7:
    case 13:
        return 8;
    case 14:
        return 11;
    default:
        return DefaultCursor;
    }
}

// A plain left click starts afresh: no Shift-click selection, no list selection, no frame's
// highlighted element.
void ClearClickSelection(TForm2 &window, const QList<TMainFrame *> &frames)
{
    window.Selection.clear();
    window.ListView1->clearSelection();
    for (auto it = frames.crbegin(); it != frames.crend(); ++it)
        (*it)->ClearHighlight();
}

// A Shift-click on the hit frame adds its highlighted element to the selection or takes it out.
// Only elements of the first one's sort join; the first one also starts a fresh opening mark.
void ToggleShiftSelection(TForm2 &window, TMainFrame &hit)
{
    // The element is a variant: std::monostate stands for nothing highlighted, and then the
    // selection is left as it was.
    TForm2::TSelectedElement element;
    if (window.Selection.isEmpty()) {
        window.UpdateSashButtons(nullptr);
        element = hit.GetHighlighted();
        TPlane *const *plane = std::get_if<TPlane *>(&element);
        // Each frame of the block gets the same call, with the picked opening or with null when
        // the first element is of another sort.
        for (TMainFrame *frame : window.BlockFrames())
            frame->SelectPlane(plane ? *plane : nullptr, true);
    } else {
        // The first selected element is passed along so that the frame can answer with one of the
        // same sort. Taking that element out later makes the next one in the list the measure.
        element = hit.GetHighlighted(window.Selection.first());
    }
    if (std::holds_alternative<std::monostate>(element))
        return;
    // Membership decides the direction: a first Shift-click on an element appends it, and a second
    // one on the same element removes it.
    const qsizetype at = window.Selection.indexOf(element);
    if (at < 0) {
        window.Selection.append(element);
        return;
    }
    window.Selection.removeAt(at);
    // An opening also carries its own mark, which has to be cleared along with the list entry. The
    // other sorts need just the removal.
    if (TPlane *const *plane = std::get_if<TPlane *>(&element))
        (*plane)->Selected = 0;
}

} // namespace

// Loading a number again replaces its cursor. A canvas already showing the old one changes at the
// next SetCursorNumber.
void TDirectDraw::SetDesignerCursor(int number, const QCursor &cursor) { DesignerCursors().insert(number, cursor); }

// The number is kept even when there is no canvas widget to set it on, so CursorNumber and Label33
// report the last one asked for.
void TDirectDraw::SetCursorNumber(int number)
{
    m_cursor = number;
    if (QWidget *canvas = Primary())
        canvas->setCursor(CursorOf(number));
}

// The press is offered in a fixed order: inner-angle handles, side text, then the tool of the edit
// mode. Whoever takes it early returns, so the steps below, such as clearing the selection, do not
// happen for that press.
void TDirectDraw::CanvasMouseDown(uint8_t button, Qt::KeyboardModifiers shift, int x, int y)
{
    if (!Drawing() || !BoundControl)
        return;
    TForm2 &window = *BoundControl;
    using Tool = TForm2::TCanvasTool;
    // The inner-angle tool's handles lie over the canvas: a press on one is theirs alone.
    if ((window.EditMode == TEditMode::Main || window.EditMode == TEditMode::BlockLayout) &&
        window.CanvasToolPress(Tool::InnerAngle, button, shift, x, y))
        return;
    MainWindow->ClearJustSaved();

    // Font20 is the font DrawCaption uses for the side text. Measuring with another one would make
    // the click area differ from the text on the canvas.
    const QFontMetrics metrics(vh::gdi::toQFont(Font20));
    const QRect side = window.GetViewSideRect(
        [&metrics](const QString &text) { return QSize(metrics.horizontalAdvance(text), metrics.height()); });
    if (side.contains(x, y)) {
        // The popup menu is shared, so the items that do not belong to the side text are hidden
        // before it opens. Separators keep their state.
        for (QAction *item : window.FPopupMenu1->Items())
            if (!item->isSeparator())
                item->setVisible(item->text() == QStringLiteral("Инвертировать сторону"));
        // The popup is placed in screen coordinates, while the event came in canvas coordinates.
        const QPoint screen = window.Canvas->mapToGlobal(QPoint(x, y));
        window.FPopupMenu1->Popup({screen.x(), screen.y()});
        return;
    }

    window.ClearConnectorHighlights();
    const bool withShift = shift.testFlag(Qt::ShiftModifier);
    // Shift with the right button ends here, after the connector highlights are cleared but before
    // a tool sees the press.
    if (button == 1 && withShift)
        return;
    // A left press with Shift must keep the selection, because ToggleShiftSelection below extends
    // it. Right and middle presses keep it as well.
    if (button == 0 && !withShift)
        ClearClickSelection(window, window.BlockFrames());

    TMainFrame *hit = nullptr;
    switch (window.EditMode) {
    case TEditMode::DecorLayout:
        // The plane's owner counts as the hit frame, so a Shift-click works on it in this mode
        // too.
        if (window.CanvasToolPress(Tool::Decor, button, shift, x, y) && window.DecorPlane)
            hit = window.DecorPlane->Owner;
        break;
    case TEditMode::Measuring:
        window.CanvasToolPress(Tool::Measuring, button, shift, x, y);
        break;
    case TEditMode::MuntinEditing: {
        window.CanvasToolPress(Tool::MuntinSet, button, shift, x, y);
        // The inset is a 200 pixel square against the property panel. The comparisons are strict,
        // so with its origin at x = 600 the columns 601 to 799 count. The set receives the press
        // first, and a press inside the square then resets it.
        const QPoint inset = window.GetInsetOrigin(200);
        if (window.EditedShpros && x > inset.x() && x < inset.x() + 200 && y > inset.y() && y < inset.y() + 200) {
            window.EditedShpros->Reset();
            return;
        }
        break;
    }
    case TEditMode::DistanceMeasuring:
        window.CanvasToolPress(Tool::Distance, button, shift, x, y);
        break;
    case TEditMode::Main:
    case TEditMode::BlockLayout:
        // With editing off, or when the direction arrow takes the press, the frames are not asked
        // and nothing is redrawn here.
        if (!window.EditEnabled || window.CanvasToolPress(Tool::DirectionArrow, button, shift, x, y))
            return;
        // The block's own tools come before the frames, so a press they take does not reach
        // EditClick and leaves hit empty.
        if (window.CanvasToolPress(Tool::BlockTools, button, shift, x, y)) {
            window.RedrawConstruction();
            return;
        }
        hit = EditClick(button, shift, x, y);
        break;
    }
    // This has to follow the click handling, since it reads the element the hit frame now has
    // highlighted.
    if (hit && withShift)
        ToggleShiftSelection(window, *hit);
    window.RedrawConstruction();
}

// The first frame to accept the press ends the search, so where frames overlap the one later in
// the block's list wins. The result tells CanvasMouseDown which frame a Shift-click applies to.
TMainFrame *TDirectDraw::EditClick(uint8_t button, Qt::KeyboardModifiers shift, int x, int y)
{
    const QList<TMainFrame *> frames = BoundControl->BlockFrames();
    for (auto it = frames.crbegin(); it != frames.crend(); ++it)
        if ((*it)->HandleEditClick(x, y, button, shift)) {
            // The sash and impost tools act on the frame whose opening the click left selected.
            if (button == 0) {
                // The current frame is asked for again after the click and need not be the one
                // that took it. Without an opening of its own selected, ActiveFrame becomes null;
                // other buttons leave ActiveFrame unchanged.
                TMainFrame *current = BoundControl->GetCurrentFrame();
                ActiveFrame = current && current->GetOwnSelectedPlane() ? current : nullptr;
            }
            return *it;
        }
    return nullptr;
}

void TDirectDraw::CanvasMouseMove(Qt::KeyboardModifiers /*shift*/, int x, int y)
{
    if (!Drawing() || !BoundControl || BoundControl->CloseWithoutAsking)
        return;
    TForm2 &window = *BoundControl;
    if (window.Label6)
        window.Label6->setText(QString::number(x));
    if (window.Label11)
        window.Label11->setText(QString::number(y));
    using Tool = TForm2::TCanvasTool;
    const QList<TMainFrame *> frames = window.BlockFrames();
    switch (window.EditMode) {
    case TEditMode::DecorLayout:
        // The tests run from left to right, so with an empty block or a frame of some wood kind
        // the decor tool is not told of the move, and the default cursor is set.
        if (!frames.isEmpty() && frames.first()->WoodKind() == TWoodKind::None &&
            window.CanvasToolMove(Tool::Decor, x, y)) {
            const TToolMode mode = frames.first()->EditMode;
            SetCursorNumber(static_cast<int>(mode) == 3 ? 5
                            : mode == TToolMode::Delete || mode == TToolMode::SectionHighlight ? 8
                                                                                                : DefaultCursor);
        } else {
            SetCursorNumber(DefaultCursor);
        }
        break;
    case TEditMode::Measuring:
        SetCursorNumber(window.CanvasToolMove(Tool::Measuring, x, y) ? CrossCursor : DefaultCursor);
        break;
    case TEditMode::MuntinEditing:
        // The set may change its picture with the pointer, so each move is followed by a redraw.
        // The cursor is left as it was.
        window.CanvasToolMove(Tool::MuntinSet, x, y);
        window.RedrawConstruction();
        break;
    case TEditMode::DistanceMeasuring:
        SetCursorNumber(window.CanvasToolMove(Tool::Distance, x, y) ? CrossCursor : DefaultCursor);
        break;
    case TEditMode::Main:
    case TEditMode::BlockLayout:
        MoveInEditMode(x, y);
        break;
    }
    // This stands after the switch so that the label shows the number chosen for this very move.
    if (window.Label33)
        window.Label33->setText(QString::number(m_cursor));
}

// The tools are asked in the same order as for a press, so the cursor announces the one a click
// would reach first.
void TDirectDraw::MoveInEditMode(int x, int y)
{
    using Tool = TForm2::TCanvasTool;
    if (BoundControl->CanvasToolMove(Tool::InnerAngle, x, y)) {
        // An active inner-angle tool claims every move, on a handle or not, so the handle is
        // looked up separately for the cursor.
        SetCursorNumber(BoundControl->InAngleTool->HandleAt(x, y) ? HandCursor : DefaultCursor);
        return;
    }
    if (BoundControl->CanvasToolMove(Tool::DirectionArrow, x, y)) {
        SetCursorNumber(HandCursor);
        return;
    }
    if (BoundControl->CanvasToolMove(Tool::BlockTools, x, y)) {
        BoundControl->RedrawConstruction();
        return;
    }
    TForm2 &window = *BoundControl;
    const QList<TMainFrame *> frames = window.BlockFrames();
    for (auto it = frames.crbegin(); it != frames.crend(); ++it) {
        TMainFrame &frame = **it;
        TWFrame *wood = AsWoodenFrame(&frame);
        // A wooden frame has its own hover test. A frame the pointer misses sets the default
        // cursor and passes on to the next; a hit further along sets the cursor again.
        if (!(wood ? wood->HoverAt(x, y) : frame.MouseMoveAt(x, y))) {
            SetCursorNumber(DefaultCursor);
            continue;
        }
        // While a size is being typed, dragging and display flags do not ask for a redraw. An
        // impost being inserted still does.
        const bool typing = window.SizeEntryPending;
        bool redraw = false;
        // A press that no bar took drags the whole block with it, constructions and connectors.
        if (frame.Dragged && window.BlockManager) {
            // The block moves by the step since the last event, so the press point must follow the
            // pointer. Pressed at 100, a move to 107 shifts by 7 and a move to 110 by 3; with the
            // point left at 100 the second shift would be 10.
            window.BlockManager->MoveBlock(x - frame.PressX, y - frame.PressY);
            frame.PressX = x;
            frame.PressY = y;
            redraw = !typing;
        }
        if (((frame.DisplayFlags & 1) && !typing) || frame.GetInsertingImpost())
            redraw = true;
        if (redraw)
            window.RedrawConstruction();
        // The mode is read after the hover call above, so the cursor matches the state that call
        // left behind.
        SetCursorNumber(ToolCursor(frame.EditMode));
        return;
    }
}

// In muntin editing the release belongs to the edited set alone. Otherwise the frames are asked
// from first to last, the reverse of the press, and the first to take it causes the redraw and
// ends the search.
void TDirectDraw::CanvasMouseUp(uint8_t button, Qt::KeyboardModifiers shift, int x, int y)
{
    if (!Drawing() || !BoundControl)
        return;
    TForm2 &window = *BoundControl;
    if (window.EditMode == TEditMode::MuntinEditing) {
        window.CanvasToolRelease(TForm2::TCanvasTool::MuntinSet, button, shift, x, y);
        window.RedrawConstruction();
        return;
    }
    for (TMainFrame *frame : window.BlockFrames())
        if (frame->MouseUpAt(x, y)) {
            window.RedrawConstruction();
            return;
        }
}
