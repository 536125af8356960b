// The connector tool of the block layout: handles on the points of the layout grid, two of them
// picked, and a joint block of the profiles chosen in the connector dialog placed between them.
#include "designer/data/OVBase.h"
#include "designer/ui/design/Form2.h"
#include "designer/ui/design/block/BlockManager.h"
#include "designer/ui/design/block/SoedAlignFrm.h"
#include "designer/ui/design/block/SoedBlock.h"
#include "designer/ui/design/block/SoedPnts.h"
#include "designer/util/MessageUtils.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiHandler.h"

namespace {

// The lines of the direction, the largest end first; an overall line only when it is alone.
std::vector<TBlockSizeLine *> GridLines(std::vector<TBlockSizeLine *> lines)
{
    // Beside the lines of the parts, the overall line would only repeat their outer boundaries.
    if (lines.size() > 1)
        std::erase_if(lines, [](const TBlockSizeLine *line) { return line->Flags & TBlockSizeLine::Overall; });
    return lines;
}

} // namespace

void TBlockManager::StartConnectorTool()
{
    Handles.clear();
    // The picks point into Handles, so they are reset together with it.
    FirstHandle = SecondHandle = nullptr;
    const std::vector<TBlockSizeLine *> xs = GridLines(LinesAlong(SizeLines, TBlockSizeLine::AlongX));
    const std::vector<TBlockSizeLine *> ys = GridLines(LinesAlong(SizeLines, TBlockSizeLine::AlongY));
    std::vector<TGeoPoint> points;
    for (size_t i = 0; i < xs.size(); ++i)
        for (size_t j = 0; j < ys.size(); ++j) {
            // The lines come largest end first, so each End gives one grid boundary and the last
            // line's Start adds the remaining one. Two columns and one row give 3 x 2 = 6 points.
            const bool lastX = i + 1 == xs.size();
            const bool lastY = j + 1 == ys.size();
            points.push_back({xs[i]->End, ys[j]->End});
            if (lastY)
                points.push_back({xs[i]->End, ys[j]->Start});
            if (lastX) {
                points.push_back({xs[i]->Start, ys[j]->End});
                if (lastY)
                    points.push_back({xs[i]->Start, ys[j]->Start});
            }
        }
    if (!Owner)
        return;
    for (const TGeoPoint &point : points)
        Handles.push_back(std::make_unique<TSoedPnts>(point, this));
}

void TBlockManager::StopConnectorTool()
{
    Handles.clear();
    FirstHandle = SecondHandle = nullptr;
}

void TBlockManager::ShowConnectorHandles()
{
    for (const std::unique_ptr<TSoedPnts> &handle : Handles)
        handle->Visible = true;
}

// The picks go from none to one to a pair. A completed pair stays held even when the dialog is
// cancelled, and the next press starts a new one.
void TBlockManager::PickHandle(TSoedPnts *handle)
{
    if (FirstHandle && SecondHandle) {
        // Both marks are cleared before the toggle below, so a handle of the old pair that is
        // pressed again ends up marked.
        FirstHandle->Selected = SecondHandle->Selected = 0;
        FirstHandle = handle;
        SecondHandle = nullptr;
    } else if (!FirstHandle) {
        FirstHandle = handle;
    } else if (FirstHandle != handle && !SecondHandle) {
        // A range that already has a joint block drops the first pick; returning before the toggle
        // leaves the pressed handle's mark as it was.
        if (HasConnectorAlong(*handle->Point, *FirstHandle->Point)) {
            FirstHandle->Selected = 0;
            FirstHandle = nullptr;
            ShowMsg(QStringLiteral("Выбранный диапазон уже содержит соединители!"), vh::ui::MbOk);
            return;
        }
        SecondHandle = handle;
        PlaceConnector(*FirstHandle->Point, *handle->Point);
    }
    handle->Selected ^= 1;
    if (Owner)
        Owner->RedrawConstruction();
}

void TBlockManager::PlaceConnector(TGeoPoint first, TGeoPoint second)
{
    if (!Owner || !OVBase)
        return;
    TSoedAlignFrm dialog(*OVBase, Owner);
    // No connector has been added yet, so a failed preparation or a cancelled dialog leaves the
    // block's connectors as they were.
    if (!dialog.Prepare(Owner->IdProfSys, Owner->IdClr, -1, first, second) ||
        vh::ui::showModal(&dialog) != vh::ui::mrOk)
        return;
    TGeoPoint offsetDir;
    double offset = 0;
    const std::vector<TDescrSoedBlock> pieces = dialog.GetPieces(offsetDir, offset);
    if (pieces.empty())
        return;
    auto *block = static_cast<TSoedBlock *>(
        Connectors.append(std::make_unique<TSoedBlock>(pieces, this, second, first, offsetDir, offset, Scale)));
    QList<TMainFrame *> touching;
    CollectFramesAtSegment(touching, first, second);
    // Aligning uses the points the dimension lines hold and hands them to the block, so it runs
    // before relinking writes the items and before Arrange rebuilds the point index.
    AlignFramesToConnector(touching, *block);
    RelinkConnectors(true);
    Arrange();
}
