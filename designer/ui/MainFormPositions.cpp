// Positions of the open order: the ordered counts they are held against, their deletion, and the
// defaults new positions start from.
#include "designer/core/MaterialLetters.h"
#include "designer/data/OVBase.h"
#include "designer/ui/ListFrm.h"
#include "designer/ui/MainForm.h"
#include "designer/ui/design/Form2.h"
#include "designer/ui/design/SpeedPos.h"
#include "designer/ui/design/block/BlockManager.h"
#include "designer/util/MessageUtils.h"
#include "platform/db/Statement.h"
#include "platform/ui/MessageBox.h"

#include <QAction>
#include <QMdiSubWindow>

namespace {

// A state above this marks items of the position in production.
constexpr int32_t LastEditableState = 1000;

// The buttons of the position bar that count as designed windows.
QList<TSpeedPos *> VisiblePositionButtons(QWidget *bar)
{
    QList<TSpeedPos *> buttons = bar->findChildren<TSpeedPos *>(Qt::FindDirectChildrenOnly);
    // isHidden() looks at the button's own state, so buttons still count while the whole bar is
    // off screen; a test with isVisible() would drop them.
    buttons.removeIf([](const TSpeedPos *b) { return b->isHidden() || b->FProduct != 0; });
    return buttons;
}

// Closes a window of the order without asking, its sub-window with it when it is an MDI child.
void CloseWithoutAsking(TListFrm &list, TForm2 *window)
{
    list.Remove(window);
    // Both settings must come before the close call, because closing is the moment when the
    // question about unsaved changes would be raised.
    window->CloseWithoutAsking = 1;
    window->SetModified(false);
    if (auto *sub = qobject_cast<QMdiSubWindow *>(window->parentWidget()))
        sub->close();
    else
        window->close();
}

void TakeFrameOutOfBlock(TForm2 &block, TMainFrame *frame)
{
    // The ties to other frames and the place in the block are undone first, and the block forgets
    // the frame last.
    block.BlockManager->DetachFromConnectors(frame);
    block.BlockManager->RemoveBlockPlace(frame);
    block.BlockManager->ForgetFrame(frame);
}

} // namespace

void TForm1::ConnectPositionCommands()
{
    // The menu entry and the tool button share one handler, so a change in N4Click reaches both.
    Command(QStringLiteral("N4"))->handle(this, &TForm1::N4Click);
    Command(QStringLiteral("ToolButton9"))->handle(this, &TForm1::N4Click);
    Command(QStringLiteral("N6"))->handle(this, &TForm1::N6Click);
    ConnectNewPositionCommands();
    ConnectCopyCommands();
}

// Tells whether the given numbers of new windows still fit the order. The arguments are additions,
// not totals. The first material over its limit is reported and ends the check, so the user sees
// one message at a time.
bool TForm1::CheckOrderedCounts(int32_t pvc, int32_t wood, int32_t alu)
{
    // An offer has no ordered counts to keep to, so anything fits.
    if (State.OfferOpen)
        return true;
    const struct {
        char Letter;
        int32_t Added;
        const char *Text;
    } materials[] = {{'P', pvc, "Количество ПВХ окон ("},
                     {'W', wood, "Количество деревянных окон ("},
                     {'A', alu, "Количество алюминиевых окон ("}};
    for (const auto &m : materials) {
        int32_t standard = 0, nonStandard = 0;
        // A material for which no stage counts are found is not limited at all; it is skipped, not
        // treated as zero ordered.
        if (!GetStageWindowCounts(QString(QLatin1Char(m.Letter)), standard, nonStandard))
            continue;
        const int32_t ordered = standard + nonStandard;
        // Wood-aluminium positions are added as wooden ones: they are held against the same row.
        const int32_t designed = GetNumWin(m.Letter) + (m.Letter == 'W' ? GetNumWin('V') : 0);
        // With 4 wooden and 2 wood-aluminium windows designed and 3 more to add, sum is 9: an
        // order of 8 refuses them, an order of 9 takes them.
        const int32_t sum = designed + m.Added;
        if (sum > ordered) {
            ShowMsg(QString::fromUtf8(m.Text) + QString::number(sum) +
                        QStringLiteral(") превысило количество заказанных (") + QString::number(ordered) +
                        QStringLiteral(")!"),
                    vh::ui::MbOk | vh::ui::MbIconWarning);
            return false;
        }
    }
    return true;
}

// Cuts the button's item count to the room left by the other visible buttons, then refreshes
// State.DesignedWindows and the counts shown in the windows. Returns false when it had to cut.
// With a null button it only recounts and returns true.
bool TForm1::FitPositionCount(TSpeedPos *button)
{
    int32_t designed = 0;
    for (const TSpeedPos *b : VisiblePositionButtons(Panel1))
        if (b != button)
            designed += b->ItemCount();
    bool fitted = true;
    if (button) {
        // With 10 windows planned and 7 on the other buttons, room is 3: a button asking for 5 is
        // set to 3, one asking for 2 is left alone.
        const int32_t room = State.PlannedWindows - designed;
        if (room < button->ItemCount()) {
            button->SetItemCount(room);
            fitted = false;
        }
        // The count is read back from the button, so the total includes the value after any cut.
        designed += button->ItemCount();
    }
    State.DesignedWindows = designed;
    ShowPositionCounts();
    return fitted;
}

// A window of another type becomes null in the cast, and the overload below answers null with
// false.
bool TForm1::DeletePosition(TDesignWindow *window) { return DeletePosition(dynamic_cast<TForm2 *>(window), false); }

// Takes one position out of the open order: production checks, the question, then the closing of
// its windows. No row is deleted here; the number is noted in State.DeletedPositions and the order
// is marked unsaved. False means that the position stays, whether refused or cancelled. noQuestion
// drops only the question, never the checks.
bool TForm1::DeletePosition(TForm2 *window, bool noQuestion)
{
    if (!window)
        return false;
    const QString number = QString::number(window->PosNumber);
    // The checks compare with stored rows of an order, so an offer or a window without a document
    // goes straight on.
    if (!State.OfferOpen && !State.NoDocument && OVBase) {
        vh::db::Statement wins(
            OVBase->Tr1, QStringLiteral("select state from WINS_LIST where \"ORDER\" = :order_id and pos = :pos"));
        wins.setParam(QStringLiteral("order_id"), State.OrderId);
        wins.setParam(QStringLiteral("pos"), window->PosNumber);
        wins.execute();
        // One item is enough to block the deletion: a state of 1000 still passes, 1001 does not.
        while (wins.fetch())
            if (wins.value(QStringLiteral("STATE")).asInt() > LastEditableState) {
                ShowMsg(QStringLiteral("Часть изделий позиции №") + number +
                            QStringLiteral(" находится в производстве.\nУдаление позиции невозможно."),
                        vh::ui::MbOk | vh::ui::MbIconError);
                return false;
            }
        QString reason;
        if (!OVBase->CheckDeletePosition(State.OrderId, window->PosNumber, reason)) {
            ShowMsg(QStringLiteral("Для позиции находятся в производстве следующие части:\n") + reason +
                        QStringLiteral("\nУдаление позиции невозможно."),
                    vh::ui::MbOk | vh::ui::MbIconError);
            return false;
        }
    }
    // Only a position whose button sits directly on Panel1 can be deleted; others are turned down
    // without a message.
    if (!window->PositionButton || window->PositionButton->parent() != Panel1)
        return false;
    if (!noQuestion && ShowMsg(QStringLiteral("Вы действительно хотите удалить позицию из заказа?"),
                               vh::ui::MbOkCancel | vh::ui::MbIconQuestion) != vh::ui::IdOk)
        return false;
    State.DeletedPositions << window->PosNumber;
    // The windows are collected before the first one closes, since the frames lead to their owners
    // only while the window is there. The contains() test keeps a window that owns several frames
    // from being closed twice.
    QList<TForm2 *> closing{window};
    for (TMainFrame *frame : window->BlockFrames())
        if (auto *member = dynamic_cast<TForm2 *>(frame->GetOwnerForm()); member && !closing.contains(member))
            closing << member;
    for (TForm2 *w : closing)
        CloseWithoutAsking(*ListFrm, w);
    // Null means that no remaining position is cut; the designed count is just taken again from
    // the visible buttons.
    FitPositionCount(nullptr);
    State.Saved = false;
    return true;
}

// Deletes the active position, or all positions of a block when the block's own window is active.
// Either way the glass menu and the prices are brought up to date afterwards.
void TForm1::N4Click()
{
    TForm2 *window = TForm2::GetActiveDesignWindow(true);
    if (!window) {
        ShowMsg(QStringLiteral("Не выбрана позиция для удаления"), vh::ui::MbOk | vh::ui::MbIconWarning, true);
        return;
    }
    if (!window->BlockPosition) {
        // The frame and its block are looked up before the deletion, while the window is still
        // open. The block lets go of the frame only after DeletePosition succeeds, so a refusal or
        // Cancel leaves the block whole.
        const QList<TMainFrame *> frames = window->BlockFrames();
        TMainFrame *frame = frames.isEmpty() ? nullptr : frames.first();
        TForm2 *block = frame ? FindBlockWindowOfFrame(frame) : nullptr;
        if (!DeletePosition(window, false))
            return;
        if (block)
            TakeFrameOutOfBlock(*block, frame);
    } else {
        // One question covers the whole block; the members are then deleted without asking again.
        if (ShowMsg(QStringLiteral("Вы действительно хотите удалить позиции блока из заказа?"),
                    vh::ui::MbOkCancel | vh::ui::MbIconQuestion) != vh::ui::IdOk)
            return;
        // The result is not consulted: if a member is refused, those deleted before it still call
        // for the updates below.
        DeleteBlockPositions(window);
    }
    // The deleted positions' glass units leave the order's glass menu, their prices its totals.
    StartGlassMenuUpdate();
    RecalcAllKeepModified();
}

// Deletes the members from the front and closes the block window once no frame is left. A member
// that cannot be deleted ends the work with false: the block stays open with the remaining frames,
// and the members already deleted are not brought back.
bool TForm1::DeleteBlockPositions(TForm2 *block)
{
    // The frame list is read again on every pass because TakeFrameOutOfBlock shortens it; without
    // that call the same first frame would come up forever.
    while (!block->BlockManager->Frames().isEmpty()) {
        TMainFrame *frame = block->BlockManager->Frames().first();
        auto *member = dynamic_cast<TForm2 *>(frame->GetOwnerForm());
        if (!member || member == block || !DeletePosition(member, true))
            return false;
        // The member's window is freed later, with its frame: the block lets go of it now.
        TakeFrameOutOfBlock(*block, frame);
    }
    CloseWithoutAsking(*ListFrm, block);
    return true;
}

// Returned by value, so the caller's copy is untouched by later changes to the defaults until
// RestoreDefaults puts it back.
TOldWinsParams TForm1::SaveDefaults() const { return State.WindowDefaults; }

void TForm1::RestoreDefaults(const TOldWinsParams &saved) { State.WindowDefaults = saved; }

// Makes the given window the pattern for new positions by copying its hardware, profile, glass and
// colour choices into State.WindowDefaults.
void TForm1::TakeDefaultsFromWindow(const TForm2 &window)
{
    TWindowDefaults &d = State.WindowDefaults;
    d.IdFurSys = window.IdFurSys;
    d.IdSubFur = window.IdSubFur;
    d.IdShtpStyle = window.IdShtpStyle;
    d.IdShtp = window.IdShtp;
    d.IdShtpRes = window.IdShtpRes;
    d.Letter = MaterialLetterCode(window.Mat);
    d.Glass = window.GlassDescr;
    d.IdProfSys = window.IdProfSys;
    d.IdClr = window.IdClr;
    d.IdClrDop = window.IdClrDop;
    d.Sides = window.Sides;
    d.WnkColor = window.WnkColor;
    d.AllKras = window.AllKras;
    d.PrmKras = window.PrmKras;
    d.WoodColors = window.WoodColors;
    // The seal is the exception: it is not taken from the window but reset to the default.
    d.SealColor = 0;
    d.DefaultSeal = 1;
}

void TForm1::ShowPositionCounts()
{
    if (!ListFrm)
        return;
    // Each window receives the same two order-wide numbers, so State.DesignedWindows must be
    // updated before this call, as FitPositionCount does.
    for (TForm2 *window = ListFrm->First(); window; window = ListFrm->Next())
        window->ShowOrderCounts(State.DesignedWindows, State.PlannedWindows);
}
