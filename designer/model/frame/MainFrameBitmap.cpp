// Pictures of a frame on a bitmap: the frame fitted into the image with room for its dimension
// lines and radius labels, drawn with picture parameters, and put back where it was.
#include "designer/core/LocalSettings.h"
#include "designer/geometry/Lines.h"
#include "designer/geometry/Measure.h"
#include "designer/geometry/Points.h"
#include "designer/model/DrawParams.h"
#include "designer/model/bar/Impost.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/opening/Plane.h"
#include "platform/gdi/PaintDeviceContext.h"
#include "platform/gdi/SelectedObject.h"
#include "platform/text/Numbers.h"

#include <QImage>

#include <cmath>

using namespace vh::gdi;

namespace {

// Picture parameters from nothing: zeroed, then the pen, font and spacing of the bitmaps.
TDrawParams BitmapParams(int32_t flags)
{
    TDrawParams p;
    p.Mode = 0;
    p.Flags = flags;
    p.ImpostWidth = 0;
    p.LineWidth = 1;
    p.FontName = QStringLiteral("Arial");
    p.FontSize = 15;
    p.SizeWidth = 20;
    p.HiliteElem = -1;
    return p;
}

// Text is measured on an image, so that the layout is the same with and without a screen.
TSize MeasureText(const Font &font, const QString &text)
{
    QImage screen(1, 1, QImage::Format_RGB32);
    PaintDeviceContext dc(&screen);
    dc.SelectFont(font);
    return dc.GetTextExtent(text);
}

// False as well when there are no local settings or the property is not found. The match is exact,
// so a lower-case y does not count.
bool SettingIsYes(const char *name)
{
    QString value;
    return LocalSettings && LocalSettings->GetPropValue(QString::fromLatin1(name), value) &&
           value == QLatin1String("Y");
}

// The parameters are a local variable of the callers, so a pointer left in a frame after the
// picture would dangle. Frames that point at other parameters keep them.
void DetachParams(TMainFrame &frame, const TDrawParams *params)
{
    if (frame.DrawParams == params)
        frame.DrawParams = nullptr;
    for (TMainFrame *sash : frame.Sashes)
        DetachParams(*sash, params);
}

} // namespace

void TMainFrame::DrawFrameToBitmap(QImage &bitmap, int32_t margin, TDrawParams &params)
{
    const TPlane *outer = OuterPlanes.value(0);
    if (!outer || bitmap.isNull())
        return;
    const int32_t W = bitmap.width(), H = bitmap.height();
    const bool sizeLines = (params.Flags & TDrawParams::SizeLines) != 0;
    const int32_t gap = sizeLines ? params.SizeWidth : 0;
    GetRootFrame(this)->PictureSashNumber = 1;
    // Set before the measuring, because MeasureArcLabels takes its font and spacing from
    // DrawParams and reports zeros without it.
    DrawParams = &params;

    int32_t t = 0, lh = 0, lv = 0;
    if (sizeLines) {
        t = MeasureText({.name = params.FontName, .height = params.FontSize, .weight = 700}, QStringLiteral("189")).cy;
        MeasureAutomationSizeLines(lh, lv);
    }
    TGeoPoint minX{1e8, 1e8}, maxX{-1e8, -1e8}, minY{1e8, 1e8}, maxY{-1e8, -1e8};
    outer->GetBoundsEx(minX, maxX, minY, maxY);
    int32_t extraW = 0, extraH = 0, rh = 0, rv = 0;
    if (params.Flags & TDrawParams::RadiusLabels)
        MeasureArcLabels(minX, maxX, minY, maxY, extraW, extraH, rh, rv);
    const double width = std::fabs(double(maxX.X - minX.X) + extraW);
    const double height = std::fabs(double(maxY.Y - minY.Y) + extraH);
    // The area left for the frame itself. With W 400, margin 20, gap 20, one vertical line, t 15
    // and no label rows, aw is 400 - 20 - 20 - 15 = 345. The centre below is then 10 + 15 + 20 +
    // 172 = 217, so the frame spans about 45 to 389: lines and text fit on the left, half the
    // margin on the right.
    const int32_t aw = W - gap * lv - margin - t - t * rh;
    const int32_t ah = H - gap * lh - margin - t * rv;
    const double oldScale = Scale;
    const double newScale = FitScale(aw, ah, oldScale, width, height);
    // Written this way, the test also stops on a NaN scale. The frame has not been moved yet, so
    // only the parameters need detaching.
    if (!(newScale > 0)) {
        DetachParams(*this, &params);
        return;
    }
    const TGeoPoint centre =
        PntFromInts(margin / 2 + t + gap * lv + aw / 2 + t * rh / 2, margin / 2 + ah / 2 + t * rv / 2);
    const TGeoPoint offset = PntSub(centre, {(minX.X + maxX.X) / 2, (minY.Y + maxY.Y) / 2});

    // The model is moved and rescaled only while the picture is drawn; it goes back on every path.
    const auto restore = [&] {
        // Undoes the drawing steps in reverse: the scale first, about the same centre, then the
        // shift. Moving back first would scale the frame about a point that is no longer its
        // middle and leave it displaced.
        SetScale(centre, oldScale, false);
        Move(PntScale(offset, -1));
        BuildSizeLines(0);
        DetachParams(*this, &params);
    };
    try {
        PaintDeviceContext dc(&bitmap);
        SelectedPen pen(dc, Pen::solid(RGB(0, 0, 0), params.LineWidth));
        // The middle of the bounds goes onto centre first, so that scaling about centre leaves it
        // there.
        Move(offset);
        SetScale(centre, newScale, false);
        BuildSizeLines(gap);
        Draw(&dc, nullptr, W, H);
        if (sizeLines)
            DrawAutomationSizeLines(dc);
    } catch (...) {
        restore();
        throw;
    }
    restore();
}

void TMainFrame::DrawToBitmap(QImage &bitmap)
{
    DeselectPlanesExcept(nullptr);
    TDrawParams params = BitmapParams(TDrawParams::BitmapFlags);
    if (SettingIsYes("BlackWhite"))
        params.Flags &= ~TDrawParams::Colour;
    if (SettingIsYes("ShowStvorNum"))
        params.Flags |= TDrawParams::OpeningNumbers;
    DrawFrameToBitmap(bitmap, 20, params);
}

// Replaces the plane selection before drawing and does not put the former one back.
void TMainFrame::DrawNumbersToBitmap(QImage &bitmap, bool selectAll)
{
    if (selectAll)
        SelectAllPlanes();
    else
        DeselectPlanesExcept(nullptr);
    TDrawParams params = BitmapParams(TDrawParams::Colour);
    DrawFrameToBitmap(bitmap, 2, params);
}

// Stretches the frame's bounds by two points per arc label, its anchor and the far end of its
// text, and reports the growth of both sides together: 10 beyond the left edge and 5 beyond the
// right give an extraWidth of 15.
void TMainFrame::MeasureArcLabels(TGeoPoint minX, TGeoPoint maxX, TGeoPoint minY, TGeoPoint maxY, int32_t &extraWidth,
                                  int32_t &extraHeight, int32_t &rowsHorizontal, int32_t &rowsVertical)
{
    extraWidth = extraHeight = rowsHorizontal = rowsVertical = 0;
    const TDrawParams *p = DrawParams;
    if (!p)
        return;
    const Font font{.name = p->FontName, .height = p->FontSize, .weight = 400};
    TGeoPoint lo{minX.X, minY.Y}, hi{maxX.X, maxY.Y};
    const auto take = [&](TGeoPoint q) {
        if (q.X < lo.X)
            lo.X = q.X;
        if (q.X > hi.X)
            hi.X = q.X;
        if (q.Y < lo.Y)
            lo.Y = q.Y;
        if (q.Y > hi.Y)
            hi.Y = q.Y;
    };
    int n = 0;
    for (const TImpost *bar : Bars) {
        if (!bar->IsArc() || !bar->b1e2 || !bar->e1b2)
            continue;
        // The edge with the larger radius is the reference; the difference of the radii is the
        // bar's width, so 100 and 92 give w = 8.
        const TGeoArc &a = bar->b1e2->Radius > bar->e1b2->Radius ? *bar->b1e2 : *bar->e1b2;
        const Extended w = std::fabs(bar->b1e2->Radius - bar->e1b2->Radius);
        const QString label =
            vh::text::formatFloat(QStringLiteral("R=0.#"), vh::text::roundTo(a.Radius * bar->Scale, -1));
        const int cx = MeasureText(font, label).cx;
        const TPoint chordMid = PntToTPoint(PntMidpoint(bar->b, bar->e));
        const int dir = FindFreePlaneAt(this, chordMid.X, chordMid.Y) ? 1 : -1;
        if (dir == 1)
            ++n;
        const TGeoPoint u = UnitVector(a.Centre, a.Middle);
        const int32_t g = p->SizeWidth / 2;
        // On one side the label stands g from the reference edge; on the other the bar lies
        // between, so its width is added. With SizeWidth 20 and w 8 the distances are 10 and 18.
        const TGeoPoint anchor = PntAdd(a.Middle, PntScale(u, dir * (dir == 1 ? g : g + w)));
        take(anchor);
        // The text runs at right angles to the radius, so its far end lies cx + 2 from the anchor.
        take(PntSub(anchor, PntScale(VecTurnedCw(u), dir * (cx + 2))));
    }
    // One row is reserved in each direction however many labels were counted.
    if (n > 0)
        rowsHorizontal = rowsVertical = 1;
    extraWidth = int32_t(std::fabs(double(lo.X - minX.X)) + std::fabs(double(hi.X - maxX.X)));
    extraHeight = int32_t(std::fabs(double(lo.Y - minY.Y)) + std::fabs(double(hi.Y - maxY.Y)));
}
