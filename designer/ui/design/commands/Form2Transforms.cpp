// The transform commands of the design window: the move, rotate and arc tools, which only put the
// block's constructions into a tool code (the constructions handle the clicks), the mirror of the
// whole block, the arc parameters of one arched bar and the angle between two bars.
#include "designer/model/bar/Impost.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/ui/design/ActionMenu.h"
#include "designer/ui/design/DesignDialogs.h"
#include "designer/ui/design/Form2.h"
#include "designer/ui/design/block/BlockManager.h"
#include "designer/util/MessageUtils.h"
#include "platform/gdi/Region.h"
#include "platform/ui/UiHandler.h"

#include <QAction>
#include <QActionGroup>
#include <algorithm>
#include <variant>

namespace {

// Wires the transform buttons and menu items to their slots and carries the commands out. A tool
// button goes through SwitchTool, which checks the block's constructions and hands its code to
// SetToolCode; the slot then redraws. The mirror and the arc parameters change the geometry at
// once, after an undo state is saved, and then rebuild the size lines. The two bar dialogs take
// their bars from different places: the arc one from the popup menu's tag, the angle one from the
// window's selection.
void SetToolCode(const QList<TMainFrame *> &frames, TToolMode code)
{
    for (TMainFrame *frame : frames)
        frame->SetEditMode(code);
}

// The button's tool on every construction while it is down, no tool once it is up. A construction
// with a vent valve refuses the tool when a refusal text is given: the button goes up again and
// no construction changes. False on a refusal.
bool SwitchTool(const QList<TMainFrame *> &frames, QAction *button, TToolMode code, const QString &refusal)
{
    // Qt has already flipped the button when triggered arrives, so isChecked gives the new state:
    // a second click on a pressed tool lands here and clears the code on the frames.
    if (!button->isChecked()) {
        SetToolCode(frames, TToolMode::None);
        return true;
    }
    // An empty refusal text skips the valve test altogether, so such a call cannot return false.
    if (!refusal.isEmpty() &&
        std::any_of(frames.begin(), frames.end(), [](const TMainFrame *f) { return !f->VentValves.isEmpty(); })) {
        ShowMsg(refusal, vh::ui::MbOk | vh::ui::MbIconInformation);
        button->setChecked(false);
        return false;
    }
    SetToolCode(frames, code);
    return true;
}

TImpost *SelectedBar(const TForm2::TSelectedElement &element)
{
    // get_if gives null when the element holds another alternative, so a selected element that is
    // no bar comes out as nullptr.
    TImpost *const *bar = std::get_if<TImpost *>(&element);
    return bar ? *bar : nullptr;
}

} // namespace

void TForm2::BuildTransformTools()
{
    TransformTools = new QActionGroup(this);
    // At most one tool is down, and a click on the pressed one raises it, which the plain
    // exclusive policy would not allow. The branch of SwitchTool for a raised button depends on
    // this.
    TransformTools->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    ToolButton15->setCheckable(true);
    for (QAction *tool : {btLineToArc, btArcToLine, btMove, btRotate, btRotateAngle, ToolButton15})
        TransformTools->addAction(tool);
    btMove->setToolTip(QStringLiteral("Перемещение элементов"));
    btRotate->setToolTip(QStringLiteral("Вращение элементов"));
    btRotateAngle->setToolTip(QStringLiteral("Вращение элементов через угол"));
    btArcToLine->setToolTip(QStringLiteral("Преобразование арочного импоста в прямой"));
    btLineToArc->setToolTip(QStringLiteral("Преобразование прямого импоста в арочный"));
    Mirror->setToolTip(QStringLiteral("Зеркальное отображение"));
    connect(btMove, &QAction::triggered, this, &TForm2::btMoveClick);
    connect(btRotate, &QAction::triggered, this, &TForm2::btRotateClick);
    connect(btRotateAngle, &QAction::triggered, this, &TForm2::btRotateAngleClick);
    connect(btLineToArc, &QAction::triggered, this, &TForm2::btLineToArcClick);
    connect(btArcToLine, &QAction::triggered, this, &TForm2::btArcToLineClick);
    connect(Mirror, &QAction::triggered, this, &TForm2::MirrorClick);
    connect(FPopupMenu1->AddItem(QStringLiteral("N50"), QStringLiteral("Параметры арки")), &QAction::triggered, this,
            &TForm2::N50Click);
    connect(FPopupMenu1->AddItem(QStringLiteral("N52"), QStringLiteral("Установка угла")), &QAction::triggered, this,
            &TForm2::N52Click);
}

void TForm2::btMoveClick()
{
    SwitchTool(BlockFrames(), btMove, TToolMode::Move,
               QStringLiteral("Невозможно войти в режим растягивания т.к. присутствует вентиляционный клапан"));
    RedrawConstruction();
}

void TForm2::btRotateClick()
{
    SwitchTool(BlockFrames(), btRotate, TToolMode::Rotate,
               QStringLiteral("Невозможно войти в режим поворота т.к. присутствует вентиляционный клапан"));
    RedrawConstruction();
}

void TForm2::btRotateAngleClick()
{
    SwitchTool(BlockFrames(), btRotateAngle, TToolMode::RotateByAngle,
               QStringLiteral("Невозможно войти в режим поворота, т.к. присутствует вентиляционный клапан"));
    RedrawConstruction();
}

void TForm2::btLineToArcClick()
{
    // A refusal ends the command before the modified mark and the redraw.
    if (!SwitchTool(BlockFrames(), btLineToArc, TToolMode::ToArc,
                    QStringLiteral("Невозможно преобразовать т.к. присутствует вентиляционный клапан")))
        return;
    SetModified(true);
    RedrawConstruction();
}

void TForm2::btArcToLineClick()
{
    // Straightening an arc is allowed beside a vent valve.
    SwitchTool(BlockFrames(), btArcToLine, TToolMode::ToStraight, QString());
    SetModified(true);
    RedrawConstruction();
}

void TForm2::ReleaseMoveAndRotate()
{
    // setChecked does not emit triggered, so the slots are called by hand: with its button up,
    // each sets the None code on the constructions and redraws.
    btMove->setChecked(false);
    btMoveClick();
    btRotate->setChecked(false);
    btRotateClick();
}

void TForm2::MirrorClick()
{
    if (IsBlockComponent()) {
        ShowMsg(QStringLiteral("Операция недопустима для составляющей блока"),
                vh::ui::MbOk | vh::ui::MbIconInformation);
        return;
    }
    const QList<TMainFrame *> frames = BlockFrames();
    vh::gdi::Region region;
    // The outer contours are joined so that the axis comes from the bounding box of the whole
    // block. Constructions, connectors and size lines are then mirrored about this one axis; an
    // axis per construction would flip each in its place and lose the block's layout.
    for (const TMainFrame *frame : frames)
        region = region.united(vh::gdi::Region::polygon(frame->OuterContourPoints(), vh::gdi::FillMode::Winding));
    TGeoPoint normal;
    TGeoLine axis;
    // VerticalMirrorAxis fills normal and axis, which the steps below use, so a false result must
    // end the command. No undo state has been saved at this point.
    if (region.isEmpty() || !TMainFrame::VerticalMirrorAxis(region.boundingBox(), normal, axis))
        return;
    SaveUndoState();
    for (TMainFrame *frame : frames) {
        frame->Mirror(normal, axis, true);
        frame->RecalcBars();
        frame->BuildSizeLines(0);
        frame->SetModified(true);
    }
    // The connectors take the axis before the normal, the reverse of the frames' call.
    for (TBlockConnector *connector : BlockManager->Connectors)
        connector->Mirror(axis, normal);
    for (TBlockSizeLine *line : BlockManager->SizeLines)
        line->Mirror(axis);
    // Arranging waits until frames, connectors and size lines are all mirrored, so that it does
    // not work on a half-mirrored block.
    BlockManager->Arrange();
    NormSizeTBClick();
    SetModified(true);
}

void TForm2::N50Click()
{
    TImpost *bar = TagOf<TImpost>(PopupMenu1().Tag);
    if (!bar || !bar->IsArc())
        return;
    // Saved before the dialog, because Prepare gets the bar itself. A cancel or a missing dialog
    // drops the state again, so that undo gains no empty step.
    SaveUndoState();
    std::unique_ptr<TSetArcDialog> dialog = Dialogs ? Dialogs->CreateSetArc() : nullptr;
    if (dialog)
        dialog->Prepare(*bar);
    if (!dialog || vh::ui::showModal(dialog->Form()) != vh::ui::mrOk) {
        DropLastUndoState();
        return;
    }
    // The point and the three flags must be in the bar before RecalcArcChain, which gets no
    // arguments and can work only from what the bar holds.
    bar->ArcMid = dialog->ArcPoint();
    bar->ArcFlag1 = dialog->ByHeight() ? 1 : 0;
    bar->ArcFlag2 = dialog->ByRadius() ? 1 : 0;
    bar->ArcFlag3 = dialog->KeepSizes() ? 1 : 0;
    bar->RecalcArcChain();
    // The size lines are rebuilt on the root frame, as the bar may belong to a nested one; a bar
    // without an owner skips this.
    if (TMainFrame *frame = bar->Owner ? GetRootFrame(bar->Owner) : nullptr)
        frame->BuildSizeLines(0);
    RedrawConstruction();
    SetModified(true);
}

void TForm2::N52Click()
{
    std::unique_ptr<TSetAngleDialog> dialog = Dialogs ? Dialogs->CreateSetAngle() : nullptr;
    // Exactly two elements must be selected, and both must prove to be bars below; otherwise the
    // command ends without a message.
    if (!dialog || Selection.size() != 2)
        return;
    TImpost *first = SelectedBar(Selection[0]);
    TImpost *second = SelectedBar(Selection[1]);
    if (!first || !second)
        return;
    // The first bar picked stays in place; the dialog's "Применить" moves the second.
    if (dialog->Prepare(*first, *second) && dialog->Execute())
        SetModified(true);
}
