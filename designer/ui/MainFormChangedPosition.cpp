// A position saved by another user since this one opened it: the save writes nothing and the
// user either takes the stored position or keeps his own as a new one.
#include "designer/data/PositionChanged.h"
#include "designer/orders/forms/SelDopsFrm.h"
#include "designer/ui/ListFrm.h"
#include "designer/ui/MainForm.h"
#include "designer/ui/design/Form2.h"
#include "designer/ui/design/SpeedPos.h"
#include "designer/ui/design/block/BlockManager.h"
#include "platform/ui/MessageBox.h"

#include <QMetaObject>

namespace {

TForm2 *ChangedPositionWindow(TListFrm &list, int32_t pos)
{
    for (TForm2 *window = list.First(); window; window = list.Next())
        if (!window->BlockPosition && window->PosNumber == pos)
            return window;
    return nullptr;
}

// The position's additional items go with its window to the new number.
void MoveChangedPositionItems(int32_t from, int32_t to)
{
    vh::db::DataSet *rows = SelDopsWindow ? SelDopsWindow->ItemRows() : nullptr;
    if (!rows)
        return;
    for (rows->first(); !rows->eof(); rows->next())
        if (rows->fieldByName(QStringLiteral("POS")).asInteger() == from) {
            rows->edit();
            rows->fieldByName(QStringLiteral("POS")).setValue(to);
            rows->post();
        }
}

} // namespace

bool TForm1::AnswerChangedPosition(const TPositionChanged &changed)
{
    TForm2 *window = ChangedPositionWindow(*ListFrm, changed.Pos);
    if (!window)
        return false;
    const QString who = changed.ChangedBy.isEmpty() ? QStringLiteral("другим пользователем")
                                                    : QStringLiteral("пользователем ") + changed.ChangedBy;
    const int answer = vh::ui::messageBox(
        QStringLiteral("Позиция № %1 изменена %2 после того, как вы её открыли. Ваша позиция не сохранена.\n\n"
                       "Да - загрузить позицию заново такой, как она сохранена (ваши изменения позиции будут "
                       "потеряны).\nНет - сохранить вашу позицию как копию (новую позицию).\nОтмена - не "
                       "сохранять.")
            .arg(changed.Pos)
            .arg(who),
        QStringLiteral("Позиция изменена другим пользователем"), vh::ui::MbYesNoCancel | vh::ui::MbIconWarning);
    if (answer == vh::ui::IdYes) {
        // The order is read again once the command that saved is through; only this position's
        // changes are given up, the others are asked about as at any closing.
        window->SetModified(false);
        window->BlockManager->ChangeFlags = 0;
        const int32_t order = State.OrderId;
        QMetaObject::invokeMethod(
            this, [this, order, pos = changed.Pos] { OpenOrderById(order, pos); }, Qt::QueuedConnection);
        return false;
    }
    if (answer != vh::ui::IdNo)
        return false;
    const int32_t number = NextPositionNumber();
    State.HighestPosition = std::max(State.HighestPosition, number);
    MoveChangedPositionItems(window->PosNumber, number);
    const int32_t count = window->PositionButton ? window->PositionButton->ItemCount() : window->GetCopyCount();
    window->PosNumber = number;
    window->setWindowTitle(QStringLiteral("позиция № ") + QString::number(number));
    window->PositionButton.reset(new TSpeedPos(Panel1, 0, false, number, count, State.OrderId, window));
    TSpeedPos::Refresh();
    // A new position: no stored rows of its own yet.
    window->BlockManager->OpenedStamp = {};
    window->BlockManager->ChangeFlags |= TBlockChange::Position;
    window->SetModified(true);
    return true;
}
