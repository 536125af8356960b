// The tool buttons of the block-layout mode: the layout, the layout lines, frame installation and
// connector sizes. What each tool does on the canvas lives in the block manager.
#include "designer/ui/design/Form2.h"
#include "designer/ui/design/block/BlockManager.h"

#include <QAction>
#include <QToolBar>

namespace {

// A layout-line tool goes down only while no size is being typed; it ends the other line tool
// and frame installation.
void LineToolClick(TForm2 &window, QAction *button, int32_t tool, int32_t otherTool)
{
    // A reference, so the bit changes below go straight into the block manager's ViewMode.
    int32_t &mode = window.BlockManager->ViewMode;
    if (button->isChecked() && !window.SizeEntryPending) {
        mode |= tool;
        mode &= ~(otherTool | TBlockManager::PlaceFrameTool);
        // setChecked does not emit triggered, so WinBlockTBClick is not run by this; that is why
        // PlaceFrameTool is cleared by hand above.
        window.WinBlockTB->setChecked(false);
    } else {
        mode &= ~tool;
    }
    window.RedrawConstruction();
}

} // namespace

// The handlers hang on triggered, which fires on user activation but not on setChecked. They rely
// on this to pop up each other's buttons without running each other's code.
void TForm2::ConnectBlockTools()
{
    BuildChertTB->setToolTip(QStringLiteral("Разметка блока"));
    HorCentLineTB->setToolTip(QStringLiteral("Добавление горизонтальной линии разметки"));
    VerCentLineTB->setToolTip(QStringLiteral("Добавление вертикальной линии разметки"));
    WinBlockTB->setToolTip(QStringLiteral("Установка рам и дверей"));
    GabarTB->setToolTip(QStringLiteral("Размеры соединителей"));
    connect(BuildChertTB, &QAction::triggered, this, &TForm2::BuildChertTBClick);
    connect(HorCentLineTB, &QAction::triggered, this, &TForm2::HorCentLineTBClick);
    connect(VerCentLineTB, &QAction::triggered, this, &TForm2::VerCentLineTBClick);
    connect(WinBlockTB, &QAction::triggered, this, &TForm2::WinBlockTBClick);
    connect(GabarTB, &QAction::triggered, this, &TForm2::GabarTBClick);
}

void TForm2::BuildChertTBClick()
{
    // Qt flips a checkable action before it emits triggered, so this is already the new state.
    const bool down = BuildChertTB->isChecked();
    SetBarVisible(ToolBar7, down);
    if (down) {
        BlockManager->ViewMode &= ~TBlockManager::FramesShown;
        // The layout gets what the panels leave of the window: a width of 1200 with panels of 40
        // and 260 gives 900. ControlBar2 takes height only while it is not hidden.
        const int areaWidth = width() - Panel4->width() - pnProps->width();
        const int areaHeight = height() - ControlBar1->height() - (ControlBar2->isHidden() ? 0 : ControlBar2->height());
        BlockManager->InitLayout(areaWidth, areaHeight);
        BlockManager->ViewMode |= TBlockManager::LayoutShown | TBlockManager::SizeLinesShown;
    } else {
        // SizeLinesShown is left set here; GabarTBClick uses the same bit and clears it when its
        // own button goes up.
        BlockManager->ViewMode &= ~TBlockManager::LayoutShown;
    }
    RedrawConstruction();
}

void TForm2::WinBlockTBClick()
{
    if (WinBlockTB->isChecked()) {
        BlockManager->ViewMode |= TBlockManager::PlaceFrameTool | TBlockManager::FramesShown;
        BlockManager->BuildLayoutCells();
        VerCentLineTB->setChecked(false);
        HorCentLineTB->setChecked(false);
        // Unchecking the two buttons leaves their mode bits alone, so both are dropped here;
        // otherwise a line tool would stay active beside frame installation.
        BlockManager->ViewMode &= ~(TBlockManager::HorCentreLineTool | TBlockManager::VertCentreLineTool);
    } else {
        // FramesShown stays set, so putting the tool down does not hide the frames;
        // BuildChertTBClick clears that bit when the layout is switched on.
        BlockManager->ViewMode &= ~TBlockManager::PlaceFrameTool;
    }
    RedrawConstruction();
}

void TForm2::GabarTBClick()
{
    const bool down = GabarTB->isChecked();
    SetBarVisible(ToolBar8, down);
    if (down) {
        BlockManager->ViewMode |= TBlockManager::SizeLinesShown | TBlockManager::ConnectorTool;
        // Start and stop are paired with the ConnectorTool bit: a new way of leaving the tool has
        // to clear the bit and call StopConnectorTool as well.
        BlockManager->StartConnectorTool();
        BlockManager->ShowConnectorHandles();
    } else {
        BlockManager->ViewMode &= ~(TBlockManager::SizeLinesShown | TBlockManager::ConnectorTool);
        BlockManager->StopConnectorTool();
    }
    RedrawConstruction();
}

void TForm2::HorCentLineTBClick()
{
    LineToolClick(*this, HorCentLineTB, TBlockManager::HorCentreLineTool, TBlockManager::VertCentreLineTool);
}

void TForm2::VerCentLineTBClick()
{
    LineToolClick(*this, VerCentLineTB, TBlockManager::VertCentreLineTool, TBlockManager::HorCentreLineTool);
}
