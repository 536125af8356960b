#pragma once
#include "platform/gdi/Types.h"

#include <Qt>
#include <cstdint>

class TImpost;

// The pointer tools of the design window on one bar: the press on the grips of the frame's tool
// (and the element menu), the hover test and the drag steps, and the release, which for the end
// grips of the rotate-by-angle tool asks the angle to turn by. It keeps what the press took
// hold of until the release.
class TBarPointerTool {
public:
    explicit TBarPointerTool(TImpost &bar) : Bar(bar) {}
    TBarPointerTool(const TBarPointerTool &) = delete;
    TBarPointerTool &operator=(const TBarPointerTool &) = delete;

    // Hit test of a press at (x, y), drawing pixels; button 0 left, 1 right.
    bool Press(int32_t x, int32_t y, uint8_t button, Qt::KeyboardModifiers shift);
    // For a held bar the drag step, answering GrabPart (0 when refused); otherwise the hover
    // test of the frame's tool mode, or 1 when a handle marker took the drag.
    uint8_t DragTo(int32_t x, int32_t y);
    // Ends the hold, asking the angle for the end grips of the rotate-by-angle tool; true when
    // a marker was dragged or the bar was held.
    bool Release(int32_t x, int32_t y);

    // Holding a bar marks its root frame as holding one.
    void SetGrabbed(bool grabbed);
    bool IsGrabbed() const { return Grabbed != 0; }

    uint8_t GrabPart = 0; // 0 nothing, 1 the whole bar, 2 and 3 grips, 5 the end e, 6 the end b
    vh::gdi::TPoint MousePos;

private:
    bool LeftPress(int32_t x, int32_t y);
    uint8_t HoverCode(int32_t x, int32_t y);
    uint8_t DragPlacedBar(int32_t x, int32_t y);
    uint8_t DragNewImpost(int32_t x, int32_t y);

    TImpost &Bar;
    uint8_t Grabbed = 0;
};
