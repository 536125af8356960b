// "Позиция" > "Сохранить": the current position stored at once, with the rows of the positions
// whose buttons are hidden.
#include "designer/data/OVBase.h"
#include "designer/data/PositionChanged.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/ui/MainForm.h"
#include "designer/ui/design/Form2.h"
#include "designer/ui/design/SpeedPos.h"
#include "designer/ui/design/block/BlockManager.h"
#include "designer/util/MessageUtils.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Application.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiHandler.h"

// Stores the active position at once and, in the same transaction, deletes the rows of positions
// whose buttons are hidden. The buttons are first sorted into hidden positions and a count of
// designed windows, then the refusals are shown, and only after them does the writing start. An
// error rolls the writes back, and a position reported as changed can lead to a second run of the
// method.
void TForm1::N6Click()
{
    QList<int32_t> hidden;
    int32_t designed = 0;
    for (const TSpeedPos *button : Panel1->findChildren<TSpeedPos *>(Qt::FindDirectChildrenOnly)) {
        // Buttons with a nonzero FProduct stay out of both results: they are neither deleted nor
        // counted as windows.
        if (button->FProduct != 0)
            continue;
        if (button->isHidden())
            hidden << button->PositionNumber();
        else
            designed += button->ItemCount();
    }
    // Every refusal comes before anything is written: a refused save leaves no pending change in
    // the shared write transaction.
    if (State.PlannedWindows < designed) {
        // With 10 windows ordered and visible buttons of 6 and 5 items, designed is 11 and the
        // save stops here; exactly 10 passes.
        ShowMsg(QStringLiteral("Количество спроектированных окон (") + QString::number(designed) +
                    QStringLiteral(") превысило количество заказанных (") + QString::number(State.PlannedWindows) +
                    QStringLiteral(").\r\nСОХРАНЕНИЕ спроектированных окон НЕ ВОЗМОЖНО. Приведите в соответствие "
                                   "количества окон и повторите попытку сохранения!"),
                vh::ui::MbOk | vh::ui::MbIconWarning);
        return;
    }
    TForm2 *active = TForm2::GetActiveDesignWindow(false);
    // Without an active window or a current frame there are no sizes to check, and the save goes
    // on with the hidden rows and the order state.
    if (const TMainFrame *frame = active ? active->GetCurrentFrame() : nullptr;
        frame && !(frame->HorzSizesKnown && frame->VertSizesKnown)) {
        ShowMsg(QStringLiteral("Размеры окна не установлены! Перед закрытием или сохранением окна установите его "
                               "размеры!"),
                vh::ui::MbOk | vh::ui::MbIconWarning);
        return;
    }
    if (!OVBase)
        return;
    vh::db::Transaction &tr = OVBase->TrW;
    try {
        tr.startIfNotActive();
        for (const int32_t pos : hidden)
            OVBase->DeletePosition(State.OrderId, pos);
        // A position with items in production is not written again, yet the deletions and the new
        // order state are still committed.
        if (active && active->PositionButton && active->PositionButton->InProductionCount() == 0)
            active->BlockManager->SavePosition();
        OVBase->CalcOrderState(State.OrderId);
        tr.commit();
    } catch (const TPositionChanged &changed) {
        // The rollback comes before the answer is sought, so a repeated call starts from a closed
        // transaction and gathers the hidden rows and counts afresh.
        tr.rollbackIfActive();
        if (AnswerChangedPosition(changed))
            N6Click();
    } catch (const std::exception &e) {
        tr.rollbackIfActive();
        vh::ui::messageBox(vh::ui::failureText(e),
                           QStringLiteral("Ошибка при сохранении позиции заказа. Позиция заказа не сохранена!"),
                           vh::ui::MbOk | vh::ui::MbIconError);
    }
}
