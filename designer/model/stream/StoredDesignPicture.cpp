// Pictures of stored designs for the order documents.
#include "designer/model/stream/StoredDesignPicture.h"
#include "designer/geometry/Points.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/MainWindowLink.h"
#include "designer/model/stream/SnapshotIntegrity.h"
#include "libs/designreader/SvFrame.h"
#include "platform/gdi/PaintDeviceContext.h"

#include <algorithm>
#include <cmath>
#include <span>

using namespace vh::gdi;

namespace {

// The margin for one level of dimension lines; small pictures also get the small labels, which
// the rebuild takes from the main window.
int32_t PictureMarginUnit(int32_t width)
{
    // The limit itself counts as small: a width of 400 gives a margin of 20, 401 gives 40.
    const bool large = width > 400;
    if (MainWindow)
        MainWindow->SetLargePicture(large);
    return large ? 40 : 20;
}

} // namespace

// Returns a null image when there is nothing to draw, and a plain white one when the design can't
// be fitted into the size. The result, if asked for, is cleared first, so an early return leaves
// no old values in it.
QImage DrawStoredDesign(const QByteArray &stream, int32_t width, int32_t height, uint8_t colouredGlass,
                        TStoredDesignPicture *result)
{
    if (result)
        *result = {};
    // Has to come before the frame is made, because it also sets the label size in the main window
    // that the rebuild reads.
    const int32_t unit = PictureMarginUnit(width);
    std::optional<std::vector<TSaveFrame>> records = ReadCheckedSvFrameBlock(stream);
    if (!records || records->empty() || width <= 0 || height <= 0)
        return {};
    QImage bitmap(width, height, QImage::Format_RGB32);
    bitmap.fill(Qt::white);

    // Only the first record of the block is drawn.
    std::unique_ptr<TMainFrame> frame =
        TMainFrame::CreateFromSvFrame(records->front(), nullptr, nullptr, 0, TGlassDescr{}, nullptr);
    if (!frame || frame->OuterPlanes.isEmpty())
        return {};
    frame->PictureSashNumber = 1;
    frame->WhiteGlass = colouredGlass == 0 ? 1 : 0;
    // This first build serves to count the lines, on which the margins depend; the lines are built
    // again once the frame has its final place and scale.
    frame->BuildSizeLines(0);

    int32_t h = 0, v = 0;
    for (const TSizeLine *line : frame->SizeLines) {
        h += line->Flags & TSizeLine::Horizontal ? 1 : 0;
        v += line->Flags & TSizeLine::Vertical ? 1 : 0;
        if (result && line->Flags == (TSizeLine::Horizontal | TSizeLine::Overall)) {
            result->OverallWidthEnds[0] = static_cast<int32_t>(line->X1);
            result->OverallWidthEnds[1] = static_cast<int32_t>(line->X2);
        }
    }
    TGeoPoint minX{1e8, 1e8}, maxX{-1e8, -1e8}, minY{1e8, 1e8}, maxY{-1e8, -1e8};
    frame->OuterPlanes[0]->GetBoundsEx(minX, maxX, minY, maxY);
    const double boundsWidth = maxX.X - minX.X, boundsHeight = maxY.Y - minY.Y;

    PaintDeviceContext dc(&bitmap);
    dc.SelectFont(frame->LabelFont);
    const int32_t t = dc.GetTextExtent(QStringLiteral("189")).cx;
    // Vertical lines take their room from the width and horizontal ones from the height. With a
    // unit of 40, two lines reserve 40 and three or more reserve 80.
    const int32_t marginV = v < 3 ? unit : 2 * unit;
    const int32_t marginH = h < 3 ? unit : 2 * unit;
    const double availableW = width - marginV - t - 10;
    const double availableH = height - marginH - 10;
    // The larger ratio wins so that both directions fit. With 530 by 450 available and a real size
    // of 1060 by 1350 the ratios are 2 and 3, and the scale is 3.
    const double scale = std::max(boundsWidth * frame->Scale / availableW, boundsHeight * frame->Scale / availableH);
    // A picture too small for its margins, or bounds without extent, would give a negative, zero
    // or infinite scale; the bitmap then stays white.
    if (availableW > 0 && availableH > 0 && scale > 0 && std::isfinite(scale)) {
        const TGeoPoint centre{marginV + t + availableW / 2, availableH / 2 + 5};
        // The frame is first centred on the free area and then scaled about that same point, so
        // the scaling doesn't move it off centre.
        frame->Move(PntSub(centre, {(minX.X + maxX.X) / 2, (minY.Y + maxY.Y) / 2}));
        frame->SetScale(centre, scale, false);
        frame->BuildSizeLines(0);
        frame->DisplayFlags |= 2;
        frame->Draw(&dc, nullptr, width, height);
        if (result)
            frame->DrawSizeLines(&dc);
    }

    if (MainWindow)
        MainWindow->SetLargePicture(true);
    if (result) {
        int32_t sashes = 0;
        frame->CountAllSashes(sashes);
        if (sashes > 0) {
            // The list gets its full size before the fill, which writes through a span and can't
            // extend it.
            result->SashSizes.resize(static_cast<size_t>(sashes));
            qsizetype index = 0;
            frame->FillSashSizes(std::span<TSashSizeRec>(result->SashSizes), index);
        }
        result->Bitmap = bitmap;
    }
    return bitmap;
}
