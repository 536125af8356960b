// What the construction model asks of the design window while it edits and draws: the decor tool
// bar, the block's change mark after a decor dialog edit, the hardware list's repaint, the
// component windows' dimension lines and the direction arrow.
#include "designer/ui/design/Form2.h"

#include <QListWidget>
#include <QToolBar>

void TForm2::ShowDecorToolBar(bool shown)
{
    SetBarVisible(PanDek, shown);
}

void TForm2::RequestBlockRedraw()
{
    // The decor dialog changed bars the opening's picture shows: the position is written again at
    // the next save, and the picture follows at once.
    SetBlockModified();
    RedrawConstruction();
}

void TForm2::RepaintSashList()
{
    if (QListWidget *list = ListView2.ifBuilt())
        list->viewport()->update();
}

// A component of a block takes its overall sizes from the block window's entry.
bool TForm2::CombinesPositions() const { return !BlockLinkButtons.isEmpty(); }

void TForm2::DrawDirectionArrow(vh::gdi::DeviceContext &dc)
{
    if (DirectionArrow)
        DirectionArrow->Draw(dc);
}
