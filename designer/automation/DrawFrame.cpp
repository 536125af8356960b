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
#include "designer/model/wood/WAFrame.h"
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
constexpr int32_t SashOpeningSizes = 0x10000;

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
        // Mode 5 of a wood-aluminium construction shows its overlay section instead of the bars.
        TWAFrame *section = p.Mode == 5 ? AsWoodAluFrame(part) : nullptr;
        const bool sizeLines = (p.Flags & TDrawParams::SizeLines) != 0;
        const int32_t reserve = sizeLines ? p.SizeWidth : 0;
        int32_t rows = 0, columns = 0;
        const int32_t text = sizeLines ? BoldTextHeight(p) : 0;
        if (sizeLines && section) {
            int32_t levels[2] = {0, 0};
            section->CalcOverlaySizeLevels(levels);
            rows = levels[0];
            columns = levels[1];
        } else if (sizeLines) {
            part->MeasureAutomationSizeLines(rows, columns);
        }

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
        if (section)
            section->DrawOverlayPicture(Dc);
        else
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

    // Mode 3: the Num-th bar, fitted by its extents (a straight one by its width alone).
    int32_t DrawBar()
    {
        TDrawParams &p = Call.Params;
        p.OpeningNumber = 0;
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
        Extended width = 0, height = 0, top = 0, bottom = 0, left = 0, right = 0;
        bar->MeasureDetails(width, height, top, bottom, left, right);
        const double w = width > 0 ? double(width) : 1, h = height > 0 ? double(height) : 1;
        const auto room = [](double side) { return std::max(std::trunc(side), 1.0); };
        const double aw = room(Call.X - double(left + right) - 20), ah = room(Call.Y - double(top + bottom) - 20);
        const TGeoPoint target{double(int64_t(aw) / 2 + 10 + left), double(int64_t(ah) / 2 + 10 + top)};
        // A straight bar fits by its length alone: its height may leave the picture.
        if (bar->IsArc())
            Fit(Construction, w, h, aw, ah, target, bar->Mid);
        else
            Fit(Construction, w, 0, aw, 1, target, bar->Mid);
        bar->Draw(&Dc);
        if (wooden && Call.OutMode == 3) {
            TArcSegments segments;
            wooden->CalcArcSegments(segments);
            OutData = WriteArcParamsXml(ArcBlankParams(segments));
        }
        return DrawFrameDone;
    }

    // Fits the box with its margins (above, below, left, right) into the picture; false when
    // nothing of the picture is left for it.
    bool FitBox(TGeoPoint min, TGeoPoint max, const double (&margins)[4])
    {
        const double aw = Call.X - 20 - margins[2] - margins[3];
        const double ah = Call.Y - 20 - margins[0] - margins[1];
        const double w = double(max.X - min.X), h = double(max.Y - min.Y);
        if (aw <= 0 || ah <= 0 || w <= 0 || h <= 0)
            return false;
        Fit(Construction, w, h, aw, ah, {aw / 2 + 10 + margins[2], ah / 2 + 10 + margins[0]},
            {(min.X + max.X) / 2, (min.Y + max.Y) / 2});
        return true;
    }

    // Modes 4 and 7: a free opening with its glazing bars, or the outer opening of a sash named
    // by its id, with their dimensions as the flags ask.
    int32_t DrawOpening()
    {
        TDrawParams &p = Call.Params;
        TPlane *plane = nullptr;
        if (p.Mode == 4) {
            p.PlaneCounter = 0;
            plane = Construction.FindDrawTargetPlane();
        } else if (TMainFrame *sash = p.Num != 0 ? Construction.FindDrawTargetFrame() : nullptr) {
            plane = sash->OuterPlanes.value(0);
        }
        if (!plane)
            return DrawFrameNotFound;
        if (p.Mode == 4) {
            if (TShpros *muntins = plane->FindMuntinSet()) {
                muntins->Attach(plane);
                muntins->SortJunctions();
                if (Call.OutMode == 1)
                    OutData = ShprosDocument(*muntins);
            }
        } else if (Call.OrderID != 0 && Call.OrderPos != 0) {
            Construction.LoadNets(Call.OrderID, Call.OrderPos);
        }
        TGeoPoint min, max;
        double margins[4] = {};
        plane->MeasureGlassDimensions(min, max, margins);
        if (!FitBox(min, max, margins))
            return DrawFrameFailed;
        Construction.BuildSizeLines(0);
        // A sash's opening shows as the outline of the frame's light round it.
        plane->Draw(&Dc, false, p.Mode == 7);
        const int32_t sizesBit = p.Mode == 4 ? TDrawParams::SizeLines : SashOpeningSizes;
        if (p.Flags & sizesBit)
            plane->DrawGlassDimensions(&Dc);
        if (p.Mode == 7 && (p.Flags & SashOpeningSizes))
            plane->DrawDimensions(&Dc, true);
        return DrawFrameDone;
    }

    // Mode 6: the dimensions of the decorative bars in the Num-th free opening.
    int32_t DrawOpeningSizes()
    {
        TDrawParams &p = Call.Params;
        p.PlaneCounter = 0;
        if (!Construction.FindDrawTargetPlane())
            return DrawFrameNotFound;
        TPlane::TDecorLinesRoom room;
        room.Min = {1e8, 1e8};
        room.Max = {-1e8, -1e8};
        Construction.DrawAutomationSizes(nullptr, true, &room);
        if (room.Max.X < room.Min.X)
            return DrawFrameDone; // no decorative bars: nothing to dimension
        const double margins[4] = {room.Horizontal, 0, room.Vertical, 0};
        if (!FitBox(room.Min, room.Max, margins))
            return DrawFrameFailed;
        Construction.BuildSizeLines(0);
        Construction.DrawAutomationSizes(&Dc, false);
        return DrawFrameDone;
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
        if (TWAFrame *woodAlu = AsWoodAluFrame(construction.get())) {
            woodAlu->SelectOverlays();
            woodAlu->CalcOverlayLengths();
        }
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
            code = drawing.DrawBar();
            break;
        case 4:
        case 7:
            code = drawing.DrawOpening();
            break;
        case 6:
            code = drawing.DrawOpeningSizes();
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
