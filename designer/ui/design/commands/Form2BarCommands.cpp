// The bar commands of the design window: the deletion and joint tools, the profile replacement,
// the deletion of the menu's element, the sash builder, the manual dowel operations, and the
// removal of a construction through the direction arrow.
#include "designer/core/ProfileLookup.h"
#include "designer/model/MainWindowLink.h"
#include "designer/model/edit/ImpostGrips.h"
#include "designer/model/muntin/DImpost.h"
#include "designer/model/opening/Plane.h"
#include "designer/model/wood/WImpost.h"
#include "designer/ui/design/ActionMenu.h"
#include "designer/ui/design/Form2.h"
#include "designer/ui/design/SpeedPos.h"
#include "designer/ui/design/UndoCls.h"
#include "designer/ui/design/block/BlockManager.h"
#include "designer/ui/design/canvas/DirectDraw.h"
#include "designer/util/MessageUtils.h"
#include "platform/binary/BinaryIO.h"
#include "platform/ui/MessageBox.h"

#include <QAction>
#include <QCheckBox>
#include <QToolBar>
#include <algorithm>
#include <cmath>

namespace {

// The construction as the position stores it.
QByteArray StreamBytes(const TMainFrame &root)
{
    // N46Click compares two such streams to learn whether a cancelled dialog left the construction
    // changed.
    vh::bin::BinaryWriter out;
    root.SaveToStream(out);
    return out.take();
}

constexpr int InfoBox = vh::ui::MbOk | vh::ui::MbIconInformation;

// A null frame counts as having no valves, so a caller may ask about a parent before testing that
// there is one.
bool HasValves(const TMainFrame *frame) { return frame && !frame->VentValves.isEmpty(); }

// The visible width of a profile of that type: the overall width less the overlaps, two for a
// T section, one for an L section, none for an additional profile (type 2).
double EffectiveWidth(const TProfileRecord &profile, int32_t profType)
{
    // Type 2 is tested first and overrides the section. With GABAR 70 and W2 20 the result is 70
    // for type 2, 50 for an L section and 30 for the rest.
    const int k = profType == 2 ? 0 : profile.ZT == 'L' ? 1 : 2;
    return profile.GABAR - k * profile.W2;
}

// The bar's construction after its profile changed: kits chosen again, bars recalculated, lines
// rebuilt, and the construction marked modified.
void RefreshAfterReplace(TMainFrame &frame)
{
    frame.ClearSashOptionBlock();
    frame.RecalcBars();
    frame.BuildSizeLines(0);
    frame.SetModified(true);
}

} // namespace

void TForm2::BuildBarCommands()
{
    // ToolButton9 is made here, but ToolButton15, the toolbar and the popup menu must exist before
    // this call, as they are used without a test.
    ToolButton9 = AddBarAction(ToolBar1, QStringLiteral("ToolButton9"), QString());
    ToolButton9->setToolTip(QStringLiteral("Удаление"));
    ToolButton9->setCheckable(true);
    connect(ToolButton9, &QAction::triggered, this, &TForm2::ToolButton9Click);
    ToolButton15->setToolTip(QStringLiteral("Установка типа узла"));
    ToolButton15->setCheckable(true);
    connect(ToolButton15, &QAction::triggered, this, &TForm2::ToolButton15Click);

    const auto item = [this](const char *name, const QString &caption, void (TForm2::*handler)()) {
        connect(FPopupMenu1->AddItem(QLatin1String(name), caption), &QAction::triggered, this, handler);
    };
    item("N1", QStringLiteral("Замена профиля на совместимый"), &TForm2::N1Click);
    item("N3", QStringLiteral("Удалить"), &TForm2::N3Click);
    item("N46", QStringLiteral("Конструкция"), &TForm2::N46Click);
    item("miSetOperation", QStringLiteral("Установить дюбеля"), &TForm2::miSetOperationClick);
    // The merge, split, join, alignment and inner-angle commands; the element menus show the ones
    // that fit the element, so they start hidden (the alignment sides inside their hidden submenu).
    const auto hidden = [this](const char *name, const QString &caption, void (TForm2::*handler)(),
                               const char *parent = "") {
        QAction *action = FPopupMenu1->AddItem(QLatin1String(name), caption, QLatin1String(parent));
        // An item with a parent stays visible itself, because the hidden submenu entry already
        // keeps it out of sight; showing the submenu then shows its items.
        action->setVisible(*parent != 0);
        connect(action, &QAction::triggered, this, handler);
    };
    hidden("N22", QStringLiteral("Объединить импосты"), &TForm2::N22Click);
    hidden("N53", QStringLiteral("Разделить пополам"), &TForm2::N53Click);
    hidden("N54", QStringLiteral("Объединить"), &TForm2::N54Click);
    hidden("N56", QStringLiteral("Установка импоста в углы"), &TForm2::N56Click);
    hidden("N26", QStringLiteral("Выровнять по свету"), &TForm2::N26Click);
    // N21 has no handler: it only holds the alignment items that name it as their parent, so it is
    // added before them.
    FPopupMenu1->AddItem(QStringLiteral("N21"), QStringLiteral("Выровнять"))->setVisible(false);
    hidden("N23", QStringLiteral("по оси"), &TForm2::N23Click, "N21");
    hidden("N24", QStringLiteral("по левой стороне"), &TForm2::N24Click, "N21");
    hidden("N25", QStringLiteral("по правой стороне"), &TForm2::N25Click, "N21");
    hidden("N31", QStringLiteral("по верхней стороне"), &TForm2::N31Click, "N21");
    hidden("N32", QStringLiteral("по нижней стороне"), &TForm2::N32Click, "N21");
    hidden("N65", QStringLiteral("Выровнять доборником по створке"), &TForm2::N65Click);
    hidden("N59", QStringLiteral("Доборник"), &TForm2::N59Click);
    hidden("N70", QStringLiteral("Убрать разделение"), &TForm2::N70Click);
    // Whoever runs this command must set the menu's tag first, since N1Click takes its bar from
    // there.
    ProfileReplaceCommand = [this] { N1Click(); };
    DirectionArrow = std::make_unique<TDirectionArrow>(this);
}

void TForm2::ToolButton9Click()
{
    for (TMainFrame *frame : BlockFrames())
        frame->SetEditMode(TToolMode::Delete);
    RedrawConstruction();
}

void TForm2::ToolButton15Click()
{
    // Unchecking the button takes all frames of the block out of the joint mode again.
    const TToolMode mode = ToolButton15->isChecked() ? TToolMode::JointType : TToolMode::None;
    for (TMainFrame *frame : BlockFrames())
        frame->SetEditMode(mode);
    RedrawConstruction();
}

// Replaces the profile of the menu's bar in one of four ways: a wooden bar is laid out again by
// itself, an impost takes the profile alone, a straight contour bar has the frame replace its
// contour, and an arc bar does either, the second only after a question. The ways meet again where
// paint, list row and size lines are refreshed.
void TForm2::N1Click()
{
    TImpost *bar = TagOf<TImpost>(FPopupMenu1->Tag);
    if (!bar || bar->IsDecor || !bar->Owner)
        return;
    TMainFrame *frame = bar->Owner;
    if (HasValves(frame)) {
        ShowMsg(QStringLiteral("Невозможно заменить профиль на совместимый т.к. присутствует вентиляционный клапан"),
                InfoBox);
        return;
    }
    // A window without dialogs behaves as if the user had cancelled.
    const std::optional<TProfileChoice> choice = Dialogs ? Dialogs->ChooseProfile(this, *bar) : std::nullopt;
    if (!choice)
        return;
    // A cover strip's type stands for the role of a plain one.
    const int32_t role = choice->ProfType == 12 ? 6 : choice->ProfType;
    bool replaced = true;
    if (TWImpost *wood = AsWooden(bar)) {
        // A wooden bar keeps the width typed in the dialog when the user asked for it.
        wood->SizeFixed = choice->UseWidth ? 1 : 0;
        // Without a typed width BaseSize is left alone, and the cleared SizeFixed says that it is
        // not the user's.
        if (choice->UseWidth)
            wood->BaseSize = choice->Width;
        wood->SetProfile(choice->ProfId, role);
        // Imposts and added bars get their manual corners back; the other wooden bars are run out
        // to their neighbours instead.
        if (wood->Kind == TBarKind::Impost || wood->Added)
            wood->RestoreManualCorners();
        else
            wood->ExtendToNeighbours();
        // The ends are read after the corner step, so the axis is laid through the ends that step
        // left.
        wood->SetAxis(wood->b, wood->e);
    } else if (bar->Kind == TBarKind::Impost) {
        bar->SetProfile(choice->ProfId, role);
        // Drops a highlighted bar, whichever it is; a highlighted element of another kind stays.
        if (std::holds_alternative<TImpost *>(frame->HighlightedElement))
            frame->HighlightedElement = std::monostate{};
    } else if (!HasAxisArc(*bar)) {
        // The frame gets the chosen type itself, not the role derived from it above.
        frame->ReplaceContourProfile(bar, choice->ProfId, choice->ProfType, choice->Descr);
    } else {
        // An arc bar alone only keeps its joints with a profile of the same visible width.
        TProfileRecord chosen = bar->Prof;
        if (bar->OVBase)
            bar->OVBase->GetProfileParamsShort(chosen);
        if (std::fabs(EffectiveWidth(chosen, choice->ProfType) - bar->Prof.GABAR) < 1e-6)
            bar->SetProfile(choice->ProfId, role);
        else if (ShowMsg(QStringLiteral("Выбранный профиль не совместим по ширине. Заменить весь профиль?"),
                         vh::ui::MbYesNo | vh::ui::MbIconQuestion) == vh::ui::IdYes)
            frame->ReplaceContourProfile(bar, choice->ProfId, choice->ProfType, choice->Descr);
        else
            replaced = false;
        TMainFrame *root = GetRootFrame(frame);
        if (root && !chNoDrenag->isChecked())
            chReverseDrenag->setChecked(root->HasTSash());
    }
    // Only a declined question about the arc bar ends here, before anything is logged or marked
    // modified.
    if (!replaced)
        return;
    // The paint text goes to the bars of the whole frame again, not just to the chosen one,
    // because a contour replacement can reach beyond it. Decor bars and those drawn as mere lines
    // are left out.
    if (!AsWooden(bar))
        for (TImpost *x : frame->Bars)
            if (!x->IsDecor && !x->DrawAsLineOnly())
                x->ApplyParamString(frame->PaintText, frame->PaintParam);
    // The bar is still used here, so each way of replacing above has to leave it alive.
    if (bar->ListItem) {
        QStringList texts = bar->ListItem->SubItems();
        // The first sub-item shows the profile's description; a row without sub-items is left as
        // it is.
        if (!texts.isEmpty()) {
            texts[0] = choice->Descr;
            bar->ListItem->SetSubItems(texts);
        }
    }
    LogFrame(frame, QStringLiteral("Произошло изменение профиля"));
    RefreshAfterReplace(*frame);
    SetModified(true);
    RedrawConstruction();
}

// Drops the window's plain pointers into a construction: its elements, its highlight and the
// menu's tag. Call it before bars are removed, or these would point at freed objects. It clears
// the tag, so a handler must have read its bar by then. The root must not be null.
void TForm2::ForgetBarsOf(TMainFrame *root)
{
    ForgetElementsOf(root);
    root->HighlightedElement = std::monostate{};
    FPopupMenu1->Tag = std::monostate{};
}

void TForm2::ClearReverseDrainage(TMainFrame *root)
{
    // Only ever unticks the box, when no T sash is left for it to apply to. While the box for no
    // drainage is ticked, it leaves the setting alone.
    if (root && !root->HasTSash() && !chNoDrenag->isChecked())
        chReverseDrenag->setChecked(false);
}

// Deletes one impost, whose owner must be set. The order matters: the snapshot comes before any
// change, the pointers are dropped before the bar goes, and the check runs last because it may
// need that snapshot to go back.
void TForm2::DeleteImpost(TImpost *bar)
{
    TMainFrame *frame = bar->Owner;
    // One valve on any impost of the frame refuses the deletion, even when this impost carries
    // none.
    const bool valveOnImpost = std::any_of(frame->VentValves.begin(), frame->VentValves.end(),
                                           [](const TVentValve *valve) { return valve->OnImpost != 0; });
    if (valveOnImpost) {
        ShowMsg(QStringLiteral("Невозможно удалить импост т.к. на одном или нескольких импостах присутствует "
                               "вентиляционный клапан"),
                InfoBox);
        return;
    }
    UndoStack->SaveState();
    TMainFrame *root = GetRootFrame(frame);
    ForgetBarsOf(root);
    frame->RemoveImpost(bar, true);
    root->BuildSizeLines(0);
    root->SetModified(true);
    SetModified(true);
    RedrawConstruction();
    CheckOrUndo(root);
}

void TForm2::DeleteSelectedImposts()
{
    // SelectedBars returns nothing as soon as one element is not a bar, so a mixed selection
    // deletes nothing.
    const QList<TImpost *> bars = SelectedBars();
    if (bars.isEmpty())
        return;
    // Found while the bars still exist; after the removals below their owners can no longer be
    // asked.
    TMainFrame *root = bars.front()->Owner ? GetRootFrame(bars.front()->Owner) : nullptr;
    // One snapshot for the whole deletion: a refused check brings every impost back.
    UndoStack->SaveState();
    Selection.clear();
    // All constructions are cleared of pointers before the first removal, so no removal runs while
    // the window still refers to a bar.
    for (TImpost *bar : bars)
        if (bar->Owner)
            ForgetBarsOf(GetRootFrame(bar->Owner));
    // Contour bars in the selection are passed over; only imposts are removed here.
    for (TImpost *bar : bars)
        if (bar->Kind == TBarKind::Impost && bar->Owner)
            bar->Owner->RemoveImpost(bar, true);
    if (root) {
        root->BuildSizeLines(0);
        root->SetModified(true);
    }
    SetModified(true);
    RedrawConstruction();
    CheckOrUndo(root);
}

void TForm2::DeleteSashOfBar(TImpost *bar)
{
    TMainFrame *sash = bar->Owner;
    TMainFrame *parent = sash->ParentFrame;
    if (HasValves(sash) || HasValves(parent)) {
        ShowMsg(QStringLiteral("Невозможно удалить створку т.к. присутствует вентиляционный клапан"), InfoBox);
        return;
    }
    if (!parent)
        return;
    // The root is reached through the parent, which outlives the sash.
    TMainFrame *root = GetRootFrame(parent);
    UndoStack->SaveState();
    ForgetBarsOf(root);
    // A refused removal marks nothing as modified, yet the redraw and the check still run.
    if (parent->RemoveSash(sash, true, true, true, 1)) {
        parent->SetModified(true);
        SetModified(true);
        ClearReverseDrainage(root);
    }
    RedrawConstruction();
    CheckOrUndo(root);
}

void TForm2::DeleteConstructionOfBar(TImpost *bar)
{
    TMainFrame *frame = bar->Owner;
    // Only a frame standing directly in the block counts as a construction here; any other is left
    // alone.
    if (!BlockFrames().contains(frame))
        return;
    if (BlockPosition) {
        TForm2 *component = dynamic_cast<TForm2 *>(frame->GetOwnerForm());
        // The position is deleted before the block is touched, so a refusal leaves the block
        // whole.
        if (!component || !MainWindow || !MainWindow->DeletePosition(component))
            return;
        FPopupMenu1->Tag = std::monostate{};
        BlockManager->DetachFromConnectors(frame);
        BlockManager->ForgetFrame(frame);
        // The list holds plain pointers while the button belongs to the component, so it has to
        // leave the list before the component goes.
        if (component->PositionButton)
            BlockLinkButtons.removeAll(component->PositionButton.get());
        BlockManager->RemoveBlockPlace(frame);
    } else {
        // The construction goes for good, but an undo brings it back.
        UndoStack->SaveState();
        // The undo stack takes hold of the frame before it is destroyed, as that step leaves
        // nothing to restore from.
        UndoStack->KeepRemoved(frame);
        ForgetBarsOf(frame);
        BlockManager->DetachFromConnectors(frame);
        BlockManager->RemoveBlockPlace(frame);
        BlockManager->DestroyFrame(frame);
        SetModified(true);
    }
    RedrawConstruction();
}

void TForm2::N3Click()
{
    // Two or more selected elements take precedence over the element the menu was opened on.
    if (Selection.size() >= 2) {
        DeleteSelectedImposts();
        return;
    }
    // A copy, because the deletions below clear the menu's own tag.
    const TMenuTag tag = FPopupMenu1->Tag;
    if (TImpost *bar = TagOf<TImpost>(tag); bar && bar->Owner) {
        switch (bar->Kind) {
        case TBarKind::Impost:
            DeleteImpost(bar);
            break;
        case TBarKind::SashBar:
            DeleteSashOfBar(bar);
            break;
        case TBarKind::FrameBar:
            DeleteConstructionOfBar(bar);
            break;
        case TBarKind::DoorFrameBar:
            break;
        }
    } else if (TPlane *plane = TagOf<TPlane>(tag); plane && plane->Owner &&
                                                   plane->Owner->KindCode != TFrameKind::Outer) {
        // The plane's sash becomes the active frame before the button's command runs, so that the
        // command finds it there.
        if (TDirectDraw *draw = GetDirectDraw())
            draw->ActiveFrame = plane->Owner;
        SpeedButton2Click();
    } else if (TBlockConnector *connector = TagOf<TBlockConnector>(tag)) {
        if (DeleteConnectorCommand)
            DeleteConnectorCommand(connector);
    }
}

// Rebuilds the sash of the menu's bar through the dialog, which either changes it in place or
// hands back a new one. Outer frames, sashes with valves and those joined to a cover strip sash
// are turned away before any snapshot is taken.
void TForm2::N46Click()
{
    TImpost *bar = TagOf<TImpost>(FPopupMenu1->Tag);
    if (!bar || !bar->Owner)
        return;
    TMainFrame *sash = bar->Owner;
    if (HasValves(sash)) {
        ShowMsg(QStringLiteral("Невозможно начать редактирование т.к. присутствует вентиляционный клапан"), InfoBox);
        return;
    }
    if (sash->KindCode == TFrameKind::Outer)
        return;
    if (sash->HasCoverStripSashBar()) {
        ShowMsg(QStringLiteral("Для начала редактирования свойств створки, удалите сопряженную с ней  штульповую "
                               "створку!"),
                vh::ui::MbOk);
        return;
    }
    TMainFrame *root = GetRootFrame(sash);
    TMainFrame *parent = sash->ParentFrame;
    if (!root || !parent || !Dialogs)
        return;
    // A build refused after it changed the construction is undone when the user gives up.
    UndoStack->SaveState();
    const QByteArray before = StreamBytes(*root);
    std::unique_ptr<TMainFrame> built;
    if (!Dialogs->BuildSash(this, *sash, built)) {
        // An unchanged stream means the snapshot is worthless, and dropping it spares the user an
        // undo step that does nothing. A differing stream is rolled back to the snapshot.
        StreamBytes(*root) == before ? UndoStack->DropLast() : UndoStack->Undo();
        return;
    }
    // An empty result after an accepted dialog means that the old sash was edited in place.
    if (built) {
        // The new sash takes the old one's place in the parent that holds it.
        ForgetBarsOf(root);
        parent->Sashes.append(std::move(built));
        parent->RemoveSash(sash, false, false, false, 0);
        // The old sash is gone, and the null tells the option step below to skip it. Planes are
        // rebuilt before the sashes are linked to bars.
        sash = nullptr;
        root->RebuildPlanes();
        root->LinkSashesToBars();
    }
    root->RefreshOwnerWindow();
    root->BuildSizeLines(0);
    if (sash)
        sash->ClearSashOptionBlock();
    root->ListSashes();
    root->SetModified(true);
    SetModified(true);
    RedrawConstruction();
}

void TForm2::miSetOperationClick()
{
    // Dowels are set on plastic bars only.
    TImpost *bar = TagOf<TImpost>(FPopupMenu1->Tag);
    if (!bar || bar->IsDecor || AsWooden(bar))
        return;
    // Shows the user which bar the dialog is about. The selection stays on it even when the dialog
    // is cancelled.
    Selection = {TSelectedElement(bar)};
    RedrawConstruction();
    if (!Dialogs || !Dialogs->EditManualOperations(this, *bar))
        return;
    SetModified(true);
    // Tells the block manager that the position changed, beside the window's own modified mark.
    BlockManager->ChangeFlags |= TBlockChange::Position;
    RedrawConstruction();
}

void TForm2::RemoveConstructionAtArrow(TGeoPoint /*point*/, int32_t /*value1*/, int32_t /*value2*/)
{
    // The construction is found through the menu's tag, so the tag must still name one of its bars
    // when the arrow is clicked. ForgetBarsOf clears it, and a repeated call then ends at the test
    // below.
    TImpost *bar = TagOf<TImpost>(FPopupMenu1->Tag);
    // Only a construction of the block itself can leave it; a sash stays with its frame.
    if (!bar || !bar->Owner || !BlockFrames().contains(bar->Owner))
        return;
    TMainFrame *frame = bar->Owner;
    ForgetBarsOf(frame);
    BlockManager->DetachFromConnectors(frame);
    BlockManager->RemoveBlockPlace(frame);
    // Only a frame the manager owns is destroyed; one owned elsewhere is merely dropped from the
    // manager's records.
    if (BlockManager->OwnsFrame(frame))
        BlockManager->DestroyFrame(frame);
    else
        BlockManager->ForgetFrame(frame);
    const QList<TMainFrame *> frames = BlockFrames();
    // The current frame may be the one just removed, so it is chosen anew; value(0) gives null
    // when the block is empty.
    CurrentFrame = frames.value(0);
    for (TMainFrame *x : frames)
        x->BuildSizeLines(0);
    if (CurrentFrame)
        CurrentFrame->RefreshOwnerWindow();
    // The remaining constructions close up only after their size lines are rebuilt.
    BlockManager->Arrange();
    SetModified(true);
    RedrawConstruction();
}
