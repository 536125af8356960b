// What the position button does: going to its position, its menu and the Shift-drag that makes
// an offer product its position's main version.
#include "designer/model/MainWindowLink.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/opening/Plane.h"
#include "designer/ui/design/Form2.h"
#include "designer/ui/design/SpeedPos.h"
#include "designer/ui/design/block/BlockManager.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDrag>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMimeData>
#include <QToolTip>

namespace {

// Measured as a Manhattan length from the press point: a move of 6 across and 4 down makes 10 and
// starts the drag, while 5 and 4 make 9 and still count as part of a click.
constexpr int DragThreshold = 10;

using TBar = TMainWindowLink::TPositionBar;

QList<TSpeedPos *> ButtonsIn(TBar bar)
{
    QWidget *widget = TSpeedPos::Bar(bar);
    return widget ? widget->findChildren<TSpeedPos *>(Qt::FindDirectChildrenOnly) : QList<TSpeedPos *>{};
}

// Every button of the bar drawn plain; released too, but for the one to keep.
void PlainButtons(TBar bar, bool release, const TSpeedPos *keep)
{
    for (TSpeedPos *button : ButtonsIn(bar)) {
        if (button == keep)
            continue;
        button->SetHighlighted(false);
        if (release)
            button->setChecked(false);
    }
}

// Has to run after the PlainButtons calls, which would otherwise turn these buttons plain again.
void HighlightListsOf(const TForm2 &window)
{
    for (TSpeedPos *button : window.BlockLinkButtons + window.ProductButtons)
        button->SetHighlighted(true);
}

// The window, or its MDI sub-window, shown and made the active one.
void ShowWindow(TForm2 &window)
{
    window.show();
    // A window inside the MDI area has a QMdiSubWindow as its parent, and it is that sub-window
    // the area activates. For a window with any other parent, show() is all that happens.
    if (auto *sub = qobject_cast<QMdiSubWindow *>(window.parentWidget())) {
        sub->show();
        if (QMdiArea *area = sub->mdiArea())
            area->setActiveSubWindow(sub);
    }
}

// The temporary tools of the active window end before another position comes up.
void EndTemporaryTools(TForm2 &active)
{
    switch (active.EditMode) {
    case TEditMode::DecorLayout:
        if (active.DecorPlane)
            active.DecorPlane->SetDecorEditing(false);
        break;
    case TEditMode::Measuring:
        if (active.MeasuringTool)
            active.EndMeasuring();
        break;
    case TEditMode::DistanceMeasuring:
        if (active.DistanceTool)
            active.EndMeasuring();
        break;
    default:
        break;
    }
}

// The frames are paused and the placements restored before the window is shown. This button is the
// only one in the three bars that may stay pressed, because the first two calls keep none.
void ShowBlockLayout(TForm2 &window, TSpeedPos *button)
{
    window.Edit2->setEnabled(false);
    window.edAddPrice->setEnabled(false);
    if (window.BlockManager) {
        for (TMainFrame *frame : window.BlockManager->Frames())
            frame->PauseEditMode(true);
        window.BlockManager->RestorePlacements();
    }
    window.SetBlockModified();
    PlainButtons(TBar::Positions, true, nullptr);
    PlainButtons(TBar::Products, true, nullptr);
    PlainButtons(TBar::BlockPositions, true, button);
    HighlightListsOf(window);
    ShowWindow(window);
    // Handles the pending show and layout events first, so that NormSizeTBClick runs on a window
    // that is already on screen.
    QApplication::processEvents();
    window.NormSizeTBClick();
}

// Highlighting and pressed state are cleared separately here. Both bars lose their highlight, but
// only one is released: the position buttons when the window has a DelegateWindow, the product
// buttons when it has none. The other bar keeps its pressed button, so a product and its position
// can be seen together.
void ShowPosition(TForm2 &window, TSpeedPos *button)
{
    const QList<TMainFrame *> frames = window.BlockManager ? window.BlockManager->Frames() : QList<TMainFrame *>{};
    for (TMainFrame *frame : frames) {
        frame->ShownInOwnerWindow = 0;
        frame->PauseEditMode(false);
    }
    if (!frames.isEmpty() && MainWindow)
        MainWindow->SetLastMarking(frames.last()->Marking);
    PlainButtons(TBar::BlockPositions, true, nullptr);
    PlainButtons(TBar::Positions, false, nullptr);
    if (window.DelegateWindow)
        PlainButtons(TBar::Positions, true, button);
    PlainButtons(TBar::Products, false, nullptr);
    if (!window.DelegateWindow)
        PlainButtons(TBar::Products, true, button);
    HighlightListsOf(window);
    ShowWindow(window);
    QApplication::processEvents();
    QApplication::processEvents();
    window.NormSizeTBClick();
    window.NormSizeTBClick();
}

} // namespace

void TSpeedPos::GoToPosition()
{
    // Comes before EditMode is read below, since the active window may be this button's own. The
    // three modes with temporary tools have no branch of their own further down.
    if (TForm2 *active = TForm2::GetActiveDesignWindow(false))
        EndTemporaryTools(*active);
    if (TForm2 *window = FWindow) {
        // The window becomes an MDI child before anything shows it, so that ShowWindow finds a
        // sub-window to activate.
        if (!qobject_cast<QMdiSubWindow *>(window->parentWidget()) && MainWindow)
            MainWindow->MakeMdiChild(window);
        SetPressed(true);
        if (window->BlockManager)
            window->BlockManager->UpdatePrices();
        if (OrderOpen())
            window->QueueGlassMenuRefresh();
        if (window->EditMode == TEditMode::BlockLayout)
            ShowBlockLayout(*window, this);
        else if (window->EditMode == TEditMode::Main)
            ShowPosition(*window, this);
        // Does not depend on the edit mode: for a window in neither of the two modes above, this
        // is the only place that shows it.
        if (window->Unprojected) {
            ShowWindow(*window);
            QApplication::processEvents();
        }
    }
    // Runs even when the button has no window, so the count shown still follows the button
    // clicked.
    if (MainWindow)
        MainWindow->SetLastCountText(QString::number(FQuantity));
}

void TSpeedPos::mousePressEvent(QMouseEvent *event)
{
    // Every press sets the flag afresh, so a plain click on a product button can't inherit an
    // armed drag from an earlier press.
    m_dragArmed = event->button() == Qt::LeftButton && (event->modifiers() & Qt::ShiftModifier) && IsProduct();
    m_dragStart = event->position().toPoint();
    QToolButton::mousePressEvent(event);
}

void TSpeedPos::mouseMoveEvent(QMouseEvent *event)
{
    // The hint needs both no mouse button and no modifier. Once Shift goes down, the next move
    // empties the tooltip and hides it.
    const bool idle = event->buttons() == Qt::NoButton && event->modifiers() == Qt::NoModifier;
    const QString hint = IsProduct() && idle ? QStringLiteral("Shift для смены продукта") : QString();
    setToolTip(hint);
    if (hint.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(event->globalPosition().toPoint(), hint, this);
    if (m_dragArmed && (event->buttons() & Qt::LeftButton) &&
        (event->position().toPoint() - m_dragStart).manhattanLength() >= DragThreshold) {
        // Disarmed before exec(), which runs its own event loop until the drop; a move arriving
        // meanwhile must not start a second drag.
        m_dragArmed = false;
        // Takes the button out of its down state, so that a release after the drag is not counted
        // as a click that would go to the product's position.
        setDown(false);
        // Qt disposes of the QDrag once the drag is over, and the drag owns its mime data, so
        // neither is deleted here.
        auto *drag = new QDrag(this);
        drag->setMimeData(CreateDragData());
        drag->exec(Qt::MoveAction);
        return;
    }
    QToolButton::mouseMoveEvent(event);
}

void TSpeedPos::mouseReleaseEvent(QMouseEvent *event)
{
    m_dragArmed = false;
    QToolButton::mouseReleaseEvent(event);
}

void TSpeedPos::contextMenuEvent(QContextMenuEvent *event)
{
    // Only the pressed button offers the menu. The event is accepted either way, which keeps a
    // right click on another button from passing on to the bar.
    QMenu *menu = isChecked() && MainWindow ? MainWindow->PositionButtonMenu() : nullptr;
    if (menu)
        menu->popup(event->globalPos());
    event->accept();
}

QMimeData *TSpeedPos::CreateDragData() const
{
    auto *data = new QMimeData;
    // Plain text in three parts: process 4120, position 5 and product 2 give "4120 5 2".
    // DraggedButton relies on this order and on the single spaces.
    data->setData(QString::fromLatin1(MimeType), QByteArray::number(QCoreApplication::applicationPid()) + ' ' +
                                                     QByteArray::number(FNumber) + ' ' + QByteArray::number(FProduct));
    return data;
}

TSpeedPos *TSpeedPos::DraggedButton(const QMimeData *data)
{
    if (!data)
        return nullptr;
    // Data without this format comes back empty and splits into a single part, so foreign drags
    // are refused here.
    const QList<QByteArray> parts = data->data(QString::fromLatin1(MimeType)).split(' ');
    if (parts.size() != 3)
        return nullptr;
    bool pidOk = false, numberOk = false, productOk = false;
    const qint64 pid = parts[0].toLongLong(&pidOk);
    const int32_t number = parts[1].toInt(&numberOk);
    const int32_t product = parts[2].toInt(&productOk);
    // Another program's drag names none of our buttons.
    if (!pidOk || !numberOk || !productOk || pid != QCoreApplication::applicationPid())
        return nullptr;
    // The button is looked up by its numbers and no pointer is carried, so one that was freed
    // during the drag is simply not found.
    for (TSpeedPos *button : ButtonsIn(TBar::Products))
        if (button->FNumber == number && button->FProduct == product)
            return button;
    return nullptr;
}

bool TSpeedPos::AcceptsProduct(const TSpeedPos *product) const
{
    return product && parentWidget() && parentWidget() == Bar(TBar::Positions) && FWindow && product->FWindow &&
           !FWindow->DelegateWindow && product->FWindow->DelegateWindow == FWindow;
}

void TSpeedPos::TakeProduct(TSpeedPos *product)
{
    TForm2 *main = FWindow;
    TForm2 *other = product->FWindow;
    // Needs AcceptsProduct to have held, as both windows are followed unchecked. The buttons stay
    // in their bars with their own FNumber and FProduct; only the windows behind them change. Say
    // window M is the main version with index 0 and P is product 2: afterwards this button leads
    // to P with index 0, the product's button leads to M with index 2, and M delegates to P.
    std::swap(FWindow, product->FWindow);
    // The holders must be swapped along with FWindow; otherwise each window would hold, and later
    // free, the other one's button.
    main->PositionButton.swap(other->PositionButton);
    std::swap(main->ProductIndex, other->ProductIndex);
    std::swap(main->ProductButtons, other->ProductButtons);
    const QString caption = main->windowTitle();
    main->setWindowTitle(other->windowTitle());
    other->setWindowTitle(caption);
    other->DelegateWindow = nullptr;
    // The position's other products follow their new main version.
    for (TSpeedPos *button : ButtonsIn(TBar::Products))
        if (button->FWindow && button->FWindow != main && button->FWindow->DelegateWindow == main)
            button->FWindow->DelegateWindow = other;
    main->DelegateWindow = other;
    // Both buttons are released first; GoToPosition then presses this one and shows its new
    // window.
    setChecked(false);
    product->setChecked(false);
    GoToPosition();
    if (MainWindow)
        MainWindow->ReloadDiscountsAndRecalc();
}

void TSpeedPos::dragEnterEvent(QDragEnterEvent *event)
{
    if (AcceptsProduct(DraggedButton(event->mimeData())))
        event->acceptProposedAction();
    else
        event->ignore();
}

void TSpeedPos::dragMoveEvent(QDragMoveEvent *event)
{
    if (AcceptsProduct(DraggedButton(event->mimeData())))
        event->acceptProposedAction();
    else
        event->ignore();
}

void TSpeedPos::dropEvent(QDropEvent *event)
{
    TSpeedPos *product = DraggedButton(event->mimeData());
    // Tested again at the drop because TakeProduct follows the product and both windows without
    // checks. A null product fails the test as well.
    if (!AcceptsProduct(product)) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    TakeProduct(product);
}
