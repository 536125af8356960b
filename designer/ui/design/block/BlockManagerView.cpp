// The block view: what the block draws in the block-layout mode, the pointer over it, the presses
// of the block tools, and the block picture of the reports.
#include "designer/ui/design/block/BlockManager.h"

#include "designer/geometry/Measure.h"
#include "designer/model/MainWindowLink.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/opening/Plane.h"
#include "designer/ui/design/DesignDialogs.h"
#include "designer/ui/design/Form2.h"
#include "designer/ui/design/block/SoedPnts.h"
#include "platform/gdi/DeviceContext.h"

#include <QAction>
#include <algorithm>

namespace {

// The first cell that holds the point strictly inside; none.
const TLayoutCell *CellAt(const std::vector<TLayoutCell> &cells, int x, int y)
{
    for (const TLayoutCell &cell : cells)
        if (cell.Left < x && x < cell.Right && cell.Top < y && y < cell.Bottom)
            return &cell;
    return nullptr;
}

// The bounding box of both cells, whichever was picked first: (0, 0, 100, 50) and (100, 50, 200,
// 120) give (0, 0, 200, 120). Cells lying between the two are covered as well.
TLayoutCell Unite(const TLayoutCell &a, const TLayoutCell &b)
{
    return {std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right), std::max(a.Bottom, b.Bottom)};
}

void DrawLine(vh::gdi::DeviceContext *dc, double x1, double y1, double x2, double y2)
{
    dc->MoveTo(int(x1), int(y1));
    dc->LineTo(int(x2), int(y2));
}

// The last overall line of the direction; none.
const TBlockSizeLine *OverallLine(const TOwnedList<TBlockSizeLine> &lines, uint8_t along)
{
    const TBlockSizeLine *found = nullptr;
    for (const TBlockSizeLine *line : lines)
        if ((line->Flags & along) && (line->Flags & TBlockSizeLine::Overall))
            found = line;
    return found;
}

// A press on a construction: inside the first outer opening of any of them.
bool OnConstruction(const QList<TMainFrame *> &frames, int x, int y)
{
    // The emptiness check guards first(): a construction without outer planes can't be pressed and
    // must not be asked for its region.
    return std::any_of(frames.begin(), frames.end(), [x, y](const TMainFrame *frame) {
        return !frame->OuterPlanes.isEmpty() && frame->OuterPlanes.first()->GetVertexRegion().contains(x, y);
    });
}

} // namespace

// Runs only while there are no size lines, so a later call with another window size changes
// nothing. For 800 x 600 the horizontal line runs from 150 to 800 at height 550, the vertical one
// from 100 to 500 at 100 from the left. The constructor takes no End, so it is set here.
void TBlockManager::InitLayout(int width, int height)
{
    if (!SizeLines.isEmpty())
        return;
    auto horizontal = std::make_unique<TBlockSizeLine>(150, height - 50,
                                                       TBlockSizeLine::AlongX | TBlockSizeLine::Overall, Scale, this);
    horizontal->End = width;
    auto vertical =
        std::make_unique<TBlockSizeLine>(100, 100, TBlockSizeLine::AlongY | TBlockSizeLine::Overall, Scale, this);
    vertical->End = height - 100;
    SizeLines.append(std::move(horizontal));
    SizeLines.append(std::move(vertical));
}

// Later steps draw over earlier ones: constructions and connectors first, then size lines, the
// layout grid, and last the marks of the active tool at the stored pointer. It returns true even
// when nothing could be drawn.
bool TBlockManager::Paint(vh::gdi::DeviceContext *dc, int width, int height)
{
    if (!OrderOpen() || !dc)
        return true;
    if (ViewMode & FramesShown) {
        for (TMainFrame *frame : m_frames)
            frame->Draw(dc, Window(), width, height);
        for (TBlockConnector *connector : Connectors)
            connector->Draw(dc);
    }
    if (m_frames.size() > 1 && (ViewMode & SizeLinesShown))
        for (TBlockSizeLine *line : SizeLines)
            line->Draw(dc, VertFont, HorzFont);
    if (ViewMode & LayoutShown) {
        const TBlockSizeLine *h = OverallLine(SizeLines, TBlockSizeLine::AlongX);
        const TBlockSizeLine *v = OverallLine(SizeLines, TBlockSizeLine::AlongY);
        // Each line contributes only the grid line at its End; the grid line at the Start comes
        // from the overall line alone, because neighbouring parts share a boundary. The grid spans
        // the other direction's overall line, so without that one nothing is drawn across. The
        // inner uses of h and v need no null check: an overall line was found by OverallLine
        // itself.
        for (TBlockSizeLine *line : SizeLines) {
            const bool overall = line->Flags & TBlockSizeLine::Overall;
            if ((line->Flags & TBlockSizeLine::AlongX) && v) {
                DrawLine(dc, line->End, v->Start, line->End, v->End);
                if (overall)
                    DrawLine(dc, h->Start, v->Start, h->Start, v->End);
            } else if ((line->Flags & TBlockSizeLine::AlongY) && h) {
                DrawLine(dc, h->Start, line->End, h->End, line->End);
                if (overall)
                    DrawLine(dc, h->Start, v->Start, h->End, v->Start);
            }
            line->Draw(dc, VertFont, HorzFont);
        }
    }
    if (ViewMode & HorCentreLineTool)
        DrawLine(dc, 0, PointerY, width, PointerY);
    if (ViewMode & VertCentreLineTool)
        DrawLine(dc, PointerX, 0, PointerX, height);
    if (ViewMode & ConnectorTool) {
        // Until the second handle is chosen, a line follows the pointer from the first one.
        if (FirstHandle && !SecondHandle)
            DrawLine(dc, double(FirstHandle->Point->X), double(FirstHandle->Point->Y), PointerX, PointerY);
        for (const std::unique_ptr<TSoedPnts> &handle : Handles)
            if (handle->Visible)
                handle->PaintOnDC(*dc);
    }
    if (ViewMode & PlaceFrameTool)
        if (const TLayoutCell *cell = CellAt(Cells, PointerX, PointerY)) {
            // Before the first pick only the cell under the pointer is filled; after it, the whole
            // area that a second press would take.
            const TLayoutCell area = FirstCellPicked ? Unite(FirstCell, *cell) : *cell;
            dc->FillRect({int(area.Left), int(area.Top), int(area.Right), int(area.Bottom)}, CellBrush);
        }
    return true;
}

// Stores the pointer before anything else, because Paint and the placing branch of HitTest work
// from PointerX and PointerY. With only the connector tool active the result is false, though the
// handles are updated.
bool TBlockManager::MouseMove(int x, int y)
{
    if (!OrderOpen())
        return true;
    PointerX = x;
    PointerY = y;
    if (ViewMode & (HorCentreLineTool | VertCentreLineTool))
        return true;
    if (ViewMode & ConnectorTool) {
        for (const std::unique_ptr<TSoedPnts> &handle : Handles) {
            // Cleared before the test, so a handle the pointer has just left doesn't stay marked.
            handle->Hovered = 0;
            if (handle->Contains(x, y))
                handle->MouseMove();
        }
        if (Owner)
            Owner->RedrawConstruction();
    }
    return (ViewMode & PlaceFrameTool) != 0;
}

// The order of the branches is the priority of a press: connector handles, connectors, swapping
// the centre-line tool, adding a line, picking cells, and last the size lines. True means the
// press was used up, which includes presses that are deliberately ignored.
bool TBlockManager::HitTest(int button, int /*shift*/, int x, int y)
{
    if (!OrderOpen())
        return true;
    // The handles lie over everything else.
    if ((ViewMode & ConnectorTool) && button == 0)
        for (const std::unique_ptr<TSoedPnts> &handle : Handles)
            if (handle->Contains(x, y)) {
                handle->MouseDown();
                return true;
            }
    for (TBlockConnector *connector : Connectors)
        if (connector->HitTest(x, y, button))
            return true;
    const int32_t lineTools = HorCentreLineTool | VertCentreLineTool;
    if (button == 1 && (ViewMode & lineTools)) {
        // Computed from the old mode before both bits are cleared: with only the horizontal tool
        // set, the result holds only the vertical one. The other mode bits survive.
        const int32_t swapped = ((ViewMode & HorCentreLineTool) ? VertCentreLineTool : 0) |
                                ((ViewMode & VertCentreLineTool) ? HorCentreLineTool : 0);
        ViewMode = (ViewMode & ~lineTools) | swapped;
        if (Owner) {
            // The toolbar follows the mode. If neither button is checked, both are left as they
            // are.
            QAction *from = Owner->HorCentLineTB->isChecked()   ? Owner->HorCentLineTB
                            : Owner->VerCentLineTB->isChecked() ? Owner->VerCentLineTB
                                                                : nullptr;
            if (from) {
                from->setChecked(false);
                (from == Owner->HorCentLineTB ? Owner->VerCentLineTB : Owner->HorCentLineTB)->setChecked(true);
            }
        }
        return true;
    }
    if (button != 0)
        return false;
    if (ViewMode & lineTools) {
        AddLayoutLine();
        return true;
    }
    if (ViewMode & PlaceFrameTool) {
        // Frames go into free cells only; a click on a construction or outside every cell is ignored.
        const TLayoutCell *cell = CellAt(Cells, PointerX, PointerY);
        if (OnConstruction(m_frames, x, y) || !cell)
            return true;
        if (!FirstCellPicked) {
            // The first press only remembers the cell. The second one opens the dialog for the
            // united area, and pressing the same cell twice gives that single cell.
            FirstCell = *cell;
            FirstCellPicked = 1;
            return true;
        }
        const TLayoutCell area = Unite(FirstCell, *cell);
        if (Owner && Owner->Dialogs)
            Owner->Dialogs->RunSetUnit(*this, area.Left, area.Top, area.Right, area.Bottom);
        // Cleared whatever came of the dialog, so the next press starts a new pick.
        FirstCellPicked = 0;
        return true;
    }
    bool opened = false;
    // HitTest stands before the || on purpose: each line must see the press, even after one has
    // opened, because it also records its typed value there. Swapping the operands would skip the
    // lines after the first hit.
    for (TBlockSizeLine *line : SizeLines)
        opened = line->HitTest(x, y) || opened;
    return opened;
}

// Fails as soon as any line, partial ones included, has no value. Without overall lines it
// succeeds and leaves width and height as the caller set them. Values become drawing units by
// dividing by Scale: 1200 at scale 2 is 600.
bool TBlockManager::OverallSize(double &width, double &height, TGeoPoint &centre) const
{
    for (const TBlockSizeLine *line : SizeLines) {
        if (!line->HasValue)
            return false;
        if ((line->Flags & 7) == (TBlockSizeLine::AlongX | TBlockSizeLine::Overall)) {
            width = line->Value / Scale;
            centre.X = (line->Start + line->End) / 2;
        } else if ((line->Flags & 7) == (TBlockSizeLine::AlongY | TBlockSizeLine::Overall)) {
            height = line->Value / Scale;
            centre.Y = (line->Start + line->End) / 2;
        }
    }
    return true;
}

// The shift comes first and brings the centre onto the target; scaling about the target then keeps
// it there. With centre 300, target 440 and a scale going from 2 to 4, a size line's end at 100
// moves to 240 and then to 340.
void TBlockManager::FitTo(TGeoPoint centre, TGeoPoint target, double scale)
{
    const TGeoPoint shift{target.X - centre.X, target.Y - centre.Y};
    for (TMainFrame *frame : m_frames) {
        frame->Move(shift);
        frame->SetScale(target, scale, false);
        frame->BuildSizeLines(0);
    }
    for (TBlockSizeLine *line : SizeLines) {
        line->Move(double(shift.X), double(shift.Y));
        line->Rescale(target, scale);
    }
    for (TBlockConnector *connector : Connectors) {
        connector->Move(shift);
        connector->Rescale(target, scale);
    }
    Scale = scale;
    Arrange();
}

// Works on the block itself, not on a copy: FitTo moves and rescales the constructions, lines and
// connectors that the window also uses. The early returns leave after the placements are restored
// but before anything is drawn.
void TBlockManager::DrawBlock(vh::gdi::DeviceContext *dc, int width, int height)
{
    RestorePlacements();
    double blockWidth = 0;
    double blockHeight = 0;
    TGeoPoint centre{0, 0};
    if (!OverallSize(blockWidth, blockHeight, centre))
        return;
    // Without overall lines there is no size to fit: the picture keeps the placements alone.
    const double scale = FitScale(width - 100, height - 100, Scale, blockWidth, blockHeight);
    if (scale <= 0)
        return;
    // For a picture of 1000 x 800 the block is fitted into 900 x 700 and centred at (540, 360),
    // which is right of and above the middle.
    FitTo(centre, {Extended(width / 2 + 40), Extended(height / 2 - 40)}, scale);
    Paint(dc, 0, 0);
    if (Owner)
        Owner->NormSizeTBClick();
}
