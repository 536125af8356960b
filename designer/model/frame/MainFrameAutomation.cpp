// The parts of the pictures that the automation object draws for outside programs: the target
// an ordinal names, and the automation dimension lines.
#include "designer/model/muntin/DImpost.h"
#include "designer/model/DrawParams.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/opening/Plane.h"
#include "designer/model/dimension/SizeLine.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/SelectedObject.h"

using namespace vh::gdi;

namespace {

// The automation dimension lines of the frame, only the fixed ones when the parameters ask so.
void BuildPictureSizeLines(TMainFrame &frame, TSizeLineList &lines)
{
    frame.BuildAutomationSizeLines(lines);
    if (frame.DrawParams->Flags & TDrawParams::FixedSizeLinesOnly)
        KeepFixedSizeLines(lines);
}

} // namespace

// The search is depth first: the frame's own planes come before those of its sashes, and each sash
// is searched to its end before the next. The count lives in the shared DrawParams, so it runs on
// through the recursion, and the caller must zero PlaneCounter first. With Num 3, one free plane
// in the frame and two in the first sash, the second plane of that sash is found. Occupied planes
// take no number.
TPlane *TMainFrame::FindDrawTargetPlane()
{
    TDrawParams *p = DrawParams;
    if (!p)
        return nullptr;
    for (TPlane *plane : Planes)
        if (!IsPlaneOccupied(plane) && ++p->PlaneCounter == p->Num)
            return plane;
    for (TMainFrame *sash : Sashes) {
        // A sash without parameters would return null at once, so they are handed down before the
        // recursive call.
        sash->DrawParams = p;
        if (TPlane *found = sash->FindDrawTargetPlane())
            return found;
    }
    return nullptr;
}

// Unlike the planes, all direct sashes are numbered before any nested one. With sashes A and B and
// one sash inside A, they count as 1, 2 and 3. SashCounter is not reset here.
TMainFrame *TMainFrame::FindDrawTargetSash()
{
    TDrawParams *p = DrawParams;
    if (!p)
        return nullptr;
    for (TMainFrame *sash : Sashes) {
        sash->DrawParams = p;
        if (++p->SashCounter == p->Num)
            return sash;
    }
    for (TMainFrame *sash : Sashes)
        if (TMainFrame *found = sash->FindDrawTargetSash())
            return found;
    return nullptr;
}

// Num is taken as a sash id here, not as an ordinal, so no counter is involved.
TMainFrame *TMainFrame::FindDrawTargetFrame()
{
    if (!DrawParams)
        return nullptr;
    TMainFrame *sash = FindSashById(DrawParams->Num);
    if (sash)
        sash->DrawParams = DrawParams;
    return sash;
}

void TMainFrame::MeasureAutomationSizeLines(int32_t &horizontal, int32_t &vertical)
{
    horizontal = vertical = 0;
    if (!DrawParams)
        return;
    TSizeLineList lines;
    BuildPictureSizeLines(*this, lines);
    int32_t levels[2] = {0, 0};
    CollectSizeLevels(lines, levels);
    horizontal = levels[0];
    vertical = levels[1];
}

void TMainFrame::DrawAutomationSizeLines(DeviceContext &dc)
{
    const TDrawParams *p = DrawParams;
    if (!p)
        return;
    TSizeLineList lines;
    BuildPictureSizeLines(*this, lines);
    SelectedPen pen(dc, Pen::solid(RGB(0, 0, 0), p->LineWidth));
    const Font across{.name = p->FontName, .height = p->FontSize, .weight = 400};
    Font upright = across;
    // The escapement is in tenths of a degree, so 900 turns the text by 90 degrees.
    upright.escapement = 900;
    for (TSizeLine *line : lines)
        line->Draw(&dc, upright, across, false, QStringLiteral("#"));
    DrawWoodSizeMarks(dc, upright);
}

void TMainFrame::DrawWoodSizeMarks(DeviceContext &dc, const Font &font) const
{
    for (const TExtSizeLine &mark : SizeMarks())
        DrawExtSizeLine(dc, mark, font, TA_BOTTOM | TA_CENTER);
    for (const TMainFrame *sash : Sashes)
        sash->DrawWoodSizeMarks(dc, font);
}

// When only measuring, or with a null dc, nothing is drawn, but the size lines are still built and
// room is still passed on to that step.
void TMainFrame::DrawAutomationSizes(DeviceContext *dc, bool measureOnly, TPlane::TDecorLinesRoom *room)
{
    if (!DrawParams)
        return;
    // The search adds to this counter, so a second call would miss its target without the reset.
    DrawParams->PlaneCounter = 0;
    TPlane *target = FindDrawTargetPlane();
    if (!target || !target->HasInnerBars())
        return;
    QList<TImpost *> inner;
    target->CollectInnerBars(nullptr, inner);
    // Copies: the picture must not touch the bars of the construction.
    std::vector<std::unique_ptr<TDImpost>> copies;
    QList<TImpost *> copied;
    for (const TImpost *bar : inner) {
        copies.push_back(TDImpost::CreateCopy(*bar));
        copied.append(copies.back().get());
    }
    const bool drawing = !measureOnly && dc;
    if (drawing)
        for (const std::unique_ptr<TDImpost> &copy : copies)
            copy->Draw(dc);
    TSizeLineList lines;
    target->AutomationDecorSizeLines(copied, lines, room);
    if (drawing) {
        const Font across{.name = DrawParams->FontName, .height = DrawParams->FontSize, .weight = 700};
        Font upright = across;
        upright.escapement = 900;
        for (TSizeLine *line : lines)
            line->Draw(dc, upright, across, false, QStringLiteral("#.0"));
    }
    // The opening's anchors point into the copies, which go now.
    target->ClearAnchorPoints();
}
