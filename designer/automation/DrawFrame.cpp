#include "designer/automation/DrawFrame.h"

#include "designer/automation/BitmapFile.h"
#include "designer/automation/DrawParamsXml.h"
#include "designer/automation/ExportDocuments.h"
#include "designer/core/ProfileLookup.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/muntin/Shpros.h"
#include "designer/model/opening/Plane.h"
#include "designer/model/stream/SnapshotIntegrity.h"
#include "designer/model/wood/CutCopiesScope.h"
#include "designer/model/wood/WImpost.h"
#include "libs/designreader/SvFrame.h"
#include "platform/gdi/PaintDeviceContext.h"
#include "platform/gdi/SelectedObject.h"

#include <QImage>

#include <algorithm>
#include <cmath>
#include <memory>

using namespace vh::gdi;

namespace {

// Bitmaps beyond this side are refused rather than allocated.
constexpr int32_t MaxPictureSide = 8192;

// Bits of Flags that only the call reads.
constexpr int32_t StoredNets = 0x800;
constexpr int32_t StoredVentValves = 0x40000;

// Moves the whole construction so that the box centre lands on the target point, then rescales
// it about that point so that the box fills the available area.
void Fit(TMainFrame &construction, double w, double h, double aw, double ah, TGeoPoint target, TGeoPoint centre)
{
    const double byWidth = w / aw, byHeight = h / ah;
    const double newScale = construction.Scale * (byWidth > byHeight ? byWidth : byHeight);
    construction.Move({target.X - centre.X, target.Y - centre.Y});
    construction.SetScale(target, newScale, false);
}

struct TDrawing {
    TDrawCall &Call;
    TMainFrame &Construction;
    DeviceContext &Dc;
    QByteArray &OutData;

    // Modes 0, 1, 2 and 5: the construction or one of its sashes.
    int32_t DrawFrameOrSash()
    {
        TDrawParams &p = Call.Params;
        TMainFrame *part = &Construction;
        if ((p.Mode == 1 || p.Mode == 5) && p.Num != 0) {
            part = Construction.FindDrawTargetSash();
            if (!part)
                return DrawFrameNotFound;
        }
        const TPlane *outer = part->OuterPlanes.value(0);
        if (!outer)
            return DrawFrameNotFound;
        const bool orderGiven = Call.OrderID != 0 && Call.OrderPos != 0;
        if (orderGiven && (p.Flags & StoredNets))
            Construction.LoadNets(Call.OrderID, Call.OrderPos);
        if (orderGiven && (p.Flags & StoredVentValves))
            Construction.CreateVentValves(Call.OrderID, Call.OrderPos);
        const bool sizeLines = (p.Flags & TDrawParams::SizeLines) != 0;
        const int32_t reserve = sizeLines ? p.SizeWidth : 0;
        int32_t rows = 0, columns = 0;
        const int32_t text = sizeLines ? BoldTextHeight(p) : 0;
        if (sizeLines)
            part->MeasureAutomationSizeLines(rows, columns);

        TGeoPoint minX{1e8, 1e8}, maxX{-1e8, -1e8}, minY{1e8, 1e8}, maxY{-1e8, -1e8};
        outer->GetBoundsEx(minX, maxX, minY, maxY);
        double w = std::fabs(double(maxX.X - minX.X)), h = std::fabs(double(maxY.Y - minY.Y));
        w = w > 0 ? w : 1;
        h = h > 0 ? h : 1;
        const int32_t aw = std::max(Call.X - reserve * columns - text - 20, 1);
        const int32_t ah = std::max(Call.Y - reserve * rows - 20, 1);
        const TGeoPoint target{double(reserve * columns + text + aw / 2 + 10), double(ah / 2 + 10)};
        Fit(Construction, w, h, aw, ah, target, {(minX.X + maxX.X) / 2, (minY.Y + maxY.Y) / 2});

        Construction.BuildSizeLines(reserve);
        p.SashCounter = p.CurrentElemNumber = p.PlaneCounter = 0;
        part->Draw(&Dc, nullptr, Call.X, Call.Y);
        if (sizeLines && p.Mode != 5)
            part->DrawAutomationSizeLines(Dc);
        if (Call.OutMode == 2) {
            bool ok = false;
            const QByteArray document = PlanesAndTransomsDocument(Construction, ok);
            if (!ok)
                return DrawFrameFailed;
            OutData = document;
        }
        return DrawFrameDone;
    }

    // Modes 3, 4, 6 and 7: the part is looked up and its export written; its picture (a bar, an
    // opening with its glazing bars or their sizes) is not drawn by this call yet, which it
    // reports as a failure rather than an empty success.
    int32_t FindPartAndExport()
    {
        TDrawParams &p = Call.Params;
        switch (p.Mode) {
        case 3: {
            int32_t counter = 0;
            TImpost *bar = Construction.GetImpostByNumber(p.Num, counter);
            if (!bar)
                return DrawFrameNotFound;
            TWImpost *wooden = AsWooden(bar);
            if (wooden && Call.ProfReplaceID != 0 && wooden->OVBase) {
                // The blank profile asked for replaces the bar's own for the division.
                wooden->BlankProfile = TProfileRecord{};
                wooden->OVBase->GetProfDescr(Call.ProfReplaceID, wooden->BlankProfile);
                wooden->BlankProfile.ID = Call.ProfReplaceID;
            }
            if (wooden && Call.OutMode == 3) {
                TArcSegments segments;
                wooden->CalcArcSegments(segments);
                OutData = WriteArcParamsXml(ArcBlankParams(segments));
            }
            break;
        }
        case 4:
        case 6: {
            TPlane *plane = Construction.FindDrawTargetPlane();
            if (!plane)
                return DrawFrameNotFound;
            if (TShpros *muntins = p.Mode == 4 ? plane->FindMuntinSet() : nullptr) {
                muntins->Attach(plane);
                muntins->SortJunctions();
                if (Call.OutMode == 1)
                    OutData = ShprosDocument(*muntins);
            }
            break;
        }
        default: {
            const TMainFrame *sash = p.Num != 0 ? Construction.FindDrawTargetFrame() : nullptr;
            if (!sash || sash->OuterPlanes.isEmpty())
                return DrawFrameNotFound;
            break;
        }
        }
        return DrawFrameFailed;
    }
};

} // namespace

int32_t DrawFrame(const QByteArray &frameData, QByteArray &pictData, const QByteArray &inData, QByteArray &outData)
{
    TDrawCall call;
    if (const int32_t code = ReadDrawParams(inData, call))
        return code;
    if (call.X < 1 || call.Y < 1 || call.X > MaxPictureSide || call.Y > MaxPictureSide)
        return DrawFrameFailed;
    // Checked quietly: an automation call shows no message.
    std::optional<std::vector<TSaveFrame>> records = ReadSvFrameBlock(frameData);
    if (!records || records->empty() || !IsSvFrameTreeIntact(records->front()))
        return DrawFrameBadStream;

    QImage image(call.X, call.Y, QImage::Format_RGB32);
    image.fill(Qt::white);
    int32_t code = DrawFrameDone;
    try {
        std::unique_ptr<TMainFrame> construction =
            TMainFrame::CreateFromSvFrame(records->front(), nullptr, nullptr, 0, TGlassDescr{}, nullptr);
        if (!construction)
            throw std::runtime_error("construction not built");
        construction->PictureSashNumber = 1;
        // A wooden frame with split imposts numbers its bars over its cut copies.
        const TCutCopiesScope cutCopies(*construction);
        construction->DrawParams = &call.Params;
        PaintDeviceContext dc(&image);
        SelectedPen pen(dc, Pen::solid(RGB(0, 0, 0), call.Params.LineWidth));
        TDrawing drawing{call, *construction, dc, outData};
        switch (call.Params.Mode) {
        case 0:
        case 1:
        case 2:
        case 5:
            code = drawing.DrawFrameOrSash();
            break;
        case 3:
        case 4:
        case 6:
        case 7:
            code = drawing.FindPartAndExport();
            break;
        default:
            break; // nothing is drawn above the known modes
        }
    } catch (const std::exception &) {
        code = DrawFrameFailed;
    }
    pictData = BitmapFile(image);
    return code;
}
