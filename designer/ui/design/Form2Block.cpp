/*
 * Passes the window's block requests on to BlockManager. A window without one answers with an
 * empty array, no position, no frame or zero flags, and ignores arranging and flag changes, so
 * callers need no check of their own.
 */
#include "designer/model/frame/MainFrame.h"
#include "designer/ui/design/ActionMenu.h"
#include "designer/ui/design/Form2.h"
#include "designer/ui/design/LineSizeEdit.h"
#include "designer/ui/design/SpeedPos.h"
#include "designer/ui/design/block/BlockManager.h"

QByteArray TForm2::SaveSizeLines() const { return BlockManager ? BlockManager->SaveSizeLines() : QByteArray(); }

std::optional<QPointF> TForm2::BlockItemPosition(const TMainFrame *frame) const
{
    const TBasePntDescr *place = BlockManager ? BlockManager->GetPlacement(frame) : nullptr;
    if (!place)
        return std::nullopt;
    return QPointF(double(place->Placement.X), double(place->Placement.Y));
}

void TForm2::miGoToPosClick()
{
    TMainFrame *frame = TagFrame(PopupMenu1().Tag);
    if (!frame)
        return;
    // The window comes from the frame's root rather than from this, and nothing happens if its
    // owner is not a TForm2.
    auto *window = dynamic_cast<TForm2 *>(GetRootFrame(frame)->GetOwnerForm());
    if (window && window->PositionButton)
        window->PositionButton->GoToPosition();
}

void TForm2::ArrangeBlock()
{
    if (BlockManager)
        BlockManager->Arrange();
}

TMainFrame *TForm2::FindFrameAt(const TImpost *bar) const
{
    return BlockManager ? BlockManager->FindFrameAt(bar) : nullptr;
}

void TForm2::SetBlockFlags(uint8_t bits)
{
    // Bits are only added: flags 1 with bits 2 give 3, and nothing is cleared here.
    if (BlockManager)
        BlockManager->ChangeFlags |= bits;
}

// BlockState hands the flags out as a plain byte, so both names for this bit must keep one value.
static_assert(TBlockChange::HardwareOnly == TDesignWindow::BlockKeepsNoMaterials);

uint8_t TForm2::BlockState() const { return BlockManager ? uint8_t(BlockManager->ChangeFlags) : 0; }

std::unique_ptr<TSizeEdit> TForm2::CreateBlockSizeEdit(TBlockSizeLine *line)
{
    // The handlers hold line as a bare pointer, so it must outlive the editor's use of them.
    return std::make_unique<TLineSizeEdit>(
        this, TSizeEditHandlers{[line](uint16_t key, Qt::KeyboardModifiers) { line->EditKeyDown(key); },
                                [line](QChar &key) {
                                    // The key goes through a char16_t and back so that a change
                                    // made by EditKeyPress reaches the caller.
                                    char16_t typed = key.unicode();
                                    line->EditKeyPress(typed);
                                    key = QChar(typed);
                                },
                                [line] { line->EditExit(); }});
}
