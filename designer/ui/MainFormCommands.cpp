// Small commands of the main window that forward to the active design window or write a file.
#include "designer/ui/MainForm.h"

#include "common/files/FileCont.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/orders/forms/MesMngr.h"
#include "designer/ui/design/Form2.h"
#include "designer/ui/design/UndoCls.h"
#include "designer/ui/design/block/BlockManager.h"
#include "designer/ui/design/canvas/DirectDraw.h"
#include "designer/util/MessageUtils.h"
#include "platform/binary/BinaryIO.h"
#include "platform/ui/MessageBox.h"

#include <QFile>

void TForm1::UndoClick()
{
    TForm2 *window = TForm2::GetActiveDesignWindow(true);
    if (!window || !window->UndoStack)
        return;
    // value(0) gives null for a window without frames, which lets the undo go on. Only the first
    // frame's own valves are looked at.
    const TMainFrame *first = window->BlockManager->Frames().value(0);
    if (first && !first->VentValves.isEmpty()) {
        ShowMsg(QStringLiteral("Невозможно отменить действие т.к. присутствует вентиляционный клапан"),
                vh::ui::MbOk | vh::ui::MbIconInformation);
        return;
    }
    window->UndoStack->Undo();
    window->RedrawConstruction();
    // The active frame was chosen before the undo, so the canvas must not go on using it.
    if (DDraw)
        DDraw->ActiveFrame = nullptr;
    window->UpdateSashButtons(true);
    // An undo counts as a change too, so closing the order will ask about this position.
    window->SetModified(true);
}

void TForm1::InsertImpost(bool vertical)
{
    TForm2 *window = TForm2::GetActiveDesignWindow(true);
    if (!window)
        return;
    if (vertical)
        window->VertImpTBClick();
    else
        window->HorImpTBClick();
    // The finishing step runs on each frame of the window, whichever one took the impost, and
    // before the redraw so that the picture shows its result.
    for (TMainFrame *frame : window->BlockManager->Frames())
        frame->FinishImpostInsert();
    window->RedrawConstruction();
}

// Writes the numbers 1 to 5 to a file in the current directory, replacing its contents. If the
// file cannot be opened, nothing happens and no message appears.
void TForm1::N30Click()
{
    QFile file(QStringLiteral("guid.vhgd"));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    QByteArray bytes;
    vh::bin::BinaryWriter out(&bytes);
    for (int32_t value = 1; value <= 5; ++value)
        out.i32(value);
    file.write(bytes);
}

// Sums the counts of enabled extras by kind. Kinds 1 and 5 share a total, so a row of 2 and a row
// of 3 give 5 extra profiles; kinds without a case are left out.
TDocExtrasCounts TForm1::CountExtraRowsByKind() const
{
    TDocExtrasCounts counts;
    for (const TPricedExtra &extra : State.PricedExtras) {
        if (!extra.Enabled)
            continue;
        switch (extra.Kind) {
        case 3:
            counts.Drips += extra.Count;
            break;
        case 2:
            counts.Sills += extra.Count;
            break;
        case 4:
            counts.Nets += extra.Count;
            break;
        case 1:
        case 5:
            counts.ExtraProfiles += extra.Count;
            break;
        case 10:
            counts.SillCaps += extra.Count;
            break;
        default:
            break;
        }
    }
    return counts;
}

// Needs an order number, so nothing opens for an offer whose OrderId is -1.
void TForm1::N72Click()
{
    if (!State.NoDocument && State.OrderId >= 0 && MesMngr)
        MesMngr->ShowFor(1, State.OrderId);
}

// Does not test OrderId as N72Click does, because OpenOrderFiles also serves offers, which have no
// need of a number.
void TForm1::N74Click()
{
    if (State.NoDocument)
        return;
    OpenOrderFiles(State.OrderId);
}

void TForm1::OpenOrderFiles(int32_t ordersId)
{
    if (!FileCont)
        return;
    // An offer keeps its files in memory, saved with the offer file.
    if (State.OfferOpen)
        FileCont->EditFiles(-1, &State.OfferFiles);
    else
        FileCont->EditFiles(ordersId, QStringList());
    // A changed file list marks the order's data as changed, which makes the closing ask whether
    // to save.
    if (FileCont->Changed())
        State.OrderDataChanged = true;
}

// A menu item and its tool button share one handler, as N72 and ToolButton24 do, so both entries
// must be kept in step.
void TForm1::ConnectSmallCommands()
{
    Command(QStringLiteral("N72"))->handle(this, &TForm1::N72Click);
    Command(QStringLiteral("ToolButton24"))->handle(this, &TForm1::N72Click);
    Command(QStringLiteral("N74"))->handle(this, &TForm1::N74Click);
    Command(QStringLiteral("ToolButton25"))->handle(this, &TForm1::N74Click);
    Command(QStringLiteral("miUndo"))->handle(this, &TForm1::UndoClick);
    Command(QStringLiteral("N23"))->handle(this, &TForm1::N23Click);
    Command(QStringLiteral("N24"))->handle(this, &TForm1::N24Click);
    Command(QStringLiteral("N30"))->handle(this, &TForm1::N30Click);
    Command(QStringLiteral("ToolButton29"))->handle(this, &TForm1::ToolButton29Click);
    Command(QStringLiteral("N63"))->handle(this, &TForm1::N63Click);
}
