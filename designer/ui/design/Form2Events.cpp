// The form events of the design window: showing, painting, resizing and closing.
#include "designer/model/MainWindowLink.h"
#include "designer/model/muntin/Shpros.h"
#include "designer/ui/design/Form2.h"
#include "designer/ui/design/SpeedPos.h"
#include "designer/util/MessageUtils.h"
#include "platform/ui/MessageBox.h"

#include <QCloseEvent>
#include <exception>

void TForm2::FormShow()
{
    UpdateColorLabels();
    RedrawConstruction();
}

void TForm2::FormPaint()
{
    try {
        RedrawConstruction();
    } catch (const std::exception &) {
        ShowMsg(QStringLiteral("FormPaint"), vh::ui::MbOk);
    }
}

// Resize events also arrive while the window is being torn down or no order is open, and drawing
// must not start then. m_destroyed is tested first for that reason.
void TForm2::FormResize()
{
    if (m_destroyed || !MainWindow || MainWindow->NoOrderOpen())
        return;
    try {
        FormShow();
    } catch (const std::exception &) {
        // A failed redraw while resizing shows again with the next paint.
    }
}

// Muntin editing is ended before the question about unsaved changes, so the window is back in the
// main mode even if the user then decides not to close.
bool TForm2::FormCloseQuery()
{
    if (EditMode == TEditMode::MuntinEditing) {
        if (EditedShpros)
            EditedShpros->Reset();
        SetEditMode(TEditMode::Main);
    }
    if (CloseWithoutAsking || !MainWindow || MainWindow->Closing() || MainWindow->NoOrderOpen())
        return true;
    return MainWindow->CheckUnsavedChanges(this);
}

void TForm2::FormClose()
{
    if (PositionButton) {
        // The button's link to this window is cut before the button is let go.
        PositionButton->ClearWindowLink();
        PositionButton.reset();
    }
    ClearAllImpostItems();
    ClearAllGlassItems();
    // Qt tests this attribute after the close event was accepted, so setting it here still gets
    // the window deleted by this very close.
    setAttribute(Qt::WA_DeleteOnClose);
}

void TForm2::CheckBox1Click() { RedrawConstruction(); }

void TForm2::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The deferred panels must exist before FormShow updates labels and draws.
    DeferredPanels.build();
    DrawOnFirstShow = 0;
    FormShow();
}

void TForm2::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    FormResize();
}

void TForm2::closeEvent(QCloseEvent *event)
{
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
}
