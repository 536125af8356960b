#include "designer/ui/design/UndoCls.h"

#include "designer/model/frame/MainFrame.h"
#include "designer/model/MainWindowLink.h"
#include "designer/ui/design/canvas/DirectDraw.h"
#include "designer/ui/design/Form2.h"
#include "designer/ui/design/block/BlockManager.h"
#include "platform/win/Registry.h"

#include <QCheckBox>
#include <QComboBox>
#include <algorithm>
#include <memory>

namespace {

// A construction rebuilt from an entry, before it takes the old one's place; without an old one
// it comes back after a command deleted it.
struct TRebuilt {
    TMainFrame *Old;
    std::unique_ptr<TMainFrame> Frame; // until it is in place
    TMainFrame *New;
    TForm2 *Owning; // the window whose block owns the construction
    std::optional<TGeoPoint> Placement;
    TGeoPoint Offset;
    qsizetype Index;   // in the entry
    int32_t RemovedId; // of a construction that comes back
};

TForm2 *AsWindow(TDesignWindow *window) { return dynamic_cast<TForm2 *>(window); }

// The window whose block owns the construction: the owner's own block, or, in a block window,
// the position window the construction belongs to; none when no window owns it.
TForm2 *OwningWindow(TForm2 &owner, TMainFrame *frame)
{
    if (owner.BlockManager->OwnsFrame(frame))
        return &owner;
    TForm2 *window = AsWindow(frame->GetOwnerForm());
    return window && window->BlockManager && window->BlockManager->OwnsFrame(frame) ? window : nullptr;
}

// The windows whose blocks hold the construction: the one that owns it, the undo's own window and
// the block window it is placed in.
QList<TForm2 *> WindowsShowing(TForm2 &owner, const TRebuilt &r)
{
    QList<TForm2 *> windows{r.Owning};
    for (TForm2 *window : {&owner, r.Old ? AsWindow(r.Old->OwnerWindow) : nullptr})
        if (window && window->BlockManager && !windows.contains(window))
            windows.append(window);
    return windows;
}

// The new construction in the old one's place in every block that holds it; the old one, when a
// block owned it, comes back to be freed.
std::unique_ptr<TMainFrame> PutInPlace(TForm2 &owner, TRebuilt &r)
{
    TMainFrame *frame = r.Frame.get();
    if (!r.Old) {
        r.Owning->BlockManager->InsertFrame(r.Index, std::move(r.Frame));
        return nullptr;
    }
    frame->OwnerWindow = r.Old->OwnerWindow;
    frame->ShownInOwnerWindow = r.Old->ShownInOwnerWindow;
    const QList<TForm2 *> windows = WindowsShowing(owner, r);
    std::unique_ptr<TMainFrame> old = r.Owning->BlockManager->ReplaceOwnedFrame(r.Old, std::move(r.Frame));
    for (TForm2 *window : windows) {
        if (window != r.Owning)
            window->BlockManager->ReplaceLinkedFrame(r.Old, frame);
        window->BlockManager->DetachFromConnectors(r.Old);
        window->ForgetElementsOf(r.Old);
        if (window->UndoStack)
            window->UndoStack->ReplaceFrame(r.Old, frame);
        if (window->CurrentFrame == r.Old)
            window->CurrentFrame = frame;
    }
    return old;
}

} // namespace

TUndoCls::TUndoCls(TForm2 *owner) : Owner(owner), Depth(ReadDepth()) {}

int32_t TUndoCls::ReadDepth()
{
    try {
        vh::win::Registry reg;
        const QString name = QStringLiteral("UndoDepth");
        if (!reg.OpenKeyReadOnly(QStringLiteral("\\SOFTWARE\\Orvell\\Dealer")) || !reg.ValueExists(name))
            return DefaultDepth;
        const int32_t depth = reg.ReadInteger(name);
        return depth < 1 ? DefaultDepth : depth;
    } catch (const vh::win::RegistryError &) {
        return DefaultDepth;
    }
}

void TUndoCls::SaveState()
{
    TEntry entry;
    const TBlockManager &block = *Owner->BlockManager;
    for (TMainFrame *frame : block.Frames()) {
        TFrameState state{frame, frame->SaveToSvFrame(0), std::nullopt, {}};
        if (const TBasePntDescr *place = block.GetPlacement(frame)) {
            state.Placement = place->Placement;
            state.Offset = place->Offset;
        }
        entry.Frames.push_back(std::move(state));
    }
    entry.SizeLines = block.SaveSizeLines();
    entry.Connectors = block.SaveConnectors();
    Entries.push_back(std::move(entry));
    while (Entries.size() > size_t(Depth))
        Entries.pop_front();
}

void TUndoCls::DropLast()
{
    if (!Entries.empty())
        Entries.pop_back();
}

void TUndoCls::ReplaceFrame(const TMainFrame *old, TMainFrame *frame)
{
    for (TEntry &entry : Entries)
        for (TFrameState &state : entry.Frames)
            if (state.Frame == old)
                state.Frame = frame;
}

void TUndoCls::ForgetFrame(const TMainFrame *frame) { ReplaceFrame(frame, nullptr); }

void TUndoCls::KeepRemoved(const TMainFrame *frame)
{
    ++m_lastRemovedId;
    for (TEntry &entry : Entries)
        for (TFrameState &state : entry.Frames)
            if (state.Frame == frame)
                state.RemovedId = m_lastRemovedId;
}

void TUndoCls::Undo()
{
    if (Entries.empty())
        return;
    if (Owner->BoundDraw)
        Owner->BoundDraw->ActiveFrame = nullptr;
    const TEditMode mode = Owner->EditMode;
    if (mode == TEditMode::DecorLayout || mode == TEditMode::Measuring || mode == TEditMode::DistanceMeasuring)
        return;
    const TGlassDescr glass;
    TBlockManager &block = *Owner->BlockManager;
    const QList<TMainFrame *> frames = block.Frames();
    const TMainFrame *first = frames.value(0);
    const bool manualNonStandard = Owner->ManualNonStandard != 0;
    const int32_t workshop = first ? first->Workshop : 0;
    const bool nonStandard = Owner->CB_un_stand->isChecked();
    const bool subProfile = Owner->SubProfileChecked();

    // Every construction is built before anything changes: a refusal or an exception leaves the
    // block and the stack as they were. A construction that left the block is not brought back,
    // unless a command that can be undone deleted it.
    std::vector<TRebuilt> rebuilt;
    const std::vector<TFrameState> &states = Entries.back().Frames;
    for (size_t i = 0; i < states.size(); ++i) {
        const TFrameState &state = states[i];
        const bool comesBack = !state.Frame && state.RemovedId != 0;
        if (!comesBack && (!state.Frame || !frames.contains(state.Frame)))
            continue;
        TForm2 *owning = comesBack ? Owner : OwningWindow(*Owner, state.Frame);
        if (!owning)
            continue;
        TSaveFrame snapshot = state.Snapshot;
        std::unique_ptr<TMainFrame> frame = TMainFrame::CreateFromSvFrame(snapshot, owning, nullptr, 1, glass, nullptr);
        if (!frame)
            return; // the rebuild has said why
        TMainFrame *made = frame.get();
        rebuilt.push_back({state.Frame, std::move(frame), made, owning, state.Placement, state.Offset, qsizetype(i),
                           comesBack ? state.RemovedId : 0});
    }
    // The entry is used up: a push during the rest of the undo leaves it alone.
    const QByteArray sizeLines = Entries.back().SizeLines;
    const QByteArray connectors = Entries.back().Connectors;
    Entries.pop_back();
    // The older entries bring back the construction that came back by restoring it.
    for (const TRebuilt &r : rebuilt)
        for (TEntry &entry : Entries)
            for (TFrameState &state : entry.Frames)
                if (r.RemovedId && state.RemovedId == r.RemovedId) {
                    state.Frame = r.New;
                    state.RemovedId = 0;
                }

    if (subProfile)
        Owner->UncheckSubProfile();
    QList<TForm2 *> touched;
    {
        std::vector<std::unique_ptr<TMainFrame>> olds;
        for (TRebuilt &r : rebuilt) {
            for (TForm2 *window : WindowsShowing(*Owner, r))
                if (!touched.contains(window))
                    touched.append(window);
            olds.push_back(PutInPlace(*Owner, r));
        }
    }
    if (subProfile)
        Owner->CheckSubProfile();

    TMainFrame *restored = block.Frames().value(0);
    Owner->CurrentFrame = restored;
    for (const TRebuilt &r : rebuilt) {
        r.New->ClearSashOptionBlock();
        if (!r.New->Sashes.isEmpty())
            r.New->OnRecalcTimer();
        r.New->BuildSizeLines(0);
    }
    // The placements as they were, then the lines, which put the constructions on them and link
    // the block again; the other blocks that show a restored construction link again too.
    for (const TRebuilt &r : rebuilt)
        for (TBasePntDescr *place : block.Placements)
            if (place->Frame == r.New && r.Placement) {
                place->Placement = *r.Placement;
                place->Offset = r.Offset;
            }
    block.LoadSizeLines(sizeLines);
    block.ReplaceConnectors(connectors);
    for (TForm2 *window : touched)
        if (window != Owner)
            window->BlockManager->Arrange();
    for (const TRebuilt &r : rebuilt)
        r.New->RefreshOwnerWindow();

    if (restored) {
        TSaveFrame params = restored->SaveToSvFrame(0);
        Owner->ApplySavedFrameParams(&params, nullptr);
        restored->RefreshNonStandard(*Owner);
    }
    // A non-standard mark the user set by hand stays, with its workshop while the list for the
    // mark still offers it.
    if (restored && manualNonStandard && Owner->CB_un_stand->isEnabled()) {
        Owner->HandlersSuppressed = 1;
        Owner->CB_un_stand->setChecked(nonStandard);
        const QChar material = restored->WoodKind() == TWoodKind::None ? QLatin1Char('P') : QLatin1Char('W');
        Owner->WShop->clear();
        for (const TIdText &shop : Owner->WorkshopList(nonStandard ? 0 : 1, material))
            Owner->WShop->addItem(shop.Text, shop.Id);
        const int at = Owner->WShop->findData(workshop);
        Owner->WShop->setCurrentIndex(at);
        if (at >= 0)
            restored->Workshop = workshop;
        Owner->HandlersSuppressed = 0;
    }
    for (const TRebuilt &r : rebuilt)
        r.New->SetModified(true);
    Owner->SetModified(true);
    Owner->NormSizeTBClick();
    Owner->UpdateSashButtons(false);
    Owner->UpdateGeometryButtons();
    if (MainWindow)
        MainWindow->CloseProgress();
}
