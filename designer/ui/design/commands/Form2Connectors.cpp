// The joint blocks of the design window's block: the connector list of the property panel, its
// menu, "Свойства" of the element menu, editing a block in the connector dialog and deleting one.
#include "designer/data/OVBase.h"
#include "designer/geometry/Points.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/ui/design/ActionMenu.h"
#include "designer/ui/design/Form2.h"
#include "designer/ui/design/block/BlockManager.h"
#include "designer/ui/design/block/SoedAlignFrm.h"
#include "designer/ui/design/block/SoedBlock.h"
#include "designer/ui/design/panel/NavGroup.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ObjectName.h"
#include "platform/ui/UiHandler.h"

#include <QAction>
#include <QListWidget>
#include <QMenu>
#include <QVBoxLayout>

namespace {

// The joined constructions after their points moved: joints, openings, bars and dimension lines.
void RebuildTouched(const QList<TMainFrame *> &frames)
{
    for (TMainFrame *frame : frames) {
        frame->UpdateFrameBarJoints(0);
        frame->RebuildPlanes();
        frame->RecalcBars();
        frame->BuildSizeLines(0);
    }
}

} // namespace

void TForm2::BuildConnectorList()
{
    auto *list = vh::ui::named(new QListWidget(nbBlkSoed->Body()), "LstBlkSoed");
    nbBlkSoed->BodyLayout()->addWidget(list);
    list->setContextMenuPolicy(Qt::CustomContextMenu);
    // A list widget reports the menu position in viewport coordinates, so it is mapped through the
    // viewport and not through the list itself.
    connect(list, &QWidget::customContextMenuRequested, this,
            [this, list](const QPoint &point) { pmLstBlkSoed->popup(list->viewport()->mapToGlobal(point)); });
    connect(list, &QListWidget::itemClicked, this, &TForm2::LstBlkSoedClick);
    connect(list, &QListWidget::itemDoubleClicked, this, &TForm2::LstBlkSoedDblClick);
    LstBlkSoed = list;
}

void TForm2::BuildConnectorCommands()
{
    miDelBlkSoed = pmLstBlkSoed.addAction(QStringLiteral("miDelBlkSoed"), QStringLiteral("Удалить"));
    connect(miDelBlkSoed, &QAction::triggered, this, &TForm2::miDelBlkSoedClick);

    // Shown by the element menu of a joint block.
    QAction *properties = FPopupMenu1->AddItem(QStringLiteral("N66"), QStringLiteral("Свойства"));
    properties->setVisible(false);
    connect(properties, &QAction::triggered, this, &TForm2::N66Click);
    DeleteConnectorCommand = [this](TBlockConnector *connector) {
        // A connector of another type casts to null, which DeleteConnector ignores; only the
        // redraw then happens.
        DeleteConnector(dynamic_cast<TSoedBlock *>(connector));
        RedrawConstruction();
    };
}

// Without a block manager the result is an empty array.
QByteArray TForm2::SaveConnectors() const { return BlockManager ? BlockManager->SaveConnectors() : QByteArray(); }

TSoedBlock *TForm2::SelectedConnector() const
{
    const QListWidgetItem *item = LstBlkSoed.currentItem();
    if (!item || !BlockManager)
        return nullptr;
    // The item holds the block's address as a plain number. It is only compared with the blocks
    // that exist now and never dereferenced, so an entry whose block is gone yields nullptr.
    const quintptr data = item->data(Qt::UserRole).value<quintptr>();
    for (TSoedBlock *block : BlockManager->JointBlocks())
        if (reinterpret_cast<quintptr>(block) == data)
            return block;
    return nullptr;
}

void TForm2::LstBlkSoedClick()
{
    // Old highlights go before the new one is set, or the clicked block would lose its own. The
    // result is kept because a click that finds no block must still redraw if a highlight was
    // removed.
    const bool wasSet = BlockManager->ClearConnectorHighlights();
    TSoedBlock *block = SelectedConnector();
    if (block)
        block->Selected = 1;
    if (wasSet || block)
        RedrawConstruction();
}

void TForm2::LstBlkSoedDblClick()
{
    BlockManager->ClearConnectorHighlights();
    TSoedBlock *block = SelectedConnector();
    if (!block)
        return;
    block->Selected = 1;
    // Drawn before the modal dialog opens, so the block is seen highlighted while it is edited.
    // The block has to outlive EditConnector, as its flag is reset afterwards.
    RedrawConstruction();
    EditConnector(block);
    block->Selected = 0;
    RedrawConstruction();
}

void TForm2::miDelBlkSoedClick()
{
    DeleteConnector(SelectedConnector());
    RedrawConstruction();
}

void TForm2::N66Click()
{
    // The tag may hold a joint block or a bar. N2Click tags the bar it has just split and calls
    // this handler, which then takes the second branch.
    if (auto *block = dynamic_cast<TSoedBlock *>(TagOf<TBlockConnector>(FPopupMenu1->Tag)))
        EditConnector(block);
    else
        EditWoodenBarProperties();
}

void TForm2::EditConnector(TSoedBlock *block)
{
    if (!block || !OVBase)
        return;
    // The end points are copied, so Assign later gets the positions from before the edit, whatever
    // happens to the block in between.
    const TGeoPoint start = *block->StartPoint();
    const TGeoPoint end = *block->EndPoint();
    TSoedAlignFrm dialog(*OVBase, this);
    const bool found = dialog.Prepare(IdProfSys, IdClr, -1, end, start);
    const TGeoPoint d = UnitVector(start, end);
    // The offset direction is the block's direction turned by a quarter: (1, 0) gives (0, -1).
    dialog.LoadPieces(block->GetDescrArray(), block->OffsetDist, {d.Y, -d.X});
    // When Prepare fails, the dialog is never shown and the block stays untouched.
    if (!found || vh::ui::showModal(&dialog) != vh::ui::mrOk)
        return;
    TGeoPoint offsetDir;
    double offset = 0;
    const std::vector<TDescrSoedBlock> pieces = dialog.GetPieces(offsetDir, offset);
    // OK on an empty piece list is a cancel.
    if (pieces.empty() || !block->UpdateAdditionalItems(true))
        return;
    // The order matters: the block takes its new pieces first, then AlignLinkedPoints moves the
    // linked points and collects the constructions concerned, and only then can these be rebuilt
    // and the whole block arranged.
    block->Assign(pieces, start, end, offsetDir, offset, BlockManager->Scale);
    QList<TMainFrame *> touched;
    block->AlignLinkedPoints(touched);
    block->AddToAdditionalItems();
    RebuildTouched(touched);
    BlockManager->Arrange();
    BlockManager->SyncPlacements();
}

// Null is accepted, so callers may pass the result of a failed lookup or cast. A false from
// UpdateAdditionalItems leaves the block in place.
void TForm2::DeleteConnector(TSoedBlock *block)
{
    if (!block || !block->UpdateAdditionalItems(true))
        return;
    // The block is shrunk to no width and no offset while it is still linked, so that
    // AlignLinkedPoints places the neighbours as if nothing stood between them. Removing it first
    // would leave nothing to align them by.
    block->TotalWidth = 0;
    block->OffsetDist = 0;
    block->Rebuild();
    QList<TMainFrame *> touched;
    block->AlignLinkedPoints(touched);
    RebuildTouched(touched);
    // Taking the block out of the list and resetting it destroys it: from here on the pointer
    // dangles, for the caller too. Relinking follows, so it works on the remaining connectors.
    BlockManager->Connectors.take(block).reset();
    BlockManager->RelinkConnectors(true);
    BlockManager->Arrange();
    BlockManager->SyncPlacements();
}
