// The block windows of an opened order, rebuilt from what their members' stored constructions carry.
#include "designer/ui/MainForm.h"

#include "designer/model/frame/MainFrame.h"
#include "designer/model/stream/SnapshotKeys.h"
#include "designer/ui/ListFrm.h"
#include "designer/ui/design/DesignParams.h"
#include "designer/ui/design/Form2.h"
#include "designer/ui/design/SpeedPos.h"
#include "designer/ui/design/WinParamsStream.h"
#include "designer/ui/design/block/BlockManager.h"
#include "designer/ui/design/block/FrameOrigin.h"
#include "designer/util/BufData.h"
#include "designer/util/MessageUtils.h"
#include "platform/ui/MessageBox.h"

#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSpinBox>
#include <algorithm>
#include <map>

namespace {

// Turns a member's stored window parameters into those of the block's own window. The four ColDop
// values are not carried here: RestoreBlockWindows sets them on the finished window.
TDesignParams BlockWindowParams(int32_t blockNumber, const TWinParams &stored)
{
    TDesignParams params;
    // A nonzero BlockPosition is the mark of a block's own window; CollectBlocks and
    // GetBlockMembers pass over windows that have it, so a block never counts as its own member.
    params.BlockPosition = 1;
    params.BlockNumber = blockNumber;
    params.Mat = stored.Mat;
    params.IdProfSys = stored.IdProfSys;
    params.IdClr = stored.IdClr;
    params.IdShtpStyle = stored.IdShtpStyle;
    params.IdFurSys = stored.IdFurSys;
    params.IdClrDop = stored.IdClrDop;
    params.IdShtp = stored.IdShtp;
    params.IdShtpRes = stored.IdShtpRes;
    params.IdSubFur = stored.IdSubFur;
    params.IdClr2 = stored.IdClr2;
    params.Sides = stored.Sides;
    params.DescrProfSys = stored.DescrProfSys;
    params.DecsrClr = stored.DecsrClr;
    params.DescrShtpStyle = stored.DescrShtpStyle;
    params.DescrFurSys = stored.DescrFurSys;
    params.GlassDescr = stored.GlassDescr;
    return params;
}

} // namespace

// Gives each block number once, paired with the highest BlockIndex among its members, in ascending
// order of number.
std::vector<std::pair<int32_t, int32_t>> TForm1::CollectBlocks() const
{
    std::map<int32_t, int32_t> highest;
    for (TForm2 *window = ListFrm->First(); window; window = ListFrm->Next()) {
        if (window->BlockNumber == 0 || window->BlockPosition)
            continue;
        // The first member seeds the entry, later ones can only raise it: indexes 2, 5 and 3 in
        // block 1 end as the pair {1, 5}.
        const auto [it, added] = highest.try_emplace(window->BlockNumber, window->BlockIndex);
        if (!added)
            it->second = std::max(it->second, window->BlockIndex);
    }
    return {highest.begin(), highest.end()};
}

// Copies the members out into a list because First and Next share one cursor inside ListFrm; a
// caller can then walk them while the window list is used or grows.
QList<TForm2 *> TForm1::GetBlockMembers(int32_t blockNumber) const
{
    QList<TForm2 *> members;
    for (TForm2 *window = ListFrm->First(); window; window = ListFrm->Next())
        if (!window->BlockPosition && window->BlockNumber == blockNumber)
            members << window;
    return members;
}

// Builds one block window per block found and returns the first one built, or null when none was.
// The position windows must already be in ListFrm, with their stored data in FStoredBlockData.
TForm2 *TForm1::RestoreBlockWindows()
{
    const std::vector<std::pair<int32_t, int32_t>> blocks = CollectBlocks();
    if (!blocks.empty() && PnlBlkPosBtn)
        PnlBlkPosBtn->show();
    TForm2 *first = nullptr;
    for (const auto &block : blocks) {
        const int32_t number = block.first, revision = block.second;
        const QList<TForm2 *> members = GetBlockMembers(number);
        // Only the member with the highest BlockIndex supplies the block-wide data: window
        // parameters, size lines and connectors. The other members give just their own place.
        const auto leaderAt = std::find_if(members.begin(), members.end(),
                                           [revision](const TForm2 *w) { return w->BlockIndex == revision; });
        if (leaderAt == members.end())
            continue;
        TForm2 *leader = *leaderAt;
        const TBufData data(FStoredBlockData.value(leader));
        QByteArray paramsBlob;
        std::optional<TWinParams> stored;
        if (data.GetBlob(KeyWindowParams, paramsBlob))
            stored = ReadWinParams(paramsBlob);
        // Skipped before anything is created, so no button number is used up: if block 3 is
        // skipped and block 7 is built first, a count of 0 still makes its button Б1.
        if (!stored)
            continue;

        auto *window = new TForm2(this, BlockWindowParams(number, *stored));
        // Taken from the front until none is left, since every DestroyFrame shortens the list. The
        // block window shows its members' frames, not its own.
        while (!window->BlockManager->Frames().isEmpty())
            window->BlockManager->DestroyFrame(window->BlockManager->Frames().front());
        window->CurrentFrame = nullptr;
        window->ColDopWOTL = stored->ColDopWOTL;
        window->ColDopWOTLRal = stored->ColDopWOTLRal;
        window->ColDopWOTLZagl = stored->ColDopWOTLZagl;
        window->ColDopUplt = stored->ColDopUplt;
        window->BlockIndex = revision;
        window->SetEditMode(TEditMode::BlockLayout);
        // Asked before the window joins ListFrm, so its own number cannot affect the answer.
        const int32_t next = NextPositionNumber();
        {
            const QSignalBlocker quiet(window->Edit2);
            window->Edit2->clear();
        }
        window->SetModified(false);
        window->setWindowTitle(QStringLiteral("позиция № ") + QString::number(next));
        window->OrderId = State.OrderId;
        window->PosNumber = next;
        // At least one copy for now; the leader's count replaces it once the button is made.
        window->CSpinEdit1->setValue(std::max(1, State.DefaultCopyCount));
        // Hidden like the position windows until it is shown as an MDI child.
        QApplication::processEvents();
        window->SetEditMode(TEditMode::BlockLayout);

        ++State.BlockButtonCount;
        State.DefaultCopyCount = leader->GetCopyCount();
        auto *button = new TSpeedPos(PnlBlkPosBtn, 0, false, State.BlockButtonCount, State.DefaultCopyCount,
                                     State.OrderId, window);
        button->setText(QStringLiteral("Б") + QString::number(State.BlockButtonCount));
        window->CSpinEdit1->setValue(State.DefaultCopyCount);
        // PositionButton owns the button from here on; the links made below hold plain pointers to
        // it.
        window->PositionButton.reset(button);
        button->SetPressed(true);
        for (QLabel *label : {window->Label7, window->Label8, window->Label9})
            if (label)
                label->hide();
        ListFrm->Add(window);

        // Links go both ways: the block window lists its members' buttons, and each member lists
        // the block's button.
        for (TForm2 *member : members) {
            if (member->PositionButton) {
                window->BlockLinkButtons.append(member->PositionButton.get());
                member->BlockLinkButtons.append(button);
                QFont bold = member->PositionButton->font();
                bold.setBold(true);
                member->PositionButton->setFont(bold);
                member->PositionButton->setStyleSheet(QStringLiteral("color: red"));
            }
            // A member without exactly one frame stays linked by its button but gets no placement,
            // and its copy count stays editable.
            if (member->BlockManager->Frames().size() != 1)
                continue;
            TMainFrame *frame = member->BlockManager->Frames().front();
            // The member's frame object itself is linked, not a copy, so its OwnerWindow must move
            // to the block window too.
            window->BlockManager->LinkFrame(frame);
            const TBufData memberData(FStoredBlockData.value(member));
            double x = 0, y = 0;
            memberData.GetDouble(KeyBlockItemX, x);
            memberData.GetDouble(KeyBlockItemY, y);
            window->BlockManager->Placements.append(std::make_unique<TBasePntDescr>(
                TBasePntDescr{FrameOriginPoint(*frame, FrameTopLeft(*frame)), {x, y}, {}, frame}));
            frame->OwnerWindow = window;
            member->CSpinEdit1->setEnabled(false);
        }
        // Read after the frames are placed. Damaged lines cost a warning, not the block: the
        // window stays and the connectors are still restored.
        if (QByteArray lines; data.GetBlob(KeyBlockSizeLines, lines)) {
            try {
                window->BlockManager->LoadSizeLines(lines);
            } catch (const std::exception &) {
                ShowMsg(QStringLiteral("Размерные линии блока Б") + QString::number(State.BlockButtonCount) +
                            QStringLiteral(" не прочитаны: данные повреждены."),
                        vh::ui::MbOk | vh::ui::MbIconWarning);
            }
            window->SetArcToolsEnabled(true);
        }
        if (QByteArray connectors; data.GetBlob(KeyBlockConnectors, connectors))
            window->BlockManager->RestoreConnectors(connectors);
        if (!first)
            first = window;
    }
    if (!blocks.empty() && PricePanel)
        PricePanel->showMinimized();
    return first;
}

// One above the highest counted number, so gaps are not refilled: 1, 2 and 5 give 6, and an empty
// list gives 1.
int32_t TForm1::NextPositionNumber() const
{
    int32_t highest = 0;
    for (TForm2 *window = ListFrm->First(); window; window = ListFrm->Next())
        if (TListFrm::IsCounted(window))
            highest = std::max(highest, window->PosNumber);
    return highest + 1;
}
