// The frame's drawing on a device context: what is drawn, in which order and with which tools.
// Bars, openings, dimension lines and valves draw themselves.
#include "designer/geometry/Contours.h"
#include "designer/geometry/GeoDraw.h"
#include "designer/geometry/Lines.h"
#include "designer/geometry/Points.h"
#include "designer/model/DesignWindow.h"
#include "designer/model/DrawParams.h"
#include "designer/model/bar/Impost.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/opening/Plane.h"
#include "designer/util/MessageUtils.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/SelectedObject.h"
#include "platform/ui/MessageBox.h"

using namespace vh::gdi;

namespace {

// Paints a frame and its nested sashes onto a device context, with DrawSashes calling back into
// Draw for each sash. DrawBars paints the bars and also collects the inner corners of a sash, so
// it has to run before DrawOpeningMarks reads them. HingeSign and a window setting decide whether
// the bars go under the sashes or over them. The root keeps the running picture number, while the
// draw parameters handed down to each sash carry a shared sash counter. Size lines have their own
// entry point, DrawSizeLines.
bool IsOutline(const TDrawParams *p) { return p && p->Mode == TDrawParams::OutlineMode; }

// The sash bar's edge line: parallel to its axis, moved off it by its first and third widths.
TGeoLine InnerEdgeLine(const TImpost &bar)
{
    const TGeoPoint dir = UnitVector(bar.b, bar.e);
    const TGeoPoint p = PntSub(bar.Mid, PntScale(VecTurnedCw(dir), bar.W1 + bar.W3));
    // A unit step along the bar gives the second point, so the two points differ and the line runs
    // parallel to the axis.
    return LineByPoints(p, PntAdd(p, dir));
}

// The inner corner at one end of a sash bar; a butt joint moves it to where the edge lines of
// the bar and its neighbour cross.
TGeoPoint SashCorner(const TImpost &bar, bool atBegin)
{
    const TGeoPoint corner = atBegin ? bar.OverlapB1 : bar.OverlapE2;
    const TJointKind joint = atBegin ? bar.Ends.JointKindB : bar.Ends.JointKindE;
    const TImpost *neighbour = atBegin ? bar.Links.NeighbourB : bar.Links.NeighbourE;
    if (joint != TJointKind::Mechanical || !neighbour)
        return corner;
    TGeoPoint crossing;
    // If the edge lines do not cross, the stored corner is kept and the unset crossing is not
    // read.
    return LinesCross(InnerEdgeLine(bar), InnerEdgeLine(*neighbour), crossing) ? crossing : corner;
}

// Needs at least one point, since the first is read unconditionally. The path stays open: three
// points give two strokes, a V.
void DrawMarkLine(DeviceContext &dc, std::initializer_list<TGeoPoint> points)
{
    const TGeoPoint *first = points.begin();
    GeoMoveTo(dc, first->X, first->Y);
    for (const TGeoPoint *p = first + 1; p != points.end(); ++p)
        GeoLineTo(dc, p->X, p->Y);
}

} // namespace

bool TMainFrame::Draw(DeviceContext *dc, TDesignWindow *window, int32_t width, int32_t height)
{
    TDrawParams *p = DrawParams;
    // While the flag set by the catch block stands, drawing without parameters is refused, so the
    // message box does not return on every repaint. Drawing with parameters still goes ahead.
    if (DrawFailed && !p)
        return false;
    if (!dc)
        return false;
    // Numbering restarts with every drawing of the root; otherwise a second repaint would go on
    // from the last number.
    if (!ParentFrame)
        PictureSashNumber = 1;
    // An inner sash of an outline picture shows its bars and opening marks only.
    const bool full = !(IsOutline(p) && p->SashCounter > 0);
    try {
        dc->SetTextAlign(TA_BOTTOM | TA_CENTER);
        dc->SetBkMode(BkMode::Transparent);
        SelectedPen pen(*dc, Pen::solid(RGB(0, 0, 0), p ? p->LineWidth : 1));

        for (TPlane *plane : OuterPlanes) {
            if (!full)
                break;
            // The white background comes before everything else, because a later fill would wipe
            // out what is already drawn.
            dc->FillRgn(CreateContourRegion(plane), Brush::solid(RGB(255, 255, 255)));
            // Only the root frame gets the stand profile under it. A zero Scale is skipped because
            // the height below is divided by it.
            if (ParentFrame || !window || !window->SubProfileChecked() || Scale == 0)
                continue;
            TGeoPoint first, last;
            if (plane->BottomLength(4, &first, &last) == 0)
                continue;
            // The profile height is converted to drawing units: GABAR 30 at Scale 10 gives a strip
            // 3 units high.
            const TGeoPoint down{0, SubProf.GABAR / Scale};
            // The corners go round the strip in order; swapping the last two would make the
            // outline cross itself.
            const TPoint quad[] = {PntToTPoint(first), PntToTPoint(last), PntToTPoint(PntAdd(last, down)),
                                   PntToTPoint(PntAdd(first, down))};
            const Region stand = Region::polygon(quad, FillMode::Winding);
            dc->FillRgn(stand, Brush::hatched(HatchStyle::BDiagonal, RGB(0, 0, 0)));
            dc->FrameRgn(stand, Brush::solid(RGB(0, 0, 0)), 1, 1);
        }

        const bool barsFirst = HingeSign == -1 && !(window && window->SizeOutAxesDown());
        const bool drawsSashes = (DisplayFlags & 4) != 0;
        // An opening that holds a sash is left to that sash, but only while sashes are drawn; with
        // them hidden every opening is eligible.
        const auto eligible = [&](const TPlane *plane) { return !drawsSashes || !IsPlaneOccupied(plane); };
        const char zt = FrameProf.ZT;
        const bool isSash = ParentFrame != nullptr;
        // For a 'T' profile the root and its sashes take opposite answers. With the bars first the
        // root's openings are outlined and a sash's are not; with the bars last it is the other
        // way round.
        const bool outlined = (barsFirst && zt == 'Z') || (!barsFirst && zt == 'T' && isSash) ||
                              (barsFirst && zt == 'T' && !isSash) || (barsFirst && zt == 'L');
        if (!IsOutline(p) && full)
            for (TPlane *plane : Planes)
                if (eligible(plane))
                    plane->Draw(dc, full, outlined);

        TSashCorners corners;
        bool marked = false;
        if (barsFirst)
            marked = DrawBars(dc, window, corners, true, true);
        if (p && !IsOutline(p) && (p->Flags & TDrawParams::OpeningNumbers) && full)
            for (TPlane *plane : Planes)
                if (eligible(plane))
                    plane->DrawNumber(dc, false);
        // The sashes go between the two possible places for the bars, which is what puts the bars
        // under or over them.
        if (full && drawsSashes)
            DrawSashes(dc, window, width, height);
        // With the bars first, strips of ProfType 6 were already painted with them, so they are
        // painted again to lie above the sashes. In the other order DrawBars leaves them out.
        if (barsFirst)
            DrawCoverStrips(dc, window, full);
        else
            marked = DrawBars(dc, window, corners, false, true);
        // The corners are complete only when both a left and a right sash bar were found, so the
        // root frame gets no marks.
        if (marked)
            DrawOpeningMarks(dc, window, corners);
        if (full && !VentValves.isEmpty())
            DrawVentValves(dc);

        if (window && window->AxesAreaChecked()) {
            const TContour axes = CollectOuterPoints();
            dc->FillRgn(ContourToRegion(&axes), Brush::hatched(HatchStyle::DiagCross, RGB(0, 0, 255)));
        }
        if (full && !p && InsertedBar)
            InsertedBar->Draw(dc);
        if (window && !p)
            window->DrawDirectionArrow(*dc);
        if (!p && full)
            for (TPlane *plane : Planes)
                if (eligible(plane))
                    plane->DrawDimensions(dc, false);
    } catch (...) {
        ShowMsg(QStringLiteral("Ошибка в отрисовке!"), vh::ui::MbOk);
        // Each frame catches its own failure. DrawSashes ignores the result, so a failed sash does
        // not stop its parent or the sashes after it.
        DrawFailed = 1;
        return false;
    }
    return true;
}

void TMainFrame::DrawSashes(DeviceContext *dc, TDesignWindow *window, int32_t width, int32_t height)
{
    TDrawParams *p = DrawParams;
    TMainFrame *root = GetRootFrame(this);
    const bool labelled = (!window && !p) || (p && (p->Flags & TDrawParams::SashNumbers) && !IsOutline(p));
    for (TMainFrame *sash : Sashes) {
        // The number is taken before the recursion because nested sashes advance the same counter:
        // the first sash is 1, a sash inside it 2, the next one beside it 3.
        const int32_t number = root->PictureSashNumber++;
        // Raised before the sash draws, so in an outline picture the sash sees a count above zero
        // and leaves out its openings and nested sashes.
        if (p)
            ++p->SashCounter;
        // Assigned even when null, so a pointer from an earlier drawing does not linger in the
        // sash.
        sash->DrawParams = p;
        sash->Draw(dc, window, width, height);
        if (!labelled)
            continue;
        // The label follows the sash's own drawing, whose white background would otherwise cover
        // it.
        for (const TPlane *plane : sash->OuterPlanes) {
            const TRect box = sash->CreateContourRegion(plane).boundingBox();
            dc->TextOut((box.Left + box.Right) / 2, (box.Top + box.Bottom) / 2, QString::number(number));
        }
    }
}

// Collects the corners even when draw is false. The result is true only if both side bars of a
// sash were met.
bool TMainFrame::DrawBars(DeviceContext *dc, TDesignWindow * /*window*/, TSashCorners &corners, bool coverStrips,
                          bool draw)
{
    bool left = false, right = false;
    for (TImpost *bar : SortedBars) {
        if (draw && (coverStrips || bar->ProfType != 6))
            bar->Draw(dc);
        if (!ParentFrame || bar->Kind != TBarKind::SashBar)
            continue;
        const TGeoPoint a = SashCorner(*bar, true);
        const TGeoPoint b = SashCorner(*bar, false);
        if (bar->PosFlags & 1) {
            left = true;
            // The end with the smaller Y is the top: a bar from Y 0 to Y 100 has its begin corner
            // on top, and one running upwards has them swapped.
            const bool down = bar->OverlapB1.Y <= bar->OverlapE2.Y;
            corners.TopLeft = down ? a : b;
            corners.BottomLeft = down ? b : a;
        } else if (bar->PosFlags & 2) {
            right = true;
            const bool down = bar->OverlapB1.Y < bar->OverlapE2.Y;
            corners.TopRight = down ? a : b;
            corners.BottomRight = down ? b : a;
        }
    }
    return left && right;
}

void TMainFrame::DrawCoverStrips(DeviceContext *dc, TDesignWindow * /*window*/, bool draw)
{
    if (!draw)
        return;
    for (TImpost *bar : SortedBars)
        if (bar->ProfType == 6)
            bar->Draw(dc);
}

// Turn marks run from two corners of one side to the middle of the opposite side. With corners at
// (0,0), (100,0), (100,200) and (0,200), TurnL goes from (0,0) through (100,100) to (0,200).
// Tilt-and-turn kinds add a second V with its tip at the middle of the top.
void TMainFrame::DrawOpeningMarks(DeviceContext *dc, TDesignWindow * /*window*/, const TSashCorners &c)
{
    if (!dc)
        return;
    const TGeoPoint tl = c.TopLeft, tr = c.TopRight, br = c.BottomRight, bl = c.BottomLeft;
    const auto mid = [](TGeoPoint a, TGeoPoint b) { return PntMidpoint(a, b); };
    switch (KindCode) {
    case TFrameKind::TurnL:
    case TFrameKind::StulpL:
        DrawMarkLine(*dc, {tl, mid(tr, br), bl});
        break;
    case TFrameKind::TurnR:
    case TFrameKind::StulpR:
        DrawMarkLine(*dc, {tr, mid(tl, bl), br});
        break;
    case TFrameKind::TiltTurnL:
        DrawMarkLine(*dc, {tl, mid(tr, br), bl});
        DrawMarkLine(*dc, {bl, mid(tl, tr), br});
        break;
    case TFrameKind::TiltTurnR:
        DrawMarkLine(*dc, {tr, mid(tl, bl), br});
        DrawMarkLine(*dc, {bl, mid(tl, tr), br});
        break;
    case TFrameKind::Transom:
        DrawMarkLine(*dc, {bl, mid(tl, tr), br});
        break;
    case TFrameKind::Sliding1:
    case TFrameKind::Sliding2: {
        if (OuterPlanes.isEmpty())
            break;
        const TGeoPoint m = OuterPlanes[0]->GetBoxCentre();
        const Extended side = KindCode == TFrameKind::Sliding1 ? 15 : -15;
        // A level stroke with a short tick at one end. For Sliding1 centred at (50,100) it spans X
        // 35 to 65, with the tick rising from (65,100) to (65,90).
        DrawMarkLine(*dc, {m, {m.X + side, m.Y}, {m.X + side, m.Y - 10}});
        DrawMarkLine(*dc, {m, {m.X - side, m.Y}});
        break;
    }
    case TFrameKind::Outer:
    case TFrameKind::Unnamed:
    case TFrameKind::TopHung:
        break;
    }
}

void TMainFrame::DrawVentValves(DeviceContext *dc)
{
    if (!dc)
        return;
    for (const TVentValve *valve : VentValves)
        valve->Draw(*dc);
}

// Works downwards only, so clearing a whole tree means calling it on the root.
void TMainFrame::ClearEndMarker()
{
    HighlightedJoint = nullptr;
    for (TMainFrame *sash : Sashes)
        sash->ClearEndMarker();
}

// The result tells whether size lines are switched on, not whether something was drawn: a null
// context still gives true.
bool TMainFrame::DrawSizeLines(DeviceContext *dc)
{
    if (!(DisplayFlags & 2))
        return false;
    if (!dc)
        return true;
    dc->SetTextAlign(TA_BOTTOM | TA_CENTER);
    dc->SetBkMode(BkMode::Transparent);
    SelectedPen pen(*dc, Pen::solid(RGB(0, 0, 0)));
    const QString format = QStringLiteral("#");
    if (GetActiveForm()) {
        for (TSizeLine *line : SizeLines)
            line->Draw(dc, VertLabelFont, LabelFont, false, format);
        return true;
    }
    // A row of one partial line shows it without the overall line that repeats it.
    int h = 0, v = 0;
    // Lines are counted separately by direction, because the rule below is applied to each
    // direction by itself.
    for (const TSizeLine *line : SizeLines) {
        h += line->IsHorizontal();
        v += line->IsVertical();
    }
    for (TSizeLine *line : SizeLines) {
        const bool partial = !line->IsOverall();
        // Partial lines are always drawn, overall ones only where their direction has more than
        // two lines. One partial and one overall line show just the partial; two partial and one
        // overall show all three.
        if ((line->IsHorizontal() && (h > 2 || partial)) || (line->IsVertical() && (v > 2 || partial)))
            line->Draw(dc, VertLabelFont, LabelFont, false, format);
    }
    return true;
}
