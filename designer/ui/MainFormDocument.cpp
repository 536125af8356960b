// The small commands of the main window over its layout and the position windows.
#include "designer/ui/ListFrm.h"
#include "designer/core/StartupFlags.h"
#include "designer/ui/MainForm.h"

#include "designer/core/LocalSettings.h"
#include "common/forms/WhatsNewFrm.h"
#include "designer/ui/design/Form2.h"
#include "designer/util/MessageUtils.h"
#include "platform/ui/Command.h"
#include "platform/ui/MessageBox.h"
#include "designer/util/InstallFolder.h"

#include <QAction>
#include <QLabel>
#include <QMdiSubWindow>
#include <QScrollArea>

// Carries out the main window's small commands on its bars, status panels and position windows.
// Most act either on the active design window or on all windows in a walk of ListFrm, which keeps
// the walk's position itself, so one walk must finish before another starts. ListFrm is used
// without a null check in those walks and has to exist by then.
void TForm1::SetMarkupOnItems(bool on, bool recalculate)
{
    State.MarkupOnItems = on;
    QLabel *panel = Panels[2];
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setText(on ? QStringLiteral("В") : QStringLiteral("И"));
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    // The recalculation marks every window's prices outdated and re-prices the items first.
    if (recalculate && !(LocalSettings && LocalSettings->GetHandPrice()))
        ReloadDiscountsAndRecalc(false);
}

void TForm1::RelayoutPositionBars()
{
    // Asks for the explicit hidden flag rather than visibility, so a bar inside a window that is
    // not yet on screen still counts as shown and is restored properly.
    const bool blockButtons = !PnlBlkPosBtn->isHidden();
    const bool positions = !PageScroller1->isHidden();
    const bool products = !PageScroller2->isHidden();
    // Hidden and shown again, the bars are laid out anew in their order.
    PnlBlkPosBtn->hide();
    PageScroller1->hide();
    PageScroller2->hide();
    PageScroller2->setVisible(products);
    PageScroller1->setVisible(positions);
    PnlBlkPosBtn->setVisible(blockButtons);
    // The panel places itself anew: collapsed beside the bars, then in its smallest form.
    if (PricePanel && !OrderFromCommandLine) {
        PricePanel->showMaximized();
        PricePanel->showMinimized();
    }
}

QWidget *TForm1::PositionBar(TPositionBar bar) const
{
    switch (bar) {
    case TPositionBar::Positions:
        return Panel1;
    case TPositionBar::BlockPositions:
        return PnlBlkPosBtn;
    case TPositionBar::Products:
        return PnlProducts;
    }
    return nullptr;
}

void TForm1::MakeMdiChild(TDesignWindow *window)
{
    // Only TForm2 windows are handed to the list form; another kind of design window, or null, is
    // ignored.
    if (auto *form = dynamic_cast<TForm2 *>(window))
        ListFrm->MakeMdiChild(form);
}

void TForm1::ResetViewDirections()
{
    for (TForm2 *window = ListFrm->First(); window; window = ListFrm->Next()) {
        if (!window->ChangeViewTB->isChecked())
            continue;
        // Called directly because setting the checked state from code does not emit a click. The
        // button is still checked while the handler runs and is released afterwards.
        window->ChangeViewTBClick();
        window->ChangeViewTB->setChecked(false);
    }
    ListFrm->First(false);
}

void TForm1::N62Click()
{
    // No path means there is nothing to show, and the command ends without a message.
    const std::optional<QString> path = InstallPath(QStringLiteral("WhatsNew/designer/WhatsNew.txt"));
    if (!path)
        return;
    TfrmWhatsNew viewer(this);
    viewer.ShowFile(*path, QString());
}

void TForm1::miComplectClick()
{
    TForm2 *window = TForm2::GetActiveDesignWindow(false);
    if (window && window->Unprojected)
        window->ShowWorkElements();
    else
        ShowMsg(QStringLiteral("Комплектация задается только для непроектируемой позиции"),
                vh::ui::MbOk | vh::ui::MbIconWarning, true);
}

void TForm1::SetKitMenuEnabled(bool enabled) { Command(QStringLiteral("miComplect"))->setWanted(enabled); }

void TForm1::btCloseClick()
{
    if (TForm2 *window = TForm2::GetActiveDesignWindow(false)) {
        // As an MDI child the window sits inside a subwindow, and that frame is what must be
        // closed; otherwise the window closes itself.
        auto *sub = qobject_cast<QMdiSubWindow *>(window->parentWidget());
        // Closing can be refused, and then close returns false and the main window keeps its
        // document state. The window is not touched afterwards, since closing may have destroyed
        // it.
        if (sub ? sub->close() : window->close())
            SetNoDocumentState(true);
        return;
    }
    // Reached only when no design window is active.
    CheckUnsavedChanges(nullptr);
}

void TForm1::ShowCloseButton()
{
    QAction *close = Action(QStringLiteral("btClose"));
    close->setVisible(true);
    vh::ui::setEntryEnabled(close, true);
}

void TForm1::btCloseMouseMove()
{
    QAction *button = Action(QStringLiteral("btClose"));
    const QString hint = IsCommPropOpen() ? QStringLiteral("Закрыть ком.предложение") : QStringLiteral("Закрыть заказ");
    // Mouse moves come in quick succession, so the hint is set only when its text really changes.
    if (button->toolTip() != hint)
        button->setToolTip(hint);
}

// The list holds plain pointers and no ownership, so it is good only while those windows stay
// open.
QList<QObject *> TForm1::PositionWindows()
{
    QList<QObject *> windows;
    for (TForm2 *window = ListFrm->First(); window; window = ListFrm->Next())
        windows << window;
    return windows;
}

// Same windows in the order of their position numbers, for callers that depend on that sequence.
QList<TDesignWindow *> TForm1::PositionWindowsByNumber()
{
    QList<TDesignWindow *> windows;
    for (TForm2 *window = ListFrm->FirstByNumber(); window; window = ListFrm->NextByNumber())
        windows << window;
    return windows;
}

void TForm1::RememberGlass(const TGlassDescr &descr)
{
    State.RememberedGlass = descr;
    State.DefaultParamsSet = true;
}
