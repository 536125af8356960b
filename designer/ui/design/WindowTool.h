#pragma once
#include <cstdint>

// A tool a design window holds for as long as its edit mode lasts (the measuring tools); the
// window ends it by destroying it. The canvas hands it the presses and moves of its mode.
class TWindowTool {
public:
    virtual ~TWindowTool() = default;
    // Whether the tool took the press or the move (a taken move shows the cross cursor); the
    // button is MouseButton's.
    virtual bool Press(int /*x*/, int /*y*/, uint8_t /*button*/) { return false; }
    virtual bool Move(int /*x*/, int /*y*/) { return false; }
};
