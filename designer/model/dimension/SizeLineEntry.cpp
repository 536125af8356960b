// The in-place editor's key-down and exit handlers of a dimension line.
#include "designer/util/MessageUtils.h"
#include "designer/model/frame/ConstructionCheck.h"
#include "designer/model/DesignWindow.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/dimension/SizeLine.h"
#include "designer/model/dimension/SizeLineDekor.h"
#include "platform/text/Numbers.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiHandler.h"

namespace {

const QString QuestionCaption = QStringLiteral("Вопрос");

// Typed sizes in millimetres.
constexpr long double TooLarge = 6000;
constexpr long double AskBelow = 100;
constexpr long double NeighbourKeeps = 120;
constexpr double OverallShareMin = 200;
constexpr long double GuidedPartMin = 250;
constexpr long double PartMin = 100;

bool IsGuided(const TDesignWindow &form) { return form.SizeEntryMode == 2 || form.SizeEntryMode == 3; }

bool Ask(const QString &text, int flags)
{
    return vh::ui::messageBox(text, QuestionCaption, vh::ui::MbOkCancel | flags) == vh::ui::IdOk;
}

// The value is refused: cleared, and the editor stays open for another one.
void Reject(TSizeLine &line)
{
    line.HasValue = 0;
    line.Edit->SetText(QString());
    line.Edit->SetVisible(true);
}

// A changed size takes the decoration and the glazing bars away; the user may keep them by
// keeping the old size (the editor then shows the old value). Unless asked whatever the edit
// mode, the decoration is left out while it is being laid out (edit mode 2) and the glazing bars
// while they are being edited (edit mode 4).
void ConfirmRemovals(TSizeLine &line, bool whateverEditMode)
{
    TDesignWindow &form = *line.Form;
    const TEditMode editMode = form.GetEditMode();
    if (form.HasDecor() && (whateverEditMode || editMode != TEditMode::DecorLayout)) {
        if (!Ask(QStringLiteral("Декор будет удален!!! Изменить размер?"), 0)) {
            // The size stays: nothing else has to go either.
            line.Edit->SetText(vh::text::floatToStr(line.Value));
            return;
        }
        form.RemoveAllDecor();
    }
    if (form.HasMuntins() && (whateverEditMode || editMode != TEditMode::MuntinEditing)) {
        if (Ask(QStringLiteral("Шпрос будет удален!!! Изменить размер?"), 0))
            form.RemoveAllMuntins();
        else
            line.Edit->SetText(vh::text::floatToStr(line.Value));
    }
}

// Single entry of a part: the other parts must keep 120 mm in all, and the next line that
// shares the orientation, has a value and is free keeps 120 mm itself.
bool PartFitsRow(const TSizeLine &line, long double typed, int32_t freeLines, double rowSum)
{
    if (freeLines <= 1)
        return true;
    if (typed > rowSum - NeighbourKeeps)
        return false;
    const TSizeLineList &lines = line.Frame->SizeLines;
    for (qsizetype i = lines.indexOf(&line) + 1; i > 0 && i < lines.size(); ++i) {
        const TSizeLine *next = lines[i];
        if (next->SharesOrientation(line) && next->HasValue && !next->HasFixedRef)
            return next->Value + line.Value - NeighbourKeeps >= typed;
    }
    return true;
}

void PressEscape(TSizeLine &line)
{
    TSizeEdit &edit = *line.Edit;
    if (!IsGuided(*line.Form)) {
        if (line.SavedValue != TSizeLine::NoSavedValue) {
            // Back to the value the editor opened with; leaving applies it only when it differs
            // from the value last applied.
            line.HasValue = 1;
            edit.SetText(QString::number(line.SavedValue));
            line.ApplyOnExit = line.SavedValue != line.Value ? 1 : 0;
            line.Value = line.SavedValue;
            line.Form->SizeEntryPending = 0;
            line.Accepted = 1;
            line.Frame->SizeEntryActive = 0;
            edit.SetVisible(false);
            return;
        }
        long double typed = 0;
        if (!vh::text::tryStrToFloat(edit.Text(), typed)) {
            Reject(line);
            return;
        }
    }
    line.Accepted = 1;
    const int32_t withoutValue = line.IsOverall() ? line.RowLinesWithoutValue() : 0;
    line.Typed = 0;
    if (withoutValue == 0) {
        line.HasValue = 0;
        edit.SetVisible(false);
    }
}

// Distributes a typed overall value over the free parts of a fully valued row; false when a
// part would get less than 200 mm. withoutValue counts the parts of the row without a value.
bool ShareOverall(TSizeLine &line, bool numeric, long double typed, int32_t freeLines, int32_t &withoutValue)
{
    double fixedSum = 0;
    int32_t fixedCount = 0;
    int32_t freeCount = 0;
    for (const TSizeLine *part : line.Frame->SizeLines) {
        if (!part->InRowOf(line))
            continue;
        if (!part->HasValue) {
            ++withoutValue;
        } else if (part->HasFixedRef || part->Typed) {
            fixedSum += part->Value;
            ++fixedCount;
        } else {
            ++freeCount;
        }
    }
    line.Frame->SizeEntryActive = 0;
    if (withoutValue > 0 || !numeric || freeCount + fixedCount == 0)
        return true;
    const double share = (typed - fixedSum) / (freeCount > 0 ? freeCount : fixedCount);
    if (share < OverallShareMin && freeLines > 1)
        return false;
    for (TSizeLine *part : line.Frame->SizeLines)
        if (part->InRowOf(line) && !part->HasFixedRef && !part->Typed)
            part->Value = share;
    return true;
}

void PressEnter(TSizeLine &line)
{
    TDesignWindow &form = *line.Form;
    TSizeEdit &edit = *line.Edit;
    if (!line.Frame->VentValves.isEmpty()) {
        ShowMsg(QStringLiteral("Невозможно изменить размер т.к. в конструкции присутствует вентиляционный клапан"),
                vh::ui::MbOk | vh::ui::MbIconInformation, true);
        line.ApplySize(TSizeLine::KeyEscape, {});
        return;
    }
    const bool guided = IsGuided(form);
    long double typed = 0;
    const bool numeric = vh::text::tryStrToFloat(edit.Text(), typed);
    if (!edit.Text().isEmpty() || !guided) {
        // A guided entry may leave a part empty; anything else must be a size.
        if (!numeric || typed >= TooLarge) {
            Reject(line);
            return;
        }
        if (typed > 0 && typed <= AskBelow &&
            !Ask(QStringLiteral("Вы действительно хотите ввести размер меньше 100 мм?"), vh::ui::MbIconQuestion)) {
            Reject(line);
            return;
        }
    }
    line.Accepted = 1;
    line.Typed = !line.IsOverall() && guided ? 1 : 0;
    line.HasValue = 1;

    int32_t freeLines = 0;
    double rowSum = 0;
    for (const TSizeLine *part : line.Frame->SizeLines) {
        if (!part->InRowOf(line))
            continue;
        if (!part->HasFixedRef)
            ++freeLines;
        if (part->HasValue)
            rowSum += part->Value;
    }

    int32_t withoutValue = 0;
    if (line.IsOverall()) {
        if (line.Frame->GetSizeLineMode() == 0 && !ShareOverall(line, numeric, typed, freeLines, withoutValue)) {
            Reject(line);
            return;
        }
    } else if (!guided) {
        const bool accepted = PartFitsRow(line, typed, freeLines, rowSum);
        line.HasValue = accepted ? 1 : 0;
        if (accepted)
            ConfirmRemovals(line, false);
        else
            edit.SetText(QString());
        edit.SetVisible(!accepted);
        return;
    }

    if (!numeric) {
        // An empty part of a guided entry is skipped; an empty overall line waits while its row
        // still has parts without a value.
        if (withoutValue > 0)
            return;
        line.HasValue = 0;
        edit.SetVisible(false);
        line.Typed = 0;
        return;
    }
    const bool dekor = dynamic_cast<TSizeLineDekor *>(&line) != nullptr;
    if (!line.IsOverall() && (typed <= (dekor ? 0 : GuidedPartMin) || (!dekor && typed < PartMin))) {
        Reject(line);
        return;
    }
    if (!dekor && form.SizeEntryMode != 2)
        ConfirmRemovals(line, true);
    edit.SetVisible(false);
}

} // namespace

void TSizeLine::ApplySize(uint16_t key, Qt::KeyboardModifiers)
{
    if (!Active || !Editable || !Edit || !Frame)
        return;
    if (key == KeyEnter)
        PressEnter(*this);
    else if (key == KeyEscape)
        PressEscape(*this);
}

void TSizeLine::EditExit()
{
    if (!Active || !Edit || !Frame)
        return;
    if (!Accepted) {
        // Enter or Escape first.
        Form->SetActiveControl(Edit.get());
        return;
    }
    if (ApplyOnExit) {
        if (HasValue) {
            long double typed = 0;
            if (!vh::text::tryStrToFloat(Edit->Text(), typed)) {
                Edit->SetVisible(true);
                HasValue = 0;
                return;
            }
            Value = static_cast<double>(typed);
        }
        Edit->SetVisible(false);
        switch (Form->SizeEntryMode) {
        case 2: NextSequential(); break;
        case 3: NextOverallFirst(); break;
        default: Apply(); break;
        }
        if (!Form->SizeEntryPending && !CheckConstructionRules(Frame)) {
            // The check has shown why; the user types another value.
            Edit->SetVisible(true);
            Form->SetActiveControl(Edit.get());
            HasValue = 0;
            Form->SizeEntryPending = 1;
            return;
        }
    }
    ApplyOnExit = 1;
}
