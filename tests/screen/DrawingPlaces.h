#pragma once
#include "designer/model/dimension/SizeLine.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/ui/design/Form2.h"

#include <QApplication>
#include <QPoint>
#include <algorithm>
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

// The overall width and height the first construction's dimension lines hold, in millimetres.
inline std::optional<QSizeF> OverallSize(TForm2 &window)
{
    const QList<TMainFrame *> frames = window.BlockFrames();
    if (frames.isEmpty())
        return std::nullopt;
    QSizeF size;
    for (TSizeLine *line : frames.first()->SizeLines)
        if (line->IsOverall() && line->HasValue)
            (line->IsHorizontal() ? size.rwidth() : size.rheight()) = line->Value;
    return size;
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
