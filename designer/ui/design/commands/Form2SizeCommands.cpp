// The dimension-line commands of the size tool bar and its menu: the entry of new sizes, which
// clears the values to type again and opens the first editor, and the layout of the lines.
#include "designer/model/dimension/SizeLine.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/muntin/Shpros.h"
#include "designer/model/wood/WFrame.h"
#include "designer/ui/design/Form2.h"
#include "designer/ui/design/block/BlockManager.h"
#include "designer/util/MessageUtils.h"
#include "platform/ui/UiHandler.h"

#include <QAction>
#include <QMenu>
#include <QToolBar>

namespace {

// Images of SetSizeTB by the entry command it repeats.
constexpr int AllSizesImage = 9;
constexpr int VerticalSizesImage = 17;
constexpr int HorizontalSizesImage = 16;
// Where the editor is opened: inside the top-left corner of the value text.
constexpr int EditorInset = 2;

bool AskedOk(const QString &question)
{
    return vh::ui::messageBox(question, QStringLiteral("Вопрос"), vh::ui::MbOkCancel | vh::ui::MbIconQuestion) ==
           vh::ui::IdOk;
}

// From the last line backwards, the first vertical part line whose value may be typed. The short
// lines at a fixed point take no value, so they are passed over.
TSizeLine *LastVerticalPart(const TSizeLineList &lines)
{
    for (qsizetype i = lines.size() - 1; i >= 0; --i)
        if (lines[i]->IsVertical() && !lines[i]->IsOverall() && lines[i]->Editable)
            return lines[i];
    return nullptr;
}

// The first horizontal line whose value may be typed, overall or not.
TSizeLine *FirstHorizontal(const TSizeLineList &lines)
{
    for (TSizeLine *line : lines)
        if (line->IsHorizontal() && line->Editable)
            return line;
    return nullptr;
}

void ClearEntered(TSizeLine &line)
{
    line.HasValue = 0;
    line.Typed = 0;
    // An editor open before the entry (the one a click on a value opened) closes without applying
    // anything: left waiting for Enter, it took the focus back from the entry's first editor,
    // which took it back in turn, for ever.
    if (line.Edit && line.Edit->IsVisible()) {
        line.Accepted = 1;
        line.ApplyOnExit = 0;
        line.Edit->SetVisible(false);
        // Hidden without the focus (a question box held it), the editor had no exit to take the
        // mark back, and the entry opening this line again dropped the value typed into it.
        line.ApplyOnExit = 1;
    }
}

} // namespace

void TForm2::BuildSizeCommands()
{
    const auto item = [this](const char *name, const QString &caption, bool visible) {
        QAction *action = PopupSize.addAction(QLatin1String(name), caption);
        action->setVisible(visible);
        return action;
    };
    item("N34", QStringLiteral("Размеры рамы"), false);
    QAction *all = item("N35", QStringLiteral("все"), false);
    item("N38", QStringLiteral("Межрамные размеры"), false);
    QAction *enter = item("N39", QStringLiteral("ввести новые"), true);
    enter->setProperty("ImageIndex", AllSizesImage);
    QAction *vertical = PopupSize.action(QStringLiteral("N36"));
    QAction *horizontal = PopupSize.action(QStringLiteral("N37"));
    vertical->setEnabled(false);
    horizontal->setEnabled(false);
    connect(all, &QAction::triggered, this, &TForm2::N35Click);
    connect(enter, &QAction::triggered, this, [this] { N39Click(); });
    connect(vertical, &QAction::triggered, this, &TForm2::N36Click);
    connect(horizontal, &QAction::triggered, this, &TForm2::N37Click);

    ToolButton4 = AddBarAction(PanSz, QStringLiteral("ToolButton4"), QString());
    ToolButton4->setCheckable(true);
    ToolButton4->setChecked(true);
    ToolButton12->setCheckable(true);
    ToolButton13->setCheckable(true);
    ToolButton4->setToolTip(QStringLiteral("Размерные линии в две линии"));
    ToolButton12->setToolTip(QStringLiteral("Размерные линии слева направо, сверху вниз"));
    ToolButton13->setToolTip(QStringLiteral("Размерные линии справа налево, снизу вверх"));
    btShowAngles->setToolTip(QStringLiteral("Показать углы не кратные 90 грд"));
    ToolButton1->setToolTip(QStringLiteral("Измерить"));
    ToolButton3->setToolTip(QStringLiteral("Измерить расстояние"));
    connect(ToolButton4, &QAction::triggered, this, &TForm2::ToolButton4Click);
    connect(ToolButton12, &QAction::triggered, this, &TForm2::ToolButton12Click);
    connect(ToolButton13, &QAction::triggered, this, &TForm2::ToolButton13Click);
    connect(btShowAngles, &QAction::triggered, this, &TForm2::btShowAnglesClick);
    connect(tbSizeOutAxes, &QAction::triggered, this, &TForm2::tbSizeOutAxesClick);
    connect(ToolButton1, &QAction::triggered, this, &TForm2::ToolButton1Click);
    connect(ToolButton3, &QAction::triggered, this, &TForm2::ToolButton3Click);

    BindSizeEntry(&TForm2::N39Click, AllSizesImage);
    connect(SetSizeTB, &QAction::triggered, this, [this] { (this->*SizeEntryCommand)(); });
}

void TForm2::BindSizeEntry(void (TForm2::*command)(), int image)
{
    SizeEntryCommand = command;
    SetSizeTB->setProperty("ImageIndex", image);
}

void TForm2::OpenFirstSizeEditor(TSizeLine *line, bool withPendingText)
{
    if (!line)
        return;
    line->HitEdit(line->TextRect.Left + EditorInset, line->TextRect.Top + EditorInset);
    if (!withPendingText)
        return;
    // The text is set whole: the caret stands at its end with nothing selected.
    if (line->Edit)
        line->Edit->SetText(PendingSizeText);
    PendingSizeText.clear();
}

void TForm2::N35Click()
{
    for (TMainFrame *frame : BlockFrames()) {
        frame->BuildSizeLines(0);
        frame->DisplayFlags |= 2;
    }
    RedrawConstruction();
}

void TForm2::N39Click()
{
    const QList<TMainFrame *> frames = BlockFrames();
    if (EditMode == TEditMode::Main && IsBlockComponent())
        return;
    if (ArcToolsEnabled && frames.size() == 1 && !frames.first()->VentValves.isEmpty()) {
        ShowMsg(QStringLiteral("Невозможно ввести ВСЕ НОВЫЕ РАЗМЕРЫ т.к. присутствует вентиляционный клапан"),
                vh::ui::MbOk | vh::ui::MbIconInformation);
        return;
    }
    if (ArcToolsEnabled && !AskedOk(QStringLiteral("Вы действительно хотите ввести ВСЕ НОВЫЕ РАЗМЕРЫ?")))
        return;
    btMove->setChecked(false);
    btMoveClick();
    ToolButton4Click();
    if (EditMode == TEditMode::Main && !frames.isEmpty()) {
        TMainFrame *frame = frames.first();
        SizeEntryPending = 1;
        for (TSizeLine *line : frame->SizeLines)
            ClearEntered(*line);
        RedrawConstruction();
        SizeEntryMode = 3;
        frame->HorzSizesKnown = 0;
        frame->VertSizesKnown = 0;
        BindSizeEntry(&TForm2::N39Click, AllSizesImage);
        SetSizeTB->setEnabled(false);
        if (TSizeLine *line = LastVerticalPart(frame->SizeLines)) {
            frame->WaitingForSizes = 0;
            OpenFirstSizeEditor(line, true);
        }
    } else if (EditMode == TEditMode::BlockLayout && BlockManager) {
        SizeEntryPending = 1;
        for (TBlockSizeLine *line : BlockManager->SizeLines)
            line->HasValue = 0;
        RedrawConstruction();
        SizeEntryMode = 3;
        BlockManager->HorzSizesSet = 0;
        BlockManager->VertSizesSet = 0;
        BindSizeEntry(&TForm2::N39Click, AllSizesImage);
        SetSizeTB->setEnabled(false);
        for (TBlockSizeLine *line : BlockManager->SizeLines) {
            if (!(line->Flags & TBlockSizeLine::AlongY))
                continue;
            line->HitTest(line->TextRect.Left + EditorInset, line->TextRect.Top + EditorInset);
            if (line->Editor)
                line->Editor->SetText(PendingSizeText);
            PendingSizeText.clear();
            break;
        }
    }
    SetModified(true);
}

void TForm2::N36Click() { EnterSizesOfDirection(true); }

void TForm2::N37Click() { EnterSizesOfDirection(false); }

void TForm2::EnterSizesOfDirection(bool vertical)
{
    if (EditMode == TEditMode::Main && IsBlockComponent())
        return;
    if (!AskedOk(vertical ? QStringLiteral("Вы действительно хотите ввести ВСЕ НОВЫЕ ВЕРТИКАЛЬНЫЕ РАЗМЕРЫ?")
                          : QStringLiteral("Вы действительно хотите ввести ВСЕ НОВЫЕ ГОРИЗОНТАЛЬНЫЕ РАЗМЕРЫ?")))
        return;
    btMove->setChecked(false);
    btMoveClick();
    ToolButton4Click();
    const QList<TMainFrame *> frames = BlockFrames();
    if (EditMode == TEditMode::Main && !frames.isEmpty()) {
        TMainFrame *frame = frames.first();
        SizeEntryPending = 1;
        SizeEntryMode = 2;
        const uint8_t direction = vertical ? TSizeLine::Vertical : TSizeLine::Horizontal;
        for (TSizeLine *line : frame->SizeLines)
            if (line->Flags & direction)
                ClearEntered(*line);
        RedrawConstruction();
        (vertical ? frame->VertSizesKnown : frame->HorzSizesKnown) = 0;
        if (vertical)
            BindSizeEntry(&TForm2::N36Click, VerticalSizesImage);
        else
            BindSizeEntry(&TForm2::N37Click, HorizontalSizesImage);
        OpenFirstSizeEditor(vertical ? LastVerticalPart(frame->SizeLines) : FirstHorizontal(frame->SizeLines), false);
    }
    SetModified(true);
}

void TForm2::SetSizeLineLayout(QAction *down, uint8_t reverse, uint8_t mode)
{
    for (QAction *button : {ToolButton4, ToolButton12, ToolButton13})
        button->setChecked(button == down);
    for (TMainFrame *frame : BlockFrames()) {
        frame->SizeLineReverse = reverse;
        frame->SetSizeLineMode(mode);
    }
    if (EditMode == TEditMode::MuntinEditing && EditedShpros) {
        EditedShpros->RebuildSizeLines();
        EditedShpros->ClearEditor();
    }
    RedrawConstruction();
}

void TForm2::ToolButton4Click()
{
    if (BlockFrames().size() == 1)
        SetSizeLineLayout(ToolButton4, 0, 0);
    SetModified(true);
}

void TForm2::ToolButton12Click()
{
    if (BlockFrames().size() != 1)
        return;
    SetSizeLineLayout(ToolButton12, 0, 1);
    SetModified(true);
}

void TForm2::ToolButton13Click()
{
    if (BlockFrames().size() != 1)
        return;
    SetSizeLineLayout(ToolButton13, 1, 1);
    SetModified(true);
}

void TForm2::btShowAnglesClick() { RedrawConstruction(); }

void TForm2::tbSizeOutAxesClick()
{
    // Only a single wooden construction measures its imposts outside the axes.
    if (BlockFrames().size() != 1)
        return;
    if (TWFrame *frame = AsWoodenFrame(BlockFrames().first()))
        frame->SetSizeOutAxes(tbSizeOutAxes->isChecked());
}
