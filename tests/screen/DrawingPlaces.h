#pragma once
#include "designer/model/bar/Impost.h"
#include "designer/model/dimension/SizeEdit.h"
#include "designer/model/dimension/SizeLine.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/ui/design/Form2.h"

#include <QApplication>
#include <QPoint>
#include <QSizeF>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

// Where a user sees things on a design window's drawing, which is painted and has no widgets to
// find by caption: the value of a dimension line and the middle of an opening.

// The design window on the screen, or none.
inline TForm2 *ShownDesignWindow()
{
    for (QWidget *widget : QApplication::allWidgets())
        if (auto *window = qobject_cast<TForm2 *>(widget); window && window->isVisible())
            return window;
    return nullptr;
}

// The drawn value of the first construction's overall dimension line (horizontal: its width),
// on the drawing area.
inline std::optional<QPoint> OverallSizeValue(TForm2 &window, bool horizontal)
{
    const QList<TMainFrame *> frames = window.BlockFrames();
    if (frames.isEmpty())
        return std::nullopt;
    for (TSizeLine *line : frames.first()->SizeLines)
        if (line->IsOverall() && line->IsHorizontal() == horizontal && line->Active)
            return QPoint((line->TextRect.Left + line->TextRect.Right) / 2, (line->TextRect.Top + line->TextRect.Bottom) / 2);
    return std::nullopt;
}

// The overall width and height the first construction's dimension lines hold, in whole millimetres
// as they are drawn.
inline std::optional<QSizeF> OverallSize(TForm2 &window)
{
    const QList<TMainFrame *> frames = window.BlockFrames();
    if (frames.isEmpty())
        return std::nullopt;
    QSizeF size;
    for (TSizeLine *line : frames.first()->SizeLines)
        if (line->IsOverall() && line->HasValue)
            (line->IsHorizontal() ? size.rwidth() : size.rheight()) = std::round(line->Value);
    return size;
}

// The line of the first construction whose value editor is open, or none.
inline TSizeLine *OpenSizeLine(TForm2 &window)
{
    const QList<TMainFrame *> frames = window.BlockFrames();
    if (frames.isEmpty())
        return nullptr;
    for (TSizeLine *line : frames.first()->SizeLines)
        if (line->Edit && line->Edit->IsVisible())
            return line;
    return nullptr;
}

// What a user types into the open line for a construction of the given overall size: the
// overall value itself, or the part's share of what the row's given parts leave of it (the row's
// parts without a value share it equally).
inline int ValueToType(const TSizeLine &open, const QSizeF &overall)
{
    const double whole = open.IsHorizontal() ? overall.width() : overall.height();
    if (open.IsOverall())
        return int(whole);
    double given = 0;
    int sharing = 0;
    for (TSizeLine *line : open.Frame->SizeLines)
        if (line != &open && line->Flags == open.Flags && (line->HasValue || line->HasFixedRef))
            given += line->Value;
        else if (line->Flags == open.Flags)
            ++sharing;
    return int(std::lround((whole - given) / std::max(sharing, 1)));
}

// The middle of the left opening of a construction split by a mullion: at the value of the
// horizontal row's line nearest to halfway between the construction's left end and its middle,
// level with the overall height's value.
inline std::optional<QPoint> LeftOpening(TForm2 &window)
{
    const QList<TMainFrame *> frames = window.BlockFrames();
    const std::optional<QPoint> width = OverallSizeValue(window, true);
    const std::optional<QPoint> height = OverallSizeValue(window, false);
    if (frames.isEmpty() || !width || !height)
        return std::nullopt;
    std::optional<int> leftEnd;
    for (TSizeLine *line : frames.first()->SizeLines)
        if (line->IsHorizontal() && !line->IsOverall() && line->Active)
            leftEnd = std::min(leftEnd.value_or(line->TextRect.Left), line->TextRect.Left);
    if (!leftEnd)
        return std::nullopt;
    const int target = (*leftEnd + width->x()) / 2;
    std::optional<int> best;
    for (TSizeLine *line : frames.first()->SizeLines)
        if (line->IsHorizontal() && !line->IsOverall() && line->Active) {
            const int middle = (line->TextRect.Left + line->TextRect.Right) / 2;
            if (!best || std::abs(middle - target) < std::abs(*best - target))
                best = middle;
        }
    return QPoint(*best, height->y());
}

// The middle of the left side of the construction's first sash: where a click meets the sash's
// own bar rather than its glass.
inline std::optional<QPoint> LeftSashSide(TForm2 &window)
{
    const QList<TMainFrame *> frames = window.BlockFrames();
    if (frames.isEmpty() || frames.first()->Sashes.isEmpty())
        return std::nullopt;
    const TImpost *left = nullptr;
    for (TImpost *bar : frames.first()->Sashes.first()->Bars)
        if (!left || bar->Mid.X < left->Mid.X)
            left = bar;
    if (!left)
        return std::nullopt;
    return QPoint(int((left->b1.X + left->b2.X + left->e1.X + left->e2.X) / 4),
                  int((left->b1.Y + left->b2.Y + left->e1.Y + left->e2.Y) / 4));
}

// A point on the construction's top frame bar, three quarters along it: over the right opening,
// clear of the mullion's joint.
inline std::optional<QPoint> TopFrameBar(TForm2 &window)
{
    const QList<TMainFrame *> frames = window.BlockFrames();
    if (frames.isEmpty())
        return std::nullopt;
    const TImpost *top = nullptr;
    for (TImpost *bar : frames.first()->Bars)
        if (bar->Kind == TBarKind::FrameBar && (!top || bar->Mid.Y < top->Mid.Y))
            top = bar;
    if (!top)
        return std::nullopt;
    const double x = std::min(top->b.X, top->e.X) + std::abs(top->e.X - top->b.X) * 0.75;
    const double y = (top->b1.Y + top->b2.Y + top->e1.Y + top->e2.Y) / 4;
    return QPoint(int(x), int(y));
}
