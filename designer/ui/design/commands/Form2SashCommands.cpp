// The sash panel Panel4 and the sash commands of the context menu: adding a sash directly or
// through the sash builder, replacing and deleting it, its opening side, the stulp bar's role,
// the opening test, the fixed-glazing variants and the mosquito net of the active sash.
#include "designer/core/StartupFlags.h"
#include "designer/model/bar/Impost.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/edit/MainFramePanelOps.h"
#include "designer/model/MainWindowLink.h"
#include "designer/model/opening/Plane.h"
#include "designer/model/forms/SelVarGluxFrm.h"
#include "designer/ui/design/ActionMenu.h"
#include "designer/ui/design/canvas/DirectDraw.h"
#include "designer/ui/design/Form2.h"
#include "designer/ui/design/SelDopsLink.h"
#include "designer/ui/design/UndoCls.h"
#include "designer/ui/design/WindowHook.h"
#include "designer/ui/design/block/BlockManager.h"
#include "designer/util/MessageUtils.h"
#include "designer/util/ToolIcons.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiHandler.h"

#include <QAction>
#include <QCheckBox>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QToolButton>

namespace {

// The buttons that add on the press: their kind code and whether they are the stulp buttons.
struct TPressButton {
    // Key of the button for SpeedButton(); the same number finds its row in SashButtonLooks.
    int Number;
    TFrameKind Kind;
    // True sends the press to AddStulpSash, false to AddSashOfType.
    bool Stulp;
};
// A button belongs either here or in BuilderButtons. Listed in both, it would add one sash on the
// press and another on the click.
constexpr TPressButton PressButtons[] = {
    {1, TFrameKind::TurnL, false},     {3, TFrameKind::TurnR, false},   {4, TFrameKind::TiltTurnL, false},
    {5, TFrameKind::TiltTurnR, false}, {8, TFrameKind::Transom, false}, {20, TFrameKind::Sliding2, false},
    {22, TFrameKind::Sliding1, false}, {6, TFrameKind::StulpL, true},   {7, TFrameKind::StulpR, true},
};

// How each of the 22 buttons looks: its icon (of the built-in tool icons) and its hint. A kind
// added through the sash builder shows the icon of its kind's direct button.
struct TSashButtonLook {
    int Number;
    const char *Icon;
    // Cyrillic text, so it is read with fromUtf8, while the icon name is plain Latin-1.
    const char *Hint;
};
// Every number used in PressButtons and BuilderButtons has its row here, along with 2, 9, 17 and
// 18, which stand in neither table.
constexpr TSashButtonLook SashButtonLooks[] = {
    {1, "go-previous", "Добавление левой створки"},
    {3, "go-next", "Добавление правой створки"},
    {4, "object-rotate-left", "Добавление левой поворотно откидной створки"},
    {5, "object-rotate-right", "Добавление правой поворотно откидной створки"},
    {8, "go-down", "Добавление откидной створки"},
    {20, "media-seek-backward", "Добавление раздвижной створки"},
    {22, "media-seek-forward", "Добавление раздвижной створки с другой стороны"},
    {6, "go-first", "Добавление левой штульповой створки"},
    {7, "go-last", "Добавление правой штульповой створки"},
    {2, "edit-delete", "Удаление выделенной створки"},
    {9, "input-dialpad", "Добавление москитной сетки"},
    {11, "go-previous", "Левая створка через конструктор створок"},
    {10, "go-next", "Правая створка через конструктор створок"},
    {12, "object-rotate-left", "Левая поворотно откидная створка через конструктор створок"},
    {13, "object-rotate-right", "Правая поворотно откидная створка через конструктор створок"},
    {16, "go-down", "Откидная створка через конструктор створок"},
    {15, "go-first", "Левая штульповая створка через конструктор створок"},
    {14, "go-last", "Правая штульповая створка через конструктор створок"},
    {19, "media-seek-backward", "Раздвижная створка через конструктор створок"},
    {21, "media-seek-forward", "Раздвижная створка с другой стороны через конструктор створок"},
    {17, "insert-object", "Варианты глухого остекления"},
    {18, "document-properties", "Москитная сетка выделенной створки"},
};

// The buttons that add through the sash builder, on the click.
constexpr std::pair<int, TFrameKind> BuilderButtons[] = {
    {11, TFrameKind::TurnL},     {10, TFrameKind::TurnR},    {12, TFrameKind::TiltTurnL},
    {13, TFrameKind::TiltTurnR}, {16, TFrameKind::Transom},  {15, TFrameKind::StulpL},
    {14, TFrameKind::StulpR},    {19, TFrameKind::Sliding2}, {21, TFrameKind::Sliding1},
};

// Hands the presses of the add-on-press buttons, with their Shift state, to the window.
class TSashButtonHook final : public TWindowHook {
public:
    TSashButtonHook(TForm2 *window, QToolButton *button, const TPressButton &entry)
        : TWindowHook(window), m_window(window), m_entry(entry)
    {
        // As an event filter the hook sees the press before the button does, and with it the
        // modifier keys, which the clicked signal does not carry.
        button->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *button = qobject_cast<QToolButton *>(watched);
        // A filter is called before the widget turns mouse events away for being disabled, so the
        // enabled state has to be tested here. The second press of a double click arrives as
        // MouseButtonDblClick and adds nothing.
        if (event->type() != QEvent::MouseButtonPress || !button || !button->isEnabled())
            return false;
        const Qt::KeyboardModifiers shift = static_cast<QMouseEvent *>(event)->modifiers();
        if (m_entry.Stulp)
            m_window->AddStulpSash(shift, m_entry.Kind);
        else
            m_window->AddSashOfType(shift, m_entry.Kind);
        // False lets the event travel on, so the button still draws itself pressed and released.
        return false;
    }

private:
    TForm2 *m_window;
    TPressButton m_entry;
};

// Null gives false, so a true result also spares the caller its null check.
bool IsSash(const TMainFrame *frame) { return frame && frame->KindCode != TFrameKind::Outer; }

// The frame's first opening whose glass is no filling, else its last.
TPlane *FirstGlazedPlane(const TMainFrame &frame)
{
    // An opening with no glass description at all counts as a match; only a PckTp of -1 is passed
    // over.
    for (TPlane *plane : frame.Planes)
        if (const TGlassDescr *glass = plane->GetGlassDescr(); !glass || glass->PckTp != -1)
            return plane;
    // The list must not be empty, as last() has nothing to return then; AddSashWithBuilder tests
    // this before the call.
    return frame.Planes.last();
}

void SelectOnly(TMainFrame &frame, TPlane *plane)
{
    frame.SelectPlane(plane, true);
    plane->Selected = 1;
}

} // namespace

void TForm2::BuildSashCommands()
{
    for (const TSashButtonLook &look : SashButtonLooks) {
        QToolButton *button = SpeedButton(look.Number);
        button->setIcon(ToolIcon(QLatin1String(look.Icon)));
        button->setToolTip(QString::fromUtf8(look.Hint));
    }
    // These buttons get a hook and no clicked connection, because Shift changes what they do.
    for (const TPressButton &entry : PressButtons)
        new TSashButtonHook(this, SpeedButton(entry.Number), entry);
    // The kind is copied into the lambda, since the loop variable is gone by the time of the
    // click.
    for (const auto &[number, kind] : BuilderButtons)
        connect(SpeedButton(number), &QToolButton::clicked, this, [this, kind = kind] { AddSashWithBuilder(kind); });
    DisableUnbackedSashButtons();
    connect(SpeedButton(2), &QToolButton::clicked, this, &TForm2::SpeedButton2Click);
    connect(SpeedButton(17), &QToolButton::clicked, this, &TForm2::SpeedButton17Click);
    connect(SpeedButton(18), &QToolButton::clicked, this, &TForm2::SpeedButton18Click);

    // Adds one menu entry and returns its action, so that the caller can go on to make it
    // checkable, hidden or a separator. A null handler makes an entry that does nothing itself,
    // such as the heading of a submenu; parent is the name of that heading, which is added before
    // its children.
    const auto item = [this](const char *name, const char *caption, void (TForm2::*handler)(),
                             const QString &parent = {}) {
        QAction *action = FPopupMenu1->AddItem(QLatin1String(name), QString::fromUtf8(caption), parent);
        if (handler)
            connect(action, &QAction::triggered, this, handler);
        return action;
    };
    item("N18", "Сторона открывания", nullptr);
    item("N19", "на себя", &TForm2::N19Click, QStringLiteral("N18"));
    item("N20", "от себя", &TForm2::N20Click, QStringLiteral("N18"));
    item("N40", "Штульп", nullptr);
    item("N41", "Ложный импост", &TForm2::N41Click, QStringLiteral("N40"));
    item("N42", "Упорный профиль", &TForm2::N42Click, QStringLiteral("N40"));
    // Only the menu of a sash's opening shows it.
    item("N60", "Проверить возможность открывания", &TForm2::N60Click)->setVisible(false);
    item("N4", "Положение", nullptr);
    for (const auto &[name, caption, handler] :
         {std::tuple{"N5", "Среднее", &TForm2::N5Click}, std::tuple{"N6", "Постоянное", &TForm2::N6Click},
          std::tuple{"N33", "Произвольное", &TForm2::N33Click}})
        item(name, caption, handler, QStringLiteral("N4"))->setCheckable(true);
    item("N44", "", nullptr, QStringLiteral("N4"))->setSeparator(true);
    item("N43", "Балконая ручка", &TForm2::N43Click, QStringLiteral("N4"))->setCheckable(true);
    item("miSetHandle", "Установить ручку", &TForm2::miSetHandleClick);
    item("miSetHinge", "Установить петли", &TForm2::miSetHingeClick);
}

// Takes the sash out of its parent and moves the window's own references off it first. False means
// that nothing was removed: either the sash has no parent, or the parent refused and the
// selection, the muntin sets and the active frame were put back. After true the sash pointer must
// not be used, and the parent is the active frame.
bool TForm2::RemoveSashOf(TMainFrame *sash, bool partner, bool stulp, bool threshold, int32_t itemFlag)
{
    TMainFrame *parent = sash->ParentFrame;
    if (!parent)
        return false;
    TDirectDraw *draw = GetDirectDraw();
    TMainFrame *const active = draw ? draw->ActiveFrame : nullptr;
    bool currentGoes = false;
    // Climbs from the current frame to the root, so it also catches a current frame nested inside
    // the sash. This has to happen before the removal, while the chain of parents can still be
    // followed.
    for (const TMainFrame *frame = CurrentFrame; frame; frame = frame->ParentFrame)
        currentGoes = currentGoes || frame == sash;
    // Copies for the refusal: ForgetElementsOf runs before it is known whether the parent agrees.
    const QList<TSelectedElement> selection = Selection;
    const QList<TShpros *> sets = ShprosSets;
    ForgetElementsOf(sash);
    if (!parent->RemoveSash(sash, partner, stulp, threshold, itemFlag)) {
        Selection = selection;
        ShprosSets = sets;
        if (draw)
            draw->ActiveFrame = active;
        return false;
    }
    // The current frame was the sash or lay inside it, so the nearest frame left is the parent.
    if (currentGoes)
        CurrentFrame = parent;
    if (draw)
        draw->ActiveFrame = parent;
    return true;
}

void TForm2::ShowAddedSash(TMainFrame *root)
{
    root->RefreshOwnerWindow();
    root->BuildSizeLines(0);
    // Both the construction and the window carry a modified mark, and the commands here set them
    // together.
    root->SetModified(true);
    SetModified(true);
    RedrawConstruction();
}

// Only ever switches the reverse drainage box on, for a construction without a wood kind that has
// a T sash, unless chNoDrenag is checked. Switching it off again is left to SpeedButton2Click.
void TForm2::CheckTiltDrainage(TMainFrame *root)
{
    if (root->WoodKind() == TWoodKind::None && root->HasTSash() && !chNoDrenag->isChecked())
        chReverseDrenag->setChecked(true);
}

void TForm2::QueueGlassMenuRefresh()
{
    // Queued, so the menu is refreshed from the event loop after the running command has returned.
    // With the window as context, the call is dropped if the window is destroyed first.
    QMetaObject::invokeMethod(this, [this] { RefreshGlassMenu(nullptr); }, Qt::QueuedConnection);
}

// Replaces the active sash with one of the given kind, or adds it directly when the outer frame is
// active. On success the new sash is the active frame with its first opening selected. Null can
// also come after the old sash has gone, when AddSash refuses; the active frame is then the
// parent.
TMainFrame *TForm2::PutSashOfType(TMainFrame *active, TFrameKind kind)
{
    TMainFrame *target = active;
    if (IsSash(active)) {
        target = active->ParentFrame;
        // This call also turns away a sash without a parent, so target is not null when it is used
        // below.
        if (!RemoveSashOf(active, true, true, false, 1))
            return nullptr;
    }
    TMainFrame *sash = target->AddSash(kind, TOpeningType::WindowSash, QString(), 1);
    if (!sash) {
        UpdateSashButtons(false);
        return nullptr;
    }
    if (TDirectDraw *draw = GetDirectDraw())
        draw->ActiveFrame = sash;
    if (!sash->Planes.isEmpty())
        SelectOnly(*sash, sash->Planes.first());
    UpdateSashButtons(true);
    return sash;
}

// Shift puts the new sash inside the active frame, even when that is a sash itself; without Shift
// an active sash is replaced. Both ways work on the snapshot saved beforehand, and the final
// CheckOrUndo gets the root whether or not a sash was added.
void TForm2::AddSashOfType(Qt::KeyboardModifiers shift, TFrameKind kind)
{
    // No extension bars are laid by themselves while a sash goes in.
    const QScopedValueRollback<uint8_t> quiet(AutoUpdate, 0);
    TDirectDraw *draw = GetDirectDraw();
    TMainFrame *active = draw ? draw->ActiveFrame : nullptr;
    if (!active)
        return;
    // Tested before SaveState, so a refused command leaves no snapshot on the undo stack.
    if (!active->VentValves.isEmpty()) {
        ShowMsg(QStringLiteral("Невозможна операция со створкой т.к. присутствует вентиляционный клапан"),
                vh::ui::MbOk | vh::ui::MbIconInformation);
        return;
    }
    UndoStack->SaveState();
    TMainFrame *added = nullptr;
    if (shift & Qt::ShiftModifier) {
        added = active->AddSash(kind, TOpeningType::WindowSash, QString(), 1);
        if (added)
            CheckTiltDrainage(GetRootFrame(active));
    } else
        added = PutSashOfType(active, kind);
    // The root is looked up from the draw's active frame, not from the local pointer:
    // PutSashOfType may have removed that sash, while ActiveFrame has moved on to the parent or
    // the new sash.
    TMainFrame *root = GetRootFrame(draw->ActiveFrame);
    if (added)
        ShowAddedSash(root);
    CheckOrUndo(root);
    QueueGlassMenuRefresh();
}

void TForm2::AddStulpSash(Qt::KeyboardModifiers shift, TFrameKind kind)
{
    const QScopedValueRollback<uint8_t> quiet(AutoUpdate, 0);
    UndoStack->SaveState();
    TDirectDraw *draw = GetDirectDraw();
    TMainFrame *active = draw ? draw->ActiveFrame : nullptr;
    if (!active)
        return;
    // The same choice as in AddSashOfType: Shift nests, no Shift replaces.
    TMainFrame *added = shift & Qt::ShiftModifier ? active->AddSash(kind, TOpeningType::WindowSash, QString(), 1)
                                                  : PutSashOfType(active, kind);
    // Taken from ActiveFrame again, since the frame that was active at the start may be gone.
    TMainFrame *root = GetRootFrame(draw->ActiveFrame);
    root->RefreshOwnerWindow();
    root->BuildSizeLines(0);
    RedrawConstruction();
    // A stulp pair is a construction change like any other sash.
    if (added) {
        root->SetModified(true);
        SetModified(true);
        CheckOrUndo(root);
    }
}

void TForm2::DisableUnbackedSashButtons()
{
    // With a builder at hand the buttons keep the state they have; without one the whole group is
    // disabled, and AddSashWithBuilder would return early anyway.
    if (Dialogs && Dialogs->SashBuilder())
        return;
    for (const auto &[number, kind] : BuilderButtons)
        SpeedButton(number)->setEnabled(false);
}

// Adds a provisional sash, takes it out of the frame again and lets the builder work on it. An
// accepted run puts back either the builder's own result or the provisional sash; a cancelled one
// returns to the snapshot. An active sash is removed first, so the new one takes its place.
void TForm2::AddSashWithBuilder(TFrameKind kind)
{
    const QScopedValueRollback<uint8_t> quiet(AutoUpdate, 0);
    TDirectDraw *draw = GetDirectDraw();
    TMainFrame *active = draw ? draw->ActiveFrame : nullptr;
    TSashBuilder *builder = Dialogs ? Dialogs->SashBuilder() : nullptr;
    // Nothing can be built before the program has loaded, nor without the builder.
    if (!active || !Loaded || !builder)
        return;
    // Comes before the snapshot and before any removal, so the refusal changes nothing.
    if (active->HasCoverStripSashBar()) {
        ShowMsg(
            QStringLiteral("Для начала редактирования свойств створки, удалите сопряженную с ней  штульповую створку!"),
            vh::ui::MbOk | vh::ui::MbIconWarning);
        return;
    }
    UndoStack->SaveState();
    TMainFrame *target = active;
    // Kept for the failure below: the old sash is gone by then and active can no longer be asked.
    const bool replacing = IsSash(active);
    if (replacing) {
        target = active->ParentFrame;
        if (!RemoveSashOf(active, true, true, true, 1))
            return;
    }
    TMainFrame *made = target->AddSash(kind, TOpeningType::WindowSash, QString(), 0);
    if (!made) {
        // After a replacement the old sash has to come back, hence Undo. Otherwise the frame is as
        // it was and only the unused snapshot is dropped.
        replacing ? UndoStack->Undo() : UndoStack->DropLast();
        return;
    }
    // Ownership passes from the target's list to this function, so the provisional sash is no
    // child of the frame while the builder is open; made stays valid as long as held owns it.
    std::unique_ptr<TMainFrame> held = target->Sashes.take(made);
    builder->ClearHandles();
    builder->Prepare(made, 1, kind, made->OpeningShape, made->HandleMode, 1);
    // Stulp kinds and sashes nested in another sash go to the builder without these defaults.
    if (target->KindCode == TFrameKind::Outer && !IsStulpKind(kind))
        builder->SetNewSashDefaults();
    if (!builder->Execute()) {
        // The snapshot taken before brings back whatever the builder was to replace.
        TMainFrame *back = target->Sashes.append(std::move(held));
        // The provisional sash went back into the list just before, because RemoveSash works on a
        // child of the frame.
        target->RemoveSash(back, false, true, true, 0);
        UndoStack->Undo();
        return;
    }
    TMainFrame *root = GetRootFrame(target);
    TMainFrame *result = nullptr;
    // A result from the builder is a separate frame that replaces the provisional one. Without a
    // result the provisional sash itself is the outcome and goes back in the last branch.
    if (std::unique_ptr<TMainFrame> built = builder->TakeResult()) {
        result = target->Sashes.append(std::move(built));
        TMainFrame *back = target->Sashes.append(std::move(held));
        // The result is already in the list when the provisional sash leaves it.
        target->RemoveSash(back, false, false, false, 0);
        // Planes and links are renewed only now that the list of sashes is final; done earlier,
        // they would still take in the provisional sash.
        root->RebuildPlanes();
        root->LinkSashesToBars();
    } else
        result = target->Sashes.append(std::move(held));
    // A result without openings leaves the active frame alone: the parent after a replacement,
    // else the frame that was active before.
    if (!result->Planes.isEmpty()) {
        draw->ActiveFrame = result;
        SelectOnly(*result, FirstGlazedPlane(*result));
    }
    ShowAddedSash(root);
    CheckTiltDrainage(root);
    // Works one way: a sash of these types clears the box, and nothing here checks it again.
    if (HasType3Or4Sash(*root) && UsePodstav->isChecked())
        UsePodstav->setChecked(false);
    CheckOrUndo(root);
    QueueGlassMenuRefresh();
}

void TForm2::SpeedButton2Click()
{
    TDirectDraw *draw = GetDirectDraw();
    TMainFrame *sash = draw ? draw->ActiveFrame : nullptr;
    // The outer frame cannot be deleted with this button, nor a sash that hangs in no frame.
    if (!IsSash(sash) || !sash->ParentFrame)
        return;
    // Kept before the removal, since the sash cannot be asked for its parent or root afterwards.
    TMainFrame *parent = sash->ParentFrame;
    // The valves looked at are those of the parent frame, not of the sash to be deleted.
    if (!parent->VentValves.isEmpty()) {
        ShowMsg(QStringLiteral("Невозможно удалить створку т.к. присутствует вентиляционный клапан"),
                vh::ui::MbOk | vh::ui::MbIconInformation);
        return;
    }
    UndoStack->SaveState();
    if (!RemoveSashOf(sash, true, true, true, 1))
        return;
    TMainFrame *root = GetRootFrame(parent);
    root->RefreshOwnerWindow();
    root->BuildSizeLines(0);
    root->FurListChanged = 1;
    root->SetModified(true);
    SetModified(true);
    // Counterpart of CheckTiltDrainage: once the last T sash is gone the box is cleared, while
    // another remaining T sash keeps it. With chNoDrenag checked it is left alone.
    if (!root->HasTSash() && !chNoDrenag->isChecked())
        chReverseDrenag->setChecked(false);
    RedrawConstruction();
}

// Turns the sash that owns the clicked bar to the side asked for, and its parent to the opposite
// sign. The view is mirrored only if the user agrees; refusing that keeps the new side.
void TForm2::SetOpeningSide(bool toward)
{
    TImpost *bar = TagOf<TImpost>(FPopupMenu1->Tag);
    TMainFrame *sash = bar ? bar->Owner : nullptr;
    if (!sash)
        return;
    TMainFrame *current = GetCurrentFrame();
    TMainFrame *parent = sash->ParentFrame;
    // A sign of 0 counts as the side asked for already.
    const int32_t from = toward ? -1 : 1;
    // Toward makes from -1: a sign of -1 gives a product of 1 and is turned to 1, while a sign of
    // 1 gives -1 and stays. Away works the same with the signs exchanged.
    if (sash->HingeSign * from > 0) {
        sash->HingeSign = -sash->HingeSign;
        // The parent must not share the sash's new sign: when the sash goes from -1 to 1, a parent
        // at 1 is turned to -1 and a parent at -1 is left.
        if (parent && parent->HingeSign * from < 0)
            parent->HingeSign = -parent->HingeSign;
        GetRootFrame(sash)->SetModified(true);
        SetModified(true);
        // Without a current frame there is no view to turn, so the question is not asked.
        if (current && vh::ui::messageBox(QStringLiteral("Развернуть на 180 град ?"),
                                          QStringLiteral("Изменение направления отрисовки"),
                                          vh::ui::MbYesNo | vh::ui::MbIconQuestion) == vh::ui::IdYes) {
            TGeoPoint normal;
            TGeoLine line;
            current->FlipView(normal, line, false);
            sash->FlipView(normal, line, true);
            current->BuildSizeLines(0);
        }
    }
    RedrawConstruction();
}

void TForm2::N19Click() { SetOpeningSide(true); }

void TForm2::N20Click() { SetOpeningSide(false); }

// Gives the clicked bar a profile of the requested role in its frame's own profile system and
// colour. N41Click and N42Click differ only in the role code.
void TForm2::SetStulpBarRole(int32_t role)
{
    TImpost *bar = TagOf<TImpost>(FPopupMenu1->Tag);
    TMainFrame *frame = bar ? bar->Owner : nullptr;
    if (!frame)
        return;
    bar->ReplaceProfile(frame->ProfSysId, frame->FrameColorId, role, false);
    // The axis is set again with the bar's own values once the profile has changed, and only then
    // are the frame's bars recalculated.
    bar->SetAxis(bar->b, bar->e);
    frame->RecalcBars();
    SetModified(true);
    RedrawConstruction();
}

void TForm2::N41Click() { SetStulpBarRole(12); }

void TForm2::N42Click() { SetStulpBarRole(6); }

void TForm2::N60Click()
{
    const TPlane *plane = TagOf<TPlane>(FPopupMenu1->Tag);
    const TMainFrame *sash = plane ? plane->Owner : nullptr;
    // The opening may lie directly in the outer frame, which has no opening angle to test.
    if (!IsSash(sash))
        return;
    // Only reports: neither the construction nor the window is marked as modified.
    ShowMsg(sash->CheckMinSashAngles() ? QStringLiteral("Ok") : QStringLiteral("Створка не открывается"), vh::ui::MbOk);
}

void TForm2::SpeedButton17Click()
{
    QToolButton *button = SpeedButton(17);
    TSelVarGluxFrm strip(this, this);
    // The lower left corner of the button in screen coordinates, so the strip drops down from it
    // like a menu.
    strip.move(button->mapToGlobal(QPoint(0, button->height())));
    // The strip lives on the stack, so this call has to last until it is closed.
    vh::ui::showModal(&strip);
    if (MainWindow)
        MainWindow->BringPricePanelToTop();
}

void TForm2::SpeedButton18Click()
{
    TDirectDraw *draw = GetDirectDraw();
    TMainFrame *sash = draw ? draw->ActiveFrame : nullptr;
    // Without an active sash, or when the choice is cancelled, the net stays as it is; the totals
    // and the drawing at the end are still renewed.
    if (IsSash(sash) && Dialogs)
        if (const std::optional<TNetChoice> choice = Dialogs->ChooseMosquitoNet(this)) {
            // A MosNetItemId of -1 stands for no entry in the additional items. An older entry is
            // deleted before the new one is added, and if that is refused the command stops with
            // the old net and its entry kept.
            if (sash->MosNetItemId != -1 && SelDopsFrm &&
                !SelDopsFrm->DeleteItemByLocId(sash->MosNetItemId, false, true)) {
                ShowMsg(QStringLiteral("У Вас нет права на изменение/удаление москитной сетки находящейся в задании на "
                                       "изготовление!"),
                        vh::ui::MbOk | vh::ui::MbIconError);
                return;
            }
            // Cleared before the new entry is made, so that without the additional items form the
            // sash does not keep the id of a deleted one.
            sash->MosNetItemId = -1;
            sash->MosNetType = choice->NetId;
            int32_t width = 0, height = 0;
            // The size is worked out from the sash for the chosen net and goes into the new entry.
            sash->GetNetSize(choice->NetId, width, height);
            if (SelDopsFrm)
                sash->MosNetItemId =
                    SelDopsFrm->AddItem(choice->NetId, PosNumber, Quantity(), width, height, QStringLiteral("MSKP"),
                                        choice->Ral ? choice->RalText : QString(), sash->SashNumber, 0, nullptr, false,
                                        -1, 0, 0, QString());
            TMainFrame *root = GetRootFrame(sash);
            root->ShowFurnitureInfo();
            if (MainWindow)
                MainWindow->AddLogItem(QStringLiteral("Произошло изменение москитки"), sash, 0);
            // Joined with the flags already set, so changes noted earlier are not lost.
            BlockManager->ChangeFlags |= TBlockChange::AdditionalItems;
            root->SetModified(true);
            SetModified(true);
        }
    // Also reached when no net was chosen; only the refused deletion has returned before this
    // point.
    if (MainWindow) {
        MainWindow->CalcDopTotals();
        MainWindow->ShowRemainderInfo();
    }
    RedrawConstruction();
}
